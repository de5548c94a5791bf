// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/NativeFile.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Type/VideoTimeBase.h"

namespace juce
{
class OutputStream;
}

namespace graphics
{
class Color2dBuffer;
}

namespace vimor
{
/** Writes images in one file format; the 2D layer component implements it (JPEG, PNG, Targa). */
class ImageFileExporter : public qel::Object
{
    QEL_OBJECT (ImageFileExporter, qel::Object)

public:
    /** The file extension written, with its dot (".jpg"). */
    virtual juce::String getFileExtension() const = 0;
    /** The layout in which images are taken. */
    virtual graphics::PixelFormat getPixelFormat() const = 0;
    /** Writes image to stream; false with error on failure. */
    virtual bool saveImage (const graphics::Color2dBuffer& image, juce::OutputStream& stream, juce::String& error) = 0;

protected:
    /** For the implementations. */
    ImageFileExporter() = default;
};

/** The declared schema of a video writer: its time base and resolution. */
class VideoExporter : public qel::Object
{
    QEL_OBJECT (VideoExporter, qel::Object)

public:
    /** Declares timeBase and resolution, both hidden. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Default values. */
    VideoExporter();

    /** The frame rate written. */
    VideoTimeBase timeBase;
    /** The frame size written. */
    qel::PixelSize resolution;
};

/** The declared schema of a video writer that takes rendered frames. */
class RasterizedVideoExporter : public VideoExporter
{
    QEL_OBJECT (RasterizedVideoExporter, VideoExporter)

public:
    /** Default values. */
    RasterizedVideoExporter();
};

/** The declared schema of an audio writer: its sample rate and channel count. */
class AudioExporter : public qel::Object
{
    QEL_OBJECT (AudioExporter, qel::Object)

public:
    /** Declares timeBase (default 48000/1) and numChannels (default 2). */
    static void declareVariables (qel::DeclarationContext& c);
    /** 48000 Hz, two channels. */
    AudioExporter();

    /** The sample rate. */
    qel::Rational timeBase;
    /** The number of channels. */
    qel::PositiveInteger numChannels;
};

/** The declared schema of a writer of audio and video into one file. */
class AVFileExporter : public qel::Object
{
    QEL_OBJECT (AVFileExporter, qel::Object)

public:
    /** Declares outputFile (hidden), audioExporter and videoExporter. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No file, no exporters. */
    AVFileExporter();
    /** Releases the exporters. */
    ~AVFileExporter() override;

    /** The file written. */
    qel::NativeFile outputFile;
    /** The audio part. */
    qel::ObjectOwnedPointer audioExporter;
    /** The video part. */
    qel::ObjectOwnedPointer videoExporter;
};

} // namespace vimor
