// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** A shader text of the 3D layer plugin, as compiled in from its file. */
struct _3dLayersShaderSource
{
    /** The path under the plugin's folder, "Generator/Mesh/BoxGeometry.kglsl" for example. */
    const char* path;
    /** Its path in the source tree. */
    const char* treePath;
    /** The text. */
    const char* text;
};

/** The compiled-in texts, sorted by path, followed by an entry of null pointers. */
extern const _3dLayersShaderSource _3dLayersShaderSources[];
/** Their number. */
extern const int num3dLayersShaderSources;

/** The source at that path under the plugin's folder, or null when there is none. */
const _3dLayersShaderSource* find3dLayersShaderSource (const char* path);

/** Declares the class attributes shaderSourceCode (the text at path, "Generator/Mesh/BoxGeometry.kglsl"
    for example) and shaderSourceCodeOrigin (its path in the source tree without the extension).
    Asserts when the file is unknown. */
void declare3dLayersShaderSource (qel::DeclarationContext& c, const char* path);
} // namespace vimor
