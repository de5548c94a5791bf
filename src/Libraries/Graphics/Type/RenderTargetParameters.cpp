// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/RenderTargetParameters.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace graphics
{
// Describes the targets that rendering draws into, as a common base with a colour and a depth
// variant. The base holds the kind of target, row order, cube face and mipmap level, and compares
// two descriptions variable by variable. Each variant adds its own pixel settings and turns them,
// together with the row order, into a PixelFormat. The order of the declarations matters, because
// the comparison skips the cube face by its index.
void RenderTargetParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RenderTargetParameters::targetType, "RenderTargetType", "targetType");
    c.variable (&RenderTargetParameters::bottomToTop, "Boolean", "bottomToTop", { { "default", "True" } });
    c.variable (&RenderTargetParameters::face, "CubeFace", "face");
    c.variable (&RenderTargetParameters::mipmapLevel, "Integer", "mipmapLevel");
}

RenderTargetParameters::RenderTargetParameters (qel::Class* cls, RenderTargetType::Value targetTypeValue, bool bottomToTopValue, CubeFace::Value faceValue, int mipmapLevelValue)
    : Object (cls), targetType (targetTypeValue), bottomToTop (bottomToTopValue), face (faceValue), mipmapLevel (mipmapLevelValue)
{
    // The members of a derived class do not exist yet while this body runs, so the derived
    // constructors make the same call again for theirs.
    qel::parentDeclaredMembers (*this);
}

bool RenderTargetParameters::equals (const qel::Object& other) const
{
    if (&other == this)
        return true;
    // Past this test both objects have the same class, so index i means the same variable in each
    // and one count serves for both.
    if (getClass() != other.getClass())
        return false;

    // The cube face plays no part: a target is the same whichever face it draws into.
    const int faceIndex = 2;
    const int count = getNumVariables();
    for (int i = 0; i < count; ++i)
    {
        if (i == faceIndex)
            continue;
        auto* mine = getVariable (i);
        auto* theirs = other.getVariable (i);
        // If either variable is null, the two match only when both are; otherwise their own equals
        // decides.
        if (mine == nullptr || theirs == nullptr ? mine != theirs : ! mine->equals (*theirs))
            return false;
    }
    return true;
}

//==============================================================================
void ColorRenderTargetParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ColorRenderTargetParameters::components, "PixelComponents", "components");
    c.variable (&ColorRenderTargetParameters::type, "PixelType", "type");
    c.variable (&ColorRenderTargetParameters::premultipliedAlpha, "Boolean", "premultipliedAlpha", { { "default", "True" } });
}

// The values for row order and premultiplied alpha agree with the defaults in the declarations;
// change them together.
ColorRenderTargetParameters::ColorRenderTargetParameters()
    : ColorRenderTargetParameters (RenderTargetType::buffer, PixelComponents::color, PixelType::clamped8Bits, true, true, CubeFace::positiveX)
{
}

ColorRenderTargetParameters::ColorRenderTargetParameters (RenderTargetType::Value targetTypeValue, PixelComponents::Value componentsValue, PixelType::Value typeValue,
                                                          bool premultipliedAlphaValue, bool bottomToTopValue, CubeFace::Value faceValue)
    : RenderTargetParameters (staticMetaClass, targetTypeValue, bottomToTopValue, faceValue, 0),
      components (componentsValue),
      type (typeValue),
      premultipliedAlpha (premultipliedAlphaValue)
{
    qel::parentDeclaredMembers (*this);
}

PixelFormat ColorRenderTargetParameters::getPixelFormat() const
{
    // The defaults give 4 | 1 = 5. Premultiplied alpha is flagged whether or not the chosen
    // components include alpha.
    const int flags = (bottomToTop.getValue() ? PixelFormat::bottomToTop : 0) | (premultipliedAlpha.getValue() ? PixelFormat::premultipliedAlpha : 0);
    // Built anew on each call, so a format obtained earlier does not follow later changes. Target
    // type, face and mipmap level do not enter it.
    return PixelFormat (toPixelColorSpace (components.getValue()), flags, PixelSubSampling::none, toBufferComponentType (type.getValue()), PixelCompression::none);
}

//==============================================================================
void DepthRenderTargetParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DepthRenderTargetParameters::type, "DepthPixelType", "type", { { "default", "\"clamped24Bits\"" } });
}

// clamped24Bits also stands as the declared default of type, so the two must stay in step.
DepthRenderTargetParameters::DepthRenderTargetParameters()
    : DepthRenderTargetParameters (RenderTargetType::buffer, DepthPixelType::clamped24Bits, true, CubeFace::positiveX)
{
}

DepthRenderTargetParameters::DepthRenderTargetParameters (RenderTargetType::Value targetTypeValue, DepthPixelType::Value depthType, bool bottomToTopValue, CubeFace::Value faceValue)
    : RenderTargetParameters (staticMetaClass, targetTypeValue, bottomToTopValue, faceValue, 0), type (depthType)
{
    qel::parentDeclaredMembers (*this);
}

PixelFormat DepthRenderTargetParameters::getPixelFormat() const
{
    // Depth has no alpha, so row order is the only flag: 4 or 0.
    const int flags = bottomToTop.getValue() ? PixelFormat::bottomToTop : 0;
    return PixelFormat (PixelColorSpace::depth, flags, PixelSubSampling::none, toDepthBufferComponentType (type.getValue()), PixelCompression::none);
}

} // namespace graphics
