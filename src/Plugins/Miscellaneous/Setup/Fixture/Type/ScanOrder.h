// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

namespace vimor
{
/** A corner of a 2D grid. */
class Corner2d : public qel::Enumeration
{
    QEL_OBJECT (Corner2d, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        topLeft,
        topRight,
        bottomLeft,
        bottomRight
    };
    /** topLeft. */
    Corner2d() noexcept : Enumeration (staticMetaClass, topLeft) {}
    /** Adds the four values. */
    static void addValues (qel::EnumerationClass& cls);
};

/** Which layer of a 3D grid comes first on the wire: the one the pixels face, or layer 0. */
class ZOrder : public qel::Enumeration
{
    QEL_OBJECT (ZOrder, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        frontToBack,
        backToFront
    };
    /** frontToBack. */
    ZOrder() noexcept : Enumeration (staticMetaClass, frontToBack) {}
    /** Adds the two values. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    The order in which the cells of a 2D grid are numbered on the wire: from a start corner, line
    by line along the main orientation, every other line reversed in snake mode.

    @code
    order.snakeMode.setValue (true);
    auto index = order.getScanIndex (column, row, 4, 3);   // row 1 runs 7, 6, 5, 4
    @endcode
*/
class ScanOrder : public qel::Object
{
    /** Declares startCorner, mainOrientation and snakeMode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ScanOrder, qel::Object);
    /** Top left, horizontal, no snake. */
    ScanOrder();

    /** The wire index of cell (column, row) of a width × height grid. */
    unsigned getScanIndex (int column, int row, int width, int height) const noexcept;
    /** mainOrientation and snakeMode are editable only when the owner's "count" has x and y
        above 1 (declaring the dependencies); an owner without "count" leaves the answer. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The corner of cell 0. */
    Corner2d startCorner;
    /** Along rows (horizontal) or columns (vertical). */
    qel::Orientation mainOrientation { qel::Orientation::horizontal };
    /** Every odd line runs backwards. */
    qel::Boolean snakeMode;

protected:
    /** The owner's "count" variable, or null. */
    qel::Object* findCount() const;
};

/** A scan order for grids of layers: the 2D index within a layer, layer by layer in zOrder. */
class ScanOrderWithDepth : public ScanOrder
{
    /** Declares zOrder. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ScanOrderWithDepth, ScanOrder);
    /** Front to back. */
    ScanOrderWithDepth();

    using ScanOrder::getScanIndex;
    /** The wire index of cell (column, row, layer) of a width × height × depth grid. */
    unsigned getScanIndex (int column, int row, int layer, int width, int height, int depth) const noexcept;
    /** As a scan order; zOrder is editable only when the owner's "count" has z above 1. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The layer order. */
    ZOrder zOrder;
};

} // namespace vimor
