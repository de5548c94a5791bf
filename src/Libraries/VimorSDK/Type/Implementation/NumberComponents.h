// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the composite value types do the same way on their number components, which are held as
// plain objects of whatever number class their class names.
#pragma once

#include "Libraries/Framework/QelForward.h"

namespace vimor::numberComponents
{
/** The value of a number component; 0 for anything else or null. */
double getReal (const qel::Object* component) noexcept;

/** Stores a value into a number component, stored only when it differs and notified when asked:
    a canvas value through its own setter (which also settles a pending conversion), a real through
    Real::setValue, another number through setRealValue. Nothing for null or a non-number. */
void setReal (qel::Object* component, double value, bool notify);

/** Copies source into target when both exist and differ; a target without class first takes the
    source's class. */
void copyComponent (const qel::Object* source, qel::Object* target);

/** Whether both are null, or both exist and are equal. */
bool componentsEqual (const qel::Object* a, const qel::Object* b);

/** Loads the importer's current State into the component; false (reading nothing) for null. */
bool importComponent (qel::ObjectImporter& importer, qel::Object* component);

/** Creates the held component in an empty slot from cls (nothing when cls is null or the slot is
    full); the component is owned by parent. */
void createComponent (qel::Object*& slot, qel::Class* cls, qel::Object* parent);

/** Creates the held component from a number class with a value passed through the class's
    constraint; the slot must be empty. */
void createNumberComponent (qel::Object*& slot, qel::Class* numberClass, double value, qel::Object* parent);

} // namespace vimor::numberComponents
