#ifndef DEMO_HOSTTEXT_H
#define DEMO_HOSTTEXT_H

#include <string>

// UTF-8 <-> the host's 16-bit text (UTF-16), as a host does it.
std::u16string hostText(const std::string& utf8);
std::string utf8Text(const std::u16string& units);
// Up to the terminating 0 unit; null gives an empty text.
std::string utf8Text(const char16_t* units);

#endif // DEMO_HOSTTEXT_H
