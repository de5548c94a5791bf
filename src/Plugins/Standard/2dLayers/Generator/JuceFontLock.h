// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <mutex>

namespace vimor
{
/** The lock the plugin's generators hold while they use JUCE's fonts. JUCE's font machinery is
    not thread-safe, and the player runs no message loop a MessageManagerLock could wait on, so
    the drawing threads share this lock instead. */
std::mutex& getJuceFontLock();

} // namespace vimor
