// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Context/GraphicsTimeRing.h"

#include "Libraries/Graphics/Context/GraphicsContext.h"

namespace graphics
{
// Rotates three GPU timestamps so that each is read two steps after it was issued. initialize has
// to fill the slots before the first step, which dereferences them.
GraphicsTimeRing::~GraphicsTimeRing()
{
    for (auto& time : times)
        time.reset();
}

bool GraphicsTimeRing::initialize (GraphicsContext& context)
{
    if (times[0] != nullptr && times[1] != nullptr && times[2] != nullptr)
        return true;
    for (auto& time : times)
        time = context.createTime();
    issueIndex = 0;
    pollIndex = 1;
    return true;
}

bool GraphicsTimeRing::step (std::uint64_t& timestamp)
{
    times[(size_t) issueIndex]->issue();
    auto& polled = *times[(size_t) pollIndex];
    const bool pending = polled.isPending();
    if (pending)
        timestamp = polled.getTimestamp();
    // The poll index stays one ahead modulo 3: the first steps issue 0, 1, 2 and poll 1, 2, 0, so
    // the third reads what the first issued.
    issueIndex = (issueIndex + 1) % 3;
    pollIndex = (pollIndex + 1) % 3;
    return pending;
}

} // namespace graphics
