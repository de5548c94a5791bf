// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The UV modifiers' CPU side: what they hand to the vertex stage (the mapping and the matrix into
// its space, the 2D transform's shader form), when they give nothing, their messages, the older
// camera name, the aspect ratio of a frustum put into a mapping modifier, and where the helpers
// draw the mapping.
#include "../../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifiedGeometry.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/FieldOfViewPerspectiveFrustum.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Layer/3d/Matrix3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NullRenderable.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/UVModifiers.h"

#include <glm/gtc/matrix_transform.hpp>

namespace uvModifiersTest
{
using maskTestSupport3d::create;
using maskTestSupport3d::make;
using UVModifiers = maskTestSupport3d::MaskSuite;

/** A rigid placement with a scale, so that inverting it is not transposing it. */
glm::mat4 placementMatrix()
{
    // glm multiplies each step on the right, so a point is scaled first, then turned by 0.7
    // radians, then moved. The origin lands on (1, -2, 0.5), and the first three columns have
    // lengths 2, 1 and 0.5.
    return glm::scale (glm::rotate (glm::translate (glm::mat4 (1.0f), { 1.0f, -2.0f, 0.5f }), 0.7f, glm::normalize (glm::vec3 (1.0f, 2.0f, 3.0f))), { 2.0f, 1.0f, 0.5f });
}

// The result is a bare pointer that nothing holds yet, so each caller passes it straight into a
// placement property. Every call makes a new object, so two properties never share one.
vimor::Matrix3dPlacement* newPlacement (const glm::mat4& m)
{
    auto* placement = create<vimor::Matrix3dPlacement> ("Matrix3dPlacement");
    placement->setMatrix (m);
    return placement;
}

// Gives the largest difference of any single element, not a sum: matrices that are 0.5 apart in
// one element and 0.25 in another give 0.5. The tolerances in the tests are therefore bounds per
// element.
float difference (const glm::mat4& a, const glm::mat4& b)
{
    float d = 0.0f;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            d = std::max (d, std::abs (a[c][r] - b[c][r]));
    return d;
}

/** An orthographic frustum that records the model matrix it is asked to draw its helper under. */
class RecordingFrustum : public vimor::OrthographicFrustum
{
public:
    // Draws nothing. The matrix is copied during the call, so it can still be read after the
    // caller has popped it from the stack, and the size of the vector is the number of calls.
    void renderMappingHelpers (vimor::GraphicsRenderer& renderer) override { drawnUnder.push_back (renderer.getModelMatrix()); }
    std::vector<glm::mat4> drawnUnder;
};

// A new status is used for each call, so no message is carried over from an earlier check. The
// flag is written before the message is returned, so read it only after the call.
juce::String validity (vimor::NodeModifier& modifier, bool& valid)
{
    qel::SuccessStatus status;
    valid = modifier.checkValidity (status);
    return status.getMessage();
}

TEST_F (UVModifiers, MappingStandsAtThePlacementAndNeedsAMapping)
{
    auto held = make ("UVMappingNodeModifier");
    auto* modifier = held.as<vimor::UVMappingNodeModifier>();
    ASSERT_NE (modifier, nullptr);
    auto* frustum = dynamic_cast<vimor::FieldOfViewPerspectiveFrustum*> (modifier->mapping.get());
    ASSERT_NE (frustum, nullptr);
    // The frustum that a new modifier comes with already has the inherited aspect ratio switched
    // off, while a frustum created by itself has it on, as asserted further down.
    EXPECT_FALSE (frustum->inheritedAspectRatio.isEnabled());

    vimor::DummyGeometry input;
    vimor::DummyGraphicsRenderer renderer;
    // The default placement stands at the origin: the identity.
    auto* generated = dynamic_cast<vimor::GenerateUVVertexModifier*> (modifier->getVertexModifier (input));
    ASSERT_NE (generated, nullptr);
    EXPECT_EQ (generated->mapping.get(), frustum);
    EXPECT_LT (difference (generated->inverseMatrix.getMatrix(), glm::mat4 (1.0f)), 1e-6f);

    modifier->placement.set (newPlacement (placementMatrix()), true);
    // The result can be dropped because the call refreshes the hosted modifier that the first call
    // returned. The matrix is read through that first pointer, so this also fails if a second
    // object is made instead.
    modifier->getVertexModifier (input);
    // The vertex stage needs the way from the node into the mapping's space, hence the inverse: a
    // vertex at (1, -2, 0.5), where the placement puts its origin, must arrive at (0, 0, 0).
    EXPECT_LT (difference (generated->inverseMatrix.getMatrix(), glm::inverse (placementMatrix())), 1e-5f);
    modifier->placement.set (nullptr, true);
    modifier->getVertexModifier (input);
    EXPECT_LT (difference (generated->inverseMatrix.getMatrix(), glm::mat4 (1.0f)), 1e-6f) << "no placement: the node's origin";

    // The decorated geometry has texture coordinates, whatever its input has.
    auto* modified = modifier->modify (renderer, input, nullptr);
    ASSERT_NE (modified, nullptr);
    EXPECT_TRUE (modified->hasProperty (vimor::GeometryProperty::texCoords));
    EXPECT_FALSE (input.hasProperty (vimor::GeometryProperty::texCoords));

    // A frustum put in uses its own aspect ratio.
    auto* inheriting = create<vimor::FieldOfViewPerspectiveFrustum> ("FieldOfViewPerspectiveFrustum");
    // Asserted first, because finding the flag off after the set would prove nothing if it had
    // been off from the start.
    ASSERT_TRUE (inheriting->inheritedAspectRatio.isEnabled());
    modifier->mapping.set (inheriting, true);
    EXPECT_FALSE (inheriting->inheritedAspectRatio.isEnabled());

    modifier->mapping.set (nullptr, true);
    // With no mapping the modifier answers null in both calls. It does not pass the input through
    // unchanged, so a caller has to handle null itself.
    EXPECT_EQ (modifier->getVertexModifier (input), nullptr);
    EXPECT_EQ (modifier->modify (renderer, input, nullptr), nullptr);
}

TEST_F (UVModifiers, CameraMappingTakesNodePositionsIntoTheCameraWhereItStands)
{
    // node (world W) > renderer (placement P) > modifier; the camera stands at C.
    auto node = make ("Node");
    auto* n = node.as<vimor::Node>();
    ASSERT_NE (n, nullptr);
    auto* renderer = create<vimor::NodeRenderer> ("FlatNodeRenderer");
    ASSERT_NE (renderer, nullptr);
    n->renderer.set (renderer, true);
    auto* modifier = create<vimor::UVCameraMappingNodeModifier> ("UVCameraMappingNodeModifier");
    // The modifier is never handed the world matrix or the renderer's placement. It has to find
    // both through its place under the renderer and the node, so the tree is built before the
    // first query.
    renderer->modifiers.append (modifier, true);
    const glm::mat4 world = glm::rotate (glm::translate (glm::mat4 (1.0f), { 0.0f, 3.0f, -1.0f }), 0.4f, glm::vec3 (0.0f, 1.0f, 0.0f));
    n->worldMatrix.setMatrix (world);
    renderer->placement.set (newPlacement (placementMatrix()), true);

    auto camera = make ("AffineCamera");
    auto* affine = camera.as<vimor::AffineCamera>();
    modifier->camera.set (affine, true);
    vimor::DummyGeometry input;
    auto* generated = dynamic_cast<vimor::GenerateUVVertexModifier*> (modifier->getVertexModifier (input));
    ASSERT_NE (generated, nullptr);
    // The same frustum object as the camera's, not a copy of it.
    EXPECT_EQ (generated->mapping.get(), affine->getFrustum());
    // Read from right to left: renderer placement, node world, then into the camera. The local
    // origin goes to (1, -2, 0.5), then to about (1.12, 1, -0.93) in the world. The matrices do
    // not commute, so another order gives another result.
    const auto expected = glm::inverse (affine->getWorldMatrix()) * world * placementMatrix();
    EXPECT_LT (difference (generated->inverseMatrix.getMatrix(), expected), 1e-5f);
    bool valid = false;
    EXPECT_EQ (validity (*modifier, valid), "");
    EXPECT_TRUE (valid);

    // Without renderer placement the node's world matrix alone.
    renderer->placement.set (nullptr, true);
    modifier->getVertexModifier (input);
    EXPECT_LT (difference (generated->inverseMatrix.getMatrix(), glm::inverse (affine->getWorldMatrix()) * world), 1e-5f);

    // A mapping modifier beside it takes its own placement only, in the node's coordinates.
    renderer->placement.set (newPlacement (placementMatrix()), true);
    auto* mapping = create<vimor::UVMappingNodeModifier> ("UVMappingNodeModifier");
    renderer->modifiers.append (mapping, true);
    const glm::mat4 own = glm::translate (glm::mat4 (1.0f), { 0.0f, 0.0f, 2.0f });
    mapping->placement.set (newPlacement (own), true);
    auto* projected = dynamic_cast<vimor::GenerateUVVertexModifier*> (mapping->getVertexModifier (input));
    ASSERT_NE (projected, nullptr);
    // The renderer's placement and the node's world matrix are both far from the identity here, so
    // either one slipping into the result would show. What is left is a shift by -2 along z.
    EXPECT_LT (difference (projected->inverseMatrix.getMatrix(), glm::inverse (own)), 1e-6f);
}

TEST_F (UVModifiers, CameraMappingWithoutAFrustumGivesNothing)
{
    auto held = make ("UVCameraMappingNodeModifier");
    auto* modifier = held.as<vimor::UVCameraMappingNodeModifier>();
    vimor::DummyGeometry input;
    vimor::DummyGraphicsRenderer renderer;
    // Starts as true so that the false expected below must have been written by the check.
    bool valid = true;
    EXPECT_EQ (validity (*modifier, valid), "No selected camera");
    EXPECT_FALSE (valid);
    EXPECT_EQ (modifier->modify (renderer, input, nullptr), nullptr);

    // An element that is neither a camera nor a stage element: valid, but no geometry.
    auto plain = make ("NullRenderable");
    modifier->camera.set (plain.object, true);
    EXPECT_EQ (validity (*modifier, valid), "");
    EXPECT_TRUE (valid);
    // Validity and output are separate answers: a modifier that passes the check can still return
    // null, so callers must not use the first to skip testing the second.
    EXPECT_EQ (modifier->getVertexModifier (input), nullptr);
    EXPECT_EQ (modifier->modify (renderer, input, nullptr), nullptr);

    // A camera whose frustum was taken away.
    auto camera = make ("AffineCamera");
    camera.as<vimor::AffineCamera>()->frustum.set (nullptr, true);
    modifier->camera.set (camera.object, true);
    EXPECT_EQ (modifier->modify (renderer, input, nullptr), nullptr);
}

TEST_F (UVModifiers, OlderCameraNameLoadsOnlyAReference)
{
    auto camera = make ("AffineCamera");
    auto saved = make ("UVCameraMappingNodeModifier");
    // A value to recognise: finding 0.25 again in the loaded copy shows that the remaining
    // variables are read even when the older camera name is refused.
    saved.as<vimor::NodeModifier>()->intensity.setValue (0.25);
    auto state = qel::saveObjectToState (*saved.object, false);

    /** The modifier loaded from state with referencedCamera = value. */
    auto load = [&] (std::shared_ptr<qel::State> value, juce::String& errors) {
        // Each load works on its own copy of the saved state, so the variable added for one case
        // is not present in the next.
        auto legacy = std::make_shared<qel::State> (*state);
        legacy->addVariable ("referencedCamera", value);
        qel::ToStringExecutionContext context (&errors);
        return vimortest::Held (qel::createObjectFromState (context, legacy, qel::importDiscardsOutdated, nullptr));
    };
    {
        auto reference = std::make_shared<qel::State>();
        // The state carries the address of the live object, not a saved form of it, so the loaded
        // modifier must point at this very camera.
        reference->setNativePointer (camera.object);
        juce::String errors;
        auto copy = load (reference, errors);
        auto* modifier = copy.as<vimor::UVCameraMappingNodeModifier>();
        ASSERT_NE (modifier, nullptr) << errors;
        EXPECT_EQ (modifier->camera.get(), camera.object);
        EXPECT_TRUE (errors.isEmpty()) << errors;
    }
    // Case 0 stores an integer and case 1 a string. Neither is a reference, so both must leave the
    // camera empty and report the type, yet still produce a modifier.
    for (auto kind : { 0, 1 })
    {
        auto wrong = std::make_shared<qel::State>();
        if (kind == 0)
            wrong->setInteger (5);
        else
            wrong->setString ("camera");
        juce::String errors;
        auto copy = load (wrong, errors);
        auto* modifier = copy.as<vimor::UVCameraMappingNodeModifier>();
        ASSERT_NE (modifier, nullptr) << errors;
        EXPECT_EQ (modifier->camera.get(), nullptr);
        EXPECT_EQ (modifier->intensity.getValue(), 0.25) << "loading goes on";
        EXPECT_TRUE (errors.contains ("Wrong type")) << errors;
    }
}

TEST_F (UVModifiers, TransformReadsTheFramesTransformAgainstTheEmptyCanvas)
{
    auto held = make ("UVTransformNodeModifier");
    auto* modifier = held.as<vimor::UVTransformNodeModifier>();
    ASSERT_NE (modifier, nullptr);
    auto* frame = dynamic_cast<vimor::Placement2d*> (modifier->frame.get());
    ASSERT_NE (frame, nullptr);
    EXPECT_EQ (frame->getClass()->getName(), "Parametric2dPlacement");
    // The frame has no real canvas here, and both ways of asking, from the frame upwards and from
    // the modifier for its descendant, must reach the same shared empty canvas.
    EXPECT_EQ (vimor::findCanvas (frame), &vimor::EmptyCanvas::getInstance());
    EXPECT_EQ (modifier->getCanvasOfDescendant (frame), &vimor::EmptyCanvas::getInstance());

    vimor::DummyGeometry input;
    auto* hosted = dynamic_cast<vimor::UVTransformVertexModifier*> (modifier->getVertexModifier (input));
    ASSERT_NE (hosted, nullptr);
    auto* transform = frame->getTransform2d();
    ASSERT_NE (transform, nullptr);
    // The default frame covers the unit square: the identity.
    for (const glm::vec2 p : { glm::vec2 (0.0f), glm::vec2 (1.0f, 0.0f), glm::vec2 (0.3f, 0.8f) })
    {
        // The three points do not lie on one line, and an affine map of the plane is fixed by
        // three such points, so leaving them in place makes it the identity everywhere.
        const auto q = transform->transformPoint (p);
        EXPECT_NEAR (q.x, p.x, 1e-6f);
        EXPECT_NEAR (q.y, p.y, 1e-6f);
    }
    // The hosted modifier holds the transform's own shader form.
    auto* shared = transform->getShaderObject();
    EXPECT_EQ (hosted->transform.get(), shared);
    // The shader form comes with a reference that the caller gives back. This is done after the
    // comparison, so the pointer is still held while it is compared.
    shared->releaseReference();
    EXPECT_EQ (modifier->getVertexModifier (input), hosted) << "made once";

    modifier->frame.set (nullptr, true);
    EXPECT_EQ (modifier->getVertexModifier (input), nullptr);
}
TEST_F (UVModifiers, HelpersDrawTheMappingAtThePlacementAndTheCameraWhereItStands)
{
    // The node's own transform is already on the model stack.
    const glm::mat4 node = glm::translate (glm::rotate (glm::mat4 (1.0f), 0.5f, glm::vec3 (0.0f, 0.0f, 1.0f)), { 2.0f, 0.0f, 1.0f });
    scenetest::RecordingRenderer renderer;
    // Takes the part of the node, which would have pushed its transform before drawing. The stack
    // then holds two matrices, and that is the count expected again at the end.
    renderer.pushModelMatrix (node);

    auto mapped = make ("UVMappingNodeModifier");
    auto* mapping = mapped.as<vimor::UVMappingNodeModifier>();
    auto* drawn = new RecordingFrustum();
    mapping->mapping.set (drawn, true);
    mapping->placement.set (newPlacement (placementMatrix()), true);
    mapping->renderHelpers (renderer, false);
    EXPECT_TRUE (drawn->drawnUnder.empty()) << "nothing while not active";
    mapping->renderHelpers (renderer, true);
    ASSERT_EQ (drawn->drawnUnder.size(), 1u);
    // The helper goes from the mapping's space out to the world, so the placement is used as it
    // is, not inverted as for the vertex stage, and the node's matrix stands to its left.
    EXPECT_LT (difference (drawn->drawnUnder[0], node * placementMatrix()), 1e-5f);

    auto held = make ("AffineCamera");
    auto* camera = held.as<vimor::AffineCamera>();
    auto* frustum = new RecordingFrustum();
    camera->frustum.set (frustum, true);
    auto mappedByCamera = make ("UVCameraMappingNodeModifier");
    auto* byCamera = mappedByCamera.as<vimor::UVCameraMappingNodeModifier>();
    // With no camera set, an active call only has to return without drawing. The next call has a
    // camera but is not active, and the empty record below covers that one.
    byCamera->renderHelpers (renderer, true);
    byCamera->camera.set (camera, true);
    byCamera->renderHelpers (renderer, false);
    EXPECT_TRUE (frustum->drawnUnder.empty());
    byCamera->renderHelpers (renderer, true);
    ASSERT_EQ (frustum->drawnUnder.size(), 1u);
    // The camera's world matrix alone: the node's matrix is still on the stack but must not be
    // multiplied in, since the camera does not move with the node that carries the modifier.
    EXPECT_LT (difference (frustum->drawnUnder[0], camera->getWorldMatrix()), 1e-5f) << "whatever the node's transform";
    EXPECT_EQ (renderer.models.size(), 2u) << "every push popped";
}
} // namespace uvModifiersTest
