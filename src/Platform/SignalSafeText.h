// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform
{
/**
    Text built in a caller-supplied buffer without allocating, usable inside a signal
    handler. Appends past the capacity are cut; the text stays terminated.

    @code
    char storage[256];
    platform::SignalSafeText text (storage, sizeof (storage));
    text.append ("Code ").appendHex (0xc0000005);
    @endcode
*/
class SignalSafeText
{
public:
    /** Text stored in buffer (capacity bytes, at least 1). */
    SignalSafeText (char* buffer, size_t capacity) noexcept;

    /** Appends a terminated string (null appends nothing). */
    SignalSafeText& append (const char* text) noexcept;
    /** Appends length bytes of text. */
    SignalSafeText& append (const char* text, size_t length) noexcept;
    /** Appends one character. */
    SignalSafeText& append (char c) noexcept;
    /** Appends value in decimal. */
    SignalSafeText& appendDecimal (uint64_t value) noexcept;
    /** Appends a signed value in decimal. */
    SignalSafeText& appendSignedDecimal (int64_t value) noexcept;
    /** Appends value in hexadecimal, at least minDigits digits (zero padded), upper or lower case. */
    SignalSafeText& appendHex (uint64_t value, int minDigits = 1, bool upperCase = false) noexcept;

    /** The text so far, terminated. */
    const char* get() const noexcept { return data; }
    /** Its length in bytes. */
    size_t length() const noexcept { return size; }
    /** Empties the text. */
    void clear() noexcept;

private:
    char* data;
    size_t capacity;
    size_t size = 0;
};

/** Length of a terminated string (async-signal-safe). */
size_t signalSafeLength (const char* text) noexcept;

} // namespace platform
