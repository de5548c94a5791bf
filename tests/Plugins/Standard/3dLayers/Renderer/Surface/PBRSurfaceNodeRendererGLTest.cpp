// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The default surface renderer on Mesa: a plane node drawn by a PBRSurfaceNodeRenderer under the
// renderer's default light, against the formulas evaluated here at nine pixels for a table of
// materials set through the renderer's own properties; empty inputs, opacity, inputs' gamma.
#include "../LitSceneGLTestSupport.h"
#include "../PBRReference.h"

#include "Libraries/Graphics/Type/RenderingGammaProvider.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/PBRSurfaceNodeRenderer.h"

#include <cmath>
#include <optional>

namespace pbrSurfaceNodeRendererGLTest
{
using pbrreference::Vec3;

/** An owner that renders with its own gamma. */
class GammaOwner : public qel::Object, public graphics::RenderingGammaProvider
{
public:
    // Hands the base the class of qel::Object, so the object's class is the plain Object one and
    // GammaOwner needs no registration of its own.
    GammaOwner() : Object (qel::classOf<qel::Object>()) {}
    const graphics::GammaValue& getRenderingGamma() const override { return gamma; }
    // 1.0 means a linear composition. The last test relies on this start value and does not change
    // it.
    graphics::GammaValue gamma { 1.0 };
};

// SetUp puts one renderer on one plane node. The tests then edit the renderer's inputs through
// input and uniformOf, and expectPixels draws the node and checks it.
class PBRSurfaceNodeRendererGLTest : public litscenetest::LitSceneGLTest
{
protected:
    void SetUp() override
    {
        litscenetest::LitSceneGLTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here before anything is built on the base's state.
        if (IsSkipped() || HasFatalFailure())
            return;
        renderer = scenetest::make<vimor::PBRSurfaceNodeRenderer> ("PBRSurfaceNodeRenderer");
        ASSERT_NE (renderer, nullptr);
        node.emplace (makePlaneNode (renderer));
    }
    void TearDown() override
    {
        // The node goes before the base fixture is torn down, so its release still happens with
        // the base's set-up in place.
        node.reset();
        litscenetest::LitSceneGLTest::TearDown();
    }

    /** The renderer's input property of that name. */
    qel::OwnedPointer<vimor::FragmentColorShader>* input (const char* name)
    {
        // The cast gives null both for an unknown name and for a property of another type, which
        // lets uniformOf test a single pointer.
        return dynamic_cast<qel::OwnedPointer<vimor::FragmentColorShader>*> (renderer->getVariableByName (name));
    }

    /** The uniform colorizer the named input holds, or null. */
    vimor::UniformColorizer* uniformOf (const char* name)
    {
        // The property is looked up on each call, so after an input has been emptied and filled
        // again the caller gets the colorizer it holds now, not the earlier one.
        auto* pointer = input (name);
        return pointer != nullptr ? dynamic_cast<vimor::UniformColorizer*> (pointer->get()) : nullptr;
    }

    /** Draws the node and compares the nine pixels with the formulas for m seen through a normal
        tilted by (r, g) of the map in the plane's tangent frame (tangent +X, bitangent +Z). */
    void expectPixels (const pbrreference::Material& m, double r = 0.0, double g = 0.0)
    {
        // The Y part is what remains of a unit vector: r = 0.5 and g = 0 give (0.5, 0.866, 0). The
        // max keeps the root real if r and g together exceed length 1, and normalize then brings
        // the vector back to unit length. With r = g = 0 the result is +Y, the plane's own normal.
        const Vec3 n = glm::normalize (Vec3 (r, std::sqrt (std::max (0.0, 1.0 - r * r - g * g)), g));
        draw (**node, [&] {
            for (const auto& p : samplePixels())
            {
                // The tilted normal goes into both the surface formula and the default light's
                // ray, so both must be given the same n.
                const auto want = pbrreference::computePBR (worldAt (p[0], p[1]), n, Vec3 (eye()), m,
                                                            { pbrreference::defaultLightRay (Vec3 (litscenetest::defaultLightDirection()), n) });
                const auto pixel = readFloat (p[0], p[1]);
                // The target holds premultiplied colour: red, green and blue are expected times
                // alpha, alpha itself as it is. At alpha 0.5 a computed 0.8 must read back as 0.4.
                for (int i = 0; i < 4; ++i)
                    EXPECT_NEAR (pixel[i], want[i] * (i < 3 ? want.a : 1.0), 1e-3) << "channel " << i << " at " << p[0] << ", " << p[1];
            }
        });
    }

    vimor::PBRSurfaceNodeRenderer* renderer = nullptr;
    std::optional<litscenetest::Holder<vimor::Node>> node;
};

TEST_F (PBRSurfaceNodeRendererGLTest, ItsPropertiesSetTheSurfaceAsTheFormulasSayAtNinePixels)
{
    {
        SCOPED_TRACE ("a new renderer: white, non-metallic, roughness 0.04, flat, no emission");
        expectPixels ({});
    }

    // One row of the table. The material feeds the formulas and, field by field, the renderer;
    // opacity goes to the renderer alone, so a translucent row must give the same number as the
    // material's alpha.
    struct Case
    {
        const char* name;
        pbrreference::Material material;
        glm::dvec3 normalPixel { 0.5, 0.5, 1.0 };
        double normalLevel = 1.0, opacity = 1.0;
    };
    // The defaults leave out emission, occlusion and transparency, so a row names just what it
    // varies.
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
    // The map rows work out as follows. Pixel (0.75, 0.5) at level 0 gives r = 0, at level -1 it
    // gives r = -0.5. Pixel (0.5, 0.25) gives g = 0.5, and pixel (0.25, 0.5) gives r = -0.5. Each
    // tilt lies on one axis, so a swapped axis or a wrong sign shows in the pixels.
    const Case cases[] = {
        { "metal, roughness 0.5, neutral normal", material ({ 0.9, 0.6, 0.3 }, 1.0, 0.5) },
        { "emissive and occluded", material ({ 0.2, 0.5, 0.7 }, 0.2, 0.3, { 0.1, 0.2, 0.05 }, 0.6) },
        { "tilted map at normalLevel 0 keeps the normal", material ({ 0.7, 0.7, 0.7 }, 0.0, 0.4), { 0.75, 0.5, 1.0 }, 0.0 },
        { "tilted map at normalLevel -1 inverts the relief", material ({ 0.7, 0.7, 0.7 }, 0.0, 0.4), { 0.75, 0.5, 1.0 }, -1.0 },
        { "a map tilted along the bitangent only", material ({ 0.7, 0.7, 0.7 }, 0.0, 0.4), { 0.5, 0.25, 1.0 } },
        { "a map tilted along the tangent only", material ({ 0.7, 0.7, 0.7 }, 0.0, 0.4), { 0.25, 0.5, 1.0 } },
        { "the renderer's opacity acts once", material ({ 0.7, 0.7, 0.7 }, 0.0, 0.4, Vec3 (0.0), 1.0, 0.5), { 0.5, 0.5, 1.0 }, 1.0, 0.5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto& m = c.material;
        // The factors scale the inputs' red channels.
        uniformOf ("albedo")->color.setRGBA (m.albedo.r, m.albedo.g, m.albedo.b, 1.0);
        // Every input is written in every round because the renderer is shared by the rows; a
        // value left out would carry over from the row before.
        uniformOf ("normal")->color.setRGBA (c.normalPixel.r, c.normalPixel.g, c.normalPixel.b, 1.0);
        uniformOf ("metallic")->color.setRGBA (1.0, 0.0, 0.0, 1.0);
        // The static_casts are unchecked and rely on the named properties having these types.
        static_cast<qel::Percentage*> (renderer->getVariableByName ("metallicFactor"))->setValue (m.metallic);
        // Input and factor must both count: for roughness 0.4 the factor is 0.8 and 0.5 * 0.8 =
        // 0.4. A renderer that ignored the input would shade with 0.8. The table's roughness stays
        // at or below 0.5, which keeps the factor at or below 1.
        uniformOf ("roughness")->color.setRGBA (0.5, 0.0, 0.0, 1.0);
        static_cast<qel::Percentage*> (renderer->getVariableByName ("roughnessFactor"))->setValue (2.0 * m.roughness);
        uniformOf ("emissive")->color.setRGBA (m.emissive.r, m.emissive.g, m.emissive.b, 1.0);
        uniformOf ("occlusion")->color.setRGBA (m.occlusion, 0.0, 0.0, 1.0);
        static_cast<qel::UnboundedPercentage*> (renderer->getVariableByName ("normalLevel"))->setValue (c.normalLevel);
        renderer->opacity.setValue (c.opacity);

        // A map channel in 0..1 is spread to -1..1 and scaled by the level. Green runs the other
        // way: 0.25 gives 1 - 0.5 = +0.5 along the bitangent.
        const double r = c.normalLevel * (2.0 * c.normalPixel.r - 1.0), g = c.normalLevel * (1.0 - 2.0 * c.normalPixel.g);
        expectPixels (m, r, g);
        // Here the shader receives the opacity unsquared: 0.5 stays 0.5, where a second factor
        // would make it 0.25.
        EXPECT_DOUBLE_EQ (renderer->getSurfaceShader().opacity.getValue(), c.opacity);
        // Only a map that tilts nothing lets the program leave out the map's sum.
        EXPECT_EQ (renderer->getSurfaceShader().flatNormal.getValue(), r == 0.0 && g == 0.0);
    }
}

TEST_F (PBRSurfaceNodeRendererGLTest, AnEmptyInputDrawsItsDeclaredDefault)
{
    // A colour other than the default comes first, so the white found below cannot be a leftover
    // of this one.
    uniformOf ("albedo")->color.setRGBA (0.2, 0.4, 0.6, 1.0);
    input ("albedo")->set (nullptr, true);
    input ("occlusion")->set (nullptr, true);
    input ("normal")->set (nullptr, true);
    // With three inputs emptied the picture must still be that of a new renderer. The checks after
    // the draw then find colorizers in the inputs again.
    expectPixels ({});
    ASSERT_NE (uniformOf ("albedo"), nullptr);
    EXPECT_EQ (uniformOf ("albedo")->color.getRgba(), (std::array<float, 4> { 1, 1, 1, 1 }));
    ASSERT_NE (uniformOf ("normal"), nullptr);
    // (0.5, 0.5, 1) is the map value without tilt, since 2 * 0.5 - 1 = 0 on both axes.
    EXPECT_EQ (uniformOf ("normal")->color.getRgba(), (std::array<float, 4> { 0.5f, 0.5f, 1, 1 }));
    ASSERT_NE (uniformOf ("occlusion"), nullptr);
}

TEST_F (PBRSurfaceNodeRendererGLTest, TheMaterialPropertiesAreTheSurfaceShadersAndDataInputsIgnoreGamma)
{
    auto* cls = renderer->getClass();
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("PBRBasedNodeRenderer"));
    EXPECT_EQ (cls->getString ("friendlyName", {}), "PBR Surface");
    auto& shader = renderer->getSurfaceShader();
    // Addresses are compared, not values: the renderer's property and the shader's are one object,
    // so an edit needs no copying from one to the other.
    EXPECT_EQ (renderer->getVariableByName ("metallicFactor"), &shader.metallicFactor);
    EXPECT_EQ (renderer->getVariableByName ("normalLevel"), &shader.normalLevel);
    EXPECT_EQ (renderer->getVariableByName ("occlusion"), &shader.occlusion);
    EXPECT_EQ (uniformOf ("metallic")->color.getRgba(), (std::array<float, 4> { 0, 0, 0, 1 })) << "no blue declared: the colour's own";

    // Under a linear composition the colour inputs are raised to 2.2, the data inputs are not.
    litscenetest::Holder<vimor::PBRSurfaceNodeRenderer> owned (scenetest::make<vimor::PBRSurfaceNodeRenderer> ("PBRSurfaceNodeRenderer"));
    GammaOwner owner;
    // Parenting puts the owner with gamma 1.0 above the renderer and its inputs, which has to
    // happen before the exponents are looked up.
    owned->setParent (&owner);
    for (const char* name : { "albedo", "metallic", "roughness", "normal", "emissive", "occlusion" })
    {
        auto* pointer = dynamic_cast<qel::OwnedPointer<vimor::FragmentColorShader>*> (owned->getVariableByName (name));
        auto* colorizer = pointer != nullptr ? dynamic_cast<vimor::UniformColorizer*> (pointer->get()) : nullptr;
        ASSERT_NE (colorizer, nullptr) << name;
        double exponent = 0.0;
        // Albedo and emissive are colours; the other four names carry data. The names go through
        // juce::String because == on two char pointers would compare addresses.
        const bool colour = juce::String (name) == "albedo" || juce::String (name) == "emissive";
        EXPECT_EQ (graphics::findColorGammaExponent (colorizer->color, exponent), colour) << name;
        EXPECT_TRUE (cls->getVariableBooleanAttribute (cls->findVariableSignature (name), "displayInElementTree", false)) << name;
    }
    // The owner is declared after the holder and so is destroyed first; the link is cut here so
    // that the renderer does not outlive its parent while still pointing at it.
    owned->setParent (nullptr);
}

} // namespace pbrSurfaceNodeRendererGLTest
