// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <glm/mat4x4.hpp>

namespace vimor
{
class Geometry;

/** An object that is hit-tested against a geometry placed by a matrix (a camera's helper mesh,
    for example). */
class GeometryBasedHitTestable
{
public:
    virtual ~GeometryBasedHitTestable() = default;
    /** The geometry to test against, placed by matrix; null when there is none. */
    virtual Geometry* getHitTestGeometry (glm::mat4& matrix) = 0;
};

} // namespace vimor
