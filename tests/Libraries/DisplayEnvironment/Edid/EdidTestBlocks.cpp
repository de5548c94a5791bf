// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "EdidTestBlocks.h"

namespace edidTestBlocks
{
void fixChecksum (std::vector<uint8_t>& block)
{
    unsigned sum = 0;
    for (size_t i = 0; i < 127; ++i)
        sum += block[i];
    block[127] = (uint8_t) (256 - sum % 256);
}

std::vector<uint8_t> makeBaseBlock (const std::string& name, uint16_t pixelClock)
{
    std::vector<uint8_t> b (128, 0);
    const uint8_t header[] = { 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00 };
    std::copy (std::begin (header), std::end (header), b.begin());
    b[8] = 0x59; // "VMR"
    b[9] = 0xB2;
    b[10] = 0x01;
    b[16] = 1;
    b[17] = 30;
    b[18] = 1;
    b[19] = 3;
    b[20] = 0x80;
    b[21] = 53;
    b[22] = 30;
    b[23] = 120;
    b[24] = 0x0A;
    const uint8_t chromaticity[] = { 0xEE, 0x91, 0xA3, 0x54, 0x4C, 0x99, 0x26, 0x0F, 0x50, 0x54 };
    std::copy (std::begin (chromaticity), std::end (chromaticity), b.begin() + 25);
    b[35] = 0x21;
    b[36] = 0x08;
    for (size_t i = 38; i < 54; ++i)
        b[i] = 0x01;
    const uint8_t timing[] = { (uint8_t) (pixelClock & 0xFF), (uint8_t) (pixelClock >> 8), 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
                               0x2C, 0x45, 0x00, 0x0F, 0x28, 0x21, 0x00, 0x00, 0x1E };
    std::copy (std::begin (timing), std::end (timing), b.begin() + 54);
    size_t slot = 72;
    if (! name.empty())
    {
        b[slot + 3] = 0xFC;
        for (size_t i = 0; i < 13; ++i)
            b[slot + 5 + i] = i < name.size() ? (uint8_t) name[i] : i == name.size() ? 0x0A
                                                                                     : 0x20;
        slot += 18;
    }
    const uint8_t range[] = { 0x00, 0x00, 0x00, 0xFD, 0x00, 0x38, 0x4C, 0x1E, 0x53, 0x11, 0x00, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20 };
    std::copy (std::begin (range), std::end (range), b.begin() + (std::ptrdiff_t) slot);
    slot += 18;
    for (; slot < 126; slot += 18)
        b[slot + 3] = 0x10; // dummy descriptor
    fixChecksum (b);
    return b;
}

} // namespace edidTestBlocks
