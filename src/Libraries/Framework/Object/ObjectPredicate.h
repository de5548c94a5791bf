// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

namespace qel
{
/** A test on objects, used by filtered comparisons and variable walks. */
class ObjectPredicate
{
public:
    /** Destructor. */
    virtual ~ObjectPredicate() = default;
    /** Whether the predicate accepts object. */
    virtual bool evaluate (const Object* object) = 0;
};

} // namespace qel
