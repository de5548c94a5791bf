// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The pixel locators and the stage display colorizer on Mesa, drawn through the renderer.
#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "StageTestSupport.h"

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Project/Stage/StageDisplayColorizer.h"
#include "Libraries/VimorSDK/Project/Stage/Surface3dMappingFragmentColorShader.h"

namespace stageShadersGLTest
{
/** Shows the world position its locator gives a fragment with colour (0.25, 0.5, 0.75) and
    coordinates whose third column is (0.5, 0.25, 0.5); blue when the fragment is not located. */
class TestLocatingColorizer : public vimor::StageDisplayColorizer
{
    QEL_OBJECT (TestLocatingColorizer, vimor::StageDisplayColorizer)

public:
    // The shader source is kept as state on the class, so every instance shares it. The struct
    // repeats the C++ class name and extends the struct of the included base. It overwrites a copy
    // of the attributes because the parameter is const, which makes the result independent of what
    // the quad supplies.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String (R"(
#include "StageDisplayColorizer.kglsl"
struct TestLocatingColorizer : StageDisplayColorizer
{
    vec4 compute (const in FragmentAttributes attributes)
    {
        FragmentAttributes a = attributes;
        a.color = vec4 (0.25, 0.5, 0.75, 1.0);
        a.coordinates = mat3 (vec3 (0.0), vec3 (0.0), vec3 (0.5, 0.25, 0.5));
        vec3 p = vec3 (0.0);
        if (getWorldPosition (a, p))
            return vec4 (p, 1.0);
        return vec4 (0.0, 0.0, 1.0, 1.0);
    }
};
)")));
    }
    TestLocatingColorizer() = default;
};

/** Places a pixel at its texture coordinates (z 0) while located is true. */
class TestUvLocator : public vimor::PixelLocator
{
    QEL_OBJECT (TestUvLocator, vimor::PixelLocator)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Only have3DPosition reads located. A z of 0 keeps the blue channel at 0 for a located
        // fragment, so it can't be confused with the blue that TestLocatingColorizer returns when
        // nothing is located.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String (R"(
#include "PixelLocator.kglsl"
struct TestUvLocator : PixelLocator
{
    bool located;
    bool have3DPosition (vec2 texCoords)
    {
        return located;
    }
    vec3 compute3DPosition (vec2 texCoords)
    {
        return vec3 (texCoords, 0.0);
    }
    ivec2 getNearestPixel (vec2 texCoords, out vec2 relativePosition)
    {
        relativePosition = vec2 (0.0);
        return ivec2 (0);
    }
};
)")));
    }
    // The declared name is the same as the bool member of the GLSL struct above; keep the two in
    // step when renaming.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestUvLocator::located, "Boolean", "located"); }
    TestUvLocator() : PixelLocator (staticMetaClass) { located.setParent (this); }

    qel::Boolean located;
};

/** A mapping that gives every fragment the coordinates (0.25, 0.75). */
class TestFixedMapping : public vimor::Mapping3d
{
    QEL_OBJECT (TestFixedMapping, vimor::Mapping3d)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Both routes to the coordinates agree: compute gives (0.25, 0.75) directly, and the third
        // column of generateCoordinates has a last component of 1, so dividing by it leaves (0.25,
        // 0.75) unchanged.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String (R"(
#include "Mapping3d.kglsl"
struct TestFixedMapping : Mapping3d
{
    vec3 compute (vec3 localPosition, mat3 coordinates)
    {
        return vec3 (0.25, 0.75, 0.0);
    }
    mat3 getUVConstantDir (vec3 localPosition)
    {
        return mat3 (1.0);
    }
    mat3 generateCoordinates (vec3 pos, vec3 dx, vec3 dy, mat4 matrix, mat3 coordinates)
    {
        return mat3 (vec3 (0.0), vec3 (0.0), vec3 (0.25, 0.75, 1.0));
    }
};
)")));
    }
    TestFixedMapping() = default;
};

// Registers the three shader kinds under the names by which the tests create them; the last
// argument of each declaration names the C++ base class.
class StageShaderTestLibrary : public qel::Library
{
public:
    StageShaderTestLibrary()
    {
        qel::declareClass<TestLocatingColorizer> (*this, "TestLocatingColorizer", "StageDisplayColorizer");
        qel::declareClass<TestUvLocator> (*this, "TestUvLocator", "PixelLocator");
        qel::declareClass<TestFixedMapping> (*this, "TestFixedMapping", "Mapping3d");
    }
    ~StageShaderTestLibrary() override
    {
        // The loop walks a local copy of the list, so removing classes doesn't disturb the
        // iteration.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "StageShaderTests"; }
};

class StageShadersGLTest : public renderertest::RendererGLTest
{
protected:
    // Hides the base suite's static function, so the GL context has to be set up by an explicit
    // call. The stage library comes next, because the test kinds name its classes as their bases.
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        stagetest::ensureStageLibrary();
        auto& top = qel::getTopLevelLibrary();
        // Looks the library up by the string getName returns, so a repeated call adds no second
        // copy.
        if (top.findChildLibrary ("StageShaderTests") == nullptr)
        {
            auto* library = new StageShaderTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    // Goes in the reverse order of the setup: the test kinds leave before the stage library that
    // holds their bases.
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("StageShaderTests");
        stagetest::unloadStageLibrary();
    }

    /** Draws the unit quad through colorizer with locator on a cleared 4×4 target; the pixel at (1, 1). */
    std::array<std::uint8_t, 4> drawWith (vimor::StageDisplayColorizer& colorizer, vimor::PixelLocator& locator, const glm::mat4& displayMatrix)
    {
        // The locator is passed with false because it still belongs to the caller.
        colorizer.pixelLocator.set (&locator, false);
        colorizer.displayMatrix.setMatrix (displayMatrix);
        auto& renderer = beginTarget (false);
        // The shader is ended only when it was accepted. A refusal is reported with ADD_FAILURE,
        // which doesn't return, since the fatal assertions need a void function; the pixel is then
        // still read and the target finished.
        if (renderer.setFragmentColorShader (&colorizer, nullptr))
        {
            renderer.renderUnitQuad();
            renderer.endFragmentColorShader();
        }
        else
            ADD_FAILURE() << "the colorizer was refused";
        // Read while the target is still being rendered to, before finishRender.
        const auto pixel = readPixel (1, 1);
        target->finishRender (1);
        return pixel;
    }
};

using Pixel = std::array<std::uint8_t, 4>;

TEST_F (StageShadersGLTest, AColourStoredLocatorPlacesEachFragmentAtItsColourWhateverTheMatrix)
{
    layer3dtest::Held<TestLocatingColorizer> colorizer ("TestLocatingColorizer");
    layer3dtest::Held<vimor::ColorStoredPixelLocator> locator ("ColorStoredPixelLocator");
    ASSERT_NE (colorizer.get(), nullptr);
    // The position equals the stored colour: 0.25, 0.5 and 0.75 times 255 round to 64, 128 and
    // 191. The 0.1 scale would shrink these values if the display matrix were applied.
    EXPECT_EQ (drawWith (*colorizer, *locator, glm::scale (glm::mat4 (1.0f), glm::vec3 (0.1f))), (Pixel { 64, 128, 191, 255 }));
}

TEST_F (StageShadersGLTest, ALocatorIsAskedForTheCoordinatesDividedByTheirHomogeneousFactor)
{
    layer3dtest::Held<TestLocatingColorizer> colorizer ("TestLocatingColorizer");
    layer3dtest::Held<TestUvLocator> locator ("TestUvLocator");
    locator->located.setValue (true);
    // The third column (0.5, 0.25, 0.5) divides to (1.0, 0.5), which the locator returns as (1.0,
    // 0.5, 0.0), hence 255, 128, 0. Undivided coordinates would give 128, 64, 0.
    EXPECT_EQ (drawWith (*colorizer, *locator, glm::mat4 (1.0f)), (Pixel { 255, 128, 0, 255 })) << "(0.5, 0.25) / 0.5";
    // The same two objects are drawn again, so the changed value has to reach the shader on a
    // second use.
    locator->located.setValue (false);
    EXPECT_EQ (drawWith (*colorizer, *locator, glm::mat4 (1.0f)), (Pixel { 0, 0, 255, 255 })) << "not located";
}

TEST_F (StageShadersGLTest, AMappedSurfaceShowsTheTextureAtTheMappingsCoordinatesTimesTheFragmentColour)
{
    layer3dtest::Held<vimor::Surface3dMappingFragmentColorShader> shader ("Surface3dMappingFragmentColorShader");
    layer3dtest::Held<TestFixedMapping> mapping ("TestFixedMapping");
    layer3dtest::Held<vimor::UniformTexture> texture ("UniformTexture");
    // Checked first because the next line dereferences the texture.
    ASSERT_NE (texture.get(), nullptr);
    texture->color.setRGBA (1.0, 0.5, 0.0, 1.0);
    shader->mapping.set (mapping.get(), false);
    shader->texture.set (texture.get(), false);
    auto& renderer = beginTarget (false);
    ASSERT_TRUE (renderer.setFragmentColorShader (shader.get(), nullptr));
    renderer.renderUnitQuad();
    renderer.endFragmentColorShader();
    // The texture colour (1.0, 0.5, 0.0) arrives unchanged as 255, 128, 0, which holds when the
    // fragment colour it is multiplied by is white.
    EXPECT_EQ (readPixel (1, 1), (Pixel { 255, 128, 0, 255 }));
    target->finishRender (1);
}

} // namespace stageShadersGLTest
