// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What each light kind writes into its own shader object when asked for it, without GL (no depth
// pass: the shadowing lights take the shared empty depth map, and a directional light without
// scene keeps its box's declared clipping distances), and that asking again for an unchanged light
// changes nothing in the shader. The spot light's own "color" is its beam's colour, not the older
// states' diffuse colour.
#include "../Mask/MaskTestSupport.h"

#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Plugins/Standard/3dLayers/Light/LightElements.h"

#include <functional>

namespace lightShaderFillTest
{
using maskTestSupport3d::parse;

class LightShaderFill : public maskTestSupport3d::MaskSuite
{
};

// Prints four decimals, so 0.5 gives "0.5000". Magnitudes below 5e-7 become a plain 0.0 first: a
// rounding rest such as -1e-9 would otherwise print with a minus sign and break the comparison
// with the expected text.
juce::String number (double value)
{
    return juce::String (std::abs (value) < 5e-7 ? 0.0 : value, 4);
}

juce::String rgba (const qel::ColorWithAlpha& c)
{
    return number (c.getRed()) + " " + number (c.getGreen()) + " " + number (c.getBlue()) + " " + number (c.getAlpha());
}

/** The attenuation, influence radius and area fields, with the light's own function named "own". */
juce::String attenuated (vimor::AttenuatedLight& light, vimor::AttenuatedLightShader& s)
{
    // "own" takes the very same object in light and shader, not an equal one, and the null test
    // keeps two missing functions from passing as a match. The influence radius is the shader's:
    // the cases expect 10.0000 for a light without radius and 10.5000 for the point light of
    // radius 0.5.
    return "attenuation " + juce::String (s.attenuation.get() == light.getAttenuation() && s.attenuation.get() != nullptr ? "own" : "other") + ", influence " + number (s.influenceRadius.getValue());
}

juce::String area (vimor::AreaLightShader& s)
{
    return "noise " + number (s.areaNoise.getValue()) + ", samples " + juce::String (s.areaNumSamples.getValue());
}

juce::String shadow (const vimor::ShadowParameters& p)
{
    return "shadow " + number (p.intensity.getValue()) + " bias " + number (p.bias.getValue()) + " soft " + number (p.softRadius.getValue()) + "/" + juce::String (p.softNumSamples.getValue());
}

// The casts to references throw std::bad_cast when a light hands out another kind of shader, so a
// wrong pairing cannot go unnoticed.
juce::String point (vimor::Light& light, vimor::LightShader& shader)
{
    auto& s = dynamic_cast<vimor::PointLightShader&> (shader);
    auto& p = dynamic_cast<vimor::PointLight&> (light);
    // The map must be the object that the light's generator hands out; an equal copy reads as
    // "other".
    const bool ownMap = s.map.get() != nullptr && s.map.get() == p.directionalMap.get()->getDirectionalMap();
    return attenuated (p, s) + ", " + area (s) + ", radius " + number (s.radius.getValue()) + ", map " + (ownMap ? "of the generator" : "other");
}

// A spot light fills a point light's shader too; what makes it a spot is the SpotDirectionalMap
// set as its map. Any other map, or none, ends in "no spot map", which matches no expected text.
juce::String spot (vimor::Light& light, vimor::LightShader& shader)
{
    auto& s = dynamic_cast<vimor::PointLightShader&> (shader);
    auto& spotLight = dynamic_cast<vimor::SpotLight&> (light);
    auto* map = dynamic_cast<vimor::SpotDirectionalMap*> (s.map.get());
    if (map == nullptr)
        return "no spot map";
    // Read to show that the light's colour goes into the map alone: with colour 1, 0.5, 0 the
    // diffuse colour is still expected as 1, 1, 1. Were it written to both, the colour would count
    // twice.
    const auto diffuse = s.diffuseColor.getVector();
    return attenuated (spotLight, s) + ", " + area (s) + ", radius " + number (s.radius.getValue()) + ", map colour " + rgba (map->color) + " background " + rgba (map->backgroundColor) + " radial " + (map->radialAttenuation.get() == spotLight.radialAttenuation.get() ? "own" : "other") + ", diffuse " + number (diffuse.x) + " " + number (diffuse.y) + " " + number (diffuse.z);
}

// The origin is the translation column of the light's world matrix, the place of the rectangle's
// local (0, 0). For a size of 2 x 1 it is expected at -1, 0.5, which is half the width to the left
// and half the height up.
juce::String rectangle (vimor::Light& light, vimor::LightShader& shader)
{
    auto& s = dynamic_cast<vimor::RectangularLightShader&> (shader);
    auto& r = dynamic_cast<vimor::RectangularLight&> (light);
    const glm::vec3 origin (s.lightWorldMatrix.getMatrix()[3]);
    // Each viewing angle is a pair in radians: x the interval's centre, y half its size. From -20
    // to 40 degrees the centre is 10 degrees (0.1745) and half the size is 30 degrees (0.5236).
    return attenuated (r, s) + ", " + area (s) + ", size " + number (s.size.getWidth()) + "x" + number (s.size.getHeight()) + ", side " + juce::String ((int) s.side.getValue()) + ", angles " + number (s.horizontalViewingAngle.x.getValue()) + " " + number (s.horizontalViewingAngle.y.getValue()) + " / " + number (s.verticalViewingAngle.x.getValue()) + " " + number (s.verticalViewingAngle.y.getValue()) + ", texture " + (s.texture.get() != nullptr && s.texture.get() == r.generator.get()->getTexture() ? "of the generator" : "other") + ", origin " + number (origin.x) + " " + number (origin.y);
}

juce::String projector (vimor::Light& light, vimor::LightShader& shader)
{
    auto& s = dynamic_cast<vimor::ProjectorLightShader&> (shader);
    auto& p = dynamic_cast<vimor::ProjectorLight&> (light);
    // The frustum matrix is compared exactly, without tolerance, so the shader has to hold the
    // same floats that getLightMatrix() gives. Depth map and image are compared as objects.
    return attenuated (p, s) + ", near " + number (s.nearPlane.getValue()) + ", frustum " + (s.frustumMatrix.getMatrix() == p.getLightMatrix() ? "the light's" : "other") + ", " + shadow (s.shadowParameters) + ", depth " + (s.depthMap.get() == &vimor::EmptyDepthMap::getShared() ? "empty" : "other") + ", image " + (s.colorTexture.get() != nullptr && s.colorTexture.get() == p.generator.get()->getTexture() ? "of the generator" : "other");
}

juce::String directional (vimor::Light& light, vimor::LightShader& shader)
{
    auto& s = dynamic_cast<vimor::DirectionalLightShader&> (shader);
    auto& d = dynamic_cast<vimor::DirectionalLight&> (light);
    return "near " + number (s.nearPlane.getValue()) + ", frustum " + (s.frustumMatrix.getMatrix() == d.getLightMatrix() ? "the light's" : "other") + ", " + shadow (s.shadowParameters) + ", depth " + (s.depthMap.get() == &vimor::EmptyDepthMap::getShared() ? "empty" : "other");
}

// Each row goes through parse, getLightShader and its reader, which turns the shader into one line
// of text. A failing row therefore shows all its fields at once, and a new light kind needs only a
// reader and a row.
TEST_F (LightShaderFill, EachKindWritesItsPropertiesIntoItsShader)
{
    // The reader casts to the concrete types itself, which lets one table hold all kinds.
    // Properties left out of the text are checked at their defaults, such as the projector's
    // shadow intensity of 0.8.
    struct Case
    {
        const char* text;
        std::function<juce::String (vimor::Light&, vimor::LightShader&)> read;
        const char* expected;
    };
    const Case cases[] = {
        { "'PointLight {radius = 0.5, areaNoise = 0.25, areaNumSamples = 3}", point, "attenuation own, influence 10.5000, noise 0.2500, samples 3, radius 0.5000, map of the generator" },
        { "'SpotLight {color = {red = 1.0, green = 0.5, blue = 0.0}, backgroundColor = {red = 0.2, green = 0.0, blue = 0.0}}", spot,
          "attenuation own, influence 10.0000, noise 0.0000, samples 1, radius 0.0000, map colour 1.0000 0.5000 0.0000 1.0000 background 0.2000 0.0000 0.0000 1.0000 radial own, diffuse 1.0000 1.0000 1.0000" },
        { "'RectangularLight {size = {width = 2.0, height = 1.0}, side = \"both\", areaNumSamples = 2, "
          "horizontalViewingAngle = {begin = \"-20 deg\", end = \"40 deg\", center = \"10 deg\", size = \"60 deg\"}}",
          rectangle, "attenuation own, influence 10.0000, noise 0.0000, samples 2, size 2.0000x1.0000, side 2, angles 0.1745 0.5236 / 0.0000 0.5236, texture of the generator, origin -1.0000 0.5000" },
        { "'ProjectorLight {shadowParameters = {bias = 0.3, softRadius = 2.0, softNumSamples = 4}}", projector,
          "attenuation own, influence 10.0000, near 0.0100, frustum the light's, shadow 0.8000 bias 0.3000 soft 2.0000/4, depth empty, image of the generator" },
        { "'DirectionalLight {shadowParameters = {intensity = 0.5, bias = 0.25}}", directional, "near -100.0000, frustum the light's, shadow 0.5000 bias 0.2500 soft 1.0000/10, depth empty" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        juce::String errors;
        // The light is a plain pointer taken from held, so held stays in scope until the end of
        // the pass.
        auto held = parse (c.text, errors);
        auto* light = held.as<vimor::Light>();
        ASSERT_NE (light, nullptr) << errors;
        // The cast asks for a ProjectorLight, whatever the variable's name suggests: that kind
        // alone gets a postUpdate, with a default FrameInformation, and gets it before its shader
        // is requested.
        if (auto* attenuatedLight = dynamic_cast<vimor::ProjectorLight*> (light))
        {
            vimor::FrameInformation frame;
            attenuatedLight->postUpdate (frame);
        }
        auto* shader = light->getLightShader();
        ASSERT_NE (shader, nullptr);
        EXPECT_EQ (c.read (*light, *shader), c.expected);

        // Asked again with nothing changed: the same object, not one field rewritten.
        const auto changes = shader->getNumChanges();
        // The count was taken after the first fill and after the reader had run, so only what this
        // second request does can move it.
        EXPECT_EQ (light->getLightShader(), shader);
        EXPECT_EQ (shader->getNumChanges(), changes);
    }
}

} // namespace lightShaderFillTest
