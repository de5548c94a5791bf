// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
/**
    Which line primitives a parametric grid builds: lines along both directions, only along U
    (the rows) or only along V (the columns).
*/
class Wireframe : public qel::Enumeration
{
    QEL_OBJECT (Wireframe, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        all,
        onlyOnU,
        onlyOnV
    };

    /** all. */
    Wireframe() noexcept : Enumeration (staticMetaClass, all) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the values with their labels. */
    static void addValues (qel::EnumerationClass& cls);
    /** Whether lines along U are built for value. */
    static bool hasULines (int value) noexcept { return value == all || value == onlyOnU; }
    /** Whether lines along V are built for value. */
    static bool hasVLines (int value) noexcept { return value == all || value == onlyOnV; }
};

} // namespace vimor
