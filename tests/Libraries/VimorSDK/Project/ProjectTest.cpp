// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Projects and project documents with the real pipeline, layer and animation classes: the
// component's classes, the lookup of the project, and the conversions of older projects.
#include "Pipeline/PipelineTestSupport.h"

#include "../Tool/Animation/AnimationTestSupport.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Session/Session.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Matrix3dPlacement.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Project/ProjectDocument.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationBank.h"

#include <glm/gtc/matrix_transform.hpp>

namespace projectTest
{
/** A renderable referring to a scene, standing for the generators' component's. */
class TestReferenceScene : public vimor::ReferenceElement<vimor::Scene, vimor::Renderable>
{
    // The macro names Renderable as the base, although the C++ base is the ReferenceElement
    // template. This agrees with the base name the test library gives when it declares the class.
    QEL_OBJECT (TestReferenceScene, vimor::Renderable)

public:
    // The class inherits referencer from the template and only declares it here, under the type
    // name Referencer(Scene), so that it can be found as a variable.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestReferenceScene::referencer, "Referencer(Scene)", "referencer"); }
    TestReferenceScene() = default;
};

/** A generator referring to another generator, standing for the generators' component's. */
class TestReferenceLayerGenerator : public vimor::ReferenceElement<vimor::LayerGenerator, compoTestSupport::UniformColorTestGenerator>
{
    QEL_OBJECT (TestReferenceLayerGenerator, compoTestSupport::UniformColorTestGenerator)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestReferenceLayerGenerator::referencer, "Referencer(LayerGenerator)", "referencer");
    }
    TestReferenceLayerGenerator() = default;
};

// Supplies the two reference classes under the names the conversion of older projects asks for,
// and takes them away again when it is destroyed.
class ProjectTestLibrary : public qel::Library
{
public:
    ProjectTestLibrary()
    {
        // Declared only if the name is still free, because a class of that name may already be
        // present. The tests that cast to the types above rely on these declarations being the
        // ones in force.
        if (qel::findClassByName ("ReferenceScene") == nullptr)
            qel::declareClass<TestReferenceScene> (*this, "ReferenceScene", "Renderable");
        if (qel::findClassByName ("ReferenceLayerGenerator") == nullptr)
            qel::declareClass<TestReferenceLayerGenerator> (*this, "ReferenceLayerGenerator", "UniformColorTestGenerator");
    }
    ~ProjectTestLibrary() override
    {
        // A copy of the list, since removeClass changes the library's classes while the loop runs.
        // Going backwards removes later declarations before earlier ones.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "ProjectTests"; }
};

using HeldProject = elementTestSupport::Holder<vimor::Project>;

// Also the base of the two fixtures below. GoogleTest runs the suite set-up and tear-down once for
// each of these suites, so both must work when repeated.
class Projects : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The test library comes last, because its classes name Renderable and
        // UniformColorTestGenerator as their bases.
        animationTestSupport::ensureAnimationClasses();
        pipelinetest::ensurePipelineLibraries();
        auto& top = qel::getTopLevelLibrary();
        // Skips the work if the library is still there, so it is not added a second time.
        if (top.findChildLibrary ("ProjectTests") == nullptr)
        {
            auto* library = new ProjectTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // Takes everything down in the reverse order of the set-up, so the test classes go before
        // the libraries that hold their bases.
        qel::getTopLevelLibrary().removeChildLibrary ("ProjectTests");
        pipelinetest::unloadPipelineLibraries();
        animationTestSupport::removeAnimationClasses();
    }

    /** Loads text into project; the reports. */
    static juce::String load (vimor::Project& project, const juce::String& text)
    {
        // Parsing and importing report through the same context, so messages from both steps end
        // up in this one string. An empty result means that the text was loaded without complaint.
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        auto state = qel::State::parse (context, text, "test");
        qel::ObjectImporter importer (context, state);
        importer.importObject (project);
        return reports;
    }

    // Searches the tools of the master scene only and gives null if there is no bank among them.
    // Callers that need a bank check for that first.
    static vimor::AnimationBank* findBank (vimor::Project& project)
    {
        return dynamic_cast<vimor::AnimationBank*> (project.masterScene.findToolOfClass (qel::findClassByName ("AnimationBank")));
    }
};

// Covers the declarations other code looks up by name, the difference between testing an object's
// type and searching for its owner, and the making of a content map.
TEST_F (Projects, TheComponentDeclaresTheProjectItsDocumentAndTheWizard)
{
    auto* project = qel::findClassByName ("Project");
    ASSERT_NE (project, nullptr);
    EXPECT_EQ (project->getVariableStringAttribute (nullptr, "extension", {}), "project");
    EXPECT_TRUE (qel::findClassByName ("ProjectDocument")->inheritsFrom (qel::findClassByName ("Document")));
    EXPECT_EQ (qel::findClassByName ("ProjectCreationWizard")->createObject (nullptr), nullptr) << "nothing makes a wizard";
    juce::StringArray children;
    // Compares the whole list in order, so a new child library or a changed order makes this fail.
    for (auto* child : qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/Project")->getChildLibraries())
        children.add (child->getName());
    EXPECT_EQ (children, juce::StringArray ({ "Pipeline", "Stage" })) << "the pipeline's classes come first";

    HeldProject held;
    // Both names must lead to the same member, the older one so that text using it still finds the
    // pipeline.
    EXPECT_EQ (held->getVariableByName ("setup"), &held->pipeline) << "the older name";
    EXPECT_EQ (held->findVariable ("pipeline"), &held->pipeline);
    EXPECT_EQ (held->findVariable ("masterScene"), &held->masterScene);
    EXPECT_EQ (held->pipeline.getParent(), held.object);
    EXPECT_EQ (vimor::asProject (held.object), held.object);
    // This is a type test and not a search: a master scene inside a project still gives null. To
    // go from a part to its project, findProject is needed.
    EXPECT_EQ (vimor::asProject (&held->masterScene), nullptr);
    EXPECT_EQ (vimor::asProjectDocument (held.object), nullptr);

    // Returns the root area of the map it makes, not the map. The map is found in the set-up, and
    // the size given here becomes the resolution of its rasterizer.
    auto* area = vimor::addContentMap (held->pipeline, 64, 36);
    ASSERT_NE (area, nullptr);
    ASSERT_EQ (held->pipeline.contentMaps.size(), 1);
    auto* map = dynamic_cast<vimor::ContentMap*> (held->pipeline.contentMaps.getElement (0));
    EXPECT_EQ (&map->rootArea, area);
    EXPECT_EQ (map->rasterizer.getResolution(), glm::vec2 (64.0f, 36.0f));
}

/** Projects in the data space of a service, as the application holds them. */
class ProjectsInASpace : public Projects
{
protected:
    // Records the test's own thread as that of the service, before any project enters its data
    // space.
    void SetUp() override { service.recordThreadId(); }
    // Empties the data space while the service and the program still exist, as both are members
    // that are destroyed only after this.
    void TearDown() override { service.dataSpace.clear(); }

    /** A project of one map whose layer and output show the map's root area. */
    static vimor::Project* makeProjectShowingTheRootArea()
    {
        auto* project = compoTestSupport::make<vimor::Project> ("Project");
        auto* area = vimor::addContentMap (project->pipeline, 64, 36);
        auto* layer = compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 });
        static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->target.setSceneTarget (area);
        project->masterScene.renderables.append (layer, true);
        auto* output = new vimor::VideoOutput();
        output->source.set (area, false);
        project->pipeline.outputs.append (output, true);
        return project;
    }

    // Declared before the program, which takes its address when it is constructed and is destroyed
    // before it.
    elementTestSupport::ElementService service { "data" };
    serviceTestSupport::ServiceProgram program { { &service } };
};

// Saves a project, drops it, loads the text into a new project and checks that both references
// point into the new one.
TEST_F (ProjectsInASpace, ReferencesToAMapsRootAreaSurviveSavingToTextAndLoading)
{
    auto* saved = makeProjectShowingTheRootArea();
    service.dataSpace.setRootObject (*saved, false);
    const auto text = qel::toText (*qel::saveObjectToState (*saved, false));
    // From here on only the text is used. Clearing the space means that a reference cannot be
    // resolved to the area of the project saved before.
    service.dataSpace.clear();

    auto* opened = compoTestSupport::make<vimor::Project> ("Project");
    // The project is loaded first and joins the data space only afterwards. The references must
    // hold in this order too.
    EXPECT_EQ (load (*opened, text), "") << text;
    service.dataSpace.setRootObject (*opened, false);
    ASSERT_EQ (opened->pipeline.contentMaps.size(), 1);
    ASSERT_EQ (opened->masterScene.renderables.size(), 1);
    ASSERT_EQ (opened->pipeline.outputs.size(), 1);
    // The area of the newly loaded map. The checks below compare addresses, so an equal area
    // elsewhere would not do.
    auto& rootArea = static_cast<vimor::ContentMap*> (opened->pipeline.contentMaps.getElement (0))->rootArea;
    auto* layer = static_cast<vimor::Layer*> (opened->masterScene.renderables.getElement (0));
    EXPECT_EQ (static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->target.get(), &rootArea) << text;
    EXPECT_EQ (static_cast<vimor::VideoOutput*> (opened->pipeline.outputs.getElement (0))->source.get(), &rootArea) << text;
}

/** Projects in the data space of a data service on the test's thread, as documents load. */
class ProjectsOnTheDataThread : public Projects
{
protected:
    // Makes the test's thread the data thread, so the loading below runs on the thread the service
    // knows as its own.
    void SetUp() override { data.recordThreadId(); }
    void TearDown() override { data.dataSpace.clear(); }

    // Must come before the program, which is built from its address.
    vimor::DataService data;
    serviceTestSupport::ServiceProgram program { { &data } };
};

// Builds a current project, turns its saved state into the older form, and loads that. The
// projector has to end up with the content of the composition it names.
TEST_F (ProjectsOnTheDataThread, AnOlderProjectorTakesItsProcessorFromTheSetupsCompositions)
{
    // An older project: the projector names a composition of the set-up as its processor.
    auto* saved = compoTestSupport::make<vimor::Project> ("Project");
    auto* older = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
    older->label.setValue ("Older");
    // The resolution and the single layer serve as marks by which the composition is recognised
    // later inside the projector.
    older->rasterizer.resolution.setResolution ({ 320, 200 });
    older->renderables.append (compoTestSupport::makeColorLayer ({ 0, 1, 0, 1 }), false);
    // A second composition that no projector names. It shows that only the one referred to leaves
    // the set-up.
    auto* kept = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
    kept->label.setValue ("Kept");
    saved->pipeline.compos.append (older, false);
    saved->pipeline.compos.append (kept, false);
    saved->pipeline.stage.elements.append (compoTestSupport::make<vimor::VideoProjector> ("VideoProjector"), false);
    data.dataSpace.setRootObject (*saved, false);

    auto state = qel::saveObjectToState (*saved, false);
    // A weak pointer to the composition, saved by itself to obtain the state of a reference, which
    // the projector's state can then be given.
    qel::WeakPointer<vimor::ProcessorCompo> reference;
    reference.set (older, false);
    auto referenceState = qel::saveObjectToState (reference, false);
    ASSERT_NE (referenceState, nullptr);
    referenceState->setClassExpression (nullptr);
    // Walks through the saved state by variable name, down to the list of stage elements.
    auto* elements = state->findVariablePointer ("pipeline")->findVariablePointer ("stage")->findVariablePointer ("elements");
    ASSERT_NE (elements, nullptr);
    // The projector is the only stage element, so it is found at index 0. The reference alters the
    // state itself, and so the text written from it.
    auto& projectorState = *elements->getVariable (0)->getOwnedPointer();
    // Puts the reference where the projector's own processor was saved. This one change is what
    // makes the text an older project.
    projectorState.setVariableValue (projectorState.getVariableIndex ("processor"), referenceState);
    const auto text = qel::toText (*state);
    // Removes the first project, so that the reference in the text must be resolved among the
    // newly loaded compositions.
    data.dataSpace.clear();

    auto* opened = compoTestSupport::make<vimor::Project> ("Project");
    // Here the project joins the data space before it is loaded, the opposite of the root area
    // test.
    data.dataSpace.setRootObject (*opened, false);
    EXPECT_EQ (load (*opened, text), "") << text;
    ASSERT_EQ (opened->pipeline.stage.elements.size(), 1);
    auto* projector = dynamic_cast<vimor::VideoProjector*> (opened->pipeline.stage.elements.getElement (0));
    ASSERT_NE (projector, nullptr);
    // The first mark, 320 by 200, now found on the projector's own processor.
    EXPECT_EQ (projector->processor.rasterizer.getResolution(), glm::vec2 (320.0f, 200.0f)) << "the composition's rasterizer";
    EXPECT_EQ (projector->processor.renderables.size(), 1) << "and its layers";
    // Two compositions were saved and one remains, so the older one was moved into the projector
    // and not copied.
    ASSERT_EQ (opened->pipeline.compos.size(), 1) << "the composition left the set-up";
    EXPECT_EQ (static_cast<vimor::ProcessorCompo*> (opened->pipeline.compos.getElement (0))->label.getValue(), "Kept");
}

// Starts the search from several depths below a project held by a document, then from objects that
// lie outside any document.
TEST_F (Projects, FindProjectWorksFromTheMasterSceneThePipelineAndTheDocument)
{
    elementTestSupport::Holder<vimor::ProjectDocument> document (compoTestSupport::make<vimor::ProjectDocument> ("ProjectDocument"));
    auto* project = compoTestSupport::make<vimor::Project> ("Project");
    // The project must sit in the document for the checks below, since even a search that begins
    // at the project goes through its document.
    document->content.set (project, true);
    auto* layer = compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 });
    project->masterScene.renderables.append (layer, true);
    vimor::addContentMap (project->pipeline, 8, 8);

    EXPECT_EQ (vimor::findProject (&project->masterScene, false), project);
    EXPECT_EQ (vimor::findProject (layer, false), project);
    EXPECT_EQ (vimor::findProject (layer->getRenderer(), false), project);
    EXPECT_EQ (vimor::findProject (project->pipeline.contentMaps.getElement (0), false), project);
    EXPECT_EQ (vimor::findProject (project, false), project) << "through its document";
    // The layer is in the master scene and not in the set-up, so the way leads up to the project
    // and from there to its pipeline.
    EXPECT_EQ (vimor::findSetup (layer), &project->pipeline) << "the set-up lookup ends with the project's";
    EXPECT_EQ (vimor::findStage (layer), &project->pipeline.stage);

    // A project held by no document. Although the search starts at a project, it gives null, so
    // findProject cannot be used in place of asProject.
    HeldProject alone;
    EXPECT_EQ (vimor::findProject (alone.object, true), nullptr) << "no document, context or session";
    EXPECT_EQ (vimor::findProject (nullptr, true), nullptr);
    // A scene that belongs to no project, which leaves the set-up lookup without an end point.
    elementTestSupport::Holder<vimor::Scene> outside;
    EXPECT_EQ (vimor::findSetup (outside.object), nullptr);
}

TEST_F (Projects, EachFrameThePrePassPlacesTheMasterScenesRenderables)
{
    // Declared before the project, so it is still there while the project is destroyed.
    compoTestSupport::FrameEngine frames;
    HeldProject held;
    auto* group = compoTestSupport::make<vimor::Group3d> ("Group3d");
    auto* placement = new vimor::Matrix3dPlacement();
    placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (1.0f, 2.0f, 3.0f)));
    group->placement.set (placement, false);
    held.object->masterScene.renderables.append (group, true);
    // The master scene is no rendering root of its own, so the placing of its renderables is left
    // to the project's update.
    EXPECT_FALSE (held.object->masterScene.isRenderingRoot());

    // The group's world matrix is filled by this call. Its last column, index 3 in glm, is the
    // translation and must equal the placement's 1, 2, 3.
    held.object->postUpdate (frames.frame());
    EXPECT_EQ (glm::vec3 (group->worldMatrix.getMatrix()[3]), glm::vec3 (1.0f, 2.0f, 3.0f));
}

// Goes through three situations: no bank yet, a bank already there, and values that are no
// animation.
TEST_F (Projects, AnOlderAnimationBecomesTheMasterScenesMainAnimationInItsAnimationBank)
{
    {
        HeldProject project;
        // The cue has an empty label, which is the case in which it is renamed to Main Animation.
        EXPECT_EQ (load (*project, "{animation = => 'TimelineCue {label = \"\"}}"), "");
        auto* bank = findBank (*project);
        ASSERT_NE (bank, nullptr) << "an animation bank is made";
        ASSERT_EQ (bank->animations.size(), 1);
        EXPECT_EQ (static_cast<vimor::Element*> (bank->animations.getElement (0))->label.getValue(), "Main Animation");
        EXPECT_EQ (project->tools.size(), 0) << "the bank belongs to the master scene";
    }
    {
        // A bank already there takes the animation, which keeps its label.
        HeldProject project;
        // Added before the loading. The count of 1 below then shows that the conversion uses this
        // bank and makes no second one.
        project->masterScene.tools.append (static_cast<vimor::Tool*> (qel::findClassByName ("AnimationBank")->createObject (nullptr)), true);
        load (*project, "{animation = => 'TimelineCue {label = \"Intro\"}}");
        ASSERT_EQ (project->masterScene.tools.size(), 1);
        auto* bank = findBank (*project);
        ASSERT_EQ (bank->animations.size(), 1);
        EXPECT_EQ (static_cast<vimor::Element*> (bank->animations.getElement (0))->label.getValue(), "Intro");
    }
    // A number, a string and an object of another class. Making an empty bank is allowed in these
    // cases, but nothing may be put into it.
    for (const char* text : { "{animation = 3}", "{animation = \"Show\"}", "{animation = => 'UniformColorTestGenerator {}}" })
    {
        HeldProject project;
        load (*project, text);
        auto* bank = findBank (*project);
        EXPECT_TRUE (bank == nullptr || bank->animations.size() == 0) << text << ": only an animation is taken";
    }
}

// Of the seven entries three become renderables: the scene, the first composition and the last
// one. The sound, the number, the string and the void pointer are passed over, and the order of
// the rest is kept.
TEST_F (Projects, AnOlderRenderingStackBecomesReferencesToExternalFilesInTheMasterScene)
{
    HeldProject project;
    const auto reports = load (*project, "{renderingStack = {renderables = {"
                                         "=> 'SceneRenderingStackItem {file = \"Media/Hall.scene\"}, "
                                         "=> 'CompoRenderingStackItem {file = \"Media/Intro.compo\"}, "
                                         "=> 'SoundRenderingStackItem {file = \"Media/Music.wav\"}, "
                                         "4, \"text\", => void, "
                                         "=> 'CompoRenderingStackItem {file = 12}}}}");
    auto& renderables = project->masterScene.renderables;
    ASSERT_EQ (renderables.size(), 3) << reports;

    auto* scene = dynamic_cast<TestReferenceScene*> (renderables.getElement (0));
    ASSERT_NE (scene, nullptr) << "a reference scene";
    // The location has to say external as well, since the path alone does not tell the referencer
    // to look in a file.
    EXPECT_EQ (scene->referencer.address.location.getValue(), vimor::ElementReferenceLocation::external);
    EXPECT_EQ (scene->referencer.address.file.path.getValue(), "Media/Hall.scene");

    // A composition takes one step more than a scene: it becomes a reference generator, and a
    // layer is put around it so that the scene can hold it.
    auto* layer = dynamic_cast<vimor::Layer*> (renderables.getElement (1));
    ASSERT_NE (layer, nullptr) << "a layer";
    auto* generator = dynamic_cast<TestReferenceLayerGenerator*> (layer->getGenerator());
    ASSERT_NE (generator, nullptr) << "around a reference layer generator";
    EXPECT_EQ (generator->referencer.address.location.getValue(), vimor::ElementReferenceLocation::external);
    EXPECT_EQ (generator->referencer.address.file.path.getValue(), "Media/Intro.compo");
    EXPECT_NE (dynamic_cast<vimor::SingleLayerRenderer*> (layer->getRenderer()), nullptr) << "with a single-layer renderer";

    // The seventh entry of the text, now at index 2. Its file is the number 12, so the layer and
    // its generator are still made but the path stays empty.
    auto* unnamed = dynamic_cast<vimor::Layer*> (renderables.getElement (2));
    ASSERT_NE (unnamed, nullptr) << "a file that is no path names no file";
    EXPECT_EQ (dynamic_cast<TestReferenceLayerGenerator*> (unnamed->getGenerator())->referencer.address.file.path.getValue(), "");

    // One project takes all three malformed stacks in turn. The count must still be 0 after each,
    // so a renderable made by an earlier one would also be noticed.
    HeldProject other;
    for (const char* text : { "{renderingStack = 3}", "{renderingStack = {renderables = \"x\"}}", "{renderingStack = {}}" })
    {
        load (*other, text);
        EXPECT_EQ (other->masterScene.renderables.size(), 0) << text;
    }
}

TEST_F (Projects, CurrentSetupAndSetupContentLoadSilentlyAndChangeNothing)
{
    HeldProject project;
    // The number of changes is compared as well as the content, because loading a name that is
    // ignored must not make the project count as changed.
    const auto before = project->getNumChanges();
    // The text under currentSetup looks like a set-up with maps, yet it must neither reach the
    // pipeline nor cause a report. The same goes for the plain number under setupContent.
    EXPECT_EQ (load (*project, "{currentSetup = {contentMaps = {}}, setupContent = 3}"), "");
    EXPECT_EQ (project->getNumChanges(), before);
    EXPECT_EQ (project->pipeline.contentMaps.size(), 0);
}

TEST_F (Projects, AProjectDocumentHoldsAProjectAndItsEditedFiles)
{
    // In JUCE this only picks an unused name and creates nothing on disk, so the document gets a
    // path to a file that does not exist.
    const auto folder = juce::File::createTempFile ("project");
    vimor::ProjectDocument document (folder.getChildFile ("Show.project"));
    EXPECT_EQ (document.getClass(), qel::findClassByName ("ProjectDocument"));
    // The content is typed: the document states that it holds a Project, which can be read before
    // any content is set.
    EXPECT_EQ (document.content.getTargetClass(), qel::findClassByName ("Project"));
    EXPECT_EQ (document.findVariable ("editedFiles"), &document.editedFiles);
    EXPECT_EQ (vimor::asProjectDocument (&document), &document);
}

// Follows outputs through a session, first with one local server, then with a server that answers
// a join, and last with two servers.
TEST_F (Projects, ASessionMakesOutputsForTheAnnouncedVideoOutputDevicesAndGivesUnsetOnesToItsServer)
{
    elementTestSupport::Holder<vimor::ProjectDocument> document (compoTestSupport::make<vimor::ProjectDocument> ("ProjectDocument"));
    auto* project = compoTestSupport::make<vimor::Project> ("Project");
    document->content.set (project, true);
    elementTestSupport::Holder<vimor::Session> session;
    // The session reaches the project through this document, so it must be set before the project
    // or its outputs are asked for.
    session->projectFile.file.set (document.object, false);
    EXPECT_EQ (session->getProject(), project);
    EXPECT_EQ (session->findProjectOutputs(), &project->pipeline.outputs);

    // Makes a server with the given devices and adds it to the session. An empty host name stands
    // for this machine. The name Clock gets the general Device class and other names get
    // VideoOutputDevice, so a test can mix the two.
    const auto addServer = [&] (const juce::String& host, int port, std::initializer_list<const char*> devices) {
        auto* server = new vimor::SessionServer();
        server->hostName.setValue (host, false);
        server->address.port.setValue (port, false);
        for (auto* name : devices)
        {
            auto* device = new vimor::VimorServerDeviceInformation();
            device->setName (name);
            device->deviceClass.setValue (qel::findClassByName (juce::String (name) == "Clock" ? "Device" : "VideoOutputDevice"));
            server->devices.append (device, false);
        }
        session->addServer (server);
        return server;
    };
    auto* local = addServer ("", 1, { "Screen", "Clock" });
    // Joins the text of each output's device, which holds the machine only where one is named. One
    // string therefore checks order, device and machine together.
    const auto names = [] (qel::ObjectOwnedVector& outputs) {
        juce::StringArray result;
        for (auto* element : outputs.getElements())
            result.add (static_cast<vimor::VideoOutput*> (element)->outputDevice.toString());
        return result.joinIntoString (", ");
    };

    // one server: the outputs stay on this machine
    elementTestSupport::Holder<vimor::Setup> single;
    // Each call fills the outputs of a set-up made for it, so results do not pile up from one
    // check to the next.
    session->createVideoOutputs (single->outputs, false);
    EXPECT_EQ (names (single->outputs), "Screen") << "only video outputs";

    // the server answering a join takes the outputs that name no machine
    project->pipeline.outputs.append (new vimor::VideoOutput(), true);
    // Already names a machine and must keep it, while the output added just before names none and
    // is free to be taken.
    auto* named = new vimor::VideoOutput();
    named->outputDevice.machine.hostName.setValue ("elsewhere", true);
    project->pipeline.outputs.append (named, true);
    auto* answering = new vimor::SessionServer();
    answering->hostName.setValue ("stage", false);
    answering->address.port.setValue (5190, false);
    // Goes through the outputs of the session's project, not those of the set-up filled above. The
    // first becomes stage:5190, and the second stays with elsewhere.
    session->assignLocalOutputsTo (*answering);
    EXPECT_EQ (static_cast<vimor::VideoOutput*> (project->pipeline.outputs.getElement (0))->outputDevice.machine.toString(), "stage:5190");
    EXPECT_EQ (named->outputDevice.machine.hostName.getValue(), "elsewhere");
    // This server was never added to the session, so the test has to delete it itself.
    delete answering;

    // several servers: each output names its server, unless only the local ones are asked for
    addServer ("wall", 5187, { "Left", "Right" });
    elementTestSupport::Holder<vimor::Setup> several;
    // Four devices on two servers give three outputs, as the clock is left out. The local server's
    // output still appears without a machine, and those of the second server carry wall:5187.
    session->createVideoOutputs (several->outputs, false);
    EXPECT_EQ (names (several->outputs), "Screen, wall:5187 - Left, wall:5187 - Right");
    elementTestSupport::Holder<vimor::Setup> localOnly;
    // With true the same two servers give only the output of the local one.
    session->createVideoOutputs (localOnly->outputs, true);
    EXPECT_EQ (names (localOnly->outputs), "Screen");
    (void) local;
}

} // namespace projectTest
