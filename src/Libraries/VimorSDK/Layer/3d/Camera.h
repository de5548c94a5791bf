// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Graphics/GeometryBasedHitTestable.h"
#include "Libraries/VimorSDK/Layer/3d/FocusParameters.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Layer/3d/Placed3dObject.h"

namespace vimor
{
class GraphicsRenderer;
class HelpersHost;
class LayerInterpreter;
class Renderable;

/** The trigger that makes a camera the current camera of its composition. */
class MakeCurrentCameraTrigger : public qel::Trigger
{
    QEL_OBJECT (MakeCurrentCameraTrigger, qel::Trigger)

public:
    /** At rest. */
    MakeCurrentCameraTrigger() = default;
};

/**
    What a composition looks at its 3D content through: a placed element with world, view and
    projection matrices and the focus values of depth of field. renderScene draws a renderable
    through the camera and gives the renderer its previous camera back afterwards.

    @code
    camera.renderScene (compo.scene, renderer, pass);
    glm::mat4 viewProjection = camera.getViewProjectionMatrix (16.0f / 9.0f);
    @endcode
*/
class Camera : public Placed3dElement, public GeometryBasedHitTestable
{
    QEL_OBJECT (Camera, Placed3dElement)

public:
    /** Declares mainValue "makeCurrent". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares the placement's default and excluded classes, numComposReferencingThisAsCurrentCamera
        (read-only), makeCurrent and focusParameters. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No composition uses it yet; the focus is not automatic. */
    Camera();

    //==============================================================================
    // Camera operations, in slot order

    /** Camera to world: the enclosing world matrix times the placement's. */
    virtual glm::mat4 getWorldMatrix();
    /** The projection for a target of that aspect ratio; the identity here. */
    virtual glm::mat4 getProjectionMatrixForAspect (float aspectRatio);
    /** Registers the camera's helpers; nothing here. */
    virtual void addHelpers (HelpersHost& host);
    /** Draws scene through this camera (its projection followed by the map of clip space to the
        renderer's target square), then gives the renderer back its previous camera. */
    virtual void renderScene (Renderable& scene, GraphicsRenderer& renderer, const LayerInterpreter& interpreter);
    /** The projection for the camera's own aspect ratio; the identity here. */
    virtual glm::mat4 getProjectionMatrix();
    /** Whether it projects orthographically along the axes; false here. */
    virtual bool isOrthographic();
    /** Whether it projects in perspective; false here. */
    virtual bool isPerspective();
    /** Whether its projection is one matrix; true here (cameras of several views say false). */
    virtual bool isAffine();
    /** An extra description of the projection (a recommended ratio); false (none) here. */
    virtual bool getFrustumInfo (qel::Rational& ratio);
    /** Whether it renders one view; true. */
    virtual bool isSingleView();

    //==============================================================================
    /** The inverse of the world matrix. */
    glm::mat4 getViewMatrix();
    /** The projection for that aspect ratio times the view matrix. */
    glm::mat4 getViewProjectionMatrix (float aspectRatio);

    /** Grey (170, 170, 170). */
    std::uint32_t getDisplayColour() const override;
    /** visitCamera. */
    void accept (ElementVisitor& visitor) override;
    /** The helper mesh of the camera's class, placed by the placement. */
    Geometry* getHitTestGeometry (glm::mat4& matrix) override;
    /** Points the focus at the placement. */
    void initializeVariables() override;
    /** Firing makeCurrent on the data side makes this the current camera above it. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** makeCurrent is shown only under a current camera holder; the count never. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The element's copy, with the count of compositions reset to 0. */
    void copyTo (qel::Object& target) const override;

    /** How many compositions use this camera as their current camera. */
    qel::PositiveInteger numComposReferencingThisAsCurrentCamera;
    /** Makes the camera current. */
    MakeCurrentCameraTrigger makeCurrent;
    /** The depth-of-field values. */
    FocusParameters focusParameters;
};

/**
    The ordinary camera: a placement (by default orbiting at 3.5 metres) and an owned frustum (by
    default a field-of-view perspective). Its frustum's automatic clipping follows the focus
    distance, and a manual clipping range keeps the focus inside it.
*/
class AffineCamera : public Camera
{
    QEL_OBJECT (AffineCamera, Camera)

public:
    /** Declares friendlyName "Camera". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares frustum and the placement's default. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No placement, no frustum until the declared defaults are applied. */
    AffineCamera();
    /** A camera owning placement and frustum. */
    AffineCamera (Placement3d* placement, Frustum* frustum);

    /** The frustum's projection for that ratio, else the identity. */
    glm::mat4 getProjectionMatrixForAspect (float aspectRatio) override;
    /** Registers the camera and its frustum with the helper host, inside the placement. */
    void addHelpers (HelpersHost& host) override;
    /** Inside the placement: the helper mesh of the class, white, or pink while the camera is
        current in a composition; when active, the frustum's own helpers. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;
    /** The frustum's projection, else the identity. */
    glm::mat4 getProjectionMatrix() override;
    /** A frustum that is not perspective and an axis-aligned placement. */
    bool isOrthographic() override;
    /** A perspective frustum. */
    bool isPerspective() override;
    /** True. */
    bool isAffine() override;
    /** False. */
    bool getFrustumInfo (qel::Rational& ratio) override;
    /** The frustum's friendly name and " Camera", else the element's label. */
    juce::String getDefaultLabel() const override;
    /** The frustum, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** Focus and clipping follow each other. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The frustum, or null. */
    Frustum* getFrustum() const { return dynamic_cast<Frustum*> (frustum.get()); }

    /** How it projects. */
    qel::OwnedPointer<Frustum> frustum;
};

/** The projection volume of an element: an affine camera's frustum, with the camera's world
    matrix written into worldMatrix. A stage element writes its world matrix; a video projector
    answers its optics and a mapping stage element its mapping when that is a frustum, other stage
    elements null. Null for anything else (worldMatrix is then left as it was). */
Frustum* getProjectionFrustum (Element& element, glm::mat4& worldMatrix);

} // namespace vimor
