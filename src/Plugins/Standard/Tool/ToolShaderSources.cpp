// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/ToolShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace vimor
{
const ToolShaderSource* findToolShaderSource (const char* path)
{
    for (int i = 0; i < numToolShaderSources; ++i)
        if (std::strcmp (toolShaderSources[i].path, path) == 0)
            return &toolShaderSources[i];
    return nullptr;
}

void declareToolShaderSource (qel::DeclarationContext& c, const char* path)
{
    static const ToolShaderSource missing { "", "", "" };
    auto* found = findToolShaderSource (path);
    jassert (found != nullptr); // every declared file is compiled in
    const auto& source = found != nullptr ? *found : missing;
    // Stored as string values, not parsed as object text.
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String::fromUTF8 (source.text)));
    c.getClass().setState ("shaderSourceCodeOrigin", std::make_shared<qel::State> (juce::String::fromUTF8 (source.treePath)));
}
} // namespace vimor
