/*
 * Tests KeyValue maps: value() answers a default without inserting, insert overwrites through the
 * class and through KeyValueInterface, and keys match exactly. Subscript adds an empty value once.
 * Copies share one record until one of them writes, and this holds for tables nested inside
 * tables.
 */
#include "core/KeyValue.h"
#include "core/PLocale.h"
#include "core/PString.h"

#include <gtest/gtest.h>

namespace {

// Texts maps string keys to strings; Languages maps a locale id to a whole Texts table.
typedef KeyValue<PString, PString> Texts;
typedef KeyValue<long, Texts> Languages;

// A visible sentinel, distinct from an empty PString, so a test can tell an absent key from one
// stored empty.
const PString missing(L"<missing>");

TEST(KeyValueTest, ValueAnswersTheDefaultWithoutAdding)
{
    Texts table;
    EXPECT_EQ(missing, table.value(PString(L"k"), missing));
    EXPECT_EQ(missing, table.value(PString(L"k"), missing));
    // Subscript on another key adds only that key, so "k" must still be missing.
    table[PString(L"other")];
    EXPECT_EQ(missing, table.value(PString(L"k"), missing));
}

TEST(KeyValueTest, InsertOverwrites)
{
    Texts table;
    table.insert(PString(L"k"), PString(L"one"));
    table.insert(PString(L"k"), PString(L"two"));
    EXPECT_EQ(PString(L"two"), table.value(PString(L"k"), missing));

    // insert through the base interface reference must overwrite just as the class's own insert
    // does.
    KeyValueInterface<PString, PString>& interface = table;
    interface.insert(PString(L"k"), PString(L"three"));
    EXPECT_EQ(PString(L"three"), interface.value(PString(L"k"), missing));
}

TEST(KeyValueTest, KeysCompareByExactUnits)
{
    Texts table;
    table.insert(PString(L"Key"), PString(L"upper"));
    table.insert(PString(L"key"), PString(L"lower"));
    EXPECT_EQ(PString(L"upper"), table.value(PString(L"Key"), missing));
    EXPECT_EQ(PString(L"lower"), table.value(PString(L"key"), missing));
    // "KEY" matches neither stored key: there is no case folding.
    EXPECT_EQ(missing, table.value(PString(L"KEY"), missing));
}

TEST(KeyValueTest, SubscriptAddsAnEmptyValueOnce)
{
    Texts table;
    PString& first = table[PString(L"k")];
    EXPECT_TRUE(first.isEmpty());
    first = PString(L"set");
    // Same address: a second subscript returns the existing element rather than adding another.
    EXPECT_EQ(&first, &table[PString(L"k")]);
    EXPECT_EQ(PString(L"set"), table.value(PString(L"k"), missing));

    Texts other;
    other[PString(L"e")];
    // The added entry holds an empty PString, so value() returns it instead of the sentinel.
    EXPECT_EQ(PString(), other.value(PString(L"e"), missing));
}

TEST(KeyValueTest, ChangingACopyLeavesTheOriginal)
{
    Texts a;
    a.insert(PString(L"k"), PString(L"old"));

    Texts b(a);
    b.insert(PString(L"k"), PString(L"new"));
    b.insert(PString(L"n"), PString(L"added"));
    EXPECT_EQ(PString(L"old"), a.value(PString(L"k"), missing));
    EXPECT_EQ(missing, a.value(PString(L"n"), missing));
    EXPECT_EQ(PString(L"new"), b.value(PString(L"k"), missing));

    Texts c;
    c = a;
    // Writing through subscript on an assigned copy counts as a write and detaches c from a.
    c[PString(L"k")] = PString(L"via subscript");
    EXPECT_EQ(PString(L"old"), a.value(PString(L"k"), missing));
}

TEST(KeyValueTest, ValueKeepsTheRecordShared)
{
    Texts a;
    PString& entry = a[PString(L"k")];
    Texts b(a);
    b.value(PString(L"k"), missing);
    // `entry` still points into the record both tables share: a write through
    // it shows in b, so reading did not give b a map of its own.
    entry = PString(L"seen by both");
    EXPECT_EQ(PString(L"seen by both"), b.value(PString(L"k"), missing));

    // insert is a write, so b takes its own copy of the map here; entry now reaches only a's
    // record, and b keeps "seen by both".
    b.insert(PString(L"x"), PString(L"y"));
    entry = PString(L"only a");
    EXPECT_EQ(PString(L"seen by both"), b.value(PString(L"k"), missing));
}

TEST(KeyValueTest, NestedLanguageTables)
{
    Languages languages;
    languages[PLocale::En].insert(PString(L"VK_CD_SID_NAME"), PString(L"Name"));
    // snapshot shares the outer record; the later writes to languages must not reach it.
    const Languages snapshot(languages);

    languages[PLocale::Ru].insert(PString(L"VK_CD_SID_NAME"), PString(L"\x0418\x043C\x044F"));
    languages[PLocale::En].insert(PString(L"VK_CD_SID_NAME"), PString(L"Renamed"));

    Languages copy(snapshot);
    EXPECT_EQ(PString(L"Name"), copy[PLocale::En].value(PString(L"VK_CD_SID_NAME"), missing));
    EXPECT_EQ(missing, copy[PLocale::Ru].value(PString(L"VK_CD_SID_NAME"), missing));
    EXPECT_EQ(PString(L"Renamed"), languages[PLocale::En].value(PString(L"VK_CD_SID_NAME"), missing));

    // An inner table changed through a copy of the outer table.
    copy[PLocale::En].insert(PString(L"VK_CD_SID_NAME"), PString(L"Changed"));
    Languages again(snapshot);
    EXPECT_EQ(PString(L"Name"), again[PLocale::En].value(PString(L"VK_CD_SID_NAME"), missing));

    // Looking up a language never loaded leaves an empty table for it.
    Languages lookup;
    // Subscript adds an empty Ru table to lookup as a side effect of the read.
    EXPECT_EQ(missing, lookup[PLocale::Ru].value(PString(L"VK_CD_SID_NAME"), missing));
    EXPECT_EQ(missing, lookup.value(PLocale::Ru, Texts()).value(PString(L"VK_CD_SID_NAME"), missing));
    Texts marker;
    marker.insert(PString(L"m"), PString(L"m"));
    // Because Ru now exists, value() returns the stored empty table rather than marker, so "m" is
    // missing.
    EXPECT_EQ(missing, lookup.value(PLocale::Ru, marker).value(PString(L"m"), missing));
}

} // namespace
