// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A parametric placement drawn on Mesa: a quarter turn on a wide target keeps the content square.
#include "../_2dLayersTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/Placement/Parametric2dPlacement.h"

namespace parametric2dPlacementGLTest
{
// The size is zero, so a placement can only relate target and content through their resolutions.
struct FixedCanvas : vimor::Canvas
{
    explicit FixedCanvas (glm::vec2 r) : resolution (r) {}
    glm::vec2 getSize() const override { return glm::vec2 (0.0f); }
    glm::vec2 getResolution() const override { return resolution; }
    glm::vec2 resolution;
};

class Host : public qel::Object, public vimor::CanvasProvider
{
public:
    // The host becomes the pointer's parent before the placement goes in, because the placement's
    // canvases come from the host: 64 by 36 for the target and 16 by 16 for the content.
    Host() : target ({ 64.0f, 36.0f }), content ({ 16.0f, 16.0f })
    {
        pointer.setParent (this);
        placement = static_cast<vimor::Parametric2dPlacement*> (qel::findClassByName ("Parametric2dPlacement")->createObject (nullptr));
        pointer.set (placement, false);
    }
    ~Host() override { pointer.set (nullptr, false); }
    vimor::Canvas* getCanvasOf (qel::Object*) override { return &target; }
    vimor::Canvas* getCanvasOfDescendant (qel::Object*) override { return &content; }

    FixedCanvas target, content;
    qel::OwnedPointer<vimor::Placement2d> pointer;
    vimor::Parametric2dPlacement* placement = nullptr;
};

class Parametric2dPlacementGLTest : public renderertest::RendererGLTest
{
protected:
    // This hides the base class's static function of the same name, so the GL setup is called
    // explicitly. The library is needed because Host looks up its placement class by name.
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        _2dLayersTestSupport::ensure2dLayersLibrary();
    }
};

TEST_F (Parametric2dPlacementGLTest, AQuarterTurnOnAWideTargetCoversASquare)
{
    Host host;
    host.placement->orientation.setValue (vimor::Placement2dOrientation::rotated90Cw);
    auto& renderer = beginTarget (false, 64, 36);
    ASSERT_TRUE (renderer.setUniformColorShader ({ 1, 1, 1, 1 }, nullptr));
    renderer.renderTransformedUnitQuad (host.placement->getTransform2d());
    renderer.endFragmentColorShader();

    // The bounds start inverted, low at the size and high at -1, so the first covered pixel sets
    // both.
    glm::ivec2 low (64, 36), high (-1, -1);
    int covered = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 64; ++x)
            if (readPixel (x, y)[3] > 128)
            {
                ++covered;
                low = glm::min (low, glm::ivec2 (x, y));
                high = glm::max (high, glm::ivec2 (x, y));
            }
    // The content covers 16 * 16 = 256 pixels, centred: (64 - 16) / 2 = 24 to 39 across and (36 -
    // 16) / 2 = 10 to 25 down, both ends included.
    EXPECT_EQ (covered, 256);
    EXPECT_EQ (low, glm::ivec2 (24, 10));
    EXPECT_EQ (high, glm::ivec2 (39, 25));
    target->finishRender (1);
}

} // namespace parametric2dPlacementGLTest
