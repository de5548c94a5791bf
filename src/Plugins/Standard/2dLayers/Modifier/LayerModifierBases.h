// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/ModifyPositionTexture.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapModes.h"
#include "Libraries/VimorSDK/Layer/2d/ColorModifier.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"
#include "Plugins/Standard/2dLayers/Modifier/ModifierTextures.h"
#include "Plugins/Standard/2dLayers/Modifier/ShaderHost.h"
#include "Plugins/Standard/2dLayers/ViewingClass.h"

namespace vimor
{
class Transform2d;

/**
    A modifier that changes each pixel's colour on its own: its shader object (a ColorModifier of
    the class attribute "shader") computes the new colour, which its ModifyColorTexture node mixes
    with the input by the strength. The node is the output every frame, even without input.

    @code
    auto* invert = qel::findClassByName ("ColorLayerModifier(InvertColorModifier)")->createObject (nullptr);
    @endcode
*/
class ColorLayerModifier : public ShaderHost<LayerModifier, ColorModifier>
{
    QEL_OBJECT (ColorLayerModifier, LayerModifier)

public:
    /** Nothing hosted yet. */
    ColorLayerModifier();
    /** Clears the node's link to the shader object first. */
    ~ColorLayerModifier() override;

    /** Points the node at the input, the strength and the shader object; the node. */
    Texture* modify (const LayerModifierInput& input) override;

    /** The output node. */
    ModifyColorTexture& getColorTexture() noexcept { return colorTexture; }

private:
    ModifyColorTexture colorTexture;
};

/** A modifier that changes where each pixel is read: the input looked up through getTransform,
    weighted by the strength, outside the unit square by wrapModes. Null without input or
    transform. */
class PositionLayerModifier : public LayerModifier
{
    /** Declares wrapModes (every side "repeat", advanced). */
    VIMOR_OBJECT_DECLARING_VARIABLES (PositionLayerModifier, LayerModifier);

    /** Every side "repeat" once the declared default is applied. */
    PositionLayerModifier();
    /** Clears the node's link to the transform first. */
    ~PositionLayerModifier() override;

    /** Sets the transform's "displayAspectRatio" (a Real) to the canvas's aspect ratio when it has
        one, then points the node at the input, the strength and the transform; the node. */
    Texture* modify (const LayerModifierInput& input) override;
    /** The transform's shader object, or null. */
    virtual qel::Object* getTransform() = 0;

    /** The output node. */
    ModifyPositionTexture& getPositionTexture() noexcept { return positionTexture; }

    /** What lookups outside the unit square read. */
    FrameWrapModes wrapModes;

private:
    ModifyPositionTexture positionTexture;
};

/** A position modifier whose transform is its shader object (a Transform2d of the class
    attribute "shader"). */
class ShaderPositionLayerModifier : public ShaderHost<PositionLayerModifier, Transform2d>
{
    QEL_OBJECT (ShaderPositionLayerModifier, PositionLayerModifier)

public:
    /** Nothing hosted yet. */
    ShaderPositionLayerModifier() = default;
    /** The shader object as it stands: never created here (variable access creates it). */
    qel::Object* getTransform() override;
};

/**
    A modifier that can first render its input into a frame buffer of its own, so that an
    expensive input graph is evaluated once per pixel rather than once per lookup. In automatic
    mode it does so while the input's lookup cost is above 6.

    @code
    Texture* input = getInputTexture (context);   // the input, or its pre-rendered copy
    @endcode
*/
class PreRasterizableLayerModifier : public LayerModifier
{
    /** Declares autoPreRasterize (default True), preRasterize and preRasterizeQuality. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PreRasterizableLayerModifier, LayerModifier);

    /** Automatic. */
    PreRasterizableLayerModifier();

    /** The input node, or the output of the frame buffer it was rendered into; null without
        input or when the frame buffer cannot be prepared. In automatic mode first sets
        preRasterize (volatile) to whether the input's cost is above 6. */
    Texture* getInputTexture (const LayerModifierInput& input);

    /** Initialises the frame buffer when pre-rasterization may happen, then the modifier's preload. */
    bool preload() override;
    /** The modifier's unload, then releases the frame buffer. */
    void unload() override;
    /** A change of preRasterize on the rendering thread of a preloaded modifier makes or releases
        the frame buffer; then the element's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** preRasterize only while not automatic, preRasterizeQuality only while preRasterize. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The pre-rasterization target. */
    FrameBufferRenderer& getPreRasterizer() noexcept { return preRasterizer; }

    /** Whether preRasterize follows the input's cost. */
    qel::Boolean autoPreRasterize { true };
    /** Whether the input is rendered first. */
    qel::Boolean preRasterize;
    /** The pre-rasterization target's settings. */
    RenderingParameters preRasterizeQuality;

private:
    void initializePreRasterizer();

    FrameBufferRenderer preRasterizer;
};

/** A modifier whose shader object (a ModifiedTexture of the class attribute "shader") reads the
    (possibly pre-rendered) input freely and is itself the output. */
class ModifiedTextureLayerModifier : public ShaderHost<PreRasterizableLayerModifier, ModifiedTexture>
{
    QEL_OBJECT (ModifiedTextureLayerModifier, PreRasterizableLayerModifier)

public:
    /** Nothing hosted yet. */
    ModifiedTextureLayerModifier() = default;
    /** Points the shader object at the input and the strength; the shader object, or null
        without input or shader object. */
    Texture* modify (const LayerModifierInput& input) override;
};

//==============================================================================
/** A class made by one of the host class generators: concrete, instances of Instance, the base
    named by the generator. */
template <class Instance>
class HostGeneratedClass : public qel::TemplateGeneratedClass
{
public:
    /** The base class's name. */
    explicit HostGeneratedClass (const char* baseName) : baseName (baseName) {}
    /** The plain class. */
    qel::Class* getBaseClass() const override { return findClassByName (baseName); }
    /** A plain instance of this class. */
    qel::Object* createInstance() const override
    {
        auto* object = new Instance();
        object->setClass (const_cast<HostGeneratedClass*> (this));
        return object;
    }

private:
    const char* baseName;
};

/** Makes the classes ColorLayerModifier(S): colour modifiers hosting an S. */
class ColorLayerModifierClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    using ColorLayerModifierClass = HostGeneratedClass<ColorLayerModifier>;
    /** A new generated class. */
    qel::TemplateGeneratedClass* createGeneratedClass() override { return new ColorLayerModifierClass ("ColorLayerModifier"); }
    /** Declares shader, of class Object. */
    void declareParameters (qel::ExecutionContext&) override { declareParameter ("shader", "Object"); }
};

/** Makes the classes ShaderPositionLayerModifier(S): position modifiers hosting an S. */
class ShaderPositionLayerModifierClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    using ShaderPositionLayerModifierClass = HostGeneratedClass<ShaderPositionLayerModifier>;
    /** A new generated class. */
    qel::TemplateGeneratedClass* createGeneratedClass() override { return new ShaderPositionLayerModifierClass ("ShaderPositionLayerModifier"); }
    /** Declares shader, of class Object. */
    void declareParameters (qel::ExecutionContext&) override { declareParameter ("shader", "Object"); }
};

/** Makes the classes ModifiedTextureLayerModifier(S): modified-texture modifiers hosting an S. */
class ModifiedTextureLayerModifierClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    using ModifiedTextureLayerModifierClass = HostGeneratedClass<ModifiedTextureLayerModifier>;
    /** A new generated class. */
    qel::TemplateGeneratedClass* createGeneratedClass() override { return new ModifiedTextureLayerModifierClass ("ModifiedTextureLayerModifier"); }
    /** Declares shader, of class Object. */
    void declareParameters (qel::ExecutionContext&) override { declareParameter ("shader", "Object"); }
};

} // namespace vimor
