// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

namespace vimor
{
/**
    A frustum framing a plane of the enclosing canvas's physical size (its resolution times pitch,
    in metres) and mapping it to texture coordinates: its projections end in texture space, u from
    0 to 1 left to right and v from 0 to 1 top to bottom over the plane z = 0. perspectiveAmount
    sets the field of view from 0 (orthographic; anything under one degree is) to 170 degrees.
    The custom aspect ratio is hidden: the ratio is always the physical size's.

    @code
    frustum->perspectiveAmount.setValue (0.5);   // 85 degrees
    const glm::mat4& toTexture = frustum->getProjectionMatrix();
    @endcode
*/
class AutoResolutionFrustum : public Frustum
{
    /** Declares the clipping default −100 to 100, pitch and perspectiveAmount. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AutoResolutionFrustum, Frustum);
    /** Clipping −100 to 100, a pitch of 1 by 1 millimetre, linked, half perspective. */
    AutoResolutionFrustum();
    /** Destroys the variables before the frustum. */
    ~AutoResolutionFrustum() override;

    /** The projection of a plane of size (width, height) in metres filling clip space, before the
        texture mapping; a zero extent counts as 2^-23. */
    glm::mat4 computeFittedProjection (glm::vec2 size) const;

    /** The texture mapping times the fitted projection of the physical size, its width made
        aspectRatio times its height. */
    glm::mat4 computeProjectionMatrix (float aspectRatio) override;
    /** Nothing: the size follows the canvas by itself. */
    void adaptToCanvas (const Canvas& canvas) override;
    /** Width over height of the physical size; 1 for a zero height. A new physical size
        invalidates the cached projection. */
    float getAspectRatio() override;
    /** Whether perspectiveAmount is above 0. */
    bool isPerspective() const override;
    /** clippingDistances, pitch and perspectiveAmount. */
    bool affectsProjection (const qel::Object* child) const override;
    /** (pitch.width w, pitch.height h) / 1000 for the canvas's resolution (w, h). */
    glm::vec2 getPhysicalSize() override;
    /** False for customAspectRatio, else the frustum's rule. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The millimetres per pixel along X and Y. */
    Size2d pitch;
    /** The field of view as a fraction of 170 degrees. */
    qel::Percentage perspectiveAmount;

private:
    /** The physical size the cached projection frames. */
    glm::vec2 projectedSize { -1.0f, -1.0f };
};

} // namespace vimor
