// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/RenderContextGlobalsScope.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <thread>

namespace vimor
{
namespace
{
// Holds the one set of values that scopes swap in and out, each keeping its predecessor, so scopes
// must end in reverse order of creation.
RenderContextGlobalsScope::Values current;

#if JUCE_DEBUG
// The context belongs to the thread that writes it first: the rendering thread.
bool isWriterThread()
{
    static std::atomic<std::thread::id> writer {};
    auto expected = std::thread::id();
    const auto self = std::this_thread::get_id();
    // The first caller installs its id. Later the exchange fails and loads the stored id into
    // expected, which matches only on that same thread.
    return writer.compare_exchange_strong (expected, self) || expected == self;
}
#endif
} // namespace

// The initialiser copies the enclosing values before the body overwrites them.
RenderContextGlobalsScope::RenderContextGlobalsScope (glm::vec2 resolution, Texture* texture, DepthMap* depthMap, std::int64_t version) : saved (current)
{
    jassert (isWriterThread());
    current = { resolution, texture, depthMap, version };
}

RenderContextGlobalsScope::~RenderContextGlobalsScope()
{
    current = saved;
}

const RenderContextGlobalsScope::Values& RenderContextGlobalsScope::getCurrent() noexcept
{
    return current;
}

} // namespace vimor
