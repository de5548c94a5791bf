// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/CastMemo.h"
#include "Libraries/Framework/Object/Class.h"

#include <type_traits>

/** Makes a hot base class's is-a test a bit test: put it in the class body next to QEL_OBJECT,
    with a bit of qel::AncestralBit. Classes derived from it inherit the bit through their meta-class. */
#define QEL_ANCESTRAL_CLASS(Type, bit)                   \
public:                                                  \
    using AncestralClass = Type;                         \
    static constexpr std::uint32_t ancestralBit = (bit); \
                                                         \
private:

namespace qel
{
/** The bits of hot base classes (see QEL_ANCESTRAL_CLASS). */
enum AncestralBit : std::uint32_t
{
    ancestralOwnedPointer = 1u << 0,
    ancestralOwnedVector = 1u << 1,
    ancestralNumber = 1u << 2,
    ancestralBoolean = 1u << 3,
    ancestralString = 1u << 4,
    ancestralClassObject = 1u << 5,
    ancestralDynamicVariable = 1u << 6,
    ancestralObjectSpace = 1u << 7,
    ancestralWeakPointer = 1u << 8,
    ancestralMap = 1u << 9,
    ancestralElement = 1u << 10,
    ancestralRenderable = 1u << 11
};

/** True when T declares its own ancestral bit (not one inherited from a base). */
template <class T>
constexpr bool hasOwnAncestralBit()
{
    if constexpr (requires { typename T::AncestralClass; })
        return std::is_same_v<typename T::AncestralClass, T>;
    else
        return false;
}

/** The meta-class of T, stored by the library that declared it; null before or after. */
template <class T>
Class* classOf() noexcept
{
    static_assert (std::is_same_v<typename T::ThisClass, T>, "The class lacks QEL_OBJECT (Type, Base)");
    return T::staticMetaClass;
}

namespace detail
{
/** Whether object, of meta-class cls, is a T (see isKindOf). */
template <class T>
bool isKindOfClass (const Object* object, Class* cls)
{
    if constexpr (hasOwnAncestralBit<T>())
        return (cls->getAncestry() & T::ancestralBit) != 0;
    else
    {
        Class* target = classOf<T>();
        if (cls == target)
            return true;
        return target != nullptr ? cls->inheritsFrom (target) : dynamic_cast<const T*> (object) != nullptr;
    }
}

/** isKindOf for an object with no class stored yet: its class is looked up (and kept) first.
    Out of line, so that the usual test stays small enough to be inlined everywhere. */
template <class T>
[[gnu::noinline]] bool isKindOfLookingUpClass (const Object* object)
{
    Class* cls = object->getClass();
    if (cls == nullptr)
        return castRemembered<const T> (object) != nullptr;
    return isKindOfClass<T> (object, cls);
}
} // namespace detail

/** Whether object is a T: its meta-class inherits from T's (a bit test for hot base classes).
    An object without a meta-class, or a T without one (before the class system has them), is
    judged by its C++ type (an object without one through castRemembered: the walks up from an
    element meet such a holder at the top every time). The object must not be null. */
template <class T>
bool isKindOf (const Object* object)
{
    jassert (object != nullptr);
    Class* cls = object->getStoredClass();
    if (cls == nullptr) [[unlikely]]
        return detail::isKindOfLookingUpClass<T> (object);
    return detail::isKindOfClass<T> (object, cls);
}

/** The object viewed as T when it is not null and a T (isKindOf), else null. The one way
    framework code casts framework objects:

    @code
    if (auto* number = qel::dynamicCast<qel::Number> (variable))
        number->setRealValue (0.0);
    @endcode
*/
template <class T>
T* dynamicCast (Object* object)
{
    return object != nullptr && isKindOf<T> (object) ? static_cast<T*> (object) : nullptr;
}

/** Const form of dynamicCast. */
template <class T>
const T* dynamicCast (const Object* object)
{
    return object != nullptr && isKindOf<T> (object) ? static_cast<const T*> (object) : nullptr;
}

template <class T>
T* Object::findParentOfClass (int maxDepth) const
{
    for (Object* p = parent; p != nullptr && maxDepth != 0; p = p->parent, --maxDepth)
    {
        if constexpr (requires { typename T::ThisClass; })
        {
            if (isKindOf<T> (p))
                return static_cast<T*> (p);
        }
        else if (auto* found = dynamic_cast<T*> (p))
            return found;
    }
    return nullptr;
}

} // namespace qel
