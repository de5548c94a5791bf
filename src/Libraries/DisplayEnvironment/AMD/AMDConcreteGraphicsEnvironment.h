// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "AMDGraphicsCard.h"
#include "AdlFunctions.h"
#include "Libraries/DisplayEnvironment/Environment/ConcreteGraphicsEnvironment.h"

#include <iosfwd>
#include <memory>
#include <vector>

namespace kedid
{
/**
    The display environment of the AMD display library: one card per physical AMD adapter, one
    output per connector; the one environment that can change the set-up (forced EDIDs, modes,
    positions, the primary screen).

    Without the library (always on this platform) initialize() fails with "No Support of AMD
    Display Library (for Ondrel Outputs)" and the front end falls back. Tests inject a table of
    functions in its place.
*/
class AMDConcreteGraphicsEnvironment : public ConcreteGraphicsEnvironment
{
public:
    /** An environment over the driver's library. */
    AMDConcreteGraphicsEnvironment();
    /** An environment over an injected table of functions. */
    explicit AMDConcreteGraphicsEnvironment (const AdlFunctions& injectedFunctions);
    ~AMDConcreteGraphicsEnvironment() override;

    /** Loads the library, creates the context and one card per adapter identifier. */
    bool initialize (std::string& message) override;
    /** Releases and deletes the cards, then destroys the context; false when a release failed. */
    bool deinitialize() override;
    /** The number of cards. */
    uint64_t getNumGraphicsCards() const override { return cards.size(); }
    /** The card at index, or null. */
    GraphicsCard* getGraphicsCard (uint64_t index) const override;
    /** False. */
    bool reservedQuery() const override { return false; }
    /** 2. */
    int reservedStatus() const override { return 2; }
    /** False. */
    bool reservedFlag() const override { return false; }
    /** Writes the mapped displays of adapter 0 to standard output; true. */
    bool printDisplayInformation() override;

private:
    AdlFunctions adl;
    AdlContext context = nullptr;
    std::vector<std::unique_ptr<AMDGraphicsCard>> cards;
};

/** Prints a display's fields, one per line, as the diagnostics show them. */
void printAdlDisplayInfo (std::ostream& stream, const AdlDisplayInfo& display);
/** Prints an adapter's fields, one per line, as the diagnostics show them. */
void printAdlAdapterInfo (std::ostream& stream, const AdlAdapterInfo& adapter);

} // namespace kedid
