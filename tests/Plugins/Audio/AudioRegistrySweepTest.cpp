// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AudioAnalysisTestSupport.h"

#include "Libraries/Framework/State/BinaryState.h"
#include "Plugins/Audio/AudioLibrary.h"
#include "Support/RegistrySweep.h"

namespace audioRegistrySweepTest
{
// Checks the registered classes of the audio library as a whole, using the class registry rather
// than any single device, function or layer.
class AudioRegistrySweep : public elementTestSupport::ElementSuite
{
protected:
    static void SetUpTestSuite()
    {
        ElementSuite::SetUpTestSuite();
        // The link, function and layer classes must be declared before the audio library, or the
        // base class lookups in the test would have nothing to resolve to.
        audioAnalysisTestSupport::ensureAudioAnalysisClasses();
    }
};

TEST_F (AudioRegistrySweep, TheLibraryDeclaresItsClassesInOrderAndEachSurvivesTextAndBinary)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("Audio");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getDescription(), "Audio device plugin");
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName());
    // The comparison covers names, base classes and order, so adding, moving or re-basing a class
    // in the library means changing this list as well.
    EXPECT_EQ (rows, juce::StringArray ({ "NullAudioDevice:AudioDevice", "NullAudioDeviceFactory:SingleDeviceFactory",
                                          "JuceAudioDeviceIdentifier:AudioDeviceIdentifier", "JuceAudioDevice:StandardAudioDevice",
                                          "JuceAudioDeviceFactory:DeviceFactory", "AudioFunctionShape:BufferFunctionShape",
                                          "WaveformAudioFunctionShape:AudioFunctionShape", "SpectrumAudioFunctionShape:AudioFunctionShape",
                                          "AudioSpectrumExtractorMethod:Enumeration", "AudioSpectrumExtractor:Object", "AudioSpectrumLinkSource:LinkSource",
                                          "OscillatorSoundTrack:Renderable" }));

    // Only the match rule is set: an object read back must equal the one written. The binary
    // option keeps its default, unlike in the clock library's sweep, which turns it off.
    testSupport::sweepClasses (library->getClasses(), { .match = testSupport::SweepMatch::equalObjects });
}

} // namespace audioRegistrySweepTest
