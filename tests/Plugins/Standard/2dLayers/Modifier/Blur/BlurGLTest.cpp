// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The blur passes, aggregators and modifier drawn on Mesa over RGBA32F targets at gamma 1 and read
// back, against the processor reference of BlurTestSupport.h.
#include "BlurTestSupport.h"

#include "Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/BlurLayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/CocFunctions.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/DepthOfFieldLayerModifier.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/VideoRasterizer.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Legacy/HexagonalBlurShape.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Legacy/StepBlurShapes.h"

#include <functional>

namespace blurGLTest
{
using namespace blurTestSupport;
using modifierTestSupport::TestCanvas;

/** The rendering service as elements find it: its name and its graphics context. */
class BlurRenderingStandIn : public qel::Service
{
    QEL_OBJECT (BlurRenderingStandIn, qel::Service)

public:
    // Declares graphicsContext as a variable under a fixed name and type string, so code that
    // knows the service by name can reach the context without knowing this C++ class.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&BlurRenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    BlurRenderingStandIn() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    // The context is owned by the test fixture, which hands it over in SetUp. It is released here
    // so that the pointer holds nothing when the member itself is destroyed.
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
        // The loop walks its own copy of the class list, because removeClass works on the list of
        // the library itself. Classes go in the reverse of the order they were declared.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "BlurGLClasses"; }
};

// Both sizes are even and divisible by 4, and the tests lean on that. Half size is 32 × 24, a
// quarter is 16 × 12, and the image centre falls on a corner between pixels. The white dot that
// several tests use at (20, 15) keeps at least 13 pixels to each edge, so a radius of 7 never
// carries it over one.
constexpr int width = 64, height = 48;

// Common ground of the tests. A test picks an aggregator, sets the radius in request, gives the
// algorithm a budget and calls blur, which returns a texture node. expectImage draws that node and
// compares it with an Image worked out on the processor. The derived fixtures below reuse the same
// context, request and held objects.
class BlurGLTest : public renderertest::RendererGLTest
{
protected:
    // GoogleTest runs this once for each fixture class that inherits it, so everything registered
    // here must cope with being met again.
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        modifierTestSupport::ensureModifierTestClasses();
        ensureBlurTestClasses();
        serviceTestSupport::ensureServiceClasses();
        // BlurGLClasses stays in the top level library after the suite ends. The look-up by name
        // keeps the next fixture class from adding a second one.
        if (qel::getTopLevelLibrary().findChildLibrary ("BlurGLClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new BlurGLClasses());
        // The plugin library is created only if its classes are not registered yet, for example by
        // other tests in the same program. A non-null tool records that this suite added the
        // library and must take it out again.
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
        // Undoes just what SetUpTestSuite did itself. If the classes came from elsewhere, tool is
        // null and the library stays. Setting it back to null keeps a later suite from removing a
        // library it never added.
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
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be checked here. The lines below need the graphics context.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The program takes a pointer to rendering, and the engine is created after it. TearDown
        // dismantles them the other way round.
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        rendering.graphicsContext.set (context.get(), false);
        engine.reset (new vimor::Engine());

        // Look-ups beyond an edge read the image mirrored. The comparisons cover the border pixels
        // too, and the radius 40 test runs lines far past the 48 rows, so the wrap mode is part of
        // what is compared.
        sampling.setWrapModes (graphics::TextureWrapMode::mirroredRepeat, graphics::TextureWrapMode::mirroredRepeat);
        request.resolution = { width, height };
        // Equal to the resolution: the input is read at full size unless a test lowers this, as
        // the sprite tests do.
        request.workingResolution = { width, height };
        request.mipMapping = false;
        // With gamma 1 no encoding comes between the passes and the values read back, so they
        // compare directly with the reference.
        request.renderingGamma = 1.0;
        request.frameBufferParameters.width.setValue (width);
        request.frameBufferParameters.height.setValue (height);
        // Describes the target the algorithms' own passes render to, in 32-bit floats, so that
        // rounding stays far below the tolerances. EveryPresetMatchesTheReferenceInEightBits
        // changes the type of this entry, which is render target 0.
        request.frameBufferParameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                            graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        // The request keeps a pointer, so a test that changes sampling afterwards changes what the
        // next blur reads with.
        request.samplingParameters = &sampling;
    }

    // GoogleTest calls this even when SetUp skipped or failed, so each step must also work on
    // something never created. Held objects go first, since they are bound to the engine and were
    // drawn with the context. The engine and the program follow once nothing uses them.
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
        // A missing class or an object of another type is reported here and comes back as null.
        // EXPECT does not leave the function, so callers check the result before they use it.
        auto* cls = qel::findClassByName (name);
        EXPECT_NE (cls, nullptr) << name;
        auto* object = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
        EXPECT_NE (object, nullptr) << name;
        // Ownership passes to held until TearDown. Tests may therefore drop the pointer, and
        // request.aggregator stays valid when a loop makes the next aggregator.
        if (object != nullptr)
            held.push_back (std::make_unique<vimortest::Held> (object));
        // T need not be an Element, so the cast decides at run time whether there is anything to
        // bind.
        if (auto* element = dynamic_cast<vimor::Element*> (object))
            element->bindToEngine (engine.get());
        return object;
    }

    /** Draws node over a width × height straight-alpha target and reads every pixel, rows from the top. */
    std::vector<std::array<float, 4>> render (vimor::Texture& node, graphics::PixelType::Value type = graphics::PixelType::hdr32Bits)
    {
        // Each call makes a new renderer in place of the last one, so no pixel of an earlier draw
        // can survive into this result. The pixels are returned by value and outlive it.
        pass = std::make_unique<vimor::FrameBufferRenderer>();
        pass->setResolution (width, height);
        // The first flag after the pixel type asks for premultiplied colours. It is false here, so
        // the values read back are straight alpha as in the references.
        pass->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, type, false, true,
                                                    graphics::CubeFace::positiveX);
        pass->initialize (context.get(), nullptr, "Pass", false);
        pass->setGamma (graphics::GammaValue (1.0));
        // Records the driver's reports from here on, so that a shader or state error fails the
        // test with its text instead of showing up as wrong pixels alone.
        opengltest::ReportRecorder recorder;
        EXPECT_NE (pass->renderWith (node), nullptr);
        // Searching for "rror" matches both "Error" and "error". The messages recorded at
        // initialisation are added to the output, as the cause may lie there.
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n") << initialisation.lines.joinIntoString ("\n");
        std::vector<std::array<float, 4>> rows ((size_t) (width * height));
        EXPECT_TRUE (pass->getFrameBuffer()->bind());
        // glReadPixels reads from the read binding, while the node was drawn through the draw
        // binding. Without this line the pixels could come from another frame buffer.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        pass->getFrameBuffer()->unbind();
        std::vector<std::array<float, 4>> pixels (rows.size());
        // OpenGL returns the bottom row first. Row y comes from row 47 - y, so row 0 of the result
        // is the top of the picture, as in Image.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** Compares node's pixels with expected; reports the first few mismatches. Up to
        allowedOutliers pixels may differ by more than the tolerance. */
    void expectImage (vimor::Texture* node, const Image& expected, double tolerance, const juce::String& what,
                      graphics::PixelType::Value type = graphics::PixelType::hdr32Bits, int allowedOutliers = 0)
    {
        // ASSERT leaves this helper only, not the calling test. After a null node the test goes on
        // with its next comparison.
        ASSERT_NE (node, nullptr) << what;
        const auto pixels = render (*node, type);
        std::vector<juce::String> failures;
        // The test is written as "not within the tolerance", so a NaN, for which any comparison is
        // false, counts as a mismatch. The break ends the component loop, so a pixel is entered
        // once at most and failures.size() counts pixels rather than components.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (size_t c = 0; c < 4; ++c)
                    if (! (std::abs (pixels[(size_t) (y * width + x)][c] - expected.at (x, y)[c]) <= tolerance))
                    {
                        failures.push_back (what + " at pixel (" + juce::String (x) + ", " + juce::String (y) + ") component " + juce::String ((int) c) + ": " + juce::String (pixels[(size_t) (y * width + x)][c], 6) + " instead of " + juce::String (expected.at (x, y)[c], 6));
                        break;
                    }
        // Nothing is printed while the number of mismatching pixels stays within the allowance.
        // Beyond it the first four at most are shown, each with the total.
        if ((int) failures.size() > allowedOutliers)
            for (size_t i = 0; i < std::min<size_t> (4, failures.size()); ++i)
                ADD_FAILURE() << failures[i] << " (" << failures.size() << " pixels off)";
    }

    /** A directional pass of that direction and shape class. */
    vimor::DirectionalBlurAlgorithm* makeLine (double direction, const char* shapeClass = "GaussFunctionShape")
    {
        auto* line = make<vimor::DirectionalBlurAlgorithm> ("DirectionalBlurAlgorithm");
        if (line == nullptr)
            return nullptr;
        // The direction is in radians: 0 runs along a row and halfPi along a column, the same
        // sense as LinePass::direction.
        line->direction.setValue (direction);
        line->shape.set (qel::findClassByName (shapeClass)->createObject (nullptr), true);
        return line;
    }

    /** A made object (a preset) held for the test and bound to the engine. */
    template <class T>
    T* hold (T* object)
    {
        // Null passes straight through, so the caller can assert on the result of the factory call
        // that it wrapped.
        if (object == nullptr)
            return nullptr;
        held.push_back (std::make_unique<vimortest::Held> (object));
        if (auto* element = dynamic_cast<vimor::Element*> (object))
            element->bindToEngine (engine.get());
        return object;
    }

    vimor::ColorAggregator* makeAggregator (const char* name)
    {
        auto* aggregator = make<vimor::ColorAggregator> (name);
        // The new aggregator also becomes the request's, so a test that needs nothing more from it
        // can ignore the return value. If the class is missing, the request ends up without an
        // aggregator.
        request.aggregator = aggregator;
        return aggregator;
    }

    // Declared before program and engine, which refer to it, and therefore destroyed after them.
    BlurRenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    std::unique_ptr<vimor::FrameBufferRenderer> pass;
    std::vector<std::unique_ptr<vimortest::Held>> held;
    graphics::SamplingParameters sampling;
    // Holds plain pointers to the sampling parameters, the aggregator and the mask. Some tests
    // point it at their own locals, which is harmless as long as no blur is requested after those
    // are gone.
    vimor::BlurRequest request;
    TestBlurPatternTexture input;
    // One variable shared by this fixture and those derived from it, since the suite functions are
    // static. It is null whenever this code has not added the library.
    static inline vimor::PluginLibrary* tool = nullptr;
};

constexpr double halfPi = 1.5707963267948966;

// A radius r covers 2r + 1 pixels per line, so radius 7 needs 15 look-ups in each pass and a
// budget of 1000 leaves none out. Radius 0 is a single look-up and has to give the input back.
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
        // The vertical pass reads the image the horizontal one wrote, so the reference nests the
        // two calls in the same order.
        expectImage (twoPass->blur (request, &input), vertical.apply (horizontal.apply (image)), 1e-4, "radius " + juce::String (radius));
    }
}

TEST_F (BlurGLTest, EveryAggregatorMatchesTheReference)
{
    // One vertical line of radius 2, that is five look-ups, is enough to tell the kinds apart. The
    // reference pass stays the same and only its aggregation kind changes, so a mismatch points at
    // the aggregator and not at the positions or weights.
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
        // The budget is far above the five look-ups the line needs, so each one lands on a texel
        // centre and the tolerance can stay at 1e-4.
        line->setBudget (100);
        LinePass reference;
        reference.direction = halfPi;
        reference.radius = 2.0;
        reference.aggregation.kind = kind;
        expectImage (line->blur (request, &input), reference.apply (image), 1e-4, name);
    }
}

TEST_F (BlurGLTest, EveryAggregatorPassesTheDepthTest)
{
    // A constant circle of confusion of 2 pixels over a radius 3 line: the samples 1 pixel away
    // count fully, those 2 away half mixed with the estimate so far, those 3 away not at all.
    const auto image = patternImage (width, height);
    TestBlurDepthMap depth;
    TestConstantCoc coc;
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
        auto* aggregator = makeAggregator (name);
        ASSERT_NE (aggregator, nullptr);
        // The depth map and the function are attached to the aggregator and not to the line. The
        // test of each look-up is therefore part of aggregating, and each kind has to carry it out
        // for itself.
        aggregator->depthMap.set (&depth, true);
        aggregator->cocFunction.set (&coc, true);
        auto* line = makeLine (halfPi);
        ASSERT_NE (line, nullptr);
        request.radius = 3.0;
        line->setBudget (100);
        LinePass reference;
        reference.direction = halfPi;
        reference.radius = 3.0;
        reference.aggregation.kind = kind;
        // The second argument is the circle of confusion. With the formula written out in the
        // depth of field test below, size minus (distance - 0.5) gives 1.5, 0.5 and -0.5 at
        // distances 1, 2 and 3. Clamped and smoothed, that makes the shares 1, 0.5 and 0.
        expectImage (line->blur (request, &input), reference.apply (image, 2.0), 1e-4, name);
    }
    // The aggregators live in held until TearDown, but the depth map and function they refer to
    // are locals of this test. The request lets go of the last one before these disappear.
    request.aggregator = nullptr;
}

TEST_F (BlurGLTest, LinePassOptionsMatchTheReference)
{
    makeAggregator ("AverageColorAggregator");
    const auto image = patternImage (width, height);

    // A box line ahead of the pixel without the pixel itself, as the hexagonal preset's passes.
    auto* box = makeLine (0.0, "BoxFunctionShape");
    ASSERT_NE (box, nullptr);
    // With centering at -1 the line starts at the pixel and runs to one side of it. Leaving the
    // pixel out as well makes the weight of look-up 0 vanish from the sum, which the reference has
    // to repeat.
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
    // The radius of 3 set for the box line still holds, since the request is shared by both halves
    // of the test.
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
    // Smoothing would let each sparse look-up read a wider footprint. Switched off, a look-up is
    // one bilinear read, which is what the reference takes.
    line->smoothedLookUps.setValue (false);
    request.radius = 10.0;
    line->setBudget (5);
    LinePass reference;
    reference.radius = 10.0;
    reference.budget = 5;
    // Radius 10 covers 21 pixels, so five look-ups stand 21 / 5 = 4.2 apart. The first lies in the
    // middle of its share, at -10.5 + 2.1 = -8.4, and the last at +8.4.
    const auto lookUps = reference.lookUps();
    // A fatal check, because the loop below indexes five entries.
    ASSERT_EQ (lookUps.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR (lookUps[i].first, -8.4 + 4.2 * (double) i, 1e-9);
    // The look-ups fall between texel centres, where the GPU's bilinear weights have limited
    // precision. That is why the tolerance is 2e-3 here instead of 1e-4.
    expectImage (line->blur (request, &input), reference.apply (patternImage (width, height)), 2e-3, "five look-ups");
}

TEST_F (BlurGLTest, SparseLookUpsReadTheirFootprintWhereItChangesTheRead)
{
    // 5.25 pixels apart, between texel centres: smoothed look-ups read a mip level, or minify
    // with the nearest texel, and change the image; sharp ones read bilinearly on the texels.
    // With neither mip maps nor two filters, both read the same.
    makeAggregator ("AverageColorAggregator");
    auto* line = makeLine (0.0);
    ASSERT_NE (line, nullptr);
    request.radius = 10.0;
    line->setBudget (4);
    // Draws the same line with smoothing off and on and returns the largest difference in red.
    // Each image is rendered before the next blur call, as both come from the same pass object.
    const auto sharpAndSmoothed = [this, line] {
        std::vector<std::vector<std::array<float, 4>>> images;
        for (bool smoothed : { false, true })
        {
            line->smoothedLookUps.setValue (smoothed);
            auto* node = line->blur (request, &input);
            EXPECT_NE (node, nullptr);
            images.push_back (node != nullptr ? render (*node) : std::vector<std::array<float, 4>> {});
        }
        double difference = 0.0;
        // A missing node leaves an empty image, so the loop is bounded by both sizes.
        for (size_t i = 0; i < images[0].size() && i < images[1].size(); ++i)
            difference = std::max (difference, (double) std::abs (images[0][i][0] - images[1][i][0]));
        return difference;
    };
    // The three measurements change one setting at a time. Mip maps are switched off again before
    // the filters are changed, so the last difference can come from the filters alone.
    EXPECT_LT (sharpAndSmoothed(), 1e-6);
    request.mipMapping = true;
    EXPECT_GT (sharpAndSmoothed(), 0.05);
    request.mipMapping = false;
    sampling.setFilters (false, true);
    EXPECT_GT (sharpAndSmoothed(), 0.05);
}

TEST_F (BlurGLTest, AUniformImageComesBackUnchanged)
{
    makeAggregator ("AverageColorAggregator");
    vimor::UniformTexture uniform;
    uniform.color.setRGBA (0.25, 0.5, 0.75, 0.5);
    // All look-ups read the same colour wherever they fall, so the result depends on nothing but
    // the weights being divided by their own sum. An alpha of 0.5 also shows whether colours are
    // weighed by alpha and divided by it again.
    const Image expected { width, height, std::vector<Rgba> ((size_t) (width * height), Rgba { 0.25, 0.5, 0.75, 0.5 }) };
    for (const char* shape : { "GaussFunctionShape", "BoxFunctionShape" })
    {
        // The oblique direction and a budget of 6 for 15 pixels put the look-ups between texels at
        // uneven places, which must not matter for a uniform image.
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
    // The mask sets the radius of the pixel being drawn, not what its neighbours may read. The
    // left half becomes the plain input, while the pixel at x = 32 still mixes in columns 29 to 31
    // as if there were no mask.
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
    // The colour multiplies the weights. An alpha of 0 makes the alpha weights add up to nothing,
    // and dividing by that sum would give NaN.
    line->color.setRGBA (1.0, 1.0, 1.0, 0.0);
    request.radius = 2.0;
    line->setBudget (100);
    // The tolerance is 0: the result must be exactly transparent black. The image is built from
    // value-initialised pixels, which are all zero.
    expectImage (line->blur (request, &input), Image { width, height, std::vector<Rgba> ((size_t) (width * height)) }, 0.0, "no weight");
}

TEST_F (BlurGLTest, APassFollowsItsColourFromOneFrameToTheNext)
{
    // White weighs by the shape alone, through a program without the tint; the same pass given a
    // colour must weigh by it on its next frame, and by the shape alone again once white.
    makeAggregator ("AverageColorAggregator");
    auto* line = makeLine (0.0);
    ASSERT_NE (line, nullptr);
    request.radius = 2.0;
    line->setBudget (100);
    LinePass reference;
    reference.radius = 2.0;
    const auto blurred = reference.apply (patternImage (width, height));
    const Image transparent { width, height, std::vector<Rgba> ((size_t) (width * height)) };
    expectImage (line->blur (request, &input), blurred, 1e-4, "white");
    line->color.setRGBA (1.0, 1.0, 1.0, 0.0);
    expectImage (line->blur (request, &input), transparent, 0.0, "no weight");
    // The third draw guards the way back. A pass that kept the tinted program or the zero weights
    // of the previous frame would stay transparent here.
    line->color.setRGBA (1.0, 1.0, 1.0, 1.0);
    expectImage (line->blur (request, &input), blurred, 1e-4, "white again");
}

TEST_F (BlurGLTest, PassesOfOneAggregationWeighTheirChannelsAsTheirColoursSay)
{
    // A fast combine's passes add to one aggregation: a white pass keeps one sum of weights for
    // all channels only while every pass of the combine is white. Here the second pass weighs red
    // at a quarter, so red mixes the two lines unevenly and the other channels evenly.
    const auto image = patternImage (width, height);
    request.radius = 3.0;
    for (const char* kind : { "AverageColorAggregator", "GammaColorAggregator" })
    {
        makeAggregator (kind);
        const bool gamma = juce::String (kind) == "GammaColorAggregator";
        auto* fast = make<vimor::FastCombineBlurAlgorithm> ("FastCombineBlurAlgorithm");
        ASSERT_NE (fast, nullptr);
        // The order matters below: element 0 is the horizontal line, and element 1 the vertical
        // one whose red weight is varied.
        fast->passes.append (makeLine (0.0), true);
        fast->passes.append (makeLine (halfPi), true);
        fast->setBudget (1000);
        // From tinted to white and back to tinted on the same object, so the choice between one
        // sum of weights and one per channel has to be made again for each frame.
        for (double red : { 0.25, 1.0, 0.5 })
        {
            dynamic_cast<vimor::PassBlurAlgorithm*> (fast->passes.getElement (1))->color.setRGBA (red, 1.0, 1.0, 1.0);
            LinePass line;
            line.radius = request.radius;
            Image expected = image;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                {
                    // One sum and one weight per channel, gathered over the look-ups of both
                    // lines. With red at 0.25 the red weights total 1 + 0.25 lines, so red is 80 %
                    // horizontal and 20 % vertical, while the other channels stay at 50 % each.
                    Rgba sum {}, weights {};
                    for (int p = 0; p < 2; ++p)
                        for (const auto& [offset, coeff] : line.lookUps())
                        {
                            const auto c = bilinear (image, x + 0.5 + (p == 0 ? offset : 0.0), y + 0.5 + (p == 0 ? 0.0 : offset));
                            for (size_t k = 0; k < 4; ++k)
                            {
                                const double w = coeff * (k == 0 && p == 1 ? red : 1.0);
                                // Colours are added premultiplied by their alpha, and for the
                                // gamma aggregator in linear light, by a power of 2.2. Alpha
                                // itself is added as it is.
                                const double v = k == 3 ? c[3] : (gamma ? std::pow (c[k], 2.2) : c[k]) * c[3];
                                sum[k] += v * w;
                                weights[k] += w;
                            }
                        }
                    auto& out = expected.at (x, y);
                    const double a = sum[3] / weights[3];
                    for (size_t k = 0; k < 3; ++k)
                    {
                        // The mean of the premultiplied colour is divided by the mean alpha to get
                        // back to a straight colour. The gamma curve is undone after that, not
                        // before, since the sums were taken in linear light.
                        const double straight = sum[k] / weights[k] / a;
                        out[k] = std::clamp (gamma ? std::pow (straight, 1.0 / 2.2) : straight, 0.0, 1.0);
                    }
                    out[3] = a;
                }
            expectImage (fast->blur (request, &input), expected, 1e-4, juce::String (kind) + ", red weighed at " + juce::String (red));
        }
    }
}

TEST_F (BlurGLTest, AShiftOfZeroLeavesItsAddOutOfTheProgram)
{
    makeAggregator ("AverageColorAggregator");
    auto* line = makeLine (0.0);
    ASSERT_NE (line, nullptr);
    line->setBudget (1000);
    request.radius = 3.0;
    const auto image = patternImage (width, height);
    auto& shaders = context->getShaderPrograms();
    // Two programs are expected in all: one that adds the shift and one without the addition. So
    // 0.25 and then 0.0 each bring something new, while 0.5 reuses the first with another value
    // and the last 0.0 reuses the second.
    for (const auto& [shift, newProgram] : { std::pair { 0.25, true }, std::pair { 0.0, true }, std::pair { 0.5, false }, std::pair { 0.0, false } })
    {
        line->shift.setValue (shift);
        LinePass reference;
        reference.radius = request.radius;
        reference.shift = shift;
        // Counted before the draw, so the difference is what this frame compiled. The first case
        // also compiles what drawing any image needs, so the second case is the one that shows a
        // zero shift has a program of its own.
        const auto fragments = shaders.getShaderCache (2).size();
        expectImage (line->blur (request, &input), reference.apply (image), 1e-4, "shift " + juce::String (shift));
        if (newProgram)
            EXPECT_GT (shaders.getShaderCache (2).size(), fragments) << shift;
        else
            EXPECT_EQ (shaders.getShaderCache (2).size(), fragments) << shift;
    }
}

TEST_F (BlurGLTest, GaussianWeightsStayTheCurvesAlongALongLine)
{
    // The Gaussian's weights come from a running product along the line: over 81 look-ups it
    // must not drift from the curve's values.
    makeAggregator ("AverageColorAggregator");
    auto* line = makeLine (halfPi);
    ASSERT_NE (line, nullptr);
    request.radius = 40.0;
    // 81 pixels lie within radius 40, and the budget allows them all, so no look-up is merged or
    // spread and an error can only come from the weights and the mirrored reads.
    line->setBudget (1000);
    LinePass reference;
    reference.direction = halfPi;
    reference.radius = 40.0;
    expectImage (line->blur (request, &input), reference.apply (patternImage (width, height)), 1e-4, "radius 40");
}

TEST_F (BlurGLTest, ALinePassReadsAnImageInEitherRowOrder)
{
    // The pass maps its start and step into the read's own rows once for all its look-ups. The
    // same picture stored bottom row first and top row first must blur alike: a flip dropped or
    // made twice mirrors the bottom-first one, a flip made regardless the top-first one. An
    // oblique, one-sided line shows a step flipped apart from the start as well.
    makeAggregator ("AverageColorAggregator");
    const auto image = patternImage (width, height);
    LinePass reference;
    reference.direction = 2.0;
    reference.radius = 3.0;
    reference.mirror = false;
    const auto expected = reference.apply (image);
    for (bool bottomToTop : { true, false })
    {
        const graphics::PixelFormat format (graphics::PixelColorSpace::rgba, bottomToTop ? graphics::PixelFormat::bottomToTop : 0, graphics::PixelSubSampling::none,
                                            qel::BufferComponentType::float32, graphics::PixelCompression::none);
        graphics::OwnedColor2dBuffer stored (format, width, height);
        auto* floats = static_cast<float*> (stored.lockForWriting());
        ASSERT_NE (floats, nullptr);
        // Row 0 in memory is the picture's bottom row in one case and its top row in the other.
        // The format tells the reader which, so both buffers describe the same picture.
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x)
                for (size_t c = 0; c < 4; ++c)
                    floats[(size_t) ((row * width + x) * 4) + c] = (float) image.at (x, bottomToTop ? height - 1 - row : row)[c];
        stored.unlockForWriting (floats);
        // The texture uploads from the image when first drawn.
        auto buffer = context->createColorPixel2dBuffer ({ &stored }, false);
        ASSERT_NE (buffer, nullptr);
        auto* sampler = make<vimor::Sampler2dTexture> ("Sampler2dTexture");
        ASSERT_NE (sampler, nullptr);
        sampler->setPixelBuffer (buffer.get());
        // The stored floats are meant to be read as they are, without a conversion from an encoded
        // gamma.
        sampler->ignoreGamma.setValue (true);

        auto* line = makeLine (reference.direction);
        ASSERT_NE (line, nullptr);
        line->mirror.setValue (false);
        request.radius = reference.radius;
        line->setBudget (100);
        // The pass's own frame sets its texture up; the look-ups then read the stored image.
        ASSERT_NE (line->blur (request, &input), nullptr);
        // Puts the sampler in place of the input for the pass that was just prepared. Its texture
        // is then drawn directly, without another blur call that would set the input again.
        line->configurePassTexture (request, sampler);
        expectImage (&line->getPassTexture(), expected, 1e-4, bottomToTop ? "bottom row first" : "top row first");
        // The sampler stays in held until TearDown, whereas the buffer and the stored image end
        // with this loop step. Detaching them keeps it from referring to what is gone.
        sampler->setPixelBuffer (nullptr);
    }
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
    // The first frame is drawn before the counts are taken, so the programs of the two passes and
    // of the drawing itself are already among them.
    render (*first);
    auto& shaders = context->getShaderPrograms();
    const auto fragments = shaders.getShaderCache (2).size();
    const auto vertices = shaders.getShaderCache (0).size();
    // The radius runs from 1 to 15.75 and the budget from 3 to 9. These pairs ask for different
    // numbers of look-ups from frame to frame, so a count written into the shader as a constant
    // would show up as a new program.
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
    // Exactly one more: only the second pass was changed, and the first must go on using its
    // program.
    EXPECT_EQ (shaders.getShaderCache (2).size(), fragments + 1);
}

/** The preset of shape, its passes seen from the processor: what it should draw over image with
    the average aggregator at radius r, every pass given at least its perfect budget. */
Image presetReference (vimor::BlurShape::Value shape, vimor::BlurAlgorithm& algorithm, double r, int budget, const Image& image)
{
    using S = vimor::BlurShape;
    const auto box = [] (double) { return 1.0; };
    // A two-sided line of the preset's radius through the pixel. The cases below adjust the copy
    // they get where a preset differs.
    const auto line = [r] (double direction, std::function<double (double)> weight) {
        LinePass pass;
        pass.direction = direction;
        pass.radius = r;
        pass.shape = std::move (weight);
        return pass;
    };
    // Gathers the look-ups of several lines into one aggregation per pixel. This differs from
    // blurring with each line and averaging the images: colours are weighed by alpha across all
    // the lines at once.
    const auto lines = [&] (std::vector<LinePass> passes) {
        return applyPattern (image, [&passes] (int, int, std::vector<LookUp>& lookUps) {
            for (const auto& pass : passes)
                addLineLookUps (pass, pass.radius, std::cos (pass.direction), std::sin (pass.direction), lookUps);
        });
    };
    switch (shape)
    {
        case S::gaussian:
            return line (halfPi, gaussShape).apply (line (0.0, gaussShape).apply (image));
        case S::box:
            return line (halfPi, box).apply (line (0.0, box).apply (image));
        case S::directional:
            return line (0.0, gaussShape).apply (image);
        case S::star4Branches:
            return lines ({ line (0.0, box), line (halfPi, box) });
        case S::star8Branches:
            // The lines run at 0°, 90°, 45° and 135°. Each reaches to both sides of the pixel, so
            // four lines make eight branches.
            return lines ({ line (0.0, box), line (halfPi, box), line (halfPi / 2.0, box), line (3.0 * halfPi / 2.0, box) });
        case S::hexagonal:
        {
            const double third = 2.0943951023931953;
            std::vector<Image> sides;
            // Each pair of directions lies 120° apart. A one-sided line followed by another one
            // spreads a pixel over a rhombus, and the three rhombi side by side fill a hexagon
            // around it.
            for (auto [a, b] : { std::pair { 0.0, third }, std::pair { 0.0, -third }, std::pair { -third, third } })
            {
                auto first = line (a, box), second = line (b, box);
                for (auto* pass : { &first, &second })
                {
                    // The passes are one-sided, so the rhombi meet at the pixel instead of
                    // overlapping. Without its own pixel, no pass counts the shared edge again.
                    pass->centering = -1.0;
                    pass->excludeInputPixel = true;
                    pass->scale = 0.5;
                }
                sides.push_back (second.apply (first.apply (image)));
            }
            return combine (sides);
        }
        case S::zoom:
        case S::spin:
        {
            auto& radial = dynamic_cast<vimor::RadialBlurAlgorithm&> (algorithm);
            auto* function = dynamic_cast<vimor::Function*> (radial.scaleFunction.get());
            const double angle = shape == S::spin ? halfPi : 0.0;
            const auto pass = line (0.0, gaussShape);
            return applyPattern (image, [&] (int x, int y, std::vector<LookUp>& lookUps) {
                const double dx = x + 0.5 - 0.5 * image.width, dy = y + 0.5 - 0.5 * image.height;
                // The image sizes are even, so pixel centres lie half a pixel or more from the
                // image centre on both axes. The distance is at least 0.707, and the divisions
                // below never meet a zero.
                const double distance = std::hypot (dx, dy);
                double multiplier = 0.0;
                // The preset's own function turns the distance into a factor for the radius. It is
                // read from the algorithm so that the reference follows the preset's settings.
                // Without a function the multiplier stays 0 and the pixel is not blurred.
                if (function != nullptr)
                    function->evaluateScalar (distance, multiplier);
                const double sx = dx / distance, sy = dy / distance;
                // The unit vector from the centre is turned by the angle. For a zoom it stays
                // radial. For a spin, a pixel to the right of the centre, (1, 0), gets (0, -1): a
                // line along the tangent.
                addLineLookUps (pass, r * std::max (0.0, multiplier), std::cos (angle) * sx + std::sin (angle) * sy, -std::sin (angle) * sx + std::cos (angle) * sy,
                                lookUps);
            });
        }
        case S::circle:
            return applyPattern (image, [&] (int, int, std::vector<LookUp>& lookUps) { circleLookUps (r, budget, 2.39996323, lookUps); });
        case S::ring:
            return applyPattern (image, [&] (int, int, std::vector<LookUp>& lookUps) { ringLookUps (r, budget, lookUps); });
        case S::randomBox:
        case S::randomCircle:
        case S::randomTriangle:
        {
            const int kind = shape == S::randomCircle ? 0 : shape == S::randomBox ? 1
                                                                                  : 2;
            // The points differ from pixel to pixel, so the look-ups are computed from the pixel's
            // position instead of once for the image.
            return applyPattern (image, [&] (int x, int y, std::vector<LookUp>& lookUps) { randomLookUps (x, y, image.width, image.height, r, budget, kind, lookUps); });
        }
        case S::diffuse:
            return applyPattern (image, [&] (int x, int y, std::vector<LookUp>& lookUps) { diffuseLookUps (image, x, y, r, budget, 0.0, false, false, lookUps); });
        case S::custom:
            break;
    }
    // Reached for the custom shape alone, for which there is no reference. The image comes back
    // unblurred.
    return image;
}

/** How closely a preset's image follows the processor's. */
enum class Match
{
    texelCentres, // every look-up lands on a texel centre
    bilinear,     // look-ups between texels: the GPU's sub-texel precision shows
    walk,         // the diffuse walk goes where gradients read between texels lead it
    scattered     // the random points come from the hash of the GPU's own pixel position
};

/** The presets and how their images compare. */
const std::vector<std::pair<vimor::BlurShape::Value, Match>>& presets()
{
    using S = vimor::BlurShape;
    // The custom shape is left out, since presetReference has nothing to compare it with. The star
    // of eight branches is bilinear because of its diagonals, while the star of four keeps to rows
    // and columns and so to texel centres.
    static const std::vector<std::pair<S::Value, Match>> all {
        { S::gaussian, Match::texelCentres }, { S::box, Match::texelCentres }, { S::circle, Match::bilinear }, { S::ring, Match::bilinear }, { S::hexagonal, Match::bilinear }, { S::zoom, Match::bilinear }, { S::spin, Match::bilinear }, { S::directional, Match::texelCentres }, { S::star4Branches, Match::texelCentres }, { S::star8Branches, Match::bilinear }, { S::randomBox, Match::scattered }, { S::randomCircle, Match::scattered }, { S::randomTriangle, Match::scattered }, { S::diffuse, Match::walk }
    };
    return all;
}

/** The tolerance of a comparison at radius r, in 32-bit floats or in 8 bits. */
double toleranceFor (Match match, double r, bool eightBits)
{
    if (eightBits)
        return 2.0 / 255.0 + 1e-6;
    // At radius 0 the look-up falls on the pixel's own centre whatever the shape, so the strict
    // tolerance holds for all of them.
    return r == 0.0 || match == Match::texelCentres ? 1e-4 : 2e-3;
}

/** A walk steers by gradients read between texels, where the GPU's sub-texel precision tilts
    each step a little, and one that meets a threshold (its radius) on the other side in floats
    ends elsewhere: 5 % of the pixels may. */
int outliersFor (Match match)
{
    // For 64 × 48 pixels this is 3072 / 20 = 153 in whole numbers. The other kinds allow none.
    return match == Match::walk ? width * height / 20 : 0;
}

/** The image as an 8-bit frame buffer holds it. */
Image quantized (Image image)
{
    // The parameter is a copy, so it can be changed in place. For example 0.25 becomes 64 / 255,
    // about 0.251, since 63.75 rounds up to 64.
    for (auto& p : image.pixels)
        for (auto& c : p)
            c = std::round (c * 255.0) / 255.0;
    return image;
}

TEST_F (BlurGLTest, EveryPresetMatchesTheReference)
{
    makeAggregator ("AverageColorAggregator");
    const auto image = patternImage (width, height);
    for (const auto& [shape, match] : presets())
    {
        auto* algorithm = hold (vimor::BlurV8LayerModifier::createAlgorithmForShape (shape));
        ASSERT_NE (algorithm, nullptr) << shape;
        for (double radius : { 0.0, 2.0, 7.0 })
        {
            if (match == Match::scattered && radius > 0.0)
                continue; // see RandomBlursScatterInsideTheirShapeAndHoldStill
            request.radius = radius;
            // The request must carry the radius before the perfect budget is asked for. The same
            // number goes to the algorithm and to the reference, because circle, ring and diffuse
            // place their look-ups by the budget, and a different one would move them all. At
            // least 8 keeps small radii from ending up with hardly any points.
            const int budget = std::max (8, (int) algorithm->computePerfectBudget (request));
            algorithm->setBudget (budget);
            const auto what = juce::String ("preset ") + juce::String ((int) shape) + " radius " + juce::String (radius);
            expectImage (algorithm->blur (request, &input), presetReference (shape, *algorithm, radius, budget, image), toleranceFor (match, radius, false), what,
                         graphics::PixelType::hdr32Bits, outliersFor (match));
        }
    }
}

TEST_F (BlurGLTest, EveryPresetMatchesTheReferenceInEightBits)
{
    // Passes and target in RGBA8: every rounding stays within two steps.
    auto* target = dynamic_cast<graphics::ColorRenderTargetParameters*> (request.frameBufferParameters.renderTargets.get (0));
    ASSERT_NE (target, nullptr);
    target->type.setValue (graphics::PixelType::clamped8Bits);
    makeAggregator ("AverageColorAggregator");
    // The reference starts from the pattern rounded to 8 bits, but works on in doubles. The
    // tolerance covers the rounding between passes that it leaves out.
    const auto image = quantized (patternImage (width, height));
    for (const auto& [shape, match] : presets())
    {
        auto* algorithm = hold (vimor::BlurV8LayerModifier::createAlgorithmForShape (shape));
        ASSERT_NE (algorithm, nullptr) << shape;
        for (double radius : { 0.0, 2.0, 7.0 })
        {
            if (match == Match::scattered && radius > 0.0)
                continue;
            request.radius = radius;
            const int budget = std::max (8, (int) algorithm->computePerfectBudget (request));
            algorithm->setBudget (budget);
            const auto what = juce::String ("RGBA8 preset ") + juce::String ((int) shape) + " radius " + juce::String (radius);
            expectImage (algorithm->blur (request, &input), presetReference (shape, *algorithm, radius, budget, image), toleranceFor (match, radius, true), what,
                         graphics::PixelType::clamped8Bits, outliersFor (match));
        }
    }
}

TEST_F (BlurGLTest, EveryPresetLeavesAUniformImageUnchanged)
{
    makeAggregator ("AverageColorAggregator");
    vimor::UniformTexture uniform;
    uniform.color.setRGBA (0.25, 0.5, 0.75, 0.5);
    const Image expected { width, height, std::vector<Rgba> ((size_t) (width * height), Rgba { 0.25, 0.5, 0.75, 0.5 }) };
    for (const auto& [shape, match] : presets())
    {
        auto* algorithm = hold (vimor::BlurV8LayerModifier::createAlgorithmForShape (shape));
        ASSERT_NE (algorithm, nullptr) << shape;
        request.radius = 7.0;
        // Twelve look-ups are fewer than radius 7 asks for, and the scattered presets take part
        // too: where a look-up falls has no influence on a uniform image.
        algorithm->setBudget (12);
        expectImage (algorithm->blur (request, &uniform), expected, 1e-4, juce::String ("preset ") + juce::String ((int) shape));
    }
}

TEST_F (BlurGLTest, ACombineOfTwoLinesWithTheMaximumSpreadsADotIntoACross)
{
    makeAggregator ("MaximumColorAggregator");
    auto* combined = make<vimor::CombineBlurAlgorithm> ("CombineBlurAlgorithm");
    ASSERT_NE (combined, nullptr);
    // The passes come with the algorithm. Their shape is replaced by the box so that the reference
    // can use a weight of 1 along the whole line.
    for (auto* pass : combined->passes.getElements())
        dynamic_cast<vimor::DirectionalBlurAlgorithm*> (pass)->shape.set (qel::findClassByName ("BoxFunctionShape")->createObject (nullptr), true);
    TestBlurDotTexture dot;
    request.radius = 3.0;
    combined->setBudget (100);
    Image expected { width, height, std::vector<Rgba> ((size_t) (width * height), Rgba { 0.0, 0.0, 0.0, 1.0 }) };
    // Radius 3 spreads the dot over seven pixels per line, k from -3 to 3. At k = 0 both lines
    // write the same pixel, and under a maximum that makes no difference.
    for (int k = -3; k <= 3; ++k)
    {
        expected.at (20 + k, 15) = { 1.0, 1.0, 1.0, 1.0 };
        expected.at (20, 15 + k) = { 1.0, 1.0, 1.0, 1.0 };
    }
    expectImage (combined->blur (request, &dot), expected, 1e-4, "cross");

    // With the average, the mean of the two line blurs.
    makeAggregator ("AverageColorAggregator");
    const auto image = patternImage (width, height);
    LinePass horizontal, vertical;
    horizontal.radius = vertical.radius = 3.0;
    horizontal.shape = vertical.shape = [] (double) { return 1.0; };
    vertical.direction = halfPi;
    // Unlike the fast combine above, each line is blurred by itself here and the two results are
    // then averaged, so the reference combines two finished images.
    expectImage (combined->blur (request, &input), combine ({ horizontal.apply (image), vertical.apply (image) }), 1e-4, "mean");
}

TEST_F (BlurGLTest, RandomBlursScatterInsideTheirShapeAndHoldStill)
{
    // With the maximum, a pixel lights up when one of its look-ups reads the dot: the dot minus
    // the pixel must lie in the shape scaled by the radius, give or take the bilinear texel.
    makeAggregator ("MaximumColorAggregator");
    TestBlurDotTexture dot;
    constexpr double r = 7.0;
    using S = vimor::BlurShape;
    for (auto shape : { S::randomBox, S::randomCircle, S::randomTriangle })
    {
        auto* algorithm = hold (vimor::BlurV8LayerModifier::createAlgorithmForShape (shape));
        ASSERT_NE (algorithm, nullptr) << shape;
        request.radius = r;
        algorithm->setBudget (64);
        auto* node = algorithm->blur (request, &dot);
        ASSERT_NE (node, nullptr) << shape;
        const auto first = render (*node);
        // The comparison is exact. The points must depend on the pixel alone, with nothing taken
        // from a frame counter or a clock.
        EXPECT_EQ (render (*algorithm->blur (request, &dot)), first) << shape << ": the pattern moved";
        int lit = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                if (first[(size_t) (y * width + x)][0] <= 0.0f)
                    continue;
                ++lit;
                // The offset from the pixel to the dot is the offset of the look-up that found it,
                // so it shows where in the shape that point was.
                const double dx = 20 - x, dy = 15 - y;
                // One pixel is added for the bilinear read, which sees the dot from a neighbouring
                // texel, and half a pixel more for the circle, where that read can lie on a
                // diagonal. The triangle is checked by its bounding box: for r = 7, dy may run
                // from about -3.3 to 8.
                const bool inside = shape == S::randomBox      ? std::abs (dx) <= r + 1.0 && std::abs (dy) <= r + 1.0
                                    : shape == S::randomCircle ? std::hypot (dx, dy) <= r + 1.5
                                                               : std::abs (dx) <= r + 1.0 && dy >= -r / 3.0 - 1.0 && dy <= r + 1.0;
                EXPECT_TRUE (inside) << shape << ": pixel (" << x << ", " << y << ") lit";
            }
        // Guards the loop above, which would pass on a black image without having checked
        // anything.
        EXPECT_GT (lit, 20) << shape;
    }
}

TEST_F (BlurGLTest, AMapBlurRunsAlongTheMapsDirectionPlusTheOffset)
{
    makeAggregator ("AverageColorAggregator");
    auto* map = make<vimor::MapBlurAlgorithm> ("MapBlurAlgorithm");
    ASSERT_NE (map, nullptr);
    const auto image = patternImage (width, height);
    request.radius = 3.0;
    map->setBudget (100);
    LinePass reference;
    reference.radius = 3.0;

    // No map: every line runs along the offset, (cos a, -sin a).
    map->directionMap.set (nullptr, true);
    map->angleOffset.setValue (halfPi);
    // With an offset a the lines run along (cos a, -sin a), which is a reference direction of -a,
    // since its y axis points down the rows.
    reference.direction = -halfPi;
    expectImage (map->blur (request, &input), reference.apply (image), 2e-3, "offset only");

    // A map of 0.25 turns the lines by another quarter turn.
    auto* mask = new TestDirectionMask();
    mask->value.color.setRGBA (0.25, 0.25, 0.25, 1.0);
    map->directionMap.set (mask, true);
    // A full turn corresponds to a map value of 1, so 0.25 adds halfPi to the offset of halfPi.
    // The lines become horizontal, whereas the offset alone made them vertical, so a map that was
    // ignored would be noticed.
    reference.direction = -2.0 * halfPi;
    expectImage (map->blur (request, &input), reference.apply (image), 2e-3, "map and offset");
}

TEST_F (BlurGLTest, TheDepthOfFieldCirclePassMatchesTheReferenceOverTwoPlanes)
{
    // The left half 2 m away, the right half at the focus of 10 m: the lens blurs the left by
    // about 8 pixels; each look-up passes the aggregator's depth test against its own plane.
    auto* lens = make<vimor::LensCocFunction> ("LensCocFunction");
    ASSERT_NE (lens, nullptr);
    lens->focusDistance.enabled.setValue (true);
    lens->focusDistance->setValue (10.0);
    vimor::FrameInformation frame;
    lens->postUpdate (frame);
    // The coefficient is read after postUpdate, which the lens needs for its values to be current
    // for the frame.
    const double coefficient = lens->computeCoefficient();
    // The shader's value: uncapped.
    const auto coc = [&] (double x) { return std::abs (coefficient * (10.0 - x) / x); };
    // Fixes the scene in numbers: at 2 m the factor (10 - 2) / 2 is 4, so the coefficient is about
    // 2.004. At the focus of 10 m the factor is 0, and the minimum size of 1 applies.
    EXPECT_NEAR (coc (2.0), 8.016, 1e-3);

    TestTwoPlaneDepthMap depth;
    auto* aggregator = makeAggregator ("AverageColorAggregator");
    ASSERT_NE (aggregator, nullptr);
    aggregator->depthMap.set (&depth, true);
    aggregator->cocFunction.set (lens, true);
    auto* circle = make<vimor::CircleBlurAlgorithm> ("CircleBlurAlgorithm");
    ASSERT_NE (circle, nullptr);
    // The radius reaches well beyond the largest circle of about 8 pixels, so it is the depth test
    // and not the radius that ends the blur.
    request.radius = 20.0;
    circle->setBudget (100);

    const auto image = patternImage (width, height);
    std::vector<LookUp> lookUps;
    circleLookUps (20.0, 100, 2.39996323, lookUps);
    Image expected { width, height, std::vector<Rgba> (image.pixels.size()) };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            Aggregation a;
            const auto& center = image.at (x, y);
            const double centerDepth = TestTwoPlaneDepthMap::at ((x + 0.5) / width);
            const double centerSize = std::max (1.0, coc (centerDepth));
            // The pixel itself enters with a tiny weight. It hardly shows in the result, but it
            // gives the first look-up an estimate to be mixed with.
            a.add (center, 0.001);
            for (const auto& l : lookUps)
            {
                const double px = x + 0.5 + l.dx, py = y + 0.5 + l.dy;
                const double sampleDepth = TestTwoPlaneDepthMap::at (px / width);
                double size = std::max (1.0, coc (sampleDepth));
                // A sample behind the pixel may spread at most twice as far as the pixel's own
                // circle. Here the deeper samples are those a left pixel reads from the right
                // half. Their size is 1, well under the limit of 16. A right pixel finds the left
                // samples in front of it and takes their full 8.016.
                if (sampleDepth > centerDepth)
                    size = std::min (size, 2.0 * centerSize);
                const double distance = std::hypot (l.dx, l.dy);
                // A smooth step over the last pixel of the circle. A sample 8 pixels away with
                // size 8.016 gives t = 0.516 and k of about 0.52. At 7.5 pixels or nearer it
                // counts practically in full, and beyond about 8.5 not at all.
                const double t = std::clamp (size - (distance - 0.5), 0.0, 1.0), k = t * t * (3.0 - 2.0 * t);
                auto sample = bilinear (image, px, py);
                const auto estimate = a.finalize (center);
                // A rejected look-up is replaced by the estimate so far, not dropped. Its weight
                // is still added, yet the average does not move. The result therefore depends on
                // the order of the look-ups, which has to be that of the shader.
                for (size_t c = 0; c < 4; ++c)
                    sample[c] = estimate[c] + (sample[c] - estimate[c]) * k;
                a.add (sample, l.weight);
            }
            expected.at (x, y) = a.finalize (center);
        }
    expectImage (circle->blur (request, &input), expected, 2e-3, "two planes");
    // As in the earlier depth test, the aggregator outlives the local depth map it refers to, so
    // the request gives it up.
    request.aggregator = nullptr;
}

//==============================================================================
/** The sprite blur with an opaque white test sprite and a full mask, over RGBA32F targets. */
class SpriteBlurGLTest : public BlurGLTest
{
protected:
    vimor::SpriteBlurAlgorithm* makeSpriteBlur()
    {
        auto* blur = make<vimor::SpriteBlurAlgorithm> ("SpriteBlurAlgorithm");
        if (blur == nullptr)
            return nullptr;
        blur->sprite.set (qel::findClassByName ("TestWhiteSpriteGenerator")->createObject (nullptr), true);
        // make bound the blur to the engine while it still had its default sprite. The new
        // generator came later, so it is bound by itself.
        blur->sprite.get()->bindToEngine (engine.get());
        fullMask.color.setRGBA (1.0, 1.0, 1.0, 1.0);
        // The blur gives nothing without a mask, so a full one is the starting point. Calling this
        // again also undoes a mask that a test has changed.
        request.maskTexture = &fullMask;
        return blur;
    }

    /** Target index of the blur's frame buffer, rows from the top. */
    std::vector<std::array<float, 4>> readTarget (vimor::SpriteBlurAlgorithm& blur, int index)
    {
        std::vector<std::array<float, 4>> rows ((size_t) (width * height)), pixels (rows.size());
        auto* frameBuffer = blur.getRenderer().getFrameBuffer();
        EXPECT_NE (frameBuffer, nullptr);
        // When the frame buffer is missing or cannot be bound, the pixels returned are all zero.
        if (frameBuffer == nullptr || ! frameBuffer->bind())
            return pixels;
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        // The read buffer belongs to the frame buffer object's state, so it is set back to the
        // first attachment below. Later reads of this object then get target 0 as they expect.
        functions->gl.readBuffer ((GLenum) (GL_COLOR_ATTACHMENT0 + index));
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        functions->gl.readBuffer (GL_COLOR_ATTACHMENT0);
        frameBuffer->unbind();
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** Compares target index with expected. */
    void expectTarget (vimor::SpriteBlurAlgorithm& blur, int index, const Image& expected, const juce::String& what)
    {
        const auto pixels = readTarget (blur, index);
        int failures = 0;
        // Mismatches are counted per component here. The count goes up only when the comparison
        // fails, and at most the first four are printed.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (size_t c = 0; c < 4; ++c)
                    if (! (std::abs (pixels[(size_t) (y * width + x)][c] - expected.at (x, y)[c]) <= 1e-4) && failures++ < 4)
                        ADD_FAILURE() << what << " target " << index << " at (" << x << ", " << y << ") component " << c << ": "
                                      << pixels[(size_t) (y * width + x)][c] << " instead of " << expected.at (x, y)[c];
    }

    static double fullMaskAt (int, int) { return 1.0; }

    vimor::UniformTexture fullMask;
};

TEST_F (SpriteBlurGLTest, SpritesAddUpAsTheSplatReference)
{
    // Radii are whole pixels, so no quad edge falls on a pixel centre.
    const auto image = patternImage (width, height);
    // A working input of half the size: pixel (c, r) reads the pattern at (2c + 1, 2r + 1).
    Image halved { width / 2, height / 2, std::vector<Rgba> ((size_t) (width * height / 4)) };
    // A pixel of the halved image covers 2 × 2 target pixels. Its centre, c + 0.5 at half size,
    // lies at 2c + 1 at full size, which is where the pattern is evaluated.
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width / 2; ++x)
            halved.at (x, y) = patternAt (2 * x + 1, 2 * y + 1);
    struct Case
    {
        const char* what;
        double radius;
        bool halfSize;
    };
    for (const auto& [what, radius, halfSize] : { Case { "radius 0 gives the input's blocks", 0.0, true }, Case { "radius 3", 3.0, false },
                                                  Case { "radius 2 from half the size", 2.0, true } })
    {
        auto* blur = makeSpriteBlur();
        ASSERT_NE (blur, nullptr);
        makeAggregator ("AverageColorAggregator");
        request.radius = radius;
        // Changes the size at which the input is read, and with it the number of sprites. The
        // target and the radius stay in full-size pixels.
        request.workingResolution = halfSize ? glm::ivec2 (width / 2, height / 2) : glm::ivec2 (width, height);
        const auto expected = spriteSplat (halfSize ? halved : image, width, height, radius, fullMaskAt);
        expectImage (blur->blur (request, &input), expected.result, 1e-4, what);
        // The two raw targets are compared as well as the finished image. Errors in the sums and
        // in the weights could otherwise cancel out in the division.
        expectTarget (*blur, 0, expected.data1, what);
        expectTarget (*blur, 1, expected.data2, what);
    }
    if (auto* blur = makeSpriteBlur())
    {
        makeAggregator ("AverageColorAggregator");
        request.radius = 0.0;
        // The last case above left the working size at half. With it restored, a sprite of radius
        // 0 covers just its own pixel, so the input comes back unchanged.
        request.workingResolution = { width, height };
        expectImage (blur->blur (request, &input), image, 1e-4, "radius 0 at full size gives the input");
    }
}

TEST_F (SpriteBlurGLTest, AHalfMaskHalvesOnePixelsSprite)
{
    const auto image = patternImage (width, height);
    auto* blur = makeSpriteBlur();
    ASSERT_NE (blur, nullptr);
    makeAggregator ("AverageColorAggregator");
    TestSpriteMaskTexture mask;
    request.maskTexture = &mask;
    request.radius = 4.0;
    // The mask scales the radius of the sprite that a pixel sends out: 4 × 0.5 = 2 for the pixel
    // at (20, 15), and 4 for its neighbours.
    const auto expected = spriteSplat (image, width, height, 4.0, [] (int x, int y) { return x == 20 && y == 15 ? 0.5 : 1.0; });
    expectImage (blur->blur (request, &input), expected.result, 1e-4, "mask 0.5 at (20, 15)");
    // Pixel (23, 15) lies 3 pixels from the halved sprite's centre: out of its reach of 2.
    const auto full = spriteSplat (image, width, height, 4.0, fullMaskAt);
    // A sprite adds 1 to the alpha of the second target wherever it reaches. One sprite fewer at
    // this pixel is therefore a difference of exactly 1, which shows that the reference itself
    // tells the two masks apart.
    EXPECT_EQ (expected.data2.at (23, 15)[3] + 1.0, full.data2.at (23, 15)[3]);
    expectTarget (*blur, 1, expected.data2, "mask 0.5");
}

TEST_F (SpriteBlurGLTest, TheAggregatorChoosesTheBlendEquationAndTheSecondOutputIsTargetOne)
{
    const auto image = patternImage (width, height);
    struct Case
    {
        const char* name;
        Aggregator kind;
        GLint equation;
    };
    for (const auto& [name, kind, equation] : { Case { "MaximumColorAggregator", Aggregator::maximum, GL_MAX }, Case { "GammaColorAggregator", Aggregator::gamma, GL_FUNC_ADD },
                                                Case { "AverageColorAggregator", Aggregator::average, GL_FUNC_ADD } })
    {
        auto* blur = makeSpriteBlur();
        ASSERT_NE (blur, nullptr);
        makeAggregator (name);
        request.radius = 2.0;
        auto* output = blur->blur (request, &input);
        ASSERT_NE (output, nullptr) << name;
        GLint rgb = 0, alpha = 0, program = 0;
        // The state is queried straight after blur, before expectImage draws something else and
        // replaces the program and the blending.
        functions->gl.getIntegerv (GL_BLEND_EQUATION_RGB, &rgb);
        functions->gl.getIntegerv (GL_BLEND_EQUATION_ALPHA, &alpha);
        functions->gl.getIntegerv (GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ (rgb, equation) << name;
        EXPECT_EQ (alpha, equation) << name;
        // Two colour targets, not the two sources of one.
        EXPECT_EQ (functions->gl.getFragDataLocation ((GLuint) program, "color0"), 0) << name;
        EXPECT_EQ (functions->gl.getFragDataLocation ((GLuint) program, "color1"), 1) << name;
        // Two sources for one target would both have location 0 and differ in their index.
        // Location 1 with index 0 shows that color1 has a target of its own.
        EXPECT_EQ (glGetFragDataIndex ((GLuint) program, "color1"), 0) << name;
        Aggregation aggregation;
        aggregation.kind = kind;
        const auto expected = spriteSplat (image, width, height, 2.0, fullMaskAt, aggregation);
        expectImage (output, expected.result, 1e-4, name);
        expectTarget (*blur, 0, expected.data1, name);
        expectTarget (*blur, 1, expected.data2, name);
    }
}

TEST_F (SpriteBlurGLTest, ThePointGridGrowsToTheWidestInputAndStays)
{
    auto* blur = makeSpriteBlur();
    ASSERT_NE (blur, nullptr);
    makeAggregator ("AverageColorAggregator");
    // The grid starts with 16384 points. An input of 20000 × 1 needs more than that and makes it
    // grow, while 64 × 48 = 3072 points would fit either way.
    EXPECT_EQ (blur->getGrid().getNumVertices(), 16384u);
    request.workingResolution = { 20000, 1 };
    request.resolution = { 20000, 1 };
    // The result of this call is not looked at, only the grid it leaves behind.
    blur->blur (request, &input);
    EXPECT_EQ (blur->getGrid().getNumVertices(), 20000u);
    request.workingResolution = request.resolution = { width, height };
    EXPECT_NE (blur->blur (request, &input), nullptr);
    // The small input must not shrink the grid again, or alternating sizes would rebuild it from
    // frame to frame.
    EXPECT_EQ (blur->getGrid().getNumVertices(), 20000u);
}

TEST_F (SpriteBlurGLTest, WithoutSpriteMaskOrAggregatorTheBlurGivesNothing)
{
    auto* blur = makeSpriteBlur();
    ASSERT_NE (blur, nullptr);
    auto* aggregator = makeAggregator ("AverageColorAggregator");
    request.radius = 2.0;
    // Shows first that the blur works with all three parts in place. Each part is then removed
    // alone and put back before the next, so a null result has just one possible cause.
    ASSERT_NE (blur->blur (request, &input), nullptr);

    request.maskTexture = nullptr;
    EXPECT_EQ (blur->blur (request, &input), nullptr) << "no mask";
    request.maskTexture = &fullMask;
    request.aggregator = nullptr;
    EXPECT_EQ (blur->blur (request, &input), nullptr) << "no aggregator";
    request.aggregator = aggregator;
    blur->sprite.set (nullptr, true);
    EXPECT_EQ (blur->blur (request, &input), nullptr) << "no sprite";

    // The default sprite's file does not ship: its generator says so and the blur gives nothing.
    auto* byDefault = make<vimor::SpriteBlurAlgorithm> ("SpriteBlurAlgorithm");
    ASSERT_NE (byDefault, nullptr);
    auto* generator = byDefault->sprite.get();
    ASSERT_NE (generator, nullptr);
    EXPECT_EQ (generator->getClass()->getName(), "ReferencedImageLayerGenerator");
    EXPECT_EQ (byDefault->blendingMode.get(), vimor::BlendingMode::linearDodge);
    EXPECT_EQ (byDefault->blur (request, &input), nullptr);
    // The generator is activated before its validity is asked for, so that it has had the chance
    // to look for its file.
    generator->activateRecursively();
    qel::SuccessStatus status;
    EXPECT_FALSE (generator->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Could not find file Standard Pack/Texture/Particle/Dot White b.png");
}

TEST_F (SpriteBlurGLTest, ARefusedProgramStillPublishesTheClearedTargets)
{
    auto* blur = makeSpriteBlur();
    ASSERT_NE (blur, nullptr);
    makeAggregator ("TestBrokenColorAggregator");
    request.radius = 2.0;
    opengltest::ReportRecorder recorder;
    // The blur returns its own output texture although nothing could be drawn. The caller gets a
    // node, not null, and finds zeros behind it.
    EXPECT_EQ (blur->blur (request, &input), &blur->getOutputTexture());
    EXPECT_TRUE (recorder.lines.joinIntoString ("\n").contains ("noSuchValue")) << recorder.lines.joinIntoString ("\n");
    const Image cleared { width, height, std::vector<Rgba> ((size_t) (width * height)) };
    // The raw targets are read instead of drawing the output, as that would bring the broken
    // aggregator's code into another program.
    expectTarget (*blur, 0, cleared, "refused");
    expectTarget (*blur, 1, cleared, "refused");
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
    // Mutable because the accessor is const but hands out a pointer through which values can be
    // changed. A later test sets another gamma on this object while it runs.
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
        // The pixel type of the passes is an optional setting that has to be enabled before its
        // value counts. Floats, no mip maps and a generous budget take away whatever would
        // separate the modifier from the plain two-pass reference.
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
    // The luminosity scales the colours and leaves alpha alone.
    for (auto& p : blurred.pixels)
        for (size_t c = 0; c < 3; ++c)
            p[c] *= 0.5;
    expectImage (blur->modify ({ &input, nullptr, &canvas }), blurred, 1e-4, "replace");
    // Five look-ups for radius 2 in each of two passes. The modifier reports this number even
    // though 1000 are allowed.
    EXPECT_EQ (blur->quality.budget.perfectBudget.getValue(), 10);
    EXPECT_EQ (blur->getOutputRenderer().getResolution(), (std::pair<int, int> (width, height)));

    // Half the intensity: the mid-point between input and blur.
    blur->intensity.setValue (0.5);
    const auto image = patternImage (width, height);
    Image mid = blurred;
    // The fade mixes straight colours and alpha component by component, without weighing by alpha.
    for (size_t i = 0; i < mid.pixels.size(); ++i)
        for (size_t c = 0; c < 4; ++c)
            mid.pixels[i][c] = 0.5 * (image.pixels[i][c] + blurred.pixels[i][c]);
    expectImage (blur->modify ({ &input, nullptr, &canvas }), mid, 1e-4, "half intensity");
}

TEST_F (BlurModifierGLTest, WhereTheLayerDoesNotShowThroughTheBlurredImageIsTheResultAsTheBlendWouldGiveIt)
{
    // The layer as an image of its own size, as a composition's layer is.
    vimor::FrameBufferRenderer layer;
    layer.setResolution (width, height);
    layer.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits,
                                                false, true, graphics::CubeFace::positiveX);
    layer.initialize (context.get(), nullptr, "Layer", false);
    layer.setGamma (graphics::GammaValue (1.0));
    auto* image = layer.renderWith (input);
    ASSERT_NE (image, nullptr);

    auto* blur = makeModifier();
    ASSERT_NE (blur, nullptr);
    blur->radius.setValue (2.0);
    GammaOneCanvas canvas;
    const auto modify = [&] { return blur->modify ({ image, nullptr, &canvas }); };
    // A luminosity a hair above 1 keeps the final blend and changes no pixel beyond the tolerance.
    blur->style.outputLuminosity.setValue (1.0 + 1e-6);
    auto* blended = modify();
    ASSERT_NE (blended, nullptr);
    EXPECT_EQ (dynamic_cast<vimor::Sampler2dTexture*> (blended), nullptr);
    // The pixels are taken now, because the next modify call renders the same modifier's passes
    // again.
    const auto expected = render (*blended);
    blur->style.outputLuminosity.setValue (1.0);
    auto* direct = modify();
    ASSERT_NE (direct, nullptr);
    // The kind of node tells the two paths apart: an image texture means the blurred image was
    // handed on as it is, anything else means a blend is still to be drawn.
    EXPECT_NE (dynamic_cast<vimor::Sampler2dTexture*> (direct), nullptr) << "the blurred image itself";
    const auto pixels = render (*direct);
    ASSERT_EQ (pixels.size(), expected.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        for (size_t c = 0; c < 4; ++c)
            ASSERT_NEAR (pixels[i][c], expected[i][c], 1e-4) << "pixel " << i << " component " << c;

    // Whatever lets the layer show through keeps the blend.
    struct Case
    {
        const char* name;
        std::function<void (bool)> change;
    };
    // Each entry can be switched on and off again, so the cases start from the same settings and
    // do not add up.
    const Case cases[] = {
        { "half intensity", [&] (bool on) { blur->intensity.setValue (on ? 0.5 : 1.0); } },
        { "a lower luminosity", [&] (bool on) { blur->style.outputLuminosity.setValue (on ? 0.5 : 1.0); } },
        { "the order inverted", [&] (bool on) { blur->style.invertBlendingOrder.setValue (on); } },
        { "another blending mode", [&] (bool on) { blur->style.blendingModeWithInput.setValue (on ? vimor::BlendingMode::screen : vimor::BlendingMode::replace); } },
    };
    for (const auto& c : cases)
    {
        c.change (true);
        EXPECT_EQ (dynamic_cast<vimor::Sampler2dTexture*> (modify()), nullptr) << c.name;
        c.change (false);
    }
    // With all changes undone the direct path has to return, which shows that the choice is made
    // anew for each frame.
    EXPECT_NE (dynamic_cast<vimor::Sampler2dTexture*> (modify()), nullptr);
}

TEST_F (BlurModifierGLTest, TheFirstPassReadsTheLayerItselfOnlyWhereACopyWouldChangeNoTexel)
{
    // The layer as a composition hands it over: an image of the passes' size, format and gamma.
    vimor::FrameBufferRenderer layer;
    layer.setResolution (width, height);
    layer.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits,
                                                false, true, graphics::CubeFace::positiveX);
    layer.initialize (context.get(), nullptr, "Layer", false);
    layer.setGamma (graphics::GammaValue (1.0));
    auto* image = layer.renderWith (input);
    ASSERT_NE (image, nullptr);
    // A layer of premultiplied colours, as 3D layers render: a straight copy would round the
    // colours of partly transparent pixels to its type.
    vimor::FrameBufferRenderer premultipliedLayer;
    premultipliedLayer.setResolution (width, height);
    premultipliedLayer.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                             graphics::PixelType::hdr32Bits, true, true, graphics::CubeFace::positiveX);
    premultipliedLayer.initialize (context.get(), nullptr, "Premultiplied layer", false);
    premultipliedLayer.setGamma (graphics::GammaValue (1.0));
    auto* premultiplied = premultipliedLayer.renderWith (input);
    ASSERT_NE (premultiplied, nullptr);
    // The same texels behind a node that is no image: the first pass always copies them.
    vimor::UniformTexture white;
    white.color.setRGBA (1.0, 1.0, 1.0, 1.0);
    vimor::BlurV8InitialTexture behindANode;
    behindANode.texture.set (image, false);
    behindANode.maskTexture.set (&white, false);

    auto* blur = makeModifier();
    ASSERT_NE (blur, nullptr);
    blur->radius.setValue (2.0);
    // With the setting enabled the modifier takes the given reduction instead of choosing its own,
    // so the passes keep the layer's size until a case changes it.
    blur->quality.downSampling.enabled.setValue (true);
    auto* twoPass = dynamic_cast<vimor::MultiPassBlurAlgorithm*> (blur->getAlgorithm());
    ASSERT_NE (twoPass, nullptr);
    // What the first pass reads can be seen from its aggregator's texture, so the pass is looked
    // up once here and examined in each case.
    auto* first = dynamic_cast<vimor::PassBlurAlgorithm*> (twoPass->passes.getElements().front());
    ASSERT_NE (first, nullptr);
    GammaOneCanvas canvas;

    // A variable of its own, because one of the cases swaps the layer for the premultiplied one
    // and back.
    vimor::Sampler2dTexture* layerImage = image;
    struct Case
    {
        const char* name;
        bool readsTheLayer;
        std::function<void (bool)> change;
    };
    const Case cases[] = {
        { "nothing changed", true, [] (bool) {} },
        { "a premultiplied layer", false,
          [&] (bool on) {
              layerImage = on ? premultiplied : image;
              // The node used for the expected image has to show the same layer, or the two sides
              // would be blurring different textures.
              behindANode.texture.set (layerImage, false);
          } },
        { "a partial radius mask", true,
          [&] (bool on) {
              blur->intensity.setValue (on ? 0.5 : 1.0);
              blur->style.maskInterpretation.setValue (on ? vimor::BlurMaskInterpretation::radius : vimor::BlurMaskInterpretation::fade);
          } },
        { "a threshold above 0", false, [&] (bool on) { blur->style.luminosityThreshold.setValue (on ? 0.4 : 0.0); } },
        { "a threshold under a partial radius mask", false,
          [&] (bool on) {
              blur->style.luminosityThreshold.setValue (on ? 0.4 : 0.0);
              blur->intensity.setValue (on ? 0.5 : 1.0);
              blur->style.maskInterpretation.setValue (on ? vimor::BlurMaskInterpretation::radius : vimor::BlurMaskInterpretation::fade);
          } },
        { "passes at half size", false,
          [&] (bool on) {
              blur->quality.downSampling->width.setValue (on ? 1 : 0);
              blur->quality.downSampling->height.setValue (on ? 1 : 0);
          } },
        { "8-bit passes", false, [&] (bool on) { blur->quality.pixelType->setValue (on ? graphics::PixelType::clamped8Bits : graphics::PixelType::hdr32Bits); } },
        { "a gamma step", false, [&] (bool on) { canvas.parameters.gammaValue.setValue (on ? 2.2 : 1.0); } },
        { "mip maps on the first pass", false,
          [&] (bool on) {
              // Ten look-ups make five per pass over the 21 pixels of radius 10. They stand 4.2
              // apart, sparse enough for the first pass to want mip maps.
              blur->quality.mipMapping.setValue (on);
              blur->radius.setValue (on ? 10.0 : 2.0);
              blur->quality.budget.lookups.setValue (on ? 10 : 1000);
          } },
    };
    for (const auto& c : cases)
    {
        c.change (true);
        // Each side's second frame: passes decide their mip maps from the spacing they kept.
        const auto modify = [&] (vimor::Texture* texture) {
            blur->modify ({ texture, nullptr, &canvas });
            return blur->modify ({ texture, nullptr, &canvas });
        };
        // The copying path is drawn first and its pixels are kept. The layer itself comes second,
        // since the check of the first pass's texture below must find what this second call left
        // there.
        auto* copied = modify (&behindANode);
        ASSERT_NE (copied, nullptr) << c.name;
        const auto expected = render (*copied);
        auto* read = modify (layerImage);
        ASSERT_NE (read, nullptr) << c.name;
        auto* sampled = dynamic_cast<vimor::Sampler2dTexture*> (first->getAggregator()->texture.get());
        ASSERT_NE (sampled, nullptr) << c.name;
        // Sharing the same pixel buffer means the layer is read directly. A different one means
        // the pass was given a copy.
        EXPECT_EQ (sampled->sampler.getTypedPixelBuffer() == layerImage->sampler.getTypedPixelBuffer(), c.readsTheLayer) << c.name;
        const auto pixels = render (*read);
        ASSERT_EQ (pixels.size(), expected.size());
        int differing = 0;
        // Both paths run on the same GPU, so the tolerance can be tighter than against the
        // processor. Up to three differing components are printed per case.
        for (size_t i = 0; i < pixels.size(); ++i)
            for (size_t c4 = 0; c4 < 4; ++c4)
                if (std::abs (pixels[i][c4] - expected[i][c4]) > 1e-5f && ++differing <= 3)
                    ADD_FAILURE() << c.name << ": pixel " << i << " component " << c4 << ": " << pixels[i][c4] << " instead of " << expected[i][c4];
        c.change (false);
    }
}

TEST_F (BlurModifierGLTest, TheLuminosityThresholdActsFromTheFrameItLeavesZeroAndStopsWhenItComesBack)
{
    // At zero the threshold is a literal of the program; the frames after an edit use another.
    auto* blur = makeModifier();
    ASSERT_NE (blur, nullptr);
    // Without any blur, a difference between two draws can come from the threshold alone.
    blur->radius.setValue (0.0);
    GammaOneCanvas canvas;
    const auto draw = [&] (double threshold) {
        blur->style.luminosityThreshold.setValue (threshold);
        auto* node = blur->modify ({ &input, nullptr, &canvas });
        EXPECT_NE (node, nullptr) << threshold;
        return node != nullptr ? render (*node) : std::vector<std::array<float, 4>>();
    };
    const auto atZero = draw (0.0);
    const auto atHalf = draw (0.5);
    ASSERT_FALSE (atZero.empty());
    EXPECT_NE (atHalf, atZero);
    // Going back and forth shows that neither program keeps a threshold from the frame before. The
    // comparisons are exact, as the same program with the same values must give the same pixels.
    EXPECT_EQ (draw (0.0), atZero);
    EXPECT_EQ (draw (0.5), atHalf);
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
    // The reduction has to reach the passes as well as the final image, which is checked after the
    // loop.
    for (auto* element : twoPass->passes.getElements())
        EXPECT_EQ (dynamic_cast<vimor::PassBlurAlgorithm*> (element)->getRenderer().getResolution(), (std::pair<int, int> (width / 2, height / 2)));
    EXPECT_EQ (blur->getOutputRenderer().getResolution(), (std::pair<int, int> (width / 2, height / 2)));
}

TEST_F (BlurModifierGLTest, RandomAndDiffuseBlursRenderTheirFinalImageAtFullResolution)
{
    for (auto shape : { vimor::BlurShape::randomCircle, vimor::BlurShape::diffuse, vimor::BlurShape::circle })
    {
        auto* blur = makeModifier();
        ASSERT_NE (blur, nullptr);
        blur->shape.setValue (shape);
        blur->radius.setValue (4.0);
        blur->quality.downSampling.enabled.setValue (true);
        blur->quality.downSampling->width.setValue (1);
        blur->quality.downSampling->height.setValue (1);
        GammaOneCanvas canvas;
        ASSERT_NE (blur->modify ({ &input, nullptr, &canvas }), nullptr) << shape;
        auto* pass = dynamic_cast<vimor::PassBlurAlgorithm*> (blur->getAlgorithm());
        ASSERT_NE (pass, nullptr) << shape;
        EXPECT_EQ (pass->getRenderer().getResolution(), (std::pair<int, int> (width / 2, height / 2))) << shape;
        // The circle is here for contrast. Its final image may stay at half size like its pass,
        // while random and diffuse show single pixels that enlarging would turn into blocks.
        const auto full = shape == vimor::BlurShape::circle ? std::pair<int, int> (width / 2, height / 2) : std::pair<int, int> (width, height);
        EXPECT_EQ (blur->getOutputRenderer().getResolution(), full) << shape;
    }
}

//==============================================================================
/** Bilinear read clamped to the edge, at a position in pixels (texel centres at k + 0.5). */
inline Rgba clampedRead (const Image& image, double px, double py)
{
    const double fx = px - 0.5, fy = py - 0.5;
    // Rounding down also holds for negative positions. For px = 0.2, fx is -0.3, so x0 = -1 and tx
    // = 0.7. Both neighbours are then clamped to column 0. At a texel centre such as 20.5, tx is 0
    // and the texel is read unmixed.
    const int x0 = (int) std::floor (fx), y0 = (int) std::floor (fy);
    const double tx = fx - x0, ty = fy - y0;
    Rgba r {};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
        {
            const double w = (i == 0 ? 1.0 - tx : tx) * (j == 0 ? 1.0 - ty : ty);
            if (w == 0.0)
                continue;
            const auto& t = image.at (std::clamp (x0 + i, 0, image.width - 1), std::clamp (y0 + j, 0, image.height - 1));
            for (size_t c = 0; c < 4; ++c)
                r[c] += w * t[c];
        }
    return r;
}

/** Each pixel of image replaced by what pixel gives from the texture position (u, v) of its centre. */
inline Image perPixel (const Image& image, const std::function<Rgba (double u, double v)>& pixel)
{
    Image out { image.width, image.height, std::vector<Rgba> (image.pixels.size()) };
    // Positions are handed over as fractions of the image, the way a shader sees them. Column 0 of
    // 64 gives u = 0.5 / 64.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            out.at (x, y) = pixel ((x + 0.5) / image.width, (y + 0.5) / image.height);
    return out;
}

/** The Gaussian weights of n entries, or the uniform ones. */
inline std::vector<double> legacyWeights (int n, bool uniform)
{
    std::vector<double> w ((size_t) n, 1.0 / n);
    // A single entry has to leave here with its weight of 1: the formula below would divide by n -
    // 1 = 0.
    if (uniform || n == 1)
        return w;
    double sum = 0.0;
    // The entries are spread evenly from -1.5 to 1.5 on the curve and then divided by their sum.
    // For n = 3 the raw values are 0.325, 1 and 0.325, which become about 0.197, 0.606 and 0.197.
    for (int i = 0; i < n; ++i)
    {
        const double x = 3.0 * ((double) i / (n - 1) - 0.5);
        sum += w[(size_t) i] = std::exp (-x * x / 2.0);
    }
    for (auto& v : w)
        v /= sum;
    return w;
}

/** The legacy blur modifier at full size on the gamma-1 canvas, steps in canvas fractions. */
class LegacyBlurGLTest : public BlurModifierGLTest
{
protected:
    vimor::BlurLayerModifier* makeLegacy (const char* shapeClass, int number, double stepX = 1.0 / width, double stepY = 1.0 / height)
    {
        auto* blur = make<vimor::BlurLayerModifier> ("BlurLayerModifier");
        if (blur == nullptr)
            return nullptr;
        blur->shape.set (qel::findClassByName (shapeClass)->createObject (nullptr), true);
        // A number of n gives a kernel of n + 1 weights, so the tests pass number + 1 to
        // legacyWeights.
        blur->samples.number.setValue (number);
        // The step is a fraction of the canvas: 1 / 64 by 1 / 48 is one pixel in each direction.
        blur->samples.distance.setSize (stepX, stepY);
        // Full size has to be asked for, so that the steps fall on whole pixels of the image the
        // passes read.
        blur->samples.downSampling.width.setValue (vimor::DownSamplingFactor::one);
        blur->samples.downSampling.height.setValue (vimor::DownSamplingFactor::one);
        blur->pixelType.setValue (graphics::PixelType::hdr32Bits);
        return blur;
    }

    /** The shape's parameter named name, set to value. */
    static void setParameter (vimor::BlurLayerModifier& blur, const char* name, double value)
    {
        auto* variable = blur.shape.get()->getVariableByName (name);
        ASSERT_NE (variable, nullptr) << name;
        if (auto* real = dynamic_cast<qel::Real*> (variable))
            real->setValue (value);
        else if (auto* flag = dynamic_cast<qel::Boolean*> (variable))
            flag->setValue (value != 0.0);
        else
            FAIL() << name;
    }

    /** The kernel along (dx, dy) pixels per step, from −floor(n / 2) steps. */
    static Image kernelPass (const Image& image, const std::vector<double>& w, double dx, double dy)
    {
        const int n = (int) w.size();
        Image out { image.width, image.height, std::vector<Rgba> (image.pixels.size()) };
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
            {
                Rgba sum {};
                // The division is a whole-number one. Sixteen weights run from -8 to 7 and so sit
                // half a step off centre, while five run evenly from -2 to 2.
                for (int i = 0; i < n; ++i)
                {
                    const auto c = clampedRead (image, x + 0.5 + (i - n / 2) * dx, y + 0.5 + (i - n / 2) * dy);
                    // Straight colours and alpha are summed independently here, unlike in the
                    // references of the newer blur, which weigh colours by alpha.
                    for (size_t k = 0; k < 4; ++k)
                        sum[k] += w[(size_t) i] * c[k];
                }
                out.at (x, y) = sum;
            }
        return out;
    }

    GammaOneCanvas canvas;
};

TEST_F (LegacyBlurGLTest, SeparableBoxAndGaussianMatchTheKernelReference)
{
    const auto image = patternImage (width, height);
    for (const auto& [shapeClass, number, uniform] : { std::tuple { "GaussianBlurShape", 15, false }, std::tuple { "BoxBlurShape", 4, true } })
    {
        auto* blur = makeLegacy (shapeClass, number);
        ASSERT_NE (blur, nullptr);
        const auto w = legacyWeights (number + 1, uniform);
        expectImage (blur->modify ({ &input, nullptr, &canvas }), kernelPass (kernelPass (image, w, 1.0, 0.0), w, 0.0, 1.0), 1e-4,
                     juce::String (shapeClass) + " " + juce::String (number + 1));
    }
}

TEST_F (LegacyBlurGLTest, ANewSampleCountTakesAProgramOfItsOwnAndKeepsToTheKernel)
{
    // The count is a constant of the passes' program: the loops over it have a known length.
    const auto image = patternImage (width, height);
    auto* blur = makeLegacy ("GaussianBlurShape", 15);
    ASSERT_NE (blur, nullptr);
    auto& shaders = context->getShaderPrograms();
    // The first three numbers are new to the cache. The last repeats the first and must find the
    // program made for it, so programs are kept when the count changes.
    for (const auto& [number, newProgram] : { std::pair { 15, true }, std::pair { 4, true }, std::pair { 7, true }, std::pair { 15, false } })
    {
        blur->samples.number.setValue (number);
        const auto w = legacyWeights (number + 1, false);
        const auto fragments = shaders.getShaderCache (2).size();
        expectImage (blur->modify ({ &input, nullptr, &canvas }), kernelPass (kernelPass (image, w, 1.0, 0.0), w, 0.0, 1.0), 1e-4, juce::String (number + 1) + " samples");
        if (newProgram)
            EXPECT_GT (shaders.getShaderCache (2).size(), fragments) << number;
        else
            EXPECT_EQ (shaders.getShaderCache (2).size(), fragments) << number;
    }
}

TEST_F (LegacyBlurGLTest, WeightsAreComputedAgainOnlyAfterAShapeOrNumberChange)
{
    auto* blur = makeLegacy ("GaussianBlurShape", 15);
    ASSERT_NE (blur, nullptr);
    const auto frame = [&] { return blur->modify ({ &input, nullptr, &canvas }) != nullptr; };
    ASSERT_TRUE (frame());
    // Two frames with the same settings, but just one computation: the second frame takes the
    // weights it has.
    ASSERT_TRUE (frame());
    EXPECT_EQ (blur->getNumWeightComputations(), 1);
    // Step, brightness and reduction change where the kernel reads and what is done afterwards,
    // but not the weights themselves.
    blur->samples.distance.setSize (2.0 / width, 2.0 / height);
    blur->additionalBrightness.setValue (0.25);
    blur->samples.downSampling.width.setValue (vimor::DownSamplingFactor::oneOverTwo);
    ASSERT_TRUE (frame());
    EXPECT_EQ (blur->getNumWeightComputations(), 1);
    blur->samples.number.setValue (7);
    ASSERT_TRUE (frame());
    EXPECT_EQ (blur->getNumWeightComputations(), 2);
    EXPECT_EQ (blur->getWeights().getNumElements(), 8u);
    blur->shape.set (qel::findClassByName ("BoxBlurShape")->createObject (nullptr), true);
    ASSERT_TRUE (frame());
    EXPECT_EQ (blur->getNumWeightComputations(), 3);
    // An exact comparison is fine here, since 1 / 8 has an exact value as a float.
    EXPECT_EQ (blur->getWeights().getElements()[0], 1.0f / 8.0f);

    // A stored count far past the look-up maximum sizes the kernel from the maximum.
    blur->samples.number.setValue (2000000000);
    ASSERT_TRUE (frame());
    EXPECT_EQ (blur->getWeights().getNumElements(), 1001u);
    // Only the kernel is limited, to 1000 + 1 weights. The value the user stored is left as it is.
    EXPECT_EQ (blur->samples.number.getValue(), 2000000000);
}

TEST_F (LegacyBlurGLTest, TheFinalBlendMixesByTheMaskAndAddsTheSourceBack)
{
    const auto image = patternImage (width, height);
    auto* blur = makeLegacy ("BoxBlurShape", 2);
    ASSERT_NE (blur, nullptr);
    blur->additionalBrightness.setValue (0.2);
    // A positive brightness b multiplies the colours by exp (1.5 b), so 0.2 gives exp (0.3), about
    // 1.35.
    const double factor = std::exp (0.3);
    const auto w = legacyWeights (3, true);
    auto blurred = kernelPass (kernelPass (image, w, 1.0, 0.0), w, 0.0, 1.0);
    for (auto& p : blurred.pixels)
        for (size_t c = 0; c < 3; ++c)
            p[c] *= factor;
    expectImage (blur->modify ({ &input, nullptr, &canvas }), blurred, 1e-4, "mask 1");

    blur->getFinalTexture().sourceLevel.setValue (0.5);
    Image added = blurred;
    for (size_t i = 0; i < added.pixels.size(); ++i)
    {
        const auto& d = blurred.pixels[i];
        const auto& s = image.pixels[i];
        // The source is added to the blur, not covered by it. The alphas join as in ordinary
        // compositing, but the premultiplied colours are simply summed. With both alphas at 0.5
        // the result has alpha 0.75, and each colour enters at 0.5 / 0.75, so the picture gets
        // brighter.
        const double sa = s[3] * 0.5, a = d[3] + sa * (1.0 - d[3]);
        for (size_t c = 0; c < 3; ++c)
            added.pixels[i][c] = (d[c] * d[3] + s[c] * sa) / a;
        added.pixels[i][3] = a;
    }
    expectImage (blur->modify ({ &input, nullptr, &canvas }), added, 1e-4, "source level 0.5");

    blur->intensity.setValue (0.0);
    // The source level of 0.5 is still set. A mask of 0 has to switch off the added source along
    // with the blur.
    expectImage (blur->modify ({ &input, nullptr, &canvas }), image, 1e-6, "mask 0");
}

TEST_F (LegacyBlurGLTest, TheFinalBlendLeavesOutOfItsProgramWhatItsValuesMakeUseless)
{
    // Intensity 1 (a mask of 1 everywhere), no source added back and no brightening each make a
    // program without the step they would switch off; any other value takes a program with it.
    const auto image = patternImage (width, height);
    auto* blur = makeLegacy ("BoxBlurShape", 2);
    ASSERT_NE (blur, nullptr);
    const auto w = legacyWeights (3, true);
    const auto blurred = kernelPass (kernelPass (image, w, 1.0, 0.0), w, 0.0, 1.0);
    struct Case
    {
        const char* name;
        double intensity, sourceLevel, brightness;
        bool newProgram;
    };
    // The order of the cases is part of the test: a new program is expected the first time a
    // combination of steps turns up, and none once it has. Moving a case changes which of them has
    // to compile.
    const Case cases[] = {
        { "half intensity", 0.5, 0.0, 0.0, true }, // first: also makes the passes' programs
        { "whole layer", 1.0, 0.0, 0.0, true },
        { "source added back", 1.0, 0.5, 0.0, true },
        { "source added back, more", 1.0, 0.75, 0.0, false },
        { "brightened", 1.0, 0.0, 0.2, true },
        { "darkened", 1.0, 0.0, -0.5, false },
        { "half intensity, brightened, source added back", 0.5, 0.5, 0.2, true },
        { "whole layer again", 1.0, 0.0, 0.0, false },
        { "half intensity again", 0.5, 0.0, 0.0, false },
    };
    auto& shaders = context->getShaderPrograms();
    for (const auto& c : cases)
    {
        blur->intensity.setValue (c.intensity);
        blur->getFinalTexture().sourceLevel.setValue (c.sourceLevel);
        blur->additionalBrightness.setValue (c.brightness);
        // Darkening is linear, so -0.5 gives a factor of 0.5, while brightening is exponential.
        // Both end up as one factor, which is why the darkened case can use the program of the
        // brightened one.
        const double factor = c.brightness < 0.0 ? 1.0 + c.brightness : std::exp (1.5 * c.brightness);
        Image expected = blurred;
        for (size_t i = 0; i < expected.pixels.size(); ++i)
        {
            auto b = blurred.pixels[i];
            const auto& s = image.pixels[i];
            for (size_t k = 0; k < 3; ++k)
                b[k] *= factor;
            if (c.sourceLevel > 0.0)
            {
                const double sa = s[3] * c.sourceLevel, a = b[3] + sa * (1.0 - b[3]);
                for (size_t k = 0; k < 3; ++k)
                    b[k] = (b[k] * b[3] + s[k] * sa) / a;
                b[3] = a;
            }
            // The intensity mixes last, over the brightened blur with the source already added.
            for (size_t k = 0; k < 4; ++k)
                expected.pixels[i][k] = s[k] + c.intensity * (b[k] - s[k]);
        }
        const auto fragments = shaders.getShaderCache (2).size();
        expectImage (blur->modify ({ &input, nullptr, &canvas }), expected, 1e-4, c.name);
        if (c.newProgram)
            EXPECT_GT (shaders.getShaderCache (2).size(), fragments) << c.name;
        else
            EXPECT_EQ (shaders.getShaderCache (2).size(), fragments) << c.name;
    }
}

TEST_F (LegacyBlurGLTest, NumberZeroGivesTheRasterisedInputAtTheReducedSize)
{
    auto* blur = makeLegacy ("GaussianBlurShape", 0);
    ASSERT_NE (blur, nullptr);
    blur->samples.downSampling.width.setValue (vimor::DownSamplingFactor::oneOverFour);
    blur->samples.downSampling.height.setValue (vimor::DownSamplingFactor::oneOverFour);
    auto* output = blur->modify ({ &input, nullptr, &canvas });
    ASSERT_NE (output, nullptr);
    // The very texture of the input renderer is returned, with no blur pass and no final blend
    // behind it. That is also why no weights are computed.
    EXPECT_EQ (output, blur->getInputRenderer().getOutputs().front().get());
    EXPECT_EQ (blur->getInputRenderer().getResolution(), (std::pair<int, int> (width / 4, height / 4)));
    EXPECT_EQ (blur->getNumWeightComputations(), 0);
}

TEST_F (LegacyBlurGLTest, TheHexagonalBlurAveragesThreeRhombi)
{
    const auto image = patternImage (width, height);
    constexpr int number = 5;
    const double s = 1.5;
    auto* blur = makeLegacy ("HexagonalBlurShape", number, s / width, s / height);
    ASSERT_NE (blur, nullptr);
    const auto w = legacyWeights (number + 1, true);
    // A one-sided line: entry 0 reads the start itself and the others go on from there, unlike
    // kernelPass, which is centred.
    const auto ray = [&w] (const Image& source, double px, double py, double dx, double dy) {
        Rgba sum {};
        for (size_t i = 0; i < w.size(); ++i)
        {
            const auto c = clampedRead (source, px + (double) i * dx, py + (double) i * dy);
            for (size_t k = 0; k < 4; ++k)
                sum[k] += w[i] * c[k];
        }
        return sum;
    };
    const double r3 = 0.8660254;
    Image target0 = image, target1 = image, expected = image;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The first pass writes two images. One holds the line along a column, the other the
            // mean of that line and a slanted one.
            const auto a = ray (image, x + 0.5, y + 0.5, 0.0, s);
            const auto b = ray (image, x + 0.5, y + 0.5, r3 * s, -0.5 * s);
            target0.at (x, y) = a;
            for (size_t k = 0; k < 4; ++k)
                target1.at (x, y)[k] = (a[k] + b[k]) / 2.0;
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto c = ray (target0, x + 0.5, y + 0.5, r3 * s, -0.5 * s);
            const auto d = ray (target1, x + 0.5, y + 0.5, -r3 * s, -0.5 * s);
            // d comes from a mean of two lines, so 2d stands for two rhombi and c for the third.
            // Dividing by 3 gives all three the same share.
            for (size_t k = 0; k < 4; ++k)
                expected.at (x, y)[k] = (c[k] + 2.0 * d[k]) / 3.0;
        }
    expectImage (blur->modify ({ &input, nullptr, &canvas }), expected, 2e-3, "hexagonal");
    auto* hexagonal = dynamic_cast<vimor::HexagonalBlurShape*> (blur->getShape());
    ASSERT_NE (hexagonal, nullptr);
    auto& outputs = hexagonal->getRenderer (0).getOutputs();
    ASSERT_EQ (outputs.size(), 2u);
    // color1 reached the second colour target, not the second source of the first.
    expectImage (outputs[0].get(), target0, 2e-3, "first target");
    expectImage (outputs[1].get(), target1, 2e-3, "second target");

    // One entry: both passes read the pixel only.
    qel::Float32Buffer single;
    // With one weight both passes stop at entry 0. The step of 0.1 is then multiplied by 0 and
    // must not show in the result.
    single.resize (1, false);
    ASSERT_TRUE (hexagonal->computeWeights (single));
    expectImage (hexagonal->render (blur->getInputRenderer().getParameters(), &input, single, { 0.1f, 0.1f }), image, 1e-5, "one entry");

    // A uniform image comes back unchanged.
    vimor::UniformTexture uniform;
    uniform.color.setRGBA (0.25, 0.5, 0.75, 0.625);
    const Image flat { width, height, std::vector<Rgba> ((size_t) (width * height), Rgba { 0.25, 0.5, 0.75, 0.625 }) };
    expectImage (blur->modify ({ &uniform, nullptr, &canvas }), flat, 1e-5, "uniform");
}

TEST_F (LegacyBlurGLTest, EveryStepShapeMatchesItsReference)
{
    const auto image = patternImage (width, height);
    constexpr int n = 8;
    const double sx = 1.0 / width, sy = 1.0 / height;
    const auto w = legacyWeights (n, false);
    using Vec = std::array<double, 2>;
    const auto read = [&image] (Vec q) { return clampedRead (image, q[0] * width, q[1] * height); };
    const auto add = [] (Rgba& sum, const Rgba& c, double k) {
        for (size_t i = 0; i < 4; ++i)
            sum[i] += k * c[i];
    };
    // An exponent of 0 means no emphasis and returns 1 without calling pow. Negative colours are
    // raised to 0 first, as a fractional power of them is undefined.
    const auto highlight = [] (double c, double h) { return h == 0.0 ? 1.0 : std::pow (std::max (c, 0.0), h); };

    // A case names the shape class, sets its parameters, and computes one pixel from its texture
    // position. The reference functions capture this test's locals by reference, so they may be
    // called only while the test runs, as the loop at the end does.
    struct Case
    {
        const char* shape;
        juce::String what;
        std::function<void (vimor::StepBlurTexture&, vimor::BlurShape1d&)> set;
        std::function<Rgba (Vec)> reference;
    };
    std::vector<Case> cases;
    for (double direction : { 0.0, 1.0 })
        cases.push_back ({ "DirectionalBlurShape", "direction " + juce::String (direction),
                           [direction] (vimor::StepBlurTexture&, vimor::BlurShape1d& shape) {
                               dynamic_cast<vimor::DirectionalBlurShape&> (shape).direction.setValue (direction);
                           },
                           [&, direction] (Vec p) {
                               // The direction is applied in pixels and then scaled by the size of
                               // each axis, so the angle looks right on an image that is not
                               // square.
                               const Vec step { std::cos (direction) * sx, std::sin (direction) * sy };
                               Rgba sum {};
                               for (int i = 0; i < n; ++i)
                                   add (sum, read ({ p[0] + (i - n / 2) * step[0], p[1] + (i - n / 2) * step[1] }), w[(size_t) i]);
                               return sum;
                           } });
    for (const auto& [centering, cx, cy] : { std::tuple { 0.0, 0.5, 0.5 }, std::tuple { -1.0, 0.25, 0.75 } })
        cases.push_back ({ "RadialBlurShape", "radial centering " + juce::String (centering),
                           [centering, cx, cy] (vimor::StepBlurTexture& t, vimor::BlurShape1d&) {
                               auto& radial = dynamic_cast<vimor::RadialStepBlurTexture&> (t);
                               radial.centering.setValue (centering);
                               radial.center.setVector ({ (float) cx, (float) cy });
                           },
                           [&, centering, cx, cy] (Vec p) {
                               const Vec dir { (p[0] - cx) * sx, (p[1] - cy) * sy };
                               // With centering 0 the eight samples start four steps before the
                               // pixel. With -1, k is 0 and they start at the pixel and lead away
                               // from the centre. A step grows with the distance from the centre,
                               // which itself stays sharp.
                               const double k = n * (centering + 1.0) / 2.0;
                               Rgba sum {};
                               for (int i = 0; i < n; ++i)
                                   add (sum, read ({ p[0] - k * dir[0] + i * dir[0], p[1] - k * dir[1] + i * dir[1] }), w[(size_t) i]);
                               return sum;
                           } });
    for (const auto& [baseAngle, centering] : { std::pair { 0.008726646, 0.0 }, std::pair { 0.05, 0.5 } })
        cases.push_back ({ "SpinBlurShape", "spin " + juce::String (baseAngle),
                           [baseAngle, centering] (vimor::StepBlurTexture& t, vimor::BlurShape1d&) {
                               auto& spin = dynamic_cast<vimor::SpinStepBlurTexture&> (t);
                               spin.baseAngle.setValue (baseAngle);
                               spin.centering.setValue (centering);
                           },
                           [&, baseAngle, centering] (Vec p) {
                               const double offset = (centering + 1.0) * 0.5 * n;
                               // The offset is turned into pixels before it is rotated and back
                               // afterwards. Rotating texture fractions directly would trace an
                               // ellipse on a 64 × 48 image.
                               const double x = (p[0] - 0.5) / sx, y = (p[1] - 0.5) / sy;
                               Rgba sum {};
                               for (int i = 0; i < n; ++i)
                               {
                                   const double a = (i - offset) * baseAngle;
                                   add (sum, read ({ (x * std::cos (a) - y * std::sin (a)) * sx + 0.5, (x * std::sin (a) + y * std::cos (a)) * sy + 0.5 }), w[(size_t) i]);
                               }
                               return sum;
                           } });
    // The second case turns the star, switches the top branch off and doubles the length of the
    // right one, with the highlights off.
    for (const auto& [rotation, amount, top, right] : { std::tuple { 0.0, 0.95, 1.0, 1.0 }, std::tuple { 0.3, 0.0, 0.0, 2.0 } })
        cases.push_back ({ "StarBlurShape", "star rotation " + juce::String (rotation),
                           [rotation, amount, top, right] (vimor::StepBlurTexture& t, vimor::BlurShape1d&) {
                               auto& star = dynamic_cast<vimor::StarStepBlurTexture&> (t);
                               star.rotation.setValue (rotation);
                               star.amount.setValue (amount);
                               star.top.setValue (top);
                               star.right.setValue (right);
                           },
                           [&, rotation, amount, top, right] (Vec p) {
                               const double h = std::sqrt (0.5);
                               const std::array<std::pair<Vec, double>, 8> branches { { { { 0.0, -1.0 }, top },
                                                                                        { { h, -h }, 1.0 },
                                                                                        { { 1.0, 0.0 }, right },
                                                                                        { { h, h }, 1.0 },
                                                                                        { { 0.0, 1.0 }, 1.0 },
                                                                                        { { -h, h }, 1.0 },
                                                                                        { { -1.0, 0.0 }, 1.0 },
                                                                                        { { -h, -h }, 1.0 } } };
                               // The pixel itself starts the sum with a weight of 1, so count is
                               // never 0 and the division at the end is defined.
                               Rgba sum = read (p), count { 1.0, 1.0, 1.0, 1.0 };
                               for (const auto& [d, g] : branches)
                               {
                                   // A branch of length 0 is left out altogether. If it were not,
                                   // it would read the pixel n times and raise its weight.
                                   if (g == 0.0)
                                       continue;
                                   const Vec r { d[0] * std::cos (rotation) - d[1] * std::sin (rotation), d[0] * std::sin (rotation) + d[1] * std::cos (rotation) };
                                   const Vec step { -g * sx * r[0], -g * sy * r[1] };
                                   for (int i = 0; i < n; ++i)
                                   {
                                       // The weight falls evenly from 1 at the pixel to 0 at the
                                       // last sample, so the eighth sample adds nothing.
                                       const double k = 1.0 - (double) i / (n - 1);
                                       const auto c = read ({ p[0] + i * step[0], p[1] + i * step[1] });
                                       for (size_t ch = 0; ch < 4; ++ch)
                                       {
                                           // Bright colours weigh more. With an amount of 0.95 a
                                           // component of 1 has weight 1, while 0.5 has 0.05 +
                                           // 0.95 / 32, about 0.08. Alpha is averaged plainly, so
                                           // each component is divided by its own count.
                                           const double weight = ch == 3 ? 1.0 : (1.0 - amount) + amount * highlight (c[ch], 5.0);
                                           sum[ch] += k * weight * c[ch];
                                           count[ch] += k * weight;
                                       }
                                   }
                               }
                               for (size_t ch = 0; ch < 4; ++ch)
                                   sum[ch] /= count[ch];
                               return sum;
                           } });
    for (double radius : { 10.0, 3.0 })
        cases.push_back ({ "CircularBlurShape", "circular radius " + juce::String (radius),
                           [radius] (vimor::StepBlurTexture& t, vimor::BlurShape1d&) { dynamic_cast<vimor::CircularStepBlurTexture&> (t).radius.setValue (radius); },
                           [&, radius] (Vec p) {
                               Rgba sum {};
                               for (int i = 0; i < n; ++i)
                               {
                                   const double a = i * 2.0 * blurPi / n;
                                   add (sum, read ({ p[0] + radius * std::cos (a) * sx, p[1] + radius * std::sin (a) * sy }), w[(size_t) i]);
                               }
                               return sum;
                           } });
    for (const auto& [radius, highlights, amount] : { std::tuple { 10.0, 5.0, 0.95 }, std::tuple { 4.0, 2.0, 0.5 } })
        cases.push_back ({ "CircularBokehBlurShape", "bokeh radius " + juce::String (radius),
                           [radius, highlights, amount] (vimor::StepBlurTexture& t, vimor::BlurShape1d&) {
                               auto& bokeh = dynamic_cast<vimor::CircularBokehStepBlurTexture&> (t);
                               bokeh.radius.setValue (radius);
                               bokeh.highlights.setValue (highlights);
                               bokeh.amount.setValue (amount);
                           },
                           [&, radius, highlights, amount] (Vec p) {
                               double rn = 1.0;
                               // Runs the spiral's growth once in advance to learn where it ends:
                               // 1, 2, 2.5, 2.9 and so on. The scale s then puts the last point
                               // exactly at the radius.
                               for (int j = 0; j < n; ++j)
                                   rn += 1.0 / rn;
                               const double s = radius / (rn - 1.0), g = 2.39996323;
                               Vec v { 1.0, 0.0 };
                               double r = 1.0;
                               Rgba res {}, div {};
                               for (int j = 0; j < n; ++j)
                               {
                                   r += 1.0 / r;
                                   // Each point is turned by a fixed angle from the one before and
                                   // lies a little further out. The direction and the distance are
                                   // both carried over, so the points have to be taken in order.
                                   v = { v[0] * std::cos (g) - v[1] * std::sin (g), v[0] * std::sin (g) + v[1] * std::cos (g) };
                                   const auto c = read ({ p[0] + s * sx * (r - 1.0) * v[0], p[1] + s * sy * (r - 1.0) * v[1] });
                                   for (size_t ch = 0; ch < 3; ++ch)
                                   {
                                       const double b = (1.0 - amount) + amount * highlight (c[ch], highlights);
                                       res[ch] += c[ch] * b;
                                       div[ch] += b;
                                   }
                                   res[3] += c[3];
                                   div[3] += 1.0;
                               }
                               for (size_t ch = 0; ch < 4; ++ch)
                                   res[ch] = std::clamp (res[ch] / div[ch], 0.0, 1.0);
                               return res;
                           } });

    for (const auto& test : cases)
    {
        auto* blur = makeLegacy (test.shape, n - 1);
        ASSERT_NE (blur, nullptr) << test.what;
        auto* shape = dynamic_cast<vimor::BlurShape1d*> (blur->getShape());
        ASSERT_NE (shape, nullptr) << test.what;
        ASSERT_NE (shape->getStepTexture(), nullptr) << test.what;
        // The parameters are set before modify on an object made for this case, so nothing is left
        // over from the case before.
        test.set (*shape->getStepTexture(), *shape);
        const auto reference = test.reference;
        expectImage (blur->modify ({ &input, nullptr, &canvas }), perPixel (image, [&reference] (double u, double v) { return reference ({ u, v }); }), 2e-3, test.what);
    }
}

TEST_F (LegacyBlurGLTest, RandomPointsStayInTheirDiscAndDiffuseMatchesItsReference)
{
    const auto image = patternImage (width, height);
    constexpr int n = 6;
    const double sx = 1.0 / width, sy = 1.0 / height;
    const auto w = legacyWeights (n, false);
    const auto read = [&image] (double u, double v) { return clampedRead (image, u * width, v * height); };
    const auto position = [] (double u, double v) { return std::pair<float, float> ((float) u, (float) v); };

    // The random points hash the pixel's texture position, which the rasteriser interpolates a
    // rounding away from any processor value: the points are checked by where they may fall.
    auto* random = makeLegacy ("RandomBlurShape", n - 1);
    ASSERT_NE (random, nullptr);
    TestBlurDotTexture dot;
    const auto first = render (*random->modify ({ &dot, nullptr, &canvas }));
    const auto second = render (*random->modify ({ &dot, nullptr, &canvas }));
    EXPECT_EQ (first, second);
    int lit = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (first[(size_t) (y * width + x)][0] > 1e-6f)
            {
                ++lit;
                // Inside the disc of n steps, give or take the bilinear texel.
                EXPECT_LE (std::hypot (x - 20.0, y - 15.0), n + 1.5) << x << ", " << y;
            }
    EXPECT_GT (lit, n);

    for (double direction : { 0.0, blurPi / 2.0 })
    {
        auto* diffuse = makeLegacy ("DiffuseBlurShape", n - 1);
        ASSERT_NE (diffuse, nullptr);
        auto* shape = dynamic_cast<vimor::BlurShape1d*> (diffuse->getShape());
        ASSERT_NE (shape, nullptr);
        dynamic_cast<vimor::DiffuseStepBlurTexture&> (*shape->getStepTexture()).direction.setValue (direction);
        const auto reference = perPixel (image, [&] (double u, double v) {
            const auto luminance = [&] (double a, double b) {
                const auto c = read (a, b);
                return 0.30 * c[0] + 0.59 * c[1] + 0.11 * c[2];
            };
            double pu = u, pv = v;
            Rgba sum {};
            for (int i = 0; i < n; ++i)
            {
                // The colour is read first and the position moved afterwards, so the first sample
                // is the pixel itself and the last move is never read.
                const auto c = read (pu, pv);
                for (size_t k = 0; k < 4; ++k)
                    sum[k] += w[(size_t) i] * c[k];
                double dx = (luminance (pu + sx, pv) - luminance (pu - sx, pv)) / 2.0;
                double dy = (luminance (pu, pv + sy) - luminance (pu, pv - sy)) / 2.0;
                // Where the image is flat the walk has no direction to follow and takes a small
                // random one, at most 0.05 of a pixel per axis. It is drawn from the pixel's
                // starting position, in floats as the shader computes it. Swapping the arguments
                // gives a second value from the same hash.
                if (dx == 0.0 && dy == 0.0)
                {
                    const auto [fu, fv] = position (u, v);
                    dx = (random2 (fu, fv) - 0.5) * 0.1;
                    dy = (random2 (fv, fu) - 0.5) * 0.1;
                }
                // The gradient is turned by the direction before the step. At 0 the walk climbs
                // towards brighter pixels, and at a quarter turn it follows the lines of equal
                // brightness.
                pu += (dx * std::cos (direction) - dy * std::sin (direction)) * sx;
                pv += (dx * std::sin (direction) + dy * std::cos (direction)) * sy;
            }
            return sum;
        });
        // The walk feeds on its own rounding, so a few pixels may end elsewhere: 3072 / 50 gives
        // 61.
        expectImage (diffuse->modify ({ &input, nullptr, &canvas }), reference, 2e-3, "diffuse " + juce::String (direction), graphics::PixelType::hdr32Bits,
                     width * height / 50);
    }
}

//==============================================================================
/** The legacy depth of field over the two planes at 7 m (left) and 13.5 m (right), focused at
    D = 10 with R = 4, N = 2, F = 3. */
class LegacyDepthOfFieldGLTest : public BlurModifierGLTest
{
protected:
    vimor::DepthOfFieldLayerModifier* makeDepthOfField()
    {
        auto* dof = make<vimor::DepthOfFieldLayerModifier> ("DepthOfFieldLayerModifier");
        if (dof == nullptr)
            return nullptr;
        configure (*dof);
        return dof;
    }

    // Kept apart from makeDepthOfField because the composition test creates its modifier itself.
    // The focus region of 4 m lies around 10 m, from 8 to 12. The near transition runs from 8 down
    // to 6, so 7 m is half way, and the far one from 12 to 15, so 13.5 m is half way too.
    static void configure (vimor::DepthOfFieldLayerModifier& dof)
    {
        auto& focus = dof.focusParameters;
        focus.automatic.setValue (false);
        focus.distance.setValue (10.0);
        focus.focalRegion.setValue (4.0);
        focus.nearTransition.setValue (2.0);
        focus.farTransition.setValue (3.0);
    }

    /** The colour everywhere with the alpha of each half. */
    static Image halves (const Rgba& colour, double left, double right)
    {
        Image image { width, height, std::vector<Rgba> ((size_t) (width * height)) };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.at (x, y) = { colour[0], colour[1], colour[2], x < width / 2 ? left : right };
        return image;
    }

    GammaOneCanvas canvas;
    TestLegacyDepthMap depth;
    vimor::UniformTexture colour;
    // A uniform texture's colour is gamma-encoded (2.2): the layers hold its linear value.
    const Rgba rgba { std::pow (0.2, 2.2), std::pow (0.4, 2.2), std::pow (0.6, 2.2), 1.0 };
};

TEST_F (LegacyDepthOfFieldGLTest, LayersFadeByDistanceAndVisualisationTintsThemUnblurred)
{
    auto* dof = makeDepthOfField();
    ASSERT_NE (dof, nullptr);
    dof->visualizeLayers.setValue (true);
    colour.color.setRGBA (0.2, 0.4, 0.6, 1.0);
    auto* output = dof->modify ({ &colour, &depth, &canvas });
    ASSERT_NE (output, nullptr);
    // 7 m: half in the near layer, fully in focus; 13.5 m: half in focus, fully far.
    const auto near = halves (rgba, 0.5, 0.0), focus = halves (rgba, 1.0, 0.5), far = halves (rgba, 0.0, 1.0);
    // The layers are held in 8 bits, and the tolerance is a little over three steps of 1 / 255.
    const double eightBits = 0.012;
    expectImage (dof->getLayerRenderer (0).getOutputs().front().get(), near, eightBits, "near layer");
    expectImage (dof->getLayerRenderer (1).getOutputs().front().get(), focus, eightBits, "focus layer");
    expectImage (dof->getLayerRenderer (2).getOutputs().front().get(), far, eightBits, "far layer");
    // Unblurred: the recomposer reads the layers themselves.
    EXPECT_EQ (dof->getRecomposer().nearTexture.get(), dof->getLayerRenderer (0).getOutputs().front().get());
    EXPECT_EQ (dof->getRecomposer().farTexture.get(), dof->getLayerRenderer (2).getOutputs().front().get());

    const auto tint = [] (Rgba c, const Rgba& scale, const Rgba& offset) {
        for (size_t k = 0; k < 4; ++k)
            c[k] = c[k] * scale[k] + offset[k];
        return c;
    };
    // Starts as a copy of the near layer for its size only. The loop below replaces each pixel.
    Image expected = near;
    for (size_t i = 0; i < expected.pixels.size(); ++i)
    {
        const auto n = tint (near.pixels[i], { 0.2, 0.1, 0.0, 1.0 }, { 0.7, 0.3, 0.0, 0.0 });
        const auto f = tint (focus.pixels[i], { 0.1, 0.1, 0.1, 1.0 }, { 0.7, 0.7, 0.7, 0.0 });
        auto c = tint (far.pixels[i], { 0.0, 0.1, 0.2, 1.0 }, { 0.0, 0.3, 0.7, 0.0 });
        // The layers are stacked from far to near, each mixed in by its own alpha, and the alphas
        // are added up to 1 at most. On the right, focus covers half of the far layer and the near
        // layer adds nothing. On the left, focus hides the far layer and half of the near one lies
        // over it.
        for (size_t k = 0; k < 3; ++k)
            c[k] += (f[k] - c[k]) * f[3];
        c[3] = std::min (1.0, c[3] + f[3]);
        for (size_t k = 0; k < 3; ++k)
            c[k] += (n[k] - c[k]) * n[3];
        c[3] = std::min (1.0, c[3] + n[3]);
        expected.pixels[i] = c;
    }
    expectImage (output, expected, 0.02, "tinted layers");
}

TEST_F (LegacyDepthOfFieldGLTest, BlurredLayersGoToFrameBuffersOfTheirOwnAndMaskZeroGivesTheInput)
{
    auto* dof = makeDepthOfField();
    ASSERT_NE (dof, nullptr);
    dof->nearBlur.radius.setValue (2.0);
    dof->farBlur.radius.setValue (2.0);
    ASSERT_NE (dof->modify ({ &input, &depth, &canvas }), nullptr);
    for (int i = 0; i < 2; ++i)
    {
        auto& blurred = dof->getBlurredLayerRenderer (i);
        // Blurred image 0 belongs to the near layer 0 and image 1 to the far layer 2. Layer 1, the
        // one in focus, has no blurred version.
        auto& layer = dof->getLayerRenderer (i == 0 ? 0 : 2);
        ASSERT_FALSE (blurred.getOutputs().empty());
        // Reading and writing one frame buffer in the same pass is undefined in OpenGL, so the
        // blurred image needs a buffer of its own.
        EXPECT_NE (blurred.getFrameBuffer(), layer.getFrameBuffer());
        EXPECT_EQ (blurred.getResolution(), layer.getResolution());
    }
    EXPECT_EQ (dof->getRecomposer().nearTexture.get(), dof->getBlurredLayerRenderer (0).getOutputs().front().get());
    EXPECT_EQ (dof->getRecomposer().farTexture.get(), dof->getBlurredLayerRenderer (1).getOutputs().front().get());
    // The layer in focus is rendered at this fixed size although the canvas is only 64 × 48.
    EXPECT_EQ (dof->getLayerRenderer (1).getResolution(), (std::pair<int, int> (1920, 1080)));

    dof->intensity.setValue (0.0);
    // Although the layer in focus has another size, an intensity of 0 has to return the input
    // itself, pixel for pixel.
    expectImage (dof->modify ({ &input, &depth, &canvas }), patternImage (width, height), 1e-6, "mask 0");
    // Without a depth map there is nothing to separate the layers by, and the modifier gives null.
    EXPECT_EQ (dof->modify ({ &input, nullptr, &canvas }), nullptr);
}

TEST_F (LegacyDepthOfFieldGLTest, ACompositionWithoutAlphaLayerGivesAnOpaqueBackground)
{
    auto* compo = make<vimor::Compo> ("Compo");
    ASSERT_NE (compo, nullptr);
    auto* generator = static_cast<vimor::LayerGenerator*> (qel::findClassByName ("UniformLayerGenerator")->createObject (nullptr));
    auto* dof = static_cast<vimor::DepthOfFieldLayerModifier*> (qel::findClassByName ("DepthOfFieldLayerModifier")->createObject (nullptr));
    // The modifier is placed in a generator, the generator in a layer and the layer in the
    // composition, because the background colour has to be found through these parents. The
    // composition is the one object held by the test.
    generator->modifiers.append (dof, true);
    compo->renderables.append (vimor::Layer::createLayer (generator, qel::findClassByName ("Parametric2dPlacement")), true);
    dof->bindToEngine (engine.get());
    configure (*dof);
    dof->visualizeLayers.setValue (true);
    compo->background.setRGBA (1.0, 0.5, 0.0, 0.0);
    compo->getRasterizer().alphaLayer.setValue (false);
    ASSERT_NE (dof->modify ({ &input, &depth, &canvas }), nullptr);
    // The composition's background has alpha 0. Without an alpha layer the picture cannot be
    // transparent, so the recomposer gets alpha 1 with the same colours. With the alpha layer
    // switched on, the stored 0 is passed on.
    EXPECT_EQ (dof->getRecomposer().backgroundColor.getRgba(), (std::array<float, 4> { 1.0f, 0.5f, 0.0f, 1.0f }));
    compo->getRasterizer().alphaLayer.setValue (true);
    ASSERT_NE (dof->modify ({ &input, &depth, &canvas }), nullptr);
    EXPECT_EQ (dof->getRecomposer().backgroundColor.getRgba(), (std::array<float, 4> { 1.0f, 0.5f, 0.0f, 0.0f }));
}

} // namespace blurGLTest
