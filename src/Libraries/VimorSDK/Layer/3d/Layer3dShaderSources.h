// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** A shader text of the 3D layer component, as compiled in from its file. */
struct Layer3dShaderSource
{
    /** The file name, "Frustum.kglsl" for example. */
    const char* fileName;
    /** Its path in the source tree. */
    const char* path;
    /** The text. */
    const char* text;
};

/** The compiled-in texts, sorted by path. */
extern const Layer3dShaderSource layer3dShaderSources[];
/** Their number. */
extern const int numLayer3dShaderSources;

/** The source of that file name, or null when there is none. */
const Layer3dShaderSource* findLayer3dShaderSource (const char* fileName);

/** Declares the class attributes shaderSourceCode (the text of fileName) and shaderSourceCodeOrigin
    (its path in the source tree). Asserts when the file is unknown. */
void declareLayer3dShaderSource (qel::DeclarationContext& c, const char* fileName);
} // namespace vimor
