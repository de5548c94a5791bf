// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/LoadDemoShadersTask.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLProgramCount.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngineGraphicsOutputCallback.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Tool/Animation/ElementTrack.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

#include <set>

namespace vimor
{
// Renders the show's composition off screen at the times where its timeline changes, so that the
// programs it needs are linked before the show starts. initialize() takes the timeline from
// demoCompo, which must be set by then, collects the times and prepares a small target. step()
// seeks, updates and renders one time per call, with cursor as its position over two passes
// through the list. The last step rewinds and starts the timeline and releases the renderer.
void LoadDemoShadersTask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LoadDemoShadersTask::demoCompo, "WeakPointer(Compo)", "demoCompo");
    c.variable (&LoadDemoShadersTask::loadingParameter, "WeakPointer(Percentage)", "loadingParameter");
    c.variable (&LoadDemoShadersTask::defaultLoadingBarSize, "WeakPointer(HorizontalCanvasValue)", "defaultLoadingBarSize");
}

LoadDemoShadersTask::LoadDemoShadersTask()
{
    setClass (staticMetaClass);
    qel::parentDeclaredMembers (*this);
    // timeline is not a declared variable, so it is given its parent separately.
    timeline.setParent (this);
}

std::vector<double> LoadDemoShadersTask::collectTimes (TimelineCue& cue)
{
    // The set sorts the times and drops equal ones, such as the end of one block and the start of
    // the next. Starting with 0 keeps the list from being empty. At 25 frames per second, a block
    // at 2 s lasting 3 s adds 1.96, 2, 2.04, 4.96, 5 and 5.04. A block at 0 adds a negative time,
    // which step() clamps to 0.
    std::set<double> collected { 0.0 };
    double frame = 0.0;
    if (auto* base = cue.transport.timeBase.get())
    {
        const auto q = base->getDenominator();
        const float rate = q != 0 ? (float) base->getNumerator() / (float) q : 0.0f;
        // A rate of 0 (an invalid time base) adds each edge alone.
        frame = rate > 0.0f ? 1.0 / (double) rate : 0.0;
    }
    for (auto& entry : cue.elementTracks.getEntries())
        if (auto* track = dynamic_cast<ElementTrack*> (entry.second))
            for (int j = 0; j < track->blocks.size(); ++j)
                if (auto* block = track->blocks.get (j))
                {
                    const double start = block->position.getValue();
                    const double end = start + block->length.getValue();
                    for (const double edge : { start, end })
                        for (const double offset : { -frame, 0.0, frame })
                            collected.insert (edge + offset);
                }
    return { collected.begin(), collected.end() };
}

bool LoadDemoShadersTask::initialize (juce::String& error)
{
    // Cleared first, so that a failed call leaves no times of an earlier one.
    times.clear();
    auto* compo = demoCompo.get();
    if (compo == nullptr)
    {
        error = "No demo compo !!!";
        return false;
    }
    auto* cue = dynamic_cast<TimelineCue*> (compo->mainAnimation.get());
    if (cue == nullptr)
    {
        error = "No Timeline !!!";
        return false;
    }
    timeline.set (cue, false);
    times = collectTimes (*cue);
    cursor = 0;

    renderer.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::color, graphics::PixelType::clamped8Bits, true, true, graphics::CubeFace::positiveX);
    // The composition's own context is used, since an OpenGL program serves only the context, or
    // share group, it was linked in.
    renderer.initialize (compo->getGraphicsContext(), this, "Shader Precaching", false);
    renderer.setResolution (10, 10);
    return true;
}

void LoadDemoShadersTask::showProgress (double progress)
{
    if (auto* parameter = loadingParameter.get())
    {
        const qel::VolatileTransactionBuilder transaction (*parameter);
        parameter->setValue (juce::jlimit (0.0, 1.0, progress), true);
    }
    if (auto* bar = defaultLoadingBarSize.get())
    {
        const qel::VolatileTransactionBuilder transaction (*bar);
        // 400 is the width of the dark track made by LoadDemoFilesTask::buildLoadingCompo(): a
        // progress of 0.25 gives 100 pixels.
        bar->setPixelValue (progress * 400.0);
    }
}

void LoadDemoShadersTask::precacheOutputs (Compo& compo)
{
    auto* engine = findEngine (this);
    auto* texture = compo.getTexture();
    auto* target = renderer.getRenderer();
    // All checks come before beginRender(), so a render once begun reaches finishRender().
    if (engine == nullptr || texture == nullptr || target == nullptr || ! renderer.prepareFrameBuffer())
        return;
    renderer.beginRender ({ 0.0f, 0.0f, 0.0f, 1.0f }, false);
    const graphics::GammaValue gamma (compo.getRenderingGamma().getValue());
    presentToVideoOutputs (engine, *target, texture, compo.getResolution(), &gamma);
    renderer.finishRender ((std::int64_t) frameInformation.getNumber());
}

bool LoadDemoShadersTask::step (double& progress, juce::String&)
{
    // The counter is not this task's own, so only the difference across one step is added;
    // programs linked between steps stay out.
    const auto linkedBefore = graphics::getNumLinkedPrograms();
    // Every time twice: the second time with the programs of the other mip map state of each
    // texture, which an animation may switch between the times.
    const auto steps = 2 * times.size();
    progress = (double) cursor / (double) juce::jmax<std::size_t> (1, steps);
    showProgress (progress);

    frameInformation.setFrame ((int) frameInformation.getNumber() + 1, 60.0);
    auto* cue = timeline.get();
    auto* compo = demoCompo.get();
    if (cue != nullptr && compo != nullptr && cursor < steps)
    {
        // With 3 times, cursor 4 is index 1 of the second pass. cursor < steps rules out an empty
        // list, and so a division by zero.
        const auto index = cursor % times.size();
        auto* context = renderer.getGraphicsContext();
        if (context != nullptr)
            context->programsForOtherMipmapState = cursor >= times.size();
        // A seek moves the play head without playing the transport through its states: their
        // changes would reach the data service and come back after the final reset and play.
        cue->transport.seek (juce::jmax (0.0, times[index]));
        compo->update (frameInformation);
        if (auto* texture = compo->getTexture())
            renderer.renderWith (*texture);
        // Switched back at once, so that rendering outside this step does not get the other
        // state's programs.
        if (context != nullptr)
            context->programsForOtherMipmapState = false;
        // Done once, at the end of the first pass.
        if (cursor + 1 == times.size())
            precacheOutputs (*compo);
    }
    linkedPrograms += graphics::getNumLinkedPrograms() - linkedBefore;

    // The task also ends early when the composition or its timeline has gone.
    if (++cursor < steps && cue != nullptr && compo != nullptr)
        return true;

    if (cue != nullptr)
    {
        // The steps left the play head at the last time rendered. Each trigger has its own
        // transaction, closed with its block, so the reset is complete before play is triggered.
        cue->transport.seek (0.0);
        {
            const qel::VolatileTransactionBuilder transaction (cue->transport.reset);
            cue->transport.reset.trig();
        }
        {
            const qel::VolatileTransactionBuilder transaction (cue->transport.play);
            cue->transport.play.trig();
        }
    }
    showProgress (progress);
    renderer.release();
    return false;
}

} // namespace vimor
