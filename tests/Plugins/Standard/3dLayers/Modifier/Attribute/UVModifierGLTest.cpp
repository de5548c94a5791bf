// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The UV modifiers on Mesa: a mapping placed in the node (a perspective frustum, a spherical
// mapping), a camera's frustum seen from a node renderer's placement inside a node, and a rotated
// 2D frame give the test points new texture coordinates, which are checked against projections
// and mappings computed here with glm; everything else passes unchanged.
#include "../ModifierTestSupport.h"

#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Layer/3d/Matrix3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/UVModifiers.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <functional>

namespace uvModifierGLTest
{
using namespace modifierTestSupport;

/** Rotated, moved and scaled, so that the inverse is not a transpose; the test points land in
    front of a frustum standing there (local z < 0). */
glm::mat4 mappingPlacement()
{
    return glm::scale (glm::rotate (glm::translate (glm::mat4 (1.0f), { 0.3f, -0.2f, 4.0f }), 0.3f, glm::normalize (glm::vec3 (0.2f, 1.0f, 0.1f))), { 1.5f, 1.0f, 0.8f });
}

/** The canvas coordinates of a point in a frustum's space: y down from the top. */
glm::vec2 throughProjection (const glm::mat4& projection, const glm::vec3& local)
{
    const glm::vec4 clip = projection * glm::vec4 (local, 1.0f);
    return { 0.5f + 0.5f * clip.x / clip.w, 0.5f - 0.5f * clip.y / clip.w };
}

/** glm's projection of a perspective frustum without shift or rotation. */
glm::mat4 perspectiveOf (vimor::Frustum& frustum)
{
    auto* vertical = dynamic_cast<qel::Real*> (frustum.findVariable ("vertical"));
    EXPECT_NE (vertical, nullptr);
    return glm::perspective ((float) (vertical != nullptr ? vertical->getValue() : 0.0), frustum.getAspectRatio(), (float) frustum.clippingDistances.getNear(),
                             (float) frustum.clippingDistances.getFar());
}

/** The spherical mapping of unit scale: u around the vertical axis, v from the upward pole. */
glm::vec2 throughSphere (const glm::vec3& local)
{
    const double pi = glm::pi<double>();
    const glm::dvec3 p (local);
    const double theta = std::acos (std::clamp (glm::normalize (glm::dvec2 (p.x, p.z)).x, -1.0, 1.0));
    const double s = p.z > 0.0 ? (theta - pi) / pi : (pi - theta) / pi;
    const double v = std::acos (std::clamp (glm::normalize (p).y, -1.0, 1.0)) / pi;
    return { (float) ((s + 1.0) / 2.0), (float) v };
}

glm::vec3 transformPoint (const glm::mat4& m, const glm::vec3& p)
{
    const glm::vec4 h = m * glm::vec4 (p, 1.0f);
    return glm::vec3 (h) / h.w;
}

class UVModifiersGL : public ModifierGLTest
{
protected:
    /** Checks the captured points: texture coordinates as expected, the rest unchanged. */
    void expectCoordinates (const std::vector<Result>& results, const std::function<glm::vec2 (const Point&)>& expected, double tolerance = 1e-5)
    {
        ASSERT_EQ (results.size(), testPoints().size());
        for (size_t i = 0; i < results.size(); ++i)
        {
            const auto& p = testPoints()[i];
            const auto& r = results[i];
            const auto what = "#" + std::to_string (i);
            expectNear (r.texCoord, expected (p), tolerance, what + " texCoord");
            expectNear (r.position, p.position, 1e-6, what + " position");
            expectNear (r.color, p.color, 1e-6, what + " color");
            expectNear (r.normal, p.normal, 1e-6, what + " normal");
            expectNear (r.tangent, p.tangent, 1e-6, what + " tangent");
            expectNear (r.rotation, p.rotation, 1e-6, what + " rotation");
            expectNear (r.scale, p.scale, 1e-6, what + " scale");
        }
    }
};

TEST_F (UVModifiersGL, MappingProjectsThroughTheMappingWhereThePlacementPutsIt)
{
    struct Row
    {
        const char* name;
        const char* mapping;
        double intensity;
    };
    const Row rows[] = {
        { "a perspective frustum", "'FieldOfViewPerspectiveFrustum {horizontal = \"70 deg\", vertical = \"50 deg\", inheritedAspectRatio = {enabled = False}}", 1.0 },
        { "a perspective frustum at half weight", "'FieldOfViewPerspectiveFrustum {horizontal = \"70 deg\", vertical = \"50 deg\", inheritedAspectRatio = {enabled = False}}",
          0.5 },
        { "a perspective frustum at weight 0", "'FieldOfViewPerspectiveFrustum void", 0.0 },
        { "a spherical mapping", "'Spherical3dMapping void", 1.0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        juce::String errors;
        auto held = maskTestSupport3d::parse (juce::String ("'UVMappingNodeModifier {mapping = => ") + row.mapping + "}", errors);
        auto* modifier = held.as<vimor::UVMappingNodeModifier>();
        ASSERT_NE (modifier, nullptr) << errors;
        ASSERT_TRUE (errors.isEmpty()) << errors;
        modifier->intensity.setValue (row.intensity);
        auto* placement = maskTestSupport3d::create<vimor::Matrix3dPlacement> ("Matrix3dPlacement");
        placement->setMatrix (mappingPlacement());
        modifier->placement.set (placement, true);

        auto* mapping = modifier->mapping.get();
        auto* frustum = dynamic_cast<vimor::Frustum*> (mapping);
        // The frame's update hands the projection to the shader.
        if (frustum != nullptr)
            frustum->publishProjectionMatrix();
        const glm::mat4 toLocal = glm::inverse (mappingPlacement());
        const glm::mat4 projection = frustum != nullptr ? perspectiveOf (*frustum) : glm::mat4 (1.0f);
        expectCoordinates (
            capture (*modifier), [&] (const Point& p) {
                const auto local = transformPoint (toLocal, p.position);
                const auto uv = frustum != nullptr ? throughProjection (projection, local) : throughSphere (local);
                return glm::mix (p.texCoord, uv, (float) row.intensity);
            },
            // GLSL's acos is an approximation: Mesa's puts these points up to 5e-5 off.
            frustum != nullptr ? 1e-5 : 1e-4);
    }
}

TEST_F (UVModifiersGL, CameraMappingProjectsThroughTheCameraFromTheRenderersPlacementInTheNode)
{
    // node (world W) > renderer (placement P) > modifier; the camera orbits at its default place.
    auto node = maskTestSupport3d::make ("Node");
    auto* n = node.as<vimor::Node>();
    ASSERT_NE (n, nullptr);
    auto* renderer = maskTestSupport3d::create<vimor::NodeRenderer> ("FlatNodeRenderer");
    ASSERT_NE (renderer, nullptr);
    n->renderer.set (renderer, true);
    auto* modifier = maskTestSupport3d::create<vimor::UVCameraMappingNodeModifier> ("UVCameraMappingNodeModifier");
    renderer->modifiers.append (modifier, true);
    const glm::mat4 world = glm::rotate (glm::translate (glm::mat4 (1.0f), { 0.2f, 0.1f, -0.5f }), 0.25f, glm::vec3 (0.0f, 1.0f, 0.0f));
    const glm::mat4 placed = glm::scale (glm::rotate (glm::mat4 (1.0f), -0.4f, glm::vec3 (1.0f, 0.0f, 0.0f)), glm::vec3 (0.8f));
    n->worldMatrix.setMatrix (world);
    auto* placement = maskTestSupport3d::create<vimor::Matrix3dPlacement> ("Matrix3dPlacement");
    placement->setMatrix (placed);
    renderer->placement.set (placement, true);

    auto camera = maskTestSupport3d::make ("AffineCamera");
    auto* affine = camera.as<vimor::AffineCamera>();
    ASSERT_NE (affine, nullptr);
    auto* frustum = affine->getFrustum();
    ASSERT_NE (frustum, nullptr);
    frustum->inheritedAspectRatio.enabled.setValue (false);
    frustum->publishProjectionMatrix();
    modifier->camera.set (affine, true);

    const glm::mat4 toCamera = glm::inverse (affine->getWorldMatrix()) * world * placed;
    const glm::mat4 projection = perspectiveOf (*frustum);
    expectCoordinates (capture (*modifier), [&] (const Point& p) { return throughProjection (projection, transformPoint (toCamera, p.position)); });
}

TEST_F (UVModifiersGL, TransformTakesCoordinatesBackThroughARotatedFrame)
{
    juce::String errors;
    auto held = maskTestSupport3d::parse ("'UVTransformNodeModifier {intensity = 0.75, frame = => 'Parametric2dPlacement {rotation = \"30 deg\", "
                                          "scale = => 'SizePlacement2dScale {size = {width = 1.0, height = 1.0, linked = True}}}}",
                                          errors);
    auto* modifier = held.as<vimor::UVTransformNodeModifier>();
    ASSERT_NE (modifier, nullptr) << errors;
    ASSERT_TRUE (errors.isEmpty()) << errors;
    auto* frame = dynamic_cast<vimor::Placement2d*> (modifier->frame.get());
    ASSERT_NE (frame, nullptr);
    // The frame turns the unit square about its centre on a canvas of aspect ratio 1.
    const glm::mat4 m = frame->getMatrix();
    const glm::vec3 centre = transformPoint (m, { 0.5f, 0.5f, 0.0f });
    EXPECT_NEAR (centre.x, 0.5f, 1e-6f);
    EXPECT_NEAR (centre.y, 0.5f, 1e-6f);
    const glm::vec3 corner = transformPoint (m, { 1.0f, 0.5f, 0.0f }) - centre;
    EXPECT_NEAR (std::abs (std::atan2 (corner.y, corner.x)), glm::radians (30.0f), 1e-5f);
    EXPECT_NEAR (glm::length (corner), 0.5f, 1e-6f);

    const glm::mat4 back = glm::inverse (m);
    expectCoordinates (capture (*modifier), [&] (const Point& p) {
        const glm::vec3 source = transformPoint (back, { p.texCoord, 0.0f });
        return glm::mix (p.texCoord, glm::vec2 (source), 0.75f);
    });
}
} // namespace uvModifierGLTest
