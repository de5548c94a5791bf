// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// 3D scene formats and the group importer with stand-ins for the 3D scene model: the heavy-scene
// warning, the statistics, node names along the file's hierarchy, the order of copies and
// texture paths.
#include "../Layer/2d/CompoTestSupport.h"
#include "FileTestSupport.h"

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/File/Group3dFileFormat.h"
#include "Libraries/VimorSDK/File/Group3dImporter.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"

namespace group3dImportTest
{
/** Stands in for a node: a generator and a placement. */
class TestNode3d : public vimor::Renderable
{
    QEL_OBJECT (TestNode3d, vimor::Renderable)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestNode3d::generator, "OwnedPointer(Object)", "generator");
        c.variable (&TestNode3d::placement, "OwnedPointer(Element)", "placement");
    }
    TestNode3d()
    {
        generator.setParent (this);
        placement.setParent (this);
    }
    qel::ObjectOwnedPointer generator;
    qel::OwnedPointer<vimor::Element> placement;
};

/** Stands in for a light. */
class TestLight3d : public vimor::Renderable
{
    QEL_OBJECT (TestLight3d, vimor::Renderable)
public:
    TestLight3d() = default;
};

/** Stands in for an element that is no kind the importer knows. */
class TestOther3d : public vimor::Renderable
{
    QEL_OBJECT (TestOther3d, vimor::Renderable)
public:
    TestOther3d() = default;
};

/** Stands in for the file node generator of the 3D plugin. */
class TestFileNodeGenerator : public qel::Object
{
    QEL_OBJECT (TestFileNodeGenerator, qel::Object)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The importer library does not know this test type, so it can fill these variables only
        // through their declared names. Renaming one here would break the naming test.
        c.variable (&TestFileNodeGenerator::subGeometryToUse, "String", "subGeometryToUse");
        c.variable (&TestFileNodeGenerator::useLocalPlacement, "Boolean", "useLocalPlacement");
        c.variable (&TestFileNodeGenerator::file, "FileReference", "file");
    }
    TestFileNodeGenerator()
    {
        subGeometryToUse.setParent (this);
        useLocalPlacement.setParent (this);
        file.setParent (this);
    }
    qel::StringObject subGeometryToUse;
    qel::Boolean useLocalPlacement;
    vimor::FileReference file;
};

/** Stands in for a generator drawing a geometry of its own. */
class TestMeshNodeGenerator : public qel::Object
{
    QEL_OBJECT (TestMeshNodeGenerator, qel::Object)
public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestMeshNodeGenerator::geometry, "OwnedPointer(Object)", "geometry"); }
    TestMeshNodeGenerator() { geometry.setParent (this); }
    qel::OwnedPointer<qel::Object> geometry;
};

/** A mesh of numTriangles triangles and numVertices vertices, all of them one point; null without
    the geometry classes. */
qel::Object* makeMesh (std::uint32_t numTriangles, std::uint32_t numVertices)
{
    // The class is looked up by name because the geometry library may not be loaded. The test that
    // needs real triangle counts makes the same lookup and skips itself when it fails.
    auto* cls = qel::findClassByName ("OwnedBufferArrayGeometry");
    auto* mesh = cls != nullptr ? dynamic_cast<vimor::BufferArrayGeometry*> (cls->createObject (nullptr)) : nullptr;
    if (mesh == nullptr)
        return nullptr;
    // Without attribute buffers a duplicated vertex is only counted.
    for (std::uint32_t i = 0; i < numVertices; ++i)
        mesh->duplicateVertex (0);
    // Three indices make a triangle, so 2000000 triangles reserve and append 6000000 indices. They
    // all name vertex 0, which is enough for statistics that count and do not draw.
    auto* triangles = mesh->addPrimitive ("mesh", graphics::PrimitiveType::triangles, numTriangles * 3);
    for (std::uint32_t i = 0; i < numTriangles * 3; ++i)
        triangles->appendIndex (0);
    return mesh;
}

/** A format of ".t3d" files: "fail" reads nothing, "meshes N" reads a group of N nodes, and
    "note" leaves a message with the group. With "triangles T" or "vertices V", the first node
    draws a mesh of T triangles and V vertices. */
class TestGroup3dFormat : public vimor::Group3dFileFormat
{
    QEL_OBJECT (TestGroup3dFormat, vimor::Group3dFileFormat)
public:
    TestGroup3dFormat() = default;
    const char* const* getFileExtensions() const override
    {
        // The list ends with a null pointer, and it is static because the caller receives a bare
        // pointer that has to outlive this call.
        static const char* const extensions[] = { "t3d", nullptr };
        return extensions;
    }
    vimor::Element* importGroup3d (vimor::FileLoadContext& context, juce::String&, juce::String& message) const override
    {
        const auto text = context.nativeFile.loadFileAsString();
        if (text.startsWith ("fail"))
        {
            // A null result together with a message is a failed load, and the message becomes the
            // error text. With a group, the same parameter becomes a warning.
            message = "Not a scene";
            return nullptr;
        }
        auto* group = static_cast<vimor::Group3d*> (qel::classOf<vimor::Group3d>()->createObject (nullptr));
        // A missing keyword gives an empty string and so the number 0: "note" alone reads a group
        // without nodes. The same holds for the triangle and vertex counts below.
        const int meshes = text.fromFirstOccurrenceOf ("meshes ", false, false).getIntValue();
        for (int i = 0; i < meshes; ++i)
        {
            auto* node = static_cast<TestNode3d*> (qel::classOf<TestNode3d>()->createObject (nullptr));
            node->generator.set (qel::classOf<TestFileNodeGenerator>()->createObject (nullptr), false);
            group->renderables.append (node, false);
        }
        if (text.contains ("triangles") || text.contains ("vertices"))
        {
            // The mesh replaces the generator of the first node, so a text with "triangles" or
            // "vertices" also needs at least "meshes 1". A keyword left out counts as 0.
            auto* generator = static_cast<TestMeshNodeGenerator*> (qel::classOf<TestMeshNodeGenerator>()->createObject (nullptr));
            generator->geometry.set (makeMesh ((std::uint32_t) text.fromFirstOccurrenceOf ("triangles ", false, false).getLargeIntValue(),
                                               (std::uint32_t) text.fromFirstOccurrenceOf ("vertices ", false, false).getLargeIntValue()),
                                     false);
            // The cast holds because only nodes have been appended so far. The light has to come
            // after this step, or it could be element 0 in a group without nodes.
            static_cast<TestNode3d*> (group->renderables.getElement (0))->generator.set (generator, false);
        }
        // Each group gets exactly one light, which lets the tests check that lights are counted
        // apart from meshes.
        group->renderables.append (static_cast<TestLight3d*> (qel::classOf<TestLight3d>()->createObject (nullptr)), false);
        if (text.contains ("note"))
            message = "Some faces were skipped";
        return group;
    }
};

/** Makes groups and nodes; nodes draw through file node generators. Cameras may be copied as
    something else. */
class TestImporter : public vimor::Group3dImporter
{
public:
    qel::Object* copyCamera (qel::ExecutionContext& context, vimor::Element& camera, qel::Object* parent) override
    {
        if (! camerasAsOther)
            return Group3dImporter::copyCamera (context, camera, parent);
        // An object that is not a camera makes the importer put the copy among the renderables
        // instead of the cameras.
        return qel::classOf<TestOther3d>()->createObject (parent);
    }
    bool camerasAsOther = false;
    // The two reference parameters tell the importer where to put its copies. The lists stay
    // members of the new group, so the pointers are good only as long as the group lives.
    vimor::Element* createGroup (qel::ObjectOwnedVector*& cameras, qel::ObjectOwnedVector*& renderables) override
    {
        auto* group = static_cast<vimor::Group3d*> (qel::classOf<vimor::Group3d>()->createObject (nullptr));
        cameras = &group->cameras;
        renderables = &group->renderables;
        return group;
    }
    vimor::Element* createNode (qel::ExecutionContext&, vimor::Element&, qel::ObjectOwnedVector& parent, const juce::String& name) override
    {
        auto* node = static_cast<TestNode3d*> (qel::classOf<TestNode3d>()->createObject (&parent));
        // The name arrives as the path of the node in the file, such as "A/B/M", and goes into the
        // generator, which uses it to pick that part of the scene. The label of the copy is not
        // set here.
        node->generator.set (createFileNodeGenerator (name), true);
        return node;
    }
};

class Group3dTestLibrary : public qel::Library
{
public:
    Group3dTestLibrary()
    {
        // The names given here are what lookups by name find: createFileNodeGenerator yields a
        // TestFileNodeGenerator because that type is declared as "File3dNodeGenerator". The C++
        // names play no part in it.
        qel::declareClass<TestNode3d> (*this, "Node", "Renderable");
        qel::declareClass<TestLight3d> (*this, "Light", "Renderable");
        qel::declareClass<TestOther3d> (*this, "Group3dTestOther", "Renderable");
        qel::declareClass<TestFileNodeGenerator> (*this, "File3dNodeGenerator", "Object");
        qel::declareClass<TestMeshNodeGenerator> (*this, "Group3dTestMeshGenerator", "Object");
        qel::declareClass<TestGroup3dFormat> (*this, "TestGroup3dFormat", "Group3dFileFormat");
    }
    ~Group3dTestLibrary() override
    {
        // The list is copied first because removeClass changes the library's own list during the
        // loop. Removal runs backwards, so the class declared last goes first.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "Group3dTests"; }
};

template <class T>
T* make (const juce::String& label = {})
{
    // Creating through the registered class instead of with new gives the object the class
    // declared by the test library, so the libraries must be set up before the first call. Objects
    // that are not elements have no label, and the argument is ignored for them.
    auto* object = static_cast<T*> (qel::classOf<T>()->createObject (nullptr));
    if constexpr (std::is_base_of_v<vimor::Element, T>)
        object->label.setValue (label, false);
    return object;
}

class Group3dImport : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        fileTestSupport::ensureFileClasses();
        compoTestSupport::ensureCompoLibraries();
        auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
        // The check keeps a repeated set-up from declaring the same classes twice. The SDK library
        // takes ownership of the new one, which is later removed from it by name.
        if (sdk->findChildLibrary ("Group3dTests") == nullptr)
        {
            auto* tests = new Group3dTestLibrary();
            sdk->addChildLibrary (tests);
            tests->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // The test classes derive from SDK classes, so they are removed before the libraries
        // beneath them are unloaded.
        if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
            sdk->removeChildLibrary ("Group3dTests");
        compoTestSupport::unloadCompoLibraries();
    }

    /** Loads the scene file written with text through the test format; the reports. */
    juce::String load (const juce::String& text, qel::ObjectReference& content)
    {
        const auto path = folders.file ("scene.t3d", text);
        // Each load gets a new file object, so the statistics of an earlier load cannot leak into
        // the next. It is a member because the tests read the counts after this method has
        // returned.
        scene = std::make_unique<vimor::Scene3dFile> (path);
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        vimor::FileLoadContext load (*scene, &context);
        // The content goes straight into a reference, which keeps it alive for the test. A failed
        // load leaves null in it, replacing whatever an earlier load had put there.
        content = qel::ObjectReference (format.loadFileContent (load));
        return reports;
    }

    fileTestSupport::TemporaryFolder folders;
    std::unique_ptr<vimor::Scene3dFile> scene;
    TestGroup3dFormat format;
};

TEST_F (Group3dImport, TheFormatIsAHiddenConverterOfferedAsStored)
{
    // The test format overrides neither method, so both answers come from Group3dFileFormat and
    // hold for other formats that leave them alone.
    EXPECT_TRUE (format.isSecret());
    EXPECT_EQ (format.toString(), "Import 3D Layer as Stored");
    EXPECT_EQ (qel::findClassByName ("Group3dFileFormat")->createInstance(), nullptr) << "abstract";
}

TEST_F (Group3dImport, HeavyScenesWarnFromFiveHundredMeshes)
{
    const juce::String warning = " contains more than 500 meshes (or more than 2 millions triangles, or 6 millions vertices), please try to merge all your object into minimum of parts";
    qel::ObjectReference content;
    // The limit is inclusive although the message says "more than": 499 nodes pass quietly and 500
    // already warn. The light of the test format is not a mesh, so it does not push 499 over the
    // limit.
    auto reports = load ("meshes 499", content);
    ASSERT_NE (content.get(), nullptr);
    EXPECT_EQ (scene->meshes.getValue(), 499);
    EXPECT_EQ (scene->lights.getValue(), 1);
    EXPECT_EQ (scene->codec.getValue(), qel::classOf<TestGroup3dFormat>()->getFriendlyName());
    EXPECT_FALSE (reports.contains ("more than 500")) << reports;

    reports = load ("meshes 500", content);
    ASSERT_NE (content.get(), nullptr);
    EXPECT_EQ (scene->meshes.getValue(), 500);
    // The word appears twice because the execution context puts "Warning: " before a text that
    // already begins with it. Comparing the whole string also shows that nothing else was
    // reported.
    EXPECT_EQ (reports, "Warning: Warning: " + scene->getDataPath() + warning + "\n");
}

TEST_F (Group3dImport, HeavyScenesWarnFromTwoMillionTrianglesOrSixMillionVertices)
{
    if (qel::findClassByName ("OwnedBufferArrayGeometry") == nullptr)
        GTEST_SKIP() << "no geometry classes";
    struct Case
    {
        const char* text;
        int triangles, vertices;
        bool warns;
    };
    // The first case stays one below both limits. The other two reach one limit each while the
    // other count is tiny, so either is enough by itself. A single node keeps the mesh count out
    // of it.
    for (const auto& c : { Case { "meshes 1 triangles 1999999 vertices 5999999", 1999999, 5999999, false }, Case { "meshes 1 triangles 2000000 vertices 3", 2000000, 3, true },
                           Case { "meshes 1 triangles 1 vertices 6000000", 1, 6000000, true } })
    {
        qel::ObjectReference content;
        const auto reports = load (c.text, content);
        ASSERT_NE (content.get(), nullptr) << c.text;
        EXPECT_EQ (scene->meshes.getValue(), 1) << c.text;
        EXPECT_EQ (scene->triangles.getValue(), c.triangles) << c.text;
        EXPECT_EQ (scene->vertices.getValue(), c.vertices) << c.text;
        EXPECT_EQ (reports.contains ("Warning: Warning: " + scene->getDataPath() + " contains more than 500 meshes"), c.warns) << c.text << "\n"
                                                                                                                               << reports;
    }
}

TEST_F (Group3dImport, AFormatMessageIsAWarningWithAGroupAndTheErrorWithout)
{
    qel::ObjectReference content;
    auto reports = load ("meshes 1 note", content);
    EXPECT_NE (content.get(), nullptr);
    EXPECT_EQ (reports, "Warning: Some faces were skipped\n");
    // The same reference is passed again, so the null below also shows that a failed load does not
    // keep the group of the load before.
    reports = load ("fail", content);
    EXPECT_EQ (content.get(), nullptr);
    EXPECT_EQ (reports, "Error: Not a scene\n");
}

TEST_F (Group3dImport, NodesAreNamedByTheirPathAndKeepReferringToTheFile)
{
    //  root ─┬─ A ─┬─ B ── M
    //        │     ├─ L  (a light)
    //        │     ├─ X  (no kind the importer knows: dropped)
    //        │     └─ N
    //        └─ (camera), copied as no camera
    auto* root = make<vimor::Group3d> ("scene");
    // The source tree is only read by the importer, so the test has to keep it alive itself, here
    // for two imports.
    qel::ObjectReference keep (root);
    auto* a = make<vimor::Group3d> ("A");
    auto* b = make<vimor::Group3d> ("B");
    auto* m = make<TestNode3d> ("M");
    m->placement.set (make<TestOther3d> ("placed"), false);
    b->renderables.append (m, false);
    a->renderables.append (b, false);
    a->renderables.append (make<TestLight3d> ("L"), false);
    a->renderables.append (make<TestOther3d> ("X"), false);
    a->renderables.append (make<TestNode3d> ("N"), false);
    root->renderables.append (a, false);
    root->cameras.append (make<vimor::AffineCamera> ("camera"), false);

    const auto path = folders.file ("model.t3d", "meshes 0");
    // The imported generators refer to this object on the stack. It is declared before the
    // references to the results, so those are destroyed first.
    vimor::Scene3dFile file (path);
    TestImporter importer;
    importer.camerasAsOther = true;
    importer.sceneFile.set (&file, false);
    qel::ToStringExecutionContext context;
    auto* imported = dynamic_cast<vimor::Group3d*> (importer.importGroup (context, *root, nullptr, {}));
    ASSERT_NE (imported, nullptr);
    qel::ObjectReference keepResult (imported);
    EXPECT_EQ (imported->label.getValue(), "scene");
    EXPECT_EQ (imported->cameras.size(), 0);
    // Renderables are copied before cameras, so the group "A" is element 0 and the replaced camera
    // is element 1.
    ASSERT_EQ (imported->renderables.size(), 2) << "the group and the camera that is no camera";
    auto* result = dynamic_cast<vimor::Group3d*> (imported->renderables.getElement (0));
    ASSERT_NE (result, nullptr);
    EXPECT_EQ (result->label.getValue(), "A");
    // "A" held four elements, B, L, X and N. X is dropped without leaving a gap, so N moves from
    // index 3 to index 2.
    ASSERT_EQ (result->renderables.size(), 3) << "group, light and node";
    auto* copiedB = dynamic_cast<vimor::Group3d*> (result->renderables.getElement (0));
    ASSERT_NE (copiedB, nullptr);
    ASSERT_EQ (copiedB->renderables.size(), 1);
    auto* copiedM = dynamic_cast<TestNode3d*> (copiedB->renderables.getElement (0));
    ASSERT_NE (copiedM, nullptr);
    auto* generator = dynamic_cast<TestFileNodeGenerator*> (copiedM->generator.get());
    ASSERT_NE (generator, nullptr);
    // The path starts below the imported root, whose label "scene" is left out, and joins the
    // labels of the groups down to the node. In the same way N becomes "A/N".
    EXPECT_EQ (generator->subGeometryToUse.getValue(), "A/B/M");
    EXPECT_TRUE (generator->useLocalPlacement.getValue());
    EXPECT_EQ (generator->file.file.get(), &file);
    EXPECT_EQ (copiedM->label.getValue(), "M");
    ASSERT_NE (copiedM->placement.get(), nullptr);
    // The placement has to be a copy: both nodes hold it in an owning pointer, so sharing one
    // object would give it two owners.
    EXPECT_NE (copiedM->placement.get(), m->placement.get());
    EXPECT_NE (dynamic_cast<TestLight3d*> (result->renderables.getElement (1)), nullptr);
    auto* n = dynamic_cast<TestNode3d*> (result->renderables.getElement (2));
    ASSERT_NE (n, nullptr);
    EXPECT_EQ (dynamic_cast<TestFileNodeGenerator*> (n->generator.get())->subGeometryToUse.getValue(), "A/N");
    EXPECT_NE (dynamic_cast<TestOther3d*> (imported->renderables.getElement (1)), nullptr);

    // This importer keeps the default camera copy and has no scene file set, and the import still
    // succeeds. The camera now lands in its own list, leaving the group "A" as the only
    // renderable.
    TestImporter plain;
    auto* again = dynamic_cast<vimor::Group3d*> (plain.importGroup (context, *root, nullptr, {}));
    ASSERT_NE (again, nullptr);
    qel::ObjectReference keepAgain (again);
    EXPECT_EQ (again->cameras.size(), 1) << "a camera copy goes to the cameras";
    EXPECT_EQ (again->renderables.size(), 1);
}

TEST_F (Group3dImport, AnimationBanksAreCopiedLastAndPointAtTheCopies)
{
    auto* bankClass = qel::findClassByName ("AnimationBank");
    ASSERT_NE (bankClass, nullptr);
    auto* source = make<vimor::Group3d> ("G");
    qel::ObjectReference keep (source);
    auto* node = make<TestNode3d> ("M");
    source->renderables.append (node, false);
    auto* bank = dynamic_cast<vimor::Tool*> (bankClass->createObject (nullptr));
    // The bank is put first in the source on purpose. Copying in plain order would leave it at
    // index 0, so finding it at index 1 shows that it was held back.
    source->tools.append (bank, false);
    source->tools.append (make<vimor::DescriptionTool>(), false);

    TestImporter importer;
    qel::ToStringExecutionContext context;
    auto* result = dynamic_cast<vimor::Group3d*> (importer.importGroup (context, *source, nullptr, {}));
    ASSERT_NE (result, nullptr);
    qel::ObjectReference keepResult (result);
    ASSERT_EQ (result->tools.size(), 2);
    EXPECT_TRUE (result->tools.getElement (0)->isInstanceOf (qel::classOf<vimor::DescriptionTool>())) << "the other tool first";
    EXPECT_TRUE (result->tools.getElement (1)->isInstanceOf (bankClass)) << "the animation bank last";
}

TEST_F (Group3dImport, TexturePathsAreSearchedAroundTheSceneFile)
{
    // The scene's folder is models/car, so the three places that can give a hit are that folder,
    // models above it, and the folder "tex" beside it.
    const auto base = folders.folder ("models/car");
    const auto beside = folders.file ("models/car/paint.png");
    const auto above = folders.file ("models/wheel.png");
    const auto tex = folders.file ("models/tex/glass.png");
    const auto named = folders.file ("models/car/seat.png");
    struct Case
    {
        juce::String path;
        juce::File expected;
    };
    // An absolute path from another machine, with Windows or Unix separators, is reduced to its
    // file name and searched in the same places. When nothing is found, a relative path gives an
    // empty file, while an absolute one comes back as it was.
    const std::vector<Case> cases = {
        { "paint.png", beside },
        { "wheel.png", above },
        { "glass.png", tex },
        { "C:/Users/someone/paint.png", beside },
        { "/elsewhere/tex/glass.png", tex },
        { "missing.png", {} },
        { "/nowhere/missing.png", juce::File ("/nowhere/missing.png") },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vimor::findTextureFile (base, c.path), c.expected) << c.path;
    juce::ignoreUnused (named);
}

} // namespace group3dImportTest
