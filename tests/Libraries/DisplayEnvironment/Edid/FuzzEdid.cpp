// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: EDID bytes from outside (monitors, drivers, files) must be described, listed
// and edited without reading beyond the stored bytes; edits keep the checksum valid.
#include "Libraries/DisplayEnvironment/Edid/Edid.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The first bytes choose the announced size and the edit arguments; the rest is the block.
    if (size < 8)
        return 0;
    const uint64_t announced = (uint64_t) data[0] << 8 | data[1];
    const uint16_t width = (uint16_t) (data[2] << 8 | data[3]);
    const uint16_t height = (uint16_t) (data[4] << 8 | data[5]);
    const float rate = (float) data[6] * 1.5f - 20.0f;
    const uint8_t choice = data[7];
    data += 8;
    size -= 8;

    kedid::Edid edid (std::min<uint64_t> (announced, size), data);
    std::ostringstream text;
    text << edid;
    std::vector<kedid::DisplayMode> modes;
    edid.getSupportedModes (modes);
    (void) edid.getManufacturerId();
    (void) edid.getChromaticity();
    (void) edid.getImageSize();
    (void) edid.getStereoMode();

    std::string message;
    kedid::Edid edited = edid;
    edited.setPreferredResolution (width, height, message);
    edited.setRefreshRate (choice & 1 ? rate : std::numeric_limits<float>::infinity(), message);
    edited.addStandardTiming ({ width, (uint32_t) (choice >> 1) & 7, size > 0 ? (uint32_t) data[0] : 60u }, message);
    edited.removeStandardTiming (choice % 9, message);
    edited.addEstablishedTimings ((uint32_t) announced << 8, message);
    edited.setName (std::string (reinterpret_cast<const char*> (data), std::min<size_t> (size, choice % 16)), message);
    // The established-timing edit always writes, so every non-empty result carries a valid checksum.
    if (! edited.isEmpty() && ! edited.isChecksumValid())
        std::abort();
    modes.clear();
    edited.getSupportedModes (modes);
    text << edited;
    return 0;
}
