// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/ControlPJLinkLibrary.h"

namespace vimor
{
juce::String ControlPJLinkLibrary::getName() const
{
    return "PJLink";
}

} // namespace vimor
