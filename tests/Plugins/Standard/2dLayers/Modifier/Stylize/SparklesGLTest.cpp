// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Sparkles drawn on Mesa from a 10 × 10 grid: which points become sprites, where they climb to,
// and how the final node adds them to the input.
#include "../ModifierGLTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/SparklesModifiers.h"

#include <cmath>

namespace sparklesGLTest
{
using namespace modifierTestSupport;

// With 10 grid steps across 100 pixels, neighbouring points are 10 pixels apart, and the pixel
// positions in the tests follow from that.
constexpr int size = 100;

/** A sprite colour read back through a gamma-1 pass: the sprites' target keeps gamma 2.2. */
float readBack (double c)
{
    // A colour of 0.5 reads back as about 0.218, 0.25 as about 0.047 and 0.75 as about 0.531.
    return (float) std::pow (c, 2.2);
}

/** Opaque grey rising in a cone to white at the centre, black beyond a radius of 0.3. */
class TestDotTexture : public vimor::Texture
{
    QEL_OBJECT (TestDotTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The radius of 0.3 is 30 pixels on the test canvas, and halfway out the grey is 0.5. The
        // steady slope gives points inside the cone a direction to climb in, while the black
        // outside has none.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestDotTexture : Texture\n"
                     "{\n"
                     "    vec4 compute (mat3 c)\n"
                     "    {\n"
                     "        float g = max (0.0, 1.0 - length (c[2].xy / c[2].z - vec2 (0.5)) / 0.3);\n"
                     "        return vec4 (g, g, g, 1.0);\n"
                     "    }\n"
                     "};\n");
    }
    TestDotTexture() : Texture (staticMetaClass) {}
};

/** A generator showing the texture it is given. */
class TestSpriteGenerator : public vimor::LayerGenerator
{
    QEL_OBJECT (TestSpriteGenerator, vimor::LayerGenerator)

public:
    TestSpriteGenerator() = default;
    // The pointer leads to a member, so it is valid only as long as the generator lives.
    vimor::Texture* getRawTexture() override { return &picture; }
    glm::vec2 getSize() const override { return { 8.0f, 8.0f }; }
    glm::vec2 getResolution() const override { return { 8.0f, 8.0f }; }
    vimor::UniformTexture picture;
};

class SparklesGLClasses : public qel::Library
{
public:
    SparklesGLClasses()
    {
        qel::declareClass<TestDotTexture> (*this, "TestDotTexture", "Texture");
        // The last test creates its generators through this name, so registration has to come
        // before it.
        qel::declareClass<TestSpriteGenerator> (*this, "TestSpriteGenerator", "LayerGenerator");
    }
    ~SparklesGLClasses() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "SparklesGLClasses"; }
};

class SparklesGLTest : public ModifierGLTest
{
protected:
    static void SetUpTestSuite()
    {
        ModifierGLTest::SetUpTestSuite();
        if (qel::getTopLevelLibrary().findChildLibrary ("SparklesGLClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new SparklesGLClasses());
    }

    /** A preloaded modifier on a 10 × 10 grid drawing plain squares of side pixels, full size. */
    vimor::SparklesLayerModifier* newModifier (double side = 4.0)
    {
        auto* modifier = make<vimor::SparklesLayerModifier> ("SparklesLayerModifier");
        if (modifier == nullptr)
            return nullptr;
        // Ten steps in each direction make 11 × 11 points, with the outermost on the canvas's
        // edges.
        modifier->getPlane().precision.setPrecision (10, 10, true);
        modifier->getGeometryShader().sizeFunction.set (nullptr, true);
        // Starting from an empty list is also what lets the last test append two pictures and find
        // exactly two textures.
        modifier->sprites.clear (true);
        auto& step = modifier->getGeometryShader().size;
        // Unlinking first lets the width and the height each take their own value. Both are
        // fractions of the canvas: a side of 4 pixels is 0.04.
        step.linked.setValue (false);
        step.getWidthValue()->setValue (side / size);
        step.getHeightValue()->setValue (side / size);
        EXPECT_TRUE (modifier->preload());
        return modifier;
    }

    /** The sprites the modifier draws over input, read back (rows from the top). */
    std::vector<std::array<float, 4>> sprites (vimor::SparklesLayerModifier& modifier, vimor::Texture& input)
    {
        {
            // The recorder lives only in this block, so it covers the drawing by modify and not
            // the read-back below. The search for "rror" matches both "Error" and "error".
            opengltest::ReportRecorder recorder;
            EXPECT_EQ (modifier.modify ({ &input, nullptr, &canvas }), &modifier.getFinalTexture());
            EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        }
        auto& outputs = modifier.getRenderer().getOutputs();
        if (outputs.empty())
        {
            // ASSERT cannot be used in a function that returns a value, so the failure is recorded
            // and an empty vector returned. Callers that index the pixels check for this first.
            ADD_FAILURE() << "no sprite target";
            return {};
        }
        return render (*outputs.front(), size, size);
    }

    // Rows are stored one after another from the top, and x and y must be from 0 to 99, as nothing
    // checks them here.
    static bool lit (const std::vector<std::array<float, 4>>& pixels, int x, int y) { return pixels[(size_t) (y * size + x)][3] > 0.0f; }

    static int countLit (const std::vector<std::array<float, 4>>& pixels)
    {
        int n = 0;
        for (const auto& p : pixels)
            n += p[3] > 0.0f ? 1 : 0;
        return n;
    }

    TestCanvas canvas { (float) size, (float) size };
};

TEST_F (SparklesGLTest, WithoutClimbingEveryGridPointIsASprite)
{
    auto* modifier = newModifier();
    ASSERT_NE (modifier, nullptr);
    // With no iterations the points stay on the grid and, as the next line shows, the threshold
    // has no say.
    modifier->getGeometryShader().attractionIterations.setValue (0);
    modifier->getGeometryShader().intensityThreshold.setValue (1.0); // whatever the threshold
    vimor::UniformTexture input;
    input.color.setRGBA (0.5, 0.5, 0.5, 1.0);
    const auto pixels = sprites (*modifier, input);
    ASSERT_EQ (pixels.size(), (size_t) (size * size));
    // A 4-pixel square on each of the 11 × 11 points, cut in half at the canvas's edges.
    int squares = 0;
    for (int j = 0; j <= 10; ++j)
        for (int i = 0; i <= 10; ++i)
        {
            // The last points lie at 100, just off the canvas; pixel 99 is the nearest one that
            // their squares still cover.
            const int x = std::min (size - 1, i * 10), y = std::min (size - 1, j * 10);
            squares += lit (pixels, x, y) ? 1 : 0;
            if (i < 10 && j < 10)
            {
                // The middle between points is 5 pixels from each of them, while a square reaches
                // only 2.
                EXPECT_FALSE (lit (pixels, i * 10 + 5, j * 10 + 5)) << "between points " << i << ", " << j;
            }
        }
    EXPECT_EQ (squares, 121);
    // The 81 inner points give 16 pixels each, the 36 on the edges 8 and the 4 corners 4: 1296 +
    // 288 + 16 = 1600. An exact count also rules out stray pixels and overlaps.
    EXPECT_EQ (countLit (pixels), 9 * 9 * 16 + 4 * 9 * 8 + 4 * 4);
    const auto& colour = pixels[(size_t) (50 * size + 50)];
    EXPECT_NEAR (colour[0], readBack (0.5), 2.0f / 255.0f) << "tinted by the input at the point";
}

TEST_F (SparklesGLTest, NoContrastGivesNoSprite)
{
    auto* modifier = newModifier();
    ASSERT_NE (modifier, nullptr);
    TestDotTexture dot;
    modifier->getGeometryShader().intensityThreshold.setValue (1.0);
    EXPECT_EQ (countLit (sprites (*modifier, dot)), 0) << "threshold 1";
    // Even the lowest threshold lets nothing through when the input is flat, so a point needs some
    // contrast to become a sprite. Unlike the test above, this one leaves the iterations on.
    modifier->getGeometryShader().intensityThreshold.setValue (0.0);
    vimor::UniformTexture uniform;
    uniform.color.setRGBA (0.7, 0.7, 0.7, 1.0);
    EXPECT_EQ (countLit (sprites (*modifier, uniform)), 0) << "a uniform input";
}

TEST_F (SparklesGLTest, PointsClimbToTheBrightDot)
{
    // Steps of 4 pixels: ten of them reach 40 pixels, beyond the cone's 30.
    auto* modifier = newModifier (40.0);
    ASSERT_NE (modifier, nullptr);
    modifier->getGeometryShader().intensityThreshold.setValue (0.1);
    TestDotTexture dot;
    const auto pixels = sprites (*modifier, dot);
    ASSERT_FALSE (pixels.empty());
    // The bounds start inside out, so the first lit pixel sets all four. If none is lit, right
    // stays -1 and the assertion below stops the test.
    int left = size, right = -1, top = size, bottom = -1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (lit (pixels, x, y))
            {
                left = std::min (left, x);
                right = std::max (right, x);
                top = std::min (top, y);
                bottom = std::max (bottom, y);
            }
    ASSERT_GE (right, 0) << "some points reach the dot";
    // Each sprite is 40 pixels wide and centred within a step of the dot's centre.
    EXPECT_NEAR ((left + right + 1) / 2.0, 50.0, 4.0);
    // The 1 is added because bottom is itself a lit row: a sprite on rows 30 to 69 has its centre
    // at (30 + 69 + 1) / 2 = 50.
    EXPECT_NEAR ((top + bottom + 1) / 2.0, 50.0, 4.0);
    // Sprites centred up to one step of 4 pixels to either side cover at most 40 + 8 pixels
    // together.
    EXPECT_LE (right - left + 1, 40 + 8);
    // Because of the gamma, 0.9 read back stands for a sprite colour of about 0.95.
    EXPECT_GT (pixels[(size_t) (50 * size + 50)][0], 0.9f) << "tinted by the dot's white";
}

TEST_F (SparklesGLTest, LightnessSourceLevelAndTheFirstSpritePicture)
{
    auto* modifier = newModifier();
    ASSERT_NE (modifier, nullptr);
    // Unmoved points guarantee a sprite over pixel (50, 50), where the colours are read further
    // down.
    modifier->getGeometryShader().attractionIterations.setValue (0);
    vimor::UniformTexture input;
    input.color.setRGBA (0.25, 0.5, 0.75, 1.0);

    // Lightness 0 hides the sprites: the output is the input.
    modifier->getFragmentShader().lightness.setValue (0.0);
    ASSERT_EQ (modifier->modify ({ &input, nullptr, &canvas }), &modifier->getFinalTexture());
    expectPixels (
        modifier->getFinalTexture(), size, size, [] (double, double) { return Rgba { 0.25, 0.5, 0.75, 1.0 }; }, "lightness 0");

    // sourceLevel 0 under a full mask: the sprites alone, white squares tinted by the input.
    modifier->getFragmentShader().lightness.setValue (1.0);
    modifier->getFinalTexture().sourceLevel.setValue (0.0);
    // sprites calls modify, which sets up the final texture, so it must come before that texture
    // is rendered.
    const auto alone = sprites (*modifier, input);
    const auto output = render (modifier->getFinalTexture(), size, size);
    ASSERT_EQ (output.size(), alone.size());
    // Where no sprite was drawn, red must be exactly 0, which shows that the input is gone. The
    // loop stops at the first bad pixel to avoid up to 10,000 messages.
    for (size_t i = 0; i < output.size(); ++i)
        if (std::abs (output[i][3] - alone[i][3]) > 1e-4f || (alone[i][3] == 0.0f && output[i][0] != 0.0f))
        {
            ADD_FAILURE() << "pixel " << i << ": alpha " << output[i][3] << " instead of " << alone[i][3];
            break;
        }
    EXPECT_NEAR (output[(size_t) (50 * size + 50)][2], readBack (0.75), 2.0f / 255.0f);

    // Two pictures: only the first is drawn.
    for (const double g : { 0.0, 1.0 })
    {
        auto* generator = dynamic_cast<TestSpriteGenerator*> (qel::findClassByName ("TestSpriteGenerator")->createObject (nullptr));
        ASSERT_NE (generator, nullptr);
        // The first pass makes a red picture and the second a green one, so the order of appending
        // decides which colour is expected.
        generator->picture.color.setRGBA (1.0 - g, g, 0.0, 1.0);
        modifier->sprites.append (generator, true); // owned by the modifier
    }
    const auto tinted = sprites (*modifier, input);
    ASSERT_FALSE (tinted.empty());
    // Red times the input's 0.25 reads back as about 0.047 with no green. The second picture would
    // instead leave red at 0 and green at about 0.218.
    const auto& centre = tinted[(size_t) (50 * size + 50)];
    EXPECT_NEAR (centre[0], readBack (0.25), 2.0f / 255.0f) << "the red picture times the input";
    EXPECT_NEAR (centre[1], 0.0f, 1e-6f) << "not the green one";
    // Both pictures still reach the fragment shader, although only one shows.
    EXPECT_EQ (modifier->getFragmentShader().textures.size(), 2);
}

} // namespace sparklesGLTest
