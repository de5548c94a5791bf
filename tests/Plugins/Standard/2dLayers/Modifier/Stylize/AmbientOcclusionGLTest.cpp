// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Ambient occlusion drawn on Mesa over analytic depth maps (a plane facing the camera and a
// right-angle crease), against a CPU evaluation of the same random sampling.
#include "../ModifierGLTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/AmbientOcclusionModifiers.h"

#include <glm/gtc/matrix_transform.hpp>

#include <bit>
#include <cmath>

namespace ambientOcclusionGLTest
{
using namespace modifierTestSupport;

// Pixel centres lie at x = (i + 0.5) / 16 - 1, so columns 15 and 16 straddle the valley at
// -0.03125 and 0.03125. The tests read row 4, and the crease does not vary with y.
constexpr int width = 32, height = 8;

/** View space seen orthographically: x from -1 (left) to 1, y from 1 (top) to -1, the surface at
    z = -5 + crease × |x| (a valley along x = 0 whose walls meet at a right angle for crease 1). */
class TestCreaseDepthMap : public vimor::DepthMap
{
    QEL_OBJECT (TestCreaseDepthMap, vimor::DepthMap)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader must describe the same surface as surfaceZ below, or the CPU comparison loses
        // its meaning. The depth projects a point with x and y at 0, which is enough because
        // orthographic depth depends on z alone. The surface rises away from x = 0, so the normal
        // leans back towards the valley: for crease 1 and x > 0 it is about (-0.707, 0, 0.707).
        declareText (c, "shaderSourceCode",
                     "#include \"DepthMap.kglsl\"\n"
                     "struct TestCreaseDepthMap : DepthMap\n"
                     "{\n"
                     "    float crease;\n"
                     "    bool isEmpty() { return false; }\n"
                     "    float computeNormalizedDepth (mat3 c)\n"
                     "    {\n"
                     "        float x = 2.0 * c[2].x / c[2].z - 1.0;\n"
                     "        vec4 p = mul (projectionMatrix, vec4 (0.0, 0.0, -5.0 + crease * abs (x), 1.0));\n"
                     "        return p.z / p.w;\n"
                     "    }\n"
                     "    vec3 computeNormalFromDepth (mat3 c)\n"
                     "    {\n"
                     "        float x = 2.0 * c[2].x / c[2].z - 1.0;\n"
                     "        return normalize (vec3 (-crease * sign (x), 0.0, 1.0));\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestCreaseDepthMap::crease, "Real", "crease"); }
    TestCreaseDepthMap() : DepthMap (staticMetaClass) { crease.setParent (this); }
    /** The orthographic view above, carried on to texture coordinates as a camera's depth map is. */
    void project()
    {
        // The orthographic projection applies first and the window matrix after it, so the product
        // order matters. The surface stays between z = -5 and -4 for the creases used here, well
        // inside the near and far distances of 0.1 and 10.
        const glm::mat4 projection = vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
        projectionMatrix.setMatrix (projection);
        // Both matrices come from the same product, so going to texture space and back returns to
        // the same point. Changing one without the other would break that.
        inverseProjectionMatrix.setMatrix (glm::inverse (projection));
    }
    qel::Real crease;
};

/** The third column of the coordinates as they reach a node: the seeds of the random draws. */
class TestCoordinatesProbe : public vimor::Texture
{
    QEL_OBJECT (TestCoordinatesProbe, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The whole column is written out undivided, because the hash works on the bits of each
        // component: x / z would be the same place but a different seed.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct TestCoordinatesProbe : Texture\n"
                     "{\n"
                     "    vec4 compute (mat3 c) { return vec4 (c[2], 1.0); }\n"
                     "};\n");
    }
    TestCoordinatesProbe() : Texture (staticMetaClass) {}
};

class AmbientOcclusionGLClasses : public qel::Library
{
public:
    AmbientOcclusionGLClasses()
    {
        // Registration by name is what lets make find these classes in the tests, so the strings
        // here and there must agree.
        qel::declareClass<TestCreaseDepthMap> (*this, "TestCreaseDepthMap", "DepthMap");
        qel::declareClass<TestCoordinatesProbe> (*this, "TestCoordinatesProbe", "Texture");
    }
    ~AmbientOcclusionGLClasses() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "AmbientOcclusionGLClasses"; }
};

//==============================================================================
// A CPU copy of the shader library's hashing.
std::uint32_t hash (std::uint32_t x)
{
    // Shifts and additions wrap modulo 2^32, as unsigned arithmetic does, and their order is part
    // of the result. Input 1 goes through 1025, 1041, 9369 and 9373 to 307143837; input 0 stays 0.
    x += x << 10u;
    x ^= x >> 6u;
    x += x << 3u;
    x ^= x >> 11u;
    x += x << 15u;
    return x;
}

float random3 (glm::vec3 v)
{
    const auto bits = [] (float f) { return std::bit_cast<std::uint32_t> (f); };
    // Only y and z are hashed before the exclusive or, so swapping those two changes nothing,
    // while moving another component to the front gives a different draw. The rotated seeds below
    // rely on this.
    std::uint32_t m = hash (bits (v.x) ^ hash (bits (v.y)) ^ hash (bits (v.z)));
    // The mask keeps the 23 mantissa bits and the or sets the exponent of 1.0, giving a float in
    // [1, 2) and, after the subtraction, a result in [0, 1). Mantissa bits 0x400000 become
    // 0x3FC00000, which is 1.5, and return 0.5.
    m = (m & 0x007FFFFFu) | 0x3F800000u;
    return std::bit_cast<float> (m) - 1.0f;
}

glm::vec3 randomUnitVector (glm::vec3& seed)
{
    // Three rotations of one seed give the three components, each moved from [0, 1) to [-1, 1)
    // before the vector is scaled to length 1.
    const glm::vec3 r = glm::normalize (glm::vec3 (2.0f * random3 (seed) - 1.0f, 2.0f * random3 ({ seed.y, seed.z, seed.x }) - 1.0f,
                                                   2.0f * random3 ({ seed.z, seed.x, seed.y }) - 1.0f));
    // The seed is the caller's own, so this step carries over to its next draw; without it
    // successive calls would return the same vector.
    seed.z += 0.001f;
    return r;
}

// The crease test copies begin, end, complexity and hemisphere to the texture. It does not copy
// crease or radius, so these defaults have to agree with newMap (1.0) and with the radius the
// texture already has.
struct Occlusion
{
    float crease = 1.0f, radius = 0.5f, begin = 0.02f, end = 2.0f;
    int complexity = 8;
    bool hemisphere = true;
};

float surfaceZ (float x, float crease)
{
    return -5.0f + crease * std::abs (x);
}

/** The occluded fraction at the pixel whose coordinates' third column is seed. */
float occludedFraction (glm::vec3 seed, const Occlusion& o)
{
    // The position must be taken before any draw, since the draws change seed.z and would shift
    // the point. Texture y grows downwards and view y upwards, hence the reversed sign for y.
    const float x = 2.0f * seed.x / seed.z - 1.0f;
    const glm::vec3 position (x, 1.0f - 2.0f * seed.y / seed.z, surfaceZ (x, o.crease));
    glm::mat3 basis (1.0f);
    if (o.hemisphere)
    {
        // The difference of the two comparisons is the sign of x, 0 on the valley line itself,
        // like sign in the shader.
        const glm::vec3 n = glm::normalize (glm::vec3 (-o.crease * (float) ((x > 0.0f) - (x < 0.0f)), 0.0f, 1.0f));
        const glm::vec3 r = randomUnitVector (seed);
        // Taking away the part of r along n leaves a tangent at right angles to it. With n as the
        // third column, a local offset with positive z points out of the surface.
        const glm::vec3 t = glm::normalize (r - glm::dot (r, n) * n);
        basis = glm::mat3 (t, glm::cross (n, t), n);
    }
    int occluded = 0;
    for (int i = 0; i < o.complexity; ++i)
    {
        glm::vec3 offset;
        // Squaring l draws samples towards the point: l = 0.5 lands at a quarter of the radius.
        const float l = random3 (seed);
        if (o.hemisphere)
        {
            // The third component stays in [0, 1), which keeps the sample on the outer side of the
            // surface. The first uses the same draw as l, so direction and length are linked, and
            // the seed moves once per sample.
            offset = basis * glm::normalize (glm::vec3 (2.0f * l - 1.0f, 2.0f * random3 ({ seed.y, seed.z, seed.x }) - 1.0f, random3 ({ seed.z, seed.x, seed.y }))) * l * l;
            seed.z += 0.001f;
        }
        else
        {
            // Here the seed moves before the direction is drawn and again inside randomUnitVector,
            // so a sample of the whole ball uses two steps instead of one.
            seed.z += 0.001f;
            offset = randomUnitVector (seed) * l * l;
        }
        const glm::vec3 q = position + o.radius * offset;
        // Orthographic: the sample projects straight onto the surface at its own x.
        const float delta = surfaceZ (q.x, o.crease) - q.z;
        // A positive delta means the surface is nearer the camera than the sample. A sample at x =
        // 0.5, z = -4.8 lies 0.3 behind the crease at -4.5 and counts; one less than begin behind
        // it does not, nor one at end or beyond.
        if (delta > o.begin && delta < o.end)
            ++occluded;
    }
    return (float) occluded / (float) o.complexity;
}

/** What the normal technique gives: colours as they are, the source over the target. */
Rgba normalOver (const Rgba& target, const Rgba& source)
{
    // The two early returns ignore the colour of a side whose alpha is 0. The sums below would
    // still add that colour, because they do not multiply it by its own alpha.
    if (target[3] == 0.0)
        return source;
    if (source[3] == 0.0)
        return target;
    Rgba r {};
    for (size_t i = 0; i < 3; ++i)
        r[i] = source[i] + target[i] * (1.0 - source[3]);
    r[3] = source[3] + target[3] - source[3] * target[3];
    return r;
}

//==============================================================================
class AmbientOcclusionGLTest : public ModifierGLTest
{
protected:
    static void SetUpTestSuite()
    {
        ModifierGLTest::SetUpTestSuite();
        // Suite set-up can run more than once in a process, as when tests are repeated, and the
        // check keeps the library from being added twice.
        if (qel::getTopLevelLibrary().findChildLibrary ("AmbientOcclusionGLClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new AmbientOcclusionGLClasses());
    }

    /** A depth map of the crease (or of a plane for 0). */
    TestCreaseDepthMap* newMap (double crease)
    {
        auto* map = make<TestCreaseDepthMap> ("TestCreaseDepthMap");
        if (map != nullptr)
        {
            map->crease.setValue (crease);
            map->project();
        }
        return map;
    }

    /** A preloaded modifier whose occlusion pass keeps full float precision. */
    vimor::AmbientOcclusionLayerModifier* newModifier()
    {
        auto* modifier = make<vimor::AmbientOcclusionLayerModifier> ("AmbientOcclusionLayerModifier");
        if (modifier == nullptr)
            return nullptr;
        modifier->quality.automatic.setValue (false);
        modifier->quality.pixelType.setValue (graphics::PixelType::hdr32Bits);
        // EXPECT is used because ASSERT cannot return from a function with a result. A failed
        // preload is therefore recorded and the modifier still handed back.
        EXPECT_TRUE (modifier->preload());
        return modifier;
    }

    /** The modifier's output over a uniform input, compared with expected at every pixel. */
    void expectOutput (vimor::AmbientOcclusionLayerModifier& modifier, vimor::DepthMap& map, const std::function<Rgba (double, double)>& expected, const char* what)
    {
        TestCanvas canvas ((float) width, (float) height);
        // modify has to run before the pixels are read, as it passes the input and the map on to
        // the nodes. A failed assertion leaves only this helper, and the calling test goes on.
        auto* node = modifier.modify ({ &input, &map, &canvas });
        ASSERT_EQ (node, &modifier.getMergerTexture()) << what;
        expectPixels (*node, width, height, expected, what, 1e-4);
    }

    vimor::UniformTexture input;
};

TEST_F (AmbientOcclusionGLTest, TheCreaseIsOccludedAsTheSamplingOnTheCpuSays)
{
    auto* crease = newMap (1.0);
    auto* probe = make<TestCoordinatesProbe> ("TestCoordinatesProbe");
    auto* modifier = newModifier();
    ASSERT_TRUE (crease != nullptr && probe != nullptr && modifier != nullptr);
    // The probe is drawn at the size of the occlusion texture, so each pixel holds the seed that
    // the same pixel of the occlusion starts from.
    const auto seeds = render (*probe, width, height);

    for (const bool hemisphere : { true, false })
    {
        Occlusion o;
        o.hemisphere = hemisphere;
        auto& texture = modifier->getOcclusionTexture();
        texture.projectInHemisphere.setValue (hemisphere);
        texture.shadowRange.setBeginEnd (o.begin, o.end);
        texture.depthMap.set (crease, true);
        texture.complexity.setValue (o.complexity);
        // The texture is rendered directly, without modify, so neither the merger nor the input
        // takes part in this comparison.
        const auto occlusion = render (texture, width, height);
        double occludedSomewhere = 0.0;
        // The columns lie on both sides of the valley, at x = -0.34375, -0.09375, -0.03125,
        // 0.03125 and 0.21875.
        for (const int x : { 10, 14, 15, 16, 19 })
        {
            const auto& s = seeds[(size_t) (4 * width + x)];
            // The texture holds the light that is left, so the occluded fraction is taken from 1.
            const float expected = 1.0f - occludedFraction ({ s[0], s[1], s[2] }, o);
            // The hemisphere's tolerance is one sample of the eight, 0.125, plus rounding: a
            // sample close to begin or end may fall on the other side of it on the GPU.
            const float rendered = occlusion[(size_t) (4 * width + x)][0];
            // In the whole ball the rendered fraction is only checked to be a fraction of the
            // samples: the CPU model follows the hemisphere's sampling.
            if (hemisphere)
                EXPECT_NEAR (rendered, expected, 1.0 / o.complexity + 1e-4) << "pixel " << x;
            else
                EXPECT_NEAR (rendered * (float) o.complexity, std::round (rendered * (float) o.complexity), 1e-3) << "pixel " << x;
            // A completely white result would pass the ball's check, since 8 × 1 is a whole
            // number; the sum makes sure something was darkened.
            occludedSomewhere += 1.0 - rendered;
        }
        EXPECT_GT (occludedSomewhere, 0.0) << "the valley hides some samples";
    }
}

TEST_F (AmbientOcclusionGLTest, APlaneFacingTheCameraOrFullLuminanceDarkensNothing)
{
    auto* plane = newMap (0.0);
    auto* crease = newMap (1.0);
    auto* modifier = newModifier();
    ASSERT_TRUE (plane != nullptr && crease != nullptr && modifier != nullptr);
    input.color.setRGBA (0.2, 0.6, 0.4, 1.0);
    const auto unchanged = [] (double, double) { return Rgba { 0.2, 0.6, 0.4, 1.0 }; };
    // On the plane the surface is z = -5 everywhere, and samples of the hemisphere lie on it or in
    // front of it, so delta does not rise above 0 and none counts.
    expectOutput (*modifier, *plane, unchanged, "a plane");

    // The crease darkens its valley, unless luminance lights every sample.
    modifier->getOcclusionTexture().shadowRange.setBeginEnd (0.02, 2.0);
    TestCanvas canvas ((float) width, (float) height);
    auto* node = modifier->modify ({ &input, crease, &canvas });
    ASSERT_NE (node, nullptr);
    const auto darkened = render (*node, width, height);
    // Green is the input's largest component, which leaves the most room to see a darkening. The
    // margin of 0.01 keeps rounding from passing as shadow.
    float darkest = 1.0f;
    for (int x = 0; x < width; ++x)
        darkest = std::min (darkest, darkened[(size_t) (4 * width + x)][1]);
    EXPECT_LT (darkest, 0.6f - 0.01f) << "the valley";
    // Only the luminance changes from the darkened drawing above, so the return to the plain input
    // is its doing.
    modifier->getOcclusionTexture().luminance.setValue (1.0);
    expectOutput (*modifier, *crease, unchanged, "luminance 1");
}

TEST_F (AmbientOcclusionGLTest, TheMergerBlendsTheOcclusionColourOverTheFadedInput)
{
    auto* crease = newMap (1.0);
    auto* modifier = newModifier();
    ASSERT_TRUE (crease != nullptr && modifier != nullptr);
    input.color.setRGBA (0.2, 0.6, 0.4, 1.0);
    modifier->getOcclusionTexture().shadowRange.setBeginEnd (0.02, 2.0);
    modifier->getMergerTexture().blurComplexity.setValue (0); // the occlusion as rendered
    modifier->getMergerTexture().sourceLevel.setValue (0.0);
    modifier->intensity.setValue (0.75);
    modifier->getMergerTexture().color.setRGBA (1.0, 0.0, 0.0, 0.5);

    TestCanvas canvas ((float) width, (float) height);
    auto* node = modifier->modify ({ &input, crease, &canvas });
    ASSERT_NE (node, nullptr);
    // The renderer's output is the occlusion that the modify call above drew, so it is read only
    // after that call.
    const auto occlusion = render (*modifier->getRenderer().getOutputs().front(), width, height);
    const auto output = render (*node, width, height);
    for (const int x : { 8, 15, 16, 24 })
    {
        const size_t i = (size_t) (4 * width + x);
        // The target keeps a quarter of the input; the source is the colour scaled by the amount.
        const double b = occlusion[i][0], amount = std::clamp (0.75 - b, 0.0, 1.0) * 0.5 * 2.0;
        // With b = 0.25 the amount is 0.5 and the source (0.5, 0, 0, 0.25); over the target this
        // gives red 0.5 + 0.05 × 0.75 = 0.5375 and alpha 0.4375. From b = 0.75 upwards the amount
        // is 0 and the target comes through alone.
        const Rgba target { 0.05, 0.15, 0.1, 0.25 }, source { amount, 0.0, 0.0, 0.5 * amount };
        const auto expected = normalOver (target, source);
        for (size_t c = 0; c < 4; ++c)
            EXPECT_NEAR (output[i][c], expected[c], 1e-4) << "pixel " << x << " component " << c << " occlusion " << b;
    }
}

TEST_F (AmbientOcclusionGLTest, ComplexityIsRaisedToOneAndTheTargetIsAtLeastOnePixel)
{
    auto* plane = newMap (0.0);
    auto* modifier = newModifier();
    ASSERT_TRUE (plane != nullptr && modifier != nullptr);
    modifier->getOcclusionTexture().complexity.setValue (0);
    // With the link off, the factor set for the width leaves the height at its full size, which
    // lets the test tell the two apart.
    modifier->quality.downSampling.link.setValue (false);
    modifier->quality.downSampling.width.setValue (vimor::DownSamplingFactor::oneOverSixtyFour);
    modifier->quality.multiSampling.setValue (2);
    TestCanvas canvas (16.0f, 16.0f);
    ASSERT_NE (modifier->modify ({ &input, plane, &canvas }), nullptr);
    EXPECT_EQ (modifier->getOcclusionTexture().complexity.getValue(), 1);
    EXPECT_EQ (modifier->getRenderer().getResolution(), (std::pair<int, int> { 1, 32 })) << "16 × 2 / 64 rounds to 1 at least; 16 × 2";
    TestCanvas empty (0.0f, 0.0f);
    ASSERT_NE (modifier->modify ({ &input, plane, &empty }), nullptr);
    // The width is 1024 × 2 / 64 = 32 and the height 1024 × 2 = 2048. The texture's own
    // resolution, checked next, leaves out both multisampling and downsampling.
    EXPECT_EQ (modifier->getRenderer().getResolution(), (std::pair<int, int> { 32, 2048 })) << "1024 × 1024 for a canvas without size";
    EXPECT_EQ (modifier->getOcclusionTexture().resolution.getDimensions(), (std::pair<int, int> { 1024, 1024 }));
}

} // namespace ambientOcclusionGLTest
