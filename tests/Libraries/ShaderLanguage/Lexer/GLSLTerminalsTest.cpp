// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"

#include <gtest/gtest.h>

namespace glslTerminalsTest
{
using namespace kglsl;

// Checks the tables that tie GLSL spellings to grammar symbol numbers, in both directions, along
// with the keyword prototypes and the built-in structure names. The numbers are written out as
// literals, so a terminal that is inserted or moved shows up as a failure. Some tests build their
// own table and others use the shared one from getGLSLTerminals().
TEST (GLSLTerminalsTest, ResolvesNamesToGrammarNumbers)
{
    const GLSLTerminals terminals;

    const struct
    {
        const char* name;
        int symbol;
    } cases[] = {
        { "<<", 1 },
        { "^=", 21 },
        { "(", 22 },
        { "?", 45 },
        { "attribute", 46 },
        { "in", 48 },
        { "layout", 55 },
        { "flat", 56 },
        { "mediump", 61 },
        { "precision", 62 },
        { "do", 63 },
        { "void", 78 },
        { "bool", 79 },
        { "uint", 82 },
        { "bvec2", 83 },
        { "vec4", 94 },
        { "mat2", 95 },
        { "mat4x4", 106 },
        { "sampler1D", 107 },
        { "sampler2DArrayShadow", 116 },
        { "isampler1D", 117 },
        { "usampler2DArray", 128 },
        { "sampler2DRect", 129 },
        { "usampler2DMSArray", 141 },
        { "IDENTIFIER", 142 },
        { "TYPE-NAME", 143 },
        { "FIELD-SELECTION", 147 },
        { "TRAILING-ANNOTATION", 150 },
        { "buffer", 151 },
        { "double", 151 },
        { "class", 151 },
        { "interface", 153 },
    };

    // The name is streamed so that a failure tells which row is wrong.
    for (const auto& c : cases)
        EXPECT_EQ (terminals.getSymbol (c.name), c.symbol) << c.name;

    // Many reserved words share 151, and the reverse lookup can return only one of them, "common".
    // Number 152 has no spelling and gives empty text.
    EXPECT_EQ (terminals.getTerminalName (151), "common");
    EXPECT_EQ (terminals.getTerminalName (152), "");
    EXPECT_EQ (terminals.getTerminalName (12), "<<=");
}

TEST (GLSLTerminalsTest, KeywordTableHoldsKeywordsButNoOperatorsOrTokenKinds)
{
    const auto& keywords = getGLSLTerminals().getKeywordTokens();

    EXPECT_EQ (keywords.size(), 167u);
    EXPECT_EQ (keywords.count ("TYPE-NAME"), 0u);
    EXPECT_EQ (keywords.count ("+"), 0u);
    EXPECT_EQ (keywords.at ("interface").symbol, 153);
    EXPECT_EQ (keywords.at ("row_major").symbol, 151);
    // Token kinds can be looked up by name but stay out of the keyword table, so a shader word can
    // never match one of them there.
    EXPECT_EQ (getGLSLTerminals().getSymbol ("TYPE-NAME"), 143);
}

TEST (GLSLTerminalsTest, BuiltinStructTypeNamesAreOneStableSet)
{
    const auto& names = builtinStructTypeNames();
    // Equal addresses show that each call returns the same set, so a caller may keep the
    // reference.
    EXPECT_EQ (&names, &builtinStructTypeNames());
    EXPECT_EQ (names.size(), 7u);
    // The first and last entries pin the sorted order as well as the content.
    EXPECT_EQ (*names.begin(), "gl_FogParameters");
    EXPECT_EQ (names.count ("gl_LightSourceParameters"), 1u);
    EXPECT_EQ (*names.rbegin(), "gl_PointParameters");
}
} // namespace glslTerminalsTest
