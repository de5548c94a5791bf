// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What objects tell their object space. Kept in one place so that objects depend on the object
// space only through these calls.
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace qel::spaceEvents
{
/** Adds the object to the space, which may give it a new uid. */
void registerObject (ObjectSpace& space, Object& object, std::uint64_t& uid);
/** The space forgets the object of that uid. */
void unregisterUid (ObjectSpace& space, std::uint64_t uid);
/** An initialised object changed. */
void objectChanged (ObjectSpace& space, Object& object);
/** An object's counter went from 0 to 1. */
void objectReferenced (ObjectSpace& space, Object& object);
/** An object's destruction started. */
void objectRemoved (ObjectSpace& space, Object& object);
/** An object is being deinitialised. */
void objectDeinitialized (ObjectSpace& space, Object& object);
/** The object with that uid in the object space of holder (the first space found up its parents),
    or null. */
Object* findObject (Object& holder, std::uint64_t uid);
/** The space's name, for diagnostics. */
juce::String getName (const ObjectSpace& space);
} // namespace qel::spaceEvents
