// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The bundled show as the build places it beside the player: its soundtrack's analysis, and its
// screenshots at set timeline times compared with the references kept in Fixtures/DemoShow.
#include "DemoPlayerTestSupport.h"
#include "Support/X11TestSupport.h"

#include "Applications/DemoPlayer/VimorDemoPlayerProgram.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextReader.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/MakeContentScreenshotsTask.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/FileFormat.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationPlayParameters.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"
#include "Plugins/Miscellaneous/Demoscene/MusicBuffer.h"
#include "Plugins/Miscellaneous/Demoscene/MusicFile.h"
#include "Plugins/Miscellaneous/Demoscene/OggFileFormat.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <functional>
#include <thread>

namespace bundledShowTest
{
/** The show and its soundtrack as the build places them beside the player. */
juce::File besidePlayer (const char* name)
{
    return juce::File (VIMOR_DEMO_PLAYER).getSiblingFile (name);
}

/** The length in seconds of the main timeline of a composition document's text; 0 when the
    text holds none. */
double readTimelineLength (const juce::String& text)
{
    qel::ExecutionContext context;
    qel::StateTextReader reader (text, "demo.compo", context);
    auto document = reader.readValue (true);
    const auto pointee = [] (const qel::State* state, const char* name) -> const qel::State* {
        auto* variable = state != nullptr ? state->findVariablePointer (name) : nullptr;
        return variable != nullptr && variable->getType() == qel::State::Type::ownedPointerType ? variable->getOwnedPointer().get() : nullptr;
    };
    const auto* timeline = pointee (pointee (document.get(), "content"), "mainAnimation");
    const auto* transport = timeline != nullptr ? timeline->findVariablePointer ("transport") : nullptr;
    const auto* length = transport != nullptr ? transport->findVariablePointer ("length") : nullptr;
    return length != nullptr && length->getType() == qel::State::Type::realType ? length->getReal() : 0.0;
}

/** Waits up to a minute until the analysis of buffer has published every record. */
bool waitForAnalysis (const vimor::MusicBuffer& buffer)
{
    for (int i = 0; i < 6000 && buffer.getNumFinishedRecords() < buffer.getNumRecords(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    return buffer.getNumRecords() > 0 && buffer.getNumFinishedRecords() == buffer.getNumRecords();
}

using BundledShow = demoPlayerTestSupport::PlayerSuite;

TEST_F (BundledShow, TheSoundtrackLastsAsLongAsTheTimelineAndItsBassAndNoiseMove)
{
    const auto show = besidePlayer ("demo.compo");
    const auto soundtrack = besidePlayer ("soundtrack.ogg");
    ASSERT_TRUE (show.existsAsFile() && soundtrack.existsAsFile()) << "the build places the show and its soundtrack beside the player";
    const double length = readTimelineLength (show.loadFileAsString());
    ASSERT_GT (length, 1.0);

    auto* file = new vimor::MusicFile (soundtrack);
    file->addReference();
    juce::String errors;
    std::unique_ptr<vimor::MusicBuffer> buffer;
    {
        qel::ToStringExecutionContext context (&errors);
        vimor::FileLoadContext load (*file, &context);
        vimor::OggFileFormat format;
        buffer.reset (qel::dynamicCast<vimor::MusicBuffer> (format.loadFileContent (load)));
    }
    file->releaseReference();
    ASSERT_NE (buffer, nullptr) << errors;
    ASSERT_TRUE (waitForAnalysis (*buffer));
    EXPECT_NEAR ((double) buffer->getNumRecords() / 60.0, length, 0.5) << "the music lasts as long as the timeline";

    // The links read these two over the timeline: each must move, not sit at one level.
    const auto records = std::min (buffer->getNumRecords(), (std::int64_t) (length * 60.0));
    float bass[2] = { 1e9f, -1e9f }, noise[2] = { 1e9f, -1e9f };
    for (std::int64_t h = 0; h < records; ++h)
    {
        const auto& record = buffer->getRecord (h);
        bass[0] = std::min (bass[0], record.bassBrutLeft);
        bass[1] = std::max (bass[1], record.bassBrutLeft);
        noise[0] = std::min (noise[0], record.noiseBrutLeft);
        noise[1] = std::max (noise[1], record.noiseBrutLeft);
    }
    EXPECT_GT (bass[1] - bass[0], 0.1f) << "bassBrutLeft from " << bass[0] << " to " << bass[1];
    EXPECT_GT (noise[1] - noise[0], 0.1f) << "noiseBrutLeft from " << noise[0] << " to " << noise[1];
}

//==============================================================================
/** The player's libraries and linked plugins, loaded once per process. */
void ensureShowClasses()
{
    demoPlayerTestSupport::ensurePlayerClasses();
    demoPlayerTestSupport::ensureLinkedPlugins();
}

/** The player's program on a show folder; it renders on the calling thread in a window of the X
    server of $DISPLAY (GLX). */
class ShowProgram : public demoPlayerTestSupport::ShowFolderProgram
{
public:
    explicit ShowProgram (const juce::File& showFolder) : ShowFolderProgram ("Vimor Show Tests", showFolder) {}
};

/** Records a context's errors and warnings; safe from any thread. */
struct IssueRecorder : qel::ExecutionContextView
{
    void error (const juce::String& text) override { add ("Error: " + text); }
    void warning (const juce::String& text) override { add ("Warning: " + text); }
    void add (const juce::String& line)
    {
        const juce::ScopedLock sl (lock);
        lines.add (line);
    }
    juce::StringArray get()
    {
        const juce::ScopedLock sl (lock);
        return lines;
    }
    juce::StringArray lines;
    juce::CriticalSection lock;
};

/** Steps the rendering service until done holds, at most seconds; whether it held. */
bool stepUntil (vimor::RenderingService& rendering, const std::function<bool()>& done, double seconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        rendering.step();
        if (done())
            return true;
        juce::Thread::sleep (1);
    }
    return false;
}

/** Whether every pixel of image has one colour. */
bool isUniform (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    const auto first = pixels.getPixelColour (0, 0);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour (x, y) != first)
                return false;
    return true;
}

/** The share (0 to 1) of pixels that differ between two images of the same size. */
double differingShare (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData first (a, juce::Image::BitmapData::readOnly), second (b, juce::Image::BitmapData::readOnly);
    std::int64_t differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += first.getPixelColour (x, y) != second.getPixelColour (x, y) ? 1 : 0;
    return (double) differing / ((double) a.getWidth() * (double) a.getHeight());
}

/**
    The captures, 6 s apart from the first update at 10 updates per second, and what each shows
    (the show's timeline is 40 s long):

    | capture | timeline time | shows                                                         |
    |---------|---------------|---------------------------------------------------------------|
    | 1       |  0.1 s        | black: the sky and the scene have not faded in yet            |
    | 2       |  6.1 s        | the title in vector shapes over the trees on the sea          |
    | 3       | 12.1 s        | the trees on the sea, the particles bursting                  |
    | 4       | 18.1 s        | the particles bouncing on the sea under the glow on the bass  |
    | 5       | 24.1 s        | the blur on the bass over the 3D layer, at the drop           |
    | 6       | 30.1 s        | the blur easing off, the particles                            |
    | 7       | 36.1 s        | the title again, over the scene                               |
*/
constexpr int numCaptures = 7;
constexpr double captureInterval = 6.0;

/** The folder of the kept references; deleting its images makes the next run write them anew. */
juce::File referenceFolder()
{
    return juce::File (VIMOR_TEST_DATA_DIR).getChildFile ("Fixtures/DemoShow");
}

TEST (BundledShowScreenshots, SevenCapturesSixSecondsApartMatchTheReferencesAndShowAMovingShow)
{
    if (vimor::test::getTestDisplayName().empty())
        VIMOR_SKIP_WITHOUT_X ("needs the X server the test command starts");
    ASSERT_TRUE (besidePlayer ("demo.compo").existsAsFile() && besidePlayer ("soundtrack.ogg").existsAsFile());
    ensureShowClasses();

    const auto root = juce::File::createTempFile ("showshots");
    const auto folder = root.getChildFile ("show");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    ASSERT_TRUE (besidePlayer ("demo.compo").copyFileTo (folder.getChildFile ("demo.compo")));
    ASSERT_TRUE (besidePlayer ("soundtrack.ogg").copyFileTo (folder.getChildFile ("soundtrack.ogg")));
    const auto output = root.getChildFile ("Out/demo");
    const auto failures = root.getChildFile ("Failures");
    const auto referencesExisted = referenceFolder().getChildFile ("demo_1_.png").existsAsFile();
    // A failed run keeps its captures and the failure images for a look.
    struct Cleanup
    {
        ~Cleanup()
        {
            if (! ::testing::Test::HasFailure())
                folder.deleteRecursively();
        }
        juce::File folder;
    } cleanup { root };

    ShowProgram program (folder);
    program.createServices (false, false);
    auto* issues = new IssueRecorder();
    auto* rendering = program.getRenderingService();
    rendering->getExecutionContext().addView (issues);
    ASSERT_TRUE (program.startServices (false, 20000)) << rendering->getStatus().getMessage();
    auto* engine = rendering->getEngine();
    ASSERT_NE (engine, nullptr);

    // The show's document and soundtrack as the rendering service mirrors them, held loaded.
    vimor::Document* document = nullptr;
    vimor::DataFile* music = nullptr;
    ASSERT_TRUE (stepUntil (
        *rendering,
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
        60.0))
        << issues->get().joinIntoString ("\n");

    // The music links read the analysis at the show's time: the captures wait until all of it is
    // there, or they would depend on how far the analysis thread has come.
    auto* buffer = qel::dynamicCast<vimor::MusicBuffer> (vimor::getFileContent (music, true));
    ASSERT_NE (buffer, nullptr) << issues->get().joinIntoString ("\n");
    ASSERT_TRUE (waitForAnalysis (*buffer));

    // The player's window size, and its start of the show: where the player resets and plays the
    // timeline once the shaders are compiled, the task's copy starts it when it is activated.
    auto* compo = qel::dynamicCast<vimor::Compo> (document->content.get());
    {
        const qel::VolatileTransactionBuilder transaction (compo->rasterizer.resolution);
        compo->rasterizer.resolution.setResolution ({ 1280, 720 });
    }
    auto* timeline = qel::dynamicCast<vimor::TimelineCue> (compo->mainAnimation.get());
    ASSERT_NE (timeline, nullptr);
    {
        auto& launchMode = timeline->getPlayParameters().launchMode;
        const qel::VolatileTransactionBuilder transaction (launchMode);
        launchMode.setValue (vimor::AnimationLaunchMode::restartWithActivation);
    }

    auto* task = dynamic_cast<vimor::MakeContentScreenshotsTask*> (qel::classOf<vimor::MakeContentScreenshotsTask>()->createObject (nullptr));
    task->inputFile.setPath (folder.getChildFile ("demo.compo").getFullPathName());
    task->outputFile.setValue (output, false);
    task->referenceFile.setValue (referenceFolder().getChildFile ("demo"), false);
    task->outputFailureFile.setValue (failures, false);
    task->numFrames.setValue (numCaptures, false);
    task->intervalBetweenFrames.setValue (captureInterval, false);
    task->updatesPerSecond.setValue (10, 1);
    {
        const qel::VolatileTransactionBuilder transaction (engine->tasks);
        engine->tasks.tasks.append (task, true);
    }
    ASSERT_TRUE (stepUntil (
        *rendering, [task] { return task->getState() == qel::TaskState::terminated; }, 280.0));
    // The player's audio output is no part of this program: the music is not heard.
    const auto reports = issues->get();
    juce::StringArray errors;
    for (auto& line : reports)
        if (! line.startsWith ("Warning: Missing reference image ") && ! line.endsWith ("No audio output device configured. Check your preferences"))
            errors.add (line);
    EXPECT_TRUE (errors.isEmpty()) << errors.joinIntoString ("\n") << "\nthe captures are kept in " << root.getFullPathName();
    if (referencesExisted)
        EXPECT_EQ (task->getProgressionString(), "Num successfull comparisons: 7 / 7") << "the failed captures are kept in " << failures.getFullPathName();
    else if (vimor::test::isXServerRequired())
        ADD_FAILURE() << "the references were missing; written into " << referenceFolder().getFullPathName();

    // The test's own checks, whatever the references hold.
    juce::Image previous;
    for (int k = 1; k <= numCaptures; ++k)
    {
        const auto capture = juce::ImageFileFormat::loadFrom (output.getSiblingFile ("demo_" + juce::String (k) + "_.png"));
        ASSERT_TRUE (capture.isValid()) << "capture " << k;
        ASSERT_EQ (capture.getWidth(), 1280) << "capture " << k;
        ASSERT_EQ (capture.getHeight(), 720) << "capture " << k;
        if (k > 1)
        {
            EXPECT_FALSE (isUniform (capture)) << "capture " << k;
            EXPECT_GT (differingShare (previous, capture), 0.05) << "captures " << k - 1 << " and " << k;
        }
        previous = capture;
    }
    document->removeUser (nullptr);
    music->removeUser (nullptr);
}

} // namespace bundledShowTest
