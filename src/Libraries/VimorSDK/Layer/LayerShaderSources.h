// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** A shader text of the layer area, as compiled in from its file. */
struct LayerShaderSource
{
    /** The file name, "RayTracedTexture.kglsl" for example. */
    const char* fileName;
    /** Its path in the source tree. */
    const char* path;
    /** The text. */
    const char* text;
};

/** The compiled-in texts, sorted by path. */
extern const LayerShaderSource layerShaderSources[];
/** Their number. */
extern const int numLayerShaderSources;

/** Declares the class attributes shaderSourceCode (the text of fileName) and shaderSourceCodeOrigin
    (its path in the source tree). Asserts when the file is unknown. */
void declareLayerShaderSource (qel::DeclarationContext& c, const char* fileName);
} // namespace vimor
