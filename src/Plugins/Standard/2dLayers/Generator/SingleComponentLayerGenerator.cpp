// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/SingleComponentLayerGenerator.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
// Keeps a generator from drawing while its node lacks an object it needs, and says which one. The
// node's pointers are collected once per node, but whether they are filled is checked on each
// call. Drawing and validity both ask this method first, so a null texture comes with an error
// naming the empty property.
juce::String SingleComponentLayerGenerator::findMissingFunction()
{
    auto* shader = getHostedShader();
    if (shader == nullptr)
        return {};
    // The node is made once: its pointers are looked up by name on the first call only.
    if (shader != requiredPointersNode)
    {
        requiredPointers.clear();
        // An empty interface member cannot be composed into the node's shader.
        for (const char* name : { "gradient", "function", "type" })
            if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (shader->findVariable (name)))
                requiredPointers.push_back ({ name, pointer });
        requiredPointersNode = shader;
    }
    for (const auto& required : requiredPointers)
        if (required.pointer->get() == nullptr)
            return required.name;
    return {};
}

Texture* SingleComponentLayerGenerator::getRawTexture()
{
    // Tested before the base runs, so the base never prepares a node with an empty function.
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

bool SingleComponentLayerGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "beginColor" || name == "endColor")
        if (const auto* state = importer.getCurrentState(); state == nullptr || state->getType() != qel::State::Type::variablesType)
            return true;
    return ShaderBasedLayerGenerator::loadVariable (importer, name);
}

} // namespace vimor
