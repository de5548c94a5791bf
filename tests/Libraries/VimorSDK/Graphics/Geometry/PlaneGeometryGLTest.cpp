// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The parametric plane drawn through the concrete renderer on Mesa, pixels read back.
#include "../Renderer/RendererGLTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <map>

namespace planeGeometryGLTest
{
class PlaneGeometryGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }

    /** The plane turned to face +z and moved over the unit square, which covers the target (a
        window matrix: outside a camera the model matrix does not move what is drawn). */
    static glm::mat4 facing()
    {
        return glm::rotate (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.5f, 0.5f, 0.0f)), glm::radians (90.0f), glm::vec3 (1, 0, 0));
    }

    /** The pixels of the size × size target that are not transparent. */
    int countLit (int size)
    {
        int lit = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                lit += readPixel (x, y)[3] != 0 ? 1 : 0;
        return lit;
    }
};

TEST_F (PlaneGeometryGLTest, APlaneNothingHasQueriedYetDrawsAtItsFirstRender)
{
    // One side is culled, the other covers the target; both sides cover it too.
    for (int precision : { 1, 10 })
    {
        vimortest::Held held (new vimor::PlaneGeometry());
        auto& plane = *held.as<vimor::PlaneGeometry>();
        plane.precision.setPrecision (precision, precision, false);
        std::map<int, int> lit;
        for (auto side : { vimor::SurfaceSide::front, vimor::SurfaceSide::back, vimor::SurfaceSide::both })
        {
            auto& renderer = beginTarget (false, 8, 8);
            renderer.pushWindowMatrix (facing());
            ASSERT_TRUE (renderer.setUniformColorShader ({ 1, 1, 1, 1 }, nullptr));
            EXPECT_TRUE (plane.renderTriangles (renderer, side)) << precision;
            renderer.endFragmentColorShader();
            renderer.popWindowMatrix();
            lit[side] = countLit (8);
            target->finishRender (1);
        }
        EXPECT_EQ (lit[vimor::SurfaceSide::both], 64) << precision;
        EXPECT_EQ (lit[vimor::SurfaceSide::front] + lit[vimor::SurfaceSide::back], 64)
            << "precision " << precision << ": front " << lit[vimor::SurfaceSide::front] << ", back " << lit[vimor::SurfaceSide::back];
        EXPECT_EQ (plane.getNumTriangles(), 2u * (std::uint64_t) (precision * precision));
    }
}

TEST_F (PlaneGeometryGLTest, TheUVLayoutModifierLaysTheLinesOverTheTextureSquare)
{
    // Edge-on as it lies, the plane shows its lines only once they are moved to their texture
    // coordinates: the grid lines at u and v of 0, 1/3, 2/3 and 1.
    vimortest::Held held (new vimor::PlaneGeometry());
    auto& plane = *held.as<vimor::PlaneGeometry>();
    plane.precision.setPrecision (3, 3, false);
    auto& renderer = beginTarget (false, 8, 8);
    renderer.pushVertexModifier (&resources.resources->getRenderToUVVertexModifier());
    ASSERT_TRUE (renderer.setUniformColorShader ({ 1, 1, 1, 1 }, nullptr));
    EXPECT_TRUE (plane.render (renderer, vimor::GeometryProperty::lines, 1));
    renderer.endFragmentColorShader();
    renderer.popVertexModifier();
    EXPECT_EQ (readPixel (4, 2)[3], 255) << "a line of constant v";
    EXPECT_EQ (readPixel (2, 4)[3], 255) << "a line of constant u";
    EXPECT_EQ (readPixel (4, 4)[3], 0) << "between lines";
    target->finishRender (1);
}

} // namespace planeGeometryGLTest
