/*
 * Builds the settings description as a tinyxml2 tree under one Settings root. addPage, addGroup
 * and addParameter each append after the node added last at their level, keeping pointers to the
 * current page and group, and toString prints the tree. Calls must go page, then group, then
 * parameters: a group without a page, or a parameter without a group, is dropped silently.
 */
#include "Velmora/PSettingsBuilder.h"

#include "tinyxml2.h"

namespace
{
// An unknown value type gives an empty TypeValue attribute.
const char* valueTypeName(int valueType)
{
    switch (valueType) {
    case PSettingsBuilder::Bool:
        return "Bool";
    case PSettingsBuilder::Number:
        return "Number";
    case PSettingsBuilder::String:
        return "String";
    default:
        return "";
    }
}
}

// Entities are processed and whitespace is kept as written. NewDeclaration without text gives the
// default version 1.0, UTF-8 declaration, which goes first, with the Settings root after it.
PSettingsBuilder::PSettingsBuilder()
    : document(new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE))
    , root(nullptr)
    , currentPage(nullptr)
    , currentGroup(nullptr)
{
    tinyxml2::XMLDeclaration* declaration = document->NewDeclaration();
    document->InsertFirstChild(declaration);
    root = document->NewElement("Settings");
    document->InsertAfterChild(declaration, root);
}

// The document owns every node it made, so freeing it through the unique_ptr frees the whole tree.
// The root and current pointers need nothing.
PSettingsBuilder::~PSettingsBuilder()
{
}

void PSettingsBuilder::addPage(const PString& caption)
{
    if (!root)
        return;
    tinyxml2::XMLElement* page = document->NewElement("Page");
    page->SetAttribute("Caption", caption.toStdString().c_str());
    if (currentPage)
        root->InsertAfterChild(currentPage, page);
    else
        root->InsertFirstChild(page);
    currentPage = page;
}

void PSettingsBuilder::addGroup(const PString& caption)
{
    if (!currentPage)
        return;
    tinyxml2::XMLElement* group = document->NewElement("Group");
    group->SetAttribute("Caption", caption.toStdString().c_str());
    // The group added last may stand on an earlier page: a new page's first
    // group then opens that page.
    if (currentGroup && currentGroup->Parent() == currentPage)
        currentPage->InsertAfterChild(currentGroup, group);
    else
        currentPage->InsertFirstChild(group);
    currentGroup = group;
}

void PSettingsBuilder::addParameter(const PString& name, const PString& caption, int valueType,
                                    const PString& defaultValue,
                                    const std::vector<PSettingsChoice>& choices)
{
    if (!currentGroup)
        return;
    tinyxml2::XMLElement* parameter = document->NewElement("Parameter");
    currentGroup->InsertEndChild(parameter);
    parameter->SetAttribute("Name", name.toStdString().c_str());
    parameter->SetAttribute("Caption", caption.toStdString().c_str());
    parameter->SetAttribute("TypeValue", valueTypeName(valueType));
    parameter->SetAttribute("DefaultValue", defaultValue.toStdString().c_str());
    if (choices.empty())
        return;
    tinyxml2::XMLElement* list = document->NewElement("ChoiceList");
    parameter->InsertEndChild(list);
    for (const PSettingsChoice& choice : choices) {
        tinyxml2::XMLElement* item = document->NewElement("Item");
        list->InsertEndChild(item);
        item->SetAttribute("Value", choice.first.toStdString().c_str());
        item->SetText(choice.second.toStdString().c_str());
    }
}

// The printer's compact flag is off, so each element goes on its own indented line.
PString PSettingsBuilder::toString(const char* /*charset*/) const
{
    tinyxml2::XMLPrinter printer(nullptr, false);
    document->Print(&printer);
    return PString(std::string(printer.CStr()));
}
