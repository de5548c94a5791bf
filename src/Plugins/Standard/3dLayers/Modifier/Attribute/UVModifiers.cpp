// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Attribute/UVModifiers.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"
#include "Plugins/Standard/3dLayers/PlacedMappingHelpers.h"

#include <glm/matrix.hpp>

namespace vimor
{
// Gives vertices new texture coordinates by filling in a vertex modifier each time
// getVertexModifier runs. The two projecting node modifiers work out a Mapping3d and a matrix from
// node positions into its space, then pass both to useMapping, which writes them into the one held
// generateUV. The frame-based modifier instead puts the shader form of a 2D transform into the
// vertex modifier it hosts. Where the mapping, frustum or shader form is lacking,
// getVertexModifier returns null before anything is written.
void GenerateUVVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GenerateUVVertexModifier::mapping, "WeakPointer(Mapping3d)", "mapping");
    // The matrix reaches the shader as a uniform, so a placement or camera that moves changes a
    // value only.
    c.variable (&GenerateUVVertexModifier::inverseMatrix, "Matrix4d", "inverseMatrix", { { "dynamic", "True" } });
}

GenerateUVVertexModifier::GenerateUVVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    inverseMatrix.setParentRecursively (this);
}

//==============================================================================
GenerateUVNodeModifier::GenerateUVNodeModifier()
{
    // generateUV is a plain member and not a declared variable, so parentDeclaredMembers in the
    // derived constructors does not reach it; it gets its parent by hand.
    generateUV.setParent (this);
}

GenerateUVNodeModifier::~GenerateUVNodeModifier()
{
    // The pointer is weak: this drops the link and leaves the mapping to its owner.
    generateUV.mapping.set (nullptr, false);
}

// Each call returns the same object, so a pointer kept from an earlier call shows the mapping and
// matrix of the latest one.
VertexModifier* GenerateUVNodeModifier::useMapping (Mapping3d& target, const glm::mat4& inverseMatrix)
{
    generateUV.mapping.set (&target, true);
    generateUV.inverseMatrix.setMatrix (inverseMatrix);
    return &generateUV;
}

//==============================================================================
void UVMappingNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&UVMappingNodeModifier::placement, "OwnedPointer(Placement3d)", "placement", { { "default", "=> 'PositionOrientation3dPlacement void" } });
    // The default frustum starts with its inherited aspect ratio off, the state childChanged gives
    // to a frustum put in later.
    c.variable (&UVMappingNodeModifier::mapping, "OwnedPointer(Mapping3d)", "mapping",
                { { "default", "=> 'FieldOfViewPerspectiveFrustum { inheritedAspectRatio = { enabled = False } }" } });
}

UVMappingNodeModifier::UVMappingNodeModifier()
{
    qel::parentDeclaredMembers (*this);
    placement.setFlag (flagPropagateChildrenChanges);
    mapping.setFlag (flagPropagateChildrenChanges);
}

UVMappingNodeModifier::~UVMappingNodeModifier()
{
    // The held modifier lets go first, since its weak pointer may aim at the very object the next
    // line releases. The base destructor then finds it already null.
    generateUV.mapping.set (nullptr, false);
    mapping.set (nullptr, false);
    placement.set (nullptr, false);
}

VertexModifier* UVMappingNodeModifier::getVertexModifier (Geometry&)
{
    auto* target = mapping.get();
    if (target == nullptr)
        return nullptr;
    auto* p = placement.get();
    // The placement's matrix goes from mapping space to node space, so the inverse is needed. If
    // it moves by (10, 0, 0), the node point (12, 0, 0) reaches the mapping as (2, 0, 0).
    return useMapping (*target, glm::inverse (p != nullptr ? p->getMatrix() : glm::mat4 (1.0f)));
}

void UVMappingNodeModifier::collectUsedElements (HelpersHost& host)
{
    GenerateUVNodeModifier::collectUsedElements (host);
    collectPlacedMappingHelper (host, placement.get(), mapping.get());
}

void UVMappingNodeModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    // child is the pointer member itself, not its target. The cast gives null for an empty pointer
    // or another kind of mapping, which stays untouched. The value is set before the base call, so
    // the base handles the change with the aspect ratio already settled.
    if (child == &mapping)
        if (auto* frustum = dynamic_cast<Frustum*> (mapping.get()))
            frustum->inheritedAspectRatio.enabled.setValue (false, true);
    GenerateUVNodeModifier::childChanged (child, origin);
}

void UVMappingNodeModifier::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    if (! active)
        return;
    renderPlacedMappingHelpers (renderer, placement.get(), mapping.get());
}

//==============================================================================
void UVCameraMappingNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    // Any Element is accepted, so the target may have no frustum; findFrustum then returns null.
    c.variable (&UVCameraMappingNodeModifier::camera, "WeakPointer(Element)", "camera", { { "defaultValueWidget", "\"ElementWithMappingWeakPointerDefaultWidget\"" } });
}

UVCameraMappingNodeModifier::UVCameraMappingNodeModifier()
{
    qel::parentDeclaredMembers (*this);
}

Frustum* UVCameraMappingNodeModifier::findFrustum (glm::mat4& cameraMatrix)
{
    // Set before the early null result, so callers that pass an uninitialised matrix get the
    // identity back.
    cameraMatrix = glm::mat4 (1.0f);
    auto* element = camera.get();
    return element != nullptr ? getProjectionFrustum (*element, cameraMatrix) : nullptr;
}

// Walks up the parents separately for the placement and for the world matrix, as the two may sit
// on different ancestors. The placement applies first: if it moves by (5, 0, 0) and the world
// matrix scales by 2, the node's origin lands at (10, 0, 0); the other order would give (5, 0, 0).
glm::mat4 UVCameraMappingNodeModifier::getNodeMatrix() const
{
    glm::mat4 placed (1.0f);
    for (auto* object = getParent(); object != nullptr; object = object->getParent())
        if (auto* user = dynamic_cast<NodeRenderer*> (object))
        {
            placed = user->getPlacementMatrix();
            break;
        }
    for (auto* object = getParent(); object != nullptr; object = object->getParent())
        if (auto* renderable = dynamic_cast<Renderable*> (object))
            return renderable->worldMatrix.getMatrix() * placed;
    // Reached only when no ancestor is a Renderable, so a Renderable wins even over a nearer stage
    // element.
    for (auto* object = getParent(); object != nullptr; object = object->getParent())
        if (auto* stageElement = dynamic_cast<StageElement*> (object))
            return stageElement->worldMatrix.getMatrix() * placed;
    return placed;
}

VertexModifier* UVCameraMappingNodeModifier::getVertexModifier (Geometry&)
{
    glm::mat4 cameraMatrix;
    auto* frustum = findFrustum (cameraMatrix);
    if (frustum == nullptr)
        return nullptr;
    // Read from right to left: node to world, then world to camera. With the node at (100, 0, 0)
    // and an unrotated camera at (90, 0, 0), the node's origin becomes (10, 0, 0).
    return useMapping (*frustum, glm::inverse (cameraMatrix) * getNodeMatrix());
}

bool UVCameraMappingNodeModifier::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name != "referencedCamera")
        return GenerateUVNodeModifier::loadVariable (importer, name);
    // Only a reference (or none), in any form a weak pointer takes; anything else is reported as
    // a type mismatch and loading goes on.
    const auto kind = importer.getCurrentKind();
    // checkType stands last because it reports a mismatch; the kinds accepted before it must not
    // get that far.
    if (kind == qel::State::Type::nativePointerType || kind == qel::State::Type::voidType || kind == qel::State::Type::variablesType || importer.checkType (qel::State::Type::weakPointerType))
        camera.load (importer);
    return true;
}

bool UVCameraMappingNodeModifier::checkValidity (qel::SuccessStatus& status)
{
    if (camera.get() == nullptr)
    {
        status.setError ("No selected camera");
        return false;
    }
    return GenerateUVNodeModifier::checkValidity (status);
}

void UVCameraMappingNodeModifier::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    glm::mat4 cameraMatrix;
    auto* frustum = findFrustum (cameraMatrix);
    if (! active || frustum == nullptr)
        return;
    // Where the camera stands in the world, whatever the node's own transform.
    renderer.pushModelMatrix (glm::inverse (renderer.getModelMatrix()));
    // The push above multiplies the current matrix by its inverse, which gives the identity, so
    // exactly cameraMatrix is now in force. Both pushes need their own pop below.
    renderer.pushModelMatrix (cameraMatrix);
    frustum->renderMappingHelpers (renderer);
    renderer.popModelMatrix();
    renderer.popModelMatrix();
}

//==============================================================================
void UVTransformVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&UVTransformVertexModifier::transform, "OwnedPointer(Transform2d)", "transform");
}

UVTransformVertexModifier::UVTransformVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

UVTransformVertexModifier::~UVTransformVertexModifier()
{
    // Gives up this modifier's share only; the transform's cache may still hold the shader form.
    transform.set (nullptr, false);
}

//==============================================================================
void UVTransformNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&UVTransformNodeModifier::frame, "OwnedPointer(Placement2d)", "frame",
                { { "default", "=> 'Parametric2dPlacement {scale = => 'SizePlacement2dScale {size = {width = 1.0, height = 1.0, linked = True}}}" } });
}

UVTransformNodeModifier::UVTransformNodeModifier()
{
    qel::parentDeclaredMembers (*this);
}

UVTransformNodeModifier::~UVTransformNodeModifier()
{
    frame.set (nullptr, false);
}

VertexModifier* UVTransformNodeModifier::getVertexModifier (Geometry& geometry)
{
    // frame can hold an object of any class, so it is cast, and a null at one step passes through
    // the following ones to the check on shaderForm.
    auto* placement = dynamic_cast<Placement2d*> (frame.get());
    auto* transform = placement != nullptr ? placement->getTransform2d() : nullptr;
    auto* object = transform != nullptr ? transform->getShaderObject() : nullptr;
    // The transform keeps its own reference to its shader form for as long as it lives.
    if (object != nullptr)
        object->releaseReference();
    auto* shaderForm = dynamic_cast<Transform2d*> (object);
    if (shaderForm == nullptr)
        return nullptr;
    auto* hosted = dynamic_cast<UVTransformVertexModifier*> (getShader());
    if (hosted == nullptr)
        return nullptr;
    // Set anew at each call, so that a changed frame takes effect, and before the base call, which
    // then works with the current transform.
    hosted->transform.set (shaderForm, true);
    return ShaderVertexNodeModifier::getVertexModifier (geometry);
}

// The frame placement asks its ancestors for a canvas. Answering with the shared empty one here
// and in getCanvasOfDescendant keeps the layer's size out of the texture transform.
Canvas* UVTransformNodeModifier::getCanvasOf (qel::Object*)
{
    return &EmptyCanvas::getInstance();
}

Canvas* UVTransformNodeModifier::getCanvasOfDescendant (qel::Object*)
{
    return &EmptyCanvas::getInstance();
}

} // namespace vimor
