// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The full-target pass on Mesa: the renderer's simple 2D vertex stage through a frame-buffer
// renderer's renderShader, read back.
#include "RendererTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"

namespace simple2dVertexShaderGLTest
{
// Attaches shader source to the class being declared, under the state name from which the engine's
// own shader classes are read in the registry sweep test. The text is copied into a juce::String.
void declareText (qel::DeclarationContext& c, const char* text)
{
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String (text)));
}

/** The encoder passes' vertex-to-fragment record, until the pixel encoders declare it. */
class TestEncoderAttributes : public qel::Object
{
    QEL_OBJECT (TestEncoderAttributes, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The include guard lets several sources include the record within one composed shader.
        // The struct carries the registered class name, EncoderVertexToFragmentAttributes, and not
        // that of the C++ class.
        declareText (c, "#ifndef ENCODER_VERTEX_TO_FRAGMENT_ATTRIBUTES_KGLSL_\n#define ENCODER_VERTEX_TO_FRAGMENT_ATTRIBUTES_KGLSL_\n"
                        "struct EncoderVertexToFragmentAttributes { vec4 position; vec2 texCoord; };\n#endif\n");
    }
    TestEncoderAttributes() : Object (staticMetaClass) {}
};

/** Writes the interpolated texture coordinate as red and green. */
class TestTexCoordShader : public graphics::FragmentShader
{
    QEL_OBJECT (TestTexCoordShader, graphics::FragmentShader)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The includes name registered classes with ".kglsl" appended, so the record above must be
        // declared under exactly that name. Blue is fixed at 0 and alpha at 1, which leaves red
        // and green as the only measured values.
        declareText (c, "#include \"EncoderVertexToFragmentAttributes.kglsl\"\n"
                        "#include \"ColorFragmentOutputAttributes.kglsl\"\n"
                        "struct TestTexCoordShader\n{\n"
                        "    ColorFragmentOutputAttributes kglslMain (EncoderVertexToFragmentAttributes v)\n"
                        "    {\n        ColorFragmentOutputAttributes o;\n        o.color0 = vec4 (v.texCoord, 0.0, 1.0);\n        return o;\n    }\n};\n");
    }
    TestTexCoordShader() : FragmentShader (staticMetaClass) {}
};

class Simple2dTestLibrary : public qel::Library
{
public:
    Simple2dTestLibrary()
    {
        if (qel::findClassByName ("EncoderVertexToFragmentAttributes") == nullptr)
            qel::declareClass<TestEncoderAttributes> (*this, "EncoderVertexToFragmentAttributes", "Object");
        qel::declareClass<TestTexCoordShader> (*this, "TestTexCoordShader", "FragmentShader");
    }
    juce::String getName() const override { return "Simple2dTests"; }
};

/** A GL context whose shader interface names the geometry attributes as the meshes do. */
class Simple2dVertexShaderGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        // The renderer libraries come after the base suite's set-up and before the test library,
        // whose classes build on them. It all happens before SetUp makes a context.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
        auto& top = qel::getTopLevelLibrary();
        top.removeChildLibrary ("ShaderProgramTests"); // its "Common.kglsl" would meet the engine's
        if (top.findChildLibrary ("Simple2dTests") == nullptr)
        {
            auto* library = new Simple2dTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // Undoes the set-up in reverse order: the test's classes go first, then the graphics
        // component.
        qel::getTopLevelLibrary().removeChildLibrary ("Simple2dTests");
        renderertest::unloadGraphicsLibrary();
    }

    // Builds the whole chain itself instead of calling the base SetUp, because the context has to
    // be created with the shader interface assembled below.
    void SetUp() override
    {
        std::string error;
        // Without a headless display the test is skipped. GoogleTest still runs TearDown then,
        // with target null.
        if (platform::EGLHeadlessDisplay::get (error) == nullptr)
            GTEST_SKIP() << error;
        device = std::make_unique<graphics::EGLGraphicsDevice> (poolSize);
        manager = device->getNativeContextManager();
        mainContext = manager->createOffscreenContext();
        ASSERT_NE (mainContext, nullptr);
        scope = std::make_unique<graphics::ScopedNativeGraphicsContext> (*manager, mainContext);
        // The native context must be current on this thread before the GL context is created on
        // top of it.
        ASSERT_TRUE (scope->isMadeCurrent());
        graphics::ShaderInterface shaderInterface;
        int location = 0;
        // Locations follow the list order, position at 0 up to bitangent at 5, so reordering the
        // names changes the vertex layout.
        for (const char* name : { "position", "normal", "texCoord", "color", "tangent", "bitangent" })
            shaderInterface.attributes.push_back ({ name, location++, { 0.0f, 0.0f, 0.0f, 1.0f } });
        // Declares color0 to color3 at locations 0 to 3; the test shader writes color0.
        for (int i = 0; i < 4; ++i)
            shaderInterface.fragmentOutputs.push_back ({ "color" + juce::String (i), i, {} });
        shaderInterface.text = "Common.kglsl";
        context = graphics::GLGraphicsContext::create (*device, initialisation, "", configuration, shaderInterface);
        ASSERT_NE (context, nullptr) << initialisation.lines.joinIntoString ("\n");
        functions = &context->getFunctions();
    }

    void TearDown() override
    {
        // The renderer was initialised with the fixture's context, so it is dropped before the
        // base tears that down.
        target.reset();
        opengltest::OpenGLContextTest::TearDown();
    }

    // A fixture member, so the standard resources are installed before SetUp runs and stay until
    // after TearDown.
    renderertest::ScopedResources resources;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
};

TEST_F (Simple2dVertexShaderGLTest, TheUnitSquareCoversTheTargetWithItsOriginAtTheTopLeftPixel)
{
    target = std::make_unique<vimor::FrameBufferRenderer>();
    target->setResolution (16, 16);
    target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                  graphics::PixelType::clamped8Bits, false, true, graphics::CubeFace::positiveX);
    target->initialize (context.get(), nullptr, "Pass", false);
    TestTexCoordShader shader;
    auto& outputs = target->renderShader (shader);
    // One colour target was added, so one output is expected.
    ASSERT_EQ (outputs.size(), 1u);
    EXPECT_FALSE (initialisation.lines.joinIntoString ("\n").contains ("Error")) << initialisation.lines.joinIntoString ("\n");

    ASSERT_TRUE (target->getFrameBuffer()->bind());
    // readPixel counts rows from the bottom, so row 15 of 16 is the top one.
    const auto topLeft = readPixel (0, 15); // rows bottom to top
    const auto bottomRight = readPixel (15, 0);
    target->getFrameBuffer()->unbind();
    // The first pixel's centre lies at 0.5/16 = 0.03125, which is about 8 of 255. The opposite
    // corner's centre is at 15.5/16, about 247. A flipped axis would swap the two, far beyond the
    // tolerance of 1.
    EXPECT_NEAR (topLeft[0], 0.5 / 16 * 255, 1.0);
    EXPECT_NEAR (topLeft[1], 0.5 / 16 * 255, 1.0);
    EXPECT_NEAR (bottomRight[0], 15.5 / 16 * 255, 1.0);
    EXPECT_NEAR (bottomRight[1], 15.5 / 16 * 255, 1.0);
}

} // namespace simple2dVertexShaderGLTest
