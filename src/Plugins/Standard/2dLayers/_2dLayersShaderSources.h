// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** The compiled-in texts, sorted by path, followed by an entry of null pointers. */
extern const EmbeddedShaderSource _2dLayersShaderSources[];
/** Their number. */
extern const int num2dLayersShaderSources;

/** The source at that path under the plugin's folder, or null when there is none. */
const EmbeddedShaderSource* find2dLayersShaderSource (const char* path);

/** Declares the class attributes shaderSourceCode (the text at path, "Generator/UniformTexture.kglsl"
    for example) and shaderSourceCodeOrigin (its path in the source tree without the extension).
    Asserts when the file is unknown. */
void declare2dLayersShaderSource (qel::DeclarationContext& c, const char* path);

/** options with the class attributes declare2dLayersShaderSource declares for path, for a class
    registration: qel::declareClass<T> (library, name, base, with2dLayersShaderSource ("Gradient/Linear2dGradient.kglsl")). */
qel::ClassOptions with2dLayersShaderSource (const char* path, qel::ClassOptions options = {});
} // namespace vimor
