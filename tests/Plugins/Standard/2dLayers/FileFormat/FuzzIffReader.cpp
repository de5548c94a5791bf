// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes through the tiled IFF reader's loadColor2dBuffer, from memory.
// Nothing crashes, and a returned picture holds every byte its size promises. Seeds: IffFiles.
#include "ImageFileTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    return imageFileTestSupport::fuzzReader ("TdiIffPixelFileFormat", data, size);
}
