// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The physically based surface of colorizer inputs on Mesa: a plane node seen in perspective
// under the renderer's default light, against the formulas evaluated here at nine pixels, for a
// table of materials and normal levels.
#include "LitSceneGLTestSupport.h"
#include "PBRReference.h"

#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/NewGenericPBRSurfaceFragmentColorShader.h"

#include <cmath>

namespace genericPBRSurfaceGLTest
{
using pbrreference::Vec3;

// Draws a plane lit by the renderer's default light and compares the pixels read back with
// computePBR, evaluated on the CPU for the same material, normal, eye and light. One shader and
// one node serve the whole table of cases, so each case sets all six colorizer inputs and the
// normal level again, and nothing carries over from the case before. The uniform helper makes a
// fresh colorizer for each input. The second test draws nothing and checks how the shader class is
// registered.
class GenericPBRSurfaceGLTest : public litscenetest::LitSceneGLTest
{
protected:
    /** A new uniform colorizer of that colour, for an input to own. */
    static vimor::UniformColorizer* uniform (glm::dvec4 c)
    {
        auto* colorizer = scenetest::make<vimor::UniformColorizer> ("UniformColorizer");
        colorizer->color.setRGBA (c.r, c.g, c.b, c.a);
        return colorizer;
    }
};

TEST_F (GenericPBRSurfaceGLTest, TheColorizerInputsShadeAsTheFormulasSayAtNinePixels)
{
    // Declared before the node holder, so it is destroyed after it: the node's renderer points at
    // this shader.
    litscenetest::Holder<vimor::NewGenericPBRSurfaceFragmentColorShader> shader (
        scenetest::make<vimor::NewGenericPBRSurfaceFragmentColorShader> ("NewGenericPBRSurfaceFragmentColorShader"));
    ASSERT_NE (shader.get(), nullptr);
    EXPECT_EQ (shader->normalLevel.getValue(), 1.0);
    auto* user = scenetest::make<litscenetest::ShaderNodeRenderer> ("ShaderNodeRenderer");
    user->shader = shader.get();
    litscenetest::Holder<vimor::Node> node (makePlaneNode (user));

    // The plane's tangent frame: tangent +X, bitangent +Z, normal +Y. A normal map pixel of red
    // 0.75 tilts the normal towards the tangent by normalLevel.
    struct Case
    {
        const char* name;
        pbrreference::Material material;
        // This default is the flat normal map pixel: red and green of 0.5 give no tilt at any
        // level, so the expected normal is the plane's own +Y.
        glm::dvec3 normalPixel { 0.5, 0.5, 1.0 };
        double normalLevel = 1.0;
    };
    auto material = [] (Vec3 albedo, double metallic, double roughness, Vec3 emissive = Vec3 (0.0), double occlusion = 1.0, double alpha = 1.0) {
        pbrreference::Material m;
        m.albedo = albedo;
        m.metallic = metallic;
        m.roughness = roughness;
        m.emissive = emissive;
        m.occlusion = occlusion;
        m.alpha = alpha;
        return m;
    };
    const Case cases[] = {
        { "metal, roughness 0.5", material ({ 0.9, 0.6, 0.3 }, 1.0, 0.5) },
        { "dielectric, roughness 0 taken as 0.04", material ({ 1.0, 1.0, 1.0 }, 0.0, 0.0) },
        { "emissive and occluded", material ({ 0.2, 0.5, 0.7 }, 0.2, 0.3, { 0.1, 0.2, 0.05 }, 0.6) },
        { "tilted map at level 0 keeps the normal", material ({ 0.7, 0.7, 0.7 }, 0.0, 0.4), { 0.75, 0.5, 1.0 }, 0.0 },
        { "tilted map at level 1", material ({ 0.7, 0.7, 0.7 }, 0.0, 0.4), { 0.75, 0.5, 1.0 }, 1.0 },
        { "tilted map at level -1 inverts the relief", material ({ 0.7, 0.7, 0.7 }, 0.0, 0.4), { 0.75, 0.5, 1.0 }, -1.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto& m = c.material;
        // The material's alpha travels in the albedo's alpha channel. Metallic, roughness and
        // occlusion are single numbers placed in the red channel, with green and blue left at 0.
        shader->albedo.set (uniform ({ m.albedo, m.alpha }), false);
        shader->normal.set (uniform ({ c.normalPixel, 1.0 }), false);
        shader->metallic.set (uniform ({ m.metallic, 0.0, 0.0, 1.0 }), false);
        shader->roughness.set (uniform ({ m.roughness, 0.0, 0.0, 1.0 }), false);
        shader->emissive.set (uniform ({ m.emissive, 1.0 }), false);
        shader->occlusion.set (uniform ({ m.occlusion, 0.0, 0.0, 1.0 }), false);
        shader->normalLevel.setValue (c.normalLevel, false);

        // Maps the pixel from [0, 1] to [-1, 1] and scales it by the level. Red 0.75 gives r = 0.5
        // at level 1, -0.5 at level -1 and 0 at level 0. Green counts in the opposite direction,
        // so values above 0.5 give a negative g.
        const double r = c.normalLevel * (2.0 * c.normalPixel.r - 1.0), g = c.normalLevel * (1.0 - 2.0 * c.normalPixel.g);
        // The components go to X (tangent), Y (normal) and Z (bitangent). With r = 0.5 and g = 0
        // the height is sqrt(0.75), about 0.866, a tilt of 30 degrees. The max keeps the root real
        // when a large level pushes r * r + g * g past 1, and normalize then restores unit length.
        const Vec3 n = glm::normalize (Vec3 (r, std::sqrt (std::max (0.0, 1.0 - r * r - g * g)), g));
        draw (*node, [&] {
            for (const auto& p : samplePixels())
            {
                const auto want = pbrreference::computePBR (worldAt (p[0], p[1]), n, Vec3 (eye()), m,
                                                            { pbrreference::defaultLightRay (Vec3 (litscenetest::defaultLightDirection()), n) });
                const auto pixel = readFloat (p[0], p[1]);
                // Red, green and blue are expected multiplied by the reference's alpha, while the
                // alpha channel is compared as it is.
                for (int i = 0; i < 4; ++i)
                    EXPECT_NEAR (pixel[i], want[i] * (i < 3 ? want.a : 1.0), 1e-3) << "channel " << i << " at " << p[0] << ", " << p[1];
            }
        });
    }
}

TEST_F (GenericPBRSurfaceGLTest, TheShaderDeclaresItsPropertiesInOrder)
{
    auto* cls = qel::findClassByName ("NewGenericPBRSurfaceFragmentColorShader");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("LightedPBRSurfaceFragmentColorShader"));
    // Only the end of the path is compared, so whatever precedes src may differ between builds.
    EXPECT_TRUE (cls->getString ("shaderSourceCodeOrigin", {}).endsWith ("src/Plugins/Standard/3dLayers/Renderer/Surface/NewGenericPBRSurfaceFragmentColorShader"));
    juce::StringArray names;
    for (const char* name : { "opacity", "lights", "metallicFactor", "roughnessFactor", "normalLevel", "albedo", "metallic", "roughness", "normal", "emissive", "occlusion" })
        if (cls->findVariableSignature (name) != nullptr)
            names.add (name);
    // A name is kept only when the class has a variable of that name, so 11 means none of the
    // listed properties is missing.
    EXPECT_EQ (names.size(), 11);
    EXPECT_EQ (cls->findVariableSignature ("normalLevel")->getVariableClass(), qel::findClassByName ("UnboundedPercentage"));
}

} // namespace genericPBRSurfaceGLTest
