// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/TypedCalibrationVariables.h"

#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjectorFrustum.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/Quadrilateral.h"
#include "Libraries/VimorSDK/Type/Size3d.h"

#include <initializer_list>
#include <numbers>

namespace vimor
{
namespace
{
// Decides which members of a target become child nodes, and which search range the numbers below
// them start with. Each collectChildTargets adds nothing when its target is null; otherwise it
// appends through add, so the order inside the braces is the order of the children. The
// initializeChildRange methods recognise a number by its address and leave min, max and stdDev
// untouched when they return false. Both placement nodes share initializePlacementRange, so a
// change there affects sized and unsized placements alike.
void add (std::vector<qel::Object*>& targets, std::initializer_list<qel::Object*> members)
{
    for (auto* member : members)
        if (member != nullptr)
            targets.push_back (member);
}

// Compares identity, not value: two numbers that both hold 0 are still different targets. A null
// member never matches, because target is a reference.
bool isOneOf (const qel::Real& target, std::initializer_list<const qel::Object*> members)
{
    for (auto* member : members)
        if (member == &target)
            return true;
    return false;
}

// The constant true lets a caller set the range and report success in one return statement.
bool setRange (qel::Real& min, qel::Real& max, qel::Real& stdDev, double low, double high, double spread)
{
    min.setValue (low, true);
    max.setValue (high, true);
    stdDev.setValue (spread, true);
    return true;
}

// Positions in metres, angles in radians.
bool initializePlacementRange (PositionOrientation3dPlacement& placement, qel::Real& target, qel::Real& min, qel::Real& max, qel::Real& stdDev)
{
    const auto& position = placement.position;
    if (isOneOf (target, { position.getX(), position.getY(), position.getZ() }))
        return setRange (min, max, stdDev, -10.0, 10.0, 1.0);
    const auto& orientation = placement.orientation;
    // The range covers a full turn centred on zero, and the spread of π/30 is 6 degrees.
    if (isOneOf (target, { &orientation.x, &orientation.y, &orientation.z }))
        return setRange (min, max, stdDev, -std::numbers::pi, std::numbers::pi, std::numbers::pi / 30.0);
    // Not a failure: the sized placement goes on to test its size components after this result.
    return false;
}
} // namespace

void StageElementCalibrationVariable::collectChildTargets (std::vector<qel::Object*>& targets)
{
    // The placement may be unset; add then drops the null and the node has no children.
    if (auto* element = getTypedTarget())
        add (targets, { element->placement.get() });
}

void VideoProjectorCalibrationVariable::collectChildTargets (std::vector<qel::Object*>& targets)
{
    // The optics are a direct member and so always present, which leaves a projector with one
    // child or two.
    if (auto* projector = getTypedTarget())
        add (targets, { &projector->optics, projector->placement.get() });
}

void VideoProjectorFrustumCalibrationVariable::collectChildTargets (std::vector<qel::Object*>& targets)
{
    if (auto* frustum = getTypedTarget())
        add (targets, { &frustum->throwRatio, &frustum->shift });
}

bool VideoProjectorFrustumCalibrationVariable::initializeChildRange (qel::Real& target, qel::Real& min, qel::Real& max, qel::Real& stdDev)
{
    auto* frustum = getTypedTarget();
    if (frustum == nullptr)
        return false;
    if (&target == &frustum->throwRatio)
        return setRange (min, max, stdDev, 0.0, 4.0, 0.01);
    // The listed child is shift itself, but the numbers are its x and y, so this node answers for
    // leaves two levels below it.
    if (isOneOf (target, { &frustum->shift.x, &frustum->shift.y }))
        return setRange (min, max, stdDev, -1.0, 1.0, 0.001);
    return false;
}

void PositionOrientation3dPlacementCalibrationVariable::collectChildTargets (std::vector<qel::Object*>& targets)
{
    if (auto* placement = getTypedTarget())
        add (targets, { &placement->position, &placement->orientation });
}

bool PositionOrientation3dPlacementCalibrationVariable::initializeChildRange (qel::Real& target, qel::Real& min, qel::Real& max, qel::Real& stdDev)
{
    auto* placement = getTypedTarget();
    // The null test must come first, as the right-hand side dereferences the placement.
    return placement != nullptr && initializePlacementRange (*placement, target, min, max, stdDev);
}

void PositionOrientationSize3dPlacementCalibrationVariable::collectChildTargets (std::vector<qel::Object*>& targets)
{
    if (auto* placement = getTypedTarget())
        add (targets, { &placement->position, &placement->orientation, &placement->size });
}

bool PositionOrientationSize3dPlacementCalibrationVariable::initializeChildRange (qel::Real& target, qel::Real& min, qel::Real& max, qel::Real& stdDev)
{
    auto* placement = getTypedTarget();
    if (placement == nullptr)
        return false;
    // Position and orientation are tried first; only a number that is neither reaches the size
    // test.
    if (initializePlacementRange (*placement, target, min, max, stdDev))
        return true;
    const auto& size = placement->size;
    // These are the same component objects that RealSize3dCalibrationVariable lists as children,
    // so the indices in both places must agree.
    if (isOneOf (target, { size.getComponentObject (0), size.getComponentObject (1), size.getComponentObject (2) }))
        return setRange (min, max, stdDev, 0.5, 2.0, 0.01);
    return false;
}

void IntervalCalibrationVariable::collectChildTargets (std::vector<qel::Object*>& targets)
{
    // Indices 2 and 3 select begin and end. Two numbers fix an interval: begin 1 and end 3 already
    // imply center 2 and size 2, so adding those would give the search redundant unknowns.
    if (auto* interval = getTypedTarget())
        add (targets, { interval->getComponentObject (2), interval->getComponentObject (3) });
}

void Vector3dCalibrationVariable::collectChildTargets (std::vector<qel::Object*>& targets)
{
    // Only the components are listed; a range for them has to come from a node such as a
    // placement.
    if (auto* vector = getTypedTarget())
        add (targets, { vector->getX(), vector->getY(), vector->getZ() });
}

void Vector2dCalibrationVariable::collectChildTargets (std::vector<qel::Object*>& targets)
{
    if (auto* vector = getTypedTarget())
        add (targets, { &vector->x, &vector->y });
}

void Canvas2dPositionCalibrationVariable::collectChildTargets (std::vector<qel::Object*>& targets)
{
    if (auto* position = getTypedTarget())
        add (targets, { &position->x, &position->y });
}

void QuadrilateralCalibrationVariable::collectChildTargets (std::vector<qel::Object*>& targets)
{
    if (auto* quadrilateral = getTypedTarget())
        add (targets, { &quadrilateral->a, &quadrilateral->b, &quadrilateral->c, &quadrilateral->d });
}

void EulerAnglesCalibrationVariable::collectChildTargets (std::vector<qel::Object*>& targets)
{
    // Only the three angles are numbers to search; the rotation order stays as the target has it.
    if (auto* angles = getTypedTarget())
        add (targets, { &angles->x, &angles->y, &angles->z });
}

void RealSize3dCalibrationVariable::collectChildTargets (std::vector<qel::Object*>& targets)
{
    if (auto* size = getTypedTarget())
        add (targets, { size->getComponentObject (0), size->getComponentObject (1), size->getComponentObject (2) });
}

} // namespace vimor
