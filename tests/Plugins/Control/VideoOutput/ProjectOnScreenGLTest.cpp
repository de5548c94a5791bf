// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The session's project on screen: a ".project" whose content map shows a red layer, with its output
// bound to the window's standard video output, through the rendering engine's project callback.
#include "EngineWindowGLTestSupport.h"

#include "../../../Libraries/VimorSDK/Project/ProjectTestSupport.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Session/Session.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Project/ProjectDocument.h"

namespace projectOnScreenGLTest
{
class ProjectOnScreenGLTest : public engineWindowGLTest::EngineWindowGLTest
{
protected:
    static void SetUpTestSuite()
    {
        EngineWindowGLTest::SetUpTestSuite();
        projecttest::ensureProjectLibrary();
    }
    static void TearDownTestSuite()
    {
        if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
            sdk->removeChildLibrary ("Project");
        EngineWindowGLTest::TearDownTestSuite();
    }

    void TearDown() override
    {
        if (project != nullptr)
            project->deinitializeForRendering();
        project = nullptr;
        document.reset();
        folder.deleteRecursively();
        EngineWindowGLTest::TearDown();
    }

    void beforeRender() override
    {
        if (project != nullptr)
            project->update (renderingEngine->renderingContext.frameInformation);
    }

    /** Saves, as "Show.project", a project of one 64 × 36 content map showing a red layer, whose
        output shows the map on the device configured as "Screen"; then opens it again. */
    vimor::Project* openProject()
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-project-on-screen", "");
        const auto path = folder.getChildFile ("Show.project");
        EXPECT_TRUE (path.createDirectory().wasOk());
        {
            elementTestSupport::Holder<vimor::ProjectDocument> saved (new vimor::ProjectDocument (path));
            auto* made = compoTestSupport::make<vimor::Project> ("Project");
            saved->content.set (made, false);
            auto* area = vimor::addContentMap (made->pipeline, 64, 36);
            auto* layer = compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 });
            static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->target.setSceneTarget (area);
            made->masterScene.renderables.append (layer, true);
            auto* output = new vimor::VideoOutput();
            output->outputDevice.deviceName.setValue ("Screen", true);
            output->source.set (area, false);
            made->pipeline.outputs.append (output, true);
            juce::String reports;
            qel::ToStringExecutionContext saving (&reports);
            EXPECT_TRUE (saved->save (saving, path.getChildFile (".content"))) << reports;
        }
        document = std::make_unique<elementTestSupport::Holder<vimor::ProjectDocument>> (new vimor::ProjectDocument (path));
        EXPECT_TRUE ((*document)->open ({}));
        auto* opened = vimor::asProject ((*document)->content.get());
        if (opened == nullptr || opened->pipeline.contentMaps.size() != 1 || opened->pipeline.outputs.size() != 1 || opened->masterScene.renderables.size() != 1)
            return opened;
        // A root area is a member of its map: references to it are not stored, so they are made again.
        auto& area = static_cast<vimor::ContentMap*> (opened->pipeline.contentMaps.getElement (0))->rootArea;
        auto* layer = static_cast<vimor::Layer*> (opened->masterScene.renderables.getElement (0));
        static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->target.setSceneTarget (&area);
        static_cast<vimor::VideoOutput*> (opened->pipeline.outputs.getElement (0))->source.set (&area, false);
        return opened;
    }

    /** Makes the project the session's project, and starts rendering it. */
    void startProject()
    {
        auto* root = compoTestSupport::make<vimor::DataRootDirectory> ("DataRootDirectory");
        service.dataSpace.setRootObject (*root, false);
        auto* session = new vimor::Session();
        root->session.set (session, true);
        session->projectFile.file.set (document->object, false);
        ASSERT_EQ (root->getSessionProject(), project);
        project->initializeForRendering (renderingEngine, false);
        ASSERT_TRUE (project->isPreloaded());
        ASSERT_NE (project->getVideoRasterizerCache(), nullptr);
        // The rendering service gives elements its context; here the test's window context draws.
        project->getVideoRasterizerCache()->setGraphicsContext (context.get(), project);
    }

    juce::File folder;
    std::unique_ptr<elementTestSupport::Holder<vimor::ProjectDocument>> document;
    vimor::Project* project = nullptr;
};

TEST_F (ProjectOnScreenGLTest, TheSessionsProjectShowsItsContentMapThroughTheOutputBoundToTheWindowsDevice)
{
    auto* device = addOutput();
    auto* configuration = new vimor::VideoOutputDeviceConfiguration();
    configuration->setName ("Screen");
    configuration->devicePointer.set (device, false);
    renderingEngine->configuration.additionalVideoOutputs.append (configuration, true);

    project = openProject();
    ASSERT_NE (project, nullptr);
    ASSERT_EQ (project->pipeline.outputs.size(), 1) << "the output was saved and read back";
    paint (0.0f, 0.0f, 1.0f);
    EXPECT_EQ (frame(), 0x000000) << "no session project: the diffused nothing";

    startProject();
    EXPECT_EQ (project->pipeline.findOutputForDevice (device), project->pipeline.outputs.getElement (0));
    paint (0.0f, 0.0f, 1.0f);
    EXPECT_EQ (frame(), 0xff0000) << "the project's content map, red";

    // a project that stops rendering leaves the window cleared
    project->deinitializeForRendering();
    EXPECT_EQ (project->getVideoRasterizerCache(), nullptr);
    paint (0.0f, 0.0f, 1.0f);
    EXPECT_EQ (frame(), 0x000000);
    project = nullptr;
}

} // namespace projectOnScreenGLTest
