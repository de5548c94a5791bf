// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The environment light without GL: its place in the light component, its declared defaults,
// rasterizationResolution brought into 7..11 on load, the cube-face directions, its label, the
// shader it gives before preload, and the fuzz seeds loading as the objects they describe.
#include "../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/LayerBasedDirectionalMapGenerators.h"
#include "Plugins/Standard/3dLayers/Light/EnvironmentLight.h"

#include <glm/glm.hpp>

namespace environmentLightTest
{
using maskTestSupport3d::make;
using maskTestSupport3d::parse;

// Adds nothing to MaskSuite, so each test here runs with that suite's setup alone.
class EnvironmentLightTest : public maskTestSupport3d::MaskSuite
{
};

TEST_F (EnvironmentLightTest, TheLightComponentEndsWithTheEnvironmentClasses)
{
    // The library is looked up by its path, and a null result stops the test before its classes
    // are read.
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Light");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    // The exact count is asserted first, so that names[0] exists below. Registering or removing a
    // class in this component changes the number, and it must be updated here.
    ASSERT_EQ (names.size(), 28);
    EXPECT_EQ (names[0], "ReferenceLightShader");
    // Keeps what follows the VideoProjectorLightShader name, so the five classes must come last
    // and in this order. If that name were missing, the result would be an empty string and the
    // comparison would fail.
    EXPECT_EQ (names.joinIntoString (" ").fromFirstOccurrenceOf ("VideoProjectorLightShader ", false, false),
               "IrradianceMapTexture PreFilterSpecularEnvironmentMapTexture EnvironmentLightDebugTexture EnvironmentLightShader EnvironmentLight");
    // Base classes are compared by pointer, so the light must derive directly from the registered
    // StandardLight; a deeper ancestor would not match.
    EXPECT_EQ (qel::findClassByName ("EnvironmentLight")->getBaseClass(), qel::findClassByName ("StandardLight"));
    EXPECT_EQ (qel::findClassByName ("EnvironmentLightShader")->getBaseClass(), qel::findClassByName ("StandardLightShader"));
    for (const char* texture : { "IrradianceMapTexture", "PreFilterSpecularEnvironmentMapTexture", "EnvironmentLightDebugTexture" })
        EXPECT_EQ (qel::findClassByName (texture)->getBaseClass(), qel::findClassByName ("Texture")) << texture;
}

TEST_F (EnvironmentLightTest, TheDeclaredDefaultsAndTheHiddenPlacement)
{
    auto held = make ("EnvironmentLight");
    auto* light = held.as<vimor::EnvironmentLight>();
    ASSERT_NE (light, nullptr);
    EXPECT_FALSE (light->volumetric.enable.getValue());
    EXPECT_EQ (light->rasterizationResolution.getValue(), 8);
    EXPECT_TRUE (light->renderSkybox.getValue());
    EXPECT_FALSE (light->debugDisplay.getValue());
    EXPECT_DOUBLE_EQ (light->gamma.getRed(), 1.0);
    ASSERT_NE (light->map.get(), nullptr);
    EXPECT_EQ (light->map.get()->getClass()->getName(), "EquirectangularDirectionalMapGenerator");
    EXPECT_TRUE (light->areMapsOutOfDate());

    // isVariableVisible takes a declarator to report dependencies to. Only the returned answer
    // matters here, so this one discards them.
    struct Ignore : qel::VariableDependenciesDeclarator
    {
        void declareDependency (qel::Object*) override {}
    } declarator;
    EXPECT_FALSE (light->isVariableVisible (&light->placement, declarator));
    // The counterpart of the check above: a light that hid all its variables would pass the
    // placement check but fail here.
    EXPECT_TRUE (light->isVariableVisible (&light->map, declarator));
}

TEST_F (EnvironmentLightTest, RasterizationResolutionIsBroughtIntoSevenToElevenOnLoad)
{
    // Two values below the range, both of its ends, one inside and one above: -4 becomes 7, 9
    // stays 9 and 20 becomes 11.
    const std::pair<const char*, int> cases[] = { { "3", 7 }, { "-4", 7 }, { "7", 7 }, { "9", 9 }, { "11", 11 }, { "20", 11 } };
    for (const auto& [text, expected] : cases)
    {
        juce::String errors;
        // The void map leaves the exponent as the one setting of interest.
        auto held = parse ("'EnvironmentLight {rasterizationResolution = " + juce::String (text) + ", map = void}", errors);
        auto* light = held.as<vimor::EnvironmentLight>();
        ASSERT_NE (light, nullptr) << text << errors;
        // The stored property itself must hold the limited value, and the getter below must agree
        // with it; limiting only on reading would fail here.
        EXPECT_EQ (light->rasterizationResolution.getValue(), expected) << text;
        EXPECT_EQ (light->getResolutionExponent(), expected) << text;
    }
}

TEST_F (EnvironmentLightTest, EachCubeFaceLooksAlongItsAxisWithUAndVAsDrawn)
{
    // Face i sends (u, v, 1) to its centre direction plus u and v along two axes.
    struct Face
    {
        glm::vec3 centre, u, v;
    };
    // Faces in GL's order +X, −X, +Y, −Y, +Z, −Z. The u axis follows GL's s, while v runs against
    // GL's t. For face 2, (0, 1, 1) goes to (0, 1, 0) + (0, 0, −1) = (0, 1, −1).
    const Face faces[] = {
        { { 1, 0, 0 }, { 0, 0, -1 }, { 0, 1, 0 } },
        { { -1, 0, 0 }, { 0, 0, 1 }, { 0, 1, 0 } },
        { { 0, 1, 0 }, { 1, 0, 0 }, { 0, 0, -1 } },
        { { 0, -1, 0 }, { 1, 0, 0 }, { 0, 0, 1 } },
        { { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 } },
        { { 0, 0, -1 }, { -1, 0, 0 }, { 0, 1, 0 } },
    };
    for (int i = 0; i < 6; ++i)
    {
        const glm::mat3 m (vimor::EnvironmentLight::getCubeFaceMatrix (i));
        const auto& f = faces[i];
        // Multiplying by a unit vector picks out one column: the third is the centre, the first u
        // and the second v. Together the three checks fix the whole matrix, and by linearity the
        // direction of any (u, v, 1).
        EXPECT_LT (glm::distance (m * glm::vec3 (0, 0, 1), f.centre), 1e-6f) << i;
        EXPECT_LT (glm::distance (m * glm::vec3 (1, 0, 0), f.u), 1e-6f) << i;
        EXPECT_LT (glm::distance (m * glm::vec3 (0, 1, 0), f.v), 1e-6f) << i;
    }
}

TEST_F (EnvironmentLightTest, TheLabelNamesTheImageOfTheMap)
{
    juce::String errors;
    auto held = parse ("'EnvironmentLight {map = => 'EquirectangularDirectionalMapGenerator {generator = => 'ReferencedImageLayerGenerator {}}}", errors);
    auto* light = held.as<vimor::EnvironmentLight>();
    ASSERT_NE (light, nullptr) << errors;
    auto* generator = dynamic_cast<vimor::LayerBasedDirectionalMapGenerator*> (light->map.get());
    ASSERT_NE (generator, nullptr);
    // The label check below dereferences the inner layer generator, so a load that dropped it must
    // stop here.
    ASSERT_NE (generator->generator.get(), nullptr);
    EXPECT_EQ (light->getDefaultLabel(), "Environment Light " + generator->generator.get()->getFriendlyName());

    // A uniform map is no image: the renderables' default.
    errors.clear();
    auto uniform = parse ("'EnvironmentLight {map = => 'UniformDirectionalMapGenerator {}}", errors);
    ASSERT_NE (uniform.as<vimor::EnvironmentLight>(), nullptr) << errors;
    // The trailing space matters: a default label of just "Environment Light" would pass, and only
    // one with something appended is refused.
    EXPECT_FALSE (uniform.as<vimor::EnvironmentLight>()->getDefaultLabel().startsWith ("Environment Light ")) << uniform.as<vimor::EnvironmentLight>()->getDefaultLabel();
}

TEST_F (EnvironmentLightTest, BeforePreloadTheShaderHasNoCubesAndTheClampedSettings)
{
    juce::String errors;
    // Non-default values throughout, so that a setting not carried over to the shader shows up.
    // The exposureOffset of 3.0 is deliberately beyond what the shader is expected to receive.
    auto held = parse ("'EnvironmentLight {intensity = 0.5, rasterizationResolution = 9, exposureOffset = 3.0, exposure = 2.0, gamma = {red = 2.0, green = 2.0, blue = 2.0}, map = => 'UniformDirectionalMapGenerator {}}", errors);
    auto* light = held.as<vimor::EnvironmentLight>();
    ASSERT_NE (light, nullptr) << errors;
    auto* shader = dynamic_cast<vimor::EnvironmentLightShader*> (light->getLightShader());
    ASSERT_NE (shader, nullptr);
    // Empty samplers: bound without texture, so that surfaces still draw.
    for (auto* pointer : { &shader->diffuseEnvSampler, &shader->specularEnvSampler, &shader->brdfLUT })
    {
        // The sampler object must exist even though it holds no pixel buffer; a null target is a
        // failure, not another form of empty.
        auto* sampler = dynamic_cast<graphics::SamplerPixelBuffer*> (pointer->getStoredTarget());
        ASSERT_NE (sampler, nullptr);
        EXPECT_EQ (sampler->getPixelBuffer(), nullptr);
    }
    // The exponent less 3: 9 − 3 = 6.
    EXPECT_DOUBLE_EQ (shader->maxLod.getValue(), 6.0);
    EXPECT_DOUBLE_EQ (shader->intensity.getValue(), 0.5);
    EXPECT_DOUBLE_EQ (shader->exposure.exposure.getValue(), 2.0);
    // The 3.0 given above arrives as 1.0, while intensity, exposure and gamma pass through
    // unchanged.
    EXPECT_DOUBLE_EQ (shader->exposure.offset.getValue(), 1.0);
    EXPECT_DOUBLE_EQ (shader->exposure.gamma.getRed(), 2.0);
    // Checked after getLightShader, so asking for the shader must not mark the maps as computed.
    EXPECT_TRUE (light->areMapsOutOfDate()) << "nothing is computed before preload";
}

TEST_F (EnvironmentLightTest, TheFuzzSeedsOfRegisteredClassesLoadAsTheirObjects)
{
    // The seeds' class numbers, as the fuzz target lists its classes.
    const char* const classNames[] = { "EnvironmentLight", "EquirectangularDirectionalMapGenerator", "SphereDirectionalMapGenerator", "UniformDirectionalMapGenerator",
                                       "IrradianceMapTexture", "PreFilterSpecularEnvironmentMapTexture", "EnvironmentLightDebugTexture", "EnvironmentLightShader",
                                       "CubeDirectionalMapGenerator", "ReflectionProbeDirectionalMapGenerator", "ReflectionProbe", "ReferencedCubeMapLayerGenerator" };
    // Found beside this source file through __FILE__, so the source tree must be present where the
    // test runs.
    const auto folder = juce::File (__FILE__).getSiblingFile ("FuzzEnvironmentLightsSeeds");
    int loaded = 0;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false))
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        // Two header bytes, the form and a spare one, precede the text. The check also keeps the
        // length computed below from going negative; a text of zero length is still accepted.
        ASSERT_GE (bytes.getSize(), 2u) << file.getFileName();
        const auto form = (std::uint8_t) bytes[0];
        juce::String text = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()) + 2, (int) bytes.getSize() - 2);
        if ((form & 1) != 0)
        {
            // Bit 0 is the flag and the other bits are the class number, wrapped at the 12 names:
            // form 3 gives 1, the equirectangular generator, and form 25 gives 12 % 12 = 0,
            // EnvironmentLight. Reordering the names here or in the fuzz target would make the
            // same seed load as another class.
            const char* name = classNames[(size_t) (form >> 1) % std::size (classNames)];
            if (qel::findClassByName (name) == nullptr)
                continue; // a class of a component this build does not have
            // The seed holds only the body, so the class is put in front to make a whole object
            // text, as in 'EnvironmentLight {…}.
            text = "'" + juce::String (name) + " " + text;
        }
        juce::String errors;
        auto held = parse (text, errors);
        ASSERT_NE (held.object, nullptr) << file.getFileName() << errors;
        // Seeds of other classes need only load; the exponent's range concerns lights.
        if (auto* light = held.as<vimor::EnvironmentLight>())
        {
            EXPECT_GE (light->rasterizationResolution.getValue(), 7) << file.getFileName();
            EXPECT_LE (light->rasterizationResolution.getValue(), 11) << file.getFileName();
        }
        ++loaded;
    }
    // Keeps the test from passing on a missing or empty folder, where the loop never runs. Seeds
    // skipped for an unregistered class do not count towards the eight.
    EXPECT_GE (loaded, 8);
}

} // namespace environmentLightTest
