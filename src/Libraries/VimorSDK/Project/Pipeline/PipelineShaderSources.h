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
extern const EmbeddedShaderSource pipelineShaderSources[];
/** Their number. */
extern const int numPipelineShaderSources;

/** Declares the class attributes shaderSourceCode (the text of fileName) and shaderSourceCodeOrigin
    (its path in the source tree). Asserts when the file is unknown. */
void declarePipelineShaderSource (qel::DeclarationContext& c, const char* fileName);
} // namespace vimor
