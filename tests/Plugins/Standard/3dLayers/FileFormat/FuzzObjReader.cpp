// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as an OBJ file, read from memory. Nothing crashes; a failure
// comes with a message; every index of a read mesh refers to an existing vertex and every vertex
// to an existing position. Seeds: FuzzObjReaderSeeds (the reader test's fixtures).
#include "FuzzObjReaderSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const vimor::ObjFileFormat format;
    fuzzObjReaderSupport::readAndCheck (format, data, size);
    return 0;
}
