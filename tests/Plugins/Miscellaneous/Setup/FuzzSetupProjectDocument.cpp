// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text as a project document with the set-up plugin loaded,
// opened through the document machinery, then walked the way the rendering side does without GL
// (connections, update, validity, labels, content versions) and every stage renderable, stage view
// and stage light drawn into a renderer that draws nothing. Nothing crashes or recurses.
//
// Input: a form byte (bit 0: the text is the body of a "Project" in a content file; otherwise the
// whole content file), then the text. Seeds: FuzzSetupProjectDocumentSeeds.
#include "SetupTestSupport.h"

#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Project/ProjectDocument.h"
#include "Libraries/VimorSDK/Project/Stage/LedScreen.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageSurfaceNodeGenerator.h"

#include <cstdlib>

namespace
{
const juce::File& getFolder()
{
    static const juce::File folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-fuzz-setup-project", "");
        f.getChildFile ("fuzz.project").createDirectory();
        return f;
    }();
    // libFuzzer ends through exit() after its runs or time: the folder goes with the process.
    static const bool removedAtExit = std::atexit ([] { getFolder().deleteRecursively(); }) == 0;
    (void) removedAtExit;
    return folder;
}

/** Draws, labels and checks every element of the plugin's layer component under element. */
class PluginElementWalk : public vimor::AllElementVisitor
{
public:
    explicit PluginElementWalk (vimor::GraphicsRenderer& r) : renderer (r) {}

    // Compositions of the set-up that no output needs are not active: walked all the same.
    bool shouldVisitInactiveElement (vimor::Element&) override { return true; }

    void visitAnyElement (vimor::Element& element) override
    {
        if (++visited > 10000 || element.getClass() == nullptr)
            return;
        const auto name = element.getClass()->getName();
        if (! plugin.contains (name))
            return;
        (void) element.getDefaultLabel();
        (void) element.getContentVersion();
        qel::SuccessStatus status;
        (void) element.checkValidity (status);
        if (auto* renderable = dynamic_cast<vimor::Renderable*> (&element))
        {
            (void) renderable->writesDepth();
            renderable->render (renderer, colourPass);
            renderable->render (renderer, depthPass);
        }
        if (auto* generator = dynamic_cast<vimor::StageSurfaceNodeGenerator*> (&element))
            (void) generator->getGeometry (renderer);
        if (auto* screen = dynamic_cast<vimor::LedScreen*> (&element))
        {
            (void) screen->updatePixelLayout();
            (void) screen->getLightShader (nullptr);
            vimor::StageRenderingOptions options;
            for (const vimor::StageRenderingParameters parameters : { vimor::StageRenderingParameters { .options = &options },
                                                                      vimor::StageRenderingParameters { .options = &options, .depthOnly = true, .flatPass = true },
                                                                      vimor::StageRenderingParameters { .options = &options, .helperPass = true } })
                screen->renderStageHelpers (renderer, parameters);
        }
    }

private:
    vimor::GraphicsRenderer& renderer;
    const vimor::Pure3dLayerInterpreter colourPass { false, false };
    const vimor::Pure3dLayerInterpreter depthPass { true, true };
    const juce::StringArray plugin { "PipelineLayerGenerator", "StageSurfaceNodeGenerator", "StageSurfaceMask", "StageSurfaceRenderable",
                                     "StageMappingRenderable", "StageLights", "StagePreview3dRenderable", "StageSimulation3dRenderable",
                                     "MasterScene3dRenderable", "SurfaceLedScreen", "PlanarLedScreen", "StripLedScreen", "TilesLedScreen", "PointsLedScreen" };
    int visited = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1 << 16))
        return 0;
    setupTestSupport::ensureSetupLibrary();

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
        (void) project->preload();
        project->pipeline.updateConnections();
        frames.next();
        project->postUpdate (frames.frame());
        qel::SuccessStatus status;
        (void) project->checkValidity (status);
        (void) project->getContentVersion();
        vimor::DummyGraphicsRenderer renderer;
        PluginElementWalk walk (renderer);
        project->accept (walk);
        project->unload();
    }
    document->content.set (nullptr, false);
    document->releaseReference();
    return 0;
}
