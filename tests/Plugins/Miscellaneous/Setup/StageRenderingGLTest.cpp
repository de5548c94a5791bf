// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Stage rendering on Mesa with the 3D plugin's default surface renderer: a surface on the
// standard plane covering the target, in preview, simulation and depth passes; pixels and face
// culling read back, lit pixels against the physically based formulas evaluated here.
#include "../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../../Libraries/VimorSDK/Project/Stage/StageTestSupport.h"
#include "../../Standard/3dLayers/Renderer/PBRReference.h"
#include "SetupTestSupport.h"

#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Stage/StageRendering.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"
#include "Libraries/VimorSDK/Project/Stage/SurfaceLightShader.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/PBRSurfaceNodeRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <optional>

namespace stageRenderingGLTest
{
/** A generator answering a geometry it does not own. */
class GivenGeometryGenerator : public vimor::NodeGenerator
{
    QEL_OBJECT (GivenGeometryGenerator, vimor::NodeGenerator)

public:
    vimor::Geometry* getGeometry (vimor::GraphicsRenderer&) override { return geometry; }
    vimor::Geometry* geometry = nullptr;
};

/** Triangles that record, at each draw, which faces the context culls. */
struct CullRecordingTriangles : vimor::DummyGeometry
{
    CullRecordingTriangles() { properties = { vimor::GeometryProperty::triangles }; }
    bool render (vimor::GraphicsRenderer& renderer, vimor::GeometryProperty::Value, int) override
    {
        auto& functions = static_cast<graphics::GLGraphicsContext*> (renderer.getGraphicsContext())->getFunctions();
        culled << (! functions.isEnabled (GL_CULL_FACE) ? "none" : functions.getCullFace() == GL_FRONT ? "front"
                                                                                                       : "back")
               << " ";
        return true;
    }
    juce::String culled;
};

/** An LED screen lighting with the surface light of a uniform texture. */
class EmittingLedScreen : public stagetest::TestLedScreen
{
    QEL_OBJECT (EmittingLedScreen, stagetest::TestLedScreen)

public:
    EmittingLedScreen()
    {
        light.setParent (this);
        emitted.setParent (this);
        light.texture.set (&emitted, false);
    }
    ~EmittingLedScreen() override { light.texture.set (nullptr, false); }
    vimor::LightShader* getLightShader (vimor::Texture*) override { return &light; }

    vimor::SurfaceLightShader light;
    vimor::UniformTexture emitted;
};

class StageRenderingGLTestLibrary : public qel::Library
{
public:
    StageRenderingGLTestLibrary()
    {
        qel::declareClass<GivenGeometryGenerator> (*this, "GivenGeometryGenerator", "NodeGenerator");
        qel::declareClass<EmittingLedScreen> (*this, "EmittingLedScreen", "TestLedScreen");
    }
    ~StageRenderingGLTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "StageRenderingGLTests"; }
};

class StageRenderingGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        setupTestSupport::ensureSetupLibrary();
        stagetest::ensureStageTestClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("StageRenderingGLTests") == nullptr)
        {
            auto* library = new StageRenderingGLTestLibrary();
            qel::getTopLevelLibrary().addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite() { qel::getTopLevelLibrary().removeChildLibrary ("StageRenderingGLTests"); }

    void TearDown() override
    {
        root.reset();
        if (cache != nullptr)
            cache->releaseAll();
        cache.reset();
        layerHolder.reset();
        mapHolder.reset();
        renderertest::RendererGLTest::TearDown();
    }

    /** A stage holding one surface on geometry (when null the standard 1 × 1 grid: the unit
        square of the plane z = 0, facing +z), which covers the target; placed by placement when
        it is not the identity. */
    vimor::Surface& makeStage (vimor::Geometry* geometry = nullptr, const glm::mat4& placement = glm::mat4 (1.0f))
    {
        root.emplace (stagetest::make<vimor::RootStageNode> ("RootStageNode"));
        auto* surface = stagetest::make<vimor::Surface> ("Surface");
        root->as<vimor::RootStageNode>()->elements.append (surface, false);
        auto* generator = stagetest::make<GivenGeometryGenerator> ("GivenGeometryGenerator");
        generator->geometry = geometry != nullptr ? geometry : &resources.resources->getGrid1();
        surface->setGeometry (generator);
        if (placement != glm::mat4 (1.0f))
        {
            stagetest::placeAt (*surface, glm::vec3 (0.0f));
            static_cast<vimor::PositionOrientation3dPlacement*> (surface->placement.get())->setMatrix (placement);
        }
        vimor::updateStageWorldMatrices (*root->as<vimor::RootStageNode>());
        return *surface;
    }

    /** A content map of 8 × 8 showing a red layer, with the cache that renders it. */
    vimor::ContentArea& makeRedContent()
    {
        mapHolder.emplace (pipelinetest::makeMap ("Map", 8, 8));
        auto* map = mapHolder->as<vimor::ContentMap>();
        map->bindToEngine (frames.engine);
        layerHolder.emplace (compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 }, 1.0f, 0.0f, 0.0f));
        auto* layer = layerHolder->as<vimor::Layer>();
        layer->bindToEngine (frames.engine);
        static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->target.setSceneTarget (&map->rootArea);
        cache = std::make_unique<vimor::VideoRasterizerCache> (context.get(), layer);
        map->updateAreas();
        frames.next();
        return map->rootArea;
    }

    /** An orthographic camera 1 m above the unit square, looking down -z over it; its picture is
        mirrored upside down, as the identity camera's is, so that the square's front faces it. */
    static glm::mat4 projection() { return glm::scale (glm::mat4 (1.0f), glm::vec3 (1.0f, -1.0f, 1.0f)) * glm::ortho (-0.5f, 0.5f, -0.5f, 0.5f, 0.1f, 10.0f); }
    static glm::mat4 view() { return glm::lookAt (eye(), glm::vec3 (0.5f, 0.5f, 0.0f), glm::vec3 (0.0f, 1.0f, 0.0f)); }
    static glm::vec3 eye() { return { 0.5f, 0.5f, 1.0f }; }

    /** Where the view ray through the centre of the 4 × 4 target's pixel (2, 2) meets z = 0. */
    static glm::dvec3 centreWorldPosition()
    {
        const glm::dmat4 inverse = glm::inverse (glm::dmat4 (projection() * view()));
        const glm::dvec4 p = inverse * glm::dvec4 (0.25, 0.25, 0.0, 1.0);
        const glm::dvec3 q = glm::dvec3 (p) / p.w;
        return { q.x, q.y, 0.0 };
    }

    /** The centre pixel of a 4 × 4 target after a stage pass; seen through the camera above when
        lookFromAbove is set, else through the renderer's own. */
    std::array<std::uint8_t, 4> renderCentre (vimor::StageRenderingMode::Value mode, bool depthOnly = false)
    {
        options.renderingMode.setValue (mode);
        auto& renderer = beginTarget (false);
        if (lookFromAbove)
            renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projection(), view(), nullptr);
        vimor::renderStage (*root->as<vimor::RootStageNode>(), renderer, options, cache.get(), depthOnly);
        const auto pixel = readPixel (2, 2);
        target->finishRender (1);
        return pixel;
    }

    compoTestSupport::FrameEngine frames;
    std::optional<vimortest::Held> mapHolder, layerHolder, root;
    std::unique_ptr<vimor::VideoRasterizerCache> cache;
    vimor::StageRenderingOptions options;
    bool lookFromAbove = false;
};

TEST_F (StageRenderingGLTest, APreviewSurfaceOnAPlaneReadsBackItsAreasColour)
{
    // The standard plane (y = 0, facing +y) turned to face +z over the unit square.
    const auto facing = glm::rotate (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.5f, 0.5f, 0.0f)), glm::radians (90.0f), glm::vec3 (1, 0, 0));
    auto& surface = makeStage (&resources.resources->getPlane(), facing);
    auto* renderer = qel::dynamicCast<vimor::PBRSurfaceNodeRenderer> (surface.renderer.get());
    ASSERT_NE (renderer, nullptr);
    renderer->side.setValue (vimor::SurfaceSide::both);
    surface.source.set (&makeRedContent(), false);
    const auto pixel = renderCentre (vimor::StageRenderingMode::preview);
    EXPECT_NEAR (pixel[0], 255, 2);
    EXPECT_NEAR (pixel[1], 0, 2);
    EXPECT_NEAR (pixel[2], 0, 2);
    EXPECT_NEAR (pixel[3], 255, 2);
}

TEST_F (StageRenderingGLTest, SimulationLightsTheSurfaceWithTheStagesDefaultLight)
{
    auto& surface = makeStage();
    ASSERT_NE (qel::dynamicCast<vimor::PBRSurfaceNodeRenderer> (surface.renderer.get()), nullptr) << "the plugin's default renderer";
    lookFromAbove = true;
    // A new renderer: white, non-metallic, roughness 0.04, on the plane's normal +z; the stage's
    // default light travels along (-0.2, -0.3, -0.4).
    const pbrreference::Vec3 normal (0.0, 0.0, 1.0);
    const auto want = pbrreference::computePBR (centreWorldPosition(), normal, pbrreference::Vec3 (eye()), {},
                                                { pbrreference::defaultLightRay ({ -0.2, -0.3, -0.4 }, normal) });
    const auto pixel = renderCentre (vimor::StageRenderingMode::simulation);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR (pixel[(size_t) c], std::clamp (want[c], 0.0, 1.0) * 255.0, 2.0) << c;
    EXPECT_NEAR (pixel[3], 255, 1);
}

TEST_F (StageRenderingGLTest, AnLedScreenLightsTheSurfaceWithItsTexturePremultiplied)
{
    // The surface light adds the albedo times the emitted colour, whatever the view.
    makeStage();
    auto* screen = stagetest::make<EmittingLedScreen> ("EmittingLedScreen");
    screen->emitted.color.setRGBA (0.0, 1.0, 0.0, 0.5);
    root->as<vimor::RootStageNode>()->elements.append (screen, false);
    const auto pixel = renderCentre (vimor::StageRenderingMode::simulation);
    EXPECT_NEAR (pixel[0], 0, 2);
    EXPECT_NEAR (pixel[1], 128, 3);
    EXPECT_NEAR (pixel[2], 0, 2);
}

TEST_F (StageRenderingGLTest, ASurfaceOnBothSidesDrawsBackFacesFirstThenFrontFaces)
{
    CullRecordingTriangles triangles;
    triangles.addReference();
    auto& surface = makeStage (&triangles);
    surface.source.set (&makeRedContent(), false);
    auto* renderer = qel::dynamicCast<vimor::PBRSurfaceNodeRenderer> (surface.renderer.get());
    ASSERT_NE (renderer, nullptr);
    renderer->side.setValue (vimor::SurfaceSide::both);

    struct Case
    {
        const char* name;
        vimor::StageRenderingMode::Value mode;
        bool depthOnly;
    };
    for (auto c : { Case { "depth", vimor::StageRenderingMode::simulation, true }, Case { "preview", vimor::StageRenderingMode::preview, false },
                    Case { "simulation", vimor::StageRenderingMode::simulation, false } })
    {
        triangles.culled.clear();
        renderCentre (c.mode, c.depthOnly);
        EXPECT_EQ (triangles.culled, "front back ") << c.name;
    }
    root.reset();
    triangles.releaseReference (false);
}

} // namespace stageRenderingGLTest
