// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The default renderer's picture of an 8-point star and a closed cubic path (grey fill, white
// stroke of 10, anti-aliased) on 512 × 512, drawn on Mesa at gamma 1, against cairo filling then
// stroking the same outlines with round joins (ShapeReferences/, see its README.txt).
#include "../Generator/ShapeGeneratorTestSupport.h"
#include "../ShapeTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/CenteredShapeGenerators.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/PathShape.h"
#include "Plugins/Standard/2dLayers/Shape/Renderer/ShapeRenderers.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeGenerator.h"

namespace shapeRendererReferenceGLTest
{
using namespace vimor;
// Width and height of the canvas, the render target and the reference image alike. The pictures
// are compared by index, so all of them have to agree.
constexpr int side = 512;

// A minimal interpreter with constant answers, enough for draw to call the layer's render directly
// without a composition around it.
struct LayersPass : LayerInterpreter
{
    bool drawsSingleLayers() const override { return true; }
    bool isTarget (SceneTarget&) const override { return true; }
    bool renderLayer (GraphicsRenderer&, SingleLayerRenderer&, Texture*, double, DepthMap*) const override { return false; }
    qel::Object* getVideoRasterizer() const override { return nullptr; }
    bool drawsLayersIn3d() const override { return false; }
};

/** Premultiplied RGBA in [0, 1], rows from the top. */
using Picture = std::vector<glm::vec4>;

// Builds a layer, renders it into a float frame buffer and loads the stored reference. Both
// pictures end up in the same form, premultiplied with the top row first, so that the test can
// subtract them pixel by pixel.
class ShapeRendererReferenceGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        shapetest::ensureShapeTestLibrary();
        RendererGLTest::SetUpTestSuite();
    }

    void TearDown() override
    {
        // The layer and its generators are released before the base class's teardown, since they
        // have been used for drawing with its graphics context.
        held.clear();
        RendererGLTest::TearDown();
    }

    // Creates an object with its placement removed, so no extra transform comes between the
    // coordinates given below and the canvas. The object is not entered in held; makeLayer passes
    // it on to a group or layer.
    template <class T>
    T* makeUnplaced (const char* name)
    {
        auto* object = dynamic_cast<T*> (qel::findClassByName (name)->createObject (nullptr));
        if (object != nullptr)
            object->placement.set (nullptr, true);
        return object;
    }

    /** The layer of make_shape_reference.py's outlines under a 512 × 512 canvas, with its default renderer. */
    ShapeLayer* makeLayer()
    {
        auto* holder = shapetest::make<shapetest::TestCanvasHolder> (held, "TestCanvasHolder");
        holder->resolution = glm::vec2 ((float) side);
        auto* layer = shapetest::make<ShapeLayer> (held, "ShapeLayer");
        layer->setParent (holder);
        auto* group = makeUnplaced<GroupShapeGenerator> ("GroupShapeGenerator");
        // Rasterizing is turned off here and on both generators, and their merger is set to
        // passThrough, so the outlines reach the renderer as separate shapes instead of one merged
        // picture.
        group->rasterizeShapes.setValue (false);

        auto* star = makeUnplaced<ShapeGenerator> ("StarShapeGenerator");
        // The centre is a fraction of the canvas: 150 / 512 is about 0.293 and 256 / 512 is 0.5.
        // The path below uses fractions too, so its first point, 0.62, lies near pixel 317.
        shapegeneratortest::setEllipse (dynamic_cast<CenteredShapeGenerator&> (*star).position, glm::vec2 (150.0f, 256.0f) / (float) side, { 200.0f, 200.0f });
        auto* cubic = makeUnplaced<PathShapeGenerator> ("PathShapeGenerator");
        auto& path = cubic->path;
        path.addPoint ({ 0.62f, 0.22f });
        path.cubicTo ({ 0.8f, 0.08f }, { 0.98f, 0.3f }, { 0.9f, 0.55f });
        path.cubicTo ({ 0.82f, 0.8f }, { 0.76f, 0.92f }, { 0.64f, 0.86f });
        // The last curve ends exactly on the first point, (0.62, 0.22), so closing the path adds
        // no visible straight edge.
        path.cubicTo ({ 0.52f, 0.8f }, { 0.44f, 0.36f }, { 0.62f, 0.22f });
        path.close();
        for (ShapeGenerator* generator : { star, static_cast<ShapeGenerator*> (cubic) })
        {
            generator->rasterizeMergedShape.setValue (false);
            generator->merger.setValue (SdfMerger::passThrough);
            group->shapes.append (generator, true);
            generator->activation.setValue (qel::ActivationState::active);
        }
        group->activation.setValue (qel::ActivationState::active);
        layer->generator.set (group, true);
        auto* renderer = layer->renderer.get();
        renderer->placement.set (nullptr, true);
        renderer->activation.setValue (qel::ActivationState::active);
        return layer;
    }

    // Renders the layer once and returns what was drawn. The pixels are copied to memory before
    // the target is released, so the returned picture does not depend on it.
    Picture draw (ShapeLayer& layer)
    {
        FrameBufferRenderer target;
        target.setResolution (side, side);
        // A 32-bit float target avoids rounding to 8 bits before the comparison, whose tolerance
        // away from borders is about one 8-bit step.
        target.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits,
                                                     false, true, graphics::CubeFace::positiveX);
        target.initialize (context.get(), nullptr, "Target", false);
        target.setGamma (graphics::GammaValue (1.0));
        EXPECT_TRUE (target.prepareFrameBuffer());
        // Clearing to transparent black is what makes the blended result premultiplied, the form
        // that reference produces as well.
        target.beginRender ({ 0, 0, 0, 0 }, false);
        opengltest::ReportRecorder recorder;
        layer.render (*target.getRenderer(), LayersPass {});
        target.finishRender (-1);
        // Searching for "rror" matches both "Error" and "error" in the recorded reports.
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        std::vector<glm::vec4> rows ((size_t) (side * side));
        EXPECT_TRUE (target.getFrameBuffer()->bind());
        // glReadPixels reads from the read frame buffer, so that binding is pointed at the one
        // just bound for drawing.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, side, side, GL_RGBA, GL_FLOAT, rows.data());
        target.getFrameBuffer()->unbind();
        target.release();
        Picture picture ((size_t) (side * side));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                // Straight colours blended over transparent black leave colour times alpha.
                picture[(size_t) (y * side + x)] = glm::clamp (rows[(size_t) ((side - 1 - y) * side + x)], 0.0f, 1.0f);
            }
        return picture;
    }

    // Loads the image next to this source file, through the path compiled into __FILE__. A
    // missing, unreadable or wrongly sized image gives an empty picture, which the test's size
    // check turns into a clear message.
    static Picture reference()
    {
        const auto png = juce::ImageFileFormat::loadFrom (juce::File (__FILE__).getSiblingFile ("ShapeReferences").getChildFile ("StarAndCubic.png"));
        Picture picture;
        if (! png.isValid() || png.getWidth() != side || png.getHeight() != side)
            return picture;
        picture.resize ((size_t) (side * side));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                const auto c = png.getPixelAt (x, y);
                const float a = c.getFloatAlpha();
                // JUCE returns straight colour, so it is multiplied by alpha here: white at half
                // alpha becomes 0.5 in all four channels.
                picture[(size_t) (y * side + x)] = { c.getFloatRed() * a, c.getFloatGreen() * a, c.getFloatBlue() * a, a };
            }
        return picture;
    }

    std::vector<vimortest::Held> held;
};

TEST_F (ShapeRendererReferenceGLTest, TheDefaultRendererDrawsAStarAndACubicPathAsCairoDoes)
{
    const auto expected = reference();
    ASSERT_EQ (expected.size(), (size_t) (side * side)) << "ShapeReferences/StarAndCubic.png is missing or not 512 x 512";
    auto* layer = makeLayer();
    const auto actual = draw (*layer);
    ASSERT_EQ (actual.size(), expected.size());

    // A pixel is near a border when, within 2 px of it, the reference changes colour: the fill's
    // edge under the stroke, or either side of the stroke.
    const auto index = [] (int x, int y) { return (size_t) (y * side + x); };
    // Looks at the 5 by 5 square around the pixel, clamped at the canvas edges so that the index
    // stays in range. It uses the reference alone, so a misplaced shape in the drawn picture
    // cannot widen its own tolerance.
    const auto nearBorder = [&] (int x, int y) {
        const auto here = expected[index (x, y)];
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
            {
                const int u = std::clamp (x + dx, 0, side - 1), v = std::clamp (y + dy, 0, side - 1);
                if (glm::length (expected[index (u, v)] - here) > 1e-6f)
                    return true;
            }
        return false;
    };
    double sum = 0.0;
    int borderFailures = 0, elsewhereFailures = 0, stroked = 0, filled = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const auto a = actual[index (x, y)], e = expected[index (x, y)];
            float worst = 0.0f;
            for (int i = 0; i < 4; ++i)
            {
                sum += std::abs (a[i] - e[i]);
                worst = std::max (worst, std::abs (a[i] - e[i]));
            }
            const bool border = nearBorder (x, y);
            // Near a border the two rasterizers may spread edge coverage differently, so 0.25 is
            // allowed. Elsewhere the limit is one 8-bit step, about 0.0039, plus a little for
            // float error.
            if (border ? worst > 0.25f : worst > 1.0f / 255.0f + 1e-4f)
            {
                // The increment runs for every failure, but messages stop after five of each kind,
                // so a wholly wrong picture does not flood the log and the totals stay exact.
                if ((border ? borderFailures : elsewhereFailures)++ < 5)
                    ADD_FAILURE() << (border ? "near a border" : "away from borders") << " at (" << x << ", " << y << "): " << a.r << " " << a.g << " " << a.b << " " << a.a
                                  << " against " << e.r << " " << e.g << " " << e.b << " " << e.a;
            }
            stroked += a.a > 0.99f && a.r > 0.99f;
            // Opaque pixels whose red is within 0.01 of 0.5 count as fill. Blended edge pixels
            // between grey and white mostly fall outside both counts.
            filled += a.a > 0.99f && std::abs (a.r - 0.5f) < 0.01f;
        }
    EXPECT_EQ (borderFailures, 0);
    EXPECT_EQ (elsewhereFailures, 0);
    // The mean over 512 * 512 * 4 = 1048576 channel values limits the summed difference to about
    // 4112. It catches many small border errors that would each stay under 0.25.
    EXPECT_LE (sum / (side * side * 4.0), 1.0 / 255.0);
    // Both outlines are there: a grey inside and a white stroke.
    EXPECT_GT (stroked, 5000);
    // Two blank pictures would agree perfectly, so these minimum areas make sure that something
    // was really drawn.
    EXPECT_GT (filled, 20000);
}

} // namespace shapeRendererReferenceGLTest
