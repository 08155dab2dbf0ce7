/*
 * Tests PSemanticEntry::check, isCompatibleType and PMethodSemantic's per-parameter checks. check
 * works in a fixed order: a null record first, then, only for checked entries, the type, the
 * length limits and finally the validator. The first failure writes its code into the PError, or
 * is thrown when no PError is given. checkCode also asserts that the boolean answer agrees with a
 * zero code in every case.
 */
#include "TestHost.h"

#include "layer/PMethodSemantic.h"
#include "layer/PSemanticEntry.h"

#include "core/PFailure.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The length goes into block.length, which the length-limit cases read.
_tVariant typed(unsigned short type, uint32_t length = 0)
{
    _tVariant value = markedRecord(0);
    value.type = type;
    value.block.length = length;
    return value;
}

int checkCode(const PSemanticEntry& entry, const _tVariant* value)
{
    // The 77 preset shows that a passing check resets the code to 0.
    PError error(77, "untouched");
    const bool ok = entry.check(value, &error);
    EXPECT_EQ(ok, error.code() == 0);
    return error.code();
}

} // namespace

TEST(IsCompatibleType, GroupsAndSymmetry)
{
    // Each row is a group whose members must all be compatible with each other. Rows differ in
    // length, so sizes gives how many entries of each row are real.
    const int groups[][10] = {
        {2, 3, 10, 15, 16, 17, 18, 19, 20, 21},
        {11, 13, 14},
        {4, 5},
        {8, 23},
    };
    const int sizes[] = {10, 3, 2, 2};
    for (int g = 0; g < 4; ++g) {
        for (int i = 0; i < sizes[g]; ++i) {
            for (int j = 0; j < sizes[g]; ++j)
                EXPECT_TRUE(isCompatibleType(groups[g][i], groups[g][j])) << groups[g][i] << "~" << groups[g][j];
        }
    }
    // Members of different groups are not compatible either way, and a negative code does not
    // match its positive.
    EXPECT_FALSE(isCompatibleType(3, 11));
    EXPECT_FALSE(isCompatibleType(8, 22));
    EXPECT_FALSE(isCompatibleType(22, 8));
    EXPECT_FALSE(isCompatibleType(4, 3));
    EXPECT_FALSE(isCompatibleType(12, 3));
    EXPECT_FALSE(isCompatibleType(0, 1));
    EXPECT_FALSE(isCompatibleType(-3, 3));
    // Codes outside every group, including -1 and 65535, are compatible only with themselves.
    for (int alone : {0, 1, 6, 7, 9, 12, 22, 24, 25, 65535, -1})
        EXPECT_TRUE(isCompatibleType(alone, alone)) << alone;
}

TEST(PSemanticEntryCheck, NullRecordFailsEvenWhenUnchecked)
{
    // A null record gives 102 whether or not the entry is checked.
    EXPECT_EQ(102, checkCode(PSemanticEntry(3, false, PVariant()), nullptr));
    EXPECT_EQ(102, checkCode(PSemanticEntry(3, true, PVariant()), nullptr));
}

TEST(PSemanticEntryCheck, UncheckedAcceptsAnythingAndSkipsValidator)
{
    bool called = false;
    // An unchecked entry accepts a record of another type and any length, and never calls its
    // validator.
    const PSemanticEntry entry(3, [&](const _tVariant*, PError*) { called = true; }, false, PVariant());
    const _tVariant wrongType = typed(22, 1000);
    EXPECT_EQ(0, checkCode(entry, &wrongType));
    EXPECT_FALSE(called);
}

TEST(PSemanticEntryCheck, TypeCodesInCheckOrder)
{
    struct Case
    {
        int declared;
        unsigned short valueType;
        int code;
    };
    // A matching type is not always enough. Declared 0, 1, 11, 25 and 4097 give 102 even for a
    // record of the same type, while 4095 and the single high bits 0x1000 to 0x8000 pass. A
    // declared 13 accepts 14, but for 11 it gives 102, not 103.
    const Case cases[] = {
        {3, 17, 0},     {3, 8, 103},     {22, 8, 103},   {11, 11, 102}, {0, 0, 102},
        {24, 24, 0},    {65535, 65535, 0}, {25, 25, 102}, {4095, 4095, 0}, {0x1000, 0x1000, 0},
        {0x2000, 0x2000, 0}, {0x4000, 0x4000, 0}, {0x8000, 0x8000, 0}, {1, 1, 102}, {12, 12, 0},
        {13, 14, 0},    {13, 11, 102},  {9, 9, 0},      {6, 6, 0},     {4096 + 1, 4096 + 1, 102},
    };
    for (const Case& c : cases) {
        const _tVariant value = typed(c.valueType);
        EXPECT_EQ(c.code, checkCode(PSemanticEntry(c.declared, true, PVariant()), &value))
            << "declared " << c.declared << " value " << c.valueType;
    }
}

TEST(PSemanticEntryCheck, LengthLimitsCountBytesOrUnits)
{
    struct Case
    {
        unsigned short type;
        uint64_t minLength;
        uint64_t maxLength;
        uint32_t length;
        int code;
    };
    // A limit of 0 sets no bound on that side, so 100000 passes under 0..0. Equal limits of 5 and
    // 5 let a length of 9 pass. An upper limit past 32 bits accepts the largest 32-bit length.
    const Case cases[] = {
        {8, 5, 0, 3, 104},  {8, 5, 0, 5, 0},   {8, 0, 4, 5, 104},  {8, 0, 4, 4, 0},
        {8, 5, 5, 9, 0},    {23, 2, 3, 1, 104}, {23, 2, 3, 4, 104}, {23, 2, 3, 3, 0},
        {22, 0, 4, 4, 0},   {22, 0, 4, 5, 104}, {22, 3, 0, 2, 104}, {8, 0, 0, 100000, 0},
        {8, 0, 0xFFFFFFFFull + 1, 0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        const _tVariant value = typed(c.type, c.length);
        const PSemanticEntry entry(c.type, c.minLength, c.maxLength, true, PVariant());
        EXPECT_EQ(c.code, checkCode(entry, &value))
            << "type " << c.type << " limits " << c.minLength << ".." << c.maxLength << " length " << c.length;
    }
}

TEST(PSemanticEntryCheck, ValidatorRunsLastAndDecides)
{
    int calls = 0;
    const PSemanticEntry setsCode(
        3, [&](const _tVariant*, PError* error) { ++calls; error->setError(55, "bad value"); }, true, PVariant());
    const _tVariant number = typed(3);
    const _tVariant text = typed(8);
    // A type failure (103) stops the check before the validator, so calls stays 0.
    EXPECT_EQ(103, checkCode(setsCode, &text));
    EXPECT_EQ(0, calls);

    PError error;
    // The validator decides the outcome: the code it sets makes check false and keeps its message.
    EXPECT_FALSE(setsCode.check(&number, &error));
    EXPECT_EQ(1, calls);
    EXPECT_EQ(55, error.code());
    EXPECT_EQ(PString("bad value"), error.message());

    const PSemanticEntry throwsError(
        3, [](const _tVariant*, PError*) { raiseError(56, "thrown"); }, true, PVariant());
    // A raised PError comes through with its own code, and any other exception becomes 1.
    EXPECT_EQ(56, checkCode(throwsError, &number));

    const PSemanticEntry throwsOther(
        3, [](const _tVariant*, PError*) { throw std::logic_error("x"); }, true, PVariant());
    EXPECT_EQ(1, checkCode(throwsOther, &number));

    const PSemanticEntry passes(3, [](const _tVariant*, PError*) {}, true, PVariant());
    EXPECT_EQ(0, checkCode(passes, &number));

    // A validator that only sets a message with code 0 leaves check true and keeps that message.
    const PSemanticEntry notes(3, [](const _tVariant*, PError* e) { e->setError(0, "note"); }, true, PVariant());
    EXPECT_TRUE(notes.check(&number, &error));
    EXPECT_EQ(0, error.code());
    EXPECT_EQ(PString("note"), error.message());
}

TEST(PSemanticEntryCheck, WithoutErrorPointerAFailureIsThrown)
{
    try {
        // The thrown error for a null record carries code 102 and an empty message.
        PSemanticEntry(3, true, PVariant()).check(nullptr);
        FAIL() << "no throw";
    } catch (const PError& error) {
        EXPECT_EQ(102, error.code());
        EXPECT_EQ(PString(), error.message());
    }
}

TEST(PSemanticEntry, CopiesShareAndDescribe)
{
    // A default-built entry is invalid, unchecked and has type 0.
    const PSemanticEntry empty;
    EXPECT_FALSE(empty.isValid());
    EXPECT_FALSE(empty.isChecked());
    EXPECT_EQ(0, empty.type());

    // A copy keeps type, checked flag and default value.
    const PSemanticEntry entry(22, true, PVariant(5));
    const PSemanticEntry copy = entry;
    EXPECT_TRUE(copy.isValid());
    EXPECT_TRUE(copy.isChecked());
    EXPECT_EQ(22, copy.type());
    EXPECT_EQ(5, copy.defaultValue().toInt());
}

class SignatureTest : public ::testing::Test
{
protected:
    // Three checked parameters of types 3, 3 and 22, with a default of 9 on the second, and result
    // type 22. The parameter records built below match them.
    SignatureTest()
        : semantic({PSemanticEntry(3, true, PVariant()), PSemanticEntry(3, true, PVariant(9)),
                    PSemanticEntry(22, true, PVariant())},
                   PSemanticEntry(22, true, PVariant()))
    {
        for (_tVariant& p : params)
            p = typed(3);
        params[2] = typed(22);
    }

    PMethodSemantic semantic;
    _tVariant params[3];
};

TEST_F(SignatureTest, CountsResultAndDefaults)
{
    // Asking for a default outside the parameter list gives an invalid value, not an error.
    EXPECT_EQ(3, semantic.parameterCount());
    EXPECT_TRUE(semantic.hasReturnValue());
    EXPECT_EQ(9, semantic.parameterDefault(1).toInt());
    EXPECT_FALSE(semantic.parameterDefault(0).isValid());
    EXPECT_FALSE(semantic.parameterDefault(-1).isValid());
    EXPECT_FALSE(semantic.parameterDefault(3).isValid());

    const PMethodSemantic none;
    EXPECT_EQ(0, none.parameterCount());
    EXPECT_FALSE(none.hasReturnValue());
}

TEST_F(SignatureTest, CheckParameterOutsideTheListIs111)
{
    // Indices -1 and 3 both fall outside the three parameters and give 111.
    for (int index : {-1, 3}) {
        PError error;
        EXPECT_FALSE(semantic.checkParameter(index, &params[0], &error));
        EXPECT_EQ(111, error.code()) << index;
    }
    PError error;
    EXPECT_TRUE(semantic.checkParameter(2, &params[2], &error));
    EXPECT_EQ(0, error.code());
}

TEST_F(SignatureTest, FirstFailingParameterNamesItsIndexAndStops)
{
    int thirdChecks = 0;
    // The third parameter's validator counts its runs, to show whether checking went past a
    // failure.
    const PMethodSemantic counting(
        {PSemanticEntry(3, true, PVariant()), PSemanticEntry(3, true, PVariant()),
         PSemanticEntry(22, [&](const _tVariant*, PError*) { ++thirdChecks; }, true, PVariant())},
        PSemanticEntry());
    // Checking stops at the first bad parameter, index 1, so the third one's validator never runs.
    params[1] = typed(8);
    PError error;
    EXPECT_FALSE(counting.checkParameters(params, &error));
    EXPECT_EQ(103, error.code());
    EXPECT_EQ(PString("Parameter index 1 failed with error: "), error.message());
    EXPECT_EQ(0, thirdChecks);

    // Once every parameter is valid, all are checked and the third validator runs once.
    params[1] = typed(3);
    EXPECT_TRUE(counting.checkParameters(params, &error));
    EXPECT_EQ(1, thirdChecks);
}

TEST_F(SignatureTest, CheckMessageFollowsTheIndexText)
{
    // The validator's message is appended after the index prefix.
    const PMethodSemantic validated(
        {PSemanticEntry(3, [](const _tVariant*, PError* e) { e->setError(60, "too big"); }, true, PVariant())},
        PSemanticEntry());
    PError error;
    EXPECT_FALSE(validated.checkParameters(params, &error));
    EXPECT_EQ(60, error.code());
    EXPECT_EQ(PString("Parameter index 0 failed with error: too big"), error.message());

    // A null parameter array fails with 102 for a signature that has parameters.
    EXPECT_FALSE(validated.checkParameters(nullptr, &error));
    EXPECT_EQ(102, error.code());
}

TEST_F(SignatureTest, NoParametersChecksNothing)
{
    // With no parameters nothing is read, so a null array passes and the old error is cleared.
    PError error(5, "old");
    EXPECT_TRUE(PMethodSemantic().checkParameters(nullptr, &error));
    EXPECT_EQ(0, error.code());
}
