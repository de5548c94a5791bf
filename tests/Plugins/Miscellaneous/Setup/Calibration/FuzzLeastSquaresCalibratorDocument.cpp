// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text as a project document with the set-up plugin loaded,
// opened through the document machinery; then, on a thread that counts as the rendering
// service's, every calibrator of the project (at most four) is given the least-squares optimiser
// when it has another, evaluates its constraints, starts a run and takes one step (a whole solve,
// whose iterations step the service). Nothing crashes, recurses or aborts inside the solver.
//
// Input: see FuzzCalibratorSupport.h. Seeds: FuzzLeastSquaresCalibratorDocumentSeeds.
#include "FuzzCalibratorSupport.h"

#include "Plugins/Miscellaneous/Setup/Calibration/CeresOptimizer.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const juce::File folder = fuzzCalibratorSupport::makeScratchFolder ("vimor-fuzz-least-squares");
    return fuzzCalibratorSupport::runInput (data, size, folder, [] (qel::WeakPointer<vimor::Calibrator>& pointer, compoTestSupport::FrameEngine& frames) {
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
    });
}
