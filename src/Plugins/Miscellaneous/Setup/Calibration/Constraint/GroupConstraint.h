// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Project/Stage/PlacementsState.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationConstraint.h"

namespace vimor
{
/**
    A node of the constraint tree: it owns child constraints and combines them. It is valid when
    every child is (active or not; its own weight is not tested), its error is the weighted mean
    of its active, valid children's errors, and it collects their cost functions and helpers.

    @code
    group->constraints.append (mapping, true);
    if (group->updateError())   // the children first, then the mean
        use (group->getError()->getValue());
    @endcode
*/
class GroupConstraint : public CalibrationConstraint
{
    /** Declares constraints. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupConstraint, CalibrationConstraint);
    /** No children, with its errors as positive reals. */
    GroupConstraint();

    /** Not valid: -1 and false, the children untouched. Otherwise updateError on every child, then
        the mean; true. */
    bool updateError() override;
    /** Every child valid (an empty group is). */
    bool isValid() override;
    /** The error updateError would write (-1 and false when not valid), worked out without
        writing any error value: the group's and its children's stay as they are, and plain
        projection constraints leave their stages' world matrices as they are (see
        StageUpdateBatch). For an evaluation nobody sees, such as a candidate an optimiser
        replaces before anyone could. */
    bool previewError (double& error);
    /** constraint as a group whose update is this class's own (a group, video projector or
        state constraint, not a class derived from them); null otherwise. */
    static GroupConstraint* asPlainGroup (CalibrationConstraint& constraint);
    /** Not valid: false with "Constraint " + name + " is not valid". Otherwise addCostFunctions of
        each active child in order, stopping at the first that fails (its text stands). */
    bool addCostFunctions (CeresProblemBuilder& builder, std::vector<ceres::CostFunction*>& costFunctions, juce::String& message) override;
    /** addHelpers of each active child, then the group itself. */
    void addHelpers (HelpersHost& host) override;
    /** The weighted mean of the stored errors of the active, valid children: a child group with an
        active child counts with all its n children (n × error × weight), other children once
        (error × weight); the weights are not in the divisor. 0 when nothing counts. */
    double computeError() override;

    /** Whether child's activation is active. */
    static bool isActive (const CalibrationConstraint& child);

    /** The child constraints. */
    qel::OwnedVector<CalibrationConstraint> constraints;

private:
    /** updateError of a group found valid: the children's errors, then the mean. */
    void updateValidGroupError();
    /** previewError of a group found valid. */
    double previewValidGroupError();
    /** computeError's mean; childrenValid skips asking each child again. */
    double computeMean (bool childrenValid);
};

/**
    A group of measurements made on one video projector: the projection and pattern constraints
    below it are measured on videoProjector. Not valid without one.
*/
class VideoProjectorConstraint : public GroupConstraint
{
    /** Declares videoProjector. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VideoProjectorConstraint, GroupConstraint);
    /** No projector. */
    VideoProjectorConstraint();

    /** videoProjector set and every child valid. */
    bool isValid() override;

    /** The nearest video projector constraint above object (its parent first); null. */
    static VideoProjectorConstraint* findAbove (const qel::Object& object);

    /** The projector the measurements below were made on. */
    qel::WeakPointer<VideoProjector> videoProjector;
};

/**
    A group of measurements made while the stage stood in other placements: as state projection
    constraints are added, the placement states of their points' placed elements are captured into
    placementsState, once per element (the first capture stays).
*/
class StateConstraint : public GroupConstraint
{
    /** Declares placementsState. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StateConstraint, GroupConstraint);
    /** Nothing captured. */
    StateConstraint();

    /** A change of constraints captures the states of the new state projection constraints'
        points; then the element's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The nearest state constraint above object (its parent first); null. */
    static StateConstraint* findAbove (const qel::Object& object);

    /** The placements as they stood for the measurements below. */
    PlacementsState placementsState;
};

} // namespace vimor
