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
extern const EmbeddedShaderSource layer2dShaderSources[];
/** Their number. */
extern const int numLayer2dShaderSources;

/** The source of that file name, or null when there is none. */
const EmbeddedShaderSource* findLayer2dShaderSource (const char* fileName);

/** Declares the class attributes shaderSourceCode (the text of fileName) and shaderSourceCodeOrigin
    (its path in the source tree). Asserts when the file is unknown. */
void declareLayer2dShaderSource (qel::DeclarationContext& c, const char* fileName);
} // namespace vimor
