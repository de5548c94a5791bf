// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <glm/mat4x4.hpp>

#include <array>

namespace graphics
{
/**
    Process-wide constant transforms and limits shared by the cameras, lights and shaders: built
    on first use, in single precision, and never changed.

    @code
    const glm::mat4& view = graphics::standardTransforms::getCubeFaceRotations()[5];   // negativeZ: the identity
    @endcode
*/
namespace standardTransforms
{
/** The rotation of each cube face, in the order positiveX, negativeX, positiveY, negativeY,
    positiveZ, negativeZ: -pi/2 about y; +pi/2 about y; -pi/2 about x then pi about z; +pi/2
    about x then pi about z; pi about y; the identity. Single-precision cosines and sines leave
    their residues (about 4.4e-8 and 8.7e-8) where exact values would be 0. */
const std::array<glm::mat4, 6>& getCubeFaceRotations();
/** Maps x and y from [-1, 1] to [0, 1] with y reversed, z unchanged. */
const glm::mat4& getTextureSpaceMatrix();
/** The inverse of getTextureSpaceMatrix. */
const glm::mat4& getInverseTextureSpaceMatrix();
/** The names of the standard vertex attributes, in alphabetical order. */
const std::array<const char*, 13>& getStandardAttributeNames();

/** The smallest field of view of a perspective frustum: 10 degrees, in radians. */
constexpr double minimumFieldOfView = 0.17453292519943295;
/** The largest field of view of a perspective frustum: 170 degrees, in radians. */
constexpr double maximumFieldOfView = 2.9670597283903604;
} // namespace standardTransforms

} // namespace graphics
