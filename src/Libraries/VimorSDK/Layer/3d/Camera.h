// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"

namespace vimor
{
class GraphicsRenderer;
class LayerInterpreter;
class Renderable;

/**
    What a composition or a scene is seen through. renderScene gives the renderer the camera's
    projection and view and draws the scene.

    @code
    camera.renderScene (compo.scene, renderer, pass);
    @endcode
*/
class Camera : public Element
{
    QEL_OBJECT (Camera, Element)

public:
    /** Declares numComposReferencingThisAsCurrentCamera (read-only). */
    static void declareVariables (qel::DeclarationContext& c);
    /** No composition uses it yet. */
    Camera();

    /** Sets the camera on the renderer and draws scene with the interpreter. */
    virtual void renderScene (Renderable& scene, GraphicsRenderer& renderer, const LayerInterpreter& interpreter);
    /** The projection matrix; the identity here. */
    virtual glm::mat4 getProjectionMatrix();
    /** The camera's placement in the world (the view matrix is its inverse); the identity here. */
    virtual glm::mat4 getWorldMatrix();
    /** Whether the camera projects through one affine projection; true here. */
    virtual bool isAffine();
    /** Whether the camera renders one view (not several, as spherical or stereoscopic ones); true here. */
    virtual bool isSingleView();
    /** The recommended aspect ratio into ratio; false (none) here. */
    virtual bool getFrustumInfo (qel::Rational& ratio);

    /** How many compositions use this camera as their current camera. */
    qel::PositiveInteger numComposReferencingThisAsCurrentCamera;
};

/** A camera made of a 3D placement and a frustum. */
class AffineCamera : public Camera
{
    QEL_OBJECT (AffineCamera, Camera)

public:
    /** Declares placement and frustum. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No placement, no frustum. */
    AffineCamera();

    /** The frustum's projection, else the identity. */
    glm::mat4 getProjectionMatrix() override;
    /** The placement's matrix, else the identity. */
    glm::mat4 getWorldMatrix() override;

    /** The frustum, or null. */
    Frustum* getFrustum() const { return dynamic_cast<Frustum*> (frustum.get()); }
    /** The placement, or null. */
    Placement3d* getPlacement() const { return dynamic_cast<Placement3d*> (placement.get()); }

    /** Where the camera is. */
    qel::OwnedPointer<Placement3d> placement;
    /** How it projects. */
    qel::OwnedPointer<Frustum> frustum;
};

} // namespace vimor
