// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"

namespace vimor
{
class ClippingDistanceInterval;

/**
    The depth-of-field values of a camera: the distance of sharp focus, the depth of the sharp
    region and of the two fades. In a camera they follow the placement's distance (or the
    distance from its position to its target) unless overridden; where automatic (a depth of field
    modifier), they copy the composition's current camera.

    @code
    camera.focusParameters.distance.getValue();   // 3.5 with the default orbit placement
    @endcode
*/
class FocusParameters : public qel::Object, public qel::View
{
    QEL_OBJECT (FocusParameters, qel::Object)

public:
    /** Declares automatic, overridePlacementDistance, distance, focalRegion, nearTransition,
        farTransition and targetPlacement. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Automatic, distance 3, region 6, transitions 3. */
    FocusParameters();
    /** Stops observing. */
    ~FocusParameters() override;

    /** Without automatic clipping: keeps distance within [near, far] of the interval. */
    void clampToClippingDistances (const ClippingDistanceInterval& interval);
    /** While automatic: copies the four values of the current camera of the composition that
        owns these parameters (unrecorded). */
    void updateFromCurrentCamera();
    /** Points targetPlacement at a placement holder (an owned pointer) and observes it. */
    void setTargetPlacement (qel::Object* holder);

    /** Follows the observed placement's distance; re-observes a replaced placement. */
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;
    /** Forgets an observed object that leaves. */
    void objectDeleted (qel::Object* object) override;
    /** Switching the override off takes the placement's distance again. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The editing rules of automatic focus and of a placement-driven distance. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** automatic is hidden in a camera, targetPlacement always, the transitions for a bokeh modifier. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Whether the values follow the composition's current camera. */
    qel::Boolean automatic { true };
    /** Whether distance is set by hand rather than by the placement. */
    qel::Boolean overridePlacementDistance { false };
    /** The distance of sharp focus. */
    qel::PositiveMeters distance { 3.0 };
    /** The depth of the sharp region. */
    qel::PositiveMeters focalRegion { 6.0 };
    /** The depth of the fade before it. */
    qel::PositiveMeters nearTransition { 3.0 };
    /** The depth of the fade after it. */
    qel::PositiveMeters farTransition { 3.0 };
    /** The placement holder the distance follows. */
    qel::ObjectWeakPointer targetPlacement;

private:
    qel::Object* observedHolder = nullptr;
    qel::Object* observedPlacement = nullptr;
    qel::Object* observedDistance = nullptr;
    qel::Object* observedPosition = nullptr;
    qel::Object* observedTarget = nullptr;

    void observe();
    void stopObserving();
    bool placementGivesDistance() const;
    void takeDistance();
};

} // namespace vimor
