// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The 3D-file generator on scene files of a running data root: the offered parts, the selected
// part's mesh and placement, failed and empty selections, the status and the stored state.
#include "../SceneTextFormat.h"
#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Object/View.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/ReferencedPC2FileNodeGeneratorAnimation.h"
#include "Plugins/Standard/3dLayers/Generator/File3dNodeGenerator.h"

namespace file3dNodeGeneratorTest
{
using sceneTextFormat::carScene;

/** Hands out its own geometry in place of the one it animates, and records that one. */
class StandInAnimation : public vimor::NodeGeneratorAnimation
{
public:
    // Leaves the input untouched and returns the address of its own member, so a test can tell by
    // pointer whether the generator went through the animation.
    vimor::Geometry* animateGeometry (vimor::Geometry* input) override
    {
        animated = input;
        return &output;
    }
    // Null until animateGeometry is called, which lets a test prove that an animation was skipped.
    vimor::Geometry* animated = nullptr;
    vimor::OwnedBufferArrayGeometry output;
};

/** A running data root whose "Show" holds car.ply; the generators hang below the mirrored root,
    on the test thread, which stands for the rendering service. */
class File3dGenerators : public fileTestSupport::DataServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        sceneTextFormat::ensureSceneTextFormat();
        fileTestSupport::ensureFileClasses();
    }

    void SetUp() override
    {
        DataServiceFixture::SetUp();
        // Written before the tests call start(); tests that need further files add them before
        // start() too.
        folders.file ("Show/car.ply", carScene);
    }

    // Unloads and detaches each generator before giving up the reference makeGenerator took, and
    // does so while the base fixture, whose mirrored root is their parent, is still up.
    void TearDown() override
    {
        for (auto* generator : generators)
        {
            generator->unload();
            generator->setParent (nullptr);
            generator->releaseReference();
        }
        generators.clear();
        DataServiceFixture::TearDown();
    }

    /** A generator on path below the mirrored root showing subGeometry, its content loaded. */
    vimor::File3dNodeGenerator* makeGenerator (const juce::String& path, const juce::String& subGeometry = "<ALL>")
    {
        auto* generator = dynamic_cast<vimor::File3dNodeGenerator*> (qel::findClassByName ("File3dNodeGenerator")->createObject (nullptr));
        // The reference is taken and the generator listed before anything can fail, so TearDown
        // finds it even if the file never resolves.
        generator->addReference();
        generators.push_back (generator);
        generator->setParent (mirror.getRoot());
        // The part is chosen before the path is set, so the first load already meets the wanted
        // selection.
        generator->subGeometryToUse.setValue (subGeometry, true);
        generator->file.path.setValue (path);
        // The file reaches the mirrored root in steps, so the mirror is advanced until the
        // reference resolves. A timeout is reported with the path, and the function still returns
        // the generator.
        EXPECT_TRUE (stepMirrorUntil ([&] { return generator->file.resolveFile (true).get() != nullptr; })) << path;
        generator->updateContent (true); // no frame here: the content is loaded on request
        generator->preload();
        return generator;
    }

    static std::vector<glm::vec3> positionsOf (vimor::BufferArrayGeometry& geometry)
    {
        std::vector<glm::vec3> positions;
        // Geometry without a position buffer yields an empty list, which compares unequal to any
        // expected vertices.
        if (auto* buffer = geometry.findPositionBuffer())
            positions.assign (buffer->getElements(), buffer->getElements() + geometry.getNumVertices());
        return positions;
    }

    // Folds validity, severity and message into one string, so that a single comparison covers all
    // three; a message that comes with a valid status is dropped.
    static juce::String statusOf (vimor::Element& element)
    {
        qel::SuccessStatus status;
        if (element.checkValidity (status))
            return "valid";
        return juce::String (status.isError() ? "error: " : "warning: ") + status.getMessage();
    }

    // Every generator made by makeGenerator, each holding one reference until TearDown.
    std::vector<vimor::File3dNodeGenerator*> generators;
    scenetest::RecordingRenderer renderer;
};

TEST_F (File3dGenerators, IsRegisteredWithItsVariablesAndDefaults)
{
    auto* cls = qel::findClassByName ("File3dNodeGenerator");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("NodeGenerator"));
    EXPECT_EQ (cls->getFriendlyName(), "3D File");
    EXPECT_FALSE (cls->getVariableBooleanAttribute (nullptr, "creatableInteractively", true));
    layer3dtest::Held<vimor::File3dNodeGenerator> generator ("File3dNodeGenerator");
    EXPECT_EQ (generator->subGeometryToUse.getValue(), "<ALL>");
    EXPECT_FALSE (generator->useLocalPlacement.getValue());
    // This generator has neither parent nor file, so it shows the state before any load: no
    // geometry, and an error rather than a warning.
    EXPECT_EQ (generator->getGeometry (renderer), nullptr) << "nothing loaded";
    EXPECT_EQ (statusOf (*generator), "error: No selected file");
}

TEST_F (File3dGenerators, OffersTheGroupsWithContentAndTheNodesWithGeneratorDepthFirst)
{
    start();
    auto* generator = makeGenerator ("Show/car.ply");
    ASSERT_NE (generator->getContent(), nullptr) << getReports().joinIntoString ("\n");
    // The comparison includes the order: a group comes before its members, so Wheels precedes
    // Wheels/Front. The groups Spare and Ghost, which a later test selects, are not offered
    // because they hold nothing to draw.
    EXPECT_EQ (generator->subGeometryToUse.getChoiceList(), (std::vector<juce::String> { "<ALL>", "Body", "Wheels", "Wheels/Front", "Wheels/Rear" }));
}

TEST_F (File3dGenerators, APartIsItsOwnMeshMovedByTheRootsTheGroupsAndItsOwnPlacement)
{
    start();
    // Placements multiply from the root down to the part. The first vertex of Wheels/Front, (10,
    // 0, 0), moves to (11, 0, 0) by its own placement, to (11, 0, 5) by the group's and to (22, 0,
    // 10) by the root's scale.
    const auto root = glm::scale (glm::mat4 (1.0f), glm::vec3 (2.0f));
    const auto wheels = glm::translate (glm::mat4 (1.0f), { 0, 0, 5 });
    struct Case
    {
        const char* path;
        glm::mat4 matrix;
        std::vector<glm::vec3> positions;
    };
    // For the whole scene the front wheel's first vertex is expected at (11, 0, 5): its own and
    // the group's placement are in the vertices, while the root's factor of 2 appears neither
    // there nor in the matrix, which is the identity.
    const Case cases[] = {
        { "Wheels/Front", root * wheels * glm::translate (glm::mat4 (1.0f), { 1, 0, 0 }), { { 10, 0, 0 }, { 11, 0, 0 }, { 10, 1, 0 } } },
        { "Body", root * glm::translate (glm::mat4 (1.0f), { 0, 1, 0 }), { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } } },
        // A group's members keep their own placements inside it; the group's is the matrix.
        { "Wheels", root * wheels, { { 11, 0, 0 }, { 12, 0, 0 }, { 11, 1, 0 }, { 19, 0, 0 }, { 20, 0, 0 }, { 19, 1, 0 } } },
        // The whole scene: every member under its placements, the root's own left out.
        { "<ALL>",
          glm::mat4 (1.0f),
          { { 0, 1, 0 }, { 1, 1, 0 }, { 0, 2, 0 }, { 11, 0, 5 }, { 12, 0, 5 }, { 11, 1, 5 }, { 19, 0, 5 }, { 20, 0, 5 }, { 19, 1, 5 } } },
    };
    for (const auto& c : cases)
    {
        auto* generator = makeGenerator ("Show/car.ply", c.path);
        EXPECT_EQ (statusOf (*generator), "valid") << c.path;
        // Exact comparison works because the expected coordinates are small whole numbers, which
        // floats represent exactly.
        EXPECT_EQ (positionsOf (generator->getSelectedGeometry()), c.positions) << c.path;
        EXPECT_LT (layer3dtest::maxDifference (generator->getSelectedMatrix(), c.matrix), 1e-6f) << c.path << layer3dtest::text (generator->getSelectedMatrix());

        // Drawn through the placement, or as it is with useLocalPlacement.
        auto* placed = dynamic_cast<vimor::HomogeneousTransformGeometry*> (generator->getGeometry (renderer));
        // The cast also yields null for null geometry, so this covers a missing result as well as
        // an unplaced one. The whole scene is wrapped too, although its matrix is the identity.
        ASSERT_NE (placed, nullptr) << c.path;
        EXPECT_EQ (placed->getTarget(), &generator->getSelectedGeometry());
        const auto box = placed->getBoundingBox();
        // Transforming the low corner gives the placed box's low corner because these matrices
        // just translate and scale by positive factors; with a rotation another corner could
        // become the lowest.
        const auto expectedLow = glm::vec3 (c.matrix * glm::vec4 (generator->getSelectedGeometry().getBoundingBox().min, 1.0f));
        EXPECT_NEAR (glm::distance (box.min, expectedLow), 0.0f, 1e-5f) << c.path;
        // Set last, since the checks above need the placed form; the next case starts with a new
        // generator.
        generator->useLocalPlacement.setValue (true, true);
        EXPECT_EQ (generator->getGeometry (renderer), &generator->getSelectedGeometry()) << c.path;
    }
}

TEST_F (File3dGenerators, AnActiveAnimationDeformsTheSelectedMeshBeforeItIsPlaced)
{
    start();
    auto* generator = makeGenerator ("Show/car.ply", "Body");
    auto* animation = new StandInAnimation();
    generator->animation.set (animation, true);
    animation->activation.setValue (qel::ActivationState::inactive);
    EXPECT_EQ (dynamic_cast<vimor::HomogeneousTransformGeometry*> (generator->getGeometry (renderer))->getTarget(), &generator->getSelectedGeometry())
        << "an inactive animation is left out";
    // The inactive animation was not merely ignored in the result, it was never called.
    EXPECT_EQ (animation->animated, nullptr);

    animation->activation.setValue (qel::ActivationState::active);
    auto* placed = dynamic_cast<vimor::HomogeneousTransformGeometry*> (generator->getGeometry (renderer));
    ASSERT_NE (placed, nullptr);
    // The order is mesh, animation, placement: the animation receives the selected mesh in its own
    // space, and the transform wraps what the animation returns.
    EXPECT_EQ (placed->getTarget(), &animation->output);
    EXPECT_EQ (animation->animated, &generator->getSelectedGeometry());
    generator->useLocalPlacement.setValue (true, true);
    // Ignoring the placement removes the transform, not the animation.
    EXPECT_EQ (generator->getGeometry (renderer), &animation->output);
}

TEST_F (File3dGenerators, AMissingPartIsAnErrorThatAnExistingOneClearsAtOnce)
{
    start();
    auto* generator = makeGenerator ("Show/car.ply", "Wheels/Middle");
    // The file itself loads; it is the selection in it that fails, so the status names the part
    // and not the file.
    EXPECT_FALSE (generator->hasSelectionSucceeded());
    EXPECT_EQ (statusOf (*generator), "error: Could not find geometry Wheels/Middle");
    EXPECT_EQ (generator->getGeometry (renderer), nullptr);
    // The selected geometry is an empty object after a failure rather than a missing one, so it
    // can still be asked for its vertex count.
    EXPECT_EQ (generator->getSelectedGeometry().getNumVertices(), 0u);

    generator->subGeometryToUse.setValue ("Wheels/Rear", true);
    // Checked before selectSubGeometry runs, so the status has to follow from the new value alone;
    // the mesh is looked at after the selection.
    EXPECT_EQ (statusOf (*generator), "valid");
    generator->selectSubGeometry();
    EXPECT_EQ (generator->getSelectedGeometry().getNumVertices(), 3u);
    EXPECT_EQ (generator->getDefaultLabel(), "Wheels/Rear");

    struct Case
    {
        const char* path;
        const char* status;
    };
    // A path through a node, into an empty group, or with an empty name finds nothing to draw.
    for (const auto& c : { Case { "Body/Front", "error: Could not find geometry Body/Front" }, Case { "Spare", "valid" }, Case { "Ghost", "valid" },
                           Case { "Wheels//Front", "error: Could not find geometry Wheels//Front" } })
    {
        // The same generator goes through all cases, coming from Wheels/Rear with its three
        // vertices. A null geometry therefore also shows that the previous mesh was dropped. Spare
        // and Ghost exist but are empty, hence valid with nothing to draw.
        generator->subGeometryToUse.setValue (c.path, true);
        generator->selectSubGeometry();
        EXPECT_EQ (statusOf (*generator), c.status) << c.path;
        EXPECT_EQ (generator->getGeometry (renderer), nullptr) << c.path;
    }
}

TEST_F (File3dGenerators, AnEmptyChoiceBecomesTheWholeSceneAndOnlyAPartMayIgnoreItsPlacement)
{
    start();
    auto* generator = makeGenerator ("Show/car.ply", "");
    // The empty string passed in is replaced by the entry for the whole scene, and its nine
    // vertices are the three meshes of three.
    EXPECT_EQ (generator->subGeometryToUse.getValue(), "<ALL>");
    EXPECT_EQ (generator->getSelectedGeometry().getNumVertices(), 9u);
    EXPECT_EQ (generator->getDefaultLabel(), "car.ply");

    qel::IgnoreVariableDependenciesDeclarator declarator;
    // The placement option is locked for the whole scene and opens once a part is selected.
    EXPECT_FALSE (generator->isVariableEditable (&generator->useLocalPlacement, declarator));
    generator->subGeometryToUse.setValue ("Body", true);
    EXPECT_TRUE (generator->isVariableEditable (&generator->useLocalPlacement, declarator));
    // isVariableVisible takes a pointer to a non-const variable while getContentPointer hands out
    // a const one, hence the cast; the call is a query about the content variable.
    EXPECT_FALSE (generator->isVariableVisible (const_cast<qel::SharedPointer<vimor::Renderable>*> (&generator->getContentPointer()), declarator));
}

TEST_F (File3dGenerators, ASceneWithoutMeshesDrawsNothing)
{
    folders.file ("Show/empty.ply", "lonely Nothing\nbare Nobody\n");
    start();
    auto* generator = makeGenerator ("Show/empty.ply");
    // Content that exists separates a scene without meshes from a file that failed to load; the
    // null geometry below would look the same for both.
    ASSERT_NE (generator->getContent(), nullptr);
    EXPECT_EQ (generator->subGeometryToUse.getChoiceList(), (std::vector<juce::String> { "<ALL>" })) << "the root holds renderables";
    EXPECT_EQ (generator->getGeometry (renderer), nullptr);
    EXPECT_EQ (statusOf (*generator), "valid");
}

TEST_F (File3dGenerators, AGroupOrTheWholeSceneKeepsEachVertexsPositionInTheFile)
{
    // Every mesh of the file numbers its vertices among the file's 30 positions, as OBJ meshes do.
    start();
    struct Case
    {
        const char* path;
        std::vector<std::uint32_t> indices;
    };
    // The three meshes use positions from 0, 10 and 20 on. Joining them must keep these numbers
    // instead of counting the joined vertices: vertex 3 of the whole scene maps to 10, and vertex
    // 0 of Wheels/Rear to 20.
    for (const auto& c : { Case { "<ALL>", { 0, 1, 2, 10, 11, 12, 20, 21, 22 } }, Case { "Wheels", { 10, 11, 12, 20, 21, 22 } }, Case { "Wheels/Rear", { 20, 21, 22 } } })
    {
        auto* generator = makeGenerator ("Show/car.ply", c.path);
        std::uint64_t numPositions = 0;
        // The call fills numPositions by reference. The count is that of the file, 30, even for a
        // part with three vertices.
        const auto* mapping = generator->getSelectedGeometry().getVertexToPositions (numPositions);
        ASSERT_NE (mapping, nullptr) << c.path;
        EXPECT_EQ (numPositions, 30u) << c.path;
        EXPECT_EQ (std::vector<std::uint32_t> (mapping->getElements(), mapping->getElements() + mapping->getNumElements()), c.indices) << c.path;
    }
}

TEST_F (File3dGenerators, AnObjFileGetsThePointCacheBesideItOnce)
{
    struct Case
    {
        const char* file;
        std::vector<const char*> siblings;
        const char* animation; // the cache played, empty for none
    };
    // Every case has a folder of its own, so no cache can be picked up by another case. With both
    // names present model.pc2 wins over model.obj.pc2, a PLY file gets none, and just the last
    // extension is replaced: model.v2.obj finds model.v2.pc2 and not model.pc2.
    const Case cases[] = {
        { "a/model.obj", { "a/model.pc2" }, "model.pc2" },
        { "b/model.obj", { "b/model.obj.pc2" }, "model.obj.pc2" },
        { "c/model.obj", { "c/model.obj.pc2", "c/model.pc2" }, "model.pc2" },
        { "d/model.ply", { "d/model.pc2", "d/model.ply.pc2" }, "" },
        { "e/model.obj", { "e/other.pc2" }, "" },
        { "f/model.v2.obj", { "f/model.pc2", "f/model.v2.pc2" }, "model.v2.pc2" },
    };
    for (const auto& c : cases)
    {
        folders.file (juce::String ("Show/") + c.file, "v 0 0 0\n");
        for (const auto* sibling : c.siblings)
            folders.file (juce::String ("Show/") + sibling, "x");
    }
    start();
    // The attachment follows the reference on the data service's thread.
    const auto attach = [this] (const juce::String& path, vimor::NodeGeneratorAnimation* existing) {
        juce::String played = "none";
        // The lambda writes played by reference and attach returns it right afterwards, so this
        // depends on onData coming back after the work is done.
        onData ([&] {
            auto* generator = dynamic_cast<vimor::File3dNodeGenerator*> (qel::findClassByName ("File3dNodeGenerator")->createObject (nullptr));
            generator->addReference();
            generator->setParent (data.getDataRoot());
            // An existing animation has to be in place before the path is set, because the file
            // reference is what leads to the attachment.
            if (existing != nullptr)
                generator->animation.set (existing, true);
            generator->file.path.setValue ("Show/" + path);
            generator->file.resolveFile (true);
            if (existing != nullptr)
            {
                played = generator->animation.get() == existing ? "kept" : "replaced";
            }
            else if (auto* animation = dynamic_cast<vimor::ReferencedPC2FileNodeGeneratorAnimation*> (generator->animation.get()))
            {
                // The name comes from the resolved cache file, so a wrong or dangling reference
                // shows up: "none" means no such animation was attached, "unresolved" one whose
                // file was not found.
                auto* cache = animation->file.resolveFile (true).get();
                played = cache != nullptr ? cache->getFriendlyName() : juce::String ("unresolved");
            }
            // Detached and released within the same call on the data service's thread, so no
            // generator is left under the data root for the next case.
            generator->setParent (nullptr);
            generator->releaseReference();
        });
        return played;
    };
    for (const auto& c : cases)
        EXPECT_EQ (attach (c.file, nullptr), juce::String (*c.animation != 0 ? c.animation : "none")) << c.file;

    // An animation already there stays.
    vimor::NodeGeneratorAnimation* own = nullptr;
    // The same class as the animation attached automatically, so attach compares pointers to tell
    // the two apart. It is created on the data service's thread, where it is also used.
    onData ([&] { own = dynamic_cast<vimor::NodeGeneratorAnimation*> (qel::findClassByName ("ReferencedPC2FileNodeGeneratorAnimation")->createObject (nullptr)); });
    // Folder a holds a matching cache, which the first case shows being attached when no animation
    // is there.
    EXPECT_EQ (attach ("a/model.obj", own), "kept");
}

TEST_F (File3dGenerators, AStoredStateWithTheOldReaderOptionsLoads)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The state still names fileFormatOptions, which must neither stop the import nor cost the two
    // values after it.
    auto state = qel::State::parse (context, "'File3dNodeGenerator {fileFormatOptions = {scale = 2.0}, subGeometryToUse = \"Wheels/Front\", useLocalPlacement = True}", "test");
    ASSERT_NE (state, nullptr) << errors;
    vimortest::Held loaded (qel::createObjectFromState (context, state, qel::importDiscardsOutdated, nullptr));
    auto* generator = loaded.as<vimor::File3dNodeGenerator>();
    ASSERT_NE (generator, nullptr) << errors;
    // The context writes its reports into errors, so an empty string means the outdated option was
    // discarded without a message.
    EXPECT_EQ (errors, "");
    EXPECT_EQ (generator->subGeometryToUse.getValue(), "Wheels/Front");
    EXPECT_TRUE (generator->useLocalPlacement.getValue());
}

} // namespace file3dNodeGeneratorTest
