// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

#include <cstdint>

namespace qel
{
/** Sets flag bits on an object for the duration of a scope, inline: on leaving, clears them
    unless they were all set already.

    @code
    qel::ScopedObjectFlag visited (object, qel::Object::flagVisited);
    @endcode
*/
class ScopedObjectFlag
{
public:
    /** Sets mask on target. */
    ScopedObjectFlag (Object& target, std::uint32_t flagMask) noexcept : object (target), mask (flagMask), wasSet (target.hasFlag (flagMask))
    {
        target.setFlag (flagMask);
    }
    /** Clears mask when this scope set it. */
    ~ScopedObjectFlag()
    {
        if (! wasSet)
            object.clearFlag (mask);
    }
    ScopedObjectFlag (const ScopedObjectFlag&) = delete;
    ScopedObjectFlag& operator= (const ScopedObjectFlag&) = delete;

private:
    Object& object;
    std::uint32_t mask;
    bool wasSet;
};

/** Marks an object visited for the duration of a scope (restoring the previous state on exit). */
class ScopedVisitedFlag : public ScopedObjectFlag
{
public:
    explicit ScopedVisitedFlag (Object& target) noexcept : ScopedObjectFlag (target, Object::flagVisited) {}
};

} // namespace qel
