#ifndef PSETTINGSBUILDER_H
#define PSETTINGSBUILDER_H

#include "core/PString.h"

#include <memory>
#include <utility>
#include <vector>

namespace tinyxml2
{
class XMLDocument;
class XMLElement;
}

// One choice of a parameter: value and caption.
typedef std::pair<PString, PString> PSettingsChoice;

// Builds and prints the parameter description document:
// Settings / Page / Group / Parameter / ChoiceList / Item.
class PSettingsBuilder
{
public:
    // Value type codes of addParameter.
    enum ValueType { Bool = 1, Number = 2, String = 3 };

    PSettingsBuilder();
    ~PSettingsBuilder();

    PSettingsBuilder(const PSettingsBuilder&) = delete;
    PSettingsBuilder& operator=(const PSettingsBuilder&) = delete;

    // A page after the current one; it becomes current.
    void addPage(const PString& caption);
    // Only with a current page: a group after the group added last.
    void addGroup(const PString& caption);
    // Only with a current group: a parameter at its end, with its choices.
    void addParameter(const PString& name, const PString& caption, int valueType,
                      const PString& defaultValue, const std::vector<PSettingsChoice>& choices);

    // The whole document, printed with indentation. The character set name
    // is not used: the text is always UTF-8.
    PString toString(const char* charset) const;

private:
    std::unique_ptr<tinyxml2::XMLDocument> document;
    tinyxml2::XMLElement* root;
    tinyxml2::XMLElement* currentPage;
    tinyxml2::XMLElement* currentGroup;
};

#endif // PSETTINGSBUILDER_H
