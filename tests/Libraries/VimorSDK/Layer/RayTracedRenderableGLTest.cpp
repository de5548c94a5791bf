// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Ray-traced renderables on Mesa: a small kind whose texture paints what its ray sees, and a
// depth-reading kind that records the depth map it is given.
#include "2d/CompoTestSupport.h"

#include "../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/RayTracedRenderable.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rayTracedRenderableGLTest
{
using compoTestSupport::make;

/** Green where the ray points away from the camera (−z in view space), blue elsewhere. */
class ForwardRayTexture : public vimor::RayTracedTexture
{
    QEL_OBJECT (ForwardRayTexture, vimor::RayTracedTexture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The limit of -0.5 leaves room for slanted rays. With the fixture's perspective (1 radian
        // high, 16:9) a corner ray is about (0.97, 0.55, -1), and its z is about -0.67 once
        // normalised, so the corners are green too. A ray turned backwards or sideways gives blue.
        // The struct carries the name under which the library below registers this class.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"RayTracedTexture.kglsl\"\n"
                                                                                               "struct RayTracedTestForwardRayTexture : RayTracedTexture\n{\n"
                                                                                               "    vec4 renderRay (const in vec3 origin, const in vec3 direction, const in mat3 coordinates)\n    {\n"
                                                                                               "        return direction.z < -0.5 ? vec4 (0.0, 1.0, 0.0, 1.0) : vec4 (0.0, 0.0, 1.0, 1.0);\n"
                                                                                               "    }\n};\n")));
    }
    ForwardRayTexture() : RayTracedTexture (staticMetaClass) {}
};

/** A ray-traced kind with settable depth usage and orthographic rule; counts its texture requests. */
class TestRayTraced : public vimor::RayTracedRenderable
{
    QEL_OBJECT (TestRayTraced, vimor::RayTracedRenderable)

public:
    TestRayTraced() { texture.setParent (this); }
    vimor::RayTracedTexture* getRayTracedTexture (vimor::GraphicsRenderer&) override
    {
        // The tests take a rise of this counter as the sign that render did not skip the object,
        // which spares them reading pixels.
        ++requests;
        return &texture;
    }
    void getDepthUsage (bool& depthTest, bool& depthWrite) override
    {
        // Both answers go out through the references. They come from plain fields, so a test can
        // switch them between two draws of the same object.
        depthTest = test;
        depthWrite = write;
    }
    bool isDrawnInOrthographicViews (vimor::GraphicsRenderer&) override { return orthographic; }

    ForwardRayTexture texture;
    // By default it tests depth without writing it and accepts orthographic cameras. The first
    // test relies on this when it expects writesDepth to be false.
    bool test = true, write = false, orthographic = true;
    int requests = 0;
};

/** A depth-reading kind that records the map it got. */
class TestDepthReader : public vimor::DepthReadRayTracedRenderable
{
    QEL_OBJECT (TestDepthReader, vimor::DepthReadRayTracedRenderable)

public:
    TestDepthReader() { texture.setParent (this); }
    vimor::RayTracedTexture* getRayTracedTexture (vimor::GraphicsRenderer& renderer) override
    {
        // The map is fetched here because render asks for the texture while the renderer is at
        // hand. The pointer is kept for the test to inspect and is not owned.
        received = getSceneDepthMap (renderer, true);
        return &texture;
    }
    ForwardRayTexture texture;
    vimor::DepthMap* received = nullptr;
};

// Holds the three test classes. Their bases belong to the layer component, so it must be loaded
// before this library and removed after it.
class RayTracedTestLibrary : public qel::Library
{
public:
    RayTracedTestLibrary()
    {
        qel::declareClass<ForwardRayTexture> (*this, "RayTracedTestForwardRayTexture", "RayTracedTexture");
        qel::declareClass<TestRayTraced> (*this, "RayTracedTestRenderable", "RayTracedRenderable");
        qel::declareClass<TestDepthReader> (*this, "RayTracedTestDepthReader", "DepthReadRayTracedRenderable");
    }
    ~RayTracedTestLibrary() override
    {
        // The loop walks over a copy, since removeClass changes the library's own list. Going
        // backwards undoes the declarations in reverse order.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "RayTracedTests"; }
};

class RayTracedRenderableGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // This function hides the one of the base fixture, so it has to set up the context itself.
        // The component libraries follow, and the test classes come last because they look up
        // their bases by name.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        compoTestSupport::ensureCompoLibraries();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("RayTracedTests") == nullptr)
        {
            auto* library = new RayTracedTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // The test classes go first, while the classes they derive from are still registered.
        qel::getTopLevelLibrary().removeChildLibrary ("RayTracedTests");
        compoTestSupport::unloadCompoLibraries();
    }

    /** A prepared width × height target with a depth texture; its renderer. */
    vimor::GraphicsRenderer& beginTargetWithDepth (int width, int height)
    {
        // The new target replaces the previous one, so a renderer obtained from the old target
        // must no longer be used. The caller ends the drawing with finishRender.
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::clamped8Bits, false, true, graphics::CubeFace::positiveX);
        target->getParameters().addDepthRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::DepthPixelType::clamped24Bits, true,
                                                      graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Target", false);
        // An ASSERT cannot stand here, because it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE (target->prepareFrameBuffer());
        target->beginRender ({ 0, 0, 0, 0 }, true);
        return *target->getRenderer();
    }

    /** A perspective as cameras hand it to the renderer: followed by the window matrix. */
    const glm::mat4 perspective = vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::perspective (1.0f, 16.0f / 9.0f, 0.1f, 100.0f);
};

TEST_F (RayTracedRenderableGLTest, ItPaintsTheWholeTargetFromTheRaysOfThePerspective)
{
    auto* renderable = make<TestRayTraced> ("RayTracedTestRenderable");
    renderable->addReference();
    auto& renderer = beginTarget (false, 8, 8);
    renderer.setCamera (perspective, glm::mat4 (1.0f), nullptr);
    // The first argument tells whether this is a depth pass; here it is a colour pass.
    renderable->render (renderer, vimor::Pure3dLayerInterpreter (false, true));
    EXPECT_EQ (renderable->requests, 1);
    // The centre and two opposite corners show that the drawing covers the whole target. The
    // corners also have the most slanted rays.
    for (auto [x, y] : { std::pair { 4, 4 }, std::pair { 0, 0 }, std::pair { 7, 7 } })
    {
        const auto p = readPixel (x, y);
        EXPECT_EQ (std::vector<int> ({ p[0], p[1], p[2], p[3] }), std::vector<int> ({ 0, 255, 0, 255 })) << x << ", " << y;
    }
    target->finishRender (1);
    // The texture needs the inverse to get from a pixel back to its ray. It must undo the whole
    // matrix given to setCamera, window part included, not just the plain perspective.
    const auto inverse = glm::inverse (perspective);
    const auto stored = renderable->texture.inverseProjectionMatrix.getMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR (stored[c][r], inverse[c][r], 1e-5f);
    // The canvas has taken its resolution from the target, as the test never sets it.
    EXPECT_EQ (renderable->canvas.getResolution(), glm::vec2 (8.0f, 8.0f));
    EXPECT_FALSE (renderable->writesDepth());
    renderable->releaseReference();
}

TEST_F (RayTracedRenderableGLTest, PassesAndCamerasDecideWhetherItDraws)
{
    auto* renderable = make<TestRayTraced> ("RayTracedTestRenderable");
    renderable->addReference();
    auto& renderer = beginTarget (false, 4, 4);
    const auto drawnIn = [&] (const vimor::LayerInterpreter& pass) {
        // Comparing the counter before and after makes the result independent of earlier draws in
        // this test.
        const int before = renderable->requests;
        renderable->render (renderer, pass);
        return renderable->requests > before;
    };
    renderer.setCamera (perspective, glm::mat4 (1.0f), nullptr);
    // A composition pass that does not draw layers in 3d, where a ray-traced object has no place.
    struct Flat : vimor::CompoLayerInterpreter
    {
        Flat() : CompoLayerInterpreter (nullptr, true) {}
        bool drawsLayersIn3d() const override { return false; }
    } flat;
    EXPECT_FALSE (drawnIn (flat));
    EXPECT_FALSE (drawnIn (vimor::Pure3dLayerInterpreter (true, true))) << "a depth pass without depth writes";
    // The same depth pass now has something to contribute, so the object is drawn. The switch
    // stays on for the checks below, which use colour passes.
    renderable->write = true;
    EXPECT_TRUE (drawnIn (vimor::Pure3dLayerInterpreter (true, true)));

    // This rule concerns orthographic cameras alone, so the perspective set above still draws.
    renderable->orthographic = false;
    EXPECT_TRUE (drawnIn (vimor::Pure3dLayerInterpreter (false, true))) << "a perspective camera";
    // The orthographic matrix gets the same window factor as the perspective, so it has to be
    // recognised with that factor in place.
    renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f), glm::mat4 (1.0f), nullptr);
    EXPECT_FALSE (drawnIn (vimor::Pure3dLayerInterpreter (false, true))) << "an orthographic camera";
    // Off-centre bounds do not matter: x from -2 to 3 gives a scale of 0.4 and a shift of -0.2,
    // with no mixing of axes. The two perspectives below fail because their w depends on z, and
    // the turn of 0.3 radians also mixes x and z.
    EXPECT_TRUE (vimor::RayTracedRenderable::isAxisAligned (glm::ortho (-2.0f, 3.0f, -1.0f, 1.0f, 0.5f, 9.0f)));
    EXPECT_FALSE (vimor::RayTracedRenderable::isAxisAligned (glm::perspective (1.0f, 1.5f, 0.1f, 10.0f)));
    EXPECT_FALSE (vimor::RayTracedRenderable::isAxisAligned (perspective * glm::rotate (glm::mat4 (1.0f), 0.3f, glm::vec3 (0, 1, 0))));
    target->finishRender (1);
    renderable->releaseReference();
}

TEST_F (RayTracedRenderableGLTest, ADepthReaderGetsTheEmptyMapWithoutDepthAndACopyOfTheTargetsDepthWithIt)
{
    auto* reader = make<TestDepthReader> ("RayTracedTestDepthReader");
    reader->addReference();
    {
        auto& renderer = beginTarget (false, 8, 8);
        renderer.setCamera (perspective, glm::mat4 (1.0f), nullptr);
        reader->render (renderer, vimor::Pure3dLayerInterpreter (false, true));
        // Without a depth texture the reader gets an empty map object, not null, so the pointer it
        // receives can be used either way.
        EXPECT_NE (dynamic_cast<vimor::EmptyDepthMap*> (reader->received), nullptr);
        target->finishRender (1);
    }
    {
        // 1280 by 720 matches the 16:9 shape of the perspective.
        auto& renderer = beginTargetWithDepth (1280, 720);
        renderer.setCamera (perspective, glm::mat4 (1.0f), nullptr);
        reader->render (renderer, vimor::Pure3dLayerInterpreter (false, true));
        auto* map = dynamic_cast<vimor::Sampler2dDepthMap*> (reader->received);
        ASSERT_NE (map, nullptr);
        EXPECT_EQ (map->resolution.getDimensions(), std::make_pair (1280, 720));
        // Multiplying the stored inverse by the camera's matrix must give the identity. The
        // tolerance is wider than in the first test because the product adds up rounding errors.
        const auto product = map->inverseProjectionMatrix.getMatrix() * perspective;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR (product[c][r], c == r ? 1.0f : 0.0f, 1e-4f);
        // Asserted first, as two null pointers would also pass the comparison below.
        ASSERT_NE (reader->getDepthFrameBuffer(), nullptr);
        auto* kept = reader->getDepthFrameBuffer();
        // A second draw with the same target and size must reuse the buffer, so that the copy of
        // the depth does not cost a new allocation every time.
        reader->render (renderer, vimor::Pure3dLayerInterpreter (false, true));
        EXPECT_EQ (reader->getDepthFrameBuffer(), kept) << "kept while the parameters stay";
        target->finishRender (1);
    }
    // Deactivating drops the depth buffer while the reader itself lives on, which is why the
    // getter can still be asked before the release.
    reader->deactivate();
    EXPECT_EQ (reader->getDepthFrameBuffer(), nullptr);
    reader->releaseReference();
}

} // namespace rayTracedRenderableGLTest
