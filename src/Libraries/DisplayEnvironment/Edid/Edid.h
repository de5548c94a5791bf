// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "DisplayMode.h"
#include "EstablishedTiming.h"
#include "StandardTiming.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kedid
{
/**
    One monitor identification block: the 128-byte EDID 1.3 base block, with room for one
    128-byte extension that is carried but never interpreted.

    A block is empty until bytes are taken in; queries on an empty block give zeros, and every
    edit refuses it. Edits that change a byte of the base block recompute the checksum (byte 127);
    byte 126 (the extension count) is never written. The established-timing mask and the list of
    standard timings always mirror bytes 35 to 53.

    Bytes from outside are bounded: at most 256 are stored, whatever size is given, and nothing
    reads beyond them.

    @code
    kedid::Edid edid;
    std::string message;
    if (edid.loadFromFile ("monitor.bin", message) && edid.setName ("STAGE LEFT", message))
        std::cout << edid;
    @endcode
*/
class Edid
{
public:
    /** The number of bytes a block stores. */
    static constexpr size_t storedSize = 256;

    /** An empty block: size 0, no bytes. */
    Edid() = default;
    /** Takes in min (size, 256) bytes of data into a zero-filled buffer; size is kept as given.
        A null data pointer takes in zeros. */
    Edid (uint64_t size, const uint8_t* data);
    /** A deep copy. */
    Edid (const Edid& other);
    /** A deep copy. */
    Edid& operator= (const Edid& other);
    /** Takes the other's bytes; the other becomes empty. */
    Edid (Edid&& other) noexcept;
    /** Takes the other's bytes; the other becomes empty. */
    Edid& operator= (Edid&& other) noexcept;
    ~Edid();

    /** Two empty blocks are equal; otherwise both must be non-empty with the same size and the
        same stored bytes (the first size bytes, at most 256). */
    bool operator== (const Edid& other) const noexcept;

    //==============================================================================
    /** True when no bytes were taken in. */
    bool isEmpty() const noexcept { return data == nullptr; }
    /** The number of meaningful bytes as received; may be above the 256 stored. */
    uint64_t getSize() const noexcept { return size; }
    /** The 256 stored bytes, or null for an empty block. */
    const uint8_t* getData() const noexcept { return data.get(); }
    /** The number of stored bytes that are meaningful: min (size, 256), 0 when empty. */
    size_t getStoredSize() const noexcept;
    /** The established-timing mask (24 bits used). */
    uint32_t getEstablishedTimings() const noexcept { return establishedTimings; }
    /** The standard timings of bytes 38 to 53, without the unused entries. */
    const std::vector<StandardTiming>& getStandardTimings() const noexcept { return standardTimings; }

    //==============================================================================
    /** The monitor name: at most 13 characters of the first name descriptor, up to a 0x0A or NUL.
        "<Unnamed EDID?>" without a name descriptor, "<Bad EDID>" for an empty block. */
    std::string getName() const;
    /** The 13-byte text field of the first name descriptor (tag 0xFC), or null. */
    const uint8_t* findMonitorName() const noexcept;
    /** True when detailed-timing slot 0 to 3 holds a display descriptor instead of a timing. */
    bool isDescriptor (int slot) const noexcept;

    /** Horizontal and vertical active pixels of detailed timing 0. */
    Resolution getPreferredResolution() const noexcept;
    /** Horizontal and vertical blanking of detailed timing 0. */
    std::pair<uint64_t, uint64_t> getBlanking() const noexcept;
    /** Horizontal and vertical sync offsets of detailed timing 0. */
    std::pair<uint64_t, uint64_t> getSyncOffset() const noexcept;
    /** Horizontal and vertical sync pulse widths of detailed timing 0. */
    std::pair<uint64_t, uint64_t> getSyncPulseWidth() const noexcept;
    /** Horizontal and vertical image size in millimetres of detailed timing 0. */
    std::pair<uint64_t, uint64_t> getImageSize() const noexcept;
    /** The stereo code of detailed timing 0 (byte 17 bits 6, 5 and 0 as bits 3, 2 and 0). */
    uint32_t getStereoMode() const noexcept;
    /** The refresh rate of detailed timing 0 in Hz: pixel clock / (horizontal total x vertical
        total); 0 when a total is 0. */
    float getRefreshRate() const noexcept;
    /** The pixel clock of detailed timing 0, in units of 10 kHz. */
    uint32_t getPixelClock() const noexcept;
    /** The maximum pixel clock of the first range-limits descriptor, in units of 10 kHz; 0 without one. */
    uint32_t getMaxPixelClock() const noexcept;
    /** The manufacturer identifier: three letters and a NUL. */
    std::array<char, 4> getManufacturerId() const noexcept;
    /** The display gamma: (byte 23 + 100) / 100. */
    double getGamma() const noexcept;
    /** The ten-bit chromaticity values: red x, red y, green x, green y, blue x, blue y, white x, white y. */
    std::array<uint16_t, 8> getChromaticity() const noexcept;
    /** A ten-bit chromaticity value as a fraction (value / 1024). */
    static double chromaticityToFraction (uint16_t value) noexcept { return value / 1024.0; }
    /** The checksum byte that makes bytes 0 to 127 sum to 0 mod 256. */
    uint8_t computeChecksum() const noexcept;
    /** True when bytes 0 to 127 sum to 0 mod 256. */
    bool isChecksumValid() const noexcept;

    /** Appends the block's modes (established, standard, then the preferred mode unless already
        listed with the same refresh rate) and sorts the whole list ascending. False, with the list
        untouched, for an empty block. */
    bool getSupportedModes (std::vector<DisplayMode>& modes) const;

    /** The sectioned hex dump, one line per section of the base block. */
    std::string getDataText() const;

    //==============================================================================
    // Edits: each sets message and returns false on failure, leaving the block unchanged; the
    // "CAUTION: " warnings set the message and still succeed.

    /** Sets the given established-timing bits. */
    bool addEstablishedTimings (uint32_t mask, std::string& message);
    /** Clears the given established-timing bits. */
    bool removeEstablishedTimings (uint32_t mask, std::string& message);
    /** Replaces the established-timing mask. */
    bool setEstablishedTimings (uint32_t mask, std::string& message);
    /** Clears the established-timing mask. */
    bool clearEstablishedTimings (std::string& message);
    /** Appends a standard timing; at most 8. Warns when it is larger than the preferred resolution. */
    bool addStandardTiming (const StandardTiming& timing, std::string& message);
    /** Removes the standard timing at index; an index out of range changes nothing and succeeds. */
    bool removeStandardTiming (size_t index, std::string& message);
    /** Removes every standard timing. */
    bool clearStandardTimings (std::string& message);
    /** Sets the size of detailed timing 0, keeping its blanking and its refresh rate. Warns when
        a listed mode is larger. */
    bool setPreferredResolution (uint64_t width, uint64_t height, std::string& message);
    /** Sets the pixel clock of detailed timing 0 for the given refresh rate. */
    bool setRefreshRate (float refreshRate, std::string& message);
    /** Replaces the text of the name descriptor; at most 13 characters. Fails on a block without
        a name descriptor. */
    bool setName (const std::string& name, std::string& message);

    /** Loads a ".bin" file: the size becomes the file's length (at least 128) and its first 256
        bytes are stored. On failure the stored bytes stay as they were. */
    bool loadFromFile (const std::string& path, std::string& message);

    //==============================================================================
    /** The pixel clock (10 kHz units, 16 bits) of a size at a refresh rate with the blanking of
        detailed timing 0. */
    uint16_t pixelClockFor (uint64_t width, uint64_t height, float refreshRate) const noexcept;
    /** Writes the established-timing mask to bytes 35 to 37 and recomputes the checksum. */
    void writeEstablishedTimings() noexcept;
    /** Writes the standard-timing list to bytes 38 to 53 and recomputes the checksum. */
    void writeStandardTimings() noexcept;

private:
    uint64_t size = 0;
    std::unique_ptr<uint8_t[]> data;
    uint32_t establishedTimings = 0;
    std::vector<StandardTiming> standardTimings;

    void takeBytes (uint64_t newSize, const uint8_t* bytes);
    void readTimings();
    uint8_t byteAt (size_t index) const noexcept { return data != nullptr ? data[index] : 0; }
    const uint8_t* findDescriptor (uint8_t tag) const noexcept;
    bool refuseEmpty (std::string& message) const;
    void updateChecksum() noexcept;
};

/** Prints the block's description: name, size, detailed timing 0, timings and the data dump. */
std::ostream& operator<< (std::ostream& stream, const Edid& edid);

} // namespace kedid
