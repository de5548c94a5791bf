// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Quadrilateral.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/AtomicConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"

#include <glm/mat3x3.hpp>

namespace vimor
{
/**
    A pattern of points seen on a projector's output inside a quadrilateral: each point of the
    pattern locator, projected through the projector of the video projector constraint above, should
    fall where the quad's homography puts its pattern coordinates. Its error is the mean distance in
    projector pixels; it takes part in error-based optimisation only.

    @code
    pattern->pattern.set (locator, true);
    pattern->quad.setCorners ({ a, b, c, d });   // where the pattern's unit square was seen
    pattern->updateError();                      // -1 without a projector above
    @endcode
*/
class PatternConstraint : public AtomicConstraint
{
    /** Declares pattern and quad. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PatternConstraint, AtomicConstraint);
    /** No pattern, the quad on the unit square, its errors in pixels. */
    PatternConstraint();

    /** pattern set, a projector above (a video projector constraint with videoProjector set), and
        weight above 0. */
    bool isValid() override;
    /** The mean pixel distance between the pattern's projected points and their places in the
        quad; 0 for a pattern without points, -1 without pattern or projector. */
    double computeError() override;
    /** True. */
    bool canShowOnProjector() override;
    /** Nothing is shown: false. */
    bool showOnProjector() override;

    /** The homography of the unit square onto quad's corners (as stored), recomputed first when
        quad changed since the last call. */
    glm::mat3 getQuadHomography();
    /** Whether the homography waits to be recomputed. */
    bool isQuadHomographyDirty() const noexcept { return homographyDirty; }

    /** A change of quad marks the homography for recomputation; then the element's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The projector of the video projector constraint above, or null. */
    VideoProjector* findProjector() const;

    /** The pattern seen. */
    qel::WeakPointer<PatternLocator> pattern;
    /** Where the pattern's unit square was seen on the projector's output. */
    Quadrilateral quad;

private:
    glm::mat3 homography { 1.0f };
    bool homographyDirty = true;
};

} // namespace vimor
