// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/ObjectCast.h"

#include <cstdint>

namespace qel::detail
{
/** Whether object is a T, as isKindOf<T> answers, with the answer for the object's class kept per
    thread while the classes stay as they are: for value types whose is-a test walks the class
    chain (no ancestral bit) and runs for every value copied. An object without a class, or a T
    without one, is judged by isKindOf itself (by C++ type, not by class), and so is an object of
    a class not initialised yet (its base may still be found by name). */
template <class T>
bool isKindOfLookedUp (const Object& object)
{
    static_assert (! hasOwnAncestralBit<T>(), "isKindOf is a bit test already");
    Class* cls = object.getStoredClass();
    if (cls == nullptr)
        cls = object.getClass();
    Class* target = classOf<T>();
    if (cls == nullptr || target == nullptr || cls == target || ! cls->isClassInitialized())
        return isKindOf<T> (&object);

    struct Answer
    {
        const Class* cls = nullptr;
        bool kind = false;
    };
    thread_local ClassRevisionMemo<Answer, 64> memo;
    auto& answer = memo.slotOf (cls);
    if (answer.cls != cls)
        answer = { cls, cls->inheritsFrom (target) };
    return answer.kind;
}

/** isKindOfLookedUp, with the last answer for a stored class kept inline per thread while the
    classes stay as they are: the values copied one after the other are mostly of one class. */
template <class T>
inline bool isKindOfRemembered (const Object& object)
{
    struct Last
    {
        std::uint64_t revision = 0;
        const Class* cls = nullptr;
        bool kind = false;
    };
    thread_local Last last;
    Class* cls = object.getStoredClass();
    const auto revision = getClassRevision();
    if (cls != nullptr && cls == last.cls && revision == last.revision)
        return last.kind;
    const bool kind = isKindOfLookedUp<T> (object);
    // Kept only where the answer follows from the class alone.
    if (cls != nullptr && classOf<T>() != nullptr && cls->isClassInitialized())
        last = { revision, cls, kind };
    return kind;
}

/** Object::propagateClassTo without the call, for value copies: the target takes the source's
    class when it has none yet. */
inline void propagateStoredClass (const Object& source, Object& target)
{
    if (auto* cls = source.getStoredClass(); cls != nullptr && target.getStoredClass() == nullptr)
        target.setClass (cls);
}

/** The object viewed as T when it is a T (isKindOfRemembered), else null. */
template <class T>
T* rememberedCast (Object& object)
{
    return isKindOfRemembered<T> (object) ? static_cast<T*> (&object) : nullptr;
}

} // namespace qel::detail
