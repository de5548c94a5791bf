// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Predictors of transports: whether one plays, at what signed speed, and where it will be.
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Seconds.h"

#include <cstdint>

namespace vimor
{
class CuePlayParameters;
class CueTransport;

/**
    Answers, without touching a transport, whether it plays, at what signed speed, and where its
    position will be some seconds from now.

    @code
    double in20ms = transport.getLookAheadSpeed (true);
    std::uint64_t nextFrame = lookAhead.predictNextStep (50.0);
    @endcode
*/
class CueTransportLookAhead : public qel::Object
{
    QEL_OBJECT (CueTransportLookAhead, qel::Object)

public:
    /** Whether the transport plays; false here. */
    virtual bool isPlaying() { return false; }
    /** The signed speed, seconds of position per second of time; 0 here. */
    virtual double getSpeed() { return 0.0; }
    /** The position expected secondsAhead from now (0 gives the position now). */
    virtual double predictPosition (double secondsAhead) = 0;

    /** The first truncated predictPosition (t) * scale that differs from the current one, probing
        t from a microsecond and doubling it below a million seconds; the current one when none
        differs. */
    std::uint64_t predictNextStep (double scale);
};

/** A fixed position moving at a fixed speed. */
class SimpleCueTransportLookAhead : public CueTransportLookAhead
{
    QEL_OBJECT (SimpleCueTransportLookAhead, CueTransportLookAhead)

public:
    /** Declares position, speed and running. */
    static void declareVariables (qel::DeclarationContext& c);
    /** At 0, speed 1, not running. */
    SimpleCueTransportLookAhead();

    /** running. */
    bool isPlaying() override { return running.getValue(); }
    /** speed. */
    double getSpeed() override { return speed.getValue(); }
    /** secondsAhead * speed + position. */
    double predictPosition (double secondsAhead) override;

    /** The position now. */
    qel::Seconds position;
    /** The signed speed. */
    qel::Real speed;
    /** Whether it plays. */
    qel::Boolean running;
};

/** Forwards to a source look-ahead; a chain that loops back on itself answers nothing. */
class DecoratorCueTransportLookAhead : public CueTransportLookAhead
{
    QEL_OBJECT (DecoratorCueTransportLookAhead, CueTransportLookAhead)

public:
    /** Declares sourceLookAhead. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No source. */
    DecoratorCueTransportLookAhead();

    /** The source's; false without source or when re-entered. */
    bool isPlaying() override;
    /** The source's; 1 without source; 0 when re-entered. */
    double getSpeed() override;
    /** The source's; 0 without source or when re-entered. */
    double predictPosition (double secondsAhead) override;

    /** The look-ahead forwarded to. */
    qel::ObjectWeakPointer sourceLookAhead;

private:
    bool busy = false;
    CueTransportLookAhead* getSource();
};

/** The source's time shifted to start at startTime and clamped to [startTime, endTime]. */
class ShiftAndClampCueTransportLookAhead : public DecoratorCueTransportLookAhead
{
    QEL_OBJECT (ShiftAndClampCueTransportLookAhead, DecoratorCueTransportLookAhead)

public:
    /** Declares startTime and endTime. */
    static void declareVariables (qel::DeclarationContext& c);
    /** [0, 0]. */
    ShiftAndClampCueTransportLookAhead();

    /** The source's prediction clamped to [startTime, endTime], minus startTime. */
    double predictPosition (double secondsAhead) override;

    /** Where the local time starts. */
    qel::Seconds startTime;
    /** Where it ends. */
    qel::Seconds endTime;
};

/** A cue's own predictor: its transport advanced by its play parameters, corrected by markers. */
class MasterCueTransportLookAhead : public CueTransportLookAhead
{
    QEL_OBJECT (MasterCueTransportLookAhead, CueTransportLookAhead)

public:
    /** Declares transport and parameters. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Not wired. */
    MasterCueTransportLookAhead();

    /** The transport plays. */
    bool isPlaying() override;
    /** The parameters' signed speed; 0 when not wired. */
    double getSpeed() override;
    /** The parameters' predicted advance, corrected by the time markers; 0 when not wired. */
    double predictPosition (double secondsAhead) override;
    /** The owning cue's name. */
    juce::String getFriendlyName() const override;

    /** The transport predicted. */
    qel::ObjectWeakPointer transport;
    /** Its play parameters. */
    qel::ObjectWeakPointer parameters;

private:
    CueTransport* getTransport();
    CuePlayParameters* getParameters();
};

} // namespace vimor
