// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** The compiled-in texts, sorted by path. */
extern const EmbeddedShaderSource layerShaderSources[];
/** Their number. */
extern const int numLayerShaderSources;

/** Declares the class attributes shaderSourceCode (the text of fileName) and shaderSourceCodeOrigin
    (its path in the source tree). Asserts when the file is unknown. */
void declareLayerShaderSource (qel::DeclarationContext& c, const char* fileName);
} // namespace vimor
