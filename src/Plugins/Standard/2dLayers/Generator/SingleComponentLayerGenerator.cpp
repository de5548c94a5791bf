// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/SingleComponentLayerGenerator.h"

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
juce::String SingleComponentLayerGenerator::findMissingFunction()
{
    auto* shader = getHostedShader();
    if (shader == nullptr)
        return {};
    for (const char* name : { "gradient", "function" })
        if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (shader->findVariable (name)); pointer != nullptr && pointer->get() == nullptr)
            return name;
    return {};
}

Texture* SingleComponentLayerGenerator::getRawTexture()
{
    if (findMissingFunction().isNotEmpty())
        return nullptr;
    return ShaderBasedLayerGenerator::getRawTexture();
}

bool SingleComponentLayerGenerator::checkValidity (qel::SuccessStatus& result)
{
    if (const auto missing = findMissingFunction(); missing.isNotEmpty())
    {
        result.setError ("Missing function: " + missing);
        return false;
    }
    return ShaderBasedLayerGenerator::checkValidity (result);
}

} // namespace vimor
