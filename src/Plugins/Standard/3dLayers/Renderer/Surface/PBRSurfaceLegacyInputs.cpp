// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Surface/PBRSurfaceLegacyInputs.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Framework/State/State.h"

namespace vimor
{
namespace
{
// Turns inputs saved as layer generators under the older names into the colour shaders the
// renderer now holds. The suffix test picks the variables to convert, the loader rebuilds the
// state being read and hands it back to the renderer under the shorter name, and the finder
// answers lookups for six exact names.
constexpr const char* suffix = "Texture";
constexpr int suffixLength = 7;
} // namespace

bool isLegacyPBRInputName (const juce::String& name)
{
    return name.endsWith (suffix);
}

qel::Object* findLegacyPBRInput (const qel::Object& renderer, const juce::String& name)
{
    // The renderer is asked again with the short name, which matches none of the six older ones,
    // so the lookup ends there.
    for (const char* input : { "albedo", "metallic", "roughness", "normal", "emissive", "occlusion" })
        if (name == juce::String (input) + suffix)
            return renderer.getVariableByName (input);
    return nullptr;
}

bool loadLegacyPBRInput (qel::ObjectImporter& importer, qel::Object& renderer, const juce::String& name)
{
    auto saved = importer.getCurrentStatePointer();
    const auto& pointed = saved != nullptr && saved->getType() == qel::State::Type::ownedPointerType ? saved->getOwnedPointer() : nullptr;
    if (pointed == nullptr)
    {
        importer.sendError ("PBRSurfaceNodeRenderer compatibility loading", "Unrecognized syntax");
        return false;
    }

    auto& registry = qel::ClassRegistry::getInstance();
    const auto* oldClass = pointed->getClassExpression();
    std::shared_ptr<qel::State> colorizer;
    if (oldClass != nullptr && oldClass->getForm() == qel::ClassExpression::className && oldClass->getName() == "UniformLayerGenerator")
    {
        // The class is changed on a copy, which leaves the importer's own state as it was read.
        colorizer = std::make_shared<qel::State> (*pointed);
        colorizer->setClassExpression (registry.internClassName ("UniformColorizer"));
    }
    else
    {
        colorizer = std::make_shared<qel::State>();
        colorizer->setClassExpression (registry.internClassName ("LayerColorizer"));
        colorizer->addVariable ("layer", std::make_shared<qel::State> (*saved));
    }
    auto value = std::make_shared<qel::State>();
    value->setOwnedPointer (std::move (colorizer));

    // loadVariable reads the importer's current state, so the built value is on top only for that
    // call. The result is kept so that popState runs on failure too.
    importer.pushState (std::move (value));
    const bool loaded = renderer.loadVariable (importer, name.dropLastCharacters (suffixLength));
    importer.popState();
    return loaded;
}

} // namespace vimor
