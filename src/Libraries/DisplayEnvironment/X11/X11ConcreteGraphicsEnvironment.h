// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/DisplayEnvironment/Environment/ConcreteGraphicsEnvironment.h"
#include "X11GraphicsCard.h"

#include <memory>
#include <string>
#include <vector>

namespace platform
{
class DisplayServerConnection;
} // namespace platform

namespace kedid
{
/**
    The display environment of an X server, on a connection of its own: one card per X screen,
    one output per RandR output. It only describes the set-up: every change answers "not supported".

    Without an X server (headless runs) it initialises with no cards, so callers fall back quietly.

    @code
    kedid::X11ConcreteGraphicsEnvironment environment;
    std::string message;
    if (environment.initialize (message))
    {
        for (uint64_t i = 0; i < environment.getNumGraphicsCards(); ++i)
            std::cout << environment.getGraphicsCard (i)->getName() << "\n";
        environment.deinitialize();
    }
    @endcode
*/
class X11ConcreteGraphicsEnvironment : public ConcreteGraphicsEnvironment
{
public:
    /** An environment of the named display, or of $DISPLAY when the name is empty. */
    explicit X11ConcreteGraphicsEnvironment (std::string displayName = {});
    ~X11ConcreteGraphicsEnvironment() override;

    /** Connects and takes a snapshot of the screens and outputs; true also without a server. */
    bool initialize (std::string& message) override;
    /** Deletes the cards and closes the connection; false when not initialised. */
    bool deinitialize() override;
    /** The number of X screens found. */
    uint64_t getNumGraphicsCards() const override { return cards.size(); }
    /** The card at index, or null. */
    GraphicsCard* getGraphicsCard (uint64_t index) const override;
    /** False. */
    bool reservedQuery() const override { return false; }
    /** 0. */
    int reservedStatus() const override { return 0; }
    /** False. */
    bool reservedFlag() const override { return false; }
    /** Prints nothing; true. */
    bool printDisplayInformation() override { return true; }

private:
    std::string displayName;
    bool initialized = false;
    std::unique_ptr<platform::DisplayServerConnection> connection;
    std::vector<std::unique_ptr<X11GraphicsCard>> cards;
};

} // namespace kedid
