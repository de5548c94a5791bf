// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/CustomEnumerationDynamicVariable.h"

#include "Libraries/VimorSDK/Type/CustomEnumeration.h"

namespace vimor
{
// Brings the choices of a held custom enumeration up to date from its declaration before
// DynamicVariable::assignValue runs; the list copy is skipped when either side is not a
// CustomEnumeration or both are the same object.
void CustomEnumerationDynamicVariable::assignValue (const qel::Object& source, const qel::Object* defaultObject)
{
    auto* own = dynamic_cast<CustomEnumeration*> (getValue());
    const auto* declared = dynamic_cast<const CustomEnumeration*> (&source);
    if (own != nullptr && declared != nullptr && &declared->elements != &own->elements)
    {
        declared->elements.propagateClassTo (own->elements);
        declared->elements.copyTo (own->elements);
    }
    DynamicVariable::assignValue (source, defaultObject);
}

} // namespace vimor
