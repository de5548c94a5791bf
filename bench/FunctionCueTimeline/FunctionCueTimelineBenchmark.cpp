// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A timeline whose one block plays a simultaneous cue of 500 function cues, each a parametric
// function of time (its own period and range) driving one Real through a parameter link target,
// updated once per frame by the rendering service's thread. Against it, a hand-written loop
// evaluates the same 500 functions at the same kind of advancing time and writes another 500
// Reals through their setters with notification. The two run interleaved after a common warm-up
// (PairedRatio.h); the median ratio of process CPU time, its quartiles and the load are printed.
// The set-up fails the program (exit 1, the reason printed) when, after one frame of each at the
// same position, the two sides' Reals differ or are all zero.
#include "../Support/ElementBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Libraries/VimorSDK/Tool/Animation/ElementTrack.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"
#include "Plugins/Standard/Tool/Animation/CompoundCues.h"
#include "Plugins/Standard/Tool/Animation/FunctionCues.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace functionCueTimelineBench
{
using elementBench::BenchProgram;
using elementBench::BenchService;

constexpr int numCues = 500;
constexpr double cueLength = 100.0;
/** Measured pairs (--pairs=N to change). */
int pairs = 200;

template <class T>
T* make (const juce::String& className)
{
    return dynamic_cast<T*> (qel::findClassByName (className)->createObject (nullptr));
}

/** The show: a timeline and the cue list it plays. */
class BenchShow : public vimor::Element
{
    QEL_OBJECT (BenchShow, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&BenchShow::timeline, "OwnedPointer(TimelineCue)", "timeline");
        c.variable (&BenchShow::cues, "OwnedVector(Cue)", "cues");
    }
    BenchShow()
    {
        timeline.setParent (this);
        cues.setParent (this);
    }
    ~BenchShow() override
    {
        timeline.set (nullptr, false);
        cues.clear (false);
    }

    qel::OwnedPointer<vimor::TimelineCue> timeline;
    qel::OwnedVector<vimor::Cue> cues;
};

class BenchClasses : public qel::Library
{
public:
    BenchClasses()
    {
        qel::declareClass<BenchService> (*this, "BenchService", "Service");
        qel::declareClass<BenchShow> (*this, "BenchShow", "Element");
    }
    juce::String getName() const override { return "FunctionCueBench"; }
};

struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new elementBench::BenchLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        auto* plugin = vimor::createToolPluginLibrary();
        plugin->initialize();
        top.addChildLibrary (plugin);
        top.addChildLibrary (new BenchClasses());

        service = new BenchService();
        program.service = service;
        service->recordThreadId();
        engine = make<vimor::Engine> ("Engine");
        service->engineSpace.setRootObject (*engine, false);

        show = make<BenchShow> ("BenchShow");
        auto* together = make<vimor::SimultaneousCue> ("SimultaneousCue");
        together->transport.length.setValue (cueLength, false); // what its first update computes
        for (int i = 0; i < numCues; ++i)
        {
            auto* f = make<vimor::ParametricScalarFunction> ("ParametricScalarFunction({input=Seconds,output=Real})");
            qel::dynamicCast<qel::Number> (f->parameters.period)->setRealValue (cueLength);
            qel::dynamicCast<qel::Number> (f->parameters.minimum)->setRealValue (-1.0 - i);
            qel::dynamicCast<qel::Number> (f->parameters.maximum)->setRealValue (1.0 + 2.0 * i);
            f->parameters.repetitions.setValue (1 + i % 7, false);
            functions.push_back (f);

            auto* out = make<qel::Real> ("Real");
            auto* handOut = make<qel::Real> ("Real");
            out->addReference();
            handOut->addReference();
            targets.push_back (out);
            handTargets.push_back (handOut);

            auto* cue = make<vimor::FunctionCue> ("FunctionCue(Real)");
            cue->function.set (f, false);
            cue->transport.length.setValue (cueLength, false);
            auto* target = make<vimor::ParameterLinkTarget> ("ParameterLinkTarget");
            target->target.set (out, false);
            cue->targets.append (target, false);
            together->cues.append (cue, false);
            cues.push_back (cue);
        }
        show->cues.append (together, false);

        auto* timeline = make<vimor::TimelineCue> ("TimelineCue");
        timeline->transport.length.setValue (cueLength, false);
        show->timeline.set (timeline, false);
        auto* block = make<vimor::ElementTrackBlock> ("ElementTrackBlock");
        block->autoLength.setValue (false, false);
        block->length.setValue (cueLength, false);
        timeline->getOrCreateElementTrack (*together).blocks.append (block, false);

        service->dataSpace.setRootObject (*show, false);
        show->initializeForRendering (engine, false);
        timeline->transport.reset.trig();
        timeline->transport.play.trig();

        // One frame of each at the same position must give the same Reals.
        for (int i = 0; i < 3; ++i)
            engineFrame();
        handTime = cues[0]->transport.getPosition();
        handFrame();
        bool moved = false;
        for (int i = 0; i < numCues; ++i)
        {
            const double a = targets[(size_t) i]->getValue(), b = handTargets[(size_t) i]->getValue();
            moved = moved || a != 0.0;
            if (a != b)
            {
                std::fprintf (stderr, "Cue %d gives %g at %g s, the hand-written loop %g\n", i, a, handTime, b);
                return;
            }
        }
        if (! moved || handTime <= 0.0)
        {
            std::fprintf (stderr, "The timeline did not play its cues (position %g)\n", handTime);
            return;
        }
        ready = true;
    }

    ~Scene()
    {
        show->deinitializeForRendering();
        service->dataSpace.clear();
        service->engineSpace.clear();
        for (auto* list : { &targets, &handTargets })
            for (auto* r : *list)
                r->releaseReference();
    }

    void engineFrame()
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
        show->update (frame);
    }

    void handFrame()
    {
        // Just inside the end, as the cues evaluate.
        const double t = std::min (handTime, cueLength - 1e-9);
        for (int i = 0; i < numCues; ++i)
        {
            double y = 0.0;
            if (functions[(size_t) i]->evaluateScalar (t, y))
                handTargets[(size_t) i]->setValue (y, true);
        }
        handTime += 1.0 / 60.0;
        if (handTime >= cueLength)
            handTime = 0.0;
    }

    BenchProgram program;
    BenchService* service = nullptr;
    vimor::Engine* engine = nullptr;
    BenchShow* show = nullptr;
    std::vector<vimor::ParametricScalarFunction*> functions;
    std::vector<vimor::FunctionCue*> cues;
    std::vector<qel::Real*> targets, handTargets;
    double handTime = 0.0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

void BM_FunctionCueTimelineAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, "Timeline of 500 function cues / hand-written loop");
}

BENCHMARK (BM_FunctionCueTimelineAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace functionCueTimelineBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, functionCueTimelineBench::pairs);
    return pairedRatio::runMain (argc, argv, functionCueTimelineBench::sceneInstance);
}
