// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Animation/FunctionCues.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"

#include <cmath>

namespace vimor
{
namespace
{
// Turns a play position into a value and sends it to the link targets, either by evaluating a
// function of time or by extending a straight line without end. For the function cue, postUpdate
// copies the function's length to the transport, childChanged reacts to a new length by moving the
// position, and applyAtPosition evaluates the function there. The ramp cue has endless length and
// works from two values that setClass creates. Both write into a held currentValue that is reused
// from frame to frame and replaced when its class no longer fits.
bool isInsideFunctionCue (const qel::Object* object, const qel::Object* container)
{
    // The container itself counts as inside. A null container ends the loop at once and gives
    // false, so callers may pass an empty function pointer.
    for (; object != nullptr && container != nullptr; object = object->getParent())
        if (object == container)
            return true;
    return false;
}

/** The class bound to "value" in the cue's generated class; null for a plain class. */
qel::Class* boundValueClass (qel::Class* cls)
{
    return cls != nullptr ? cls->getClassAttribute ("value", nullptr) : nullptr;
}
} // namespace

//==============================================================================
void FunctionCue::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("transport", "default", "{length = 1.0}");
}

void FunctionCue::declareGeneratedAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Function Cue\"");
}

void FunctionCue::declareGeneratedVariables (qel::DeclarationContext& c)
{
    // Its type depends on the class bound to "value", so the variable is declared for the
    // generated classes and not in declareVariables.
    c.variable (&FunctionCue::function, "OwnedPointer(Function({input=Seconds,output=value}))", "function");
}

FunctionCue::FunctionCue()
{
    qel::parentDeclaredMembers (*this);
    transport.length.setValue (1.0, false);
}

FunctionCue::~FunctionCue()
{
    function.set (nullptr, false);
    destroyHeldObject (currentValue);
}

void FunctionCue::resolveFunction() const
{
    auto* object = function.get();
    auto* cls = object != nullptr ? knownClassOf (*object) : nullptr;
    // Object and class together form the key: the same object given another class must be cast
    // again. A cleared function arrives here as null and resets the cached casts, so no stale
    // pointer is handed out.
    if (object == resolvedObject && cls == resolvedClass)
        return;
    resolvedObject = object;
    resolvedClass = cls;
    resolvedFunction = qel::dynamicCast<Function> (const_cast<qel::Object*> (object));
    resolvedParametric = qel::dynamicCast<ParametricScalarFunction> (resolvedFunction);
}

double FunctionCue::computeFunctionLength() const
{
    // This call must come before resolvedParametric is read, as it is what brings that cached cast
    // up to date.
    auto* f = getFunction();
    if (f == nullptr)
        return 0.0;
    if (resolvedParametric != nullptr)
        return readPeriod (resolvedParametric->parameters.period);
    double lower = 0.0, upper = 0.0;
    // The length is the upper bound, not the distance between the bounds: a function defined from
    // 2 to 5 gives 5, because the play position is passed to the function as its time.
    return f->getDefinitionBounds (lower, upper) ? upper : 0.0;
}

double FunctionCue::readPeriod (const qel::Object* period) const
{
    // What ParametricScalarFunctionParameters::getPeriod reads (numberComponents::getReal), with
    // its casts made once per period object: two failing dynamic_casts cost more than the rest of
    // the frame's length check. The C++ type is in the key, as an object made where a deleted
    // one was may be of another kind.
    if (period == nullptr)
        return 0.0;
    const auto* type = &typeid (*period);
    // A cast that failed is remembered too: with both pointers null and an unchanged key, the
    // method returns 0 without trying again.
    if (period != castPeriod || type != castPeriodType)
    {
        castPeriod = period;
        castPeriodType = type;
        periodReal = dynamic_cast<const qel::Real*> (period);
        periodNumber = periodReal == nullptr ? dynamic_cast<const qel::Number*> (period) : nullptr;
    }
    if (periodReal != nullptr)
        return periodReal->getValue();
    return periodNumber != nullptr ? periodNumber->getRealValue() : 0.0;
}

void FunctionCue::childChanged (qel::Object* child, qel::Object* origin)
{
    // Every move of the play head passes here: it reaches the base with no frame made.
    if (child == &transport && origin == &transport.length)
        rescaleToLength();
    // The base is called after the rescaling, so it handles the length change with the position
    // already adjusted.
    CueWithLinkTargets::childChanged (child, origin);
}

[[gnu::noinline]] void FunctionCue::rescaleToLength()
{
    // The flag stops a length change raised while the position is being written from starting a
    // second rescaling. On other threads both the position and previousLength stay as they are.
    if (isRenderingServiceThread() && ! rescaling)
    {
        const double p = previousLength;
        const double L = transport.getLength();
        // A zero length on either side gives no usable fraction, and an endless new length has no
        // end to scale to; in these cases the position is left alone.
        if (p != 0.0 && L != 0.0 && L != CuePlayParameters::infiniteLength && L != p)
        {
            rescaling = true;
            const double x = transport.getPosition();
            // From length 2 to 4, position 0.5 becomes 0.5 * 4 / 2 = 1. Position 1.995 lies within
            // 0.01 of the old end and goes to 4 exactly, so a cue resting at its end stays there
            // despite rounding.
            const double q = std::abs (x - p) <= 0.01 ? L : x * L / p;
            {
                // The inner block ends the updating flag and the transaction before rescaling is
                // cleared, so whatever their closing sets off is still covered by the guard.
                qel::VolatileTransactionBuilder transaction (transport);
                ScopedUpdatingFlag updating (transport);
                // The limit matters for a position past the old end: 3 in a length of 2 scales to
                // 6 for a new length of 4 and is held at 4.
                transport.position.setValue (juce::jlimit (0.0, L, q), true);
            }
            rescaling = false;
        }
        // Stored even when nothing was rescaled. A length going from 4 to 0 and back to 4 thus
        // leaves the position untouched, since the second change starts from 0.
        previousLength = L;
    }
}

bool FunctionCue::recordsChangesAsWhole() const
{
    return true;
}

void FunctionCue::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    CueWithLinkTargets::declareVariableDependencies (declarator);
    declarator.declareDependency (&function);
    // The bounds, repetitions and looping declared from here on are what getDefaultLabel reads to
    // choose its wording.
    if (auto* parametric = qel::dynamicCast<ParametricScalarFunction> (getFunction()))
    {
        for (auto* bound : { parametric->parameters.minimum, parametric->parameters.maximum })
            if (bound != nullptr)
                declarator.declareDependency (bound);
        declarator.declareDependency (&parametric->parameters.repetitions);
    }
    declarator.declareDependency (&parameters.looping);
}

void FunctionCue::postUpdate (FrameInformation& frame)
{
    CueWithLinkTargets::postUpdate (frame);
    const double length = computeFunctionLength();
    // Compared first so that a frame with an unchanged length opens no transaction. Without a
    // function the computed length is 0, and the transport gets that too.
    if (length != transport.getLength())
    {
        qel::VolatileTransactionBuilder transaction (transport);
        transport.length.setValue (length, true);
    }
}

bool FunctionCue::checkValidity (qel::SuccessStatus& status)
{
    // Asked every frame: the function is resolved once for the value class and the check.
    auto* f = getFunction();
    // The targets are checked before the function, so an error found there is reported in place of
    // the missing function. valueClassOf accepts null and then gives the class "Object".
    if (! checkValidityWith (status, valueClassOf (f)))
        return false;
    if (f == nullptr)
    {
        status.setError ("Missing function in cue");
        return false;
    }
    // A zero length is only a warning: the cue still counts as valid.
    if (transport.getLength() == 0.0)
        status.setWarning ("function cue as no length");
    return true;
}

juce::String FunctionCue::getDefaultLabel() const
{
    juce::String name = "Animation";
    // Looping wins over the function's name, so a looping fade is labelled "Loop" and not "Fade
    // In".
    if (parameters.looping.getValue())
        name = "Loop";
    else if (auto* f = getFunction())
    {
        name = f->getFriendlyName();
        auto* parametric = qel::dynamicCast<ParametricScalarFunction> (f);
        auto* output = parametric != nullptr ? parametric->getOutputClass() : nullptr;
        // A non-null output implies a non-null parametric, which makes the later reads through
        // parametric valid. The fade names need a single repetition over exactly 0 to 1 or 1 to 0;
        // a ramp from 0 to 0.5 keeps the name "Linear Ramp".
        if (name == "Linear Ramp" && output != nullptr && output->getName() == "Percentage" && parametric->parameters.repetitions.getValue() == 1)
        {
            const double low = parametric->parameters.getMinimum(), high = parametric->parameters.getMaximum();
            if (low == 0.0 && high == 1.0)
                name = "Fade In";
            else if (low == 1.0 && high == 0.0)
                name = "Fade Out";
        }
    }
    return name + " " + getTargetLabel();
}

bool FunctionCue::preload()
{
    // Taken before the base preloads, so that a length change during or after it is scaled from
    // the current length.
    previousLength = transport.getLength();
    return CueWithLinkTargets::preload();
}

qel::Object* FunctionCue::getTargetAutomation (qel::Object* target, qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&function);
    declarator.declareDependency (&targets);
    bool driven = false;
    for (int i = 0; i < targets.size(); ++i)
        if (auto* parameter = qel::dynamicCast<ParameterLinkTarget> (targets.get (i)))
        {
            declarator.declareDependency (&parameter->target);
            // There is no early exit once driven is true, as the remaining target pointers must
            // still be declared.
            driven = driven || (target != nullptr && parameter->target.get() == target);
        }
    return driven ? function.get() : nullptr;
}

void FunctionCue::applyAtPosition (AnimationState::Value, double position, int)
{
    auto* f = getFunction();
    if (f == nullptr || targets.size() == 0)
        return;
    // getValueClass with the function resolved above (it is final here).
    auto* valueClass = f->getOutputClass();
    if (valueClass == nullptr)
        return;
    // The value object is kept between frames and made anew only when the function's output class
    // changes.
    if (currentValue == nullptr || knownClassOf (*currentValue) != valueClass)
    {
        destroyHeldObject (currentValue);
        if (auto* made = valueClass->createObject (nullptr))
            holdObject (currentValue, made);
        if (currentValue == nullptr)
            return;
    }
    // Just inside the end: a finalized cue shows the function's last value, not the one past it.
    const double t = std::min (position, transport.getLength() - 1e-9);
    // When the evaluation fails, currentValue is not sent and the targets receive nothing for this
    // position.
    if (f->evaluate (t, *currentValue))
        applyValue (*currentValue);
}

qel::Class* FunctionCue::getValueClass()
{
    return valueClassOf (getFunction());
}

qel::Class* FunctionCue::valueClassOf (Function* f)
{
    return f != nullptr ? f->getOutputClass() : qel::findClassByName ("Object");
}

Canvas* FunctionCue::getCanvasOf (qel::Object* child)
{
    // A child elsewhere in the cue, or a null child, skips the search and gets the canvas above
    // the cue.
    if (auto* f = function.get(); child != nullptr && (child == &function || isInsideFunctionCue (child, f)))
        for (int i = 0; i < targets.size(); ++i)
        {
            auto* parameter = qel::dynamicCast<ParameterLinkTarget> (targets.get (i));
            if (parameter == nullptr || ! isActiveElement (*parameter))
                continue;
            // An active target that resolves to nothing is passed over. The first one that
            // resolves decides, even if findCanvas gives null for it.
            if (auto* variable = parameter->target.get())
                return findCanvas (variable);
        }
    return findCanvas (this);
}

//==============================================================================
void InfiniteRampCue::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("transport", "default", "{length = +oo}");
}

void InfiniteRampCue::declareGeneratedAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Infinite Ramp Cue\"");
}

void InfiniteRampCue::declareGeneratedVariables (qel::DeclarationContext& c)
{
    // Both values are reached through functions returning the held pointers, which are null until
    // setClass fills them.
    c.variableThrough ([] (qel::Object& o) { return static_cast<InfiniteRampCue&> (o).initialValue; }, "value", "initialValue");
    c.variable (&InfiniteRampCue::referenceTime, "Seconds", "referenceTime", { { "default", "1.0" } });
    c.variableThrough ([] (qel::Object& o) { return static_cast<InfiniteRampCue&> (o).referenceValue; }, "value", "referenceValue");
}

InfiniteRampCue::InfiniteRampCue()
{
    qel::parentDeclaredMembers (*this);
    transport.length.setValue (CuePlayParameters::infiniteLength, false);
}

InfiniteRampCue::~InfiniteRampCue()
{
    destroyHeldObject (currentValue);
    destroyHeldObject (referenceValue);
    destroyHeldObject (initialValue);
}

void InfiniteRampCue::setClass (qel::Class* cls)
{
    // An abstract class cannot be instantiated, so the values stay null and applyAtPosition sends
    // nothing.
    if (auto* valueClass = boundValueClass (cls); valueClass != nullptr && ! valueClass->isAbstract())
        for (auto* slot : { &initialValue, &referenceValue })
            if (*slot == nullptr)
                if (auto* made = valueClass->createObject (this))
                    holdObject (*slot, made);
    CueWithLinkTargets::setClass (cls);
}

juce::String InfiniteRampCue::getDefaultLabel() const
{
    return "Ramp " + getTargetLabel();
}

qel::Object* InfiniteRampCue::getTargetAutomation (qel::Object*, qel::VariableDependenciesDeclarator&)
{
    return nullptr;
}

void InfiniteRampCue::applyAtPosition (AnimationState::Value, double x, int)
{
    if (targets.size() == 0 || initialValue == nullptr)
        return;
    if (currentValue == nullptr || currentValue->getClass() != initialValue->getClass())
    {
        destroyHeldObject (currentValue);
        // The ramp writes into a copy, because writing into initialValue would move the starting
        // point with each frame.
        if (auto* copy = initialValue->clone (nullptr))
            holdObject (currentValue, copy);
        if (currentValue == nullptr)
            return;
    }
    auto* current = qel::dynamicCast<qel::Number> (currentValue);
    auto* initial = qel::dynamicCast<qel::Number> (initialValue);
    auto* reference = qel::dynamicCast<qel::Number> (referenceValue);
    if (current == nullptr || initial == nullptr || reference == nullptr)
    {
        // No number interface: nothing to ramp, the initial value is sent as it is.
        applyValue (*initialValue);
        return;
    }
    double v = initial->getRealValue();
    const double t = referenceTime.getValue();
    // With initial 0, reference 10 at 2 s and position 3 the result is 0 + 10 * 3 / 2 = 15, past
    // the reference on the same slope. A reference time of 0 or less gives no slope, and the
    // initial value is sent.
    if (t > 0.0)
        v += (reference->getRealValue() - v) * x / t;
    // The line itself has no end; constrainValue holds the number within what the value's class
    // accepts.
    current->setRealValue (current->constrainValue (v));
    applyValue (*currentValue);
}

qel::Class* InfiniteRampCue::getValueClass()
{
    return initialValue != nullptr ? initialValue->getClass() : nullptr;
}

} // namespace vimor
