// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ClassRevision.h"

#include <typeinfo>

namespace qel
{
/**
    dynamic_cast<T*> (object), with the dynamic types that do not cast to T remembered per thread
    while the classes stay as they are (a plugin going may take its types with it). A failed
    cross cast searches the whole hierarchy of a deep type, several hundred instructions, and the
    walks up the owners looking for one kind of owner fail at every level but the last. Whether
    the cast succeeds follows from the dynamic type alone; a successful cast is always made, as
    it adjusts the pointer of each object.

    @code
    for (auto* o = object; o != nullptr; o = o->getParent())
        if (auto* setup = qel::castRemembered<Setup> (o))
            return setup;
    @endcode
*/
template <class T, class From>
T* castRemembered (From* object)
{
    if (object == nullptr)
        return nullptr;
    // Two types per slot: the few owner types of one walk that share a slot (which ones do follows
    // from where the linker put their type information) would otherwise evict each other and
    // both be cast again on every walk.
    struct Failed
    {
        const std::type_info* types[2] {};
    };
    thread_local ClassRevisionMemo<Failed, 32> failed;
    const std::type_info* type = &typeid (*object);
    auto& slot = failed.slotOf (type);
    if (slot.types[0] == type || slot.types[1] == type)
        return nullptr;
    auto* cast = dynamic_cast<T*> (object);
    if (cast == nullptr)
    {
        slot.types[1] = slot.types[0];
        slot.types[0] = type;
    }
    return cast;
}

} // namespace qel
