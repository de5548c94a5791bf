// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// One frame of the bundled show at the player's scale against a hand-written GL loop drawing the
// same passes, under X (DISPLAY) with vertical synchronisation off.
//
// The engine: the show (demo.compo beside the player, with its soundtrack analysed) at 1920×1080,
// diffused through the standard video output into a 1920×1080 window; one rendering-service step
// per frame on a fixed clock. The frames sample the first 10 seconds of the timeline evenly: with n
// frames (the warm-up and measured pairs) the clock moves 10 / n seconds a step, so the default 40
// frames take every 15th frame of the timeline's 60 per second.
// The hand loop: at set-up, each frame's GL calls through the engine's entry-point table are
// recorded (GLCallRecordBenchSupport.h: programs, uniform values, texture and buffer bindings,
// uploads with their bytes, frame buffers, fixed state, draws and transform-feedback passes); hand
// frame k makes frame k's calls again with raw GL on the objects the engine made (the engine's
// deletes of buffers and vertex arrays a recorded frame binds wait until the end, so that every
// replay binds them still; the buffers a frame writes by transform feedback, such as the particles'
// state, are copied back to what that frame found before its replay), and swaps. So both loops run the same GLSL programs on the same pixels, and the ratio is the engine's
// own cost.
// Passes over the 10 seconds, each after a restart of the timeline: one that makes what the show
// keeps across restarts, the recording one, in which each engine frame is followed by its hand
// frame, and the measured one. The restart's own steps are recorded and replayed (unmeasured) too,
// so that the replay has made the buffers the first frames bind. Set-up check, in the recording
// pass: at 5, 7.5 and 9.75 s (frames that read the composition's frame buffer, so that the engine
// draws every pass of the show there before the output copies it into the window, where it draws
// straight into the window otherwise) the hand frame leaves the composition's frame buffer with the pixels of the engine frame
// it was recorded from (each channel within 2; the driver gave them identical here), at least 5%
// of them lit; no GL error with debug output on over the pass. A failure prints the reason and exits 1.
// At those three frames the recording pass also prints where the frame's time goes: its replay
// one pass at a time (each pass's frame buffer, size, draws, clears, blits, pixels written and
// time; glCallRecord::replayWithAccount), the second of two such replays. With
// VIMOR_ACCOUNT_PROGRAMS=<folder> it also names each draw's program and writes the programs'
// shaders into that folder, which tells which layer or element a pass's draws come from.
// --seconds=S: the frames sample the first S seconds of the timeline (default 10; the show lasts
// 40). --account=T1,T2,...: the frames nearest those times (seconds) are accounted as well, and a
// summary gives each accounted frame's passes and time; e.g. --seconds=40 --pairs=156 (a frame
// each 0.25 s of show, as in the default) --account=1,3,5,...,39 covers the whole show. Frames
// that make or delete textures or frame buffers (a pooled target made anew, such as the blur's
// when it takes mip maps, and the one it replaces) replay on the engine's objects, whose deletes
// wait until the end; frames that make other GL objects cannot be replayed: with --account they
// are left out of the replay and the account, and the set-up fails after the pass. Each edit of
// the restart waits for the data service's copy of the transport to come back before the next
// step (awaitEcho).
// Engine and hand frames run interleaved after a common warm-up (PairedRatio.h): the median of
// the per-pair ratios of process CPU time (all threads, llvmpipe's too) with its quartiles and the
// load average. --pairs=N: N measured pairs (default 36, after 4 warm-up pairs).
#include "Applications/DemoPlayer/ShowProgramSupport.h"

#include "Applications/DemoPlayer/VimorDemoPlayerProgram.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/Output/GraphicsWindow.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngine.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Engine/VimorProgram.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationPlayParameters.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"
#include "Plugins/Control/VideoOutput/StandardVideoOutputDevice.h"
#include "Plugins/Miscellaneous/Demoscene/MusicBuffer.h"
#include "../Support/GLBenchChecks.h"
#include "../Support/GLCallRecordBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "../Support/VideoOutputBenchSupport.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace showFrameBench
{
using namespace graphics;

constexpr int width = 1920, height = 1080, warmUpPairs = 4;
/** The span of the timeline the frames sample (--seconds=S). */
double showSeconds = 10.0;
/** Measured pairs (--pairs=N). */
int pairsAsked = 36;
/** Times of the show (seconds) whose frames are accounted besides the checked ones (--account=). */
std::vector<double> accountTimes;

/** The clock the engine reads, in milliseconds: moved by hand, one step per engine frame. */
double clockMilliseconds = 0.0;
double readFixedClock()
{
    return clockMilliseconds;
}

/** The player's program on the show's folder, with one unpaced window of the bench's size. */
class ShowBenchProgram : public demoPlayerTestSupport::ShowFolderProgram
{
public:
    explicit ShowBenchProgram (const juce::File& showFolder) : ShowFolderProgram ("Vimor Show Frame Benchmark", showFolder) {}

protected:
    void configureWindows (vimor::Engine& engine) override { benchSupport::configureOneUnpacedWindow (engine, width, height); }
};

/** The engine program with the show loaded and diffused, and the recorded frames of the hand loop. */
struct Scene
{
    Scene()
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        {
            std::fprintf (stderr, "No DISPLAY: the bench draws into a window (Xvfb :99 will do)\n");
            return;
        }
        const auto player = juce::File (VIMOR_DEMO_PLAYER);
        const auto show = player.getSiblingFile ("demo.compo"), soundtrack = player.getSiblingFile ("soundtrack.ogg");
        if (! show.existsAsFile() || ! soundtrack.existsAsFile())
        {
            std::fprintf (stderr, "The show or its soundtrack is missing beside the player (%s): build VimorDemoPlayer\n", player.getFullPathName().toRawUTF8());
            return;
        }
        root = juce::File::createTempFile ("vimor-show-bench");
        folder = root.getChildFile ("show");
        if (! folder.createDirectory().wasOk() || ! show.copyFileTo (folder.getChildFile ("demo.compo")) || ! soundtrack.copyFileTo (folder.getChildFile ("soundtrack.ogg")))
        {
            std::fprintf (stderr, "Could not copy the show into %s\n", folder.getFullPathName().toRawUTF8());
            return;
        }
        vimor::FrameInformation::setClockSource (&readFixedClock);
        demoPlayerTestSupport::ensurePlayerClasses();
        demoPlayerTestSupport::ensureLinkedPlugins();
        program = std::make_unique<ShowBenchProgram> (folder);
        program->createServices (false, false);
        rendering = program->getRenderingService();
        if (! program->startServices (false, 20000))
        {
            std::fprintf (stderr, "The services did not start: %s\n", rendering->getStatus().getMessage().toRawUTF8());
            return;
        }
        engine = dynamic_cast<vimor::RenderingEngine*> (rendering->getEngine());
        context = dynamic_cast<GLGraphicsContext*> (rendering->graphicsContext.get());
        if (engine == nullptr || context == nullptr || engine->graphicsWindows.size() != 1 || ! benchSupport::showThroughStandardOutput (*engine, width, height))
        {
            std::fprintf (stderr, "No engine, context, window or standard video output\n");
            return;
        }
        if (! loadShow())
            return;
        window = engine->graphicsWindows.get (0)->getNativeContext();
        functions = window->getFunctionTable();
        if (functions == nullptr)
        {
            std::fprintf (stderr, "The window has no function table\n");
            return;
        }
        // The show diffused, its programs linked, before the frames.
        engine->currentlyDiffusedLayerGenerator.set (compo, false);
        for (int i = 0; i < 10; ++i)
            step (1000.0 / 60.0);

        ready = record();
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    ~Scene()
    {
        postponedDeletes.reset();
        if (engine != nullptr)
            engine->currentlyDiffusedLayerGenerator.set (nullptr, false);
        if (document != nullptr)
            document->removeUser (nullptr);
        if (music != nullptr)
            music->removeUser (nullptr);
        program.reset();
        vimor::FrameInformation::setClockSource (nullptr);
        if (root != juce::File())
            root.deleteRecursively();
    }

    /** One rendering-service step, the clock moved by milliseconds first. */
    void step (double milliseconds)
    {
        clockMilliseconds += milliseconds;
        rendering->step();
    }

    /** Steps until done holds, at most seconds of real time; whether it held. */
    bool stepUntil (const std::function<bool()>& done, double seconds)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
        while (juce::Time::getMillisecondCounterHiRes() < end)
        {
            step (1000.0 / 60.0);
            if (done())
                return true;
            juce::Thread::sleep (1);
        }
        return false;
    }

    /** The show's document and soundtrack loaded and held, the soundtrack's analysis complete (the
        links read it), the composition at the bench's size and its timeline found. */
    bool loadShow()
    {
        const auto loaded = stepUntil (
            [&] {
                auto* dataRoot = vimor::findDataRootDirectory (engine);
                if (dataRoot == nullptr)
                    return false;
                if (document == nullptr)
                    if ((document = qel::dynamicCast<vimor::Document> (dataRoot->findFileByNativePath (folder.getChildFile ("demo.compo"), true))) != nullptr)
                        document->addUser (nullptr);
                if (music == nullptr)
                    if ((music = qel::dynamicCast<vimor::DataFile> (dataRoot->findFileByNativePath (folder.getChildFile ("soundtrack.ogg"), true))) != nullptr)
                        music->addUser (nullptr);
                return document != nullptr && music != nullptr && document->isContentLoaded() && qel::dynamicCast<vimor::Compo> (document->content.get()) != nullptr;
            },
            60.0);
        if (! loaded)
        {
            std::fprintf (stderr, "The show did not load within a minute\n");
            return false;
        }
        auto* buffer = qel::dynamicCast<vimor::MusicBuffer> (vimor::getFileContent (music, true));
        for (int i = 0; i < 6000 && buffer != nullptr && buffer->getNumFinishedRecords() < buffer->getNumRecords(); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        if (buffer == nullptr || buffer->getNumRecords() == 0 || buffer->getNumFinishedRecords() < buffer->getNumRecords())
        {
            std::fprintf (stderr, "The soundtrack's analysis did not finish\n");
            return false;
        }
        compo = qel::dynamicCast<vimor::Compo> (document->content.get());
        {
            const qel::VolatileTransactionBuilder transaction (compo->rasterizer.resolution);
            compo->rasterizer.resolution.setResolution ({ width, height });
        }
        timeline = qel::dynamicCast<vimor::TimelineCue> (compo->mainAnimation.get());
        if (timeline == nullptr)
        {
            std::fprintf (stderr, "The show has no timeline\n");
            return false;
        }
        return true;
    }

    /** The timeline back at its start, playing: stopped first (a seek while playing does not
        hold), then moved to its start, then played, each edit's echo awaited before the next
        step. The two steps this takes are recorded when recordSteps holds and replayed
        otherwise: the frames that follow bind buffers and vertex arrays those steps made, which
        the replay then has made too. */
    void restartShow (bool recordSteps = false)
    {
        auto& transport = timeline->transport;
        {
            const qel::VolatileTransactionBuilder transaction (transport.pause);
            transport.pause.trig();
        }
        awaitEcho();
        restartStep (0, recordSteps);
        {
            const qel::VolatileTransactionBuilder transaction (transport.position);
            transport.position.setValue (0.0, true);
        }
        {
            const qel::VolatileTransactionBuilder transaction (transport.reset);
            transport.reset.trig();
        }
        awaitEcho();
        restartStep (1, recordSteps);
        {
            const qel::VolatileTransactionBuilder transaction (transport.play);
            transport.play.trig();
        }
        awaitEcho();
        handFrameIndex = 0;
        engineFrameIndex = 0;
    }

    /** Gives the data service the time (ten of its mirroring periods) to send back the transport
        as the last edit left it. Each edit of the engine's copy of the show goes to the data
        service, whose copy comes back as a diff in a later step of the rendering service; one
        that came back only after a later edit could undo that edit (the timeline back at an
        earlier step of the restart, ready or paused at its start, and every frame of the pass
        blank). */
    static void awaitEcho() { std::this_thread::sleep_for (std::chrono::milliseconds (500)); }

    /** Step i of a restart, recorded or followed by its replay. */
    void restartStep (size_t i, bool recordIt)
    {
        clockMilliseconds += 1000.0 / 60.0;
        if (recordIt)
        {
            restartFrames[i].clear();
            const glCallRecord::Recording recording (functions->gl, restartFrames[i]);
            rendering->step();
        }
        else
            rendering->step();
        // The step binds buffers and vertex arrays that the frame before the restart made and this
        // step deleted, which the replay never made: its errors (from those binds) are dropped.
        glCallRecord::replay (restartFrames[i]);
        while (functions->gl.getError() != GL_NO_ERROR)
            continue;
        functions->invalidate();
    }

    int frameCount() const { return warmUpPairs + pairsAsked; }
    double clockStep() const { return showSeconds * 1000.0 / frameCount(); }

    /** The engine's next frame of the sequence; a checked one as it was recorded. */
    void engineFrame()
    {
        readsComposition (isChecked (engineFrameIndex++ % frameCount()));
        step (clockStep());
        readsComposition (false);
    }

    /** Whether the frames that follow read the composition's frame buffer (the set-up check
        does), which then holds every frame's picture: without a reader, the engine may draw the
        picture straight into the window. */
    void readsComposition (bool read) { compo->frameBufferRenderer.setReadOutside (read); }

    /** The recorded calls of the hand loop's next frame, and the swap. */
    void handFrame()
    {
        glCallRecord::replay (frames[(size_t) (handFrameIndex++ % frameCount())]);
        window->swapBuffers();
        functions->invalidate(); // the raw calls went around the state cache
    }

    /** Records every frame of the sequence, each followed by its hand frame as measured, and
        checks three of them: the hand frame gives the composition the pixels of the engine frame
        it was recorded from. */
    bool record()
    {
        frames.assign ((size_t) frameCount(), {});
        // A first pass makes what the show keeps across a restart.
        restartShow();
        for (int k = 0; k < frameCount(); ++k)
            engineFrame();
        postponedDeletes = std::make_unique<glCallRecord::PostponedDeletes> (functions->gl);
        restartShow (true);
        headlessGLBench::GLErrorWatch errors (*functions);
        bool replayable = true, same = true;
        auto& recorder = glCallRecord::recorder();
        for (int k = 0; k < frameCount(); ++k)
        {
            clockMilliseconds += clockStep();
            recorder.made.clear();
            recorder.unsupported.clear();
            // VIMOR_PRINT_CALLS=<k>: the calls frame k makes, in order.
            recorder.printCalls = std::getenv ("VIMOR_PRINT_CALLS") != nullptr && std::atoi (std::getenv ("VIMOR_PRINT_CALLS")) == k;
            readsComposition (isChecked (k));
            {
                const glCallRecord::Recording recording (functions->gl, frames[(size_t) k]);
                rendering->step();
            }
            readsComposition (false);
            for (const auto& [name, count] : recorder.made)
                std::fprintf (stderr, "Frame %d makes or deletes objects or syncs: %s x %d\n", k, name.c_str(), count);
            for (const auto& [name, count] : recorder.unsupported)
                std::fprintf (stderr, "Frame %d calls %s x %d, whose client memory is not recorded\n", k, name.c_str(), count);
            if (! recorder.made.empty() || ! recorder.unsupported.empty() || frames[(size_t) k].empty())
            {
                std::fprintf (stderr, "Frame %d cannot be replayed (%d calls recorded)\n", k, (int) frames[(size_t) k].size());
                replayable = false;
                // An account of the whole show goes on past it (the set-up still fails).
                if (accountTimes.empty())
                    break;
                frames[(size_t) k].clear();
                continue;
            }
            const auto marks = recorder.marks;
            const auto engineFrameBuffer = isChecked (k) ? readComposition() : std::vector<std::uint8_t>();
            handFrameIndex = k;
            handFrame();
            if (isChecked (k))
                same = compare (k, engineFrameBuffer, readComposition()) && same;
            if (isChecked (k) || isAccounted (k))
            {
                // Twice: the first run of a pass under an occlusion query makes the driver build
                // its shader variants for counting, which would be timed as the pass's.
                glCallRecord::replayWithAccount (frames[(size_t) k], marks);
                const auto passes = glCallRecord::replayWithAccount (frames[(size_t) k], marks);
                printAccount (k, passes);
                double total = 0.0;
                for (const auto& p : passes)
                    total += p.milliseconds;
                accounted.push_back ({ k, (int) passes.size(), total });
                functions->invalidate();
            }
        }
        printAccountSummary();
        std::int64_t calls = 0;
        for (const auto& f : frames)
            calls += (std::int64_t) f.size();
        std::fprintf (stderr,
                      "%d frames recorded: %lld calls, %.1f MB of client memory copied, %.1f MB of transform-feedback state copied back per pass, %lld uniform values and %lld "
                      "vertex-attribute or transform-feedback bindings set back to what their frame found\n",
                      frameCount(), (long long) calls, (double) recorder.copiedBytes / 1e6, (double) recorder.restoredBytes / 1e6, (long long) recorder.restoredUniforms,
                      (long long) recorder.restoredAttributes);
        return errors.check ("Set-up") && replayable && same;
    }

    /** Where frame k's time goes, pass by pass, as its replay one pass at a time found it. */
    void printAccount (int k, const std::vector<glCallRecord::PassAccount>& passes) const
    {
        double total = 0.0;
        std::int64_t fragments = 0;
        for (const auto& p : passes)
        {
            total += p.milliseconds;
            fragments += p.fragments + p.blitPixels;
        }
        std::fprintf (stderr, "Frame %d (%.2f s) pass by pass: %d passes, %.1f ms, %.2f megapixels written (%.2f screens)\n", k, showSeconds * k / frameCount(), (int) passes.size(), total,
                      (double) fragments / 1e6, (double) fragments / (width * height));
        std::fprintf (stderr, "  pass  frame buffer      size  draws clears blits  megapixels     ms  share\n");
        for (size_t i = 0; i < passes.size(); ++i)
        {
            const auto& p = passes[i];
            std::fprintf (stderr, "  %4d  %12u %4dx%-4d  %5d %6d %5d  %10.2f %6.2f %5.1f%%\n", (int) i, p.frameBuffer, p.width, p.height, p.draws, p.clears, p.blits,
                          (double) (p.fragments + p.blitPixels) / 1e6, p.milliseconds, total > 0.0 ? 100.0 * p.milliseconds / total : 0.0);
        }
    }

    /** Each accounted frame: its index, passes and time (ms) one pass at a time. */
    struct AccountedFrame
    {
        int frame = 0, passes = 0;
        double milliseconds = 0.0;
    };

    void printAccountSummary() const
    {
        if (accounted.empty())
            return;
        double total = 0.0;
        std::fprintf (stderr, "Accounted frames (time of show, passes, ms one pass at a time):\n");
        for (const auto& a : accounted)
        {
            total += a.milliseconds;
            std::fprintf (stderr, "  %6.2f s  %3d passes  %7.1f ms\n", showSeconds * a.frame / frameCount(), a.passes, a.milliseconds);
        }
        std::fprintf (stderr, "  mean of %d accounted frames: %.1f ms\n", (int) accounted.size(), total / (double) accounted.size());
    }

    /** Whether frame k is the nearest to one of the times asked for by --account. */
    bool isAccounted (int k) const
    {
        return std::any_of (accountTimes.begin(), accountTimes.end(), [&] (double t) { return (int) std::lround (t * frameCount() / showSeconds) == k; });
    }

    /** Half-way, three quarters and 39/40 of the way (the last frame of the default 40): a finer
        sampling of the whole show would put its last frame in the closing fade, with nothing lit. */
    bool isChecked (int k) const { return k == frameCount() / 2 || k == frameCount() * 3 / 4 || k == frameCount() * 39 / 40; }

    /** The composition's frame buffer, which every pass of the show ends in (empty when it has none). */
    std::vector<std::uint8_t> readComposition()
    {
        auto* frameBuffer = compo->frameBufferRenderer.getFrameBuffer();
        if (frameBuffer == nullptr || ! frameBuffer->bind())
            return {};
        GLint bound = 0;
        auto& gl = functions->gl;
        gl.getIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        frameBuffer->unbind();
        std::vector<std::uint8_t> pixels ((size_t) (width * height * 4));
        gl.bindFramebuffer (GL_READ_FRAMEBUFFER, (GLuint) bound);
        gl.pixelStorei (GL_PACK_ALIGNMENT, 4);
        gl.readPixels (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        gl.bindFramebuffer (GL_READ_FRAMEBUFFER, 0);
        functions->invalidate();
        return pixels;
    }

    /** Whether the pixels of first and second (each the composition's after a frame) agree within
        the tolerance and show something. */
    bool compare (int k, const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& second) const
    {
        if (first.empty() || first.size() != second.size())
        {
            std::fprintf (stderr, "Frame %d: the composition has no frame buffer to read\n", k);
            return false;
        }
        int differing = 0, lit = 0, largest = 0;
        int left = width, right = -1, bottom = height, top = -1; // where they differ
        for (size_t i = 0; i < first.size(); i += 4)
        {
            bool differs = false;
            for (size_t c = 0; c < 4; ++c)
            {
                const auto d = std::abs ((int) first[i + c] - (int) second[i + c]);
                largest = std::max (largest, d);
                differs = differs || d > 2;
            }
            differing += differs ? 1 : 0;
            if (differs)
            {
                const int x = (int) (i / 4) % width, y = (int) (i / 4) / width;
                left = std::min (left, x);
                right = std::max (right, x);
                bottom = std::min (bottom, y);
                top = std::max (top, y);
            }
            lit += first[i] + first[i + 1] + first[i + 2] > 24 ? 1 : 0;
        }
        const int pixels = width * height;
        std::fprintf (stderr, "Frame %d (%.2f s): %d of %d pixels lit; %d differ by more than 2 between engine and hand (largest difference %d)\n", k, showSeconds * k / frameCount(), lit,
                      pixels, differing, largest);
        if (differing > 0)
            std::fprintf (stderr, "Frame %d: the differing pixels lie within x %d-%d, y %d-%d\n", k, left, right, bottom, top);
        return differing == 0 && lit > pixels / 20;
    }

    juce::File root, folder;
    std::unique_ptr<ShowBenchProgram> program;
    vimor::RenderingService* rendering = nullptr;
    vimor::RenderingEngine* engine = nullptr;
    GLGraphicsContext* context = nullptr;
    NativeGraphicsContext* window = nullptr;
    GLFunctions* functions = nullptr;
    /** The engine's deletes of buffers and vertex arrays the recorded frames bind, until the end. */
    std::unique_ptr<glCallRecord::PostponedDeletes> postponedDeletes;
    vimor::Document* document = nullptr;
    vimor::DataFile* music = nullptr;
    vimor::Compo* compo = nullptr;
    vimor::TimelineCue* timeline = nullptr;
    std::vector<glCallRecord::Frame> frames;
    std::vector<AccountedFrame> accounted;
    std::array<glCallRecord::Frame, 2> restartFrames;
    int handFrameIndex = 0, engineFrameIndex = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

/** Engine frames over the show's first 10 seconds against the hand frames replaying them. */
void BM_ShowFrame (benchmark::State& state)
{
    auto& s = pairedRatio::sceneOf (sceneInstance);
    pairedRatio::Result result;
    for (auto _ : state)
    {
        s.restartShow();
        result = pairedRatio::measure ([&] { s.engineFrame(); }, [&] { s.handFrame(); }, pairsAsked, warmUpPairs);
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print (("Engine / hand frame, the show's first " + std::to_string ((int) showSeconds) + " s at 1920x1080").c_str(), result);
}

BENCHMARK (BM_ShowFrame)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace showFrameBench

int main (int argc, char** argv)
{
    // As in the composition frame benchmark: both loops get the heap's reuse of the driver's large
    // blocks instead of fresh mappings in some runs.
    mallopt (M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt (M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    pairedRatio::takePairsArgument (argc, argv, showFrameBench::pairsAsked);
    // --seconds=S and --account=T1,T2,... (see the top of this file).
    for (int i = 1; i < argc;)
    {
        const std::string argument (argv[i]);
        if (argument.rfind ("--seconds=", 0) == 0)
            showFrameBench::showSeconds = std::max (0.1, std::atof (argument.c_str() + 10));
        else if (argument.rfind ("--account=", 0) == 0)
        {
            for (const char* p = argument.c_str() + 10; *p != 0;)
            {
                char* end = nullptr;
                showFrameBench::accountTimes.push_back (std::strtod (p, &end));
                if (end == p)
                    break;
                p = *end == ',' ? end + 1 : end;
            }
        }
        else
        {
            ++i;
            continue;
        }
        std::copy (argv + i + 1, argv + argc, argv + i);
        --argc;
    }
    return pairedRatio::runMain (argc, argv, showFrameBench::sceneInstance);
}
