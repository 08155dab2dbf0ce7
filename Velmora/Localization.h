#ifndef LOCALIZATION_H
#define LOCALIZATION_H

#include <string>

// The driver's built-in texts in English and Russian: a one-line UTF-8
// localization document (localization / strings / string sid / locale lid).
std::string localizationXml();

#endif // LOCALIZATION_H
