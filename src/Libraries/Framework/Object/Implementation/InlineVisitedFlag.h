// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

namespace qel::detail
{
/** ScopedVisitedFlag without the calls, for the paths every object made or loaded takes: sets
    flagVisited on the object unless it is already set, and clears it on leaving when this scope
    set it. */
class InlineVisitedFlag
{
public:
    explicit InlineVisitedFlag (Object& target) noexcept
        : object (target), wasSet (target.hasFlag (Object::flagVisited))
    {
        target.setFlag (Object::flagVisited);
    }
    ~InlineVisitedFlag()
    {
        if (! wasSet)
            object.clearFlag (Object::flagVisited);
    }
    InlineVisitedFlag (const InlineVisitedFlag&) = delete;
    InlineVisitedFlag& operator= (const InlineVisitedFlag&) = delete;

private:
    Object& object;
    bool wasSet;
};

} // namespace qel::detail
