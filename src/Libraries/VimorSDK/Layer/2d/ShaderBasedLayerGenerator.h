// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"

namespace vimor
{
/**
    A configurable-resolution generator that hosts one texture-graph node, of the class named by
    its meta-class's attribute "shader", and hands it over as its raw texture. The template
    "ShaderBasedLayerGenerator" makes a concrete class for any texture class:

    @code
    auto* cls = qel::findClassByName ("ShaderBasedLayerGenerator(UniformTexture)");
    auto* generator = static_cast<vimor::ShaderBasedLayerGenerator*> (cls->createObject (nullptr));
    static_cast<vimor::UniformTexture*> (generator->getHostedShader())->color.setRGBA (1, 0, 0, 1);
    @endcode
*/
class ShaderBasedLayerGenerator : public ConfigurableResolutionLayerGenerator
{
    QEL_OBJECT (ShaderBasedLayerGenerator, ConfigurableResolutionLayerGenerator)

public:
    /** No hosted object yet. */
    ShaderBasedLayerGenerator() = default;

    /** The hosted node, an instance of the class attribute "shader" owned by the generator,
        created on first use; null when the class names none. */
    Texture* getHostedShader();
    /** The hosted node; a leaf node is given the generator's resolution first. */
    Texture* getRawTexture() override;
    /** Legacy "beginColor" and "endColor" of checker boards and gradients. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The helpers of the variables. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

private:
    qel::ObjectReference hosted;
};

/** The template "ShaderBasedLayerGenerator": one parameter, shader (any class). */
class ShaderBasedLayerGeneratorClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** A concrete class whose base is "ShaderBasedLayerGenerator" and whose attribute shader is the
        argument. */
    class ShaderBasedLayerGeneratorClass : public qel::TemplateGeneratedClass
    {
    public:
        /** The class "ShaderBasedLayerGenerator". */
        qel::Class* getBaseClass() const override;
        /** A new generator. */
        qel::Object* createInstance() const override;
    };

    /** A new generated class. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** Declares shader, of class "Object". */
    void declareParameters (qel::ExecutionContext& context) override;
};

} // namespace vimor
