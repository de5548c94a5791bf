// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/IntegerVectors.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include "Libraries/Graphics/Type/Implementation/VectorComponents.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace graphics
{
// Implements the reflected integer vectors of two, three and four components on one pattern. The
// components are full Integer objects, so the declaration, the constructor and component access
// deal with objects, while getVector and setValue work on plain integers. Copying, comparing and
// printing go through the vectorComponents helpers, which pair components by position. A change to
// one of the three classes usually has to be repeated in the other two.
void IVector2d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&IVector2d::x, "Integer", "x");
    c.variable (&IVector2d::y, "Integer", "y");
}

// The other constructors end up here, so the class is set and the declared members are attached
// exactly once, after x and y have been constructed.
IVector2d::IVector2d (int xValue, int yValue) : Object (staticMetaClass), x (xValue), y (yValue)
{
    qel::parentDeclaredMembers (*this);
}

IVector2d::IVector2d (const glm::ivec2& vector) : IVector2d (vector.x, vector.y) {}

// Returns a snapshot by value that does not follow later changes. The header only forward-declares
// the glm types, so a caller needs the full glm vector header.
glm::ivec2 IVector2d::getVector() const noexcept
{
    return { x.getValue(), y.getValue() };
}

// Stores the components one after the other, not as a unit: going from (1, 2) to (3, 4) passes
// through (3, 2).
void IVector2d::setValue (int newX, int newY, bool notify)
{
    x.setValue (newX, notify);
    y.setValue (newY, notify);
}

// A target of another type is left to the general Object copy. Otherwise the class is passed on
// first and the components follow; copying a vector onto itself leaves them alone, as the helper
// skips a component that is its own target.
void IVector2d::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<IVector2d*> (&target);
    if (other == nullptr)
        return Object::copyTo (target);
    propagateClassTo (target);
    vectorComponents::copy ({ &x, &y }, { &other->x, &other->y });
}

// The cast makes an object of another type unequal instead of an error. The three vector classes
// do not derive from one another, so (1, 2) never equals (1, 2, 0).
bool IVector2d::equals (const qel::Object& other) const
{
    const auto* vector = dynamic_cast<const IVector2d*> (&other);
    return vector != nullptr && vectorComponents::equal ({ &x, &y }, { &vector->x, &vector->y });
}

juce::String IVector2d::toString() const
{
    return vectorComponents::join ({ &x, &y }, " ");
}

int IVector2d::getNumComponents() const
{
    return 2;
}

// Never gives null: index 2 or -1 gives x, so a loop must be bounded by getNumComponents. The
// const_cast lets a caller change a component through a const vector; the pointer stays valid only
// as long as the vector.
qel::Object* IVector2d::getComponent (int index) const
{
    return const_cast<qel::Integer*> (index == 1 ? &y : &x);
}

//==============================================================================
void IVector3d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&IVector3d::x, "Integer", "x");
    c.variable (&IVector3d::y, "Integer", "y");
    c.variable (&IVector3d::z, "Integer", "z");
}

IVector3d::IVector3d (int xValue, int yValue, int zValue) : Object (staticMetaClass), x (xValue), y (yValue), z (zValue)
{
    qel::parentDeclaredMembers (*this);
}

IVector3d::IVector3d (const glm::ivec3& vector) : IVector3d (vector.x, vector.y, vector.z) {}

glm::ivec3 IVector3d::getVector() const noexcept
{
    return { x.getValue(), y.getValue(), z.getValue() };
}

// With notify false all three components are stored silently; the flag is handed to each of them
// unchanged.
void IVector3d::setValue (int newX, int newY, int newZ, bool notify)
{
    x.setValue (newX, notify);
    y.setValue (newY, notify);
    z.setValue (newZ, notify);
}

void IVector3d::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<IVector3d*> (&target);
    if (other == nullptr)
        return Object::copyTo (target);
    propagateClassTo (target);
    // Both lists must name the components in the same order, since a swapped pair would silently
    // exchange two values.
    vectorComponents::copy ({ &x, &y, &z }, { &other->x, &other->y, &other->z });
}

bool IVector3d::equals (const qel::Object& other) const
{
    const auto* vector = dynamic_cast<const IVector3d*> (&other);
    return vector != nullptr && vectorComponents::equal ({ &x, &y, &z }, { &vector->x, &vector->y, &vector->z });
}

juce::String IVector3d::toString() const
{
    return vectorComponents::join ({ &x, &y, &z }, " ");
}

int IVector3d::getNumComponents() const
{
    return 3;
}

// The indices follow the declaration order x, y, z. The default case serves index 0 as well as
// those out of range, so 3 gives x.
qel::Object* IVector3d::getComponent (int index) const
{
    switch (index)
    {
        case 1: return const_cast<qel::Integer*> (&y);
        case 2: return const_cast<qel::Integer*> (&z);
        default: return const_cast<qel::Integer*> (&x);
    }
}

//==============================================================================
void IVector4d::declareVariables (qel::DeclarationContext& c)
{
    // The order x, y, z, w is also that of toString and of the indices 0 to 3 in getComponent;
    // keep them in step.
    c.variable (&IVector4d::x, "Integer", "x");
    c.variable (&IVector4d::y, "Integer", "y");
    c.variable (&IVector4d::z, "Integer", "z");
    c.variable (&IVector4d::w, "Integer", "w");
}

IVector4d::IVector4d (int xValue, int yValue, int zValue, int wValue)
    : Object (staticMetaClass), x (xValue), y (yValue), z (zValue), w (wValue)
{
    qel::parentDeclaredMembers (*this);
}

// Unpacks the glm vector and delegates, leaving all object set-up to the constructor above.
IVector4d::IVector4d (const glm::ivec4& vector) : IVector4d (vector.x, vector.y, vector.z, vector.w) {}

glm::ivec4 IVector4d::getVector() const noexcept
{
    return { x.getValue(), y.getValue(), z.getValue(), w.getValue() };
}

void IVector4d::setValue (int newX, int newY, int newZ, int newW, bool notify)
{
    x.setValue (newX, notify);
    y.setValue (newY, notify);
    z.setValue (newZ, notify);
    w.setValue (newW, notify);
}

// A further component would have to be added to both lists here and to those in equals and
// toString, or it would be dropped without an error.
void IVector4d::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<IVector4d*> (&target);
    if (other == nullptr)
        return Object::copyTo (target);
    propagateClassTo (target);
    vectorComponents::copy ({ &x, &y, &z, &w }, { &other->x, &other->y, &other->z, &other->w });
}

bool IVector4d::equals (const qel::Object& other) const
{
    const auto* vector = dynamic_cast<const IVector4d*> (&other);
    // The null test comes first, so the members of vector are reached only after a successful
    // cast. Comparing (1, 2, 3, 4) with (1, 5, 3, 4) ends at y.
    return vector != nullptr && vectorComponents::equal ({ &x, &y, &z, &w }, { &vector->x, &vector->y, &vector->z, &vector->w });
}

juce::String IVector4d::toString() const
{
    return vectorComponents::join ({ &x, &y, &z, &w }, " ");
}

int IVector4d::getNumComponents() const
{
    return 4;
}

// Index 3 gives w here, whereas the same index on the three-component vector falls back to x.
qel::Object* IVector4d::getComponent (int index) const
{
    switch (index)
    {
        case 1: return const_cast<qel::Integer*> (&y);
        case 2: return const_cast<qel::Integer*> (&z);
        case 3: return const_cast<qel::Integer*> (&w);
        default: return const_cast<qel::Integer*> (&x);
    }
}

} // namespace graphics
