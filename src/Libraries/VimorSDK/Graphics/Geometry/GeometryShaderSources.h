// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/** The compiled-in texts, sorted by file name. */
extern const EmbeddedShaderSource geometryShaderSources[];
/** Their number. */
extern const int numGeometryShaderSources;

/** The text of the file name; asserts and gives an empty text when there is none. */
const char* getGeometryShaderSource (const char* fileName);

/** Declares the class attributes shaderSourceCode (the text of fileName) and shaderSourceCodeOrigin (its path in the
    source tree). */
void declareGeometryShaderSource (qel::DeclarationContext& c, const char* fileName);

/** Declares the shared include fileName as the class attribute "shaderInclude" + its base name, with its origin. */
void declareGeometryShaderInclude (qel::DeclarationContext& c, const char* fileName);
} // namespace vimor
