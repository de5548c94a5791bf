// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Test entry: JUCE's leak detectors and singletons need the library initialised around the run.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <string>

namespace
{
/** Without DISPLAY, JUCE's window system (made by the first mouse cursor) connects to ":0.0": a
    guessed display, often another test's private Xvfb, whose end then kills this program at exit
    ("XIO: fatal IO error"). It is made here under a name that cannot connect, so it stays without
    display for the whole run; DISPLAY is left as it was. */
void keepJuceOffGuessedDisplays()
{
    const char* display = std::getenv ("DISPLAY");
    if (display != nullptr && *display != 0)
        return;
    const bool wasSet = display != nullptr;
    setenv ("DISPLAY", "no-display", 1); // no colon: not a display name, refused without a connection
    {
        juce::MouseCursor cursor (juce::MouseCursor::WaitCursor);
    }
    if (wasSet)
        setenv ("DISPLAY", "", 1);
    else
        unsetenv ("DISPLAY");
}
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    keepJuceOffGuessedDisplays();
    return RUN_ALL_TESTS();
}
