// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/ShaderBasedGeneratorClass.h"

#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
// Lets a generator class expose properties of the texture node it hosts. While the class is being
// declared, declareShaderVariables appends the node class's signatures and declareViewVariable
// adds single ones by hand. On live instances, the two getShaderVariable overloads find the node's
// object behind such a property, by number or by name, and give null when there is none.
void declareShaderVariables (qel::DeclarationContext& c, int first)
{
    if (c.recordsMembersOnly())
        return;
    // The node's class declares its signatures when initialised; it may come later in the tree.
    if (auto* shader = c.getClass().getClassAttribute ("shader", nullptr); shader != nullptr && ! shader->isClassInitialized())
        shader->initialize();
    c.getClass().declareVariablesOf ("shader", first, -1);
}

void declareViewVariable (qel::DeclarationContext& c, const juce::String& classText, const juce::String& name, std::initializer_list<qel::AttributeText> attributes)
{
    qel::StateMapHost map;
    const auto prefix = "Declaration of " + c.getClass().getName() + "::" + name + "::";
    // An attribute whose text gives no state is left out, and the property is still declared
    // without it. The prefix names the attribute being parsed, as in "Declaration of
    // SomeGenerator::gain::default".
    for (const auto& attribute : attributes)
        if (auto parsed = qel::State::parse (c.getContext(), attribute.text, prefix + attribute.name))
            map.setState (attribute.name, std::move (parsed));
    c.getClass().declareVariable (c.getContext(), classText, name, false, map);
}

qel::Object* getShaderVariable (ShaderBasedLayerGenerator& generator, int index)
{
    auto* shader = generator.getHostedShader();
    if (shader == nullptr || shader->getClass() == nullptr || index < 0 || index >= shader->getClass()->getNumVariableSignatures())
        return nullptr;
    return shader->getVariable (index);
}

qel::Object* getShaderVariable (ShaderBasedLayerGenerator& generator, const juce::String& name)
{
    auto* shader = generator.getHostedShader();
    return shader != nullptr ? shader->findVariable (name) : nullptr;
}

} // namespace vimor
