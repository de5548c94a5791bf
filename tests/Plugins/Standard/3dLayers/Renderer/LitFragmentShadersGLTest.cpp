// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The lit fragment shaders on Mesa, drawn on a plane node seen in perspective into an RGBA32F
// target at gamma 1: the classic lit base against the default light's formula, the textured
// physically based surface against the formulas evaluated here, the rays of group lights, and the
// fragment modifiers driven by vertex masks.
#include "LitSceneGLTestSupport.h"
#include "PBRReference.h"

#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"
#include "Libraries/VimorSDK/Layer/3d/GroupLightShader.h"
#include "Libraries/VimorSDK/Layer/3d/LightedPBRSurfaceFragmentColorShader.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Plugins/Standard/3dLayers/Renderer/RendererFragmentShaders.h"

#include <cmath>

namespace litFragmentShadersGLTest
{
using layer3dtest::Held;
using pbrreference::Vec3;

/** Casts two rays: ray n has radiance 0.25 (n + 1) and both multipliers n + 1. */
class TestTwoRayLightShader : public vimor::LightShader
{
    QEL_OBJECT (TestTwoRayLightShader, vimor::LightShader)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The base colour function returns black, so this light contributes only through its rays.
        // The out parameters are written for any n, and only the return value says whether the ray
        // exists: n = 0 gives radiance 0.25 and multipliers 1, n = 1 gives 0.5 and 2. The two rays
        // differ in every value, so a swapped order or a wrong scale shows up in the result.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"LightShader.kglsl\"\n"
                                                                                               "struct TestTwoRayLightShader : LightShader\n{\n"
                                                                                               "    vec3 computeSurfaceColor (const in SurfaceState surface) { return vec3 (0.0); }\n"
                                                                                               "    int getNumRaySamples() { return 2; }\n"
                                                                                               "    bool getRayProperties (int n, vec3 position, vec3 normal, out vec3 direction, out vec3 color, out vec3 dm, out vec3 sm)\n"
                                                                                               "    {\n"
                                                                                               "        direction = vec3 (0.0, 1.0, 0.0);\n"
                                                                                               "        color = vec3 (0.25 * float (n + 1));\n"
                                                                                               "        dm = vec3 (float (n + 1));\n"
                                                                                               "        sm = vec3 (float (n + 1));\n"
                                                                                               "        return n >= 0 && n < 2;\n"
                                                                                               "    }\n};\n")));
    }
    TestTwoRayLightShader() = default;
};

/** Shows ray number `ray` of `light` at the normal +Y: (radiance, diffuse, specular multiplier,
    1 when the ray exists else 0.5). */
class TestRayProbeShader : public vimor::FragmentColorShader
{
    QEL_OBJECT (TestRayProbeShader, vimor::FragmentColorShader)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The ray's results go straight into the pixel, one value per channel. The red component
        // is enough because the test light writes equal components. A found ray gets alpha 1, so
        // blending leaves its three values unscaled; a missing one gives black with alpha 0.5,
        // which differs both from a found ray and from the cleared target.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"FragmentColorShader.kglsl\"\n"
                                                                                               "#include \"LightShader.kglsl\"\n"
                                                                                               "struct TestRayProbeShader : FragmentColorShader\n{\n"
                                                                                               "    LightShader light;\n"
                                                                                               "    float ray;\n"
                                                                                               "    vec4 compute (const in FragmentAttributes attributes)\n    {\n"
                                                                                               "        vec3 d;\n        vec3 c;\n        vec3 dm;\n        vec3 sm;\n"
                                                                                               "        bool found = light.getRayProperties (int (ray), vec3 (0.0), vec3 (0.0, 1.0, 0.0), d, c, dm, sm);\n"
                                                                                               "        return found ? vec4 (c.r, dm.r, sm.r, 1.0) : vec4 (0.0, 0.0, 0.0, 0.5);\n"
                                                                                               "    }\n};\n")));
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The names given here are those of the members in the GLSL struct above, so a rename has
        // to be made in both places. The light is held weakly: the test must keep it alive for as
        // long as the probe draws.
        c.variable (&TestRayProbeShader::light, "WeakPointer(LightShader)", "light");
        c.variable (&TestRayProbeShader::ray, "Real", "ray");
    }
    TestRayProbeShader()
    {
        light.setParent (this);
        ray.setParent (this);
    }

    qel::ObjectWeakPointer light;
    qel::Real ray;
};

// Registers the two test shaders by name, so that the tests can create them by class name like the
// shaders of the plugins. The destructor takes the classes out again.
class RayTestLibrary : public qel::Library
{
public:
    RayTestLibrary()
    {
        qel::declareClass<TestTwoRayLightShader> (*this, "TestTwoRayLightShader", "LightShader");
        qel::declareClass<TestRayProbeShader> (*this, "TestRayProbeShader", "FragmentColorShader");
    }
    ~RayTestLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "RayTests"; }
};

class LitFragmentShadersGLTest : public litscenetest::LitSceneGLTest
{
protected:
    // Hides the base's function of the same name, so the base has to be called explicitly. It goes
    // first because it sets up the OpenGL context and the libraries that hold the base classes of
    // the two shaders declared here.
    static void SetUpTestSuite()
    {
        LitSceneGLTest::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        // The top level library outlives a single suite, so the lookup by name keeps the classes
        // from being declared twice when the set-up runs again. The string is the one getName()
        // returns.
        if (top.findChildLibrary ("RayTests") == nullptr)
        {
            auto* library = new RayTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }

    /** A node drawing the plane with shader; the node owns its renderer, the test the shader. */
    static vimor::Node* makeNode (vimor::FragmentColorShader& shader)
    {
        // The renderer stores a plain pointer to the shader and takes no reference. The shader
        // must therefore outlive every draw of the node, which the tests get by declaring it
        // before the node's holder: locals are destroyed in reverse order.
        auto* user = scenetest::make<litscenetest::ShaderNodeRenderer> ("ShaderNodeRenderer");
        user->shader = &shader;
        return makePlaneNode (user);
    }

    /** A uniform texture of that colour, held by the test. */
    static litscenetest::Holder<vimor::UniformTexture> uniform (glm::dvec4 c)
    {
        // The colour is given straight, not premultiplied. Holder cannot be copied, and its move
        // empties the source, so the reference taken here is released exactly once, by the
        // caller's holder.
        litscenetest::Holder<vimor::UniformTexture> texture (scenetest::make<vimor::UniformTexture> ("UniformTexture"));
        texture->color.setRGBA (c.r, c.g, c.b, c.a);
        return texture;
    }
};

// ---- The classic lit base through the diffuse texture shader.

TEST_F (LitFragmentShadersGLTest, TheLitBaseMixesTheDefaultLightWithTheUnlitColourByAutoIlluminate)
{
    Held<vimor::DiffuseTextureFragmentColorShader> shader ("DiffuseTextureFragmentColorShader");
    ASSERT_NE (shader.get(), nullptr);
    litscenetest::Holder<vimor::Node> node (makeNode (*shader));

    struct Case
    {
        glm::dvec4 texture;
        double opacity, autoIlluminate;
    };
    const Vec3 n (0.0, 1.0, 0.0);
    // The direction is the way the light travels, so it is negated to point towards the light. Its
    // length before normalizing is sqrt (0.29), about 0.5385, which gives 0.3 / 0.5385 = 0.557
    // against the normal +Y.
    const double diffuse = std::clamp (glm::dot (-Vec3 (litscenetest::defaultLightDirection()), n), 0.0, 1.0);
    // The cases cover both ends and the middle of autoIlluminate, 0.999 as a value just short of
    // the unlit end, a translucent texture with reduced opacity, and a fully transparent texture
    // both lit and unlit. With texture alpha 0.5 and opacity 0.5 the surface is (0.4, 0.2, 0.1,
    // 0.25), and the target holds (0.1, 0.05, 0.025, 0.25).
    for (const auto& c : { Case { { 0.8, 0.4, 0.2, 1.0 }, 1.0, 0.0 }, Case { { 0.8, 0.4, 0.2, 1.0 }, 1.0, 1.0 }, Case { { 0.8, 0.4, 0.2, 1.0 }, 1.0, 0.5 },
                           Case { { 0.8, 0.4, 0.2, 0.5 }, 0.5, 1.0 }, Case { { 0.8, 0.4, 0.2, 1.0 }, 1.0, 0.999 }, Case { { 0.6, 0.6, 0.6, 0.0 }, 1.0, 1.0 },
                           Case { { 0.6, 0.6, 0.6, 0.0 }, 1.0, 0.0 } })
    {
        SCOPED_TRACE (testing::Message() << "alpha " << c.texture.a << ", opacity " << c.opacity << ", autoIlluminate " << c.autoIlluminate);
        auto texture = uniform (c.texture);
        shader->texture.set (texture.get(), false);
        shader->opacity.setValue (c.opacity, false);
        shader->autoIlluminate.setValue (c.autoIlluminate, false);

        // The state holds the texture premultiplied; the surface colour is straight again, times
        // opacity (a state of opacity 0 is transparent black); the light lights the state.
        const glm::dvec4 surface = c.texture.a > 0.0 ? c.opacity * glm::dvec4 (Vec3 (c.texture), c.texture.a) : glm::dvec4 (0.0);
        // The light sees the premultiplied colour without the opacity; the opacity reaches the lit
        // part only through surface.a below. For the first texture the factor is 0.05 + 0.557 =
        // 0.607, so red is 0.486 fully lit and 0.643 when mixed half and half with the unlit 0.8.
        const Vec3 lit = std::min (1.0, 0.05 + diffuse) * Vec3 (c.texture) * c.texture.a;
        // Blended over transparent black, the target holds the colour times its alpha.
        const Vec3 rgb = (c.autoIlluminate == 1.0 ? Vec3 (surface) : glm::mix (lit, Vec3 (surface), c.autoIlluminate)) * surface.a;
        // The pixels are read inside the callback because draw() calls it while the target is
        // still bound, before finishing the render.
        draw (*node, [&] {
            for (const auto& p : samplePixels())
            {
                const auto pixel = readFloat (p[0], p[1]);
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR (pixel[i], rgb[i], 1e-3) << "channel " << i << " at " << p[0] << ", " << p[1];
                EXPECT_NEAR (pixel.a, surface.a, 1e-3);
                // Making a premultiplied colour straight divides by alpha, so a texture of alpha 0
                // could give 0 / 0. This check makes such a result recognizable as NaN.
                EXPECT_FALSE (std::isnan (pixel.r));
            }
        });
        // The texture's holder ends with this iteration while the shader lives on, so the shader
        // is detached first.
        shader->texture.set (nullptr, false);
    }
}

// Lights in the renderer's list add up, and a group applies its intensity to the sum of its
// members: 2 * 0.5 gives the result of a single light.
TEST_F (LitFragmentShadersGLTest, TwoDefaultLightsDoubleTheClassicTermAndAGroupOfTwoAtHalfIntensityEqualsOne)
{
    Held<vimor::DiffuseTextureFragmentColorShader> shader ("DiffuseTextureFragmentColorShader");
    Held<vimor::DefaultLightShader> first ("DefaultLightShader"), second ("DefaultLightShader");
    Held<vimor::GroupLightShader> group ("GroupLightShader");
    ASSERT_NE (group.get(), nullptr);
    for (auto* light : { first.get(), second.get() })
        light->direction.setValue (glm::vec3 (0.0f, -1.0f, 0.0f), false);
    group->lights.add (first.get(), false, false);
    group->lights.add (second.get(), false, false);
    group->intensity.setValue (0.5, false);
    auto texture = uniform ({ 0.3, 0.2, 0.1, 1.0 });
    shader->texture.set (texture.get(), false);
    litscenetest::Holder<vimor::Node> node (makeNode (*shader));

    // The light straight down: min (1, 0.05 + 1) clamps to 1 per light.
    struct Case
    {
        std::vector<vimor::LightShader*> lights;
        double factor;
    };
    for (const auto& c : { Case { { first.get() }, 1.0 }, Case { { first.get(), second.get() }, 2.0 }, Case { { group.get() }, 1.0 } })
    {
        // This repeats the steps of draw() by hand because the lights must be pushed after the
        // renderer of the new target exists and before the node is rendered.
        auto& renderer = beginFloatTarget();
        renderer.pushLights (c.lights);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        node->render (renderer, pass);
        const auto pixel = readFloat (width / 2, height / 2);
        // The expected factors count only the pushed lights. Red is 0.3 for one light, 0.6 for two
        // and 0.3 again for the group; the light's own clamp to 1 applies before the sum, so two
        // lights may exceed the factor 1.
        EXPECT_NEAR (pixel.r, 0.3 * c.factor, 1e-3) << c.lights.size() << " lights";
        EXPECT_NEAR (pixel.b, 0.1 * c.factor, 1e-3) << c.lights.size() << " lights";
        // The count must match the number pushed above. A group counts as one light, whatever it
        // contains.
        renderer.popLights ((int) c.lights.size());
        target->finishRender (1);
    }
}

// ---- The textured physically based surface.

TEST_F (LitFragmentShadersGLTest, TheTexturedPBRSurfaceMatchesTheFormulasAtNinePixels)
{
    Held<vimor::GenericPBRSurfaceFragmentColorShader> shader ("GenericPBRSurfaceFragmentColorShader");
    ASSERT_NE (shader.get(), nullptr);
    litscenetest::Holder<vimor::Node> node (makeNode (*shader));

    struct Case
    {
        const char* name;
        pbrreference::Material material;
        // A factor of 1 leaves the texture's value as it is, so the cases that name no factors
        // test the textures alone.
        double metallicFactor = 1.0, roughnessFactor = 1.0;
    };
    pbrreference::Material metal;
    metal.albedo = { 0.9, 0.6, 0.3 };
    metal.metallic = 1.0;
    metal.roughness = 0.5;
    pbrreference::Material glowing;
    glowing.albedo = { 0.2, 0.5, 0.7 };
    glowing.roughness = 0.3;
    glowing.emissive = { 0.1, 0.2, 0.05 };
    glowing.occlusion = 0.6;
    glowing.alpha = 0.7;
    pbrreference::Material smooth; // roughness 0 is taken as 0.04
    smooth.albedo = { 0.5, 0.5, 0.5 };
    smooth.metallic = 0.25;
    // The last case reuses the metal with factors: metallic becomes 1.0 * 0.5 = 0.5 and roughness
    // 0.5 * 0.4 = 0.2.
    for (const auto& c : { Case { "metal", metal }, Case { "emissive and occluded", glowing }, Case { "smooth", smooth }, Case { "factors", metal, 0.5, 0.4 } })
    {
        SCOPED_TRACE (c.name);
        const auto& m = c.material;
        // The normal map's (0.5, 0.5, 1) decodes by 2 c - 1 to (0, 0, 1), the unperturbed normal,
        // so the reference can use the plane's +Y. The scalar maps carry their value in red and
        // zero in green and blue, so a shader reading one of those channels would get 0.
        auto albedo = uniform ({ m.albedo, m.alpha }), normal = uniform ({ 0.5, 0.5, 1.0, 1.0 }), metallic = uniform (glm::dvec4 (m.metallic, 0.0, 0.0, 1.0)),
             roughness = uniform (glm::dvec4 (m.roughness, 0.0, 0.0, 1.0)), emissive = uniform ({ m.emissive, 1.0 }), occlusion = uniform (glm::dvec4 (m.occlusion, 0.0, 0.0, 1.0));
        shader->albedoTexture.set (albedo.get(), false);
        shader->normalTexture.set (normal.get(), false);
        shader->metallicTexture.set (metallic.get(), false);
        shader->roughnessTexture.set (roughness.get(), false);
        shader->emissiveTexture.set (emissive.get(), false);
        shader->occlusionTexture.set (occlusion.get(), false);
        shader->metallicFactor.setValue (c.metallicFactor, false);
        shader->roughnessFactor.setValue (c.roughnessFactor, false);

        // The textures keep the unscaled values, and the factors are applied to this copy only, as
        // the shader has to apply them itself.
        auto expected = m;
        expected.metallic *= c.metallicFactor;
        expected.roughness *= c.roughnessFactor;
        const Vec3 n (0.0, 1.0, 0.0);
        draw (*node, [&] {
            for (const auto& p : samplePixels())
            {
                // The reference is evaluated at the point where the ray through the pixel's centre
                // meets the plane. The direction to the eye changes from pixel to pixel, and with
                // it the specular part, so one expected colour would not do for all nine.
                const auto want = pbrreference::computePBR (worldAt (p[0], p[1]), n, Vec3 (eye()), expected,
                                                            { pbrreference::defaultLightRay (Vec3 (litscenetest::defaultLightDirection()), n) });
                const auto pixel = readFloat (p[0], p[1]);
                // Blended over transparent black, the target holds the colour times its alpha.
                for (int i = 0; i < 4; ++i)
                    EXPECT_NEAR (pixel[i], want[i] * (i < 3 ? want.a : 1.0), 1e-3) << "channel " << i << " at " << p[0] << ", " << p[1];
            }
        });
        // All six holders end with this iteration, so every texture pointer is cleared before the
        // next case sets its own.
        for (auto* pointer : { &shader->albedoTexture, &shader->normalTexture, &shader->metallicTexture, &shader->roughnessTexture, &shader->emissiveTexture,
                               &shader->occlusionTexture })
            pointer->set (nullptr, false);
    }
}

// The probe writes a ray's values into a pixel, which makes the group's numbering readable without
// any surface formula in between.
TEST_F (LitFragmentShadersGLTest, AGroupNumbersTheRaysOfItsLightsInOrderAndScalesTheirMultipliers)
{
    Held<vimor::DefaultLightShader> one ("DefaultLightShader");
    Held<TestTwoRayLightShader> two ("TestTwoRayLightShader");
    Held<vimor::GroupLightShader> group ("GroupLightShader");
    Held<TestRayProbeShader> probe ("TestRayProbeShader");
    ASSERT_NE (probe.get(), nullptr);
    ASSERT_NE (two.get(), nullptr);
    one->direction.setValue (glm::vec3 (0.0f, -1.0f, 0.0f), false);
    group->lights.add (one.get(), false, false);
    group->lights.add (two.get(), false, false);
    // The order of adding decides the numbering: the first light takes ray 0, and the second
    // light's rays follow, shifted by one.
    group->intensity.setValue (0.5, false);
    // The probe reads its own light member, so the lights that the renderer binds for the node
    // have no influence on the result.
    probe->light.set (group.get(), false);
    litscenetest::Holder<vimor::Node> node (makeNode (*probe));

    // Ray 0 is the default light's (radiance cos 0 = 1), rays 1 and 2 the second light's rays 0
    // and 1; the radiance keeps its value, the multipliers are halved; ray 3 does not exist.
    const glm::vec4 expected[] = { { 1.0f, 0.5f, 0.5f, 1.0f }, { 0.25f, 0.5f, 0.5f, 1.0f }, { 0.5f, 1.0f, 1.0f, 1.0f }, { 0.0f, 0.0f, 0.0f, 0.5f } };
    // The loop goes one past the three rays to check the upper bound. Ray 2, for example, is the
    // second light's ray 1: its radiance stays 0.5, and its multipliers 2 become 2 * 0.5 = 1.
    for (int ray = 0; ray < 4; ++ray)
    {
        probe->ray.setValue (ray, false);
        draw (*node, [&] {
            const auto pixel = readFloat (width / 2, height / 2);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR (pixel[i], expected[ray][i], 1e-4) << "ray " << ray << ", channel " << i;
        });
    }
}

// ---- Fragment modifiers driven by vertex masks.

TEST_F (LitFragmentShadersGLTest, MaskModifiersDiscardBelowTheThresholdAndScaleAlphaByTheClampedValue)
{
    // A white opaque texture shown fully unlit gives alpha 1 without a modifier, so the alpha read
    // back is the modifier's effect alone.
    Held<vimor::DiffuseTextureFragmentColorShader> shader ("DiffuseTextureFragmentColorShader");
    auto texture = uniform ({ 1.0, 1.0, 1.0, 1.0 });
    shader->texture.set (texture.get(), false);
    shader->autoIlluminate.setValue (1.0, false);

    /** A full mask at that opacity, added. */
    auto mask = [] (double opacity) {
        auto* m = scenetest::make<vimor::VertexMask> ("FullVertexMask");
        // The full mask stands at its opacity over the whole plane, so one pixel in the middle is
        // enough to check each case.
        m->opacity.setValue (opacity, false);
        return m;
    };
    struct Case
    {
        const char* modifier;
        std::vector<double> masks;
        double threshold;
        bool invert;
        double alpha; // 0 when discarded
    };
    // A value equal to the threshold is kept in both directions: plain discards only below it,
    // inverted only above it. The value 0.5 is exact in binary, so the equality is not blurred by
    // rounding. For the alpha modifier the masks add up: 0.6 + 0.6 = 1.2 is clamped to 1, and an
    // empty list sums to 0, which makes the plane transparent.
    for (const auto& c : { Case { "VertexMaskDiscardFragmentModifier", { 0.5 }, 0.5, false, 1.0 }, Case { "VertexMaskDiscardFragmentModifier", { 0.49 }, 0.5, false, 0.0 },
                           Case { "VertexMaskDiscardFragmentModifier", { 0.5 }, 0.5, true, 1.0 }, Case { "VertexMaskDiscardFragmentModifier", { 0.51 }, 0.5, true, 0.0 },
                           Case { "VertexMaskAlphaFragmentModifier", { 0.6, 0.6 }, 0.0, false, 1.0 }, Case { "VertexMaskAlphaFragmentModifier", { 0.3 }, 0.0, false, 0.3 },
                           Case { "VertexMaskAlphaFragmentModifier", {}, 0.0, false, 0.0 } })
    {
        SCOPED_TRACE (testing::Message() << c.modifier << " over " << c.masks.size() << " masks, threshold " << c.threshold << (c.invert ? " inverted" : ""));
        // Each case gets a new node, since the modifier is appended to the node's renderer and
        // would otherwise pile up with those of earlier cases.
        litscenetest::Holder<vimor::Node> node (makeNode (*shader));
        auto* modifier = scenetest::make<vimor::VertexMaskBasedFragmentModifier> (c.modifier);
        ASSERT_NE (modifier, nullptr);
        for (double opacity : c.masks)
            modifier->masks.append (mask (opacity), false);
        // Only the discard modifier has a threshold and an inversion. For the alpha modifier the
        // cast gives null, and the case's two values go unused.
        if (auto* discard = dynamic_cast<vimor::VertexMaskDiscardFragmentModifier*> (modifier))
        {
            discard->threshold.setValue (c.threshold, false);
            discard->invert.setValue (c.invert, false);
        }
        node->getRenderer()->effects.append (modifier, false);
        // A discarded fragment writes nothing, so the pixel keeps the cleared transparent black
        // and reads alpha 0.
        draw (*node, [&] { EXPECT_NEAR (readFloat (width / 2, height / 2).a, c.alpha, 1e-4); });
    }
}

} // namespace litFragmentShadersGLTest
