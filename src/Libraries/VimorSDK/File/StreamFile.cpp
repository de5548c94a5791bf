// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/StreamFile.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"

#include <juce_graphics/juce_graphics.h>

namespace vimor
{
namespace streamFileHelpers
{
// Describes the streams of sound and movie files and judges whether such a file suits playback.
// The stream objects hold the stored values; StreamFile turns them into a summary and a readable
// text, while AudioFile and VideoFile check the extension, and VideoFile also checks the streams
// themselves. Durations come from a count divided by the rate computed here, which is 0 for a zero
// denominator, so callers test the rate before dividing. The checks return true without a
// complaint and otherwise put the reason in message.
float getRate (const qel::Rational& rate)
{
    return rate.getDenominator() == 0 ? 0.0f : (float) rate.getNumerator() / (float) rate.getDenominator();
}

// Writes a bold label, a plain value and the line end. Lines with a unit after the value are put
// together by the caller instead.
void appendLine (juce::AttributedString& text, const juce::String& label, const juce::String& value)
{
    text.append (label, juce::Font (12.0f, juce::Font::bold));
    text.append (value, juce::Font (12.0f));
    text.append ("\n");
}
} // namespace streamFileHelpers

void VideoStreamInformations::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoStreamInformations::codec, "String", "codec");
    c.variable (&VideoStreamInformations::resolution, "PixelSize", "resolution");
    c.variable (&VideoStreamInformations::numFrames, "PositiveInteger", "numFrames");
    // The default text repeats the 50/1 that the constructor gives timeBase, so both must be
    // changed together.
    c.variable (&VideoStreamInformations::timeBase, "VideoTimeBase", "timeBase", { { "default", "{p=50,q=1}" } });
    c.variable (&VideoStreamInformations::pixelFormat, "PixelFormat", "pixelFormat");
    c.variable (&VideoStreamInformations::chunkCount, "PositiveInteger", "chunkCount");
}

VideoStreamInformations::VideoStreamInformations() : timeBase (50, 1)
{
    qel::parentDeclaredMembers (*this);
}

void AudioStreamInformations::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AudioStreamInformations::codec, "String", "codec");
    c.variable (&AudioStreamInformations::numChannels, "PositiveInteger", "numChannels");
    c.variable (&AudioStreamInformations::numSamples, "PositiveInteger", "numSamples");
    c.variable (&AudioStreamInformations::numSamplesPerFrame, "PositiveInteger", "numSamplesPerFrame");
    // Must match the 44100/1 set in the constructor below.
    c.variable (&AudioStreamInformations::timeBase, "Rational", "timeBase", { { "default", "{p=44100,q=1}" } });
}

AudioStreamInformations::AudioStreamInformations() : timeBase (44100, 1)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void StreamFile::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&StreamFile::videoStreams, "OwnedVector(VideoStreamInformations)", "videoStreams");
    c.readOnlyVariable (&StreamFile::audioStreams, "OwnedVector(AudioStreamInformations)", "audioStreams");
}

StreamFile::StreamFile()
{
    qel::parentDeclaredMembers (*this);
}

StreamFile::StreamFile (const juce::File& path) : DataFile (path)
{
    qel::parentDeclaredMembers (*this);
}

// The vectors themselves are declared as dependencies, after those of the base class, and not the
// single streams in them.
void StreamFile::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    DataFile::declareVariableDependencies (declarator);
    declarator.declareDependency (&videoStreams);
    declarator.declareDependency (&audioStreams);
}

// The summary receives pointers into the first stream, not copies, so they hold only as long as
// that stream exists. Audio is looked at only when there is no video, and fields that a branch
// does not set keep the value they came with.
void StreamFile::collectSummaryVariables (FileSummary& summary)
{
    if (videoStreams.size() > 0)
    {
        auto& stream = *videoStreams.get (0);
        summary.codec = &stream.codec;
        summary.firstDimension = stream.resolution.getVariable (0);
        summary.secondDimension = stream.resolution.getVariable (1);
        summary.timeBase = &stream.timeBase;
        summary.pixelFormat = &stream.pixelFormat;
        // The test is a case-sensitive prefix, so "Hap", "HapQ" and "Hap Alpha" pass on their
        // count. For others, such as "prores", -1 cannot be mistaken for a real count of 0.
        summary.chunkCount = stream.codec.getValue().startsWith ("Hap") ? (std::int32_t) stream.chunkCount.getValue() : -1;
        const auto rate = streamFileHelpers::getRate (stream.timeBase);
        // 250 frames at 50/1 give 5.0 seconds; a rate of 0 gives 0.0 instead of a division by
        // zero.
        summary.duration = rate != 0.0f ? (double) ((float) stream.numFrames.getValue() / rate) : 0.0;
    }
    else if (audioStreams.size() > 0)
    {
        auto& stream = *audioStreams.get (0);
        summary.codec = &stream.codec;
        // For sound the first dimension is the channel count; the second dimension, pixel format
        // and chunk count are left alone.
        summary.firstDimension = &stream.numChannels;
        summary.timeBase = &stream.timeBase;
        const auto rate = streamFileHelpers::getRate (stream.timeBase);
        // The sample count is not divided by the channels, so it has to be a count per channel:
        // 88200 at 44100/1 give 2.0 seconds whether mono or stereo.
        summary.duration = rate != 0.0f ? (double) ((float) stream.numSamples.getValue() / rate) : 0.0;
    }
}

// Lists all streams, unlike the summary, which uses just the first. Numbering starts at 1 for each
// kind, so the first audio stream is number 1 even after several video streams.
juce::AttributedString StreamFile::getInformationText() const
{
    using streamFileHelpers::appendLine;
    auto text = DataFile::getInformationText();
    for (int i = 0; i < videoStreams.size(); ++i)
    {
        const auto& stream = *videoStreams.get (i);
        const auto rate = streamFileHelpers::getRate (stream.timeBase);
        text.append ("Video Stream " + juce::String (i + 1), juce::Font (13.0f, juce::Font::bold));
        text.append ("\n");
        appendLine (text, "-> Codec: ", stream.codec.getValue());
        appendLine (text, "-> Resolution: ", juce::String (stream.resolution.getWidth()) + "x" + juce::String (stream.resolution.getHeight()));
        // 125 frames at 50/1 appear as "2.50 (125 frames)". A rate of 0 shows a length of 0.00
        // while the frame count is still printed.
        const auto seconds = rate > 0.0f ? (float) stream.numFrames.getValue() / rate : 0.0f;
        text.append ("-> Length: ", juce::Font (12.0f, juce::Font::bold));
        text.append (juce::String (seconds, 2) + " (" + juce::String (stream.numFrames.getValue()) + " frames)\n", juce::Font (12.0f));
        text.append ("-> Time Base: ", juce::Font (12.0f, juce::Font::bold));
        text.append (juce::String (rate) + " fps\n", juce::Font (12.0f));
        appendLine (text, "-> Chunk Count: ", juce::String (stream.chunkCount.getValue()));
    }
    // Added even when the file has no streams of either kind, so the text then ends with this
    // empty line.
    text.append ("\n");
    for (int i = 0; i < audioStreams.size(); ++i)
    {
        const auto& stream = *audioStreams.get (i);
        const auto rate = streamFileHelpers::getRate (stream.timeBase);
        text.append ("Audio Stream " + juce::String (i + 1), juce::Font (13.0f, juce::Font::bold));
        text.append ("\n");
        appendLine (text, "-> Codec: ", stream.codec.getValue());
        appendLine (text, "-> Channels: ", juce::String (stream.numChannels.getValue()));
        // 22050 samples at 44100/1 appear as "0.50 (22050 samples)".
        const auto seconds = rate > 0.0f ? (float) stream.numSamples.getValue() / rate : 0.0f;
        text.append ("-> Length: ", juce::Font (12.0f, juce::Font::bold));
        text.append (juce::String (seconds, 2) + " (" + juce::String (stream.numSamples.getValue()) + " samples)\n", juce::Font (12.0f));
        text.append ("-> Sample Rate: ", juce::Font (12.0f, juce::Font::bold));
        text.append (juce::String (rate) + " Hz\n", juce::Font (12.0f));
    }
    return text;
}

//==============================================================================
void AudioFile::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("fileContent", "AudioVideoStreamFactory");
}

AudioFile::AudioFile() = default;

AudioFile::AudioFile (const juce::File& path) : StreamFile (path) {}

bool AudioFile::checkFormatSupport (juce::String& message)
{
    // This is a list of refusals: an extension that is not named here passes, known or not. The
    // comparison is case-sensitive, hence the lower-case extension.
    if (! juce::StringArray { "flac", "ac3", "mp3" }.contains (getLowerCaseExtension()))
        return true;
    message = "Only wav, aif and aiff are officially supported in vimor";
    return false;
}

//==============================================================================
void VideoFile::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("fileContent", "AudioVideoStreamFactory");
}

VideoFile::VideoFile() = default;

VideoFile::VideoFile (const juce::File& path) : StreamFile (path) {}

// Judges by the extension alone, so "mov" passes whatever codec is inside; the codec is examined
// in checkRecommendations.
bool VideoFile::checkFormatSupport (juce::String& message)
{
    static const juce::StringArray unsupported { "avi", "mpg", "mpeg", "wmv", "asf", "divx", "m2v", "mp4", "m2ts", "imagesequence" };
    if (! unsupported.contains (getLowerCaseExtension()))
        return true;
    message = "The only codecs that are supported officially by vimor are: HAP, HAP Alpha, Hap Q and ProRes.";
    return false;
}

bool VideoFile::checkReadable (juce::String& message)
{
    // Has to come first, since the resolution below is read from stream 0 without another test.
    if (videoStreams.size() == 0)
    {
        message = "No meta-data could be read, vimor probably can't read the file.";
        return false;
    }
    // Only the first video stream is measured; a zero size in a later one goes unnoticed here.
    const auto& resolution = videoStreams.get (0)->resolution;
    if (resolution.getWidth() == 0 || resolution.getHeight() == 0)
    {
        message = "The resolution is 0, vimor probably can't read the file.";
        return false;
    }
    return true;
}

// Stops at the first video stream that fails, so message speaks of that one. Audio is considered
// last, once all video streams have passed.
bool VideoFile::checkRecommendations (juce::String& message)
{
    const int numCores = juce::SystemStats::getNumCpus();
    for (int i = 0; i < videoStreams.size(); ++i)
    {
        const auto& stream = *videoStreams.get (i);
        const auto codec = stream.codec.getValue();
        // The names must match exactly, including case, which is stricter than the prefix test in
        // collectSummaryVariables.
        if (codec != "Hap" && codec != "HapQ" && codec != "Hap Alpha" && codec != "prores")
        {
            message = "The only codecs that are supported officially by vimor are: HAP, HAP Alpha, Hap Q and ProRes.";
            return false;
        }
        // The chunk and size rules concern Hap, so a ProRes stream is done here, but later streams
        // and the audio test still follow.
        if (codec == "prores")
            continue;

        bool passes = true;
        // Integer division rounds down: 12 cores ask for at least 6 chunks, 7 cores for 3, and a
        // single core for 0, which any count meets.
        if (stream.chunkCount.getValue() < numCores / 2)
        {
            message = "For best HAP performances we recommand to use number of chunks equal to half (or more) number cores (You have actually " + juce::String (numCores) + " cores).\n";
            passes = false;
        }
        if (stream.resolution.getWidth() % 4 != 0 || stream.resolution.getHeight() % 4 != 0)
        {
            // Appended, so a stream that fails both tests yields two lines. A width of 1366 leaves
            // 2 and fails, while 1920 by 1080 passes.
            message += "For best HAP performances the resolution must be a multiple of 4.\n";
            passes = false;
        }
        // Waits until both tests have run, so that neither hint hides the other.
        if (! passes)
            return false;
    }
    if (audioStreams.size() > 0)
    {
        message = "The support of video files with audio streams is experimental.";
        return false;
    }
    return true;
}

// Includes flac, ac3 and mp3, which AudioFile::checkFormatSupport refuses: being listed as audio
// is not the same as being officially supported. The reference stays valid because the list is
// static.
const juce::StringArray& getAudioFileExtensions()
{
    static const juce::StringArray extensions { "wav", "aif", "aiff", "flac", "ac3", "mp3" };
    return extensions;
}

} // namespace vimor
