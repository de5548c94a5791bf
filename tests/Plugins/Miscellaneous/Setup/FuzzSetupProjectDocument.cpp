// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text as a project document with the set-up plugin loaded,
// opened through the document machinery, then walked the way the rendering side does without GL
// (connections, update, validity, labels, content versions) and every stage renderable, stage view
// and stage light drawn into a renderer that draws nothing; calibration variable trees are
// collected, written, refreshed and given ranges, constraints evaluated and locators placed and
// drawn. Nothing crashes or recurses.
//
// Input: a form byte (bit 0: the text is the body of a "Project" in a content file; otherwise the
// whole content file), then the text. Seeds: FuzzSetupProjectDocumentSeeds.
#include "Calibration/CalibrationTestSupport.h"
#include "SetupTestSupport.h"

#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Pipeline/VirtualScreen.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Project/ProjectDocument.h"
#include "Libraries/VimorSDK/Project/Stage/LedScreen.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageSurfaceNodeGenerator.h"

#include <cstdlib>
#include <deque>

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
        walkCalibration (element);
        walkVirtualScreen (element);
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

    /** Refreshes and gives ranges to the variable trees met, once the walk is over (the trees
        change under it otherwise). */
    void refreshTrees()
    {
        for (auto& tree : trees)
            if (auto* node = tree.get())
            {
                node->refreshChildVariables();
                node->initializeRanges();
                writeLeaves (*node);
            }
    }

private:
    /** Writes a value into every leaf below node, active or not (an unloaded tree's nodes are
        not active). */
    static void writeLeaves (vimor::CompositeCalibrationVariable& node)
    {
        for (int i = 0; i < node.getNumChildVariables(); ++i)
        {
            auto* child = node.getChildVariable (i);
            if (auto* leaf = dynamic_cast<vimor::RealCalibrationVariable*> (child))
            {
                leaf->applyValue (leaf->bestGuess.get() != nullptr ? leaf->bestGuess->getValue() : 0.5, true);
                leaf->applyValue (leaf->min.get() != nullptr ? leaf->min->getValue() : 0.0, false);
            }
            else if (auto* composite = dynamic_cast<vimor::CompositeCalibrationVariable*> (child))
                writeLeaves (*composite);
        }
    }

    void walkCalibration (vimor::Element& element)
    {
        if (auto* variable = dynamic_cast<vimor::CalibrationVariable*> (&element))
        {
            std::vector<vimor::RealCalibrationVariable*> leaves;
            variable->collectRealVariables (leaves);
            for (auto* leaf : leaves)
                leaf->applyValue (leaf->bestGuess.get() != nullptr ? leaf->bestGuess->getValue() : 0.5, true);
            // A root has no target: refreshing it would only drop the children the user added.
            auto* composite = dynamic_cast<vimor::CompositeCalibrationVariable*> (variable);
            if (composite != nullptr && dynamic_cast<vimor::RootCalibrationVariable*> (variable) == nullptr && trees.size() < 64)
                trees.emplace_back().set (composite, false);
        }
        else if (auto* constraint = dynamic_cast<vimor::CalibrationConstraint*> (&element))
        {
            (void) constraint->updateError();
            juce::String message;
            (void) constraint->reportInvalidConstraint (message);
        }
        if (auto* stageElement = dynamic_cast<vimor::StageElement*> (&element); stageElement != nullptr && ++builtTrees <= 16)
        {
            // A tree made now for whatever the document placed there.
            if (auto* tree = dynamic_cast<vimor::CompositeCalibrationVariable*> (vimor::CalibrationVariable::createCalibrationVariableTree (stageElement)))
            {
                tree->addReference();
                writeLeaves (*tree);
                tree->releaseReference();
            }
        }
        if (auto* locator = dynamic_cast<vimor::PointLocator*> (&element))
        {
            (void) locator->getWorldPosition();
            glm::mat4 matrix (1.0f);
            (void) locator->getHitTestGeometry (matrix);
            locator->renderHelpers (renderer, true);
        }
    }

    /** A virtual screen's camera, size, targets and validity, and its render for every content
        map it targets (its UV maps have no graphics context here: their lookup and stamps run). */
    void walkVirtualScreen (vimor::Element& element)
    {
        auto* screen = dynamic_cast<vimor::VirtualScreen*> (&element);
        if (screen == nullptr)
            return;
        vimor::FrameInformation frame;
        screen->preUpdate (frame);
        (void) screen->getCamera();
        (void) screen->getSize();
        (void) screen->getRenderingGamma();
        std::set<vimor::Element*> maps;
        screen->collectTargetedElements (maps);
        for (auto* map : maps)
            if (screen->isTargetOf (map))
                screen->render (renderer, map, nullptr, 1.0, nullptr);
        qel::SuccessStatus status;
        (void) screen->checkValidity (status);
    }

    std::deque<qel::WeakPointer<vimor::CompositeCalibrationVariable>> trees;
    int builtTrees = 0;
    vimor::GraphicsRenderer& renderer;
    const vimor::Pure3dLayerInterpreter colourPass { false, false };
    const vimor::Pure3dLayerInterpreter depthPass { true, true };
    const juce::StringArray plugin { "PipelineLayerGenerator", "StageSurfaceNodeGenerator", "StageSurfaceMask", "StageSurfaceRenderable",
                                     "StageMappingRenderable", "StageLights", "StagePreview3dRenderable", "StageSimulation3dRenderable",
                                     "MasterScene3dRenderable", "SurfaceLedScreen", "PlanarLedScreen", "StripLedScreen", "TilesLedScreen", "PointsLedScreen", "MagicPanelLedScreen" };
    int visited = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1 << 16))
        return 0;
    calibrationTestSupport::ensureCalibrationClasses();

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
        walk.refreshTrees();
        project->unload();
    }
    document->content.set (nullptr, false);
    document->releaseReference();
    return 0;
}
