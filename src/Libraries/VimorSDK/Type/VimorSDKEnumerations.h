// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Enumerations of the SDK that belong to no value type of their own.
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
/** How a video output fits its picture to its output. */
class FitMode : public qel::Enumeration
{
    QEL_OBJECT (FitMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        fitInside,
        fitOutside,
        pixelPerfect,
        stretch
    };
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);
    /** fitInside. */
    FitMode() noexcept : Enumeration (staticMetaClass, fitInside) {}
};

/** How the conditions of a composite condition combine. */
class LogicalOperator : public qel::Enumeration
{
    QEL_OBJECT (LogicalOperator, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        andOperator,
        orOperator
    };
    /** Adds "AND" and "OR". */
    static void addValues (qel::EnumerationClass& cls);
    /** AND. */
    LogicalOperator() noexcept : Enumeration (staticMetaClass, andOperator) {}
};

/** The numbering convention of DMX universes: "Art-Net", "sACN" or none. */
class UniverseUnit : public qel::Enumeration
{
    QEL_OBJECT (UniverseUnit, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        artNet,
        sAcn,
        none
    };
    /** Adds the values, the first two with their "us-en" labels. */
    static void addValues (qel::EnumerationClass& cls);
    /** artNet. */
    UniverseUnit() noexcept : Enumeration (staticMetaClass, artNet) {}
};

} // namespace vimor
