// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"

namespace qel
{
/** The Real components of a compound written together: each one whose value changes is stored
    without notifying and remembered, so that the compound tells them as one change. */
template <int maxComponents>
class ChangedComponents
{
public:
    /** Stores value in component when it differs from the one held. */
    void store (Real& component, double value)
    {
        if (value != component.getValue())
        {
            component.setValue (value, false);
            components[count++] = &component;
        }
    }

    /** Tells the stored components' changes as one change of their compound. */
    void tellAsWholeChangeOf (Object& compound) { compound.changedAsWhole (components, count); }

private:
    Object* components[maxComponents] {};
    int count = 0;
};
} // namespace qel
