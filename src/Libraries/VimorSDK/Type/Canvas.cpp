// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Canvas.h"

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Graphics/Type/CachedDynamicCast.h"

#include <atomic>

namespace vimor
{
namespace
{
// Works out what a canvas can say about itself from two virtual answers, getSize and
// getResolution, and finds which canvas applies to an object. The derived answers are computed
// anew on each call; most of them prefer the physical size, then the resolution, then a fixed
// default, so callers get usable numbers from a canvas that knows nothing. findCanvas climbs the
// parents to the nearest CanvasProvider and falls back to the shared EmptyCanvas. Providers and
// those who keep a found canvas share one process-wide counter, which notifyCanvasChanged
// advances.
enum Unit
{
    // The numbers have to stay equal to those of CanvasUnit::Value, because canvas values hand
    // their unit to hasUnit as a plain int.
    percents = 0,
    pixels = 1,
    meters = 2
};

bool hasBothComponents (const glm::vec2& v) noexcept
{
    return v.x != 0.0f && v.y != 0.0f;
}

// Advanced by every announcement, on whichever thread it happens.
std::atomic<std::uint64_t> canvasGeneration { 0 };
} // namespace

// Both components must be known before dividing, so a height of 0 never becomes a divisor. The
// size goes first because pixels need not be square; a canvas with only a resolution of 1920 ×
// 1080 gives about 1.78.
float Canvas::getAspectRatio() const
{
    const auto size = getSize();
    if (hasBothComponents (size))
        return size.x / size.y;
    const auto resolution = getResolution();
    if (hasBothComponents (resolution))
        return resolution.x / resolution.y;
    return 1.0f;
}

BoundingBox2d Canvas::getBounds() const
{
    return BoundingBox2d (true);
}

RenderingParameters* Canvas::getRenderingParameters() const
{
    return nullptr;
}

bool Canvas::hasSize() const
{
    return hasBothComponents (getSize());
}

bool Canvas::hasResolution() const
{
    return hasBothComponents (getResolution());
}

bool Canvas::hasUnit (int unit) const
{
    switch (unit)
    {
        case percents: return true;
        case pixels: return hasResolution();
        case meters: return hasSize();
        default: return false;
    }
}

int Canvas::getBestUnit() const
{
    if (hasSize())
        return meters;
    if (hasResolution())
        return pixels;
    return percents;
}

glm::vec2 Canvas::getSizeInUnit (int unit) const
{
    switch (unit)
    {
        case percents: return glm::vec2 (100.0f, 100.0f);
        case pixels: return getResolution();
        case meters: return getSize();
        default: return glm::vec2 (0.0f);
    }
}

glm::vec2 Canvas::getMetersPerPixel() const
{
    if (hasSize() && hasResolution())
        return getSize() / getResolution();
    return glm::vec2 (0.001f, 0.001f);
}

glm::vec2 Canvas::getPhysicalSize() const
{
    if (hasSize())
        return getSize();
    // Without a size, getMetersPerPixel returns its fixed 0.001, so 1920 × 1080 pixels count as
    // 1.92 × 1.08 metres.
    if (hasResolution())
        return getMetersPerPixel() * getResolution();
    return glm::vec2 (1.0f, 1.0f);
}

//==============================================================================
Canvas* CanvasProvider::getCanvasOf (qel::Object*)
{
    return nullptr;
}

Canvas* CanvasProvider::getCanvasOfDescendant (qel::Object*)
{
    return nullptr;
}

void CanvasProvider::notifyCanvasChanged()
{
    // The counter moves before the trigger fires, so a listener that compares generations already
    // sees the new number. The release here pairs with the acquire in getCanvasGeneration: a
    // thread that reads the new number also sees what was written before the announcement.
    canvasGeneration.fetch_add (1, std::memory_order_release);
    canvasChanged.trig();
}

bool CanvasProvider::announcesCanvasChanges() const
{
    return false;
}

std::uint64_t CanvasProvider::getCanvasGeneration() noexcept
{
    return canvasGeneration.load (std::memory_order_acquire);
}

//==============================================================================
glm::vec2 EmptyCanvas::getSize() const
{
    return glm::vec2 (0.0f);
}

glm::vec2 EmptyCanvas::getResolution() const
{
    return glm::vec2 (0.0f);
}

EmptyCanvas& EmptyCanvas::getInstance()
{
    static EmptyCanvas instance;
    return instance;
}

//==============================================================================
Canvas* findCanvas (qel::Object* object, Canvas** descendantCanvas)
{
    Canvas* const defaultCanvas = &EmptyCanvas::getInstance();
    CanvasProvider* provider = nullptr;
    // Trails one step behind owner, so when the loop stops at a provider, node is that provider's
    // direct child, which is what getCanvasOf expects. A null object skips the loop and ends with
    // the default canvas.
    qel::Object* node = object;
    while (node != nullptr)
    {
        auto* owner = node->getParent();
        if (owner == nullptr)
            break;
        if ((provider = graphics::cachedDynamicCast<CanvasProvider> (owner)) != nullptr)
            break;
        node = owner;
    }

    Canvas* canvas = provider != nullptr ? provider->getCanvasOf (node) : nullptr;
    if (descendantCanvas != nullptr)
    {
        auto* descendant = provider != nullptr ? provider->getCanvasOfDescendant (node) : nullptr;
        *descendantCanvas = descendant != nullptr ? descendant : defaultCanvas;
    }
    return canvas != nullptr ? canvas : defaultCanvas;
}

} // namespace vimor
