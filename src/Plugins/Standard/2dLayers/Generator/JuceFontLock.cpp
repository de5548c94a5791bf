// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/JuceFontLock.h"

namespace vimor
{
// Creates the mutex on the first call, once even when threads race.
std::mutex& getJuceFontLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace vimor
