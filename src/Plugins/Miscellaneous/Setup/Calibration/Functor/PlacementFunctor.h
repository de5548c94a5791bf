// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Setup/Calibration/CostFunctionChain.h"

#include <glm/ext/vector_double3.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace vimor
{
class PositionOrientation3dPlacement;
class Size3d;

/**
    The link of a position-and-orientation placement, with or without a size: carries the inner
    point from the placement's local space to world space (toLocal false: minus the anchor, times
    the size, rotated about x, then y, then z, plus the position) or back (toLocal true). Each
    rotation turns the two other coordinates by the angle's cosine and sine, whose derivatives
    are exact at zero angles too.

    Evaluated without derivatives, a link no parameter moves (inside every evaluation of the
    chain) keeps its last inputs and result: the same inputs give the kept result, as the solver's
    evaluations are not concurrent (one thread).
*/
class PlacementFunctor : public TransformingChainFunctor
{
public:
    /** The cosines and sines of the three angles the links sharing it turned by last, found
        again by the direction and the angles' exact bits (values and derivatives). */
    struct Turns;

    /** The slots a placement's link reads: position, angles, and size (all null without size). */
    struct Slots
    {
        const CeresVariableSlot* position[3] {};
        const CeresVariableSlot* angles[3] {};
        const CeresVariableSlot* size[3] {};
        /** Shared by the links of one placement in a problem (a projector's, one per constraint):
            each evaluation works their turns out once, not once per link. Null: the link's own. */
        std::shared_ptr<Turns> turns;
    };

    /** Sets the orientation's order to "xyz" (the rotation kept) and, with size, unlinks it, each
        in a volatile transaction; then the slots of the position, the angles and the size. */
    static Slots preparePlacement (CeresProblemBuilder& builder, PositionOrientation3dPlacement& placement, Size3d* size);
    /** The cost term's option as a direction: true only for the boolean true. */
    static bool readToLocal (const qel::State& termData);

    /** A link over inner (taken over) with the placement's slots and its anchor, read now. */
    PlacementFunctor (CeresProblemBuilder& builder, ceres::CostFunction* inner, bool toLocal, const Slots& slots, bool sized, const glm::vec3& anchor);

    bool evaluate (const double* parameters, double* outputs) const override;
    bool evaluate (const Jet* parameters, Jet* outputs) const override;

private:
    template <typename T>
    bool compute (const T* parameters, T* outputs) const;
    /** The point carried by the placement's values (point is changed). */
    template <typename T>
    bool transform (T* point, const T* position, const T* angles, const T* size, T* outputs) const;

    bool toLocal;
    Slots slots;
    /** slots.turns, or the link's own. */
    Turns* turns;
    bool sized;
    /** The anchor, widened once: every evaluation reads it as doubles. */
    glm::dvec3 anchor;

    /** The inner point, position, angles and size of the last evaluation without derivatives
        (a link no parameter moves). */
    mutable double lastInputs[12] {};
    mutable double lastOutputs[3] {};
    mutable bool hasLast = false;
};

/**
    The slots PlacementFunctor::preparePlacement gave each placement in the problem a builder is
    building: a placement that several chains pass through (a projector's, for each of its
    constraints) is prepared once per problem. A wrapper holds one.
*/
class PreparedPlacements
{
public:
    /** preparePlacement's slots: the ones given to placement and size in builder's current
        problem, else prepared now. Held here until the next prepare. */
    const PlacementFunctor::Slots& prepare (CeresProblemBuilder& builder, PositionOrientation3dPlacement& placement, Size3d* size);

private:
    struct Prepared
    {
        const PositionOrientation3dPlacement* placement;
        const Size3d* size;
        PlacementFunctor::Slots slots;
    };

    const CeresProblemBuilder* builder = nullptr;
    std::uint64_t problem = 0;
    /** Searched in order: a problem meets a handful of placements. */
    std::vector<Prepared> prepared;
};

} // namespace vimor
