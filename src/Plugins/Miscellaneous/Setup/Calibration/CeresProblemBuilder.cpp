// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/CeresProblemBuilder.h"

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Element/ElementNames.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationLogger.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationVariable.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CostFunctionChain.h"
#include "Plugins/Miscellaneous/Setup/Calibration/ElementToCostFunctionWrapper.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <typeinfo>

namespace vimor
{
namespace
{
/** Problems are numbered across builders: a builder made where another was gets new numbers. */
std::atomic<std::uint64_t> lastProblemNumber { 0 };
} // namespace

CeresProblemBuilder::CeresProblemBuilder() = default;

CeresProblemBuilder::~CeresProblemBuilder()
{
    deleteSpares();
}

void CeresProblemBuilder::deleteSpares() noexcept
{
    // A spare's functor owns no link any more: each spare goes alone.
    for (auto& kind : spares)
    {
        for (auto* link : kind.links)
            delete link;
        kind.links.clear();
    }
}

void CeresProblemBuilder::beginProblem (CalibrationVariable& root, ParameterBlocks& blocks, ParameterBounds& bounds, CalibrationLogger* newLogger)
{
    problemNumber = ++lastProblemNumber;
    releaseConstants();
    heldConstantsKnown = false;
    parameterBlocks = &blocks;
    parameterBounds = &bounds;
    logger.set (newLogger, false);
    blocks.emplace_back();
    bounds.emplace_back();
    // A problem always starts from an empty map, also after a set-up that failed unfinished; the
    // last one's slots wait to be taken again.
    spareSlots.clear();
    spareSlots.swap (variableMap);
    records.clear();
    parameterCounts.clear();
    realVariables.clear();
    releaseWrappers();
    root.collectRealVariables (realVariables);
    // Every cost term asks for the variables of its reals: a map, not a walk of the list each time.
    variablesByTarget.clear();
    for (auto* variable : realVariables)
        if (variable != nullptr && variable->isAttached())
            if (auto* target = variable->getTarget())
                variablesByTarget.emplace (target, variable);
}

const CeresVariableSlot& CeresProblemBuilder::registerVariable (qel::Real& real)
{
    if (auto found = variableMap.find (&real); found != variableMap.end())
        return found->second;
    // A slot of the last problem comes back as a new one would be made; its watch stays (set
    // again only when its real is gone, another now living at the same address).
    auto spare = spareSlots.extract (&real);
    if (! spare.empty())
    {
        auto& reused = spare.mapped();
        reused.isConstant = true;
        reused.blockIndex = 0;
        reused.indexInBlock = 0;
    }
    auto& slot = spare.empty() ? variableMap[&real] : variableMap.insert (std::move (spare)).position->second;
    heldConstantsKnown = false;
    slot.real.set (&real, false);
    auto* variable = findRealVariable (&real);
    if (variable != nullptr && variable->activation.getValue() == qel::ActivationState::active && parameterBlocks != nullptr && ! parameterBlocks->empty())
    {
        auto& block = parameterBlocks->back();
        block.push_back (real.getValue());
        const double minimum = variable->min.get() != nullptr ? variable->min->getValue() : -HUGE_VAL;
        const double maximum = variable->max.get() != nullptr ? variable->max->getValue() : HUGE_VAL;
        if (parameterBounds != nullptr && ! parameterBounds->empty())
            parameterBounds->back().emplace_back (minimum, maximum);
        slot.isConstant = false;
        slot.blockIndex = (std::int64_t) parameterBlocks->size() - 1;
        slot.indexInBlock = (std::int64_t) block.size() - 1;
    }
    // A detail line: its text (the display name is a walk up the tree) is composed only when shown.
    if (auto* log = logger.get(); log != nullptr && log->writesDetails())
        log->logInfo ("Variable " + getObjectDisplayName (&real, 30) + " => " + (slot.isConstant ? "constant" : "parameter") + " (" + juce::String (slot.blockIndex) + ", " + juce::String (slot.indexInBlock) + ")",
                      false);
    return slot;
}

CeresProblemBuilder::WrapperClassOf* CeresProblemBuilder::findWrapperClass (Element& element)
{
    // The wrapper class serving element: its class's companion "…CostFunction", when it is a
    // concrete wrapper.
    auto* cls = element.getClass();
    if (cls == nullptr)
        return nullptr;
    for (auto& entry : wrapperClasses)
        if (entry.elementClass == cls)
            return &entry;
    // The suffix is made once: a problem meets each of its element classes here once.
    static const juce::String suffix ("CostFunction");
    auto* found = cls->findCompanionClass (suffix);
    auto* base = qel::classOf<ElementToCostFunctionWrapper>();
    if (found == nullptr || base == nullptr || ! found->inheritsFrom (base) || found->isAbstract())
        found = nullptr;
    return &wrapperClasses.emplace_back (WrapperClassOf { cls, found, nullptr });
}

ElementToCostFunctionWrapper* CeresProblemBuilder::findWrapper (qel::Class& cls)
{
    // Wrappers hold nothing but the element they turn, which each term sets.
    for (const auto& made : wrappers)
        if (made.wrapperClass == &cls)
            return made.wrapper;
    return makeWrapper (cls);
}

ElementToCostFunctionWrapper* CeresProblemBuilder::makeWrapper (qel::Class& cls)
{
    qel::ObjectReference made (cls.createObject (nullptr));
    auto* wrapper = qel::dynamicCast<ElementToCostFunctionWrapper> (made.get());
    if (wrapper != nullptr)
        wrappers.push_back ({ &cls, std::move (made), wrapper });
    return wrapper;
}

void CeresProblemBuilder::releaseWrappers()
{
    wrapperClasses.clear();
    wrappers.clear();
}

ElementToCostFunctionWrapper& CeresProblemBuilder::turnWrapperTo (WrapperClassOf& entry, Element& element)
{
    // Wrappers hold nothing but the element they turn (and what they found about it), so any of
    // the class's serves. Setting a wrapper's element costs a weak pointer's watch: elements
    // taking turns term after term (a node's placement and the projector's) each keep one.
    for (size_t i = 0; i < entry.numMore; ++i)
        if (entry.more[i]->element.get() == &element)
            return *entry.more[i];
    ElementToCostFunctionWrapper* wrapper = nullptr;
    if (entry.numMore < entry.more.size() && std::find (entry.leftElements.begin(), entry.leftElements.end(), &element) != entry.leftElements.end())
        if ((wrapper = makeWrapper (*entry.wrapperClass)) != nullptr)
            entry.more[entry.numMore++] = wrapper;
    if (wrapper == nullptr)
    {
        // The one made last is turned: the first keeps the element it met again most.
        wrapper = entry.numMore > 0 ? entry.more[entry.numMore - 1] : entry.wrapper;
        if (const auto* before = wrapper->element.get())
        {
            entry.leftElements[entry.nextLeftElement] = before;
            entry.nextLeftElement = (entry.nextLeftElement + 1) % entry.leftElements.size();
        }
    }
    // The wrapper is the builder's own, with nobody listening to it.
    wrapper->element.set (&element, false);
    return *wrapper;
}

ceres::CostFunction* CeresProblemBuilder::buildCostFunction (const CostTermList& terms, juce::String& message)
{
    parameterCounts.clear();
    const auto firstRecord = records.size();
    ceres::CostFunction* previous = nullptr;
    auto refuse = [&] {
        // The last cost function made owns the chain before it.
        delete previous;
        records.resize (firstRecord);
        return nullptr;
    };
    for (const auto& term : terms)
    {
        auto* entry = term.element != nullptr ? findWrapperClass (*term.element) : nullptr;
        auto* cls = entry != nullptr ? entry->wrapperClass : nullptr;
        if (cls == nullptr)
        {
            message = "Could not find ceres wrapper for " + (term.element != nullptr ? term.element->getFriendlyName() : juce::String());
            return refuse();
        }
        // The wrapper of an element class is looked for once per problem.
        if (entry->wrapper == nullptr)
            entry->wrapper = findWrapper (*cls);
        if (entry->wrapper == nullptr)
        {
            message = "Could not find ceres wrapper for " + term.element->getFriendlyName();
            return refuse();
        }
        // Mostly the wrapper is at the element already (the same frustum, a node's placement).
        auto* wrapper = entry->wrapper;
        if (wrapper->element.get() != term.element)
            wrapper = &turnWrapperTo (*entry, *term.element);
        addUsedParameters (countUsedParametersOf (*entry, *wrapper, *term.element));
        auto* made = wrapper->createCostFunction (*this, term.option, terms, previous, message);
        if (made == nullptr)
            return refuse();
        previous = made;
    }
    return previous;
}

std::uint64_t CeresProblemBuilder::countUsedParametersOf (WrapperClassOf& entry, ElementToCostFunctionWrapper& wrapper, Element& element)
{
    for (const auto& known : entry.usedCounts)
        if (known.element == &element)
            return known.count;
    const auto index = (size_t) (&entry - wrapperClasses.data());
    const auto* elementClass = entry.elementClass;
    usedVariables.clear();
    wrapper.appendUsedVariables (usedVariables);
    const auto count = countParameterTargets (usedVariables);
    // The wrapper may have built chains of its own meanwhile: the entry is found again.
    if (index < wrapperClasses.size() && wrapperClasses[index].elementClass == elementClass)
    {
        auto& kept = wrapperClasses[index];
        kept.usedCounts[kept.nextUsedCount] = { &element, count };
        kept.nextUsedCount = (kept.nextUsedCount + 1) % kept.usedCounts.size();
    }
    return count;
}

void CeresProblemBuilder::declareParameterBlocks()
{
    const int numParameters = getNumParameters();
    for (auto* link : records)
    {
        const auto& sizes = link->parameter_block_sizes();
        if (sizes.empty() && numParameters > 0)
            link->AddParameterBlock (numParameters);
        link->getFunctor().setNumParameters (sizes.empty() ? 0 : sizes.front());
    }
    // The problem is built: spares it did not take are let go, so they never outgrow one problem.
    deleteSpares();
    spareSlots.clear();
    releaseWrappers();
}

void CeresProblemBuilder::countUsedParameters (const std::vector<qel::Object*>& objects)
{
    addUsedParameters (countParameterTargets (objects));
}

std::uint64_t CeresProblemBuilder::countParameterTargets (const std::vector<qel::Object*>& objects) const
{
    std::uint64_t count = 0;
    for (auto* object : objects)
        if (findRealVariable (object) != nullptr)
            ++count;
    return count;
}

void CeresProblemBuilder::addUsedParameters (std::uint64_t count)
{
    if (parameterCounts.empty())
        parameterCounts.push_back (0);
    parameterCounts.back() += count;
}

RealCalibrationVariable* CeresProblemBuilder::findRealVariable (const qel::Object* real) const
{
    if (real == nullptr)
        return nullptr;
    auto found = variablesByTarget.find (real);
    return found != variablesByTarget.end() ? found->second : nullptr;
}

void CeresProblemBuilder::writeParameterValues (bool record)
{
    if (variableMap.empty() || parameterBlocks == nullptr)
        return;
    auto valueOf = [this] (const CeresVariableSlot& slot, double& value) {
        if (slot.isConstant || slot.blockIndex < 0 || slot.blockIndex >= (std::int64_t) parameterBlocks->size())
            return false;
        const auto& block = (*parameterBlocks)[(size_t) slot.blockIndex];
        if (slot.indexInBlock < 0 || slot.indexInBlock >= (std::int64_t) block.size())
            return false;
        value = block[(size_t) slot.indexInBlock];
        return true;
    };
    if (! record)
    {
        for (auto& [address, slot] : variableMap)
            if (double value; valueOf (slot, value))
                if (auto* real = slot.real.get())
                    real->setValue (value, true);
        return;
    }
    qel::Real* first = nullptr;
    for (auto& [address, slot] : variableMap)
        if ((first = slot.real.get()) != nullptr)
            break;
    if (first == nullptr)
        return;
    qel::VolatileTransactionBuilder transaction (*first);
    for (auto& [address, slot] : variableMap)
    {
        double value;
        auto* real = slot.real.get();
        if (real == nullptr || ! valueOf (slot, value))
            continue;
        const double current = real->getValue();
        if (std::isnan (value) || std::isnan (current) || value != current)
            real->setValue (value, true);
        else
            real->changed();
    }
}

void CeresProblemBuilder::holdConstants()
{
    // The links kept under the last hold were worked out from exactly these readings.
    if (heldConstantsKnown && lastConstantsHold != 0 && constantsReadAsHeld())
    {
        constantsHold = lastConstantsHold;
        return;
    }
    heldConstantsKnown = false;
    heldConstants.clear();
    for (const auto& [address, slot] : variableMap)
        if (slot.isConstant)
            heldConstants.emplace_back (&slot, slot.readConstant());
    constantsHold = ++lastConstantsHold;
    heldConstantsKnown = true;
}

void CeresProblemBuilder::releaseConstants() noexcept
{
    // A constant that changed while held may have been read by some links only: that hold's
    // results are not taken up again.
    if (constantsHold != 0 && heldConstantsKnown && ! constantsReadAsHeld())
        heldConstantsKnown = false;
    constantsHold = 0;
}

bool CeresProblemBuilder::constantsReadAsHeld() const noexcept
{
    // Bit for bit: -0 and 0 may carry a point to different places.
    for (const auto& [slot, value] : heldConstants)
        if (std::bit_cast<std::uint64_t> (slot->readConstant()) != std::bit_cast<std::uint64_t> (value))
            return false;
    return true;
}

void CeresProblemBuilder::clearProblem()
{
    problemNumber = ++lastProblemNumber;
    releaseConstants();
    heldConstantsKnown = false;
    parameterBlocks = nullptr;
    realVariables.clear();
    variablesByTarget.clear();
    variableMap.clear();
    spareSlots.clear();
    records.clear();
    releaseWrappers();
}

void CeresProblemBuilder::recordCostFunction (ChainCostFunction& link)
{
    records.push_back (&link);
}

size_t CeresProblemBuilder::findRecord (const ceres::CostFunction* costFunction, size_t hint) const noexcept
{
    for (size_t i = hint; i < records.size(); ++i)
        if (static_cast<const ceres::CostFunction*> (records[i]) == costFunction)
            return i;
    for (size_t i = 0; i < hint && i < records.size(); ++i)
        if (static_cast<const ceres::CostFunction*> (records[i]) == costFunction)
            return i;
    return records.size();
}

bool CeresProblemBuilder::recycleLinks (std::vector<ceres::CostFunction*>& ends)
{
    // Each link must have exactly one owner the builder knows: a link owned elsewhere (by a
    // functor keeping it its own way, or by a cost function not made here) would be deleted by
    // that owner too.
    const size_t count = records.size();
    owners.assign (count, 0);
    size_t next = 0;
    for (auto* end : ends)
    {
        // The ends come in the order their chains were built.
        const size_t found = findRecord (end, next);
        if (found == count || owners[found]++ != 0)
            return false;
        next = found + 1;
    }
    for (size_t i = 0; i < count; ++i)
    {
        // A chain's links are made one after the other: the one owned is nearly always the one before.
        if (const auto* owned = records[i]->getFunctor().getOwnedLink())
        {
            const size_t found = findRecord (owned, i > 0 ? i - 1 : 0);
            if (found == count || owners[found]++ != 0)
                return false;
        }
    }
    for (size_t i = 0; i < count; ++i)
        if (owners[i] != 1)
            return false;

    for (auto* link : records)
    {
        auto& functor = link->getFunctor();
        functor.releaseOwnedLink();
        const auto& type = typeid (functor);
        auto* kind = const_cast<Spares*> (findSparesInline (type));
        if (kind == nullptr)
            kind = &spares.emplace_back (Spares { &type, {} });
        kind->links.push_back (link);
    }
    records.clear();
    lastFoundRecord = 0;
    ends.clear();
    return true;
}

const CeresProblemBuilder::Spares* CeresProblemBuilder::findSpares (const std::type_info& functorType) const noexcept
{
    // The same class's type_info is nearly always the same object: its address is compared first.
    for (const auto& kind : spares)
        if (kind.type == &functorType)
            return &kind;
    for (const auto& kind : spares)
        if (*kind.type == functorType)
            return &kind;
    return nullptr;
}

std::vector<ChainCostFunction*>* CeresProblemBuilder::findSpareLinks (const std::type_info& functorType) noexcept
{
    auto* kind = const_cast<Spares*> (findSparesInline (functorType));
    return kind != nullptr && ! kind->links.empty() ? &kind->links : nullptr;
}

int CeresProblemBuilder::getNumSpareLinks() const noexcept
{
    size_t count = 0;
    for (const auto& kind : spares)
        count += kind.links.size();
    return (int) count;
}

ChainFunctor* CeresProblemBuilder::findChainFunctor (const ceres::CostFunction* costFunction) const
{
    if (costFunction == nullptr)
        return nullptr;
    // The one asked for is nearly always the last one made, or, once the chains are built and
    // their ends are asked for in order, a few records after the one found last.
    const auto isAsked = [costFunction] (const ChainCostFunction* link) { return static_cast<const ceres::CostFunction*> (link) == costFunction; };
    for (size_t i = lastFoundRecord + 1; i < records.size() && i <= lastFoundRecord + 8; ++i)
        if (isAsked (records[i]))
        {
            lastFoundRecord = i;
            return &records[i]->getFunctor();
        }
    for (size_t i = records.size(); i-- > 0;)
        if (isAsked (records[i]))
        {
            lastFoundRecord = i;
            return &records[i]->getFunctor();
        }
    return nullptr;
}

int CeresProblemBuilder::getNumParameters() const
{
    return parameterBlocks != nullptr && ! parameterBlocks->empty() ? (int) parameterBlocks->back().size() : 0;
}

void CeresProblemBuilder::appendReal (std::vector<qel::Object*>& objects, qel::Object& real)
{
    objects.push_back (&real);
}

void CeresProblemBuilder::appendVector2dReals (std::vector<qel::Object*>& objects, qel::Object& position)
{
    for (int i = 0; i < 2; ++i)
        if (auto* component = position.getComponent (i))
            objects.push_back (component);
}

void CeresProblemBuilder::appendEulerAnglesReals (std::vector<qel::Object*>& objects, EulerAngles& angles)
{
    objects.insert (objects.end(), { &angles.x, &angles.y, &angles.z });
}

void CeresProblemBuilder::appendVector3dReals (std::vector<qel::Object*>& objects, graphics::Vector3d& vector)
{
    objects.insert (objects.end(), { vector.getX(), vector.getY(), vector.getZ() });
}

void CeresProblemBuilder::appendSize2dReals (std::vector<qel::Object*>& objects, Size2d& size)
{
    objects.insert (objects.end(), { size.getWidthObject(), size.getHeightObject() });
}

void CeresProblemBuilder::appendSize3dReals (std::vector<qel::Object*>& objects, Size3d& size)
{
    objects.insert (objects.end(), { size.getComponentObject (0), size.getComponentObject (1), size.getComponentObject (2) });
}

} // namespace vimor
