// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"

namespace vimor
{
/**
    Fields applied in list order as one field: every member acts with the group's intensity
    times the group's masks, its own intensity and masks left aside. Members whose activation is
    off are left out of the shader's array. The group prepares its active members and reports
    them to collectors, so that layer-based and reference fields work inside it.
*/
class GroupField : public Field
{
    /** Declares fields. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupField, Field);
    /** No member. */
    GroupField();
    /** Destroys the members. */
    ~GroupField() override;

    /** Prepares every active member. */
    void prepare() override;
    /** Registers the group and its masks, then what its active members use. */
    void collectUsedElements (HelpersHost& host) override;

    /** The members, in application order. */
    qel::OwnedVector<Field> fields;
};

} // namespace vimor
