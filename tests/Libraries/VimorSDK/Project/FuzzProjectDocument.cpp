// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text as a project document, opened through the document
// machinery with the real project, pipeline, stage, layer and animation classes (older projects
// converted on the way), then walked the way the rendering side does without GL (connections,
// update, validity). Nothing crashes or recurses.
//
// Input: a form byte (bit 0: the text is the body of a "Project" in a content file; otherwise the
// whole content file), then the text.
#include "Pipeline/PipelineTestSupport.h"

#include "../Tool/Animation/AnimationTestSupport.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Project/ProjectDocument.h"

#include <cstdlib>

namespace
{
const juce::File& getFolder()
{
    static const juce::File folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-fuzz-project", "");
        f.getChildFile ("fuzz.project").createDirectory();
        return f;
    }();
    // libFuzzer ends through exit() after its runs or time: the folder goes with the process.
    // Registered once the folder exists, so the removal runs before the folder's destruction.
    static const bool removedAtExit = std::atexit ([] { getFolder().deleteRecursively(); }) == 0;
    (void) removedAtExit;
    return folder;
}

void ensureClasses()
{
    static const bool done = [] {
        animationTestSupport::ensureAnimationClasses();
        pipelinetest::ensurePipelineLibraries();
        return true;
    }();
    (void) done;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1 << 16))
        return 0;
    ensureClasses();

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data + 1), (int) size - 1);
    const auto path = getFolder().getChildFile ("fuzz.project");
    path.getChildFile (".content").replaceWithText ((data[0] & 1) != 0 ? "{signature = 1, content = => 'Project " + text + "}" : text);

    static compoTestSupport::FrameEngine frames;
    auto* document = new vimor::ProjectDocument (path);
    document->addReference();
    document->open ({});
    if (auto* project = vimor::asProject (document->content.get()))
    {
        project->bindToEngine (frames.engine);
        project->pipeline.updateConnections();
        frames.next();
        project->postUpdate (frames.frame());
        qel::SuccessStatus status;
        (void) project->checkValidity (status);
        (void) project->getContentVersion();
        (void) vimor::findProject (&project->masterScene, true);
        std::vector<vimor::SceneTarget*> targets;
        project->pipeline.collectSceneTargets (targets);
        project->unload();
    }
    document->content.set (nullptr, false);
    document->releaseReference();
    return 0;
}
