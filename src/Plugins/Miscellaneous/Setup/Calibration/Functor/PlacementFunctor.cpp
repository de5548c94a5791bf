// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PlacementFunctor.h"

#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"

#include <algorithm>
#include <cmath>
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
    return std::memcmp (&a, &b, sizeof (double)) == 0;
}

bool sameBits (const ChainFunctor::Jet& a, const ChainFunctor::Jet& b)
{
    return sameBits (a.a, b.a) && std::memcmp (a.v.data(), b.v.data(), sizeof (double) * (size_t) ChainFunctor::stride) == 0;
}
} // namespace

struct PlacementFunctor::Turns
{
    /** A turn's cosine and sine for one angle (valid once set). */
    template <typename T>
    struct Turn
    {
        T angle {}, cosine {}, sine {};
        bool valid = false;
    };

    Turn<double> plain[3];
    Turn<Jet> jets[3];

    template <typename T>
    Turn<T>& forAxis (int axis)
    {
        if constexpr (std::is_same_v<T, double>)
            return plain[axis];
        else
            return jets[axis];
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
/** point turned by angle about axis (0 x, 1 y, 2 z), right-handed: the plane rotation of the two
    other coordinates. The general angle-axis rotation comes to the same, at several times the
    cost on jets (a norm, a cross product and a projection per turn). */
template <int axis, typename T>
void rotatePlacementPoint (const T& angle, T* point, PlacementFunctor::Turns::Turn<T>& turn)
{
    // The same bits give the same cosine and sine: the links sharing turn work them out once.
    if (! turn.valid || ! sameBits (turn.angle, angle))
    {
        using std::cos, std::sin;
        turn.valid = false;
        turn.angle = angle;
        turn.cosine = cos (angle);
        turn.sine = sin (angle);
        turn.valid = true;
    }
    const T& c = turn.cosine;
    const T& s = turn.sine;
    constexpr int i = (axis + 1) % 3, j = (axis + 2) % 3;
    const T a = point[i], b = point[j];
    point[i] = c * a - s * b;
    point[j] = s * a + c * b;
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
            point[i] = point[i] - (double) anchor[i];
            if (sized)
                point[i] = point[i] * size[i];
        }
        rotatePlacementPoint<0> (angles[0], point, turns->forAxis<T> (0));
        rotatePlacementPoint<1> (angles[1], point, turns->forAxis<T> (1));
        rotatePlacementPoint<2> (angles[2], point, turns->forAxis<T> (2));
        for (int i = 0; i < 3; ++i)
            outputs[i] = point[i] + position[i];
        return true;
    }
    for (int i = 0; i < 3; ++i)
        point[i] = point[i] - position[i];
    rotatePlacementPoint<2> (T (-angles[2]), point, turns->forAxis<T> (2));
    rotatePlacementPoint<1> (T (-angles[1]), point, turns->forAxis<T> (1));
    rotatePlacementPoint<0> (T (-angles[0]), point, turns->forAxis<T> (0));
    // A zero size is not guarded: the division gives what it gives.
    for (int i = 0; i < 3; ++i)
        outputs[i] = (sized ? point[i] / size[i] : point[i]) + (double) anchor[i];
    return true;
}

} // namespace vimor
