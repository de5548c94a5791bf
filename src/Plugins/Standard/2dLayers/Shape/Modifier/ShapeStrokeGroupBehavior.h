// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
/** How a trace spans the shapes of a list: each its own, or one trace over all in list order. */
class ShapeStrokeGroupBehavior : public qel::Enumeration
{
    QEL_OBJECT (ShapeStrokeGroupBehavior, qel::Enumeration)

public:
    enum Value
    {
        parallel,
        sequential
    };
    ShapeStrokeGroupBehavior() noexcept : Enumeration (staticMetaClass, parallel) {}
    static void addValues (qel::EnumerationClass& cls)
    {
        cls.addValue ("parallel", parallel);
        cls.addValue ("sequential", sequential);
    }
};

} // namespace vimor
