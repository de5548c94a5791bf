// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/Footage.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Tool/Animation/ElementAutomationTarget.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
// A switch is always editable; the variables it governs only while it is on.
bool isEditableUnderSwitch (qel::Object* variable, const qel::Boolean& automationSwitch, qel::VariableDependenciesDeclarator& declarator)
{
    // Answered before a dependency is declared, because the switch's own answer does not rest on
    // its value. Locking it while off would leave no way to turn it on again.
    if (variable == &automationSwitch)
        return true;
    declarator.declareDependency (const_cast<qel::Boolean*> (&automationSwitch));
    return automationSwitch.getValue();
}
} // namespace

void OpacityEaseParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OpacityEaseParameters::length, "Seconds", "length", { { "default", "1.0" } });
    c.variable (&OpacityEaseParameters::shape, "OwnedPointer(FunctionShape)", "shape", { { "default", "=> 'LinearRampFunctionShape void" }, { "propagateChildrenChanges", "True" }, { "advanced", "True" } });
}

OpacityEaseParameters::OpacityEaseParameters()
{
    length.setValue (1.0, false);
    qel::parentDeclaredMembers (*this);
}

OpacityEaseParameters::~OpacityEaseParameters()
{
    shape.set (nullptr, false);
}
double OpacityEaseParameters::evaluate (double t) const noexcept
{
    // Time runs from the edge of the fade. With length 2, 0.5 s gives the ratio 0.25, which the
    // shape then bends; without a shape the ramp is straight. A length of 0 returns from one of
    // the two tests, so the division is not reached with it.
    const double l = length.getValue();
    if (t < 0.0)
        return 0.0;
    if (t >= l)
        return 1.0;
    const double r = t / l;
    auto* curve = shape.get();
    return curve != nullptr ? curve->evaluate (r) : r;
}

//==============================================================================
void FootageActivation::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FootageActivation::automateActivation, "Boolean", "automateActivation", { { "default", "True" } });
    c.variable (&FootageActivation::preload, "Option(Seconds)", "preload", { { "default", "{enabled=False, value=1.0}" } });
    c.variable (&FootageActivation::unload, "Option(Seconds)", "unload", { { "default", "{enabled=False, value=1.0}" } });
    c.variable (&FootageActivation::activate, "Boolean", "activate", { { "default", "True" } });
    c.variable (&FootageActivation::deactivate, "Boolean", "deactivate", { { "default", "True" } });
}

FootageActivation::FootageActivation()
{
    automateActivation.setValue (true, false);
    preload->setValue (1.0, false);
    unload->setValue (1.0, false);
    activate.setValue (true, false);
    deactivate.setValue (true, false);
    qel::parentDeclaredMembers (*this);
}

void FootageActivation::apply (AnimationState::Value state, double u, double length, qel::ActivationState& loadingState, qel::ActivationState& activationState)
{
    // Loading goes through the element that owns the loading state, and is skipped when that
    // parent is not an element.
    auto* element = dynamic_cast<Element*> (loadingState.getParent());
    const bool preloads = preload.enabled.getValue();
    const bool unloads = unload.enabled.getValue();
    const bool activates = activate.getValue();
    const bool deactivates = deactivate.getValue();
    auto load = [element] (bool on) {
        if (element != nullptr)
            element->setLoaded (on);
    };
    // Writes only a different value, so that repeated calls in the same phase cause no further
    // changes.
    auto set = [&activationState] (qel::ActivationState::Value value) {
        if (activationState.getValue() != value)
            activationState.setValue (value);
    };

    switch (state)
    {
        // Before the start, an option that acts at the start puts the element in the opposite
        // state, ready to be switched. If only the option for the end is on, its effect is undone
        // instead: with unload alone the element is loaded again, with deactivate alone it is
        // active again. With both of a pair off, that state is left untouched.
        case AnimationState::ready:
            if (preloads)
                load (false);
            else if (unloads)
                load (true);
            if (activates)
                set (qel::ActivationState::inactive);
            else if (deactivates)
                set (qel::ActivationState::active);
            break;
        // The mirror image after the end: unload and deactivate take effect, and where only the
        // option for the start is on, its result is kept or restored.
        case AnimationState::finalized:
            if (unloads)
                load (false);
            else if (preloads)
                load (true);
            if (deactivates)
                set (qel::ActivationState::inactive);
            else if (activates)
                set (qel::ActivationState::active);
            break;
        // The remaining states go by the local position. For length 5, -2 lies in the preload
        // window, where the element is loaded but inactive; 2 makes it active; 6 lies in the
        // unload window, where it is inactive and unloading waits for the finalized state.
        default:
            if (preloads)
                load (true);
            if (u < 0.0)
            {
                if (activates)
                    set (qel::ActivationState::inactive);
            }
            else if (u < length)
            {
                if (activates)
                    set (qel::ActivationState::active);
            }
            else if (deactivates)
                set (qel::ActivationState::inactive);
            break;
    }
}

double FootageActivation::getPreloadTime() const noexcept
{
    // ElementTrack searches and clamps with this time, so it has to be 0 whenever the activation
    // is not automated, even if the option itself is enabled.
    return automateActivation.getValue() && preload.enabled.getValue() ? preload->getValue() : 0.0;
}

double FootageActivation::getUnloadTime() const noexcept
{
    return automateActivation.getValue() && unload.enabled.getValue() ? unload->getValue() : 0.0;
}

bool FootageActivation::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! qel::Object::isVariableEditable (variable, declarator))
        return false;
    return isEditableUnderSwitch (variable, automateActivation, declarator);
}

//==============================================================================
void FootageIntensity::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FootageIntensity::automateIntensity, "Boolean", "automateIntensity", { { "default", "True" } });
    c.variable (&FootageIntensity::fadeIn, "Option(OpacityEaseParameters)", "fadeIn");
    c.variable (&FootageIntensity::fadeOut, "Option(OpacityEaseParameters)", "fadeOut");
    c.variable (&FootageIntensity::minimum, "Percentage", "minimum");
    c.variable (&FootageIntensity::maximum, "Percentage", "maximum", { { "default", "1.0" } });
}

FootageIntensity::FootageIntensity()
{
    automateIntensity.setValue (true, false);
    maximum.setValue (1.0, false);
    qel::parentDeclaredMembers (*this);
}

double FootageIntensity::computeIntensity (double v, double length) const noexcept
{
    // Stands in for a fade that is disabled: full inside the block, both ends included, and
    // nothing outside.
    const double inside = v >= 0.0 && v <= length ? 1.0 : 0.0;
    const double fin = fadeIn.enabled.getValue() ? fadeIn->evaluate (v) : inside;
    // The fade-out is evaluated on the time left, so it runs the same rising curve backward.
    const double fout = fadeOut.enabled.getValue() ? fadeOut->evaluate (length - v) : inside;
    const double lo = minimum.getValue();
    // The lower fade wins, so overlapping fades peak below the maximum. With straight fades of 2 s
    // and 3 s, length 6 and a range from 0.2 to 1, v = 1 gives 0.5 and 1, hence 0.2 + 0.8 * 0.5 =
    // 0.6.
    return lo + (maximum.getValue() - lo) * std::min (fin, fout);
}

qel::Object* FootageIntensity::getVariableByName (const juce::String& name) const
{
    // A second name for maximum: it yields the same object, so writing through it changes maximum.
    if (name == "level")
        return const_cast<qel::Percentage*> (&maximum);
    return qel::Object::getVariableByName (name);
}

bool FootageIntensity::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! qel::Object::isVariableEditable (variable, declarator))
        return false;
    return isEditableUnderSwitch (variable, automateIntensity, declarator);
}

//==============================================================================
void FootagePosition::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FootagePosition::shape, "OwnedPointer(FunctionShape)", "shape", { { "default", "=> 'LinearRampFunctionShape void" }, { "propagateChildrenChanges", "True" }, { "advanced", "True" } });
    c.readOnlyVariable (&FootagePosition::targetTransport, "WeakPointer(CueTransport)", "targetTransport");
}

FootagePosition::FootagePosition()
{
    qel::parentDeclaredMembers (*this);
}

FootagePosition::~FootagePosition()
{
    shape.set (nullptr, false);
}
double FootagePosition::computeTransportPosition (double v, double length) const noexcept
{
    const double lo = getIn();
    const double hi = getOut();
    // Without an end there is no range to scale a phase into, so the position runs straight on
    // from in. Play mode, looping, offset and shape have no effect here: with in 2 and speed 1.5,
    // v = 4 gives 8.
    if (hi == infiniteLength)
        return lo + v * speed.getValue();
    const double c = computePhase (std::clamp (v, 0.0, std::max (0.0, length)));
    double e = 0.0;
    // Turns the phase into a fraction of the range between in and out. In pingPong the phases 0.25
    // and 0.75 both give 0.5, once on the way out and once on the way back; reversePingPong starts
    // at 1, reaches 0 halfway and returns.
    switch (playMode.getValue())
    {
        case CuePlayMode::forward: e = c; break;
        case CuePlayMode::backward: e = 1.0 - c; break;
        case CuePlayMode::pingPong: e = c < 0.5 ? 2.0 * c : 2.0 * (1.0 - c); break;
        case CuePlayMode::reversePingPong: e = c < 0.5 ? 1.0 - 2.0 * c : 1.0 - 2.0 * (1.0 - c); break;
        default: break;
    }
    // Applied after the play mode, so the way back of a ping-pong retraces the same curve as the
    // way out. With in 2 and out 12, a result of 0.5 lands on 7.
    if (auto* curve = shape.get())
        e = curve->evaluate (e);
    return lo + (hi - lo) * e;
}

double FootagePosition::computePhase (double v) const noexcept
{
    const double off = offset.getValue();
    if (v < 0.0)
        return off;
    const double d = getPlayDuration();
    // Guards the division below; without a duration the phase rests at the offset.
    if (d == 0.0)
        return off;
    // Looping keeps the fractional part: v = 7 with duration 4 and offset 0.5 gives 2.25, hence
    // 0.25. Without looping the same input stops at 1. A looping phase that completes a cycle
    // exactly is back at 0.
    const double x = v / d + off;
    if (looping.getValue())
        return x - std::trunc (x);
    return std::min (x, 1.0);
}

double FootagePosition::computeSpeedFactor (double u, double length) const noexcept
{
    // The direction must turn at the same phase, 0.5, as in computeTransportPosition, or
    // predictions would run against the actual movement. With speed 2 in pingPong, phase 0.25
    // gives 2 and phase 0.75 gives -2. The shape is not taken into account.
    const double c = computePhase (std::clamp (u, 0.0, std::max (0.0, length)));
    const double s = speed.getValue();
    switch (playMode.getValue())
    {
        case CuePlayMode::forward: return s;
        case CuePlayMode::backward: return -s;
        case CuePlayMode::pingPong: return c < 0.5 ? s : -s;
        case CuePlayMode::reversePingPong: return c < 0.5 ? -s : s;
        default: return 0.0;
    }
}

std::uint32_t FootagePosition::computeLoopCount (double length) const noexcept
{
    const double d = getPlayDuration();
    if (d == 0.0 || ! std::isfinite (d))
        return 0; // no cycle has a duration
    // A cycle begun counts in full: length 10 with duration 4 gives 2.5, rounded up to 3, and the
    // cast drops the added fraction. Larger counts saturate, because converting a double beyond
    // the 32-bit range is undefined.
    const double count = std::ceil (length / d) + 0.01;
    return count >= 4294967295.0 ? 0xFFFFFFFFu : (std::uint32_t) count;
}

void FootagePosition::updateTargetLength()
{
    auto* transport = targetTransport.get();
    // The 0 for a missing transport must match the one in ElementTrack::refreshTarget, which
    // compares the two lengths at each refresh and would otherwise call this every time.
    targetLength.setValue (transport != nullptr ? transport->getLength() : 0.0, true);
}

bool FootagePosition::isLengthUnbounded() const
{
    // In these cases the media sets no limit: it is not driven, it repeats, or it does not
    // advance. The same holds below when no target or no transport is found.
    if (! automateTransport.getValue() || looping.getValue() || speed.getValue() == 0.0)
        return true;
    auto* target = Footage::findTarget (*this);
    return target == nullptr || target->transport.get() == nullptr;
}

qel::Object* FootagePosition::getVariableByName (const juce::String& name) const
{
    // A second name for offset, resolved before the inherited names.
    if (name == "shift")
        return const_cast<qel::Percentage*> (&offset);
    return CuePlayParameters::getVariableByName (name);
}

void FootagePosition::childChanged (qel::Object* child, qel::Object* origin)
{
    // Storing the new media length is a change of its own, and it is the one
    // ElementTrackBlock::childChanged watches to refit an automatic length.
    if (child == &targetTransport)
        updateTargetLength();
    CuePlayParameters::childChanged (child, origin);
}

bool FootagePosition::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! CuePlayParameters::isVariableEditable (variable, declarator))
        return false;
    return isEditableUnderSwitch (variable, automateTransport, declarator);
}

bool FootagePosition::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The switch bypasses the visibility rules of CuePlayParameters and follows the general ones.
    if (variable == &automateTransport)
        return qel::Object::isVariableVisible (variable, declarator);
    // The transport is assigned by the track that holds the block, so it is not offered for
    // editing.
    if (variable == &launchMode || variable == &targetTransport)
        return false;
    return CuePlayParameters::isVariableVisible (variable, declarator);
}

//==============================================================================
void Footage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Footage::position, "FootagePosition", "position");
    c.variable (&Footage::intensity, "FootageIntensity", "intensity");
    c.variable (&Footage::activation, "FootageActivation", "activation");
}

Footage::Footage()
{
    qel::parentDeclaredMembers (*this);
}

void Footage::apply (double u, double length, AnimationState::Value state, CueTransportLookAhead* lookAhead, ElementAutomationTarget& target, int frameNumber, bool forceNotify)
{
    if (activation.automateActivation.getValue())
    {
        auto* loadingState = target.loading.get();
        auto* activationState = target.activation.get();
        if (loadingState != nullptr && activationState != nullptr)
        {
            // Activation receives the unclamped u, because a value below 0 or beyond the length is
            // how it recognises the preload and unload windows.
            qel::VolatileTransactionBuilder transaction (*activationState);
            activation.apply (state, u, length, *loadingState, *activationState);
        }
    }

    // Intensity and transport are held at the block's edges: for length 5, -2 becomes 0 and 7
    // becomes 5. In the windows the element thus keeps its first or last frame and level.
    const double v = u < 0.0 ? 0.0 : std::min (length, u);

    if (auto* level = target.intensity.get(); level != nullptr && intensity.automateIntensity.getValue())
    {
        qel::VolatileTransactionBuilder transaction (*level);
        // Clamped because a shape is free to return values outside 0 to 1.
        level->setValue (std::clamp (intensity.computeIntensity (v, length), 0.0, 1.0), true);
    }

    if (auto* transport = target.transport.get(); transport != nullptr && position.automateTransport.getValue())
    {
        transport->synchronize (state, position.computeTransportPosition (v, length), lookAhead, frameNumber);
        // Announces the position even if synchronizing left its value as it was.
        if (forceNotify)
            transport->position.changed();
    }
}

ElementAutomationTarget* Footage::findTarget (const qel::Object& object)
{
    // Searches upward for a variable with this name and class, so it depends on ElementTrack
    // declaring its target as "target". The result is null for footage outside such an owner, and
    // callers have to handle that.
    return dynamic_cast<ElementAutomationTarget*> (object.findAncestorVariable ("target", qel::classOf<ElementAutomationTarget>()));
}

bool Footage::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! qel::Object::isVariableEditable (variable, declarator))
        return false;
    auto* target = findTarget (*this);
    if (target == nullptr)
        return true;
    // A part can be edited when the target offers the handle it writes to. Footage without a
    // target, handled above, stays fully editable.
    if (variable == &position)
    {
        declarator.declareDependency (&target->transport);
        return target->transport.get() != nullptr;
    }
    if (variable == &intensity)
    {
        declarator.declareDependency (&target->intensity);
        return target->intensity.get() != nullptr;
    }
    if (variable == &activation)
    {
        declarator.declareDependency (&target->activation);
        return target->activation.get() != nullptr;
    }
    return true;
}

bool Footage::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! qel::Object::isVariableVisible (variable, declarator))
        return false;
    auto* target = findTarget (*this);
    if (target == nullptr)
        return true;
    if (variable == &position)
    {
        declarator.declareDependency (&target->transport);
        declarator.declareDependency (const_cast<qel::Boolean*> (&position.automateTransport));
        // Position stays visible without a transport for as long as its automation is on, unlike
        // intensity, which disappears with its handle.
        return target->transport.get() != nullptr || position.automateTransport.getValue();
    }
    if (variable == &intensity)
    {
        declarator.declareDependency (&target->intensity);
        return target->intensity.get() != nullptr;
    }
    if (variable == &activation)
    {
        declarator.declareDependency (&target->element);
        auto* e = target->element.get();
        // The class is looked up by name, so this code needs no definition of it. Activation is
        // hidden when the automated element is such a cue; with no element, or with the class not
        // found, it stays visible.
        auto* cueClass = qel::findClassByName ("Cue");
        return e == nullptr || cueClass == nullptr || ! e->getClass()->inheritsFrom (cueClass);
    }
    return true;
}

} // namespace vimor
