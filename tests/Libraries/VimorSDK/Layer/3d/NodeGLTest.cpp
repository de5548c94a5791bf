// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A plane node seen from above on Mesa: it covers the pixels its corners project to.
#include "SceneTestSupport.h"

#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"

#include <algorithm>
#include <array>

namespace nodeGLTest
{
using layer3dtest::Held;

class NodeGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        scenetest::ensureSceneLibrary();
    }
    static void TearDownTestSuite() { scenetest::unloadSceneLibrary(); }

    static constexpr int width = 48, height = 36;

    //    z = -0.15  +-----------------------+
    //               |        +-----+        |   the view from +Y, 0.4 × 0.3 m,
    //               |        |plane|        |   x to the right, -z up
    //               |        +-----+        |
    //    z = 0.15   +-----------------------+
    //             x = -0.2                x = 0.2
    static glm::mat4 projection() { return glm::ortho (-0.2f, 0.2f, -0.15f, 0.15f, 0.1f, 10.0f); }
    static glm::mat4 view() { return glm::lookAt (glm::vec3 (0.0f, 5.0f, 0.0f), glm::vec3 (0.0f), glm::vec3 (0.0f, 0.0f, -1.0f)); }

    /** The covered pixels' bounds (x low, x high, y low, y high) and count after drawing node. */
    std::array<int, 5> draw (vimor::Renderable& renderable)
    {
        auto& renderer = beginTarget (false, width, height);
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projection(), view(), nullptr);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        renderable.render (renderer, pass);
        std::array<int, 5> found { width, -1, height, -1, 0 };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (readPixel (x, y)[3] > 128)
                    found = { std::min (found[0], x), std::max (found[1], x), std::min (found[2], y), std::max (found[3], y), found[4] + 1 };
        target->finishRender (1);
        return found;
    }

    /** The pixel column and row a world point projects to (centres at half pixels). */
    static glm::vec2 pixelOf (const glm::vec3& p)
    {
        const glm::vec4 clip = projection() * view() * glm::vec4 (p, 1.0f);
        return { (clip.x / clip.w + 1.0f) * 0.5f * width, (clip.y / clip.w + 1.0f) * 0.5f * height };
    }
};

TEST_F (NodeGLTest, APlaneNodeCoversThePixelsItsCornersProjectTo)
{
    Held<vimor::Node> node ("Node");
    auto* plane = scenetest::make<vimor::PlaneNodeGenerator> ("PlaneNodeGenerator");
    node->generator.set (plane, true);
    node->renderer.set (scenetest::make<vimor::NodeUser> ("FlatNodeRenderer"), true);
    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (node->getPlacement());
    ASSERT_NE (placement, nullptr);
    placement->position.setValue (0.05, 0.0, 0.0);

    struct Case
    {
        double width, height;
        glm::vec2 anchor;
    };
    for (const auto& c : { Case { 0.2, 0.1, { 0.5f, 0.5f } }, Case { 0.1, 0.2, { 0.0f, 0.5f } } })
    {
        plane->size.setSize (c.width, c.height);
        plane->anchor.setVector (c.anchor);
        plane->updateMatrix();
        const auto found = draw (*node);
        ASSERT_GT (found[4], 0) << "nothing drawn for " << c.width << " × " << c.height;

        // The corners of the anchored plane, moved by the placement.
        const float x0 = 0.05f - c.anchor.x * (float) c.width, x1 = x0 + (float) c.width;
        const float z0 = -c.anchor.y * (float) c.height, z1 = z0 + (float) c.height;
        const glm::vec2 a = pixelOf ({ x0, 0.0f, z0 }), b = pixelOf ({ x1, 0.0f, z1 });
        EXPECT_NEAR (found[0], std::min (a.x, b.x), 1.0f) << c.width;
        EXPECT_NEAR (found[1] + 1, std::max (a.x, b.x), 1.0f) << c.width;
        EXPECT_NEAR (found[2], std::min (a.y, b.y), 1.0f) << c.width;
        EXPECT_NEAR (found[3] + 1, std::max (a.y, b.y), 1.0f) << c.width;
    }

    // A group placed 0.1 m to the left carries the node with it.
    Held<vimor::Group3d> group ("Group3d");
    auto* held = vimor::createNode (scenetest::make<vimor::NodeGenerator> ("PlaneNodeGenerator"), scenetest::make<vimor::NodeUser> ("FlatNodeRenderer"));
    group->renderables.append (held, true);
    dynamic_cast<vimor::PositionOrientation3dPlacement*> (group->getPlacement())->position.setValue (-0.1, 0.0, 0.0);
    auto* generator = held->getGenerator();
    dynamic_cast<vimor::PlaneNodeGenerator*> (generator)->size.setSize (0.1, 0.1);
    generator->updateMatrix();
    const auto found = draw (*group);
    ASSERT_GT (found[4], 0);
    EXPECT_NEAR (found[0], pixelOf ({ -0.15f, 0.0f, 0.0f }).x, 1.0f);
    EXPECT_NEAR (found[1] + 1, pixelOf ({ -0.05f, 0.0f, 0.0f }).x, 1.0f);
}

} // namespace nodeGLTest
