// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Plugins/Standard/2dLayers/ViewingClass.h"

#include <glm/vec3.hpp>

namespace vimor
{
class Ellipse;
struct Ray3d;

/**
    The texture base of every 2D mask kind: its shader's computeMask gives the mask value k and
    the texture is the opaque grey (k, k, k, 1), or 1 − k when inverse is set. A mask owns one
    as a member and copies into it what the shader needs each frame.
*/
class MaskTexture : public Texture
{
    /** Declares inverse. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MaskTexture, Texture);
    /** Not inverted. */
    MaskTexture();

    /** Whether the value is 1 − k. */
    qel::Boolean inverse;

protected:
    /** A mask texture of a subclass's class. */
    explicit MaskTexture (qel::Class* cls);
};

/** Whether the ray's origin, on the canvas plane, lies inside ellipse; hit is then that point in
    the ellipse's unit-disc coordinates (masks drawn within an ellipse hit-test so). */
bool hitTestEllipse (const Ellipse& ellipse, const Ray3d& ray, glm::vec3& hit);

} // namespace vimor
