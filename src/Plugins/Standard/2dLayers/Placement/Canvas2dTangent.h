// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

namespace vimor
{
/**
    The two handles of a point along one direction, as offsets from the point on its canvas.
    While linked they stay opposite: writing one handle sets the other to its negation, and
    switching linked on makes them symmetric at once.

    @code
    tangent.positive.setVector ({ 0.1f, 0.0f });   // negative becomes (-0.1, 0) while linked
    @endcode
*/
class Canvas2dTangent : public qel::Object
{
    /** Declares negative, positive and linked (default True). */
    VIMOR_OBJECT_DECLARING_VARIABLES (Canvas2dTangent, qel::Object);

    /** Both handles at (0, 0), linked. */
    Canvas2dTangent();

    /** Keeps linked handles opposite (see the class comment); its own writes do not re-enter. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True: a handle's change is recorded with the other. */
    bool recordsChangesAsWhole() const override;
    /** 4. */
    int getNumComponents() const override;
    /** positive.x, positive.y, negative.x, negative.y for 0 to 3. */
    qel::Object* getComponent (int index) const override;

    /** The handle towards the previous column or row. */
    Canvas2dPosition negative;
    /** The handle towards the next column or row. */
    Canvas2dPosition positive;
    /** Whether the handles stay opposite. */
    qel::Boolean linked { true };

private:
    bool linking = false;
};

/**
    A grid point with a horizontal and a vertical tangent: the control points of the Bézier-patch
    placement, each passing its positive handles to the cells right of and below it and its
    negative handles to those left of and above it.
*/
class PointWithTangents2d : public Canvas2dPosition
{
    /** Declares horizontal and vertical. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PointWithTangents2d, Canvas2dPosition);

    /** At (0, 0) with both tangents at (0, 0), linked. */
    PointWithTangents2d();

    /** 10. */
    int getNumComponents() const override;
    /** x, y, then the four of horizontal, then the four of vertical. */
    qel::Object* getComponent (int index) const override;

    /** The handles along the grid's rows (content x). */
    Canvas2dTangent horizontal;
    /** The handles along the grid's columns (content y). */
    Canvas2dTangent vertical;
};

} // namespace vimor
