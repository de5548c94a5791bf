// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Plugins/Standard/3dLayers/Particle/Field/DummyField.h"

namespace vimor
{
/**
    A field defined elsewhere (another document, or another place in this one), applied with the
    reference's own intensity and masks; the target's intensity and masks are left aside. Every
    frame targetField follows the referencer: the referenced field, or the embedded DummyField
    while there is none, so that the shader always has a field to call. Not creatable
    interactively.
*/
class ReferenceField : public ReferenceElement<Field, Field>
{
    /** Declares referencer and targetField. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferenceField, Field);
    /** An unset reference. targetField is aimed by the first preparation or update, not here:
        a new element is a copy of the class's default one, whose dummy it would point at. */
    ReferenceField();
    /** Drops the target. */
    ~ReferenceField() override;

    /** Aims targetField at the referenced field (the dummy without one), updates the referenced
        element, then the element's own post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** Prepares the referenced field, when there is one, through the referencer, and aims
        targetField at it (the dummy without one). */
    void prepare() override;
    /** The field's own intensity. */
    qel::Percentage* getIntensityVariable() const override;

    /** The field the reference stands for this frame (internal). */
    qel::WeakPointer<Field> targetField;
    /** The fallback target. */
    DummyField dummy;

private:
    /** Aims targetField at the referenced field or the dummy, preparing the referenced field
        first when asked; the referenced field, or null. */
    Field* updateTarget (bool prepareTarget);
};

} // namespace vimor
