// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Setup/Calibration/CeresProblemBuilder.h"

#include <ceres/dynamic_cost_function.h>
#include <ceres/dynamic_cost_function_to_functor.h>
#include <ceres/jet.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <typeinfo>
#include <utility>

namespace vimor
{
/**
    The functor of one link of a cost-function chain: its outputs (a point, or a constraint's
    residuals) from the problem's single parameter block, on doubles and on the jets of automatic
    differentiation. Concrete functors implement both evaluate overloads, usually through one
    template.

    A chain's cost functions all declare the same block, so a link evaluates the link before it
    directly on the same parameters (values and derivatives), once per pass of the automatic
    differentiation, instead of through that link's own cost function. A link that declares its
    slots (declareSlots) and reads no parameter, with none before it, is evaluated by the links
    after it without derivatives.
*/
class ChainFunctor
{
public:
    /** The jet of every evaluation: derivatives eight parameters at a time, so that one
        projector's calibrated values (eight or nine) take one or two passes of the whole chain,
        not two or three. Each derivative is worked out on its own, so the width changes none. */
    using Jet = ceres::Jet<double, 8>;
    /** Eight derivatives per pass. */
    static constexpr int stride = 8;

    /** f * g; on jets as Ceres's product works it out (the same operations in the same order),
        always inline: in the links' arithmetic the compiler calls Ceres's own out of line. */
    static double product (double f, double g) noexcept { return f * g; }
    /** See product. */
    [[gnu::always_inline]] static Jet product (const Jet& f, const Jet& g) { return Jet (f.a * g.a, f.a * g.v + f.v * g.a); }
    /** f / g; on jets as Ceres's quotient works it out, always inline (see product). */
    static double quotient (double f, double g) noexcept { return f / g; }
    /** See quotient. */
    [[gnu::always_inline]] static Jet quotient (const Jet& f, const Jet& g)
    {
        const double inverse = 1.0 / g.a;
        const double value = f.a * inverse;
        return Jet (value, (f.v - value * g.v) * inverse);
    }

    virtual ~ChainFunctor() = default;

    /** The outputs from parameters (the block; null when the problem has none). False rejects
        the evaluation. */
    virtual bool evaluate (const double* parameters, double* outputs) const = 0;
    /** The same on jets. */
    virtual bool evaluate (const Jet* parameters, Jet* outputs) const = 0;

    /** What the automatic differentiation calls: the first block, when there is one. */
    template <typename T>
    bool operator() (T const* const* parameters, T* outputs) const
    {
        return evaluate (numParameters > 0 ? parameters[0] : nullptr, outputs);
    }

    /** The size of the block the cost function declares (set by the problem builder). */
    void setNumParameters (int size) noexcept { numParameters = size > 0 ? size : 0; }
    /** See setNumParameters. */
    int getNumParameters() const noexcept { return numParameters; }

    /** Whether the outputs depend on a parameter: the link or a link before it reads one. */
    bool dependsOnParameters() const noexcept { return readsParameters; }

    /** The link before this one when this one owns it (a link the builder made); null. */
    virtual const ceres::CostFunction* getOwnedLink() const noexcept { return nullptr; }
    /** Lets the owned link go without deleting it: the builder has taken it back. */
    virtual void releaseOwnedLink() noexcept {}

protected:
    ChainFunctor() = default;
    /** Functors may be moved; a link made again makes its new functor in the old one's place
        (see makeChainLink). */
    ChainFunctor (ChainFunctor&&) = default;
    ChainFunctor& operator= (ChainFunctor&&) = default;

    /** Declares every slot the link reads: its outputs then depend on the block only when one of
        them is a parameter or through the links before it. A link that declares nothing is taken
        to depend on the block. */
    void declareSlots (std::initializer_list<const CeresVariableSlot*> slots) noexcept
    {
        readsParameters = innerDependsOnParameters;
        for (auto* slot : slots)
            if (slot != nullptr && ! slot->isConstant)
                readsParameters = true;
    }
    /** Whether the links before this one depend on the block (set by TransformingChainFunctor). */
    bool innerDependsOnParameters = false;

    /** The value a slot gives: no slot 0; a constant slot its real's current value (0 once the
        real is gone), with no derivative; a parameter the block's value with its derivatives. */
    template <typename T>
    T read (const CeresVariableSlot* slot, const T* parameters) const
    {
        if (slot == nullptr)
            return T (0.0);
        if (slot->isConstant)
            return T (slot->readConstant());
        // One unsigned test covers a negative index too (numParameters is never negative).
        if (parameters == nullptr || (std::uint64_t) slot->indexInBlock >= (std::uint64_t) numParameters)
            return T (0.0);
        return parameters[slot->indexInBlock];
    }

private:
    int numParameters = 0;
    bool readsParameters = true;
};

/**
    The cost function of every chain link: its functor (owned) over the problem's one parameter
    block, differentiated automatically eight parameters a pass, as
    ceres::DynamicAutoDiffCostFunction with the stride ChainFunctor::stride does it (the same
    seeds, so the same values and derivatives). A builder may take a link back once its problem
    is done with it and make it again for a later problem (CeresProblemBuilder::recycleLinks):
    its functor is then made anew, in place.
*/
class ChainCostFunction final : public ceres::DynamicCostFunction
{
public:
    /** Takes over functor (not null); no parameter block yet. */
    ChainCostFunction (std::unique_ptr<ChainFunctor> functor, int numOutputs);

    bool Evaluate (const double* const* parameters, double* residuals, double** jacobians) const override;

    /** The functor. */
    ChainFunctor& getFunctor() const noexcept { return *functor; }
    /** Before the link is made again: no parameter block, numOutputs residuals. */
    void remake (int numOutputs);
    /** Replaces the functor, of class Functor exactly, by one made from args in its place: no
        functor is moved nor allocated. When making it throws, the link is deleted and the
        exception passed on. */
    template <class Functor, class... Args>
    void remakeFunctor (Args&&... args);

private:
    std::unique_ptr<ChainFunctor> functor;
};

/**
    A link that carries the point given by the link before it (its inner cost function, which it
    owns: deleting the chain's last cost function deletes the whole chain).
*/
class TransformingChainFunctor : public ChainFunctor
{
public:
    /** Takes over inner (not null, three outputs); the functor builder recorded for it is
        evaluated directly. */
    TransformingChainFunctor (CeresProblemBuilder& builder, ceres::CostFunction* inner);

    /** Whether previous can be the input of a transforming link: a cost function with three
        outputs. Otherwise message becomes "Could not find the point carried by " + name. */
    static bool acceptsInner (const ceres::CostFunction* previous, const Element* element, juce::String& message);

    const ceres::CostFunction* getOwnedLink() const noexcept override { return innerOwned.get(); }
    void releaseOwnedLink() noexcept override { (void) innerOwned.release(); }

protected:
    /** The inner link's three outputs on the same parameters. */
    template <typename T>
    bool evaluateInner (const T* parameters, T* point) const
    {
        // The inner link's dependence as this link's construction found it (it never changes
        // afterwards): a kept constant point is then used without touching the inner link.
        if (! innerDependsOnParameters)
        {
            // Constant links before this one (a point and the placements that carry it) cost a
            // plain evaluation, not one on jets per pass; none at all while the builder holds
            // the constants and they were evaluated under the same hold.
            const auto hold = *constantsHold;
            if (hold == 0 || hold != innerHold)
            {
                innerHold = 0;
                if (! innerFunctor->evaluate (static_cast<const double*> (nullptr), innerValues))
                    return false;
                innerHold = hold;
            }
            for (int i = 0; i < 3; ++i)
                point[i] = T (innerValues[i]);
            return true;
        }
        if (innerFunctor != nullptr)
            return innerFunctor->evaluate (parameters, point);
        // A cost function not made by the builder: through its own evaluation.
        const T* blocks[1] = { parameters };
        return (*innerAdaptor) (blocks, point);
    }

private:
    const ChainFunctor* innerFunctor;
    /** The inner cost function, owned: through an adaptor only when its functor is unknown. */
    std::unique_ptr<ceres::CostFunction> innerOwned;
    std::unique_ptr<ceres::DynamicCostFunctionToFunctor> innerAdaptor;
    /** The builder's hold of the constants (see CeresProblemBuilder::holdConstants). */
    const std::uint64_t* constantsHold;
    /** The constant inner link's outputs, evaluated under innerHold (0: not kept). */
    mutable double innerValues[3] {};
    mutable std::uint64_t innerHold = 0;
};

/** The slot of object when it is a real (registered with builder); null otherwise. */
const CeresVariableSlot* findSlot (CeresProblemBuilder& builder, qel::Object* object);

/** A new cost function of numOutputs outputs over functor, recorded with builder so that it
    receives the problem's parameter block. */
ceres::CostFunction* makeChainCostFunction (CeresProblemBuilder& builder, std::unique_ptr<ChainFunctor> functor, int numOutputs);

/** As makeChainCostFunction over a Functor made from args, in a link of the builder's earlier
    problems over a Functor when it has one to spare (no allocation): the new functor is made in
    the place of the link's own. */
template <class Functor, class... Args>
ceres::CostFunction* makeChainLink (CeresProblemBuilder& builder, int numOutputs, Args&&... args)
{
    // Looked for once: making a functor leaves the spares where they are.
    auto* spares = builder.findSpareLinks (typeid (Functor));
    if (spares == nullptr)
        return makeChainCostFunction (builder, std::make_unique<Functor> (std::forward<Args> (args)...), numOutputs);
    // Taken first: a functor that cannot be made costs the spare, which is deleted.
    auto& link = *spares->back();
    spares->pop_back();
    link.remakeFunctor<Functor> (std::forward<Args> (args)...);
    link.remake (numOutputs);
    builder.recordCostFunction (link);
    return &link;
}

template <class Functor, class... Args>
void ChainCostFunction::remakeFunctor (Args&&... args)
{
    // The spares of a functor class hold functors of exactly that class (CeresProblemBuilder
    // files them by their type), so the storage fits.
    auto* place = static_cast<Functor*> (functor.release());
    std::destroy_at (place);
    try
    {
        functor.reset (std::construct_at (place, std::forward<Args> (args)...));
    }
    catch (...)
    {
        // The storage holds no functor any more: it is freed as make_unique allocated it.
        if constexpr (alignof (Functor) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete (static_cast<void*> (place), std::align_val_t (alignof (Functor)));
        else
            ::operator delete (static_cast<void*> (place));
        delete this;
        throw;
    }
}

} // namespace vimor
