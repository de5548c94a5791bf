// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"

namespace qel
{
class Rational;

/** Implemented by owners that give the durations below them a time base (cues, transports). */
class TimeBaseProvider
{
public:
    virtual ~TimeBaseProvider() = default;
    /** The time base for object (one of this owner's children), or null when there is none. */
    virtual Rational* getTimeBase (Object* object) = 0;
};

/** Where the climb of findTimeBase stops before it asks an owner: at a Rational (rational), at an
    owner that is a TimeBaseProvider (provider, to be asked for asker, its child on the way up), or
    at the top (all null). What it reads are the parents, classes and C++ types of the objects it
    passes, nothing else. */
struct TimeBaseSearch
{
    Rational* rational = nullptr;
    TimeBaseProvider* provider = nullptr;
    Object* asker = nullptr;
};

/** The first stop of findTimeBase's climb from object (object null: the top). */
TimeBaseSearch findTimeBaseSearch (Object* object);

/** The time base where search stopped: its Rational, or what its provider gives for the asker,
    the climb going on from the asker's parent when the provider gives none. */
Rational* findTimeBase (const TimeBaseSearch& search);

/** The nearest time base of object: itself when it is a Rational, else the first one an owner's
    TimeBaseProvider gives, climbing the parents; null when none. */
Rational* findTimeBase (Object* object);

/** The frame rate of findTimeBase, or 50 without a time base. */
float findFrameRate (Object* object);

/**
    A duration in seconds, never negative, shown as a timecode of hours, minutes, seconds and
    frames ("0:00:01:25") at the frame rate of its nearest time base (50 without one).
*/
class Seconds : public PositiveReal
{
    QEL_OBJECT (Seconds, PositiveReal)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);

    /** 0 s. */
    Seconds() noexcept : PositiveReal (staticMetaClass, 0.0) {}
    /** The duration, stored unchanged (a negative one as 0). */
    explicit Seconds (double seconds) noexcept : PositiveReal (staticMetaClass, seconds) {}
    /** hours·3600 + minutes·60 + seconds + frames / frameRate. */
    Seconds (int hours, int minutes, int seconds, double frames, double frameRate) noexcept;

    /** The length of one frame (0.02 without a time base). */
    double getPrecision() const override;
    double getStep() const override { return 1.0; }
    /** Reads "+oo" or a timecode (see Timecode::parse); fails on a text without digits. */
    bool parseValue (const juce::String& text, juce::String& error, const VariableSignature* signature = nullptr) override;
    /** "+oo", the four-field timecode, or a local date for moments beyond a year. */
    juce::String toString() const override;
    /** Also reads the older form {time = <seconds>}. */
    bool load (ObjectImporter& importer) override;

    /** Whole hours. */
    std::int64_t getHours() const noexcept;
    /** Minutes within the hour. */
    std::int64_t getMinutes() const noexcept;
    /** Seconds within the minute. */
    std::int64_t getSecondsInMinute() const noexcept;
    /** The frame within the second at that rate. */
    int getFrameInSecond (double frameRate) const noexcept;
    /** Frames in the whole duration at that rate. */
    std::int64_t getFrameCount (double frameRate) const noexcept;
    /** The timecode with at least that many fields, at the time base's rate. */
    juce::String toTimecodeText (int minimumFields) const;
};

/** A signed duration in seconds, shown in words ("2 min 30 secs", "0" near zero). */
class RelativeTime : public Real
{
    QEL_OBJECT (RelativeTime, Real)

public:
    /** 0 s. */
    RelativeTime() noexcept : Real (staticMetaClass, 0.0) {}
    /** The length of the toolkit's relative time. */
    explicit RelativeTime (juce::RelativeTime time) noexcept : Real (staticMetaClass, time.inSeconds()) {}

    /** The value as the toolkit's relative time. */
    juce::RelativeTime getRelativeTime() const noexcept { return juce::RelativeTime (getValue()); }
    /** Sets the value from the toolkit's relative time. */
    void setRelativeTime (juce::RelativeTime time, bool notify = true) { Real::setValue (time.inSeconds(), notify); }

    juce::String toString() const override;
};

} // namespace qel
