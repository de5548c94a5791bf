// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/LayerShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace vimor
{
void declareLayerShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    const LayerShaderSource* found = nullptr;
    for (int i = 0; i < numLayerShaderSources; ++i)
        if (std::strcmp (layerShaderSources[i].fileName, fileName) == 0)
            found = &layerShaderSources[i];
    jassert (found != nullptr); // every declared file is compiled in
    static const LayerShaderSource missing { "", "", "" };
    const auto& source = found != nullptr ? *found : missing;
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String::fromUTF8 (source.text)));
    c.getClass().setState ("shaderSourceCodeOrigin", std::make_shared<qel::State> (juce::String::fromUTF8 (source.path)));
}
} // namespace vimor
