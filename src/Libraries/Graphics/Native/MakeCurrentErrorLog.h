// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace graphics
{
/**
    The file that collects failed attempts to make a native context current: one line per
    failure, appended to "wglMakeCurrentError.txt" in the program's "logs" folder.
*/
struct MakeCurrentErrorLog
{
    /** The file's name. */
    static constexpr const char* fileName = "wglMakeCurrentError.txt";

    /** The line of a failure: "wglMakeCurrent(" drawable ", " context ") error: " code and a
        CR LF, the handles as unsigned decimal numbers. */
    static juce::String formatLine (std::uint64_t drawable, std::uint64_t context, std::int64_t errorCode);

    /** Appends a failure's line to the file in folder (created when missing); nothing when the
        file cannot be opened. */
    static void append (const juce::File& folder, std::uint64_t drawable, std::uint64_t context, std::int64_t errorCode);

    /** Appends a failure's line to the file in the running program's "logs" folder; nothing
        without a running program. */
    static void append (std::uint64_t drawable, std::uint64_t context, std::int64_t errorCode);
};

} // namespace graphics
