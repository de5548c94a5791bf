// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The image writers: JPEG, PNG and Targa through FreeImage, with their option enumerations.
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/File/FileExporters.h"

namespace vimor
{
/**
    Writes a colour buffer through FreeImage into a stream. The buffer must already be in the
    writer's getPixelFormat (8, 24 or 32 bits per pixel); its bytes are copied as they are, rows
    turned bottom-up for FreeImage unless the buffer's format has the flag "V".

    @code
    auto writer = std::unique_ptr<qel::Object> (qel::findClassByName ("PngFreeImageFileExporter")->createObject (nullptr));
    auto& png = dynamic_cast<vimor::ImageFileExporter&> (*writer);
    juce::String error;
    if (! png.saveImage (buffer, stream, error))   // buffer in png.getPixelFormat()
        report (error);                            // "unsupported image format", …
    @endcode

    Files on disk are written through the project's safe file replacement by the caller; the writer
    only sees the stream. A stream that refuses a write makes the save fail, whatever FreeImage says.
*/
class FreeImageFileExporter : public ImageFileExporter
{
    QEL_OBJECT (FreeImageFileExporter, ImageFileExporter)

public:
    /** bgra with alpha, else bgr; int8; flag "V"; uncompressed. */
    graphics::PixelFormat getPixelFormat() const override;
    /** Writes image to stream; false with "unsupported image format", "Could not access to image
        pixels" or "Could not save image pixels" in error. The buffer is unlocked on every path. */
    bool saveImage (const graphics::Color2dBuffer& image, juce::OutputStream& stream, juce::String& error) override;

    /** FreeImage's format code. */
    virtual int getFreeImageFormat() const = 0;
    /** Whether the writer asks for an alpha channel. */
    virtual bool hasAlpha() const = 0;
    /** FreeImage's save flags. */
    virtual int getSaveFlags() const = 0;

protected:
    /** For the writers. */
    FreeImageFileExporter() = default;
};

/** JPEG chroma sub-sampling. */
class JpegSubSampling : public qel::Enumeration
{
    QEL_OBJECT (JpegSubSampling, qel::Enumeration)

public:
    /** The values, in declaration order. */
    enum Value
    {
        subSampling411,
        subSampling420,
        subSampling422,
        subSampling444
    };
    /** subSampling411. */
    JpegSubSampling() noexcept : Enumeration (staticMetaClass, subSampling411) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the four values. */
    static void addValues (qel::EnumerationClass& cls);
};

/** JPEG quality steps. */
class JpegQuality : public qel::Enumeration
{
    QEL_OBJECT (JpegQuality, qel::Enumeration)

public:
    /** The values, in declaration order. */
    enum Value
    {
        qualitySuperb,
        qualityGood,
        qualityNormal,
        qualityAverage,
        qualityBad
    };
    /** qualitySuperb. */
    JpegQuality() noexcept : Enumeration (staticMetaClass, qualitySuperb) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the five values with their "us-en" labels ("Superb 100%" …). */
    static void addValues (qel::EnumerationClass& cls);
};

/** PNG compression levels. */
class PngCompression : public qel::Enumeration
{
    QEL_OBJECT (PngCompression, qel::Enumeration)

public:
    /** The values, in declaration order. */
    enum Value
    {
        compressionBestSpeed,
        compressionNormal,
        compressionBestSize,
        compressionNone
    };
    /** compressionBestSpeed. */
    PngCompression() noexcept : Enumeration (staticMetaClass, compressionBestSpeed) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the four values. */
    static void addValues (qel::EnumerationClass& cls);
};

/** Writes ".jpg" files, without alpha. */
class JpegFreeImageFileExporter : public FreeImageFileExporter
{
    /** Declares quality, subSampling, progressive, optimize, baseLine. */
    VIMOR_OBJECT_DECLARING_VARIABLES (JpegFreeImageFileExporter, FreeImageFileExporter);
    /** Member defaults only (superb, 4:1:1, no flags); the meta-class applies the declared ones. */
    JpegFreeImageFileExporter();

    /** ".jpg". */
    juce::String getFileExtension() const override;
    /** 2. */
    int getFreeImageFormat() const override;
    /** False. */
    bool hasAlpha() const override;
    /** Quality, sub-sampling, progressive, optimise and baseline bits. */
    int getSaveFlags() const override;

    /** The quality step. */
    JpegQuality quality;
    /** The chroma sub-sampling. */
    JpegSubSampling subSampling;
    /** Progressive scans. */
    qel::Boolean progressive;
    /** Optimal Huffman tables. */
    qel::Boolean optimize;
    /** No metadata or extra markers. */
    qel::Boolean baseLine;
};

/** Writes ".png" files, with or without alpha. */
class PngFreeImageFileExporter : public FreeImageFileExporter
{
    /** Declares compression, exportAlpha, interlaced. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PngFreeImageFileExporter, FreeImageFileExporter);
    /** Member defaults only. */
    PngFreeImageFileExporter();

    /** ".png". */
    juce::String getFileExtension() const override;
    /** 13. */
    int getFreeImageFormat() const override;
    /** exportAlpha. */
    bool hasAlpha() const override;
    /** The compression level, plus interlacing. */
    int getSaveFlags() const override;

    /** The zlib level. */
    PngCompression compression;
    /** Whether the file keeps an alpha channel. */
    qel::Boolean exportAlpha;
    /** Adam7 interlacing. */
    qel::Boolean interlaced;
};

/** Writes ".tga" files, with or without alpha, optionally run-length encoded. */
class TargaFreeImageFileExporter : public FreeImageFileExporter
{
    /** Declares exportAlpha, compressed. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TargaFreeImageFileExporter, FreeImageFileExporter);
    /** Member defaults only. */
    TargaFreeImageFileExporter();

    /** ".tga". */
    juce::String getFileExtension() const override;
    /** 17. */
    int getFreeImageFormat() const override;
    /** exportAlpha. */
    bool hasAlpha() const override;
    /** 2 (run-length encoding) when compressed, else 0. */
    int getSaveFlags() const override;

    /** Whether the file keeps an alpha channel. */
    qel::Boolean exportAlpha;
    /** Run-length encoding. */
    qel::Boolean compressed;
};

} // namespace vimor
