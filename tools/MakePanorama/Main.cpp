// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// MakePanorama <output.hdr> [width]: synthesises the standard pack's sky panorama, an
// equirectangular picture (width × width/2, 2048 × 1024 by default) in Radiance RGBE format:
// a sky from a pale horizon to a deep blue zenith with a sun well above the horizon, over a dark
// ground. Columns run with the angle about the vertical axis (+X at the centre, +Z at three
// quarters), rows from straight up (top) to straight down, as the equirectangular map reads them.

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr double pi = 3.14159265358979323846;

struct Rgb
{
    double r, g, b;
};

Rgb mix (const Rgb& a, const Rgb& b, double t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

double smoothStep (double edge0, double edge1, double x)
{
    const double t = std::clamp ((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

/** The radiance arriving from direction (x, y, z), y up. */
Rgb radiance (double x, double y, double z)
{
    const Rgb horizon { 1.05, 1.0, 0.95 }, zenith { 0.18, 0.34, 0.78 }, ground { 0.16, 0.14, 0.10 }, groundFar { 0.30, 0.28, 0.22 };
    // The sun: 40 degrees up, towards -Z turned a little towards +X.
    const double sunElevation = 40.0 * pi / 180.0, sunAzimuth = -0.6 * pi;
    const double sx = std::cos (sunElevation) * std::cos (sunAzimuth), sy = std::sin (sunElevation), sz = std::cos (sunElevation) * std::sin (sunAzimuth);
    const double cosSun = x * sx + y * sy + z * sz;

    const double up = std::max (y, 0.0);
    Rgb sky = mix (horizon, zenith, std::pow (up, 0.45));
    // The sun's disc (about half a degree across) and its glow.
    const double disc = smoothStep (std::cos (0.3 * pi / 180.0), std::cos (0.2 * pi / 180.0), cosSun) * 2000.0;
    const double glow = 0.6 * std::pow (std::max (cosSun, 0.0), 64.0) + 0.15 * std::pow (std::max (cosSun, 0.0), 4.0);
    sky = { sky.r + disc + glow, sky.g + disc * 0.95 + glow * 0.9, sky.b + disc * 0.85 + glow * 0.7 };

    const double down = std::max (-y, 0.0);
    const Rgb earth = mix (groundFar, ground, std::pow (down, 0.5));
    // Half a degree of haze blends the horizon.
    return mix (earth, sky, smoothStep (-0.01, 0.01, y));
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::fprintf (stderr, "usage: MakePanorama <output.hdr> [width]\n");
        return 2;
    }
    const int width = argc == 3 ? std::atoi (argv[2]) : 2048;
    if (width < 8 || width > 16384 || width % 2 != 0)
    {
        std::fprintf (stderr, "MakePanorama: the width must be even, from 8 to 16384\n");
        return 2;
    }
    const int height = width / 2;

    FreeImage_Initialise (FALSE);
    FIBITMAP* bitmap = FreeImage_AllocateT (FIT_RGBF, width, height);
    if (bitmap == nullptr)
    {
        std::fprintf (stderr, "MakePanorama: could not allocate %d x %d pixels\n", width, height);
        FreeImage_DeInitialise();
        return 1;
    }
    for (int row = 0; row < height; ++row)
    {
        // FreeImage keeps the bottom row first.
        auto* pixels = reinterpret_cast<FIRGBF*> (FreeImage_GetScanLine (bitmap, height - 1 - row));
        const double v = (row + 0.5) / height, polar = v * pi;
        for (int column = 0; column < width; ++column)
        {
            const double u = (column + 0.5) / width, azimuth = (2.0 * u - 1.0) * pi;
            const Rgb c = radiance (std::sin (polar) * std::cos (azimuth), std::cos (polar), std::sin (polar) * std::sin (azimuth));
            pixels[column] = { (float) c.r, (float) c.g, (float) c.b };
        }
    }
    const bool saved = FreeImage_Save (FIF_HDR, bitmap, argv[1], 0) == TRUE;
    FreeImage_Unload (bitmap);
    FreeImage_DeInitialise();
    if (! saved)
    {
        std::fprintf (stderr, "MakePanorama: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
