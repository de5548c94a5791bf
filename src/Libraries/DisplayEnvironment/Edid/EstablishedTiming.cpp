// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "EstablishedTiming.h"

namespace kedid
{
#define KEDID_TIMING(name, w, h, r)          \
    EstablishedTimingInfo                    \
    {                                        \
        name, #name, DisplayMode { w, h, r } \
    }

const std::array<EstablishedTimingInfo, 17> establishedTimingTable { {
    KEDID_TIMING (TIMING_1280_X_1024_75HZ, 1280, 1024, 75.0f),
    KEDID_TIMING (TIMING_1024_X_768_75HZ, 1024, 768, 75.0f),
    KEDID_TIMING (TIMING_1024_X_768_70HZ, 1024, 768, 70.0f),
    KEDID_TIMING (TIMING_1024_X_768_60HZ, 1024, 768, 60.0f),
    KEDID_TIMING (TIMING_1024_X_768_87HZ, 1024, 768, 87.0f),
    KEDID_TIMING (TIMING_832_X_624_75HZ, 832, 624, 75.0f),
    KEDID_TIMING (TIMING_800_X_600_75HZ, 800, 600, 75.0f),
    KEDID_TIMING (TIMING_800_X_600_72HZ, 800, 600, 72.0f),
    KEDID_TIMING (TIMING_800_X_600_60HZ, 800, 600, 60.0f),
    KEDID_TIMING (TIMING_800_X_600_56HZ, 800, 600, 56.0f),
    KEDID_TIMING (TIMING_640_X_480_75HZ, 640, 480, 75.0f),
    KEDID_TIMING (TIMING_640_X_480_72HZ, 640, 480, 72.0f),
    KEDID_TIMING (TIMING_640_X_480_67HZ, 640, 480, 67.0f),
    KEDID_TIMING (TIMING_640_X_480_60HZ, 640, 480, 60.0f),
    KEDID_TIMING (TIMING_720_X_400_88HZ, 720, 400, 88.0f),
    KEDID_TIMING (TIMING_720_X_400_70HZ, 720, 400, 70.0f),
    KEDID_TIMING (TIMING_1152_X_870_75HZ, 1152, 870, 75.0f),
} };

#undef KEDID_TIMING

} // namespace kedid
