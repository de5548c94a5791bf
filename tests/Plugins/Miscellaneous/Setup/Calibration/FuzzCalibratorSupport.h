// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the calibrator fuzz targets share: the input opened as a project document with the set-up
// plugin loaded, and each of its calibrators (at most four, active or not) handed to the target on
// a thread that counts as the rendering service's, one frame apart.
//
// Input: a form byte (bit 0: the text is the body of a "Project" in a content file; otherwise the
// whole content file), then the text.
#pragma once

#include "CalibrationTestSupport.h"

#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Project/ProjectDocument.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Calibrator.h"

#include <cstdlib>
#include <functional>

namespace fuzzCalibratorSupport
{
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

/** A scratch folder of the process holding "fuzz.project", removed when libFuzzer exits. */
inline juce::File makeScratchFolder (const juce::String& name)
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (name, "");
    folder.getChildFile ("fuzz.project").createDirectory();
    static juce::File removed;
    removed = folder;
    std::atexit ([] { removed.deleteRecursively(); });
    return folder;
}

/** Opens the input as a project in folder and calls exercise for each calibrator found, with the
    weak pointer (which a step may clear) and the frame source; 0 for libFuzzer. */
inline int runInput (const std::uint8_t* data, std::size_t size, const juce::File& folder,
                     const std::function<void (qel::WeakPointer<vimor::Calibrator>&, compoTestSupport::FrameEngine&)>& exercise)
{
    if (size == 0 || size > (1 << 16))
        return 0;
    calibrationTestSupport::ensureCalibrationClasses();
    static RenderingThread thread;
    static compoTestSupport::FrameEngine frames;

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data + 1), (int) size - 1);
    const auto path = folder.getChildFile ("fuzz.project");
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
            exercise (pointer, frames);
        }
        thread.program.services.clear();
    }
    document->content.set (nullptr, false);
    document->releaseReference();
    return 0;
}
} // namespace fuzzCalibratorSupport
