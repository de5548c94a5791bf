// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Texture nodes, depth and directional maps and the common includes drawn over a whole target by a
// frame-buffer renderer on Mesa, read back from RGBA8 and RGBA16F targets.
#include "../Renderer/RendererTestSupport.h"

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/ApplyMaskTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"

namespace textureRenderWithGLTest
{
// Stores text as a state of the class being declared. The literal is copied, so the pointer need
// not outlive the call.
inline void declareText (qel::DeclarationContext& c, const juce::String& name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

// Makes parent the parent of its member variables. The constructors below call it with the members
// they declare as variables.
inline void parentAll (qel::Object& parent, std::initializer_list<qel::Object*> members)
{
    for (auto* member : members)
        member->setParent (&parent);
}

/** Its input at a fixed position, through the wrap modes when wrapped is set. */
class TestAtTexture : public vimor::DecoratorTexture
{
    QEL_OBJECT (TestAtTexture, vimor::DecoratorTexture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader struct's fields carry the names of the variables declared below. The
        // looked-up position goes into the third column of the matrix while the first two are
        // zero. The incoming coordinates are ignored, so the whole target has one colour and a
        // test may read whichever pixel it likes.
        declareText (c, "shaderSourceCode",
                     "#include \"DecoratorTexture.kglsl\"\n"
                     "struct TestAtTexture : DecoratorTexture\n"
                     "{\n"
                     "    vec3 position;\n"
                     "    bool wrapped;\n"
                     "    ivec4 wrapModes;\n"
                     "    vec4 compute (mat3 coordinates)\n"
                     "    {\n"
                     "        mat3 at = mat3 (vec3 (0.0), vec3 (0.0), position);\n"
                     "        return wrapped ? texture.computeWithWrapModes (at, wrapModes) : texture.compute (at);\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestAtTexture::position, "Vector3d", "position");
        c.variable (&TestAtTexture::wrapped, "Boolean", "wrapped");
        c.variable (&TestAtTexture::wrapModes, "IVector4d", "wrapModes");
    }
    TestAtTexture() : DecoratorTexture (staticMetaClass) { parentAll (*this, { &position, &wrapped, &wrapModes }); }
    /** Shows input at (x, y). */
    void at (vimor::Texture& input, float x, float y)
    {
        texture.set (&input, false);
        // The third component is 1, giving the homogeneous point (x, y, 1).
        position.setValue (x, y, 1.0, false);
    }

    graphics::Vector3d position;
    qel::Boolean wrapped;
    graphics::IVector4d wrapModes;
};

/** The common includes' results, chosen by probe and scaled into 0..1. */
class TestIncludeTexture : public vimor::Texture
{
    QEL_OBJECT (TestIncludeTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Probe 0 compares in the shader and returns 1 or 0, because 1 - 2^-23 could not be told
        // from 1 after storage in either target. Probes 3 and 4 map quaternion components from
        // -1..1 to 0..1. Probe 6 multiplies the distance of a point on the curve by 10, which
        // magnifies an error there. Alpha stays 1 except in the quaternion probes.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "#include \"Random.kglsl\"\n"
                     "#include \"HSL.kglsl\"\n"
                     "#include \"QuaternionUtilities.kglsl\"\n"
                     "#include \"SdfUtilities.kglsl\"\n"
                     "struct TestIncludeTexture : Texture\n"
                     "{\n"
                     "    int probe;\n"
                     "    vec4 compute (mat3 coordinates)\n"
                     "    {\n"
                     "        vec4 o = vec4 (0.0, 0.0, 0.0, 1.0);\n"
                     "        float m;\n"
                     "        float t;\n"
                     "        if (probe == 0)\n"
                     "            o.xy = vec2 (floatConstruct (0u) == 0.0 ? 1.0 : 0.0, floatConstruct (0xFFFFFFFFu) == 1.0 - exp2 (-23.0) ? 1.0 : 0.0);\n"
                     "        else if (probe == 1)\n"
                     "            o.xyz = rgb2hsl (vec3 (1.0, 0.0, 0.0));\n"
                     "        else if (probe == 2)\n"
                     "            o.xyz = hsl2rgb (rgb2hsl (vec3 (1.0, 0.0, 0.0)));\n"
                     "        else if (probe == 3)\n"
                     "            o = quaternionFromRotationTo (vec3 (0.0, 1.0, 0.0), vec3 (0.0, 1.0, 0.0)) * 0.5 + 0.5;\n"
                     "        else if (probe == 4)\n"
                     "            o = quaternionFromRotationTo (vec3 (0.0, 0.0, 1.0), vec3 (0.0, 0.0, -1.0)) * 0.5 + 0.5;\n"
                     "        else if (probe == 5)\n"
                     "            o.xy = vec2 (applyWrapMode (2.5, 4, m), applyWrapMode (1.25, 4, m));\n"
                     "        else if (probe == 6)\n"
                     "            o.xy = vec2 (sdCubicBezier (vec2 (0.5), vec2 (0.0), vec2 (0.1), vec2 (0.7), vec2 (1.0), t) * 10.0,\n"
                     "                         sdCubicBezier (vec2 (0.5, 0.3), vec2 (0.0), vec2 (0.1), vec2 (0.7), vec2 (1.0), t));\n"
                     "        else if (probe == 7)\n"
                     "            o.xy = vec2 (sdCubicBezier (vec2 (1.5, 0.4), vec2 (0.0), vec2 (1.0, 0.0), vec2 (2.0, 0.0), vec2 (3.0, 0.0), t), t);\n"
                     "        else if (probe == 8)\n"
                     "            o.xy = vec2 (sdQuadraticBezier (vec2 (1.0, 0.4), vec2 (0.0), vec2 (1.0, 0.0), vec2 (2.0, 0.0), t), t);\n"
                     "        return o;\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestIncludeTexture::probe, "Integer", "probe"); }
    TestIncludeTexture() : Texture (staticMetaClass) { probe.setParent (this); }
    qel::Integer probe;
};

/** A depth map's normal and emptiness (probe 0) or position and normalised depth (probe 1) at position. */
class TestDepthTexture : public vimor::Texture
{
    QEL_OBJECT (TestDepthTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Normals and normalised depth are mapped from -1..1 to 0..1, but the position is returned
        // unscaled. Test positions therefore have to lie in 0..1 to be readable from the 8-bit
        // target.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "#include \"DepthMap.kglsl\"\n"
                     "struct TestDepthTexture : Texture\n"
                     "{\n"
                     "    DepthMap depthMap;\n"
                     "    vec3 position;\n"
                     "    int probe;\n"
                     "    vec4 compute (mat3 coordinates)\n"
                     "    {\n"
                     "        mat3 at = mat3 (vec3 (0.0), vec3 (0.0), position);\n"
                     "        if (probe == 0)\n"
                     "            return vec4 (depthMap.computeNormalFromDepth (at) * 0.5 + 0.5, depthMap.isEmpty() ? 1.0 : 0.0);\n"
                     "        return vec4 (depthMap.computePosition (at), depthMap.computeNormalizedDepth (at) * 0.5 + 0.5);\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // A weak pointer does not own the map, so the test must keep the map alive while it draws.
        c.variable (&TestDepthTexture::depthMap, "WeakPointer(DepthMap)", "depthMap");
        c.variable (&TestDepthTexture::position, "Vector3d", "position");
        c.variable (&TestDepthTexture::probe, "Integer", "probe");
    }
    TestDepthTexture() : Texture (staticMetaClass) { parentAll (*this, { &depthMap, &position, &probe }); }
    qel::WeakPointer<vimor::DepthMap> depthMap;
    graphics::Vector3d position;
    qel::Integer probe;
};

/** A directional map's projected direction (probe 0) or its colour in direction (probe 1). */
class TestDirectionalTexture : public vimor::Texture
{
    QEL_OBJECT (TestDirectionalTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Probe 0 maps the projected direction from -1..1 to 0..1. Probe 1 looks the colour up by
        // direction alone and does not use worldPosition.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "#include \"DirectionalMap.kglsl\"\n"
                     "struct TestDirectionalTexture : Texture\n"
                     "{\n"
                     "    DirectionalMap directionalMap;\n"
                     "    vec3 worldPosition;\n"
                     "    vec3 direction;\n"
                     "    int probe;\n"
                     "    vec4 compute (mat3 coordinates)\n"
                     "    {\n"
                     "        if (probe == 0)\n"
                     "            return vec4 (directionalMap.getProjectedDirection (worldPosition, direction) * 0.5 + 0.5, 1.0);\n"
                     "        return directionalMap.compute (direction, 1.0);\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The map is referred to and not owned, as with the depth map above; the test keeps it
        // alive.
        c.variable (&TestDirectionalTexture::directionalMap, "WeakPointer(DirectionalMap)", "directionalMap");
        c.variable (&TestDirectionalTexture::worldPosition, "Vector3d", "worldPosition");
        c.variable (&TestDirectionalTexture::direction, "Vector3d", "direction");
        c.variable (&TestDirectionalTexture::probe, "Integer", "probe");
    }
    TestDirectionalTexture() : Texture (staticMetaClass) { parentAll (*this, { &directionalMap, &worldPosition, &direction, &probe }); }
    qel::WeakPointer<vimor::DirectionalMap> directionalMap;
    graphics::Vector3d worldPosition;
    graphics::Vector3d direction;
    qel::Integer probe;
};

class TextureRenderWithTestLibrary : public qel::Library
{
public:
    // The parent classes are given by name, so the library may be constructed only once the
    // texture component is registered. SetUpTestSuite sees to that order.
    TextureRenderWithTestLibrary()
    {
        qel::declareClass<TestAtTexture> (*this, "TestAtTexture", "DecoratorTexture");
        qel::declareClass<TestIncludeTexture> (*this, "TestIncludeTexture", "Texture");
        qel::declareClass<TestDepthTexture> (*this, "TestDepthTexture", "Texture");
        qel::declareClass<TestDirectionalTexture> (*this, "TestDirectionalTexture", "Texture");
    }
    juce::String getName() const override { return "TextureRenderWithTests"; }
};

/** A GL context whose shader interface names the geometry attributes as the meshes do, with the
    renderer component and fresh standard resources. */
class TextureRenderWithGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
        auto& top = qel::getTopLevelLibrary();
        top.removeChildLibrary ("ShaderProgramTests"); // its "Common.kglsl" would meet the engine's
        // Keeps the library from being added a second time under the same name.
        if (top.findChildLibrary ("TextureRenderWithTests") == nullptr)
        {
            auto* library = new TextureRenderWithTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // Removes the derived node classes before the graphics component that holds their parents.
        qel::getTopLevelLibrary().removeChildLibrary ("TextureRenderWithTests");
        renderertest::unloadGraphicsLibrary();
    }

    // Creates device, native context and GL context in turn rather than through the base, so that
    // the context gets this shader interface. Each step needs the one before it, and a failed one
    // ends the set-up through an assertion.
    void SetUp() override
    {
        std::string error;
        if (platform::EGLHeadlessDisplay::get (error) == nullptr)
            GTEST_SKIP() << error;
        device = std::make_unique<graphics::EGLGraphicsDevice> (poolSize);
        manager = device->getNativeContextManager();
        mainContext = manager->createOffscreenContext();
        ASSERT_NE (mainContext, nullptr);
        scope = std::make_unique<graphics::ScopedNativeGraphicsContext> (*manager, mainContext);
        // The context below issues GL calls while it is made, which need a current native context.
        ASSERT_TRUE (scope->isMadeCurrent());
        graphics::ShaderInterface shaderInterface;
        int location = 0;
        // The position in the list is the attribute's location, from 0 for position to 5 for
        // bitangent.
        for (const char* name : { "position", "normal", "texCoord", "color", "tangent", "bitangent" })
            shaderInterface.attributes.push_back ({ name, location++, { 0.0f, 0.0f, 0.0f, 1.0f } });
        for (int i = 0; i < 4; ++i)
            shaderInterface.fragmentOutputs.push_back ({ "color" + juce::String (i), i, {} });
        shaderInterface.text = "Common.kglsl";
        context = graphics::GLGraphicsContext::create (*device, initialisation, "", configuration, shaderInterface);
        ASSERT_NE (context, nullptr) << initialisation.lines.joinIntoString ("\n");
        functions = &context->getFunctions();
    }

    void TearDown() override
    {
        // Drops the last render's frame buffer while its context still exists.
        target.reset();
        opengltest::OpenGLContextTest::TearDown();
    }

    /** Draws node with a frame-buffer renderer of gamma 1 over a 2 by 2 straight-alpha target of
        the given pixel type and reads the pixel at (x, y), rows bottom to top: pixel (0, 0) shows
        the node at (0.25, 0.75). */
    std::array<float, 4> render (vimor::Texture& node, graphics::PixelType::Value type, int x, int y)
    {
        // A new renderer for each call, so neither target contents nor parameters carry over from
        // an earlier render. The old one is destroyed by the assignment.
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (2, 2);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, type, false, true,
                                                      graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Pass", false);
        // With a pass gamma of 1 the target holds linear values, so a texture's own gamma shows up
        // directly in the pixels read.
        target->setGamma (graphics::GammaValue (1.0));
        // Starts recording just before the draw, so the check below concerns reports made by it
        // and not those from the set-up.
        opengltest::ReportRecorder recorder;
        EXPECT_NE (target->renderWith (node), nullptr);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("Error")) << recorder.lines.joinIntoString ("\n");
        std::array<float, 4> pixel {};
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        // glReadPixels takes its data from the read binding, so that is pointed at the frame
        // buffer bound for drawing.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        // Reading as floats serves both target types: 8-bit values arrive as fractions of 255,
        // while values above 1 in a float target come through unclamped.
        functions->gl.readPixels (x, y, 1, 1, GL_RGBA, GL_FLOAT, pixel.data());
        target->getFrameBuffer()->unbind();
        return pixel;
    }

    /** A 2 by 2 rgba texture of the given pixels, rows top down, in the given format flags. */
    std::shared_ptr<graphics::Pixel2dBuffer> makeTexture (std::array<std::array<std::uint8_t, 4>, 4> pixels, int flags)
    {
        const graphics::PixelFormat format (graphics::PixelColorSpace::rgba, flags, graphics::PixelSubSampling::none, qel::BufferComponentType::uint8, graphics::PixelCompression::none);
        // Textures upload their sources at first use: every source is kept.
        images.push_back (std::make_unique<graphics::OwnedColor2dBuffer> (format, 2, 2));
        auto& image = images.back();
        auto* bytes = static_cast<std::uint8_t*> (image->lockForWriting());
        // Rows are placed by the buffer's line stride, which may exceed the 8 bytes of two pixels.
        // Pixel (x, y) comes from index y * 2 + x, so index 2 is the left pixel of the second row.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                std::copy (pixels[(size_t) (y * 2 + x)].begin(), pixels[(size_t) (y * 2 + x)].end(), bytes + (size_t) y * (size_t) image->getLineStride() + (size_t) x * 4);
        image->unlockForWriting (bytes);
        return context->createColorPixel2dBuffer ({ image.get() }, false);
    }

    /** The two targets and their tolerances. */
    struct Target
    {
        // The tolerance belongs to the target: how far a stored value may be from the exact one
        // depends on the pixel type.
        graphics::PixelType::Value type;
        float tolerance;
        const char* name;
    };
    // For RGBA8 one step of 1/255 is allowed, with a little slack for float rounding. Half floats
    // between 1 and 2 are spaced 2^-10, about 0.00098, apart, so 1e-3 covers their rounding.
    static constexpr Target targets[] = { { graphics::PixelType::clamped8Bits, 1.01f / 255.0f, "RGBA8" }, { graphics::PixelType::hdr16Bits, 1e-3f, "RGBA16F" } };

    // Expected values are doubles, so they can be written as formulas. The message names the case
    // and the target, because the same line serves many draws.
    static void expectNear (const std::array<float, 4>& actual, std::array<double, 4> expected, const Target& t, const char* what)
    {
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (actual[i], expected[i], t.tolerance) << what << " on " << t.name << ", component " << i;
    }

    // Installed when the fixture is constructed, ahead of SetUp, and withdrawn after TearDown.
    renderertest::ScopedResources resources;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    // Holds pointers rather than buffers, so growing the vector does not move a source whose
    // address a texture has been given.
    std::vector<std::unique_ptr<graphics::OwnedColor2dBuffer>> images;
};

TEST_F (TextureRenderWithGLTest, ASamplerAppliesGammaFlipsRowsAndDecodesPremultipliedAlpha)
{
    // Rows top down: (0.5 grey, red), (green, premultiplied quarter grey at alpha 0.5).
    using Texel = std::array<std::uint8_t, 4>;
    // The format flag declares colours as already multiplied by alpha. It matters only for the
    // last texel, since the other three are opaque.
    auto texture = makeTexture ({ Texel { 128, 128, 128, 255 }, Texel { 255, 0, 0, 255 }, Texel { 0, 255, 0, 255 }, Texel { 64, 64, 64, 128 } }, graphics::PixelFormat::premultipliedAlpha);
    // Dividing the stored colour by its alpha undoes the premultiplication: (64/255) / (128/255) =
    // 0.5.
    const double grey = 128.0 / 255.0, quarter = 64.0 / 255.0, decoded = quarter / grey;
    for (const auto& t : targets)
    {
        // A new leaf for each target, so the flags changed further down begin at their defaults
        // again.
        vimor::Sampler2dTexture leaf;
        leaf.setPixelBuffer (texture.get());
        // llvmpipe's anisotropic filter blends neighbours when no derivatives are known.
        leaf.sampler.samplingParameters.anisotropy.setValue (1);
        // About 0.22, far enough from the raw grey of 0.50 that a missing gamma conversion cannot
        // pass.
        const double linear = std::pow (grey, 2.2);
        // Pixel (0, 1) is the upper left one, at (0.25, 0.25). That is the centre of the first
        // texel, so filtering mixes in no neighbour.
        expectNear (render (leaf, t.type, 0, 1), { linear, linear, linear, 1 }, t, "gamma 2.2 in a pass of gamma 1");
        // Stays set for the remaining checks, which therefore compare the stored values without a
        // gamma conversion.
        leaf.ignoreGamma.setValue (true);
        expectNear (render (leaf, t.type, 0, 1), { grey, grey, grey, 1 }, t, "ignoreGamma");
        // Pixel (1, 0) is the lower right one. Its colour is divided by alpha, while alpha itself
        // is returned as stored.
        expectNear (render (leaf, t.type, 1, 0), { decoded, decoded, decoded, grey }, t, "premultiplied");
        expectNear (render (leaf, t.type, 1, 1), { 1, 0, 0, 1 }, t, "top to bottom");
        leaf.bottomToTop.setValue (true);
        // The same pixel that was red now shows the texel from the other row, because the flag
        // reverses the row order.
        expectNear (render (leaf, t.type, 1, 1), { decoded, decoded, decoded, grey }, t, "bottomToTop");
    }
}

TEST_F (TextureRenderWithGLTest, UVAndMaskNodesGiveTheirValues)
{
    for (const auto& t : targets)
    {
        vimor::UVTexture uv;
        // Red and green are the coordinates of the pixel's centre; blue and alpha are 1.
        expectNear (render (uv, t.type, 0, 0), { 0.25, 0.75, 1, 1 }, t, "uv");

        // Declared before masked and so destroyed after it: the node never points at a dead input.
        vimor::UniformTexture input, mask;
        input.color.setRGBA (1.0, 1.0, 1.0, 0.8);
        mask.color.setRGBA (0.25, 0.0, 0.0, 1.0);
        vimor::ApplyMaskTexture masked;
        masked.inputTexture.set (&input, true);
        masked.maskTexture.set (&mask, true);
        masked.opacity.setValue (1.0);
        // The mask's red scales alpha, 0.8 × 0.25 = 0.2, and the colour stays as it was.
        expectNear (render (masked, t.type, 0, 0), { 1, 1, 1, 0.2 }, t, "mask");

        // At opacity 0.5 under a mask of 1 the alpha grows to 0.8 × 1.5, which only a float target keeps.
        mask.color.setRGBA (1.0, 0.0, 0.0, 1.0);
        masked.opacity.setValue (0.5);
        // The 8-bit target clamps 1.2 to 1, so the expected alpha depends on the pixel type.
        expectNear (render (masked, t.type, 0, 0), { 1, 1, 1, t.type == graphics::PixelType::hdr16Bits ? 1.2 : 1.0 }, t, "mask at opacity 0.5");
    }
}

// Looks up points outside the unit square in a node that shows its own coordinates, so the result
// tells which position was actually read.
TEST_F (TextureRenderWithGLTest, WrapModesRemapOrReplaceLookupsOutsideTheUnitSquare)
{
    // Modes by side: 1 black, 2 white, 3 repeat, 4 mirroredRepeat, 5 edge.
    struct Case
    {
        // The modes of the two sides that the test points can cross; x below 0 is past the left
        // side and y below 0 past the top.
        int top, left;
        float x, y;
        std::array<double, 4> expected;
        const char* what;
    };
    // At x = -0.25, repeat adds 1 and reads 0.75, mirroring reads 0.25 and edge clamps to 0. Black
    // replaces the lookup altogether. In the last case both sides are crossed, and the white of
    // the left one wins over the top's repeat.
    const Case cases[] = { { 0, 3, -0.25f, 0.5f, { 0.75, 0.5, 1, 1 }, "repeat" },
                           { 0, 4, -0.25f, 0.5f, { 0.25, 0.5, 1, 1 }, "mirroredRepeat" },
                           { 0, 5, -0.25f, 0.5f, { 0.0, 0.5, 1, 1 }, "edge" },
                           { 0, 1, -0.25f, 0.5f, { 0, 0, 0, 1 }, "black" },
                           { 3, 2, -0.5f, -0.5f, { 1, 1, 1, 1 }, "top repeat, left white" } };
    vimor::UVTexture uv;
    TestAtTexture probe;
    // Selects computeWithWrapModes in the shader; otherwise the modes would have no effect.
    probe.wrapped.setValue (true);
    for (const auto& t : targets)
        for (const auto& c : cases)
        {
            probe.at (uv, c.x, c.y);
            // Top goes into the first component and left into the third; the other two stay 0
            // because no case crosses their sides.
            probe.wrapModes.setValue (c.top, 0, c.left, 0, false);
            expectNear (render (probe, t.type, 0, 0), c.expected, t, c.what);
        }
}

TEST_F (TextureRenderWithGLTest, AnExtractedNodeFollowsTheCornersOfItsBilinearTransform)
{
    vimor::UVTexture uv;
    auto* quad = new vimor::Bilerp2dTransform (glm::vec2 (0, 0), glm::vec2 (1, 0), glm::vec2 (1, 1), glm::vec2 (0, 1));
    // Takes the test's own reference, given back at the end, so that the transform survives
    // whatever the nodes release.
    quad->addReference();
    // Each call of getShaderObject in this test is matched by one releaseReference, here the one
    // after the corners are moved.
    auto* shader = quad->getShaderObject();
    vimor::ExtractedTexture extracted;
    extracted.texture.set (&uv, true);
    extracted.transform.set (shader, true);
    for (const auto& t : targets)
        expectNear (render (extracted, t.type, 0, 0), { 0.25, 0.75, 1, 1 }, t, "unit square");

    // The quadrilateral doubled: the output point (0.25, 0.75) comes from the source's (0.125, 0.375).
    quad->setCorners (glm::vec2 (0, 0), glm::vec2 (2, 0), glm::vec2 (2, 2), glm::vec2 (0, 2));
    shader->releaseReference();
    // The result is not set into extracted again, so the new corners have to reach the shader
    // object that the node already holds.
    shader = quad->getShaderObject();
    for (const auto& t : targets)
        expectNear (render (extracted, t.type, 0, 0), { 0.125, 0.375, 1, 1 }, t, "moved corners");

    // The node lets go of the shader object before the test gives up its own references to it and
    // to the transform.
    extracted.transform.set (nullptr, false);
    shader->releaseReference();
    quad->releaseReference();
}

TEST_F (TextureRenderWithGLTest, TheCommonIncludesComputeThePublishedValues)
{
    struct Case
    {
        int probe;
        std::array<double, 4> expected;
        const char* what;
    };
    // Worked values: pure red is hue 0, saturation 1, lightness 0.5. The identity quaternion (0,
    // 0, 0, 1) maps to (0.5, 0.5, 0.5, 1), and the half turn (0, -1, 0, 0) to (0.5, 0, 0.5, 0.5).
    // Mirrored repeat takes 2.5 to 0.5 and 1.25 to 0.75. The point (0.5, 0.3) lies 0.2/√2 from the
    // diagonal. In the last two cases evenly spaced control points make a straight line, with the
    // foot at half its length and the point 0.4 away.
    const Case cases[] = { { 0, { 1, 1, 0, 1 }, "floatConstruct (0) is 0, (0xFFFFFFFF) is 1 - 2^-23" },
                           { 1, { 0, 1, 0.5, 1 }, "rgb2hsl" },
                           { 2, { 1, 0, 0, 1 }, "hsl2rgb" },
                           { 3, { 0.5, 0.5, 0.5, 1 }, "rotation to the same vector" },
                           { 4, { 0.5, 0, 0.5, 0.5 }, "half turn about -y" },
                           { 5, { 0.5, 0.75, 0, 1 }, "applyWrapMode mirrored repeat" },
                           { 6, { 0, 0.2 / std::sqrt (2.0), 0, 1 }, "straight cubic, uneven control points" },
                           { 7, { 0.4, 0.5, 0, 1 }, "cubic without cubic term: the segment distance and foot" },
                           { 8, { 0.4, 0.5, 0, 1 }, "quadratic without quadratic term: the segment distance and foot" } };
    TestIncludeTexture probe;
    for (const auto& t : targets)
        for (const auto& c : cases)
        {
            // One node serves the whole table; only the probe number changes between draws.
            probe.probe.setValue (c.probe, false);
            expectNear (render (probe, t.type, 0, 0), c.expected, t, c.what);
        }
}

TEST_F (TextureRenderWithGLTest, DepthMapsGiveNormalsDepthsAndPositions)
{
    using Texel = std::array<std::uint8_t, 4>;
    // The four texels are equal, so neither filtering nor the lookup position can change the depth
    // that is read.
    const auto flat = [this] (std::uint8_t depth) { return makeTexture ({ Texel { depth, 0, 0, 255 }, Texel { depth, 0, 0, 255 }, Texel { depth, 0, 0, 255 }, Texel { depth, 0, 0, 255 } }, 0); };
    // 128 is the nearest byte above one half, and 153/255 is exactly 0.6.
    auto half = flat (128), deeper = flat (153);
    for (const auto& t : targets)
    {
        TestDepthTexture probe;
        vimor::EmptyDepthMap empty;
        probe.depthMap.set (&empty, false);
        // The normal (0, 0, 1) maps to (0.5, 0.5, 1), and alpha is 1 because the map reports
        // itself empty.
        expectNear (render (probe, t.type, 0, 0), { 0.5, 0.5, 1.0, 1.0 }, t, "the empty map faces the viewer");

        // A stored depth of one half is normalised depth 0 (128/255 here); with the identity
        // inverse projection, (0.25, 0.5) at stored depth 0.6 lies at (0.25, 0.5, 0.2).
        vimor::Sampler2dDepthMap sampled;
        sampled.setPixelBuffer (half.get());
        probe.depthMap.set (&sampled, false);
        probe.position.setValue (0.25, 0.5, 1.0, false);
        probe.probe.setValue (1, false);
        // 128/255 is slightly more than one half, so the normalised depth is about 0.004 and not
        // 0.
        const double halfDepth = 2.0 * 128.0 / 255.0 - 1.0;
        // The position's z and the normalised depth are the same number here, but only the second
        // is mapped to 0..1, so blue is about 0.004 and alpha about 0.502.
        expectNear (render (probe, t.type, 0, 0), { 0.25, 0.5, halfDepth, halfDepth * 0.5 + 0.5 }, t, "stored depth one half");
        sampled.setPixelBuffer (deeper.get());
        // Stored depth 0.6 becomes 2 × 0.6 - 1 = 0.2 for z, and alpha maps that back to 0.6.
        expectNear (render (probe, t.type, 0, 0), { 0.25, 0.5, 0.2, 0.6 }, t, "position");

        // A flat depth map's normal is (0, 0, -1), the cross product of the down and right steps;
        // without a resolution it is (0, 0, 1).
        probe.probe.setValue (0, false);
        // The z of -1 maps to a blue of 0, and alpha is 0 because a sampled map is not empty.
        expectNear (render (probe, t.type, 0, 0), { 0.5, 0.5, 0.0, 0.0 }, t, "flat");
        vimor::Sampler2dDepthMap unsized;
        // Gives the buffer to the inner sampler instead of the map, which leaves the map without a
        // resolution for the steps between neighbouring texels.
        unsized.sampler.setPixelBuffer (deeper.get(), false);
        probe.depthMap.set (&unsized, false);
        expectNear (render (probe, t.type, 0, 0), { 0.5, 0.5, 1.0, 0.0 }, t, "no resolution");
        // The maps are declared after probe and so are destroyed before it; the pointer is cleared
        // while they still exist.
        probe.depthMap.set (nullptr, false);
    }
}

TEST_F (TextureRenderWithGLTest, BoxProjectionAimsFromTheBoxCentreAtWhereTheRayLeavesTheBox)
{
    // One-texel faces +x, -x, +y, -y, +z, -z of distinct colours.
    const std::array<std::uint8_t, 4> colours[6] = { { 255, 0, 0, 255 }, { 0, 255, 255, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 255, 255, 0, 255 }, { 255, 0, 255, 255 } };
    // These pointers do not own the faces; the fixture's images do, so the faces outlive the cube
    // map made from them.
    std::array<graphics::Color2dBuffer*, 6> faces {};
    for (size_t i = 0; i < 6; ++i)
    {
        // With a single texel per face, a lookup gives the pure colour of the face it hits,
        // wherever on the face that is.
        images.push_back (std::make_unique<graphics::OwnedColor2dBuffer> (opengltest::rgba8(), 1, 1));
        auto* bytes = static_cast<std::uint8_t*> (images.back()->lockForWriting());
        std::copy (colours[i].begin(), colours[i].end(), bytes);
        images.back()->unlockForWriting (bytes);
        faces[i] = images.back().get();
    }
    auto cubeMap = context->createColorPixelCubeMapBuffer (faces, false);
    // One component of the normalised (1, 1, 1), 1/√3, mapped to 0..1: about 0.789.
    const double diagonal = 0.5 + 0.5 / std::sqrt (3.0);
    for (const auto& t : targets)
    {
        vimor::SamplerCubeDirectionalMap map;
        map.setPixelBuffer (cubeMap.get());
        TestDirectionalTexture probe;
        probe.directionalMap.set (&map, false);
        // Sets up one lookup and checks it. Which is the probe: 0 compares the projected
        // direction, 1 the colour read from the cube map.
        const auto project = [&] (glm::vec3 world, glm::vec3 direction, int which, std::array<double, 4> expected, const char* what) {
            probe.worldPosition.setValue (world, false);
            probe.direction.setValue (direction, false);
            probe.probe.setValue (which, false);
            expectNear (render (probe, t.type, 0, 0), expected, t, what);
        };
        // The unit vector (0.6, 0, 0.8) maps to (0.8, 0.5, 0.9). The world position is off centre,
        // so a projection applied by mistake would show.
        project (glm::vec3 (0.25f), glm::vec3 (0.6f, 0.0f, 0.8f), 0, { 0.8, 0.5, 0.9, 1.0 }, "off: the direction unchanged");
        // A unit box at the origin: from its centre or from (0.25, 0.25, 0.25), (1, 1, 1) leaves
        // at the corner (0.5, 0.5, 0.5).
        map.boxProjection.setValue (true);
        project (glm::vec3 (0.0f), glm::vec3 (1.0f), 0, { diagonal, diagonal, diagonal, 1.0 }, "from the centre");
        // The start lies on the box's diagonal, so the ray leaves at the same corner as from the
        // centre and the result is equal.
        project (glm::vec3 (0.25f), glm::vec3 (1.0f), 0, { diagonal, diagonal, diagonal, 1.0 }, "from inside");
        // Bottom to top, +y reads the -y face.
        map.gamma.setValue (1.0);
        map.bottomToTop.setValue (true);
        // Blue is the fourth face, -y. With the flag off, the next lookup in the same direction
        // gives the green of +y.
        project (glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f), 1, { 0, 0, 1, 1 }, "bottomToTop");
        map.bottomToTop.setValue (false);
        project (glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f), 1, { 0, 1, 0, 1 }, "top to bottom");
        probe.directionalMap.set (nullptr, false);
    }
}

/** The split-sum GGX integral on the CPU, from the published formulas: Hammersley points, GGX
    importance sampling of the half vector, Smith's geometry term with k = roughness² / 2. */
std::array<double, 2> integrateBrdf (double NdotV, double roughness)
{
    // Places the view vector in the xz plane, at (√(1 - NdotV²), 0, NdotV). NdotV must be above 0
    // and at most 1, since the visibility below divides by it.
    const double Vx = std::sqrt (1.0 - NdotV * NdotV), Vz = NdotV;
    double A = 0.0, B = 0.0;
    const unsigned count = 1024;
    for (unsigned i = 0; i < count; ++i)
    {
        // Reverses the 32 bits by swapping halves, then bits, pairs, nibbles and bytes. Reversed,
        // index 1 becomes 0x80000000, index 2 becomes 0x40000000 and index 3 becomes 0xC0000000.
        unsigned bits = i;
        bits = (bits << 16u) | (bits >> 16u);
        bits = ((bits & 0x55555555u) << 1u) | ((bits & 0xAAAAAAAAu) >> 1u);
        bits = ((bits & 0x33333333u) << 2u) | ((bits & 0xCCCCCCCCu) >> 2u);
        bits = ((bits & 0x0F0F0F0Fu) << 4u) | ((bits & 0xF0F0F0F0u) >> 4u);
        bits = ((bits & 0x00FF00FFu) << 8u) | ((bits & 0xFF00FF00u) >> 8u);
        // The first coordinate steps evenly through 0..1; the second scales the reversed bits by
        // 2^-32, so indices 1, 2 and 3 give 0.5, 0.25 and 0.75. It stays below 1, which keeps
        // cosTheta, and with it NdotH, above 0.
        const double xi1 = (double) i / count, xi2 = bits * 2.3283064365386963e-10;
        const double a = roughness * roughness;
        const double phi = 2.0 * M_PI * xi1;
        // Low roughness crowds the half vectors around the normal. At roughness 1 this is simply
        // √(1 - xi2).
        const double cosTheta = std::sqrt ((1.0 - xi2) / (1.0 + (a * a - 1.0) * xi2));
        const double sinTheta = std::sqrt (1.0 - cosTheta * cosTheta);
        // With N = (0, 0, 1) the tangent frame is the identity.
        const double Hx = std::cos (phi) * sinTheta, Hy = std::sin (phi) * sinTheta, Hz = cosTheta;
        // There is no y term because the view vector's y is 0.
        const double VdotHraw = Vx * Hx + Vz * Hz;
        // Reflects the view vector about the half vector, L = 2 (V·H) H - V.
        const double Lx = 2.0 * VdotHraw * Hx - Vx, Ly = 2.0 * VdotHraw * Hy, Lz = 2.0 * VdotHraw * Hz - Vz;
        const double NdotL = std::max (Lz / std::sqrt (Lx * Lx + Ly * Ly + Lz * Lz), 0.0), NdotH = std::max (Hz, 0.0), VdotH = std::max (VdotHraw, 0.0);
        // Light directions below the surface add nothing, yet they still count in the final
        // division by the number of samples.
        if (NdotL > 0.0)
        {
            const double k = roughness * roughness / 2.0;
            const auto schlick = [k] (double x) { return x / (x * (1.0 - k) + k); };
            // The GGX distribution itself does not appear: it cancels against the density with
            // which the half vectors were drawn, leaving the geometry term times V·H / (N·H ×
            // N·V).
            const double visibility = schlick (std::max (NdotV, 0.0)) * schlick (NdotL) * VdotH / (NdotH * NdotV);
            // Schlick's Fresnel term is F0 (1 - Fc) + Fc. Splitting the sum this way makes A the
            // factor of F0 and B the part added to it, independent of the material.
            const double Fc = std::pow (1.0 - VdotH, 5.0);
            A += (1.0 - Fc) * visibility;
            B += Fc * visibility;
        }
    }
    return { A / count, B / count };
}

TEST_F (TextureRenderWithGLTest, TheBrdfMapAgreesWithTheSplitSumIntegral)
{
    vimor::BRDFIntegrationMapTexture brdf;
    TestAtTexture probe;
    // Points stay clear of x = 0, where the reference integral would divide by zero.
    const glm::vec2 points[] = { { 0.1f, 0.1f }, { 0.3f, 0.2f }, { 0.5f, 0.5f }, { 0.7f, 0.3f }, { 0.9f, 0.8f }, { 0.2f, 0.9f }, { 0.6f, 0.7f }, { 0.95f, 0.95f } };
    for (const auto& t : targets)
    {
        for (auto p : points)
        {
            probe.at (brdf, p.x, p.y);
            // The node's y runs against roughness: y = 0.8 stands for roughness 0.2.
            const auto expected = integrateBrdf (p.x, 1.0 - p.y);
            const auto pixel = render (probe, t.type, 0, 0);
            // Uses 0.01 instead of the target's tolerance, since two numerical integrals are
            // compared and not a stored exact value.
            EXPECT_NEAR (pixel[0], expected[0], 0.01) << p.x << ", " << p.y << " on " << t.name;
            EXPECT_NEAR (pixel[1], expected[1], 0.01) << p.x << ", " << p.y << " on " << t.name;
        }
        // Smooth and facing: about (1, 0).
        probe.at (brdf, 0.999f, 0.999f);
        const auto corner = render (probe, t.type, 0, 0);
        // With little roughness and a view along the normal almost nothing is lost, so the factor
        // nears 1 and the added part nears 0.
        EXPECT_GT (corner[0], 0.94f) << t.name;
        EXPECT_LT (corner[1], 0.04f) << t.name;
    }
}

TEST_F (TextureRenderWithGLTest, TheStandardResourcesBrdfMapHoldsTheSplitSumIntegral)
{
    // The 512 × 512 map of the standard resources, read back through its published texture. Its
    // rows are stored as GL wrote them, top to bottom read as bottom to top: the map is the usual
    // lookup table, read at (N·V, roughness).
    auto& standard = *resources.resources;
    // The fixture constructs the resources without a context; only this call gives them one.
    standard.initialize (*context);
    auto* map = standard.getBrdfIntegrationMap();
    ASSERT_NE (map, nullptr);
    TestAtTexture probe;
    for (auto p : { glm::vec2 (0.1f, 0.1f), glm::vec2 (0.5f, 0.5f), glm::vec2 (0.9f, 0.8f), glm::vec2 (0.2f, 0.9f) })
    {
        probe.at (*map, p.x, p.y);
        // Roughness is p.y itself here, not 1 - p.y as for the node in the test above.
        const auto expected = integrateBrdf (p.x, p.y);
        // Only the float target is used: the map's content is in question here, not the storage of
        // the result.
        const auto pixel = render (probe, graphics::PixelType::hdr16Bits, 0, 0);
        EXPECT_NEAR (pixel[0], expected[0], 0.01) << p.x << ", " << p.y;
        EXPECT_NEAR (pixel[1], expected[1], 0.01) << p.x << ", " << p.y;
        EXPECT_NEAR (pixel[3], 1.0, 1e-3);
    }
    // Frees the GPU objects while the context is still there, before TearDown removes it. The map
    // pointer must not be drawn with after this.
    standard.releaseGpuResources (*context);
}

TEST_F (TextureRenderWithGLTest, EveryConcreteNodeClassOfTheTextureComponentDrawsThroughTheBackEnd)
{
    // Made by class with its defaults, each texture input given a uniform node, each transform a
    // homogeneous one and each sampler an image: every class's source is composed, compiled and
    // linked on Mesa without a reported error.
    using Texel = std::array<std::uint8_t, 4>;
    auto image = makeTexture ({ Texel { 255, 0, 0, 255 }, Texel { 0, 255, 0, 255 }, Texel { 0, 0, 255, 255 }, Texel { 255, 255, 255, 255 } }, 0);
    auto& gl = functions->gl;
    GLuint rectangleName = 0;
    // The rectangle texture is made with plain GL calls and wrapped afterwards, so its name
    // remains the test's to delete.
    gl.genTextures (1, &rectangleName);
    gl.bindTexture (GL_TEXTURE_RECTANGLE, rectangleName);
    // Zero-initialised; the draws only have to succeed, and no pixel values are compared.
    const Texel texels[4] {};
    gl.texImage2D (GL_TEXTURE_RECTANGLE, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    gl.bindTexture (GL_TEXTURE_RECTANGLE, 0);
    // Has to describe the storage allocated above, 8-bit RGBA without flags.
    const graphics::PixelFormat rgba8 (graphics::PixelColorSpace::rgba, 0, graphics::PixelSubSampling::none, qel::BufferComponentType::uint8, graphics::PixelCompression::none);
    auto rectangle = context->createReferencePixelRectangleBuffer (rectangleName, "rectangle", rgba8, 2, 2);
    ASSERT_NE (rectangle, nullptr);
    vimor::UniformTexture input;
    auto* transform = new vimor::Homogeneous2dTransform();
    // The test's own reference keeps the transform alive through the loop, in which the nodes get
    // its shader object only by weak pointer.
    transform->addReference();
    auto* transformShader = transform->getShaderObject();

    std::vector<qel::Class*> classes;
    // Collects from the registered library instead of a fixed list, so a newly added node class is
    // drawn without changing the loop.
    qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/Graphics/Texture")->collectClasses (qel::classOf<vimor::Texture>(), false, classes);
    juce::StringArray drawn;
    for (auto* cls : classes)
    {
        if (cls->isAbstract())
            continue;
        vimortest::Held node (cls->createObject (nullptr));
        auto* texture = dynamic_cast<vimor::Texture*> (node.object);
        ASSERT_NE (texture, nullptr) << cls->getName();
        // Goes by the declared pointer type: a Texture pointer gets the uniform input, and
        // whatever other weak pointer there is gets the transform's shader object. A node class
        // with a third kind of pointer would need a branch of its own.
        for (int i = 0; i < texture->getNumVariables(); ++i)
            if (auto* pointer = dynamic_cast<qel::ObjectWeakPointer*> (texture->getVariable (i)))
                pointer->set (pointer->getClassName() == "WeakPointer(Texture)" ? static_cast<qel::Object*> (&input) : transformShader, false);
        // Samplers have no image by default, so the two sampler kinds are given a buffer of the
        // matching texture target.
        if (auto* sampler = dynamic_cast<vimor::Sampler2dTexture*> (texture))
            sampler->setPixelBuffer (image.get());
        if (auto* sampler = dynamic_cast<vimor::SamplerRectangleTexture*> (texture))
            sampler->setPixelBuffer (rectangle.get());
        // The checks inside render do not know the class, so the trace adds its name to their
        // failure messages.
        SCOPED_TRACE (cls->getName().toStdString());
        render (*texture, graphics::PixelType::clamped8Bits, 0, 0);
        // Drops the renderer while the node it has just drawn still exists; the node goes at the
        // end of this pass through the loop.
        target.reset();
        drawn.add (cls->getName());
    }
    // Guards against a class being skipped unnoticed. A new concrete texture class has to be
    // entered here in its registration order.
    EXPECT_EQ (drawn.joinIntoString (" "), "HelpersTexture UniformTexture Sampler2dTexture SamplerRectangleTexture ModifyPositionTexture HelpersTextureWithOpacity "
                                           "ApplyMaskTexture UVTexture ApplyUVMapTexture ExtractedTexture BRDFIntegrationMapTexture");
    // The wrapper is released before the GL name it refers to is deleted.
    rectangle.reset();
    gl.deleteTextures (1, &rectangleName);
    // Gives back the two references in the reverse order of taking them, the shader object before
    // the transform it came from.
    transformShader->releaseReference();
    transform->releaseReference();
}
} // namespace textureRenderWithGLTest
