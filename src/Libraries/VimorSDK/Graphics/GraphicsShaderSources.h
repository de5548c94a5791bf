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
extern const EmbeddedShaderSource graphicsShaderSources[];
/** Their number. */
extern const int numGraphicsShaderSources;

/** The source of that file name, or null when there is none. */
const EmbeddedShaderSource* findGraphicsShaderSource (const char* fileName);

/** Declares the class attributes shaderSourceCode (the text of fileName) and shaderSourceCodeOrigin
    (its path in the source tree). Asserts when the file is unknown. */
void declareGraphicsShaderSource (qel::DeclarationContext& c, const char* fileName);

/** Declares the shared include fileName as the class attribute "shaderInclude" followed by its base
    name, and its path as the same name followed by "Origin". */
void declareGraphicsShaderInclude (qel::DeclarationContext& c, const char* fileName);
} // namespace vimor
