// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace qel
{
class Class;
class ClassExpression;
class State;

/** Fills the process-wide table of former class names (once; any thread may call it). */
void fillLegacyClassRenames();

/** The number of former class names in the table. */
int getNumLegacyClassRenames();

/** The current name recorded for a former class name; empty when the name is not in the table.
    Only plain names are keys. */
juce::String findLegacyClassRename (const juce::String& oldName);

/** The current form of the State's class expression: null when the State has none, else the
    expression the conversion rules and the rename table give, or the State's own one when none
    applies. Conversions are followed until nothing changes, so a class renamed in two versions
    reaches its current name. The State itself is only changed where a conversion needs an entry
    it lacks; the result is not stored into the State.

    @code
    if (auto* upgraded = qel::upgradeClassExpression (*state))
        state->setClassExpression (upgraded);
    @endcode
*/
ClassExpression* upgradeClassExpression (State& state);

/** Resolves the upgraded class expression of the State; null (with the registry's message in
    error when given) when it does not resolve. */
Class* getUpgradedClass (State& state, juce::String* error = nullptr);

/** The class an importer creates an object of cls as: former classes that documents still name,
    by the State or by the pointer that holds it, become their registered replacement ("Camera"
    becomes "AffineCamera"); any other class, or a replacement not registered, stays cls. */
Class* getInstantiatedClass (Class* cls);

} // namespace qel
