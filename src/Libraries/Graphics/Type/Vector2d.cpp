// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/Vector2d.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/ChangedComponents.h"

#include "Libraries/Graphics/Type/Implementation/VectorComponents.h"

#include <glm/vec2.hpp>

namespace graphics
{
void Vector2d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("presets", "{center = {x=0.5, y=0.5},\n"
                            "left = {x=0.0, y=0.5},\n"
                            "topLeft = {x=0.0, y=0.0},\n"
                            "top = {x=0.5, y=0.0},\n"
                            "topRight = {x=1.0, y=0.0},\n"
                            "right = {x=1.0, y=0.5},\n"
                            "bottomRight = {x=1.0, y=1.0},\n"
                            "bottom = {x=0.5, y=1.0},\n"
                            "bottomLeft = {x=0.0, y=1.0}}");
}

void Vector2d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Vector2d::x, "Real", "x");
    c.variable (&Vector2d::y, "Real", "y");
}

Vector2d::Vector2d (double xValue, double yValue) : Object (staticMetaClass), x (xValue), y (yValue)
{
    qel::parentDeclaredMembers (*this);
}

Vector2d::Vector2d (const glm::vec2& vector) : Vector2d ((double) vector.x, (double) vector.y) {}

glm::vec2 Vector2d::getVector() const noexcept
{
    return { (float) x.getValue(), (float) y.getValue() };
}

void Vector2d::setValue (double newX, double newY, bool notify)
{
    qel::ChangedComponents<2> components;
    components.store (x, newX);
    components.store (y, newY);
    if (notify)
        components.tellAsWholeChangeOf (*this);
}

void Vector2d::setValue (const glm::vec2& vector, bool notify)
{
    setValue ((double) vector.x, (double) vector.y, notify);
}

void Vector2d::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<Vector2d*> (&target);
    if (other == nullptr)
        return Object::copyTo (target);
    propagateClassTo (target);
    vectorComponents::copy ({ &x, &y }, { &other->x, &other->y });
}

bool Vector2d::equals (const qel::Object& other) const
{
    const auto* vector = dynamic_cast<const Vector2d*> (&other);
    return vector != nullptr && vectorComponents::equal ({ &x, &y }, { &vector->x, &vector->y });
}

juce::String Vector2d::toString() const
{
    return vectorComponents::join ({ &x, &y }, " ");
}

bool Vector2d::load (qel::ObjectImporter& importer)
{
    return vectorComponents::loadBareReal (importer, { &x, &y }) || Object::load (importer);
}

int Vector2d::getNumComponents() const
{
    return 2;
}

qel::Object* Vector2d::getComponent (int index) const
{
    return const_cast<qel::Real*> (index == 1 ? &y : &x);
}

} // namespace graphics
