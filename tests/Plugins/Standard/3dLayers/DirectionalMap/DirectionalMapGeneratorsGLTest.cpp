// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The sky, custom-shader and vertex-mask maps drawn on Mesa into RGBA32F targets: each map read
// along given directions by a probe texture (and a sky component read at a given cosine to the
// sun), against the formulas of their defaults worked out here.
#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../Mapping/MappingCamerasTestSupport.h"
#include "../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Variable/DynamicVariable.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Framework/Value/Real.h"
#include "Plugins/Standard/2dLayers/Generator/UniformLayerGenerator.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/CustomShaderDirectionalMap.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/SkyDirectionalMap.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/VertexMaskDirectionalMap.h"

#include <cmath>

namespace directionalMapGeneratorsGLTest
{
using mappingCamerasTestSupport::declareText;

/** A sky component read at cosine k to the sun and position d around it, whatever the pixel. */
class ProbeSkyComponentTexture : public vimor::Texture
{
    QEL_OBJECT (ProbeSkyComponentTexture, vimor::Texture)

public:
    // The shader ignores its coordinates and passes k and d straight to the component, so every
    // pixel has the same value and a target of one pixel is enough.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "#include \"SkyComponent.kglsl\"\n"
                     "struct ProbeSkyComponentTexture : Texture\n"
                     "{\n"
                     "    SkyComponent component;\n"
                     "    float k;\n"
                     "    vec2 d;\n"
                     "    vec4 compute (mat3 coordinates)\n"
                     "    {\n"
                     "        return component.compute (k, d);\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // These names repeat the fields of the GLSL struct above, so a rename has to be made in
        // both places.
        c.variable (&ProbeSkyComponentTexture::component, "WeakPointer(SkyComponent)", "component");
        c.variable (&ProbeSkyComponentTexture::k, "Real", "k");
        c.variable (&ProbeSkyComponentTexture::d, "Vector2d", "d");
    }
    ProbeSkyComponentTexture() : Texture (staticMetaClass)
    {
        component.setParent (this);
        k.setParent (this);
        d.setParent (this);
    }
    // The pointer is cleared before the members go, as the component belongs to the test and not
    // to the probe.
    ~ProbeSkyComponentTexture() override { component.set (nullptr, false); }

    qel::ObjectWeakPointer component;
    qel::Real k;
    graphics::Vector2d d;
};

class ProbeLibrary : public qel::Library
{
public:
    // The third argument names the base class, matching the C++ base of the probe.
    ProbeLibrary() { qel::declareClass<ProbeSkyComponentTexture> (*this, "ProbeSkyComponentTexture", "Texture"); }
    juce::String getName() const override { return "DirectionalMapGeneratorsGLTests"; }
};

using Rgba = glm::dvec4;

/** The sky of the map's algorithm, on the CPU, for components that are sun glares over uniform
    colours (so the direction around the sun does not matter). */
Rgba skyReference (const vimor::SkyDirectionalMap& sky, glm::dvec3 rd)
{
    const auto colour = [] (const qel::ColorWithAlpha& c) { const auto v = c.getRgba(); return Rgba (v[0], v[1], v[2], v[3]); };
    // The mix is not clamped: rd.y of 0 gives the base colour, 1 the bottom colour, and -1
    // extrapolates to twice the base minus the bottom.
    Rgba res = glm::mix (colour (sky.baseColor), colour (sky.bottomColor), rd.y);
    // From here to the return, res holds colour multiplied by alpha, which is what lets the glares
    // be added on top.
    res = Rgba (glm::dvec3 (res) * res.a, res.a);
    // Directions at 90 degrees or more from the sun clamp to 0 and skip the components altogether.
    const double sun = std::clamp (glm::dot (rd, glm::dvec3 (sky.sunDirection.getVector())), 0.0, 1.0);
    if (sun > 0.0)
        for (int i = 0; i < sky.components.size(); ++i)
        {
            auto* glare = dynamic_cast<vimor::SunGlareSkyComponent*> (sky.components[i]);
            // Only a glare whose map has a colour variable named "color" can be computed here.
            // Other components are passed over, so a sky that has them is not fully described by
            // this reference.
            auto* uniform = glare != nullptr && glare->map.get() != nullptr ? dynamic_cast<qel::ColorWithAlpha*> (glare->map.get()->findVariable ("color")) : nullptr;
            if (uniform == nullptr || glare->intensity.getValue() == 0.0)
                continue;
            // The factor scales alpha as well as colour, and the next line multiplies the colour
            // by that alpha, so the added light grows with the square of the factor. An opaque
            // white glare with a factor of 0.5 adds 0.25 to each colour channel. Over an opaque
            // gradient alpha stays 1 while the colour may pass 1.
            const Rgba c = glare->intensity.getValue() * std::pow (sun, glare->exponent.getValue()) * colour (*uniform);
            res = Rgba (glm::dvec3 (res) + glm::dvec3 (c) * c.a, res.a + c.a * (1.0 - res.a));
        }
    // Dividing by alpha returns to straight alpha; zero alpha is answered first because it would
    // divide by zero.
    return res.a <= 0.0 ? Rgba (0.0) : Rgba (glm::dvec3 (res) / res.a, res.a);
}

class DirectionalMapGeneratorsGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        maskTestSupport3d::ensureMaskLibraries();
        mappingCamerasTestSupport::ensureMappingCameraClasses();
        // Libraries outlive a single suite run, so the probe library is added only if it is not
        // there yet.
        if (qel::getTopLevelLibrary().findChildLibrary ("DirectionalMapGeneratorsGLTests") == nullptr)
        {
            auto* probes = new ProbeLibrary();
            qel::getTopLevelLibrary().addChildLibrary (probes);
            probes->initialize();
        }
        RendererGLTest::SetUpTestSuite();
    }

    void TearDown() override
    {
        // The target and the held objects are released before the base class's TearDown, so that
        // none of them is left to be destroyed after it.
        target.reset();
        held.clear();
        RendererGLTest::TearDown();
    }

    /** A new object of the class named, with its declared defaults, held by the test. */
    template <class T>
    T& make (const char* name)
    {
        // Creating the object through its registered class, not its constructor, is what gives it
        // the declared defaults. The returned reference stays valid until TearDown clears held.
        auto* cls = qel::findClassByName (name);
        EXPECT_NE (cls, nullptr) << name;
        held.push_back (std::make_unique<vimortest::Held> (cls != nullptr ? cls->createObject (nullptr) : nullptr));
        auto* object = dynamic_cast<T*> (held.back()->object);
        EXPECT_NE (object, nullptr) << name;
        return *object;
    }

    /** node drawn with gamma 1 over a 1 × 1 RGBA32F straight-alpha target; its pixel. */
    Rgba draw (vimor::Texture& node)
    {
        // Each draw gets a new target, so no pixel of an earlier draw can be mistaken for the
        // result.
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (1, 1);
        // Float components keep values above 1, which the glares produce, and small ones such as
        // 0.003 without rounding them to 8 bits.
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Pass", false);
        target->setGamma (graphics::GammaValue (1.0));
        opengltest::ReportRecorder recorder;
        const bool drawn = target->renderWith (node) != nullptr;
        EXPECT_TRUE (drawn);
        // The missing first letter lets the search match both "Error" and "error" in the recorded
        // lines.
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        // NaN compares as unequal to every number, so the caller's colour checks fail as well
        // instead of passing on a leftover value.
        if (! drawn)
            return Rgba (std::nan (""));
        std::array<float, 4> pixel {};
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        // Pixels are read from the read binding, which can differ from the draw binding, so it is
        // pointed at the frame buffer just bound.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, 1, 1, GL_RGBA, GL_FLOAT, pixel.data());
        target->getFrameBuffer()->unbind();
        return { pixel[0], pixel[1], pixel[2], pixel[3] };
    }

    /** map read along direction. */
    Rgba lookUp (qel::Object& map, glm::dvec3 direction)
    {
        // The probe lives only for this call while the map belongs to the caller, so the pointer
        // to the map is cleared again before the probe is destroyed.
        mappingCamerasTestSupport::ProbeMapTexture probe;
        probe.map.set (&map, false);
        probe.direction.setValue (direction.x, direction.y, direction.z, false);
        const auto colour = draw (probe);
        probe.map.set (nullptr, false);
        return colour;
    }

    static void expectColour (Rgba actual, Rgba expected, double tolerance, const juce::String& what)
    {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR (actual[c], expected[c], tolerance) << what << ", component " << c;
    }

    std::vector<std::unique_ptr<vimortest::Held>> held;
};

//==============================================================================
TEST_F (DirectionalMapGeneratorsGLTest, TheDefaultSkyGivesItsGradientAndGlaresAtTheZenithAndTheHorizon)
{
    auto& generator = make<vimor::SkyDirectionalMapGenerator> ("SkyDirectionalMapGenerator");
    auto* sky = dynamic_cast<vimor::SkyDirectionalMap*> (generator.getDirectionalMap());
    ASSERT_NE (sky, nullptr);
    // The expected values below rely on the two default glares, and another test indexes both of
    // them.
    ASSERT_EQ (sky->components.size(), 2);

    // Away from the sun at the horizon: the base colour alone.
    expectColour (lookUp (*sky, { 0, 0, -1 }), { 0.675, 0.785, 0.825, 1.0 }, 1e-4, "horizon away from the sun");
    // Straight up, 30 degrees from the sun: the bottom colour plus both glares.
    const auto zenith = skyReference (*sky, { 0, 1, 0 });
    // The bottom colour's blue is already 1.0, so any glare at all lifts it above 1. This shows
    // that the reference did find the glares and is not comparing a bare gradient.
    EXPECT_GT (zenith.b, 1.0) << "the glares add to the bottom colour";
    expectColour (lookUp (*sky, { 0, 1, 0 }), zenith, 1e-4, "zenith");
    // The normalised y is about 0.81, so this direction mixes both gradient colours and also has
    // strong glares.
    const auto nearSun = glm::normalize (glm::dvec3 (0.1, 0.85, 0.6));
    expectColour (lookUp (*sky, nearSun), skyReference (*sky, nearSun), 1e-4, "near the sun");
}

TEST_F (DirectionalMapGeneratorsGLTest, ASunGlareAddsIntensityTimesTheCosinePoweredByItsExponent)
{
    auto& glare = make<vimor::SunGlareSkyComponent> ("SunGlareSkyComponent");
    // A uniform layer makes the glare's colour the same at every d, which leaves intensity and
    // exponent as the only influences.
    glare.map.set (dynamic_cast<vimor::LayerGenerator*> (qel::findClassByName ("UniformLayerGenerator")->createObject (nullptr)), false);
    auto* colour = glare.map.get() != nullptr ? dynamic_cast<qel::ColorWithAlpha*> (glare.map.get()->findVariable ("color")) : nullptr;
    ASSERT_NE (colour, nullptr);
    colour->setRGBA (1.0, 0.5, 0.25, 1.0);
    // The glare is drawn here without a sky around it, so the test itself has its texture updated
    // after the map is set.
    ASSERT_TRUE (glare.updateTexture());

    ProbeSkyComponentTexture probe;
    probe.component.set (&glare, false);
    probe.k.setValue (0.5); // 60 degrees from the sun
    // An off-centre position, which must not change the result with a uniform map.
    probe.d.setValue (0.3, -0.4, false);
    struct Case
    {
        double intensity, exponent, factor;
    };
    // At k = 0.5 an exponent of 8 gives 0.8 * 0.00390625 = 0.003125, and an exponent of 2 gives
    // 0.8 * 0.25 = 0.2.
    for (const Case& c : { Case { 0.8, 8.0, 0.8 * std::pow (0.5, 8.0) }, Case { 0.8, 2.0, 0.2 }, Case { 0.0, 8.0, 0.0 } })
    {
        glare.intensity.setValue (c.intensity);
        glare.exponent.setValue (c.exponent);
        // Alpha is scaled along with the colour: the factor 0.2 gives (0.2, 0.1, 0.05, 0.2), and
        // an intensity of 0 gives zero in all four components.
        expectColour (draw (probe), c.factor * Rgba (1.0, 0.5, 0.25, 1.0), 1e-6, juce::String ("intensity ") + juce::String (c.intensity) + ", exponent " + juce::String (c.exponent));
    }
    probe.component.set (nullptr, false);
}

TEST_F (DirectionalMapGeneratorsGLTest, ASkyWithoutComponentsOrWithASilentGlareIsThePureGradientAndNothingCoveredIsTransparentBlack)
{
    auto& generator = make<vimor::SkyDirectionalMapGenerator> ("SkyDirectionalMapGenerator");
    auto* sky = dynamic_cast<vimor::SkyDirectionalMap*> (generator.getDirectionalMap());
    ASSERT_NE (sky, nullptr);

    // A silent first glare and no second one: the zenith is the bottom colour with alpha 1.
    dynamic_cast<vimor::SunGlareSkyComponent*> (sky->components[0])->intensity.setValue (0.0);
    sky->components.removeAt (1, true);
    // Asking the generator again after the edit also confirms that sky still points to the map it
    // hands out.
    ASSERT_EQ (generator.getDirectionalMap(), sky);
    expectColour (lookUp (*sky, { 0, 1, 0 }), { 0.875, 0.885, 1.0, 1.0 }, 1e-5, "a glare of intensity 0");

    sky->components.clear (true);
    ASSERT_EQ (generator.getDirectionalMap(), sky);
    expectColour (lookUp (*sky, { 0, 1, 0 }), { 0.875, 0.885, 1.0, 1.0 }, 1e-5, "no component, straight up");
    // For red this is 2 * 0.675 - 0.875 = 0.475, which shows that the shader does not clamp the
    // gradient below the horizon.
    expectColour (lookUp (*sky, { 0, -1, 0 }), { 0.475, 0.685, 0.65, 1.0 }, 1e-5, "no component, straight down: 2 base - bottom");

    // Transparent gradient colours: transparent black, not a division by zero.
    sky->baseColor.setRGBA (0.2, 0.3, 0.4, 0.0);
    sky->bottomColor.setRGBA (0.5, 0.6, 0.7, 0.0);
    // The tolerance is 0 because the colours are not black: any trace of their red, green or blue
    // at alpha 0 would be caught.
    expectColour (lookUp (*sky, { 0, 0, -1 }), Rgba (0.0), 0.0, "alpha 0");
    expectColour (lookUp (*sky, { 0, 1, 0 }), Rgba (0.0), 0.0, "alpha 0 straight up");
}

//==============================================================================
TEST_F (DirectionalMapGeneratorsGLTest, TheDefaultCustomImageGivesTheDirectionAsAColour)
{
    auto& generator = make<vimor::CustomShaderDirectionalMapGenerator> ("CustomShaderDirectionalMapGenerator");
    auto* map = generator.getDirectionalMap();
    // The generator hands out its own shaderTexture member, so the map lives only as long as the
    // generator.
    ASSERT_EQ (map, &generator.shaderTexture);
    // The expected colours are direction * 0.5 + 0.5, which takes components from -1..1 to 0..1.
    expectColour (lookUp (*map, { 1, 0, 0 }), { 1.0, 0.5, 0.5, 1.0 }, 1e-6, "+X");
    expectColour (lookUp (*map, { 0, -1, 0 }), { 0.5, 0.0, 0.5, 1.0 }, 1e-6, "-Y");
}

TEST_F (DirectionalMapGeneratorsGLTest, ACustomImagesUniformIsBoundFromItsDynamicVariable)
{
    auto& generator = make<vimor::CustomShaderDirectionalMapGenerator> ("CustomShaderDirectionalMapGenerator");
    generator.shaderTexture.shaderSourceCode.setValue ("uniform float k = 0.5;\n"
                                                       "vec4 main(vec3 direction, float scale)\n{\n  return vec4(direction * k + 0.5, 1.0);\n}\n",
                                                       true);
    // The variables are brought in line with the new source here, after it is set; the single
    // uniform k then gives the one entry that is indexed below.
    qel::updateDynamicVariables (generator.dynamicVariables);
    ASSERT_EQ (generator.dynamicVariables.size(), 1);
    auto* map = generator.getDirectionalMap();
    ASSERT_NE (map, nullptr);
    // Only z is non-zero, so k shows in blue alone: 1 * 0.5 + 0.5 = 1.0 now, and 1 * 0.25 + 0.5 =
    // 0.75 after the change.
    expectColour (lookUp (*map, { 0, 0, 1 }), { 0.5, 0.5, 1.0, 1.0 }, 1e-6, "k 0.5");
    // The value is changed without touching the source or asking for the map again, so the next
    // lookup must pick it up from the variable itself.
    dynamic_cast<qel::Real*> (generator.dynamicVariables[0]->getValue())->setValue (0.25, true);
    expectColour (lookUp (*map, { 0, 0, 1 }), { 0.5, 0.5, 0.75, 1.0 }, 1e-6, "k 0.25");
}

//==============================================================================
TEST_F (DirectionalMapGeneratorsGLTest, AVertexMaskMapGivesEachDirectionTheSameColourEveryFrame)
{
    auto& generator = make<vimor::VertexMaskDirectionalMapGenerator> ("VertexMaskDirectionalMapGenerator");
    auto* map = dynamic_cast<vimor::VertexMaskDirectionalMap*> (generator.getDirectionalMap());
    ASSERT_NE (map, nullptr) << "the default noise and tritone";
    // Two directions lie on axes and one is oblique, so zero components are covered as well as a
    // general case.
    const glm::dvec3 directions[] = { { 1, 0, 0 }, glm::normalize (glm::dvec3 (0.2, -0.7, 0.4)), { 0, 0, -1 } };
    std::vector<Rgba> first;
    for (auto d : directions)
        first.push_back (lookUp (*map, d));
    for (size_t i = 0; i < first.size(); ++i)
    {
        // NaN is unequal even to itself, so checking for finite values first tells a broken colour
        // from one that changed between frames.
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE (std::isfinite (first[i][c])) << i;
        // The comparison has no tolerance: a second lookup, with its own probe and target, must
        // give exactly the same floats.
        EXPECT_EQ (lookUp (*map, directions[i]), first[i]) << "direction " << i << ", the next frame";
    }
    // Without this, a map of one constant colour would pass all the checks above.
    EXPECT_NE (first[0], first[1]) << "the noise varies with the direction";
}

} // namespace directionalMapGeneratorsGLTest
