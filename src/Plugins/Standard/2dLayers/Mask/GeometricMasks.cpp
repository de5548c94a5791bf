// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Mask/GeometricMasks.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace vimor
{
// Computes masks from shapes alone: a placed square, a ramp along a segment and an ellipse. Each
// getMaskTexture brings the mask's owned texture up to date and returns it, so values copied from
// the mask are current only after that call. Parameters shared with the texture need no copy.
// PlacementMask keeps a second texture as well, which renderMask draws through the placement's
// transform to cover only the placed area.
void PlacementMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PlacementMaskTexture::feather, "FeatherParameters", "feather");
    c.variable (&PlacementMaskTexture::gamma, "GammaValue", "gamma");
    c.variable (&PlacementMaskTexture::dithering, "Percentage", "dithering");
    c.variable (&PlacementMaskTexture::transform, "Matrix4d", "transform", { { "dynamic", "True" } });
}

PlacementMaskTexture::PlacementMaskTexture() : MaskTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void PlacementMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PlacementMask::placement, "OwnedPointer(Placement2d)", "placement", { { "default", "=> 'Parametric2dPlacement void" } });
    // The texture's.
    declareViewVariable (c, "FeatherParameters", "feather");
    declareViewVariable (c, "GammaValue", "gamma", { { "default", "1.0" } });
    declareViewVariable (c, "Percentage", "dithering", { { "advanced", "True" } });
}

PlacementMask::PlacementMask()
{
    qel::parentDeclaredMembers (*this);
    texture.setParent (this);
    // Its parameters are not set up here, because renderMask fills them before each draw.
    drawnTexture.setParent (this);
    // The texture's own gamma starts at 2.2, which would lift a feathered 0.5 to about 0.73; at
    // 1.0 it stays 0.5, in line with the default declared above.
    texture.gamma.setValue (1.0, false);
}

PlacementMask::~PlacementMask()
{
    placement.set (nullptr, false);
}

// Null for an empty pointer as well as for an object of another class; callers treat both as no
// placement.
Placement2d* PlacementMask::getPlacement() const
{
    return dynamic_cast<Placement2d*> (placement.get());
}

glm::mat4 PlacementMask::getPlacementMatrix() const
{
    auto* p = getPlacement();
    // With the identity, a mask without placement covers exactly the unit square.
    return p != nullptr ? p->getMatrix() : glm::mat4 (1.0f);
}

bool PlacementMask::isReady()
{
    auto* p = getPlacement();
    if (p == nullptr)
        return true;
    auto* transform = p->getTransform2d();
    // The mask's texture carries the placement as a single matrix, so another kind of transform is
    // not ready. No placement, or one without a transform, counts as ready.
    return transform == nullptr || dynamic_cast<Homogeneous2dTransform*> (transform) != nullptr;
}

Texture* PlacementMask::getMaskTexture (const LayerModifierInput&)
{
    texture.inverse.setValue (inverse.getValue());
    // The texture goes from canvas to content, the opposite way to the placement. If the placement
    // maps 0..1 onto 0.25..0.75 in x, canvas 0.5 goes back to 0.5, inside, and canvas 0.1 to -0.3,
    // outside.
    texture.transform.setMatrix (getPlacement() != nullptr ? glm::inverse (getPlacementMatrix()) : glm::mat4 (1.0f));
    return &texture;
}

void PlacementMask::renderMask (GraphicsRenderer& renderer, const LayerModifierInput& input)
{
    // An inverted mask has values outside the placed area too, which drawing the quadrilateral
    // alone would leave out.
    if (inverse.getValue())
    {
        Mask::renderMask (renderer, input);
        return;
    }
    updateMaskTexture (input);
    // Copied only on a difference, since drawnTexture is a child of the mask and a needless change
    // could notify it at each draw.
    if (! drawnTexture.feather.equals (texture.feather))
        texture.feather.copyTo (drawnTexture.feather);
    drawnTexture.gamma.setValue (texture.gamma.getValue());
    drawnTexture.dithering.setValue (texture.dithering.getValue());
    drawnTexture.inverse.setValue (false);
    // The quadrilateral itself is moved by the placement's transform below, so the inverse matrix
    // here would apply the placement twice.
    drawnTexture.transform.setMatrix (glm::mat4 (1.0f));
    auto* p = getPlacement();
    renderer.pushBlendingMode (MaskBlendingMode::toBlendingMode (blendingMode.getValue()));
    renderer.renderTransformedTexture (&drawnTexture, p != nullptr ? p->getTransform2d() : nullptr, (float) opacity.getValue());
    // Must pair with the push above, or this mask's mode would stay in force for whatever is drawn
    // next.
    renderer.popBlendingMode();
}

bool PlacementMask::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    // Only the ray's origin is used; its direction plays no part.
    const glm::vec4 q = glm::inverse (getPlacementMatrix()) * glm::vec4 (ray.origin, 1.0f);
    // A placement with perspective can give a w other than 1, so the division is needed to get
    // back to content coordinates.
    const glm::vec3 p = glm::vec3 (q) / q.w;
    // Written as a negated test so that NaN, which fails each comparison, counts as a miss. hit is
    // left untouched on a miss.
    if (! (p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f))
        return false;
    hit = p;
    return true;
}

bool PlacementMask::hasBoundingBox()
{
    return true;
}

BoundingBox3d PlacementMask::getBoundingBox()
{
    // The box also spans 0 to 1 in z, before the placement's matrix is applied.
    BoundingBox3d box (glm::vec3 (0.0f), glm::vec3 (1.0f));
    if (getPlacement() != nullptr)
        box.transform (getPlacementMatrix());
    return box;
}

//==============================================================================
void LinearMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LinearMaskTexture::maskResolution, "Vector2d", "maskResolution");
    c.variable (&LinearMaskTexture::segment, "Segment2d", "segment");
}

LinearMaskTexture::LinearMaskTexture() : MaskTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void LinearMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LinearMask::segment, "Segment2d", "segment", { { "default", "{begin={x=0.5, y=0.0}, end={x=0.5, y=1.0}}" } });
}

LinearMask::LinearMask()
{
    qel::parentDeclaredMembers (*this);
    texture.setParent (this);
    // The same ends as the declared default: the ramp runs down the canvas, reaching 0.25 a
    // quarter of the way. The texture's own segment receives them in getMaskTexture.
    segment.begin.setVector ({ 0.5f, 0.0f }, false);
    segment.end.setVector ({ 0.5f, 1.0f }, false);
}

Texture* LinearMask::getMaskTexture (const LayerModifierInput& input)
{
    // Without a canvas (a mask read as a direction map) the last resolution stays.
    if (input.canvas != nullptr)
    {
        // Pixels matter for the ramp's direction: on a 200 by 100 canvas, a segment from (0, 0) to
        // (1, 1) runs along (200, 100), not along an even diagonal.
        const glm::vec2 r = input.canvas->getResolution();
        if (texture.maskResolution.getVector() != r)
            texture.maskResolution.setValue (r);
    }
    // Only what changed: a notification would make the mask's version, and its list, redraw.
    if (texture.segment.begin.getVector() != segment.begin.getVector())
        texture.segment.begin.setVector (segment.begin.getVector());
    if (texture.segment.end.getVector() != segment.end.getVector())
        texture.segment.end.setVector (segment.end.getVector());
    texture.inverse.setValue (inverse.getValue());
    return &texture;
}

bool LinearMask::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // The mask declares only segment, so these two names go unchanged to the object whose fields
    // bear them.
    if (name == "begin" || name == "end")
        return segment.loadVariable (importer, name);
    return Mask::loadVariable (importer, name);
}

//==============================================================================
void RadialMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RadialMaskTexture::feather, "FeatherParameters", "feather");
    c.variable (&RadialMaskTexture::ellipse, "Ellipse", "ellipse");
    c.variable (&RadialMaskTexture::fillOutside, "Boolean", "fillOutside");
}

RadialMaskTexture::RadialMaskTexture() : MaskTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    ellipse.center.setVector ({ 0.5f, 0.5f }, false);
}

void RadialMask::declareVariables (qel::DeclarationContext& c)
{
    // The texture's.
    declareViewVariable (c, "Ellipse", "ellipse");
    declareViewVariable (c, "FeatherParameters", "feather");
    declareViewVariable (c, "Boolean", "fillOutside");
}

RadialMask::RadialMask()
{
    texture.setParent (this);
}

Texture* RadialMask::getMaskTexture (const LayerModifierInput&)
{
    // Only inverse belongs to the mask; the ellipse, feather and fillOutside are edited directly
    // in the texture.
    texture.inverse.setValue (inverse.getValue());
    return &texture;
}

bool RadialMask::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    // Tests the very ellipse that is drawn, so no earlier getMaskTexture call is needed. Neither
    // inverse nor fillOutside affects the result.
    return hitTestEllipse (texture.ellipse, ray, hit);
}

} // namespace vimor
