// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemoPlayerTestSupport.h"

#include "Applications/DemoPlayer/LoadDemoFilesTask.h"
#include "Applications/DemoPlayer/LoadDemoShadersTask.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Tool/Animation/ElementTrack.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"
#include "Plugins/Standard/Tool/Parameter/ParameterBank.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <utility>
#include <vector>

namespace loadingTasksTest
{
using LoadingTasks = demoPlayerTestSupport::PlayerSuite;

/** An object of the class named name, held for the scope. */
template <class T>
struct Object
{
    // Takes a reference for as long as the holder lives. The name must belong to a registered
    // class whose objects are a T, because the result of the cast is used at once.
    explicit Object (const char* name) : object (dynamic_cast<T*> (qel::findClassByName (name)->createObject (nullptr))) { object->addReference(); }
    ~Object() { object->releaseReference(); }
    // A copy would release the one reference a second time.
    Object (const Object&) = delete;
    Object& operator= (const Object&) = delete;
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* object;
};

// Each case builds a timeline from plain numbers and compares the collected times in ascending
// order. The step around an edge is one frame, q / p seconds, so 10 / 1 gives 0.1 s.
TEST_F (LoadingTasks, ThePrecacheRendersAtZeroAndAroundEveryBlockEdgeEachTimeOnce)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<std::pair<double, double>>> tracks; // blocks (position, length) per track
        int p, q;
        std::vector<double> expected;
    };
    // Time 0 is expected even without a block, and equal times count once. Two blocks from 1 to 2
    // and from 2 to 3 have the edges 1, 2 and 3, since 2 is shared: three edges with three times
    // each, plus 0, make ten.
    const Case cases[] = {
        { "no track", {}, 25, 1, { 0.0 } },
        { "a block from 0 (its first time is negative)", { { { 0.0, 2.0 } } }, 10, 1, { -0.1, 0.0, 0.1, 1.9, 2.0, 2.1 } },
        { "two blocks sharing an edge", { { { 1.0, 1.0 }, { 2.0, 1.0 } } }, 10, 1, { 0.0, 0.9, 1.0, 1.1, 1.9, 2.0, 2.1, 2.9, 3.0, 3.1 } },
        { "two tracks, 60 frames per second", { { { 0.5, 1.0 } }, { { 3.0, 0.5 } } }, 60, 1, { 0.0, 0.5 - 1.0 / 60, 0.5, 0.5 + 1.0 / 60, 1.5 - 1.0 / 60, 1.5, 1.5 + 1.0 / 60, 3.0 - 1.0 / 60, 3.0, 3.0 + 1.0 / 60, 3.5 - 1.0 / 60, 3.5, 3.5 + 1.0 / 60 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Object<vimor::TimelineCue> timeline ("TimelineCue");
        timeline->transport.timeBase->setValue (c.p, c.q);
        // Holders cannot be copied, so the vector stores pointers to them. Declared after the
        // timeline, they are released before it.
        std::vector<std::unique_ptr<Object<vimor::Element>>> targets;
        for (const auto& blocks : c.tracks)
        {
            targets.push_back (std::make_unique<Object<vimor::Element>> ("TimelineCue"));
            // The first star unwraps the unique_ptr, the second the holder, which leaves the
            // element that keys the track.
            auto& track = timeline->getOrCreateElementTrack (**targets.back());
            for (const auto& [position, length] : blocks)
            {
                auto* block = dynamic_cast<vimor::ElementTrackBlock*> (qel::classOf<vimor::ElementTrackBlock>()->createObject (nullptr));
                block->position.setValue (position, false);
                block->length.setValue (length, false);
                track.blocks.append (block, true);
            }
        }
        const auto times = vimor::LoadDemoShadersTask::collectTimes (*timeline);
        // Stops the test on a size mismatch, as the loop below indexes both lists by the same i.
        ASSERT_EQ (times.size(), c.expected.size());
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR (times[i], c.expected[i], 1e-6) << i;
    }
}

// The two checks run in order: the composition is looked for first, then its timeline.
TEST_F (LoadingTasks, ThePrecacheNeedsACompositionWithATimeline)
{
    juce::String error;
    Object<vimor::LoadDemoShadersTask> withoutCompo ("LoadDemoShadersTask");
    EXPECT_FALSE (withoutCompo->initialize (error));
    EXPECT_EQ (error, "No demo compo !!!");

    Object<vimor::Compo> compo ("Compo");
    Object<vimor::LoadDemoShadersTask> withoutTimeline ("LoadDemoShadersTask");
    withoutTimeline->demoCompo.set (compo.object, false);
    EXPECT_FALSE (withoutTimeline->initialize (error));
    // The string still held the first message, so this also shows that the second failure replaced
    // it.
    EXPECT_EQ (error, "No Timeline !!!");
}

TEST_F (LoadingTasks, TheFilesTaskNeedsADataRootAndEndsAtOnceWithNothingToLoad)
{
    Object<vimor::LoadDemoFilesTask> task ("LoadDemoFilesTask");
    juce::String error;
    EXPECT_FALSE (task->initialize (error));
    EXPECT_EQ (error, "Could not find data root directory");

    // Starts outside the range of a progress, so that 1.0 can only come from the step. The step is
    // called although initialize failed, and its false means there is no more work.
    double progress = -1.0;
    juce::String label;
    EXPECT_FALSE (task->step (progress, label));
    EXPECT_EQ (progress, 1.0);
    EXPECT_EQ (task->getNumFilesToLoad(), 0);
}

TEST_F (LoadingTasks, ACompositionWithoutParameterBankHasNoLoadingParameter)
{
    Object<vimor::Compo> compo ("Compo");
    EXPECT_EQ (vimor::findLoadingParameter (*compo), nullptr);
}

TEST_F (LoadingTasks, TheLoadingParameterIsTheFirstPercentageOfAParameterBank)
{
    auto& top = qel::getTopLevelLibrary();
    bool loaded = false;
    // The top-level library is shared by the whole process, so the plugin is added only when no
    // earlier code has done so.
    for (auto* child : top.getChildLibraries())
        loaded = loaded || dynamic_cast<vimor::ToolLibrary*> (child) != nullptr;
    if (! loaded)
    {
        auto* plugin = vimor::createToolPluginLibrary();
        plugin->initialize();
        top.addChildLibrary (plugin);
    }

    Object<vimor::Compo> compo ("Compo");
    auto* bank = dynamic_cast<vimor::ParameterBank*> (qel::findClassByName ("ParameterBank")->createObject (nullptr));
    ASSERT_NE (bank, nullptr);
    compo->tools.append (bank, false);
    // A bank without parameters counts like no bank at all.
    EXPECT_EQ (vimor::findLoadingParameter (*compo), nullptr);
    auto* real = dynamic_cast<vimor::Parameter*> (qel::findClassByName ("Parameter(Real)")->createObject (nullptr));
    auto* progress = dynamic_cast<vimor::Parameter*> (qel::findClassByName ("Parameter(Percentage)")->createObject (nullptr));
    // The real parameter goes in first, so a search that took the first parameter of whatever kind
    // would fail the last check.
    bank->parameters.append (real, false);
    bank->parameters.append (progress, false);
    // Compares pointers: the result must be the parameter's own value object, not an equal one.
    EXPECT_EQ (vimor::findLoadingParameter (*compo), progress->getValue());
}

} // namespace loadingTasksTest
