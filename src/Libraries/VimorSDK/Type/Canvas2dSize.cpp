// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Canvas2dSize.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"
#include "Libraries/VimorSDK/Type/Implementation/UnitStates.h"

namespace vimor
{
// Specialises the 2D size so that its two lengths are canvas values, and keeps lengths that still
// wait for their canvas intact through saving and loading. The constructor puts the canvas values
// into the width and height slots of the base, and the accessors, save and load rely on finding
// them there. A settled size uses the base format; a pending one is written as numbers with a
// unit, which load feeds back through setValueInUnit.
void Canvas2dSize::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"2D Relative Size\"");
}

Canvas2dSize::Canvas2dSize() : Size2d (staticMetaClass)
{
    qel::holdObjectUnder (width, new HorizontalCanvasValue(), this);
    qel::holdObjectUnder (height, new VerticalCanvasValue(), this);
}

CanvasValue* Canvas2dSize::getWidthValue() const noexcept
{
    // The unchecked cast holds only while the slot contains the object made in the constructor;
    // putting another kind of value into width would break it.
    return static_cast<CanvasValue*> (width);
}

CanvasValue* Canvas2dSize::getHeightValue() const noexcept
{
    return static_cast<CanvasValue*> (height);
}

void Canvas2dSize::save (qel::ObjectExporter& exporter) const
{
    const auto* w = getWidthValue();
    if (! w->isPending())
        return Size2d::save (exporter);

    // This branch bypasses Size2d::save, so the class version has to be written here; load looks
    // at the version when there is no unit entry.
    if (auto* cls = getClass())
        exporter.setVersion (cls->getVersion());
    exporter.exportVariable ("unit", CanvasUnit ((CanvasUnit::Value) w->getPendingUnit()));
    exporter.exportVariable ("width", w->getPendingValue());
    exporter.exportVariable ("height", getHeightValue()->getPendingValue());
    exporter.exportVariable ("linked", linked.getValue());
}

bool Canvas2dSize::load (qel::ObjectImporter& importer)
{
    int unit = CanvasUnit::percents;
    const bool hasUnit = unitStates::readUnitEntry (importer, unit);
    // A version 1 state of variables without a unit entry is read as percents, so a width of 50
    // becomes 0.5 without needing a canvas.
    if (! hasUnit && ! (unitStates::getStateVersion (importer) == 1 && importer.getCurrentKind() == qel::State::Type::variablesType))
        return Size2d::load (importer);

    CanvasValue* values[2] = { getWidthValue(), getHeightValue() };
    const char* names[2] = { "width", "height" };
    for (int i = 0; i < 2; ++i)
    {
        qel::Real number;
        if (importer.readVariable (names[i], number))
            values[i]->setValueInUnit (number.getValue(), unit);
    }
    // Runs after both lengths were handed over, since values still waiting for their canvas have
    // not refreshed the ratio themselves. The stored link is read last, so it is not switched on
    // between setting the width and the height.
    updateRatio();
    importer.readVariable ("linked", linked);
    return true;
}

} // namespace vimor
