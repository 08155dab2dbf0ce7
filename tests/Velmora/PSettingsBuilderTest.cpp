/*
 * Checks the exact XML text that PSettingsBuilder writes: a declaration line, then Settings
 * holding Page, Group and Parameter elements, indented four spaces per level, each line ending in
 * a newline. Calls build the tree in the order they are made: addPage starts a page, addGroup adds
 * to the latest page, and addParameter adds to the latest group. toString then writes the whole
 * tree in the encoding it is given. Elements with no children are written self-closing.
 */
#include "Velmora/PSettingsBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Every expected text starts with this line; note there is no space before `?>`.
const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A group added before any page, and a parameter added before any group, are dropped rather than
// attached somewhere, leaving an empty root written as `<Settings/>`.
TEST(PSettingsBuilder, PartsWithoutTheirParentAreLeftOut)
{
    PSettingsBuilder builder;
    builder.addGroup(PString("lost group"));
    builder.addParameter(PString("Lost"), PString(), PSettingsBuilder::Number, PString("0"), {});
    EXPECT_EQ(declaration + "<Settings/>\n", builder.toString("UTF-8").toStdString());

    builder.addPage(PString("P"));
    // Page P now exists but still has no group, so this parameter is lost too and P stays
    // self-closing.
    builder.addParameter(PString("Lost"), PString(), PSettingsBuilder::Number, PString("0"), {});
    EXPECT_EQ(declaration + "<Settings>\n    <Page Caption=\"P\"/>\n</Settings>\n",
              builder.toString("UTF-8").toStdString());
}

TEST(PSettingsBuilder, WritesValueTypesByCode)
{
    // Codes 1 to 3 give Bool, Number and String; any other code, here 0, 4 and -1, writes an empty
    // TypeValue instead of failing.
    const struct
    {
        int code;
        const char* name;
    } cases[] = {{1, "Bool"}, {2, "Number"}, {3, "String"}, {0, ""}, {4, ""}, {-1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        PSettingsBuilder builder;
        builder.addPage(PString("P"));
        builder.addGroup(PString("G"));
        builder.addParameter(PString("N"), PString("C"), c.code, PString("D"), {});
        const std::string expected = declaration
            + "<Settings>\n    <Page Caption=\"P\">\n        <Group Caption=\"G\">\n"
              "            <Parameter Name=\"N\" Caption=\"C\" TypeValue=\""
            + c.name + "\" DefaultValue=\"D\"/>\n        </Group>\n    </Page>\n</Settings>\n";
        EXPECT_EQ(expected, builder.toString("UTF-8").toStdString());
    }
}

TEST(PSettingsBuilder, EscapesMarkupAndKeepsOtherText)
{
    PSettingsBuilder builder;
    // Attribute values escape all five of & < > " and '; Cyrillic text passes through unchanged
    // under UTF-8.
    builder.addPage(PString("a&b<c>d\"e'f"));
    builder.addGroup(PString("Группа"));
    // Each choice becomes an Item whose first argument is the Value attribute and whose second is
    // the element text; text escapes &, < and > but keeps both quote marks, and an empty choice
    // still gets an open and close tag.
    builder.addParameter(PString("N"), PString(), PSettingsBuilder::String, PString(),
                         {PSettingsChoice(PString("<1>"), PString("x&y<z>\"q'")), PSettingsChoice(PString(""), PString(""))});
    const std::string expected = declaration
        + "<Settings>\n"
          "    <Page Caption=\"a&amp;b&lt;c&gt;d&quot;e&apos;f\">\n"
          "        <Group Caption=\"Группа\">\n"
          "            <Parameter Name=\"N\" Caption=\"\" TypeValue=\"String\" DefaultValue=\"\">\n"
          "                <ChoiceList>\n"
          "                    <Item Value=\"&lt;1&gt;\">x&amp;y&lt;z&gt;\"q'</Item>\n"
          "                    <Item Value=\"\"></Item>\n"
          "                </ChoiceList>\n"
          "            </Parameter>\n"
          "        </Group>\n"
          "    </Page>\n"
          "</Settings>\n";
    EXPECT_EQ(expected, builder.toString("UTF-8").toStdString());
}

// Starting page P2 moves later groups onto it, so G3 and its parameter land under P2 while G1 and
// G2, having no parameters, self-close inside P1.
TEST(PSettingsBuilder, KeepsOrderAndPutsANewPagesGroupsOnIt)
{
    PSettingsBuilder builder;
    builder.addPage(PString("P1"));
    builder.addGroup(PString("G1"));
    builder.addGroup(PString("G2"));
    builder.addPage(PString("P2"));
    builder.addGroup(PString("G3"));
    builder.addParameter(PString("N"), PString("C"), PSettingsBuilder::Bool, PString("1"), {});
    const std::string expected = declaration
        + "<Settings>\n"
          "    <Page Caption=\"P1\">\n"
          "        <Group Caption=\"G1\"/>\n"
          "        <Group Caption=\"G2\"/>\n"
          "    </Page>\n"
          "    <Page Caption=\"P2\">\n"
          "        <Group Caption=\"G3\">\n"
          "            <Parameter Name=\"N\" Caption=\"C\" TypeValue=\"Bool\" DefaultValue=\"1\"/>\n"
          "        </Group>\n"
          "    </Page>\n"
          "</Settings>\n";
    EXPECT_EQ(expected, builder.toString("UTF-8").toStdString());
}

} // namespace
