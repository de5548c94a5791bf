// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/ShapeLayer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

namespace vimor
{
// Draws a generator's shapes through a renderer as one layer, and wraps a bare generator in such a
// layer. Each render asks the generator for its list at the target's pixel size and hands that
// list straight to the renderer, so the layer itself stores no shapes. Either pointer may be null,
// and what is fetched is tested before it is dereferenced. Canvas questions go up the parent
// chain, while the converter moves a generator out of its old pointer.
void ShapeLayer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ShapeLayer::generator, "OwnedPointer(ShapeGenerator)", "generator");
    c.variable (&ShapeLayer::renderer, "OwnedPointer(ShapeRenderer)", "renderer", { { "default", "=> 'SimpleShapeRenderer void" } });
}

ShapeLayer::ShapeLayer()
{
    qel::parentDeclaredMembers (*this);
}

// The result points into the renderer object, so it is valid only while that renderer lives.
qel::Percentage* ShapeLayer::getIntensityVariable() const
{
    auto* r = renderer.get();
    return r != nullptr ? &r->opacity : nullptr;
}

Element* ShapeLayer::getMainSubElement()
{
    return generator.get();
}

void ShapeLayer::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&generator);
    if (auto* g = generator.get())
        g->declareVariableDependencies (declarator);
    Renderable::declareVariableDependencies (declarator);
}

juce::String ShapeLayer::getDefaultLabel() const
{
    auto* g = generator.get();
    return g != nullptr ? g->getFriendlyName() : juce::String ("Shape");
}

void ShapeLayer::render (GraphicsRenderer& graphicsRenderer, const LayerInterpreter& interpreter)
{
    if (! interpreter.drawsSingleLayers())
        return;
    graphicsRenderer.helper (this);
    auto* g = generator.get();
    if (g == nullptr)
        return;
    // Helpers need only the generator, so they come before the renderer test: a layer without
    // renderer still shows them.
    if (graphicsRenderer.areHelpersDisplayed())
        g->collectHelpers (graphicsRenderer);
    auto* r = renderer.get();
    if (r == nullptr)
        return;
    const auto size = graphicsRenderer.getTargetResolution();
    const glm::vec2 resolution ((float) size.first, (float) size.second);
    auto& list = g->generateShapes (resolution, false);
    r->beginProfiling();
    r->render (graphicsRenderer, list, glm::mat4 (1.0f), 1.0);
    r->endProfiling();
}

BoundingBox2d ShapeLayer::getBounds()
{
    auto* g = generator.get();
    if (g == nullptr)
        return BoundingBox2d (true);
    BoundingBox2d box;
    box.extendWithTransformedBox (g->getPlacementMatrix(), g->getLocalBoundingBox());
    return box;
}

CanvasProvider* ShapeLayer::findProviderAbove() const
{
    // The search starts at the parent because the layer is a CanvasProvider too: starting at
    // itself, it would find itself and getCanvasOf would recurse without end.
    for (auto* o = getParent(); o != nullptr; o = o->getParent())
        if (auto* provider = dynamic_cast<CanvasProvider*> (o))
            return provider;
    return nullptr;
}

Canvas* ShapeLayer::getCanvasOf (qel::Object*)
{
    auto* provider = findProviderAbove();
    return provider != nullptr ? provider->getCanvasOf (this) : nullptr;
}

Canvas* ShapeLayer::getCanvasOfDescendant (qel::Object*)
{
    // The generator's own canvas comes with the generator canvases; until then the layer's.
    auto* provider = findProviderAbove();
    return provider != nullptr ? provider->getCanvasOfDescendant (this) : nullptr;
}

//==============================================================================
bool ShapeGeneratorToShapeLayer::canConvertPointed (const qel::Object&) const
{
    return true;
}

qel::Object* ShapeGeneratorToShapeLayer::convertPointed (qel::ObjectOwnedPointer& source) const
{
    auto* g = dynamic_cast<ShapeGenerator*> (source.get());
    auto* cls = qel::classOf<ShapeLayer>();
    auto* layer = g != nullptr && cls != nullptr ? dynamic_cast<ShapeLayer*> (cls->createObject (nullptr)) : nullptr;
    // Leaving before the release keeps the generator with its source when no layer could be made.
    if (layer == nullptr)
        return nullptr;
    layer->label.setValue (g->label.getValue());
    g->colorLabel.copyTo (layer->colorLabel);
    // The source gives the generator up before the layer takes it, so two pointers never own it at
    // once.
    source.release();
    layer->generator.set (g, true);
    return layer;
}

bool ShapeGeneratorToShapeLayer::convertTyped (qel::ExecutionContext&, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const
{
    // Null is handled first because convertPointed answers null for it, which would count as a
    // failure below.
    if (source.get() == nullptr)
    {
        target.set (nullptr, true);
        return true;
    }
    // The generator moves into the new layer: the source pointer gives it up.
    auto* layer = convertPointed (const_cast<qel::ObjectOwnedPointer&> (source));
    if (layer == nullptr)
        return false;
    target.set (layer, true);
    return true;
}

} // namespace vimor
