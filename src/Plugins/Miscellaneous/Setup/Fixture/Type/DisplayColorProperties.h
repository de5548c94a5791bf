// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

#include <cstdint>

namespace graphics
{
class PixelFormat;
}

namespace vimor
{
/** The byte layout of one pixel on the wire; the values match the first seven pixel colour spaces. */
class DisplayColorFormat : public qel::Enumeration
{
    QEL_OBJECT (DisplayColorFormat, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        grayscale,
        grayscaleAndAlpha,
        rgb,
        bgr,
        rgba,
        bgra,
        argb
    };
    /** rgb. */
    DisplayColorFormat() noexcept : Enumeration (staticMetaClass, rgb) {}
    /** Adds the seven values. */
    static void addValues (qel::EnumerationClass& cls);

    /** Bytes per pixel of a format value (1 to 4); a value outside 0 to 6 counts as grayscale. */
    static int getPixelSize (std::int64_t format) noexcept;
    /** The pixel format of a format value: its colour space, no flags, one byte per component. */
    static graphics::PixelFormat getPixelFormat (std::int64_t format);
};

/** A pixel's luminance, (G × 0.587 + R × 0.299) + B × 0.114 in single precision, truncated. */
inline std::uint8_t computeDmxLuminance (const std::uint8_t* rgba) noexcept
{
    return (std::uint8_t) ((float) rgba[1] * 0.587f + (float) rgba[0] * 0.299f + (float) rgba[2] * 0.114f);
}

/** Writes one pixel of a format from an R, G, B, A source into out. */
using DmxPixelWriter = void (*) (const std::uint8_t* rgba, std::uint8_t* out);

/** The writer of a format value; null outside 0 to 6. */
DmxPixelWriter getDmxPixelWriter (std::int64_t format) noexcept;

/** The wire format of a display fixture's pixels: layout, gamma and an optional white byte. */
class DisplayColorProperties : public qel::Object
{
    /** Declares format, gamma and enableWhiteChannel. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DisplayColorProperties, qel::Object);
    /** rgb, gamma 2.2, no white. */
    DisplayColorProperties();

    /** The format's pixel size, plus 1 with the white channel. */
    int getDmxPixelSize() const noexcept;

    /** The byte layout. */
    DisplayColorFormat format;
    /** The fixture's own gamma. */
    graphics::GammaValue gamma;
    /** A white byte follows each pixel's colour bytes. */
    qel::Boolean enableWhiteChannel;
};

} // namespace vimor
