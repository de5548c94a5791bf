// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/TemplateClassGenerator.h"

#include <cstdint>

namespace vimor
{
/**
    An owned vector of control points laid out as a grid: element (column c, row r) is at index
    r · columns + c. The two dimensions are plain fields, not properties; a new vector has
    (0, 0). Copying into another grid copies the dimensions with the elements.

    @code
    vimor::Grid2dVector<vimor::Canvas2dPosition> points;   // class Grid2dVector(Canvas2dPosition)
    points.resize (8, true);
    points.setDimensions (4, 2);                          // element 5 is "Point 2 - 2"
    @endcode
*/
class ObjectGrid2dVector : public qel::ObjectOwnedVector
{
    QEL_OBJECT (ObjectGrid2dVector, qel::ObjectOwnedVector)

public:
    /** An empty grid of 0 by 0. */
    ObjectGrid2dVector() noexcept = default;

    /** Points per row. */
    std::uint32_t getColumns() const noexcept { return columns; }
    /** Points per column. */
    std::uint32_t getRows() const noexcept { return rows; }
    /** Stores the dimensions; the elements are not touched. */
    void setDimensions (std::uint32_t newColumns, std::uint32_t newRows) noexcept
    {
        columns = newColumns;
        rows = newRows;
    }

    /** "Point " + column + " - " + row (one-based) when columns is not 0; else the vector's label. */
    juce::String& getElementLabel (juce::String& out, int index) const override;
    /** The elements as any owned vector, then the dimensions into a grid target. */
    void copyTo (qel::Object& destination) const override;

protected:
    /** A grid of the given class. */
    explicit ObjectGrid2dVector (qel::Class* cls) noexcept : ObjectOwnedVector (cls) {}

private:
    std::uint32_t columns = 0, rows = 0;
};

/** A typed grid: its class is Grid2dVector(T). */
template <class T>
class Grid2dVector : public ObjectGrid2dVector
{
public:
    /** An empty grid. */
    Grid2dVector() noexcept = default;

    /** Element index, typed. */
    T* get (int index) const noexcept { return static_cast<T*> (getElement (index)); }

    /** The class's name, or "<InvalidClass>" when it cannot be found. */
    juce::String getClassName() const override
    {
        auto* cls = getClass();
        return cls != nullptr ? cls->getName() : juce::String ("<InvalidClass>");
    }
    /** Grid2dVector(T). */
    qel::Class* findOwnClass() const override { return qel::findTemplateClass ("Grid2dVector", qel::classOf<T>()); }
};

/** Makes the classes Grid2dVector(T): base "ObjectGrid2dVector", friendly name "Grid of %1s". */
class Grid2dVectorClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** A new generated class. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** Declares target, of class Object. */
    void declareParameters (qel::ExecutionContext& context) override;
};

} // namespace vimor
