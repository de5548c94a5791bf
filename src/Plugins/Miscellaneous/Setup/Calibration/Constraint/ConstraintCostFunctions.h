// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Setup/Calibration/ElementToCostFunctionWrapper.h"

namespace vimor
{
/**
    The last link of a mapping constraint's chain: three residuals in metres, measuredPosition
    (copied in single precision when the cost function is made) minus the world position the chain
    carries. Needs a previous link with three outputs.

    @code
    auto* costFunction = builder.buildCostFunction (terms, message);   // terms end with the constraint
    @endcode
*/
class MappingConstraintCostFunction : public ElementToCostFunctionWrapper
{
    QEL_OBJECT (MappingConstraintCostFunction, ElementToCostFunctionWrapper)

public:
    /** The cost function's functor. */
    class Functor;

    /** Without element. */
    MappingConstraintCostFunction() = default;
    /** See the class; null with a message when the element is no mapping constraint or previous
        carries no point. */
    ceres::CostFunction* createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList& terms,
                                             ceres::CostFunction* previous, juce::String& message) override;
};

/**
    The last link of a projection (or state projection) constraint's chain: two residuals in
    projector pixels, (sx - u) x width and (sy - v) x height, where (u, v) is where the chain's
    projector frustum shows the point and (sx, sy) the constraint's screenPosition; the projector's
    resolution is truncated to whole pixels. Both are copied when the cost function is made. Null
    with "Could not find video projector" without a video projector constraint above.
*/
class ProjectionConstraintCostFunction : public ElementToCostFunctionWrapper
{
    QEL_OBJECT (ProjectionConstraintCostFunction, ElementToCostFunctionWrapper)

public:
    /** The cost function's functor. */
    class Functor;

    /** Without element. */
    ProjectionConstraintCostFunction() = default;
    /** See the class. */
    ceres::CostFunction* createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList& terms,
                                             ceres::CostFunction* previous, juce::String& message) override;
};

/**
    One point of a pattern constraint: one residual, the pixel distance between where the chain's
    projector shows the point and where the constraint's quad puts pattern point i (the term's
    integer option) of its pattern locator. Null with "Could not find pattern point " + i when the
    locator has no such point, "Could not find video projector" without a projector above. Pattern
    constraints add no cost function of their own: only a chain built by hand reaches it.
*/
class PatternConstraintCostFunction : public ElementToCostFunctionWrapper
{
    QEL_OBJECT (PatternConstraintCostFunction, ElementToCostFunctionWrapper)

public:
    /** The cost function's functor. */
    class Functor;

    /** Without element. */
    PatternConstraintCostFunction() = default;
    /** See the class. */
    ceres::CostFunction* createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList& terms,
                                             ceres::CostFunction* previous, juce::String& message) override;
};

/**
    Registered so that the name resolves; a surface-mapper-item constraint contributes no cost
    function, and a chain ending here is refused with "Constraint not supported".
*/
class SurfaceMapperItemConstraintCostFunction : public ElementToCostFunctionWrapper
{
    QEL_OBJECT (SurfaceMapperItemConstraintCostFunction, ElementToCostFunctionWrapper)

public:
    /** Without element. */
    SurfaceMapperItemConstraintCostFunction() = default;
    /** Null with "Constraint not supported". */
    ceres::CostFunction* createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList& terms,
                                             ceres::CostFunction* previous, juce::String& message) override;
};

} // namespace vimor
