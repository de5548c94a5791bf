// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The surface renderer on Mesa: a unit plane seen from above into a 32-bit float target at
// gamma 1; at sample pixel centres the world point is computed here and the default light's
// classic formula evaluated on it.
//
//        eye (0, 3, 0), looking down -Y, screen up = -Z
//            |
//            v
//   ---------+---------  plane y = 0, normal +Y, x and z in [-0.5, 0.5]
#include "../../Mask/MaskTestSupport.h"

#include "../../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"
#include "Libraries/VimorSDK/Layer/3d/GroupLightShader.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceComponents.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceNodeRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace surfaceRendererGLTest
{
using layer3dtest::Held;

// The view is 1.5 units wide, so a pixel covers 1.5 / 16 = 0.09375 of the plane.
constexpr int width = 16, height = 16;
const glm::vec3 eye (0.0f, 3.0f, 0.0f);
// This is the direction in which the light travels; classicLight turns it round to point at the
// light.
const glm::vec3 defaultLight = glm::normalize (glm::vec3 (-0.2f, -0.3f, -0.4f));

/** The world point of pixel (x, y)'s centre on the plane. */
glm::dvec3 worldOf (int x, int y)
{
    // The pixel centre goes to -1..1 and then to the view's half width of 0.75. Pixel (8, 8) gives
    // 8.5 / 16 * 2 - 1 = 0.0625 and so x = 0.046875, z = -0.046875. Z is negated because screen up
    // is -Z.
    const double nx = ((x + 0.5) / width) * 2.0 - 1.0, ny = ((y + 0.5) / height) * 2.0 - 1.0;
    return { nx * 0.75, 0.0, -ny * 0.75 };
}

/** The classic directional light's colour factor at p on the plane (normal +Y), shininess s. */
double classicLight (glm::dvec3 p, glm::dvec3 direction, double shininess)
{
    const glm::dvec3 n (0, 1, 0), l = -glm::normalize (direction);
    // For the default direction this is 0.3 / 0.5385, about 0.557, at every point of the plane.
    // What varies from pixel to pixel is the highlight.
    const double diffuse = std::clamp (glm::dot (l, n), 0.0, 1.0);
    double specular = 0.0;
    // The highlight uses the half vector between the light and the eye. A shininess of 0 has to
    // skip it, because pow (x, 0) is 1 and would add a full highlight everywhere.
    if (shininess > 0.0)
        specular = std::pow (std::clamp (glm::dot (glm::normalize (l + glm::normalize (glm::dvec3 (eye) - p)), n), 0.0, 1.0), shininess);
    // The 0.05 is the ambient part. The cap applies to one light's sum, so several lights together
    // may still exceed 1.
    return std::min (1.0, 0.05 + diffuse + specular);
}

/** Sample pixels inside the plane's image. */
const std::array<std::array<int, 2>, 5> samples { { { 8, 8 }, { 3, 4 }, { 12, 5 }, { 5, 12 }, { 11, 10 } } };

class SurfaceRendererGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // A static SetUpTestSuite hides the base's, so the base's is called by hand, after the
        // libraries whose classes the tests create by name.
        maskTestSupport3d::ensureMaskLibraries();
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // The base may have skipped or failed, and that ends only its own function; without this
        // check the set-up would go on regardless.
        if (IsSkipped() || HasFatalFailure())
            return;
        auto* plane = scenetest::make<vimor::NodeGenerator> ("PlaneNodeGenerator");
        ASSERT_NE (plane, nullptr);
        node->generator.set (plane, true);
        renderer = scenetest::make<vimor::SurfaceNodeRenderer> ("SurfaceNodeRenderer");
        ASSERT_NE (renderer, nullptr);
        node->renderer.set (renderer, true);
        // Inactive components do not reach the shader, and with none active the renderer draws
        // nothing.
        for (int i = 0; i < renderer->components.size(); ++i)
            renderer->components[i]->setActive (true);
    }

    /** Draws the node under lights (the default light when empty); the float pixels. */
    std::vector<glm::vec4> draw (const std::vector<vimor::LightShader*>& lights = {})
    {
        // Each call gets a new target, so no picture depends on the one before and two of them can
        // be compared exactly.
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        // Float pixels keep values above 1, which the sum of two lights reaches: 2 * 0.607 is
        // already 1.21 without a highlight.
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Target", false);
        // At gamma 1 the pixels hold the linear values of the formulas and need no conversion
        // before they are compared.
        target->setGamma (graphics::GammaValue (1.0));
        EXPECT_TRUE (target->prepareFrameBuffer());
        // Cleared to transparent black, the value the tests expect wherever nothing is drawn.
        target->beginRender ({ 0, 0, 0, 0 }, false);
        auto& r = *target->getRenderer();
        // The 0.75 here is the 0.75 in worldOf; change the two together. The view looks along Y,
        // so Y cannot serve as the up vector and -Z does.
        r.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-0.75f, 0.75f, -0.75f, 0.75f, 0.1f, 10.0f),
                     glm::lookAt (eye, glm::vec3 (0.0f), glm::vec3 (0.0f, 0.0f, -1.0f)), nullptr);
        // With an empty list nothing is pushed and the default light stays in force. The pop
        // further down must take off as many lights as were pushed here.
        if (! lights.empty())
            r.pushLights (lights);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        node->render (r, pass);
        if (! lights.empty())
            r.popLights ((int) lights.size());
        std::vector<glm::vec4> pixels ((size_t) (width * height));
        // glReadPixels reads from the read framebuffer, so the one being drawn to is bound there
        // first, and the pixels are fetched before finishRender ends the pass.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, pixels.data());
        target->finishRender (1);
        return pixels;
    }

    // Rows follow one another without padding, row 0 first; worldOf places that row near z = +0.7.
    static glm::vec4 at (const std::vector<glm::vec4>& pixels, int x, int y) { return pixels[(size_t) (y * width + x)]; }

    Held<vimor::Node> node { "Node" };
    vimor::SurfaceNodeRenderer* renderer = nullptr;
};

TEST_F (SurfaceRendererGLTest, DiffuseAndSpecularFollowTheDefaultLight)
{
    const auto pixels = draw();
    for (const auto& s : samples)
    {
        SCOPED_TRACE (testing::Message() << "pixel " << s[0] << ", " << s[1]);
        // 80 is the shininess a new specular component starts with. The surface is white, so one
        // number serves for all three channels.
        const double expected = classicLight (worldOf (s[0], s[1]), defaultLight, 80.0);
        const auto p = at (pixels, s[0], s[1]);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR (p[k], expected, 1e-3);
        EXPECT_NEAR (p.a, 1.0f, 1e-5);
    }
    // Pixel (0, 0) lies at x = -0.703, beyond the plane's edge at -0.5, and must keep the clear
    // colour.
    EXPECT_EQ (at (pixels, 0, 0), glm::vec4 (0.0f)) << "outside the plane";
}

TEST_F (SurfaceRendererGLTest, AutoIlluminationMixesTheUnlitColourIn)
{
    for (double level : { 1.0, 0.5 })
    {
        SCOPED_TRACE (level);
        renderer->autoIlluminate.setValue (level);
        const auto pixels = draw();
        for (const auto& s : samples)
        {
            const double lit = classicLight (worldOf (s[0], s[1]), defaultLight, 80.0);
            // The unlit colour is white, 1.0. At level 0.5 a lit value of 0.7 becomes 0.5 + 0.35 =
            // 0.85; at level 1 the light no longer matters.
            EXPECT_NEAR (at (pixels, s[0], s[1]).r, level * 1.0 + (1.0 - level) * lit, 1e-3);
        }
    }
}

TEST_F (SurfaceRendererGLTest, OpacityActsTwiceAndZeroLevelsGiveTransparentBlack)
{
    renderer->opacity.setValue (0.5);
    auto pixels = draw();
    // The renderer's opacity is in the value handed to prepareFragmentShader and is multiplied in
    // there once more: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR (at (pixels, 8, 8).a, 0.25f, 1e-3) << "the user's opacity, squared";

    // Back to full opacity, so that the zeros below come from the levels and not from this
    // setting.
    renderer->opacity.setValue (1.0);
    for (int i = 0; i < renderer->components.size(); ++i)
        renderer->components[i]->level.setValue (0.0);
    pixels = draw();
    for (const auto& s : samples)
    {
        const auto p = at (pixels, s[0], s[1]);
        for (int k = 0; k < 4; ++k)
        {
            // With every level at 0 the components' weights add up to nothing, and dividing by
            // such a sum would give NaN. The separate check names that cause in the report.
            EXPECT_FALSE (std::isnan (p[k]));
            EXPECT_NEAR (p[k], 0.0f, 1e-6);
        }
    }
}

TEST_F (SurfaceRendererGLTest, TwoDefaultLightsDoubleTheClassicTermAndAHalfIntensityGroupOfThemEqualsOne)
{
    // Each light gets a reference of the test's own, so it outlives the draws and the group; the
    // releases at the end give these back. The direction is the fixture's, so classicLight holds
    // for it.
    auto made = [] {
        auto* light = dynamic_cast<vimor::DefaultLightShader*> (qel::findClassByName ("DefaultLightShader")->createObject (nullptr));
        light->addReference();
        light->direction.setValue (defaultLight, true);
        return light;
    };
    auto* first = made();
    auto* second = made();
    const auto pixels = draw ({ first, second });
    // Each light is capped on its own before the two are added, so the sum is twice the capped
    // term. The tolerance is doubled along with it.
    for (const auto& s : samples)
        EXPECT_NEAR (at (pixels, s[0], s[1]).g, 2.0 * classicLight (worldOf (s[0], s[1]), defaultLight, 80.0), 2e-3);

    // The same two in a group at intensity 0.5 light as one does.
    auto* group = dynamic_cast<vimor::GroupLightShader*> (qel::findClassByName ("GroupLightShader")->createObject (nullptr));
    ASSERT_NE (group, nullptr);
    group->addReference();
    // Half the intensity over two equal lights gives 0.5 * (L + L) = L, the picture of a single
    // light.
    group->intensity.setValue (0.5, true);
    group->lights.add (first, true, true);
    group->lights.add (second, true, true);
    const auto grouped = draw ({ group });
    for (const auto& s : samples)
        EXPECT_NEAR (at (grouped, s[0], s[1]).g, classicLight (worldOf (s[0], s[1]), defaultLight, 80.0), 1e-3);
    // The group is released before the lights that it lists.
    group->releaseReference();
    first->releaseReference();
    second->releaseReference();
}

TEST_F (SurfaceRendererGLTest, SidesChooseTheFacesAndFlatShadingKeepsAPlanesNormal)
{
    struct Case
    {
        vimor::SurfaceSide::Value side;
        bool flat;
        bool drawn;
    };
    // The eye is on the +Y side and sees the plane's front, so the side back must draw nothing.
    // Flat shading has to give the smooth result here, since all triangles of a plane share one
    // normal.
    for (const Case& c : { Case { vimor::SurfaceSide::front, false, true }, Case { vimor::SurfaceSide::back, false, false }, Case { vimor::SurfaceSide::both, false, true }, Case { vimor::SurfaceSide::front, true, true } })
    {
        SCOPED_TRACE (testing::Message() << "side " << (int) c.side << (c.flat ? ", flat" : ""));
        renderer->side.setValue (c.side);
        renderer->flatShading.setValue (c.flat);
        const auto pixels = draw();
        const auto p = at (pixels, 8, 8);
        if (! c.drawn)
        {
            // Only the clear colour is left, so alpha is exactly 0 and there is no lighting to
            // compare.
            EXPECT_EQ (p.a, 0.0f);
            continue;
        }
        EXPECT_NEAR (p.r, classicLight (worldOf (8, 8), defaultLight, 80.0), 1e-3);
    }
}

TEST_F (SurfaceRendererGLTest, FlatShadingGivesEveryTriangleOneNormal)
{
    // A sphere lit by its diffuse term alone: with flat shading each triangle shows one colour, so
    // the image holds far fewer distinct colours than the smoothly shaded one.
    auto* sphere = scenetest::make<vimor::NodeGenerator> ("SphereNodeGenerator");
    ASSERT_NE (sphere, nullptr);
    juce::String errors;
    ASSERT_TRUE (vimortest::loadText (*sphere, "{radius = 0.6, precision = {x = 6, y = 4, uniform = False}}", errors)) << errors;
    node->generator.set (sphere, true);
    // The last component is the specular one. Its highlight depends on the eye and would vary
    // within a facet even under one normal.
    renderer->components.removeLast (true);
    auto distinct = [this] (bool flat) {
        renderer->flatShading.setValue (flat);
        const auto pixels = draw();
        std::vector<float> values;
        // Background pixels are left out by their alpha. Rounding to steps of 1/4096 merges values
        // that differ by float noise alone, which would otherwise count as separate colours.
        for (const auto& p : pixels)
            if (p.a > 0.5f)
                values.push_back (std::round (p.r * 4096.0f));
        // unique drops only neighbours that are equal, so the values must be sorted first.
        std::sort (values.begin(), values.end());
        values.erase (std::unique (values.begin(), values.end()), values.end());
        return values.size();
    };
    const auto smooth = distinct (false), flat = distinct (true);
    EXPECT_GT (smooth, 60u);
    // 6 * 4 = 24 facets give at most 24 colours, fewer where facets are hidden or equally lit. The
    // smooth count above 60 shows that the picture has enough pixels to tell the two apart.
    EXPECT_LE (flat, 24u) << "at most one colour per facet of 6 by 4; smooth " << smooth;
}

TEST_F (SurfaceRendererGLTest, WrapModesGiveTheSidesTheirColourAndAnEditBackRepeatsTheTexture)
{
    // The program holds the modes as choices: each edit must reach the picture. At scale 2 the
    // coordinates run from 0 to 2, so a side of constant colour covers three quarters of the plane.
    renderer->components.removeLast (true); // the diffuse term alone
    auto* shader = dynamic_cast<vimor::LayerBasedSurfaceComponentShader*> (renderer->components[0]->getShader());
    ASSERT_NE (shader, nullptr);
    shader->scale.setSize (2.0, 2.0);
    // Counting by red treats opaque black and transparent pixels alike, so one count serves both
    // modes.
    const auto countLit = [] (const std::vector<glm::vec4>& pixels) { return std::count_if (pixels.begin(), pixels.end(), [] (const glm::vec4& p) { return p.r > 0.01f; }); };
    const auto repeated = draw();
    const auto lit = countLit (repeated);
    // Ten pixel centres in each direction fall on the plane, so about 100 should be lit. The check
    // makes sure that the quarter computed below is a meaningful number.
    ASSERT_GT (lit, 50);
    for (auto mode : { vimor::FrameWrapMode::black, vimor::FrameWrapMode::transparent })
    {
        SCOPED_TRACE ((int) mode);
        shader->wrapModes.right.setValue (mode); // every side follows
        const auto sided = draw();
        // The texture covers half of each axis, a quarter of the area: about 25 of 100 pixels,
        // give or take 12.5 for those on the border.
        EXPECT_NEAR ((double) countLit (sided), lit / 4.0, lit / 8.0);
        for (size_t i = 0; i < sided.size(); ++i)
        {
            if (repeated[i].a > 0.5f)
            {
                // Inside the plane a pixel is either exactly what repeating gave or exactly the
                // side colour, opaque for black and clear for transparent; blends are not
                // accepted.
                EXPECT_TRUE (sided[i] == repeated[i] || sided[i] == glm::vec4 (0.0f, 0.0f, 0.0f, mode == vimor::FrameWrapMode::black ? 1.0f : 0.0f)) << "pixel " << i;
            }
        }
    }
    shader->wrapModes.right.setValue (vimor::FrameWrapMode::repeat);
    // The whole picture must match bit for bit, so a mode still held from the earlier edits would
    // show.
    EXPECT_EQ (draw(), repeated);
}

} // namespace surfaceRendererGLTest
