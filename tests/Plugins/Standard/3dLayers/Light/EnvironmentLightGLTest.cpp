// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The environment light on Mesa at exponent 7 (128-pixel faces, RGBA16F cubes): the irradiance
// and pre-filtered cubes read back texel by texel against the sums evaluated here, the map's turn
// reaching the lookups without a recomputation, the image-based term of a physically based plane
// against the formula with the BRDF table's own texels, the skybox and the debug view.
//
//            eye (0.4, 2, 1.1)
//              \        sky all around
//   ------------+---------------  plane y = 0, normal +Y
#include "EnvironmentLightGLTestSupport.h"
#include "../Renderer/PBRReference.h"

#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/NewGenericPBRSurfaceFragmentColorShader.h"

#include <glm/gtc/matrix_transform.hpp>

namespace environmentLightGLTest
{
using environmentlighttest::irradiance;
using environmentlighttest::mapValue;
using environmentlighttest::texelDirection;
using litscenetest::Holder;

class EnvironmentLightGLTest : public environmentlighttest::EnvironmentLightGLTest
{
protected:
    /** The view ray through the centre of pixel (x, y) of the lit-scene camera. */
    static glm::dvec3 rayAt (int x, int y)
    {
        const glm::dmat4 inverse = glm::inverse (glm::dmat4 (projection() * view()));
        const double nx = (x + 0.5) / width * 2.0 - 1.0, ny = (y + 0.5) / height * 2.0 - 1.0;
        const glm::dvec4 a = inverse * glm::dvec4 (nx, ny, -1.0, 1.0), b = inverse * glm::dvec4 (nx, ny, 1.0, 1.0);
        return glm::normalize (glm::dvec3 (b) / b.w - glm::dvec3 (a) / a.w);
    }

    /** The light drawn alone through pass into a fresh float target; its pixels, rows from the bottom. */
    std::vector<glm::vec4> drawLight (vimor::EnvironmentLight& light, const vimor::LayerInterpreter& pass, const glm::mat4* projectionOverride = nullptr)
    {
        auto& renderer = beginFloatTarget();
        if (projectionOverride != nullptr)
            renderer.setCamera (*projectionOverride, view(), nullptr);
        light.render (renderer, pass);
        std::vector<glm::vec4> pixels ((size_t) (width * height));
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, pixels.data());
        target->finishRender (1);
        return pixels;
    }

    /** The lit plane drawn under the light's shader. */
    std::vector<glm::vec4> drawPlane (vimor::Node& node, vimor::LightShader* shader)
    {
        auto& renderer = beginFloatTarget();
        renderer.pushLights ({ shader });
        const vimor::Pure3dLayerInterpreter pass (false, true);
        node.render (renderer, pass);
        renderer.popLights (1);
        std::vector<glm::vec4> pixels ((size_t) (width * height));
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, pixels.data());
        target->finishRender (1);
        return pixels;
    }

    static glm::vec4 at (const std::vector<glm::vec4>& pixels, int x, int y) { return pixels[(size_t) (y * width + x)]; }
};

TEST_F (EnvironmentLightGLTest, AGreyMapGivesTheDiscreteIrradianceSumAndFiveSpecularLevelsOfItsOwnValue)
{
    auto* light = makeLight (0);
    ASSERT_NE (light, nullptr);
    EXPECT_TRUE (light->areMapsOutOfDate());
    ASSERT_TRUE (light->preload());
    EXPECT_FALSE (light->areMapsOutOfDate());
    ASSERT_NE (light->getIrradianceRenderer(), nullptr);

    // π · 0.5 · Σ cos θ sin θ / (252 · 63), the discrete sum: 0.4986.
    const double expected = irradiance (0, { 0.0, 1.0, 0.0 });
    EXPECT_NEAR (expected, 0.4986, 1e-4);
    for (int face = 0; face < 6; ++face)
    {
        const auto texels = readFace (*light->getIrradianceRenderer(), face, 0);
        ASSERT_EQ (texels.size, 128) << face;
        for (int j = 0; j < 128; j += 9)
            for (int i = 0; i < 128; i += 9)
                ASSERT_NEAR (texels.at (i, j).r, expected, 1e-3) << "face " << face << " texel " << i << ", " << j;
    }
    // Levels 0 to 4 (roughness 0 to 1) of the specular cube, 128 down to 8 pixels.
    for (int level = 0; level < 5; ++level)
        for (int face = 0; face < 6; ++face)
        {
            const auto texels = readFace (*light->getSpecularRenderer(), face, level);
            ASSERT_EQ (texels.size, 128 >> level);
            for (const auto& t : texels.texels)
                ASSERT_NEAR (t.g, 0.5, 1e-3) << "level " << level << " face " << face;
        }

    auto* shader = dynamic_cast<vimor::EnvironmentLightShader*> (light->getLightShader());
    ASSERT_NE (shader, nullptr);
    EXPECT_EQ (shader->maxLod.getValue(), 4.0);
    EXPECT_EQ (shader->diffuseEnvSampler.getStoredTarget(), &light->getIrradianceRenderer()->getPublishedColorDirectionalMap().sampler);
    EXPECT_EQ (shader->specularEnvSampler.getStoredTarget(), &light->getSpecularRenderer()->getPublishedColorDirectionalMap().sampler);

    light->unload();
    EXPECT_EQ (light->getIrradianceRenderer(), nullptr);
    EXPECT_TRUE (light->areMapsOutOfDate());
}

TEST_F (EnvironmentLightGLTest, AMapBrightAboveTheHorizonGivesTheDiscreteSumAtEveryTexelOfTheCube)
{
    auto* light = makeLight (1);
    ASSERT_NE (light, nullptr);
    ASSERT_TRUE (light->preload());
    // The four texels around each face centre, then a sparse grid: each against the double loop
    // evaluated along that texel's own direction.
    for (int face = 0; face < 6; ++face)
    {
        const auto texels = readFace (*light->getIrradianceRenderer(), face, 0);
        ASSERT_EQ (texels.size, 128);
        std::vector<std::array<int, 2>> points { { 63, 63 }, { 64, 63 }, { 63, 64 }, { 64, 64 } };
        for (int j = 5; j < 128; j += 39)
            for (int i = 5; i < 128; i += 39)
                points.push_back ({ i, j });
        for (const auto& p : points)
            EXPECT_NEAR (texels.at (p[0], p[1]).r, irradiance (1, texelDirection (face, p[0], p[1], 128)), 2e-3) << "face " << face << " texel " << p[0] << ", " << p[1];
    }
    // The +Y centre sees only sky, the −Y centre only ground.
    EXPECT_GT (readFace (*light->getIrradianceRenderer(), 2, 0).at (64, 64).r, 0.99);
    EXPECT_LT (readFace (*light->getIrradianceRenderer(), 3, 0).at (64, 64).r, 0.01);
}

TEST_F (EnvironmentLightGLTest, TurningTheMapTurnsTheLightingAndTheSkyAlikeWithoutRecomputing)
{
    // White towards +X, turned 45° about Z: the lighting of a floor and the sky above it follow
    // the map's own lookup, compute (R d).
    auto* light = makeLight (2);
    ASSERT_NE (light, nullptr);
    ASSERT_TRUE (light->preload());
    const auto draws = irradianceDraws (*light);
    EXPECT_EQ (draws % 6, 0);
    auto* generator = light->map.get();
    generator->orientation.setAxisAngle ({ 0.0, 0.0, 1.0 }, M_PI / 4.0);
    vimor::FrameInformation frame;
    light->postUpdate (frame);
    EXPECT_FALSE (light->areMapsOutOfDate());
    auto* shader = dynamic_cast<vimor::EnvironmentLightShader*> (light->getLightShader());
    ASSERT_NE (shader, nullptr);
    EXPECT_EQ (irradianceDraws (*light), draws) << "a turn recomputes nothing";
    auto* map = qel::dynamicCast<vimor::DirectionalMap> (generator->getDirectionalMap());
    ASSERT_NE (map, nullptr);
    const glm::dmat3 turn (map->rotationMatrix.getMatrix());
    EXPECT_NEAR (turn[0][1], std::sqrt (0.5), 1e-6);
    EXPECT_EQ (glm::dmat3 (shader->rotationMatrix.getMatrix()), turn);

    // A white classic floor (no shininess) lit by the irradiance around R · (0, 1, 0).
    Holder<vimor::Node> node (makePlaneNode (classicRenderer()));
    const auto lit = drawPlane (*node, shader);
    const double want = irradiance (2, turn * glm::dvec3 (0.0, 1.0, 0.0));
    EXPECT_GT (std::abs (want - irradiance (2, glm::transpose (turn) * glm::dvec3 (0.0, 1.0, 0.0))), 0.2) << "the two turns tell apart";
    for (const auto& p : samplePixels())
        EXPECT_NEAR (at (lit, p[0], p[1]).r, want, 2e-3) << p[0] << ", " << p[1];

    // The sky: white where R d points towards +X; pixels along the boundary are left out.
    const vimor::Pure3dLayerInterpreter colourPass (false, true);
    const auto sky = drawLight (*light, colourPass);
    int checked = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const glm::dvec3 d = turn * rayAt (x, y);
            if (std::abs (d.x) < 0.05)
                continue;
            EXPECT_NEAR (at (sky, x, y).r, mapValue (2, d), 1e-3) << x << ", " << y;
            ++checked;
        }
    EXPECT_GT (checked, width * height / 2);

    // Another resolution recomputes, even one changed back before the next request.
    light->rasterizationResolution.setValue (8);
    light->rasterizationResolution.setValue (7);
    EXPECT_TRUE (light->areMapsOutOfDate());
    (void) light->getLightShader();
    EXPECT_EQ (irradianceDraws (*light), draws + 6);
    // A content change of the map recomputes too.
    light->postUpdate (frame);
    EXPECT_FALSE (light->areMapsOutOfDate());
    auto* mirror = dynamic_cast<qel::Boolean*> (generator->findVariable ("mirror"));
    ASSERT_NE (mirror, nullptr);
    mirror->setValue (true);
    light->postUpdate (frame);
    EXPECT_TRUE (light->areMapsOutOfDate());
}

TEST_F (EnvironmentLightGLTest, TheImageBasedTermOfAPhysicallyBasedPlaneMatchesTheFormulaWithTheBrdfTexels)
{
    auto& standard = *resources.resources;
    standard.initialize (*context);
    auto* brdf = dynamic_cast<vimor::Sampler2dTexture*> (standard.getBrdfIntegrationMap());
    ASSERT_NE (brdf, nullptr);
    // The table as GL holds it: s = N·V, t = roughness.
    auto* brdfBuffer = dynamic_cast<graphics::GLPixelBuffer*> (brdf->sampler.getPixelBuffer());
    ASSERT_NE (brdfBuffer, nullptr);
    std::vector<glm::vec4> table (512 * 512);
    functions->gl.bindTexture (GL_TEXTURE_2D, brdfBuffer->getTextureId (*functions));
    functions->gl.getTexImage (GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, table.data());
    functions->gl.bindTexture (GL_TEXTURE_2D, 0);
    auto lookUp = [&] (double s, double t) {
        const double x = std::clamp (s * 512.0 - 0.5, 0.0, 511.0), y = std::clamp (t * 512.0 - 0.5, 0.0, 511.0);
        const int x0 = std::min ((int) x, 510), y0 = std::min ((int) y, 510);
        const double fx = x - x0, fy = y - y0;
        auto texel = [&] (int i, int j) { return glm::dvec2 (table[(size_t) (j * 512 + i)]); };
        return glm::mix (glm::mix (texel (x0, y0), texel (x0 + 1, y0), fx), glm::mix (texel (x0, y0 + 1), texel (x0 + 1, y0 + 1), fx), fy);
    };

    auto* light = makeLight (0);
    ASSERT_NE (light, nullptr);
    light->intensity.setValue (0.8);
    ASSERT_TRUE (light->preload());
    auto* shader = dynamic_cast<vimor::EnvironmentLightShader*> (light->getLightShader());
    ASSERT_NE (shader, nullptr);
    EXPECT_EQ (shader->brdfLUT.getStoredTarget(), &brdf->sampler);

    Holder<vimor::NewGenericPBRSurfaceFragmentColorShader> surface (scenetest::make<vimor::NewGenericPBRSurfaceFragmentColorShader> ("NewGenericPBRSurfaceFragmentColorShader"));
    ASSERT_NE (surface.get(), nullptr);
    auto uniform = [] (glm::dvec4 c) {
        auto* colorizer = scenetest::make<vimor::UniformColorizer> ("UniformColorizer");
        colorizer->color.setRGBA (c.r, c.g, c.b, c.a);
        return colorizer;
    };
    const glm::dvec3 albedo (0.9, 0.6, 0.3);
    const double metallic = 0.3, roughness = 0.5;
    surface->albedo.set (uniform ({ albedo, 1.0 }), false);
    surface->normal.set (uniform ({ 0.5, 0.5, 1.0, 1.0 }), false);
    surface->metallic.set (uniform ({ metallic, 0.0, 0.0, 1.0 }), false);
    surface->roughness.set (uniform ({ roughness, 0.0, 0.0, 1.0 }), false);
    surface->emissive.set (uniform ({ 0.0, 0.0, 0.0, 1.0 }), false);
    surface->occlusion.set (uniform ({ 1.0, 0.0, 0.0, 1.0 }), false);
    auto* user = scenetest::make<litscenetest::ShaderNodeRenderer> ("ShaderNodeRenderer");
    user->shader = surface.get();
    Holder<vimor::Node> node (makePlaneNode (user));
    const auto pixels = drawPlane (*node, shader);

    // Both the light's colours and the shader's intensity carry the 0.8: the term scales with 0.64.
    const double irradianceValue = irradiance (0, { 0.0, 1.0, 0.0 }), prefiltered = 0.5, k = 0.8 * 0.8;
    const double alpha = roughness * roughness;
    const glm::dvec3 f0 = glm::mix (glm::dvec3 (0.04), albedo, metallic);
    for (const auto& p : samplePixels())
    {
        const glm::dvec3 position = worldAt (p[0], p[1]);
        const glm::dvec3 v = glm::normalize (glm::dvec3 (eye()) - position);
        const double nv = std::clamp (std::abs (v.y), 0.001, 1.0);
        const glm::dvec3 ks = f0 + (glm::max (glm::dvec3 (1.0 - alpha), f0) - f0) * std::pow (1.0 - nv, 5.0);
        const glm::dvec3 kd = (glm::dvec3 (1.0) - ks) * (1.0 - metallic);
        const glm::dvec2 ab = lookUp (nv, alpha);
        const glm::dvec3 want = (kd * irradianceValue * albedo + prefiltered * (ks * ab.x + ab.y)) * k;
        const auto got = at (pixels, p[0], p[1]);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR (got[c], want[c], 2e-3) << "pixel " << p[0] << ", " << p[1] << " channel " << c;
    }
    standard.releaseGpuResources (*context);
}

TEST_F (EnvironmentLightGLTest, TheSkyboxShowsInPerspectiveColourPassesOnlyAndTheDebugViewReplacesIt)
{
    auto* light = makeLight (0);
    ASSERT_NE (light, nullptr);
    ASSERT_TRUE (light->preload());
    ASSERT_NE (light->getSkyboxTexture(), nullptr);

    const vimor::Pure3dLayerInterpreter colourPass (false, true), depthPass (true, true);
    const auto perspective = drawLight (*light, colourPass);
    EXPECT_NEAR (at (perspective, width / 2, height / 2).r, 0.5, 1e-3);
    EXPECT_NEAR (at (perspective, 1, 1).a, 1.0, 1e-3);

    const glm::mat4 orthographic = vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-2.0f, 2.0f, -1.5f, 1.5f, 0.1f, 20.0f);
    for (const auto& pixels : { drawLight (*light, colourPass, &orthographic), drawLight (*light, depthPass) })
        for (const auto& pixel : pixels)
            ASSERT_EQ (pixel, glm::vec4 (0.0f));

    light->renderSkybox.setValue (false);
    for (const auto& pixel : drawLight (*light, colourPass))
        ASSERT_EQ (pixel, glm::vec4 (0.0f));

    // The debug view: level i of each half in the cell from x0 = 1 − 2^−i, 2^−(i+1) wide and high,
    // irradiance above, specular below; transparent black elsewhere.
    light->debugDisplay.setValue (true);
    const auto debug = drawLight (*light, colourPass);
    int inCells = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Rows from the bottom: the top of the picture is the last row.
            const double px = (x + 0.5) / width, py = 1.0 - (y + 0.5) / height;
            const double qy = py < 0.5 ? 2.0 * py : 2.0 * py - 1.0;
            bool inside = false, onEdge = false;
            for (int i = 0; i <= 8; ++i)
            {
                const double size = std::ldexp (1.0, -(i + 1)), x0 = 1.0 - std::ldexp (1.0, -i);
                inside = inside || (px >= x0 && px < x0 + size && qy < size);
                // A pixel centre on a cell's edge may fall either way.
                onEdge = onEdge || std::abs (px - x0) < 1e-6 || std::abs (qy - size) < 1e-6;
            }
            if (onEdge)
                continue;
            const auto pixel = at (debug, x, y);
            if (inside)
            {
                ++inCells;
                EXPECT_NEAR (pixel.a, 1.0, 1e-3) << x << ", " << y;
                EXPECT_NEAR (pixel.r, py < 0.5 ? irradiance (0, { 0, 1, 0 }) : 0.5, 2e-3) << x << ", " << y;
            }
            else
            {
                EXPECT_EQ (pixel, glm::vec4 (0.0f)) << x << ", " << y;
            }
        }
    EXPECT_GT (inCells, width * height / 4);
}

} // namespace environmentLightGLTest
