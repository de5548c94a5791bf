// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/PixelEncoder/DoubleBufferedPixelEncoder.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Type/DisplayColorProperties.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace graphics
{
class Color2dBuffer;
class GammaValue;
class GraphicsContext;
class PixelFormat;
} // namespace graphics

namespace vimor
{
class ArtNetControlDevice;
class ContentArea;
class ContentMap;
class Element;
class Texture;

/** One pixel of a fixture on the wire: a pixel of the source picture and the offset of its first
    byte in its universe. */
struct DmxPixelEntry
{
    /** Column of the pixel: in the fixture's content area, then in the content map's picture. */
    std::int32_t x = 0;
    /** Row of the pixel, likewise. */
    std::int32_t y = 0;
    /** 0-based offset of the pixel's first byte. Computed in 32 bits so that far pixels are
        dropped rather than wrapped onto the first channels. */
    std::uint32_t channel = 0;
};

/** The gamma the content maps are read back at; a group's exponent is this over the fixture's. */
constexpr double dmxReadbackGamma = 2.2;

/** Turns fixture pixels into DMX universes. */
class PixelToDmxEncoder
{
public:
    /** Destructor. */
    virtual ~PixelToDmxEncoder() = default;

    /** The element read-backs are made for and the context they run in. */
    virtual void initialize (Element* owner, graphics::GraphicsContext* context) = 0;
    /** Files entries of area, in a wire format and fixture gamma, for the universe key. */
    virtual void addPixels (ContentArea& area, const graphics::PixelFormat& format, const graphics::GammaValue& gamma, std::uint16_t universeKey,
                            const std::vector<DmxPixelEntry>& entries) = 0;
    /** Forgets every entry and read-back. */
    virtual void clear() = 0;
    /** Writes and sends every universe from the last finished read-backs, then starts the next
        read-backs. */
    virtual void sendFrame (graphics::GraphicsContext* context, ArtNetControlDevice& device) = 0;
};

/**
    The encoder of a fixture type bank: entries grouped by universe, content map and (format,
    exponent), so that each frame takes one buffer lock per content map and universe and runs one
    tight loop per group. DMX output follows the picture one frame late: a frame's universes are
    written from read-backs started in an earlier frame.

    @code
    encoder.initialize (bank, context);
    encoder.addPixels (area, DisplayColorFormat::getPixelFormat (DisplayColorFormat::rgb), gamma, 0, entries);
    encoder.sendFrame (context, device);   // all zeros until a read-back finishes
    @endcode

    Used on the rendering thread only; takes no lock.
*/
class SoftwarePixelToDmxEncoder : public PixelToDmxEncoder
{
public:
    /** The entries of one wire format and exponent, written with one writer. */
    struct Group
    {
        /** A group of a writer and an exponent (its byte table made once). */
        Group (DmxPixelWriter writer, int pixelSize, double exponent);
        /** Writes every entry from a picture of rgba bytes into a 512-byte universe; entries
            outside the picture or the universe write nothing. */
        void write (const std::uint8_t* data, int width, int height, int lineStride, int pixelSize, std::uint8_t* universe) const;

        /** Writes one pixel. */
        DmxPixelWriter writer;
        /** Bytes per pixel of the format. */
        int pixelSize;
        /** Content gamma over fixture gamma. */
        double exponent;
        /** Each byte's value at the exponent: trunc (min ((v / 256)^exponent × 256, 255)). */
        std::array<std::uint8_t, 256> table {};
        /** The entries, in filing order. */
        std::vector<DmxPixelEntry> entries;
    };

    /** No entries. */
    SoftwarePixelToDmxEncoder();
    /** Releases the read-backs. */
    ~SoftwarePixelToDmxEncoder() override;

    void initialize (Element* owner, graphics::GraphicsContext* context) override;
    /** Finds the area's content map (nothing without one), chooses the writer by the format's
        colour space (nothing for others than the seven wire formats), maps entries of a sub-area
        into the map's picture and keeps those whose pixel ends within the universe. */
    void addPixels (ContentArea& area, const graphics::PixelFormat& format, const graphics::GammaValue& gamma, std::uint16_t universeKey,
                    const std::vector<DmxPixelEntry>& entries) override;
    void clear() override;
    void sendFrame (graphics::GraphicsContext* context, ArtNetControlDevice& device) override;

    /** The universe keys that have entries, in increasing order. */
    std::vector<std::uint16_t> getUniverseKeys() const;
    /** The entries filed for the universe key, group after group. */
    std::vector<DmxPixelEntry> getEntries (std::uint16_t universeKey) const;

protected:
    /** The picture of a content map to read back: its root area's rasterized texture. */
    virtual Texture* getContentMapTexture (ContentMap& map, graphics::GraphicsContext* context);

private:
    struct Readback;
    using GroupKey = std::pair<DmxPixelWriter, double>;
    using Sources = std::map<std::int64_t, std::map<GroupKey, Group>>;

    std::map<std::uint16_t, Sources> universes;
    std::map<ContentMap*, std::unique_ptr<Readback>> readbacks;
    std::int64_t nextReadbackId = 0;
    qel::ObjectWeakPointer owner;
    qel::ObjectWeakPointer graphicsContext;
    std::vector<std::uint8_t> universe;

    Readback* findReadback (std::int64_t id) const;
};

} // namespace vimor
