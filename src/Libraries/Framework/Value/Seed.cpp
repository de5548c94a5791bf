// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
// Keeps a number and a flag as member objects, parented to the seed and declared as its variables;
// conversion into an integer hands over the number.
Seed::Seed() : Seed (0) {}

Seed::Seed (int initialValue) : Object (staticMetaClass), value (initialValue)
{
    parentDeclaredMembers (*this);
}

void Seed::declareVariables (DeclarationContext& c)
{
    c.variable (&Seed::value, "PositiveInteger", "value");
    c.variable (&Seed::incrementAtActivation, "Boolean", "incrementAtActivation");
}

bool Seed::canConvertTo (const Object& target) const
{
    return (target.getClass() != nullptr && isInteger (&target)) || Object::canConvertTo (target);
}

void Seed::convertTo (Object& target) const
{
    // The class test comes first, so a target without one takes the base conversion; isInteger
    // justifies the static_cast.
    if (target.getClass() != nullptr && isInteger (&target))
        static_cast<Integer&> (target).setValue (value.getValue(), true);
    else
        Object::convertTo (target);
}

} // namespace qel
