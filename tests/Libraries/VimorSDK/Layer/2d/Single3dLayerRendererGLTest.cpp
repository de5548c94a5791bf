// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The 3D layer renderer: the plane's size and place, what it pushes on the renderer, and the
// read-back of a plane drawn through a pure 3D pass on Mesa.
#include "CompoTestSupport.h"

#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Single3dLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"

#include <glm/gtc/matrix_transform.hpp>

namespace single3dLayerRendererGLTest
{
using compoTestSupport::make;

/** Records the fragment modifiers pushed on it and their thresholds. */
class RecordingRenderer : public vimor::DummyGraphicsRenderer
{
public:
    void pushFragmentModifier (vimor::FragmentModifier* modifier) override
    {
        // The threshold is copied at the push, so a later change of the modifier doesn't alter the
        // record. The depth counts modifiers of every kind, which lets an unbalanced push of
        // another kind show up too.
        if (auto* alpha = dynamic_cast<vimor::AlphaTestFragmentModifier*> (modifier))
            thresholds.push_back (alpha->threshold.getValue());
        ++depth;
    }
    void popFragmentModifier() override { --depth; }
    std::vector<double> thresholds;
    int depth = 0;
};

class Single3dLayerRendererGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        compoTestSupport::ensureCompoLibraries();
    }
    static void TearDownTestSuite() { compoTestSupport::unloadCompoLibraries(); }

    void SetUp() override
    {
        renderertest::RendererGLTest::SetUp();
        renderer3d = make<vimor::Single3dLayerRenderer> ("Single3dLayerRenderer");
        ASSERT_NE (renderer3d, nullptr);
        // The fixture holds its own reference from here until TearDown. A new renderer is made for
        // each test, so thresholds, anchors and depth flags set by one test don't reach the next.
        renderer3d->addReference();
        canvas.pixels = glm::vec2 (1920.0f, 1080.0f);
        texture.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    }
    void TearDown() override
    {
        renderer3d->releaseReference();
        renderertest::RendererGLTest::TearDown();
    }

    // The result points at the fixture's texture and canvas, so changes to their values between
    // draws are seen by the next render.
    vimor::LayerModifierInput input() { return { &texture, nullptr, &canvas }; }

    vimor::Single3dLayerRenderer* renderer3d = nullptr;
    vimortest::TestCanvas canvas;
    vimor::UniformTexture texture;
};

TEST_F (Single3dLayerRendererGLTest, AFullHdLayerAtTheDefaultPitchIsAPlaneOf19By11MetresCentredOnThePlacement)
{
    // Nothing in the fixture sets a placement; it has to come from the class's declared default.
    ASSERT_NE (renderer3d->placement.get(), nullptr) << "the declared placement";
    EXPECT_EQ (renderer3d->pitch.getWidth(), 10.0);
    const auto world = renderer3d->getWorldMatrix ({ 1920.0f, 1080.0f });
    // The plane's own coordinates run from -0.5 to 0.5 in u and v, with its middle at 0. The world
    // matrix alone gives it size and place: 1920 pixels at a pitch of 10 thousandths make 19.2,
    // and 1080 make 10.8.
    const auto at = [&world] (float u, float v) { return glm::vec3 (world * glm::vec4 (u, 0.0f, v, 1.0f)); };
    const auto centre = at (0.0f, 0.0f);
    EXPECT_LT (glm::length (centre), 1e-5f);
    EXPECT_NEAR (glm::length (at (0.5f, 0.0f) - at (-0.5f, 0.0f)), 19.2f, 1e-4f);
    EXPECT_NEAR (glm::length (at (0.0f, 0.5f) - at (0.0f, -0.5f)), 10.8f, 1e-4f);
    // The default placement stands the plane up: it spans x and y.
    EXPECT_NEAR (std::abs ((at (0.5f, 0.5f) - at (-0.5f, -0.5f)).z), 0.0f, 1e-4f);

    // With the anchor at 0, 0 the corner (-0.5, -0.5) takes the place at the origin that the
    // centre had before.
    renderer3d->anchor.x.setValue (0.0);
    renderer3d->anchor.y.setValue (0.0);
    const auto moved = renderer3d->getWorldMatrix ({ 1920.0f, 1080.0f });
    EXPECT_LT (glm::length (glm::vec3 (moved * glm::vec4 (-0.5f, 0.0f, -0.5f, 1.0f))), 1e-4f) << "the first corner is at the origin";

    // Without a placement there is no plane to measure, and the bounds must equal BoundingBox2d
    // (true). This comes last because the steps above need the placement.
    renderer3d->placement.set (nullptr, true);
    EXPECT_EQ (renderer3d->getBounds (vimor::BoundingBox2d()), vimor::BoundingBox2d (true));
}

TEST_F (Single3dLayerRendererGLTest, TheAlphaTestIsPushedOnlyAboveZeroAndClampedToOne)
{
    RecordingRenderer recording;
    const vimor::Pure3dLayerInterpreter pass (false, true);
    // A threshold of 0 must push no alpha test at all, rather than one with the value 0.
    renderer3d->depthBuffer.alphaThreshold.setValue (0.0);
    renderer3d->render (recording, input(), 1.0, pass);
    EXPECT_TRUE (recording.thresholds.empty());
    renderer3d->depthBuffer.alphaThreshold.setValue (1.5);
    renderer3d->render (recording, input(), 1.0, pass);
    // The single entry comes from the second render: 1.5 is clamped to 1.0 when pushed, and the
    // first render added nothing.
    EXPECT_EQ (recording.thresholds, std::vector<double> ({ 1.0 }));
    // The depth is summed over both renders, so this also covers modifiers pushed while the
    // threshold was 0.
    EXPECT_EQ (recording.depth, 0) << "popped again";

    // A pass without 3D content draws nothing and pushes nothing.
    const vimor::CompoLayerInterpreter flat (nullptr, true);
    EXPECT_TRUE (renderer3d->isRenderedBy (flat));
    // The same kind of pass as flat, except that it declines 3D drawing, so the refusal below
    // follows from drawsLayersIn3d() alone.
    struct Flat : vimor::CompoLayerInterpreter
    {
        Flat() : CompoLayerInterpreter (nullptr, true) {}
        bool drawsLayersIn3d() const override { return false; }
    } no3d;
    EXPECT_FALSE (renderer3d->render (recording, input(), 1.0, no3d));
    // The threshold is still 1.5 here, so a pass that pushed before refusing would have left a
    // second entry.
    EXPECT_EQ (recording.thresholds.size(), 1u);
    EXPECT_TRUE (renderer3d->writesDepth());
    // Test and write are both switched off before writesDepth() is expected to be false; with the
    // settings left as created it was true.
    renderer3d->depthBuffer.test.setValue (false);
    renderer3d->depthBuffer.write.setValue (false);
    EXPECT_FALSE (renderer3d->writesDepth());
}

TEST_F (Single3dLayerRendererGLTest, APure3dPassCoversTheProjectedRectangle)
{
    constexpr int size = 16;
    auto& renderer = beginTarget (false, size, size);
    // An orthographic view twice as wide and high as the plane: it covers the middle half.
    // As cameras do: the renderer's window matrix follows the projection.
    renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-19.2f, 19.2f, -10.8f, 10.8f, -10.0f, 10.0f), glm::mat4 (1.0f),
                        nullptr);
    const vimor::Pure3dLayerInterpreter pass (false, true);
    EXPECT_TRUE (renderer3d->render (renderer, input(), 1.0, pass));
    struct Probe
    {
        int x, y;
        bool covered;
    };
    // The plane is 19.2 of the view's 38.4 wide, so it covers pixels 4 to 11 of 16, and likewise
    // in height. The probes keep clear of those edges, where rounding could decide: 5 and 10 lie
    // inside, 2 and 13 outside.
    for (const auto& probe : { Probe { 8, 8, true }, Probe { 5, 5, true }, Probe { 10, 10, true }, Probe { 2, 8, false }, Probe { 13, 8, false },
                               Probe { 8, 2, false }, Probe { 8, 13, false } })
    {
        const auto p = readPixel (probe.x, probe.y);
        EXPECT_EQ (p[0], probe.covered ? 255 : 0) << probe.x << ", " << probe.y;
        EXPECT_EQ (p[3], probe.covered ? 255 : 0) << probe.x << ", " << probe.y;
    }
    target->finishRender (1);
}

TEST_F (Single3dLayerRendererGLTest, AThresholdChangedBetweenDrawsDecidesWhetherThePlaneIsKept)
{
    // The default threshold is a literal of the program; any other one a uniform that must follow
    // each change, and a return to the default must not keep the last one.
    texture.color.setRGBA (1.0, 0.0, 0.0, 0.3);
    const vimor::Pure3dLayerInterpreter pass (false, true);
    // The texture's alpha is 0.3, so the plane is kept at 0.01 and 0.2 and dropped at 0.5, 0.6 and
    // 0.4. Going back to 0.01 straight after 0.6 would fail if the old uniform value were still
    // used.
    for (const double threshold : { 0.01, 0.5, 0.2, 0.6, 0.01, 0.4 })
    {
        renderer3d->depthBuffer.alphaThreshold.setValue (threshold);
        auto& renderer = beginTarget (false, 4, 4);
        // This view is exactly as large as the plane, so pixel (2, 2) is always inside it and the
        // alpha test alone decides whether it is drawn.
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-9.6f, 9.6f, -5.4f, 5.4f, -10.0f, 10.0f), glm::mat4 (1.0f),
                            nullptr);
        EXPECT_TRUE (renderer3d->render (renderer, input(), 1.0, pass));
        EXPECT_EQ (readPixel (2, 2)[3] != 0, threshold < 0.3) << threshold;
        target->finishRender (1);
    }
}

} // namespace single3dLayerRendererGLTest
