// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/DisplayServer.h"
#include "Platform/SharedLibrary.h"
#include "Support/X11TestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace displayServerTest
{
// Compares the display connection with the X server of the test run, the memory size with
// /proc/meminfo, and the library loader with the system's maths library. The last test runs in two
// processes: the parent starts a private X server, then launches its own executable again without
// DISPLAY and with a marker variable. The child takes the marked branch, counts its sockets around
// the making of a cursor, and reports back through its exit code and output. Tests that need a
// server skip when there is none.
TEST (DisplayServerConnection, DescribesTheXvfbScreen)
{
    const char* display = std::getenv ("DISPLAY");
    if (display == nullptr || *display == 0)
        VIMOR_SKIP_WITHOUT_X ("needs the X server the test command starts");
    platform::DisplayServerConnection connection;
    ASSERT_TRUE (connection.open (""));
    const auto screens = connection.describeScreens();
    ASSERT_EQ (screens.size(), 1u);
    ASSERT_FALSE (screens[0].outputs.empty());
    const auto& output = screens[0].outputs[0];
    EXPECT_EQ (output.name, "screen");
    EXPECT_TRUE (output.connected);
    EXPECT_TRUE (output.driven);
    EXPECT_GT (output.width, 0u);
    std::vector<uint8_t> bytes { 1, 2, 3 };
    EXPECT_FALSE (connection.readOutputEdid (0, bytes));
    // The three bytes put in beforehand show that a failed read leaves the caller's vector as it
    // was.
    EXPECT_EQ (bytes.size(), 3u);
    connection.close();
    EXPECT_FALSE (connection.isOpen());
    EXPECT_TRUE (connection.describeScreens().empty());
}

// After a failed open the object can still be used: it reports itself closed and lists no screens.
TEST (DisplayServerConnection, NoServerDoesNotOpen)
{
    platform::DisplayServerConnection connection;
    EXPECT_FALSE (connection.open (":1999"));
    EXPECT_FALSE (connection.isOpen());
    EXPECT_TRUE (connection.describeScreens().empty());
}

TEST (DisplayServer, TotalSystemMemoryIsMemTotal)
{
    std::ifstream meminfo ("/proc/meminfo");
    std::string label;
    uint64_t kilobytes = 0;
    // The first line of the file is a label followed by a number in units of 1024 bytes, so 1000
    // there means 1024000 bytes.
    meminfo >> label >> kilobytes;
    ASSERT_EQ (label, "MemTotal:");
    EXPECT_EQ (platform::getTotalSystemMemory(), kilobytes * 1024);
}

// A name with a slash is refused whether it is relative or absolute. With nothing open, findSymbol
// returns null, so the lookup after the failed attempts needs no check before it.
TEST (SharedLibrary, OpensByBareNameOnly)
{
    platform::SharedLibrary library;
    EXPECT_FALSE (library.open ("./libm.so.6"));
    EXPECT_FALSE (library.open ("/lib/x86_64-linux-gnu/libm.so.6"));
    EXPECT_FALSE (library.open ("libvimor-no-such-library.so"));
    EXPECT_EQ (library.findSymbol ("cos"), nullptr);
    ASSERT_TRUE (library.open ("libm.so.6"));
    EXPECT_NE (library.findSymbol ("cos"), nullptr);
    EXPECT_EQ (library.findSymbol ("no_such_symbol"), nullptr);
    library.close();
    EXPECT_FALSE (library.isOpen());
}

/** The sockets this process holds. */
int countOpenSockets()
{
    int sockets = 0;
    for (const auto& entry : std::filesystem::directory_iterator ("/proc/self/fd"))
    {
        std::error_code error;
        // The links in this folder read like "socket:[123]" for sockets. A descriptor that can't
        // be read gives an empty path and isn't counted, instead of throwing.
        if (std::filesystem::read_symlink (entry.path(), error).string().starts_with ("socket:"))
            ++sockets;
    }
    return sockets;
}

// A test program started without DISPLAY makes mouse cursors (the editing helpers' tests) without
// reaching the X server that happens to hold ":0", another test's private one whose end would
// kill the program at exit.
TEST (TestProgramWithoutDisplay, MouseCursorsReachNoGuessedXServer)
{
    // This branch has to return before the code below, or the child would start a server and a
    // child of its own.
    if (std::getenv ("VIMOR_CURSOR_WITHOUT_DISPLAY") != nullptr)
    {
        const int before = countOpenSockets();
        juce::MouseCursor cursor (juce::MouseCursor::DraggingHandCursor);
        // Compared with the earlier count rather than zero, because the child may have inherited
        // sockets from its parent.
        EXPECT_EQ (countOpenSockets(), before);
        return;
    }

    auto server = vimor::test::PrivateXServer::start();
    if (server == nullptr)
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    // The private server may have another number. Without a socket for :0 there is nothing a
    // guessed display could reach, and the test would prove nothing.
    if (! std::filesystem::exists ("/tmp/.X11-unix/X0"))
        GTEST_SKIP() << "no X server holds :0 (the private one is " << server->getName() << ")";
    const auto executable = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    juce::ChildProcess child;
    // The env program changes the variables for the child alone, so this process keeps its
    // DISPLAY.
    juce::StringArray command ({ "env", "-u", "DISPLAY", "VIMOR_CURSOR_WITHOUT_DISPLAY=1" });
    command.add (executable);
    command.add ("--gtest_filter=TestProgramWithoutDisplay.MouseCursorsReachNoGuessedXServer");
    ASSERT_TRUE (child.start (command));
    const auto output = child.readAllProcessOutput();
    EXPECT_EQ (child.getExitCode(), 0u) << output;
    // An exit code of zero is not enough: a filter that matches no test also ends with zero. This
    // line proves that one test ran and passed.
    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test.")) << output;
}

} // namespace displayServerTest
