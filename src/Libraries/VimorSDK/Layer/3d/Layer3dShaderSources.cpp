// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace vimor
{
const Layer3dShaderSource* findLayer3dShaderSource (const char* fileName)
{
    for (int i = 0; i < numLayer3dShaderSources; ++i)
        if (std::strcmp (layer3dShaderSources[i].fileName, fileName) == 0)
            return &layer3dShaderSources[i];
    return nullptr;
}

void declareLayer3dShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    static const Layer3dShaderSource missing { "", "", "" };
    auto* found = findLayer3dShaderSource (fileName);
    jassert (found != nullptr); // every declared file is compiled in
    const auto& source = found != nullptr ? *found : missing;
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String::fromUTF8 (source.text)));
    c.getClass().setState ("shaderSourceCodeOrigin", std::make_shared<qel::State> (juce::String::fromUTF8 (source.path)));
}
} // namespace vimor
