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
extern const EmbeddedShaderSource setupShaderSources[];
/** Their number. */
extern const int numSetupShaderSources;

/** The source at that path under the plugin's folder, or null when there is none. */
const EmbeddedShaderSource* findSetupShaderSource (const char* path);

/** Declares the class attributes shaderSourceCode (the text at path) and shaderSourceCodeOrigin
    (its path in the source tree). Asserts when the file is unknown. */
void declareSetupShaderSource (qel::DeclarationContext& c, const char* path);

/** options with the class attributes declareSetupShaderSource declares for path, for a class registration. */
qel::ClassOptions withSetupShaderSource (const char* path, qel::ClassOptions options = {});
} // namespace vimor
