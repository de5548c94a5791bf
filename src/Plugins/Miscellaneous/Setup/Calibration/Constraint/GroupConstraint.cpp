// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"

#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/Point3dConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraint.h"

#include <typeinfo>

namespace vimor
{
void GroupConstraint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupConstraint::constraints, "OwnedVector(CalibrationConstraint)", "constraints");
}

GroupConstraint::GroupConstraint()
{
    qel::parentDeclaredMembers (*this);
    createErrorValues (qel::findClassByName ("PositiveReal"));
}

bool GroupConstraint::isActive (const CalibrationConstraint& child)
{
    return child.activation.getValue() == qel::ActivationState::active;
}

namespace
{
/** Which children are groups, worked out once per class: the children of a pass are mostly of
    one class, and up a deep class chain that test costs more than the rest of a child's share. */
struct GroupClassTest
{
    const qel::Class* lastClass = nullptr;
    bool lastIsGroup = false;

    /** child as a group, or null. */
    GroupConstraint* asGroup (CalibrationConstraint& child)
    {
        const auto* cls = child.getClass();
        if (cls == nullptr || cls != lastClass)
        {
            lastIsGroup = qel::detail::rememberedCast<GroupConstraint> (child) != nullptr;
            lastClass = cls;
        }
        return lastIsGroup ? static_cast<GroupConstraint*> (&child) : nullptr;
    }
};

/** Adds a child's value at its weight to a mean: a group child counts once per child of its own,
    and not at all when none of them is active. */
void addWeightedShare (GroupConstraint* group, double value, double weight, double& sum, int& count)
{
    if (group == nullptr)
    {
        sum += value * weight;
        ++count;
        return;
    }
    bool anyActive = false;
    for (int j = 0; j < group->constraints.size() && ! anyActive; ++j)
        anyActive = group->constraints.get (j) != nullptr && GroupConstraint::isActive (*group->constraints.get (j));
    if (! anyActive)
        return;
    const int n = group->constraints.size();
    sum += n * value * weight;
    count += n;
}
} // namespace

bool GroupConstraint::updateError()
{
    // The children read placements nobody changes meanwhile: each stage is walked once.
    const StageUpdateBatch batch;
    if (! isValid())
    {
        writeError (getError(), -1.0);
        return false;
    }
    updateValidGroupError();
    return true;
}

void GroupConstraint::updateValidGroupError()
{
    // Every child was found valid with this group, and nothing below changes that while errors
    // are written: an atomic child's error is computed without asking again (a projection
    // constraint's validity looks for its projector), and so is a child group's, whose validity
    // was its children's. Whether a child is a group is worked out once per class, as in
    // computeMean; a group class of its own update (none here) is asked through it. Plain
    // projection constraints share their projector's look-ups, unless the batch is a preview's
    // (their errors then leave the stage as it is).
    GroupClassTest groups;
    auto* batch = StageUpdateBatch::getCurrent();
    const bool sharing = batch != nullptr && ! batch->isPreview();
    ProjectionConstraint::SharedProjection shared;
    for (int i = 0; i < constraints.size(); ++i)
        if (auto* child = constraints.get (i))
        {
            auto* group = groups.asGroup (*child);
            if (group != nullptr && asPlainGroup (*group) != nullptr)
                group->updateValidGroupError();
            else if (group != nullptr)
                child->updateError();
            else if (sharing && typeid (*child) == typeid (ProjectionConstraint))
                static_cast<ProjectionConstraint*> (child)->updateValidErrorSharing (shared);
            else
                child->updateValidError();
        }
    writeError (getError(), computeMean (true));
}

bool GroupConstraint::previewError (double& error)
{
    const StageUpdateBatch batch (true);
    if (! isValid())
    {
        error = -1.0;
        return false;
    }
    error = previewValidGroupError();
    return true;
}

GroupConstraint* GroupConstraint::asPlainGroup (CalibrationConstraint& constraint)
{
    const auto& type = typeid (constraint);
    return type == typeid (GroupConstraint) || type == typeid (VideoProjectorConstraint) || type == typeid (StateConstraint) ? static_cast<GroupConstraint*> (&constraint)
                                                                                                                             : nullptr;
}

double GroupConstraint::previewValidGroupError()
{
    // updateValidGroupError's children's errors and computeMean (true) in one pass, nothing
    // written: an active child's value is what its update would store (0 where it has no error
    // value to store it in); the inactive ones count for nothing.
    double sum = 0.0;
    int count = 0;
    GroupClassTest groups;
    for (int i = 0; i < constraints.size(); ++i)
    {
        auto* child = constraints.get (i);
        if (child == nullptr || ! isActive (*child))
            continue;
        auto* group = groups.asGroup (*child);
        auto* plainGroup = group != nullptr ? asPlainGroup (*group) : nullptr;
        auto* error = child->getError();
        double value = 0.0;
        if (plainGroup != nullptr)
            value = error != nullptr ? plainGroup->previewValidGroupError() : 0.0;
        else if (group != nullptr)
        {
            // A group class of its own update is asked through it.
            child->updateError();
            value = error != nullptr ? error->getValue() : 0.0;
        }
        else
            value = error != nullptr ? child->computeError() : 0.0;
        addWeightedShare (group, value, child->weight.getValue(), sum, count);
    }
    return count > 0 ? sum / count : 0.0;
}

bool GroupConstraint::isValid()
{
    // The plain projection constraints of the list look for their projector once.
    ProjectionConstraint::SharedValidity shared;
    for (int i = 0; i < constraints.size(); ++i)
        if (auto* child = constraints.get (i))
        {
            const bool valid = typeid (*child) == typeid (ProjectionConstraint) ? static_cast<ProjectionConstraint*> (child)->isValidSharing (shared) : child->isValid();
            if (! valid)
                return false;
        }
    return true;
}

bool GroupConstraint::addCostFunctions (CeresProblemBuilder& builder, std::vector<ceres::CostFunction*>& costFunctions, juce::String& message)
{
    if (! reportInvalidConstraint (message))
        return false;
    for (int i = 0; i < constraints.size(); ++i)
        if (auto* child = constraints.get (i); child != nullptr && isActive (*child))
            if (! child->addCostFunctions (builder, costFunctions, message))
                return false;
    return true;
}

void GroupConstraint::addHelpers (HelpersHost& host)
{
    for (int i = 0; i < constraints.size(); ++i)
        if (auto* child = constraints.get (i); child != nullptr && isActive (*child))
            child->addHelpers (host);
    CalibrationConstraint::addHelpers (host);
}

double GroupConstraint::computeError()
{
    return computeMean (false);
}

double GroupConstraint::computeMean (bool childrenValid)
{
    double sum = 0.0;
    int count = 0;
    GroupClassTest groups;
    for (int i = 0; i < constraints.size(); ++i)
    {
        auto* child = constraints.get (i);
        if (child == nullptr || ! isActive (*child) || (! childrenValid && ! child->isValid()))
            continue;
        const auto* error = child->getError();
        const double value = error != nullptr ? error->getValue() : 0.0;
        addWeightedShare (groups.asGroup (*child), value, child->weight.getValue(), sum, count);
    }
    return count > 0 ? sum / count : 0.0;
}

//==============================================================================
void VideoProjectorConstraint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoProjectorConstraint::videoProjector, "WeakPointer(VideoProjector)", "videoProjector");
}

VideoProjectorConstraint::VideoProjectorConstraint()
{
    qel::parentDeclaredMembers (*this);
}

bool VideoProjectorConstraint::isValid()
{
    return videoProjector.get() != nullptr && GroupConstraint::isValid();
}

VideoProjectorConstraint* VideoProjectorConstraint::findAbove (const qel::Object& object)
{
    return object.findParentOfClass<VideoProjectorConstraint>();
}

//==============================================================================
void StateConstraint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StateConstraint::placementsState, "PlacementsState", "placementsState");
}

StateConstraint::StateConstraint()
{
    qel::parentDeclaredMembers (*this);
}

StateConstraint* StateConstraint::findAbove (const qel::Object& object)
{
    return object.findParentOfClass<StateConstraint>();
}

void StateConstraint::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &constraints && constraints.size() > 0)
    {
        auto* stateProjection = qel::findClassByName ("StateProjectionConstraint");
        for (int i = 0; i < constraints.size() && stateProjection != nullptr; ++i)
        {
            auto* point = qel::dynamicCast<Point3dConstraint> (constraints.get (i));
            if (point == nullptr || ! point->getClass()->inheritsFrom (stateProjection))
                continue;
            if (auto* locator = point->surfacePoint.get())
                if (auto* placed = findPlacedElement (*locator))
                    placementsState.capture (placed);
        }
    }
    GroupConstraint::childChanged (child, origin);
}

} // namespace vimor
