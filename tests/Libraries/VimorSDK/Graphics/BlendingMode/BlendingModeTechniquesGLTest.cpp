// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The technique bases on Mesa: the replace shader choice, native blending and the backdrop copies
// of shader techniques, counted at the GL backend.
#include "../Renderer/RendererTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingModeTechniques.h"

namespace blendingModeTechniquesGLTest
{
/** A shader technique with the default compute. */
class TestShaderTechnique : public vimor::ShaderBlendingModeTechnique
{
public:
    TestShaderTechnique() : ShaderBlendingModeTechnique (qel::findClassByName ("ShaderBlendingModeTechnique")) {}
};

/** Normal blending of premultiplied colour. */
class TestNativeTechnique : public vimor::NativeBlendingModeTechniqueWithShader<vimor::StraightBlendFragmentShader>
{
public:
    TestNativeTechnique() : NativeBlendingModeTechniqueWithShader (qel::findClassByName ("NativeBlendingModeTechnique")) {}
    void getNativeBlendFunction (graphics::BlendingEquation::Value&, graphics::BlendingEquation::Value&, graphics::BlendingFactor::Value& sourceColor,
                                 graphics::BlendingFactor::Value& destinationColor, graphics::BlendingFactor::Value&, graphics::BlendingFactor::Value&) override
    {
        sourceColor = graphics::BlendingFactor::one;
        destinationColor = graphics::BlendingFactor::zero;
    }
};

// The cast is unchecked, so a technique passed in must use a CustomBlendFragmentShader. The tests
// compare the returned address with the technique's own transparentTexture and backdropTexture to
// tell which one the shader samples.
qel::Object* backdropOf (vimor::ShaderBlendingModeTechnique& technique)
{
    return static_cast<vimor::CustomBlendFragmentShader*> (technique.getBlendFragmentShader())->previousTarget.get();
}

class BlendingModeTechniquesGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }

    // Height, layer type and pixel format are fixed, so two calls with equal arguments give frame
    // buffers with equal parameters, which the backdrop reuse test relies on. Each result is
    // recorded in made and destroyed in TearDown; a test must not destroy it itself.
    graphics::FrameBuffer* makeTarget (int width, graphics::RenderTargetType::Value type, bool premultiplied)
    {
        graphics::FrameBufferParameters parameters (width, 8, 1, false);
        parameters.addColorRenderTarget (type, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::clamped8Bits, premultiplied, true,
                                         graphics::CubeFace::positiveX);
        auto* frameBuffer = context->createResampledFrameBuffer (parameters, nullptr, "Target");
        made.push_back (frameBuffer);
        return frameBuffer;
    }

    void TearDown() override
    {
        // The frame buffers are destroyed through the context, so this has to run before the base
        // TearDown.
        for (auto* frameBuffer : made)
            context->destroyFrameBuffer (frameBuffer);
        opengltest::OpenGLContextTest::TearDown();
    }

    std::vector<graphics::FrameBuffer*> made;
};

TEST_F (BlendingModeTechniquesGLTest, ReplaceWritesPremultipliedColourExactlyWhereTheTargetStoresIt)
{
    vimor::ReplaceBlendingModeTechnique replace;
    struct Case
    {
        graphics::FrameBuffer* target;
        bool premultiplied;
    };
    // A null target means the window and counts as storing premultiplied colour. The last case is
    // flagged premultiplied too, yet an array target still gets the straight shader, so the flag
    // alone does not decide.
    for (const auto& c : { Case { nullptr, true }, Case { makeTarget (8, graphics::RenderTargetType::pixel2dBuffer, true), true },
                           Case { makeTarget (8, graphics::RenderTargetType::pixel2dBuffer, false), false },
                           Case { makeTarget (8, graphics::RenderTargetType::pixel2dBufferArray, true), false } })
    {
        replace.beginBlending (*context, c.target);
        // The shaders are compared by address. Both arms are cast to the common base because the
        // conditional operator needs one type for two different shader classes.
        EXPECT_EQ (replace.getBlendFragmentShader(), c.premultiplied ? static_cast<vimor::BlendFragmentShader*> (&replace.premultipliedShader)
                                                                     : static_cast<vimor::BlendFragmentShader*> (&replace.straightShader));
        EXPECT_FALSE (functions->gl.isEnabled (GL_BLEND));
        replace.endBlending (*context);
    }
}

TEST_F (BlendingModeTechniquesGLTest, NativeBlendingKeepsAlphaAsSourcePlusDestinationTimesOneMinusSource)
{
    auto* target = makeTarget (8, graphics::RenderTargetType::pixel2dBuffer, true);
    ASSERT_TRUE (target->bind());
    // Alpha 0.5 is the destination alpha of the sum checked at the end. The black colour adds
    // nothing to the red channel, which therefore shows the source alone.
    context->clearColor (0, 0, 0, 0.5f);
    TestNativeTechnique technique;
    technique.beginBlending (*context, target);
    EXPECT_TRUE (functions->gl.isEnabled (GL_BLEND));
    // One full-target draw of (0.25, 0.25, 0.25, 0.25) through the blend state.
    auto program = drawtest::makeProgram (*context, "#version 330\nin vec2 attribute0;\nvoid main() { gl_Position = vec4 (attribute0, 0.0, 1.0); }\n",
                                          "#version 330\nout vec4 color0;\nvoid main() { color0 = vec4 (0.25); }\n", { "attribute0" });
    ASSERT_NE (program->programId, 0u);
    functions->useProgram (program->programId);
    // A core profile context draws only with a vertex array object bound, so one is made even for
    // this single attribute.
    GLuint vao = 0, vbo = 0;
    // One oversized triangle with corners (-1, -1), (3, -1) and (-1, 3) covers the whole clip
    // square. The parts outside it are clipped, and no inner edge crosses the target.
    const float corners[] = { -1, -1, 3, -1, -1, 3 };
    functions->gl.genVertexArrays (1, &vao);
    functions->gl.bindVertexArray (vao);
    functions->gl.genBuffers (1, &vbo);
    functions->gl.bindBuffer (GL_ARRAY_BUFFER, vbo);
    functions->gl.bufferData (GL_ARRAY_BUFFER, sizeof (corners), corners, GL_STATIC_DRAW);
    functions->gl.enableVertexAttribArray (0);
    functions->gl.vertexAttribPointer (0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    functions->gl.drawArrays (GL_TRIANGLES, 0, 3);
    // The pixel is read while the target is still bound; after unbind the read would no longer
    // come from it.
    const auto pixel = readPixel (2, 2);
    functions->gl.deleteBuffers (1, &vbo);
    functions->gl.deleteVertexArrays (1, &vao);
    functions->useProgram (0);
    technique.endBlending (*context);
    context->disableBlending();
    target->unbind();
    // a + Da (1 - a) = 0.25 + 0.5 × 0.75
    EXPECT_NEAR (pixel[3], 0.625 * 255, 1.0);
    // One 8-bit step is allowed for rounding: 0.25 × 255 is 63.75 and 0.625 × 255 is 159.375,
    // neither of which a byte can hold exactly.
    EXPECT_NEAR (pixel[0], 0.25 * 255, 1.0);
}

TEST_F (BlendingModeTechniquesGLTest, ShaderTechniquesReuseOneBackdropCopyPerTargetParameters)
{
    TestShaderTechnique technique;
    // Before the first run there is no copy to sample, so the shader already points at the
    // transparent texture.
    EXPECT_EQ (backdropOf (technique), &technique.transparentTexture);

    // The counter must exist before the first beginBlending, since the copy is made there and
    // later checks use its running total.
    drawtest::Counted<&graphics::GLEntryPoints::blitFramebuffer> blits (functions->gl);
    auto* first = makeTarget (8, graphics::RenderTargetType::pixel2dBuffer, true);
    auto* same = makeTarget (8, graphics::RenderTargetType::pixel2dBuffer, true);
    auto* wider = makeTarget (16, graphics::RenderTargetType::pixel2dBuffer, true);

    technique.beginBlending (*context, first);
    auto* copy = technique.getBackdropCopy();
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (backdropOf (technique), &technique.backdropTexture);
    // The sampler has to read the copy's own colour buffer. Sampling the target while drawing into
    // it would be a feedback loop, which OpenGL leaves undefined.
    EXPECT_EQ (technique.backdropTexture.sampler.getPixelBuffer(), copy->getRenderTargetPixel2dBuffer (0));
    technique.endBlending (*context);
    EXPECT_EQ (blits.calls, 1);

    technique.beginBlending (*context, same);
    // An equal target keeps the same frame buffer object while the blit count still rises to 2:
    // the storage is reused, but its contents are refreshed for each run.
    EXPECT_EQ (technique.getBackdropCopy(), copy);
    technique.endBlending (*context);
    EXPECT_EQ (blits.calls, 2);

    technique.beginBlending (*context, wider);
    EXPECT_NE (technique.getBackdropCopy(), nullptr);
    // The width is checked rather than the pointer, because a newly made copy could land at the
    // address of a destroyed one.
    EXPECT_EQ (technique.getBackdropCopy()->getParameters().width.getValue(), 16);
    technique.endBlending (*context);

    // The window after a run into a target: transparent backdrop, no copy refreshed.
    const int before = blits.calls;
    technique.beginBlending (*context, nullptr);
    EXPECT_EQ (backdropOf (technique), &technique.transparentTexture);
    technique.endBlending (*context);
    EXPECT_EQ (blits.calls, before);

    // Releasing drops the copy but leaves the technique usable: the next run into a target makes a
    // new one.
    technique.releaseGpuResources (*context);
    EXPECT_EQ (technique.getBackdropCopy(), nullptr);
    technique.beginBlending (*context, first);
    EXPECT_NE (technique.getBackdropCopy(), nullptr);
    technique.endBlending (*context);
    // The release needs the context, so it is done here, before the technique goes out of scope
    // and TearDown ends the context.
    technique.releaseGpuResources (*context);
}

} // namespace blendingModeTechniquesGLTest
