// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Locale-independent number conversions shared by the object text reader and writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qel::detail
{

/** Converts a decimal real as strtod does in the C locale, stopping at the first byte that does
    not fit; a text that holds no number gives 0.0. Overflow gives an infinity. */
double parseReal (const char* text, std::size_t length);

/** For the text of a decimal number whose value lies outside the range of doubles (digits, an
    optional fraction and an optional exponent, without sign): true when it is too large, false
    when it is too small, decided by its value. */
bool decimalOverflows (const char* begin, const char* end) noexcept;

/** The most bytes the write functions below put out for one number. */
constexpr std::size_t maxNumberTextLength = 64;

/** Writes the object text form of a real at out (room for maxNumberTextLength bytes) and
    returns the end of what was written. */
char* writeReal (char* out, double value);

/** Writes an integer in decimal; see writeReal. */
char* writeInteger (char* out, std::int64_t value);

/** Writes "@" and the identifier in lowercase hexadecimal, or "nil" for 0; see writeReal. */
char* writeUid (char* out, std::int64_t uid);

/** Writes "0x" and the address in lowercase hexadecimal; see writeReal. */
char* writeAddress (char* out, const void* address);

/** Appends the object text form of a real. */
void appendReal (std::string& out, double value);

/** Appends an integer in decimal. */
void appendInteger (std::string& out, std::int64_t value);

/** Appends "@" and the identifier in lowercase hexadecimal, or "nil" for 0. */
void appendUid (std::string& out, std::int64_t uid);

/** Appends "0x" and the address in lowercase hexadecimal. */
void appendAddress (std::string& out, const void* address);

} // namespace qel::detail
