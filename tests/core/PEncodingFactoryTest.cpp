/*
 * Compares PEncodingFactory against a table of the fourteen expected code sets. It checks the
 * listing order and fields, which ids contains() accepts, and the dynamic class create() makes for
 * each id. Unknown ids yield nullptr, and encoders made from code-page rows convert text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/PEncoding.h"
#include "core/PEncodingFactory.h"
#include "core/PTCVN3.h"
#include "core/PTCVN3Low.h"
#include "core/PTCVN3Short.h"
#include "core/PVILAT.h"
#include "core/PVISCII.h"
#include "core/PVNI.h"
#include "core/PVNIShort.h"
#include "core/PVPS.h"

namespace {

// One expected factory row; made is the dynamic type create() must return for id.
struct CodeSetRow
{
    int id;
    const char* name;
    int codePage;
    const char* charset;
    std::type_index made;
};

const std::vector<CodeSetRow>& codeSetRows()
{
    // Built once. The id 0 row and the five code pages use the base PEncoding class, while the
    // Vietnamese table ids have codePage 0 and no charset.
    static const std::vector<CodeSetRow> rows = {
        {0, "", 0, "", typeid(PEncoding)},
        {775, "CP775", 775, "CP775", typeid(PEncoding)},
        {866, "CP866", 866, "CP866", typeid(PEncoding)},
        {1251, "CP1251", 1251, "CP1251", typeid(PEncoding)},
        {1257, "CP1257", 1257, "CP1257", typeid(PEncoding)},
        {1258, "CP1258", 1258, "CP1258", typeid(PEncoding)},
        {101258, "TCVN3_SHORT", 0, "", typeid(PTCVN3Short)},
        {111258, "TCVN3", 0, "", typeid(PTCVN3)},
        {121258, "TCVN3_LOW", 0, "", typeid(PTCVN3Low)},
        {201258, "VNI_SHORT", 0, "", typeid(PVNIShort)},
        {211258, "VNI", 0, "", typeid(PVNI)},
        {311258, "VPS", 0, "", typeid(PVPS)},
        {411258, "VISCII", 0, "", typeid(PVISCII)},
        {511258, "VILAT", 0, "", typeid(PVILAT)},
    };
    return rows;
}

TEST(PEncodingFactory, ListsTheFourteenCodeSetsInIdOrder)
{
    PEncodingFactory factory;
    const auto encodings = factory.encodings();
    ASSERT_EQ(encodings.size(), codeSetRows().size());
    // Walks the listing and the table in step, so both count and order must match.
    auto listed = encodings.begin();
    for (const CodeSetRow& row : codeSetRows()) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(listed->first, row.id);
        EXPECT_EQ(listed->second.id, row.id);
        EXPECT_EQ(listed->second.name, row.name);
        EXPECT_EQ(listed->second.codePage, row.codePage);
        // Both charset fields of a row carry the same name.
        EXPECT_EQ(listed->second.charsetA, row.charset);
        EXPECT_EQ(listed->second.charsetB, row.charset);
        ++listed;
    }
}

TEST(PEncodingFactory, ContainsExactlyTheTableIds)
{
    PEncodingFactory factory;
    for (const CodeSetRow& row : codeSetRows())
        EXPECT_TRUE(factory.contains(row.id)) << row.id;
    // Ids next to real ones (101257, 111259) and common code pages outside the table must be
    // rejected.
    for (const int id : {-1, 1, 437, 1250, 1252, 65001, 101257, 111259, 611258})
        EXPECT_FALSE(factory.contains(id)) << id;
    // A lookup never adds a row.
    EXPECT_EQ(factory.encodings().size(), codeSetRows().size());
}

TEST(PEncodingFactory, CreatesTheClassOfEachId)
{
    PEncodingFactory factory;
    for (const CodeSetRow& row : codeSetRows()) {
        std::unique_ptr<PEncoding> encoder(factory.create(row.id));
        ASSERT_NE(encoder, nullptr) << row.id;
        // typeid on the dereferenced pointer gives the dynamic class, not PEncoding.
        EXPECT_EQ(std::type_index(typeid(*encoder)), row.made) << row.id;
    }
}

TEST(PEncodingFactory, CreatesNothingForUnknownIds)
{
    PEncodingFactory factory;
    for (const int id : {-1, 1, 1250, 1252, 65001, 101257, 611258})
        EXPECT_EQ(factory.create(id), nullptr) << id;
    // The std::string overload of create() gives nullptr even for a name that appears in the
    // table.
    EXPECT_EQ(factory.create(std::string("CP1251")), nullptr);
}

TEST(PEncodingFactory, CodePageEncodersCarryTheirRow)
{
    PEncodingFactory factory;
    // Id 0 does create an encoder, but it refuses text and encodes to an empty string.
    std::unique_ptr<PEncoding> none(factory.create(0));
    EXPECT_FALSE(none->canEncode(L"abc"));
    EXPECT_EQ(none->encode(L"abc"), "");

    std::unique_ptr<PEncoding> cp1251(factory.create(1251));
    EXPECT_TRUE(cp1251->canEncode(L""));
    // "Привет" in CP1251, one byte per letter.
    EXPECT_EQ(cp1251->encode(L"\u041F\u0440\u0438\u0432\u0435\u0442"), "\xCF\xF0\xE8\xE2\xE5\xF2");
}

} // namespace
