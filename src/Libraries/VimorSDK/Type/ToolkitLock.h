// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <mutex>

namespace vimor
{
/**
    The one process-wide lock around the UI toolkit's font machinery (typeface lists, text layout,
    glyph outlines), which is not thread-safe. The player runs no toolkit message loop, so the
    toolkit's own message-thread lock would wait for ever off that thread; every thread that lays
    out text or asks for glyphs holds this lock instead. It is recursive: a holder may call code
    that takes it again.

    @code
    const vimor::ToolkitLock lock;
    arrangement.addJustifiedText (font, text, 0.0f, font.getAscent(), width, justification);
    @endcode
*/
class ToolkitLock
{
public:
    /** Waits for the lock and takes it. */
    ToolkitLock();
    /** Releases it. */
    ~ToolkitLock();

    ToolkitLock (const ToolkitLock&) = delete;
    ToolkitLock& operator= (const ToolkitLock&) = delete;

    /** The mutex itself, for callers that lock it their own way. */
    static std::recursive_mutex& getMutex() noexcept;
};

} // namespace vimor
