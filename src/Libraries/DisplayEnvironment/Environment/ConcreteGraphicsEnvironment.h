// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <string>

namespace kedid
{
class GraphicsCard;

/**
    A display environment: the machine's graphics cards and their outputs as one platform
    interface sees them. Created empty, filled by initialize() and emptied by deinitialize(),
    which deletes the cards.
*/
class ConcreteGraphicsEnvironment
{
public:
    virtual ~ConcreteGraphicsEnvironment();

    /** Finds the cards and their outputs; false with a message (possibly empty) on failure. */
    virtual bool initialize (std::string& message) = 0;
    /** Deletes the cards and releases the platform objects; false when there was nothing to release. */
    virtual bool deinitialize() = 0;
    /** The number of cards. */
    virtual uint64_t getNumGraphicsCards() const = 0;
    /** The card at index, or null out of range. */
    virtual GraphicsCard* getGraphicsCard (uint64_t index) const = 0;
    /** Reserved; false in every environment. */
    virtual bool reservedQuery() const = 0;
    /** Reserved status code of the environment. */
    virtual int reservedStatus() const = 0;
    /** Reserved; false in every environment. */
    virtual bool reservedFlag() const = 0;
    /** Writes a diagnostic dump to standard output (possibly nothing); true. */
    virtual bool printDisplayInformation() = 0;
};

} // namespace kedid
