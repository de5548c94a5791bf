// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// scripts/play, run from a copy of the scripts whose set-up and build do nothing.
#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <chrono>
#include <cstdlib>
#include <sys/wait.h>

namespace playScriptTest
{
/** Nanoseconds of the system clock, as `date +%s%N` gives them. */
juce::int64 nowNanoseconds()
{
    return (juce::int64) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::system_clock::now().time_since_epoch()).count();
}

TEST (PlayScript, WithoutADisplayItGivesUpOnAVirtualServerAsSoonAsThatServerHasExited)
{
    const auto root = juce::File::createTempFile ("play");
    const auto scripts = root.getChildFile ("scripts");
    ASSERT_TRUE (juce::File (VIMOR_TEST_DATA_DIR).getChildFile ("../../../scripts").copyDirectoryTo (scripts));
    const auto write = [] (const juce::File& file, const juce::String& text) { return file.replaceWithText (text, false, false, "\n") && file.setExecutePermission (true); };
    ASSERT_TRUE (write (scripts.getChildFile ("setup"), "#!/bin/sh\nexit 0\n"));
    ASSERT_TRUE (write (scripts.getChildFile ("build"), "#!/bin/sh\nexit 0\n"));
    // An Xvfb that cannot start: it exits at once, writing when it did.
    const auto exited = root.getChildFile ("exited");
    ASSERT_TRUE (root.getChildFile ("bin").createDirectory());
    ASSERT_TRUE (write (root.getChildFile ("bin/Xvfb"), "#!/bin/sh\ndate +%s%N >'" + exited.getFullPathName() + "'\nexit 1\n"));

    const auto errors = root.getChildFile ("stderr.txt");
    const auto command = "env -u DISPLAY PATH='" + root.getChildFile ("bin").getFullPathName() + "':\"$PATH\" bash '" + scripts.getChildFile ("play").getFullPathName() + "' >/dev/null 2>'" + errors.getFullPathName() + "'";
    const int status = std::system (command.toRawUTF8());
    const auto ended = nowNanoseconds();

    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 1) << status;
    EXPECT_EQ (errors.loadFileAsString(), "play: no display, and the virtual X server (Xvfb) did not start\n");
    ASSERT_TRUE (exited.existsAsFile());
    // It waited up to 10 s for a display number that a server that has exited never writes.
    const double waited = (double) (ended - exited.loadFileAsString().trim().getLargeIntValue()) / 1.0e9;
    EXPECT_LT (waited, 5.0);
    root.deleteRecursively();
}

} // namespace playScriptTest
