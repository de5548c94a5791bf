// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace vimor
{
const _2dLayersShaderSource* find2dLayersShaderSource (const char* path)
{
    for (int i = 0; i < num2dLayersShaderSources; ++i)
        if (std::strcmp (_2dLayersShaderSources[i].path, path) == 0)
            return &_2dLayersShaderSources[i];
    return nullptr;
}

void declare2dLayersShaderSource (qel::DeclarationContext& c, const char* path)
{
    static const _2dLayersShaderSource missing { "", "", "" };
    auto* found = find2dLayersShaderSource (path);
    jassert (found != nullptr); // every declared file is compiled in
    const auto& source = found != nullptr ? *found : missing;
    const auto origin = juce::String::fromUTF8 (source.treePath).upToLastOccurrenceOf (".kglsl", false, false);
    // Stored as string values, not parsed as object text.
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String::fromUTF8 (source.text)));
    c.getClass().setState ("shaderSourceCodeOrigin", std::make_shared<qel::State> (origin));
}
} // namespace vimor
