// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Text drawn on Mesa frame after frame, as a shape layer draws it: "VIMOR" in DejaVu Sans on a
// 256 × 128 canvas, filled by the simple renderer into an RGBA32F target and read back, with the
// GL draws of each frame counted. The contours of O and R, their merges and the five letters are
// baked into distance textures on the first frame; a frame that changes nothing bakes nothing, and
// each change of what a bake reads gives the picture a text made afresh with that change gives.
#include "ShapeGeneratorTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Plugins/Standard/2dLayers/Placement/Parametric2dPlacement.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/PathShape.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/TextShapeGenerator.h"
#include "Plugins/Standard/2dLayers/Shape/Renderer/ShapeRenderers.h"

#include <functional>

namespace textShapeGLTest
{
/** Counts the draws made through the context's entry points while it lives. */
class DrawCounter
{
public:
    explicit DrawCounter (graphics::GLEntryPoints& gl) : gl (gl), saved (gl)
    {
        count = 0;
        original = &saved;
        gl.drawArrays = [] (GLenum mode, GLint first, GLsizei n) {
            ++count;
            original->drawArrays (mode, first, n);
        };
        gl.drawElements = [] (GLenum mode, GLsizei n, GLenum type, const void* indices) {
            ++count;
            original->drawElements (mode, n, type, indices);
        };
        gl.drawElementsBaseVertex = [] (GLenum mode, GLsizei n, GLenum type, const void* indices, GLint base) {
            ++count;
            original->drawElementsBaseVertex (mode, n, type, indices, base);
        };
    }
    ~DrawCounter() { gl = saved; }

    static inline int count = 0;

private:
    static inline graphics::GLEntryPoints* original = nullptr;
    graphics::GLEntryPoints& gl;
    graphics::GLEntryPoints saved;
};

/** A text generator and the renderer drawing it, under a canvas of their own. */
struct Text
{
    vimor::TextShapeGenerator* generator = nullptr;
    vimor::SimpleShapeRenderer* renderer = nullptr;
};

class TextShapeGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        shapetest::ensureShapeTestLibrary();
    }

    void TearDown() override
    {
        held.clear();
        target.reset();
        RendererGLTest::TearDown();
    }

    /** "VIMOR" at 60 pixels, filled in opaque white, on a canvas of resolution. */
    Text makeText (glm::vec2 resolution)
    {
        auto* holder = shapetest::make<shapetest::TestCanvasHolder> (held, "TestCanvasHolder");
        holder->resolution = resolution;
        Text made;
        made.generator = shapetest::make<vimor::TextShapeGenerator> (held, "TextShapeGenerator");
        made.renderer = shapetest::make<vimor::SimpleShapeRenderer> (held, "SimpleShapeRenderer");
        if (made.generator == nullptr || made.renderer == nullptr)
            return made;
        made.generator->setParent (holder);
        made.generator->placement.set (nullptr, true);
        made.generator->font.name.setValue ("DejaVu Sans");
        made.generator->font.size.setValue (60);
        made.generator->maximumSize.getWidthValue()->setValue (1.0);
        made.generator->maximumSize.getHeightValue()->setValue (1.0);
        EXPECT_TRUE (made.generator->preload());
        made.renderer->setParent (holder);
        made.renderer->placement.set (nullptr, true);
        made.renderer->activation.setValue (qel::ActivationState::active);
        made.renderer->stroke.enabled.setValue (false);
        made.renderer->fill.color.setRGBA (1.0, 1.0, 1.0, 1.0);
        return made;
    }

    /** Gives every generator of the text's tree this test's context, as its preload would under
        an engine; the text is rebuilt first when it waits to be. */
    void bindFrameBuffers (vimor::ShapeGenerator& generator)
    {
        if (auto* based = dynamic_cast<vimor::GroupBasedShapeGenerator*> (&generator))
        {
            based->regenerateIfNeeded();
            if (auto* group = based->getGroup())
                bindFrameBuffers (*group);
        }
        if (auto* group = dynamic_cast<vimor::GroupShapeGenerator*> (&generator))
            for (int i = 0; i < group->shapes.size(); ++i)
                if (auto* child = group->shapes.get (i))
                    bindFrameBuffers (*child);
        for (int i = 0; i < 2; ++i)
            if (generator.getFrameBufferRenderer (i).getGraphicsContext() == nullptr)
                generator.getFrameBufferRenderer (i).initialize (context.get(), &generator, {}, false);
    }

    /** One frame of text at resolution, as a shape layer draws it: its pixels, rows from the top;
        draws gets the frame's GL draws. */
    std::vector<glm::vec4> drawFrame (Text& text, glm::vec2 resolution, int& draws)
    {
        bindFrameBuffers (*text.generator);
        const int w = (int) resolution.x, h = (int) resolution.y;
        if (target == nullptr || target->getResolution() != std::make_pair (w, h))
        {
            target = std::make_unique<vimor::FrameBufferRenderer>();
            target->setResolution (w, h);
            target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                          graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
            target->initialize (context.get(), nullptr, "Target", false);
        }
        EXPECT_TRUE (target->prepareFrameBuffer());
        target->beginRender ({ 0, 0, 0, 0 }, false);
        opengltest::ReportRecorder recorder;
        {
            DrawCounter counter (functions->gl);
            auto& list = text.generator->generateShapes (resolution, false);
            text.renderer->render (*target->getRenderer(), list, glm::mat4 (1.0f), 1.0);
            draws = DrawCounter::count;
        }
        target->finishRender (-1);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        std::vector<glm::vec4> rows ((size_t) (w * h));
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, w, h, GL_RGBA, GL_FLOAT, rows.data());
        target->getFrameBuffer()->unbind();
        std::vector<glm::vec4> pixels ((size_t) (w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[(size_t) (y * w + x)] = rows[(size_t) ((h - 1 - y) * w + x)];
        return pixels;
    }

    /** How many pixels differ between two pictures of the same size. */
    static int countDifferences (const std::vector<glm::vec4>& a, const std::vector<glm::vec4>& b)
    {
        if (a.size() != b.size())
            return (int) std::max (a.size(), b.size());
        int differ = 0;
        for (size_t i = 0; i < a.size(); ++i)
            differ += a[i] != b[i] ? 1 : 0;
        return differ;
    }

    /** How many pixels are lit. */
    static int countLit (const std::vector<glm::vec4>& pixels)
    {
        return (int) std::count_if (pixels.begin(), pixels.end(), [] (const glm::vec4& p) { return p.a > 0.5f; });
    }

    /** The outer contour of the text's O (its fourth glyph, a group of two contours). */
    static vimor::PathShapeGenerator* outerContourOfO (Text& text)
    {
        text.generator->regenerateIfNeeded();
        auto* group = text.generator->getGroup();
        auto* o = group != nullptr && group->shapes.size() == 5 ? dynamic_cast<vimor::GroupShapeGenerator*> (group->shapes.get (3)) : nullptr;
        return o != nullptr && o->shapes.size() == 2 ? dynamic_cast<vimor::PathShapeGenerator*> (o->shapes.get (0)) : nullptr;
    }

    std::vector<vimortest::Held> held;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
};

TEST_F (TextShapeGLTest, AnUnchangedTextIsNotBakedAgainAndEachChangeGivesTheNewPicture)
{
    const glm::vec2 small { 256.0f, 128.0f }, large { 320.0f, 160.0f };
    auto text = makeText (small);
    ASSERT_NE (text.generator, nullptr);
    ASSERT_NE (text.renderer, nullptr);
    ASSERT_NE (outerContourOfO (text), nullptr);

    // The first frame bakes the four contours of O and R, their two merges and the five letters,
    // then draws the five letters.
    int draws = 0;
    auto picture = drawFrame (text, small, draws);
    EXPECT_EQ (draws, 11 + 5);
    EXPECT_GT (countLit (picture), 1000);
    const auto second = drawFrame (text, small, draws);
    EXPECT_EQ (draws, 5) << "an unchanged text was baked again";
    EXPECT_EQ (countDifferences (second, picture), 0);

    // Each change applies to the text drawn so far and to one made afresh; both must agree.
    struct Change
    {
        const char* name;
        std::function<void (Text&)> apply;
        glm::vec2 resolution;
        bool bakes;
    };
    const auto moveO = [] (Text& t) {
        auto& point = outerContourOfO (t)->path.getPoint (0);
        point.position.setVector (point.position.getVector() + glm::vec2 (0.0f, 0.03f));
    };
    const auto place = [] (Text& t) {
        auto* placement = static_cast<vimor::Parametric2dPlacement*> (qel::findClassByName ("Parametric2dPlacement")->createObject (nullptr));
        t.generator->placement.set (placement, true);
        placement->position.setVector ({ 0.55f, 0.45f });
    };
    const std::vector<Change> changes {
        { "text", [] (Text& t) { t.generator->text.setValue ("VIMOB"); }, small, true },
        { "a point of the path", moveO, small, true },
        { "the placement", place, small, true },
        { "the resolution", [] (Text& t) { static_cast<shapetest::TestCanvasHolder*> (t.generator->getParent())->resolution = { 320.0f, 160.0f }; }, large, true },
        { "a colour", [] (Text& t) { t.renderer->fill.color.setRGBA (1.0, 0.5, 0.25, 1.0); }, large, false },
    };
    std::vector<std::function<void (Text&)>> applied;
    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        change.apply (text);
        applied.push_back (change.apply);
        const auto changed = drawFrame (text, change.resolution, draws);
        if (change.bakes)
            EXPECT_GT (draws, 5);
        else
            EXPECT_EQ (draws, 5);
        EXPECT_GT (countDifferences (changed, picture), 0) << "the picture did not change";

        auto fresh = makeText (small);
        ASSERT_NE (fresh.generator, nullptr);
        for (const auto& apply : applied)
            apply (fresh);
        int freshDraws = 0;
        const auto expected = drawFrame (fresh, change.resolution, freshDraws);
        EXPECT_EQ (countDifferences (changed, expected), 0) << "a bake was kept for what changed";
        picture = changed;

        // And the changed text is kept from then on.
        drawFrame (text, change.resolution, draws);
        EXPECT_EQ (draws, 5);
    }
}
} // namespace textShapeGLTest
