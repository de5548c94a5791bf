// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes through the readers of ".jpg" and ".png"/".gif" files, JUCE's and
// FreeImage's, each of which picks its decoder from the content (JPEG, PNG, GIF). Nothing crashes,
// and a returned picture holds every byte its size promises.
#include "ImageFileTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    imageFileTestSupport::fuzzReader ("JucePixelFileFormat", data, size);
    return imageFileTestSupport::fuzzReader ("FreeImagePixelFileFormat", data, size);
}
