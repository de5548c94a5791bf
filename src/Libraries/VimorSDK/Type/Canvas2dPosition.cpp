// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Type/Implementation/UnitStates.h"

namespace vimor
{
// Stores a canvas point as two fractions and translates between them, pixel positions, Vector2d
// objects and saved states. The conversion work is left to the x and y values: whatever arrives in
// a unit goes through setValueInUnit, which converts at once or waits for the canvas, while plain
// fractions go through setVector. Loading picks between these two forms by whether the state
// carries a unit.
void Canvas2dPosition::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"2D Position\"");
    c.attribute ("learnable", "True");
}

void Canvas2dPosition::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Canvas2dPosition::x, "HorizontalCanvasValue", "x");
    c.variable (&Canvas2dPosition::y, "VerticalCanvasValue", "y");
}

Canvas2dPosition::Canvas2dPosition (const glm::vec2& position) : Object (staticMetaClass), x (position.x), y (position.y)
{
    // The values look for their canvas by climbing their parents, so they need this position above
    // them; without a parent findCanvas would give them the default canvas.
    qel::parentDeclaredMembers (*this);
}

glm::vec2 Canvas2dPosition::getVector() const noexcept
{
    return glm::vec2 ((float) x.getRealValue(), (float) y.getRealValue());
}

void Canvas2dPosition::setVector (const glm::vec2& position, bool notify)
{
    // The components are stored and announced one after the other, so x is announced before y has
    // its new value.
    x.setValue (position.x, notify);
    y.setValue (position.y, notify);
}

void Canvas2dPosition::setPixelPosition (int pixelX, int pixelY)
{
    // Each component converts on its own: on a 1920 × 1080 canvas (960, 270) becomes (0.5, 0.25),
    // and on an unknown one both stay pending.
    x.setValueInUnit (pixelX, CanvasUnit::pixels);
    y.setValueInUnit (pixelY, CanvasUnit::pixels);
}

bool Canvas2dPosition::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::Vector2d*> (&target) != nullptr || Object::canConvertTo (target);
}

bool Canvas2dPosition::load (qel::ObjectImporter& importer)
{
    int unit = 0;
    if (! unitStates::findStoredUnit (importer, unit))
        return Object::load (importer);

    CanvasValue* values[2] = { &x, &y };
    const char* names[2] = { "x", "y" };
    for (int i = 0; i < 2; ++i)
    {
        // A component missing from the state keeps its present value. With a unit of pixels, a
        // stored x of 960 becomes 0.5 under a 1920-pixel-wide canvas, or stays pending until the
        // canvas knows its resolution.
        qel::Real number;
        if (importer.readVariable (names[i], number))
            values[i]->setValueInUnit (number.getValue(), unit);
    }
    return true;
}

bool Canvas2dPosition::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Reporting the entry as handled lets a state with three components load, with its depth
    // dropped.
    if (name == "z")
        return true;
    return Object::loadVariable (importer, name);
}

int Canvas2dPosition::getNumComponents() const
{
    return 2;
}

qel::Object* Canvas2dPosition::getComponent (int index) const
{
    auto* self = const_cast<Canvas2dPosition*> (this);
    return index == 0 ? (qel::Object*) &self->x : (qel::Object*) &self->y;
}

void Canvas2dPosition::convertTo (qel::Object& target) const
{
    if (auto* vector = dynamic_cast<graphics::Vector2d*> (&target))
        return vector->setValue (getVector(), true);
    Object::convertTo (target);
}

bool Canvas2dPosition::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const graphics::Vector2d*> (&source) != nullptr;
}

void Canvas2dPosition::convertFrom (const qel::Object& source)
{
    // A source of another type leaves the position untouched and reports nothing, so ask
    // canConvertFrom first.
    if (const auto* vector = dynamic_cast<const graphics::Vector2d*> (&source))
        setVector (vector->getVector(), true);
}

} // namespace vimor
