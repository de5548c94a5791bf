// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
/** Which faces of triangles are drawn: front, back or both. */
class SurfaceSide : public qel::Enumeration
{
    QEL_OBJECT (SurfaceSide, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        front,
        back,
        both
    };

    /** front. */
    SurfaceSide() noexcept : Enumeration (staticMetaClass, front) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the values, without labels. */
    static void addValues (qel::EnumerationClass& cls)
    {
        cls.addValue ("front", front);
        cls.addValue ("back", back);
        cls.addValue ("both", both);
    }
};

} // namespace vimor
