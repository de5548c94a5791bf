// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Surfaces drawing a texture through their own texture coordinates on Mesa, read back pixel by pixel.
#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "StageTestSupport.h"

#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SphereGeometry.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <map>
#include <set>

namespace surfaceMappingGLTest
{
using Pixel = std::array<std::uint8_t, 4>;

class SurfaceMappingGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        stagetest::ensureStageLibrary();
    }
    static void TearDownTestSuite() { stagetest::unloadStageLibrary(); }

    /** Gives surface a generator of geometry, and a node renderer on side. */
    static void equip (vimor::Surface& surface, vimor::Geometry* geometry, vimor::SurfaceSide::Value side)
    {
        auto* generator = stagetest::make<stagetest::TestGeometryGenerator> ("TestGeometryGenerator");
        generator->setGeometry (geometry);
        surface.setGeometry (generator);
        auto* user = stagetest::make<stagetest::TestSurfaceNodeRenderer> ("SurfaceNodeRenderer");
        user->side.setValue (side);
        surface.setRenderer (user);
    }

    /** Draws surface with texture under matrix on a cleared size × size target; every pixel, row by
        row from the first row read. */
    std::vector<Pixel> drawMapped (vimor::Surface& surface, vimor::Texture* texture, const glm::mat4& matrix, int size, bool* result = nullptr)
    {
        auto& renderer = beginTarget (false, size, size);
        const bool drawn = surface.renderWithMapping (renderer, texture, matrix);
        if (result != nullptr)
            *result = drawn;
        std::vector<Pixel> pixels;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                pixels.push_back (readPixel (x, y));
        target->finishRender (1);
        return pixels;
    }
};

TEST_F (SurfaceMappingGLTest, TheTextureLiesOnTheGeometryByItsTextureCoordinatesUnderTheWorldMatrixThenTheGivenOne)
{
    // A UV ramp mapped through the surface shows, pixel for pixel, what the standard texture
    // shader shows on the same geometry's texture coordinates.
    layer3dtest::Held<vimor::SphereGeometry> sphere ("SphereGeometry");
    layer3dtest::Held<vimor::UVTexture> uv ("UVTexture");
    ASSERT_NE (sphere.get(), nullptr);
    sphere->ensureGenerated();
    layer3dtest::Held<vimor::Surface> surface ("Surface");
    equip (*surface, sphere.get(), vimor::SurfaceSide::front);
    // World first: a world scale about the origin, then the given move onto the target's centre.
    surface->worldMatrix.setMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (0.4f)));
    const glm::mat4 matrix = glm::translate (glm::mat4 (1.0f), { 1.25f, 1.25f, 0.0f });
    bool drawn = false;
    const auto mapped = drawMapped (*surface, uv.get(), matrix, 8, &drawn);
    EXPECT_TRUE (drawn);

    auto& renderer = beginTarget (false, 8, 8);
    renderer.pushModelMatrix (glm::translate (glm::mat4 (1.0f), { 0.5f, 0.5f, 0.0f }) * glm::scale (glm::mat4 (1.0f), glm::vec3 (0.4f)));
    surface->renderWithShader (renderer, renderer.getStandardResources()->getTextureShader (uv.get(), 1.0f));
    renderer.popModelMatrix();
    std::vector<Pixel> expected;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            expected.push_back (readPixel (x, y));
    target->finishRender (1);

    int covered = 0;
    std::set<std::uint8_t> reds;
    for (size_t i = 0; i < mapped.size(); ++i)
    {
        EXPECT_EQ (mapped[i], expected[i]) << "pixel " << i;
        if (mapped[i][3] == 255)
        {
            ++covered;
            reds.insert (mapped[i][0]);
            EXPECT_EQ (mapped[i][2], 255) << "the ramp's blue";
        }
    }
    EXPECT_GT (covered, 8) << "the sphere covers the centre";
    EXPECT_GT (reds.size(), 2u) << "u varies over the sphere";
}

TEST_F (SurfaceMappingGLTest, WithBothSidesTheFrontFacesAreDrawnOverTheBackFaces)
{
    // Without depth buffer the last face drawn at a pixel stays: where a sphere's near and far
    // halves overlap, both sides show what the front side alone shows, not what the back shows.
    layer3dtest::Held<vimor::SphereGeometry> sphere ("SphereGeometry");
    layer3dtest::Held<vimor::UVTexture> uv ("UVTexture");
    ASSERT_NE (sphere.get(), nullptr);
    sphere->ensureGenerated();
    const glm::mat4 matrix = glm::scale (glm::translate (glm::mat4 (1.0f), { 0.5f, 0.5f, 0.0f }), glm::vec3 (0.4f));
    std::map<vimor::SurfaceSide::Value, Pixel> shown;
    for (const auto side : { vimor::SurfaceSide::front, vimor::SurfaceSide::back, vimor::SurfaceSide::both })
    {
        layer3dtest::Held<vimor::Surface> surface ("Surface");
        equip (*surface, sphere.get(), side);
        shown[side] = drawMapped (*surface, uv.get(), matrix, 8)[(size_t) (4 * 8 + 3)];
        EXPECT_EQ (shown[side][3], 255) << side;
    }
    EXPECT_NE (shown[vimor::SurfaceSide::front], shown[vimor::SurfaceSide::back]);
    EXPECT_EQ (shown[vimor::SurfaceSide::both], shown[vimor::SurfaceSide::front]);
}

TEST_F (SurfaceMappingGLTest, WithoutGeometryNothingIsDrawn)
{
    layer3dtest::Held<vimor::Surface> surface ("Surface");
    layer3dtest::Held<vimor::UVTexture> uv ("UVTexture");
    bool drawn = true;
    for (const auto& pixel : drawMapped (*surface, uv.get(), glm::mat4 (1.0f), 4, &drawn))
        EXPECT_EQ (pixel, (Pixel { 0, 0, 0, 0 }));
    EXPECT_FALSE (drawn);
}

} // namespace surfaceMappingGLTest
