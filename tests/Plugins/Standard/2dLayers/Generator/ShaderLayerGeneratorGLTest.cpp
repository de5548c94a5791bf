// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The user-shader generators drawn on Mesa into RGBA32F targets and read back, against the
// formulas of their default texts; programs counted where the GL backend links them.
#include "../_2dLayersTestSupport.h"
#include "Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLProgramCount.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Plugins/Standard/2dLayers/Generator/ShaderLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/ShaderToyLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/UniformLayerGenerator.h"

#include <cmath>
#include <functional>

namespace shaderLayerGeneratorGLTest
{
using Rgba = std::array<double, 4>;
using Pixels = std::vector<std::array<float, 4>>;

/** The rendering service as elements find it: its name and its graphics context. */
class RenderingStandIn : public qel::Service
{
    QEL_OBJECT (RenderingStandIn, qel::Service)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&RenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    RenderingStandIn() : qel::Service ("rendering")
    {
        // The fixture holds this service as a plain member instead of creating it through its
        // meta-class, so the constructor attaches the class itself. SetUpTestSuite registers that
        // class before the first fixture object is constructed.
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    // The context belongs to the GL base fixture, which keeps its own smart pointer to it. Letting
    // go of it here keeps this owning pointer from deleting it a second time; TearDown already
    // does the same on the normal path.
    ~RenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

class StandInLibrary : public qel::Library
{
public:
    StandInLibrary() { qel::declareClass<RenderingStandIn> (*this, "ShaderGeneratorRenderingStandIn", "Service"); }
    juce::String getName() const override { return "ShaderGeneratorGLTestClasses"; }
};

// Runs the generators on the test's own thread, which poses as the rendering service. SetUp builds
// the chain of service, graphics context and engine; make() adds bound generators to it; render()
// draws one node and hands its pixels to expectPixels or expectNoPicture.
// ShaderToyLayerGeneratorGLTest inherits all of this.
class ShaderLayerGeneratorGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        serviceTestSupport::ensureServiceClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("ShaderGeneratorGLTestClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new StandInLibrary());
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the context is used. TearDown still runs in that case and then
        // meets empty pointers.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The program receives the address of the member service, so the service has to outlive
        // it. TearDown resets the program, and the member order gives the same guarantee.
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        // Marks the test's thread as the one this service runs on, so code called directly from a
        // test finds the rendering service as its current one.
        rendering.recordThreadId();
        rendering.graphicsContext.set (context.get(), false);
        engine.reset (new vimor::Engine());
    }

    void TearDown() override
    {
        // Teardown goes from users to what they use: first the target and the generators, which
        // may hold GL objects and are bound to the engine, then the borrowed context, the engine
        // and the service program. The base fixture's TearDown comes last because the GL context
        // has to exist until everything drawn with it is gone.
        target.reset();
        held.clear();
        rendering.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** A generator of the class named name made through its meta-class, bound to the engine, at width × height. */
    template <class G>
    G& make (const char* name, int width, int height)
    {
        auto* cls = qel::findClassByName (name);
        EXPECT_NE (cls, nullptr) << name;
        // The fixture owns the object through this entry, so the returned reference stays valid
        // until TearDown clears the list. Further calls may grow the vector without moving the
        // object, since its entries are pointers.
        held.push_back (std::make_unique<vimortest::Held> (cls->createObject (nullptr)));
        auto* generator = dynamic_cast<G*> (held.back()->object);
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns a reference; EXPECT records the failure instead.
        EXPECT_NE (generator, nullptr);
        generator->resolution.setResolution ({ width, height });
        generator->bindToEngine (engine.get());
        return *generator;
    }

    /** Draws node with gamma 1 over a width × height RGBA32F straight-alpha target; every pixel, rows from the top. */
    Pixels render (vimor::Texture& node, int width, int height, juce::String* errors = nullptr)
    {
        // Each call replaces the target of the previous one, so a test can render several times;
        // the pixels are returned as a copy and do not depend on the target.
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        // Float components keep values outside 0 to 1, such as the -0.5 a raised mouse button
        // gives, and allow a tolerance of 1e-4, where an 8-bit target would round in steps of
        // about 0.004. The colour target has to be described before initialize creates it.
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Pass", false);
        // Gamma 1 leaves the numbers written by the shader unchanged, so they can be compared
        // directly with the formula in the test.
        target->setGamma (graphics::GammaValue (1.0));
        // The recorder starts after the target is set up, so what it collects comes from the draw,
        // which is also where the user's text is compiled.
        opengltest::ReportRecorder recorder;
        const bool drawn = target->renderWith (node) != nullptr;
        // A caller that passes errors expects the draw to go wrong and inspects the reports
        // itself. For everyone else a reported error fails the test; "rror" matches both "Error"
        // and "error".
        if (errors != nullptr)
            *errors = recorder.lines.joinIntoString ("\n");
        else
            EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        // An empty result stands for a draw that produced no output. expectPixels rejects it by
        // its size, while expectNoPicture accepts it.
        if (! drawn)
            return {};
        Pixels rows ((size_t) (width * height));
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        // Pixels are read from the read frame buffer, which is a binding separate from the draw
        // one, so the target just bound for drawing is made the read source too.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        target->getFrameBuffer()->unbind();
        Pixels pixels (rows.size());
        // GL delivers the bottom row first, so the rows are mirrored: with height 4, row 0 as read
        // lands in row 3 of the result.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (y * width), width, pixels.begin() + (height - 1 - y) * width);
        return pixels;
    }

    /** Every pixel against reference (pixel x, y from the top-left); reports the first few mismatches. */
    static void expectPixels (const Pixels& pixels, int width, int height, const std::function<Rgba (int, int)>& reference, const char* what)
    {
        // Stops before the loops index the vector, because a failed draw returns no pixels at all.
        ASSERT_EQ (pixels.size(), (size_t) (width * height)) << what;
        int failures = 0;
        for (int y = 0; y < height && failures < 4; ++y)
            for (int x = 0; x < width && failures < 4; ++x)
            {
                const auto expected = reference (x, y);
                const auto& actual = pixels[(size_t) (y * width + x)];
                // The negated comparison also catches NaN: any comparison with NaN is false, so a
                // plain "greater than" test would let it pass.
                for (size_t c = 0; c < 4; ++c)
                    if (! (std::abs (actual[c] - expected[c]) <= 1e-4))
                    {
                        ADD_FAILURE() << what << " at pixel (" << x << ", " << y << ") component " << c << ": " << actual[c] << " instead of " << expected[c];
                        ++failures;
                        // One wrong component is enough to report a pixel; leaving the loop here
                        // makes the limit of four count pixels and not components.
                        break;
                    }
            }
    }

    /** Nothing drawn: no output, or only the clear colour. */
    static void expectNoPicture (const Pixels& pixels)
    {
        // An empty vector passes without a check, which covers the case where renderWith returned
        // nothing.
        for (auto& pixel : pixels)
            EXPECT_EQ (pixel, (std::array<float, 4> { 0, 0, 0, 0 }));
    }

    /** Sets the text with notification, as an edit reaching the rendering side does. */
    static void setText (graphics::ShaderSourceCode& code, const juce::String& text) { code.setValue (text, true); }

    RenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    std::vector<std::unique_ptr<vimortest::Held>> held;
};

/** The default ramp at the centre of pixel (x, y) of a size × size picture. */
Rgba ramp (int x, int y, int size, double gain = 1.0)
{
    // Samples lie at pixel centres: for size 8, pixel (0, 0) gives 0.0625 in red and green, and
    // pixel (7, 0) with gain 0.5 gives 0.5 * 7.5 / 8 = 0.46875 in red. Green grows downwards
    // because row 0 is the top.
    return { gain * (x + 0.5) / size, gain * (y + 0.5) / size, 1.0, 1.0 };
}

//==============================================================================
TEST_F (ShaderLayerGeneratorGLTest, TheDefaultRampAndAGainUniformThatNeedsNoNewProgram)
{
    auto& generator = make<vimor::ShaderLayerGenerator> ("ShaderLayerGenerator", 8, 8);
    ASSERT_TRUE (generator.shaderTexture.shaderSourceCode.getValue().startsWith ("vec4 main(vec2 uv, vec2 dx, vec2 dy)"));
    auto* node = generator.getRawTexture();
    ASSERT_EQ (node, &generator.shaderTexture);
    expectPixels (
        render (*node, 8, 8), 8, 8, [] (int x, int y) { return ramp (x, y, 8); }, "default ramp");

    // The default of 1.0 must reproduce the previous ramp, which shows that the initial value in
    // the text reaches the shader.
    setText (generator.shaderTexture.shaderSourceCode, "uniform float gain = 1.0;\n"
                                                       "vec4 main(vec2 uv, vec2 dx, vec2 dy)\n{\n  return vec4(uv * gain, 1.0, 1.0);\n}\n");
    // The rendering side receives the declared variables; here they are declared in place.
    qel::updateDynamicVariables (generator.dynamicVariables);
    ASSERT_EQ (generator.dynamicVariables.size(), 1);
    expectPixels (
        render (*generator.getRawTexture(), 8, 8), 8, 8, [] (int x, int y) { return ramp (x, y, 8); }, "gain 1");

    // Counted after the draw with gain 1, so the program of this text is already linked and the
    // draw with 0.5 may not add another. A uniform baked into the shader source would raise the
    // count.
    const auto linked = graphics::getNumLinkedPrograms();
    auto* gain = dynamic_cast<qel::Real*> (generator.dynamicVariables[0]->getValue());
    ASSERT_NE (gain, nullptr);
    gain->setValue (0.5, true);
    expectPixels (
        render (*generator.getRawTexture(), 8, 8), 8, 8, [] (int x, int y) { return ramp (x, y, 8, 0.5); }, "gain 0.5");
    EXPECT_EQ (graphics::getNumLinkedPrograms(), linked) << "a value edit keeps the program";
}

TEST_F (ShaderLayerGeneratorGLTest, ATextureUniformReadsTheColourOfTheGeneratorItHolds)
{
    auto& generator = make<vimor::ShaderLayerGenerator> ("ShaderLayerGenerator", 4, 4);
    // The columns of the matrix are dx, dy and uv, each extended by 1. The held generator has one
    // colour everywhere, so the expected picture does not depend on these coordinates, only on the
    // held generator being evaluated.
    setText (generator.shaderTexture.shaderSourceCode, "uniform Texture picture;\n"
                                                       "vec4 main(vec2 uv, vec2 dx, vec2 dy)\n{\n  return picture.compute(mat3(vec3(dx, 1.0), vec3(dy, 1.0), vec3(uv, 1.0)));\n}\n");
    qel::updateDynamicVariables (generator.dynamicVariables);
    ASSERT_EQ (generator.dynamicVariables.size(), 1);
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (generator.dynamicVariables[0]->getValue());
    ASSERT_NE (pointer, nullptr);
    auto* held = qel::findClassByName ("UniformLayerGenerator")->createObject (nullptr);
    juce::String errors;
    ASSERT_TRUE (vimortest::loadText (*held, "{color = {red = 0.25, green = 0.5, blue = 0.75, alpha = 1.0}}", errors)) << errors;
    // The variable's owning pointer takes over the object, so it is not added to the fixture's
    // list of held generators.
    pointer->set (held, true);
    expectPixels (
        render (*generator.getRawTexture(), 4, 4), 4, 4, [] (int, int) { return Rgba { 0.25, 0.5, 0.75, 1.0 }; }, "the held generator's colour");
}

TEST_F (ShaderLayerGeneratorGLTest, AResolutionChangeReachesTheNodeOnTheNextFrame)
{
    auto& generator = make<vimor::ShaderLayerGenerator> ("ShaderLayerGenerator", 8, 8);
    // Writes the resolution seen by the shader into the colour: 4 by 2 gives 4/16 = 0.25 and 2/16
    // = 0.125.
    setText (generator.shaderTexture.shaderSourceCode, "vec4 main(vec2 uv, vec2 dx, vec2 dy)\n{\n  return vec4(vec2(resolution) / 16.0, 1.0, 1.0);\n}\n");
    // Brings the node to 8 by 8 first, so the check after the change can tell an old size from a
    // new one.
    generator.getRawTexture();
    generator.resolution.setResolution ({ 4, 2 });
    EXPECT_EQ (generator.shaderTexture.resolution.getDimensions(), (std::pair<int, int> { 8, 8 })) << "not before the next frame";
    auto* node = generator.getRawTexture();
    EXPECT_EQ (generator.shaderTexture.resolution.getDimensions(), (std::pair<int, int> { 4, 2 }));
    // The target is 8 by 4 on purpose different from the generator's 4 by 2: a shader that saw the
    // target's size would give 0.5 and 0.25 instead.
    expectPixels (
        render (*node, 8, 4), 8, 4, [] (int, int) { return Rgba { 0.25, 0.125, 1.0, 1.0 }; }, "resolution");
}

TEST_F (ShaderLayerGeneratorGLTest, TwoTextsLoadedWithoutAChangeSeenDrawTheirOwnPicturesWithTwoPrograms)
{
    // Texts that arrive with a loaded or mirrored state were never seen changing: their hash
    // must still follow the text, or both would share the first program built.
    auto& red = make<vimor::ShaderLayerGenerator> ("ShaderLayerGenerator", 4, 4);
    auto& blue = make<vimor::ShaderLayerGenerator> ("ShaderLayerGenerator", 4, 4);
    juce::String errors;
    // Loading puts the text into the generator's state without going through setText, so no edit
    // is simulated here.
    ASSERT_TRUE (vimortest::loadText (red, "{texture = \"vec4 main(vec2 uv, vec2 dx, vec2 dy) { return vec4(1.0, 0.0, 0.0, 1.0); }\"}", errors)) << errors;
    ASSERT_TRUE (vimortest::loadText (blue, "{texture = \"vec4 main(vec2 uv, vec2 dx, vec2 dy) { return vec4(0.0, 0.0, 1.0, 1.0); }\"}", errors)) << errors;
    const auto linked = graphics::getNumLinkedPrograms();
    expectPixels (
        render (*red.getRawTexture(), 4, 4), 4, 4, [] (int, int) { return Rgba { 1, 0, 0, 1 }; }, "red text");
    expectPixels (
        render (*blue.getRawTexture(), 4, 4), 4, 4, [] (int, int) { return Rgba { 0, 0, 1, 1 }; }, "blue text");
    // Both draws lie between the two counts, so the difference has to be one program for each
    // text.
    EXPECT_EQ (graphics::getNumLinkedPrograms() - linked, 2u);
}

TEST_F (ShaderLayerGeneratorGLTest, ATextWithoutMainLeavesNoPictureAndReportsTheCompileError)
{
    auto& generator = make<vimor::ShaderLayerGenerator> ("ShaderLayerGenerator", 4, 4);
    // The generator still hands out its node for a text that cannot be compiled; the failure only
    // shows when the node is drawn.
    setText (generator.shaderTexture.shaderSourceCode, "vec4 notMain(vec2 uv) { return vec4(1.0); }\n");
    juce::String errors;
    expectNoPicture (render (*generator.getRawTexture(), 4, 4, &errors));
    EXPECT_TRUE (errors.contains ("main")) << errors;
}

//==============================================================================
class ShaderToyLayerGeneratorGLTest : public ShaderLayerGeneratorGLTest
{
protected:
    vimor::ShaderToyLayerGenerator& makeToy (int width, int height)
    {
        auto& toy = make<vimor::ShaderToyLayerGenerator> ("ShaderToyLayerGenerator", width, height);
        // Preloading is part of making a toy here. The test that counts programs around the
        // preload calls make() and preload() itself.
        EXPECT_TRUE (toy.preload());
        return toy;
    }
};

TEST_F (ShaderToyLayerGeneratorGLTest, TheDefaultProgramCountsPixelsFromTheBottomLeftAndReadsTheTransport)
{
    auto& toy = makeToy (4, 4);
    // The transport's position reaches the shader through getRawTexture, which copies it into
    // iTime; the position is therefore set before that call.
    toy.transport.position.setValue (2.5, true);
    auto* node = toy.getRawTexture();
    ASSERT_EQ (node, &toy.shaderTexture);
    EXPECT_FLOAT_EQ ((float) toy.shaderTexture.iTime.getValue(), 2.5f);
    // The blue channel swings with time: sin(2.5) is about 0.598, which gives about 0.799.
    const double blue = 0.5 + 0.5 * std::sin (2.5);
    // fragCoord counts from the bottom, so the top row (y = 0) has green (4 - 0.5) / 4 = 0.875,
    // the reverse of the ramp of ShaderLayerGenerator.
    expectPixels (
        render (*node, 4, 4), 4, 4, [blue] (int x, int y) { return Rgba { (x + 0.5) / 4, (4 - (y + 0.5)) / 4, blue, 1.0 }; }, "default at 2.5 s");
}

TEST_F (ShaderToyLayerGeneratorGLTest, TheMouseFollowsItsPositionAndButtonAndAlphaIsForcedUnlessAsked)
{
    auto& toy = makeToy (4, 4);
    // Dividing by the resolution turns the mouse's pixel coordinates into fractions: the default
    // of 2 in a 4 pixel picture shows as 0.5. The fourth component would make alpha 0.5 as well,
    // but it reads 1 until alphaLayer is set.
    setText (toy.shaderTexture.shaderSourceCode, "void mainImage(out vec4 fragColor, in vec2 fragCoord) { fragColor = iMouse / iResolution.xyxy; }\n");
    expectPixels (
        render (*toy.getRawTexture(), 4, 4), 4, 4, [] (int, int) { return Rgba { 0.5, 0.5, 0.5, 1.0 }; }, "default mouse, alpha forced");

    toy.alphaLayer.setValue (true, true);
    expectPixels (
        render (*toy.getRawTexture(), 4, 4), 4, 4, [] (int, int) { return Rgba { 0.5, 0.5, 0.5, 0.5 }; }, "default mouse");
    // Releasing the button negates the last two components and leaves the position in the first
    // two as it was.
    toy.mouseDown.setValue (false, true);
    expectPixels (
        render (*toy.getRawTexture(), 4, 4), 4, 4, [] (int, int) { return Rgba { 0.5, 0.5, -0.5, -0.5 }; }, "mouse up");
    // The position property counts from the top while iMouse counts from the bottom, so y = 0
    // becomes the full height and reads as 1. The button is still up, hence the negative second
    // pair.
    toy.mousePosition.setVector (glm::vec2 (0.25f, 0.0f), true);
    expectPixels (
        render (*toy.getRawTexture(), 4, 4), 4, 4, [] (int, int) { return Rgba { 0.25, 1.0, -0.25, -1.0 }; }, "mouse at the top");
}

TEST_F (ShaderToyLayerGeneratorGLTest, AChannelIsDrawnAtItsOwnResolutionAndAnEmptyOneYieldsNothing)
{
    auto& toy = makeToy (4, 4);
    auto* channel = static_cast<vimor::UniformLayerGenerator*> (qel::findClassByName ("UniformLayerGenerator")->createObject (nullptr));
    juce::String errors;
    ASSERT_TRUE (vimortest::loadText (*channel, "{color = {red = 0.25, green = 0.5, blue = 0.75, alpha = 1.0}}", errors)) << errors;
    channel->resolution.setResolution ({ 256, 128 });
    toy.channels[1].set (channel, true);
    // Columns 0 and 1 sample the channel, columns 2 and 3 show its resolution divided by 256: (1,
    // 0.5, 1/256) for 256 by 128 with depth 1.
    setText (toy.shaderTexture.shaderSourceCode, "void mainImage(out vec4 fragColor, in vec2 fragCoord)\n"
                                                 "{ fragColor = fragCoord.x < 2.0 ? texture(iChannel1, vec2(0.5)) : vec4(iChannelResolution1 / 256.0, 1.0); }\n");
    auto* node = toy.getRawTexture();
    ASSERT_NE (node, nullptr);
    const auto& resolution = toy.shaderTexture.iChannelResolutions[1];
    EXPECT_EQ (resolution.getVector(), glm::vec3 (256.0f, 128.0f, 1.0f));
    // The channel frame buffer holds 8-bit pixels.
    const auto pixels = render (*node, 4, 4);
    ASSERT_EQ (pixels.size(), 16u);
    for (int y = 0; y < 4; ++y)
    {
        // The components should be 0.25, 0.5 and 0.75. Stored in 8 bits, 0.25 becomes 64/255,
        // about 0.251, which is why the tolerance is one step of 1/255.
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR (pixels[(size_t) (y * 4)][c], (c + 1) * 0.25, 1.0 / 255.0) << "channel colour, component " << c;
        EXPECT_NEAR (pixels[(size_t) (y * 4 + 3)][0], 1.0, 1e-4);
        EXPECT_NEAR (pixels[(size_t) (y * 4 + 3)][1], 0.5, 1e-4);
        EXPECT_NEAR (pixels[(size_t) (y * 4 + 3)][2], 1.0 / 256.0, 1e-4);
    }

    toy.channels[2].set (nullptr, true);
    EXPECT_EQ (toy.getRawTexture(), nullptr) << "an empty channel, even one the text never reads";
}

TEST_F (ShaderToyLayerGeneratorGLTest, TheFirstPreloadBuildsNoProgramTheFirstDrawDoes)
{
    // The first toy sets up what every renderer needs; the second's text is new, so a program
    // built by its preload would be counted.
    makeToy (4, 4);
    auto& toy = make<vimor::ShaderToyLayerGenerator> ("ShaderToyLayerGenerator", 4, 4);
    setText (toy.shaderTexture.shaderSourceCode, "void mainImage(out vec4 fragColor, in vec2 fragCoord) { fragColor = vec4(0.25); }\n");
    // Taken before the preload, so one count serves both checks: unchanged after the preload, one
    // higher after the draw.
    const auto linked = graphics::getNumLinkedPrograms();
    ASSERT_TRUE (toy.preload());
    EXPECT_EQ (graphics::getNumLinkedPrograms(), linked);
    expectPixels (
        render (*toy.getRawTexture(), 4, 4), 4, 4, [] (int, int) { return Rgba { 0.25, 0.25, 0.25, 1.0 }; }, "constant text");
    EXPECT_EQ (graphics::getNumLinkedPrograms(), linked + 1);
}

TEST_F (ShaderToyLayerGeneratorGLTest, ATextReadingAnInputOutsideTheListFailsToCompile)
{
    auto& toy = makeToy (4, 4);
    setText (toy.shaderTexture.shaderSourceCode, "void mainImage(out vec4 fragColor, in vec2 fragCoord) { fragColor = iDate; }\n");
    auto* node = toy.getRawTexture();
    ASSERT_NE (node, nullptr);
    juce::String errors;
    expectNoPicture (render (*node, 4, 4, &errors));
    EXPECT_TRUE (errors.contains ("iDate")) << errors;
}

TEST_F (ShaderToyLayerGeneratorGLTest, ANegativeTransportPositionReadsAsTimeZero)
{
    auto& toy = makeToy (4, 4);
    // Set without notification, since getRawTexture reads the position when it is called. The
    // clamp to zero is visible in iTime, so nothing has to be drawn.
    toy.transport.position.setValue (-3.0, false);
    ASSERT_NE (toy.getRawTexture(), nullptr);
    EXPECT_EQ (toy.shaderTexture.iTime.getValue(), 0.0);
}

} // namespace shaderLayerGeneratorGLTest
