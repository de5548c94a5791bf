// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Fixture/PixelToDmxEncoder.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Type/FixtureTypes.h"

#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Engine/Device/DmxControlDevice.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"

#include <cmath>
#include <cstring>

namespace vimor
{
// Collects fixture pixels per DMX universe and turns finished read-backs of the content maps into
// channel bytes. addPixels files entries under universe key, read-back id and a group of writer
// and exponent, creating one read-back record per content map on first use. sendFrame first writes
// and sends the universes from the pictures that are ready, then starts the next read-backs, so
// the order within a frame matters. The id ties the two stores together, and clear empties both at
// once. A single 512-byte buffer is reused for one universe after another.
struct SoftwarePixelToDmxEncoder::Readback
{
    std::int64_t id = 0;
    qel::WeakPointer<ContentMap> map;
    DoubleBufferedPixelEncoder readback;
    std::vector<graphics::Color2dBuffer*> ready;
};

SoftwarePixelToDmxEncoder::Group::Group (DmxPixelWriter w, int size, double e) : writer (w), pixelSize (size), exponent (e)
{
    // The power is computed once per byte value, so write needs only a lookup per colour byte. At
    // exponent 2, value 128 gives 0.5² × 256 = 64, and at exponent 0.5, value 64 gives 128.
    for (int v = 0; v < 256; ++v)
    {
        // A document's gamma of 0 or less gives an infinite or NaN power: clamp, never convert NaN.
        const double p = std::pow (v * 0.00390625, exponent) * 256.0;
        // NaN fails both comparisons and becomes 0, while positive infinity becomes 255.
        table[(size_t) v] = (std::uint8_t) (p >= 255.0 ? 255.0 : (p > 0.0 ? p : 0.0));
    }
}

void SoftwarePixelToDmxEncoder::Group::write (const std::uint8_t* data, int width, int height, int lineStride, int sourcePixelSize, std::uint8_t* out) const
{
    const bool mapped = exponent != 1.0;
    for (const auto& e : entries)
    {
        // The picture's size is known only once a buffer is locked, so positions are checked here
        // and not when they are filed.
        if (e.x < 0 || e.y < 0 || e.x >= width || e.y >= height || e.channel + (std::uint32_t) pixelSize > 512u)
            continue;
        const std::uint8_t* p = data + (std::ptrdiff_t) e.y * lineStride + (std::ptrdiff_t) e.x * sourcePixelSize;
        // At exponent 1 the table would return each byte unchanged, so the pixel goes to the
        // writer directly. Otherwise the first three bytes are mapped, and the fourth is copied as
        // it is.
        if (mapped)
        {
            const std::uint8_t source[4] = { table[p[0]], table[p[1]], table[p[2]], p[3] };
            writer (source, out + e.channel);
        }
        else
        {
            writer (p, out + e.channel);
        }
    }
}

//==============================================================================
SoftwarePixelToDmxEncoder::SoftwarePixelToDmxEncoder() : universe (512)
{
}

SoftwarePixelToDmxEncoder::~SoftwarePixelToDmxEncoder() = default;

void SoftwarePixelToDmxEncoder::initialize (Element* newOwner, graphics::GraphicsContext* context)
{
    // Must run before addPixels: a read-back record takes its owner and context when it is
    // created, and a later call here does not reach existing records.
    owner.set ((qel::Object*) newOwner, true);
    graphicsContext.set ((qel::Object*) context, true);
}

void SoftwarePixelToDmxEncoder::addPixels (ContentArea& area, const graphics::PixelFormat& format, const graphics::GammaValue& gamma, std::uint16_t universeKey,
                                           const std::vector<DmxPixelEntry>& entries)
{
    auto* map = area.findContentMap();
    if (map == nullptr)
        return;
    const auto colorSpace = format.getColorSpace();
    auto writer = getDmxPixelWriter (colorSpace);
    if (writer == nullptr)
        return;

    // Reached only when the area has a map and the format has a writer, so entries that cannot be
    // sent never cause a read-back.
    auto& record = readbacks[map];
    if (record == nullptr)
    {
        record = std::make_unique<Readback>();
        record->id = nextReadbackId++;
        record->map.set (map, false);
        record->readback.setSources (owner.get(), dynamic_cast<graphics::GraphicsContext*> (graphicsContext.get()));
    }

    // The read-back already re-encodes the map's picture to dmxReadbackGamma, whatever the map's own.
    const double exponent = dmxReadbackGamma / gamma.getValue();
    const int pixelSize = DisplayColorFormat::getPixelSize (colorSpace);
    auto& groups = universes[universeKey][record->id];
    // Looks up before constructing, since a new group computes its whole table. The exponent is
    // part of the key: a fixture gamma of 2.2 gives 1, and 1.1 gives 2, which needs another table.
    auto found = groups.find ({ writer, exponent });
    if (found == groups.end())
        found = groups.emplace (GroupKey { writer, exponent }, Group (writer, pixelSize, exponent)).first;
    auto& group = found->second;
    group.entries.reserve (group.entries.size() + entries.size());

    const bool isRoot = &area == &map->rootArea;
    const glm::vec2 areaSize = area.getResolution();
    const glm::vec2 rootSize = map->rootArea.getResolution();
    for (auto e : entries)
    {
        // Subtracting on the constant side keeps a huge channel from wrapping past the test. A
        // 3-byte pixel may start at 509 at the latest, filling 509 to 511.
        if (e.channel > 512u - (std::uint32_t) pixelSize)
            continue;
        if (! isRoot)
        {
            // The placement is applied to the pixel's centre as a fraction of the area: column 3
            // of 100 becomes 3.5 / 100 = 0.035. A point the transform rejects is dropped.
            glm::vec2 uv ((e.x + 0.5f) / areaSize.x, (e.y + 0.5f) / areaSize.y);
            glm::vec2 mapped = uv;
            if (! area.placementTransform.apply (uv, mapped))
                continue;
            e.x = toPixelCoordinate (mapped.x * rootSize.x + 0.5f);
            e.y = toPixelCoordinate (mapped.y * rootSize.y + 0.5f);
        }
        group.entries.push_back (e);
    }
}

void SoftwarePixelToDmxEncoder::clear()
{
    // nextReadbackId is not reset, so ids are not reused after a clear. Entries must be filed
    // again, and a new record has no picture until a read-back finishes.
    universes.clear();
    readbacks.clear();
}

SoftwarePixelToDmxEncoder::Readback* SoftwarePixelToDmxEncoder::findReadback (std::int64_t id) const
{
    for (auto& [map, record] : readbacks)
        if (record->id == id)
            return record.get();
    return nullptr;
}

void SoftwarePixelToDmxEncoder::sendFrame (graphics::GraphicsContext* context, ArtNetControlDevice& device)
{
    for (auto& [key, sources] : universes)
    {
        // The buffer still holds the previous universe. Zeroing it makes channels without a pixel,
        // and those of sources skipped below, go out as 0.
        std::memset (universe.data(), 0, universe.size());
        for (auto& [id, groups] : sources)
        {
            auto* record = findReadback (id);
            if (record == nullptr || record->ready.empty() || record->ready.front() == nullptr)
                continue;
            auto* buffer = record->ready.front();
            const auto* data = static_cast<const std::uint8_t*> (buffer->lockForReading());
            // A failed lock leaves nothing to release; the unlock below pairs only with a lock
            // that returned data.
            if (data == nullptr)
                continue;
            for (auto& [groupKey, group] : groups)
                group.write (data, buffer->getWidth(), buffer->getHeight(), buffer->getLineStride(), buffer->getPixelSize(), universe.data());
            buffer->unlockForReading (data);
        }
        // The key carries two numbers, the high byte and the low byte: 515 is sent as 2 and 3. The
        // universe goes out even when no source had a picture.
        device.sendUniverse (key >> 8, key & 255, 0, universe.data(), 512);
    }

    for (auto& [map, record] : readbacks)
    {
        auto* contentMap = record->map.get();
        if (contentMap == nullptr)
        {
            // The map is reached through the weak pointer, not the key. Once it is gone its last
            // picture is dropped, so its pixels turn to 0 in the next frame instead of freezing.
            record->ready.clear();
            continue;
        }
        const auto size = contentMap->rootArea.getResolution();
        // Four bytes per pixel are required, because Group::write reads a fourth byte from every
        // source pixel.
        record->readback.prepare (DisplayColorFormat::getPixelFormat (DisplayColorFormat::rgba), (int) size.x, (int) size.y, graphics::GammaValue (dmxReadbackGamma));
        // Without a texture, ready keeps its previous content, and the next frame sends the last
        // picture again.
        if (auto* texture = getContentMapTexture (*contentMap, context))
            record->ready = record->readback.encode (texture, contentMap->rootArea.getRenderingGamma(), false);
    }
}

Texture* SoftwarePixelToDmxEncoder::getContentMapTexture (ContentMap& map, graphics::GraphicsContext*)
{
    auto* cache = VideoRasterizerCache::getCurrentCache (&map);
    return cache != nullptr ? map.rootArea.getContentTexture (*cache, false) : nullptr;
}

std::vector<std::uint16_t> SoftwarePixelToDmxEncoder::getUniverseKeys() const
{
    std::vector<std::uint16_t> keys;
    for (auto& [key, sources] : universes)
        keys.push_back (key);
    return keys;
}

std::vector<DmxPixelEntry> SoftwarePixelToDmxEncoder::getEntries (std::uint16_t universeKey) const
{
    std::vector<DmxPixelEntry> entries;
    if (auto found = universes.find (universeKey); found != universes.end())
        for (auto& [id, groups] : found->second)
            for (auto& [key, group] : groups)
                entries.insert (entries.end(), group.entries.begin(), group.entries.end());
    // The order follows read-back ids and then group keys, which compare writer pointers, so
    // callers cannot expect entries sorted by channel.
    return entries;
}

} // namespace vimor
