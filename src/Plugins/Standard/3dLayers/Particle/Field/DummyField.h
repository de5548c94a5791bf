// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"

namespace vimor
{
/** The field that does nothing: a reference field's target while the referenced field cannot be
    found. Not creatable interactively. */
class DummyField : public Field
{
    QEL_OBJECT (DummyField, Field)

public:
    /** A field with no effect. */
    DummyField();
};

} // namespace vimor
