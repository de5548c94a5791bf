// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/Type/VideoTimeBase.h"

namespace vimor
{
/** What is known of one video stream of a movie file. */
class VideoStreamInformations : public qel::Object
{
    QEL_OBJECT (VideoStreamInformations, qel::Object)

public:
    /** Declares codec, resolution, numFrames, timeBase (default 50/1), pixelFormat and chunkCount. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Empty informations at 50 frames per second. */
    VideoStreamInformations();

    qel::StringObject codec;
    qel::PixelSize resolution;
    qel::PositiveInteger numFrames;
    VideoTimeBase timeBase;
    graphics::PixelFormat pixelFormat;
    qel::PositiveInteger chunkCount;
};

/** What is known of one audio stream of a sound or movie file. */
class AudioStreamInformations : public qel::Object
{
    QEL_OBJECT (AudioStreamInformations, qel::Object)

public:
    /** Declares codec, numChannels, numSamples, numSamplesPerFrame and timeBase (default 44100/1). */
    static void declareVariables (qel::DeclarationContext& c);
    /** Empty informations at 44100 samples per second. */
    AudioStreamInformations();

    qel::StringObject codec;
    qel::PositiveInteger numChannels;
    qel::PositiveInteger numSamples;
    qel::PositiveInteger numSamplesPerFrame;
    qel::Rational timeBase;
};

/** A file of audio and video streams. No decoder of the system fills the stream informations:
    they arrive with the file's stored or mirrored state. */
class StreamFile : public DataFile
{
    QEL_OBJECT (StreamFile, DataFile)

public:
    /** Declares videoStreams and audioStreams, read-only. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A stream file without path. */
    StreamFile();
    /** A stream file for path. */
    explicit StreamFile (const juce::File& path);

    /** The data file's dependencies, then videoStreams and audioStreams. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The first video stream's codec, size, time base, pixel format, chunk count (Hap codecs; -1
        for others) and duration; without video, the first audio stream's codec, channels, time
        base and duration; nothing without streams. */
    void collectSummaryVariables (FileSummary& summary) override;
    /** The data file's text, then one block per video stream and one per audio stream. */
    juce::AttributedString getInformationText() const override;

    qel::OwnedVector<VideoStreamInformations> videoStreams;
    qel::OwnedVector<AudioStreamInformations> audioStreams;
};

/** A sound file ("wav", "aif", "aiff", "flac", "ac3", "mp3"). */
class AudioFile : public StreamFile
{
    QEL_OBJECT (AudioFile, StreamFile)

public:
    /** Declares fileContent = AudioVideoStreamFactory. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A file without path. */
    AudioFile();
    /** A file for path. */
    explicit AudioFile (const juce::File& path);
    /** False with "Only wav, aif and aiff are officially supported in vimor" for flac, ac3 and mp3. */
    bool checkFormatSupport (juce::String& message) override;
};

/** A movie file. */
class VideoFile : public StreamFile
{
    QEL_OBJECT (VideoFile, StreamFile)

public:
    /** Declares fileContent = AudioVideoStreamFactory. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A file without path. */
    VideoFile();
    /** A file for path. */
    explicit VideoFile (const juce::File& path);
    /** False for the containers not supported officially. */
    bool checkFormatSupport (juce::String& message) override;
    /** False without video stream, or when the first one's width or height is 0. */
    bool checkReadable (juce::String& message) override;
    /** False for codecs other than the Hap ones and "prores", for Hap streams with too few
        chunks for this machine's cores or a size that is not a multiple of 4, and when the file
        has audio streams. */
    bool checkRecommendations (juce::String& message) override;
};

/** The audio extensions among stream files, in order: "wav", "aif", "aiff", "flac", "ac3", "mp3". */
const juce::StringArray& getAudioFileExtensions();

} // namespace vimor
