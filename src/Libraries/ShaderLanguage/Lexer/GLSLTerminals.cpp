// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"

namespace kglsl
{
namespace
{
// Words GLSL reserves; no rule uses their number, so they end a parse with a syntax error.
const char* const glslReservedWords[] = {
    "common", "partition", "active", "asm", "class", "union", "enum", "typedef", "template", "this",
    "packed", "goto", "inline", "noinline", "volatile", "public", "static", "extern", "external", "long",
    "short", "double", "half", "fixed", "unsigned", "superp", "input", "output", "hvec2", "hvec3",
    "hvec4", "dvec2", "dvec3", "dvec4", "fvec2", "fvec3", "fvec4", "sampler3DRect", "filter", "image1D",
    "image2D", "image3D", "imageCube", "iimage1D", "iimage2D", "iimage3D", "iimageCube", "uimage1D", "uimage2D", "uimage3D",
    "uimageCube", "image1DArray", "image2DArray", "iimage1DArray", "iimage2DArray", "uimage1DArray", "uimage2DArray", "image1DShadow", "image2DShadow", "image1DArrayShadow",
    "image2DArrayShadow", "imageBuffer", "iimageBuffer", "uimageBuffer", "sizeof", "cast", "namespace", "using", "row_major", "buffer"
};
} // namespace

// The grammar's own spellings go in before the reserved words. Since addTerminal keeps the first
// entry for a name, a word that the grammar already spells keeps its grammar symbol even if the
// reserved list repeats it.
GLSLTerminals::GLSLTerminals()
{
    for (const auto& spelling : glslSymbols::spellings)
        addTerminal (spelling.text, spelling.symbol, spelling.isKeyword);

    // All these words share one symbol, and the first name registered for a symbol is the one
    // printed, so "common" has to stay at the head of the list. "partition" still gets its own
    // keyword prototype, which carries the text "partition".
    for (const char* word : glslReservedWords)
        addTerminal (word, glslSymbols::reservedWord, true);
}

GLSLTerminals::~GLSLTerminals() = default;

const GLSLTerminals& getGLSLTerminals()
{
    // A function-local static is constructed once even when several threads arrive together, and
    // later calls return the same object.
    static const GLSLTerminals terminals;
    return terminals;
}

// Built during static initialisation so that no printing thread races to build it later.
[[maybe_unused]] static const GLSLTerminals& processWideGLSLTerminals = getGLSLTerminals();

const std::set<std::string>& builtinStructTypeNames()
{
    static const std::set<std::string> names {
        "gl_FogParameters",
        "gl_LightModelParameters",
        "gl_LightModelProducts",
        "gl_LightProducts",
        "gl_LightSourceParameters",
        "gl_MaterialParameters",
        "gl_PointParameters"
    };
    return names;
}
} // namespace kglsl
