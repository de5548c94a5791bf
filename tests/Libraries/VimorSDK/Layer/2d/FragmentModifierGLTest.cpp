// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Fragment modifiers on Mesa: quads drawn through the renderer with modifiers pushed, read back.
#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Layer2dTestSupport.h"
#include "Libraries/VimorSDK/Layer/2d/ColorFragmentModifier.h"
#include "Libraries/VimorSDK/Layer/2d/ColorModifier.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fragmentModifierGLTest
{
// The objects that make creates live as long as the fixture object, so a test may hold plain
// references to them and draw several times with changed values. The suite loads the GL context
// first and the layer classes after it.
class FragmentModifierGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        layer2dtest::ensureLayerLibrary();
    }
    static void TearDownTestSuite() { layer2dtest::unloadLayerLibrary(); }

    /** A counted instance of the named class, released with the test. */
    template <class T>
    T& make (const juce::String& className)
    {
        // The class pointer is used unchecked, so className must be registered; the generated
        // names with parentheses used below count as class names too.
        auto* object = qel::findClassByName (className)->createObject (nullptr);
        held.emplace_back (object);
        return *qel::dynamicCast<T> (object);
    }

    /** Draws colour over a cleared 4×4 straight RGBA8 target with modifier pushed; the pixel at (x, y). */
    std::array<std::uint8_t, 4> drawWith (vimor::FragmentModifier* modifier, const glm::vec4& colour, int x = 0, int y = 0)
    {
        auto& renderer = beginTarget (false);
        // A null modifier is skipped by the push, so pushed is 0 and the quad is drawn unmodified.
        // The dashed test uses this for its comparison.
        const int pushed = renderer.pushFragmentModifiers ({ modifier }, nullptr);
        // When the shader cannot be set nothing is drawn and the cleared pixel is returned, but
        // the modifiers are popped in either case.
        if (renderer.setUniformColorShader (colour, nullptr))
        {
            renderer.renderUnitQuad();
            renderer.endFragmentColorShader();
        }
        renderer.popFragmentModifiers (pushed);
        const auto pixel = readPixel (x, y);
        target->finishRender (1);
        return pixel;
    }

    std::vector<vimortest::Held> held;
};

using Pixel = std::array<std::uint8_t, 4>;

TEST_F (FragmentModifierGLTest, AnAlphaTestAtHalfDiscardsBelowAndKeepsTheThreshold)
{
    auto& test = make<vimor::AlphaTestFragmentModifier> ("AlphaTestFragmentModifier");
    test.threshold.setValue (0.5);
    // A discarded fragment leaves the cleared zeros. A kept one would show 255 in the colour
    // channels, as the target is straight and does not multiply by alpha.
    EXPECT_EQ (drawWith (&test, { 1, 1, 1, 0.49f }), (Pixel { 0, 0, 0, 0 }));
    // An alpha equal to the threshold passes: 0.5 * 255 = 127.5 is stored as 128.
    EXPECT_EQ (drawWith (&test, { 1, 1, 1, 0.5f })[3], 128);
    // With a threshold of 0 even a fully transparent fragment is written, so its white colour
    // appears beside an alpha of 0.
    test.threshold.setValue (0.0);
    EXPECT_EQ (drawWith (&test, { 1, 1, 1, 0.0f }), (Pixel { 255, 255, 255, 0 }));
}

TEST_F (FragmentModifierGLTest, TheHomogeneousClipKeepsTheUnitSquareEdgeAndDiscardsBeyondIt)
{
    // A modifier mapping every window position to p = (px, 0.5).
    const auto mapTo = [&] (float px) -> vimor::HomogeneousClipFragmentModifier* {
        auto& clip = make<vimor::HomogeneousClipFragmentModifier> ("HomogeneousClipFragmentModifier");
        // The first two columns stay zero, so the window x and y drop out. The last column alone
        // then gives x = px, y = 0.5 and w = 1, and dividing by w changes nothing.
        glm::mat4 m (0.0f); // the glm matrix times the position
        m[2][2] = 1.0f;
        m[3] = glm::vec4 (px, 0.5f, 0, 1);
        clip.inverseWindowMatrix.setMatrix (m);
        return &clip;
    };
    EXPECT_EQ (drawWith (mapTo (1.0f), { 1, 0, 0, 1 }), (Pixel { 255, 0, 0, 255 }));
    // The edge itself is kept, and so is a point 1e-6 below zero, while a point 2e-6 above one is
    // already discarded.
    EXPECT_EQ (drawWith (mapTo (1.000002f), { 1, 0, 0, 1 }), (Pixel { 0, 0, 0, 0 }));
    EXPECT_EQ (drawWith (mapTo (-1e-6f), { 1, 0, 0, 1 }), (Pixel { 255, 0, 0, 255 }));
    // The identity keeps the upper right quarter of the window square [-1, 1] only.
    auto* identity = mapTo (0.0f);
    // This replaces the constant matrix from mapTo. On the 4 × 4 target the centre of pixel 0 lies
    // at -0.75 in window coordinates, outside the unit square, and the centre of pixel 3 at 0.75,
    // inside it.
    identity->inverseWindowMatrix.setMatrix (glm::mat4 (1.0f));
    EXPECT_EQ (drawWith (identity, { 1, 0, 0, 1 }, 0, 0), (Pixel { 0, 0, 0, 0 }));
    EXPECT_EQ (drawWith (identity, { 1, 0, 0, 1 }, 3, 3), (Pixel { 255, 0, 0, 255 }));
}

TEST_F (FragmentModifierGLTest, TheDashedModifierDiscardsItsFirstCell)
{
    auto& dashed = make<vimor::DashedFragmentModifier> ("DashedFragmentModifier");
    EXPECT_EQ (drawWith (&dashed, { 1, 1, 1, 1 }, 0, 0), (Pixel { 0, 0, 0, 0 }));
    // The same pixel without the modifier is white, so the zeros above come from the discard and
    // not from a quad that misses the pixel.
    EXPECT_EQ (drawWith (nullptr, { 1, 1, 1, 1 }, 0, 0), (Pixel { 255, 255, 255, 255 }));
}

TEST_F (FragmentModifierGLTest, AColourFragmentModifierMixesTowardsItsColourModifierByIntensity)
{
    struct Case
    {
        const char* className;
        double exposure;
        double intensity;
        Pixel expected;
    };
    // The drawn colour 0.2, 0.4, 0.6 is 51, 102, 153 in bytes. Exposure -20 darkens it to black,
    // and the intensity mixes between the two: at 0.5 the result is 25.5, 51 and 76.5, stored as
    // 26, 51 and 77.
    for (const auto& c : { Case { "ColorFragmentModifier(ExposureColorModifier)", -20.0, 1.0, { 0, 0, 0, 255 } },
                           Case { "ColorFragmentModifier(ExposureColorModifier)", -20.0, 0.0, { 51, 102, 153, 255 } },
                           Case { "ExposureFragmentModifier", 0.0, 1.0, { 51, 102, 153, 255 } },
                           Case { "ExposureFragmentModifier", -20.0, 0.5, { 26, 51, 77, 255 } } })
    {
        auto& modifier = make<vimor::ColorFragmentModifier> (c.className);
        // Preloading hosts the shader. Without it getHostedShader (false) gives null for the
        // generated class, and the next lines would dereference that.
        modifier.preload();
        modifier.intensity.setValue (c.intensity);
        static_cast<vimor::ExposureColorModifier*> (modifier.getHostedShader (false))->exposure.setValue (c.exposure);
        const auto pixel = drawWith (&modifier, { 0.2f, 0.4f, 0.6f, 1.0f });
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (pixel[i], c.expected[i], 1) << c.className << " exposure " << c.exposure << " intensity " << c.intensity << " channel " << i;
    }
}

} // namespace fragmentModifierGLTest
