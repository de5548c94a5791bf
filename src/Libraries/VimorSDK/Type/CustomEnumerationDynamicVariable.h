// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Variable/DynamicVariable.h"

namespace vimor
{
/**
    A dynamic variable holding a custom enumeration (the companion class of CustomEnumeration for
    the suffix "DynamicVariable"). Declared again, it takes the element list of the enumeration it
    is declared from, while its selected text stays the user's.

    @code
    declarator.declare ("mode", modes, nullptr, {});   // modes: a CustomEnumeration with its elements
    @endcode
*/
class CustomEnumerationDynamicVariable : public qel::DynamicVariable
{
    QEL_OBJECT (CustomEnumerationDynamicVariable, qel::DynamicVariable)

public:
    /** A variable without value until its class is set. */
    CustomEnumerationDynamicVariable() = default;

    /** Copies the source's element list into the value when it is another list, then sets the
        default as every dynamic variable does; the value's text stays. */
    void assignValue (const qel::Object& source, const qel::Object* defaultObject) override;
};

} // namespace vimor
