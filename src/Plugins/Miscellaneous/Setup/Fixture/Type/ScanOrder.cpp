// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Fixture/Type/ScanOrder.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"

namespace vimor
{
// Turns grid cells into wire indices and decides which of the order's settings can be edited. The
// enumerations register their value names here, and declareVariables uses those names as defaults.
// getScanIndex works only on its arguments and the stored settings; the depth variant adds whole
// layers to the 2D index. Editability instead depends on the owner's "count", which findCount
// looks up and countAbove1 tests one component at a time, declaring each component it finds as a
// dependency.
void Corner2d::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("topLeft", topLeft);
    cls.addValue ("topRight", topRight);
    cls.addValue ("bottomLeft", bottomLeft);
    cls.addValue ("bottomRight", bottomRight);
}

void ZOrder::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("frontToBack", frontToBack);
    cls.addValue ("backToFront", backToFront);
}

//==============================================================================
void ScanOrder::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ScanOrder::startCorner, "Corner2d", "startCorner", { { "default", "\"topLeft\"" } });
    c.variable (&ScanOrder::mainOrientation, "Orientation", "mainOrientation", { { "default", "\"horizontal\"" } });
    c.variable (&ScanOrder::snakeMode, "Boolean", "snakeMode");
}

ScanOrder::ScanOrder()
{
    qel::parentDeclaredMembers (*this);
}

// Mirrors the cell so that the start corner becomes (0, 0), then counts whole lines plus the
// position in the line. Nothing is range checked: column must lie in 0 to width - 1 and row in 0
// to height - 1, or the index falls on another cell or outside the grid.
unsigned ScanOrder::getScanIndex (int column, int row, int width, int height) const noexcept
{
    const int corner = startCorner.getValue();
    // With bottomRight on a 4 × 3 grid, cell (0, 0) becomes (3, 2) and gets index 2 * 4 + 3 = 11,
    // the last one.
    if (corner == Corner2d::topRight || corner == Corner2d::bottomRight)
        column = width - 1 - column;
    if (corner == Corner2d::bottomLeft || corner == Corner2d::bottomRight)
        row = height - 1 - row;
    const bool horizontal = mainOrientation.getValue() == qel::Orientation::horizontal;
    const int line = horizontal ? row : column;
    int position = horizontal ? column : row;
    const int length = horizontal ? width : height;
    if (snakeMode.getValue() && (line & 1) != 0)
        position = length - 1 - position;
    return (unsigned) (line * length + position);
}

qel::Object* ScanOrder::findCount() const
{
    auto* owner = getParent();
    return owner != nullptr ? owner->findVariable ("count") : nullptr;
}

static bool countAbove1 (qel::Object& count, int component, qel::VariableDependenciesDeclarator& declarator)
{
    auto* value = count.getComponent (component);
    if (value == nullptr)
        return false;
    // Declared before the value is tested, so a count of 1 that later grows is still a known
    // dependency.
    declarator.declareDependency (value);
    auto* number = dynamic_cast<qel::Number*> (value);
    return number != nullptr && number->getRealValue() > 1.0;
}

bool ScanOrder::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    bool editable = qel::Object::isVariableEditable (variable, declarator);
    if (variable == &mainOrientation || variable == &snakeMode)
        if (auto* count = findCount())
        {
            // Both results are computed before they are combined: a short-circuited && would leave
            // y undeclared whenever x is 1.
            const bool x = countAbove1 (*count, 0, declarator);
            const bool y = countAbove1 (*count, 1, declarator);
            editable = editable && x && y;
        }
    return editable;
}

//==============================================================================
void ScanOrderWithDepth::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ScanOrderWithDepth::zOrder, "ZOrder", "zOrder", { { "default", "\"frontToBack\"" } });
}

ScanOrderWithDepth::ScanOrderWithDepth()
{
    qel::parentDeclaredMembers (*this);
}

unsigned ScanOrderWithDepth::getScanIndex (int column, int row, int layer, int width, int height, int depth) const noexcept
{
    // Front is the highest layer number. With depth 2, layer 1 gives k = 0 and layer 0 gives k =
    // 1, so on 4 × 3 layers, layer 0 starts at index 12.
    const int k = zOrder.getValue() == ZOrder::frontToBack ? depth - 1 - layer : layer;
    return ScanOrder::getScanIndex (column, row, width, height) + (unsigned) (k * width * height);
}

bool ScanOrderWithDepth::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable != &zOrder)
        return ScanOrder::isVariableEditable (variable, declarator);
    bool editable = qel::Object::isVariableEditable (variable, declarator);
    // countAbove1 stands first so that its dependency is declared even when editable is already
    // false.
    if (auto* count = findCount())
        editable = countAbove1 (*count, 2, declarator) && editable;
    return editable;
}

} // namespace vimor
