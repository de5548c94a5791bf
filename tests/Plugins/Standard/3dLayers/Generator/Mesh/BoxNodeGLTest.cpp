// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A box node on Mesa: seen in perspective from a corner, it covers the pixels bounded by the
// projections of its eight corners.
#include "../../_3dLayersTestSupport.h"

#include "../../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxNodeGenerator.h"

#include <algorithm>
#include <array>

namespace boxNodeGLTest
{
using layer3dtest::Held;

// Draws one box node into a 64 by 48 target and compares the outline found in the pixels with one
// computed on the CPU. The drawing and the projecting helper share the same projection and view,
// so both describe one picture. For each of two sizes the test draws the node, projects its eight
// corners and compares the bounds to within a pixel.
class BoxNodeGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the inherited one of the same name, so the OpenGL set-up has
        // to be called here.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        _3dLayersTestSupport::ensure3dLayersLibrary();
    }

    static constexpr int width = 64, height = 48;

    static glm::mat4 projection() { return glm::perspective (glm::radians (40.0f), (float) width / (float) height, 0.1f, 20.0f); }
    static glm::mat4 view() { return glm::lookAt (glm::vec3 (1.2f, 1.0f, 1.5f), glm::vec3 (0.05f, 0.0f, 0.0f), glm::vec3 (0.0f, 1.0f, 0.0f)); }

    /** The covered pixels' bounds (x low, x high, y low, y high) and count after drawing node. */
    std::array<int, 5> draw (vimor::Renderable& renderable)
    {
        auto& renderer = beginTarget (false, width, height);
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projection(), view(), nullptr);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        renderable.render (renderer, pass);
        // The low bounds start past the last pixel and the high ones before the first, so the
        // first covered pixel replaces all four. With nothing drawn they stay 64, -1, 48, -1 with
        // a count of 0, which the caller must rule out first.
        std::array<int, 5> found { width, -1, height, -1, 0 };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (readPixel (x, y)[3] > 128)
                    found = { std::min (found[0], x), std::max (found[1], x), std::min (found[2], y), std::max (found[3], y), found[4] + 1 };
        target->finishRender (1);
        return found;
    }

    /** The pixel position a world point projects to. */
    static glm::vec2 pixelOf (const glm::vec3& p)
    {
        const glm::vec4 clip = projection() * view() * glm::vec4 (p, 1.0f);
        // Dividing by w gives -1 to 1 across the view, mapped here to 0 to 64 and 0 to 48. The
        // result is a continuous position, not a pixel index.
        return { (clip.x / clip.w + 1.0f) * 0.5f * width, (clip.y / clip.w + 1.0f) * 0.5f * height };
    }
};

TEST_F (BoxNodeGLTest, ABoxCoversThePixelsBoundedByItsProjectedCorners)
{
    Held<vimor::Node> node ("Node");
    auto* box = scenetest::make<vimor::BoxNodeGenerator> ("BoxNodeGenerator");
    ASSERT_NE (box, nullptr);
    node->generator.set (box, true);
    node->renderer.set (scenetest::make<vimor::NodeUser> ("FlatNodeRenderer"), true);
    dynamic_cast<vimor::PositionOrientation3dPlacement*> (node->getPlacement())->position.setValue (0.05, 0.0, 0.0);

    for (const glm::vec3 size : { glm::vec3 (0.4f, 0.3f, 0.5f), glm::vec3 (0.2f, 0.6f, 0.3f) })
    {
        box->size.setSize (size.x, size.y, size.z);
        box->updateMatrix();
        const auto found = draw (*node);
        ASSERT_GT (found[4], 0) << "nothing drawn";
        glm::vec2 lo (1e9f), hi (-1e9f);
        for (int corner = 0; corner < 8; ++corner)
        {
            // Each bit of corner picks the sign on one axis: corner 5 has bits 1 and 4 set and
            // gives (0.5, -0.5, 0.5).
            const glm::vec3 p (corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
            const auto pixel = pixelOf (glm::vec3 (0.05f, 0.0f, 0.0f) + p * size);
            lo = glm::min (lo, pixel);
            hi = glm::max (hi, pixel);
        }
        EXPECT_NEAR (found[0], lo.x, 1.0f) << size.x;
        // The last covered pixel x extends to x + 1, hence the added one before comparing with a
        // projected edge.
        EXPECT_NEAR (found[1] + 1, hi.x, 1.0f) << size.x;
        EXPECT_NEAR (found[2], lo.y, 1.0f) << size.x;
        EXPECT_NEAR (found[3] + 1, hi.y, 1.0f) << size.x;
    }
}

} // namespace boxNodeGLTest
