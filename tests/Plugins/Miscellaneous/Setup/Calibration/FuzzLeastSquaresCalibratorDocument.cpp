// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text as a project document with the set-up plugin loaded,
// opened through the document machinery; then, on a thread that counts as the rendering
// service's, every calibrator of the project (at most four) is given the least-squares optimiser
// when it has another, evaluates its constraints, starts a run and takes one step (a whole solve,
// whose iterations step the service). Nothing crashes, recurses or aborts inside the solver.
//
// Input: a form byte (bit 0: the text is the body of a "Project" in a content file; otherwise the
// whole content file), then the text. Seeds: FuzzLeastSquaresCalibratorDocumentSeeds.
#include "CalibrationTestSupport.h"

#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Project/ProjectDocument.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Calibrator.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CeresOptimizer.h"

#include <cstdlib>

namespace
{
const juce::File& getFolder()
{
    static const juce::File folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-fuzz-least-squares", "");
        f.getChildFile ("fuzz.project").createDirectory();
        return f;
    }();
    // libFuzzer ends through exit() after its runs or time: the folder goes with the process.
    static const bool removedAtExit = std::atexit ([] { getFolder().deleteRecursively(); }) == 0;
    (void) removedAtExit;
    return folder;
}

/** Collects the calibrators of a tree, active or not. */
class CalibratorCollector : public vimor::AllElementVisitor
{
public:
    bool shouldVisitInactiveElement (vimor::Element&) override { return true; }
    void visitAnyElement (vimor::Element& element) override
    {
        if (auto* calibrator = dynamic_cast<vimor::Calibrator*> (&element); calibrator != nullptr && found.size() < 4)
            found.emplace_back().set (calibrator, false);
    }
    std::vector<qel::WeakPointer<vimor::Calibrator>> found;
};

/** A service named "rendering" whose thread is the fuzzer's while `services` lists it. */
struct RenderingThread
{
    RenderingThread()
    {
        serviceTestSupport::ensureServiceClasses();
        rendering.recordThreadId();
    }
    serviceTestSupport::TestService rendering { "rendering" };
    serviceTestSupport::ServiceProgram program { {} };
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1 << 16))
        return 0;
    calibrationTestSupport::ensureCalibrationClasses();
    static RenderingThread thread;
    static compoTestSupport::FrameEngine frames;

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data + 1), (int) size - 1);
    const auto path = getFolder().getChildFile ("fuzz.project");
    path.getChildFile (".content").replaceWithText ((data[0] & 1) != 0 ? "{signature = 1, content = => 'Project " + text + "}" : text);

    auto* document = new vimor::ProjectDocument (path);
    document->addReference();
    document->open ({});
    if (auto* project = vimor::asProject (document->content.get()))
    {
        project->bindToEngine (frames.engine);
        CalibratorCollector collector;
        project->accept (collector);
        // Loaded counts of the triggers fired nothing: the document was read off the rendering thread.
        thread.program.services = { &thread.rendering };
        for (auto& pointer : collector.found)
        {
            frames.next();
            if (auto* calibrator = pointer.get(); calibrator != nullptr && dynamic_cast<vimor::CeresOptimizer*> (calibrator->optimizer.get()) == nullptr)
                calibrator->optimizer.set (calibrationTestSupport::make<vimor::Optimizer> ("CeresOptimizer"), false);
            if (auto* calibrator = pointer.get())
                calibrator->evaluate.trig();
            if (auto* calibrator = pointer.get())
                calibrator->calibrate.trig();
            if (auto* calibrator = pointer.get())
                calibrator->postUpdate (frames.frame());
            if (auto* calibrator = pointer.get())
                calibrator->postUpdate (frames.frame());
        }
        thread.program.services.clear();
    }
    document->content.set (nullptr, false);
    document->releaseReference();
    return 0;
}
