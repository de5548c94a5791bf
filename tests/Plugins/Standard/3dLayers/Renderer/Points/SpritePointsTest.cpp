// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The point library's sprite and sorting classes without GL: their order and attributes, the
// sprite renderer's defaults, what it copies into its shaders, older documents, its validity and
// its size editability, the depth order, and the fuzz seeds of these classes.
#include "../../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Plugins/Standard/2dLayers/Generator/ReferencedImageLayerGenerator.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/SpritePointsNodeRenderer.h"

#include <cmath>
#include <limits>

namespace spritePointsTest
{
using maskTestSupport3d::MaskSuite;

// Collects the objects that isVariableEditable names as dependencies, in the order of the calls,
// so a test can check which variable an answer hangs on. The pointers are borrowed: they stay
// usable only as long as the renderer that owns those variables.
class Declarator : public qel::VariableDependenciesDeclarator
{
public:
    void declareDependency (qel::Object* object) override { dependencies.push_back (object); }
    std::vector<qel::Object*> dependencies;
};

/** A geometry that claims every property, so every mask prepares on it. */
class AnyPropertyGeometry : public vimor::OwnedBufferArrayGeometry
{
public:
    bool hasProperty (vimor::GeometryProperty::Value) const override { return true; }
};

// Gives null both for an empty holder and for an object of another class, so callers assert on the
// result before using it. The pointer is borrowed from the holder, which must stay in scope for as
// long as the renderer is used.
vimor::SpritePointsNodeRenderer* asRenderer (const vimortest::Held& held)
{
    return dynamic_cast<vimor::SpritePointsNodeRenderer*> (held.object);
}

TEST_F (MaskSuite, ThePointLibraryRegistersTheSpriteAndSortingClassesInOrder)
{
    auto* points = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Renderer/Points");
    ASSERT_NE (points, nullptr);
    // Each entry joins the class name and its base as "name:base", so a single string lookup
    // checks both. A class moved under another base is then reported as not found.
    juce::StringArray names;
    for (auto* cls : points->getClasses())
        names.add (cls->getName() + ":" + cls->getBaseClass()->getName());
    // The other point renderers register around these.
    const char* const expected[] = { "PointsToSortGeometryShader:GeometryShader",
                                     "PointsToSortRenderedGeometry:PointsRenderedGeometry",
                                     "SpriteInterpolationType:Enumeration",
                                     "Axis3dPair:Enumeration",
                                     "SpriteSizeType:Enumeration",
                                     "SpritePointsGeometryShader:GeometryShader",
                                     "SpritePointsFragmentColorShader:LightFragmentColorShader",
                                     "SpritePointsSizeParameters:Object",
                                     "SpritePointsPlacementParameters:Object",
                                     "SpritePointsSpriteParameters:Object",
                                     "SpritePointsNodeRenderer:NodeRenderer" };
    // The highest position matched so far. A missing class gives -1 from indexOf and fails even
    // for the first entry, as the bound starts at 0. After a match at 3, a find at 5 passes and
    // one at 2 fails. Taking the maximum keeps a failed entry from lowering the bound for the
    // rest, and gaps are allowed for the other classes.
    int at = 0;
    for (const char* name : expected)
    {
        const int found = names.indexOf (name);
        EXPECT_GE (found, at) << name << " in " << names.joinIntoString (" ");
        at = std::max (at, found);
    }
    for (auto* cls : points->getClasses())
    {
        EXPECT_FALSE (cls->isAbstract()) << cls->getName();
        // Only a class that carries shader source must name its origin; the others are checked
        // just for being concrete.
        if (cls->getString ("shaderSourceCode", {}).isNotEmpty())
        {
            EXPECT_TRUE (cls->getString ("shaderSourceCodeOrigin", {}).endsWith ("src/Plugins/Standard/3dLayers/Renderer/Points/" + cls->getName())) << cls->getName();
        }
    }
    EXPECT_EQ (qel::findClassByName ("SpritePointsNodeRenderer")->getString ("geometryRequirement", {}), "points");
    const std::pair<const char*, juce::StringArray> enumerations[] = { { "SpriteInterpolationType", { "nearest", "linear" } },
                                                                       { "Axis3dPair", { "xy", "xz", "yz" } },
                                                                       { "SpriteSizeType", { "objectSpace", "screenSpace" } } };
    for (const auto& [name, values] : enumerations)
    {
        auto* cls = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName (name));
        ASSERT_NE (cls, nullptr) << name;
        // Values are compared by index, so a reordering fails even when all the names are still
        // there.
        for (int i = 0; i < values.size(); ++i)
            EXPECT_EQ (cls->getElementName (i), values[i]) << name;
    }
}

TEST_F (MaskSuite, ASpriteRendererStartsUnlitWithOneDotImageAndARandomSelector)
{
    auto held = maskTestSupport3d::make ("SpritePointsNodeRenderer");
    auto* renderer = asRenderer (held);
    ASSERT_NE (renderer, nullptr);
    // Full auto-illumination is the unlit state of the test's name; the lit fragment shader base
    // itself starts at 0.
    EXPECT_EQ (renderer->autoIlluminate.getValue(), 1.0);
    auto* cls = renderer->getClass();
    // The last argument is the fallback for an absent attribute. With false, a missing attribute
    // fails in the same way as one that is switched off.
    EXPECT_TRUE (cls->getVariableBooleanAttribute (cls->findVariableSignature ("blendingMode"), "onlyNativeBlending", false));
    EXPECT_TRUE (cls->getVariableBooleanAttribute (cls->findVariableSignature ("size"), "oftenAnimated", false));
    EXPECT_FALSE (renderer->depthSorted.getValue());
    EXPECT_EQ (renderer->size.sizeType.getValue(), vimor::SpriteSizeType::objectSpace);
    EXPECT_DOUBLE_EQ (renderer->size.objectSpaceSize.getWidth(), 0.1);
    EXPECT_DOUBLE_EQ (renderer->size.screenSpaceSize.getHeight(), 10.0);
    EXPECT_EQ (renderer->size.objectSpaceSize.getClass()->getName(), "Size2d(Meters)");
    EXPECT_EQ (renderer->size.screenSpaceSize.getClass()->getName(), "Size2d(Pixels)");
    EXPECT_EQ (renderer->placements.referential.toString(), "camera");
    EXPECT_EQ (renderer->placements.anchor.getVector(), glm::vec2 (0.5f));
    EXPECT_TRUE (renderer->placements.verticalFlip.getValue());
    EXPECT_FALSE (renderer->placements.horizontalFlip.getValue());
    EXPECT_EQ (renderer->sprites.interpolation.getValue(), vimor::SpriteInterpolationType::linear);
    ASSERT_NE (renderer->sprites.selector.get(), nullptr);
    EXPECT_EQ (renderer->sprites.selector.get()->getClassName(), "RandomVertexMask");
    ASSERT_EQ (renderer->maps.size(), 1);
    auto* dot = dynamic_cast<vimor::ReferencedImageLayerGenerator*> (renderer->maps[0]);
    ASSERT_NE (dot, nullptr);
    // The image path is looked for in the saved text of the generator, which ties the check to
    // what a document would hold.
    EXPECT_TRUE (qel::toText (*qel::saveObjectToState (*dot, false)).contains ("Standard Pack/Texture/Particle/Dot White b.png"));
    // The renderer's own setting is already linear here, but it reaches the shader only through
    // prepareSpriteShaders. This has to be read before any such call, after which the shader
    // reports linear as well.
    EXPECT_EQ (renderer->getFragmentShader().interpolation.getValue(), vimor::SpriteInterpolationType::nearest) << "the shader's own default";
}

// One renderer goes through all the rows, so each call of prepareSpriteShaders has to replace all
// four stage values; anything left from the row before would show as a mismatch.
TEST_F (MaskSuite, TheOrientationAndFlipsChooseTheStageAxes)
{
    auto held = maskTestSupport3d::make ("SpritePointsNodeRenderer");
    auto* renderer = asRenderer (held);
    ASSERT_NE (renderer, nullptr);
    vimortest::Held points (new AnyPropertyGeometry());
    const struct
    {
        vimor::Placement2dOrientation::Value orientation;
        int axis;
        // The flips set on the renderer. They are not simply passed on: flipX and flipY below are
        // what the stage must hold once the orientation has been worked in.
        bool h, v;
        // Stage axes as indices, 0 for x, 1 for y and 2 for z. A quarter turn swaps the pair, so
        // xz, which is 0 and 2, becomes 2 and 0. A half turn keeps the order, so yz stays 1 and 2,
        // but inverts both flips: false and true become true and false. From the same flags, the
        // two quarter turns give opposite flips.
        int x, y;
        bool flipX, flipY;
    } cases[] = {
        { vimor::Placement2dOrientation::normal, vimor::Axis3dPair::xy, false, true, 0, 1, false, true }, // the default: flipped vertically
        { vimor::Placement2dOrientation::rotated90Cw, vimor::Axis3dPair::xy, false, true, 1, 0, false, false },
        { vimor::Placement2dOrientation::rotated90Cw, vimor::Axis3dPair::xz, true, false, 2, 0, true, true },
        { vimor::Placement2dOrientation::rotated180, vimor::Axis3dPair::yz, false, true, 1, 2, true, false },
        { vimor::Placement2dOrientation::rotated90Ccw, vimor::Axis3dPair::xy, false, true, 1, 0, true, true },
    };
    for (const auto& c : cases)
    {
        renderer->placements.orientation.setValue (c.orientation);
        renderer->placements.axis.setValue (c.axis);
        renderer->placements.horizontalFlip.setValue (c.h);
        renderer->placements.verticalFlip.setValue (c.v);
        // Setting a parameter does not by itself update the shaders in this test's flow; the
        // values are read after this call, which takes them from the renderer's current
        // parameters.
        auto& stage = renderer->prepareSpriteShaders (*points.as<vimor::Geometry>());
        SCOPED_TRACE (juce::String ((int) c.orientation) + " " + juce::String (c.axis));
        EXPECT_EQ (stage.xAxis.getValue(), c.x);
        EXPECT_EQ (stage.yAxis.getValue(), c.y);
        EXPECT_EQ (stage.flipXAxis.getValue(), c.flipX);
        EXPECT_EQ (stage.flipYAxis.getValue(), c.flipY);
    }

    // The size of the chosen kind, the anchor as stored, the sheet layout into the fragment shader.
    renderer->size.sizeType.setValue (vimor::SpriteSizeType::screenSpace);
    // Width and height differ, so swapped components fail, and the object-space size keeps its
    // default, so copying the wrong kind fails too.
    renderer->size.screenSpaceSize.setSize (12.0, 7.0);
    renderer->placements.anchor.setVector ({ 0.0f, 1.0f });
    renderer->sprites.numSpritesPerRow.setValue (4);
    renderer->sprites.numSpritesPerColumn.setValue (2);
    // The orientation, axis and flips of the last table row are still set here. The anchor check
    // below therefore also shows that a quarter turn and a flip leave the anchor as it was stored.
    auto& stage = renderer->prepareSpriteShaders (*points.as<vimor::Geometry>());
    EXPECT_EQ (stage.size.getVector(), glm::vec2 (12.0f, 7.0f));
    EXPECT_EQ (stage.sizeType.getValue(), vimor::SpriteSizeType::screenSpace);
    EXPECT_EQ (stage.anchor.getVector(), glm::vec2 (0.0f, 1.0f));
    // The referential was never changed, so this is the default "camera" in the numeric form that
    // the shader takes.
    EXPECT_EQ (stage.referential.getValue(), 2);
    // The addresses are compared: the stage refers to the renderer's own selector and not to a
    // copy of it.
    EXPECT_EQ (stage.selector.get(), renderer->sprites.selector.get());
    EXPECT_EQ (renderer->getFragmentShader().numSpritesPerRow.getValue(), 4);
    EXPECT_EQ (renderer->getFragmentShader().numSpritesPerColumn.getValue(), 2);
    EXPECT_EQ (renderer->getFragmentShader().interpolation.getValue(), vimor::SpriteInterpolationType::linear);
}

TEST_F (MaskSuite, OlderSpriteDocumentsLoadUnderTheCurrentNames)
{
    juce::String errors;
    // Four older spellings in one document: map for maps, sizeParameters for size,
    // spriteParameters for sprites, and placement with plain braces for placements. Each sets a
    // value that differs from the default, so a name that was silently dropped is caught below.
    auto held = maskTestSupport3d::parse (
        "'SpritePointsNodeRenderer {map = => 'UniformLayerGenerator void, sizeParameters = {sizeType = \"screenSpace\"}, "
        "spriteParameters = {numSpritesPerRow = 3}, placement = {axis = \"xz\"}}",
        errors);
    auto* renderer = asRenderer (held);
    ASSERT_NE (renderer, nullptr) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    ASSERT_EQ (renderer->maps.size(), 1) << "the old single map replaces the default dot";
    EXPECT_EQ (renderer->maps[0]->getClassName(), "UniformLayerGenerator");
    EXPECT_EQ (renderer->size.sizeType.getValue(), vimor::SpriteSizeType::screenSpace);
    EXPECT_EQ (renderer->sprites.numSpritesPerRow.getValue(), 3);
    EXPECT_EQ (renderer->placements.axis.getValue(), vimor::Axis3dPair::xz);

    // An owned pointer named "placement" is the node user's own placement.
    auto placed = maskTestSupport3d::parse ("'SpritePointsNodeRenderer {placement = => 'PositionOrientationSize3dPlacement void}", errors);
    ASSERT_NE (asRenderer (placed), nullptr) << errors;
    EXPECT_NE (asRenderer (placed)->placement.get(), nullptr);
    // The default axis shows that the placement object went to the pointer alone and was not also
    // read as sprite placement parameters.
    EXPECT_EQ (asRenderer (placed)->placements.axis.getValue(), vimor::Axis3dPair::xy);

    // The renamed class of older documents, as a node's renderer.
    auto node = maskTestSupport3d::parse ("'Node {renderer = => 'MultiSpritePointsNodeRenderer {depthSorted = True}}", errors);
    ASSERT_NE (node.as<vimor::Node>(), nullptr) << errors;
    // The cast succeeds only if the older class name produced an instance of the current class;
    // depthSorted, off by default, then proves that its variables were loaded too.
    auto* multi = dynamic_cast<vimor::SpritePointsNodeRenderer*> (node.as<vimor::Node>()->renderer.get());
    ASSERT_NE (multi, nullptr) << errors;
    EXPECT_TRUE (multi->depthSorted.getValue());
}

TEST_F (MaskSuite, AMissingSelectorMakesTheRendererInvalidAndEachSizeIsEditableOnlyInItsMode)
{
    auto held = maskTestSupport3d::make ("SpritePointsNodeRenderer");
    auto* renderer = asRenderer (held);
    ASSERT_NE (renderer, nullptr);
    qel::SuccessStatus status;
    // The untouched renderer must pass first, so that the later failure can be put down to the
    // missing selector.
    EXPECT_TRUE (renderer->checkValidity (status)) << status.getMessage();
    // Only a difference from this value matters; the number itself is not checked.
    const auto version = renderer->computeContentVersion();
    renderer->sprites.selector.set (nullptr, true);
    EXPECT_NE (renderer->computeContentVersion(), version) << "the selector pointer's changes count";
    // A fresh status, so the message compared below can come only from the second check.
    qel::SuccessStatus missing;
    EXPECT_FALSE (renderer->checkValidity (missing));
    EXPECT_EQ (missing.getMessage(), "Missing sprite selector");

    auto& size = renderer->size;
    for (const auto type : { vimor::SpriteSizeType::objectSpace, vimor::SpriteSizeType::screenSpace })
    {
        size.sizeType.setValue (type);
        // A new declarator for each mode, so that the first dependency belongs to this pass and
        // not to the one before.
        Declarator declarator;
        EXPECT_EQ (size.isVariableEditable (&size.objectSpaceSize, declarator), type == vimor::SpriteSizeType::objectSpace);
        EXPECT_EQ (size.isVariableEditable (&size.screenSpaceSize, declarator), type == vimor::SpriteSizeType::screenSpace);
        // The type has to stay editable in both modes, or there would be no way to switch back
        // from the one chosen.
        EXPECT_TRUE (size.isVariableEditable (&size.sizeType, declarator));
        // An assertion and not an expectation, because front() on an empty vector is undefined
        // behaviour.
        ASSERT_FALSE (declarator.dependencies.empty());
        EXPECT_EQ (declarator.dependencies.front(), &size.sizeType);
    }
}

TEST (SpritePointsDepthOrder, KeysSortFarthestFirstWithNaNFirstAndTiesByIndex)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        // A key's position is its point index, and order lists the indices as they should come
        // out. In the third case the NaN keys at 1 and 3 lead in index order, followed by 0.8 at
        // 2, 0.3 at 0 and -1 at 4. An empty list must stay empty.
        std::vector<float> keys;
        std::vector<std::uint32_t> order;
    } cases[] = {
        { { 0.2f, 0.9f, 0.5f }, { 1, 2, 0 } },
        { { 0.5f, 0.5f, 0.7f, 0.5f }, { 2, 0, 1, 3 } },
        { { 0.3f, nan, 0.8f, nan, -1.0f }, { 1, 3, 2, 0, 4 } },
        { { nan, nan, nan }, { 0, 1, 2 } },
        { {}, {} },
    };
    for (const auto& c : cases)
    {
        std::vector<std::pair<std::uint32_t, float>> pairs;
        for (size_t i = 0; i < c.keys.size(); ++i)
            pairs.push_back ({ (std::uint32_t) i, c.keys[i] });
        // Sorts the pairs in place. The index travels with its key as the first member, which is
        // how the resulting order can be read back.
        vimor::SpritePointsNodeRenderer::sortByDepth (pairs);
        std::vector<std::uint32_t> order;
        for (const auto& p : pairs)
            order.push_back (p.first);
        EXPECT_EQ (order, c.order);
    }

    // Many NaN keys among numbers: a comparator that is no strict weak order corrupts this.
    std::vector<std::pair<std::uint32_t, float>> many;
    // Every third key is NaN, 667 of the 2000, and the others are whole numbers from 0 to 100:
    // index 1 gives 41, 2 gives 82 and 4 gives 63. With 1333 numbers on at most 101 values, ties
    // are plentiful. The keys are the same on every run, and whole numbers this small are exact in
    // a float, so comparing them for equality below is sound.
    for (std::uint32_t i = 0; i < 2000; ++i)
        many.push_back ({ i, i % 3 == 0 ? nan : (float) ((i * 7919u) % 101u) });
    vimor::SpritePointsNodeRenderer::sortByDepth (many);
    // Checking neighbours is enough, since the order is transitive. A NaN followed by a number is
    // the one allowed change of kind and passes through without a further check.
    for (size_t i = 1; i < many.size(); ++i)
    {
        const auto& a = many[i - 1];
        const auto& b = many[i];
        const bool aNaN = std::isnan (a.second), bNaN = std::isnan (b.second);
        ASSERT_FALSE (! aNaN && bNaN) << i;
        // NaN never equals itself, so two NaN keys have to be recognised as a tie by their flags.
        // Within a tie the index must strictly increase, which also rules out a pair that appears
        // twice.
        if (aNaN == bNaN && (aNaN || a.second == b.second))
        {
            ASSERT_LT (a.first, b.first) << i;
        }
        else if (! aNaN)
        {
            // Only two different numbers get here, and the larger key must come first.
            ASSERT_GT (a.second, b.second) << i;
        }
    }
}

} // namespace spritePointsTest
