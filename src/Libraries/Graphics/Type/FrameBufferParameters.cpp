// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/FrameBufferParameters.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace graphics
{
// Fills the record that describes a frame buffer and answers questions about its depth targets.
// The two typed add methods each create a target, hand it to the owned vector and return it, while
// addRenderTargetForPixelFormat unpacks a pixel format and delegates to one of them. The depth
// queries read the vector afresh on each call, so they reflect targets appended since the last
// one.
void FrameBufferParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FrameBufferParameters::width, "PositiveInteger", "width", { { "default", "1920" } });
    c.variable (&FrameBufferParameters::height, "PositiveInteger", "height", { { "default", "1080" } });
    c.variable (&FrameBufferParameters::multiSampling, "MultiSamplingQuality", "multiSampling", { { "default", "1" } });
    c.variable (&FrameBufferParameters::enableMipMapping, "Boolean", "enableMipMapping");
    c.variable (&FrameBufferParameters::generateMipmaps, "Boolean", "generateMipmaps");
    c.variable (&FrameBufferParameters::renderTargets, "OwnedVector(RenderTargetParameters)", "renderTargets");
}

FrameBufferParameters::FrameBufferParameters (int widthValue, int heightValue, int multiSamplingValue, bool enableMipMappingValue)
    : Object (staticMetaClass), width (widthValue), height (heightValue), enableMipMapping (enableMipMappingValue)
{
    qel::parentDeclaredMembers (*this);
    // Changes of a target reach the parameters through the vector.
    renderTargets.setFlag (flagPropagateChildrenChanges);
    // Set in the body because the initialiser list leaves this member out; generateMipmaps has no
    // parameter and keeps its in-class true.
    multiSampling.setValue (multiSamplingValue, true);
}

ColorRenderTargetParameters* FrameBufferParameters::addColorRenderTarget (RenderTargetType::Value targetType, PixelComponents::Value components, PixelType::Value type,
                                                                          bool premultipliedAlpha, bool bottomToTop, CubeFace::Value face)
{
    auto* target = new ColorRenderTargetParameters (targetType, components, type, premultipliedAlpha, bottomToTop, face);
    // The vector owns the target from here on, so callers may configure the returned pointer but
    // must not delete it.
    renderTargets.append (target, true);
    return target;
}

DepthRenderTargetParameters* FrameBufferParameters::addDepthRenderTarget (RenderTargetType::Value targetType, DepthPixelType::Value depthType, bool bottomToTop, CubeFace::Value face)
{
    auto* target = new DepthRenderTargetParameters (targetType, depthType, bottomToTop, face);
    renderTargets.append (target, true);
    return target;
}

RenderTargetParameters* FrameBufferParameters::addRenderTargetForPixelFormat (RenderTargetType::Value targetType, const PixelFormat& format, CubeFace::Value face)
{
    const bool bottomToTop = format.hasFlag (PixelFormat::bottomToTop);
    // The colour space alone decides the kind of target. The depth branch drops the premultiplied
    // flag, which a depth target has no parameter for.
    if (format.getColorSpace() == PixelColorSpace::depth)
        return addDepthRenderTarget (targetType, toDepthPixelType (format.getComponentType()), bottomToTop, face);
    return addColorRenderTarget (targetType, toPixelComponents (format.getColorSpace()), toPixelType (format.getComponentType()),
                                 format.hasFlag (PixelFormat::premultipliedAlpha), bottomToTop, face);
}

bool FrameBufferParameters::hasDepthRenderTarget() const
{
    // Null elements are skipped, and the search ends at the first depth target.
    for (int i = 0; i < renderTargets.size(); ++i)
        if (auto* target = renderTargets.getElement (i); target != nullptr && qel::isKindOf<DepthRenderTargetParameters> (target))
            return true;
    return false;
}

bool FrameBufferParameters::isDepthOnly() const
{
    // The size test comes first, so element 0 is not read from an empty vector. One depth target
    // gives true; depth plus colour gives false.
    return renderTargets.size() == 1 && renderTargets.getElement (0) != nullptr && qel::isKindOf<DepthRenderTargetParameters> (renderTargets.getElement (0));
}

} // namespace graphics
