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
extern const EmbeddedShaderSource functionShaderSources[];
/** Their number. */
extern const int numFunctionShaderSources;

/** The source of that file name, or null when there is none. */
const EmbeddedShaderSource* findFunctionShaderSource (const char* fileName);

/** Declares the class attributes shaderSourceCode (the text of fileName) and shaderSourceCodeOrigin
    (its path in the source tree). Asserts when the file is unknown. */
void declareFunctionShaderSource (qel::DeclarationContext& c, const char* fileName);
} // namespace vimor
