// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The light elements: influence radii, a projector's automatic clipping distances, older states,
// what the interface shows and validity; the shadow parameters and the directional light's box.
#include "../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/StandardLightShader.h"
#include "Plugins/Standard/3dLayers/Light/LightElements.h"

#include <glm/gtc/matrix_transform.hpp>

#include <functional>

namespace lightElementsTest
{
using maskTestSupport3d::make;
using maskTestSupport3d::parse;

// Adds nothing to the mask suite's fixture and holds no light of its own. Each test makes or
// parses the elements it needs and reads them through the raw pointer that as<>() gives, so the
// holder has to stay in scope for as long as the pointer is used.
class LightElements : public maskTestSupport3d::MaskSuite
{
};

/** What a light shows for one case, as text. */
struct Case
{
    // Printed by SCOPED_TRACE, so a failing comparison says which row it came from.
    const char* name;
    const char* text;
    // Takes the light as non-const because a reader may change it first: clipping runs an update
    // before it reads the distances.
    std::function<juce::String (vimor::Light&)> read;
    // Compared as exact text, so padding and spaces count: 10 has to be written "10.0000" where
    // the reader prints four decimals.
    const char* expected;
};

// Runs postUpdate first, so the text shows the distances as the update leaves them. In the table
// the near distance is a thousandth of the far one for 10 (0.0100) and 100 (0.1000), but a far
// distance of 0.5 gives 0.0010 and not 0.0005.
juce::String clipping (vimor::Light& light)
{
    // A cast to a reference throws std::bad_cast for another kind of light, so a row that pairs a
    // reader with the wrong element fails at once.
    auto& projector = dynamic_cast<vimor::ProjectorLight&> (light);
    vimor::FrameInformation frame;
    projector.postUpdate (frame);
    auto* frustum = projector.frustum.get();
    // Returned as text so that a missing frustum shows up in the comparison instead of being
    // dereferenced below.
    if (frustum == nullptr)
        return "no frustum";
    return juce::String (frustum->clippingDistances.getNear(), 4) + ".." + juce::String (frustum->clippingDistances.getFar(), 4) + " radius " + juce::String (projector.getInfluenceRadius(), 4);
}

// Goes through the attenuated base class, so the same reader serves point and spot lights.
juce::String influence (vimor::Light& light)
{
    return juce::String (dynamic_cast<vimor::AttenuatedLight&> (light).getInfluenceRadius(), 4);
}

// Two decimals hide the rounding of stored components, so a tenth compares as "0.10".
juce::String rgb (const qel::Color& c)
{
    return juce::String (c.getRed(), 2) + " " + juce::String (c.getGreen(), 2) + " " + juce::String (c.getBlue(), 2);
}

// The scope is printed as its enumerator's number, so renumbering that enumeration changes the
// expected texts.
juce::String standardParts (vimor::Light& light)
{
    auto& standard = dynamic_cast<vimor::StandardLight&> (light);
    return "diffuse " + rgb (standard.diffuse.color) + ", volumetric level " + juce::String (standard.volumetric.level.getValue(), 2) + ", scope " + juce::String ((int) standard.visibilityScope.get());
}

// Shows where the placement sends the +Y axis, which is enough to recognise a rotation. A quarter
// turn about X gives "0.000 0.000 1.000", the result expected for a legacy phi of 90 degrees.
juce::String placementRotation (vimor::Light& light)
{
    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (light.placement.get());
    // The legacy direction row names a different placement class in its text, so this branch
    // reports the case where the old direction did not replace that placement.
    if (placement == nullptr)
        return "not a position-orientation placement";
    // With w = 0 the vector is a direction: the matrix's translation drops out and its second
    // column remains.
    const glm::vec3 y = glm::vec3 (placement->getMatrix() * glm::vec4 (0.0f, 1.0f, 0.0f, 0.0f));
    return juce::String (y.x, 3) + " " + juce::String (y.y, 3) + " " + juce::String (y.z, 3);
}

// Lists the hidden names in the order of the array below. A variable the light does not have is
// skipped, so it reads the same as a visible one.
juce::String visibility (vimor::Light& light)
{
    // The visibility query wants somewhere to report the variables it depends on. The test needs
    // just the answer, so the reports are dropped.
    struct Ignore : qel::VariableDependenciesDeclarator
    {
        void declareDependency (qel::Object*) override {}
    } declarator;
    juce::StringArray hidden;
    for (const char* name : { "placement", "specular", "diffuse", "volumetric", "intensity" })
        if (auto* variable = light.findVariable (name); variable != nullptr && ! light.isVariableVisible (variable, declarator))
            hidden.add (name);
    // With nothing hidden the text still ends in the space after the colon, which the point
    // light's row has to repeat.
    return "hidden: " + hidden.joinIntoString (" ");
}

// Joins the verdict, the status message and whether a shader exists, so one string also checks
// that a light without a placement gives no shader.
juce::String validity (vimor::Light& light)
{
    qel::SuccessStatus status;
    const bool valid = light.checkValidity (status);
    return juce::String (valid ? "valid" : "invalid") + " " + status.getMessage() + (light.getLightShader() == nullptr ? ", no shader" : ", shader");
}

TEST_F (LightElements, TableOfCases)
{
    // The influence rows add up as follows: a point light of radius 2 with the default attenuation
    // ending at 10 reaches 2 + 10 = 12, and without a function its radius of 2 is all that is
    // left. In the legacy rows restrictedToCurrentGroup = True gives scope 1, and False gives
    // scope 0 with a visibilityScope written beside it.
    const Case cases[] = {
        { "default projector", "'ProjectorLight {}", clipping, "0.0100..10.0000 radius 10.0000" },
        { "unbounded attenuation", "'ProjectorLight {attenuation = => 'ConstantFunction({input=PositiveMeters,output=Percentage}) {}}", clipping, "0.1000..100.0000 radius 100.0000" },
        { "short attenuation", "'ProjectorLight {attenuation = => 'FalloffFunction(PositiveMeters) {interval = {begin = 0.0, end = 0.5}}}", clipping,
          "0.0010..0.5000 radius 0.5000" },
        { "clipping not automatic",
          "'ProjectorLight {frustum = => 'FieldOfViewPerspectiveFrustum {clippingDistances = {automatic = False, begin = 0.5, end = 7.0}}}", clipping,
          "0.5000..7.0000 radius 7.0000" },
        { "point radius 2", "'PointLight {radius = 2.0}", influence, "12.0000" },
        { "point radius 2 without function", "'PointLight {radius = 2.0, attenuation = void}", influence, "2.0000" },
        { "spot adds no radius", "'SpotLight {}", influence, "10.0000" },
        { "legacy colour and volumetric level", "'PointLight {color = {red = 1.0, green = 0.0, blue = 0.0}, volumetricLevel = 0.3}", standardParts,
          "diffuse 1.00 0.00 0.00, volumetric level 0.30, scope 0" },
        { "legacy restricted to current group", "'AmbientLight {restrictedToCurrentGroup = True}", standardParts,
          "diffuse 0.10 0.10 0.10, volumetric level 1.00, scope 1" },
        { "legacy not restricted", "'DirectionalLight {visibilityScope = \"compo\", restrictedToCurrentGroup = False}", standardParts,
          "diffuse 1.00 1.00 1.00, volumetric level 1.00, scope 0" },
        { "legacy direction", "'DirectionalLight {placement = => 'TargetOrientationDistance3dPlacement {}, direction = {phi = \"90 deg\", theta = 0.0}}", placementRotation,
          "0.000 0.000 1.000" },
        { "ambient hides", "'AmbientLight {}", visibility, "hidden: placement specular" },
        { "point shows", "'PointLight {}", visibility, "hidden: " },
        { "directional without placement", "'DirectionalLight {placement = void}", validity, "invalid Light has no placement, no shader" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::String errors;
        // Keeps the parsed object alive through the row; light below is a plain pointer into it.
        auto held = parse (c.text, errors);
        auto* light = held.as<vimor::Light>();
        // Leaves the whole test when a text does not parse to a light, printing the parser's
        // errors, whereas a wrong result below lets the next rows run.
        ASSERT_NE (light, nullptr) << errors;
        EXPECT_EQ (c.read (*light), c.expected);
    }
}

TEST_F (LightElements, LegacyAttenuationGoesToAFalloffOnly)
{
    // A structure reaches a falloff function as "distance", which it does not declare.
    juce::String errors;
    // Both old settings are given at once and fare differently: the power of 3 arrives as the
    // falloff's exponent, while the structure's end of 4 must not turn up in the influence radius.
    auto falloff = parse ("'PointLight {attenuation = {begin = 1.0, end = 4.0}, attenuationPower = 3.0}", errors);
    auto* point = falloff.as<vimor::PointLight>();
    ASSERT_NE (point, nullptr) << errors;
    // The exponent is looked up by name because the attenuation is held as a general function; the
    // cast also checks that it is a real number.
    auto* exponent = dynamic_cast<qel::Real*> (point->getAttenuation()->findVariable ("exponent"));
    ASSERT_NE (exponent, nullptr);
    EXPECT_DOUBLE_EQ (exponent->getValue(), 3.0);
    EXPECT_DOUBLE_EQ (point->getInfluenceRadius(), 10.0) << "the falloff's own interval stays";

    // Another function takes neither.
    errors.clear();
    // A constant function has no exponent to receive the power. The light must still come out of
    // the parser, and the function must not gain such a variable.
    auto other = parse ("'PointLight {attenuation = => 'ConstantFunction({input=PositiveMeters,output=Percentage}) {}, attenuationPower = 3.0}", errors);
    auto* constant = other.as<vimor::PointLight>();
    ASSERT_NE (constant, nullptr) << errors;
    EXPECT_EQ (constant->getAttenuation()->findVariable ("exponent"), nullptr);
}

TEST_F (LightElements, ShadowResolutionsAndTheirFloor)
{
    auto directional = make ("DirectionalLight");
    auto projector = make ("ProjectorLight");
    ASSERT_NE (directional.as<vimor::DirectionalLight>(), nullptr);
    ASSERT_NE (projector.as<vimor::ProjectorLight>(), nullptr);
    // The defaults differ by light: 2048 pixels a side for the directional light, 1024 for the
    // projector.
    EXPECT_EQ (directional.as<vimor::DirectionalLight>()->shadowParameters.getDepthMapSize(), glm::ivec2 (2048, 2048));
    EXPECT_EQ (projector.as<vimor::ProjectorLight>()->shadowParameters.getDepthMapSize(), glm::ivec2 (1024, 1024));
    const auto& shadow = projector.as<vimor::ProjectorLight>()->shadowParameters;
    EXPECT_DOUBLE_EQ (shadow.intensity.getValue(), 0.8);
    EXPECT_DOUBLE_EQ (shadow.bias.getValue(), 0.1);
    EXPECT_EQ (shadow.softNumSamples.getValue(), 10);

    juce::String errors;
    // Width 2 and height 0 both come back as 8, so the floor applies to each side separately and
    // also catches zero.
    auto tiny = parse ("'DirectionalLight {shadowParameters = {resolution = {width = 2, height = 0, preset = \"custom\"}}}", errors);
    ASSERT_NE (tiny.as<vimor::DirectionalLight>(), nullptr) << errors;
    EXPECT_EQ (tiny.as<vimor::DirectionalLight>()->shadowParameters.resolution.getSize(), glm::ivec2 (8, 8));
}

// Canvas space here runs from 0 to 1 across the picture with y pointing down, so the centre is
// (0.5, 0.5).
TEST_F (LightElements, LightMatricesAreCanvasSpace)
{
    auto held = make ("ProjectorLight");
    auto* projector = held.as<vimor::ProjectorLight>();
    ASSERT_NE (projector, nullptr);
    // The frustum's centre line lands on the middle of the picture; its near plane at depth -1.
    const glm::mat4 m = projector->getLightMatrix();
    // Read from the frustum instead of written as a number, so the check holds whatever the
    // default near distance is.
    const float near = (float) projector->frustum.get()->clippingDistances.getNear();
    // The projector looks along -Z, so the point on its axis at the near distance has z = -near.
    // The matrix is a projection, hence the division by w before each comparison.
    const glm::vec4 centre = m * glm::vec4 (0.0f, 0.0f, -near, 1.0f);
    EXPECT_NEAR (centre.x / centre.w, 0.5f, 1e-5f);
    EXPECT_NEAR (centre.y / centre.w, 0.5f, 1e-5f);
    EXPECT_NEAR (centre.z / centre.w, -1.0f, 1e-4f);
    // Up in the frustum is up in the picture: y decreases.
    const glm::vec4 above = m * glm::vec4 (0.0f, 0.001f, -near, 1.0f);
    // Checks the direction alone: a point slightly above the axis must land at a y below 0.5. A
    // matrix with y pointing up would pass the centre checks and fail here.
    EXPECT_LT (above.y / above.w, 0.5f);

    // Without a frustum there is nothing to project with: the matrix falls back to the identity
    // and the radius to the attenuation.
    projector->frustum.set (nullptr, true);
    EXPECT_EQ (projector->getLightMatrix(), glm::mat4 (1.0f));
    EXPECT_DOUBLE_EQ (projector->getInfluenceRadius(), 10.0) << "the attenuation's end without a frustum";
}

TEST_F (LightElements, TheSceneBoxFrustumNeverInheritsAnAspectRatio)
{
    auto held = make ("DirectionalLightBoundingBox");
    auto* box = held.as<vimor::DirectionalLightBoundingBox>();
    ASSERT_NE (box, nullptr);
    EXPECT_FALSE (box->frustum.inheritedAspectRatio.isEnabled());
    // Writes the stored switch directly. The query must still answer false, which shows that it
    // does not simply return this value.
    box->frustum.inheritedAspectRatio.enabled.setValue (true);
    EXPECT_FALSE (box->frustum.inheritedAspectRatio.isEnabled());
}

TEST_F (LightElements, TheDirectionalLightIsPickedAsASphereAtTheOrigin)
{
    auto held = make ("DirectionalLight");
    auto* light = held.as<vimor::DirectionalLight>();
    ASSERT_NE (light, nullptr);
    // Moves the light three units along x by writing its world matrix, so a sphere that followed
    // the light would be centred at 3 and not at 0.
    light->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (3.0f, 0.0f, 0.0f)));
    const auto sphere = light->getBoundingSphere();
    EXPECT_EQ (sphere.centre, glm::vec3 (0.0f));
    EXPECT_FLOAT_EQ (sphere.radius, 0.5f);
}

TEST_F (LightElements, TheSpotConeReachesTheAttenuationsEndAtTheRadialCutOff)
{
    struct ConeCase
    {
        const char* text;
        // Depth is given as a positive distance; the check negates it because the cone opens along
        // -Z.
        double depth, radius;
    };
    // The radius at the far end is the tangent of the half angle times the depth. With the default
    // cut-off of 25 degrees that is 0.4663 * 10 = 4.663. Without a radial attenuation the angle is
    // 0.69 radians, giving 0.8253 * 10 = 8.253, and without an attenuation as well the depth
    // becomes 1.
    const ConeCase cases[] = {
        { "'SpotLight {}", 10.0, std::tan (glm::radians (25.0)) * 10.0 },
        { "'SpotLight {radialAttenuation = void}", 10.0, std::tan (0.69) * 10.0 },
        { "'SpotLight {radialAttenuation = void, attenuation = void}", 1.0, std::tan (0.69) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        juce::String errors;
        auto held = parse (c.text, errors);
        auto* spot = held.as<vimor::SpotLight>();
        ASSERT_NE (spot, nullptr) << errors;
        vimor::Cylinder cone;
        spot->computeHelperCone (cone);
        // The first end is the apex: it sits at the light's own origin with radius 0, which turns
        // the cylinder into a cone.
        EXPECT_EQ (cone.center1.getVector(), glm::vec3 (0.0f));
        EXPECT_DOUBLE_EQ (cone.radius1.getValue(), 0.0);
        EXPECT_NEAR (cone.center2.getVector().z, -c.depth, 1e-6);
        EXPECT_NEAR (cone.radius2.getValue(), c.radius, 1e-6);
    }
    // Silhouettes face the view; a view along the axis falls back to +X.
    EXPECT_EQ (vimor::Cylinder::computeSilhouetteAxis ({ 0.0f, 0.0f, 1.0f }, { 0.0f, 0.0f, -1.0f }), glm::vec3 (1.0f, 0.0f, 0.0f));
    // The expected axis is the normalised cross product of the two arguments: (0, 0, 2) x (0, -1,
    // 0) = (2, 0, 0), which becomes +X. The length of 2 checks that the result is scaled to one.
    EXPECT_EQ (vimor::Cylinder::computeSilhouetteAxis ({ 0.0f, 0.0f, 2.0f }, { 0.0f, -1.0f, 0.0f }), glm::vec3 (1.0f, 0.0f, 0.0f));
    EXPECT_EQ (vimor::Cylinder::computeSilhouetteAxis ({ 0.0f, 0.0f, 2.0f }, { 1.0f, 0.0f, 0.0f }), glm::vec3 (0.0f, 1.0f, 0.0f));
}

TEST_F (LightElements, ComponentColoursAndShininessReachTheShader)
{
    struct ColourCase
    {
        const char* text;
        glm::vec3 diffuse, specular, volumetric;
        double shininess;
    };
    // A component's colour is intensity * level * colour. In the first row diffuse red is 0.5 * 2
    // * 1 = 1 and green 0.5 * 2 * 0.5 = 0.5, while specular white drops to 0.5. A disabled
    // component is black whatever its level, as with level 3 in the second row. The third row's
    // shininess of 0 arrives as 0.01.
    const ColourCase cases[] = {
        { "'AmbientLight {intensity = 0.5, diffuse = {level = 2.0, color = {red = 1.0, green = 0.5, blue = 0.0}}}", { 1.0f, 0.5f, 0.0f }, { 0.5f, 0.5f, 0.5f }, { 0.05f, 0.05f, 0.05f }, 1.0 },
        { "'AmbientLight {diffuse = {enable = False, level = 3.0}, volumetric = {enable = False}}", { 0.0f, 0.0f, 0.0f }, { 1.0f, 1.0f, 1.0f }, { 0.0f, 0.0f, 0.0f }, 1.0 },
        { "'AmbientLight {specular = {level = 0.5, shininess = 0.0}}", { 0.1f, 0.1f, 0.1f }, { 0.5f, 0.5f, 0.5f }, { 0.1f, 0.1f, 0.1f }, 0.01 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        juce::String errors;
        auto held = parse (c.text, errors);
        auto* light = held.as<vimor::AmbientLight>();
        ASSERT_NE (light, nullptr) << errors;
        // Set before the shader is asked for, since the last two checks expect the shader to carry
        // this matrix and its inverse.
        light->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 2.0f, 0.0f)));
        auto* shader = dynamic_cast<vimor::StandardLightShader*> (light->getLightShader());
        ASSERT_NE (shader, nullptr);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR (shader->diffuseColor.getVector()[i], c.diffuse[i], 1e-6);
            EXPECT_NEAR (shader->specularColor.getVector()[i], c.specular[i], 1e-6);
            EXPECT_NEAR (shader->volumetricColor.getVector()[i], c.volumetric[i], 1e-6);
        }
        EXPECT_NEAR (shader->specularShininess.getValue(), c.shininess, 1e-9);
        // Column 3 of a glm matrix is its translation, so a light at y = 2 has +2 here and -2 in
        // the inverse.
        EXPECT_EQ (glm::vec3 (shader->lightWorldMatrix.getMatrix()[3]), glm::vec3 (0.0f, 2.0f, 0.0f));
        EXPECT_EQ (glm::vec3 (shader->inverseLightWorldMatrix.getMatrix()[3]), glm::vec3 (0.0f, -2.0f, 0.0f));
    }
}

TEST_F (LightElements, WithoutCompositionOrContextTheStampIsZeroAndTheMapEmpty)
{
    auto held = make ("DirectionalLight");
    auto* light = held.as<vimor::DirectionalLight>();
    ASSERT_NE (light, nullptr);
    vimor::StandardLightDepthRenderer depth;
    // The light stands alone, in no composition, and the stamp must then be 0.
    EXPECT_EQ (depth.getRenderStamp (light, { 8.0f, 8.0f }), 0);
    // Compares addresses: the result is the one shared empty map, not null and not a new object.
    // The same holds below with a shadow intensity of 0.
    EXPECT_EQ (light->updateDepthMap(), &vimor::EmptyDepthMap::getShared());
    light->shadowParameters.intensity.setValue (0.0);
    EXPECT_EQ (light->updateDepthMap(), &vimor::EmptyDepthMap::getShared());
}

} // namespace lightElementsTest
