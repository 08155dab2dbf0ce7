/*
 * Builds a signature from its text form: semanticCodes gives the type codes, each parameter
 * becomes an unchecked entry and the result a checked one, none with a default.
 */
#include "layer/PMethod.h"

#include "layer/PSemanticText.h"

#include "core/PFailure.h"
#include "core/PVariant.h"

#include <vector>

PMethodSemantic PMethod::parseSemantic(const std::string& text)
{
    PMethodSemantic answer;
    // captureError keeps a parse failure in here, so answer stays the empty signature it started
    // as.
    captureError([&] {
        const PSemanticCodes codes = semanticCodes(text);
        std::vector<PSemanticEntry> parameters;
        for (int code : codes.parameters)
            parameters.push_back(PSemanticEntry(code, false, PVariant()));
        answer = PMethodSemantic(parameters, PSemanticEntry(codes.result, true, PVariant()));
    });
    return answer;
}
