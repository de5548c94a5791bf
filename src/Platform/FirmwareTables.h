// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
/**
    The raw SMBIOS data in the layout of the system firmware table query: an 8-byte header
    (calling method, SMBIOS major and minor version, DMI revision, little-endian 32-bit table
    length) followed by the structure table.

    Built from the kernel's copies in /sys/firmware/dmi/tables (the table itself is readable by
    root only). Empty when they cannot be read.
*/
juce::MemoryBlock getRawSmbiosData();

} // namespace platform
