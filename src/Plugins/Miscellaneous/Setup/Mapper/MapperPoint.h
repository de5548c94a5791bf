// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"

namespace vimor
{
class MapperGrid;

/**
    One point of a mapper grid: where it takes content from (input) and where it puts it
    (output), both in canvas fractions. A point bound to a locator has its input computed by the
    owning item from the locator, and the input is then read-only.

    @code
    auto* p = new vimor::MapperPoint();
    p->input.setVector ({ 0.25f, 0.5f });
    p->output.setVector ({ 0.3f, 0.5f });
    grid.points.append (p, true);
    @endcode
*/
class MapperPoint : public qel::Object
{
    /** Declares locator, input and output; input depends on locator. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MapperPoint, qel::Object);
    /** At (0, 0) on both sides, no locator. */
    MapperPoint();
    /** With input and output both at position. */
    explicit MapperPoint (const glm::vec2& position);

    /** input is editable only while locator is empty. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The calibration point this grid point stands for. */
    qel::WeakPointer<PointLocator> locator;
    /** Position in the source. */
    Canvas2dPosition input;
    /** Position in the output. */
    Canvas2dPosition output;

    /** Drawn in red, with its edges in white, by the wireframe; not saved. */
    bool highlighted = false;
};

/**
    The points of a grid. Elements are labelled by their locator's name, else by letters ("A" to
    "Z", then "AA", "AB", …); removing a point first re-meshes the cells around it in the grid
    the vector belongs to.
*/
class MapperPointOwnedVector : public qel::OwnedVector<MapperPoint>
{
    QEL_OBJECT (MapperPointOwnedVector, qel::OwnedVector<MapperPoint>)

public:
    /** No points, no grid. */
    MapperPointOwnedVector() noexcept : qel::OwnedVector<MapperPoint> (staticMetaClass) {}

    /** The grid whose cells follow removals (null: none). Set by the grid. */
    void setGrid (MapperGrid* owner) noexcept { grid = owner; }
    /** The grid, or null. */
    MapperGrid* getGrid() const noexcept { return grid; }

    /** The locator's friendly name, else the letter label of index. */
    juce::String& getElementLabel (juce::String& out, int index) const override;
    /** Runs the grid's removePoint (index) before the point goes; nothing while a removal of
        the same grid is already running. */
    void aboutToRemove (int index, bool notify) override;

    /** "A" … "Z", "AA" … "AZ", "BA" …: distinct for every index >= 0. */
    static juce::String getLetterLabel (int index);

private:
    MapperGrid* grid = nullptr;
};

} // namespace vimor
