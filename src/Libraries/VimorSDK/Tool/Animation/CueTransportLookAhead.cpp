// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/CueTransportLookAhead.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Tool/Animation/CuePlayParameters.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"
#include "Libraries/VimorSDK/Tool/Animation/TimeMarker.h"

namespace vimor
{
// With scale 50 and a position of 1.01 moving at speed 1, the current step is 50 (50.5 truncated).
// The probes reach t = 0.008192, still step 50, then 0.016384, where 1.026384 * 50 = 51.3 gives
// 51. At constant speed the doubling lands less than twice the distance to the next boundary away,
// so beyond the first probe it skips no step. A position that stands still costs all 40 probes.
std::uint64_t CueTransportLookAhead::predictNextStep (double scale)
{
    const auto current = (std::uint64_t) (predictPosition (0.0) * scale);
    for (double t = 0.000001; t < 1000000.0; t *= 2.0)
        if (const auto step = (std::uint64_t) (predictPosition (t) * scale); step != current)
            return step;
    return current;
}

//==============================================================================
void SimpleCueTransportLookAhead::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SimpleCueTransportLookAhead::position, "Seconds", "position");
    // The same value as the constructor's initialiser; the two have to be changed together.
    c.variable (&SimpleCueTransportLookAhead::speed, "Real", "speed", { { "default", "1.0" } });
    c.variable (&SimpleCueTransportLookAhead::running, "Boolean", "running");
}

SimpleCueTransportLookAhead::SimpleCueTransportLookAhead()
    : speed (1.0)
{
    qel::parentDeclaredMembers (*this);
}

double SimpleCueTransportLookAhead::predictPosition (double secondsAhead)
{
    // Neither clamped nor dependent on running: from position 10 at speed -2, half a second ahead
    // gives 9, also while running is false.
    return secondsAhead * speed.getValue() + position.getValue();
}

//==============================================================================
void DecoratorCueTransportLookAhead::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DecoratorCueTransportLookAhead::sourceLookAhead, "WeakPointer(CueTransportLookAhead)", "sourceLookAhead");
}

DecoratorCueTransportLookAhead::DecoratorCueTransportLookAhead()
{
    qel::parentDeclaredMembers (*this);
}

CueTransportLookAhead* DecoratorCueTransportLookAhead::getSource()
{
    // Null both when nothing is pointed at and when the object is no look-ahead, so callers need a
    // single test.
    return dynamic_cast<CueTransportLookAhead*> (sourceLookAhead.get());
}

bool DecoratorCueTransportLookAhead::isPlaying()
{
    auto* source = getSource();
    // The busy flag is shared by the three forwarding methods. If A forwards to B and B back to A,
    // the second call on A finds busy set and answers at once instead of recursing without end.
    if (busy || source == nullptr)
        return false;
    busy = true;
    const bool result = source->isPlaying();
    busy = false;
    return result;
}

double DecoratorCueTransportLookAhead::getSpeed()
{
    // Tested apart from the missing source because the answers differ: a loop reports standstill,
    // while an unconnected decorator reports normal speed.
    if (busy)
        return 0.0;
    auto* source = getSource();
    if (source == nullptr)
        return 1.0;
    busy = true;
    const double result = source->getSpeed();
    busy = false;
    return result;
}

double DecoratorCueTransportLookAhead::predictPosition (double secondsAhead)
{
    auto* source = getSource();
    if (busy || source == nullptr)
        return 0.0;
    // Set only around the forwarded call and cleared before returning, so the next independent
    // question is forwarded again.
    busy = true;
    const double result = source->predictPosition (secondsAhead);
    busy = false;
    return result;
}

//==============================================================================
void ShiftAndClampCueTransportLookAhead::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ShiftAndClampCueTransportLookAhead::startTime, "Seconds", "startTime");
    c.variable (&ShiftAndClampCueTransportLookAhead::endTime, "Seconds", "endTime");
}

ShiftAndClampCueTransportLookAhead::ShiftAndClampCueTransportLookAhead()
{
    qel::parentDeclaredMembers (*this);
}

// With a window from 2 to 5, a source prediction of 6 is clamped to 5 and returned as 3, and a
// prediction of 1 becomes 2 and returns 0. isPlaying and getSpeed are not overridden, so the
// source's speed is still reported while the position is held at an edge.
double ShiftAndClampCueTransportLookAhead::predictPosition (double secondsAhead)
{
    const double start = startTime.getValue();
    const double end = endTime.getValue();
    // The qualified call runs the base class's forwarding with its busy guard; an unqualified one
    // would call this method again. Without a source it yields 0, which is clamped and shifted
    // like any other value.
    double v = DecoratorCueTransportLookAhead::predictPosition (secondsAhead);
    if (v < start)
        v = start;
    else if (v > end)
        v = end;
    return v - start;
}

//==============================================================================
void MasterCueTransportLookAhead::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MasterCueTransportLookAhead::transport, "WeakPointer(CueTransport)", "transport");
    c.variable (&MasterCueTransportLookAhead::parameters, "WeakPointer(CuePlayParameters)", "parameters");
}

MasterCueTransportLookAhead::MasterCueTransportLookAhead()
{
    qel::parentDeclaredMembers (*this);
}

CueTransport* MasterCueTransportLookAhead::getTransport()
{
    return dynamic_cast<CueTransport*> (transport.get());
}

CuePlayParameters* MasterCueTransportLookAhead::getParameters()
{
    return dynamic_cast<CuePlayParameters*> (parameters.get());
}

bool MasterCueTransportLookAhead::isPlaying()
{
    auto* t = getTransport();
    // Needs only the transport, not the parameters; every state other than playing counts as not
    // playing.
    return t != nullptr && t->getState() == AnimationState::playing;
}

double MasterCueTransportLookAhead::getSpeed()
{
    auto* p = getParameters();
    // The state is not consulted, so a transport that stands still reports its speed too. A caller
    // that wants 0 in that case has to ask isPlaying as well.
    return p != nullptr ? p->getSignedSpeed() : 0.0;
}

double MasterCueTransportLookAhead::predictPosition (double secondsAhead)
{
    auto* t = getTransport();
    auto* p = getParameters();
    // Both pointers are needed: the transport supplies the starting position and the markers, the
    // parameters supply the rule of advance.
    if (t == nullptr || p == nullptr)
        return 0.0;
    double predicted = p->predictAdvance (t->getPosition(), secondsAhead);
    // The markers come last because they work on the position the parameters predicted; a
    // transport without markers returns that position unchanged.
    if (auto* markers = t->findTimeMarkers())
        markers->adjustPrediction (*t, *p, predicted);
    return predicted;
}

juce::String MasterCueTransportLookAhead::getFriendlyName() const
{
    // Before it has a parent, the predictor falls back to the name of its base class.
    if (auto* owner = getParent())
        return owner->getFriendlyName();
    return CueTransportLookAhead::getFriendlyName();
}

} // namespace vimor
