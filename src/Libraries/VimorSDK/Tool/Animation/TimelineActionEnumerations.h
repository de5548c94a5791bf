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

} // namespace vimor
