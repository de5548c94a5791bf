// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Modifier/DynamicLinkModifiers.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/VimorSDK/Type/ObjectAndSpeed.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"

#include <cmath>

namespace vimor
{
// Gives link values a behaviour over time: rate of change, smoothing, bouncing, limited
// acceleration, extrapolation and blending between moving samples. For numbers,
// DynamicLinkModifier::apply reads the frame's delta time and the last input and output, then
// either passes a large jump through or calls the computeValue of the concrete modifier. Bounce,
// inertia and extrapolation also keep state in members from one call to the next, so their results
// depend on the sequence of calls. InterpretSpeedLinkModifier has an apply of its own, which
// stores the last two samples and extrapolates them.
void DynamicLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DynamicLinkModifier::bypassModifierAboveDelta, "Option(PositiveReal)", "bypassModifierAboveDelta", { { "default", "{enabled = False, value = 1.0}" } });
}

DynamicLinkModifier::DynamicLinkModifier()
{
    // Repeats the value of the declared default, so the threshold is 1 from construction on.
    bypassModifierAboveDelta.get()->setValue (1.0, false);
    qel::parentDeclaredMembers (*this);
}

bool DynamicLinkModifier::acceptsInputClass (qel::Class* cls)
{
    return cls != nullptr && cls->inheritsFrom (qel::classOf<qel::Number>());
}

qel::Class* DynamicLinkModifier::getOutputClass (qel::Class* inputClass)
{
    // The result keeps the input's class; DerivativeLinkModifier overrides this to give a Real.
    return inputClass;
}

bool DynamicLinkModifier::apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output)
{
    auto* frame = getFrameInformation();
    const double deltaTime = frame != nullptr ? frame->getDeltaTime() : 0.0;
    auto* in = qel::dynamicCast<qel::Number> (&input);
    auto* out = qel::dynamicCast<qel::Number> (&output);
    // Without a frame or with no time passed, the output keeps its value and computeValue is not
    // called. State such as a velocity therefore stands still, and computeValue may divide by
    // deltaTime.
    if (deltaTime == 0.0 || in == nullptr || out == nullptr)
        return true;
    auto* previous = qel::dynamicCast<qel::Number> (previousInput);
    const double previousIn = previous != nullptr ? previous->getRealValue() : 0.0;
    // The output object doubles as memory: what it holds on entry is taken as the last result, so
    // it has to be the same object, or hold the same value, from call to call.
    const double previousOut = out->getRealValue();
    const double x = in->getRealValue();
    // The comparison is strict, so a change equal to the threshold is still processed. With last
    // input 2, new input 10 and last output 1.5, a threshold of 1 gives 1.5 - 2 + 10 = 9.5, which
    // keeps the lag of 0.5. computeValue is skipped on this path.
    if (bypassModifierAboveDelta.isEnabled() && std::abs (previousIn - x) > bypassModifierAboveDelta.get()->getValue())
    {
        // The output jumps by exactly the input's jump.
        out->setRealValue (previousOut - previousIn + x);
        return true;
    }
    // A null pointer tells computeValue that there is no previous input, which a plain 0 could
    // not. Both pointers refer to locals and are valid only during the call.
    out->setRealValue (computeValue (x, previous != nullptr ? &previousIn : nullptr, &previousOut, deltaTime));
    return true;
}

void DynamicLinkModifier::postUpdate (FrameInformation& frame)
{
    LinkModifier::postUpdate (frame);
    // Flagged on every postUpdate, not just after an input change, because a smoothed or bouncing
    // output goes on moving while its input stands still.
    flagLinkHost (*this);
}

//==============================================================================
void DerivativeLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DerivativeLinkModifier::gain, "Real", "gain", { { "default", "1" } });
}

DerivativeLinkModifier::DerivativeLinkModifier()
    : gain (1.0)
{
    qel::parentDeclaredMembers (*this);
}

qel::Class* DerivativeLinkModifier::getOutputClass (qel::Class*)
{
    // A rate of change can be negative or large whatever the input's class, so the output is a
    // Real.
    return qel::classOf<qel::Real>();
}

double DerivativeLinkModifier::computeValue (double x, const double* previousInput, const double*, double deltaTime)
{
    // An input going from 2 to 2.5 in 0.02 seconds with gain 1 gives 25. The first call, with
    // nothing to compare against, gives 0.
    return previousInput != nullptr ? (x - *previousInput) * gain.getValue() / deltaTime : 0.0;
}

//==============================================================================
void SmoothLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SmoothLinkModifier::positiveSpeed, "Real", "positiveSpeed", { { "default", "1" } });
    c.variable (&SmoothLinkModifier::negativeSpeed, "Real", "negativeSpeed", { { "default", "1" } });
}

SmoothLinkModifier::SmoothLinkModifier()
    : positiveSpeed (1.0), negativeSpeed (1.0)
{
    qel::parentDeclaredMembers (*this);
}

double SmoothLinkModifier::computeValue (double x, const double*, const double* previousOutput, double deltaTime)
{
    if (previousOutput == nullptr)
        return 0.0;
    const double from = *previousOutput;
    // The direction of travel picks the speed, so rising and falling can differ; a speed of 0
    // holds the output in that direction.
    const double speed = x >= from ? positiveSpeed.getValue() : negativeSpeed.getValue();
    // The cap at 1 makes a long frame land on x instead of passing it. With deltaTime 0.02 and
    // speed 5, k is 0.1, and an output of 0 heading for 10 goes to 1, then 1.9.
    const double k = std::min (deltaTime * speed, 1.0);
    return from + k * (x - from);
}

//==============================================================================
void BounceLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BounceLinkModifier::speed, "Real", "speed", { { "default", "1" } });
    c.variable (&BounceLinkModifier::adaptationSpeed, "Real", "adaptationSpeed", { { "default", "10" } });
}

BounceLinkModifier::BounceLinkModifier()
    : speed (1.0), adaptationSpeed (10.0)
{
    qel::parentDeclaredMembers (*this);
}

double BounceLinkModifier::computeValue (double x, const double*, const double* previousOutput, double deltaTime)
{
    if (previousOutput == nullptr)
        return 0.0;
    // velocity is carried between calls and eases towards the distance left times speed; the
    // result adds it whole, as a step per call. From rest at 0 with x = 10, speed 1,
    // adaptationSpeed 10 and deltaTime 0.02, the outputs are 2, 5.2, 8.72 and about 11.79, so the
    // value passes x before it turns back.
    velocity += ((x - *previousOutput) * speed.getValue() - velocity) * deltaTime * adaptationSpeed.getValue();
    return *previousOutput + velocity;
}

void BounceLinkModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    // Drops the velocity left from the last active period, which would otherwise push the first
    // new outputs. This happens before the base class handles the change.
    if (child == &activation && activation.getValue() == qel::ActivationState::active)
        velocity = 0.0;
    DynamicLinkModifier::childChanged (child, origin);
}

//==============================================================================
void InertiaLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&InertiaLinkModifier::maxSpeed, "Real", "maxSpeed", { { "default", "1.0" } });
    c.variable (&InertiaLinkModifier::acceleration, "PositiveReal", "acceleration", { { "default", "1.0" } });
    // Written by computeValue as it runs, hence read-only for users.
    c.readOnlyVariable (&InertiaLinkModifier::currentSpeed, "Real", "currentSpeed");
}

InertiaLinkModifier::InertiaLinkModifier()
    : maxSpeed (1.0), acceleration (1.0)
{
    qel::parentDeclaredMembers (*this);
}

// Follows x from its own position member and ignores the previous input and output, so position
// and currentSpeed together are the whole state.
double InertiaLinkModifier::computeValue (double x, const double*, const double*, double deltaTime)
{
    const double distance = x - position;
    // Returns early because the sign of the travel, distance / std::abs (distance), would be 0 / 0
    // below.
    if (distance == 0.0)
    {
        currentSpeed.setValue (0.0);
        position = x;
        return x;
    }
    const double a = acceleration.getValue();
    // An acceleration of 0 would divide by zero in the braking test, so currentSpeed is then left
    // as it is.
    if (a > 0.0)
    {
        const double w = std::abs (currentSpeed.getValue());
        const double limit = maxSpeed.getValue();
        // h is the speed after one more step of acceleration, held to maxSpeed. With speed 1,
        // acceleration 2 and deltaTime 0.1 it is 1.2, and h * h / a is 0.72: farther away than
        // that the speed rises to 1.2, nearer it drops to 0.8.
        const double h = limit > w + a * deltaTime ? w + a * deltaTime : limit;
        // Brakes once the distance left is within reach of the speed.
        const double magnitude = h * h / a >= std::abs (distance) ? w - a * deltaTime : h;
        // The quotient is 1 or -1 and points the speed at the target. The magnitude comes from the
        // absolute speed, so a target that changes sides turns the motion round at once.
        currentSpeed.setValue (magnitude * distance / std::abs (distance));
    }
    const double step = currentSpeed.getValue() * deltaTime;
    // A step that would reach or pass the target ends exactly on it with the speed cleared, so the
    // value does not swing around x.
    if (std::abs (step) >= std::abs (distance))
    {
        position = x;
        currentSpeed.setValue (0.0);
        return x;
    }
    position += step;
    return position;
}

//==============================================================================
void ExtrapolateLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ExtrapolateLinkModifier::speed, "Option(Real)", "speed", { { "default", "{enabled=False, value=0.0}" } });
    c.variable (&ExtrapolateLinkModifier::useDeltaTime, "Boolean", "useDeltaTime");
    c.variable (&ExtrapolateLinkModifier::smoothedDeltaTime, "Real", "smoothedDeltaTime");
    c.variable (&ExtrapolateLinkModifier::extrapolationDuration, "PositiveReal", "extrapolationDuration", { { "default", "0.1" } });
    c.variable (&ExtrapolateLinkModifier::smoothDeltaTime, "Option(Percentage)", "smoothDeltaTime", { { "default", "{enabled=True, value=0.5}" } });
}

ExtrapolateLinkModifier::ExtrapolateLinkModifier()
    : extrapolationDuration (0.1)
{
    // Matches the declared default, so smoothing is on at 0.5 from construction.
    smoothDeltaTime.enabled.setValue (true, false);
    smoothDeltaTime.get()->setValue (0.5, false);
    qel::parentDeclaredMembers (*this);
}

double ExtrapolateLinkModifier::computeValue (double x, const double* previousInput, const double*, double deltaTime)
{
    const double k = smoothDeltaTime.get()->getValue();
    const double s = smoothedDeltaTime.getValue();
    // A larger smoothDeltaTime slows the approach to the current frame time, and 1 freezes the
    // smoothed value.
    smoothedDeltaTime.setValue (s + (1.0 - k) * (deltaTime - s) * deltaTime);
    double step = smoothedDeltaTime.getValue();
    // With smoothing off the raw frame time replaces the smoothed one, so smoothing starts from
    // the latest frame when it is turned on again.
    if (! smoothDeltaTime.isEnabled())
    {
        smoothedDeltaTime.setValue (deltaTime);
        step = deltaTime;
    }
    // Without a previous input the measured change is 0, and unless a fixed speed is enabled the
    // output is x itself.
    const double delta = previousInput != nullptr ? x - *previousInput : 0.0;
    double rate = delta;
    if (speed.isEnabled())
        rate = speed.get()->getValue();
    else
        speed.get()->setValue (delta); // shows the measured change
    // Without useDeltaTime the change per call is scaled by the duration alone: x = 10, a change
    // of 2 and a duration of 0.1 give 10.2. With it on and an unsmoothed frame time of 0.02, the
    // result is 10.004.
    if (! useDeltaTime.getValue())
        step = 1.0;
    return x + step * rate * extrapolationDuration.getValue();
}

bool ExtrapolateLinkModifier::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // computeValue overwrites this value on each call, so an edit would not last.
    if (variable == &smoothedDeltaTime)
        return false;
    return DynamicLinkModifier::isVariableEditable (variable, declarator);
}

//==============================================================================
namespace
{
// A number counts as its own single component, which lets blend treat plain numbers and objects
// made of several numbers alike.
int componentCount (const qel::Object* object)
{
    if (object == nullptr)
        return 0;
    return qel::isKindOf<qel::Number> (object) ? 1 : object->getNumComponents();
}

// The object must not be null, and the index should stay below componentCount. The cast lets one
// helper serve both reading and writing; the result is null for a component that is not a number.
qel::Number* numberComponent (const qel::Object* object, int index)
{
    auto* component = qel::isKindOf<qel::Number> (object) ? const_cast<qel::Object*> (object) : object->getComponent (index);
    return component != nullptr ? qel::dynamicCast<qel::Number> (component) : nullptr;
}
} // namespace

void InterpretSpeedLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&InterpretSpeedLinkModifier::smoothingTime, "Seconds", "smoothingTime", { { "default", "0.1" } });
}

InterpretSpeedLinkModifier::InterpretSpeedLinkModifier()
{
    smoothingTime.setValue (0.1, false);
    qel::parentDeclaredMembers (*this);
    // These three holders are not declared variables, so parentDeclaredMembers does not reach them
    // and they get their parent here.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &latest, &previous, &blendStart })
        member->setParent (this);
}

InterpretSpeedLinkModifier::~InterpretSpeedLinkModifier()
{
    // Empties the holders while this object is still whole, before the member destructors run.
    latest.set (nullptr, false);
    previous.set (nullptr, false);
    blendStart.set (nullptr, false);
}

bool InterpretSpeedLinkModifier::acceptsInputClass (qel::Class* cls)
{
    return cls != nullptr && cls->inheritsFrom (qel::classOf<ObjectAndSpeed>());
}

qel::Class* InterpretSpeedLinkModifier::getOutputClass (qel::Class* inputClass)
{
    return inputClass;
}

bool InterpretSpeedLinkModifier::apply (const qel::Object& input, const qel::Object*, qel::Object& output)
{
    if (qel::dynamicCast<ObjectAndSpeed> (&input) == nullptr)
        return false;
    qel::Object* target = &output;
    // When the output is a pair, the result goes into its value and its speed is not written here.
    if (auto* pair = qel::dynamicCast<ObjectAndSpeed> (&output))
        target = pair->getValue();
    if (target == nullptr)
        return false;

    auto* a = latest.get();
    // latest holds a copy, so an unchanged input is recognised by comparing contents. A sample
    // equal to the last one does not count as new, and its motion simply continues.
    if (a == nullptr || ! (a == &input || input.equals (*a)))
    {
        // The old latest must be copied to previous before it is overwritten below. On the first
        // sample after activation hasSample is false, so what latest still holds from earlier is
        // not taken as a previous sample.
        if (hasSample)
        {
            assignCopy (previous, a);
            hasPrevious = true;
        }
        assignCopy (latest, &input);
        // Keeps the time between the two samples before the timer restarts.
        sampleInterval = timeSinceSample;
        hasSample = true;
        timeSinceSample = 0.0;
    }

    // Blending needs two samples and a positive smoothingTime, by which blend divides. Otherwise
    // the latest sample alone is carried forward.
    if (hasPrevious && smoothingTime.getValue() > 0.0)
        blend (*target);
    else if (auto* sample = qel::dynamicCast<ObjectAndSpeed> (latest.get()))
        sample->extrapolate (timeSinceSample, target);

    auto* frame = getFrameInformation();
    // Time advances after the output is written, so a new sample is shown at age 0 in the call
    // that brings it.
    timeSinceSample += frame != nullptr ? frame->getDeltaTime() : 0.0;
    return true;
}

void InterpretSpeedLinkModifier::blend (qel::Object& target)
{
    auto* a = qel::dynamicCast<ObjectAndSpeed> (latest.get());
    auto* b = qel::dynamicCast<ObjectAndSpeed> (previous.get());
    // An incomplete pair leaves the target as it was.
    if (a == nullptr || b == nullptr || ! a->isComplete() || ! b->isComplete())
        return;
    // Where the previous sample's motion would be, kept between frames.
    auto* valueClass = b->getValue()->getClass();
    // One object is reused from call to call and replaced only when the value's class changes.
    if (blendStart.get() == nullptr || blendStart.get()->getClass() != valueClass)
        blendStart.set (valueClass->createObject (nullptr), false);
    auto* from = blendStart.get();
    // The previous sample is older by the interval between the two. For samples 0.1 seconds apart,
    // 0.03 seconds after the newer one, it is carried forward by 0.13 and the latest by 0.03.
    b->extrapolate (sampleInterval + timeSinceSample, from);
    a->extrapolate (timeSinceSample, &target);

    if (qel::isKindOf<qel::Angle> (b->getValue()))
    {
        constexpr double twoPi = 6.283185307179586, pi = 3.141592653589793;
        auto* f = numberComponent (from, 0);
        auto* h = qel::dynamicCast<qel::Number> (a->getValue());
        auto* speedA = qel::dynamicCast<qel::Number> (a->getSpeed());
        auto* speedB = qel::dynamicCast<qel::Number> (b->getSpeed());
        if (f != nullptr && h != nullptr && speedA != nullptr && speedB != nullptr)
        {
            // fmod keeps the sign and leaves angles of less than two full turns unchanged.
            const double fv = std::fmod (f->getRealValue(), twoPi * 2.0);
            const double hv = std::fmod (h->getRealValue(), twoPi * 2.0);
            // Shifts the start by a full turn when the angles lie more than half a turn apart and
            // the speeds do not have opposite signs. A start of 0.1 against a new value of 6.2
            // becomes about 6.383, so the blend crosses the wrap instead of sweeping back round
            // the circle.
            if (std::abs (hv - fv) > pi && ! std::signbit (speedA->getRealValue() * speedB->getRealValue()))
                f->setRealValue (fv < pi ? fv + twoPi : fv - twoPi);
        }
    }

    // The weight begins at 0, where the output still follows the previous motion, so a new sample
    // causes no jump. With smoothingTime 0.1 it is 0.5 after 0.05 seconds and stays at 1 from 0.1
    // seconds on.
    const double w = std::min (1.0, timeSinceSample / smoothingTime.getValue());
    const int count = std::min (componentCount (from), componentCount (&target));
    // The target already holds the latest sample's extrapolation, so components that are not
    // numbers keep that value unblended.
    for (int i = 0; i < count; ++i)
        if (auto* p = numberComponent (from, i), *t = numberComponent (&target, i); p != nullptr && t != nullptr)
            t->setRealValue (p->getRealValue() * (1.0 - w) + t->getRealValue() * w);
}

void InterpretSpeedLinkModifier::postUpdate (FrameInformation& frame)
{
    LinkModifier::postUpdate (frame);
    // The extrapolated value moves on between samples, so the host is flagged even when no new
    // input has come.
    flagLinkHost (*this);
}

bool InterpretSpeedLinkModifier::activate()
{
    timeSinceSample = 0.0;
    sampleInterval = 0.0;
    for (auto* sample : { latest.get(), previous.get() })
        if (auto* pair = qel::dynamicCast<ObjectAndSpeed> (sample); pair != nullptr && pair->isComplete())
            pair->resetToDefaults();
    // With both flags cleared, the next new sample counts as the first and is not blended with
    // motion from before the activation.
    hasSample = false;
    hasPrevious = false;
    return true;
}

} // namespace vimor
