// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Mask/LayerMask.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Plugins/Standard/2dLayers/Mask/ColorSelectors.h"

#include <glm/matrix.hpp>

namespace vimor
{
// Turns a generator's picture into a 2D mask, read through a colour selector and positioned by a
// placement. getMaskTexture fills the texture member from the three owned objects; renderMask
// either leaves the drawing to Mask or copies that texture's pointers into drawnTexture and draws
// it through the placement. The placement matrix leads from the picture's unit square to the
// canvas, so sampling and hit testing both use its inverse.
void LayerMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LayerMaskTexture::generatorTexture, "WeakPointer(Texture)", "generatorTexture");
    c.variable (&LayerMaskTexture::colorSelector, "WeakPointer(ColorSelector)", "colorSelector");
    c.variable (&LayerMaskTexture::transform, "Matrix4d", "transform", { { "dynamic", "True" } });
}

LayerMaskTexture::LayerMaskTexture() : MaskTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void LayerMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LayerMask::generator, "OwnedPointer(LayerGenerator)", "generator",
                { { "default", "=> 'UniformLayerGenerator {color = {red = 1., green = 1., blue = 1.}}" }, { "displayInElementTree", "True" } });
    c.variable (&LayerMask::colorSelector, "OwnedPointer(ColorSelector)", "colorSelector", { { "default", "=> 'ChannelColorSelector void" } });
    c.variable (&LayerMask::placement, "OwnedPointer(Placement2d)", "placement",
                { { "default", "=> 'Parametric2dPlacement {\n"
                               "    scale = {stretch = True, size = {width=1.0,height=1.0,linked=True}}\n"
                               "}" },
                  { "advanced", "True" } });
}

LayerMask::LayerMask()
{
    qel::parentDeclaredMembers (*this);
    // The two textures are not declared variables, so parentDeclaredMembers does not cover them
    // and they get their parent by hand.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &texture, &drawnTexture })
        member->setParent (this);
}

LayerMask::~LayerMask()
{
    generator.set (nullptr, false);
    colorSelector.set (nullptr, false);
    placement.set (nullptr, false);
}

Placement2d* LayerMask::getPlacement() const
{
    return dynamic_cast<Placement2d*> (placement.get());
}

glm::mat4 LayerMask::getPlacementMatrix() const
{
    auto* p = getPlacement();
    return p != nullptr ? p->getMatrix() : glm::mat4 (1.0f);
}

Texture* LayerMask::getMaskTexture (const LayerModifierInput&)
{
    // Both objects are required. The casts also give null for an empty pointer, so a mask that
    // owns nothing yet yields no texture.
    auto* selector = dynamic_cast<ColorSelector*> (colorSelector.get());
    auto* source = dynamic_cast<LayerGenerator*> (generator.get());
    if (selector == nullptr || source == nullptr)
        return nullptr;
    auto* picture = source->getTexture();
    if (picture == nullptr)
        return nullptr;
    texture.generatorTexture.set (picture, true);
    texture.colorSelector.set (selector, true);
    // The shader starts from a canvas point and needs the picture point, hence the inverse. With a
    // placement that scales by 0.5 and then shifts by 0.25, canvas 0.5 reads the picture at (0.5 -
    // 0.25) / 0.5 = 0.5.
    texture.transform.setMatrix (getPlacement() != nullptr ? glm::inverse (getPlacementMatrix()) : glm::mat4 (1.0f));
    texture.inverse.setValue (inverse.getValue());
    return &texture;
}

void LayerMask::renderMask (GraphicsRenderer& renderer, const LayerModifierInput& input)
{
    // Inverting turns the 0 outside the placed picture into 1, so drawing the picture's area alone
    // would not be enough.
    if (inverse.getValue())
    {
        Mask::renderMask (renderer, input);
        return;
    }
    if (updateMaskTexture (input) == nullptr)
        return;
    // Copied only once updateMaskTexture has succeeded. The transform of drawnTexture stays the
    // identity, because the draw call applies the placement and it would otherwise count twice.
    drawnTexture.generatorTexture.set (texture.generatorTexture.get(), true);
    drawnTexture.colorSelector.set (texture.colorSelector.get(), true);
    auto* p = getPlacement();
    renderer.pushBlendingMode (MaskBlendingMode::toBlendingMode (blendingMode.getValue()));
    renderer.renderTransformedTexture (&drawnTexture, p != nullptr ? p->getTransform2d() : nullptr, (float) opacity.getValue());
    renderer.popBlendingMode();
}

void LayerMask::collectUsedElements (HelpersHost& host)
{
    Mask::collectUsedElements (host);
    if (auto* source = dynamic_cast<LayerGenerator*> (generator.get()))
        if (auto* picture = source->getTexture())
            host.helper (*picture);
}

bool LayerMask::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "channel")
    {
        // The value has a place to go only while the selector is a ChannelColorSelector; with
        // another kind, or none, the load reports failure.
        auto* channel = dynamic_cast<ChannelColorSelector*> (colorSelector.get());
        return channel != nullptr && importer.importObject (channel->channel);
    }
    if (name == "level")
        return true;
    if (name == "mask" && loadLegacyMaskColorSelector (importer, name, colorSelector))
        return true;
    return Mask::loadVariable (importer, name);
}

Element* LayerMask::getMainSubElement()
{
    return dynamic_cast<Element*> (generator.get());
}

bool LayerMask::isInPlacement (qel::Object* object) const
{
    // Climbs the parents until it meets the placement pointer or the object it holds. Reaching
    // this mask or the end of the chain gives false, as does a null object.
    for (auto* o = object; o != nullptr && o != this; o = o->getParent())
        if (o == &placement || o == placement.get())
            return true;
    return false;
}

Canvas* LayerMask::getCanvasOf (qel::Object* child)
{
    if (isInPlacement (child))
        return dynamic_cast<Canvas*> (generator.get());
    return Mask::getCanvasOf (child);
}

Canvas* LayerMask::getCanvasOfDescendant (qel::Object* child)
{
    if (isInPlacement (child))
        return dynamic_cast<Canvas*> (generator.get());
    return Mask::getCanvasOfDescendant (child);
}

bool LayerMask::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    const glm::vec4 q = glm::inverse (getPlacementMatrix()) * glm::vec4 (ray.origin, 1.0f);
    const glm::vec3 p = glm::vec3 (q) / q.w;
    // Points on the edges count as inside. The negated form also makes a NaN coordinate a miss,
    // since each comparison with NaN is false.
    if (! (p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f))
        return false;
    hit = p;
    return true;
}

} // namespace vimor
