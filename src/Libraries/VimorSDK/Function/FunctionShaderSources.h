// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** A shader text of the functions, as compiled in from its file. */
struct FunctionShaderSource
{
    /** The file name, "Function.kglsl" for example. */
    const char* fileName;
    /** Its path in the source tree. */
    const char* path;
    /** The text. */
    const char* text;
};

/** The compiled-in texts, sorted by path. */
extern const FunctionShaderSource functionShaderSources[];
/** Their number. */
extern const int numFunctionShaderSources;

/** The source of that file name, or null when there is none. */
const FunctionShaderSource* findFunctionShaderSource (const char* fileName);

/** Declares the class attributes shaderSourceCode (the text of fileName) and shaderSourceCodeOrigin
    (its path in the source tree). Asserts when the file is unknown. */
void declareFunctionShaderSource (qel::DeclarationContext& c, const char* fileName);
} // namespace vimor
