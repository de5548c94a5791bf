// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/Layer2dShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace vimor
{
const Layer2dShaderSource* findLayer2dShaderSource (const char* fileName)
{
    for (int i = 0; i < numLayer2dShaderSources; ++i)
        if (std::strcmp (layer2dShaderSources[i].fileName, fileName) == 0)
            return &layer2dShaderSources[i];
    return nullptr;
}

void declareLayer2dShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    static const Layer2dShaderSource missing { "", "", "" };
    auto* found = findLayer2dShaderSource (fileName);
    jassert (found != nullptr); // every declared file is compiled in
    const auto& source = found != nullptr ? *found : missing;
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String::fromUTF8 (source.text)));
    c.getClass().setState ("shaderSourceCodeOrigin", std::make_shared<qel::State> (juce::String::fromUTF8 (source.path)));
}
} // namespace vimor
