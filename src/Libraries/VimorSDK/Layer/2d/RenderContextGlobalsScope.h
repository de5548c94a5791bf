// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace vimor
{
class DepthMap;
class Texture;

/**
    The parent-input context: four process-wide values that a nested render (a modifier step, a
    generator's preload) publishes for its duration, read by generators that show their parent's
    input. Only the rendering thread writes them (checked in debug builds); a scope restores the
    previous values when it ends, also when it is left by an exception.

    @code
    {
        vimor::RenderContextGlobalsScope scope ({ 1920, 1080 }, input, nullptr, frameNumber);
        nested.render (...);
    }   // the enclosing values are back
    @endcode
*/
class RenderContextGlobalsScope
{
public:
    /** The four values. */
    struct Values
    {
        /** The resolution of the input's canvas; (0, 0) when unset. */
        glm::vec2 parentInputResolution { 0.0f, 0.0f };
        /** The input texture; null when unset. */
        Texture* parentInputTexture = nullptr;
        /** The input's depth map; null when unset. */
        DepthMap* parentInputDepthMap = nullptr;
        /** The input's content version; -1 when unset. */
        std::int64_t parentInputVersion = -1;
    };

    /** Saves the current values and publishes these. */
    RenderContextGlobalsScope (glm::vec2 resolution, Texture* texture, DepthMap* depthMap, std::int64_t version);
    /** Writes the saved values back. */
    ~RenderContextGlobalsScope();
    RenderContextGlobalsScope (const RenderContextGlobalsScope&) = delete;
    RenderContextGlobalsScope& operator= (const RenderContextGlobalsScope&) = delete;

    /** The values currently published. */
    static const Values& getCurrent() noexcept;

private:
    Values saved;
};

} // namespace vimor
