// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Camera.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"

#include <glm/matrix.hpp>

namespace vimor
{
// Builds the world, view and projection matrices through which a scene is drawn, and keeps a
// camera's focus and clipping consistent. The base camera supplies the placement side and identity
// projections, while AffineCamera takes its projection from the frustum it owns. renderScene
// combines both sides, installs them in the renderer for one draw and then restores what was
// there. Edits arrive through childChanged, which selects the current camera in the base and links
// focus distance with clipping in AffineCamera. getProjectionFrustum offers the same pair of
// frustum and world matrix for cameras and stage elements alike.
void Camera::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"makeCurrent\"");
}

void Camera::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("placement", "default", "=> 'PositionOrientation3dPlacement void");
    c.variableAttribute ("placement", "excludeClass", "{Matrix3dPlacement, Mirror3dPlacement, PositionOrientationSize3dPlacement, PreMatrixDecorator3dPlacement, RelativeToCamera3dPlacement}");
    c.readOnlyVariable (&Camera::numComposReferencingThisAsCurrentCamera, "PositiveInteger", "numComposReferencingThisAsCurrentCamera", { { "advanced", "True" } });
    c.variable (&Camera::makeCurrent, "MakeCurrentCameraTrigger", "makeCurrent", { { "advanced", "True" } });
    c.variable (&Camera::focusParameters, "FocusParameters", "focusParameters", { { "default", "{automatic = False}" } });
}

Camera::Camera()
{
    qel::parentDeclaredMembers (*this);
    // Same value as the declared default of focusParameters; keep the two in step.
    focusParameters.automatic.setValue (false, false);
}

glm::mat4 Camera::getWorldMatrix()
{
    glm::mat4 world (1.0f);
    if (auto* enclosing = dynamic_cast<graphics::Matrix4d*> (findAncestorVariable ("worldMatrix", qel::classOf<graphics::Matrix4d>())))
        world = enclosing->getMatrix();
    // The placement applies first, then the enclosing matrix. With an enclosing scale of 2 and a
    // placement moved to (0, 0, 5), the camera sits at (0, 0, 10); the reverse product would leave
    // it at (0, 0, 5). Without an enclosing worldMatrix the placement alone counts.
    return world * getPlacementMatrix();
}

glm::mat4 Camera::getProjectionMatrixForAspect (float)
{
    return glm::mat4 (1.0f);
}

void Camera::addHelpers (HelpersHost&)
{
}

void Camera::renderScene (Renderable& scene, GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    // Saved from the renderer, not assumed empty, so that a scene which itself draws through
    // another camera unwinds correctly.
    const auto previousProjection = renderer.getProjectionMatrix();
    const auto previousView = renderer.getViewMatrix();
    auto* previousCamera = renderer.getCamera();
    // Projections end in clip space; inside a camera the renderer's window matrix comes after
    // them and expects target coordinates (the unit square, y down).
    renderer.setCamera (ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * getProjectionMatrix(), getViewMatrix(), this);
    scene.render (renderer, interpreter);
    // The saved projection already has the form setCamera expects, so it goes back without another
    // inverse window factor.
    renderer.setCamera (previousProjection, previousView, previousCamera);
}

glm::mat4 Camera::getProjectionMatrix()
{
    return glm::mat4 (1.0f);
}

bool Camera::isOrthographic()
{
    return false;
}

bool Camera::isPerspective()
{
    return false;
}

bool Camera::isAffine()
{
    return true;
}

bool Camera::getFrustumInfo (qel::Rational&)
{
    return false;
}

bool Camera::isSingleView()
{
    return true;
}

glm::mat4 Camera::getViewMatrix()
{
    // Needs an invertible world matrix; a placement or enclosing matrix with a zero scale has no
    // inverse.
    return glm::inverse (getWorldMatrix());
}

glm::mat4 Camera::getViewProjectionMatrix (float aspectRatio)
{
    // Ends in clip space: unlike the matrix renderScene hands to the renderer, it carries no
    // inverse window factor.
    return getProjectionMatrixForAspect (aspectRatio) * getViewMatrix();
}

std::uint32_t Camera::getDisplayColour() const
{
    return 0xffaaaaaau;
}

void Camera::accept (ElementVisitor& visitor)
{
    visitor.visitCamera (*this);
}

Geometry* Camera::getHitTestGeometry (glm::mat4& matrix)
{
    // Written even when no geometry is returned, and relative to the enclosing space: it leaves
    // out the ancestor matrix that getWorldMatrix includes.
    matrix = getPlacementMatrix();
    auto* resources = GraphicsStandardResources::getInstance();
    return resources != nullptr ? resources->getStandardGeometry (getClass()) : nullptr;
}

void Camera::initializeVariables()
{
    Placed3dElement::initializeVariables();
    // Passes the placement member itself, not the object it currently holds.
    focusParameters.setTargetPlacement (&placement);
}

void Camera::childChanged (qel::Object* child, qel::Object* origin)
{
    // The search starts at the parent and needs a weak pointer named currentCamera; without a
    // parent or such a holder the trigger changes nothing here. On other threads only the base
    // handling below runs.
    if (child == &makeCurrent && isDataServiceThread())
        if (auto* current = dynamic_cast<qel::ObjectWeakPointer*> (getParent() != nullptr ? getParent()->findAncestorVariableOfAnyClass ("currentCamera") : nullptr))
            current->set (this, true);
    Placed3dElement::childChanged (child, origin);
}

bool Camera::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &numComposReferencingThisAsCurrentCamera)
        return false;
    // Uses the same lookup as childChanged, so the trigger is visible just where firing it can
    // find a holder.
    if (variable == &makeCurrent)
        return getParent() != nullptr && dynamic_cast<qel::ObjectWeakPointer*> (getParent()->findAncestorVariableOfAnyClass ("currentCamera")) != nullptr;
    return Placed3dElement::isVariableVisible (variable, declarator);
}

void Camera::copyTo (qel::Object& target) const
{
    Placed3dElement::copyTo (target);
    // No composition refers to the new copy yet, so a count carried over from the source would be
    // wrong.
    if (auto* camera = dynamic_cast<Camera*> (&target))
        camera->numComposReferencingThisAsCurrentCamera.setValue (0);
}

//==============================================================================
void AffineCamera::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Camera\"");
}

void AffineCamera::declareVariables (qel::DeclarationContext& c)
{
    // Replaces the PositionOrientation3dPlacement default that Camera declares.
    c.variableAttribute ("placement", "default", "=> 'TargetOrientationDistance3dPlacement {orientation = void, distance = 3.5}");
    c.variable (&AffineCamera::frustum, "OwnedPointer(Frustum)", "frustum", { { "default", "=> 'FieldOfViewPerspectiveFrustum void" } });
}

AffineCamera::AffineCamera()
{
    qel::parentDeclaredMembers (*this);
    // The focus reacts to the frustum's clipping distances.
    frustum.setFlag (flagPropagateChildrenChanges);
}

// Delegation parents the members and sets the propagation flag before the pointers are filled.
// Either argument may be null: without a frustum the projections are the identity.
AffineCamera::AffineCamera (Placement3d* newPlacement, Frustum* newFrustum) : AffineCamera()
{
    placement.set (newPlacement, false);
    frustum.set (newFrustum, false);
}

glm::mat4 AffineCamera::getProjectionMatrixForAspect (float aspectRatio)
{
    auto* f = getFrustum();
    return f != nullptr ? f->computeProjectionMatrix (aspectRatio) : glm::mat4 (1.0f);
}

void AffineCamera::addHelpers (HelpersHost& host)
{
    if (! isActivationOn (*this))
        return;
    // Registered before the placement is pushed, because renderHelpers pushes that matrix itself;
    // inside the push it would be applied twice. The frustum's helper is registered inside it.
    host.helper (this);
    auto* p = getPlacement();
    if (p != nullptr)
        host.pushModelMatrix (p->getMatrix());
    if (auto* f = getFrustum())
        host.helper (f);
    if (p != nullptr)
        host.popModelMatrix();
}

void AffineCamera::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    auto* p = getPlacement();
    if (p != nullptr)
        renderer.pushModelMatrix (p->getMatrix());
    auto* resources = renderer.getStandardResources();
    if (auto* mesh = resources != nullptr ? resources->getStandardGeometry (getClass()) : nullptr)
    {
        const glm::vec4 colour = numComposReferencingThisAsCurrentCamera.getValue() > 0 ? glm::vec4 (1.0f, 0.5f, 0.5f, 1.0f) : glm::vec4 (1.0f);
        mesh->renderWithShader (renderer, resources->getUniformColorizer (colour), nullptr, GeometryProperty::lines, SurfaceSide::both);
    }
    if (active)
        if (auto* f = getFrustum())
            f->renderMappingHelpers (renderer);
    // Tests the same local pointer as the push, so pushes and pops stay balanced even without a
    // placement.
    if (p != nullptr)
        renderer.popModelMatrix();
}

glm::mat4 AffineCamera::getProjectionMatrix()
{
    auto* f = getFrustum();
    return f != nullptr ? f->getProjectionMatrix() : glm::mat4 (1.0f);
}

bool AffineCamera::isOrthographic()
{
    auto* f = getFrustum();
    auto* p = getPlacement();
    // A non-perspective frustum on a tilted placement gives false here and in isPerspective, so
    // the two are not opposites.
    return f != nullptr && ! f->isPerspective() && p != nullptr && p->isAxisAligned();
}

bool AffineCamera::isPerspective()
{
    auto* f = getFrustum();
    return f != nullptr && f->isPerspective();
}

bool AffineCamera::isAffine()
{
    return true;
}

bool AffineCamera::getFrustumInfo (qel::Rational&)
{
    return false;
}

juce::String AffineCamera::getDefaultLabel() const
{
    if (auto* f = getFrustum())
        return f->getClassFriendlyName() + " Camera";
    return Camera::getDefaultLabel();
}

void AffineCamera::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&frustum);
    Camera::declareVariableDependencies (declarator);
}

void AffineCamera::childChanged (qel::Object* child, qel::Object* origin)
{
    if (auto* f = getFrustum())
    {
        // One notification drives one direction only: a new focus distance, say 5, is passed to
        // the clipping distances, while a clipping edit clamps the focus. The second case accepts
        // the clipping object or its direct children, but not its automatic switch, so toggling
        // that leaves the focus alone.
        if (child == &focusParameters && origin == &focusParameters.distance)
            f->clippingDistances.adaptToDistance (focusParameters.distance.getValue());
        else if (child == &frustum && origin != nullptr && (origin == &f->clippingDistances || origin->getParent() == &f->clippingDistances) && origin != &f->clippingDistances.automatic)
            focusParameters.clampToClippingDistances (f->clippingDistances);
    }
    // Runs in every case, since the base handles makeCurrent.
    Camera::childChanged (child, origin);
}

//==============================================================================
Frustum* getProjectionFrustum (Element& element, glm::mat4& worldMatrix)
{
    if (auto* camera = dynamic_cast<AffineCamera*> (&element))
    {
        // Written before the frustum is known, so a camera without one returns null with
        // worldMatrix already changed.
        worldMatrix = camera->getWorldMatrix();
        return camera->getFrustum();
    }
    if (auto* stageElement = dynamic_cast<StageElement*> (&element))
    {
        worldMatrix = stageElement->worldMatrix.getMatrix();
        // The optics are a member of the projector, so the returned pointer is borrowed and lives
        // no longer than the projector.
        if (auto* projector = dynamic_cast<VideoProjector*> (stageElement))
            return &projector->optics;
        // The mapping element is known by its class: its mapping is a frustum or another mapping.
        auto* mappingClass = qel::findClassByName ("MappingStageElement");
        auto* cls = stageElement->getClass();
        // Derived mapping classes count too. If the class is not registered, or the mapping is
        // empty or no frustum, the result is null although worldMatrix has been written.
        if (mappingClass != nullptr && cls != nullptr && cls->inheritsFrom (mappingClass))
            if (auto* mapping = dynamic_cast<qel::ObjectOwnedPointer*> (stageElement->findVariable ("mapping")))
                return dynamic_cast<Frustum*> (mapping->get());
    }
    return nullptr;
}

} // namespace vimor
