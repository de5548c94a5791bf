// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** A shader text of the set-up plugin, as compiled in from its file. */
struct SetupShaderSource
{
    /** The path under the plugin's folder, "Layer/StageSurfaceMaskFragmentModifier.kglsl" for example. */
    const char* path;
    /** Its path in the source tree. */
    const char* treePath;
    /** The text. */
    const char* text;
};

/** The compiled-in texts, sorted by path, followed by an entry of null pointers. */
extern const SetupShaderSource setupShaderSources[];
/** Their number. */
extern const int numSetupShaderSources;

/** The source at that path under the plugin's folder, or null when there is none. */
const SetupShaderSource* findSetupShaderSource (const char* path);

/** Declares the class attributes shaderSourceCode (the text at path) and shaderSourceCodeOrigin
    (its path in the source tree). Asserts when the file is unknown. */
void declareSetupShaderSource (qel::DeclarationContext& c, const char* path);
} // namespace vimor
