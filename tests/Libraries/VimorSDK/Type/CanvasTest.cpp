// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include <thread>
#include <vector>

namespace canvasTest
{
using Canvas = vimortest::SdkTest;
using vimor::CanvasUnit;

/** A canvas that knows what it is given. */
class FixedCanvas : public vimor::Canvas
{
public:
    FixedCanvas (glm::vec2 size, glm::vec2 resolution) : size (size), resolution (resolution) {}
    glm::vec2 getSize() const override { return size; }
    glm::vec2 getResolution() const override { return resolution; }
    // The size is in metres and the resolution in pixels; a zero vector means that the canvas does
    // not know it.
    glm::vec2 size, resolution;
};

TEST_F (Canvas, ResolutionOnlyCanvasWorksInPixelsAtOneMillimetrePerPixel)
{
    const FixedCanvas canvas (glm::vec2 (0.0f), glm::vec2 (1920.0f, 1080.0f));
    EXPECT_FLOAT_EQ (canvas.getAspectRatio(), 1920.0f / 1080.0f);
    EXPECT_EQ (canvas.getBestUnit(), CanvasUnit::pixels);
    EXPECT_FALSE (canvas.hasUnit (CanvasUnit::meters));
    EXPECT_TRUE (canvas.hasUnit (CanvasUnit::pixels));
    // Without a size, a pixel counts as one millimetre, so 1920 × 1080 pixels give a physical size
    // of 1.92 × 1.08 metres. The unit metres still counts as not available.
    EXPECT_EQ (canvas.getMetersPerPixel(), glm::vec2 (0.001f, 0.001f));
    EXPECT_FLOAT_EQ (canvas.getPhysicalSize().x, 1.92f);
    EXPECT_FLOAT_EQ (canvas.getPhysicalSize().y, 1.08f);
    EXPECT_EQ (canvas.getSizeInUnit (CanvasUnit::pixels), glm::vec2 (1920.0f, 1080.0f));
    // A number that is no unit gives a zero size and no error, so hasUnit() is the way to tell the
    // cases apart.
    EXPECT_EQ (canvas.getSizeInUnit (7), glm::vec2 (0.0f));
    EXPECT_FALSE (canvas.hasUnit (7));
}

TEST_F (Canvas, SizedCanvasPrefersMetresAndTakesItsRatioFromTheSize)
{
    const FixedCanvas canvas (glm::vec2 (4.0f, 3.0f), glm::vec2 (800.0f, 600.0f));
    // 4 m / 800 pixels and 3 m / 600 pixels both give 0.005. With size and resolution known,
    // metres are preferred to pixels.
    EXPECT_EQ (canvas.getMetersPerPixel(), glm::vec2 (0.005f, 0.005f));
    EXPECT_EQ (canvas.getBestUnit(), CanvasUnit::meters);
    EXPECT_FLOAT_EQ (canvas.getAspectRatio(), 4.0f / 3.0f);
    EXPECT_EQ (canvas.getPhysicalSize(), glm::vec2 (4.0f, 3.0f));

    // The size decides the ratio even when the resolution disagrees.
    const FixedCanvas stretched (glm::vec2 (2.0f, 1.0f), glm::vec2 (100.0f, 100.0f));
    EXPECT_FLOAT_EQ (stretched.getAspectRatio(), 2.0f);
}

TEST_F (Canvas, DefaultCanvasKnowsNothing)
{
    auto& empty = vimor::EmptyCanvas::getInstance();
    // Without size and resolution, there are still usable answers: a square of one metre, 100 ×
    // 100 percent, with the unit square as its bounds. Callers can divide by these without a check
    // for zero.
    EXPECT_EQ (empty.getAspectRatio(), 1.0f);
    EXPECT_EQ (empty.getBestUnit(), CanvasUnit::percents);
    EXPECT_EQ (empty.getSizeInUnit (CanvasUnit::percents), glm::vec2 (100.0f, 100.0f));
    EXPECT_EQ (empty.getPhysicalSize(), glm::vec2 (1.0f, 1.0f));
    EXPECT_EQ (empty.getBounds(), vimor::BoundingBox2d (true));
    EXPECT_EQ (empty.getRenderingParameters(), nullptr);

    // One instance for the whole process, also when first asked from several threads.
    std::vector<vimor::EmptyCanvas*> seen (8, nullptr);
    std::vector<std::thread> threads;
    // The vector has its full length before the threads start, and a thread writes to its own slot
    // only, so no lock is needed. The slots are read after the joins.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back ([&seen, i] { seen[i] = &vimor::EmptyCanvas::getInstance(); });
    for (auto& t : threads)
        t.join();
    for (auto* instance : seen)
        EXPECT_EQ (instance, &empty);
}

TEST_F (Canvas, FindCanvasAsksTheProviderAboutTheNodeJustBelowIt)
{
    vimortest::TestCanvas outer;
    auto* inner = new vimortest::TestElement();
    outer.content.set (inner, false);

    // outer (provider) -> content pointer -> element -> position -> x
    vimor::Canvas* descendant = nullptr;
    EXPECT_EQ (vimor::findCanvas (&inner->position.x, &descendant), &outer);
    // The search climbs from x to the provider and hands it the child through which it arrived,
    // here the content pointer and not x or the element.
    EXPECT_EQ (outer.askedAbout, &outer.content);
    EXPECT_EQ (descendant, &vimor::EmptyCanvas::getInstance()); // the provider gave no descendant canvas

    const FixedCanvas content (glm::vec2 (1.0f), glm::vec2 (10.0f));
    // The cast is needed because the member points to a non-const canvas. The object itself is
    // const, so nothing may be written through that pointer.
    outer.descendantCanvas = const_cast<FixedCanvas*> (&content);
    // Started from the provider's own position, the node just below the provider is that position
    // itself.
    vimor::findCanvas (&outer.position, &descendant);
    EXPECT_EQ (outer.askedAbout, &outer.position);
    EXPECT_EQ (descendant, &content);
}

TEST_F (Canvas, FindCanvasNeverAnswersNull)
{
    auto* defaultCanvas = &vimor::EmptyCanvas::getInstance();
    vimor::Canvas* descendant = nullptr;
    // Even without a node to start from, both answers are filled in, so a caller can use the
    // result and the descendant without a null check.
    EXPECT_EQ (vimor::findCanvas (nullptr, &descendant), defaultCanvas);
    EXPECT_EQ (descendant, defaultCanvas);

    vimortest::TestElement lonely;
    // The second argument may be left out. The element has no parent, so the climb ends without a
    // provider.
    EXPECT_EQ (vimor::findCanvas (&lonely.position), defaultCanvas);

    // A provider that answers null gives the default canvas, not one further up.
    vimortest::TestCanvas outer;
    auto* refusing = new vimortest::TestCanvas();
    refusing->refuse = true;
    outer.content.set (refusing, false);
    EXPECT_EQ (vimor::findCanvas (&refusing->position), defaultCanvas);

    // A provider is not asked about itself: its own canvas comes from above.
    refusing->refuse = false;
    EXPECT_EQ (vimor::findCanvas (refusing), &outer);
    EXPECT_EQ (vimor::findCanvas (&refusing->position), refusing);
}

TEST_F (Canvas, ProvidersSignalCanvasChanges)
{
    vimortest::TestCanvas canvas;
    vimortest::ChangeCounter changes (canvas.canvasChanged);
    canvas.notifyCanvasChanged();
    canvas.notifyCanvasChanged();
    // Two notifications in a row are delivered as two; they are not merged into one.
    EXPECT_EQ (changes.count, 2);
}

} // namespace canvasTest
