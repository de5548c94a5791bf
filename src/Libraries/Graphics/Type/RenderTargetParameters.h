// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What a frame buffer's colour and depth attachments are: records that convert to and from
// pixel formats.
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Graphics/Type/PixelFormat.h"

namespace graphics
{
/**
    A render target of a frame buffer: how it is attached, the row order, the cube face and the
    mipmap level drawn into. Two records compare equal whatever their cube faces.
*/
class RenderTargetParameters : public qel::Object
{
    QEL_OBJECT (RenderTargetParameters, qel::Object)

public:
    /** Declares targetType, bottomToTop (default True), face and mipmapLevel. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The pixel format of the target's storage. */
    virtual PixelFormat getPixelFormat() const = 0;

    /** True for the same object; false for another class; otherwise every variable but the cube
        face equal, in declaration order. */
    bool equals (const qel::Object& other) const override;

    /** What the target is attached as. */
    RenderTargetType targetType;
    /** Rows are stored bottom to top. */
    qel::Boolean bottomToTop { true };
    /** The cube face drawn into, for cube-map targets. */
    CubeFace face;
    /** The mipmap level drawn into. */
    qel::Integer mipmapLevel;

protected:
    /** A target of the given class. */
    RenderTargetParameters (qel::Class* cls, RenderTargetType::Value targetType, bool bottomToTop, CubeFace::Value face, int mipmapLevel);
};

/** A colour attachment: its components, component type and whether colours are premultiplied. */
class ColorRenderTargetParameters : public RenderTargetParameters
{
    QEL_OBJECT (ColorRenderTargetParameters, RenderTargetParameters)

public:
    /** Declares components, type and premultipliedAlpha (default True). */
    static void declareVariables (qel::DeclarationContext& c);

    /** A premultiplied, bottom-to-top 8-bit colour buffer on the positive X face, level 0. */
    ColorRenderTargetParameters();
    /** The given target, mipmap level 0. */
    ColorRenderTargetParameters (RenderTargetType::Value targetType, PixelComponents::Value components, PixelType::Value type, bool premultipliedAlpha,
                                 bool bottomToTop, CubeFace::Value face);

    /** The colour space of the components, flags bottomToTop and premultipliedAlpha, no
        subsampling, the component type of the pixel type, no compression. */
    PixelFormat getPixelFormat() const override;

    /** The components stored. */
    PixelComponents components;
    /** The component type. */
    PixelType type;
    /** Colours are premultiplied by alpha. */
    qel::Boolean premultipliedAlpha { true };
};

/** A depth attachment and its component type. */
class DepthRenderTargetParameters : public RenderTargetParameters
{
    QEL_OBJECT (DepthRenderTargetParameters, RenderTargetParameters)

public:
    /** Declares type (default clamped24Bits). */
    static void declareVariables (qel::DeclarationContext& c);

    /** A bottom-to-top 24-bit depth buffer on the positive X face, level 0. */
    DepthRenderTargetParameters();
    /** The given target, mipmap level 0. */
    DepthRenderTargetParameters (RenderTargetType::Value targetType, DepthPixelType::Value depthType, bool bottomToTop, CubeFace::Value face);

    /** The depth colour space, flag bottomToTop, no subsampling, the component type of the depth
        type, no compression. */
    PixelFormat getPixelFormat() const override;

    /** The depth component type. */
    DepthPixelType type { DepthPixelType::clamped24Bits };
};

} // namespace graphics
