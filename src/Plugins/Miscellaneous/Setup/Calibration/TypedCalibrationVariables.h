// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationVariable.h"

namespace graphics
{
class Vector2d;
class Vector3d;
} // namespace graphics

namespace vimor
{
class Canvas2dPosition;
class EulerAngles;
class Interval;
class PositionOrientation3dPlacement;
class PositionOrientationSize3dPlacement;
class Quadrilateral;
class Size3d;
class StageElement;
class VideoProjector;
class VideoProjectorFrustum;

/**
    The composite nodes of a calibration variable tree for the kinds of objects a calibration
    moves. Each lists which members of its target become children, in order; three of them also
    give the default ranges and spreads of the leaves found below them, so a value's range depends
    on where it sits (a Vector3d calibrated on its own gets none).

    @code
    auto* tree = vimor::CalibrationVariable::createCalibrationVariableTree (projector);
    // VideoProjectorCalibrationVariable: optics (throwRatio, shift x y), placement (position, orientation)
    @endcode
*/
/** The node of every stage element without a closer companion: its placement, when set. */
class StageElementCalibrationVariable : public TypedCompositeCalibrationVariable<StageElement>
{
    QEL_OBJECT (StageElementCalibrationVariable, CompositeCalibrationVariable)

public:
    /** The members listed above, in order; none when detached. */
    void collectChildTargets (std::vector<qel::Object*>& targets) override;
};

/** The node of a video projector: its optics, then its placement when set. */
class VideoProjectorCalibrationVariable : public TypedCompositeCalibrationVariable<VideoProjector>
{
    QEL_OBJECT (VideoProjectorCalibrationVariable, CompositeCalibrationVariable)

public:
    /** The members listed above, in order; none when detached. */
    void collectChildTargets (std::vector<qel::Object*>& targets) override;
};

/** The node of a projector's optics: throwRatio (0 to 4, spread 0.01), then shift (each axis -1 to 1, spread 0.001). */
class VideoProjectorFrustumCalibrationVariable : public TypedCompositeCalibrationVariable<VideoProjectorFrustum>
{
    QEL_OBJECT (VideoProjectorFrustumCalibrationVariable, CompositeCalibrationVariable)

public:
    /** The members listed above, in order; none when detached. */
    void collectChildTargets (std::vector<qel::Object*>& targets) override;
    /** Sets the ranges and spread of a leaf whose target is one of the members above. */
    bool initializeChildRange (qel::Real& target, qel::Real& min, qel::Real& max, qel::Real& stdDev) override;
};

/** The node of a placement: position (each axis -10 to 10, spread 1), then orientation (each angle -π to π, spread π/30). */
class PositionOrientation3dPlacementCalibrationVariable : public TypedCompositeCalibrationVariable<PositionOrientation3dPlacement>
{
    QEL_OBJECT (PositionOrientation3dPlacementCalibrationVariable, CompositeCalibrationVariable)

public:
    /** The members listed above, in order; none when detached. */
    void collectChildTargets (std::vector<qel::Object*>& targets) override;
    /** Sets the ranges and spread of a leaf whose target is one of the members above. */
    bool initializeChildRange (qel::Real& target, qel::Real& min, qel::Real& max, qel::Real& stdDev) override;
};

/** The node of a sized placement: position and orientation as the placement's, then size (0.5 to 2, spread 0.01). */
class PositionOrientationSize3dPlacementCalibrationVariable : public TypedCompositeCalibrationVariable<PositionOrientationSize3dPlacement>
{
    QEL_OBJECT (PositionOrientationSize3dPlacementCalibrationVariable, CompositeCalibrationVariable)

public:
    /** The members listed above, in order; none when detached. */
    void collectChildTargets (std::vector<qel::Object*>& targets) override;
    /** Sets the ranges and spread of a leaf whose target is one of the members above. */
    bool initializeChildRange (qel::Real& target, qel::Real& min, qel::Real& max, qel::Real& stdDev) override;
};

/** The node of an interval: begin, then end (never center or size). */
class IntervalCalibrationVariable : public TypedCompositeCalibrationVariable<Interval>
{
    QEL_OBJECT (IntervalCalibrationVariable, CompositeCalibrationVariable)

public:
    /** The members listed above, in order; none when detached. */
    void collectChildTargets (std::vector<qel::Object*>& targets) override;
};

/** The node of a 3D vector (a Position3d too): x, y and z. */
class Vector3dCalibrationVariable : public TypedCompositeCalibrationVariable<graphics::Vector3d>
{
    QEL_OBJECT (Vector3dCalibrationVariable, CompositeCalibrationVariable)

public:
    /** The members listed above, in order; none when detached. */
    void collectChildTargets (std::vector<qel::Object*>& targets) override;
};

/** The node of a 2D vector: x, then y. */
class Vector2dCalibrationVariable : public TypedCompositeCalibrationVariable<graphics::Vector2d>
{
    QEL_OBJECT (Vector2dCalibrationVariable, CompositeCalibrationVariable)

public:
    /** The members listed above, in order; none when detached. */
    void collectChildTargets (std::vector<qel::Object*>& targets) override;
};

/** The node of a canvas position: x, then y. */
class Canvas2dPositionCalibrationVariable : public TypedCompositeCalibrationVariable<Canvas2dPosition>
{
    QEL_OBJECT (Canvas2dPositionCalibrationVariable, CompositeCalibrationVariable)

public:
    /** The members listed above, in order; none when detached. */
    void collectChildTargets (std::vector<qel::Object*>& targets) override;
};

/** The node of a quadrilateral: the corners a, b, c and d. */
class QuadrilateralCalibrationVariable : public TypedCompositeCalibrationVariable<Quadrilateral>
{
    QEL_OBJECT (QuadrilateralCalibrationVariable, CompositeCalibrationVariable)

public:
    /** The members listed above, in order; none when detached. */
    void collectChildTargets (std::vector<qel::Object*>& targets) override;
};

/** The node of Euler angles: x, y and z (never order). */
class EulerAnglesCalibrationVariable : public TypedCompositeCalibrationVariable<EulerAngles>
{
    QEL_OBJECT (EulerAnglesCalibrationVariable, CompositeCalibrationVariable)

public:
    /** The members listed above, in order; none when detached. */
    void collectChildTargets (std::vector<qel::Object*>& targets) override;
};

/** The node of a Size3d(Real): x, y and z (never linked). */
class RealSize3dCalibrationVariable : public TypedCompositeCalibrationVariable<Size3d>
{
    QEL_OBJECT (RealSize3dCalibrationVariable, CompositeCalibrationVariable)

public:
    /** The members listed above, in order; none when detached. */
    void collectChildTargets (std::vector<qel::Object*>& targets) override;
};

} // namespace vimor
