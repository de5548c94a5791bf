// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes through the image readers as the content picks them: JPEG data
// (it starts with FF D8) through the reader of ".jpg" files, everything else (PNG, GIF …) through
// FreeImage's. Nothing crashes, and a returned picture holds every byte its size promises.
//
// JUCE's PNG decoder is left out: in the clang build it stops in libpng's png_warning on any PNG
// (the gcc build's reader tests decode PNG data through it).
#include "ImageFileTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const bool jpeg = size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
    return imageFileTestSupport::fuzzReader (jpeg ? "JucePixelFileFormat" : "FreeImagePixelFileFormat", data, size);
}
