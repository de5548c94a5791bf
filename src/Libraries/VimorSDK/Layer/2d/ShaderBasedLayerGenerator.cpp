// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/ShaderBasedLayerGenerator.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/VimorSDK/Graphics/Texture/LeafTexture.h"

namespace vimor
{
// Provides a layer image from a shader texture that is created on first use. The texture's class
// comes from the "shader" attribute of the generator's own class, so one implementation serves
// many generated classes. Rendering and loading both go through the hosted texture, which is kept
// for later calls, and the class generator at the end supplies the generated classes and their
// parameter.
Texture* ShaderBasedLayerGenerator::getHostedShader()
{
    if (auto* held = dynamic_cast<Texture*> (hosted.get()))
        return held;
    auto* cls = getClass() != nullptr ? getClass()->getClassAttribute ("shader", nullptr) : nullptr;
    if (cls == nullptr)
        return nullptr;
    auto* created = cls->createObject (this);
    // Assigned only when hosted does not already hold the created object.
    if (created != hosted.get())
        hosted = created;
    return dynamic_cast<Texture*> (created);
}

Texture* ShaderBasedLayerGenerator::getRawTexture()
{
    auto* shader = getHostedShader();
    if (auto* leaf = dynamic_cast<LeafTexture*> (shader))
    {
        const auto size = resolution.getSize();
        // The generator's resolution is passed on to a leaf texture only when it differs, so an
        // unchanged size causes no write.
        if (leaf->resolution.getWidth() != size.x || leaf->resolution.getHeight() != size.y)
            qel::PixelSize (size.x, size.y).copyTo (leaf->resolution);
    }
    return shader;
}

bool ShaderBasedLayerGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // These two names are redirected to where the colours live. For a checkerboard, beginColor
    // loads into oddColor and endColor into evenColor; for other shaders they go to the variable
    // of the same name inside the gradient object.
    if (name == "beginColor" || name == "endColor")
    {
        auto* shader = getHostedShader();
        if (shader != nullptr && shader->getClass() != nullptr && shader->getClass()->getName() == "CheckerBoardTexture")
        {
            if (auto* variable = shader->findVariable (name == "beginColor" ? "oddColor" : "evenColor"))
                return variable->load (importer);
            // Returns true with nothing loaded, so the name does not reach the base class.
            return true;
        }
        if (auto* gradient = qel::dynamicCast<qel::ObjectOwnedPointer> (findVariable ("gradient")); gradient != nullptr && gradient->get() != nullptr)
            if (auto* variable = gradient->get()->findVariable (name))
                return variable->load (importer);
    }
    // Also reached by the two colour names when there is no gradient object or it lacks the
    // variable.
    return ConfigurableResolutionLayerGenerator::loadVariable (importer, name);
}

void ShaderBasedLayerGenerator::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    renderVariableHelpers (renderer, active);
}

//==============================================================================
qel::Class* ShaderBasedLayerGeneratorClassGenerator::ShaderBasedLayerGeneratorClass::getBaseClass() const
{
    return qel::classOf<ShaderBasedLayerGenerator>();
}

qel::Object* ShaderBasedLayerGeneratorClassGenerator::ShaderBasedLayerGeneratorClass::createInstance() const
{
    return new ShaderBasedLayerGenerator();
}

qel::TemplateGeneratedClass* ShaderBasedLayerGeneratorClassGenerator::createGeneratedClass()
{
    return new ShaderBasedLayerGeneratorClass();
}

void ShaderBasedLayerGeneratorClassGenerator::declareParameters (qel::ExecutionContext&)
{
    // The name must match the attribute that getHostedShader looks up.
    declareParameter ("shader", "Object");
}

} // namespace vimor
