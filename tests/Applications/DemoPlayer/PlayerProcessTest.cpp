// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Support/X11TestSupport.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <sys/wait.h>

namespace playerProcessTest
{
/** Runs the player on display with HOME in home (its configurations and logs go there); its exit
    code, or -1 when it did not end within timeoutSeconds. */
int runPlayer (const std::string& display, const juce::File& home, int timeoutSeconds)
{
    const auto command = "HOME='" + home.getFullPathName() + "' DISPLAY='" + juce::String (display) + "' timeout " + juce::String (timeoutSeconds) + " '" + juce::String (VIMOR_DEMO_PLAYER) + "' >/dev/null 2>&1";
    const int status = std::system (command.toRawUTF8());
    if (! WIFEXITED (status))
        return -2;
    const int code = WEXITSTATUS (status);
    return code == 124 ? -1 : code;
}

/** Whether the X server of display accepts a connection. */
bool answers (const std::string& display)
{
    const auto command = "DISPLAY='" + juce::String (display) + "' xdpyinfo >/dev/null 2>&1";
    return std::system (command.toRawUTF8()) == 0;
}

/** The text of every log file the player wrote under home. */
juce::String readLogs (const juce::File& home)
{
    juce::String text;
    for (auto& file : home.findChildFiles (juce::File::findFiles, true, "*.txt"))
        text << file.loadFileAsString();
    return text;
}

TEST (PlayerProcess, AStartThatCannotCompleteEndsWithTheFailedStartCodeAndItsReasonInTheLog)
{
    // Parallel tests may race for a display number: a server that stops answering is started again.
    std::unique_ptr<vimor::test::PrivateXServer> server;
    for (int attempt = 0; attempt < 3 && (server == nullptr || ! answers (server->getName())); ++attempt)
    {
        server = vimor::test::PrivateXServer::start (1280, 720);
        if (server == nullptr)
            GTEST_SKIP() << "no Xvfb";
    }
    ASSERT_TRUE (answers (server->getName()));
    juce::TemporaryFile home;
    ASSERT_TRUE (home.getFile().createDirectory());
    // The show's loading tasks are not part of this build yet: the start fails cleanly.
    EXPECT_EQ (runPlayer (server->getName(), home.getFile(), 60), 255);
    const auto logs = readLogs (home.getFile());
    EXPECT_TRUE (logs.contains ("Error: The class LoadDemoFilesTask is not available in libraries ! compilation / link problem ?")) << logs;
    EXPECT_TRUE (logs.contains ("Information: No plugin folder ")) << logs;
    EXPECT_FALSE (logs.contains ("Could not find file")) << "every shader include is registered\n"
                                                         << logs;
    home.getFile().deleteRecursively();
}

} // namespace playerProcessTest
