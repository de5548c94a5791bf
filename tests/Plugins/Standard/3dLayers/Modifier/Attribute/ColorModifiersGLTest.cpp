// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The colour attribute modifiers on Mesa: each node modifier, set up from object text, decorates
// the test points as the stack does; the captured vertices are compared with the blends and the
// exposure computed here, and a few anchors pin the values by hand.
#include "../ModifierTestSupport.h"

#include "Libraries/VimorSDK/Function/ColorFunction.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/ColorAttributeModifiers.h"

#include <cmath>
#include <functional>
#include <optional>

namespace colorModifiersGLTest
{
using modifierTestSupport::maskBlend;
using modifierTestSupport::Point;
using modifierTestSupport::testPoints;
using Colour = glm::dvec4;

/** x, the vertex seed, 1 − x and 0.5 + 0.5 x: a gradient that shows which seed it was given. */
class TestSeedColorFunction : public vimor::ColorFunction
{
    QEL_OBJECT (TestSeedColorFunction, vimor::ColorFunction)

public:
    // The shader text puts the seed in the green channel, so the captured green value shows which
    // seed the modifier passed on, while red, blue and alpha depend on the gradient position
    // alone. The expected colours of the two colorize function cases repeat this formula and must
    // change with it.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        modifierTestSupport::declareProbeText (c, "shaderSourceCode",
                                               "#include \"ColorFunction.kglsl\"\n"
                                               "struct TestSeedColorFunction : ColorFunction\n"
                                               "{\n"
                                               "    vec4 computeColor (float x, float seed)\n"
                                               "    {\n"
                                               "        return vec4 (x, seed, 1.0 - x, 0.5 + 0.5 * x);\n"
                                               "    }\n"
                                               "};\n");
    }
    // This signature has no seed, so green stays 0 here while the shader version fills it. For x =
    // 0.25 the result is (0.25, 0, 0.75, 0.625).
    std::array<float, 4> evaluateColor (double x) override { return { (float) x, 0.0f, (float) (1.0 - x), (float) (0.5 + 0.5 * x) }; }
    void fillKeyframes (vimor::Function&) override {}
};

/** The colour (x, y, 0.25, 1 − 0.5 x) at the point (x, y) of the unit square. */
class TestCoordinateTexture : public vimor::Texture
{
    QEL_OBJECT (TestCoordinateTexture, vimor::Texture)

public:
    // GLSL indexes a matrix by column, so coordinates[2] is the third column, read as a
    // homogeneous point. Dividing by its z gives the plain (x, y) even when the matrix carries a
    // scale in that component.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        modifierTestSupport::declareProbeText (c, "shaderSourceCode",
                                               "#include \"Texture.kglsl\"\n"
                                               "struct TestCoordinateTexture : Texture\n"
                                               "{\n"
                                               "    vec4 compute (mat3 coordinates)\n"
                                               "    {\n"
                                               "        vec2 p = coordinates[2].xy / coordinates[2].z;\n"
                                               "        return vec4 (p.x, p.y, 0.25, 1.0 - 0.5 * p.x);\n"
                                               "    }\n"
                                               "};\n");
    }
    TestCoordinateTexture() : Texture (staticMetaClass) {}
};

// The same formula as the shader text of TestCoordinateTexture, in double precision; the two must
// be changed together. At (0.25, 0.75) it gives (0.25, 0.75, 0.25, 0.875).
Colour layerColour (double x, double y)
{
    return { x, y, 0.25, 1.0 - 0.5 * x };
}

/** A layer whose texture is a TestCoordinateTexture. */
class TestCoordinateLayerGenerator : public vimor::LayerGenerator
{
    QEL_OBJECT (TestCoordinateLayerGenerator, vimor::LayerGenerator)

public:
    // The texture is a member, so it already exists when the constructor body links it to its
    // parent, and it lives exactly as long as the generator.
    TestCoordinateLayerGenerator() { texture.setParent (this); }
    // The returned pointer refers to the member, so it is valid only while the generator lives and
    // must not be deleted by the caller.
    vimor::Texture* getRawTexture() override { return &texture; }
    glm::vec2 getSize() const override { return { 16.0f, 16.0f }; }
    glm::vec2 getResolution() const override { return { 16.0f, 16.0f }; }
    TestCoordinateTexture texture;
};

// Makes the three test classes available by name, so that object text such as
// 'TestSeedColorFunction void can create them while a case is being loaded.
class ColorModifierTestLibrary : public qel::Library
{
public:
    ColorModifierTestLibrary()
    {
        qel::declareClass<TestSeedColorFunction> (*this, "TestSeedColorFunction", "ColorFunction");
        qel::declareClass<TestCoordinateTexture> (*this, "TestCoordinateTexture", "Texture");
        qel::declareClass<TestCoordinateLayerGenerator> (*this, "TestCoordinateLayerGenerator", "LayerGenerator");
    }
    ~ColorModifierTestLibrary() override
    {
        // The list is held in a local because removeClass changes the library during the loop.
        // Walking it from the back takes the classes out in the reverse of the order in which
        // getClasses() lists them.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "ColorModifierTests"; }
};

class ColorModifierGLTest : public modifierTestSupport::ModifierGLTest
{
protected:
    // This static function hides the one of the base fixture, and GoogleTest calls just the one it
    // finds on this class, so the base set-up has to be called explicitly at the end. By then the
    // classes named in the object texts are registered.
    static void SetUpTestSuite()
    {
        modifierTestSupport::ensureModifierTestLibraries();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library outlives the suite, so a repeated run in the same process finds
        // the child library already there; the check keeps it from being added twice.
        if (top.findChildLibrary ("ColorModifierTests") == nullptr)
            top.addChildLibrary (new ColorModifierTestLibrary());
        modifierTestSupport::ModifierGLTest::SetUpTestSuite();
    }
};

// ---- The formulas, in double precision.

Colour exposed (const Colour& c, double exposure, double offset, double gamma)
{
    // Maps exposure from -20..20 linearly onto a factor from -0.75 to 1.75. The default 0 gives
    // 2.5 * 20 / 40 - 0.75 = 0.5, and the factor falls below zero for exposures under -8.
    const double e = 2.5 * (exposure + 20.0) / 40.0 - 0.75;
    const Colour d = c * e;
    // The boost depends on the scaled alpha, which is why d includes it. At exposure 0 an opaque
    // colour has d.a = 0.5 and hdr = 2, which cancels the factor 0.5 and keeps the colour; with
    // alpha 0 hdr is 1 and the colour is halved.
    const double hdr = (2.0 * d.a) * (2.0 * d.a) + 1.0;
    // Alpha starts as the input alpha and the loop covers the three colour channels alone, so
    // neither the factor nor offset and gamma reach it.
    Colour result (0.0, 0.0, 0.0, c.a);
    // The inner max has to come before pow: a negative base with a fractional exponent gives NaN.
    // With exposure 4, offset -0.1 and gamma 2, a black channel reaches -0.1 and is clamped to 0,
    // while 0.1 at alpha 1 becomes 0.1 * 0.75 * 3.25 - 0.1 = 0.14375, whose square root is about
    // 0.379.
    for (int k = 0; k < 3; ++k)
        result[k] = std::max (0.0, std::pow (std::max (0.0, d[k] * hdr + offset), 1.0 / gamma));
    return result;
}

/** The test points and one opaque vertex with a channel of 0.1. */
const std::vector<Point>& exposurePoints()
{
    // Built once on the first call and kept for the whole process, so the cases can store its
    // address.
    static const std::vector<Point> points = [] {
        auto p = testPoints();
        Point dim;
        dim.position = { 0.3f, -0.2f, 0.1f };
        dim.color = { 0.1f, 0.4f, 1.0f, 1.0f };
        // Appended last, so the indices of the shared test points stay valid in both lists. The
        // "exposure 20" anchor addresses this vertex as index 6 and relies on six points coming
        // before it.
        p.push_back (dim);
        return p;
    }();
    return points;
}

// The index counts within the list the case uses, so an anchor on the added vertex needs
// exposurePoints().
struct Anchor
{
    std::size_t point;
    Colour colour;
};

// One row of the table: a modifier, its settings and the expected result. The last two members
// have defaults, so a row that wants other points must still fill the anchor, with std::nullopt if
// there is none.
struct Case
{
    const char* what;
    const char* modifier;
    /** Object text loaded into the node modifier. */
    const char* settings;
    /** The colour expected at a point. */
    std::function<Colour (const Point&)> colour;
    /** Values computed by hand at one point. */
    std::optional<Anchor> anchor = std::nullopt;
    const std::vector<Point>* points = &testPoints();
};

TEST_F (ColorModifierGLTest, ColourModifiersMatchTheirFormulas)
{
    // Red is opaque and has zeros, so multiplying shows clearly which channels are affected: white
    // at weight 0.5 becomes (1, 0.5, 0.5, 1). The second colour differs in all four channels, so a
    // swapped channel shows up.
    const Colour red (1.0, 0.0, 0.0, 1.0), quarter (0.2, 0.9, 0.4, 0.6);
    auto colourOf = [] (const Point& p) { return Colour (p.color); };
    // The first argument of maskBlend is the mode index: 0 is add, 2 multiply and 3 replace. Rows
    // without a blendingMode also pin the default, multiply for colorize and add for exposure.
    // Replacing at 0.25 on point 3, black with alpha 0.5, gives red 0.25 * 0.2 = 0.05 and alpha
    // 0.75 * 0.5 + 0.25 * 0.6 = 0.525. The default exposure adds white to white and expects 2 in
    // all channels, so results above 1 must not be clamped.
    const Case cases[] = {
        { "colorize defaults change nothing", "ColorizeNodeModifier", "{}", colourOf },
        { "colorize white to red at weight 1", "ColorizeNodeModifier", "{color = {red = 1.0, green = 0.0, blue = 0.0, alpha = 1.0}}",
          [&] (const Point& p) { return maskBlend (2, Colour (p.color), red, 1.0); }, Anchor { 0, red } },
        { "colorize red at weight 0.5", "ColorizeNodeModifier", "{intensity = 0.5, color = {red = 1.0, green = 0.0, blue = 0.0, alpha = 1.0}}",
          [&] (const Point& p) { return maskBlend (2, Colour (p.color), red, 0.5); }, Anchor { 0, { 1.0, 0.5, 0.5, 1.0 } } },
        { "colorize replace at 0.25", "ColorizeNodeModifier", "{intensity = 0.25, blendingMode = \"replace\", color = {red = 0.2, green = 0.9, blue = 0.4, alpha = 0.6}}",
          [&] (const Point& p) { return maskBlend (3, Colour (p.color), quarter, 0.25); }, Anchor { 3, { 0.05, 0.225, 0.1, 0.525 } } },
        { "colorize add through a mask of 0.4", "ColorizeNodeModifier",
          "{blendingMode = \"add\", masks = {=> 'TestConstantVertexMask {value = 0.4}}, color = {red = 0.2, green = 0.9, blue = 0.4, alpha = 0.6}}",
          [&] (const Point& p) { return maskBlend (0, Colour (p.color), quarter, 0.4); } },
        { "colorize with a mode outside the four changes nothing", "ColorizeNodeModifier",
          "{blendingMode = 7, color = {red = 0.2, green = 0.9, blue = 0.4, alpha = 0.6}}", colourOf },
        { "exposure with a mode outside the four changes nothing", "ExposureNodeModifier", "{blendingMode = 4, exposure = 6.0}", colourOf },
        { "exposure defaults double, alpha too", "ExposureNodeModifier", "{}",
          [] (const Point& p) { return maskBlend (0, Colour (p.color), exposed (p.color, 0.0, 0.0, 1.0), 1.0); }, Anchor { 0, { 2.0, 2.0, 2.0, 2.0 } }, &exposurePoints() },
        { "exposure replace keeps opaque colours", "ExposureNodeModifier", "{blendingMode = \"replace\"}",
          [] (const Point& p) { return exposed (p.color, 0.0, 0.0, 1.0); }, Anchor { 4, { 0.5, 0.5, 0.5, 1.0 } }, &exposurePoints() },
        { "exposure -20 gives black", "ExposureNodeModifier", "{blendingMode = \"replace\", exposure = -20.0}",
          [] (const Point& p) { return Colour (0.0, 0.0, 0.0, p.color.a); }, Anchor { 0, { 0.0, 0.0, 0.0, 1.0 } }, &exposurePoints() },
        { "exposure 20", "ExposureNodeModifier", "{blendingMode = \"replace\", exposure = 20.0}",
          [] (const Point& p) { return exposed (p.color, 20.0, 0.0, 1.0); }, Anchor { 6, { 0.1 * 1.75 * 13.25, 0.4 * 1.75 * 13.25, 1.75 * 13.25, 1.0 } }, &exposurePoints() },
        { "exposure of alpha 0 halves", "ExposureNodeModifier", "{blendingMode = \"replace\"}",
          [] (const Point& p) { return exposed (p.color, 0.0, 0.0, 1.0); }, Anchor { 2, { 0.45, 0.05, 0.15, 0.0 } } },
        { "exposure with offset and gamma, half weight", "ExposureNodeModifier",
          "{intensity = 0.5, blendingMode = \"multiply\", exposure = 4.0, offset = -0.1, gamma = {red = 2.0, green = 2.0, blue = 2.0}}",
          [] (const Point& p) { return maskBlend (2, Colour (p.color), exposed (p.color, 4.0, -0.1, 2.0), 0.5); }, std::nullopt, &exposurePoints() },
        { "opacity multiply by a mask of 0", "OpacityNodeModifier", "{opacity = => 'TestConstantVertexMask {value = 0.0}}",
          [] (const Point& p) { return Colour (p.color.r, p.color.g, p.color.b, 0.0); }, Anchor { 0, { 1.0, 1.0, 1.0, 0.0 } } },
        { "opacity replace by 0.3 at 0.5", "OpacityNodeModifier", "{intensity = 0.5, blendingMode = \"replace\", opacity = => 'TestConstantVertexMask {value = 0.3}}",
          [] (const Point& p) { return Colour (p.color.r, p.color.g, p.color.b, maskBlend (3, (double) p.color.a, 0.3, 0.5)); } },
        { "colorize function of u with the vertex seed", "ColorizeFunctionNodeModifier",
          "{blendingMode = \"replace\", mask = => 'TextureCoordinateVertexMask {coordinate = \"horizontal\"}, gradient = => 'TestSeedColorFunction void}",
          [] (const Point& p) { return Colour (p.texCoord.x, p.seed, 1.0 - p.texCoord.x, 0.5 + 0.5 * p.texCoord.x); },
          Anchor { 1, { 0.0, 0.37, 1.0, 0.5 } } },
        { "colorize function multiplied at 0.75", "ColorizeFunctionNodeModifier",
          "{intensity = 0.75, mask = => 'TextureCoordinateVertexMask {coordinate = \"vertical\"}, gradient = => 'TestSeedColorFunction void}",
          [] (const Point& p) {
              // The mask supplies the position in the gradient here and not a blend weight; the
              // weight is the intensity, 0.75.
              const double v = p.texCoord.y;
              return maskBlend (2, Colour (p.color), Colour (v, p.seed, 1.0 - v, 0.5 + 0.5 * v), 0.75);
          } },
        { "colorize layer defaults change nothing", "ColorizeLayerNodeModifier", "{}", colourOf },
        { "colorize layer at the texture coordinates", "ColorizeLayerNodeModifier", "{map = => 'TestCoordinateLayerGenerator void}",
          [] (const Point& p) { return maskBlend (2, Colour (p.color), layerColour (p.texCoord.x, p.texCoord.y), 1.0); },
          Anchor { 0, layerColour (0.25, 0.75) } },
        { "colorize layer at half weight", "ColorizeLayerNodeModifier", "{intensity = 0.5, map = => 'TestCoordinateLayerGenerator void}",
          [] (const Point& p) { return maskBlend (2, Colour (p.color), layerColour (p.texCoord.x, p.texCoord.y), 0.5); } },
    };
    // The lambdas with [&] refer to the local colours above, so the table has to be used within
    // this scope.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto held = maskTestSupport3d::make (c.modifier);
        auto* modifier = held.as<vimor::NodeModifier>();
        // A failed ASSERT returns from the whole test, so the remaining rows are then not run; the
        // trace tells which row stopped it.
        ASSERT_NE (modifier, nullptr);
        juce::String errors;
        ASSERT_TRUE (vimortest::loadText (*modifier, c.settings, errors)) << errors;
        // Checked apart from the return value, so that a load which succeeds but reports something
        // also fails.
        ASSERT_TRUE (errors.isEmpty()) << errors;
        // Comes after the text is loaded, so that it works on the masks, gradients and maps of
        // this row and not on the defaults they replace.
        modifier->preload();

        const auto& points = *c.points;
        const auto results = capture (*modifier, points);
        // Guards the indexing below: results and points are read in parallel, and the anchor index
        // is used on the results without a check of its own.
        ASSERT_EQ (results.size(), points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const auto& p = points[i];
            const auto& r = results[i];
            const std::string at = "point " + std::to_string (i);
            modifierTestSupport::expectNear (glm::dvec4 (r.color), c.colour (p), 1e-5, at + " colour");
            // Only the colour changes.
            modifierTestSupport::expectNear (r.position, p.position, 1e-6, at + " position");
            modifierTestSupport::expectNear (r.texCoord, p.texCoord, 1e-6, at + " texCoord");
            modifierTestSupport::expectNear (r.normal, p.normal, 1e-6, at + " normal");
            modifierTestSupport::expectNear (r.tangent, p.tangent, 1e-6, at + " tangent");
            modifierTestSupport::expectNear (r.rotation, p.rotation, 1e-6, at + " rotation");
            modifierTestSupport::expectNear (r.scale, p.scale, 1e-6, at + " scale");
        }
        // Independent of the formulas above: a mistake made alike in the shader and in the
        // expected-colour code would pass the loop but fail here.
        if (c.anchor)
            modifierTestSupport::expectNear (glm::dvec4 (results[c.anchor->point].color), c.anchor->colour, 1e-5, "anchor");
    }
}

// Covers both ways of having no usable input: a part set to void, and a mask that is present but
// cannot work on the geometry. In each row apply() has to return null instead of a geometry.
TEST_F (ColorModifierGLTest, FunctionAndLayerModifiersYieldNoGeometryWithoutTheirMasks)
{
    // Hides the larger Case of the namespace inside this test.
    struct Case
    {
        const char* modifier;
        const char* settings;
    };
    const Case cases[] = {
        { "ColorizeFunctionNodeModifier", "{mask = void}" },
        { "ColorizeFunctionNodeModifier", "{mask = => 'AgeVertexMask void}" },
        { "ColorizeLayerNodeModifier", "{horizontal = void}" },
        { "ColorizeLayerNodeModifier", "{map = void}" },
    };
    // Nothing is put into this geometry, so it has no ages for the AgeVertexMask row to read. One
    // instance serves all rows, as none of them is expected to produce output.
    vimortest::Held agelessPoints (new vimor::OwnedBufferArrayGeometry());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.modifier) + " " + c.settings);
        auto held = maskTestSupport3d::make (c.modifier);
        auto* modifier = held.as<vimor::NodeModifier>();
        ASSERT_NE (modifier, nullptr);
        juce::String errors;
        ASSERT_TRUE (vimortest::loadText (*modifier, c.settings, errors)) << errors;
        modifier->preload();
        // An EXPECT, so a row that does yield a geometry is reported and the rows after it still
        // run.
        EXPECT_EQ (modifier->apply (renderer, *agelessPoints.as<vimor::Geometry>(), nullptr), nullptr);
    }
}

} // namespace colorModifiersGLTest
