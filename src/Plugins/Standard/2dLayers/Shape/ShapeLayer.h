// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeGenerator.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeRenderer.h"

namespace vimor
{
/**
    A composition layer of vector shapes: each frame it asks its generator for the list of shapes
    at the target's resolution and has its renderer draw them. It has no opacity or blending of
    its own; both belong to the renderers, and its intensity (what fades it on a timeline) is its
    renderer's opacity. Without generator or renderer it draws nothing.

    @code
    layer.generator.set (generator, true);
    layer.render (graphicsRenderer, interpreter);
    @endcode
*/
class ShapeLayer : public Renderable, public CanvasProvider
{
    /** Declares generator and renderer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ShapeLayer, Renderable);
    /** No generator, no renderer (the class's default renderer comes with creation by class). */
    ShapeLayer();

    /** The generator, or null. */
    ShapeGenerator* getGenerator() const { return generator.get(); }
    /** The renderer, or null. */
    ShapeRenderer* getRenderer() const { return renderer.get(); }

    /** The renderer's opacity; null without renderer. */
    qel::Percentage* getIntensityVariable() const override;
    /** The generator. */
    Element* getMainSubElement() override;
    /** On generator, then the generator's own dependencies, then the renderable's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The generator's friendly name, or "Shape" without one. */
    juce::String getDefaultLabel() const override;
    /** Generates this frame's list and has the renderer draw it, when the pass draws layers. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** The unit square without generator; else the generator's local box through its placement. */
    BoundingBox2d getBounds() override;
    /** What the provider above answers for the layer; null without one. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** What the provider above answers for the layer; null without one. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;

    /** The shape generator. */
    qel::OwnedPointer<ShapeGenerator> generator;
    /** The shape renderer. */
    qel::OwnedPointer<ShapeRenderer> renderer;

private:
    CanvasProvider* findProviderAbove() const;
};

/** Turns an owned shape generator into a shape layer owning it, labelled as it was. */
class ShapeGeneratorToShapeLayer : public qel::Converter<qel::ObjectOwnedPointer, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (ShapeGeneratorToShapeLayer, qel::ObjectConverter)

public:
    /** Always true. */
    bool canConvertPointed (const qel::Object& source) const;
    /** A new layer holding the generator (moved out of its pointer), or null. */
    qel::Object* convertPointed (qel::ObjectOwnedPointer& source) const;
    /** An empty source gives an empty target; else the new layer, notified. */
    bool convertTyped (qel::ExecutionContext& context, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
