// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/LayerRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/CachedDynamicCast.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/GroupLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/2d/MissingDefaultClasses.h"

namespace vimor
{
namespace
{
bool isNearIdentity (const glm::mat4& m)
{
    const glm::mat4 identity (1.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs (m[c][r] - identity[c][r]) > 1e-9f)
                return false;
    return true;
}

// Whether object is ancestor or lies inside it; the walk up ends at owner, which holds ancestor.
bool liesInside (const qel::Object* object, const qel::Object* ancestor, const qel::Object* owner)
{
    for (auto* o = object; o != nullptr && o != owner; o = o->getParent())
        if (o == ancestor)
            return true;
    return false;
}
} // namespace

void LayerRenderer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"2D Renderer\"");
    c.attribute ("mainValue", "\"opacity\"");
}

void LayerRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LayerRenderer::opacity, "Percentage", "opacity", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&LayerRenderer::modifiers, "OwnedVector(LayerModifier)", "modifiers");
}

LayerRenderer::LayerRenderer()
{
    qel::parentDeclaredMembers (*this); // the last input texture is not part of the content
    fullMask.color.setRGBA (1.0, 1.0, 1.0, 1.0);
}

bool LayerRenderer::writesDepth()
{
    return false;
}

Texture* LayerRenderer::makePlacedTexture (Texture* texture, Transform2d* transform, const FrameWrapModes& wrapModes, double opacityValue)
{
    Texture* node = texture;
    if (transform != nullptr && ! isNearIdentity (transform->getHomogeneousMatrix()))
    {
        placedTexture.transform.set (transform->getShaderObject(), true);
        auto& target = placedTexture.wrapModes;
        if (target.link.getValue() != wrapModes.link.getValue())
            target.link.setValue (wrapModes.link.getValue());
        target.top.setValue (wrapModes.top.getValue());
        target.bottom.setValue (wrapModes.bottom.getValue());
        target.left.setValue (wrapModes.left.getValue());
        target.right.setValue (wrapModes.right.getValue());
        placedTexture.inputTexture.set (texture, true);
        placedTexture.maskTexture.set (&fullMask, true);
        placedTexture.clearHelpers();
        if (texture != nullptr)
            placedTexture.helper (*texture);
        node = &placedTexture;
    }
    opacityTexture.setTexture (node, opacityValue, true);
    return &opacityTexture;
}

bool LayerRenderer::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &modifiers)
        return dynamic_cast<GroupLayerRenderer*> (getParentElement()) != nullptr;
    return AnnotatedElement::isVariableVisible (variable, declarator);
}

std::uint32_t LayerRenderer::getDisplayColour() const
{
    return 0xff788cffu;
}

void LayerRenderer::accept (ElementVisitor& visitor)
{
    visitor.visitLayerRenderer (*this);
}

Layer* LayerRenderer::findLayer() const
{
    for (auto* o = getParent(); o != nullptr; o = o->getParent())
        if (auto* layer = dynamic_cast<Layer*> (o))
            return layer;
    return nullptr;
}

Canvas* LayerRenderer::getCanvasOf (qel::Object* child)
{
    if (liesInside (child, &modifiers, this))
    {
        auto* layer = findLayer();
        return layer != nullptr ? layer->getGenerator() : nullptr;
    }
    for (auto* o = getParent(); o != nullptr; o = o->getParent())
        if (isCompo (o))
        {
            // A composition's rasterizer is its own member, whose canvas the composition passes on.
            if (auto* compo = qel::dynamicCast<Compo> (o))
                return compo;
            if (auto* rasterizer = qel::dynamicCast<qel::ObjectOwnedPointer> (o->findVariable ("rasterizer")))
                if (auto* canvas = dynamic_cast<Canvas*> (rasterizer->get()))
                    return canvas;
            return dynamic_cast<Canvas*> (o);
        }
    return nullptr;
}

Canvas* LayerRenderer::getCanvasOfDescendant (qel::Object*)
{
    for (auto* o = getParent(); o != nullptr; o = o->getParent())
        if (auto* provider = graphics::cachedDynamicCast<CanvasProvider> (o))
        {
            // The provider is asked about the child of it that leads here.
            qel::Object* asked = this;
            while (asked->getParent() != o)
                asked = asked->getParent();
            return provider->getCanvasOfDescendant (asked);
        }
    return nullptr;
}

bool LayerRenderer::announcesCanvasChanges() const
{
    return true;
}

//==============================================================================
void Placement2dLayerRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Placement2dLayerRenderer::placement, "OwnedPointer(Placement2d)", "placement", { { "default", "=> 'Parametric2dPlacement void" } });
}

bool Placement2dLayerRenderer::preload()
{
    reportMissingDefaultClass (*this, "placement");
    return LayerRenderer::preload();
}

Placement2dLayerRenderer::Placement2dLayerRenderer()
{
    qel::parentDeclaredMembers (*this);
}

void Placement2dLayerRenderer::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    if (auto* p = getPlacement())
        p->renderHelpers (renderer, active);
}

Placement2d* Placement2dLayerRenderer::getPlacement() const
{
    return dynamic_cast<Placement2d*> (placement.get());
}

Transform2d* Placement2dLayerRenderer::getPlacementTransform() const
{
    auto* p = getPlacement();
    return p != nullptr ? p->getTransform2d() : nullptr;
}

glm::mat4 Placement2dLayerRenderer::getPlacementMatrix() const
{
    auto* p = getPlacement();
    return p != nullptr ? p->getMatrix() : glm::mat4 (1.0f);
}

} // namespace vimor
