// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
/** A synchronisation speed ratio from 1/64 to 32, or infinite. */
class SyncSpeed : public qel::Enumeration
{
    QEL_OBJECT (SyncSpeed, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        oneOverSixtyFour,
        oneOverThirtyTwo,
        oneOverSixteen,
        oneOverEight,
        oneOverFour,
        oneOverTwo,
        one,
        two,
        four,
        eight,
        sixteen,
        thirtyTwo,
        infinite
    };
    /** Adds the values with their "us-en" labels. */
    static void addValues (qel::EnumerationClass& cls);
    /** 1/64. */
    SyncSpeed() noexcept : Enumeration (staticMetaClass, oneOverSixtyFour) {}
    /** The speed held. */
    Value get() const noexcept { return (Value) getValue(); }
};

} // namespace vimor
