// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Texture nodes on Mesa: a fragment stage of the test evaluates a node at one position and writes
// the result, read back from an 8-bit target.
#include "../GraphicsTestSupport.h"

#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/Graphics/OpenGL/OpenGLTestSupport.h"

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/Graphics/ShaderPrograms/ProgramBinaryCache.h"
#include "Libraries/Graphics/ShaderPrograms/KglslShader.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/ShaderLanguage/Generation/GenerationTestSupport.h"
#include "Libraries/VimorSDK/Function/ColorFunction.h"
#include "Libraries/VimorSDK/Graphics/Texture/ApplyMaskTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/ModifyPositionTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"

namespace textureShaderGLTest
{
using Pixel = std::array<std::uint8_t, 4>;

// Stores a shader text as a state of the class being declared, under the given name. The test
// classes keep their stage and node sources this way, as "shaderSourceCode", next to the C++
// members that the text refers to.
inline void declareText (qel::DeclarationContext& c, const juce::String& name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

/** The vertex stage: positions passed through; it also carries the test's records. */
class TestTextureVertex : public qel::Object
{
    QEL_OBJECT (TestTextureVertex, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Both the vertex stage and the probes include these records, under the part of this
        // state's name that follows "shaderInclude". The guard lets one generated source include
        // them more than once without redefining the structs. A field changed here has to change
        // in the stages that fill or read it.
        declareText (c, "shaderIncludeTextureTestRecords",
                     "#ifndef TEXTURE_TEST_RECORDS_\n"
                     "#define TEXTURE_TEST_RECORDS_\n"
                     "struct TextureTestVertex { vec3 attribute0; };\n"
                     "struct TextureTestVarying { vec4 position; vec2 uv; };\n"
                     "struct TextureTestOutput { vec4 color0; };\n"
                     "#endif\n");
        // The w of 1.0 leaves the perspective division without effect, so the x and y of
        // attribute0 are already normalised device coordinates and no matrix has to be supplied.
        declareText (c, "shaderSourceCode",
                     "#include \"TextureTestRecords.kglsl\"\n"
                     "struct TestTextureVertex\n"
                     "{\n"
                     "    TextureTestVarying kglslMain (TextureTestVertex vertex)\n"
                     "    {\n"
                     "        TextureTestVarying result;\n"
                     "        result.position = vec4 (vertex.attribute0, 1.0);\n"
                     "        result.uv = vertex.attribute0.xy;\n"
                     "        return result;\n"
                     "    }\n"
                     "};\n");
    }
    TestTextureVertex() : Object (staticMetaClass) {}
};

/** The globals of the pass: its rendering gamma. */
class TestTextureGlobals : public qel::Object
{
    QEL_OBJECT (TestTextureGlobals, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c) { declareText (c, "shaderSourceCode", "struct TestTextureGlobals { float renderingGamma; };\n"); }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestTextureGlobals::renderingGamma, "Real", "renderingGamma", { { "dynamic", "True" } }); }
    TestTextureGlobals() : Object (staticMetaClass) { renderingGamma.setParent (this); }
    // At 1.0 the exponent of a sampler's gamma step is the sampler's gamma itself, which is what
    // tests that leave this member alone expect: 2.2 / 1.0 = 2.2.
    qel::Real renderingGamma { 1.0 };
};

/** The fragment stage: the node's colour at position (moved by stride times the pixel's window
    position), through the wrap modes when wrapped is set, or convolved with a fixed kernel (centre
    0.25, left 0.25, below 0.5) when convolved is set. The read has no footprint. */
class TestTextureProbe : public qel::Object
{
    QEL_OBJECT (TestTextureProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The third column of coordinates is the position; the first two stay zero, which is the
        // missing footprint. GLSL fills matrices by column, so kernel[0] is the left column with
        // 0.25 in its middle row, and kernel[1] is the centre column with 0.25 in the middle and
        // 0.5 in the row below. The weights add up to 1. When convolved is set, wrapped has no
        // effect.
        declareText (c, "shaderSourceCode",
                     "#include \"TextureTestRecords.kglsl\"\n"
                     "#include \"Texture.kglsl\"\n"
                     "struct TestTextureProbe\n"
                     "{\n"
                     "    Texture texture;\n"
                     "    vec3 position;\n"
                     "    bool wrapped;\n"
                     "    ivec4 wrapModes;\n"
                     "    bool convolved;\n"
                     "    vec2 stride;\n"
                     "    TextureTestOutput kglslMain (TextureTestVarying v)\n"
                     "    {\n"
                     "        mat3 coordinates = mat3 (vec3 (0.0), vec3 (0.0), vec3 (position.xy + stride * gl_FragCoord.xy, position.z));\n"
                     "        TextureTestOutput o;\n"
                     "        mat3 kernel = mat3 (vec3 (0.0, 0.25, 0.0), vec3 (0.0, 0.25, 0.5), vec3 (0.0));\n"
                     "        if (convolved)\n"
                     "            o.color0 = texture.computeConvolution (coordinates, kernel, vec2 (0.25, 0.125));\n"
                     "        else\n"
                     "            o.color0 = wrapped ? texture.computeWithWrapModes (coordinates, wrapModes) : texture.compute (coordinates);\n"
                     "        return o;\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The names and types mirror the fields of struct TestTextureProbe in the shader text:
        // Boolean for bool, IVector4d for ivec4, Vector2d for vec2. A new input needs a field
        // there, a line here, a C++ member and an entry in the constructor's list.
        c.variable (&TestTextureProbe::texture, "WeakPointer(Texture)", "texture");
        c.variable (&TestTextureProbe::position, "Vector3d", "position");
        c.variable (&TestTextureProbe::wrapped, "Boolean", "wrapped");
        c.variable (&TestTextureProbe::wrapModes, "IVector4d", "wrapModes");
        c.variable (&TestTextureProbe::convolved, "Boolean", "convolved");
        c.variable (&TestTextureProbe::stride, "Vector2d", "stride");
    }
    TestTextureProbe() : Object (staticMetaClass)
    {
        // The members are tied to the probe by address in one loop. They are constructed before
        // the constructor's body runs, so taking their addresses here is valid.
        for (qel::Object* member : std::initializer_list<qel::Object*> { &texture, &position, &wrapped, &wrapModes, &convolved, &stride })
            member->setParent (this);
    }

    // A weak reference: the probe does not keep the node alive. Nodes in the tests are mostly
    // locals that die before the fixture does, which is why many tests set this back to nullptr at
    // their end.
    qel::WeakPointer<vimor::Texture> texture;
    graphics::Vector3d position;
    qel::Boolean wrapped;
    // One mode for a side, in the order top, bottom, left, right. Read by the stage when wrapped
    // is set and convolved is not.
    graphics::IVector4d wrapModes;
    qel::Boolean convolved;
    // How far the position moves from one pixel to the next, in texture units. At zero the whole
    // draw evaluates one position, so its screen derivatives are zero; a value of 1 moves the
    // position by a full texture per pixel.
    graphics::Vector2d stride;
};

// Makes the vertex stage, the globals and the probe known by name to the class system. It is added
// once for the process, by SetUpTestSuite, before the registry is initialised for a test.
class TextureShaderTestLibrary : public qel::Library
{
public:
    TextureShaderTestLibrary()
    {
        qel::declareClass<TestTextureVertex> (*this, "TestTextureVertex", "Object");
        qel::declareClass<TestTextureGlobals> (*this, "TestTextureGlobals", "Object");
        qel::declareClass<TestTextureProbe> (*this, "TestTextureProbe", "Object");
    }
    // The same string is looked up in SetUpTestSuite to decide whether the library is already
    // there; the two must stay equal.
    juce::String getName() const override { return "TextureShaderTests"; }
};

// Shared path of the tests: sample() points the probe at a node and a position, draw() binds the
// 8-bit target, drawOverTarget() selects the program and draws, and one pixel is read back.
// GoogleTest constructs a new fixture for each test, so probe settings, targets and source images
// do not carry over from one test to the next, but they do persist between the draws of one test.
class TextureShaderGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        // A static member of the same name hides the base's version, so the base's suite setup
        // does not run unless it is called here.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        sdkgraphicstest::ensureGraphicsLibrary();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library outlives the suite, so a second run in the same process, as with a
        // repeated test run, finds the child already present and must not add it again.
        if (top.findChildLibrary ("TextureShaderTests") == nullptr)
            top.addChildLibrary (new TextureShaderTestLibrary());
    }

    void SetUp() override
    {
        opengltest::OpenGLContextTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone. Without
        // this test the lines below would go on to use a context that may not have been set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        registry = &context->getShaderPrograms();
        // Taking the registry down and up again gives the test a fresh start instead of the shader
        // state an earlier test left. The recorded lines are cleared in between, so they hold the
        // messages of this initialisation alone. Tests that add a class library later have to
        // repeat the pair of calls.
        registry->deinitializeGlsl();
        initialisation.lines.clear();
        registry->initializeGlsl (initialisation);
    }

    /** Draws the probe over the 4 by 4 target and reads a pixel. */
    Pixel draw (qel::Object& fragment)
    {
        // Created at the first draw of a test and reused by its later draws. The fixture keeps a
        // plain pointer and does not delete the frame buffer itself.
        if (target == nullptr)
            target = context->createManagedFrameBuffer (*opengltest::makeParameters (4, 4, graphics::RenderTargetType::pixel2dBuffer, false), nullptr, "Target");
        // The null test comes first, so a failed creation is reported without calling bind() on
        // nothing. EXPECT is used because GoogleTest's ASSERT macros need a function returning
        // void.
        EXPECT_TRUE (target != nullptr && target->bind());
        drawOverTarget (fragment);
        // Pixel (2, 2) has its centre at gl_FragCoord (2.5, 2.5). With a stride of zero the 16
        // pixels are alike and the choice does not matter; with another stride this offset enters
        // the position.
        return readPixel (2, 2);
    }

    /** Draws the probe over a 4 by 4 half-float target and reads a pixel. */
    std::array<float, 4> drawFloat (qel::Object& fragment)
    {
        if (floatTarget == nullptr)
        {
            graphics::FrameBufferParameters parameters (4, 4, 1, false);
            // Half floats keep values outside 0 to 1, infinities and NaN, which an 8-bit target
            // would clamp or convert. Alpha is stored as well, so all four components can be
            // checked.
            parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr16Bits, false, false,
                                             graphics::CubeFace::positiveX);
            floatTarget = context->createManagedFrameBuffer (parameters, nullptr, "FloatTarget");
        }
        EXPECT_TRUE (floatTarget != nullptr && floatTarget->bind());
        drawOverTarget (fragment);
        std::array<float, 4> pixel {};
        // OpenGL has separate bindings for drawing and reading, and readPixels takes the read one.
        // Binding the current draw frame buffer for reading makes sure the pixel comes from the
        // target just drawn to.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (2, 2, 1, 1, GL_RGBA, GL_FLOAT, pixel.data());
        return pixel;
    }

    // Common part of draw() and drawFloat(). It expects the caller to have bound the target and
    // leaves the program it selected current, which lets a test ask afterwards which program the
    // draw used.
    void drawOverTarget (qel::Object& fragment)
    {
        // Erases what an earlier draw of the same test left, so a stale colour cannot satisfy an
        // expectation. Since the cleared value is itself transparent black, tests expecting that
        // colour rely on the checks below to report a draw that did not happen.
        context->clearColor (0, 0, 0, 0);

        // Collects messages while the program is being built; they are printed when useProgram()
        // returns false, which shows why a generated shader was refused.
        opengltest::ReportRecorder recorder;
        bool changed = false;
        // The globals are passed with every draw, so a rendering gamma changed between two draws
        // can affect which program is taken as well as the result.
        EXPECT_TRUE (registry->useProgram (&vertex, nullptr, &fragment, nullptr, &globals, changed)) << recorder.lines.joinIntoString ("\n");

        EXPECT_TRUE (drawCoveringTriangle());
    }

    /** The node's colour at (x, y). */
    Pixel sample (vimor::Texture& node, float x, float y)
    {
        probe.texture.set (&node, false);
        // Only the texture and the position are replaced. A wrapped, convolved or stride setting
        // made earlier in the test still applies, and the probe goes on pointing at the node after
        // the return. The third component is 1.0, the homogeneous coordinate of a 2D point.
        probe.position.setValue (x, y, 1.0, false);
        return draw (probe);
    }

    // Expected values are given from 0 to 1 and compared on the 8-bit scale. The tolerance admits
    // one step of rounding either way plus a little floating point error: 0.5 becomes 127.5, so
    // 127 and 128 both pass, while 126 and 129 do not.
    static void expectNear (const Pixel& actual, std::array<double, 4> expected, const char* what = "")
    {
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (actual[i], expected[i] * 255.0, 1.01) << what << " component " << i;
    }

    /** A 2 by 2 rgba texture of the given pixels, rows top down, in the given format flags. */
    std::shared_ptr<graphics::Pixel2dBuffer> makeTexture (std::array<Pixel, 4> pixels, int flags)
    {
        const graphics::PixelFormat format (graphics::PixelColorSpace::rgba, flags, graphics::PixelSubSampling::none, qel::BufferComponentType::uint8, graphics::PixelCompression::none);
        // Textures upload their sources at first use: every source is kept.
        images.push_back (std::make_unique<graphics::OwnedColor2dBuffer> (format, 2, 2));
        // The reference points into the vector and holds for the rest of the function because
        // nothing more is appended before the return.
        auto& image = images.back();
        auto* bytes = static_cast<std::uint8_t*> (image->lockForWriting());
        // Rows are placed by the buffer's own line stride, which may be larger than the 8 bytes of
        // two pixels. Pixel 3, at x = 1 and y = 1, goes to one stride plus 4 bytes.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                std::copy (pixels[(size_t) (y * 2 + x)].begin(), pixels[(size_t) (y * 2 + x)].end(), bytes + (size_t) y * (size_t) image->getLineStride() + (size_t) x * 4);
        // The write lock ends before the buffer is handed to the texture, which reads it at its
        // first use.
        image->unlockForWriting (bytes);
        return context->createColorPixel2dBuffer ({ image.get() }, false);
    }

    graphics::ShaderProgramRegistry* registry = nullptr;
    graphics::GLFrameBuffer* target = nullptr;
    graphics::GLFrameBuffer* floatTarget = nullptr;
    // Holding the images through unique_ptr keeps their addresses fixed when the vector grows, so
    // a texture made earlier still finds its source after a further makeTexture().
    std::vector<std::unique_ptr<graphics::OwnedColor2dBuffer>> images;
    TestTextureVertex vertex;
    TestTextureGlobals globals;
    TestTextureProbe probe;
};

TEST_F (TextureShaderGLTest, UniformAndUVNodesGiveTheirColours)
{
    vimor::UniformTexture uniform;
    // These values are whole 8-bit steps (51, 102, 153 and 204), so rounding in the target cannot
    // hide a small error in the conversion.
    uniform.color.setRGBA (0.2, 0.4, 0.6, 0.8);
    expectNear (sample (uniform, 0.5f, 0.5f), { 0.2, 0.4, 0.6, 0.8 });

    vimor::UVTexture uv;
    // The first two components of this node are the position itself. That makes it a handy input
    // for later tests: the colour tells where the node was evaluated.
    expectNear (sample (uv, 0.25f, 0.75f), { 0.25, 0.75, 1.0, 1.0 });
}

TEST_F (TextureShaderGLTest, AUniformColourThroughWrapModesIsItsColourExceptBeyondAConstantSide)
{
    // Modes: 0 transparent, 1 black, 2 white, then repeat, mirror, clamp and the growing clamp,
    // which all read the colour again. Sides in the order top (y < 0), bottom, left (x < 0), right;
    // the vertical sides are tested first.
    const std::array<double, 4> colour { 0.2, 0.4, 0.6, 0.8 };
    // Indexed by mode, for the three modes that give a constant colour. Transparent and black
    // differ in alpha alone.
    const std::array<std::array<double, 4>, 3> constants { { { 0, 0, 0, 0 }, { 0, 0, 0, 1 }, { 1, 1, 1, 1 } } };
    vimor::UniformTexture uniform;
    uniform.color.setRGBA (colour[0], colour[1], colour[2], colour[3]);
    probe.wrapped.setValue (true, false);
    // One position inside the square and one beyond each side. The side index is also the index
    // into the mode array below: x = 2.5 lies beyond the right side, index 3.
    const struct
    {
        float x, y;
        int side; // the side the position lies beyond, -1 for none
    } positions[] = { { 0.5f, 0.5f, -1 }, { 0.5f, -0.5f, 0 }, { 0.5f, 1.7f, 1 }, { -0.3f, 0.5f, 2 }, { 2.5f, 0.5f, 3 } };
    for (int mode = 0; mode <= 6; ++mode)
        for (const auto& p : positions)
        {
            // The other sides keep mode 3, repeat, which returns the node's colour. If the shader
            // looked up the wrong side, a constant mode would therefore not show. For mode 2 and x
            // = 2.5 the array is { 3, 3, 3, 2 } and white is expected.
            std::array<int, 4> modes { 3, 3, 3, 3 };
            if (p.side >= 0)
                modes[(size_t) p.side] = mode;
            probe.wrapModes.setValue (modes[0], modes[1], modes[2], modes[3], false);
            // A constant is expected when the position is outside and the mode is below 3. Inside,
            // and for modes 3 to 6, it is the uniform colour, which is the same wherever the
            // wrapped position lands.
            const auto expected = p.side >= 0 && mode < 3 ? constants[(size_t) mode] : colour;
            expectNear (sample (uniform, p.x, p.y), expected, ("mode " + std::to_string (mode) + " side " + std::to_string (p.side)).c_str());
        }

    // A corner: the vertical side decides when it is constant, the horizontal one otherwise.
    probe.wrapModes.setValue (0, 3, 2, 3, false);
    // The point lies beyond the top and the left side together. Top is 0 here, a constant, so the
    // white of the left side must not appear.
    expectNear (sample (uniform, -0.5f, -0.5f), constants[0], "transparent top over white left");
    probe.wrapModes.setValue (4, 3, 2, 3, false);
    expectNear (sample (uniform, -0.5f, -0.5f), constants[2], "mirrored top, white left");
    probe.wrapped.setValue (false, false);
}

TEST_F (TextureShaderGLTest, AUniformColourReachesEveryDrawWhetherWrittenWithOrWithoutNotification)
{
    // The colour is converted into the program's vector at each draw: a silent write (as a
    // renderer makes) must reach the next draw as a notified one does.
    vimor::UniformTexture uniform;
    uniform.color.setRGBA (0.2, 0.4, 0.6, 0.8);
    expectNear (sample (uniform, 0.5f, 0.5f), { 0.2, 0.4, 0.6, 0.8 }, "notified");
    for (const auto& [name, value] : { std::pair { "red", 0.8 }, std::pair { "alpha", 0.4 } })
    {
        // The channels are reached by name. The cast gives null both for a name that is not found
        // and for a variable of another type, and the assertion then ends the test before the
        // pointer is used.
        auto* channel = dynamic_cast<qel::Real*> (uniform.color.findVariable (name));
        ASSERT_NE (channel, nullptr) << name;
        channel->setValue (value, false);
    }
    // Red and alpha were written, green and blue were not, so the expected colour mixes new and
    // old values: 0.8 and 0.4 from the loop, 0.4 and 0.6 from the first call.
    expectNear (sample (uniform, 0.5f, 0.5f), { 0.8, 0.4, 0.6, 0.4 }, "silent");
    // A notified write of the values already stored must leave the picture as it is.
    uniform.color.setRGBA (0.8, 0.4, 0.6, 0.4);
    expectNear (sample (uniform, 0.5f, 0.5f), { 0.8, 0.4, 0.6, 0.4 }, "the same again");
}

TEST_F (TextureShaderGLTest, ASamplerAppliesGammaFlipsRowsAndDecodesPremultipliedAlpha)
{
    // Rows top down: (0.5 grey, red), (green, premultiplied quarter grey at alpha 0.5).
    auto texture = makeTexture ({ Pixel { 128, 128, 128, 255 }, Pixel { 255, 0, 0, 255 }, Pixel { 0, 255, 0, 255 }, Pixel { 64, 64, 64, 128 } },
                                graphics::PixelFormat::premultipliedAlpha);
    vimor::Sampler2dTexture leaf;
    // The leaf takes its resolution, row order and alpha interpreter from the buffer; the checks
    // that follow read these back before the first draw. The premultiplied flag in the texture's
    // format is what leads to the PremultipliedAlphaInterpreter.
    leaf.setPixelBuffer (texture.get());
    // llvmpipe's anisotropic filter blends neighbours when no derivatives are known.
    leaf.sampler.samplingParameters.anisotropy.setValue (1);
    EXPECT_FALSE (leaf.bottomToTop.getValue());
    EXPECT_EQ (leaf.resolution.getDimensions(), (std::pair<int, int> (2, 2)));
    ASSERT_NE (dynamic_cast<vimor::PremultipliedAlphaInterpreter*> (leaf.alphaInterpreter.get()), nullptr);

    // gamma 2.2 in a pass of gamma 1.0: 0.5 reads 0.5^2.2.
    const double grey = 128.0 / 255.0;
    // Texel centres of a 2 by 2 texture lie at 0.25 and 0.75, so these positions hit one texel
    // exactly and linear filtering mixes in no neighbour. The stored 128 becomes about 0.2195, or
    // 56 in the target.
    expectNear (sample (leaf, 0.25f, 0.25f), { std::pow (grey, 2.2), std::pow (grey, 2.2), std::pow (grey, 2.2), 1.0 }, "gamma");
    // Stays set for the rest of the test, so the alpha checks below compare plain stored values
    // without a power applied.
    leaf.ignoreGamma.setValue (true);
    expectNear (sample (leaf, 0.25f, 0.25f), { grey, grey, grey, 1.0 }, "ignoreGamma");

    // Premultiplied (0.25, 0.25, 0.25, 0.5) reads (0.5, 0.5, 0.5, 0.5).
    const double quarter = 64.0 / 255.0, half = 128.0 / 255.0;
    // The stored 64 divided by the stored alpha 128 gives 0.5 exactly, while the alpha itself is
    // 128 / 255, slightly more than a half. Hence the separate terms.
    expectNear (sample (leaf, 0.75f, 0.75f), { quarter / half, quarter / half, quarter / half, half }, "premultiplied");

    // Bottom to top, the top row is read at the bottom.
    leaf.bottomToTop.setValue (true);
    // The x stays at 0.75 while y changes from 0.75 to 0.25, and the same texel is expected: the
    // flip turns 0.25 into 0.75.
    expectNear (sample (leaf, 0.75f, 0.25f), { quarter / half, quarter / half, quarter / half, half }, "bottomToTop");

    // The other interpreters: straight reads the texel as stored, ignore makes it opaque.
    vimor::setAlphaInterpreterClass (leaf.alphaInterpreter, qel::classOf<vimor::StraightAlphaInterpreter>());
    expectNear (sample (leaf, 0.75f, 0.25f), { quarter, quarter, quarter, half }, "straight");
    vimor::setAlphaInterpreterClass (leaf.alphaInterpreter, qel::classOf<vimor::IgnoreAlphaInterpreter>());
    expectNear (sample (leaf, 0.75f, 0.25f), { quarter, quarter, quarter, 1.0 }, "ignore");

    // A helper carrier passes its input through.
    vimor::HelpersTexture carrier;
    carrier.setTexture (&leaf, false);
    // The leaf still has the ignoring interpreter and the flipped rows, so the expected colour is
    // that of the preceding draw.
    expectNear (sample (carrier, 0.75f, 0.25f), { quarter, quarter, quarter, 1.0 }, "carrier");
}

TEST_F (TextureShaderGLTest, ASamplerDrawnAtItsOwnGammaReadsThroughAProgramWithoutTheGammaStep)
{
    // Four equal texels make the result independent of filtering, so the sampler's anisotropy can
    // keep its default here.
    auto texture = makeTexture ({ Pixel { 128, 128, 128, 255 }, Pixel { 128, 128, 128, 255 }, Pixel { 128, 128, 128, 255 }, Pixel { 128, 128, 128, 255 } }, 0);
    vimor::Sampler2dTexture leaf;
    leaf.setPixelBuffer (texture.get());
    leaf.gamma.setValue (2.2);
    const double grey = 128.0 / 255.0;
    // The decision follows the rendering gamma of each draw: the draws at the image's gamma have
    // a program of their own, the others share the one with the step.
    const struct
    {
        double renderingGamma;
        size_t programsAdded;
    } draws[] = { { 1.0, 0 }, { 2.2, 1 }, { 1.0, 1 }, { 1.8, 1 }, { 2.2, 1 } };
    size_t programs = 0;
    for (const auto& d : draws)
    {
        globals.renderingGamma.setValue (d.renderingGamma);
        // The step raises the stored value to 2.2 divided by the rendering gamma. At 1.0 the 128
        // reads 56, at 1.8 about 110, and at 2.2 the exponent is 1 and the value stays 128, which
        // is why the step can be left out.
        const auto expected = std::pow (grey, 2.2 / d.renderingGamma);
        expectNear (sample (leaf, 0.25f, 0.25f), { expected, expected, expected, 1.0 }, juce::String (d.renderingGamma).toRawUTF8());
        // True for the first row alone, since d is a reference into the array. The base count is
        // taken after that draw because the cache may already hold other programs, and so that the
        // program with the step is included.
        if (&d == draws)
            programs = registry->getProgramCache().size();
        EXPECT_EQ (registry->getProgramCache().size(), programs + d.programsAdded) << "rendering gamma " << d.renderingGamma;
    }
}

TEST_F (TextureShaderGLTest, ATransparentTexelUnderThePremultipliedInterpreterReadsTransparentBlack)
{
    // Colour under alpha 0 is no valid premultiplied texel: the division would give infinities,
    // which a float target keeps.
    const Pixel transparent { 200, 50, 0, 0 };
    auto texture = makeTexture ({ transparent, transparent, transparent, transparent }, graphics::PixelFormat::premultipliedAlpha);
    vimor::Sampler2dTexture leaf;
    leaf.setPixelBuffer (texture.get());
    leaf.sampler.samplingParameters.anisotropy.setValue (1);
    ASSERT_NE (dynamic_cast<vimor::PremultipliedAlphaInterpreter*> (leaf.alphaInterpreter.get()), nullptr);
    // The probe is set up by hand because sample() would draw into the 8-bit target.
    probe.texture.set (&leaf, false);
    probe.position.setValue (0.25, 0.25, 1.0, false);
    const auto pixel = drawFloat (probe);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (pixel[i], 0.0f) << "component " << i;
    probe.texture.set (nullptr, false);
}

TEST_F (TextureShaderGLTest, AConvolutionWeighsTheNeighboursByTheirKernelEntries)
{
    // At (0.5, 0.5) with steps (0.25, 0.125): 0.25 of the centre, 0.25 of (0.25, 0.5) on the left
    // and 0.5 of (0.5, 0.625) below.
    vimor::UVTexture uv;
    probe.convolved.setValue (true, false);
    // First component: 0.25 * 0.5 + 0.25 * 0.25 + 0.5 * 0.5 = 0.4375. Second: 0.25 * 0.5 + 0.25 *
    // 0.5 + 0.5 * 0.625 = 0.5625. The last two stay at 1 because the weights add up to 1.
    // Exchanged axes or a transposed kernel would change the first two.
    expectNear (sample (uv, 0.5f, 0.5f), { 0.4375, 0.5625, 1, 1 }, "convolution");
    probe.convolved.setValue (false, false);
}

TEST_F (TextureShaderGLTest, ARectangleSamplerReadsTexelsInPixelsWithoutGammaAndFlipsRowsWhenAsked)
{
    // Rows as stored: (0.5 grey, red), (green, premultiplied quarter grey at alpha 0.5).
    const std::array<Pixel, 4> pixels { Pixel { 128, 128, 128, 255 }, Pixel { 255, 0, 0, 255 }, Pixel { 0, 255, 0, 255 }, Pixel { 64, 64, 64, 128 } };
    auto& gl = functions->gl;
    GLuint name = 0;
    // The texture is made with plain OpenGL calls, so its name belongs to the test, which deletes
    // it at the end. The buffer created below refers to that name.
    gl.genTextures (1, &name);
    gl.bindTexture (GL_TEXTURE_RECTANGLE, name);
    // The rows are 8 bytes long and lie directly after each other in the array, which fits
    // OpenGL's default unpack alignment of 4.
    gl.texImage2D (GL_TEXTURE_RECTANGLE, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl.bindTexture (GL_TEXTURE_RECTANGLE, 0);
    const graphics::PixelFormat format (graphics::PixelColorSpace::rgba, graphics::PixelFormat::premultipliedAlpha, graphics::PixelSubSampling::none, qel::BufferComponentType::uint8,
                                        graphics::PixelCompression::none);
    {
        // The buffer and the leaf live in an inner block, so both are gone before the texture name
        // is deleted.
        auto rectangle = context->createReferencePixelRectangleBuffer (name, "rectangle", format, 2, 2);
        ASSERT_NE (rectangle, nullptr);
        vimor::SamplerRectangleTexture leaf;
        // Positions given to the probe still run from 0 to 1, although rectangle textures are
        // addressed in pixels. For this 2 by 2 buffer, (0.75, 0.25) has to reach the texel centred
        // at (1.5, 0.5).
        leaf.setPixelBuffer (rectangle.get());
        leaf.sampler.samplingParameters.anisotropy.setValue (1);
        ASSERT_NE (dynamic_cast<vimor::PremultipliedAlphaInterpreter*> (leaf.alphaInterpreter.get()), nullptr);
        const double grey = 128.0 / 255.0, quarter = 64.0 / 255.0;

        // The buffer's row order is taken; bottom to top, the stored second row is the top one.
        EXPECT_FALSE (leaf.bottomToTop.getValue());
        leaf.bottomToTop.setValue (true);
        // The stored 128 is expected unchanged with no ignoreGamma set, unlike for the 2D sampler
        // above.
        expectNear (sample (leaf, 0.25f, 0.75f), { grey, grey, grey, 1.0 }, "no gamma step");
        expectNear (sample (leaf, 0.25f, 0.25f), { 0, 1, 0, 1 }, "bottom to top");
        expectNear (sample (leaf, 0.75f, 0.25f), { quarter / grey, quarter / grey, quarter / grey, grey }, "premultiplied");
        leaf.bottomToTop.setValue (false);
        // With the flip off, the same position reads the stored first row: red in place of the
        // premultiplied texel.
        expectNear (sample (leaf, 0.75f, 0.25f), { 1, 0, 0, 1 }, "top to bottom");
        probe.texture.set (nullptr, false);
    }
    gl.deleteTextures (1, &name);
}

TEST_F (TextureShaderGLTest, EveryGeneratedStageIsAcceptedByTheReferenceCompiler)
{
    vimor::UniformTexture uniform;
    vimor::ModifyPositionTexture modified;
    auto* transform = new vimor::Homogeneous2dTransform();
    // The test holds a reference of its own, so the transform survives being taken out of the node
    // at the end.
    transform->addReference();
    auto* shader = transform->getShaderObject();
    // One uniform node serves as input and as mask, so its red component is both the colour shown
    // and the weight of the transform. The generated source therefore has to cope with the same
    // node being reached along two paths.
    modified.inputTexture.set (&uniform, true);
    modified.maskTexture.set (&uniform, true);
    modified.transform.set (shader, true);
    vimor::HelpersTextureWithOpacity carrier;
    carrier.setTexture (&modified, 0.5, false);
    uniform.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    // The mask's first component is 1: the full (identity) transform; alpha halved.
    expectNear (sample (carrier, 0.5f, 0.5f), { 1.0, 0.0, 0.0, 0.5 });

    int checked = 0;
    // The sources sit in the registry's cache after the draw. The cast picks out the entries that
    // hold KGLSL source, and an empty string from the validator means it had no complaint.
    for (auto& entry : registry->getShaderCache (2))
        if (auto* kglsl = dynamic_cast<graphics::KglslShader*> (entry.second.get()))
        {
            ++checked;
            EXPECT_EQ (generationTestSupport::validatorComplaints (kglsl->source.getValue().toStdString(), kglsl::fragmentStage), "");
        }
    // Guards against a loop that checked nothing: an empty cache would otherwise pass. A single
    // draw with one fragment object is expected to leave exactly one such shader.
    EXPECT_EQ (checked, 1);
    probe.texture.set (nullptr, false);
    // The node lets go of the shader object before the references are released, so modified does
    // not refer to it when it is destroyed at the end of the scope.
    modified.transform.set (nullptr, false);
    shader->releaseReference();
    transform->releaseReference();
}
} // namespace textureShaderGLTest

#include "Libraries/VimorSDK/Graphics/Texture/OwnedImageTexture.h"

#include <juce_graphics/juce_graphics.h>

namespace textureShaderGLTest
{
TEST_F (TextureShaderGLTest, AnOwnedImageIsShownAsASampler2dTextureOfItsSize)
{
    juce::Image picture (juce::Image::ARGB, 2, 2, true);
    picture.setPixelAt (0, 0, juce::Colours::red);
    picture.setPixelAt (1, 0, juce::Colours::blue);
    // In JUCE, lime is the full green (0, 255, 0), while Colours::green has only half the
    // intensity. Using components of 0 and 255 also keeps the gamma step out of the result, since
    // 0 and 1 are unchanged by any positive power.
    picture.setPixelAt (0, 1, juce::Colours::lime);
    picture.setPixelAt (1, 1, juce::Colours::white);

    vimor::OwnedImageTexture owned;
    // The object reports the class name of the plain sampler rather than one of its own.
    EXPECT_EQ (owned.getClassName(), "Sampler2dTexture");
    EXPECT_EQ (owned.getImageSize(), glm::ivec2 (0));
    owned.setImage (*context, picture);
    EXPECT_EQ (owned.getImageSize(), glm::ivec2 (2, 2));
    EXPECT_EQ (owned.resolution.getDimensions(), (std::pair<int, int> (2, 2)));
    owned.sampler.samplingParameters.anisotropy.setValue (1);
    owned.sampler.samplingParameters.minificationFilter.setValue (false);
    // The position (0.75, 0.25) is pixel (1, 0) of the image and (0.25, 0.75) is pixel (0, 1). The
    // two colours differ, so a vertical flip or exchanged axes would be noticed.
    expectNear (sample (owned, 0.75f, 0.25f), { 0, 0, 1, 1 }, "top right");
    expectNear (sample (owned, 0.25f, 0.75f), { 0, 1, 0, 1 }, "bottom left");

    owned.releaseImage();
    EXPECT_EQ (owned.getImageSize(), glm::ivec2 (0));
    EXPECT_EQ (owned.sampler.getPixelBuffer(), nullptr);
    // A null image must be accepted and count as having no image, with a size of zero as after
    // releaseImage().
    owned.setImage (*context, juce::Image());
    EXPECT_EQ (owned.getImageSize(), glm::ivec2 (0));
    probe.texture.set (nullptr, false);
}
} // namespace textureShaderGLTest

#include "Libraries/VimorSDK/Graphics/Texture/SingleComponentTexture.h"

namespace textureShaderGLTest
{
/** Its component is x left of the middle and nothing (-1) right of it. */
class TestHalfRamp : public vimor::SingleComponentTexture
{
    QEL_OBJECT (TestHalfRamp, vimor::SingleComponentTexture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Supplies just the component; turning it into a colour is left to the base struct and the
        // gradient. At x = 0.25 the component is 0.5, while from x = 0.5 on it is -1.0, below the
        // range a gradient covers.
        declareText (c, "shaderSourceCode",
                     "#include \"SingleComponentTexture.kglsl\"\n"
                     "struct TestHalfRamp : SingleComponentTexture\n"
                     "{\n"
                     "    float computeComponent (mat3 coordinates) { return coordinates[2].x < 0.5 ? coordinates[2].x * 2.0 : -1.0; }\n"
                     "};\n");
    }
    TestHalfRamp() : SingleComponentTexture (staticMetaClass) {}
};

/** A grey level for each percentage. */
class TestGreyFunction : public vimor::ColorFunction
{
    QEL_OBJECT (TestGreyFunction, vimor::ColorFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The seed is ignored, so the colour depends on x alone. Alpha is 1 for whatever x comes
        // in, which lets a test tell a colour of this function from a transparent result.
        declareText (c, "shaderSourceCode",
                     "#include \"ColorFunction.kglsl\"\n"
                     "struct TestGreyFunction : ColorFunction { vec4 computeColor (float x, float seed) { return vec4 (x, x, x, 1.0); } };\n");
    }
    // The same formula as computeColor() in the shader text. The two have to be changed together,
    // or the processor and the shader would give different colours.
    std::array<float, 4> evaluateColor (double x) override { return { (float) x, (float) x, (float) x, 1.0f }; }
    void fillKeyframes (vimor::Function&) override {}
};

// Kept apart from the first library because it is added by the one test that needs these classes,
// after SetUp() has already initialised the registry.
class TextureGeneratorTestLibrary : public qel::Library
{
public:
    TextureGeneratorTestLibrary()
    {
        qel::declareClass<TestHalfRamp> (*this, "TestHalfRamp", "SingleComponentTexture");
        // The parent is named as a function type with its input and output, in contrast to the
        // plain class name used for the ramp.
        qel::declareClass<TestGreyFunction> (*this, "TestGreyFunction", "Function({input=Percentage,output=ColorWithAlpha})");
    }
    juce::String getName() const override { return "TextureGeneratorTests"; }
};

TEST_F (TextureShaderGLTest, ASingleComponentNodeColoursItsComponentAndShowsNothingWhereItHasNone)
{
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("TextureGeneratorTests") == nullptr)
        top.addChildLibrary (new TextureGeneratorTestLibrary());
    // SetUp() initialised the registry before this library could be there on a first run, so the
    // initialisation is repeated with the new classes declared. It also runs when the library was
    // already present.
    registry->deinitializeGlsl();
    registry->initializeGlsl (initialisation);

    TestHalfRamp ramp;
    ramp.gradient.set (new TestGreyFunction(), true);
    expectNear (sample (ramp, 0.25f, 0.5f), { 0.5, 0.5, 0.5, 1.0 }, "component");
    // Alpha 0 is the telling component: had the gradient been evaluated for -1, its colour would
    // have come out with alpha 1.
    expectNear (sample (ramp, 0.75f, 0.5f), { 0, 0, 0, 0 }, "none");
    probe.texture.set (nullptr, false);
}
} // namespace textureShaderGLTest

#include "Libraries/Graphics/Buffer/OwnedColor3dBuffer.h"
#include "Libraries/VimorSDK/Graphics/Texture/StereoscopicMerger.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture3d.h"

namespace textureShaderGLTest
{
/** A merger showing the left eye left of the middle and the right eye right of it. */
class TestSideBySide : public vimor::StereoscopicMerger
{
    QEL_OBJECT (TestSideBySide, vimor::StereoscopicMerger)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Both eyes are read with the plain GLSL texture() function at the unchanged uv, so no
        // gamma step or row flip of a Sampler2dTexture is involved.
        declareText (c, "shaderSourceCode",
                     "#include \"StereoscopicMerger.kglsl\"\n"
                     "struct TestSideBySide : StereoscopicMerger\n"
                     "{\n"
                     "    vec4 computeOutput (vec2 uv) { return uv.x < 0.5 ? texture (left, uv) : texture (right, uv); }\n"
                     "};\n");
    }
    TestSideBySide() : StereoscopicMerger (staticMetaClass) {}
    // Half the width for each eye at full height. The division is an integer one, so an odd width
    // loses its last column.
    glm::ivec2 getEyeSize (const glm::ivec2& size) const override { return { size.x / 2, size.y }; }
};

/** A fragment stage reading a 3D texture at uvw. */
class Test3dProbe : public qel::Object
{
    QEL_OBJECT (Test3dProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Uses the same records as the 2D probe, so it works with the same vertex stage and can be
        // passed straight to draw(). It ignores the varying and reads one fixed uvw for the whole
        // target.
        declareText (c, "shaderSourceCode",
                     "#include \"TextureTestRecords.kglsl\"\n"
                     "#include \"Texture3d.kglsl\"\n"
                     "struct Test3dProbe\n"
                     "{\n"
                     "    Texture3d volume;\n"
                     "    vec3 uvw;\n"
                     "    TextureTestOutput kglslMain (TextureTestVarying v)\n"
                     "    {\n"
                     "        TextureTestOutput o;\n"
                     "        o.color0 = volume.compute (uvw);\n"
                     "        return o;\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // As in TestTextureProbe, the declared names have to match the fields of the shader
        // struct.
        c.variable (&Test3dProbe::volume, "WeakPointer(Texture3d)", "volume");
        c.variable (&Test3dProbe::uvw, "Vector3d", "uvw");
    }
    Test3dProbe() : Object (staticMetaClass)
    {
        volume.setParent (this);
        uvw.setParent (this);
    }
    qel::WeakPointer<vimor::Texture3d> volume;
    graphics::Vector3d uvw;
};

class TextureMergerTestLibrary : public qel::Library
{
public:
    TextureMergerTestLibrary()
    {
        qel::declareClass<TestSideBySide> (*this, "TestSideBySide", "StereoscopicMerger");
        qel::declareClass<Test3dProbe> (*this, "Test3dProbe", "Object");
    }
    juce::String getName() const override { return "TextureMergerTests"; }
};

TEST_F (TextureShaderGLTest, MergersReadTheEyeImagesBottomUpAndVolumesReadTheirTexture)
{
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("TextureMergerTests") == nullptr)
        top.addChildLibrary (new TextureMergerTestLibrary());
    // Needed again after adding a library, as in the test of the single component node.
    registry->deinitializeGlsl();
    registry->initializeGlsl (initialisation);

    // Rows top down in memory are read bottom up: (0.25, 0.25) reads memory row 1.
    auto leftImage = makeTexture ({ Pixel { 255, 0, 0, 255 }, Pixel { 255, 0, 0, 255 }, Pixel { 0, 255, 0, 255 }, Pixel { 0, 255, 0, 255 } }, 0);
    auto rightImage = makeTexture ({ Pixel { 0, 0, 255, 255 }, Pixel { 0, 0, 255, 255 }, Pixel { 0, 0, 255, 255 }, Pixel { 0, 0, 255, 255 } }, 0);
    graphics::Sampler2d left, right;
    left.setPixelBuffer (leftImage.get(), false);
    right.setPixelBuffer (rightImage.get(), false);
    // The samplers are used directly here, without a leaf node around them, so the anisotropy is
    // set on each one.
    for (auto* eye : { &left, &right })
        eye->samplingParameters.anisotropy.setValue (1);
    TestSideBySide merger;
    merger.left.set (&left, false);
    merger.right.set (&right, false);
    expectNear (sample (merger, 0.25f, 0.25f), { 0, 1, 0, 1 }, "left eye");
    expectNear (sample (merger, 0.75f, 0.25f), { 0, 0, 1, 1 }, "right eye");
    EXPECT_EQ (merger.getEyeSize ({ 1920, 1080 }), glm::ivec2 (960, 1080));

    graphics::OwnedColor3dBuffer voxels (opengltest::rgba8());
    ASSERT_TRUE (voxels.setSize (1, 1, 2));
    auto* bytes = static_cast<std::uint8_t*> (voxels.lockForWriting());
    // Two voxels of four bytes: the near slice red, the far slice blue. They are copied in one go,
    // which takes the slices to follow each other without padding.
    const std::uint8_t values[8] = { 255, 0, 0, 255, 0, 0, 255, 255 };
    std::copy (values, values + 8, bytes);
    voxels.unlockForWriting (bytes);
    auto volumeTexture = context->createColorPixel3dBuffer ({ &voxels }, false);
    auto* volume = new vimor::Sampler3dTexture();
    // Allocated on the heap and kept alive by this reference. It is released at the end, after the
    // reader has let go of the pointer.
    volume->addReference();
    volume->setPixelBuffer (volumeTexture.get());
    volume->sampler.samplingParameters.anisotropy.setValue (1);
    Test3dProbe reader;
    reader.volume.set (volume, false);
    // With two slices the centres lie at w = 0.25 and 0.75, so this reads the second slice with
    // none of the first mixed in.
    reader.uvw.setValue (0.5, 0.5, 0.75, false);
    // draw() is called directly since sample() always goes through the 2D probe.
    expectNear (draw (reader), { 0, 0, 1, 1 }, "far slice");
    reader.volume.set (nullptr, false);
    volume->releaseReference();
    probe.texture.set (nullptr, false);
}
} // namespace textureShaderGLTest

namespace textureShaderGLTest
{
TEST_F (TextureShaderGLTest, APositionModifierMovesPixelsByItsMaskAndWrapsWhatLeavesTheSquare)
{
    vimor::UVTexture uv;
    vimor::UniformTexture mask;
    glm::mat3 shift (1.0f);
    shift[2] = glm::vec3 (0.5f, 0.0f, 1.0f); // source = output + (0.5, 0) once inverted below
    // The node applies the inverse of the transform it is given to find the source of a pixel.
    // Passing the inverse of shift therefore makes shift itself the mapping from output to source.
    auto* transform = new vimor::Homogeneous2dTransform (glm::inverse (shift));
    transform->addReference();
    auto* shader = transform->getShaderObject();
    vimor::ModifyPositionTexture modified;
    modified.inputTexture.set (&uv, true);
    modified.maskTexture.set (&mask, true);
    modified.transform.set (shader, true);
    // A shifted position can leave the square, so the mode decides what is shown there. Repeat is
    // set on the four sides together.
    modified.wrapModes.setAllSides (vimor::FrameWrapMode::repeat);

    // Mask 0: the pixel stays where it is.
    mask.color.setRGBA (0.0, 0.0, 0.0, 1.0);
    // The UV input shows the position that was read, so the expected colour is the source position
    // itself.
    expectNear (sample (modified, 0.75f, 0.25f), { 0.75, 0.25, 1, 1 }, "mask 0");
    // Mask 1: shifted by 0.5 and wrapped back into the square by "repeat".
    mask.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    // 0.75 + 0.5 = 1.25 lies beyond the right side, and repeat brings it back to 0.25. The second
    // component does not move.
    expectNear (sample (modified, 0.75f, 0.25f), { 0.25, 0.25, 1, 1 }, "mask 1");
    // "black" on the right side instead.
    modified.wrapModes.link.setValue (qel::FrameSidesLink::none);
    modified.wrapModes.right.setValue (vimor::FrameWrapMode::black);
    expectNear (sample (modified, 0.75f, 0.25f), { 0, 0, 0, 1 }, "black");

    probe.texture.set (nullptr, false);
    modified.transform.set (nullptr, false);
    shader->releaseReference();
    transform->releaseReference();
}

TEST_F (TextureShaderGLTest, ASamplerReadingOneLevelWithOneFilterReadsTheBaseLevelInAProgramThatFollowsTheMipmapState)
{
    // A uniform grey reads the same at every level: the pixel says each program reads the texture,
    // the program in use says which of the two the draw took. llvmpipe applies no anisotropy.
    auto texture = makeTexture ({ Pixel { 128, 128, 128, 255 }, Pixel { 128, 128, 128, 255 }, Pixel { 128, 128, 128, 255 }, Pixel { 128, 128, 128, 255 } }, 0);
    vimor::Sampler2dTexture leaf;
    leaf.setPixelBuffer (texture.get());
    leaf.ignoreGamma.setValue (true);
    auto& sampling = leaf.sampler.samplingParameters;
    const double grey = 128.0 / 255.0;
    const struct
    {
        const char* name;
        bool mipmaps, linearMinification, linearMagnification, otherMipmapState, baseLevel;
    } cases[] = {
        { "one level, linear", false, true, true, false, true },
        { "mip maps", true, true, true, false, false },
        { "one level, nearest minification", false, false, true, false, false },
        { "one level, nearest", false, false, false, false, true },
        { "one level, as the precache's other state", false, true, true, true, false },
        { "mip maps, as the precache's other state", true, true, true, true, true },
    };
    // Program names seen so far, one for each kind. OpenGL gives no program the name 0, so 0 can
    // mean "not met yet".
    GLuint baseLevel = 0, footprint = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        texture->setMipmaps (c.mipmaps);
        sampling.setFilters (c.linearMinification, c.linearMagnification);
        // Set just around the draw and taken back at once, so it affects no other use of the
        // context.
        context->programsForOtherMipmapState = c.otherMipmapState;
        expectNear (sample (leaf, 0.25f, 0.25f), { grey, grey, grey, 1.0 });
        context->programsForOtherMipmapState = false;
        auto& program = c.baseLevel ? baseLevel : footprint;
        // The first case of each kind records its program, so the comparison below is trivially
        // true there. The four later cases have to meet the recorded program again.
        if (program == 0)
            program = functions->getCurrentProgram();
        EXPECT_EQ (functions->getCurrentProgram(), program);
    }
    // Without this check the loop would also pass if one program served both kinds.
    EXPECT_NE (baseLevel, footprint);
    probe.texture.set (nullptr, false);
}

TEST_F (TextureShaderGLTest, AMipmappedReadWithoutFootprintTakesItsLevelFromThePositionsDerivatives)
{
    // Black and white texels average to grey one level up. A position moving a whole texture (two
    // texels) a pixel reads level 1; a position fixed over the draw reads the base level.
    auto texture = makeTexture ({ Pixel { 255, 255, 255, 255 }, Pixel { 0, 0, 0, 255 }, Pixel { 0, 0, 0, 255 }, Pixel { 255, 255, 255, 255 } }, 0);
    texture->setMipmaps (true);
    vimor::Sampler2dTexture leaf;
    leaf.setPixelBuffer (texture.get());
    leaf.ignoreGamma.setValue (true);
    leaf.sampler.samplingParameters.setFilters (true, true);
    leaf.sampler.samplingParameters.anisotropy.setValue (1);
    // The position is a texel centre, so the base level gives pure black or white there; a grey
    // would mean that a higher level had been mixed in. Either extreme is accepted, since the
    // level is the point and not the texel.
    const Pixel fixed = sample (leaf, 0.25f, 0.25f);
    EXPECT_TRUE (fixed[0] == 0 || fixed[0] == 255) << (int) fixed[0];
    // One texture width per pixel is two texels, and the level is log2 (2) = 1. For a 2 by 2
    // texture that level is a single texel, the average of the four.
    probe.stride.setValue (1.0, 1.0, false);
    expectNear (sample (leaf, 0.25f, 0.25f), { 0.5, 0.5, 0.5, 1.0 }, "moving");
    probe.stride.setValue (0.0, 0.0, false);
    probe.texture.set (nullptr, false);
}

} // namespace textureShaderGLTest
