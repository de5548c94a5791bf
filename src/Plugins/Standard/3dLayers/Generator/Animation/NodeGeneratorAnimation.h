// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
class Geometry;

/**
    An animation that a node generator applies to the geometry it hands out: every frame the
    generator's geometry goes in and the geometry to draw comes out.

    @code
    if (auto* animated = animation->animateGeometry (geometry))
        geometry = animated;
    @endcode
*/
class NodeGeneratorAnimation : public Element
{
    QEL_OBJECT (NodeGeneratorAnimation, Element)

public:
    /** The geometry to draw instead of input; input itself when the animation does not apply. */
    virtual Geometry* animateGeometry (Geometry* input) = 0;

protected:
    /** Only concrete animations are made. */
    NodeGeneratorAnimation() = default;
};

} // namespace vimor
