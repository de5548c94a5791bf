// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The simple, ball, box and vertex referential point renderers without GL: their places in the
// point library, their declared defaults, the stage properties the box and axis renderers show as
// their own, and their fuzz seeds.
#include "../../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/BallPointsNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/BoxPointsNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/SimplePointsNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/VertexReferentialNodeRenderer.h"

namespace pointRenderersTest
{
using maskTestSupport3d::MaskSuite;

/** The names of cls's variables from first on. */
juce::StringArray variableNames (const qel::Class& cls, int first)
{
    // With a base class's signature count as first, the result holds just the variables the
    // derived class adds; with 0 it holds them all. If first is at or past the end, the list is
    // empty.
    juce::StringArray names;
    for (int i = first; i < cls.getNumVariableSignatures(); ++i)
        names.add (cls.getVariableSignature (i)->getName());
    return names;
}

TEST_F (MaskSuite, TheFourRenderersAndTheirShadersTakeTheirPlacesInThePointLibrary)
{
    auto* points = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Renderer/Points");
    ASSERT_NE (points, nullptr);
    juce::StringArray names;
    for (auto* cls : points->getClasses())
        names.add (cls->getName() + ":" + cls->getBaseClass()->getName());
    // The whole list is compared as one string in the library's order, so adding, removing or
    // moving a class, or giving it another base, fails here and the string has to be updated with
    // it.
    EXPECT_EQ (names.joinIntoString (" "),
               "PointsToSortGeometryShader:GeometryShader PointsToSortRenderedGeometry:PointsRenderedGeometry SimplePointsNodeRenderer:NodeRenderer "
               "SpriteInterpolationType:Enumeration Axis3dPair:Enumeration SpriteSizeType:Enumeration SpritePointsGeometryShader:GeometryShader "
               "SpritePointsFragmentColorShader:LightFragmentColorShader SpritePointsSizeParameters:Object SpritePointsPlacementParameters:Object "
               "SpritePointsSpriteParameters:Object SpritePointsNodeRenderer:NodeRenderer BallPointsFragmentColorShader:LightFragmentColorShader "
               "BallPointsNodeRenderer:NodeRenderer BoxPointsGeometryShader:GeometryShader BoxPointsNodeRenderer:SurfaceNodeRenderer "
               "VertexReferentialGeometryShader:GeometryShader VertexReferentialNodeRenderer:NodeRenderer");
    // The box renderer has a different direct base from the other three, so the requirement is
    // checked on each class by name.
    for (const char* name : { "SimplePointsNodeRenderer", "BallPointsNodeRenderer", "BoxPointsNodeRenderer", "VertexReferentialNodeRenderer" })
        EXPECT_EQ (qel::findClassByName (name)->getString ("geometryRequirement", {}), "points") << name;
    auto* ball = qel::findClassByName ("BallPointsFragmentColorShader");
    EXPECT_TRUE (ball->getString ("customFragDepth", {}).equalsIgnoreCase ("true"));
}

TEST_F (MaskSuite, TheRenderersStartWithTheirDeclaredDefaults)
{
    // The Held object keeps the renderer alive for the test; the typed pointer next to it is only
    // a view of the same object and comes out null if the class is not the expected one.
    auto simpleHeld = maskTestSupport3d::make ("SimplePointsNodeRenderer");
    auto* simple = simpleHeld.as<vimor::SimplePointsNodeRenderer>();
    ASSERT_NE (simple, nullptr);
    EXPECT_EQ (simple->autoIlluminate.getValue(), 1.0) << "unlit";
    EXPECT_EQ (simple->size.getValue(), 2.0);
    ASSERT_NE (simple->map.get(), nullptr);
    EXPECT_EQ (simple->map.get()->getClassName(), "UniformLayerGenerator");
    auto* simpleClass = simple->getClass();
    // The last argument is the answer when the attribute is absent, so with false these two pass
    // only if the attribute is really declared.
    EXPECT_TRUE (simpleClass->getVariableBooleanAttribute (simpleClass->findVariableSignature ("blendingMode"), "onlyNativeBlending", false));
    EXPECT_TRUE (simpleClass->getVariableBooleanAttribute (simpleClass->findVariableSignature ("size"), "oftenAnimated", false));
    // The base class is queried as well because blendingMode is inherited: an attribute set on a
    // signature shared with NodeRenderer would show up here and affect its other subclasses.
    auto* nodeRenderer = qel::findClassByName ("NodeRenderer");
    EXPECT_FALSE (nodeRenderer->getVariableBooleanAttribute (nodeRenderer->findVariableSignature ("blendingMode"), "onlyNativeBlending", false))
        << "only the simple renderer's signature changes";

    auto ballHeld = maskTestSupport3d::make ("BallPointsNodeRenderer");
    auto* ball = ballHeld.as<vimor::BallPointsNodeRenderer>();
    ASSERT_NE (ball, nullptr);
    EXPECT_EQ (ball->ballsRadius.getValue(), 0.1);
    EXPECT_EQ (ball->autoIlluminate.getValue(), 0.0) << "lit";
    // The size is asserted first because the next lines index the list. The order counts too: the
    // GL tests remove the last component to be left with the diffuse one.
    ASSERT_EQ (ball->components.size(), 2);
    EXPECT_EQ (ball->components[0]->getClassName(), "DiffuseSurfaceComponent");
    EXPECT_EQ (ball->components[1]->getClassName(), "SpecularSurfaceComponent");

    auto boxHeld = maskTestSupport3d::make ("BoxPointsNodeRenderer");
    auto* box = boxHeld.as<vimor::BoxPointsNodeRenderer>();
    ASSERT_NE (box, nullptr);
    // The vector is in floats, so it is compared with 0.1f, which is not equal to the double 0.1.
    EXPECT_EQ (box->getGeometryShader().scale.getVector(), glm::vec3 (0.1f));
    EXPECT_EQ (box->getGeometryShader().anchor.getVector(), glm::vec3 (0.0f));
    EXPECT_EQ (box->getGeometryShader().referential.getValue(), 0) << "vertex";

    auto axesHeld = maskTestSupport3d::make ("VertexReferentialNodeRenderer");
    auto* axes = axesHeld.as<vimor::VertexReferentialNodeRenderer>();
    ASSERT_NE (axes, nullptr);
    auto& stage = axes->getGeometryShader();
    EXPECT_EQ (stage.length.getValue(), 0.01);
    EXPECT_TRUE (stage.tangent.getValue() && stage.normal.getValue() && stage.bitangent.getValue());
    EXPECT_FALSE (stage.useCrossNormal.getValue());
}

TEST_F (MaskSuite, TheBoxAndAxisRenderersShowTheirStagesPropertiesAsTheirOwn)
{
    struct Case
    {
        const char* renderer;
        const char* base;
        const char* stage;
        const char* text;
    };
    // Each text sets stage properties to values other than their defaults, such as referential,
    // which starts at 0 on the box, so a value that was not loaded can be told from one that was.
    const Case cases[] = {
        { "BoxPointsNodeRenderer", "SurfaceNodeRenderer", "BoxPointsGeometryShader", "{side = \"both\", anchor = {x = 0.0, y = 0.0, z = 1.0}, referential = \"world\"}" },
        { "VertexReferentialNodeRenderer", "NodeRenderer", "VertexReferentialGeometryShader", "{length = 0.05, useCrossNormal = True, referential = \"world\"}" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.renderer);
        auto* cls = qel::findClassByName (c.renderer);
        auto* stageClass = qel::findClassByName (c.stage);
        // Inherited variables come first, so the base's count is the index of the first stage
        // property on the renderer: variable first + i there corresponds to variable i of the
        // stage.
        const int first = qel::findClassByName (c.base)->getNumVariableSignatures();
        EXPECT_EQ (variableNames (*cls, first), variableNames (*stageClass, 0)) << "the stage's properties follow the base's, in order";

        auto held = maskTestSupport3d::make (c.renderer);
        juce::String errors;
        ASSERT_TRUE (vimortest::loadText (*held.object, c.text, errors)) << errors;
        // The message text is checked apart from the return value, so a load that reports success
        // but leaves a message fails as well.
        EXPECT_TRUE (errors.isEmpty()) << errors;
        auto* renderer = held.object;
        qel::Object* stage = nullptr;
        if (auto* box = held.as<vimor::BoxPointsNodeRenderer>())
            stage = &box->getEmbeddedShader();
        if (auto* axes = held.as<vimor::VertexReferentialNodeRenderer>())
            stage = &axes->getEmbeddedShader();
        // One of the two casts must match; a renderer added to the cases without its own branch
        // above stops here instead of dereferencing null below.
        ASSERT_NE (stage, nullptr);
        // The pointers are compared, not the values: both objects must expose the very same
        // property, so that a change through one is seen through the other and there is no copy to
        // keep in step.
        for (int i = 0; i < stageClass->getNumVariableSignatures(); ++i)
            EXPECT_EQ (renderer->getVariable (first + i), stage->getVariable (i)) << "one value, held by the stage";
        // The text named the value "world", which is 1, and it was loaded through the renderer;
        // reading it from the stage shows that it arrived there.
        EXPECT_EQ (dynamic_cast<qel::Enumeration*> (stage->getVariableByName ("referential"))->getValue(), 1);

        auto copy = vimortest::roundTripThroughText (*renderer, errors);
        ASSERT_NE (copy.object, nullptr) << errors;
        // Equal texts alone would not prove much, since a property left out of saving would be
        // missing from both. The next check closes that gap: a copy that lost referential would
        // not read 1.
        EXPECT_EQ (qel::toText (*qel::saveObjectToState (*copy.object, false)), qel::toText (*qel::saveObjectToState (*renderer, false)));
        EXPECT_EQ (dynamic_cast<qel::Enumeration*> (copy.object->getVariableByName ("referential"))->getValue(), 1) << "saved and loaded with the renderer";
    }
}

} // namespace pointRenderersTest
