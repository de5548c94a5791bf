// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

namespace vimor
{
class LayerGenerator;
class LayerRenderer;

/**
    The 2D layer: a generator that produces the image (with its modifiers) and a renderer that
    draws it onto what lies below, as the pass's layer interpreter decides. A layer holds no
    pixels: every frame the generator hands over a texture-graph node.

    @code
    auto* layer = vimor::Layer::createLayer (generator, qel::findClassByName ("Parametric2dPlacement"));
    layer->render (renderer, pass);
    @endcode
*/
class Layer : public Renderable, public CanvasProvider
{
    QEL_OBJECT (Layer, Renderable)

public:
    /** Declares friendlyName "2D Layer", canHavePresets and creatableInteractively False,
        mainValue and mainParameterObject "generator". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares generator (changes inside it are the layer's) and renderer. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No generator; the default renderer comes from the declaration. */
    Layer();

    /** The generator, or null. */
    LayerGenerator* getGenerator() const;
    /** The renderer, or null. */
    LayerRenderer* getRenderer() const;
    /** The renderer's setSceneTarget, when there is a renderer. */
    void setSceneTarget (Canvas* canvas);

    /** A new layer of generator with a single renderer whose placement is of placementClass. */
    static Layer* createLayer (LayerGenerator* generator, qel::Class* placementClass);
    /** createLayer with a "Parametric2dPlacement" under owner, anchor and position (0, 0), scale
        factors (1, 1), then position (x, y) in pixels. Null with an error when the placement class
        is not registered. */
    static Layer* createPositionedLayer (LayerGenerator* generator, qel::Object* owner, int x, int y);

    //==============================================================================
    /** Loads generator first, then the rest; a legacy real "opacity" multiplies the renderer's. */
    bool load (qel::ObjectImporter& importer) override;
    /** Legacy "opacity", "renderers" and "tools". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** "opacity", "modifiers" and "blendingMode" reach the renderer and generator. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** Generator changes notify the canvas; tools move to the generator. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** tools are never visible. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Opaque RGB (120, 140, 255). */
    std::uint32_t getDisplayColour() const override;
    /** The renderer's opacity. */
    qel::Percentage* getIntensityVariable() const override;
    /** The generator. */
    Element* getMainSubElement() override;
    /** The visitor's visitLayer. */
    void accept (ElementVisitor& visitor) override;
    /** "No generator", "No renderer"; else the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** Draws the generator's texture through the renderer, or expands a composition generator. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** The renderer's targets. */
    void collectSceneTargets (SceneTargetSet& targets, bool activeOnly) override;
    /** The renderer's answer. */
    bool writesDepth() override;
    /** The generator's bounds through the renderer. */
    BoundingBox2d getBounds() override;

    /** What the provider above answers for the layer. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The generator's canvas for the renderer; else the provider above, for the layer. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;
    /** True: its answers follow its owners and its generator, whose replacement it announces. */
    bool announcesCanvasChanges() const override;

    /** The image source. */
    qel::OwnedPointer<LayerGenerator> generator;
    /** How the image is drawn. */
    qel::OwnedPointer<LayerRenderer> renderer;

private:
    bool movingTools = false;
    CanvasProvider* findProviderAbove() const;
};

} // namespace vimor
