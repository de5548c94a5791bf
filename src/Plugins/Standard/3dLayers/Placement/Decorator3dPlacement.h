// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"

namespace vimor
{
/**
    A placement that yields another placement's matrix, modified by decorateMatrix while decorate
    is on. Without a decorated placement the matrix is the identity. setMatrix goes to the
    decorated placement, so the decoration is applied again on top of what it was given.

    @code
    // "'PreMatrixDecorator3dPlacement {decoratedPlacement = => 'Position3dPlacement {position = {x = 1.0}}}"
    const glm::mat4& m = decorator.getMatrix();   // T(1, 0, 0) × matrix
    @endcode
*/
class Decorator3dPlacement : public Placement3d
{
    /** Declares decoratedPlacement (a position, orientation and size placement) and decorate. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Decorator3dPlacement, Placement3d);
    /** Nothing decorated until the declared defaults are applied; decorate on. */
    Decorator3dPlacement();
    /** Releases the decorated placement. */
    ~Decorator3dPlacement() override;

    /** Forwards matrix unchanged to the decorated placement; nothing without one. */
    void setMatrix (const glm::mat4& matrix) override;
    /** The identity without a decorated placement; else its matrix (recomputed first when
        dirty), passed through decorateMatrix when decorate is on. */
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) override;
    /** Modifies the decorated placement's matrix in place. */
    virtual void decorateMatrix (glm::mat4& matrix) = 0;

    /** The decorated placement, or null. */
    Placement3d* getDecoratedPlacement() const { return decoratedPlacement.get(); }

    /** The placement whose matrix is decorated. */
    qel::OwnedPointer<Placement3d> decoratedPlacement;
    /** Whether the decoration applies. */
    qel::Boolean decorate;
};

/** A decorator whose own matrix applies to a point before the decorated placement's transform:
    the result is decorated · matrix. */
class PreMatrixDecorator3dPlacement : public Decorator3dPlacement
{
    /** Declares matrix. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PreMatrixDecorator3dPlacement, Decorator3dPlacement);
    /** The identity matrix. */
    PreMatrixDecorator3dPlacement();

    /** matrix := matrix · this->matrix. */
    void decorateMatrix (glm::mat4& matrix) override;

    /** What applies first. */
    graphics::Matrix4d matrix;
};

} // namespace vimor
