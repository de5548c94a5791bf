// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/OggFileFormat.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Plugins/Miscellaneous/Demoscene/MusicBuffer.h"
#include "Plugins/Miscellaneous/Demoscene/MusicFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace vimor
{
// Turns an Ogg file's stream into a MusicBuffer that holds the decoded frames in memory.
// loadFileContent parses the stream, reads the samples in one go, passes rate and frame count to
// the MusicFile and starts the analysis last. Failures up to the size check return null with a
// reported error.
const char* const* OggFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "ogg", nullptr };
    return extensions;
}

bool OggFileFormat::canLoad (FileLoadContext& context) const
{
    return context.getInputStream() != nullptr;
}

qel::Object* OggFileFormat::loadFileContent (FileLoadContext& context) const
{
    auto& messages = context.getExecutionContext();
    auto* stream = context.getInputStream();
    if (stream == nullptr)
    {
        messages.error ("Could not retrive file stream");
        return nullptr;
    }

    juce::OggVorbisAudioFormat format;
    // Large reads: the whole file usually fits the read-ahead buffer.
    auto* buffered = new juce::BufferedInputStream (stream, 52920000, false);
    // The reader owns buffered, but buffered does not own stream (the false above), so destroying
    // the reader leaves the context's stream alone. On a failed parse JUCE deletes buffered
    // itself.
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (buffered, true));
    if (reader == nullptr)
    {
        messages.error ("Could not parse ogg file");
        return nullptr;
    }
    // AudioBuffer counts frames in int, so a longer file is refused before the cast below could
    // overflow.
    if (reader->lengthInSamples > std::numeric_limits<int>::max() || reader->numChannels > 1024)
    {
        messages.error ("Ogg file too long: " + juce::String (reader->lengthInSamples) + " frames");
        return nullptr;
    }

    const int frames = (int) juce::jmax<juce::int64> (0, reader->lengthInSamples);
    auto samples = std::make_shared<juce::AudioBuffer<float>> ((int) reader->numChannels, frames);
    reader->read (samples.get(), 0, frames, 0, true, true);

    auto* buffer = new MusicBuffer();
    buffer->setSamples (std::move (samples), reader->sampleRate);
    if (auto* musicFile = qel::dynamicCast<MusicFile> (&context.file))
        musicFile->setDecodedFormat (reader->sampleRate, frames);
    reader.reset();

    juce::String error;
    // A failed analysis is reported, but the buffer is still returned with its samples.
    if (! buffer->startAnalysis (error))
        messages.error (error);
    return buffer;
}

} // namespace vimor
