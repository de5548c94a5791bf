// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Shape/FunctionShapeShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Plugins/Standard/Tool/ToolShaderSources.h"

namespace vimor
{
void declareShapeShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    static const ToolShaderSource missing { "", "", "" };
    const auto path = juce::String ("Function/Shape/") + fileName;
    auto* found = findToolShaderSource (path.toRawUTF8());
    jassert (found != nullptr); // every declared file is compiled in
    const auto& source = found != nullptr ? *found : missing;
    // Stored as string values, not parsed as object text.
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String::fromUTF8 (source.text)));
    c.getClass().setState ("shaderSourceCodeOrigin", std::make_shared<qel::State> (juce::String::fromUTF8 (source.treePath)));
}
} // namespace vimor
