// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the reflected vectors and matrices do the same way on their component objects.
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

#include <initializer_list>

namespace graphics::vectorComponents
{
/** Copies each source component into the target one, skipping a component that is its own
    target; a target component without class first receives the source component's class. */
void copy (std::initializer_list<const qel::Object*> source, std::initializer_list<qel::Object*> target);

/** Whether every component equals its counterpart, tested in order up to the first difference. */
bool equal (std::initializer_list<const qel::Object*> a, std::initializer_list<const qel::Object*> b);

/** The components' own texts joined by separator. */
juce::String join (std::initializer_list<const qel::Object*> components, const char* separator);

/** The value of a number component; 0 for anything else or null. */
double getReal (const qel::Object* component) noexcept;

/** Stores a value into a number component: through Real::setValue (stored only when it differs,
    notifying when asked), else through the number's setRealValue when the value differs. */
void setReal (qel::Object* component, double value, bool notify);

/** When the importer holds a bare real, sets every component to it (notifying) and gives true;
    false, reading nothing, for any other State. */
bool loadBareReal (qel::ObjectImporter& importer, std::initializer_list<qel::Object*> components);

} // namespace graphics::vectorComponents
