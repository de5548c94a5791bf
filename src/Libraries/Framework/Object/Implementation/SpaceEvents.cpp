// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/Implementation/SpaceEvents.h"

// Object spaces are not part of the framework yet: no object can be given one, so these calls
// are never reached with a space. They become forwarding calls when the space class exists.
namespace qel::spaceEvents
{
void registerObject (ObjectSpace&, Object&, std::uint64_t&) {}
void unregisterUid (ObjectSpace&, std::uint64_t) {}
void objectChanged (ObjectSpace&, Object&) {}
void objectReferenced (ObjectSpace&, Object&) {}
void objectRemoved (ObjectSpace&, Object&) {}
void objectDeinitialized (ObjectSpace&, Object&) {}
juce::String getName (const ObjectSpace&) { return {}; }
} // namespace qel::spaceEvents
