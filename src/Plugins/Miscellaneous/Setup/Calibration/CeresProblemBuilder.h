// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationLogger.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/AtomicConstraint.h"

#include <array>
#include <cstdint>
#include <map>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ceres
{
class CostFunction;
class DynamicCostFunction;
} // namespace ceres

namespace graphics
{
class Vector3d;
}

namespace vimor
{
class CalibrationVariable;
class ChainCostFunction;
class ElementToCostFunctionWrapper;
class ChainFunctor;
class EulerAngles;
class RealCalibrationVariable;
class Size2d;
class Size3d;

/**
    Where a calibrated real sits among a least-squares problem's parameters, or that it is a
    constant read at each evaluation. Made by CeresProblemBuilder::registerVariable; it never moves
    or changes while the builder's variable map holds it, so cost functions keep its address.
*/
struct CeresVariableSlot
{
    /** True: the real's own current value is read (0 once the real is gone); false: the parameter. */
    bool isConstant = true;
    /** The parameter block (always 0: a problem has one block). */
    std::int64_t blockIndex = 0;
    /** The parameter's index in its block. */
    std::int64_t indexInBlock = 0;

    /** The real's current value, or 0 when it no longer exists. */
    double readConstant() const
    {
        // Inline: read at every evaluation of every chain that reads a constant.
        auto* value = real.get();
        return value != nullptr ? value->getValue() : 0.0;
    }

    /** The real, watched so that a deleted one reads 0. */
    mutable qel::WeakPointer<qel::Real> real;
};

/**
    Turns a calibration's variable tree and constraints into one least-squares problem: the active
    real calibration variables become the parameters of the problem's single parameter block, and
    each constraint's cost terms become a chain of cost functions, one per term, each wrapping the
    one before it. The least-squares optimiser owns one.

    @code
    builder.beginProblem (rootVariable, blocks, bounds, &logger);   // one empty block
    rootConstraint.addCostFunctions (builder, costFunctions, message);
    builder.declareParameterBlocks();                               // every chain: the final block
    for (auto* costFunction : costFunctions)
        problem.AddResidualBlock (costFunction, nullptr, blocks[0].data());
    ...
    builder.writeParameterValues (true);                            // solved values into the reals
    @endcode

    Every cost function of every chain declares the problem's whole parameter block at its final
    size, so chains that read different reals (two projectors in one problem) share one
    consistent block; unread parameters have zero derivatives. A chain's cost function owns the
    one it wraps, so deleting the last one deletes the whole chain.

    The builder remembers the cost functions it made until clearProblem or the next
    beginProblem; declareParameterBlocks reaches them, so they must not be deleted before.

    Used on the thread of the calibration's update. A slot's real is read through a weak pointer,
    so a real deleted during a solve reads 0 and is skipped by writeParameterValues.
*/
class CeresProblemBuilder
{
public:
    /** Parameter blocks, each a list of values. */
    using ParameterBlocks = std::vector<std::vector<double>>;
    /** Per block, one (minimum, maximum) pair per parameter. */
    using ParameterBounds = std::vector<std::vector<std::pair<double, double>>>;

    /** No problem. */
    CeresProblemBuilder();
    /** Forgets the problem (its cost functions are not owned here) and deletes the spare links. */
    ~CeresProblemBuilder();

    CeresProblemBuilder (const CeresProblemBuilder&) = delete;
    CeresProblemBuilder& operator= (const CeresProblemBuilder&) = delete;

    /** Starts a problem: keeps the block and bound lists and the logger (may be null), appends
        one empty block and one empty bound list, empties the variable map, the cost-function
        records and the collected variables, then collects the active real variables of root
        (with their targets as they are now: see findRealVariable). */
    void beginProblem (CalibrationVariable& root, ParameterBlocks& blocks, ParameterBounds& bounds, CalibrationLogger* logger);

    /** The slot of real: the one made earlier, else a new one, a parameter (its value and
        bounds appended to the last block) when an active collected variable targets real, else
        a constant. Logs "Variable <name> => constant|parameter (block, index)" (verbose only). */
    const CeresVariableSlot& registerVariable (qel::Real& real);

    /** The chain of cost functions of terms, one per term, innermost first; the last is returned
        and owns the others. Null with the reason in message (for example "Could not find ceres
        wrapper for " + an element's friendly name); the cost functions made for the chain are
        then deleted. Needs beginProblem. Each wrapper class is looked for once per element class
        and made once per problem: its wrapper serves every term it turns until
        declareParameterBlocks; elements of one class that take turns (a node's placement and a
        projector's) get a wrapper each, a few per class. */
    ceres::CostFunction* buildCostFunction (const CostTermList& terms, juce::String& message);

    /** Gives every cost function made since beginProblem the problem's one parameter block at its
        final size (none when there is no parameter), and lets the wrappers go. Call once, after
        every constraint has added its chain and before the cost functions are evaluated or added
        to a problem. */
    void declareParameterBlocks();

    /** Appends a 0 when no count exists, then counts every object of objects that a collected
        variable targets into the last count (an object listed twice counts twice). */
    void countUsedParameters (const std::vector<qel::Object*>& objects);
    /** The first collected variable whose target is real; null. The targets are those the
        collected variables had at beginProblem (a problem is built at once). */
    RealCalibrationVariable* findRealVariable (const qel::Object* real) const;

    /** Writes the values of the parameter block into their reals. With record, inside one
        volatile transaction, notifying every real, changed or not; without, a plain notified set.
        Reals that no longer exist are skipped. Nothing without a variable map or blocks. */
    void writeParameterValues (bool record);

    /** Ends the problem: unbinds the block list, empties the collected variables, the variable
        map and the cost-function records. The cost functions themselves belong to their problem. */
    void clearProblem();

    /** Starts a new hold of the constants: until the next holdConstants or releaseConstants, the
        reals the cost functions read as constants are taken not to change, so a chain's links
        that read constants only are evaluated once per hold. The solver holds them from one
        iteration to the next, when nothing but the cost functions runs. When every constant
        reads as it did when the last hold began (bit for bit), and did so too when that hold
        was released, the last hold goes on: the links keep what they worked out under it. */
    void holdConstants();
    /** Ends the hold: constants are read at each evaluation again (as when never held). */
    void releaseConstants() noexcept;
    /** The current hold, 0 when none; cost functions keep its address. */
    const std::uint64_t& getConstantsHold() const noexcept { return constantsHold; }

    //==============================================================================
    /** Called by cost-function wrappers: records a chain link made for the chain being built, so
        that declareParameterBlocks reaches it, a wrapping functor can evaluate its functor
        directly and recycleLinks may take it back. */
    void recordCostFunction (ChainCostFunction& link);
    /** The functor of a cost function recorded since beginProblem; null. */
    ChainFunctor* findChainFunctor (const ceres::CostFunction* costFunction) const;

    //==============================================================================
    /** Takes back every cost function made since beginProblem, to be made again by the next
        problems (makeChainLink) instead of being deleted: ends are the chains' ends, owned by the
        caller, who lets them go. Only when each link made is a chain link owned exactly once, by
        ends or by the link after it: then ends and the records are emptied and true returned.
        Otherwise nothing changes (false): the caller deletes the chains as usual. Call once
        nothing evaluates the links any more. */
    bool recycleLinks (std::vector<ceres::CostFunction*>& ends);
    /** The links taken back holding a functor of functorType, null when there is none: the
        caller takes the last one (popping it) to make it again. The list stays where it is until
        links are taken back again or the spares are let go. */
    std::vector<ChainCostFunction*>* findSpareLinks (const std::type_info& functorType) noexcept;
    /** The links taken back and not made again. */
    int getNumSpareLinks() const noexcept;

    /** The number of parameters in the problem's block so far. */
    int getNumParameters() const;
    /** The number of the problem begun (or ended) last, unique among every builder's: what a
        cost-function wrapper found for one problem holds while this stays the same. */
    std::uint64_t getProblemNumber() const noexcept { return problemNumber; }
    /** The active real variables collected by beginProblem. */
    const std::vector<RealCalibrationVariable*>& getRealVariables() const noexcept { return realVariables; }
    /** Per chain being built, the parameters its wrappers use (see countUsedParameters). */
    const std::vector<std::uint64_t>& getParameterCounts() const noexcept { return parameterCounts; }
    /** The slots made since beginProblem, by the address of their real. */
    const std::map<const qel::Real*, CeresVariableSlot>& getVariableMap() const noexcept { return variableMap; }

    //==============================================================================
    /** Appends real. */
    static void appendReal (std::vector<qel::Object*>& objects, qel::Object& real);
    /** Appends the x and y reals of a two-component position. */
    static void appendVector2dReals (std::vector<qel::Object*>& objects, qel::Object& position);
    /** Appends the x, y and z angle reals of angles. */
    static void appendEulerAnglesReals (std::vector<qel::Object*>& objects, EulerAngles& angles);
    /** Appends the x, y and z reals of vector (created when missing). */
    static void appendVector3dReals (std::vector<qel::Object*>& objects, graphics::Vector3d& vector);
    /** Appends the width and height reals of size. */
    static void appendSize2dReals (std::vector<qel::Object*>& objects, Size2d& size);
    /** Appends the x, y and z reals of size. */
    static void appendSize3dReals (std::vector<qel::Object*>& objects, Size3d& size);

private:
    /** The links taken back whose functors are of one class. */
    struct Spares
    {
        const std::type_info* type;
        std::vector<ChainCostFunction*> links;
    };

    const Spares* findSpares (const std::type_info& functorType) const noexcept;
    /** findSpares, its usual answer (the kind of that very type_info) found inline: each link
        made or taken back asks. */
    const Spares* findSparesInline (const std::type_info& functorType) const noexcept
    {
        for (const auto& kind : spares)
            if (kind.type == &functorType)
                return &kind;
        return findSpares (functorType);
    }
    /** The record of costFunction, looked for from hint on; records.size() when none. */
    size_t findRecord (const ceres::CostFunction* costFunction, size_t hint) const noexcept;

    /** An element class's wrapper class (null: none) and, once made, its wrapper, with the last
        elements it turned and how many of the reals each uses are parameters: a problem is built
        at once, so an element's count holds for every term on it (the chains of one projector
        pass through its placements and frustum fifty times). */
    struct WrapperClassOf
    {
        struct UsedCount
        {
            const Element* element;
            std::uint64_t count;
        };

        const qel::Class* elementClass;
        qel::Class* wrapperClass;
        ElementToCostFunctionWrapper* wrapper;
        /** Replaced in turn; a chain meets a class's elements a few at a time. */
        std::array<UsedCount, 4> usedCounts {};
        size_t nextUsedCount = 0;
        /** Wrappers beyond wrapper made for elements met again (see turnWrapperTo). */
        std::array<ElementToCostFunctionWrapper*, 3> more {};
        size_t numMore = 0;
        /** Elements a wrapper was turned away from, replaced in turn. */
        std::array<const Element*, 4> leftElements {};
        size_t nextLeftElement = 0;
    };
    /** A wrapper of entry's class (entry.wrapper, not at element, or one of entry.more) pointed
        at element: one of entry.more already at it, else a new one when element was turned away
        from before and entry has room, else the one made last, turned to element. */
    ElementToCostFunctionWrapper& turnWrapperTo (WrapperClassOf& entry, Element& element);
    /** How many reals wrapper (entry's, at element) uses are parameters: remembered, else counted
        (countUsedParameters) and remembered. */
    std::uint64_t countUsedParametersOf (WrapperClassOf& entry, ElementToCostFunctionWrapper& wrapper, Element& element);
    /** How many objects of objects a collected variable targets (an object listed twice counts
        twice). */
    std::uint64_t countParameterTargets (const std::vector<qel::Object*>& objects) const;
    /** Adds count to the last parameter count, appending a 0 when there is none. */
    void addUsedParameters (std::uint64_t count);
    /** The entry of element's class, looked for once per element class and problem; null when
        element has no class. */
    WrapperClassOf* findWrapperClass (Element& element);
    /** The wrapper of cls made for this problem, made on first use; null when cls makes none. */
    ElementToCostFunctionWrapper* findWrapper (qel::Class& cls);
    /** A new wrapper of cls held for this problem; null when cls makes none. */
    ElementToCostFunctionWrapper* makeWrapper (qel::Class& cls);
    /** Forgets the wrapper classes and lets the wrappers go. */
    void releaseWrappers();

    std::vector<RealCalibrationVariable*> realVariables;
    /** The first attached collected variable per target, from beginProblem. */
    std::unordered_map<const qel::Object*, RealCalibrationVariable*> variablesByTarget;
    /** Per element class, its wrapper class; a problem meets a handful. */
    std::vector<WrapperClassOf> wrapperClasses;
    /** A wrapper made for this problem: held, and as the wrapper it is. */
    struct MadeWrapper
    {
        const qel::Class* wrapperClass;
        qel::ObjectReference held;
        ElementToCostFunctionWrapper* wrapper;
    };
    /** Per wrapper class, the wrapper made for this problem. */
    std::vector<MadeWrapper> wrappers;
    /** The reals the wrapper of the term being turned uses (kept from term to term). */
    std::vector<qel::Object*> usedVariables;
    ParameterBlocks* parameterBlocks = nullptr;
    ParameterBounds* parameterBounds = nullptr;
    std::vector<std::uint64_t> parameterCounts;
    qel::WeakPointer<CalibrationLogger> logger;
    std::map<const qel::Real*, CeresVariableSlot> variableMap;
    /** The last problem's slots while the next one is built: a real registered again takes its
        slot (node and watch) back instead of a new one. Let go once the build ends. */
    std::map<const qel::Real*, CeresVariableSlot> spareSlots;
    /** The links made since beginProblem, in order. */
    std::vector<ChainCostFunction*> records;
    /** A handful of functor classes: looked through in order. */
    std::vector<Spares> spares;
    /** Deletes every spare link. */
    void deleteSpares() noexcept;
    /** Per record, how many owners recycleLinks found. */
    std::vector<unsigned char> owners;
    /** Where findChainFunctor found the last one it was asked for. */
    mutable size_t lastFoundRecord = 0;
    std::uint64_t problemNumber = 0;
    std::uint64_t constantsHold = 0, lastConstantsHold = 0;
    /** What each constant slot read when the hold lastConstantsHold began; valid while
        heldConstantsKnown (a new problem or slot forgets it). */
    std::vector<std::pair<const CeresVariableSlot*, double>> heldConstants;
    bool heldConstantsKnown = false;
    /** Whether every constant slot still reads what heldConstants holds for it. */
    bool constantsReadAsHeld() const noexcept;
};

} // namespace vimor
