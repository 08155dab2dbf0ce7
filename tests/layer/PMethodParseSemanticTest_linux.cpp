/*
 * Checks the signature-text parser in two forms. semanticCodes gives the result and parameter type
 * codes, or throws PError. PMethod::parseSemantic never throws and falls back to an empty
 * signature. One table drives both: rows marked as parsing list their expected codes, and the rest
 * must throw. As the rows show, blanks around keywords are allowed, empty keywords count as 0, and
 * text after the first closing parenthesis is ignored.
 */
#include "layer/PMethod.h"
#include "layer/PSemanticText.h"

#include "layer/HostVariant.h"

#include "core/PError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// text is the signature; parses says whether semanticCodes must succeed; result and parameters are
// the codes expected when it does.
struct SignatureCase
{
    std::string text;
    bool parses;
    int result;
    std::vector<int> parameters;
};

// Parsed signatures, and texts that give the empty signature.
const std::vector<SignatureCase> kSignatures = {
    {"WSTR(INT4, BOOL)", true, 22, {3, 11}},
    {"BOOL ( INT )", true, 11, {3}},
    {" \tBOOL\t(\tINT )  ", true, 11, {3}},
    {"VOID()", true, 0, {0}},
    {"INT(,)", true, 3, {0, 0}},
    {"(INT)", true, 0, {3}},
    {"()", true, 0, {0}},
    {"INT(STR)(BOOL)", true, 3, {8}},
    {"INT(STR) trailing text", true, 3, {8}},
    {"RESULT(REF,UINT8,DOUBLE,BLOB)", true, 21, {1, 18, 5, 23}},
    {"int(STR)", false, 0, {}},
    {"INT(U INT)", false, 0, {}},
    {"INT(STR(BOOL))", false, 0, {}},
    {"INT(str)", false, 0, {}},
    {"INT)(STR)", false, 0, {}},
    {"INT(STR,)X", true, 3, {8, 0}},
    {"INT", false, 0, {}},
    {"INT(STR", false, 0, {}},
    {"", false, 0, {}},
};

// The rows show the parser's edges. "()" gives one parameter of code 0 because splitting empty
// text yields one piece. "INT(,)" gives two. "INT(STR)(BOOL)" stops at the first ")".
TEST(SemanticCodes, ReadsResultAndParameterKeywords)
{
    for (const SignatureCase& c : kSignatures) {
        if (!c.parses)
            continue;
        const PSemanticCodes codes = semanticCodes(c.text);
        EXPECT_EQ(codes.result, c.result) << "text '" << c.text << "'";
        EXPECT_EQ(codes.parameters, c.parameters) << "text '" << c.text << "'";
    }
}

TEST(SemanticCodes, RaisesBadSemantic)
{
    for (const SignatureCase& c : kSignatures) {
        if (c.parses)
            continue;
        try {
            semanticCodes(c.text);
            ADD_FAILURE() << "no error for '" << c.text << "'";
        } catch (const PError& error) {
            // Empty text raises code 1 and every other bad text raises 100; both carry the message
            // "bad semantic".
            EXPECT_EQ(error.code(), c.text.empty() ? 1 : 100) << "text '" << c.text << "'";
            EXPECT_EQ(error.message(), PString("bad semantic"));
        }
    }
}

TEST(ParseSemantic, BuildsTheSignatureOrAnEmptyOneWithoutThrowing)
{
    for (const SignatureCase& c : kSignatures) {
        PMethodSemantic semantic;
        // For failing rows the expected parameter list is empty and the result is 0, so the
        // fallback is a signature with no parameters and no return value. A result code of 0, as
        // with VOID, also means no return value.
        EXPECT_NO_THROW(semantic = PMethod::parseSemantic(c.text)) << "text '" << c.text << "'";
        EXPECT_EQ(semantic.parameterCount(), static_cast<int>(c.parameters.size())) << "text '" << c.text << "'";
        EXPECT_EQ(semantic.hasReturnValue(), c.result > 0) << "text '" << c.text << "'";
        // Parameters made from text never carry a default value.
        for (int i = 0; i < semantic.parameterCount(); ++i)
            EXPECT_FALSE(semantic.parameterDefault(i).isValid()) << "text '" << c.text << "' parameter " << i;
    }
}

// Entries built by parseSemantic do not check types. A narrow-text record and a zeroed record both
// pass for declared INT4 and BOOL slots, and only an index past the two parameters fails, with
// 111.
TEST(ParseSemantic, ParametersAcceptAnyPresentValue)
{
    const PMethodSemantic semantic = PMethod::parseSemantic("WSTR(INT4, BOOL)");
    _tVariant text = {};
    text.type = HostType::NarrowText;
    _tVariant empty = {};
    EXPECT_TRUE(semantic.checkParameter(0, &text, nullptr));
    EXPECT_TRUE(semantic.checkParameter(1, &empty, nullptr));
    PError error;
    EXPECT_FALSE(semantic.checkParameter(2, &text, &error));
    EXPECT_EQ(error.code(), 111);
}

} // namespace
