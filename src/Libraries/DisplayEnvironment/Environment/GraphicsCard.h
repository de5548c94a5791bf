// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <string>

namespace kedid
{
class DeviceOutput;

/**
    One graphics card of a display environment, with its outputs.

    Cards are owned by their environment and live from its initialize() to its deinitialize().
    Changes take an out message and return a bool; the defaults answer "not supported".

    @code
    // Where to open a window on a card: its first output that shows something.
    int32_t x, y;
    int64_t width, height;
    if (card->getFirstOutputArea (x, y, width, height))
        openWindow (x, y, width, height);
    @endcode
*/
class GraphicsCard
{
public:
    virtual ~GraphicsCard();

    /** The card's name, as cards are chosen by. */
    virtual std::string getName() const = 0;
    /** The number of outputs. */
    virtual uint64_t getNumOutputs() const = 0;
    /** The output at index, or null out of range. */
    virtual DeviceOutput* getOutput (uint64_t index) const = 0;
    /** The card's identifier in its environment. */
    virtual uint32_t getIdentifier() const = 0;
    /** Marks the card as not part of the desktop arrangement. */
    virtual void disable();
    /** Marks the card as part of the desktop arrangement (the default). */
    virtual void enable();
    /** Whether the card takes part in the desktop arrangement. */
    virtual bool isEnabled() const;
    /** Re-reads the card's outputs from the driver. */
    virtual bool update (std::string& message);
    /** Sends the outputs' positions and modes to the driver. */
    virtual bool applyDisplaySettings (std::string& message);
    /** Re-reads every output's current mode. */
    virtual bool refreshDisplayModes (std::string& message);
    /** Video memory in use, in bytes; 0 when unknown. */
    virtual uint64_t getUsedVideoMemory() const;
    /** Dedicated video memory in bytes; 0 when unknown or unified. */
    virtual uint64_t getVideoMemory() const;
    /** System memory the card can use, in bytes; 0 when unknown. */
    virtual uint64_t getSharedSystemMemory() const;

    /** Whether any output has a forced EDID or is plugged. */
    bool hasPluggedOrForcedOutput() const;
    /** Writes the desktop position and resolution of the first output that has a forced EDID or
        is plugged; false, writing nothing, when there is none. */
    bool getFirstOutputArea (int32_t& x, int32_t& y, int64_t& width, int64_t& height) const;

protected:
    /** Sets message to "not supported" and returns false. */
    static bool notSupported (std::string& message);

private:
    bool enabled = true;
};

} // namespace kedid
