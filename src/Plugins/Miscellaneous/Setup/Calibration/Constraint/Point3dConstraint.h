// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/AtomicConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"

#include <glm/vec3.hpp>

namespace vimor
{
/**
    The base of the constraints about one calibration point, a PointLocator of the stage. It is
    valid once surfacePoint names a point (and its weight is above 0), and its cost terms carry the
    point from its local position to the world: the point, then the placement of each placed
    element above it, nearest first (option false), then what the subclass adds
    (buildProjectorCostTerms), then the constraint.

    @code
    constraint->surfacePoint.set (locator, true);
    vimor::CostTermList terms;
    juce::String message;
    constraint->buildCostTerms (terms, message);   // locator, its placements, ..., constraint
    @endcode
*/
class Point3dConstraint : public AtomicConstraint
{
    /** Declares surfacePoint. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Point3dConstraint, AtomicConstraint);
    /** No point. */
    Point3dConstraint();

    //==============================================================================
    // Point constraint operations, in slot order

    /** The point the measurement is about: surfacePoint's target; null. */
    virtual PointLocator* getCalibrationPoint();
    /** Stores a measured world position of the point. */
    virtual void setWorldPosition (const glm::vec3& position) = 0;
    /** Appends the terms that carry the world point to where it was measured; nothing (true) here. */
    virtual bool buildProjectorCostTerms (CostTermList& terms, juce::String& message);

    //==============================================================================
    /** surfacePoint set and weight above 0. */
    bool isValid() override;
    /** The point's terms: false with "Could not find calibration point" without a point, false
        when buildProjectorCostTerms fails (the terms appended so far stay). */
    bool buildCostTerms (CostTermList& terms, juce::String& message) override;

    /** The point's friendly name when surfacePoint is set; else the element's. */
    juce::String getDefaultLabel() const override;
    /** The element's dependencies and surfacePoint. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** Creates the label helper (20-pixel text). */
    bool preload() override;
    /** Releases the label helper. */
    void unload() override;

    /** The label helper made at preload, for helper drawing; empty while not loaded. */
    qel::ObjectReference& getLabelHelper() noexcept { return labelHelper; }

    /** The calibration point. */
    qel::WeakPointer<PointLocator> surfacePoint;

private:
    qel::ObjectReference labelHelper;
};

} // namespace vimor
