// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text as a project document with the set-up plugin loaded,
// opened through the document machinery; then, on a thread that counts as the rendering
// service's, every calibrator of the project (at most four) evaluates its constraints, starts a
// run and takes one step, and its best guesses are stored and restored. The optimiser's engine is
// seeded. Nothing crashes or recurses.
//
// Input: see FuzzCalibratorSupport.h. Seeds: FuzzCalibratorDocumentSeeds.
#include "FuzzCalibratorSupport.h"

#include "Plugins/Miscellaneous/Setup/Calibration/CmaesEngine.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const juce::File folder = fuzzCalibratorSupport::makeScratchFolder ("vimor-fuzz-calibrator");
    vimor::CmaesEngine::setSeedForTests (1);
    return fuzzCalibratorSupport::runInput (data, size, folder, [] (qel::WeakPointer<vimor::Calibrator>& pointer, compoTestSupport::FrameEngine& frames) {
        if (auto* calibrator = pointer.get())
            calibrator->evaluate.trig();
        if (auto* calibrator = pointer.get())
            calibrator->calibrate.trig();
        if (auto* calibrator = pointer.get())
            calibrator->postUpdate (frames.frame());
        if (auto* calibrator = pointer.get())
        {
            calibrator->storeBestGuess.trig();
            calibrator->restoreBestGuess.trig();
            calibrator->stop.trig();
        }
    });
}
