// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Shape/FunctionShapeShaderSources.h"

#include "Plugins/Standard/Tool/ToolShaderSources.h"

#include <juce_core/juce_core.h>

namespace vimor
{
// Prefixes the shapes' folder to fileName. The path is a temporary string, so its pointer is valid
// only until the call returns.
void declareShapeShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    declareToolShaderSource (c, (juce::String ("Function/Shape/") + fileName).toRawUTF8());
}
} // namespace vimor
