// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Bank.h"

namespace vimor
{
bool Bank::canHavePresets() const
{
    return true;
}

} // namespace vimor
