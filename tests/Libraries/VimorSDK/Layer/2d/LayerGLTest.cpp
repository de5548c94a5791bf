// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Layers drawn on Mesa in a composition pass onto a transparent premultiplied RGBA8 target.
#include "../LayerTestSupport.h"

#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/GroupLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Layer/2d/MaskTextures.h"

namespace layerGLTest
{
using Pixel = std::array<std::uint8_t, 4>;

// Each test builds layers inside one composition, draws one of them onto an 8 × 8 target, reads
// pixels while that target is bound and then calls finish. The composition holds the layers, so
// the bare pointers from addLayer are valid until TearDown.
class LayerGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        layertest::ensureLayerLibrary();
    }
    static void TearDownTestSuite() { layertest::unloadLayerLibrary(); }

    void SetUp() override
    {
        // The base fixture is set up before the composition is made and torn down after it is
        // released, so the objects of a test live inside the lifetime of the base fixture.
        renderertest::RendererGLTest::SetUp();
        compo = layertest::make<vimor::LayerGenerator> ("Compo");
        compo->addReference();
    }

    void TearDown() override
    {
        compo->releaseReference();
        renderertest::RendererGLTest::TearDown();
    }

    /** A layer in the composition showing a uniform colour of the generator template. */
    vimor::Layer* addLayer (glm::vec4 colour)
    {
        auto* generator = layertest::make<vimor::ShaderBasedLayerGenerator> ("ShaderBasedLayerGenerator(UniformTexture)");
        // Asking for the hosted shader creates it when needed, so the colour can be set before the
        // first draw.
        static_cast<vimor::UniformTexture*> (generator->getHostedShader())->color.setRGBA (colour.r, colour.g, colour.b, colour.a);
        auto* layer = vimor::Layer::createLayer (generator, qel::classOf<layertest::OffsetPlacement>());
        static_cast<qel::ObjectOwnedVector*> (compo->findVariable ("renderables"))->append (layer, true);
        return layer;
    }

    // The cast is unchecked, so this may be called only while the layer's renderer is a
    // SingleLayerRenderer. The group test reaches the child through the group instead.
    static vimor::SingleLayerRenderer& single (vimor::Layer& layer) { return *static_cast<vimor::SingleLayerRenderer*> (layer.getRenderer()); }
    static layertest::OffsetPlacement& placement (vimor::Layer& layer)
    {
        return *static_cast<layertest::OffsetPlacement*> (single (layer).placement.get());
    }

    /** Draws the layer in a composition pass onto a cleared 8 × 8 target, left bound for reading. */
    void draw (vimor::Layer& layer)
    {
        auto& renderer = beginTarget (true, 8, 8);
        vimor::CompoLayerInterpreter pass (nullptr, true);
        layer.render (renderer, pass);
    }

    void expectPixel (int x, int y, Pixel expected)
    {
        const auto actual = readPixel (x, y);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (actual[i], expected[i], 1) << "component " << i << " at " << x << ", " << y;
    }

    // The stamp rises with each finished render, so that successive draws in one test carry
    // different numbers.
    void finish() { target->finishRender (++stamp); }

    vimor::LayerGenerator* compo = nullptr;
    int stamp = 0;
};

TEST_F (LayerGLTest, AnOpaqueRedLayerAtHalfOpacityReadsHalfPremultipliedRed)
{
    auto* layer = addLayer ({ 1, 0, 0, 1 });
    // The target is premultiplied, so the opacity scales the colour as well as the alpha: 0.5 *
    // 255 = 127.5 reads as 128 in both.
    single (*layer).opacity.setValue (0.5);
    draw (*layer);
    expectPixel (4, 4, { 128, 0, 0, 128 });
    finish();
}

TEST_F (LayerGLTest, OpacitiesMultiplyThroughAGroupAndClampAtOne)
{
    auto* layer = addLayer ({ 1, 0, 0, 1 });
    auto* group = static_cast<vimor::GroupLayerRenderer*> (qel::classOf<vimor::GroupLayerRenderer>()->createObject (nullptr));
    // The renderer is released from the layer's slot and handed to the group before the group
    // takes that slot, so replacing the slot's content cannot drop it.
    group->renderers.append (static_cast<vimor::LayerRenderer*> (layer->renderer.release()), true);
    layer->renderer.set (group, true);
    group->opacity.setValue (0.5);
    auto& child = *static_cast<vimor::SingleLayerRenderer*> (group->renderers.getElement (0));
    // Both factors apply: 0.5 * 0.5 * 255 = 63.75, read as 64.
    child.opacity.setValue (0.5);
    draw (*layer);
    expectPixel (4, 4, { 64, 0, 0, 64 });
    finish();

    // A direct render with a factor above one draws at full opacity.
    child.opacity.setValue (1.0);
    // This call goes to the child directly, so the group's opacity of 0.5 plays no part and 1.0 *
    // 3.0 is limited to 1.
    child.draw (beginTarget (true, 8, 8), layer->getGenerator()->getTexture(), 3.0);
    expectPixel (4, 4, { 255, 0, 0, 255 });
    finish();
}

TEST_F (LayerGLTest, ALayerHalfOutOfFrameRepeatsOnItsRepeatSideAndIsTransparentOtherwise)
{
    auto* layer = addLayer ({ 0, 0, 1, 1 });
    // Moved by half the width, the layer covers columns 4 to 7. The centre of column 1 lies at
    // 0.19, outside it, and that of column 6 at 0.81, inside.
    placement (*layer).offsetX.setValue (0.5);
    draw (*layer);
    expectPixel (1, 4, { 0, 0, 0, 0 });
    expectPixel (6, 4, { 0, 0, 255, 255 });
    finish();

    // The layer's left side faces the empty half of the frame, so repeating on that side alone
    // fills column 1.
    single (*layer).wrapModes.left.setValue (vimor::FrameWrapMode::repeat);
    ASSERT_FALSE (single (*layer).wrapModes.isAllTransparent());
    draw (*layer);
    expectPixel (1, 4, { 0, 0, 255, 255 });
    expectPixel (6, 4, { 0, 0, 255, 255 });
    finish();
}

TEST_F (LayerGLTest, ContentHelpersDrawTheLayersContentThroughThePlacementAtFullOpacity)
{
    auto* layer = addLayer ({ 0, 1, 0, 1 });
    placement (*layer).offsetX.setValue (0.5);
    single (*layer).opacity.setValue (0.25);
    // The placement still applies, which leaves column 1 empty, while the opacity of 0.25 is
    // ignored and the green reads 255.
    single (*layer).renderContentHelpers (beginTarget (true, 8, 8), true);
    expectPixel (1, 4, { 0, 0, 0, 0 });
    expectPixel (6, 4, { 0, 255, 0, 255 });
    finish();

    // Without a layer: the transparent texture.
    auto* loose = static_cast<vimor::SingleLayerRenderer*> (qel::classOf<vimor::SingleLayerRenderer>()->createObject (nullptr));
    vimortest::Held held (loose);
    loose->renderContentHelpers (beginTarget (true, 8, 8), true);
    expectPixel (4, 4, { 0, 0, 0, 0 });
    finish();
}

TEST_F (LayerGLTest, TheFullMaskIsItsOpacityEverywhere)
{
    vimor::FullMaskTexture full;
    full.opacity.setValue (0.375);
    auto& renderer = beginTarget (false, 8, 8);
    // Replace writes the mask value as it is, without mixing it with what the target held: 0.375 *
    // 255 = 95.6, read as 96.
    renderer.pushBlendingMode (vimor::BlendingMode::replace);
    renderer.renderTexture (&full, 1.0f);
    renderer.popBlendingMode();
    EXPECT_NEAR (readPixel (4, 4)[0], 96, 1);
}

TEST_F (LayerGLTest, MasksAreDrawnInOrderWithTheirModesAndNotAgainWhileUnchanged)
{
    auto* modifier = layertest::make<layertest::FixedModifier> ("FixedModifier");
    modifier->addReference();
    std::vector<layertest::TestMask*> masks;
    // The first mask adds and the second removes, so the order of drawing can be told from the
    // blending mode each mask records.
    for (int mode : { vimor::MaskBlendingMode::add, vimor::MaskBlendingMode::remove })
    {
        auto* mask = layertest::make<layertest::TestMask> ("TestMask");
        mask->blendingMode.setValue (mode);
        modifier->masks.append (mask, true);
        masks.push_back (mask);
    }
    vimor::MaskRenderer renderer;
    // With a graphics context the renderer can make a frame buffer and combine two masks. Without
    // one the same pair falls back to the full mask.
    renderer.initialize (context.get(), modifier, "Masks", false);
    compo->findVariable ("renderables"); // the composition's canvas gives the size
    const vimor::LayerModifierInput input { nullptr, nullptr, compo };
    EXPECT_EQ (renderer.combineMasks (input, modifier->masks, 1.0), &renderer.normalizeMask);
    EXPECT_NE (renderer.getFrameBuffer(), nullptr);
    EXPECT_EQ (masks[0]->drawnWith, vimor::BlendingMode::linearDodge);
    EXPECT_EQ (masks[1]->drawnWith, vimor::BlendingMode::subtract);
    // The input, the masks and the intensity are the same as before, so the earlier result is
    // reused and each draw count stays at 1.
    renderer.combineMasks (input, modifier->masks, 1.0);
    EXPECT_EQ (masks[0]->draws, 1);
    EXPECT_EQ (masks[1]->draws, 1);
    EXPECT_FALSE (masks[0]->frameProfileRendered.getValue());
    // The mask renderer is released first, while the modifier and the masks it was given still
    // exist.
    renderer.release();
    modifier->releaseReference();
}

} // namespace layerGLTest
