// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/Mask.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/NamedClasses.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <algorithm>
#include <utility>

namespace vimor
{
void MaskBlendingMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("add", add);
    cls.addValue ("remove", remove);
    cls.addValue ("multiply", multiply);
    cls.addValue ("replace", replace);
}

BlendingMode::Value MaskBlendingMode::toBlendingMode (int value) noexcept
{
    switch (value)
    {
        case add: return BlendingMode::linearDodge;
        case remove: return BlendingMode::subtract;
        case multiply: return BlendingMode::multiply;
        default: return BlendingMode::replace;
    }
}

//==============================================================================
void Mask::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"2D Mask\"");
    c.attribute ("keepNameInFriendlyNames", "True");
    c.attribute ("mainValue", "\"opacity\"");
    c.attribute ("secondValue", "\"blendingMode\"");
}

void Mask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Mask::resolution, "InheritableImageResolution", "resolution", { { "advanced", "True" } });
    c.variable (&Mask::blendingMode, "MaskBlendingMode", "blendingMode", { { "advanced", "True" } });
    c.variable (&Mask::opacity, "Percentage", "opacity", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&Mask::inverse, "Boolean", "inverse");
}

Mask::Mask()
{
    qel::parentDeclaredMembers (*this);
}

void Mask::collectUsedElements (HelpersHost& host)
{
    host.helper (this);
}

bool Mask::isReady()
{
    return true;
}

void Mask::renderMask (GraphicsRenderer& renderer, const LayerModifierInput& input)
{
    auto* texture = updateMaskTexture (input);
    if (texture == nullptr)
        return;
    renderer.pushBlendingMode (MaskBlendingMode::toBlendingMode (blendingMode.getValue()));
    renderer.renderTexture (texture, (float) opacity.getValue());
    renderer.popBlendingMode();
}

int Mask::getMultiSampling()
{
    return 1;
}

Texture* Mask::updateMaskTexture (const LayerModifierInput& input)
{
    auto* texture = getMaskTexture (input);
    lastMaskTexture.set (texture, true);
    return texture;
}

void Mask::updateResolution()
{
    Element* owner = getParentElement();
    while (dynamic_cast<Mask*> (owner) != nullptr)
        owner = owner->getParentElement();
    Canvas* canvas = nullptr;
    juce::String label;
    if (auto* modifier = dynamic_cast<LayerModifier*> (owner))
        canvas = findParentCanvas (*modifier, label);
    else if (isContentArea (owner))
    {
        canvas = dynamic_cast<Canvas*> (owner);
        label = "Content Area";
    }
    resolution.inheritFromCanvas (label + " Resolution", canvas);
    canvasSize = canvas != nullptr ? canvas->getSize() : glm::vec2 (0.0f);
}

std::int64_t Mask::computeOwnerContentVersion()
{
    constexpr std::uint32_t computing = 0xf000;
    if (hasFlag (computing))
        return 1;
    setFlag (computing);
    Renderable* owner = nullptr;
    for (auto* o = getParent(); o != nullptr && owner == nullptr; o = o->getParent())
        owner = dynamic_cast<Renderable*> (o);
    std::int64_t version = 0;
    if (owner != nullptr)
        version = owner->getContentVersion();
    else
        version = getFrameNumber();
    clearFlag (computing);
    return version;
}

std::uint32_t Mask::getDisplayColour() const
{
    return 0xff788cffu;
}

void Mask::accept (ElementVisitor& visitor)
{
    visitor.visitMask (*this);
}

bool Mask::isFrameProfiled() const
{
    return true;
}

void Mask::preUpdate (FrameInformation& frame)
{
    updateResolution();
    AnnotatedElement::preUpdate (frame);
}

bool Mask::preload()
{
    updateResolution();
    return true;
}

glm::vec2 Mask::getSize() const
{
    if (canvasSize == glm::vec2 (0.0f))
        const_cast<Mask*> (this)->updateResolution();
    return canvasSize;
}

glm::vec2 Mask::getResolution() const
{
    auto size = resolution.getSize();
    if (size.x == 0 || size.y == 0)
    {
        const_cast<Mask*> (this)->updateResolution();
        size = resolution.getSize();
    }
    return { (float) size.x, (float) size.y };
}

Canvas* Mask::getCanvasOf (qel::Object*)
{
    return this;
}

Canvas* Mask::getCanvasOfDescendant (qel::Object*)
{
    return this;
}

//==============================================================================
void computeMasksBounds (BoundingBox2d& box, qel::ObjectOwnedVector& masks)
{
    box = BoundingBox2d (true);
    bool first = true;
    for (auto* element : masks.getElements())
    {
        auto* mask = dynamic_cast<Mask*> (element);
        if (mask == nullptr || ! isActivationOn (*mask) || ! mask->hasBoundingBox())
            continue;
        const BoundingBox2d b (mask->getBoundingBox());
        if (std::exchange (first, false))
        {
            box = b;
            continue;
        }
        switch (mask->blendingMode.get())
        {
            case MaskBlendingMode::add: box.extendWithBox (b); break;
            case MaskBlendingMode::multiply: box.intersect (b); break;
            case MaskBlendingMode::replace: box = b; break;
            case MaskBlendingMode::remove: box.subtract (b); break;
            default: break;
        }
    }
}

//==============================================================================
MaskRenderer::MaskRenderer()
{
    fullMask.opacity.setValue (1.0);
}

Texture* MaskRenderer::combineMasks (const LayerModifierInput& input, qel::ObjectOwnedVector& masks, double x)
{
    Mask* single = nullptr;
    int active = 0;
    for (auto* element : masks.getElements())
        if (auto* mask = dynamic_cast<Mask*> (element); mask != nullptr && isActivationOn (*mask))
        {
            single = mask;
            ++active;
        }
    const auto useFull = [this] (double value) {
        fullMask.opacity.setValue (std::clamp (value, 0.0, 1.0));
        return &fullMask;
    };
    if (active == 0)
        return useFull (x);

    const double intensity = x;
    Texture* r = nullptr;
    bool drawn = true;
    if (active == 1 && single->getClass() != nullptr && single->getClass()->getName() != "PolygonalMask")
    {
        const auto mode = single->blendingMode.get();
        if (single->isReady() && (mode == MaskBlendingMode::add || mode == MaskBlendingMode::replace))
        {
            r = single->updateMaskTexture (input);
            x *= single->opacity.getValue();
            drawn = false;
        }
        else if (mode == MaskBlendingMode::remove || mode == MaskBlendingMode::multiply)
            return useFull (x);
    }
    if (drawn)
    {
        const glm::vec2 resolution = input.canvas != nullptr ? input.canvas->getResolution() : glm::vec2 (0.0f);
        r = renderMasks ({ (int) resolution.x, (int) resolution.y }, input, masks);
    }
    if (r == nullptr)
        return useFull (intensity);
    normalizeMask.maskTexture.set (r, true);
    normalizeMask.opacity.setValue (std::clamp (x, 0.0, 1.0));
    normalizeMask.invert.setValue (false);
    return &normalizeMask;
}

Texture* MaskRenderer::renderMasks (glm::ivec2 size, const LayerModifierInput& input, qel::ObjectOwnedVector& masks)
{
    auto& parameters = getParameters();
    if (parameters.renderTargets.size() == 0)
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::grayscale, graphics::PixelType::clamped8Bits, true,
                                         true, graphics::CubeFace::positiveX);
    setResolution (size.x, size.y);
    int samples = 1;
    std::int64_t stamp = (std::int64_t) masks.getNumChanges();
    for (auto* element : masks.getElements())
        if (auto* mask = dynamic_cast<Mask*> (element); mask != nullptr && isActivationOn (*mask))
        {
            samples = std::max (samples, mask->getMultiSampling());
            stamp += mask->getContentVersion() + 166451;
        }
    if (parameters.multiSampling.getValue() != samples)
        parameters.multiSampling.setValue (samples);
    stamp += (std::int64_t) parameters.getNumChanges();

    if (stamp != getLastRenderStamp())
    {
        if (! prepareFrameBuffer())
            return nullptr;
        beginRender ({ 0, 0, 0, 0 }, false);
        for (auto* element : masks.getElements())
            if (auto* mask = dynamic_cast<Mask*> (element); mask != nullptr && isActivationOn (*mask))
            {
                ElementUpdateScope profiled (*mask);
                mask->renderMask (*getRenderer(), input);
            }
        finishRender (stamp);
    }
    else
        for (auto* element : masks.getElements())
            if (auto* mask = dynamic_cast<Mask*> (element))
                mask->frameProfileRendered.setValue (false);
    return getOutputs().empty() ? nullptr : getOutputs().front().get();
}

} // namespace vimor
