// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstddef>

namespace vimor
{
/**
    A file of the player's Resources folder compiled into the executable, found by its file name.

    @code
    auto logo = vimor::EmbeddedResource::find ("madewithvimor.png");   // logo.data, logo.size
    @endcode
*/
struct EmbeddedResource
{
    /** The file name; null ends the table. */
    const char* name;
    /** The bytes. */
    const unsigned char* data;
    /** The number of bytes. */
    std::size_t size;

    /** The resource named name, or one without bytes (null data, size 0). */
    static EmbeddedResource find (const char* name) noexcept;
    /** Every resource, ended by an entry with a null name. */
    static const EmbeddedResource* getTable() noexcept;
};

} // namespace vimor
