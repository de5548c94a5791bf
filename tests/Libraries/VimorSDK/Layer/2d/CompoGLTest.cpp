// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Compositions rendered on Mesa, read back through an 8-bit target drawn with their texture.
#include "CompoTestSupport.h"

#include "../../File/FileTestSupport.h"
#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"

#include <functional>

namespace compoGLTest
{
using namespace compoTestSupport;
using Pixel = std::array<int, 4>;

// Fixture that renders compositions with a real OpenGL context and checks their pixels. A test
// makes compositions with newCompo, advances time with frames.next(), asks for a texture, draws it
// with show, reads it with pixelAt and ends the target with finishRender. The count of requests in
// the test generators and the render stamps tell whether something was drawn again.
class CompoGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // The context comes first, then the libraries from which the tests make their objects by
        // class name.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        ensureCompoLibraries();
    }
    static void TearDownTestSuite() { unloadCompoLibraries(); }

    void TearDown() override
    {
        // Gives back the references taken by adopt while the base fixture is still set up. The
        // base TearDown must stay last, because the compositions were initialized with its
        // context.
        for (auto* compo : compos)
            compo->releaseReference();
        compos.clear();
        renderertest::RendererGLTest::TearDown();
    }

    /** A composition of width × height bound to the frame engine and the test's context. */
    vimor::Compo* newCompo (int width, int height)
    {
        auto* compo = make<vimor::Compo> ("Compo");
        adopt (compo);
        compo->rasterizer.resolution.setSize (width, height, true);
        return compo;
    }

    /** Binds a composition to the frames and the context, and holds it. */
    void adopt (vimor::Compo* compo)
    {
        // The reference keeps the composition alive until TearDown, which releases one for each
        // entry in compos. A test that releases a composition earlier must also take it out of the
        // list.
        compo->addReference();
        compos.push_back (compo);
        compo->bindToEngine (frames.engine);
        compo->frameBufferRenderer.initialize (context.get(), compo, {}, false);
    }

    /** texture drawn over a cleared width × height straight-alpha 8-bit target at display gamma 2.2. */
    void show (vimor::Texture* texture, int width, int height)
    {
        // A null texture draws nothing and leaves the cleared target, which looks the same as a
        // transparent picture. Tests that expect transparency therefore need their own check for
        // null. After reading pixels the caller ends the target with finishRender, using a number
        // that rises within the test.
        auto& renderer = beginTarget (false, width, height);
        if (texture != nullptr)
            renderer.renderTexture (texture, 1.0f);
    }

    /** The pixel at (u, v) of the shown target, in the image's unit square (y down). */
    Pixel pixelAt (float u, float v, int width, int height)
    {
        // Rows are read from the bottom, so v is flipped: with height 8, v = 0.25 gives 8 - 1 - 2
        // = 5, and u = 0.75 with width 8 gives column 6. u and v must stay below 1, or the index
        // falls outside the target.
        const auto p = readPixel ((int) (u * (float) width), height - 1 - (int) (v * (float) height));
        return { p[0], p[1], p[2], p[3] };
    }

    // One step of tolerance per component absorbs rounding to 8 bits, such as 25.5 being stored as
    // 25 or 26.
    static void expectNear (Pixel actual, Pixel expected, const char* where)
    {
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (actual[i], expected[i], 1) << "component " << i << " at " << where;
    }

    // The clock shared by all compositions of a test. Nothing counts as a new frame until next()
    // is called, so a change made between two requests needs a next() before its result is read.
    FrameEngine frames;
    std::vector<vimor::Compo*> compos;
};

TEST_F (CompoGLTest, AnEmptyCompositionIsTransparentBlack)
{
    auto* compo = newCompo (8, 8);
    frames.next();
    auto* texture = compo->getTexture();
    // Needed because show would leave a cleared target for a null texture, and the pixel check
    // below would then pass without a picture.
    ASSERT_NE (texture, nullptr);
    show (texture, 8, 8);
    expectNear (pixelAt (0.5f, 0.5f, 8, 8), { 0, 0, 0, 0 }, "centre");
    target->finishRender (1);
}

TEST_F (CompoGLTest, ItRendersOncePerFrameAndNotAgainWhileNothingChanges)
{
    auto* compo = newCompo (8, 8);
    auto* layer = makeColorLayer ({ 1, 0, 0, 1 });
    compo->renderables.append (layer, true);
    auto& generator = *static_cast<UniformColorTestGenerator*> (layer->getGenerator());

    frames.next();
    ASSERT_NE (compo->getTexture(), nullptr);
    ASSERT_NE (compo->getTexture(), nullptr);
    // The count after the first frame is the baseline for the later ones. It is only required to
    // be at least 1, since one render may ask the generator more than once.
    const int first = generator.requests;
    EXPECT_GE (first, 1);
    const auto stamp = compo->frameBufferRenderer.getLastRenderStamp();

    // Set to true by hand so that the false expected below can only come from the frame that did
    // not render.
    compo->frameProfileRendered.setValue (true);
    frames.next();
    ASSERT_NE (compo->getTexture(), nullptr);
    EXPECT_EQ (generator.requests, first) << "nothing changed: no render";
    EXPECT_EQ (compo->frameBufferRenderer.getLastRenderStamp(), stamp);
    EXPECT_FALSE (compo->frameProfileRendered.getValue());

    generator.color.setRGBA (0, 1, 0, 1);
    frames.next();
    auto* texture = compo->getTexture();
    // Compared with greater-than, not with first + 1, because the number of requests in one render
    // is not fixed.
    EXPECT_GT (generator.requests, first);
    show (texture, 8, 8);
    expectNear (pixelAt (0.5f, 0.5f, 8, 8), { 0, 255, 0, 255 }, "centre");
    target->finishRender (1);
}

TEST_F (CompoGLTest, AHandWrittenCompositionDocumentLoadsByClassNamesAndRendersItsLayers)
{
    // Four quadrants over an opaque grey background (y down):
    //   +---------------------+---------------------+
    //   | green, alpha 0.5    | background          |
    //   +---------------------+---------------------+
    //   | red                 | blue, opacity 0.5   |
    //   +---------------------+---------------------+
    const juce::String text = R"({signature = 1, content = => 'Compo {
        rasterizer = {resolution = {width = 64, height = 36}},
        background = {red = 0.2, green = 0.2, blue = 0.2, alpha = 1.0},
        renderables = {
            => 'Layer {generator = => 'UniformColorTestGenerator {color = {red = 1.0, green = 0.0, blue = 0.0, alpha = 1.0}},
                       renderer = => 'SingleLayerRenderer {placement = => 'ScaleOffsetPlacement {scale = 0.5, offsetY = 0.5}}},
            => 'Layer {generator = => 'UniformColorTestGenerator {color = {red = 0.0, green = 1.0, blue = 0.0, alpha = 0.5}},
                       renderer = => 'SingleLayerRenderer {placement = => 'ScaleOffsetPlacement {scale = 0.5}}},
            => 'Layer {generator = => 'UniformColorTestGenerator {color = {red = 0.0, green = 0.0, blue = 1.0, alpha = 1.0}},
                       renderer = => 'SingleLayerRenderer {opacity = 0.5, placement = => 'ScaleOffsetPlacement {scale = 0.5, offsetX = 0.5, offsetY = 0.5}}}
        }}})";
    // The document goes through a real file, so reading, parsing and lookup of classes by name are
    // all covered.
    fileTestSupport::TemporaryFolder folder;
    const auto file = folder.file ("Show/demo.compo", text);

    juce::String reports;
    qel::ToStringExecutionContext reporting (&reports);
    // Reading happens in two steps: the file becomes a state, then the importer builds objects
    // from its "content" variable. Both report into the same string, which must still be empty at
    // the end.
    auto state = vimor::Document::readContentState (reporting, file, {});
    ASSERT_NE (state, nullptr) << reports;
    auto content = state->findVariable ("content");
    ASSERT_NE (content, nullptr);
    qel::ObjectImporter importer (reporting, content);
    qel::Object* loaded = nullptr;
    // The importer is asked for any LayerGenerator, so the class named in the text decides what is
    // built. The cast below then checks that it was a Compo.
    ASSERT_TRUE (importer.readObject (nullptr, loaded, qel::classOf<vimor::LayerGenerator>())) << reports;
    auto* compo = dynamic_cast<vimor::Compo*> (loaded);
    ASSERT_NE (compo, nullptr) << reports;
    // The loaded composition was not made by newCompo, so it needs this to get its reference, its
    // engine and its renderer before it can be drawn.
    adopt (compo);
    EXPECT_TRUE (reports.isEmpty()) << reports;
    ASSERT_EQ (compo->renderables.size(), 3);
    ASSERT_EQ (compo->rasterizer.resolution.getSize(), glm::ivec2 (64, 36));

    frames.next();
    auto* texture = compo->getTexture();
    ASSERT_NE (texture, nullptr);
    // Each sample lies at the centre of a quadrant. Scale 0.5 with no offset fills the top left,
    // and an offset of 0.5 moves a layer one quadrant right or down.
    show (texture, 64, 36);
    // Half of (0.2, 0.2, 0.2) plus half of a full channel, in display values.
    expectNear (pixelAt (0.25f, 0.25f, 64, 36), { 26, 153, 26, 255 }, "top left");
    // The bare background: 0.2 × 255 = 51. The top left mixes this with green at alpha 0.5, giving
    // 0.5 × 51 = 25.5 for red and blue and 25.5 + 127.5 = 153 for green.
    expectNear (pixelAt (0.75f, 0.25f, 64, 36), { 51, 51, 51, 255 }, "top right");
    expectNear (pixelAt (0.25f, 0.75f, 64, 36), { 255, 0, 0, 255 }, "bottom left");
    // Blue is opaque here but its renderer has opacity 0.5, which must give the same mix as the
    // alpha of 0.5 in the top left.
    expectNear (pixelAt (0.75f, 0.75f, 64, 36), { 26, 26, 153, 255 }, "bottom right");
    target->finishRender (1);
}

TEST_F (CompoGLTest, AGroupDrawsItsActiveChildrenThroughItsPlacement)
{
    // The group moves its children right by half the image; its second child is switched off.
    auto* compo = newCompo (8, 8);
    auto* group = make<vimor::GroupRenderable> ("GroupRenderable");
    auto* placement = make<ScaleOffsetPlacement> ("ScaleOffsetPlacement");
    placement->offsetX.setValue (0.5);
    group->placement.set (placement, true);
    group->renderables.append (makeColorLayer ({ 1, 0, 0, 1 }), true);
    group->renderables.append (makeColorLayer ({ 0, 0, 1, 1 }), true);
    // The blue child comes after the red one and covers the same area, so if it were still drawn
    // the right half would be blue.
    static_cast<vimor::Element*> (group->renderables.getElement (1))->setActivation (qel::ActivationState::inactive);
    compo->renderables.append (group, true);

    frames.next();
    show (compo->getTexture(), 8, 8);
    expectNear (pixelAt (0.25f, 0.5f, 8, 8), { 0, 0, 0, 0 }, "left");
    expectNear (pixelAt (0.75f, 0.5f, 8, 8), { 255, 0, 0, 255 }, "right");
    target->finishRender (1);

    // Without a placement the group must still draw its children, now over the whole image, so the
    // left half turns red.
    group->placement.set (nullptr, true);
    frames.next();
    show (compo->getTexture(), 8, 8);
    expectNear (pixelAt (0.25f, 0.5f, 8, 8), { 255, 0, 0, 255 }, "left, untransformed");
    target->finishRender (2);
}

TEST_F (CompoGLTest, ACompositionIsTheContentOfALayerOfAnother)
{
    auto* outer = newCompo (8, 8);
    auto* inner = make<vimor::Compo> ("Compo");
    inner->rasterizer.resolution.setSize (4, 4, true);
    inner->background.setRGBA (0, 1, 0, 1);
    // The placement class passed here is what makes the static casts on the next line valid. Scale
    // 0.5 then puts the inner composition in the top left quarter.
    auto* layer = vimor::Layer::createLayer (inner, qel::classOf<ScaleOffsetPlacement>());
    static_cast<ScaleOffsetPlacement*> (static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->placement.get())->scale.setValue (0.5);
    outer->renderables.append (layer, true);
    // The inner composition is held through the outer one's layer, so it is bound and initialized
    // directly instead of through adopt, which would also add a reference and an entry in compos.
    inner->bindToEngine (frames.engine);
    inner->frameBufferRenderer.initialize (context.get(), inner, {}, false);

    frames.next();
    show (outer->getTexture(), 8, 8);
    expectNear (pixelAt (0.25f, 0.25f, 8, 8), { 0, 255, 0, 255 }, "inside the inner composition");
    // The outer composition sets no background, so the area beside its layer stays transparent
    // black.
    expectNear (pixelAt (0.75f, 0.75f, 8, 8), { 0, 0, 0, 0 }, "outside it");
    target->finishRender (1);
}

TEST_F (CompoGLTest, UnchangedBottomLayersAreDrawnOnceAndFollowTheirChanges)
{
    // A bottom layer over the whole image under a top-left quadrant changed every frame (y down):
    //   +--------+--------+
    //   | top    | bottom |
    //   +--------+--------+
    //   | bottom | bottom |
    //   +--------+--------+
    auto* compo = newCompo (8, 8);
    compo->background.setRGBA (0.2, 0.2, 0.2, 1);
    auto* bottomLayer = makeColorLayer ({ 1, 0, 0, 0.5 });
    // The second argument is the scale, so this layer covers only the top left quarter and leaves
    // the bottom layer visible at the point sampled below.
    auto* topLayer = makeColorLayer ({ 0, 1, 0, 1 }, 0.5f);
    compo->renderables.append (bottomLayer, true);
    compo->renderables.append (topLayer, true);
    auto& bottom = *static_cast<UniformColorTestGenerator*> (bottomLayer->getGenerator());
    auto& top = *static_cast<UniformColorTestGenerator*> (topLayer->getGenerator());

    // The steps build on each other and cannot be reordered. After a change the bottom layer is
    // drawn once, drawn a second time when it is found unchanged and its picture is made, and from
    // the third frame on only copied.
    struct Step
    {
        const char* what;
        std::function<void()> change;
        // Whether the bottom generator is asked for its texture in this frame. A copied picture or
        // an inactive layer asks for nothing.
        bool bottomDrawn;
        // Colours are mixed before the display gamma is applied. For the first frame, red is 0.5 ×
        // 0.2 + 0.5 × 1 = 0.6, shown as 255 × 0.6^(1/2.2) ≈ 202, and the other channels are 0.1,
        // shown as about 90. With the bottom switched off, 0.2 alone shows as about 123.
        Pixel bottomPixel;
    };
    // Half of the background plus half of the bottom's colour, shown at display gamma 2.2.
    const std::vector<Step> steps {
        { "first frame", [] {}, true, { 202, 90, 90, 255 } },
        { "bottom unchanged once: its picture is made", [] {}, true, { 202, 90, 90, 255 } },
        { "bottom unchanged: copied", [] {}, false, { 202, 90, 90, 255 } },
        { "bottom colour changed", [&] { bottom.color.setRGBA (0, 0, 1, 0.5); }, true, { 90, 90, 202, 255 } },
        { "changed bottom made again", [] {}, true, { 90, 90, 202, 255 } },
        { "changed bottom copied", [] {}, false, { 90, 90, 202, 255 } },
        { "helpers shown, which the bottom gives as it draws", [] { vimor::Texture::setHelperDisplay (true); }, true, { 90, 90, 202, 255 } },
        { "helpers hidden: the picture made again", [] { vimor::Texture::setHelperDisplay (false); }, true, { 90, 90, 202, 255 } },
        { "background changed", [&] { compo->background.setRGBA (0.2, 0.6, 0.2, 1); }, true, { 90, 148, 202, 255 } },
        { "bottom over the new background copied", [] {}, false, { 90, 148, 202, 255 } },
        { "bottom switched off", [&] { bottomLayer->setActivation (qel::ActivationState::inactive); }, false, { 123, 202, 123, 255 } },
    };
    for (size_t k = 0; k < steps.size(); ++k)
    {
        const auto& step = steps[k];
        step.change();
        // The top colour alternates between 1.0 and 0.5, so something changes in each step and the
        // composition has to render. Without this an unchanged frame would skip rendering
        // altogether, and the test could not tell a copied bottom layer from no render.
        top.color.setRGBA (0, k % 2 == 0 ? 1.0 : 0.5, 0, 1);
        // Taken after the step's change and before the frame, so the comparison below counts only
        // requests made by this frame.
        const int requests = bottom.requests;
        frames.next();
        show (compo->getTexture(), 8, 8);
        EXPECT_EQ (bottom.requests > requests, step.bottomDrawn) << step.what;
        expectNear (pixelAt (0.75f, 0.75f, 8, 8), step.bottomPixel, step.what);
        const auto corner = pixelAt (0.25f, 0.25f, 8, 8);
        EXPECT_EQ (corner[0], 0) << step.what;
        // The top layer is opaque, so no red shows through. Its green is 255 or, for 0.5, about
        // 186, and the bound of 100 accepts both.
        EXPECT_GT (corner[1], 100) << step.what;
        target->finishRender ((std::int64_t) k + 1);
    }
}

TEST_F (CompoGLTest, AChangeAfterUnchangedFramesIsDrawnInTheNextFrame)
{
    // A red layer over the whole image under a green top-left quadrant (y down):
    //   +-------+-------+
    //   | upper | lower |
    //   +-------+-------+
    //   | lower | lower |
    //   +-------+-------+
    auto* compo = newCompo (8, 8);
    auto* lowerLayer = makeColorLayer ({ 1, 0, 0, 1 });
    auto* upperLayer = makeColorLayer ({ 0, 1, 0, 1 }, 0.5f);
    compo->renderables.append (lowerLayer, true);
    compo->renderables.append (upperLayer, true);
    auto& upper = *static_cast<UniformColorTestGenerator*> (upperLayer->getGenerator());
    // The cast relies on makeColorLayer giving a SingleLayerRenderer with a ScaleOffsetPlacement.
    // A change in that helper must be followed here.
    auto& upperPlacement = *static_cast<ScaleOffsetPlacement*> (static_cast<vimor::SingleLayerRenderer*> (upperLayer->getRenderer())->placement.get());
    auto* camera = compo->defaultCamera.getPlacement();
    ASSERT_NE (camera, nullptr);
    // The camera's placement is reached only through its variables, so the distance is looked up
    // by name and the test stops if the name or type no longer fits.
    auto* distance = qel::dynamicCast<qel::Real> (camera->findVariable ("distance"));
    ASSERT_NE (distance, nullptr);

    constexpr Pixel red { 255, 0, 0, 255 }, green { 0, 255, 0, 255 }, blue { 0, 0, 255, 255 };
    // Changes persist from step to step: the upper layer stays blue after the first one, and the
    // later expected pixels assume it. Moved under the opaque red layer it disappears, so both
    // samples are red, and with offsetX at 0.5 it shows in the top right.
    struct Step
    {
        const char* what;
        std::function<void()> change;
        Pixel topLeft, topRight;
        // The expected width of the frame buffer and the size of the target used for reading.
        // Steps after the resolution change must give 16 themselves, since the default goes back
        // to 8.
        int size = 8;
    };
    // Each change comes after two frames in which nothing changed, the second of which draws nothing.
    const std::vector<Step> steps {
        { "colour", [&] { upper.color.setRGBA (0, 0, 1, 1); }, blue, red },
        { "switched off", [&] { upperLayer->setActivation (qel::ActivationState::inactive); }, red, red },
        { "switched on", [&] { upperLayer->setActivation (qel::ActivationState::active); }, blue, red },
        { "moved under the other", [&] { compo->renderables.move (1, 0, true); }, red, red },
        { "moved back over it", [&] { compo->renderables.move (0, 1, true); }, blue, red },
        { "placement parameter", [&] { upperPlacement.offsetX.setValue (0.5); }, red, blue },
        { "resolution", [&] { compo->rasterizer.resolution.setSize (16, 16, true); }, red, blue, 16 },
        { "camera", [&] { distance->setValue (distance->getValue() + 1.0); }, red, blue, 16 },
    };
    std::int64_t frame = 0;
    // Plays a whole frame in a fixed order: the clock advances, the composition gets its
    // postUpdate for that frame, and only then is the texture requested.
    const auto nextFrame = [&] {
        frames.next();
        compo->postUpdate (frames.frame());
        return compo->getTexture();
    };
    show (nextFrame(), 8, 8);
    expectNear (pixelAt (0.25f, 0.25f, 8, 8), green, "first frame");
    expectNear (pixelAt (0.75f, 0.25f, 8, 8), red, "first frame");
    target->finishRender (++frame);
    for (const auto& step : steps)
    {
        // The first of the two frames may still draw something as a result of the previous step,
        // so only the second is checked for an unchanged stamp and request count.
        for (int k = 0; k < 2; ++k)
        {
            const auto stamp = compo->frameBufferRenderer.getLastRenderStamp();
            const int requests = upper.requests;
            ASSERT_NE (nextFrame(), nullptr) << step.what;
            if (k == 1)
            {
                EXPECT_EQ (compo->frameBufferRenderer.getLastRenderStamp(), stamp) << "before " << step.what << ": nothing changed";
                EXPECT_EQ (upper.requests, requests) << "before " << step.what << ": nothing drawn";
            }
        }
        // Read before the change is applied, so a new stamp afterwards proves that this change
        // alone caused a render.
        const auto stamp = compo->frameBufferRenderer.getLastRenderStamp();
        step.change();
        auto* texture = nextFrame();
        ASSERT_NE (texture, nullptr) << step.what;
        // For some steps this is the real check. The camera step expects the same pixels as the
        // step before it, so only the stamp shows that it was noticed.
        EXPECT_NE (compo->frameBufferRenderer.getLastRenderStamp(), stamp) << step.what << ": drawn again";
        auto* frameBuffer = compo->frameBufferRenderer.getFrameBuffer();
        ASSERT_NE (frameBuffer, nullptr) << step.what;
        EXPECT_EQ (frameBuffer->getParameters().width.getValue(), step.size) << step.what;
        show (texture, step.size, step.size);
        expectNear (pixelAt (0.25f, 0.25f, step.size, step.size), step.topLeft, step.what);
        expectNear (pixelAt (0.75f, 0.25f, step.size, step.size), step.topRight, step.what);
        target->finishRender (++frame);
    }
}

//==============================================================================
//==============================================================================
class VideoRasterizerCacheGLTest : public CompoGLTest
{
};

TEST_F (VideoRasterizerCacheGLTest, TwoConsumersCauseOneRenderAndOneMapping)
{
    auto* compo = newCompo (8, 8);
    auto* layer = makeColorLayer ({ 1, 0, 0, 1 });
    compo->renderables.append (layer, true);
    auto& generator = *static_cast<UniformColorTestGenerator*> (layer->getGenerator());
    vimor::VideoRasterizerCache cache (context.get(), &compo->scene);

    frames.next();
    // Gives the cache the current frame number, which getRasterizedTexture does not receive. The
    // tests do this after each frames.next() that is followed by a request to the cache.
    cache.releaseUnusedFrameBuffers (frames.frame().getNumber());
    auto* first = cache.getRasterizedTexture (&compo->rasterizer, false, false);
    // Counted between the two requests, so an equal count after the second one shows that it
    // reused the first render.
    const int requests = generator.requests;
    EXPECT_GE (requests, 1);
    auto* second = cache.getRasterizedTexture (&compo->rasterizer, false, false);
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first, second);
    EXPECT_EQ (generator.requests, requests);
    // Kept to show that the next frame, in which nothing changes, publishes no new texture either.
    const auto published = cache.getInfo (compo->rasterizer).lastPublishedStamp;

    show (first, 8, 8);
    expectNear (pixelAt (0.5f, 0.5f, 8, 8), { 255, 0, 0, 255 }, "centre");
    target->finishRender (1);

    frames.next();
    cache.releaseUnusedFrameBuffers (frames.frame().getNumber());
    cache.getRasterizedTexture (&compo->rasterizer, false, false);
    EXPECT_EQ (generator.requests, requests) << "unchanged: no render";
    EXPECT_EQ (cache.getInfo (compo->rasterizer).lastPublishedStamp, published) << "and no new mapping";

    compo->rasterizer.setActivation (qel::ActivationState::inactive);
    EXPECT_EQ (cache.getRasterizedTexture (&compo->rasterizer, false, false), nullptr) << "an inactive rasterizer gives nothing";
}

TEST_F (VideoRasterizerCacheGLTest, ACompositionShownInsideItselfReportsACycle)
{
    // The composition's only layer shows the composition's own rasterizer through the cache.
    class SelfShowingGenerator : public UniformColorTestGenerator
    {
    public:
        // Replaces the plain colour with the picture of the rasterizer that is being rendered at
        // that moment, so the cache is entered a second time from inside its own render.
        vimor::Texture* getRawTexture() override
        {
            ++requests;
            return cache != nullptr ? cache->getRasterizedTexture (rasterizer, false, false) : nullptr;
        }
        // Both pointers are filled in after the composition and the cache exist. Until then the
        // generator gives no texture.
        vimor::VideoRasterizerCache* cache = nullptr;
        vimor::VideoRasterizer* rasterizer = nullptr;
    };
    auto* compo = newCompo (8, 8);
    auto* generator = new SelfShowingGenerator();
    auto* layer = vimor::Layer::createLayer (generator, qel::classOf<ScaleOffsetPlacement>());
    compo->renderables.append (layer, true);
    vimor::VideoRasterizerCache cache (context.get(), &compo->scene);
    generator->cache = &cache;
    generator->rasterizer = &compo->rasterizer;

    frames.next();
    cache.releaseUnusedFrameBuffers (frames.frame().getNumber());
    // The result is not looked at, because the cycle is reported through the rasterizer's status.
    cache.getRasterizedTexture (&compo->rasterizer, false, false);
    EXPECT_TRUE (compo->rasterizer.status.isError());
    EXPECT_EQ (compo->rasterizer.status.getMessage(), "Cycle in video processors");
    // The flag must be cleared after the error too, since one left set would make later requests
    // look like cycles.
    EXPECT_FALSE (cache.getInfo (compo->rasterizer).rasterizing);
    EXPECT_NE (cache.getInfo (compo->rasterizer).frameBufferRenderer.getLastRenderStamp(), -1) << "the outer rasterization finished";
}

TEST_F (VideoRasterizerCacheGLTest, IdleFrameBuffersAreGivenBackAfterThirtyFrames)
{
    // The two values sit on either side of the limit: a frame buffer last used in frame n is still
    // there in frame n + 30 and gone in frame n + 31.
    for (int idle : { 30, 31 })
    {
        auto* compo = newCompo (8, 8);
        vimor::VideoRasterizerCache cache (context.get(), &compo->scene);
        frames.next();
        const auto used = frames.frame().getNumber();
        cache.releaseUnusedFrameBuffers (used);
        cache.getRasterizedTexture (&compo->rasterizer, false, false);
        ASSERT_NE (cache.getInfo (compo->rasterizer).frameBufferRenderer.getFrameBuffer(), nullptr);
        // Frames pass without a call to the cache, so the single release call below has to work
        // out the idle time from frame numbers, not from how often it was called.
        for (int i = 0; i < idle; ++i)
            frames.next();
        cache.releaseUnusedFrameBuffers (frames.frame().getNumber());
        const bool kept = cache.getInfo (compo->rasterizer).frameBufferRenderer.getFrameBuffer() != nullptr;
        EXPECT_EQ (kept, idle == 30) << "idle " << idle;
    }
}

TEST_F (VideoRasterizerCacheGLTest, APixelizedRequestHasTheRasterizersResolutionAndDeadRasterizersGo)
{
    auto* compo = newCompo (16, 9);
    vimor::VideoRasterizerCache cache (context.get(), &compo->scene);
    frames.next();
    cache.releaseUnusedFrameBuffers (frames.frame().getNumber());
    // The second argument asks for the pixelized form, which carries the 16 × 9 resolution of the
    // rasterizer together with the texture itself.
    auto* pixelized = dynamic_cast<vimor::PixelizedTexture*> (cache.getRasterizedTexture (&compo->rasterizer, true, false));
    ASSERT_NE (pixelized, nullptr);
    EXPECT_EQ (pixelized->resolution.getDimensions(), std::make_pair (16, 9));
    EXPECT_NE (pixelized->texture.get(), nullptr);

    auto* other = newCompo (4, 4);
    // Asking for the info of an unknown rasterizer creates its entry, which is why the size grows
    // to 2 without any render.
    cache.getInfo (other->rasterizer);
    EXPECT_EQ (cache.size(), 2);
    // Taken out of the list first, so that TearDown does not release it a second time. The release
    // below then ends the composition, and its entry must leave the cache by itself.
    compos.pop_back();
    other->releaseReference();
    EXPECT_EQ (cache.size(), 1);
}

TEST_F (VideoRasterizerCacheGLTest, AContentMapRenderedInThePrePassKeepsItsFrameBufferWithoutRequests)
{
    for (const bool prepass : { false, true })
    {
        auto* map = make<PrepassContentMap> ("ContentMap");
        ASSERT_NE (map, nullptr);
        adopt (map);
        map->rasterizer.resolution.setSize (8, 8, true);
        map->prepassRendering.setValue (prepass);
        vimor::VideoRasterizerCache cache (context.get(), &map->scene);
        frames.next();
        cache.releaseUnusedFrameBuffers (frames.frame().getNumber());
        ASSERT_NE (cache.getRasterizedTexture (&map->rasterizer, false, false), nullptr);
        // 40 frames is well past the limit of 30, and the cache is told of each one. As nobody
        // requests the texture meanwhile, only the pre-pass setting can keep the frame buffer.
        for (int i = 0; i < 40; ++i)
        {
            frames.next();
            cache.releaseUnusedFrameBuffers (frames.frame().getNumber());
        }
        const bool kept = cache.getInfo (map->rasterizer).frameBufferRenderer.getFrameBuffer() != nullptr;
        EXPECT_EQ (kept, prepass) << (prepass ? "pre-pass" : "no pre-pass");
    }
}

TEST_F (VideoRasterizerCacheGLTest, AnElementTextureIsTheRasterizedTextureOfAnElementOfASetup)
{
    // Belongs to no set-up, so getElementTexture must give null for it although it could be
    // rasterized.
    auto* loose = newCompo (8, 8);
    auto* setup = make<PipelineSetup> ("Setup");
    ASSERT_NE (setup, nullptr);
    vimortest::Held heldSetup (setup);
    auto* placed = make<vimor::Compo> ("Compo");
    placed->rasterizer.resolution.setSize (8, 8, true);
    setup->contents.append (placed, true);
    // This composition is held by the set-up's contents, not by compos, so it is bound and
    // initialized by hand.
    placed->bindToEngine (frames.engine);
    placed->frameBufferRenderer.initialize (context.get(), placed, {}, false);

    vimor::VideoRasterizerCache cache (context.get(), &loose->scene);
    frames.next();
    cache.releaseUnusedFrameBuffers (frames.frame().getNumber());
    EXPECT_EQ (cache.getElementTexture (&loose->rasterizer, false), nullptr) << "outside a set-up";
    EXPECT_EQ (cache.getElementTexture (nullptr, false), nullptr);
    auto* texture = cache.getElementTexture (&placed->rasterizer, false);
    ASSERT_NE (texture, nullptr);
    // For an element of a set-up the call must hand out the very texture that the cache already
    // has, not a second render.
    EXPECT_EQ (texture, cache.getRasterizedTexture (&placed->rasterizer, false, false));
    EXPECT_NE (dynamic_cast<vimor::PixelizedTexture*> (cache.getElementTexture (&placed->rasterizer, true)), nullptr);
    cache.releaseAll();
}

TEST_F (CompoGLTest, ACompositionHeldByAVariableDeclaringIgnoreGammaIsReadWithoutGamma)
{
    auto* holder = make<DataMapHolder> ("DataMapHolder");
    vimortest::Held held (holder);
    auto* data = make<vimor::Compo> ("Compo");
    auto* colour = make<vimor::Compo> ("Compo");
    holder->dataMap.set (data, true);
    holder->colourMap.set (colour, true);
    auto* loose = newCompo (4, 4);
    // These two are held by the holder's variables, so they get by hand what newCompo has already
    // done for the loose one.
    for (auto* compo : { data, colour })
    {
        compo->rasterizer.resolution.setSize (4, 4, true);
        compo->bindToEngine (frames.engine);
        compo->frameBufferRenderer.initialize (context.get(), compo, {}, false);
    }
    frames.next();
    // The three compositions have the same class and size and differ only in who holds them, so a
    // difference in ignoreGamma can only come from the variable that holds them.
    for (auto [compo, expected] : { std::pair { data, true }, std::pair { colour, false }, std::pair { loose, false } })
    {
        auto* texture = dynamic_cast<vimor::Sampler2dTexture*> (compo->getTexture());
        ASSERT_NE (texture, nullptr);
        EXPECT_EQ (texture->ignoreGamma.getValue(), expected) << (compo == data ? "data map" : compo == colour ? "colour map"
                                                                                                               : "loose");
    }
}

TEST_F (CompoGLTest, ADepthMapCarriesTheCurrentCamerasProjectionToTextureCoordinatesAndItsInverse)
{
    auto* flat = newCompo (8, 8);
    flat->renderables.append (makeColorLayer ({ 1, 0, 0, 1 }), true);
    auto* deep = newCompo (8, 8);
    deep->renderables.append (make<DepthWritingRenderable> ("DepthWritingRenderable"), true);
    vimor::VideoRasterizerCache cache (context.get(), &deep->scene);
    frames.next();
    cache.releaseUnusedFrameBuffers (frames.frame().getNumber());

    // The texture is requested before the depth map, so a null map here means that the render
    // wrote no depth, not that there was no render.
    ASSERT_NE (flat->getTexture(), nullptr);
    EXPECT_EQ (flat->getDepthMap(), nullptr) << "nothing writes depth";
    ASSERT_NE (deep->getTexture(), nullptr);
    // Renders through the cache as well, because its frame buffer renderer publishes a depth map
    // of its own, which the loop below checks beside the composition's.
    ASSERT_NE (cache.getRasterizedTexture (&deep->rasterizer, false, false), nullptr);
    const auto clip = deep->getCurrentCamera().getProjectionMatrix();
    // A view-space point, where the camera puts it in clip space, and so at which texture
    // coordinate (y down) and stored depth its map holds it.
    const glm::vec4 point (0.3f, -0.2f, -5.0f, 1.0f);
    const glm::vec4 projected = clip * point;
    const glm::vec3 ndc = glm::vec3 (projected) / projected.w;
    // Moves clip coordinates from -1..1 to 0..1 and flips y, so that the top edge, ndc.y = 1,
    // becomes 0 and the bottom edge, ndc.y = -1, becomes 1.
    const glm::vec2 uv ((ndc.x + 1.0f) * 0.5f, (1.0f - ndc.y) * 0.5f);
    for (auto* map : { deep->getDepthMap(), static_cast<vimor::DepthMap*> (&cache.getInfo (deep->rasterizer).frameBufferRenderer.getPublishedDepthMap()) })
    {
        ASSERT_NE (map, nullptr);
        const glm::mat4 projection = map->projectionMatrix.getMatrix(), inverse = map->inverseProjectionMatrix.getMatrix();
        // Must be the identity: 1 where column and row are equal and 0 elsewhere. This also
        // catches a map in which only one of the two matrices was updated.
        const glm::mat4 product = inverse * projection;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR (product[c][r], c == r ? 1.0f : 0.0f, 1e-5f);
        // The map's projection goes straight to texture coordinates, so after division by w it
        // must give uv with no further scaling or flip.
        const glm::vec4 mapped = projection * point;
        EXPECT_NEAR (mapped.x / mapped.w, uv.x, 1e-5f);
        EXPECT_NEAR (mapped.y / mapped.w, uv.y, 1e-5f);
        // What the depth map's shader does to rebuild the position at a texture coordinate.
        const glm::vec4 rebuilt = inverse * glm::vec4 (uv, ndc.z, 1.0f);
        // ndc.z went in as the stored depth without being rescaled, so the point comes back only
        // if the map's matrices leave z as the camera gives it. The division by w is needed before
        // comparing.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR (rebuilt[i] / rebuilt.w, point[i], 1e-3f) << "component " << i;
    }
}

} // namespace compoGLTest
