// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes through the .look lookup table reader. Nothing crashes, an
// error comes with a message, and a returned table holds N × N × N entries with N in range.
#include "ImageFileTestSupport.h"
#include "Plugins/Standard/2dLayers/FileFormat/LutFileFormats.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        imageFileTestSupport::ensureReaderClasses();
        return true;
    }();
    (void) ready;
    const auto result = vimor::readLookLut (vimor::decodeLutText (data, size));
    if (result.table == nullptr)
    {
        if (result.error.isEmpty())
            std::abort();
        return 0;
    }
    const int n = result.table->getWidth();
    if (n < 1 || n > 256 || result.table->getHeight() != n || result.table->getDepth() != n)
        std::abort();
    return 0;
}
