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
extern const EmbeddedShaderSource toolShaderSources[];
/** Their number. */
extern const int numToolShaderSources;

/** The source at that path under the plugin's folder, or null when there is none. */
const EmbeddedShaderSource* findToolShaderSource (const char* path);

/** Declares the class attributes shaderSourceCode (the text at path, "Function/FalloffFunction.kglsl"
    for example) and shaderSourceCodeOrigin (its path in the source tree).
    Asserts when the file is unknown. */
void declareToolShaderSource (qel::DeclarationContext& c, const char* path);

/** options with the class attributes declareToolShaderSource declares for path, for a class registration. */
qel::ClassOptions withToolShaderSource (const char* path, qel::ClassOptions options = {});
} // namespace vimor
