// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/CuePlayParameters.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationTransport.h"
#include "Libraries/VimorSDK/Tool/Animation/CompositeCue.h"

#include <algorithm>

namespace vimor
{
// Works out how a cue's play head moves inside the span from in to out, and keeps those two bounds
// consistent as they are edited. Position, elapsed time, signed speed and the pass of a ping-pong
// go into one const calculation, which the per-frame call and the prediction share; the per-frame
// call alone stores a change of pass. The calculations read in and out without asking whether they
// are enabled, so the change handling must keep usable values in them even when they are unset.
// Corrections write the bounds while an updating flag is held, which keeps them from correcting
// themselves again.
void SpeedFactor::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("displayInRedIfDifferentFromDefaultValue", "True");
}

void CuePlayParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CuePlayParameters::automateTransport, "Boolean", "automateTransport", { { "default", "True" } });
    c.variable (&CuePlayParameters::in, "Option(Seconds)", "in");
    c.variable (&CuePlayParameters::out, "Option(Seconds)", "out");
    c.readOnlyVariable (&CuePlayParameters::targetLength, "Seconds", "targetLength");
    c.variable (&CuePlayParameters::speed, "SpeedFactor", "speed", { { "default", "1.0" } });
    c.variable (&CuePlayParameters::playMode, "CuePlayMode", "playMode");
    c.variable (&CuePlayParameters::looping, "Boolean", "looping");
    c.variable (&CuePlayParameters::offset, "Percentage", "offset");
    c.readOnlyVariable (&CuePlayParameters::playModeSecondState, "Boolean", "playModeSecondState", { { "advanced", "True" } });
}

CuePlayParameters::CuePlayParameters()
    : automateTransport (true)
{
    qel::parentDeclaredMembers (*this);
}

bool CuePlayParameters::isPingPong() const noexcept
{
    const auto mode = playMode.get();
    return mode == CuePlayMode::pingPong || mode == CuePlayMode::reversePingPong;
}

// The mode's sign multiplies the stored speed, so a negative speed turns the direction round:
// backward at -1 moves forward.
double CuePlayParameters::getSignedSpeed() const noexcept
{
    const double s = speed.getValue();
    switch (playMode.get())
    {
        case CuePlayMode::forward: return s;
        case CuePlayMode::backward: return -s;
        case CuePlayMode::pingPong: return playModeSecondState.getValue() ? -s : s;
        case CuePlayMode::reversePingPong: return playModeSecondState.getValue() ? s : -s;
    }
    return s;
}

double CuePlayParameters::advance (double position, double elapsed, bool& finished, bool& bounced) const noexcept
{
    finished = false;
    bounced = false;
    const double lo = getIn();
    const double hi = getOut();
    // Stands in for an infinite out where a real position is needed: a backward loop that passes
    // in continues from 86400.
    const double cap = std::min (maximumCap, hi);
    // A position left outside the span by a change of bounds is pulled in before the step is
    // added.
    const double clamped = position < lo ? lo : (position > hi ? hi : position);
    const double c = clamped + getSignedSpeed() * elapsed;
    const bool pp = isPingPong();
    // Without looping a ping-pong still reflects once, at the end of its first pass; it finishes
    // at the end of the second.
    const bool keepSwinging = looping.getValue() || ! playModeSecondState.getValue();

    // The comparison is strict: landing exactly on out neither wraps nor finishes, the next step
    // beyond it does.
    if (c > hi)
    {
        bounced = pp;
        // The overshoot is carried into the way back: with out 10, a step from 9.5 to 10.5 gives
        // 9.5.
        if (pp && keepSwinging)
            return 2.0 * cap - c;
        if (! pp && looping.getValue())
            return lo; // a wrap lands exactly on the other bound
        finished = true;
        return cap;
    }
    if (c < lo)
    {
        bounced = pp;
        if (pp && keepSwinging)
            return 2.0 * lo - c;
        if (! pp && looping.getValue())
            return cap;
        finished = true;
        return lo;
    }
    return c;
}

double CuePlayParameters::advanceWithBounce (double position, double elapsed, bool& finished)
{
    bool bounced = false;
    const double result = advance (position, elapsed, finished, bounced);
    // A ping-pong that finishes also reports a bounce, so its second pass ends by setting the flag
    // back to false and the next play begins with a first pass.
    if (bounced)
    {
        qel::VolatileTransactionBuilder transaction (playModeSecondState);
        playModeSecondState.setValue (! playModeSecondState.getValue(), true);
    }
    return result;
}

double CuePlayParameters::predictAdvance (double position, double elapsed) const noexcept
{
    bool finished = false, bounced = false;
    return advance (position, elapsed, finished, bounced);
}

void CuePlayParameters::computePlayWindow (double& start, double& end) const noexcept
{
    const double lo = getIn();
    const double hi = getOut();
    const bool backward = getSignedSpeed() < 0.0;
    double d = 0.0;
    if (looping.getValue())
    {
        d = offset.getValue();
        // With a span of 0 to 10, an offset of 0.25 gives 2 * 0.25 = 0.5 and starts at 5; 0.75
        // gives 2 * 0.25 and starts at 5 too.
        if (isPingPong())
            d = 2.0 * std::min (1.0 - d, d); // the offset runs over a whole back-and-forth cycle
    }
    start = backward ? hi + (lo - hi) * d : lo + (hi - lo) * d;
    end = backward ? lo : hi;
}

// Looping is not counted. From 2 to 10 at speed 2 the result is 4 seconds, or 8 for a ping-pong.
double CuePlayParameters::getPlayDuration() const noexcept
{
    const double lo = getIn();
    const double hi = getOut();
    const double s = speed.getValue();
    // Tested first, so a speed of 0 never reaches the division.
    if (s == 0.0 || lo == hi)
        return 0.0;
    if (hi == infiniteLength)
        return infiniteLength;
    const double once = (hi - lo) / s;
    return isPingPong() ? 2.0 * once : once;
}

void CuePlayParameters::applyDefaultOut()
{
    if (out.isEnabled() && getOut() != 0.0)
        return;
    ScopedUpdatingFlag updating (*this);
    qel::VolatileTransactionBuilder transaction (out);
    // Writes the value only and leaves out disabled if it was, so it goes on following the target
    // length.
    out->setValue (targetLength.getValue(), true);
}

void CuePlayParameters::setBound (qel::Option<qel::Seconds>& bound, double value)
{
    qel::VolatileTransactionBuilder transaction (bound);
    bound->setValue (value, true);
}

bool CuePlayParameters::load (qel::ObjectImporter& importer)
{
    // Without the flag, an in of 5 read while out is still 0 would be pulled down to 0.
    ScopedUpdatingFlag loading (*this);
    return AnimationPlayParameters::load (importer);
}

void CuePlayParameters::childChanged (qel::Object* child, qel::Object* origin)
{
    AnimationPlayParameters::childChanged (child, origin);
    const double length = targetLength.getValue();
    // The edited bound is the one that gives way: with out at 5, setting in to 8 stores 5, and out
    // stays.
    if (! hasFlag (AnimationTransport::updatingFlag))
    {
        ScopedUpdatingFlag updating (*this);
        if (child == &in && origin == in.get())
        {
            // A length of 0 sets no limit here. The length is applied before the comparison with
            // out, so in ends within both.
            if (length != 0.0 && length < getIn())
                setBound (in, length);
            if (getIn() > getOut())
                setBound (in, getOut());
        }
        else if (child == &out && origin == out.get())
        {
            if (length != 0.0 && length < getOut())
                setBound (out, length);
            if (getIn() > getOut())
                setBound (out, getIn());
        }
        else if (child == &in && origin == &in.enabled && ! in.isEnabled())
            setBound (in, 0.0);
    }
    const bool outUnset = child == &out && origin == &out.enabled && ! out.isEnabled();
    // Runs outside the updating check, so a new target length reaches an unset out even during a
    // load. An enabled out other than 0 is kept.
    if ((outUnset || child == &targetLength) && length != 0.0 && isRenderingServiceThread())
        applyDefaultOut();
}

bool CuePlayParameters::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // A saved true becomes atPreload and false becomes none; a value that is not a boolean goes to
    // the base class.
    if (name == "resetAtPreload")
        if (auto* saved = importer.getCurrentState(); saved != nullptr && saved->getType() == qel::State::Type::booleanType)
        {
            resetEvent.setValue (saved->getBoolean() ? ResetEvent::atPreload : ResetEvent::none);
            return true;
        }
    return AnimationPlayParameters::loadVariable (importer, name);
}

bool CuePlayParameters::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! AnimationPlayParameters::isVariableEditable (variable, declarator))
        return false;
    if (variable == &offset)
    {
        declarator.declareDependency (const_cast<qel::Boolean*> (&looping));
        return looping.getValue();
    }
    // Parameters whose parent is not a cue have no further restrictions.
    auto* cue = dynamic_cast<Cue*> (getParent());
    if (cue == nullptr)
        return true;
    if (variable == &looping)
    {
        declarator.declareDependency (&cue->transport.length);
        return cue->hasFiniteLength();
    }
    if (variable == &speed)
        return cue->findParentOfClass<CompositeCue>() == nullptr;
    return true;
}

bool CuePlayParameters::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    return variable != &automateTransport && AnimationPlayParameters::isVariableVisible (variable, declarator);
}

bool CuePlayParameters::recordsChangesAsWhole() const
{
    return true;
}

} // namespace vimor
