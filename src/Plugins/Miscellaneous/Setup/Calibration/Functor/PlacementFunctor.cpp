// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PlacementFunctor.h"

#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

namespace vimor
{
namespace
{
bool sameBits (double a, double b)
{
    return std::bit_cast<std::uint64_t> (a) == std::bit_cast<std::uint64_t> (b);
}

bool sameBits (const ChainFunctor::Jet& a, const ChainFunctor::Jet& b)
{
    // Every part compared, with no early exit: the links sharing turns mostly meet the same bits.
    std::uint64_t differences = std::bit_cast<std::uint64_t> (a.a) ^ std::bit_cast<std::uint64_t> (b.a);
    for (int i = 0; i < ChainFunctor::stride; ++i)
        differences |= std::bit_cast<std::uint64_t> (a.v[i]) ^ std::bit_cast<std::uint64_t> (b.v[i]);
    return differences == 0;
}
} // namespace

struct PlacementFunctor::Turns
{
    /** The cosines and sines of the three turns about x, y and z by the angles kept, or by their
        negatives when negated (the way back to local space); valid once set. */
    template <typename T>
    struct Set
    {
        T angles[3] {}, cosines[3] {}, sines[3] {};
        bool negated = false;
        bool valid = false;
    };

    Set<double> plain;
    Set<Jet> jets;

    template <typename T>
    Set<T>& forType()
    {
        if constexpr (std::is_same_v<T, double>)
            return plain;
        else
            return jets;
    }
};

PlacementFunctor::Slots PlacementFunctor::preparePlacement (CeresProblemBuilder& builder, PositionOrientation3dPlacement& placement, Size3d* size)
{
    Slots slots;
    slots.position[0] = findSlot (builder, placement.position.getX());
    slots.position[1] = findSlot (builder, placement.position.getY());
    slots.position[2] = findSlot (builder, placement.position.getZ());
    auto& orientation = placement.orientation;
    if (orientation.order.getValue() != EulerAnglesOrder::xyz)
    {
        // The angles' own order change re-expresses them: the placement does not turn.
        qel::VolatileTransactionBuilder transaction (orientation);
        orientation.order.setValue (EulerAnglesOrder::xyz);
    }
    slots.angles[0] = findSlot (builder, &orientation.x);
    slots.angles[1] = findSlot (builder, &orientation.y);
    slots.angles[2] = findSlot (builder, &orientation.z);
    if (size != nullptr)
    {
        if (size->linked.getValue())
        {
            qel::VolatileTransactionBuilder transaction (*size);
            size->linked.setValue (false, true);
        }
        for (int i = 0; i < 3; ++i)
            slots.size[i] = findSlot (builder, size->getComponentObject (i));
    }
    slots.turns = std::make_shared<Turns>();
    return slots;
}

const PlacementFunctor::Slots& PreparedPlacements::prepare (CeresProblemBuilder& forBuilder, PositionOrientation3dPlacement& placement, Size3d* size)
{
    if (builder != &forBuilder || problem != forBuilder.getProblemNumber())
    {
        builder = &forBuilder;
        problem = forBuilder.getProblemNumber();
        prepared.clear();
    }
    for (const auto& entry : prepared)
        if (entry.placement == &placement && entry.size == size)
            return entry.slots;
    auto slots = PlacementFunctor::preparePlacement (forBuilder, placement, size);
    prepared.push_back ({ &placement, size, std::move (slots) });
    return prepared.back().slots;
}

bool PlacementFunctor::readToLocal (const qel::State& termData)
{
    return termData.getType() == qel::State::Type::booleanType && termData.getBoolean();
}

PlacementFunctor::PlacementFunctor (CeresProblemBuilder& builder, ceres::CostFunction* inner, bool toLocal, const Slots& slots, bool sized,
                                    const glm::vec3& anchor)
    : TransformingChainFunctor (builder, inner), toLocal (toLocal), slots (slots), sized (sized), anchor (anchor)
{
    if (this->slots.turns == nullptr)
        this->slots.turns = std::make_shared<Turns>();
    turns = this->slots.turns.get();
    declareSlots ({ slots.position[0], slots.position[1], slots.position[2], slots.angles[0], slots.angles[1], slots.angles[2], sized ? slots.size[0] : nullptr,
                    sized ? slots.size[1] : nullptr, sized ? slots.size[2] : nullptr });
}

bool PlacementFunctor::evaluate (const double* parameters, double* outputs) const
{
    return compute (parameters, outputs);
}

bool PlacementFunctor::evaluate (const Jet* parameters, Jet* outputs) const
{
    return compute (parameters, outputs);
}

namespace
{
/** point turned about axis (0 x, 1 y, 2 z), right-handed, by the angle of cosine c and sine s:
    the plane rotation of the two other coordinates. The general angle-axis rotation comes to the
    same, at several times the cost on jets (a norm, a cross product and a projection per turn). */
template <int axis, typename T>
[[gnu::always_inline]] inline void turnPlacementPoint (T* point, const T& c, const T& s)
{
    // Inline: three per link and evaluation, each a handful of jet products.
    constexpr int i = (axis + 1) % 3, j = (axis + 2) % 3;
    const T a = point[i], b = point[j];
    point[i] = PlacementFunctor::product (c, a) - PlacementFunctor::product (s, b);
    point[j] = PlacementFunctor::product (s, a) + PlacementFunctor::product (c, b);
}

/** findTurns when set holds other turns: they are worked out again. */
template <typename T>
[[gnu::noinline]] const PlacementFunctor::Turns::Set<T>& findTurnsSlow (PlacementFunctor::Turns::Set<T>& set, const T* angles, bool negated)
{
    set.valid = false;
    for (int axis = 0; axis < 3; ++axis)
    {
        using std::cos, std::sin;
        set.angles[axis] = angles[axis];
        const T angle = negated ? T (-angles[axis]) : angles[axis];
        set.cosines[axis] = cos (angle);
        set.sines[axis] = sin (angle);
    }
    set.negated = negated;
    set.valid = true;
    return set;
}

/** The turns of angles (by their negatives when negated) in set, worked out again unless set
    holds them for the same direction and the same bits of every angle (value and derivatives):
    the links sharing set then work them out once per evaluation, with one test. */
template <typename T>
[[gnu::always_inline]] inline const PlacementFunctor::Turns::Set<T>& findTurns (PlacementFunctor::Turns::Set<T>& set, const T* angles, bool negated)
{
    if (set.valid && set.negated == negated && sameBits (set.angles[0], angles[0]) && sameBits (set.angles[1], angles[1]) && sameBits (set.angles[2], angles[2]))
        return set;
    return findTurnsSlow (set, angles, negated);
}
} // namespace

template <typename T>
bool PlacementFunctor::compute (const T* parameters, T* outputs) const
{
    T point[3];
    if (! evaluateInner (parameters, point))
        return false;
    // Made from their slots at once: on jets, a default value first would be one more write of
    // every derivative.
    const T position[3] = { read (slots.position[0], parameters), read (slots.position[1], parameters), read (slots.position[2], parameters) };
    const T angles[3] = { read (slots.angles[0], parameters), read (slots.angles[1], parameters), read (slots.angles[2], parameters) };
    if constexpr (std::is_same_v<T, double>)
    {
        double size[3] = { 1.0, 1.0, 1.0 };
        if (sized)
            for (int i = 0; i < 3; ++i)
                size[i] = read (slots.size[i], parameters);
        // A placement the parameters move meets new inputs at nearly every evaluation: it is
        // carried at once (the same inputs give the same result either way).
        if (dependsOnParameters())
            return transform (point, position, angles, size, outputs);
        // A placement nothing moves gives the same point at each evaluation: its turns (three
        // sines and cosines) are worked out again only when an input differs.
        const double inputs[12] = { point[0], point[1], point[2], position[0], position[1], position[2], angles[0], angles[1], angles[2], size[0], size[1], size[2] };
        // Compared bit for bit: -0 and 0 may carry a point to different places.
        if (hasLast && std::memcmp (inputs, lastInputs, sizeof (inputs)) == 0)
        {
            std::copy (std::begin (lastOutputs), std::end (lastOutputs), outputs);
            return true;
        }
        std::copy (std::begin (inputs), std::end (inputs), std::begin (lastInputs));
        hasLast = false;
        if (! transform (point, position, angles, size, outputs))
            return false;
        std::copy (outputs, outputs + 3, std::begin (lastOutputs));
        hasLast = true;
        return true;
    }
    else
    {
        // An unsized placement's size is never read: none is made.
        if (! sized)
            return transform (point, position, angles, static_cast<const T*> (nullptr), outputs);
        const T size[3] = { read (slots.size[0], parameters), read (slots.size[1], parameters), read (slots.size[2], parameters) };
        return transform (point, position, angles, size, outputs);
    }
}

template <typename T>
bool PlacementFunctor::transform (T* point, const T* position, const T* angles, const T* size, T* outputs) const
{
    // The anchor is a plain number, and an unsized placement's size is 1: on jets, neither costs
    // a product of derivatives.
    if (! toLocal)
    {
        for (int i = 0; i < 3; ++i)
        {
            point[i] = point[i] - anchor[i];
            if (sized)
                point[i] = product (point[i], size[i]);
        }
        const auto& turned = findTurns (turns->forType<T>(), angles, false);
        turnPlacementPoint<0> (point, turned.cosines[0], turned.sines[0]);
        turnPlacementPoint<1> (point, turned.cosines[1], turned.sines[1]);
        turnPlacementPoint<2> (point, turned.cosines[2], turned.sines[2]);
        for (int i = 0; i < 3; ++i)
            outputs[i] = point[i] + position[i];
        return true;
    }
    for (int i = 0; i < 3; ++i)
        point[i] = point[i] - position[i];
    const auto& turned = findTurns (turns->forType<T>(), angles, true);
    turnPlacementPoint<2> (point, turned.cosines[2], turned.sines[2]);
    turnPlacementPoint<1> (point, turned.cosines[1], turned.sines[1]);
    turnPlacementPoint<0> (point, turned.cosines[0], turned.sines[0]);
    // A zero size is not guarded: the division gives what it gives.
    if (sized)
        for (int i = 0; i < 3; ++i)
            outputs[i] = quotient (point[i], size[i]) + anchor[i];
    else
        for (int i = 0; i < 3; ++i)
            outputs[i] = point[i] + anchor[i];
    return true;
}

} // namespace vimor
