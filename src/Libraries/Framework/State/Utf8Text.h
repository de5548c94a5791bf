// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace qel
{
/** Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates, code points above
    U+10FFFF, stray or missing continuation bytes). JUCE's string functions trust their UTF-8:
    only well-formed text may become a juce::String. */
bool isWellFormedUtf8 (const void* bytes, std::size_t size) noexcept;

/** Text from outside bytes taken as UTF-8: every byte that does not start a well-formed sequence
    becomes U+FFFD. Text ends at a zero byte, as JUCE's strings do. */
juce::String stringFromUntrustedUtf8 (const void* bytes, std::size_t size);

/** Text for a message quoting outside bytes taken as UTF-8: every byte that does not start a
    well-formed sequence, and every control character but tab, line feed and carriage return, is
    written as "\xNN" (two upper-case hexadecimal digits), so that the message shows which bytes
    they were and carries none of them. */
juce::String escapedStringFromUntrustedUtf8 (const void* bytes, std::size_t size);

} // namespace qel
