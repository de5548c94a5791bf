// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The spherical camera on Mesa inside a box of six coloured walls with a white marker: the cube
// map samples back as the scene around the camera, the panorama shows the marker where its
// direction falls, faces that are off are neither drawn nor cleared, and the renderer's state
// comes back as it was.
#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../../../Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "MappingCamerasTestSupport.h"

#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Plugins/Standard/3dLayers/Mapping/SphericalCamera.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace sphericalCameraGLTest
{
using mappingCamerasTestSupport::Quad;

/** The walls' colours, +X, -X, +Y, -Y, +Z, -Z. */
const glm::vec4 wallColours[] = { { 1, 0, 0, 1 }, { 0, 1, 0, 1 }, { 0, 0, 1, 1 }, { 1, 1, 0, 1 }, { 1, 0, 1, 1 }, { 0, 1, 1, 1 } };

/** The walls of a box of side 10 about the origin, coloured by face. */
std::vector<Quad> walls (const glm::vec4 (&colours)[6])
{
    std::vector<Quad> quads;
    for (int face = 0; face < 6; ++face)
    {
        const int axis = face / 2;
        glm::vec3 centre (0.0f), a (0.0f), b (0.0f);
        centre[axis] = face % 2 == 0 ? 5.0f : -5.0f;
        a[(axis + 1) % 3] = 10.0f;
        b[(axis + 2) % 3] = 10.0f;
        quads.push_back ({ centre - 0.5f * (a + b), a, b, colours[face] });
    }
    return quads;
}

std::array<int, 4> bytes (glm::vec4 c)
{
    return { (int) std::lround (c.r * 255), (int) std::lround (c.g * 255), (int) std::lround (c.b * 255), (int) std::lround (c.a * 255) };
}

class SphericalCameraGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        mappingCamerasTestSupport::ensureMappingCameraClasses();
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE (camera.get(), nullptr);
        scene.quads = walls (wallColours);
        scene.within = camera->Camera::getWorldMatrix();
    }

    void TearDown() override
    {
        if (camera.get() != nullptr)
            camera->getFaceRenderer().release();
        RendererGLTest::TearDown();
    }

    /** The camera's render over a width × height target; the target's pixels, top row first. */
    std::vector<std::array<int, 4>> render (int width, int height)
    {
        auto& renderer = beginTarget (false, width, height);
        camera->renderScene (scene, renderer, pass);
        auto pixels = mappingCamerasTestSupport::readTarget (*functions, width, height);
        target->finishRender (1);
        return pixels;
    }

    /** The cube map's colour along direction, read through its directional map. */
    std::array<int, 4> sample (glm::vec3 direction)
    {
        mappingCamerasTestSupport::ProbeMapTexture probe;
        probe.map.set (&camera->getFaceRenderer().getPublishedColorDirectionalMap(), false);
        probe.direction.setValue (direction.x, direction.y, direction.z, false);
        auto& renderer = beginTarget (false, 1, 1);
        renderer.renderTexture (&probe, 1.0f);
        auto pixel = mappingCamerasTestSupport::readTarget (*functions, 1, 1).at (0);
        target->finishRender (1);
        probe.map.set (nullptr, false);
        return pixel;
    }

    layer3dtest::Held<vimor::SphericalCamera> camera { "SphericalCamera" };
    mappingCamerasTestSupport::QuadsScene scene;
    const vimor::Pure3dLayerInterpreter pass { false, false };
};

TEST_F (SphericalCameraGLTest, TheCubeMapSamplesBackAsTheSceneAroundTheCamera)
{
    camera->cubeMapResolution.setValue (64);
    camera->unwrapMode.set (nullptr, true);
    render (8, 8);
    EXPECT_EQ (scene.renders, 6);

    // The 26 directions towards the faces, edges and corners of a cube, nudged by unequal
    // amounts so that one wall is clearly the nearest along each.
    const glm::vec3 nudge (0.45f, 0.25f, 0.05f);
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z)
            {
                if (x == 0 && y == 0 && z == 0)
                    continue;
                const auto d = glm::vec3 (x, y, z) + glm::vec3 (x == 0 ? 0.0f : x * nudge.x, y == 0 ? 0.0f : y * nudge.y, z == 0 ? 0.0f : z * nudge.z);
                const auto a = glm::abs (d);
                const int axis = a.x >= a.y && a.x >= a.z ? 0 : a.y >= a.z ? 1
                                                                           : 2;
                const int face = axis * 2 + (d[axis] > 0.0f ? 0 : 1);
                EXPECT_EQ (sample (d), bytes (wallColours[face])) << "direction (" << x << ", " << y << ", " << z << ")";
            }
}

TEST_F (SphericalCameraGLTest, ThePanoramaShowsTheMarkerWhereItsDirectionFalls)
{
    constexpr int width = 256, height = 128;
    camera->cubeMapResolution.setValue (128);
    const auto direction = glm::normalize (glm::vec3 (0.6f, 0.35f, -1.0f));
    scene.quads.push_back (mappingCamerasTestSupport::facingQuad (direction * 4.0f, 0.6f, { 1, 1, 1, 1 }));
    const auto pixels = render (width, height);

    glm::dvec2 sum (0.0);
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (const auto& p = pixels[(size_t) (y * width + x)]; p[0] > 200 && p[1] > 200 && p[2] > 200)
            {
                sum += glm::dvec2 (x + 0.5, y + 0.5);
                ++count;
            }
    ASSERT_GT (count, 4) << "marker not found";
    // Inverse of the panorama's mapping: u from the direction's longitude, v from its latitude.
    const double u = std::atan2 ((double) direction.x, (double) direction.z) / (2.0 * glm::pi<double>());
    const glm::dvec2 expected ((1.0 - (u < 0.0 ? u + 1.0 : u)) * width, std::acos ((double) direction.y) / glm::pi<double>() * height);
    const auto centroid = sum / (double) count;
    EXPECT_NEAR (centroid.x, expected.x, 1.0);
    EXPECT_NEAR (centroid.y, expected.y, 1.0);

    // The walls around it: straight ahead (the centre) is the -Z wall, straight up the +Y one.
    EXPECT_EQ (pixels[(size_t) (height / 2 * width + width / 2)], bytes (wallColours[5]));
    EXPECT_EQ (pixels[(size_t) (1 * width + 10)], bytes (wallColours[2]));
}

TEST_F (SphericalCameraGLTest, OnlyTheFacesSwitchedOnAreRenderedAndTheOthersKeepTheirContent)
{
    camera->cubeMapResolution.setValue (32);
    camera->unwrapMode.set (nullptr, true);
    render (4, 4);

    const glm::vec4 grey (0.5f, 0.5f, 0.5f, 1.0f);
    const glm::vec4 greys[] = { grey, grey, grey, grey, grey, grey };
    scene.quads = walls (greys);
    scene.renders = 0;
    scene.views.clear();
    for (int face = 0; face < 6; ++face)
        camera->renderedFaces.getFace (face).setValue (face == graphics::CubeFace::positiveY);
    render (4, 4);
    ASSERT_EQ (scene.renders, 1);
    const auto forward = glm::vec3 (glm::inverse (scene.views[0]) * glm::vec4 (0, 0, -1, 0));
    EXPECT_LT (glm::length (forward - glm::vec3 (0, 1, 0)), 1e-5f) << "the one view looks along +y";

    EXPECT_EQ (sample ({ 0, 1, 0 }), bytes (grey));
    EXPECT_EQ (sample ({ 0, -1, 0 }), bytes (wallColours[3])) << "-Y kept";
    EXPECT_EQ (sample ({ -1, 0, 0 }), bytes (wallColours[1])) << "-X kept";
}

TEST_F (SphericalCameraGLTest, AFirstRenderWithoutTheFirstFaceFillsTheFaceItLooksAt)
{
    // The cube target is made on this render, with face 0 off: the one view must still land in
    // the -Y face, not in the face the target happens to start on.
    camera->cubeMapResolution.setValue (32);
    camera->unwrapMode.set (nullptr, true);
    for (int face = 0; face < 6; ++face)
        camera->renderedFaces.getFace (face).setValue (face == graphics::CubeFace::negativeY);
    render (4, 4);
    ASSERT_EQ (scene.renders, 1);
    EXPECT_EQ (sample ({ 0, -1, 0 }), bytes (wallColours[3]));
    EXPECT_EQ (sample ({ 1, 0, 0 }), (std::array<int, 4> { 0, 0, 0, 0 })) << "+X never rendered";
}

TEST_F (SphericalCameraGLTest, TheRendererComesBackAsItWas)
{
    camera->cubeMapResolution.setValue (32);
    auto& renderer = beginTarget (false, 8, 4);
    const auto projection = glm::scale (glm::mat4 (1.0f), { 2.0f, 3.0f, 1.0f });
    const auto view = glm::translate (glm::mat4 (1.0f), { 1.0f, 0.0f, 0.0f });
    renderer.setCamera (projection, view, nullptr);
    auto* frameBufferRenderer = renderer.getFrameBufferRenderer();
    const bool clockwise = renderer.isFrontFaceClockwise();
    camera->renderScene (scene, renderer, pass);
    EXPECT_EQ (renderer.getFrameBufferRenderer(), frameBufferRenderer);
    EXPECT_EQ (renderer.getProjectionMatrix(), projection);
    EXPECT_EQ (renderer.getViewMatrix(), view);
    EXPECT_EQ (renderer.getCamera(), nullptr);
    EXPECT_EQ (renderer.isFrontFaceClockwise(), clockwise);
    EXPECT_EQ (mappingCamerasTestSupport::readTarget (*functions, 8, 4)[0][3], 255) << "the panorama was drawn";
    target->finishRender (1);

    // Without unwrapper the faces are rendered but nothing reaches the target.
    camera->unwrapMode.set (nullptr, true);
    scene.renders = 0;
    for (const auto& pixel : render (8, 4))
        ASSERT_EQ (pixel, (std::array<int, 4> { 0, 0, 0, 0 }));
    EXPECT_EQ (scene.renders, 6);
}

TEST_F (SphericalCameraGLTest, ACubeMapThatCannotBeMadeIsReportedAndNothingIsDrawn)
{
    // Past any cube-map size GL allows; loading would have clamped it.
    camera->cubeMapResolution.setValue (1 << 20);
    for (const auto& pixel : render (8, 4))
        ASSERT_EQ (pixel, (std::array<int, 4> { 0, 0, 0, 0 }));
    EXPECT_TRUE (camera->status.isError());
    camera->cubeMapResolution.setValue (32);
    EXPECT_EQ (render (8, 4)[0][3], 255);
    EXPECT_FALSE (camera->status.isError());
}

} // namespace sphericalCameraGLTest
