// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes as a music file's ".ogg" through the Ogg file format, from a file
// as the player reads it. Nothing crashes; a decoded buffer holds every frame it counts.
#include "DemosceneTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const juce::File file = [] {
        demosceneTestSupport::ensureDemosceneClasses();
        auto folder = juce::File ("/dev/shm").isDirectory() ? juce::File ("/dev/shm") : juce::File::getSpecialLocation (juce::File::tempDirectory);
        return folder.getChildFile ("FuzzOggFile-" + juce::Uuid().toString() + ".ogg");
    }();
    if (size > (1 << 20) || ! file.replaceWithData (data, size))
        return 0;
    auto* music = new vimor::MusicFile (file);
    music->addReference();
    juce::String errors;
    if (std::unique_ptr<vimor::MusicBuffer> buffer (demosceneTestSupport::decode (*music, errors)); buffer != nullptr)
    {
        volatile float sum = 0.0f;
        for (int channel = 0; channel < buffer->getNumChannels(); ++channel)
            if (buffer->getNumFrames() > 0)
                sum = sum + buffer->getSamples()->getSample (channel, buffer->getNumFrames() - 1);
    }
    music->releaseReference();
    return 0;
}
