// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the player's process tests do: run the player, read the screen, hold keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace playerProcessSupport
{
/** The 0xRRGGBB colours of the screen's rectangle (x, y, width, height) on display, row by row
    (XGetImage of the root window); empty when it cannot be read. */
std::vector<std::int64_t> readScreen (const std::string& display, int x, int y, int width, int height);

/** The 0xRRGGBB colour of the screen's pixel (x, y) on display; -1 when it cannot be read. */
std::int64_t readScreenPixel (const std::string& display, int x, int y);

/** Presses (down) or releases the key named keysymName ("Escape", "F4", "Alt_L") on display
    through the XTest extension; false when the display or the key is unknown. */
bool setKey (const std::string& display, const char* keysymName, bool down);

/** Presses the key named keysymName on display, holds it for milliseconds and releases it,
    through the XTest extension; false when the display or the key is unknown. */
bool tapKey (const std::string& display, const char* keysymName, int milliseconds);

/** A child process (the player) whose exit code is kept once it has ended. */
class ChildProcess
{
public:
    ChildProcess() = default;
    /** Kills the process when it still runs. */
    ~ChildProcess();
    ChildProcess (const ChildProcess&) = delete;
    ChildProcess& operator= (const ChildProcess&) = delete;

    /** Runs the program arguments[0] with arguments, its environment extended by environment
        ("NAME=value" entries), its output discarded and its standard error written into the
        file errorFile (discarded too when empty); false when it cannot be started. */
    bool start (const std::vector<std::string>& arguments, const std::vector<std::string>& environment, const std::string& errorFile = {});
    /** Whether it still runs. */
    bool isRunning();
    /** Waits at most milliseconds for its end; its exit code, -1 while it runs, -2 when a
        signal ended it. */
    int waitForExit (int milliseconds);
    /** Kills it and waits for its end. */
    void kill();
    /** The processor time it has used so far (user and system, in seconds); -1 once it has
        ended or when it cannot be read. */
    double getProcessorSeconds() const;

private:
    int pid = 0;
    int exitCode = -1;
};

} // namespace playerProcessSupport
