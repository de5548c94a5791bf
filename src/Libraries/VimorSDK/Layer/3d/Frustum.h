// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/VimorSDK/Element/Element.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
class Canvas;

/**
    The projection of a camera. It takes its aspect ratio from the canvas it renders into
    (inheritedAspectRatio) unless customAspectRatio is enabled.

    @code
    frustum.adaptToCanvas (compo);
    glm::mat4 projection = frustum.getProjectionMatrix();
    @endcode
*/
class Frustum : public Element
{
    QEL_OBJECT (Frustum, Element)

public:
    /** Declares inheritedAspectRatio (read-only) and customAspectRatio. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Inherited aspect ratio 1, no custom one. */
    Frustum();

    /** The projection matrix; the identity here. */
    virtual glm::mat4 getProjectionMatrix();
    /** Takes the canvas's aspect ratio as inheritedAspectRatio (inside a volatile transaction). */
    void adaptToCanvas (const Canvas& canvas);
    /** The custom aspect ratio when enabled, else the inherited one. */
    double getAspectRatio() const;

    /** The aspect ratio of the canvas last adapted to. */
    qel::Real inheritedAspectRatio { 1.0 };
    /** An aspect ratio that replaces the inherited one when enabled. */
    qel::Option<qel::Rational> customAspectRatio;
};

/** A perspective projection of a vertical field of view, between near and far planes. */
class FieldOfViewPerspectiveFrustum : public Frustum
{
    QEL_OBJECT (FieldOfViewPerspectiveFrustum, Frustum)

public:
    /** Declares fieldOfView (degrees), near and far. */
    static void declareVariables (qel::DeclarationContext& c);
    /** 45 degrees, 0.1 to 100. */
    FieldOfViewPerspectiveFrustum();
    /** glm::perspective of the field of view and the aspect ratio. */
    glm::mat4 getProjectionMatrix() override;

    /** Vertical field of view, in degrees. */
    qel::Real fieldOfView { 45.0 };
    /** Near plane distance. */
    qel::Real near { 0.1 };
    /** Far plane distance. */
    qel::Real far { 100.0 };
};

} // namespace vimor
