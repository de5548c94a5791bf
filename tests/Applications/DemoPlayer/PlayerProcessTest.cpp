// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "PlayerProcessSupport.h"
#include "Support/X11TestSupport.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>
#include <utility>
#include <vector>

namespace playerProcessTest
{
/** A show of one red uniform layer whose main timeline lasts length seconds, with one element
    track over the whole timeline; its composition keeps alpha when asked. */
juce::String redShow (double length, bool keepsAlpha = false)
{
    return "{content = => 'Compo\n{\n"
           "  rasterizer = {alphaLayer = " +
           juce::String (keepsAlpha ? "True" : "False") + "},\n"
                                                          "  renderables = {=> 'Layer @12 {generator = => 'UniformLayerGenerator {color = {red = 1.0, green = 0.0, blue = 0.0, alpha = 1.0}}}},\n"
                                                          "  mainAnimation = => 'TimelineCue\n  {\n"
                                                          "    transport = {length = " +
           juce::String (length, 1) + ", timeBase = {enabled = True, value = {p = 60, q = 1}}},\n"
                                      "    elementTracks = {{key = => {\"data\", -> @12, \"\"}, value = => {blocks = {=> {position = 0.0, length = " +
           juce::String (length, 1) + "}}}}}\n  }\n}}\n";
}

/** A show of one red uniform layer without a main timeline. */
juce::String redShowWithoutTimeline()
{
    return "{content = => 'Compo\n{\n"
           "  renderables = {=> 'Layer {generator = => 'UniformLayerGenerator {color = {red = 1.0, green = 0.0, blue = 0.0, alpha = 1.0}}}}\n}}\n";
}

/** The one line the player writes to standard error when it ends for reason, with the log
    that holds the reason. */
juce::String endLine (const juce::String& reason, const juce::File& log)
{
    return "Vimor Demo Player: " + reason + " (log: " + log.getFullPathName() + ")\n";
}

/** The figures of the line the player logs when the show's timeline has finished. */
struct ShowEndFigures
{
    bool found = false;
    int linkedPrograms = -1, frames = 0;
    double seconds = 0.0, mean = 0.0, median = 0.0, percentile95 = 0.0, cpu = 0.0;
};

/** Reads the figures of the "Show ended: the timeline has finished" line of logs. */
ShowEndFigures readShowEndFigures (const juce::String& logs)
{
    static const std::regex line (R"(Information: Show ended: the timeline has finished; (\d+) programs linked during the show; (\d+) frames in ([0-9.]+) s )"
                                  R"(\(mean frame time ([0-9.]+) ms, median ([0-9.]+) ms, 95th percentile ([0-9.]+) ms\), CPU use ([0-9.]+) %)");
    std::smatch match;
    const auto text = logs.toStdString();
    ShowEndFigures figures;
    if (! std::regex_search (text, match, line))
        return figures;
    figures.found = true;
    figures.linkedPrograms = std::stoi (match[1]);
    figures.frames = std::stoi (match[2]);
    figures.seconds = std::stod (match[3]);
    figures.mean = std::stod (match[4]);
    figures.median = std::stod (match[5]);
    figures.percentile95 = std::stod (match[6]);
    figures.cpu = std::stod (match[7]);
    return figures;
}

/** Checks the figures of a show of length seconds that has played to its end. */
void expectShowEndFigures (const juce::String& logs, double length)
{
    const auto figures = readShowEndFigures (logs);
    ASSERT_TRUE (figures.found) << logs;
    EXPECT_EQ (figures.linkedPrograms, 0) << logs;
    EXPECT_GE (figures.seconds, length - 0.5) << logs;
    EXPECT_GT (figures.frames, 0);
    EXPECT_GT (figures.median, 0.0) << logs;
    EXPECT_GE (figures.percentile95, figures.median) << logs;
    // Half the frames lie at most at the median: the mean cannot be below half of it.
    EXPECT_GE (figures.mean, figures.median / 2.0 - 0.01) << logs;
}

/** The player copied into a folder of its own (the show lies beside the executable), run on a
    private X server of 1280 × 720 with its configurations and logs in a home of its own. */
class PlayerRun
{
public:
    /** Starts the server and prepares the folder with show as "demo.compo" (none when empty). */
    explicit PlayerRun (const juce::String& show)
    {
        // Parallel tests may race for a display number: a server that stops answering is started again.
        for (int attempt = 0; attempt < 3 && (server == nullptr || ! answers()); ++attempt)
            server = vimor::test::PrivateXServer::start (1280, 720);
        folder.createDirectory();
        home.createDirectory();
        copied = juce::File (VIMOR_DEMO_PLAYER).copyFileTo (executable()) && executable().setExecutePermission (true);
        if (show.isNotEmpty())
            folder.getChildFile ("demo.compo").replaceWithText (show);
    }
    ~PlayerRun()
    {
        process.kill();
        root.deleteRecursively();
    }
    PlayerRun (const PlayerRun&) = delete;
    PlayerRun& operator= (const PlayerRun&) = delete;

    /** Copies file beside the player. */
    bool addFile (const juce::File& file) { return file.copyFileTo (folder.getChildFile (file.getFileName())); }

    /** Whether the server answers and the player could be copied. */
    bool isReady() { return server != nullptr && answers() && copied; }
    /** The folder of the player and its show. */
    const juce::File& getFolder() const { return folder; }
    /** The server's display name. */
    std::string display() const { return server->getName(); }

    /** Starts the player, its environment extended by environment ("NAME=value" entries, over
        its own HOME and DISPLAY). */
    bool start (const std::vector<std::string>& environment = {})
    {
        started = juce::Time::getMillisecondCounterHiRes();
        std::vector<std::string> variables (environment);
        variables.push_back ("HOME=" + home.getFullPathName().toStdString());
        variables.push_back ("DISPLAY=" + display());
        // Given entries come first: the child takes the first of each name.
        return process.start ({ executable().getFullPathName().toStdString() }, variables, errors.getFullPathName().toStdString());
    }
    /** What the player wrote to standard error. */
    juce::String readStandardError() const { return errors.loadFileAsString(); }
    /** Whether the player still runs. */
    bool isRunning() { return process.isRunning(); }
    /** Waits until the player ends (at most seconds); its exit code, or -1 when it still runs. */
    int waitForExit (double seconds)
    {
        const int code = process.waitForExit ((int) (seconds * 1000.0));
        if (code != -1)
            ended = juce::Time::getMillisecondCounterHiRes();
        return code;
    }
    /** Seconds from start to the end seen by waitForExit. */
    double getRunSeconds() const { return (ended - started) / 1000.0; }

    /** Samples the centre of the screen every 20 ms until it shows colour, as long as the
        player works towards it (see waitWhileWorking); whether it did. */
    bool waitForCentre (std::int64_t colour)
    {
        return waitWhileWorking ([this, colour] { return playerProcessSupport::readScreenPixel (display(), 640, 360) == colour; }, 20);
    }

    /** Samples the screen's pixels at points every 20 ms until the centre shows stopColour, as
        long as the player works towards it (see waitWhileWorking); the colours seen at each
        point. */
    std::vector<std::set<std::int64_t>> watchUntilCentreShows (const std::vector<std::pair<int, int>>& points, std::int64_t stopColour)
    {
        std::vector<std::set<std::int64_t>> seen (points.size());
        waitWhileWorking (
            [&] {
                for (size_t i = 0; i < points.size(); ++i)
                    seen[i].insert (playerProcessSupport::readScreenPixel (display(), points[i].first, points[i].second));
                return playerProcessSupport::readScreenPixel (display(), 640, 360) == stopColour;
            },
            20);
        return seen;
    }

    /** Waits until the logs hold text, as long as the player works towards it (see
        waitWhileWorking). */
    bool waitForLog (const juce::String& text)
    {
        return waitWhileWorking ([this, &text] { return readLogs().contains (text); }, 50);
    }

    /** Polls done every pollMilliseconds until it holds; false when the player ends first, when
        it shows no sign of work (no processor time used, no log written) for stallSeconds, or
        after longestSeconds. The waits follow the player's progress rather than a budget sized
        for an idle machine: players sharing a loaded machine take longer, and only a player
        that stopped working fails early. */
    template <typename Done>
    bool waitWhileWorking (Done done, int pollMilliseconds)
    {
        constexpr double stallSeconds = 30.0, longestSeconds = 240.0;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        auto lastProgress = start;
        double processorSeconds = -1.0;
        int logLength = -1;
        while (! done())
        {
            if (! process.isRunning())
                return false;
            const auto now = juce::Time::getMillisecondCounterHiRes();
            const auto used = process.getProcessorSeconds();
            const auto written = readLogs().length();
            if (used != processorSeconds || written != logLength)
            {
                processorSeconds = used;
                logLength = written;
                lastProgress = now;
            }
            else if (now - lastProgress > stallSeconds * 1000.0)
            {
                return false;
            }
            if (now - start > longestSeconds * 1000.0)
                return false;
            juce::Thread::sleep (pollMilliseconds);
        }
        return true;
    }

    /** The text of every log file the player wrote. */
    juce::String readLogs() const
    {
        juce::String text;
        for (auto& file : getLogFiles())
            text << file.loadFileAsString();
        return text;
    }
    /** Every log file the player wrote. */
    juce::Array<juce::File> getLogFiles() const { return home.findChildFiles (juce::File::findFiles, true, "*.txt"); }
    /** The log file whose name holds the view's name (" rendering ", " Program "); none when
        there is no such file. */
    juce::File findLog (const juce::String& viewName) const
    {
        for (auto& file : getLogFiles())
            if (file.getFileName().contains (" " + viewName + " "))
                return file;
        return {};
    }

private:
    juce::File root = juce::File::createTempFile ("player");
    juce::File folder = root.getChildFile ("show");
    juce::File home = root.getChildFile ("home");
    juce::File errors = root.getChildFile ("stderr.txt");
    std::unique_ptr<vimor::test::PrivateXServer> server;
    playerProcessSupport::ChildProcess process;
    bool copied = false;
    double started = 0.0, ended = 0.0;

    juce::File executable() const { return folder.getChildFile ("VimorDemoPlayer"); }
    bool answers() const
    {
        const auto command = "DISPLAY='" + juce::String (server->getName()) + "' xdpyinfo >/dev/null 2>&1";
        return std::system (command.toRawUTF8()) == 0;
    }
};

constexpr std::int64_t red = 0xff0000;
constexpr std::int64_t barBackground = 0x191919;

TEST (PlayerProcess, TheShowPlaysAfterThePrecacheAndEndsByItselfWithCodeOneWithoutCompilingDuringTheShow)
{
    PlayerRun run (redShow (3.0));
    if (! run.isReady())
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    ASSERT_TRUE (run.start());
    // The bar's background: 400 × 24 pixels centred at (0.5, 0.64) of the screen, the bar
    // growing from its middle; sampled near its left end, and just outside it.
    const auto seen = run.watchUntilCentreShows ({ { 450, 461 }, { 435, 461 }, { 450, 446 } }, red);
    EXPECT_TRUE (seen[0].count (barBackground) == 1) << "the loading bar's background is at its place\n"
                                                     << run.readLogs();
    EXPECT_TRUE (seen[1].count (barBackground) == 0 && seen[2].count (barBackground) == 0) << "the background is 400 × 24 pixels";
    EXPECT_TRUE (run.waitForCentre (red)) << run.readLogs();
    // The 3 s show has started: it ends by itself well within the wait.
    const int code = run.waitForExit (60.0);
    EXPECT_EQ (code, 1) << run.readLogs();
    EXPECT_GE (run.getRunSeconds(), 3.0);
    const auto logs = run.readLogs();
    EXPECT_TRUE (logs.contains ("Information: Show ended: the timeline has finished; 0 programs linked during the show")) << logs;
    expectShowEndFigures (logs, 3.0);
    EXPECT_TRUE (logs.contains ("Information: Shader pre-cache: 6 times, ")) << logs;
    EXPECT_FALSE (logs.contains ("Error:") || logs.contains ("Warning:")) << logs;
    // The show's own finish is no news for the terminal; debug strings go to the debug log.
    EXPECT_EQ (run.readStandardError(), "");
    EXPECT_TRUE (run.findLog ("debug").loadFileAsString().contains ("\tDebug: Compiling Shader with Signature: ")) << logs;
}

TEST (PlayerProcess, AShowKeepingAlphaCompilesNothingWhileItPlays)
{
    PlayerRun run (redShow (4.0, true));
    if (! run.isReady())
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    ASSERT_TRUE (run.start ({ "VIMOR_DEBUG_OUTPUT=1" }));
    EXPECT_TRUE (run.waitForCentre (red)) << run.readLogs();
    EXPECT_EQ (run.waitForExit (60.0), 1) << run.readLogs();
    const auto logs = run.readLogs();
    EXPECT_TRUE (logs.contains ("Information: Show ended: the timeline has finished; 0 programs linked during the show")) << logs;
    expectShowEndFigures (logs, 4.0);
    // Other debug lines (the MIDI port listing's, on a machine without a sequencer) may come first.
    const auto terminal = "\n" + run.readStandardError();
    EXPECT_TRUE (terminal.contains ("\nCompiling Shader with Signature: ")) << "asked for, debug strings reach the terminal too\n"
                                                                            << terminal;
    EXPECT_TRUE (run.findLog ("debug").loadFileAsString().contains ("\tDebug: Compiling Shader with Signature: "));
}

TEST (PlayerProcess, EscapeEndsTheShowWithCodeOneBeforeItsTimelineEndsAndF4AloneDoesNothing)
{
    PlayerRun run (redShow (30.0));
    if (! run.isReady())
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    ASSERT_TRUE (run.start());
    ASSERT_TRUE (run.waitForCentre (red)) << run.readLogs();
    ASSERT_TRUE (playerProcessSupport::setKey (run.display(), "F4", true));
    juce::Thread::sleep (500);
    EXPECT_TRUE (run.isRunning()) << run.readLogs();
    playerProcessSupport::setKey (run.display(), "F4", false);
    ASSERT_TRUE (playerProcessSupport::setKey (run.display(), "Escape", true));
    const int code = run.waitForExit (10.0);
    playerProcessSupport::setKey (run.display(), "Escape", false);
    EXPECT_EQ (code, 1);
    const auto logs = run.readLogs();
    EXPECT_TRUE (logs.contains ("Information: Show ended: Escape pressed")) << logs;
    EXPECT_FALSE (logs.contains ("the timeline has finished")) << logs;
    EXPECT_EQ (run.readStandardError(), endLine ("Show ended: Escape pressed", run.findLog ("rendering")));
}

TEST (PlayerProcess, AShortEscapeTapAtAnyMomentOfTheShowEndsIt)
{
    // A tap shorter than a frame of a busy machine is held at no frame start: the presses
    // between frames count too.
    juce::Random random;
    for (int tap = 0; tap < 10; ++tap)
    {
        PlayerRun run (redShow (60.0));
        if (! run.isReady())
            VIMOR_SKIP_WITHOUT_X ("no Xvfb");
        ASSERT_TRUE (run.start());
        ASSERT_TRUE (run.waitForCentre (red)) << run.readLogs();
        juce::Thread::sleep (random.nextInt (1500));
        ASSERT_TRUE (playerProcessSupport::tapKey (run.display(), "Escape", 20));
        EXPECT_EQ (run.waitForExit (10.0), 1) << "tap " << tap;
        EXPECT_TRUE (run.readLogs().contains ("Information: Show ended: Escape pressed")) << "tap " << tap;
    }
}

TEST (PlayerProcess, AltF4EndsTheShowWithCodeOneAndAltAloneDoesNothing)
{
    PlayerRun run (redShow (30.0));
    if (! run.isReady())
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    ASSERT_TRUE (run.start());
    ASSERT_TRUE (run.waitForCentre (red)) << run.readLogs();
    ASSERT_TRUE (playerProcessSupport::setKey (run.display(), "Alt_L", true));
    juce::Thread::sleep (500);
    EXPECT_TRUE (run.isRunning()) << run.readLogs();
    ASSERT_TRUE (playerProcessSupport::setKey (run.display(), "F4", true));
    const int code = run.waitForExit (10.0);
    playerProcessSupport::setKey (run.display(), "F4", false);
    playerProcessSupport::setKey (run.display(), "Alt_L", false);
    EXPECT_EQ (code, 1);
    EXPECT_TRUE (run.readLogs().contains ("Information: Show ended: Alt+F4 pressed")) << run.readLogs();
}

TEST (PlayerProcess, WithoutAShowThePlayerEndsWithCodeOneAndSaysWhyWithoutShowingAnything)
{
    PlayerRun run ({});
    if (! run.isReady())
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    ASSERT_TRUE (run.start());
    EXPECT_FALSE (run.waitForCentre (red));
    EXPECT_EQ (run.waitForExit (30.0), 1);
    const auto logs = run.readLogs();
    EXPECT_TRUE (logs.contains ("Error: The show could not be loaded: Could not find demo.compo in ")) << logs;
    const auto errors = run.readStandardError();
    EXPECT_TRUE (errors.startsWith ("Vimor Demo Player: The show could not be loaded: Could not find demo.compo in ")) << errors;
    EXPECT_TRUE (errors.endsWith (" (log: " + run.findLog ("rendering").getFullPathName() + ")\n")) << errors;
    EXPECT_EQ (errors.indexOfChar ('\n'), errors.length() - 1) << "one line";
    EXPECT_TRUE (logs.contains ("Information: No plugin folder ")) << logs;
    EXPECT_FALSE (logs.contains ("Could not find file")) << "every shader include is registered\n"
                                                         << logs;
}

TEST (PlayerProcess, AShowFileWithoutCompositionEndsWithCodeOneAndSaysSo)
{
    PlayerRun run ("{content = => 'TimelineCue void}\n");
    if (! run.isReady())
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    ASSERT_TRUE (run.start());
    EXPECT_EQ (run.waitForExit (30.0), 1);
    const auto logs = run.readLogs();
    EXPECT_TRUE (logs.contains ("demo.compo holds no composition")) << logs;
    EXPECT_EQ (run.readStandardError(), endLine ("The show could not be loaded: demo.compo holds no composition", run.findLog ("rendering")));
}

TEST (PlayerProcess, WithoutADisplayThePlayerEndsWithCodeTwoHundredFiftyFiveAndSaysWhyOnTheTerminal)
{
    PlayerRun run (redShow (3.0));
    if (! run.isReady())
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    ASSERT_TRUE (run.start ({ "DISPLAY=" }));
    EXPECT_EQ (run.waitForExit (30.0), 255);
    const auto log = run.findLog ("rendering");
    EXPECT_TRUE (log.loadFileAsString().contains ("Error: No X display is named (DISPLAY is not set)")) << run.readLogs();
    EXPECT_EQ (run.readStandardError(), endLine ("The player could not start: No X display is named (DISPLAY is not set)", log));
}

TEST (PlayerProcess, AShowWithoutTimelinePlaysUntilAKeyEndsIt)
{
    PlayerRun run (redShowWithoutTimeline());
    if (! run.isReady())
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    ASSERT_TRUE (run.start());
    ASSERT_TRUE (run.waitForCentre (red)) << run.readLogs();
    juce::Thread::sleep (3000);
    ASSERT_TRUE (run.isRunning()) << run.readLogs();
    EXPECT_EQ (playerProcessSupport::readScreenPixel (run.display(), 640, 360), red);
    ASSERT_TRUE (playerProcessSupport::setKey (run.display(), "Escape", true));
    const int code = run.waitForExit (10.0);
    playerProcessSupport::setKey (run.display(), "Escape", false);
    EXPECT_EQ (code, 1);
    EXPECT_TRUE (run.readLogs().contains ("Information: Show ended: Escape pressed")) << run.readLogs();
}

/** Whether a screen read holds more than one colour. */
bool isUniform (const std::vector<std::int64_t>& pixels)
{
    return std::all_of (pixels.begin(), pixels.end(), [&pixels] (std::int64_t colour) { return colour == pixels.front(); });
}

/** The share (0 to 1) of pixels that differ between two screen reads of the same size. */
double differingShare (const std::vector<std::int64_t>& a, const std::vector<std::int64_t>& b)
{
    size_t differing = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        differing += a[i] != b[i] ? 1 : 0;
    return a.empty() ? 0.0 : (double) differing / (double) a.size();
}

TEST (PlayerProcess, TheBundledShowLoadsItsSoundtrackAndPlaysAChangingPictureWithoutError)
{
    const auto show = juce::File (VIMOR_TEST_DATA_DIR).getChildFile ("../../../examples/demo.compo");
    const auto soundtrack = juce::File (VIMOR_DEMO_PLAYER).getSiblingFile ("soundtrack.ogg");
    ASSERT_TRUE (show.existsAsFile());
    ASSERT_TRUE (soundtrack.existsAsFile()) << "the build places the soundtrack beside the player";
    PlayerRun run (show.loadFileAsString());
    if (! run.isReady())
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    ASSERT_TRUE (run.addFile (soundtrack));
    ASSERT_TRUE (run.start());
    ASSERT_TRUE (run.waitForLog ("Information: Shader pre-cache: ")) << run.readLogs();
    // The pre-cache's line is written as the show starts: the screen 5 s and 20 s into the show.
    const auto showStart = juce::Time::getMillisecondCounterHiRes();
    std::vector<std::int64_t> screens[2];
    const double times[] = { 5.0, 20.0 };
    for (int i = 0; i < 2; ++i)
    {
        const auto wait = showStart + times[i] * 1000.0 - juce::Time::getMillisecondCounterHiRes();
        juce::Thread::sleep (juce::jmax (0, (int) wait));
        ASSERT_TRUE (run.isRunning()) << run.readLogs();
        screens[i] = playerProcessSupport::readScreen (run.display(), 0, 0, 1280, 720);
        ASSERT_EQ (screens[i].size(), 1280u * 720u) << "at " << times[i] << " s";
        EXPECT_FALSE (isUniform (screens[i])) << "at " << times[i] << " s";
    }
    EXPECT_GT (differingShare (screens[0], screens[1]), 0.01) << "the show moves between 5 s and 20 s";
    ASSERT_TRUE (playerProcessSupport::setKey (run.display(), "Escape", true));
    const int code = run.waitForExit (10.0);
    playerProcessSupport::setKey (run.display(), "Escape", false);
    EXPECT_EQ (code, 1);
    const auto logs = run.readLogs();
    EXPECT_TRUE (logs.contains ("Information: Show ended: Escape pressed")) << logs;
    EXPECT_TRUE (logs.contains ("Opening " + run.getFolder().getChildFile ("soundtrack.ogg").getFullPathName())) << logs;
    EXPECT_FALSE (logs.contains ("Error:") || logs.contains ("Warning:")) << logs;
}

TEST (PlayerProcess, ACorruptSoundtrackIsReadOnceOnEachSideAndTheShowPlaysSilently)
{
    const auto show = juce::File (VIMOR_TEST_DATA_DIR).getChildFile ("../../../examples/demo.compo");
    ASSERT_TRUE (show.existsAsFile());
    PlayerRun run (show.loadFileAsString());
    if (! run.isReady())
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    juce::MemoryBlock noise (100000);
    juce::Random (68).fillBitsRandomly (noise.getData(), noise.getSize());
    ASSERT_TRUE (run.getFolder().getChildFile ("soundtrack.ogg").replaceWithData (noise.getData(), noise.getSize()));
    ASSERT_TRUE (run.start());
    ASSERT_TRUE (run.waitForLog ("Information: Shader pre-cache: ")) << run.readLogs();
    juce::Thread::sleep (2000);
    ASSERT_TRUE (run.isRunning()) << "the show plays without its sound\n"
                                  << run.readLogs();
    ASSERT_TRUE (playerProcessSupport::setKey (run.display(), "Escape", true));
    EXPECT_EQ (run.waitForExit (10.0), 1);
    playerProcessSupport::setKey (run.display(), "Escape", false);
    // The data service and the rendering service each hold the file: one attempt each.
    for (auto* side : { "data", "rendering" })
    {
        const auto text = run.findLog (side).loadFileAsString();
        EXPECT_EQ (text.indexOf ("Error: Could not parse ogg file"), text.lastIndexOf ("Error: Could not parse ogg file")) << side << "\n"
                                                                                                                           << text;
    }
}

} // namespace playerProcessTest
