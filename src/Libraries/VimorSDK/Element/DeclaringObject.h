// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

namespace qel
{
class DeclarationContext;
}

/** QEL_OBJECT (Type, Base) followed, in a public section, by the static declaration hooks a class
    defines in its .cpp: the hooks' texts are the same in every framework class, so a class names
    only what it declares. The section stays public; the use ends with a semicolon.

    @code
    class Blur : public LayerModifier
    {
        VIMOR_OBJECT_DECLARING_VARIABLES (Blur, LayerModifier); // radius, then highQuality
        Blur();
        ...
    };
    @endcode

    @see qel::DeclarationContext
*/
#define VIMOR_OBJECT_DECLARING_VARIABLES(Type, Base) \
    QEL_OBJECT (Type, Base)                          \
public:                                              \
    static void declareVariables (::qel::DeclarationContext& c)

/** QEL_OBJECT (Type, Base), then the public static declareAttributes (see VIMOR_OBJECT_DECLARING_VARIABLES). */
#define VIMOR_OBJECT_DECLARING_ATTRIBUTES(Type, Base) \
    QEL_OBJECT (Type, Base)                           \
public:                                               \
    static void declareAttributes (::qel::DeclarationContext& c)

/** QEL_OBJECT (Type, Base), then the public static declareAttributes and declareVariables (see
    VIMOR_OBJECT_DECLARING_VARIABLES). */
#define VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES(Type, Base) \
    QEL_OBJECT (Type, Base)                                         \
public:                                                             \
    static void declareAttributes (::qel::DeclarationContext& c);   \
    static void declareVariables (::qel::DeclarationContext& c)
