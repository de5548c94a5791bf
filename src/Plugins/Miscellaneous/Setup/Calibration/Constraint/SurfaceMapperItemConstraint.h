// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationConstraint.h"
#include "Plugins/Miscellaneous/Setup/Mapper/SurfaceMapperItem.h"

namespace vimor
{
/**
    The points of a surface mapper item that carry calibration points should show, through the
    item's projector, at their output positions: the error is the mean distance in projector
    pixels over those points. It takes part in error-based optimisation only (a valid one adds no
    cost function).

    @code
    constraint->item.set (surfaceItem, true);
    constraint->updateError();   // -1 without surface or without a projector above the item
    @endcode
*/
class SurfaceMapperItemConstraint : public CalibrationConstraint
{
    /** Declares item. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SurfaceMapperItemConstraint, CalibrationConstraint);
    /** No item, its errors in pixels. */
    SurfaceMapperItemConstraint();

    /** item set, the item's surface set, a projector above the item, weight above 0. */
    bool isValid() override;
    /** Not valid: false with "Constraint " + name + " is not valid"; otherwise true, nothing added. */
    bool addCostFunctions (CeresProblemBuilder& builder, std::vector<ceres::CostFunction*>& costFunctions, juce::String& message) override;
    /** The mean pixel distance between each point's calibration point, taken in the surface's frame
        and projected through the item's projector, and the point's output; 0 when no point has a
        calibration point, -1 without surface or projector. */
    double computeError() override;

    /** The surface mapper item whose points were placed on the projector's output. */
    qel::WeakPointer<SurfaceMapperItem> item;
};

} // namespace vimor
