// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/Graphics/Type/Matrix4d.h"

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/**
    What travels beside a texture node to give, for each point of its image, the depth and the
    view-space position of what was rendered there. The two projection matrices stay uniforms, so
    a new camera does not change the composed program.
*/
class DepthMap : public qel::Object
{
    QEL_OBJECT (DepthMap, qel::Object)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares projectionMatrix and inverseProjectionMatrix. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The projection the depth was rendered with. */
    graphics::Matrix4d projectionMatrix;
    /** Its inverse, set together with it. */
    graphics::Matrix4d inverseProjectionMatrix;

protected:
    /** A map of the given class with identity matrices. */
    explicit DepthMap (qel::Class* cls);
};

/** The depth map of nothing: empty, depth 0 before projection and normal (0, 0, 1). */
class EmptyDepthMap : public DepthMap
{
    QEL_OBJECT (EmptyDepthMap, DepthMap)

public:
    /** Declares the shader structure. */
    static void declareAttributes (qel::DeclarationContext& c);
    EmptyDepthMap() : DepthMap (staticMetaClass) {}

    /** One empty depth map for every draw without depth: made again when the classes were
        registered anew (a reloaded component), kept for the life of the process otherwise. */
    static DepthMap& getShared();
};

/** The depth map of a 2D depth texture, read bottom row first, stored depth in [0, 1]. */
class Sampler2dDepthMap : public DepthMap
{
    QEL_OBJECT (Sampler2dDepthMap, DepthMap)

public:
    /** Declares the shader structure. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares sampler and resolution. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No texture, resolution 0 by 0. */
    Sampler2dDepthMap();

    /** Reads buffer: when it is not null the resolution becomes its size; the sampler refers to
        it in every case. Notifies. */
    void setPixelBuffer (graphics::Pixel2dBuffer* buffer);

    /** The depth texture. */
    graphics::Sampler2d sampler;
    /** Its size, the texel grid of the normals from depth. */
    qel::PixelSize resolution;
};

} // namespace vimor
