// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// ISF passes rendered on Mesa through the pass renderer and read back as
// RGBA32F: coordinates, targets read by later passes, persistent feedback, the
// output pass, the input image and DATE.
#include "IsfTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Plugins/Standard/2dLayers/Isf/IsfRenderer.h"

#include <ctime>

namespace isfRendererGLTest
{
using Pixels = std::vector<glm::vec4>;

class IsfRendererGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base class's one of the same name, so the base setup has
        // to be called explicitly.
        RendererGLTest::SetUpTestSuite();
        fileTestSupport::ensureFileClasses();
        _2dLayersTestSupport::ensure2dLayersLibrary();
    }

    void TearDown() override
    {
        // The order matters: the renderers are released and destroyed first, then the contents
        // they were set up with, and the base class is torn down last, so that its rendering
        // context is still there for release().
        for (auto& r : renderers)
            r->release();
        renderers.clear();
        contents.clear();
        RendererGLTest::TearDown();
    }

    /** A renderer set up for the parsed text, its output in RGBA32F. */
    vimor::IsfRenderer& make (const juce::String& text)
    {
        contents.push_back (isfTestSupport::newContent());
        juce::String message;
        // An EXPECT, because ASSERT macros cannot be used in a function that returns a reference.
        // After a failed parse the setup still goes on.
        EXPECT_TRUE (contents.back()->parse ("test.fs", text, {}, message))
            << message;
        // Held by unique_ptr so that a returned reference stays good when a test makes a second
        // renderer and the vector grows.
        renderers.push_back (std::make_unique<vimor::IsfRenderer>());
        auto& renderer = *renderers.back();
        renderer.quality.pixelType.setValue (graphics::PixelType::hdr32Bits);
        renderer.setup (context.get(), contents.back().get(), nullptr);
        return renderer;
    }

    /** Renders frame n at width × height and reads the frame buffer rendered
     * last, rows from the bottom. */
    Pixels render (vimor::IsfRenderer& renderer, int width, int height,
                   std::int64_t frame = 0, vimor::Texture* input = nullptr)
    {
        opengltest::ReportRecorder recorder;
        EXPECT_NE (renderer.render ({ (float) width, (float) height }, frame,
                                    graphics::GammaValue (1.0), input),
                   nullptr);
        // Leaving out the first letter matches both "Error" and "error".
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror"))
            << recorder.lines.joinIntoString ("\n");
        // Without a target or frame buffer the result is empty, so callers check for that before
        // they index into the pixels.
        auto* target = renderer.getLastRendered();
        if (target == nullptr || target->getFrameBuffer() == nullptr)
            return {};
        // The size comes from the target and not from the arguments, so a caller can notice a
        // target of the wrong size by the number of pixels.
        const auto [w, h] = target->getResolution();
        Pixels pixels ((size_t) (w * h));
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        // glReadPixels reads from the read frame buffer, so the buffer just bound for drawing is
        // bound for reading as well.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        // A vec4 is four floats, which is just what GL_RGBA with GL_FLOAT writes per pixel. Rows
        // of 16-byte pixels need no padding, so the vector is filled without gaps.
        functions->gl.readPixels (0, 0, w, h, GL_RGBA, GL_FLOAT, pixels.data());
        target->getFrameBuffer()->unbind();
        return pixels;
    }

    // Allows each channel to be off by 0.0001 and reports the first pixel beyond that, so a wrong
    // 4 × 4 image gives one failure and not sixteen.
    static void expectEverywhere (const Pixels& pixels, glm::vec4 expected,
                                  const char* what)
    {
        ASSERT_FALSE (pixels.empty()) << what;
        for (size_t i = 0; i < pixels.size(); ++i)
            if (glm::any (glm::greaterThan (glm::abs (pixels[i] - expected),
                                            glm::vec4 (1.0e-4f))))
            {
                ADD_FAILURE() << what << ": pixel " << i << " (" << pixels[i].x << ", "
                              << pixels[i].y << ", " << pixels[i].z << ", "
                              << pixels[i].w << ")";
                return;
            }
    }

    std::vector<isfTestSupport::ContentPointer> contents;
    std::vector<std::unique_ptr<vimor::IsfRenderer>> renderers;
};

TEST_F (IsfRendererGLTest, NormalisedCoordinatesRunUpAndMatchFragCoord)
{
    const char* bodies[] = {
        "gl_FragColor = vec4(isf_FragNormCoord, 0.0, 1.0);",
        "gl_FragColor = vec4(gl_FragCoord.xy / RENDERSIZE, 0.0, 1.0);"
    };
    for (auto* body : bodies)
    {
        auto& renderer =
            make (juce::String ("/*{ \"ISFVSN\": \"2.0\" }*/\nvoid main() { ") +
                  body + " }\n");
        EXPECT_TRUE (renderer.qualityEditable.getValue());
        // Width and height differ, so swapping the two would show. Coordinates are taken at pixel
        // centres: the bottom left pixel is (0.5 / 8, 0.5 / 6) = (0.0625, 0.083), and the top row
        // has y = 5.5 / 6 = 0.917.
        const int w = 8, h = 6;
        const auto pixels = render (renderer, w, h);
        ASSERT_EQ (pixels.size(), (size_t) (w * h)) << body;
        int failures = 0;
        // Rows start at the bottom, so y * w + x has y running upwards like the shader's
        // coordinate. After three failures the inner loop no longer runs, which keeps the output
        // short.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w && failures < 3; ++x)
            {
                const glm::vec4 expected ((x + 0.5f) / w, (y + 0.5f) / h, 0.0f, 1.0f);
                if (glm::any (glm::greaterThan (
                        glm::abs (pixels[(size_t) (y * w + x)] - expected),
                        glm::vec4 (1.0e-4f))))
                {
                    ADD_FAILURE() << body << ": pixel (" << x << ", " << y
                                  << ") from the bottom";
                    ++failures;
                }
            }
    }
}

TEST_F (IsfRendererGLTest,
        ALaterPassReadsThisFramesTargetAndTheFirstReadsBlack)
{
    // Pass 0 adds to a target that starts as opaque black, (0, 0, 0, 1), and leaves (0.25, 0.5,
    // 0.125, 1). Pass 1 reads that in the same frame and multiplies it by (2, 2, 2, 0.5), which
    // gives (0.5, 1, 0.25, 0.5).
    auto& renderer =
        make ("/*{ \"PASSES\": [ { \"TARGET\": \"bufferA\", \"FLOAT\": true }, { "
              "} ] }*/\n"
              "void main() {\n"
              "  if (PASSINDEX == 0) gl_FragColor = IMG_THIS_PIXEL(bufferA) + "
              "vec4(0.25, 0.5, 0.125, 0.0);\n"
              "  else gl_FragColor = IMG_THIS_PIXEL(bufferA) * vec4(2.0, 2.0, "
              "2.0, 0.5);\n"
              "}\n");
    EXPECT_TRUE (renderer.qualityEditable.getValue());
    EXPECT_EQ (renderer.outputPass.getChoiceList(),
               (std::vector<juce::String> { "bufferA", "" }));
    expectEverywhere (render (renderer, 4, 4), { 0.5f, 1.0f, 0.25f, 0.5f },
                      "pass 1 of pass 0 over black");
    // Had bufferA been kept from the frame before, pass 0 would reach (0.5, 1, 0.25, 1) and the
    // output would be (1, 2, 0.5, 0.5).
    expectEverywhere (render (renderer, 4, 4, 1), { 0.5f, 1.0f, 0.25f, 0.5f },
                      "not persistent: black again");

    // With bufferA chosen, the values are those pass 0 wrote, without the factors of pass 1.
    renderer.outputPass.setValue ("bufferA", true);
    expectEverywhere (render (renderer, 4, 4), { 0.25f, 0.5f, 0.125f, 1.0f },
                      "the output pass");
}

TEST_F (IsfRendererGLTest, APersistentAccumulatorAddsEveryFrame)
{
    // Each setting gets its own renderer, so nothing accumulated carries over. The shader adds
    // 1/64 to what it reads: a persistent target holds 5/64 after the fifth frame, while the other
    // starts from black and stays at 1/64. Sixty-fourths are exact in binary, so the sums do not
    // drift.
    for (const bool persistent : { true, false })
    {
        auto& renderer =
            make (juce::String ("/*{ \"PASSES\": [ { \"TARGET\": \"acc\", \"FLOAT\": "
                                "true, \"PERSISTENT\": ") +
                  (persistent ? "true" : "false") +
                  " } ] }*/\nvoid main() { gl_FragColor = "
                  "vec4(IMG_THIS_PIXEL(acc).rgb + vec3(1.0 / 64.0), 1.0); }\n");
        EXPECT_FALSE (renderer.qualityEditable.getValue())
            << "the last pass has a target";
        for (int n = 1; n <= 5; ++n)
        {
            const float expected = persistent ? (float) n / 64.0f : 1.0f / 64.0f;
            expectEverywhere (render (renderer, 4, 4, n - 1),
                              { expected, expected, expected, 1.0f },
                              persistent ? "persistent" : "PERSISTENT false");
        }
    }
    // make asks for 32-bit output both times, yet the red value of 2.0 survives only with FLOAT
    // true. The format of a named target therefore follows its pass and not the quality setting.
    for (const bool floatTarget : { true, false })
    {
        auto& renderer = make (
            juce::String ("/*{ \"PASSES\": [ { \"TARGET\": \"a\", \"FLOAT\": ") +
            (floatTarget ? "true" : "false") +
            " } ] }*/\nvoid main() { gl_FragColor = vec4(2.0, 0.5, 0.0, 1.0); }\n");
        const auto pixels = render (renderer, 4, 4);
        ASSERT_FALSE (pixels.empty());
        // The tolerance is wider than one 8-bit step, which is about 0.004.
        EXPECT_NEAR (pixels[0].x, floatTarget ? 2.0f : 1.0f, 1.0e-2f)
            << (floatTarget ? "a float target holds values above 1"
                            : "an 8-bit target clamps");
    }
}

TEST_F (IsfRendererGLTest, AModifierReadsItsInputImageAndDateFollowsTheClock)
{
    auto* input = static_cast<vimor::UniformTexture*> (
        qel::classOf<vimor::UniformTexture>()->createObject (nullptr));
    // The test holds its own reference until the input has been rendered and gives it up below;
    // this renderer is not used again after that.
    input->addReference();
    // The three colours differ, so swapped channels would show.
    input->color.setRGBA (0.2, 0.4, 0.6, 1.0);
    auto& renderer =
        make ("/*{ \"INPUTS\": [ { \"NAME\": \"inputImage\", \"TYPE\": \"image\" "
              "} ] }*/\n"
              "void main() { gl_FragColor = IMG_THIS_PIXEL(inputImage); }\n");
    expectEverywhere (render (renderer, 4, 4, 0, input), { 0.2f, 0.4f, 0.6f, 1.0f },
                      "the input");
    input->releaseReference();

    auto& date = make ("/*{ }*/\nvoid main() { gl_FragColor = vec4(DATE.x - "
                       "2000.0, DATE.y, DATE.z, 1.0); }\n");
    const auto pixels = render (date, 2, 2);
    // Only the date is compared, in local time. tm_year counts from 1900, so for 2030 it is 130
    // and both sides come to 30. tm_mon starts at 0 for January, and so does DATE.y.
    const auto now = std::time (nullptr);
    std::tm local {};
    localtime_r (&now, &local);
    ASSERT_FALSE (pixels.empty());
    EXPECT_NEAR (pixels[0].x, (float) (local.tm_year + 1900 - 2000), 1.0e-4f);
    EXPECT_NEAR (pixels[0].y, (float) local.tm_mon, 1.0e-4f) << "months from 0";
    EXPECT_NEAR (pixels[0].z, (float) local.tm_mday, 1.0e-4f);
}

} // namespace isfRendererGLTest
