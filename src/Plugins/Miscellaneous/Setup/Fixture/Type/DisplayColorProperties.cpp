// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Fixture/Type/DisplayColorProperties.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/Graphics/Type/PixelFormat.h"

namespace vimor
{
// Maps a wire format value to its name, its byte count, its graphics pixel format and the function
// that writes one pixel. The writers read a source in R, G, B, A order and differ only in which
// bytes they put out and where; each writes as many bytes as getPixelSize answers for its format.
// DisplayColorProperties adds a gamma and an optional white byte to the format, and so gives the
// full size of a pixel on the wire.
void DisplayColorFormat::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("grayscale", grayscale);
    cls.addValue ("grayscaleAndAlpha", grayscaleAndAlpha);
    cls.addValue ("rgb", rgb);
    cls.addValue ("bgr", bgr);
    cls.addValue ("rgba", rgba);
    cls.addValue ("bgra", bgra);
    cls.addValue ("argb", argb);
}

// The default case serves grayscale as well as unknown values, so the size is at least 1. For an
// unknown value getDmxPixelWriter answers null, so a positive size does not prove that a writer
// exists.
int DisplayColorFormat::getPixelSize (std::int64_t format) noexcept
{
    switch (format)
    {
        case grayscaleAndAlpha: return 2;
        case rgb:
        case bgr: return 3;
        case rgba:
        case bgra:
        case argb: return 4;
        default: return 1;
    }
}

graphics::PixelFormat DisplayColorFormat::getPixelFormat (std::int64_t format)
{
    // The value is passed on directly as the colour space, so reordering the enumeration would
    // change the pixel layout.
    return graphics::PixelFormat (format, 0, 0, 0, 0);
}

namespace
{
void writeGrayscale (const std::uint8_t* p, std::uint8_t* out)
{
    // Alpha plays no part: pure red (255, 0, 0) gives 76.245, stored as 76.
    out[0] = computeDmxLuminance (p);
}
void writeGrayscaleAndAlpha (const std::uint8_t* p, std::uint8_t* out)
{
    out[0] = computeDmxLuminance (p);
    out[1] = p[3];
}
void writeRgb (const std::uint8_t* p, std::uint8_t* out)
{
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
}
void writeBgr (const std::uint8_t* p, std::uint8_t* out)
{
    out[0] = p[2];
    out[1] = p[1];
    out[2] = p[0];
}
void writeRgba (const std::uint8_t* p, std::uint8_t* out)
{
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
    out[3] = p[3];
}
void writeBgra (const std::uint8_t* p, std::uint8_t* out)
{
    out[0] = p[2];
    out[1] = p[1];
    out[2] = p[0];
    out[3] = p[3];
}
// Alpha moves to the front: the source 10, 20, 30, 40 goes out as 40, 10, 20, 30.
void writeArgb (const std::uint8_t* p, std::uint8_t* out)
{
    out[0] = p[3];
    out[1] = p[0];
    out[2] = p[1];
    out[3] = p[2];
}
} // namespace

DmxPixelWriter getDmxPixelWriter (std::int64_t format) noexcept
{
    switch (format)
    {
        case DisplayColorFormat::grayscale: return writeGrayscale;
        case DisplayColorFormat::grayscaleAndAlpha: return writeGrayscaleAndAlpha;
        case DisplayColorFormat::rgb: return writeRgb;
        case DisplayColorFormat::bgr: return writeBgr;
        case DisplayColorFormat::rgba: return writeRgba;
        case DisplayColorFormat::bgra: return writeBgra;
        case DisplayColorFormat::argb: return writeArgb;
        default: return nullptr;
    }
}

//==============================================================================
void DisplayColorProperties::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DisplayColorProperties::format, "DisplayColorFormat", "format", { { "default", "\"rgb\"" } });
    c.variable (&DisplayColorProperties::gamma, "GammaValue", "gamma", { { "default", "2.2" } });
    c.variable (&DisplayColorProperties::enableWhiteChannel, "Boolean", "enableWhiteChannel");
}

DisplayColorProperties::DisplayColorProperties()
{
    qel::parentDeclaredMembers (*this);
    // Repeats the default text of declareVariables, so the two have to change together; rgb comes
    // from the constructor of DisplayColorFormat.
    gamma.setValue (2.2, false);
}

int DisplayColorProperties::getDmxPixelSize() const noexcept
{
    // With the white channel, rgb takes 3 + 1 = 4 bytes and rgba 4 + 1 = 5.
    return DisplayColorFormat::getPixelSize (format.getValue()) + (enableWhiteChannel.getValue() ? 1 : 0);
}

} // namespace vimor
