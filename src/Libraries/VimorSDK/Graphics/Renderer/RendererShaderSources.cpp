// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace vimor
{
const RendererShaderSource* findRendererShaderSource (const char* fileName)
{
    for (int i = 0; i < numRendererShaderSources; ++i)
        if (std::strcmp (rendererShaderSources[i].fileName, fileName) == 0)
            return &rendererShaderSources[i];
    return nullptr;
}

void declareRendererShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    const auto* source = findRendererShaderSource (fileName);
    jassert (source != nullptr);
    if (source == nullptr)
        return;
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String::fromUTF8 (source->text)));
    c.getClass().setState ("shaderSourceCodeOrigin", std::make_shared<qel::State> (juce::String::fromUTF8 (source->path)));
}
} // namespace vimor
