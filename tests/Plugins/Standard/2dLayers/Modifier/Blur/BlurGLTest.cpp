// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The blur passes, aggregators and modifier drawn on Mesa over RGBA32F targets at gamma 1 and read
// back, against the processor reference of BlurTestSupport.h.
#include "BlurTestSupport.h"

#include "Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

namespace blurGLTest
{
using namespace blurTestSupport;
using modifierTestSupport::TestCanvas;

/** The rendering service as elements find it: its name and its graphics context. */
class BlurRenderingStandIn : public qel::Service
{
    QEL_OBJECT (BlurRenderingStandIn, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&BlurRenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    BlurRenderingStandIn() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    ~BlurRenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

class BlurGLClasses : public qel::Library
{
public:
    BlurGLClasses() { qel::declareClass<BlurRenderingStandIn> (*this, "BlurRenderingStandIn", "Service"); }
    ~BlurGLClasses() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "BlurGLClasses"; }
};

constexpr int width = 64, height = 48;

class BlurGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        modifierTestSupport::ensureModifierTestClasses();
        ensureBlurTestClasses();
        serviceTestSupport::ensureServiceClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("BlurGLClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new BlurGLClasses());
        if (qel::findClassByName ("GaussFunctionShape") == nullptr)
        {
            tool = vimor::createToolPluginLibrary();
            tool->initialize();
            qel::getTopLevelLibrary().addChildLibrary (tool);
        }
        releaseShapePrototypes();
    }

    static void TearDownTestSuite()
    {
        if (tool != nullptr)
        {
            tool->deinitialize();
            qel::getTopLevelLibrary().removeChildLibrary (tool);
            tool = nullptr;
        }
        releaseShapePrototypes();
        RendererGLTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        rendering.graphicsContext.set (context.get(), false);
        engine.reset (new vimor::Engine());

        sampling.setWrapModes (graphics::TextureWrapMode::mirroredRepeat, graphics::TextureWrapMode::mirroredRepeat);
        request.resolution = { width, height };
        request.workingResolution = { width, height };
        request.mipMapping = false;
        request.renderingGamma = 1.0;
        request.frameBufferParameters.width.setValue (width);
        request.frameBufferParameters.height.setValue (height);
        request.frameBufferParameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                            graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        request.samplingParameters = &sampling;
    }

    void TearDown() override
    {
        held.clear();
        pass.reset();
        rendering.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** An object of the class named name, held for the test and bound to the engine. */
    template <class T>
    T* make (const juce::String& name)
    {
        auto* cls = qel::findClassByName (name);
        EXPECT_NE (cls, nullptr) << name;
        auto* object = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
        EXPECT_NE (object, nullptr) << name;
        if (object != nullptr)
            held.push_back (std::make_unique<vimortest::Held> (object));
        if (auto* element = dynamic_cast<vimor::Element*> (object))
            element->bindToEngine (engine.get());
        return object;
    }

    /** Draws node over a width × height straight-alpha target and reads every pixel, rows from the top. */
    std::vector<std::array<float, 4>> render (vimor::Texture& node, graphics::PixelType::Value type = graphics::PixelType::hdr32Bits)
    {
        pass = std::make_unique<vimor::FrameBufferRenderer>();
        pass->setResolution (width, height);
        pass->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, type, false, true,
                                                    graphics::CubeFace::positiveX);
        pass->initialize (context.get(), nullptr, "Pass", false);
        pass->setGamma (graphics::GammaValue (1.0));
        opengltest::ReportRecorder recorder;
        EXPECT_NE (pass->renderWith (node), nullptr);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n") << initialisation.lines.joinIntoString ("\n");
        std::vector<std::array<float, 4>> rows ((size_t) (width * height));
        EXPECT_TRUE (pass->getFrameBuffer()->bind());
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        pass->getFrameBuffer()->unbind();
        std::vector<std::array<float, 4>> pixels (rows.size());
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** Compares node's pixels with expected; reports the first few mismatches. */
    void expectImage (vimor::Texture* node, const Image& expected, double tolerance, const juce::String& what)
    {
        ASSERT_NE (node, nullptr) << what;
        const auto pixels = render (*node);
        int failures = 0;
        for (int y = 0; y < height && failures < 4; ++y)
            for (int x = 0; x < width && failures < 4; ++x)
                for (size_t c = 0; c < 4; ++c)
                    if (! (std::abs (pixels[(size_t) (y * width + x)][c] - expected.at (x, y)[c]) <= tolerance))
                    {
                        ADD_FAILURE() << what << " at pixel (" << x << ", " << y << ") component " << c << ": " << pixels[(size_t) (y * width + x)][c]
                                      << " instead of " << expected.at (x, y)[c];
                        ++failures;
                        break;
                    }
    }

    /** A directional pass of that direction and shape class. */
    vimor::DirectionalBlurAlgorithm* makeLine (double direction, const char* shapeClass = "GaussFunctionShape")
    {
        auto* line = make<vimor::DirectionalBlurAlgorithm> ("DirectionalBlurAlgorithm");
        if (line == nullptr)
            return nullptr;
        line->direction.setValue (direction);
        line->shape.set (qel::findClassByName (shapeClass)->createObject (nullptr), true);
        return line;
    }

    vimor::ColorAggregator* makeAggregator (const char* name)
    {
        auto* aggregator = make<vimor::ColorAggregator> (name);
        request.aggregator = aggregator;
        return aggregator;
    }

    BlurRenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    std::unique_ptr<vimor::FrameBufferRenderer> pass;
    std::vector<std::unique_ptr<vimortest::Held>> held;
    graphics::SamplingParameters sampling;
    vimor::BlurRequest request;
    TestBlurPatternTexture input;
    static inline vimor::PluginLibrary* tool = nullptr;
};

constexpr double halfPi = 1.5707963267948966;

TEST_F (BlurGLTest, TheTwoPassGaussianMatchesTheReference)
{
    makeAggregator ("AverageColorAggregator");
    auto* twoPass = make<vimor::MultiPassBlurAlgorithm> ("MultiPassBlurAlgorithm");
    ASSERT_NE (twoPass, nullptr);
    const auto image = patternImage (width, height);
    for (double radius : { 0.0, 2.0, 7.0 })
    {
        request.radius = radius;
        twoPass->setBudget (1000);
        LinePass horizontal, vertical;
        horizontal.radius = vertical.radius = radius;
        vertical.direction = halfPi;
        expectImage (twoPass->blur (request, &input), vertical.apply (horizontal.apply (image)), 1e-4, "radius " + juce::String (radius));
    }
}

TEST_F (BlurGLTest, EveryAggregatorMatchesTheReference)
{
    const auto image = patternImage (width, height);
    struct Case
    {
        const char* name;
        Aggregator kind;
    };
    for (const auto& [name, kind] : { Case { "AverageColorAggregator", Aggregator::average }, Case { "MaximumColorAggregator", Aggregator::maximum },
                                      Case { "MinimumColorAggregator", Aggregator::minimum }, Case { "GammaColorAggregator", Aggregator::gamma },
                                      Case { "HighlightsColorAggregator", Aggregator::highlights },
                                      Case { "AlphaChokerColorAggregator", Aggregator::alphaChoker } })
    {
        makeAggregator (name);
        auto* line = makeLine (halfPi);
        ASSERT_NE (line, nullptr);
        request.radius = 2.0;
        line->setBudget (100);
        LinePass reference;
        reference.direction = halfPi;
        reference.radius = 2.0;
        reference.aggregation.kind = kind;
        expectImage (line->blur (request, &input), reference.apply (image), 1e-4, name);
    }
}

TEST_F (BlurGLTest, LinePassOptionsMatchTheReference)
{
    makeAggregator ("AverageColorAggregator");
    const auto image = patternImage (width, height);

    // A box line ahead of the pixel without the pixel itself, as the hexagonal preset's passes.
    auto* box = makeLine (0.0, "BoxFunctionShape");
    ASSERT_NE (box, nullptr);
    box->centering.setValue (-1.0);
    box->excludeInputPixel.setValue (true);
    request.radius = 3.0;
    box->setBudget (100);
    LinePass boxReference;
    boxReference.radius = 3.0;
    boxReference.shape = [] (double) { return 1.0; };
    boxReference.centering = -1.0;
    boxReference.excludeInputPixel = true;
    expectImage (box->blur (request, &input), boxReference.apply (image), 1e-4, "box ahead, pixel excluded");

    // An unmirrored Gauss trail with a shift.
    auto* trail = makeLine (0.0);
    ASSERT_NE (trail, nullptr);
    trail->mirror.setValue (false);
    trail->shift.setValue (0.25);
    trail->setBudget (100);
    LinePass trailReference;
    trailReference.radius = 3.0;
    trailReference.mirror = false;
    trailReference.shift = 0.25;
    expectImage (trail->blur (request, &input), trailReference.apply (image), 1e-4, "trail");
}

TEST_F (BlurGLTest, ALowBudgetSpreadsItsLookUpsAlongTheLine)
{
    makeAggregator ("AverageColorAggregator");
    auto* line = makeLine (0.0);
    ASSERT_NE (line, nullptr);
    line->smoothedLookUps.setValue (false);
    request.radius = 10.0;
    line->setBudget (5);
    LinePass reference;
    reference.radius = 10.0;
    reference.budget = 5;
    const auto lookUps = reference.lookUps();
    ASSERT_EQ (lookUps.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR (lookUps[i].first, -8.4 + 4.2 * (double) i, 1e-9);
    expectImage (line->blur (request, &input), reference.apply (patternImage (width, height)), 2e-3, "five look-ups");
}

TEST_F (BlurGLTest, AUniformImageComesBackUnchanged)
{
    makeAggregator ("AverageColorAggregator");
    vimor::UniformTexture uniform;
    uniform.color.setRGBA (0.25, 0.5, 0.75, 0.5);
    const Image expected { width, height, std::vector<Rgba> ((size_t) (width * height), Rgba { 0.25, 0.5, 0.75, 0.5 }) };
    for (const char* shape : { "GaussFunctionShape", "BoxFunctionShape" })
    {
        auto* line = makeLine (0.7, shape);
        ASSERT_NE (line, nullptr);
        request.radius = 7.0;
        line->setBudget (6);
        expectImage (line->blur (request, &uniform), expected, 1e-4, shape);
    }
}

TEST_F (BlurGLTest, ARadiusMaskKeepsTheInputWhereItIsBlack)
{
    makeAggregator ("AverageColorAggregator");
    modifierTestSupport::TestHalfMask mask;
    request.maskTexture = &mask;
    request.maskInterpretation = 1;
    auto* line = makeLine (0.0);
    ASSERT_NE (line, nullptr);
    request.radius = 3.0;
    line->setBudget (100);
    LinePass reference;
    reference.radius = 3.0;
    const auto image = patternImage (width, height);
    auto expected = reference.apply (image);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            expected.at (x, y) = image.at (x, y);
    expectImage (line->blur (request, &input), expected, 1e-4, "left half unblurred");
}

TEST_F (BlurGLTest, APassWithoutWeightGivesTransparentBlackRatherThanNaN)
{
    makeAggregator ("AverageColorAggregator");
    auto* line = makeLine (0.0);
    ASSERT_NE (line, nullptr);
    line->color.setRGBA (1.0, 1.0, 1.0, 0.0);
    request.radius = 2.0;
    line->setBudget (100);
    expectImage (line->blur (request, &input), Image { width, height, std::vector<Rgba> ((size_t) (width * height)) }, 0.0, "no weight");
}

TEST_F (BlurGLTest, ChangingRadiusAndBudgetEveryFrameCompilesNoShader)
{
    makeAggregator ("AverageColorAggregator");
    auto* twoPass = make<vimor::MultiPassBlurAlgorithm> ("MultiPassBlurAlgorithm");
    ASSERT_NE (twoPass, nullptr);
    request.radius = 1.0;
    twoPass->setBudget (4);
    auto* first = twoPass->blur (request, &input);
    ASSERT_NE (first, nullptr);
    render (*first);
    auto& shaders = context->getShaderPrograms();
    const auto fragments = shaders.getShaderCache (2).size();
    const auto vertices = shaders.getShaderCache (0).size();
    for (int frame = 0; frame < 60; ++frame)
    {
        request.radius = 1.0 + 0.25 * frame;
        twoPass->setBudget (3 + frame % 7);
        auto* node = twoPass->blur (request, &input);
        ASSERT_NE (node, nullptr) << frame;
        render (*node);
    }
    EXPECT_EQ (shaders.getShaderCache (2).size(), fragments);
    EXPECT_EQ (shaders.getShaderCache (0).size(), vertices);

    // A fixed value is part of the shader: changing it does make one.
    dynamic_cast<vimor::LineBasedPassBlurAlgorithm*> (twoPass->passes.getElement (1))->excludeInputPixel.setValue (true);
    auto* changed = twoPass->blur (request, &input);
    ASSERT_NE (changed, nullptr);
    render (*changed);
    EXPECT_EQ (shaders.getShaderCache (2).size(), fragments + 1);
}

/** A canvas of the test size whose layer renders at gamma 1 in 32-bit floats. */
class GammaOneCanvas : public TestCanvas
{
public:
    GammaOneCanvas() : TestCanvas ((float) width, (float) height)
    {
        parameters.gammaValue.setValue (1.0);
        parameters.pixelType.setValue (graphics::PixelType::hdr32Bits);
    }
    vimor::RenderingParameters* getRenderingParameters() const override { return &parameters; }
    mutable vimor::RenderingParameters parameters;
};

/** The modifier drawn through its own path on a canvas at gamma 1. */
class BlurModifierGLTest : public BlurGLTest
{
protected:
    vimor::BlurV8LayerModifier* makeModifier()
    {
        auto* blur = make<vimor::BlurV8LayerModifier> ("BlurV8LayerModifier");
        if (blur == nullptr)
            return nullptr;
        blur->quality.pixelType.enabled.setValue (true);
        blur->quality.pixelType->setValue (graphics::PixelType::hdr32Bits);
        blur->quality.mipMapping.setValue (false);
        blur->quality.budget.lookups.setValue (1000);
        return blur;
    }

    /** The two-pass reference of radius r. */
    static Image gaussian (double r)
    {
        LinePass horizontal, vertical;
        horizontal.radius = vertical.radius = r;
        vertical.direction = halfPi;
        return vertical.apply (horizontal.apply (patternImage (width, height)));
    }
};

TEST_F (BlurModifierGLTest, ReplaceGivesTheBlurTimesTheLuminosityAndIntensityFades)
{
    auto* blur = makeModifier();
    ASSERT_NE (blur, nullptr);
    blur->radius.setValue (2.0);
    blur->style.outputLuminosity.setValue (0.5);
    GammaOneCanvas canvas;
    auto blurred = gaussian (2.0);
    for (auto& p : blurred.pixels)
        for (size_t c = 0; c < 3; ++c)
            p[c] *= 0.5;
    expectImage (blur->modify ({ &input, nullptr, &canvas }), blurred, 1e-4, "replace");
    EXPECT_EQ (blur->quality.budget.perfectBudget.getValue(), 10);
    EXPECT_EQ (blur->getOutputRenderer().getResolution(), (std::pair<int, int> (width, height)));

    // Half the intensity: the mid-point between input and blur.
    blur->intensity.setValue (0.5);
    const auto image = patternImage (width, height);
    Image mid = blurred;
    for (size_t i = 0; i < mid.pixels.size(); ++i)
        for (size_t c = 0; c < 4; ++c)
            mid.pixels[i][c] = 0.5 * (image.pixels[i][c] + blurred.pixels[i][c]);
    expectImage (blur->modify ({ &input, nullptr, &canvas }), mid, 1e-4, "half intensity");
}

TEST_F (BlurModifierGLTest, AZeroThresholdKeepsAlphaAndAZeroRadiusPassesTheInput)
{
    auto* blur = makeModifier();
    ASSERT_NE (blur, nullptr);
    blur->radius.setValue (0.0);
    GammaOneCanvas canvas;
    expectImage (blur->modify ({ &input, nullptr, &canvas }), patternImage (width, height), 1e-4, "radius 0");
}

TEST_F (BlurModifierGLTest, AutomaticDownSamplingRendersThePassesSmaller)
{
    auto* blur = makeModifier();
    ASSERT_NE (blur, nullptr);
    blur->radius.setValue (10.0);
    blur->quality.budget.lookups.setValue (10);
    GammaOneCanvas canvas;
    // The first frame chooses from the spacing the passes kept: none yet.
    ASSERT_NE (blur->modify ({ &input, nullptr, &canvas }), nullptr);
    ASSERT_NE (blur->modify ({ &input, nullptr, &canvas }), nullptr);
    // Budget 5 per pass over 21 pixels: look-ups 4.2 apart, halved: level 1 on both axes.
    EXPECT_EQ (blur->quality.downSampling->width.getValue(), 1);
    EXPECT_EQ (blur->quality.downSampling->height.getValue(), 1);
    auto* twoPass = dynamic_cast<vimor::MultiPassBlurAlgorithm*> (blur->getAlgorithm());
    ASSERT_NE (twoPass, nullptr);
    for (auto* element : twoPass->passes.getElements())
        EXPECT_EQ (dynamic_cast<vimor::PassBlurAlgorithm*> (element)->getRenderer().getResolution(), (std::pair<int, int> (width / 2, height / 2)));
    EXPECT_EQ (blur->getOutputRenderer().getResolution(), (std::pair<int, int> (width / 2, height / 2)));
}

} // namespace blurGLTest
