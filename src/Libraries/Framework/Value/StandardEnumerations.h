// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace qel
{
/** The placement of content in a box. */
class Justification : public Enumeration
{
    QEL_OBJECT (Justification, Enumeration)

public:
    /** The values. */
    enum Value
    {
        centred = 0,
        centredLeft = 1,
        centredRight = 2,
        topLeft = 3,
        centredTop = 4,
        topRight = 5,
        bottomLeft = 6,
        centredBottom = 7,
        bottomRight = 8
    };

    /** Adds the elements to the enumeration's meta-class, in order. */
    static void addValues (EnumerationClass& cls);

    /** Centred. */
    Justification() noexcept : Enumeration (staticMetaClass, centred) {}
    /** The given value. */
    explicit Justification (Value value) noexcept : Enumeration (staticMetaClass, value) {}
};

/** Which sides of a frame are linked. */
class FrameSidesLink : public Enumeration
{
    QEL_OBJECT (FrameSidesLink, Enumeration)

public:
    /** The values. */
    enum Value
    {
        none = 0,
        leftRight = 1,
        topBottom = 2,
        leftRightAndTopBottom = 3,
        all = 4
    };

    /** Adds the elements to the enumeration's meta-class, in order. */
    static void addValues (EnumerationClass& cls);

    /** No side linked. */
    FrameSidesLink() noexcept : Enumeration (staticMetaClass, none) {}
    /** The given value. */
    explicit FrameSidesLink (Value value) noexcept : Enumeration (staticMetaClass, value) {}
};

/** Vertical or horizontal; vertical comes first. */
class Orientation : public Enumeration
{
    QEL_OBJECT (Orientation, Enumeration)

public:
    /** The values. */
    enum Value
    {
        vertical = 0,
        horizontal = 1
    };

    /** Adds the elements to the enumeration's meta-class, in order. */
    static void addValues (EnumerationClass& cls);

    /** Vertical. */
    Orientation() noexcept : Enumeration (staticMetaClass, vertical) {}
    /** The given value. */
    explicit Orientation (Value value) noexcept : Enumeration (staticMetaClass, value) {}
};

} // namespace qel
