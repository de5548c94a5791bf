// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Precision.h"

#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"

#include <algorithm>

namespace vimor
{
namespace
{
// Holds sample counts for two or three axes with a uniform flag that keeps the axes equal, and
// converts them to and from vectors. Edits reach childChanged, which writes the sibling counts
// while the visited flag is set, so the notifications these writes cause return at once. Methods
// that write several members together set the same flag, otherwise each write would be copied to
// the other axes. Real numbers become counts through toCount, which never gives less than 1.
int toCount (double value) noexcept
{
    // Adding 0.5 before the truncating cast rounds positive values half up: 2.5 gives 3 and 2.4
    // gives 2. The lower bound turns 0.2, and negative values, into 1.
    return std::max (1, (int) (value + 0.5));
}
} // namespace

void Precision2d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"2D Precision\"");
}

void Precision2d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Precision2d::x, "StrictlyPositiveInteger", "x");
    c.variable (&Precision2d::y, "StrictlyPositiveInteger", "y");
    c.variable (&Precision2d::uniform, "Boolean", "uniform", { { "default", "True" } });
}

Precision2d::Precision2d (int n) : Object (staticMetaClass), x (n), y (n), uniform (true)
{
    qel::parentDeclaredMembers (*this);
}

// Unequal counts start with uniform off, so a later edit of one axis leaves the other alone.
Precision2d::Precision2d (int newX, int newY) : Object (staticMetaClass), x (newX), y (newY), uniform (newX == newY)
{
    qel::parentDeclaredMembers (*this);
}

// Stores the three values as given: under the guard childChanged neither applies the maximum nor
// evens out the counts.
void Precision2d::setPrecision (int newX, int newY, bool newUniform)
{
    qel::ScopedVisitedFlag guard (*this);
    uniform.setValue (newUniform, true);
    x.setValue (newX, true);
    y.setValue (newY, true);
}

bool Precision2d::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::IVector2d*> (&target) != nullptr || dynamic_cast<const graphics::Vector2d*> (&target) != nullptr || Object::canConvertTo (target);
}

int Precision2d::getNumComponents() const
{
    return 2;
}

// An index other than 0 gives y.
qel::Object* Precision2d::getComponent (int index) const
{
    return index == 0 ? const_cast<qel::StrictlyPositiveInteger*> (&x) : const_cast<qel::StrictlyPositiveInteger*> (&y);
}

void Precision2d::childChanged (qel::Object* child, qel::Object*)
{
    if (hasFlag (flagVisited))
        return;
    qel::ScopedVisitedFlag guard (*this);

    if (child == &x || child == &y)
    {
        auto& changed = child == &x ? x : y;
        auto& other = child == &x ? y : x;
        const auto* signature = getVariableSignatureInParent();
        // -1 means no limit, whether there is no signature or the signature has no maximum.
        const auto maximum = signature != nullptr ? signature->getInteger ("maximum", -1) : -1;
        // The limit comes before the copy below, so the other axis receives the limited count:
        // with a maximum of 16, setting x to 40 while uniform gives 16 and 16.
        if (maximum >= 0 && changed.getValue() > maximum)
            changed.setValue ((int) maximum, true);
        if (uniform.getValue())
            other.setValue (changed.getValue(), true);
    }
    else if (child == &uniform && uniform.getValue())
    {
        // Switching uniform on replaces both counts with their mean, rounded down: 3 and 6 become
        // 4. Switching it off changes no count.
        const int mean = std::max (1, (x.getValue() + y.getValue()) / 2);
        x.setValue (mean, true);
        y.setValue (mean, true);
    }
}

void Precision2d::convertTo (qel::Object& target) const
{
    if (auto* integers = dynamic_cast<graphics::IVector2d*> (&target))
        return integers->setValue (x.getValue(), y.getValue(), true);
    if (auto* reals = dynamic_cast<graphics::Vector2d*> (&target))
        return reals->setValue ((double) x.getValue(), (double) y.getValue(), true);
    Object::convertTo (target);
}

bool Precision2d::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const graphics::Vector2d*> (&source) != nullptr;
}

// A source of another type leaves the object unchanged.
void Precision2d::convertFrom (const qel::Object& source)
{
    const auto* vector = dynamic_cast<const graphics::Vector2d*> (&source);
    if (vector == nullptr)
        return;
    // Without the guard, converting (4, 8) while uniform is on would end as (8, 8), because
    // writing y would overwrite x.
    qel::ScopedVisitedFlag guard (*this);
    x.setValue (toCount (vector->x.getValue()), true);
    y.setValue (toCount (vector->y.getValue()), true);
    // Compares the rounded counts, not the source values: (3.6, 4.2) becomes 4 and 4, which is
    // uniform.
    uniform.setValue (x.getValue() == y.getValue(), true);
}

bool Precision2d::recordsChangesAsWhole() const
{
    return true;
}

//==============================================================================
void Precision3d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Precision\"");
}

void Precision3d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Precision3d::x, "StrictlyPositiveInteger", "x");
    c.variable (&Precision3d::y, "StrictlyPositiveInteger", "y");
    c.variable (&Precision3d::z, "StrictlyPositiveInteger", "z");
    c.variable (&Precision3d::uniform, "Boolean", "uniform");
}

Precision3d::Precision3d() : Object (staticMetaClass), x (10), y (10), z (10), uniform (true)
{
    qel::parentDeclaredMembers (*this);
}

bool Precision3d::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::IVector3d*> (&target) != nullptr || dynamic_cast<const graphics::Vector3d*> (&target) != nullptr || Object::canConvertTo (target);
}

int Precision3d::getNumComponents() const
{
    return 3;
}

// Indices other than 0 and 1 give z.
qel::Object* Precision3d::getComponent (int index) const
{
    auto* self = const_cast<Precision3d*> (this);
    return index == 0 ? &self->x : index == 1 ? &self->y
                                              : &self->z;
}

// With uniform off the axes are independent and nothing is done. Unlike Precision2d, no maximum is
// looked up here.
void Precision3d::childChanged (qel::Object* child, qel::Object*)
{
    if (hasFlag (flagVisited) || ! uniform.getValue())
        return;
    qel::ScopedVisitedFlag guard (*this);

    qel::StrictlyPositiveInteger* counts[3] = { &x, &y, &z };
    if (child == &uniform)
    {
        // Integer division rounds the mean down: 2, 3 and 6 give 11 / 3 = 3.
        const int mean = (x.getValue() + y.getValue() + z.getValue()) / 3;
        for (auto* count : counts)
            count->setValue (mean == 0 ? 1 : mean, true);
        return;
    }
    // Finds the edited count by address and copies its value to the other two; a child that is
    // none of the three changes nothing.
    for (auto* changed : counts)
        if (child == changed)
            for (auto* count : counts)
                if (count != changed)
                    count->setValue (changed->getValue(), true);
}

void Precision3d::convertTo (qel::Object& target) const
{
    if (auto* integers = dynamic_cast<graphics::IVector3d*> (&target))
        return integers->setValue (x.getValue(), y.getValue(), z.getValue(), true);
    if (auto* reals = dynamic_cast<graphics::Vector3d*> (&target))
        return reals->setValue ((double) x.getValue(), (double) y.getValue(), (double) z.getValue(), true);
    Object::convertTo (target);
}

bool Precision3d::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const graphics::Vector3d*> (&source) != nullptr;
}

void Precision3d::convertFrom (const qel::Object& source)
{
    const auto* vector = dynamic_cast<const graphics::Vector3d*> (&source);
    if (vector == nullptr)
        return;
    // Keeps the three writes independent: with uniform on, (2, 3, 4) would otherwise end as (4, 4,
    // 4), the last write winning.
    qel::ScopedVisitedFlag guard (*this);
    x.setValue (toCount (numberComponents::getReal (vector->getX())), true);
    y.setValue (toCount (numberComponents::getReal (vector->getY())), true);
    z.setValue (toCount (numberComponents::getReal (vector->getZ())), true);
    // Set last, since it depends on all three new counts.
    uniform.setValue (x.getValue() == y.getValue() && y.getValue() == z.getValue(), true);
}

bool Precision3d::recordsChangesAsWhole() const
{
    return true;
}

} // namespace vimor
