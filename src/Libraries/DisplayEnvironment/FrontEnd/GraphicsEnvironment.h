// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/DisplayEnvironment/AMD/AdlFunctions.h"
#include "Libraries/DisplayEnvironment/Arrangement/Arrangement.h"
#include "Libraries/DisplayEnvironment/Environment/ConcreteGraphicsEnvironment.h"
#include "Libraries/DisplayEnvironment/Environment/DeviceOutputSettings.h"
#include "Libraries/DisplayEnvironment/Environment/GraphicsCard.h"

#include <memory>
#include <string>
#include <vector>

namespace kedid
{
/**
    The way into the display environment: creates and owns one concrete environment (the AMD
    one, else the X11 one), finds graphics cards by name and applies output settings and
    arrangements.

    Choosing a card:
    @code
    kedid::GraphicsEnvironment environment;
    std::string error;
    if (environment.initialize (error, true))         // AMD skipped: cards of the X11 environment
    {
        if (auto* card = environment.findGraphicsCard (name, true))
            videoMemory = card->getVideoMemory();
        environment.deinitialize();
    }
    @endcode

    The environment lives from initialize() to deinitialize(); destroying the front end
    deinitialises an environment that is still there. Cards and outputs it hands out are valid
    until then. Not thread-safe: use one front end per thread.
*/
class GraphicsEnvironment
{
public:
    GraphicsEnvironment();
    ~GraphicsEnvironment();
    GraphicsEnvironment (const GraphicsEnvironment&) = delete;
    GraphicsEnvironment& operator= (const GraphicsEnvironment&) = delete;

    /** Has the AMD environment use an injected table of functions instead of the driver's library. */
    void useAdlFunctions (const AdlFunctions& functions);
    /** Has the X11 environment connect to the named display instead of $DISPLAY. */
    void useX11Display (const std::string& displayName);

    /** Creates the AMD environment (unless skipAmd) and, when it fails, the X11 one. Fails with
        "already initialized" when an environment exists, or with the X11 environment's message;
        on success through the X11 environment the error text is emptied. */
    bool initialize (std::string& error, bool skipAmd);
    /** The environment's deinitialize() result, after which it is deleted; false without one. */
    bool deinitialize();
    /** The environment, or null. */
    ConcreteGraphicsEnvironment* getEnvironment() const noexcept { return environment.get(); }

    /** The number of cards; 0 without an environment. */
    uint64_t getNumGraphicsCards() const;
    /** The card at index, or null. */
    GraphicsCard* getGraphicsCard (uint64_t index) const;
    /** The first card named exactly name (case-sensitive); else the first card when fallBackToFirst
        is set and there is one; else null. */
    GraphicsCard* findGraphicsCard (const std::string& name, bool fallBackToFirst) const;
    /** The index of the first card named exactly name, or -1. */
    int32_t findGraphicsCardIndex (const std::string& name) const;

    /** The environment's answer; false without one. */
    bool reservedQuery() const;
    /** The environment's answer; false without one. */
    bool reservedFlag() const;
    /** The environment's answer; 2 without one. */
    int reservedStatus() const;
    /** The environment's diagnostic dump; false without one. */
    bool printDisplayInformation() const;

    //==============================================================================
    /**
        Applies a whole display configuration: connections and forced EDIDs, modes, then desktop
        positions found by the arrangement solver, the output at (0, 0) becoming primary. A failing
        record makes the result false without stopping the others. The records are refreshed from
        their outputs; they must stay in place while the call runs (bounds point at them).
    */
    bool applyOutputSettings (std::vector<DeviceOutputSettings>& settings, std::string& error, int32_t sortOption);
    /** Solves the bounds (payloads: their settings records) into an arrangement and applies it
        unless it equals the current one (positions not compared). */
    bool arrangeOutputs (const std::vector<Bound>& bounds, int32_t sortOption, std::string& error);
    /** Moves the outputs of an arrangement's bounds, moves disabled cards' outputs out of the way,
        applies every card's display settings and makes the arrangement current. */
    bool setArrangement (const Arrangement& arrangement, std::string& error);
    /** Whether every bound of the arrangement finds a distinct current bound of the same size. */
    bool hasSameBoundSizes (const Arrangement& arrangement) const;
    /** The arrangement last applied. */
    const Arrangement& getCurrentArrangement() const noexcept { return currentArrangement; }

private:
    std::unique_ptr<ConcreteGraphicsEnvironment> environment;
    Arrangement currentArrangement;
    std::unique_ptr<AdlFunctions> injectedAdl;
    std::string x11DisplayName;

    DeviceOutput* findOutput (const DeviceOutputSettings& settings) const;
};

} // namespace kedid
