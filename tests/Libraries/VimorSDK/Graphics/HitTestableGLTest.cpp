// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Bounding boxes drawn through the concrete renderer on Mesa, whole or corners only, read back.
#include "Renderer/RendererGLTestSupport.h"

#include "Libraries/VimorSDK/Graphics/HitTestable.h"

namespace hitTestableGLTest
{
/** An object with a fixed bounding box. */
struct Boxed : vimor::HitTestable
{
    explicit Boxed (const vimor::BoundingBox3d& b) : box (b) {}
    bool hasBoundingBox() override { return true; }
    vimor::BoundingBox3d getBoundingBox() override { return box; }
    vimor::BoundingBox3d box;
};

class HitTestableGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }

    static constexpr int size = 40;

    /** Whether the pixel holds the drawn white (not the transparent clear colour). */
    bool lit (int x, int y)
    {
        const auto pixel = readPixel (x, y);
        return pixel[0] > 127 && pixel[3] > 127;
    }
};

TEST_F (HitTestableGLTest, CornersOnlyLightTheTicksAtTheEdgeEndsAndLeaveTheMiddlesDark)
{
    // The box seen along z on a 40 × 40 target: its edges run along the centres of the pixel
    // rows and columns 4 and 35, so each front edge is 31 pixels long and a tick of 15 % covers
    // about 4.6 pixels from each corner.
    //
    //    4    9        30   35
    //  4 +----.  . . .  .----+
    //    |                   |
    //  9 .                   .
    //
    //    .    middles dark   .
    //
    // 30 .                   .
    //    |                   |
    // 35 +----.  . . .  .----+
    const float low = 4.5f / size, high = 35.5f / size;
    Boxed object ({ { low, low, 0.0f }, { high, high, 0.5f } });
    struct Probe
    {
        const char* where;
        int x, y;
        bool litWhole, litCornersOnly;
    };
    const Probe probes[] = {
        { "corner", 4, 4, true, true },
        { "tick along a row", 7, 4, true, true },
        { "tick along a column", 35, 32, true, true },
        { "end of a tick", 8, 35, true, true },
        { "past a tick", 11, 4, true, false },
        { "middle of the first row", 20, 4, true, false },
        { "middle of the last row", 20, 35, true, false },
        { "middle of the first column", 4, 20, true, false },
        { "middle of the last column", 35, 20, true, false },
        { "inside the box", 20, 20, false, false },
        { "outside the box", 1, 1, false, false },
    };
    for (const bool cornersOnly : { false, true })
    {
        auto& renderer = beginTarget (false, size, size);
        object.renderBoundingBox (renderer, { 1.0f, 1.0f, 1.0f, 1.0f }, cornersOnly);
        for (const auto& p : probes)
            EXPECT_EQ (lit (p.x, p.y), cornersOnly ? p.litCornersOnly : p.litWhole) << p.where << (cornersOnly ? ", corners only" : ", whole edges");
        target->finishRender (1);
    }
}

} // namespace hitTestableGLTest
