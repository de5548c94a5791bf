// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Ray-traced textures drawn on Mesa over RGBA32F targets with matrices set as the renderer sets
// them, against references computed here from the same rays in double precision: the default
// ray-marched surface with its depth, a skybox over a map that returns the direction, volumetric
// light of test lights and volumetric noise of a constant density.
#include "../_2dLayersTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Plugins/Standard/2dLayers/RayTraced/ShaderRayTracedRenderable.h"
#include "Plugins/Standard/2dLayers/RayTraced/SkyboxRenderable.h"
#include "Plugins/Standard/2dLayers/RayTraced/VolumetricRenderables.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>

namespace rayTracedRenderablesGLTest
{
using Rgba = std::array<double, 4>;
using Pixels = std::vector<std::array<float, 4>>;

// Stores GLSL text as the class state "shaderSourceCode", so the source belongs to the class and
// is shared by its instances. The test classes below declare their shaders through it.
inline void declareText (qel::DeclarationContext& c, const char* text)
{
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String (text)));
}

/** The direction as a colour. */
class TestDirectionMap : public vimor::DirectionalMap
{
    QEL_OBJECT (TestDirectionMap, vimor::DirectionalMap)
public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The struct in the text carries the name under which TestLibrary registers the class, not
        // the C++ class name. Keep the two in step when renaming either.
        declareText (c, "#include \"DirectionalMap.kglsl\"\n"
                        "struct RayTracedTestDirectionMap : DirectionalMap { vec4 compute (vec3 direction, float scale) { return vec4 (direction, 1.0); } };\n");
    }
    TestDirectionMap() : DirectionalMap (staticMetaClass) {}
};

/** A generator of the map above. */
class TestMapGenerator : public vimor::DirectionalMapGenerator
{
    QEL_OBJECT (TestMapGenerator, vimor::DirectionalMapGenerator)
public:
    // The map is a member parented to its generator, so the pointer returned by getDirectionalMap
    // is valid only as long as the generator lives.
    TestMapGenerator() { map.setParent (this); }
    qel::Object* getDirectionalMap() override { return &map; }
    TestDirectionMap map;
};

/** The density 0.5 everywhere and always. */
class TestConstantNoise : public vimor::NoiseFunction
{
    QEL_OBJECT (TestConstantNoise, vimor::NoiseFunction)
public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Both the three- and the four-dimensional function return 0.5, so the expected density
        // does not depend on which of them the texture samples.
        declareText (c, "#include \"NoiseFunction.kglsl\"\n"
                        "struct RayTracedTestConstantNoise : NoiseFunction\n{\n"
                        "    float compute3D (vec3 p) { return 0.5; }\n"
                        "    float compute4D (vec4 p) { return 0.5; }\n};\n");
    }
};

/** A light whose ray colour is (0.4, 0.2, 0.1) whatever the ray. */
class TestConstantLight : public vimor::LightShader
{
    QEL_OBJECT (TestConstantLight, vimor::LightShader)
public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The surface colour is black, so whatever colour appears in the volumetric test can only
        // come from computeRayColor.
        declareText (c, "#include \"LightShader.kglsl\"\n"
                        "struct RayTracedTestConstantLight : LightShader\n{\n"
                        "    vec3 computeSurfaceColor (const in SurfaceState surface) { return vec3 (0.0); }\n"
                        "    vec3 computeRayColor (vec3 rayDirection, int numSamples, float nearDistance, float farDistance) { return vec3 (0.4, 0.2, 0.1); }\n"
                        "};\n");
    }
};

/** A light whose ray colour carries the arguments it is given: (far / 500, near, samples / 100). */
class TestProbeLight : public vimor::LightShader
{
    QEL_OBJECT (TestProbeLight, vimor::LightShader)
public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The arguments travel out through the colour channels. The divisors bring them to small
        // values: a far distance of 100 becomes 0.2 in red and 7 samples become 0.07 in blue,
        // while the near distance goes unscaled into green.
        declareText (c, "#include \"LightShader.kglsl\"\n"
                        "struct RayTracedTestProbeLight : LightShader\n{\n"
                        "    vec3 computeSurfaceColor (const in SurfaceState surface) { return vec3 (0.0); }\n"
                        "    vec3 computeRayColor (vec3 rayDirection, int numSamples, float nearDistance, float farDistance)\n"
                        "    {\n        return vec3 (farDistance / 500.0, nearDistance, float (numSamples) / 100.0);\n    }\n"
                        "};\n");
    }
};

/** The weight 0 everywhere; its preparation fails on demand. */
class TestZeroMask : public vimor::VertexMask
{
    QEL_OBJECT (TestZeroMask, vimor::VertexMask)
public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "#include \"VertexMask.kglsl\"\n"
                        "struct RayTracedTestZeroMask : VertexMask\n{\n"
                        "    vec3 computeMask (const in VertexAttributes attributes, float epsilon) { return vec3 (0.0); }\n"
                        "};\n");
    }
    // The flag is tested first, so a failing mask returns false without running the base
    // preparation. A test can clear it later to make the same object usable.
    bool prepare (vimor::Geometry* geometry) override { return ! failing && VertexMask::prepare (geometry); }
    bool failing = false;
};

// Registers the test classes under names the object system can look up, which is how make() and
// the mask test create them. The third argument names the base class as it is registered.
class TestLibrary : public qel::Library
{
public:
    TestLibrary()
    {
        qel::declareClass<TestDirectionMap> (*this, "RayTracedTestDirectionMap", "DirectionalMap");
        qel::declareClass<TestMapGenerator> (*this, "RayTracedTestMapGenerator", "DirectionalMapGenerator");
        qel::declareClass<TestConstantNoise> (*this, "RayTracedTestConstantNoise", "NoiseFunction");
        qel::declareClass<TestConstantLight> (*this, "RayTracedTestConstantLight", "LightShader");
        qel::declareClass<TestProbeLight> (*this, "RayTracedTestProbeLight", "LightShader");
        qel::declareClass<TestZeroMask> (*this, "RayTracedTestZeroMask", "VertexMask");
    }
    ~TestLibrary() override
    {
        // The list is held in a local before the loop because removeClass changes the library's
        // own list. Walking it backwards takes the classes out in the reverse of their declared
        // order.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "RayTracedGLTestClasses"; }
};

/** A perspective as cameras hand it to the renderer, and a view looking down −z from (0.3, 0.2, 1). */
const glm::dmat4 projection = glm::dmat4 (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix()) * glm::perspective (1.0, 16.0 / 9.0, 0.1, 100.0);
// Moving the world by (-0.3, -0.2, -1) is the inverse of placing the camera at (0.3, 0.2, 1), so
// that point is the origin rayOf returns for every pixel.
const glm::dmat4 view = glm::translate (glm::dmat4 (1.0), glm::dvec3 (-0.3, -0.2, -1.0));

/** The ray of the texture coordinate uv, as the ray-traced texture base computes it. */
void rayOf (glm::dvec2 uv, glm::dvec3& origin, glm::dvec3& direction)
{
    const auto inverseProjection = glm::inverse (projection), inverseView = glm::inverse (view);
    // The eye is the view-space origin with w = 1, so the inverse view's translation applies to
    // it.
    const auto o = inverseView * glm::dvec4 (0, 0, 0, 1);
    origin = glm::dvec3 (o) / o.w;
    // The coordinate goes in as x and y without being remapped to -1..1, because the projection
    // already contains the inverse base window matrix. The division by w is left out: it would
    // only scale the vector, and normalize removes the scale.
    const auto p = inverseProjection * glm::dvec4 (uv, 0, 1);
    // Here w is 0, so the inverse view rotates the direction but does not translate it.
    direction = glm::normalize (glm::dvec3 (inverseView * glm::dvec4 (glm::dvec3 (p), 0)));
}

// Fixture for comparing drawn pixels with computed ones. make() creates objects by class name,
// render() draws a texture node and returns its pixels from the top row down, and expectPixels()
// checks them against a function of the texture coordinate.
class RayTracedRenderablesGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        // The derived depth fixture inherits this function, so it runs once for each suite in the
        // process. The lookup keeps the second run from adding the library twice.
        if (qel::getTopLevelLibrary().findChildLibrary ("RayTracedGLTestClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new TestLibrary());
    }

    void TearDown() override
    {
        // The target goes first, then the objects drawn into it, and both before the base fixture
        // is torn down, so that they are released while its graphics setup still exists.
        target.reset();
        held.clear();
        RendererGLTest::TearDown();
    }

    // The object is kept by held until TearDown, so the returned reference stays valid for the
    // whole test, including across several render() calls.
    template <class T>
    T& make (const char* name)
    {
        held.push_back (std::make_unique<vimortest::Held> (qel::findClassByName (name)->createObject (nullptr)));
        auto* object = dynamic_cast<T*> (held.back()->object);
        EXPECT_NE (object, nullptr) << name;
        return *object;
    }

    /** Sets the node's matrices as the renderer does and draws it over a width × height RGBA32F
        target; every pixel, rows from the top. */
    Pixels render (vimor::RayTracedTexture& node, int width, int height)
    {
        // The matrices are inverted in double and only then narrowed to float, which keeps the
        // rounding error of the inversion out of the comparison.
        node.inverseProjectionMatrix.setMatrix (glm::mat4 (glm::inverse (projection)));
        node.inverseModelViewMatrix.setMatrix (glm::mat4 (glm::inverse (view)));
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        // The target has to be described before initialize. Float components matter because the
        // tests expect values outside 0..1, such as a red of 2.4 or negative direction components.
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Pass", false);
        // The references contain no gamma conversion, so the target is set to gamma 1 to match
        // them.
        target->setGamma (graphics::GammaValue (1.0));
        // The recorder is created before the draw so that it catches messages reported during it.
        // Searching for "rror" matches both "Error" and "error".
        opengltest::ReportRecorder recorder;
        const bool drawn = target->renderWith (node) != nullptr;
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        // An empty result makes the size check in expectPixels, or the one in the calling test,
        // report the failed draw.
        if (! drawn)
            return {};
        Pixels rows ((size_t) (width * height));
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        // readPixels takes its data from the read framebuffer, so the framebuffer just bound for
        // drawing is bound for reading as well.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        target->getFrameBuffer()->unbind();
        Pixels pixels (rows.size());
        // OpenGL returns the bottom row first, so the rows are reversed: with a height of 9, row 0
        // of the read data ends up as row 8.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (y * width), width, pixels.begin() + (height - 1 - y) * width);
        return pixels;
    }

    /** The pixels against reference (texture coordinate of the pixel's centre, y down). */
    static void expectPixels (const Pixels& pixels, int width, int height, double tolerance, const std::function<Rgba (glm::dvec2)>& reference, const char* what)
    {
        // A fatal assertion leaves only this function. The calling test goes on, for example with
        // its next case.
        ASSERT_EQ (pixels.size(), (size_t) (width * height)) << what;
        // Counts bad pixels, not components: the inner loop breaks at the first wrong component,
        // and both outer loops stop at four, so one broken shader cannot flood the log.
        int failures = 0;
        for (int y = 0; y < height && failures < 4; ++y)
            for (int x = 0; x < width && failures < 4; ++x)
            {
                // Half a pixel is added to reach the centre: in a 4 × 4 image pixel (0, 0) stands
                // for the coordinate (0.125, 0.125).
                const auto expected = reference ({ (x + 0.5) / width, (y + 0.5) / height });
                const auto& actual = pixels[(size_t) (y * width + x)];
                // The comparison is written as "not within tolerance" so that a NaN counts as a
                // failure. A plain "greater than tolerance" test would be false for NaN and let it
                // pass.
                for (size_t c = 0; c < 4; ++c)
                    if (! (std::abs (actual[c] - expected[c]) <= tolerance))
                    {
                        ADD_FAILURE() << what << " at pixel (" << x << ", " << y << ") component " << c << ": " << actual[c] << " instead of " << expected[c];
                        ++failures;
                        break;
                    }
            }
    }

    std::vector<std::unique_ptr<vimortest::Held>> held;
};

//==============================================================================
/** The default ray function in double precision. */
Rgba marchDefault (glm::dvec2 uv)
{
    glm::dvec3 origin, direction;
    rayOf (uv, origin, direction);
    // The value at p serves as the length of the next step. At the origin (0.3, 0.2, 1) it is
    // 0.955 + 0.199 + 0.540 = 1.694, so the first step is 0.8 × 1.694, about 1.36.
    const auto map = [] (glm::dvec3 p) { return std::cos (p.x) + std::sin (p.y) + std::cos (p.z); };
    auto p = origin;
    // There is no hit test: all 64 steps are taken and the last point counts as the intersection,
    // so every pixel has a colour with alpha 1. The step count and the factor must agree with the
    // renderable's default shader text.
    for (int i = 0; i < 64; ++i)
        p += direction * map (p) * 0.8;
    // The normal is the gradient of the map, taken by central differences 0.01 to either side on
    // each axis. The common divisor is left out since normalize cancels it.
    const glm::dvec3 ex (0.01, 0, 0), ey (0, 0.01, 0), ez (0, 0, 0.01);
    const auto n = glm::normalize (glm::dvec3 (map (p + ex) - map (p - ex), map (p + ey) - map (p - ey), map (p + ez) - map (p - ez)));
    // Maps the normal from -1..1 to 0..1 and fades it with distance: at 10 units from the origin
    // the factor is exp (-1), about 0.37.
    const auto c = (n * 0.5 + 0.5) * std::exp (-0.1 * glm::distance (p, origin));
    return { c.x, c.y, c.z, 1.0 };
}

TEST_F (RayTracedRenderablesGLTest, TheDefaultRayFunctionMatchesAMarchInDoublePrecision)
{
    auto& renderable = make<vimor::ShaderRayTracedRenderable> ("ShaderRayTracedRenderable");
    const auto pixels = render (renderable.shaderTexture, 16, 9);
    // Fatal on purpose: the loop below indexes the pixels directly and would read out of bounds if
    // the draw had returned nothing.
    ASSERT_EQ (pixels.size(), 16u * 9u);
    // Five pixels: the corners and the centre.
    for (auto [x, y] : { std::pair { 0, 0 }, std::pair { 15, 0 }, std::pair { 0, 8 }, std::pair { 15, 8 }, std::pair { 8, 4 } })
    {
        const auto expected = marchDefault ({ (x + 0.5) / 16.0, (y + 0.5) / 9.0 });
        const auto& actual = pixels[(size_t) (y * 16 + x)];
        // The tolerance of two 8-bit steps leaves room for the rounding that a shader working in
        // float gathers over 64 dependent steps.
        for (size_t c = 0; c < 4; ++c)
            EXPECT_NEAR (actual[c], expected[c], 2.0 / 255.0) << "pixel (" << x << ", " << y << ") component " << c;
    }
}

/** The default march's world point, projected as the texture writes its depth: (z + 1) / 2. */
double depthOfDefault (glm::dvec2 uv)
{
    glm::dvec3 origin, direction;
    rayOf (uv, origin, direction);
    const auto map = [] (glm::dvec3 p) { return std::cos (p.x) + std::sin (p.y) + std::cos (p.z); };
    // This has to stay the same march as in marchDefault, since the depth and the colour are
    // checked for the same intersection point.
    auto p = origin;
    for (int i = 0; i < 64; ++i)
        p += direction * map (p) * 0.8;
    const auto projected = projection * view * glm::dvec4 (p, 1.0);
    return (projected.z / projected.w + 1.0) / 2.0;
}

// Fixture for the tests that need a depth buffer. Unlike render(), it lets the renderable draw
// itself through a renderer, so its depth settings and the renderer's camera take effect.
class RayTracedDepthGLTest : public RayTracedRenderablesGLTest
{
protected:
    static constexpr int width = 16, height = 9;

    /** An RGBA32F target with a 32-bit depth texture, depth cleared to 1 and colour to
        transparent black, the camera of the references set; its renderer. */
    vimor::GraphicsRenderer& beginTargetWithDepth()
    {
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->getParameters().addDepthRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::DepthPixelType::hdr32Bits, true,
                                                      graphics::CubeFace::positiveX);
        // The order counts: both targets are described before initialize, the framebuffer is
        // prepared before beginRender clears it, and the camera is set on the renderer last. The
        // tests call finishRender themselves once they have read their pixels.
        target->initialize (context.get(), nullptr, "Target", false);
        EXPECT_TRUE (target->prepareFrameBuffer());
        target->beginRender ({ 0, 0, 0, 0 }, true);
        target->setGamma (graphics::GammaValue (1.0));
        auto& renderer = *target->getRenderer();
        renderer.setCamera (glm::mat4 (projection), glm::mat4 (view), nullptr);
        return renderer;
    }

    /** The colour and depth of pixel (x, y), y down. */
    std::pair<std::array<float, 4>, float> readBack (int x, int y)
    {
        std::array<float, 4> colour {};
        // Starts outside the 0..1 range of depth values, so a read that delivers nothing cannot
        // pass for a real depth.
        float depth = -1.0f;
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        // Turns the row counted from the top into OpenGL's row counted from the bottom: with a
        // height of 9, y = 0 reads row 8.
        functions->gl.readPixels (x, height - 1 - y, 1, 1, GL_RGBA, GL_FLOAT, colour.data());
        functions->gl.readPixels (x, height - 1 - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return { colour, depth };
    }

    // The four corners and a pixel near the centre of the 16 × 9 target.
    static constexpr std::pair<int, int> probes[] = { { 0, 0 }, { 15, 0 }, { 0, 8 }, { 15, 8 }, { 8, 4 } };
};

TEST_F (RayTracedDepthGLTest, TheDefaultRayFunctionWritesTheDepthOfItsIntersection)
{
    auto& renderable = make<vimor::ShaderRayTracedRenderable> ("ShaderRayTracedRenderable");
    auto& renderer = beginTargetWithDepth();
    opengltest::ReportRecorder recorder;
    renderable.render (renderer, vimor::Pure3dLayerInterpreter (false, true));
    EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
    for (auto [x, y] : probes)
    {
        const glm::dvec2 uv ((x + 0.5) / width, (y + 0.5) / height);
        const auto [colour, depth] = readBack (x, y);
        const auto expected = marchDefault (uv);
        for (size_t c = 0; c < 4; ++c)
            EXPECT_NEAR (colour[c], expected[c], 2.0 / 255.0) << "pixel (" << x << ", " << y << ") component " << c;
        // Depth is checked besides colour because the shader writes it on its own: a right colour
        // does not prove that the intersection was projected correctly.
        EXPECT_NEAR (depth, depthOfDefault (uv), 1e-3) << "pixel (" << x << ", " << y << ")";
    }
    target->finishRender (1);
}

TEST_F (RayTracedDepthGLTest, WithoutDepthTestAndWriteItDrawsOverTheSceneAndLeavesItsDepth)
{
    auto& renderable = make<vimor::ShaderRayTracedRenderable> ("ShaderRayTracedRenderable");
    renderable.depthTest.setValue (false, true);
    renderable.depthWrite.setValue (false, true);
    // Both flags start as true, so the expectations hold only if getDepthUsage really writes false
    // into them.
    bool test = true, write = true;
    renderable.getDepthUsage (test, write);
    EXPECT_FALSE (test);
    EXPECT_FALSE (write);

    // A scene nearer than every intersection: depth 0.25 everywhere.
    auto& renderer = beginTargetWithDepth();
    // Clearing acts on the bound framebuffer, so the target is bound before its depth is
    // overwritten.
    ASSERT_TRUE (target->getFrameBuffer()->bind());
    functions->gl.clearDepth (0.25);
    functions->gl.clear (GL_DEPTH_BUFFER_BIT);
    // Puts the clear value back to OpenGL's default of 1, since it is context state and would
    // otherwise affect later depth clears.
    functions->gl.clearDepth (1.0);
    renderable.render (renderer, vimor::Pure3dLayerInterpreter (false, true));
    for (auto [x, y] : probes)
    {
        const auto [colour, depth] = readBack (x, y);
        // Exact comparison is possible because 0.25 has an exact float representation and no depth
        // may be written. The colours below show that the surface was drawn all the same; with a
        // depth test the nearer scene would have hidden it.
        EXPECT_EQ (depth, 0.25f) << "pixel (" << x << ", " << y << ")";
        const auto expected = marchDefault ({ (x + 0.5) / width, (y + 0.5) / height });
        for (size_t c = 0; c < 4; ++c)
            EXPECT_NEAR (colour[c], expected[c], 2.0 / 255.0) << "pixel (" << x << ", " << y << ") component " << c;
    }
    target->finishRender (1);
}

//==============================================================================
TEST_F (RayTracedRenderablesGLTest, VolumetricLightNormalisesTheSumOfItsLightsRayColours)
{
    auto& light = make<vimor::VolumetricLightRenderable> ("VolumetricLightRenderable");
    auto& constant = make<vimor::LightShader> ("RayTracedTestConstantLight");
    auto& probe = make<vimor::LightShader> ("RayTracedTestProbeLight");
    // Unprojects the centre of the image at clip depth z and measures its distance from the eye in
    // view space: -1 gives the near plane, 1 the far plane. The cases expect these two distances
    // at every pixel, not lengths along each pixel's own ray.
    const auto lengthAt = [] (double z) {
        const auto p = glm::inverse (projection) * glm::dvec4 (0.5, 0.5, z, 1.0);
        return glm::length (glm::dvec3 (p) / p.w);
    };
    const double near = lengthAt (-1.0), far = lengthAt (1.0);
    const auto normalised = [] (std::array<double, 3> sum) {
        // The largest component becomes alpha, capped at 1, and the colour is divided by it. (0.4,
        // 0.2, 0.1) gives (1, 0.5, 0.25) with alpha 0.4, while (2.4, 1.2, 0.6) divides by 1 and
        // keeps components above 1. A black sum returns early and avoids dividing by zero.
        const double v = std::min (1.0, std::max ({ sum[0], sum[1], sum[2] }));
        return v <= 0.0 ? Rgba { 0, 0, 0, 0 } : Rgba { sum[0] / v, sum[1] / v, sum[2] / v, v };
    };
    struct Case
    {
        std::vector<vimor::LightShader*> lights;
        double brightness;
        int quality;
        bool depthTest;
        Rgba expected;
        const char* what;
    };
    // The same light listed twice must count twice: 2 × 3.0 × 0.4 = 2.4 in red. In the last case
    // brightness 0.5 scales the sum of both lights, and quality 20 arrives as 0.2 in the probe's
    // blue channel.
    const Case cases[] = {
        { { &constant }, 0.0, 10, true, { 0, 0, 0, 0 }, "brightness 0" },
        { {}, 1.0, 10, true, { 0, 0, 0, 0 }, "the default light alone, which casts no ray colour" },
        { { &constant }, 1.0, 10, true, normalised ({ 0.4, 0.2, 0.1 }), "a sum of (0.4, 0.2, 0.1)" },
        { { &constant, &constant }, 3.0, 10, true, normalised ({ 2.4, 1.2, 0.6 }), "a sum above 1 keeps its colour" },
        { { &probe }, 1.0, 7, false, normalised ({ far / 500.0, near, 0.07 }), "without depth test rays end at the far distance" },
        { { &probe, &constant }, 0.5, 20, false, normalised ({ (far / 500.0 + 0.4) * 0.5, (near + 0.2) * 0.5, (0.2 + 0.1) * 0.5 }), "two lights" },
    };
    for (auto& c : cases)
    {
        light.brightness.setValue (c.brightness, true);
        light.quality.setValue (c.quality, true);
        light.enableDepthTest.setValue (c.depthTest, true);
        auto& renderer = beginTarget (false);
        // The lights go onto the renderer before getRayTracedTexture is called, which gathers them
        // into the texture. One renderable serves all cases, so the size check also shows that
        // lights of the previous case do not linger.
        renderer.pushLights (c.lights);
        auto* node = light.getRayTracedTexture (renderer);
        ASSERT_EQ (node, &light.texture) << c.what;
        EXPECT_EQ (light.texture.lights.size(), (int) c.lights.size()) << c.what;
        expectPixels (
            render (*node, 4, 4), 4, 4, 1e-4, [&c] (glm::dvec2) { return c.expected; }, c.what);
    }
}

TEST_F (RayTracedRenderablesGLTest, ASkyboxShowsTheNormalisedRayDirectionAndNothingWithoutMap)
{
    auto& skybox = make<vimor::SkyboxRenderable> ("SkyboxRenderable");
    skybox.map.set (new TestMapGenerator(), true);
    auto* node = skybox.getRayTracedTexture (beginTarget (false));
    ASSERT_EQ (node, &skybox.texture);
    expectPixels (
        render (*node, 8, 6), 8, 6, 1e-4,
        [] (glm::dvec2 uv) {
            glm::dvec3 origin, direction;
            rayOf (uv, origin, direction);
            // The components are compared with their signs. The camera looks down -z, so z is
            // negative here, which only a float target can hold.
            return Rgba { direction.x, direction.y, direction.z, 1.0 };
        },
        "skybox");
    EXPECT_TRUE (skybox.getDefaultLabel().startsWith ("Skybox ")) << skybox.getDefaultLabel();

    skybox.map.set (nullptr, true);
    // A null texture tells the caller that there is nothing to draw.
    EXPECT_EQ (skybox.getRayTracedTexture (beginTarget (false)), nullptr);
}

//==============================================================================
/** The march of a constant density 0.5, as the noise texture composites it (the distances do
    not matter to a constant). */
Rgba marchConstant (int steps, Rgba low, Rgba high, Rgba background)
{
    const double density = 0.5;
    Rgba sum { 0, 0, 0, 0 };
    for (int i = 0; i < steps; ++i)
    {
        // Runs from 0 at the first sample to 1 at the last. A single step would divide by zero, so
        // it is placed at 0, the near distance.
        const double k = steps > 1 ? (double) i / (steps - 1) : 0.0;
        Rgba c;
        for (size_t j = 0; j < 4; ++j)
        {
            const double m = low[j] + (high[j] - low[j]) * density;
            // Each sample fades towards the background with the fourth power of its position:
            // halfway only 1/16 of the background is mixed in, at the last sample all of it.
            c[j] = m + (background[j] - m) * k * k * k * k;
        }
        // Colours are multiplied by their alpha before they are summed, so that a sample adds
        // colour in proportion to its opacity.
        for (size_t j = 0; j < 3; ++j)
            c[j] *= c[3];
        // What the samples in front leave uncovered is all that the next one can contribute to.
        const double remaining = 1.0 - sum[3];
        for (size_t j = 0; j < 4; ++j)
            sum[j] += c[j] * remaining;
        // Checked after the sample has been added. With a sample alpha near 0.9, as in the second
        // case, the sum goes 0.9, just under 0.99, then about 0.999, so the march ends at the
        // third of 30 samples.
        if (sum[3] > 0.99)
            break;
    }
    // With no opacity gathered there is no colour to divide back out, so the background is
    // returned unchanged.
    if (sum[3] <= 0.0)
        return background;
    // Divides the gathered alpha back out, giving straight colours. With one step of (0.2, 0.4,
    // 0.6, 0.5) the sum is (0.1, 0.2, 0.3, 0.5), and the colour becomes (0.2, 0.4, 0.6) again.
    for (size_t j = 0; j < 3; ++j)
        sum[j] = std::clamp (sum[j] / sum[3], 0.0, 1.0);
    sum[3] = std::clamp (sum[3], 0.0, 1.0);
    // The sum over the background, straight colours.
    const double alpha = sum[3] + background[3] * (1.0 - sum[3]);
    if (alpha == 0.0)
        return { 0, 0, 0, 0 };
    Rgba result;
    for (size_t j = 0; j < 3; ++j)
        result[j] = (sum[j] * sum[3] + background[j] * background[3] * (1.0 - sum[3])) / alpha;
    result[3] = alpha;
    return result;
}

TEST_F (RayTracedRenderablesGLTest, VolumetricNoiseCompositesItsSamplesFrontToBack)
{
    auto& fog = make<vimor::VolumetricNoiseRenderable> ("VolumetricNoiseRenderable");
    fog.texture.noise.set (new TestConstantNoise(), true);
    struct Case
    {
        int steps;
        Rgba low, high, background;
        const char* what;
    };
    const Case cases[] = {
        { 30, { 1, 1, 1, 0 }, { 1, 1, 1, 1 }, { 0, 0, 0, 0 }, "defaults" },
        { 30, { 1, 0, 0, 0.8 }, { 0, 1, 0, 1 }, { 0, 0, 1, 0.5 }, "a march that stops once alpha passes 0.99" },
        { 1, { 0.2, 0.4, 0.6, 0.5 }, { 0.2, 0.4, 0.6, 0.5 }, { 0, 0, 0, 0 }, "one step samples the near distance" },
    };
    for (auto& c : cases)
    {
        fog.texture.steps.setValue (c.steps, true);
        fog.texture.lowDensityColor.setRGBA (c.low[0], c.low[1], c.low[2], c.low[3]);
        fog.texture.highDensityColor.setRGBA (c.high[0], c.high[1], c.high[2], c.high[3]);
        fog.texture.backgroundColor.setRGBA (c.background[0], c.background[1], c.background[2], c.background[3]);
        auto* node = fog.getRayTracedTexture (beginTarget (false));
        ASSERT_EQ (node, &fog.texture);
        // The fog has no masks of its own here, yet after getRayTracedTexture the texture must
        // refer to one, so that its shader always has a mask to evaluate.
        EXPECT_NE (fog.texture.mask.getStoredTarget(), nullptr) << "no usable mask: the full mask";
        const auto expected = marchConstant (c.steps, c.low, c.high, c.background);
        expectPixels (
            render (*node, 4, 4), 4, 4, 1e-4, [expected] (glm::dvec2) { return expected; }, c.what);
    }
}

TEST_F (RayTracedRenderablesGLTest, VolumetricNoiseWithoutUsableMaskHasTheDensityOfTheNoiseAlone)
{
    auto& fog = make<vimor::VolumetricNoiseRenderable> ("VolumetricNoiseRenderable");
    fog.texture.noise.set (new TestConstantNoise(), true);
    // The pointers are kept after the masks are appended because the test changes one of them
    // between two draws.
    auto* inactive = dynamic_cast<TestZeroMask*> (qel::findClassByName ("RayTracedTestZeroMask")->createObject (nullptr));
    auto* unprepared = dynamic_cast<TestZeroMask*> (qel::findClassByName ("RayTracedTestZeroMask")->createObject (nullptr));
    ASSERT_NE (inactive, nullptr);
    ASSERT_NE (unprepared, nullptr);
    // The two masks are unusable for different reasons: one is switched off, the other is active
    // but fails to prepare. Both weigh 0, so using either by mistake would remove the fog and show
    // up in the pixels.
    inactive->activation.setValue (qel::ActivationState::inactive);
    unprepared->failing = true;
    fog.masks.append (inactive, true);
    fog.masks.append (unprepared, true);
    const Rgba white { 1, 1, 1, 0 }, opaque { 1, 1, 1, 1 }, none { 0, 0, 0, 0 };
    // Fetches the texture anew on each call, so the choice of usable masks is made again after a
    // mask has changed.
    const auto drawn = [&] { return render (*fog.getRayTracedTexture (beginTarget (false)), 4, 4); };
    // The fog's colours and step count are left untouched, so these arguments have to equal the
    // renderable's defaults.
    const auto full = marchConstant (30, white, opaque, none);
    expectPixels (
        drawn(), 4, 4, 1e-4, [full] (glm::dvec2) { return full; }, "masks all unusable");

    // A usable zero mask leaves no density: the background.
    unprepared->failing = false;
    // The inactive mask is still skipped, but the other now prepares and its weight 0 cancels the
    // density. Every sample then has the low density colour with alpha 0, nothing accumulates, and
    // the transparent background remains.
    expectPixels (
        drawn(), 4, 4, 1e-4, [none] (glm::dvec2) { return none; }, "a usable mask of weight 0");
}

} // namespace rayTracedRenderablesGLTest
