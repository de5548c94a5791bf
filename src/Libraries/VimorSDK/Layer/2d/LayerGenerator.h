// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Graphics/Shader/ConvertibleToShader.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/RenderingGammaProvider.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"

#include <memory>

namespace vimor
{
class DepthMap;
class LayerModifier;
class Texture;

/**
    The image source of a 2D layer (a composition, an image, a shader, text). It owns the layer's
    modifiers, is a canvas with a size and a resolution and the canvas provider of what it holds,
    gives the rendering gamma of its content, and stands as a shader object wherever a texture is
    expected. Every consumer reads it through getTexture: preloaded once, raw texture, modifiers,
    helpers.

    @code
    if (Texture* t = generator.getTexture())
        renderer.renderTexture (t, 1.0f);
    @endcode
*/
class LayerGenerator : public AnnotatedElement,
                       public Canvas,
                       public CanvasProvider,
                       public graphics::RenderingGammaProvider,
                       public graphics::ConvertibleToShader
{
    QEL_OBJECT (LayerGenerator, AnnotatedElement)

public:
    /** Declares friendlyName "2D Generator", extension "compo" and the presets list. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares modifiers. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No modifiers; own gamma 1.0. */
    LayerGenerator();
    /** Nothing more. */
    ~LayerGenerator() override;

    //==============================================================================
    // Generator operations, in slot order

    /** The image before modifiers, or null when there is nothing to show. */
    virtual Texture* getRawTexture() = 0;
    /** Whether the generator has a depth map; false here. */
    virtual bool hasDepthMap();
    /** The depth map; null here. */
    virtual DepthMap* getDepthMap();
    /** The gamma the generator's own content carries; null here. */
    virtual const graphics::GammaValue* getGammaValue() const;
    /** The content's bounds in the generator's canvas; the unit box here. */
    virtual BoundingBox2d getContentBounds() const;

    //==============================================================================
    /** This frame's output: preloaded once, raw texture, depth, modifiers (raw when they give
        null), helpers when helper display is on; null without raw texture. */
    Texture* getTexture();

    /** Opaque RGB (120, 140, 255). */
    std::uint32_t getDisplayColour() const override;
    /** The visitor's visitLayerGenerator. */
    void accept (ElementVisitor& visitor) override;
    /** True. */
    bool isFrameProfiled() const override;
    /** Evaluates the generator once inside a neutral parent-input context. */
    bool preload() override;
    /** Loads the modifiers after every other variable. */
    bool load (qel::ObjectImporter& importer) override;
    /** True for another generator. */
    bool canConvertFrom (const qel::Object& object) const override;
    /** Moves the other generator's modifiers to this one. */
    void convertFrom (const qel::Object& object) override;

    /** Size x / y, else resolution x / y, else 1. */
    float getAspectRatio() const override;
    /** getContentBounds, narrowed by the mask bounds of every active "MaskLayerModifier", in
        order. */
    BoundingBox2d getBounds() const override;
    /** The quality of the rasterizer of the composition that holds the generator (itself, its
        owner or the nearest above); null outside compositions. */
    RenderingParameters* getRenderingParameters() const override;

    /** The generator's own canvas (for "anchor" of the generator: getCanvasOfDescendant). */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The generator's canvas for the modifiers and what lies in them; null otherwise. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;
    /** True: it answers itself, and announces a change of its canvas. */
    bool announcesCanvasChanges() const override;
    /** Fires the trigger, tells the layer above and the next provider above. */
    void notifyCanvasChanged() override;
    /** An object put into a "rasterizer" slot (the canvas of a composition that holds its
        rasterizer through a pointer) is a canvas change; then the element's rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The targets' common gamma in a layer with scene targets; a composition's gamma above;
        a content map's gamma above; the content's own gamma; else the generator's (1.0). */
    const graphics::GammaValue& getRenderingGamma() const override;
    /** getTexture. */
    qel::Object* getShaderObject() override;
    /** The class named "UniformLayerGenerator". */
    qel::Class* getDefaultShaderClass() const override;

    /** The modifiers, in order. */
    qel::OwnedVector<LayerModifier> modifiers;

protected:
    /** Wraps the output while helpers are displayed; made when they first are. */
    std::unique_ptr<HelpersTexture> helpersTexture;
    /** The generator's own gamma. */
    graphics::GammaValue gamma { 1.0 };
};

/**
    A generator whose resolution is its own resolution variable, which by default follows the
    canvas the generator sits in (its size too is the parent canvas's).
*/
class ConfigurableResolutionLayerGenerator : public LayerGenerator
{
    QEL_OBJECT (ConfigurableResolutionLayerGenerator, LayerGenerator)

public:
    /** Declares resolution (excluded from presets). */
    static void declareVariables (qel::DeclarationContext& c);

    /** Inherited resolution, no parent size yet. */
    ConfigurableResolutionLayerGenerator();

    /** The parent canvas's size as last refreshed. */
    glm::vec2 getSize() const override;
    /** The resolution's width and height. */
    glm::vec2 getResolution() const override;

    /** Inherits the resolution of the parent canvas and caches its size. */
    void refreshInheritedResolution();
    /** refreshInheritedResolution, then the element's pre-update. */
    void preUpdate (FrameInformation& frame) override;
    /** A change of the resolution notifies the canvas change; then the element's rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The resolution, by default the parent canvas's. */
    InheritableImageResolution resolution;

private:
    glm::vec2 parentSize { 0.0f, 0.0f };
};

/** The canvas element inherits from, with label set to the name of its source; null when none. */
Canvas* findParentCanvas (Element& element, juce::String& label);
/** The canvas element inherits a resolution from ("Device", "Content Map", "Parent", "Parent
    Compo" or "Scene Target" in label); null when there is none. */
Canvas* findResolutionSource (Element& element, juce::String& label);
/** Whether, walking up from element (itself included), the first composition or scene met is a
    scene; false when it is a composition or when there is neither. */
bool isInsideScene (const Element& element);
/** object when it is a generator; else the target of its first owned pointer declared below
    Element whose target class is exactly LayerGenerator; null. */
LayerGenerator* findLayerGenerator (qel::Object* object);

} // namespace vimor
