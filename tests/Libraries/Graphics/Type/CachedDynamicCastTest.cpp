// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The remembered cast answers exactly as dynamic_cast does, whatever the order of the types met,
// for interfaces lying at an offset, for a base met at two places of one type, and once more types
// are met than it remembers.
#include "Libraries/Graphics/Type/CachedDynamicCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace cachedDynamicCastTest
{
struct Base
{
    virtual ~Base() = default;
    int base = 0;
};

struct Interface
{
    virtual ~Interface() = default;
    virtual int value() const = 0;
};

struct Padding
{
    virtual ~Padding() = default;
    double padding[3] {};
};

/** An object of kind N: every odd kind is an Interface, at an offset that grows with N. */
template <int N>
struct Kind : Base
{
};

template <int N>
requires (N % 2 == 1) struct Kind<N> : Base, Padding, Interface
{
    int value() const override { return N; }
    char extra[N * 8] {};
};

/** Two Base parts in one object: a cast from either lands on the same Interface. */
struct Left : Base
{
};
struct Right : Base
{
};
struct Twice : Left, Right, Interface
{
    int value() const override { return 100; }
};

template <int... N>
std::vector<std::unique_ptr<Base>> makeKinds (std::integer_sequence<int, N...>)
{
    std::vector<std::unique_ptr<Base>> objects;
    (objects.push_back (std::make_unique<Kind<N>>()), ...);
    return objects;
}

TEST (CachedDynamicCastTest, AnswersAsDynamicCastOverManyTypesInAnyOrder)
{
    // Twenty types, more than the cache holds, met forwards, backwards and interleaved.
    auto objects = makeKinds (std::make_integer_sequence<int, 20>());
    std::vector<int> order;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < (int) objects.size(); ++i)
            order.push_back (round == 1 ? (int) objects.size() - 1 - i : (round == 2 ? (i * 7) % (int) objects.size() : i));

    for (int i : order)
    {
        auto* object = objects[(size_t) i].get();
        auto* expected = dynamic_cast<Interface*> (object);
        auto* cast = graphics::cachedDynamicCast<Interface> (object);
        ASSERT_EQ (cast, expected) << "kind " << i;
        if (cast != nullptr)
        {
            EXPECT_EQ (cast->value(), i);
        }
    }
}

TEST (CachedDynamicCastTest, SameTypeAtAnotherAddressAndBasesAtTwoPlaces)
{
    Kind<3> first, second;
    EXPECT_EQ (graphics::cachedDynamicCast<Interface> (static_cast<Base*> (&first)), static_cast<Interface*> (&first));
    EXPECT_EQ (graphics::cachedDynamicCast<Interface> (static_cast<Base*> (&second)), static_cast<Interface*> (&second));

    Twice twice;
    Base* left = static_cast<Left*> (&twice);
    Base* right = static_cast<Right*> (&twice);
    ASSERT_NE (static_cast<void*> (left), static_cast<void*> (right));
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ (graphics::cachedDynamicCast<Interface> (left), static_cast<Interface*> (&twice));
        EXPECT_EQ (graphics::cachedDynamicCast<Interface> (right), static_cast<Interface*> (&twice));
    }
    EXPECT_EQ (graphics::cachedDynamicCast<Interface> (static_cast<Base*> (nullptr)), nullptr);
}
} // namespace cachedDynamicCastTest
