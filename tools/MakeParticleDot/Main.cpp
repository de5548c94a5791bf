// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// MakeParticleDot <output.png> [size]: writes the standard pack's default sprite, a soft white
// disc on transparency (size × size, 128 by default, RGBA 8 bits, straight alpha). The alpha falls
// from 1 at the centre to 0 at the inscribed circle as (1 - r²)², r the distance from the centre
// in radii, so the disc has no hard edge at any sprite size.

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int main (int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::fprintf (stderr, "usage: MakeParticleDot <output.png> [size]\n");
        return 2;
    }
    const int size = argc == 3 ? std::atoi (argv[2]) : 128;
    if (size < 2 || size > 4096)
    {
        std::fprintf (stderr, "MakeParticleDot: the size must be from 2 to 4096\n");
        return 2;
    }

    FreeImage_Initialise (FALSE);
    FIBITMAP* bitmap = FreeImage_Allocate (size, size, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (bitmap == nullptr)
    {
        std::fprintf (stderr, "MakeParticleDot: could not allocate %d x %d pixels\n", size, size);
        FreeImage_DeInitialise();
        return 1;
    }
    const double centre = size / 2.0;
    for (int row = 0; row < size; ++row)
    {
        auto* pixels = FreeImage_GetScanLine (bitmap, row);
        for (int column = 0; column < size; ++column)
        {
            const double x = (column + 0.5 - centre) / centre, y = (row + 0.5 - centre) / centre;
            const double falloff = std::max (0.0, 1.0 - (x * x + y * y));
            auto* pixel = pixels + 4 * column;
            pixel[FI_RGBA_RED] = pixel[FI_RGBA_GREEN] = pixel[FI_RGBA_BLUE] = 255;
            pixel[FI_RGBA_ALPHA] = (BYTE) std::lround (255.0 * falloff * falloff);
        }
    }
    const bool saved = FreeImage_Save (FIF_PNG, bitmap, argv[1], 0) == TRUE;
    FreeImage_Unload (bitmap);
    FreeImage_DeInitialise();
    if (! saved)
    {
        std::fprintf (stderr, "MakeParticleDot: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
