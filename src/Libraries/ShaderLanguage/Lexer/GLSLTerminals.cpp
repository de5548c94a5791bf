// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"

#include <initializer_list>

namespace kglsl
{
namespace
{
// Terminals with consecutive numbers, starting at firstSymbol.
struct GLSLTerminalRun
{
    int firstSymbol;
    bool isKeyword;
    std::initializer_list<const char*> names;
};

const GLSLTerminalRun glslTerminalRuns[] = {
    { 1, false, { "<<", ">>", "++", "--", "<=", ">=", "==", "!=", "&&", "||", "^^", "<<=", ">>=", "+=", "/=", "*=", "-=", "%=", "&=", "|=", "^=" } },
    { 22, false, { "(", ")", "[", "]", "{", "}", "<", ">", ".", ",", ":", ";", "=", "!", "-", "~", "+", "*", "/", "%", "|", "^", "&", "?" } },
    { 46, true, { "attribute", "const", "in", "inout", "out", "uniform", "varying", "centroid", "invariant", "layout", "flat", "smooth", "noperspective", "lowp", "highp", "mediump", "precision" } },
    { 63, true, { "do", "else", "for", "if", "while", "case", "default", "switch", "break", "continue", "discard", "return", "struct", "false", "true", "void" } },
    { 79, true, { "bool", "float", "int", "uint" } },
    { 83, true, { "bvec2", "bvec3", "bvec4", "ivec2", "ivec3", "ivec4", "uvec2", "uvec3", "uvec4", "vec2", "vec3", "vec4" } },
    { 95, true, { "mat2", "mat3", "mat4", "mat2x2", "mat2x3", "mat2x4", "mat3x2", "mat3x3", "mat3x4", "mat4x2", "mat4x3", "mat4x4" } },
    { 107, true, { "sampler1D", "sampler2D", "sampler3D", "samplerCube", "sampler1DShadow", "sampler2DShadow", "sampler1DArray", "sampler2DArray", "sampler1DArrayShadow", "sampler2DArrayShadow" } },
    { 117, true, { "isampler1D", "isampler2D", "isampler3D", "isamplerCube", "isampler1DArray", "isampler2DArray", "usampler1D", "usampler2D", "usampler3D", "usamplerCube", "usampler1DArray", "usampler2DArray" } },
    { 129, true, { "sampler2DRect", "sampler2DRectShadow", "isampler2DRect", "usampler2DRect", "samplerBuffer", "isamplerBuffer", "usamplerBuffer", "sampler2DMS", "isampler2DMS", "usampler2DMS", "sampler2DMSArray", "isampler2DMSArray", "usampler2DMSArray" } },
    { 142, false, { "IDENTIFIER", "TYPE-NAME", "FLOATCONSTANT", "INTCONSTANT", "UINTCONSTANT", "FIELD-SELECTION", "NATIVE-TYPE", "LEADING-ANNOTATION", "TRAILING-ANNOTATION" } },
};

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

GLSLTerminals::GLSLTerminals()
{
    for (const auto& run : glslTerminalRuns)
    {
        int symbol = run.firstSymbol;

        for (const char* name : run.names)
            addTerminal (name, symbol++, run.isKeyword);
    }

    for (const char* word : glslReservedWords)
        addTerminal (word, glslSymbols::reservedWord, true);

    addTerminal ("interface", glslSymbols::interfaceKeyword, true);
}

GLSLTerminals::~GLSLTerminals() = default;

const GLSLTerminals& getGLSLTerminals()
{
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
