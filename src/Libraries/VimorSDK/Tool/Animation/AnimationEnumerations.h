// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The enumerations of animations, cues and their transports.
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
/** Where a transport stands: stopped at the start, playing, stopped at the end, stopped anywhere. */
class AnimationState : public qel::Enumeration
{
    QEL_OBJECT (AnimationState, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        ready,
        playing,
        finalized,
        paused
    };
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);
    /** ready. */
    AnimationState() noexcept : Enumeration (staticMetaClass, ready) {}
    /** The state held. */
    Value get() const noexcept { return (Value) getValue(); }
};

/** The direction a cue plays in, and whether it swings back. */
class CuePlayMode : public qel::Enumeration
{
    QEL_OBJECT (CuePlayMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        forward,
        backward,
        pingPong,
        reversePingPong
    };
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);
    /** forward. */
    CuePlayMode() noexcept : Enumeration (staticMetaClass, forward) {}
    /** The mode held. */
    Value get() const noexcept { return (Value) getValue(); }
};

/** What activation and the owning element's intensity do to an animation's transport. */
class AnimationLaunchMode : public qel::Enumeration
{
    QEL_OBJECT (AnimationLaunchMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        manual,
        restartWithActivation,
        restartWithIntensity,
        playWithIntensity
    };
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);
    /** manual. */
    AnimationLaunchMode() noexcept : Enumeration (staticMetaClass, manual) {}
    /** The mode held. */
    Value get() const noexcept { return (Value) getValue(); }
};

/** When an animation rewinds its transport by itself. */
class ResetEvent : public qel::Enumeration
{
    QEL_OBJECT (ResetEvent, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        atPreload,
        atActivation,
        none
    };
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);
    /** atPreload. */
    ResetEvent() noexcept : Enumeration (staticMetaClass, atPreload) {}
    /** The event held. */
    Value get() const noexcept { return (Value) getValue(); }
};

} // namespace vimor
