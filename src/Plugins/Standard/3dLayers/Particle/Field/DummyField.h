// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Layer/3d/Field.h"

namespace vimor
{
/** The field that does nothing: a reference field's target while the referenced field cannot be
    found. Not creatable interactively. */
class DummyField : public Field
{
    QEL_OBJECT (DummyField, Field)

public:
    /** Declares the shader source; not creatable interactively. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A field with no effect. */
    DummyField();
};

} // namespace vimor
