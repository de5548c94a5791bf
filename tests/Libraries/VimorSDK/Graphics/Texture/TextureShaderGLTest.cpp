// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Texture nodes and the common includes on Mesa: a fragment stage evaluates a node (or an include
// function) at one position and writes the result, read back from an 8-bit target.
#include "../GraphicsTestSupport.h"

#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/Graphics/OpenGL/OpenGLTestSupport.h"

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/Graphics/ShaderPrograms/KglslShader.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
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
        declareText (c, "shaderIncludeTextureTestRecords",
                     "#ifndef TEXTURE_TEST_RECORDS_\n"
                     "#define TEXTURE_TEST_RECORDS_\n"
                     "struct TextureTestVertex { vec3 attribute0; };\n"
                     "struct TextureTestVarying { vec4 position; vec2 uv; };\n"
                     "struct TextureTestOutput { vec4 color0; };\n"
                     "#endif\n");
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
    qel::Real renderingGamma { 1.0 };
};

/** The fragment stage: the node's colour at position, through the wrap modes when wrapped is set. */
class TestTextureProbe : public qel::Object
{
    QEL_OBJECT (TestTextureProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"TextureTestRecords.kglsl\"\n"
                     "#include \"Texture.kglsl\"\n"
                     "struct TestTextureProbe\n"
                     "{\n"
                     "    Texture texture;\n"
                     "    vec3 position;\n"
                     "    bool wrapped;\n"
                     "    ivec4 wrapModes;\n"
                     "    TextureTestOutput kglslMain (TextureTestVarying v)\n"
                     "    {\n"
                     "        mat3 coordinates = mat3 (vec3 (0.0), vec3 (0.0), position);\n"
                     "        TextureTestOutput o;\n"
                     "        o.color0 = wrapped ? texture.computeWithWrapModes (coordinates, wrapModes) : texture.compute (coordinates);\n"
                     "        return o;\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestTextureProbe::texture, "WeakPointer(Texture)", "texture");
        c.variable (&TestTextureProbe::position, "Vector3d", "position");
        c.variable (&TestTextureProbe::wrapped, "Boolean", "wrapped");
        c.variable (&TestTextureProbe::wrapModes, "IVector4d", "wrapModes");
    }
    TestTextureProbe() : Object (staticMetaClass)
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &texture, &position, &wrapped, &wrapModes })
            member->setParent (this);
    }

    qel::WeakPointer<vimor::Texture> texture;
    graphics::Vector3d position;
    qel::Boolean wrapped;
    graphics::IVector4d wrapModes;
};

class TextureShaderTestLibrary : public qel::Library
{
public:
    TextureShaderTestLibrary()
    {
        qel::declareClass<TestTextureVertex> (*this, "TestTextureVertex", "Object");
        qel::declareClass<TestTextureGlobals> (*this, "TestTextureGlobals", "Object");
        qel::declareClass<TestTextureProbe> (*this, "TestTextureProbe", "Object");
    }
    juce::String getName() const override { return "TextureShaderTests"; }
};

class TextureShaderGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        sdkgraphicstest::ensureGraphicsLibrary();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("TextureShaderTests") == nullptr)
            top.addChildLibrary (new TextureShaderTestLibrary());
    }

    void SetUp() override
    {
        opengltest::OpenGLContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registry = &context->getShaderPrograms();
        registry->deinitializeGlsl();
        initialisation.lines.clear();
        registry->initializeGlsl (initialisation);
    }

    /** Draws the probe over the 4 by 4 target and reads a pixel. */
    Pixel draw (qel::Object& fragment)
    {
        if (target == nullptr)
            target = context->createManagedFrameBuffer (*opengltest::makeParameters (4, 4, graphics::RenderTargetType::pixel2dBuffer, false), nullptr, "Target");
        EXPECT_TRUE (target != nullptr && target->bind());
        drawOverTarget (fragment);
        return readPixel (2, 2);
    }

    /** Draws the probe over a 4 by 4 half-float target and reads a pixel. */
    std::array<float, 4> drawFloat (qel::Object& fragment)
    {
        if (floatTarget == nullptr)
        {
            graphics::FrameBufferParameters parameters (4, 4, 1, false);
            parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr16Bits, false, false,
                                             graphics::CubeFace::positiveX);
            floatTarget = context->createManagedFrameBuffer (parameters, nullptr, "FloatTarget");
        }
        EXPECT_TRUE (floatTarget != nullptr && floatTarget->bind());
        drawOverTarget (fragment);
        std::array<float, 4> pixel {};
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (2, 2, 1, 1, GL_RGBA, GL_FLOAT, pixel.data());
        return pixel;
    }

    void drawOverTarget (qel::Object& fragment)
    {
        context->clearColor (0, 0, 0, 0);

        opengltest::ReportRecorder recorder;
        bool changed = false;
        EXPECT_TRUE (registry->useProgram (&vertex, nullptr, &fragment, nullptr, &globals, changed)) << recorder.lines.joinIntoString ("\n");

        EXPECT_TRUE (drawCoveringTriangle());
    }

    /** The node's colour at (x, y). */
    Pixel sample (vimor::Texture& node, float x, float y)
    {
        probe.texture.set (&node, false);
        probe.position.setValue (x, y, 1.0, false);
        return draw (probe);
    }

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
        auto& image = images.back();
        auto* bytes = static_cast<std::uint8_t*> (image->lockForWriting());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                std::copy (pixels[(size_t) (y * 2 + x)].begin(), pixels[(size_t) (y * 2 + x)].end(), bytes + (size_t) y * (size_t) image->getLineStride() + (size_t) x * 4);
        image->unlockForWriting (bytes);
        return context->createColorPixel2dBuffer ({ image.get() }, false);
    }

    graphics::ShaderProgramRegistry* registry = nullptr;
    graphics::GLFrameBuffer* target = nullptr;
    graphics::GLFrameBuffer* floatTarget = nullptr;
    std::vector<std::unique_ptr<graphics::OwnedColor2dBuffer>> images;
    TestTextureVertex vertex;
    TestTextureGlobals globals;
    TestTextureProbe probe;
};

TEST_F (TextureShaderGLTest, UniformAndUVNodesGiveTheirColours)
{
    vimor::UniformTexture uniform;
    uniform.color.setRGBA (0.2, 0.4, 0.6, 0.8);
    expectNear (sample (uniform, 0.5f, 0.5f), { 0.2, 0.4, 0.6, 0.8 });

    vimor::UVTexture uv;
    expectNear (sample (uv, 0.25f, 0.75f), { 0.25, 0.75, 1.0, 1.0 });
}

TEST_F (TextureShaderGLTest, AMaskTurnsAlphaByItsFirstComponentAndOpacity)
{
    vimor::UniformTexture input, mask;
    input.color.setRGBA (1.0, 1.0, 1.0, 0.8);
    mask.color.setRGBA (0.25, 0.0, 0.0, 1.0);
    vimor::ApplyMaskTexture masked;
    masked.inputTexture.set (&input, true);
    masked.maskTexture.set (&mask, true);
    masked.opacity.setValue (1.0);
    EXPECT_NEAR (sample (masked, 0.5f, 0.5f)[3], 0.2 * 255.0, 1.01);

    // At opacity 0.5 under a mask of 1 the alpha grows to 0.8 × 1.5 on a float target.
    mask.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    masked.opacity.setValue (0.5);
    probe.texture.set (&masked, false);
    probe.position.setValue (0.5, 0.5, 1.0, false);
    EXPECT_NEAR (drawFloat (probe)[3], 1.2f, 1e-3f);
    probe.texture.set (nullptr, false);
}

TEST_F (TextureShaderGLTest, ASamplerAppliesGammaFlipsRowsAndDecodesPremultipliedAlpha)
{
    // Rows top down: (0.5 grey, red), (green, premultiplied quarter grey at alpha 0.5).
    auto texture = makeTexture ({ Pixel { 128, 128, 128, 255 }, Pixel { 255, 0, 0, 255 }, Pixel { 0, 255, 0, 255 }, Pixel { 64, 64, 64, 128 } },
                                graphics::PixelFormat::premultipliedAlpha);
    vimor::Sampler2dTexture leaf;
    leaf.setPixelBuffer (texture.get());
    // llvmpipe's anisotropic filter blends neighbours when no derivatives are known.
    leaf.sampler.samplingParameters.anisotropy.setValue (1);
    EXPECT_FALSE (leaf.bottomToTop.getValue());
    EXPECT_EQ (leaf.resolution.getDimensions(), (std::pair<int, int> (2, 2)));
    ASSERT_NE (dynamic_cast<vimor::PremultipliedAlphaInterpreter*> (leaf.alphaInterpreter.get()), nullptr);

    // gamma 2.2 in a pass of gamma 1.0: 0.5 reads 0.5^2.2.
    const double grey = 128.0 / 255.0;
    expectNear (sample (leaf, 0.25f, 0.25f), { std::pow (grey, 2.2), std::pow (grey, 2.2), std::pow (grey, 2.2), 1.0 }, "gamma");
    leaf.ignoreGamma.setValue (true);
    expectNear (sample (leaf, 0.25f, 0.25f), { grey, grey, grey, 1.0 }, "ignoreGamma");

    // Premultiplied (0.25, 0.25, 0.25, 0.5) reads (0.5, 0.5, 0.5, 0.5).
    const double quarter = 64.0 / 255.0, half = 128.0 / 255.0;
    expectNear (sample (leaf, 0.75f, 0.75f), { quarter / half, quarter / half, quarter / half, half }, "premultiplied");

    // Bottom to top, the top row is read at the bottom.
    leaf.bottomToTop.setValue (true);
    expectNear (sample (leaf, 0.75f, 0.25f), { quarter / half, quarter / half, quarter / half, half }, "bottomToTop");

    // The other interpreters: straight reads the texel as stored, ignore makes it opaque.
    vimor::setAlphaInterpreterClass (leaf.alphaInterpreter, qel::classOf<vimor::StraightAlphaInterpreter>());
    expectNear (sample (leaf, 0.75f, 0.25f), { quarter, quarter, quarter, half }, "straight");
    vimor::setAlphaInterpreterClass (leaf.alphaInterpreter, qel::classOf<vimor::IgnoreAlphaInterpreter>());
    expectNear (sample (leaf, 0.75f, 0.25f), { quarter, quarter, quarter, 1.0 }, "ignore");

    // A helper carrier passes its input through.
    vimor::HelpersTexture carrier;
    carrier.setTexture (&leaf, false);
    expectNear (sample (carrier, 0.75f, 0.25f), { quarter, quarter, quarter, 1.0 }, "carrier");
}

TEST_F (TextureShaderGLTest, WrapModesRemapOrReplaceLookupsOutsideTheUnitSquare)
{
    vimor::UVTexture uv;
    probe.wrapped.setValue (true, false);
    struct Case
    {
        int top, left;
        float x, y;
        std::array<double, 4> expected;
    };
    for (auto c : { Case { 0, 3, -0.25f, 0.5f, { 0.75, 0.5, 1, 1 } }, Case { 0, 4, -0.25f, 0.5f, { 0.25, 0.5, 1, 1 } }, Case { 0, 5, -0.25f, 0.5f, { 0.0, 0.5, 1, 1 } },
                    Case { 0, 1, -0.25f, 0.5f, { 0, 0, 0, 1 } }, Case { 3, 2, -0.5f, -0.5f, { 1, 1, 1, 1 } } })
    {
        probe.wrapModes.setValue (c.top, 0, c.left, 0, false);
        expectNear (sample (uv, c.x, c.y), c.expected, ("left " + std::to_string (c.left)).c_str());
    }
    probe.wrapped.setValue (false, false);
}

TEST_F (TextureShaderGLTest, AnExtractedNodeFollowsTheCornersOfItsBilinearTransform)
{
    vimor::UVTexture uv;
    auto* quad = new vimor::Bilerp2dTransform (glm::vec2 (0, 0), glm::vec2 (1, 0), glm::vec2 (1, 1), glm::vec2 (0, 1));
    quad->addReference();
    auto* shader = quad->getShaderObject();
    vimor::ExtractedTexture extracted;
    extracted.texture.set (&uv, true);
    extracted.transform.set (shader, true);
    expectNear (sample (extracted, 0.5f, 0.5f), { 0.5, 0.5, 1, 1 }, "unit square");

    // The quadrilateral doubled: the output point (0.5, 0.5) comes from the source's (0.25, 0.25).
    quad->setCorners (glm::vec2 (0, 0), glm::vec2 (2, 0), glm::vec2 (2, 2), glm::vec2 (0, 2));
    shader->releaseReference();
    shader = quad->getShaderObject();
    expectNear (sample (extracted, 0.5f, 0.5f), { 0.25, 0.25, 1, 1 }, "moved corners");

    probe.texture.set (nullptr, false);
    extracted.transform.set (nullptr, false);
    shader->releaseReference();
    quad->releaseReference();
}

TEST_F (TextureShaderGLTest, EveryGeneratedStageIsAcceptedByTheReferenceCompiler)
{
    vimor::UniformTexture uniform;
    vimor::ModifyPositionTexture modified;
    auto* transform = new vimor::Homogeneous2dTransform();
    transform->addReference();
    auto* shader = transform->getShaderObject();
    modified.inputTexture.set (&uniform, true);
    modified.maskTexture.set (&uniform, true);
    modified.transform.set (shader, true);
    vimor::HelpersTextureWithOpacity carrier;
    carrier.setTexture (&modified, 0.5, false);
    uniform.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    // The mask's first component is 1: the full (identity) transform; alpha halved.
    expectNear (sample (carrier, 0.5f, 0.5f), { 1.0, 0.0, 0.0, 0.5 });

    int checked = 0;
    for (auto& entry : registry->getShaderCache (2))
        if (auto* kglsl = dynamic_cast<graphics::KglslShader*> (entry.second.get()))
        {
            ++checked;
            EXPECT_EQ (generationTestSupport::validatorComplaints (kglsl->source.getValue().toStdString(), kglsl::fragmentStage), "");
        }
    EXPECT_EQ (checked, 1);
    probe.texture.set (nullptr, false);
    modified.transform.set (nullptr, false);
    shader->releaseReference();
    transform->releaseReference();
}
} // namespace textureShaderGLTest

#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"

#include <cmath>

namespace textureShaderGLTest
{
/** The fragment stage of the include checks: probe chooses which functions it evaluates. */
class TestIncludeProbe : public qel::Object
{
    QEL_OBJECT (TestIncludeProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"TextureTestRecords.kglsl\"\n"
                     "#include \"Common.kglsl\"\n"
                     "#include \"Random.kglsl\"\n"
                     "#include \"HSL.kglsl\"\n"
                     "#include \"QuaternionUtilities.kglsl\"\n"
                     "#include \"SdfUtilities.kglsl\"\n"
                     "struct TestIncludeProbe\n"
                     "{\n"
                     "    int probe;\n"
                     "    TextureTestOutput kglslMain (TextureTestVarying v)\n"
                     "    {\n"
                     "        TextureTestOutput o;\n"
                     "        o.color0 = vec4 (0.0, 0.0, 0.0, 1.0);\n"
                     "        float m;\n"
                     "        float t;\n"
                     "        if (probe == 0)\n"
                     "            o.color0.xy = vec2 (floatConstruct (0u) == 0.0 ? 1.0 : 0.0, floatConstruct (0xFFFFFFFFu) == 1.0 - exp2 (-23.0) ? 1.0 : 0.0);\n"
                     "        else if (probe == 1)\n"
                     "            o.color0.xyz = rgb2hsl (vec3 (1.0, 0.0, 0.0));\n"
                     "        else if (probe == 2)\n"
                     "            o.color0.xyz = hsl2rgb (rgb2hsl (vec3 (1.0, 0.0, 0.0)));\n"
                     "        else if (probe == 3)\n"
                     "            o.color0 = quaternionFromRotationTo (vec3 (0.0, 1.0, 0.0), vec3 (0.0, 1.0, 0.0)) * 0.5 + 0.5;\n"
                     "        else if (probe == 4)\n"
                     "            o.color0 = quaternionFromRotationTo (vec3 (0.0, 0.0, 1.0), vec3 (0.0, 0.0, -1.0)) * 0.5 + 0.5;\n"
                     "        else if (probe == 5)\n"
                     "            o.color0.xy = vec2 (applyWrapMode (2.5, 4, m), applyWrapMode (1.25, 4, m));\n"
                     "        else if (probe == 6)\n"
                     "        {\n"
                     "            vec2 p0 = vec2 (0.0);\n"
                     "            vec2 p1 = vec2 (0.1);\n"
                     "            vec2 p2 = vec2 (0.7);\n"
                     "            vec2 p3 = vec2 (1.0);\n"
                     "            o.color0.xy = vec2 (sdCubicBezier (vec2 (0.5), p0, p1, p2, p3, t) * 10.0, sdCubicBezier (vec2 (0.5, 0.3), p0, p1, p2, p3, t));\n"
                     "        }\n"
                     "        else if (probe == 7)\n"
                     "            o.color0.xy = vec2 (sdCubicBezier (vec2 (1.5, 0.4), vec2 (0.0), vec2 (1.0, 0.0), vec2 (2.0, 0.0), vec2 (3.0, 0.0), t), t);\n"
                     "        return o;\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestIncludeProbe::probe, "Integer", "probe"); }
    TestIncludeProbe() : Object (staticMetaClass) { probe.setParent (this); }
    qel::Integer probe;
};

/** The fragment stage of the depth-map checks. */
class TestDepthProbe : public qel::Object
{
    QEL_OBJECT (TestDepthProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"TextureTestRecords.kglsl\"\n"
                     "#include \"DepthMap.kglsl\"\n"
                     "struct TestDepthProbe\n"
                     "{\n"
                     "    DepthMap depthMap;\n"
                     "    vec3 position;\n"
                     "    TextureTestOutput kglslMain (TextureTestVarying v)\n"
                     "    {\n"
                     "        mat3 coordinates = mat3 (vec3 (0.0), vec3 (0.0), position);\n"
                     "        TextureTestOutput o;\n"
                     "        o.color0 = vec4 (depthMap.computeNormalFromDepth (coordinates) * 0.5 + 0.5, depthMap.isEmpty() ? 1.0 : 0.0);\n"
                     "        return o;\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestDepthProbe::depthMap, "WeakPointer(DepthMap)", "depthMap");
        c.variable (&TestDepthProbe::position, "Vector3d", "position");
    }
    TestDepthProbe() : Object (staticMetaClass)
    {
        depthMap.setParent (this);
        position.setParent (this);
    }
    qel::WeakPointer<vimor::DepthMap> depthMap;
    graphics::Vector3d position;
};

/** The fragment stage of the position checks: the position from depth. */
class TestPositionProbe : public qel::Object
{
    QEL_OBJECT (TestPositionProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"TextureTestRecords.kglsl\"\n"
                     "#include \"DepthMap.kglsl\"\n"
                     "struct TestPositionProbe\n"
                     "{\n"
                     "    DepthMap depthMap;\n"
                     "    vec3 position;\n"
                     "    TextureTestOutput kglslMain (TextureTestVarying v)\n"
                     "    {\n"
                     "        mat3 coordinates = mat3 (vec3 (0.0), vec3 (0.0), position);\n"
                     "        TextureTestOutput o;\n"
                     "        o.color0 = vec4 (depthMap.computePosition (coordinates), depthMap.computeNormalizedDepth (coordinates) * 0.5 + 0.5);\n"
                     "        return o;\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestPositionProbe::depthMap, "WeakPointer(DepthMap)", "depthMap");
        c.variable (&TestPositionProbe::position, "Vector3d", "position");
    }
    TestPositionProbe() : Object (staticMetaClass)
    {
        depthMap.setParent (this);
        position.setParent (this);
    }
    qel::WeakPointer<vimor::DepthMap> depthMap;
    graphics::Vector3d position;
};

class TextureIncludeTestLibrary : public qel::Library
{
public:
    TextureIncludeTestLibrary()
    {
        qel::declareClass<TestIncludeProbe> (*this, "TestIncludeProbe", "Object");
        qel::declareClass<TestDepthProbe> (*this, "TestDepthProbe", "Object");
        qel::declareClass<TestPositionProbe> (*this, "TestPositionProbe", "Object");
    }
    juce::String getName() const override { return "TextureIncludeTests"; }
};

class TextureIncludeGLTest : public TextureShaderGLTest
{
protected:
    static void SetUpTestSuite()
    {
        TextureShaderGLTest::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("TextureIncludeTests") == nullptr)
            top.addChildLibrary (new TextureIncludeTestLibrary());
    }

    Pixel include (int which)
    {
        includes.probe.setValue (which, false);
        return draw (includes);
    }

    TestIncludeProbe includes;
};

TEST_F (TextureIncludeGLTest, TheCommonIncludesComputeThePublishedValues)
{
    expectNear (include (0), { 1, 1, 0, 1 }, "floatConstruct");
    expectNear (include (1), { 0, 1, 0.5, 1 }, "rgb2hsl");
    expectNear (include (2), { 1, 0, 0, 1 }, "hsl2rgb");
    expectNear (include (3), { 0.5, 0.5, 0.5, 1 }, "rotation to the same vector");
    expectNear (include (4), { 0.5, 0, 0.5, 0.5 }, "half turn about -y");
    expectNear (include (5), { 0.5, 0.75, 0, 1 }, "mirrored repeat");
}

TEST_F (TextureIncludeGLTest, CubicBezierDistancesHoldOnStraightCurves)
{
    // Unevenly spaced control points on the diagonal: a cubic term, and the distance to the line.
    const auto straight = include (6);
    EXPECT_LE (straight[0], 1);
    EXPECT_NEAR (straight[1], 0.2 / std::sqrt (2.0) * 255.0, 1.01);
    // Evenly spaced: no cubic term, the distance to the segment and the parameter of its foot.
    expectNear (include (7), { 0.4, 0.5, 0, 1 }, "segment");
}

TEST_F (TextureIncludeGLTest, DepthMapsGiveNormalsDepthsAndPositions)
{
    vimor::EmptyDepthMap empty;
    TestDepthProbe depth;
    depth.depthMap.set (&empty, false);
    expectNear (draw (depth), { 0.5, 0.5, 1.0, 1.0 }, "empty");

    // A stored depth of 0.6 at every texel: normalised depth 0.2; with the identity inverse
    // projection the position at (0.25, 0.5) is (0.25, 0.5, 0.2).
    auto texture = makeTexture ({ Pixel { 153, 0, 0, 255 }, Pixel { 153, 0, 0, 255 }, Pixel { 153, 0, 0, 255 }, Pixel { 153, 0, 0, 255 } }, 0);
    vimor::Sampler2dDepthMap sampled;
    sampled.setPixelBuffer (texture.get());
    EXPECT_EQ (sampled.resolution.getDimensions(), (std::pair<int, int> (2, 2)));
    TestPositionProbe position;
    position.depthMap.set (&sampled, false);
    position.position.setValue (0.25, 0.5, 1.0, false);
    expectNear (draw (position), { 0.25, 0.5, 0.2, 0.6 }, "position");

    // A flat depth faces the viewer; without a resolution the normal is (0, 0, 1) too.
    depth.depthMap.set (&sampled, false);
    depth.position.setValue (0.25, 0.5, 1.0, false);
    const auto flat = draw (depth);
    EXPECT_NEAR (flat[2], 0.0, 1.01); // (0, 0, -1): the cross product of the down and right steps
    EXPECT_EQ (flat[3], 0);
    vimor::Sampler2dDepthMap unsized;
    unsized.sampler.setPixelBuffer (texture.get(), false);
    depth.depthMap.set (&unsized, false);
    expectNear (draw (depth), { 0.5, 0.5, 1.0, 0.0 }, "no resolution");
    depth.depthMap.set (nullptr, false);
    position.depthMap.set (nullptr, false);
}

/** The split-sum GGX integral on the CPU, from the published formulas. */
std::array<double, 2> integrateBrdf (double NdotV, double roughness)
{
    const double Vx = std::sqrt (1.0 - NdotV * NdotV), Vz = NdotV;
    double A = 0.0, B = 0.0;
    const unsigned count = 1024;
    for (unsigned i = 0; i < count; ++i)
    {
        unsigned bits = i;
        bits = (bits << 16u) | (bits >> 16u);
        bits = ((bits & 0x55555555u) << 1u) | ((bits & 0xAAAAAAAAu) >> 1u);
        bits = ((bits & 0x33333333u) << 2u) | ((bits & 0xCCCCCCCCu) >> 2u);
        bits = ((bits & 0x0F0F0F0Fu) << 4u) | ((bits & 0xF0F0F0F0u) >> 4u);
        bits = ((bits & 0x00FF00FFu) << 8u) | ((bits & 0xFF00FF00u) >> 8u);
        const double xi1 = (double) i / count, xi2 = bits * 2.3283064365386963e-10;
        const double a = roughness * roughness;
        const double phi = 2.0 * M_PI * xi1;
        const double cosTheta = std::sqrt ((1.0 - xi2) / (1.0 + (a * a - 1.0) * xi2));
        const double sinTheta = std::sqrt (1.0 - cosTheta * cosTheta);
        // With N = (0, 0, 1) the tangent frame is the identity.
        const double Hx = std::cos (phi) * sinTheta, Hy = std::sin (phi) * sinTheta, Hz = cosTheta;
        const double VdotHraw = Vx * Hx + Vz * Hz;
        const double Lx = 2.0 * VdotHraw * Hx - Vx, Ly = 2.0 * VdotHraw * Hy, Lz = 2.0 * VdotHraw * Hz - Vz;
        const double Lz_n = Lz / std::sqrt (Lx * Lx + Ly * Ly + Lz * Lz);
        const double NdotL = std::max (Lz_n, 0.0), NdotH = std::max (Hz, 0.0), VdotH = std::max (VdotHraw, 0.0);
        if (NdotL > 0.0)
        {
            const double k = roughness * roughness / 2.0;
            const auto schlick = [k] (double x) { return x / (x * (1.0 - k) + k); };
            const double G = schlick (std::max (NdotV, 0.0)) * schlick (NdotL);
            const double visibility = G * VdotH / (NdotH * NdotV);
            const double Fc = std::pow (1.0 - VdotH, 5.0);
            A += (1.0 - Fc) * visibility;
            B += Fc * visibility;
        }
    }
    return { A / count, B / count };
}

TEST_F (TextureShaderGLTest, TheBrdfMapAgreesWithTheSplitSumIntegral)
{
    vimor::BRDFIntegrationMapTexture brdf;
    const std::array<glm::vec2, 8> points { glm::vec2 (0.1f, 0.1f), glm::vec2 (0.3f, 0.2f), glm::vec2 (0.5f, 0.5f), glm::vec2 (0.7f, 0.3f), glm::vec2 (0.9f, 0.8f),
                                            glm::vec2 (0.2f, 0.9f), glm::vec2 (0.6f, 0.7f), glm::vec2 (0.95f, 0.95f) };
    for (auto p : points)
    {
        const auto expected = integrateBrdf (p.x, 1.0 - p.y);
        const auto pixel = sample (brdf, p.x, p.y);
        EXPECT_NEAR (pixel[0] / 255.0, expected[0], 0.01) << p.x << ", " << p.y;
        EXPECT_NEAR (pixel[1] / 255.0, expected[1], 0.01) << p.x << ", " << p.y;
    }
    // Smooth and facing: about (1, 0).
    const auto corner = sample (brdf, 0.999f, 0.999f);
    EXPECT_GT (corner[0], 240);
    EXPECT_LT (corner[1], 10);
}
} // namespace textureShaderGLTest

namespace textureShaderGLTest
{
/** The fragment stage of the directional-map checks: the projected direction (probe 0) or the
    colour in a direction (probe 1). */
class TestDirectionalProbe : public qel::Object
{
    QEL_OBJECT (TestDirectionalProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"TextureTestRecords.kglsl\"\n"
                     "#include \"DirectionalMap.kglsl\"\n"
                     "struct TestDirectionalProbe\n"
                     "{\n"
                     "    DirectionalMap directionalMap;\n"
                     "    vec3 worldPosition;\n"
                     "    vec3 direction;\n"
                     "    int probe;\n"
                     "    TextureTestOutput kglslMain (TextureTestVarying v)\n"
                     "    {\n"
                     "        TextureTestOutput o;\n"
                     "        if (probe == 0)\n"
                     "            o.color0 = vec4 (directionalMap.getProjectedDirection (worldPosition, direction) * 0.5 + 0.5, 1.0);\n"
                     "        else\n"
                     "            o.color0 = directionalMap.compute (direction, 1.0);\n"
                     "        return o;\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestDirectionalProbe::directionalMap, "WeakPointer(DirectionalMap)", "directionalMap");
        c.variable (&TestDirectionalProbe::worldPosition, "Vector3d", "worldPosition");
        c.variable (&TestDirectionalProbe::direction, "Vector3d", "direction");
        c.variable (&TestDirectionalProbe::probe, "Integer", "probe");
    }
    TestDirectionalProbe() : Object (staticMetaClass)
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &directionalMap, &worldPosition, &direction, &probe })
            member->setParent (this);
    }
    qel::WeakPointer<vimor::DirectionalMap> directionalMap;
    graphics::Vector3d worldPosition;
    graphics::Vector3d direction;
    qel::Integer probe;
};

class TextureDirectionalTestLibrary : public qel::Library
{
public:
    TextureDirectionalTestLibrary() { qel::declareClass<TestDirectionalProbe> (*this, "TestDirectionalProbe", "Object"); }
    juce::String getName() const override { return "TextureDirectionalTests"; }
};

class DirectionalMapGLTest : public TextureShaderGLTest
{
protected:
    static void SetUpTestSuite()
    {
        TextureShaderGLTest::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("TextureDirectionalTests") == nullptr)
            top.addChildLibrary (new TextureDirectionalTestLibrary());
    }

    /** One-texel faces +x, -x, +y, -y, +z, -z of distinct colours. */
    std::shared_ptr<graphics::PixelCubeMapBuffer> makeCubeMap()
    {
        const Pixel colours[6] = { { 255, 0, 0, 255 }, { 0, 255, 255, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 255, 255, 0, 255 }, { 255, 0, 255, 255 } };
        std::array<graphics::Color2dBuffer*, 6> faces {};
        for (int i = 0; i < 6; ++i)
        {
            faceImages[(size_t) i] = std::make_unique<graphics::OwnedColor2dBuffer> (opengltest::rgba8(), 1, 1);
            auto* bytes = static_cast<std::uint8_t*> (faceImages[(size_t) i]->lockForWriting());
            std::copy (colours[i].begin(), colours[i].end(), bytes);
            faceImages[(size_t) i]->unlockForWriting (bytes);
            faces[(size_t) i] = faceImages[(size_t) i].get();
        }
        return context->createColorPixelCubeMapBuffer (faces, false);
    }

    Pixel project (vimor::SamplerCubeDirectionalMap& map, glm::vec3 world, glm::vec3 direction, int which = 0)
    {
        probe.directionalMap.set (&map, false);
        probe.worldPosition.setValue (world, false);
        probe.direction.setValue (direction, false);
        probe.probe.setValue (which, false);
        return draw (probe);
    }

    std::array<std::unique_ptr<graphics::OwnedColor2dBuffer>, 6> faceImages;
    TestDirectionalProbe probe;
};

TEST_F (DirectionalMapGLTest, BoxProjectionAimsFromTheBoxCentreAtWhereTheRayLeavesTheBox)
{
    auto cubeMap = makeCubeMap();
    vimor::SamplerCubeDirectionalMap map;
    map.setPixelBuffer (cubeMap.get());
    const double diagonal = 0.5 + 0.5 / std::sqrt (3.0);

    // Off: the direction comes back unchanged.
    expectNear (project (map, glm::vec3 (0.25f), glm::vec3 (0.6f, 0.0f, 0.8f)), { 0.8, 0.5, 0.9, 1.0 }, "off");

    // A unit box at the origin: from its centre or from (0.25, 0.25, 0.25), (1, 1, 1) leaves at
    // the corner (0.5, 0.5, 0.5).
    map.boxProjection.setValue (true);
    expectNear (project (map, glm::vec3 (0.0f), glm::vec3 (1.0f)), { diagonal, diagonal, diagonal, 1.0 }, "centre");
    expectNear (project (map, glm::vec3 (0.25f), glm::vec3 (1.0f)), { diagonal, diagonal, diagonal, 1.0 }, "inside");

    // Bottom to top, +y reads the -y face.
    map.gamma.setValue (1.0);
    map.bottomToTop.setValue (true);
    expectNear (project (map, glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f), 1), { 0, 0, 1, 1 }, "bottomToTop");
    map.bottomToTop.setValue (false);
    expectNear (project (map, glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f), 1), { 0, 1, 0, 1 }, "top to bottom");
    probe.directionalMap.set (nullptr, false);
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
    picture.setPixelAt (0, 1, juce::Colours::lime);
    picture.setPixelAt (1, 1, juce::Colours::white);

    vimor::OwnedImageTexture owned;
    EXPECT_EQ (owned.getClassName(), "Sampler2dTexture");
    EXPECT_EQ (owned.getImageSize(), glm::ivec2 (0));
    owned.setImage (*context, picture);
    EXPECT_EQ (owned.getImageSize(), glm::ivec2 (2, 2));
    EXPECT_EQ (owned.resolution.getDimensions(), (std::pair<int, int> (2, 2)));
    owned.sampler.samplingParameters.anisotropy.setValue (1);
    owned.sampler.samplingParameters.minificationFilter.setValue (false);
    expectNear (sample (owned, 0.75f, 0.25f), { 0, 0, 1, 1 }, "top right");
    expectNear (sample (owned, 0.25f, 0.75f), { 0, 1, 0, 1 }, "bottom left");

    owned.releaseImage();
    EXPECT_EQ (owned.getImageSize(), glm::ivec2 (0));
    EXPECT_EQ (owned.sampler.getPixelBuffer(), nullptr);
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
        declareText (c, "shaderSourceCode",
                     "#include \"ColorFunction.kglsl\"\n"
                     "struct TestGreyFunction : ColorFunction { vec4 computeColor (float x, float seed) { return vec4 (x, x, x, 1.0); } };\n");
    }
    std::array<float, 4> evaluateColor (double x) override { return { (float) x, (float) x, (float) x, 1.0f }; }
    void fillKeyframes (vimor::Function&) override {}
};

class TextureGeneratorTestLibrary : public qel::Library
{
public:
    TextureGeneratorTestLibrary()
    {
        qel::declareClass<TestHalfRamp> (*this, "TestHalfRamp", "SingleComponentTexture");
        qel::declareClass<TestGreyFunction> (*this, "TestGreyFunction", "Function({input=Percentage,output=ColorWithAlpha})");
    }
    juce::String getName() const override { return "TextureGeneratorTests"; }
};

TEST_F (TextureShaderGLTest, ASingleComponentNodeColoursItsComponentAndShowsNothingWhereItHasNone)
{
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("TextureGeneratorTests") == nullptr)
        top.addChildLibrary (new TextureGeneratorTestLibrary());
    registry->deinitializeGlsl();
    registry->initializeGlsl (initialisation);

    TestHalfRamp ramp;
    ramp.gradient.set (new TestGreyFunction(), true);
    expectNear (sample (ramp, 0.25f, 0.5f), { 0.5, 0.5, 0.5, 1.0 }, "component");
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
        declareText (c, "shaderSourceCode",
                     "#include \"StereoscopicMerger.kglsl\"\n"
                     "struct TestSideBySide : StereoscopicMerger\n"
                     "{\n"
                     "    vec4 computeOutput (vec2 uv) { return uv.x < 0.5 ? texture (left, uv) : texture (right, uv); }\n"
                     "};\n");
    }
    TestSideBySide() : StereoscopicMerger (staticMetaClass) {}
    glm::ivec2 getEyeSize (const glm::ivec2& size) const override { return { size.x / 2, size.y }; }
};

/** A fragment stage reading a 3D texture at uvw. */
class Test3dProbe : public qel::Object
{
    QEL_OBJECT (Test3dProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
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
    registry->deinitializeGlsl();
    registry->initializeGlsl (initialisation);

    // Rows top down in memory are read bottom up: (0.25, 0.25) reads memory row 1.
    auto leftImage = makeTexture ({ Pixel { 255, 0, 0, 255 }, Pixel { 255, 0, 0, 255 }, Pixel { 0, 255, 0, 255 }, Pixel { 0, 255, 0, 255 } }, 0);
    auto rightImage = makeTexture ({ Pixel { 0, 0, 255, 255 }, Pixel { 0, 0, 255, 255 }, Pixel { 0, 0, 255, 255 }, Pixel { 0, 0, 255, 255 } }, 0);
    graphics::Sampler2d left, right;
    left.setPixelBuffer (leftImage.get(), false);
    right.setPixelBuffer (rightImage.get(), false);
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
    const std::uint8_t values[8] = { 255, 0, 0, 255, 0, 0, 255, 255 };
    std::copy (values, values + 8, bytes);
    voxels.unlockForWriting (bytes);
    auto volumeTexture = context->createColorPixel3dBuffer ({ &voxels }, false);
    auto* volume = new vimor::Sampler3dTexture();
    volume->addReference();
    volume->setPixelBuffer (volumeTexture.get());
    volume->sampler.samplingParameters.anisotropy.setValue (1);
    Test3dProbe reader;
    reader.volume.set (volume, false);
    reader.uvw.setValue (0.5, 0.5, 0.75, false);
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
    auto* transform = new vimor::Homogeneous2dTransform (glm::inverse (shift));
    transform->addReference();
    auto* shader = transform->getShaderObject();
    vimor::ModifyPositionTexture modified;
    modified.inputTexture.set (&uv, true);
    modified.maskTexture.set (&mask, true);
    modified.transform.set (shader, true);
    modified.wrapModes.setAllSides (vimor::FrameWrapMode::repeat);

    // Mask 0: the pixel stays where it is.
    mask.color.setRGBA (0.0, 0.0, 0.0, 1.0);
    expectNear (sample (modified, 0.75f, 0.25f), { 0.75, 0.25, 1, 1 }, "mask 0");
    // Mask 1: shifted by 0.5 and wrapped back into the square by "repeat".
    mask.color.setRGBA (1.0, 0.0, 0.0, 1.0);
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
} // namespace textureShaderGLTest
