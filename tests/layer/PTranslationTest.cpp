/*
 * Tests PTranslation, a table mapping a sid and a language to text, filled from a localization XML
 * document or by addText. load reads only the first strings element, maps each locale lid to Ru or
 * En, and on any fault leaves the table as it was, reporting code 100. translate looks up the
 * calling thread's table, from threadTranslation, in the current language. LanguageTest undoes
 * setCurrentLanguage after each test.
 */
#include "layer/PTranslation.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// The document shows what load tolerates: a comment between strings, the &amp; entity, spaces kept
// around text, an empty sid, a string with no locales, and a second strings element that is
// ignored.
const std::string kDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<localization>\n"
    "  <strings>\n"
    "    <string sid=\"VK_CD_SID_NAME\">\n"
    "      <locale lid=\"en\">Tarn: Customer Display</locale>\n"
    "      <locale lid=\"ru\">Tarn: Дисплей покупателя</locale>\n"
    "    </string>\n"
    "    <!-- a comment between strings -->\n"
    "    <string sid=\"VK_CD_SID_TEST\">\n"
    "      <locale lid=\"ru_RU\">  Тест &amp; проверка </locale>\n"
    "    </string>\n"
    "    <string sid=\"\"><locale lid=\"de\">empty sid</locale></string>\n"
    "    <string sid=\"VK_CD_SID_EMPTY\"/>\n"
    "  </strings>\n"
    "  <strings><string sid=\"SECOND\"><locale lid=\"en\">ignored</locale></string></strings>\n"
    "</localization>\n";

// Wraps string elements in the root and a single strings element.
std::string document(const std::string& strings)
{
    return "<localization><strings>" + strings + "</strings></localization>";
}

// The default "<default>" makes a missed lookup visible in the expectations.
PString text(const PTranslation& table, const char* sid, PLocale::LocaleID language)
{
    return table.text(PString(sid), PString("<default>"), language);
}

// Restores English after a test that changes the language.
class LanguageTest : public ::testing::Test
{
protected:
    ~LanguageTest() override { setCurrentLanguage(PLocale::En); }
};

} // namespace

TEST(PTranslationLoad, ReadsEveryLocaleOfTheFirstStrings)
{
    PTranslation table;
    PError error(9, "old");
    EXPECT_TRUE(table.load(kDocument, &error));
    EXPECT_EQ(0, error.code());
    EXPECT_EQ(PString("Tarn: Customer Display"), text(table, "VK_CD_SID_NAME", PLocale::En));
    EXPECT_EQ(PString("Tarn: Дисплей покупателя"), text(table, "VK_CD_SID_NAME", PLocale::Ru));
    EXPECT_EQ(PString("  Тест & проверка "), text(table, "VK_CD_SID_TEST", PLocale::Ru));
    // A text stored only under ru_RU is not used for English: the lookup falls back to the
    // default, not to another language.
    EXPECT_EQ(PString("<default>"), text(table, "VK_CD_SID_TEST", PLocale::En));
    EXPECT_EQ(PString("empty sid"), text(table, "", PLocale::En));
    EXPECT_EQ(PString("<default>"), text(table, "SECOND", PLocale::En));
    EXPECT_EQ(PString("<default>"), text(table, "VK_CD_SID_EMPTY", PLocale::En));
}

TEST(PTranslationLoad, LanguageOfTheLid)
{
    struct Case
    {
        const char* lid;
        PLocale::LocaleID language;
    };
    // As these cases show, a lid holding lowercase "ru" anywhere, as in "xruy", counts as Russian.
    // "RU", an empty lid and every other lid count as English.
    const Case cases[] = {{"ru", PLocale::Ru}, {"ru_RU", PLocale::Ru}, {"xruy", PLocale::Ru}, {"RU", PLocale::En},
                          {"en", PLocale::En}, {"de", PLocale::En},    {"", PLocale::En}};
    for (const Case& c : cases) {
        PTranslation table;
        ASSERT_TRUE(table.load(document(std::string("<string sid=\"S\"><locale lid=\"") + c.lid
                                        + "\">T</locale></string>")));
        EXPECT_EQ(PString("T"), text(table, "S", c.language)) << c.lid;
        // The other language finds nothing for the same sid.
        EXPECT_EQ(PString("<default>"), text(table, "S", c.language == PLocale::Ru ? PLocale::En : PLocale::Ru))
            << c.lid;
    }
}

TEST(PTranslationLoad, LaterLocaleWins)
{
    PTranslation table;
    // For the same sid and language, a later locale or a later string element overwrites the
    // earlier text.
    ASSERT_TRUE(table.load(document("<string sid=\"S\"><locale lid=\"en\">one</locale>"
                                    "<locale lid=\"en\">two</locale></string>"
                                    "<string sid=\"S\"><locale lid=\"en\">three</locale></string>"
                                    "<string sid=\"T\"><locale lid=\"en\">a</locale>"
                                    "<locale lid=\"en\">b</locale></string>")));
    EXPECT_EQ(PString("three"), text(table, "S", PLocale::En));
    EXPECT_EQ(PString("b"), text(table, "T", PLocale::En));
}

TEST(PTranslationLoad, EveryFaultOfTheDocument)
{
    const std::string good = "<string sid=\"A\"><locale lid=\"en\">a</locale></string>";
    struct Case
    {
        std::string document;
        const char* message;
    };
    // Unparsable text gives "Bad xml". Wrong element names (matched case-sensitively), a missing
    // sid or lid, empty or blank-only text, or a child element or comment inside a locale give
    // "Bad xml localization format". Blank-only text fails, while text with spaces around it, as
    // in kDocument, is kept.
    const Case cases[] = {
        {"", "Bad xml"},
        {"<localization><strings>", "Bad xml"},
        {"<localization></strings></localization>", "Bad xml"},
        {"<other/>", "Bad xml localization format"},
        {"<Localization><strings/></Localization>", "Bad xml localization format"},
        {"<localization><other/></localization>", "Bad xml localization format"},
        {document(good + "<String sid=\"B\"><locale lid=\"en\">b</locale></String>"), "Bad xml localization format"},
        {document(good + "<string><locale lid=\"en\">b</locale></string>"), "Bad xml localization format"},
        {document(good + "<string sid=\"B\"><Locale lid=\"en\">b</Locale></string>"), "Bad xml localization format"},
        {document(good + "<string sid=\"B\"><locale>b</locale></string>"), "Bad xml localization format"},
        {document(good + "<string sid=\"B\"><locale lid=\"en\"></locale></string>"), "Bad xml localization format"},
        {document(good + "<string sid=\"B\"><locale lid=\"en\">   </locale></string>"),
         "Bad xml localization format"},
        {document(good + "<string sid=\"B\"><locale lid=\"en\"><b/>b</locale></string>"),
         "Bad xml localization format"},
        {document(good + "<string sid=\"B\"><locale lid=\"en\"><!--c-->b</locale></string>"),
         "Bad xml localization format"},
    };
    for (const Case& c : cases) {
        PTranslation table;
        // "kept" is added before each load. It must survive even though a good string element
        // precedes the fault, so a failed load changes nothing.
        table.addText(PString("A"), PLocale::En, PString("kept"));
        PError error;
        EXPECT_FALSE(table.load(c.document, &error)) << c.document;
        EXPECT_EQ(100, error.code()) << c.document;
        EXPECT_EQ(PString(c.message), error.message()) << c.document;
        EXPECT_EQ(PString("kept"), text(table, "A", PLocale::En)) << c.document;
    }
}

TEST(PTranslationLoad, CDataIsText)
{
    PTranslation table;
    // CDATA content is taken as literal text and not parsed as markup.
    ASSERT_TRUE(table.load(document("<string sid=\"C\"><locale lid=\"en\"><![CDATA[<b>]]></locale></string>")));
    EXPECT_EQ(PString("<b>"), text(table, "C", PLocale::En));
}

TEST(PTranslationLoad, WithoutErrorPointerAFailureIsThrown)
{
    PTranslation table;
    try {
        // Without an error pointer the same code and message are thrown as PError.
        table.load("<nothing/>");
        FAIL() << "no throw";
    } catch (const PError& error) {
        EXPECT_EQ(100, error.code());
        EXPECT_EQ(PString("Bad xml localization format"), error.message());
    }
}

TEST(PTranslationLoad, ASecondLoadAddsAndReplaces)
{
    PTranslation table;
    // A second load adds new sids and replaces existing ones, without clearing the rest.
    ASSERT_TRUE(table.load(document("<string sid=\"A\"><locale lid=\"en\">a1</locale></string>"
                                    "<string sid=\"B\"><locale lid=\"en\">b1</locale></string>")));
    ASSERT_TRUE(table.load(document("<string sid=\"B\"><locale lid=\"en\">b2</locale></string>")));
    EXPECT_EQ(PString("a1"), text(table, "A", PLocale::En));
    EXPECT_EQ(PString("b2"), text(table, "B", PLocale::En));
}

TEST(PTranslation, CopiesAreIndependentAfterAChange)
{
    PTranslation table;
    table.addText(PString("A"), PLocale::En, PString("one"));
    // A change to the copy does not reach the original, in existing or new entries.
    PTranslation copy = table;
    copy.addText(PString("A"), PLocale::En, PString("two"));
    copy.addText(PString("B"), PLocale::Ru, PString("три"));
    EXPECT_EQ(PString("one"), text(table, "A", PLocale::En));
    EXPECT_EQ(PString("<default>"), text(table, "B", PLocale::Ru));
    EXPECT_EQ(PString("two"), text(copy, "A", PLocale::En));
    EXPECT_EQ(PString("три"), text(copy, "B", PLocale::Ru));
}

TEST_F(LanguageTest, TranslateUsesTheCurrentLanguageAndTheThreadsTable)
{
    // translate uses the current language; a sid with no English text gives the default passed in.
    ASSERT_TRUE(threadTranslation().load(kDocument));
    EXPECT_EQ(PLocale::En, currentLanguage());
    EXPECT_EQ(PString("Tarn: Customer Display"), translate(PString("VK_CD_SID_NAME"), PString()));
    EXPECT_EQ(PString("d"), translate(PString("VK_CD_SID_TEST"), PString("d")));

    setCurrentLanguage(PLocale::Ru);
    EXPECT_EQ(PLocale::Ru, currentLanguage());
    EXPECT_EQ(PString("Tarn: Дисплей покупателя"), translate(PString("VK_CD_SID_NAME"), PString()));

    PString elsewhere("unset");
    PTranslation* otherTable = nullptr;
    // Another thread gets a different table from threadTranslation. This thread's loaded text is
    // not found there, and text added there is not visible here.
    std::thread other([&] {
        elsewhere = translate(PString("VK_CD_SID_NAME"), PString("none"));
        otherTable = &threadTranslation();
        otherTable->addText(PString("X"), PLocale::Ru, PString("из потока"));
    });
    other.join();
    EXPECT_EQ(PString("none"), elsewhere);
    EXPECT_NE(otherTable, &threadTranslation());
    EXPECT_EQ(PString("из потока"), otherTable->text(PString("X"), PString(), PLocale::Ru));
    EXPECT_EQ(PString("-"), translate(PString("X"), PString("-")));
}

TEST_F(LanguageTest, AllEnglishDocumentGivesDefaultsInRussian)
{
    PTranslation table;
    // With only English text, Russian lookups give the default; load does not copy English into
    // Russian.
    ASSERT_TRUE(table.load(document("<string sid=\"A\"><locale lid=\"en\">a</locale></string>")));
    setCurrentLanguage(PLocale::Ru);
    EXPECT_EQ(PString("dflt"), table.text(PString("A"), PString("dflt"), currentLanguage()));
}
