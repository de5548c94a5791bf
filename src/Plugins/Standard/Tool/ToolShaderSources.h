// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** A shader text of the tool plugin, as compiled in from its file. */
struct ToolShaderSource
{
    /** The path under the plugin's folder, "Function/FalloffFunction.kglsl" for example. */
    const char* path;
    /** Its path in the source tree. */
    const char* treePath;
    /** The text. */
    const char* text;
};

/** The compiled-in texts, sorted by path, followed by an entry of null pointers. */
extern const ToolShaderSource toolShaderSources[];
/** Their number. */
extern const int numToolShaderSources;

/** The source at that path under the plugin's folder, or null when there is none. */
const ToolShaderSource* findToolShaderSource (const char* path);

/** Declares the class attributes shaderSourceCode (the text at path, "Function/FalloffFunction.kglsl"
    for example) and shaderSourceCodeOrigin (its path in the source tree).
    Asserts when the file is unknown. */
void declareToolShaderSource (qel::DeclarationContext& c, const char* path);
} // namespace vimor
