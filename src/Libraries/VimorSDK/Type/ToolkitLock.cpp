// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/ToolkitLock.h"

namespace vimor
{
// Ties one function-local recursive mutex to object lifetime: construction locks it and
// destruction unlocks it.
ToolkitLock::ToolkitLock()
{
    getMutex().lock();
}

ToolkitLock::~ToolkitLock()
{
    getMutex().unlock();
}

std::recursive_mutex& ToolkitLock::getMutex() noexcept
{
    static std::recursive_mutex mutex;
    return mutex;
}

} // namespace vimor
