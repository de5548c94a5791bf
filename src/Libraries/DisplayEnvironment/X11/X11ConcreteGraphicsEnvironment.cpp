// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "X11ConcreteGraphicsEnvironment.h"

#include "Platform/DisplayServer.h"

namespace kedid
{
// Connects to an X server and builds one card per described screen, then answers lookups from that
// snapshot until it is torn down. The cards borrow the connection, so the two are created and
// released together.
X11ConcreteGraphicsEnvironment::X11ConcreteGraphicsEnvironment (std::string name)
    : displayName (std::move (name))
{
}

X11ConcreteGraphicsEnvironment::~X11ConcreteGraphicsEnvironment()
{
    deinitialize();
}

bool X11ConcreteGraphicsEnvironment::initialize (std::string&)
{
    deinitialize();
    initialized = true;
    connection = std::make_unique<platform::DisplayServerConnection>();
    if (! connection->open (displayName))
    {
        // An unreachable server still leaves the environment initialised, with no cards, so a
        // later deinitialize() returns true.
        connection.reset();
        return true;
    }
    const uint64_t systemMemory = platform::getTotalSystemMemory();
    for (const auto& screen : connection->describeScreens())
        cards.push_back (std::make_unique<X11GraphicsCard> (screen, systemMemory, connection.get()));
    return true;
}

bool X11ConcreteGraphicsEnvironment::deinitialize()
{
    if (! initialized)
        return false;
    // The cards go before the connection because their outputs keep raw pointers to it.
    cards.clear();
    connection.reset();
    initialized = false;
    return true;
}

GraphicsCard* X11ConcreteGraphicsEnvironment::getGraphicsCard (uint64_t index) const
{
    return index < cards.size() ? cards[index].get() : nullptr;
}

} // namespace kedid
