// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/FunctionWrapMode.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
// Names the wrap modes for the enumeration and folds an input according to one of them, with
// clamping as the fallback.
void FunctionWrapMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("clamp", clamp);
    cls.addValue ("repeat", repeat);
    cls.addValue ("mirroredRepeat", mirroredRepeat);
}

double FunctionWrapMode::apply (int mode, double u) noexcept
{
    if (mode == repeat)
        return u - std::floor (u);
    if (mode == mirroredRepeat)
    {
        // Position within the period of 2: u = 1.5 gives 1.5, which the next line reflects to 0.5.
        const double t = (u / 2.0 - std::floor (u / 2.0)) * 2.0;
        return t > 1.0 ? 2.0 - t : t;
    }
    return std::clamp (u, 0.0, 1.0);
}

} // namespace vimor
