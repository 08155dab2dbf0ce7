/*
 * Checks Velmora::parametersDocument, the settings XML for the driver: one page with a connection
 * group and a device group, captions taken from the calling thread's translation table in the
 * current language, and a Port parameter whose choices are the port names it is given. Expected
 * texts are built from englishDocument by swapping exact fragments with replaced, which fails the
 * test when a fragment is absent. A change to the document therefore shows up either as a mismatch
 * or as a fragment that can no longer be found.
 */
#include "Velmora/Localization.h"
#include "Velmora/Velmora.h"

#include "layer/PTranslation.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

// With English texts and no serial port.
const char* const englishDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Settings>\n"
    "    <Page Caption=\"Parameters\">\n"
    "        <Group Caption=\"Connection parameters\">\n"
    "            <Parameter Name=\"Port\" Caption=\"Port\" TypeValue=\"String\" DefaultValue=\"\"/>\n"
    "            <Parameter Name=\"Parity\" Caption=\"Parity\" TypeValue=\"Number\" DefaultValue=\"2\">\n"
    "                <ChoiceList>\n"
    "                    <Item Value=\"0\">No</Item>\n"
    "                    <Item Value=\"1\">Odd</Item>\n"
    "                    <Item Value=\"2\">Even</Item>\n"
    "                </ChoiceList>\n"
    "            </Parameter>\n"
    "            <Parameter Name=\"Speed\" Caption=\"Speed\" TypeValue=\"Number\" DefaultValue=\"9600\">\n"
    "                <ChoiceList>\n"
    "                    <Item Value=\"2400\">2400</Item>\n"
    "                    <Item Value=\"4800\">4800</Item>\n"
    "                    <Item Value=\"9600\">9600</Item>\n"
    "                    <Item Value=\"14400\">14400</Item>\n"
    "                    <Item Value=\"19200\">19200</Item>\n"
    "                </ChoiceList>\n"
    "            </Parameter>\n"
    "            <Parameter Name=\"StopBits\" Caption=\"Stop Bits\" TypeValue=\"Number\" DefaultValue=\"0\">\n"
    "                <ChoiceList>\n"
    "                    <Item Value=\"0\">1</Item>\n"
    "                    <Item Value=\"2\">2</Item>\n"
    "                </ChoiceList>\n"
    "            </Parameter>\n"
    "        </Group>\n"
    "        <Group Caption=\"Device parameters\">\n"
    "            <Parameter Name=\"CommandSet\" Caption=\"Command Set\" TypeValue=\"Number\" DefaultValue=\"1\">\n"
    "                <ChoiceList>\n"
    "                    <Item Value=\"0\">Firich/CD5220</Item>\n"
    "                    <Item Value=\"1\">Epson</Item>\n"
    "                    <Item Value=\"2\">DSP800</Item>\n"
    "                </ChoiceList>\n"
    "            </Parameter>\n"
    "            <Parameter Name=\"CodeSet\" Caption=\"Encoding\" TypeValue=\"Number\" DefaultValue=\"866\">\n"
    "                <ChoiceList>\n"
    "                    <Item Value=\"866\">CP866</Item>\n"
    "                    <Item Value=\"1251\">CP1251</Item>\n"
    "                    <Item Value=\"511258\">VILAT</Item>\n"
    "                </ChoiceList>\n"
    "            </Parameter>\n"
    "            <Parameter Name=\"DisplaySize\" Caption=\"DisplaySize\" TypeValue=\"Number\" DefaultValue=\"0\">\n"
    "                <ChoiceList>\n"
    "                    <Item Value=\"0\">20x2</Item>\n"
    "                    <Item Value=\"1\">22x2</Item>\n"
    "                    <Item Value=\"2\">16x2</Item>\n"
    "                    <Item Value=\"3\">26x2</Item>\n"
    "                </ChoiceList>\n"
    "            </Parameter>\n"
    "        </Group>\n"
    "    </Page>\n"
    "</Settings>\n";

// Only the first occurrence is replaced; a missing fragment is reported as a failure naming it,
// and the text comes back unchanged so the test can continue.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Returns the document as std::string so it compares directly with the literal texts.
std::string document(const std::vector<std::string>& ports)
{
    return Velmora::parametersDocument(ports).toStdString();
}

// The built-in texts on this thread, English unless a test says otherwise.
class ParametersDocument : public ::testing::Test
{
protected:
    // Loads the built-in texts into this thread's table and selects English; ASSERT_TRUE stops the
    // test if loading fails, since every caption depends on it.
    void SetUp() override
    {
        ASSERT_TRUE(threadTranslation().load(localizationXml()));
        setCurrentLanguage(PLocale::En);
    }
    // Puts the language back to English so that a test switching to Russian does not leak into the
    // next test run on the same thread.
    void TearDown() override { setCurrentLanguage(PLocale::En); }
};

TEST_F(ParametersDocument, EnglishWithoutPorts)
{
    const std::string printed = document({});
    EXPECT_EQ(englishDocument, printed);
    size_t lines = 0;
    for (char c : printed)
        lines += c == '\n';
    // Counting newlines gives 54, which pins the exact number of lines the document has.
    EXPECT_EQ(54u, lines);
}

// With ports given, Port takes the first name as DefaultValue and gets a ChoiceList with one Item
// per name, each name serving as both value and text; with none, it self-closes with an empty
// default.
TEST_F(ParametersDocument, ListsThePortsInOrderWithTheFirstAsDefault)
{
    const std::string portLine =
        "            <Parameter Name=\"Port\" Caption=\"Port\" TypeValue=\"String\" DefaultValue=\"\"/>\n";
    const std::string onePort = replaced(englishDocument, portLine,
        "            <Parameter Name=\"Port\" Caption=\"Port\" TypeValue=\"String\" DefaultValue=\"COM1\">\n"
        "                <ChoiceList>\n"
        "                    <Item Value=\"COM1\">COM1</Item>\n"
        "                </ChoiceList>\n"
        "            </Parameter>\n");
    EXPECT_EQ(onePort, document({"COM1"}));

    // The second port's Item goes directly after the first, so the list keeps the order of the
    // input vector.
    const std::string twoPorts = replaced(onePort, "COM1</Item>\n",
                                          "COM1</Item>\n                    <Item Value=\"COM3\">COM3</Item>\n");
    EXPECT_EQ(twoPorts, document({"COM1", "COM3"}));
}

TEST_F(ParametersDocument, CaptionsFollowTheHostsLocale)
{
    Velmora driver;
    // After applyLocale with "ru_RU", captions and the three parity choice texts come out in
    // Russian, while Name attributes, values and the other item texts (baud rates, CP866, 20x2 and
    // so on) stay as they are.
    driver.applyLocale(u"ru_RU");
    std::string expected = englishDocument;
    const std::pair<const char*, const char*> texts[] = {
        {"Caption=\"Parameters\"", "Caption=\"Параметры\""},
        {"Caption=\"Connection parameters\"", "Caption=\"Праметры связи\""},
        {"Caption=\"Port\"", "Caption=\"Порт\""},
        {"Caption=\"Parity\"", "Caption=\"Четность\""},
        {">No<", ">Нет<"},
        {">Odd<", ">Нечетно<"},
        {">Even<", ">Четно<"},
        {"Caption=\"Speed\"", "Caption=\"Скорость\""},
        {"Caption=\"Stop Bits\"", "Caption=\"Стоп бит\""},
        {"Caption=\"Device parameters\"", "Caption=\"Параметры устройства\""},
        {"Caption=\"Command Set\"", "Caption=\"Набор команд\""},
        {"Caption=\"Encoding\"", "Caption=\"Кодировка\""},
        {"Caption=\"DisplaySize\"", "Caption=\"Размер экрана\""},
    };
    for (const auto& text : texts)
        expected = replaced(expected, text.first, text.second);
    EXPECT_EQ(expected, document({}));
}

// A new thread starts with no texts because SetUp loaded only this thread's table, so each
// translated caption and each parity choice comes out empty while names, values and untranslated
// item texts remain.
TEST_F(ParametersDocument, AnotherThreadHasNoTexts)
{
    std::string printed;
    // printed is written only by the other thread and read only after join, so it needs no
    // locking.
    std::thread other([&] { printed = document({"ttyS0"}); });
    other.join();

    // The expected text is this thread's English output with the same port, with each translated
    // caption and parity text blanked.
    std::string expected = document({"ttyS0"});
    for (const char* caption : {"Parameters", "Connection parameters", "Port", "Parity", "Speed", "Stop Bits",
                                "Device parameters", "Command Set", "Encoding", "DisplaySize"})
        expected = replaced(expected, std::string("Caption=\"") + caption + "\"", "Caption=\"\"");
    for (const char* choice : {">No<", ">Odd<", ">Even<"})
        expected = replaced(expected, choice, "><");
    EXPECT_EQ(expected, printed);
}

} // namespace
