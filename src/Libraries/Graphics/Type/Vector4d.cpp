// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/Vector4d.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/ChangedComponents.h"

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Graphics/Type/Implementation/VectorComponents.h"
#include "Libraries/Graphics/Type/RenderingGammaProvider.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>

namespace graphics
{
// Implements the four-component real vector as a fixed set of declared Real members. Writes from
// numbers, glm vectors and conversions end in the four-double setValue, which stores the
// components first and announces them once afterwards. Copying, comparing, printing and bare-real
// loading pass the members in the order x, y, z, w to shared vector helpers. Conversions between
// vectors and colours are decided here, and targets this code does not know go to the Object base.
void Vector4d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"4D Vector\"");
}

void Vector4d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Vector4d::x, "Real", "x");
    c.variable (&Vector4d::y, "Real", "y");
    c.variable (&Vector4d::z, "Real", "z");
    c.variable (&Vector4d::w, "Real", "w");
}

Vector4d::Vector4d (double xValue, double yValue, double zValue, double wValue)
    : Object (staticMetaClass), x (xValue), y (yValue), z (zValue), w (wValue)
{
    // The glm, single-value and default constructors delegate to this one, so the members are
    // parented here whichever constructor is used.
    qel::parentDeclaredMembers (*this);
}

Vector4d::Vector4d (const glm::vec4& vector) : Vector4d ((double) vector.x, (double) vector.y, (double) vector.z, (double) vector.w) {}

glm::vec4 Vector4d::getVector() const noexcept
{
    return { (float) x.getValue(), (float) y.getValue(), (float) z.getValue(), (float) w.getValue() };
}

void Vector4d::setValue (double newX, double newY, double newZ, double newW, bool notify)
{
    // All four values are in place before anything is told, so a listener reacting to the change
    // finds the complete new vector and not a mix of old and new components. Without notify the
    // values are stored silently.
    qel::ChangedComponents<4> components;
    components.store (x, newX);
    components.store (y, newY);
    components.store (z, newZ);
    components.store (w, newW);
    if (notify)
        components.tellAsWholeChangeOf (*this);
}

void Vector4d::setValue (const glm::vec4& vector, bool notify)
{
    setValue ((double) vector.x, (double) vector.y, (double) vector.z, (double) vector.w, notify);
}

void Vector4d::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<Vector4d*> (&target);
    if (other == nullptr)
        return Object::copyTo (target);
    // The class goes over before the component values. A target that is not a Vector4d has already
    // left through the object copy above.
    propagateClassTo (target);
    vectorComponents::copy ({ &x, &y, &z, &w }, { &other->x, &other->y, &other->z, &other->w });
}

bool Vector4d::canConvertTo (const qel::Object& target) const
{
    auto* targetClass = target.getClass();
    if (targetClass != nullptr && targetClass == qel::classOf<qel::ColorWithAlpha>())
        return true;
    return Object::canConvertTo (target);
}

bool Vector4d::equals (const qel::Object& other) const
{
    const auto* vector = dynamic_cast<const Vector4d*> (&other);
    return vector != nullptr && vectorComponents::equal ({ &x, &y, &z, &w }, { &vector->x, &vector->y, &vector->z, &vector->w });
}

juce::String Vector4d::toString() const
{
    return vectorComponents::join ({ &x, &y, &z, &w }, " ");
}

bool Vector4d::load (qel::ObjectImporter& importer)
{
    // A successful bare-real load ends here by short circuit; the named variables are tried when
    // that helper returns false.
    return vectorComponents::loadBareReal (importer, { &x, &y, &z, &w }) || Object::load (importer);
}

int Vector4d::getNumComponents() const
{
    return 4;
}

qel::Object* Vector4d::getComponent (int index) const
{
    switch (index)
    {
        // The const_cast hands out the vector's own member from a const method, so a write through
        // the result changes this vector. Index 0, -1 or 4 ends at x instead of failing.
        case 1: return const_cast<qel::Real*> (&y);
        case 2: return const_cast<qel::Real*> (&z);
        case 3: return const_cast<qel::Real*> (&w);
        default: return const_cast<qel::Real*> (&x);
    }
}

void Vector4d::convertTo (qel::Object& target) const
{
    // No gamma exponent is applied in this direction, unlike in convertFrom: x, y and z go to red,
    // green and blue as they stand, and w to alpha.
    if (auto* color = dynamic_cast<qel::ColorWithAlpha*> (&target))
        color->setRGBA (x.getValue(), y.getValue(), z.getValue(), w.getValue());
    else
        Object::convertTo (target);
}

bool Vector4d::canConvertFrom (const qel::Object& source) const
{
    return qel::isKindOf<qel::Number> (&source) || dynamic_cast<const Vector2d*> (&source) != nullptr || dynamic_cast<const Vector3d*> (&source) != nullptr;
}

void Vector4d::convertFrom (const qel::Object& source)
{
    if (const auto* number = qel::dynamicCast<qel::Number> (&source))
    {
        // The detour through float gives numbers the same precision as values coming from glm
        // vectors: 0.1 is stored as about 0.100000001.
        const auto value = (double) (float) number->getRealValue();
        setValue (value, value, value, value, true);
    }
    else if (const auto* vector2 = dynamic_cast<const Vector2d*> (&source))
    {
        const auto v = vector2->getVector();
        setValue (v.x, v.y, 1.0, 1.0, true);
    }
    else if (const auto* vector3 = dynamic_cast<const Vector3d*> (&source))
    {
        const auto v = vector3->getVector();
        setValue (v.x, v.y, v.z, 1.0, true);
    }
    else if (const auto* color = dynamic_cast<const qel::ColorWithAlpha*> (&source))
    {
        double rgb[3] = { color->getRed(), color->getGreen(), color->getBlue() };
        // Black, white and pure primaries stay as they are whatever the gamma.
        const bool extremes = std::all_of (std::begin (rgb), std::end (rgb), [] (double c) { return c == 0.0 || c == 1.0; });
        // The exponent is used when the lookup succeeds; otherwise the channels pass unchanged.
        // With an exponent of 2, (0.5, 0, 1) becomes (0.25, 0, 1), while (1, 0, 1) skips the
        // lookup altogether. Alpha never takes part.
        double exponent = 1.0;
        if (! extremes && findColorGammaExponent (*color, exponent))
            for (auto& channel : rgb)
                channel = std::pow (channel, exponent);
        setValue (rgb[0], rgb[1], rgb[2], color->getAlpha(), true);
    }
}

} // namespace graphics
