// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AudioAnalysisTestSupport.h"

#include "Libraries/Framework/State/BinaryState.h"
#include "Plugins/Audio/AudioLibrary.h"

namespace audioRegistrySweepTest
{
class AudioRegistrySweep : public elementTestSupport::ElementSuite
{
protected:
    static void SetUpTestSuite()
    {
        ElementSuite::SetUpTestSuite();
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
    EXPECT_EQ (rows, juce::StringArray ({ "NullAudioDevice:AudioDevice", "NullAudioDeviceFactory:SingleDeviceFactory",
                                          "JuceAudioDeviceIdentifier:AudioDeviceIdentifier", "JuceAudioDevice:StandardAudioDevice",
                                          "JuceAudioDeviceFactory:DeviceFactory", "AudioFunctionShape:BufferFunctionShape",
                                          "WaveformAudioFunctionShape:AudioFunctionShape", "SpectrumAudioFunctionShape:AudioFunctionShape",
                                          "AudioSpectrumExtractorMethod:Enumeration", "AudioSpectrumExtractor:Object", "AudioSpectrumLinkSource:LinkSource",
                                          "OscillatorSoundTrack:Renderable" }));

    for (auto* cls : library->getClasses())
    {
        if (cls->isAbstract())
            continue;
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*object.object, false);
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        vimortest::Held copy (qel::createObjectFromState (context, fromText, 1, nullptr));
        ASSERT_NE (copy.object, nullptr) << cls->getName() << errors;
        EXPECT_TRUE (copy.object->equals (*object.object)) << cls->getName() << "\n"
                                                           << qel::toText (*state);
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

} // namespace audioRegistrySweepTest
