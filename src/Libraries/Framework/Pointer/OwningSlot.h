// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The helpers shared by everything that owns objects through a slot: owned and shared pointers,
// owned vectors and the other containers.
#pragma once

#include "Libraries/Framework/QelForward.h"

namespace juce
{
class String;
}

namespace qel
{
/** Takes one counted reference on element and makes container its parent, initialising element
    into the container's space when the container is initialised and element is not. Returns element. */
Object* attachToContainer (Object* element, Object* container);

/** Whether owner may take object read from a State as its child: object must not be owner or one
    of its ancestors, nor belong to another owner that holds it (an object with a parent but no
    reference, parked there until a container takes it, may be taken). Otherwise reports why
    through the importer (in the context where) and answers false. */
bool canAdoptLoadedObject (ObjectImporter& importer, const Object& owner, const Object& object, const juce::String& where);

/** True when targetClass is null or object is an instance of it; otherwise false, with the error
    "<class> does not inherit from <target>". Typed pointers hand their target out by static cast. */
bool isOfTargetClass (ObjectImporter& importer, const Object& object, const Class* targetClass, const juce::String& where);

/** Releases the object of an owning slot (deleted when unused, parent cleared when it is the owner) and empties the slot; nothing when empty. */
void releaseOwnedObject (Object*& slot, Object* owner);

/** True when object is not null, its parent is owner and it holds exactly one reference. */
bool isHeldOnlyBy (const Object* object, const Object* owner);

} // namespace qel
