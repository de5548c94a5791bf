// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Layer/3d/ClippingDistanceInterval.h"
#include "Libraries/VimorSDK/Layer/3d/Mapping3d.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
class Canvas;

/**
    A projection volume (a camera's view, a projector's cone): clipping distances, an aspect
    ratio taken from the canvas above it (inheritedAspectRatio) unless a custom one is enabled,
    and a cached projection into clip coordinates from −1 to 1. A projection whose formula would
    divide by zero is the identity, and validity reports "Degenerate projection".

    @code
    frustum.updateInheritedAspectRatio (compo);
    const glm::mat4& projection = frustum.getProjectionMatrix();
    @endcode
*/
class Frustum : public Mapping3d
{
    QEL_OBJECT (Frustum, Mapping3d)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares clippingDistances, projectionMatrix, inheritedAspectRatio and customAspectRatio. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Inherited aspect ratio 1, custom 1:1 disabled, dirty. */
    Frustum();

    //==============================================================================
    // Frustum operations, in slot order

    /** The projection for an aspect ratio (no caching); the identity here. */
    virtual glm::mat4 computeProjectionMatrix (float aspectRatio);
    /** Follows the canvas while the aspect ratio is not custom; nothing here. */
    virtual void adaptToCanvas (const Canvas& canvas);
    /** The width-to-height ratio in use: custom, else inherited, else the canvas's. */
    virtual float getAspectRatio();
    /** Whether the projection is perspective; false here. */
    virtual bool isPerspective() const;
    /** Whether a change of this direct child invalidates the projection: clippingDistances here. */
    virtual bool affectsProjection (const qel::Object* child) const;
    /** Whether the projection for the current aspect ratio divides by zero (and is the identity). */
    virtual bool isProjectionDegenerate();

    //==============================================================================
    /** The projection for getAspectRatio, recomputed after a change or a new aspect ratio. */
    const glm::mat4& getProjectionMatrix();
    /** Writes getProjectionMatrix into projectionMatrix (notified) when it differs; the per-frame
        update does, so that a read while drawing changes nothing the drawing depends on. */
    void publishProjectionMatrix();
    /** Stores the aspect ratio of the canvas above the frustum and adapts to it (unrecorded). */
    void updateInheritedAspectRatio();
    /** The same with a given canvas. */
    void updateInheritedAspectRatio (const Canvas& canvas);
    /** The resolution of the canvas above the frustum; (0, 0) without one. */
    glm::vec2 getCanvasResolution();

    /** The volume's outline between near and far (the far end at the owning camera's focus
        distance), its crosses and its axis. */
    void renderMappingHelpers (GraphicsRenderer& renderer) override;
    /** The frustum's part of the per-frame update: follows the canvas, refreshes the projection. */
    void postUpdate (FrameInformation& frame) override;
    /** Validity of the clipping range and the projection. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Marks the projection dirty; disabling the inherited ratio enables the custom one. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Loads the legacy "near" and "far" reals into the clipping distances. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The custom ratio is shown only while the inherited one is enabled; the inherited never. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The custom ratio p / q (0 when q is 0); 0 when disabled or missing. */
    float getCustomAspectRatio() const;
    /** Whether the custom ratio is enabled. */
    bool isCustomAspectRatio() const noexcept { return customAspectRatio.isEnabled(); }
    /** The inherited ratio's value (1 when missing). */
    double getInheritedAspectRatio() const;

    /** Near and far distances. */
    ClippingDistanceInterval clippingDistances;
    /** The projection as of the last per-frame update, for the shaders. */
    graphics::Matrix4d projectionMatrix;
    /** The canvas's aspect ratio, when the frustum follows one. */
    qel::Option<qel::PositiveReal> inheritedAspectRatio;
    /** A ratio that replaces the inherited one when enabled. */
    qel::Option<qel::Rational> customAspectRatio;

protected:
    /** Whether this frustum is changing itself (its linking reactions are suspended). */
    bool isChangeGuarded() const noexcept { return changeGuard; }
    /** Sets the change guard for a scope. */
    struct ChangeGuard
    {
        explicit ChangeGuard (Frustum& f) noexcept : frustum (f), wasSet (f.changeGuard) { f.changeGuard = true; }
        ~ChangeGuard() { frustum.changeGuard = wasSet; }
        Frustum& frustum;
        bool wasSet;
    };
    /** The canvas's ratio w:h as a reduced rational (0:1 for a zero height); true when it
        differs from the reduced custom ratio, which then takes it (numerator then denominator). */
    bool takeCanvasRatio (const Canvas& canvas);
    /** Sets the custom ratio from a real (nothing for a value that is not finite). */
    void setCustomRatioFromReal (double ratio);
    /** Draws the eight corners of clip space taken back through inverse: outlines and a point of
        pointSize in white, crosses (and, when asked, lines from the near corners to the origin)
        in grey, and a red line from the origin to redEnd. */
    static void renderVolumeHelpers (GraphicsRenderer& renderer, const glm::mat4& inverse, float pointSize, bool nearCornersToOrigin, const glm::vec3* redEnd);
    /** renderVolumeHelpers for the volume whose far distance is taken as shownFar, with near
        corners joined to the origin and the axis drawn to shownFar. */
    void renderVolumeHelpersTo (GraphicsRenderer& renderer, double shownFar);
    /** The identity when m holds a non-finite element (degenerate is then set). */
    static glm::mat4 finiteOrIdentity (const glm::mat4& m, bool& degenerate) noexcept;
    /** Recomputes the projection at its next read, for a projection that depends on more than the
        aspect ratio and the frustum's own variables. */
    void invalidateProjection() noexcept { dirty = true; }

private:
    glm::mat4 cachedProjection { 1.0f };
    float cachedAspectRatio = 0.0f;
    bool dirty = true;
    bool changeGuard = false;
};

/** An orthographic projection of a size in metres; its width follows the canvas's shape. */
class OrthographicFrustum : public Frustum
{
    QEL_OBJECT (OrthographicFrustum, Frustum)

public:
    /** Declares friendlyName "Orthographic". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares size and the default clipping distances −100 to 100. */
    static void declareVariables (qel::DeclarationContext& c);
    /** 10 by 10, clipping −100 to 100. */
    OrthographicFrustum();
    /** width by height, unlinked, clipping −100 to 100. */
    OrthographicFrustum (double width, double height);

    /** The right-handed orthographic projection (the identity when near equals far). */
    glm::mat4 computeProjectionMatrix (float aspectRatio) override;
    /** Takes the canvas's ratio as the custom ratio and the width from the height. */
    void adaptToCanvas (const Canvas& canvas) override;
    /** width / height of size. */
    float getAspectRatio() override;
    /** False. */
    bool isPerspective() const override;
    /** Also size. */
    bool affectsProjection (const qel::Object* child) const override;
    /** Whether the projection divides by zero. */
    bool isProjectionDegenerate() override;
    /** (width, height) of size. */
    glm::vec2 getPhysicalSize() override;
    /** The box's outline, its crosses and the line to the centre of its far face. */
    void renderMappingHelpers (GraphicsRenderer& renderer) override;
    /** Links size and ratio, then the frustum's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** A state of version 0 enables the custom ratio first, unless the frustum is a composition's
        camera's. */
    bool load (qel::ObjectImporter& importer) override;

    /** The projected area in metres. */
    Size2d size;

private:
    glm::mat4 buildProjection (float aspectRatio, bool& degenerate) const;
};

/** A perspective projection, shifted and rotated in the image; its angles give the shape. */
class PerspectiveFrustum : public Frustum
{
    QEL_OBJECT (PerspectiveFrustum, Frustum)

public:
    /** Declares shift, rotation, horizontal, vertical and the default clipping distances 0.1 to 100. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Clipping 0.1 to 100. */
    PerspectiveFrustum();

    /** T · R · T⁻¹ · S · P (the identity when near ≥ far or a division by zero). */
    glm::mat4 computeProjectionMatrix (float aspectRatio) override;
    /** Inherited while not custom, else tan (horizontal / 2) / tan (vertical / 2). */
    float getAspectRatio() override;
    /** True. */
    bool isPerspective() const override;
    /** Also shift and rotation. */
    bool affectsProjection (const qel::Object* child) const override;
    /** Whether the projection divides by zero. */
    bool isProjectionDegenerate() override;
    /** A negative near distance becomes 1e-6; then the frustum's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** A state older than version 2 has its shift's y negated after loading. */
    bool load (qel::ObjectImporter& importer) override;

    /** Lens shift of the image. */
    Canvas2dPosition shift;
    /** Roll of the image about the optical axis. */
    qel::Angle rotation;
    /** Horizontal field of view. */
    qel::PositiveAngle horizontal;
    /** Vertical field of view. */
    qel::PositiveAngle vertical;

protected:
    /** The load of a perspective frustum (shift y negated before version 2). */
    bool loadAsPerspective (qel::ObjectImporter& importer);

private:
    glm::mat4 buildProjection (float aspectRatio, bool& degenerate) const;
};

} // namespace vimor
