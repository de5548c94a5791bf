// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The area clipping modifier and the pixelized texture on Mesa, drawn through the renderer.
#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "../ProjectTestSupport.h"

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentAreaTargetFragmentModifier.h"
#include "Libraries/VimorSDK/Project/Pipeline/PixelizedTexture.h"

#include <set>

namespace pipelineShadersGLTest
{
/** The texture coordinate as red and green. */
class TestCoordinateTexture : public vimor::Texture
{
    QEL_OBJECT (TestCoordinateTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Attaches the shader text to the class, so every instance shares it. The struct in it
        // bears the class's name. Column 2 of the matrix holds the homogeneous position, and
        // dividing by its z gives plain x and y even under a projective map.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"Texture.kglsl\"\n"
                                                                                               "struct TestCoordinateTexture : Texture\n{\n"
                                                                                               "    vec4 compute (mat3 coordinates)\n    {\n"
                                                                                               "        return vec4 (coordinates[2].xy / coordinates[2].z, 0.0, 1.0);\n"
                                                                                               "    }\n};\n")));
    }
    TestCoordinateTexture() : Texture (staticMetaClass) {}
};

class CoordinateTextureLibrary : public qel::Library
{
public:
    CoordinateTextureLibrary() { qel::declareClass<TestCoordinateTexture> (*this, "TestCoordinateTexture", "Texture"); }
    juce::String getName() const override { return "PipelineShaderTests"; }
};

class PipelineShadersGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // A static function of the same name hides the inherited one, so the OpenGL set-up has to
        // be called explicitly. The project library then follows, before the test texture that is
        // registered on top.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        projecttest::ensureProjectLibrary();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("PipelineShaderTests") == nullptr)
        {
            auto* library = new CoordinateTextureLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // Goes before the project library, in the reverse of the set-up order.
        qel::getTopLevelLibrary().removeChildLibrary ("PipelineShaderTests");
        projecttest::unloadProjectLibrary();
    }

    /** Draws opaque white over a cleared 4×4 straight RGBA8 target through modifier; the pixel at (1, 1). */
    std::array<std::uint8_t, 4> drawWith (vimor::FragmentModifier& modifier)
    {
        auto& renderer = beginTarget (false);
        // Keeps the number of modifiers actually pushed, because the pop below needs the same
        // count to leave the stack as it was.
        const int pushed = renderer.pushFragmentModifiers ({ &modifier }, nullptr);
        EXPECT_EQ (pushed, 1);
        // If the shader cannot be set nothing is drawn and the pixel stays cleared, yet the pop,
        // the read and finishRender still run.
        if (renderer.setUniformColorShader ({ 1, 1, 1, 1 }, nullptr))
        {
            renderer.renderUnitQuad();
            renderer.endFragmentColorShader();
        }
        renderer.popFragmentModifiers (pushed);
        // Read while the target is still open; finishRender closes it afterwards.
        const auto pixel = readPixel (1, 1);
        target->finishRender (1);
        return pixel;
    }
};

using Pixel = std::array<std::uint8_t, 4>;

TEST_F (PipelineShadersGLTest, TheAreaClipKeepsTheSquareEdgeDiscardsBeyondItAndScalesAlphaByTheMask)
{
    vimor::UniformTexture mask;
    vimor::ContentAreaTargetFragmentModifier clip;
    // The mask is declared before the clip and so is destroyed after it; the pointer kept here
    // never outlives its texture.
    clip.maskTexture.set (&mask, false);
    struct Case
    {
        float px; // every window position maps to (px, 0.5)
        float maskValue;
        Pixel expected;
    };
    // Both edges, 0 and 1, belong to the area. The next two cases lie 0.000002 outside, a gap that
    // a float near 1 can still represent, so a looser comparison in the shader would show. A mask
    // of 0.25 gives alpha 0.25 * 255 = 63.75, stored as 64, while the colour stays 255 because the
    // target is not premultiplied.
    for (const auto& c : { Case { 1.0f, 1.0f, { 255, 255, 255, 255 } }, Case { 0.0f, 1.0f, { 255, 255, 255, 255 } },
                           Case { 1.000002f, 1.0f, { 0, 0, 0, 0 } }, Case { -0.000002f, 1.0f, { 0, 0, 0, 0 } },
                           Case { 0.5f, 0.25f, { 255, 255, 255, 64 } }, Case { 0.5f, 0.0f, { 0, 0, 0, 0 } } })
    {
        glm::mat4 m (0.0f);
        // Columns 0 and 1 stay zero, so the window's x and y drop out: m * (x, y, z, 1) is (px,
        // 0.5, z, 1). Each pixel thus tests the same point, and reading one is enough.
        m[2][2] = 1.0f;
        m[3] = glm::vec4 (c.px, 0.5f, 0, 1);
        clip.inverseWindowMatrix.setMatrix (m);
        // Only red carries the mask value, with green and blue at zero, so the expected alpha
        // holds only if the mask is read from red.
        mask.color.setRGBA (c.maskValue, 0, 0, 1);
        const auto pixel = drawWith (clip);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (pixel[i], c.expected[i], 1) << "p.x " << c.px << " mask " << c.maskValue << " channel " << i;
    }
}

TEST_F (PipelineShadersGLTest, AMagnifiedFourByFourPixelizationShowsSixteenFlatSquares)
{
    TestCoordinateTexture coordinates;
    vimor::PixelizedTexture pixelized;
    pixelized.texture.set (&coordinates, false);
    // The two sides are reached by variable name and come back as a general type, hence the cast
    // before an integer can be set.
    for (const char* side : { "width", "height" })
        dynamic_cast<qel::Integer*> (pixelized.resolution.getVariableByName (side))->setValue (4, false);
    for (bool edges : { false, true })
    {
        pixelized.displayPixelEdges.setValue (edges);
        // 32 pixels across 4 texels gives squares of 8 by 8 pixels, the 8 used in all the index
        // arithmetic below.
        auto& renderer = beginTarget (false, 32, 32);
        renderer.renderTexture (&pixelized, 1.0f);
        std::set<std::array<std::uint8_t, 4>> colours;
        int flat = 0, edgePixels = 0;
        for (int by = 0; by < 4; ++by)
            for (int bx = 0; bx < 4; ++bx)
            {
                // The inner 6 × 6 pixels of each 8 × 8 square.
                const auto centre = readPixel (bx * 8 + 3, by * 8 + 3);
                // Red depends on the column and green on the row, so 16 distinct colours appear
                // only if both axes are split into four. Red alone would give just 4.
                colours.insert (centre);
                bool same = true;
                for (int y = 1; y < 7; ++y)
                    for (int x = 1; x < 7; ++x)
                        same = same && readPixel (bx * 8 + x, by * 8 + y) == centre;
                flat += same ? 1 : 0;
                // Each square must show the coordinate at its middle: column 0 gives 0.125 * 255 =
                // 31.875 and column 3 gives 0.875 * 255 = 223.125, with 1 allowed for rounding.
                EXPECT_NEAR (centre[0], (bx + 0.5) / 4 * 255, 1) << bx << ", " << by;
                // The corner pixel lies outside the inner block compared above, so an edge drawn
                // there changes this count without disturbing the flat one.
                edgePixels += readPixel (bx * 8, by * 8) != centre ? 1 : 0;
            }
        target->finishRender (1);
        EXPECT_EQ (flat, 16) << "edges " << edges;
        EXPECT_EQ (colours.size(), 16u) << "edges " << edges;
        // At 8 screen pixels per pixel the edges show, faintly, only when asked for.
        EXPECT_EQ (edgePixels, edges ? 16 : 0);
    }
}

} // namespace pipelineShadersGLTest
