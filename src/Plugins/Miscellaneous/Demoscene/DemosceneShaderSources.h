// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
/** The compiled-in texts, sorted by path, followed by an entry of null pointers. */
extern const EmbeddedShaderSource demosceneShaderSources[];
/** Their number. */
extern const int numDemosceneShaderSources;

} // namespace vimor
