// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Reference renderables drawn on Mesa into RGBA8 targets: a referenced layer's pixels, nothing
// without a target, cycles cut, and a referenced scene straight through or laid over the target
// with its blending mode and opacity.
#include "../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../../Libraries/VimorSDK/Layer/2d/CompoTestSupport.h"
#include "_2dLayersTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Plugins/Standard/2dLayers/ReferenceRenderables.h"

namespace referenceRenderablesGLTest
{
using compoTestSupport::make;

/** Rasterizes the cache's renderable in a composition pass for itself. */
class ReferencePassRasterizer : public vimor::VideoRasterizer
{
    // Lets the last test run the cache's rasterization step by hand, so that the texture it
    // compares against is made from the same source renderable as the reference's.
    QEL_OBJECT (ReferencePassRasterizer, vimor::VideoRasterizer)

public:
    ReferencePassRasterizer() = default;
    // The cache must hold a source renderable, as it is dereferenced unchecked. The interpreter is
    // built with the same arguments as the pass used in the tests, so a scene rasterized here and
    // one drawn directly are interpreted alike.
    bool rasterize (vimor::VideoRasterizerCache& cache, vimor::GraphicsRenderer& renderer) override
    {
        cache.getSourceRenderable()->render (renderer, vimor::CompoLayerInterpreter (this, true));
        return true;
    }
};

/** Counts its draws. */
class CountedRenderable : public vimor::Renderable
{
    QEL_OBJECT (CountedRenderable, vimor::Renderable)

public:
    CountedRenderable() = default;
    // Draws no pixels and ignores both arguments, so the counter is the one trace of a call.
    void render (vimor::GraphicsRenderer&, const vimor::LayerInterpreter&) override { ++draws; }
    int draws = 0;
};

class ReferenceGLClasses : public qel::Library
{
public:
    ReferenceGLClasses()
    {
        // The registered names are the ones the make and add helpers take. The second differs from
        // its C++ name: CountedRenderable is created as "ReferenceCountedRenderable".
        qel::declareClass<ReferencePassRasterizer> (*this, "ReferencePassRasterizer", "VideoRasterizer");
        qel::declareClass<CountedRenderable> (*this, "ReferenceCountedRenderable", "Renderable");
    }
    ~ReferenceGLClasses() override
    {
        // The list is held by value, because removeClass changes the library's classes while the
        // loop is still walking them.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "ReferenceGLClasses"; }
};

class ReferenceRenderablesGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        compoTestSupport::ensureCompoLibraries();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library outlives the suite, so a suite set up again in the same process
        // finds the child by name and does not declare the classes twice.
        if (top.findChildLibrary ("ReferenceGLClasses") == nullptr)
        {
            auto* library = new ReferenceGLClasses();
            top.addChildLibrary (library);
            library->initialize();
        }
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A skip or fatal failure in the base set-up ends only that function, so it has to be
        // asked for here. Returning leaves holder and rasterizer null, which TearDown allows for.
        if (IsSkipped() || HasFatalFailure())
            return;
        holder = make<vimor::Compo> ("Compo");
        // The fixture keeps its own counted reference through a raw pointer. Each addReference
        // here is paired with a releaseReference in TearDown.
        holder->addReference();
        rasterizer = make<ReferencePassRasterizer> ("ReferencePassRasterizer");
        rasterizer->addReference();
        // The same 8 × 8 as the target in drawn, so a scene rasterized at this resolution maps
        // pixel for pixel onto it.
        rasterizer->resolution.setSize (8, 8, true);
        rasterizer->setActivation (qel::ActivationState::active);
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skipped or failed SetUp, hence the null checks.
        // Both references are dropped before the base fixture is torn down.
        if (holder != nullptr)
            holder->releaseReference();
        if (rasterizer != nullptr)
            rasterizer->releaseReference();
        RendererGLTest::TearDown();
    }

    /** A new element of the class named name in the holding composition, bound to the engine. */
    template <class T>
    T* add (const char* name)
    {
        // The caller gets a plain pointer with no reference of its own: it relies on the element
        // staying in the holder's list.
        auto* element = make<T> (name);
        holder->renderables.append (element, true);
        element->bindToEngine (frames.engine);
        return element;
    }

    /** Every pixel of an 8 × 8 straight-alpha target into which draw drew, over a uniform
        background first when one is given. */
    std::vector<std::array<int, 4>> drawn (const std::function<void (vimor::GraphicsRenderer&)>& draw, vimor::Texture* background = nullptr)
    {
        // Each drawing gets a new frame and target, so two results can be compared without the
        // first leaving anything in the second.
        frames.next();
        auto& renderer = beginTarget (false, 8, 8);
        if (background != nullptr)
            renderer.renderTexture (background, 1.0f);
        draw (renderer);
        std::vector<std::array<int, 4>> pixels;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                // Pixels are stored row by row, index 8 * y + x, and read before the target is
                // finished. Pixel 27 in a failure message is therefore x = 3, y = 3.
                const auto p = readPixel (x, y);
                pixels.push_back ({ p[0], p[1], p[2], p[3] });
            }
        target->finishRender (1);
        return pixels;
    }

    // Allows a difference of one 8-bit step for rounding: 127 against 128 passes, 127 against 129
    // fails. It stops at the first bad channel, so a wrong image gives one message, not up to 256.
    static void expectClose (const std::vector<std::array<int, 4>>& actual, const std::vector<std::array<int, 4>>& expected, const char* what)
    {
        ASSERT_EQ (actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            for (int c = 0; c < 4; ++c)
                if (std::abs (actual[i][(size_t) c] - expected[i][(size_t) c]) > 1)
                {
                    ADD_FAILURE() << what << ": pixel " << i << " channel " << c << " is " << actual[i][(size_t) c] << " instead of " << expected[i][(size_t) c];
                    return;
                }
    }

    compoTestSupport::FrameEngine frames;
    vimor::Compo* holder = nullptr;
    ReferencePassRasterizer* rasterizer = nullptr;
};

TEST_F (ReferenceRenderablesGLTest, AReferenceDrawsTheReferencedPixelsAndNothingWithoutATarget)
{
    auto* layer = compoTestSupport::makeColorLayer ({ 0.2f, 0.6f, 1.0f, 1.0f }, 0.5f, 0.25f, 0.25f);
    holder->renderables.append (layer, true);
    auto* reference = add<vimor::ReferenceRenderable> ("ReferenceRenderable");
    const auto pass = vimor::CompoLayerInterpreter (rasterizer, true);

    qel::SuccessStatus expected, status;
    // The expected message comes from the referencer itself, so the test holds the renderable to
    // forwarding it without fixing its wording. The check that it is not empty matters, as two
    // empty messages would also be equal.
    EXPECT_FALSE (reference->referencer.checkValidity (expected, false));
    EXPECT_FALSE (reference->checkValidity (status));
    EXPECT_EQ (status.getMessage(), expected.getMessage());
    EXPECT_TRUE (status.getMessage().isNotEmpty());
    const auto empty = drawn ([&] (vimor::GraphicsRenderer& r) { reference->render (r, pass); });
    for (const auto& p : empty)
        ASSERT_EQ (p, (std::array<int, 4> { 0, 0, 0, 0 }));

    reference->referencer.shared.setValue (true);
    reference->referencer.address.setDirectTarget (layer);
    const auto direct = drawn ([&] (vimor::GraphicsRenderer& r) { layer->render (r, pass); });
    const auto referenced = drawn ([&] (vimor::GraphicsRenderer& r) { reference->render (r, pass); });
    // Exact equality, unlike expectClose: both sides are the same draw into equal targets, with no
    // texture in between. Comparing with the empty image then rules out that both drew nothing.
    EXPECT_EQ (referenced, direct);
    EXPECT_NE (direct, empty) << "the layer covers the middle";
}

TEST_F (ReferenceRenderablesGLTest, ACycleOfReferencesDrawsEachElementOncePerChain)
{
    auto* counted = add<CountedRenderable> ("ReferenceCountedRenderable");
    auto* a = add<vimor::ReferenceRenderable> ("ReferenceRenderable");
    auto* b = add<vimor::ReferenceRenderable> ("ReferenceRenderable");
    for (auto* r : { a, b })
        r->referencer.shared.setValue (true);
    a->referencer.address.setDirectTarget (b);
    b->referencer.address.setDirectTarget (a);
    const auto pass = vimor::CompoLayerInterpreter (rasterizer, true);
    // There is no expectation on this draw: coming back at all is the result, since an uncut cycle
    // a, b, a would recurse without end.
    drawn ([&] (vimor::GraphicsRenderer& r) { a->render (r, pass); });

    // A chain ending at the counted renderable: a reference to a reference to it.
    b->referencer.address.setDirectTarget (counted);
    drawn ([&] (vimor::GraphicsRenderer& r) { a->render (r, pass); });
    // The cycle did not reach the counted renderable, so the one draw comes from the chain a, b,
    // counted. It also shows that cutting the cycle did not leave a or b blocked for the next
    // draw.
    EXPECT_EQ (counted->draws, 1);
}

TEST_F (ReferenceRenderablesGLTest, AReferencedSceneIsLaidOverTheTargetWithItsModeAndOpacity)
{
    auto* scene = make<vimor::Scene> ("Scene");
    holder->renderables.append (scene, true);
    scene->bindToEngine (frames.engine);
    auto* layer = compoTestSupport::makeColorLayer ({ 1.0f, 0.5f, 0.25f, 1.0f }, 0.5f, 0.25f, 0.25f);
    scene->renderables.append (layer, true);
    ASSERT_TRUE (scene->preload());
    // The scene's own cache needs the GL context before renderRasterizer can produce a texture
    // further down.
    scene->getOwnCache()->setGraphicsContext (context.get(), scene);
    auto* reference = add<vimor::ReferenceScene> ("ReferenceScene");
    reference->referencer.shared.setValue (true);
    reference->referencer.address.setDirectTarget (scene);
    const auto pass = vimor::CompoLayerInterpreter (rasterizer, true);
    vimor::UniformTexture background;
    background.color.setRGBA (0.4f, 0.8f, 0.6f, 1.0f);

    // A lambda, so that the question is asked anew after each change of blending mode.
    const auto editable = [&] {
        qel::IgnoreVariableDependenciesDeclarator ignored;
        return reference->isVariableEditable (&reference->opacity, ignored);
    };
    EXPECT_EQ (reference->blendingMode.getValue(), vimor::BlendingMode::normal) << "the declared default";
    EXPECT_TRUE (editable());

    reference->blendingMode.setValue (vimor::BlendingMode::passThrough);
    EXPECT_FALSE (editable()) << "opacity is read-only in passThrough";
    const auto straight = drawn ([&] (vimor::GraphicsRenderer& r) { scene->render (r, pass); }, &background);
    expectClose (drawn ([&] (vimor::GraphicsRenderer& r) { reference->render (r, pass); }, &background), straight, "passThrough");

    reference->blendingMode.setValue (vimor::BlendingMode::multiply);
    reference->opacity.setValue (0.5);
    // Builds the expected image by hand: the scene is rasterized through its cache, then its first
    // output is drawn with the given mode. The 0.5 must match the opacity set on the reference
    // above.
    const auto laid = [&] (vimor::BlendingMode::Value mode) {
        // The mode is captured by value because it is a parameter of the outer lambda, gone by the
        // time drawn calls the inner one.
        return [&, mode] (vimor::GraphicsRenderer& r) {
            auto& outputs = scene->getOwnCache()->renderRasterizer (*rasterizer, true).getOutputs();
            // Guards front() on an empty list. A failure here leaves the lambda, not the whole
            // test.
            ASSERT_FALSE (outputs.empty());
            r.pushBlendingMode (mode);
            r.renderTexture (outputs.front().get(), 0.5f);
            r.popBlendingMode();
        };
    };
    const auto multiplied = drawn (laid (vimor::BlendingMode::multiply), &background);
    expectClose (drawn ([&] (vimor::GraphicsRenderer& r) { reference->render (r, pass); }, &background), multiplied, "multiply at half opacity");
    // Where an opaque red of 1.0 lies over the background's 0.4 at half opacity, multiply leaves
    // 0.4 and normal gives 0.7, so the two modes cannot be mistaken for each other.
    EXPECT_NE (multiplied, drawn (laid (vimor::BlendingMode::normal), &background)) << "the chosen mode, not normal";
    EXPECT_NE (multiplied, straight);
    // Pairs with preload, while the graphics context and the holder still exist.
    scene->unload();
}

} // namespace referenceRenderablesGLTest
