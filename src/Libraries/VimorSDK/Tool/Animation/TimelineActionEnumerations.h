// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The enumerations of timeline actions.
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
/** What previous and next do on a loop marker: jump at once, or let the loop finish first. */
class LoopTerminationBehavior : public qel::Enumeration
{
    QEL_OBJECT (LoopTerminationBehavior, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        seek,
        finishLoopAndContinue
    };
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);
    /** seek. */
    LoopTerminationBehavior() noexcept : Enumeration (staticMetaClass, seek) {}
    /** The value held. */
    Value get() const noexcept { return (Value) getValue(); }
};

/** How far an end action goes. */
class EndAction : public qel::Enumeration
{
    QEL_OBJECT (EndAction, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        finalize,
        finalizeAndDeactivate,
        finalizeDeactivateAndUnload
    };
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);
    /** finalize. */
    EndAction() noexcept : Enumeration (staticMetaClass, finalize) {}
    /** The value held. */
    Value get() const noexcept { return (Value) getValue(); }
};

/** A verb applied to a transport. */
class TransportAction : public qel::Enumeration
{
    QEL_OBJECT (TransportAction, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        rewind,
        rewindAndPlay,
        play,
        pause,
        finalize,
        previous,
        next
    };
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);
    /** rewind. */
    TransportAction() noexcept : Enumeration (staticMetaClass, rewind) {}
    /** The value held. */
    Value get() const noexcept { return (Value) getValue(); }
};

/** What a content action does to the content's loading and activation. */
class ActivationAction : public qel::Enumeration
{
    QEL_OBJECT (ActivationAction, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        preload,
        activate,
        deactivate,
        unload
    };
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);
    /** preload. */
    ActivationAction() noexcept : Enumeration (staticMetaClass, preload) {}
    /** The value held. */
    Value get() const noexcept { return (Value) getValue(); }
};

/** The preset a content action applies to its activation and transport options. */
class ContentAction : public qel::Enumeration
{
    QEL_OBJECT (ContentAction, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        preload,
        launch,
        pause,
        play,
        stop,
        unload,
        custom
    };
    /** Adds the values; pause shows as "Break" and play as "Continue". */
    static void addValues (qel::EnumerationClass& cls);
    /** preload. */
    ContentAction() noexcept : Enumeration (staticMetaClass, preload) {}
    /** The value held. */
    Value get() const noexcept { return (Value) getValue(); }
};

} // namespace vimor
