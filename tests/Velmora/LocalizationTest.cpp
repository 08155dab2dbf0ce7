/*
 * Checks the built-in localization document that localizationXml returns: its exact one-line
 * layout, and that a PTranslation table loaded from it gives the English and the Russian text of
 * each string id listed below. The second test also counts the `<string ` elements in the
 * document, so a string added without a matching case makes it fail.
 */
#include "Velmora/Localization.h"

#include "layer/PTranslation.h"

#include "core/PError.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The document must begin with the XML declaration directly followed by the root and the first
// string element, contain no newline and no blank between tags, and end with the closing tags.
TEST(LocalizationDocument, IsOneLineAfterItsDeclaration)
{
    const std::string document = localizationXml();
    EXPECT_EQ(0u, document.find("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><localization><strings><string sid=\""));
    EXPECT_EQ(std::string::npos, document.find('\n'));
    EXPECT_EQ(std::string::npos, document.find("> <"));
    const std::string end = "</strings></localization>";
    // rfind landing at size minus the length of the closing tags means those tags are the very
    // last bytes, with nothing trailing them.
    EXPECT_EQ(document.size() - end.size(), document.rfind(end));
}

TEST(LocalizationDocument, LoadsEveryTextInBothLanguages)
{
    PTranslation table;
    // The error starts with a nonzero code and a message, so reading code 0 afterwards shows that
    // load set it.
    PError error(7, PString("not loaded"));
    ASSERT_TRUE(table.load(localizationXml(), &error));
    EXPECT_EQ(0, error.code());

    struct Case
    {
        const char* sid;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {"VK_CD_SID_DESCRIPTION_NAME_ID", "Tarn: Customer Display", "Tarn: Дисплей покупатетя"},
        {"VK_CD_SID_DESCRIPTION_DESC_ID", "Driver for customer displays on protocols Firich/CD5220/Epson/DSP800",
         "Драйвер для подключения дисплеев покупателя по протоколу Firich/CD5220/Epson/DSP800"},
        {"VK_CD_SID_DESCRIPTION_EQUIP_ID", "CustomerDisplay", "Tarn: Дисплей покупатетя"},
        {"VK_CD_SID_SETTINGS_PAGE_CAPTION_ID", "Parameters", "Параметры"},
        {"VK_CD_SID_SETTINGS_GROUP_CP_CAPTION_ID", "Connection parameters", "Праметры связи"},
        {"VK_CD_SID_SETTINGS_PARAMETER_PORT_ID", "Port", "Порт"},
        {"VK_CD_SID_SETTINGS_PARAMETER_PARITY_ID", "Parity", "Четность"},
        {"VK_CD_SID_SETTINGS_PARAMETER_PARITY_EVEN_ID", "Even", "Четно"},
        {"VK_CD_SID_SETTINGS_PARAMETER_PARITY_ODD_ID", "Odd", "Нечетно"},
        {"VK_CD_SID_SETTINGS_PARAMETER_PARITY_NO_ID", "No", "Нет"},
        {"VK_CD_SID_SETTINGS_PARAMETER_SPEED_ID", "Speed", "Скорость"},
        {"VK_CD_SID_SETTINGS_PARAMETER_STOPBITS_ID", "Stop Bits", "Стоп бит"},
        {"VK_CD_SID_SETTINGS_GROUP_DP_CAPTION_ID", "Device parameters", "Параметры устройства"},
        {"VK_CD_SID_SETTINGS_PARAMETER_COMMANDSET_ID", "Command Set", "Набор команд"},
        {"VK_CD_SID_SETTINGS_PARAMETER_ENCODING_ID", "Encoding", "Кодировка"},
        {"VK_CD_SID_SETTINGS_PARAMETER_DISPLAY_SIZE_ID", "DisplaySize", "Размер экрана"},
        {"VK_CD_SID_TEST_DATA_ID", "Hello(\"_\")!", "Добрый день(\"_\")!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sid);
        // "?" is the fallback passed to text; an id missing from the table would yield it and fail
        // the comparison.
        EXPECT_EQ(PString(c.english), table.text(PString(c.sid), PString("?"), PLocale::En));
        EXPECT_EQ(PString(c.russian), table.text(PString(c.sid), PString("?"), PLocale::Ru));
    }

    // Nothing more than these.
    size_t strings = 0;
    const std::string document = localizationXml();
    // The search includes the trailing space so that `<strings>` is not counted; each search
    // resumes one byte after the previous hit.
    for (size_t at = document.find("<string "); at != std::string::npos; at = document.find("<string ", at + 1))
        ++strings;
    // The count must equal the number of cases, 17, so the table holds no unchecked strings.
    EXPECT_EQ(sizeof cases / sizeof cases[0], strings);
}

} // namespace
