// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/Implementation/SpaceEvents.h"

#include "Libraries/Framework/Space/ObjectSpace.h"

namespace qel::spaceEvents
{
// The uid is the caller's own variable, passed by reference, so a replacement chosen by the space
// reaches the caller.
void registerObject (ObjectSpace& space, Object& object, std::uint64_t& uid) { space.registerObject (object, uid); }
void unregisterUid (ObjectSpace& space, std::uint64_t uid) { space.unregisterObject (uid); }
void objectChanged (ObjectSpace& space, Object& object) { space.notifyObjectChanged (&object); }
// For the space, an object counts as created at its first reference, not at its construction.
void objectReferenced (ObjectSpace& space, Object& object) { space.notifyObjectCreated (&object); }
void objectRemoved (ObjectSpace& space, Object& object) { space.notifyObjectDestroyed (&object); }
void objectDeinitialized (ObjectSpace& space, Object& object) { space.notifyObjectDeinitialized (&object); }
Object* findObject (Object& holder, std::uint64_t uid)
{
    // The search covers one space only, and a holder outside any space finds nothing.
    auto* space = ObjectSpace::findSpaceOf (&holder);
    return space != nullptr ? space->findObject (uid) : nullptr;
}
juce::String getName (const ObjectSpace& space) { return space.getName(); }
} // namespace qel::spaceEvents
