// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include <gtest/gtest.h>
#include <FreeImage.h>

#include <cstring>
#include <vector>

namespace freeImageTest
{
TEST (FreeImage, PngEncodedAndDecodedInMemoryKeepsEveryPixel)
{
    FreeImage_Initialise();
    constexpr int width = 17, height = 9;
    FIBITMAP* source = FreeImage_Allocate (width, height, 32);
    ASSERT_NE (source, nullptr);
    for (int y = 0; y < height; ++y)
    {
        auto* line = FreeImage_GetScanLine (source, y);
        for (int x = 0; x < width; ++x)
        {
            line[x * 4 + FI_RGBA_RED] = (BYTE) (x * 15);
            line[x * 4 + FI_RGBA_GREEN] = (BYTE) (y * 28);
            line[x * 4 + FI_RGBA_BLUE] = (BYTE) ((x * y) & 0xff);
            line[x * 4 + FI_RGBA_ALPHA] = (BYTE) (255 - x);
        }
    }

    FIMEMORY* memory = FreeImage_OpenMemory();
    ASSERT_TRUE (FreeImage_SaveToMemory (FIF_PNG, source, memory, PNG_DEFAULT));
    BYTE* data = nullptr;
    DWORD size = 0;
    ASSERT_TRUE (FreeImage_AcquireMemory (memory, &data, &size));
    ASSERT_GT (size, 8u);
    EXPECT_EQ (std::memcmp (data, "\x89PNG", 4), 0);

    FIMEMORY* input = FreeImage_OpenMemory (data, size);
    EXPECT_EQ (FreeImage_GetFileTypeFromMemory (input, 0), FIF_PNG);
    FIBITMAP* decoded = FreeImage_LoadFromMemory (FIF_PNG, input, PNG_DEFAULT);
    ASSERT_NE (decoded, nullptr);
    ASSERT_EQ ((int) FreeImage_GetWidth (decoded), width);
    ASSERT_EQ ((int) FreeImage_GetHeight (decoded), height);
    ASSERT_EQ (FreeImage_GetBPP (decoded), 32u);
    for (int y = 0; y < height; ++y)
        EXPECT_EQ (std::memcmp (FreeImage_GetScanLine (decoded, y), FreeImage_GetScanLine (source, y), width * 4), 0) << "line " << y;

    FreeImage_Unload (decoded);
    FreeImage_CloseMemory (input);
    FreeImage_CloseMemory (memory);
    FreeImage_Unload (source);
    FreeImage_DeInitialise();
}
} // namespace freeImageTest
