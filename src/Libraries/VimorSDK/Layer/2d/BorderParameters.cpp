// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/BorderParameters.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/VimorSDK/Layer/2d/Layer2dShaderSources.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/Implementation/EngineSettings.h"

namespace vimor
{
// Holds the four side widths of a frame, limits an edited side to its bounds and carries it to the
// sides linked with it. Both steps happen in childChanged, which the notifying setValue calls
// reach again; the visited flag ends that recursion. FeatherParameters builds on this by adding
// two shape values after the four sides in the component order and by passing loading on to the
// border.
void BorderParameters::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer2dShaderSource (c, "BorderParameters.kglsl");
}

void BorderParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BorderParameters::link, "FrameSidesLink", "link", { { "default", "\"all\"" } });
    c.variable (&BorderParameters::top, "ClampedVerticalCanvasValue", "top");
    c.variable (&BorderParameters::bottom, "ClampedVerticalCanvasValue", "bottom");
    c.variable (&BorderParameters::left, "ClampedHorizontalCanvasValue", "left");
    c.variable (&BorderParameters::right, "ClampedHorizontalCanvasValue", "right");
}

BorderParameters::BorderParameters() : Object (staticMetaClass)
{
    initializeMembers();
}

BorderParameters::BorderParameters (qel::Class* cls) : Object (cls)
{
    initializeMembers();
}

void BorderParameters::initializeMembers()
{
    qel::parentDeclaredMembers (*this);
}

void BorderParameters::setAllSides (double value, double ratio, bool fromVertical)
{
    // The ratio is canvas width over height. With ratio 2, a top of 0.1 gives left and right 0.05,
    // which on a canvas of 200 by 100 is 10 pixels on every side. Starting from a left of 0.1, top
    // and bottom become 0.2, so 20 pixels each. A ratio of 1 gives all sides the same fraction; 0
    // is not allowed when fromVertical is true, as it is the divisor.
    const double vertical = fromVertical ? value : value * ratio;
    const double horizontal = fromVertical ? value / ratio : value;
    top.setValue (vertical, true);
    bottom.setValue (vertical, true);
    left.setValue (horizontal, true);
    right.setValue (horizontal, true);
}

bool BorderParameters::hasBorder() const
{
    // An exact comparison: a side counts however thin it is.
    return top.getRealValue() != 0.0 || bottom.getRealValue() != 0.0 || left.getRealValue() != 0.0 || right.getRealValue() != 0.0;
}

void BorderParameters::childChanged (qel::Object* child, qel::Object* origin)
{
    Object::childChanged (child, origin);
    CanvasValue* side = nullptr;
    // Comparing addresses finds the side that changed; for other children, such as link, side
    // stays null and nothing is clamped or copied.
    for (CanvasValue* candidate : std::initializer_list<CanvasValue*> { &top, &bottom, &left, &right })
        if (child == candidate)
            side = candidate;

    if (side != nullptr)
    {
        // Clamping stands before the visited test so that sides written by the propagation below
        // are limited too. With ratio 2, a left of 0.8 sends 1.6 to top, which ends at its maximum
        // of 1. The corrected value notifies once more, and that nested call finds it within
        // bounds.
        const double value = side->getRealValue();
        if (value > side->getMaximum())
            side->setValue (side->getMaximum(), true);
        else if (value < side->getMinimum())
            side->setValue (side->getMinimum(), true);
    }

    // Stays 1 unless the link is "all", the canvas unit is pixels, a canvas is found and the
    // object is not in a prototype tree. Linked sides then get equal fractions instead of equal
    // pixel widths.
    double ratio = 1.0;
    if (link.getValue() == qel::FrameSidesLink::all && ! hasFlag (flagPrototypeTree) && engineSettings::getCurrentCanvasUnit (*this) == CanvasUnit::pixels)
        if (auto* canvas = findCanvas (this))
            ratio = (double) canvas->getAspectRatio();

    // A set flag means that this call comes from a write made by the propagation below, so it must
    // not spread further.
    if (hasFlag (flagVisited) || side == nullptr)
        return;
    // Has to stay in scope until the last write below, since each of them notifies this object
    // again.
    qel::ScopedVisitedFlag propagating (*this);

    const auto mode = link.getValue();
    // Read again, because the clamping above may have replaced the value that arrived.
    const double value = side->getRealValue();
    const bool vertical = side == &top || side == &bottom;
    // The casts bring the vertical and horizontal types to their common base, which the
    // conditional expression needs.
    CanvasValue& opposite = side == &top ? static_cast<CanvasValue&> (bottom) : side == &bottom ? static_cast<CanvasValue&> (top)
                                                                            : side == &left     ? static_cast<CanvasValue&> (right)
                                                                                                : static_cast<CanvasValue&> (left);
    // Only "all" needs the ratio, as it crosses from one axis to the other. Opposite sides are
    // fractions of the same canvas dimension, so their value is copied unchanged.
    if (mode == qel::FrameSidesLink::all)
        setAllSides (value, ratio, vertical);
    else if (mode == qel::FrameSidesLink::leftRightAndTopBottom || mode == (vertical ? qel::FrameSidesLink::topBottom : qel::FrameSidesLink::leftRight))
        opposite.setValue (value, true);
}

// Does not ask the base class, unlike canConvertTo. This matches convertFrom, which ignores any
// source other than a Vector4d.
bool BorderParameters::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const graphics::Vector4d*> (&source) != nullptr;
}

bool BorderParameters::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::Vector4d*> (&target) != nullptr || Object::canConvertTo (target);
}

void BorderParameters::convertFrom (const qel::Object& source)
{
    if (auto* vector = dynamic_cast<const graphics::Vector4d*> (&source))
    {
        // Rounds to the nearest float and widens again, so 0.1 arrives as about 0.100000001.
        const auto single = [] (const qel::Real& r) { return (double) (float) r.getValue(); };
        top.setValue (single (vector->x), true);
        bottom.setValue (single (vector->y), true);
        left.setValue (single (vector->z), true);
        right.setValue (single (vector->w), true);
    }
}

void BorderParameters::convertTo (qel::Object& target) const
{
    if (auto* vector = dynamic_cast<graphics::Vector4d*> (&target))
        vector->setValue ((double) (float) top.getRealValue(), (double) (float) bottom.getRealValue(), (double) (float) left.getRealValue(),
                          (double) (float) right.getRealValue(), true);
    else
        Object::convertTo (target);
}

bool BorderParameters::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    CanvasValue* side = name == "topPx"      ? static_cast<CanvasValue*> (&top)
                        : name == "bottomPx" ? static_cast<CanvasValue*> (&bottom)
                        : name == "rightPx"  ? static_cast<CanvasValue*> (&right)
                        : name == "leftPx"   ? static_cast<CanvasValue*> (&left)
                                             : nullptr;
    const auto kind = importer.getCurrentKind();
    // The kind is tested before anything is read, so a value under one of these names that is not
    // a number is left to the base class.
    if (side != nullptr && (kind == qel::State::Type::integerType || kind == qel::State::Type::realType))
    {
        double pixels = 0.0;
        std::int64_t whole = 0;
        const bool read = kind == qel::State::Type::realType ? importer.readReal (pixels) : importer.readInteger (whole);
        if (read)
        {
            // The number is handed over together with its unit, so 12 and 12.0 both mean 12 pixels
            // and the side does the conversion.
            side->setValueInUnit (kind == qel::State::Type::realType ? pixels : (double) whole, CanvasUnit::pixels);
            return true;
        }
    }
    return Object::loadVariable (importer, name);
}

int BorderParameters::getNumComponents() const
{
    return 4;
}

qel::Object* BorderParameters::getComponent (int index) const
{
    // The method is const but hands out modifiable members, hence the cast. The index order is the
    // one convertTo uses for the vector.
    auto* self = const_cast<BorderParameters*> (this);
    switch (index)
    {
        case 0: return &self->top;
        case 1: return &self->bottom;
        case 2: return &self->left;
        case 3: return &self->right;
        default: return nullptr;
    }
}

//==============================================================================
void FeatherParameters::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer2dShaderSource (c, "FeatherParameters.kglsl");
}

void FeatherParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FeatherParameters::exponent, "PositiveReal", "exponent", { { "default", "2.0" }, { "minimum", "1.0" } });
    c.variable (&FeatherParameters::centralBrightness, "Percentage", "centralBrightness", { { "default", "0.5" }, { "advanced", "True" } });
}

FeatherParameters::FeatherParameters() : BorderParameters (staticMetaClass)
{
    // The base constructor ran before exponent and centralBrightness were constructed, so they are
    // parented here.
    qel::parentDeclaredMembers (*this);
}

bool FeatherParameters::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Only the name is translated. "exponent" matches none of the pixel names in the border's
    // version and so goes on to Object::loadVariable.
    return BorderParameters::loadVariable (importer, name == "power" ? juce::String ("exponent") : name);
}

int FeatherParameters::getNumComponents() const
{
    return 6;
}

qel::Object* FeatherParameters::getComponent (int index) const
{
    auto* self = const_cast<FeatherParameters*> (this);
    if (index == 4)
        return &self->exponent;
    if (index == 5)
        return &self->centralBrightness;
    // Takes 0 to 3 for the sides, and also indices out of range, for which the border returns
    // null.
    return BorderParameters::getComponent (index);
}

} // namespace vimor
