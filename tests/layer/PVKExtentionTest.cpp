/*
 * Exercises PVKExtention as a registry of methods and properties, each stored with a name and a
 * local name. Entries are appended by addMethod or addProperty and read back by position, by name
 * or by local name. The tests pin down four rules. Lookups are exact and case-sensitive. Names are
 * searched before local names. A repeated name resolves to the later entry. An entry without a
 * callback or getter is counted but never found by index lookup.
 */
#include "layer/PVKExtention.h"

#include <gtest/gtest.h>

namespace {

// Builds a method with an empty semantic. With withCallback false the callback stays
// default-constructed, which the registry treats as an invalid entry.
PMethod method(const char* name, bool withCallback = true)
{
    PMethodCallback callback;
    if (withCallback)
        callback = [](_tVariant*, _tVariant*, long, IMemoryManager*) { return true; };
    return PMethod(PString(name), PMethodSemantic(), callback);
}

// Builds a property with semantic entry (3, false) and no setter or notifier. With withGetter
// false the getter stays empty and the entry cannot be found by index lookup.
PProperty property(const char* name, bool withGetter = true)
{
    PPropertyGetter getter;
    if (withGetter)
        getter = [](_tVariant*, IMemoryManager*) { return true; };
    return PProperty(PString(name), PSemanticEntry(3, false, PVariant()), getter, PPropertySetter(),
                     PPropertyNotifier());
}

} // namespace

TEST(PVKExtention, EmptyRegistry)
{
    const PVKExtention registry;
    EXPECT_EQ(0u, registry.methodCount());
    EXPECT_EQ(0u, registry.propertyCount());
    // An out-of-range position on an empty registry yields an invalid entry rather than failing.
    EXPECT_FALSE(registry.methodAt(0).isValid());
    EXPECT_FALSE(registry.propertyAt(0).isValid());
    EXPECT_EQ(-1, registry.methodIndex(PString("Open")));
    EXPECT_EQ(-1, registry.propertyIndex(PString("")));
    // An unknown name gives an empty local name, not an error.
    EXPECT_EQ(PString(), registry.methodLocalName(PString("Open")));
}

TEST(PVKExtention, FoundByNameAndLocalNameExactly)
{
    PVKExtention registry;
    registry.addMethod(method("Version"), PString("ПолучитьНомерВерсии"));
    registry.addMethod(method("Open"), PString("Подключить"));
    EXPECT_EQ(1, registry.methodIndex(PString("Open")));
    EXPECT_EQ(1, registry.methodIndex(PString("Подключить")));
    // Matching is case-sensitive, so "open" misses "Open".
    EXPECT_EQ(-1, registry.methodIndex(PString("open")));
    EXPECT_EQ(PString("Подключить"), registry.methodLocalName(PString("Open")));
    // methodLocalName only accepts the primary name. Passing the local name itself returns empty.
    EXPECT_EQ(PString(), registry.methodLocalName(PString("Подключить")));
    EXPECT_EQ(PString("Open"), registry.methodAt(1).name());
    EXPECT_FALSE(registry.methodAt(2).isValid());
    // -1 converted to unsigned long is the largest value, far past the two entries, so it is out
    // of range.
    EXPECT_FALSE(registry.methodAt(static_cast<unsigned long>(-1L)).isValid());
}

TEST(PVKExtention, NamesAreSearchedBeforeLocalNames)
{
    PVKExtention registry;
    // "B" is the local name of entry 0 and the name of entry 1. The name search wins, so "B" finds
    // 1, while "C" is found only through entry 1's local name.
    registry.addMethod(method("A"), PString("B"));
    registry.addMethod(method("B"), PString("C"));
    EXPECT_EQ(1, registry.methodIndex(PString("B")));
    EXPECT_EQ(PString("B"), registry.methodByName(PString("B")).name());
    EXPECT_EQ(1, registry.methodIndex(PString("C")));
}

TEST(PVKExtention, RegisteringANameTwice)
{
    // The same name is registered twice and both entries are kept. Lookups for "A", "Y" and even
    // the earlier local name "X" all resolve to index 1.
    PVKExtention registry;
    registry.addMethod(method("A"), PString("X"));
    registry.addMethod(method("A"), PString("Y"));
    EXPECT_EQ(2u, registry.methodCount());
    EXPECT_EQ(1, registry.methodIndex(PString("A")));
    EXPECT_EQ(1, registry.methodIndex(PString("Y")));
    EXPECT_EQ(1, registry.methodIndex(PString("X")));
    EXPECT_EQ(PString("Y"), registry.methodLocalName(PString("A")));
}

TEST(PVKExtention, EmptyLocalNameAndInvalidEntries)
{
    PVKExtention registry;
    registry.addMethod(method("A"), PString());
    registry.addMethod(method("NoCallback", false), PString("Без"));
    // An empty query matches entry 0, whose local name was registered empty.
    EXPECT_EQ(0, registry.methodIndex(PString()));
    EXPECT_EQ(2u, registry.methodCount());
    // The callback-less entry still counts toward methodCount but is unreachable by both its name
    // and its local name.
    EXPECT_EQ(-1, registry.methodIndex(PString("NoCallback")));
    EXPECT_EQ(-1, registry.methodIndex(PString("Без")));
}

TEST(PVKExtention, SetLocalName)
{
    PVKExtention registry;
    registry.addMethod(method("A"), PString("X"));
    // Renaming fails for an unknown name. For a known one it replaces the old local name, so "X"
    // stops resolving, and no entry is added.
    EXPECT_FALSE(registry.setMethodLocalName(PString("Q"), PString("Z")));
    EXPECT_TRUE(registry.setMethodLocalName(PString("A"), PString("Z")));
    EXPECT_EQ(0, registry.methodIndex(PString("Z")));
    EXPECT_EQ(-1, registry.methodIndex(PString("X")));
    EXPECT_EQ(PString("Z"), registry.methodLocalName(PString("A")));
    EXPECT_EQ(1u, registry.methodCount());
}

TEST(PVKExtention, PropertiesWorkTheSameWay)
{
    PVKExtention registry;
    registry.addProperty(property("Speed"), PString("Скорость"));
    // A property without a getter is counted but not found, mirroring the method rule.
    registry.addProperty(property("NoGetter", false), PString("Н"));
    EXPECT_EQ(2u, registry.propertyCount());
    EXPECT_EQ(0, registry.propertyIndex(PString("Скорость")));
    EXPECT_EQ(-1, registry.propertyIndex(PString("NoGetter")));
    EXPECT_EQ(PString("Скорость"), registry.propertyLocalName(PString("Speed")));
    EXPECT_TRUE(registry.setPropertyLocalName(PString("Speed"), PString("S")));
    EXPECT_EQ(0, registry.propertyIndex(PString("S")));
    EXPECT_EQ(-1, registry.propertyIndex(PString("Скорость")));
}
