// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Test entry: JUCE's leak detectors and singletons need the library initialised around the run.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
