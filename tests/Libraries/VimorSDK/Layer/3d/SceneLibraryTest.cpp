// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The scene classes of the 3D library: templates, the plane generator's schema and its legacy
// anchor, the node users' visibility, the shader structures.
#include "SceneTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Layer/3d/MaterialBank.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Layer/3d/SurfaceComponent.h"
#include "Libraries/VimorSDK/Type/Precision.h"

namespace sceneLibraryTest
{
using layer3dtest::Held;

/** A surface component shader for the templates. */
class TestComponentShader : public vimor::LayerBasedSurfaceComponentShader
{
    QEL_OBJECT (TestComponentShader, vimor::LayerBasedSurfaceComponentShader)

public:
    TestComponentShader() : LayerBasedSurfaceComponentShader (staticMetaClass) {}
};

/** A field for the collection. */
class TestField : public vimor::Field
{
    QEL_OBJECT (TestField, vimor::Field)

public:
    // Counts its calls and prepares nothing, so a test can tell how often collectFields prepared
    // this field.
    void prepare() override { ++prepared; }
    int prepared = 0;
};

class SceneLibraryTestLibrary : public qel::Library
{
public:
    SceneLibraryTestLibrary()
    {
        qel::declareClass<TestComponentShader> (*this, "TestComponentShader", "LayerBasedSurfaceComponentShader");
        qel::declareClass<TestField> (*this, "TestField", "Field");
    }
    ~SceneLibraryTestLibrary() override
    {
        // This is a copy of the list, so removing classes does not disturb the loop. It runs
        // backwards to take them out in the reverse of their order.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    // TearDownTestSuite removes the library by this name, so the two strings have to stay equal.
    juce::String getName() const override { return "SceneLibraryTests"; }
};

class SceneLibrary : public ::testing::Test
{
protected:
    // Runs once for the whole suite, so the tests share the loaded classes. The scene library has
    // to come first: the test library hangs below VimorSDK, and its two classes derive from
    // classes declared there.
    static void SetUpTestSuite()
    {
        scenetest::ensureSceneLibrary();
        auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
        auto* tests = new SceneLibraryTestLibrary();
        sdk->addChildLibrary (tests);
        tests->initialize();
    }
    static void TearDownTestSuite()
    {
        // The test classes go first, because they derive from classes that unloadSceneLibrary
        // takes away.
        qel::getTopLevelLibrary().findChildLibrary ("VimorSDK")->removeChildLibrary ("SceneLibraryTests");
        scenetest::unloadSceneLibrary();
    }

    // Reads text into an existing object as if a given version of its class had saved it, and
    // returns what was reported on the way. The context writes into the local string through its
    // pointer; an empty result means that nothing was reported.
    static juce::String load (qel::Object& object, const juce::String& text, int version)
    {
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        auto state = qel::State::parse (context, text, "test");
        // The text itself carries no version. This has to be set before the import, because the
        // object reads an older state differently, as the plane does with its anchor.
        state->setVersion (version);
        qel::ObjectImporter importer (context, state);
        importer.importObject (object);
        return reports;
    }
};

TEST_F (SceneLibrary, TemplatesMakeOneConcreteClassPerArgument)
{
    // The name is the template with its argument in brackets. Asking a second time must give the
    // same class object, since classes are compared by pointer.
    auto* first = qel::findClassByName ("LayerBasedSurfaceComponent(TestComponentShader)");
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (qel::findClassByName ("LayerBasedSurfaceComponent(TestComponentShader)"), first);
    EXPECT_FALSE (first->isAbstract());
    EXPECT_EQ (first->getBaseClass(), qel::findClassByName ("LayerBasedSurfaceComponent"));
    EXPECT_EQ (first->getClassAttribute ("shader", nullptr), qel::classOf<TestComponentShader>());
    EXPECT_EQ (qel::findClassByName ("SurfaceComponent(TestComponentShader)")->getBaseClass(), qel::findClassByName ("SurfaceComponent"));
    EXPECT_EQ (qel::findClassByName ("SurfaceComponent(NoSuchShader)"), nullptr);

    for (const char* name : { "SurfaceComponent", "LayerBasedSurfaceComponent", "NodeUser", "NodeRenderer", "NodeGenerator", "ParametricNodeGenerator",
                              "VertexMask", "Field", "PositionSampler", "DirectionalMapGenerator", "ShaderDirectionalMapGenerator", "NodeModifier" })
        EXPECT_EQ (qel::findClassByName (name)->createObject (nullptr), nullptr) << name;

    // The layer-based component shows its shader's scale and wrap modes as its own variables.
    Held<vimor::LayerBasedSurfaceComponent> component ("LayerBasedSurfaceComponent(TestComponentShader)");
    ASSERT_NE (component.get(), nullptr);
    auto* shader = dynamic_cast<TestComponentShader*> (component->getShader());
    ASSERT_NE (shader, nullptr);
    // The addresses are compared, not the values: setting the scale on the component sets it in
    // the shader, with no second copy to keep in step.
    EXPECT_EQ (component->findVariable ("scale"), &shader->scale);
    EXPECT_EQ (component->findVariable ("wrapModes"), &shader->wrapModes);
    EXPECT_DOUBLE_EQ (shader->scale.getWidth(), 1.0);
}

TEST_F (SceneLibrary, ThePlaneGeneratorSharesItsGeometrysVariables)
{
    auto* cls = qel::findClassByName ("PlaneNodeGenerator");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getVersion(), 1);
    EXPECT_EQ (cls->getDescription(), "Generates a simple mesh plane.");
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("ParametricNodeGenerator(PlaneGeometry)"));
    EXPECT_EQ (cls->getBaseClass()->getClassAttribute ("geometry", nullptr), qel::findClassByName ("PlaneGeometry"));

    Held<vimor::PlaneNodeGenerator> plane ("PlaneNodeGenerator");
    ASSERT_NE (plane.get(), nullptr);
    auto* geometry = dynamic_cast<vimor::PlaneGeometry*> (plane->getGeometryObject());
    ASSERT_NE (geometry, nullptr);
    // The generator exposes the geometry's own precision variable, whereas the anchor on the next
    // line is a member of the generator.
    EXPECT_EQ (plane->findVariable ("precision"), &geometry->precision);
    EXPECT_EQ (plane->findVariable ("anchor"), &plane->anchor);
    EXPECT_DOUBLE_EQ (plane->size.getWidth(), 1.0);
    auto saved = qel::saveObjectToState (*plane, false);
    EXPECT_EQ (saved->getVersion(), 1);
    // Although it lives in the geometry, the precision has to be saved with the generator, or a
    // reloaded plane would lose it.
    EXPECT_NE (saved->findVariablePointer ("precision"), nullptr);

    // Size 2 by 1, anchor (0, 0): the unit plane's corners go to the origin and (2, 0, 1).
    plane->size.setSize (2.0, 1.0);
    plane->anchor.setVector ({ 0.0f, 0.0f });
    // The first corner goes to x = -0.5 * 2 + 1 = 0 and z = -0.5 * 1 + 0.5 = 0, the other to x =
    // 0.5 * 2 + 1 = 2 and z = 0.5 * 1 + 0.5 = 1. The plane lies in XZ, so the second size
    // component is its extent along Z.
    const glm::mat4 m = plane->getLocalMatrix();
    EXPECT_LT (glm::length (glm::vec3 (m * glm::vec4 (-0.5f, 0.0f, -0.5f, 1.0f))), 1e-6f);
    EXPECT_LT (glm::length (glm::vec3 (m * glm::vec4 (0.5f, 0.0f, 0.5f, 1.0f)) - glm::vec3 (2.0f, 0.0f, 1.0f)), 1e-6f);

    std::vector<std::pair<glm::vec3, juce::String>> points;
    std::unique_ptr<vimor::Precision2d> precision (plane->createSubdivision());
    plane->subdivide (*precision, points);
    ASSERT_EQ (points.size(), 4u);
    EXPECT_EQ (points[0].second, "Point A");
    // The points are scaled by the size but stay centred: X runs from -1 to 1, although the anchor
    // (0, 0) makes the local matrix span 0 to 2. Z advances before X, so the second point differs
    // from the first in Z.
    EXPECT_EQ (points[0].first, glm::vec3 (-1.0f, 0.0f, -0.5f));
    EXPECT_EQ (points[1].first, glm::vec3 (-1.0f, 0.0f, 0.5f));
    EXPECT_EQ (points[3].second, "Point D");
    EXPECT_EQ (points[3].first, glm::vec3 (1.0f, 0.0f, 0.5f));
    precision->setPrecision (5, 5, true);
    // Emptied so that the count below is for the second call alone. Five divisions each way have 6
    // * 6 = 36 points, now named by their indices and not by letters.
    points.clear();
    plane->subdivide (*precision, points);
    ASSERT_EQ (points.size(), 36u);
    EXPECT_EQ (points.front().second, "Point 0, 0");
    EXPECT_EQ (points.back().second, "Point 5, 5");
}

TEST_F (SceneLibrary, AnOldPlaneReadsItsThreeDimensionalAnchor)
{
    struct Case
    {
        const char* anchor;
        int version;
        glm::vec2 expected;
        bool warned;
    };
    // Version 0 holds an offset from the centre in three dimensions, version 1 a fraction of the
    // size in two. The old x and z get 0.5 added: 0.2 becomes 0.7 and -0.1 becomes 0.4. The old y
    // has no place in the new form and is dropped, with a warning when it is not zero. A version 1
    // anchor is taken unchanged.
    for (const auto& c : { Case { "{x=0.2, y=0.0, z=-0.1}", 0, { 0.7f, 0.4f }, false }, Case { "{x=0.2, y=0.5, z=-0.1}", 0, { 0.7f, 0.4f }, true },
                           Case { "{x=0.25, y=0.75}", 1, { 0.25f, 0.75f }, false } })
    {
        Held<vimor::PlaneNodeGenerator> plane ("PlaneNodeGenerator");
        const auto reports = load (*plane, juce::String ("{anchor = ") + c.anchor + "}", c.version);
        const auto anchor = plane->anchor.getVector();
        EXPECT_NEAR (anchor.x, c.expected.x, 1e-6f) << c.anchor;
        EXPECT_NEAR (anchor.y, c.expected.y, 1e-6f) << c.anchor;
        EXPECT_EQ (reports.contains ("anchor 3d is no more supported with plane (use anchor of placement 3d instead)"), c.warned) << reports;
    }
}

TEST_F (SceneLibrary, UsersShowModifiersAndPlacementOnlyInsideGroups)
{
    Held<vimor::Node> node ("Node");
    auto* direct = scenetest::make<vimor::NodeUser> ("FlatNodeRenderer");
    node->renderer.set (direct, true);
    // isVariableVisible takes a declarator that can be told which objects the answer depends on.
    // The test wants just the answer, so this one ignores them.
    struct : qel::VariableDependenciesDeclarator
    {
        void declareDependency (qel::Object*) override {}
    } declarator;
    EXPECT_FALSE (direct->isVariableVisible (&direct->modifiers, declarator));
    EXPECT_FALSE (direct->isVariableVisible (&direct->placement, declarator));
    auto* group = scenetest::make<vimor::GroupNodeUser> ("GroupNodeUser");
    auto* inside = scenetest::make<vimor::NodeUser> ("FlatNodeRenderer");
    group->renderers.append (inside, true);
    // The group takes the place of direct in the node, which may free it, so direct is not used
    // from here on.
    node->renderer.set (group, true);
    EXPECT_TRUE (inside->isVariableVisible (&inside->modifiers, declarator));
    EXPECT_TRUE (inside->isVariableVisible (&inside->placement, declarator));
    EXPECT_FALSE (node->isVariableVisible (&node->tools, declarator));

    EXPECT_TRUE (group->canConvertFrom (*inside));
    // A group can be made from a plain user but not from another group.
    EXPECT_FALSE (group->canConvertFrom (*group));
}

TEST_F (SceneLibrary, FieldsAreCollectedFromTheElementOutwardsOnceEach)
{
    Held<vimor::Group3d> group ("Group3d");
    auto* a = scenetest::make<TestField> ("TestField");
    auto* b = scenetest::make<TestField> ("TestField");
    auto* off = scenetest::make<TestField> ("TestField");
    group->fields.append (a, true);
    group->fields.append (off, true);
    group->fields.append (b, true);
    // The inactive field sits between a and b, so skipping it must not disturb the order of its
    // neighbours.
    off->setActivation (qel::ActivationState::inactive);
    auto* inner = scenetest::make<vimor::Group3d> ("Group3d");
    group->renderables.append (inner, true);
    auto* own = scenetest::make<TestField> ("TestField");
    inner->fields.append (own, true);

    qel::Selection<vimor::Field> selection;
    vimor::collectFields (*inner, selection);
    // The second call finds the same fields. The selection still holds one entry for each, yet
    // prepare runs again, which is why a has counted 2 calls at the end.
    vimor::collectFields (*inner, selection);
    const auto selected = selection.getObjects();
    ASSERT_EQ (selected.size(), 3u);
    // The element's own field comes first, then those of the group around it in their list order.
    EXPECT_EQ (selected[0], own);
    EXPECT_EQ (selected[1], a);
    EXPECT_EQ (selected[2], b);
    EXPECT_EQ (off->prepared, 0);
    EXPECT_EQ (a->prepared, 2);
}

TEST_F (SceneLibrary, MaterialBanksHoldSharedUsersAndAreCollectedOutwards)
{
    auto* cls = qel::findClassByName ("MaterialBank");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("Bank"));
    EXPECT_EQ (cls->getString ("friendlyName", {}), "Materials");

    Held<vimor::Group3d> outer ("Group3d");
    auto* inner = scenetest::make<vimor::Group3d> ("Group3d");
    outer->renderables.append (inner, true);
    auto* node = vimor::createNode (scenetest::make<vimor::NodeGenerator> ("TrianglesGenerator"), nullptr);
    inner->renderables.append (node, true);
    auto bank = [] (vimor::AnnotatedElement& host) {
        auto* b = scenetest::make<vimor::MaterialBank> ("MaterialBank");
        host.tools.append (b, true);
        return b;
    };
    auto* outerFirst = bank (*outer);
    auto* outerOff = bank (*outer);
    auto* outerLast = bank (*outer);
    auto* innerBank = bank (*inner);
    outerOff->setActivation (qel::ActivationState::inactive);

    EXPECT_EQ (&outerFirst->getItems(), &outerFirst->materials);
    EXPECT_EQ (outerFirst->getDisplayColour(), 0xfff06414u);

    std::vector<vimor::MaterialBank*> banks { nullptr };
    vimor::collectMaterialBanks (*node, banks); // appends after what the list holds
    // After the null that was there before comes the nearest bank, then the outer ones in list
    // order, without the inactive one between them.
    EXPECT_EQ (banks, (std::vector<vimor::MaterialBank*> { nullptr, innerBank, outerFirst, outerLast }));

    // A material in a bank shows its modifiers and placement.
    auto* material = scenetest::make<vimor::NodeUser> ("FlatNodeRenderer");
    innerBank->materials.append (material, true);
    // The parent is the bank and not a group, and still both variables have to show.
    ASSERT_EQ (material->getParentElement(), innerBank);
    struct : qel::VariableDependenciesDeclarator
    {
        void declareDependency (qel::Object*) override {}
    } declarator;
    EXPECT_TRUE (material->isVariableVisible (&material->modifiers, declarator));
    EXPECT_TRUE (material->isVariableVisible (&material->placement, declarator));

    // Saved and loaded with its materials, the legacy "editionMode" ignored.
    Held<vimor::MaterialBank> loaded ("MaterialBank");
    const auto reports = load (*loaded, "{editionMode = 1, materials = {=> 'FlatNodeRenderer {opacity = 0.5}}}", 0);
    // Without its first letter the word matches both "Error" and "error".
    EXPECT_FALSE (reports.contains ("rror")) << reports;
    ASSERT_EQ (loaded->materials.size(), 1);
    EXPECT_DOUBLE_EQ (loaded->materials[0]->opacity.getValue(), 0.5);
}

TEST_F (SceneLibrary, DirectionalMapsAndDepthSettingsStartAsDeclared)
{
    Held<vimor::RendererDepthSettings> depth ("RendererDepthSettings");
    EXPECT_TRUE (depth->test.getValue());
    EXPECT_TRUE (depth->write.getValue());
    EXPECT_DOUBLE_EQ (depth->alphaThreshold.getValue(), 0.01);

    auto* cls = qel::findClassByName ("ShaderDirectionalMapGenerator(TestComponentShader)");
    ASSERT_NE (cls, nullptr);
    Held<vimor::ShaderDirectionalMapGenerator> generator ("ShaderDirectionalMapGenerator(TestComponentShader)");
    ASSERT_NE (generator.get(), nullptr);
    auto* map = generator->getDirectionalMap();
    ASSERT_NE (map, nullptr);
    // A second call returns the map made before, not a new one, and the same object also serves as
    // the generator's shader.
    EXPECT_EQ (generator->getDirectionalMap(), map);
    EXPECT_EQ (generator->getShaderObject(), map);
    EXPECT_EQ (generator->getDefaultShaderClass(), nullptr); // no "UniformDirectionalMap" here

    // The path is compared from "src/" on, so it does not matter where the source tree lies.
    for (const char* name : { "SurfaceState", "ParticleAttributes", "PositionSampler", "UVMapping", "Field", "VertexMask", "FlatShadingGeometryShader" })
        EXPECT_TRUE (qel::findClassByName (name)->getString ("shaderSourceCodeOrigin", {}).endsWith (juce::String ("src/Libraries/VimorSDK/Layer/3d/") + name + ".kglsl"))
            << name;
}

} // namespace sceneLibraryTest
