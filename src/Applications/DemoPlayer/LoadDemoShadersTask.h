// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Runtime/Task.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"

#include <cstdint>
#include <vector>

namespace vimor
{
class Compo;
class TimelineCue;

/**
    The player's second loading task, stepped by the rendering service once per frame on the
    main thread: renders the show's composition into a 10 × 10 target at time 0 and at the start
    and end of every block of the show's timeline (each also one frame before and after), so that
    every shader program the show needs is built before it is shown; the loading bar grows with
    its progress. Its last step resets and plays the timeline.

    @code
    task->demoCompo.set (show, true);
    engine.tasks.tasks.append (task, true);   // in a volatile transaction on the engine
    @endcode
*/
class LoadDemoShadersTask : public qel::Task
{
    QEL_OBJECT (LoadDemoShadersTask, qel::Task)

public:
    /** Declares demoCompo, loadingParameter and defaultLoadingBarSize. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No composition yet. */
    LoadDemoShadersTask();

    /** True. */
    bool isPausable() override { return true; }
    /** Lists the times to render and prepares the target; false with "No demo compo !!!" or
        "No Timeline !!!". */
    bool initialize (juce::String& error) override;
    /** Renders the composition at the next time; at the end resets and plays the timeline and
        answers false. */
    bool step (double& progress, juce::String& label) override;
    /** Nothing. */
    void onCancel() override {}

    /** The times to render, in seconds, ascending, each once. */
    const std::vector<double>& getTimes() const noexcept { return times; }
    /** The programs linked during this task's steps so far. */
    std::uint64_t getNumLinkedPrograms() const noexcept { return linkedPrograms; }

    /** The times at which a timeline changes what it shows: 0 and every block edge of its element
        tracks, one frame (of its transport's time base) before and after each. */
    static std::vector<double> collectTimes (TimelineCue& timeline);

    /** The show's composition. */
    qel::WeakPointer<Compo> demoCompo;
    /** The loading composition's progress parameter, or empty. */
    qel::WeakPointer<qel::Percentage> loadingParameter;
    /** The width of the loading screen's bar. */
    qel::WeakPointer<HorizontalCanvasValue> defaultLoadingBarSize;

private:
    qel::WeakPointer<TimelineCue> timeline;
    FrameBufferRenderer renderer;
    std::vector<double> times;
    std::uint64_t cursor = 0;
    FrameInformation frameInformation;
    std::uint64_t linkedPrograms = 0;

    void showProgress (double progress);
    /** Draws compo's picture through the engine's video outputs into the off-screen target, so
        that the programs the window shows it with are built too. */
    void precacheOutputs (Compo& compo);
};

} // namespace vimor
