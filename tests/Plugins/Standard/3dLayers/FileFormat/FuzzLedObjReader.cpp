// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as an LED-OBJ file, read from memory. Nothing crashes; a
// failure comes with a message; every LED index refers to an existing vertex. Seeds:
// FuzzLedObjReaderSeeds (the reader test's fixtures).
#include "FuzzObjReaderSupport.h"
#include "Plugins/Standard/3dLayers/FileFormat/LedObjFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const vimor::LedObjFileFormat format;
    fuzzObjReaderSupport::readAndCheck (format, data, size);
    return 0;
}
