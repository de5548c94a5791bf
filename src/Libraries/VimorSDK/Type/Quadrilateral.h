// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

#include <glm/mat3x3.hpp>

#include <array>

namespace vimor
{
/**
    Four corners a, b, c and d on a canvas, in order around the shape (fractions of the canvas).
    Made through its class it covers the whole canvas; the constructor alone puts every corner
    at (0, 0).

    @code
    quad.setCorners ({ glm::vec2 (0, 0), glm::vec2 (1, 0), glm::vec2 (0.75f, 1), glm::vec2 (0.25f, 1) });
    @endcode
*/
class Quadrilateral : public qel::Object
{
    QEL_OBJECT (Quadrilateral, qel::Object)

public:
    /** Declares a, b, c and d with the unit square's corners as defaults. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Every corner at (0, 0). */
    Quadrilateral() : Quadrilateral (staticMetaClass) {}
    /** Releases the corners. */
    ~Quadrilateral() override;

    /** The corners' stored fractions (a pending unit conversion is not run). */
    std::array<glm::vec2, 4> getCorners() const noexcept;
    /** Sets a, b, c and d in that order (notified). */
    void setCorners (const std::array<glm::vec2, 4>& corners);
    /** a (0, 0), b (1, 0), c (1, 1), d (0, 1). */
    void resetToUnitSquare();
    /** The component-wise minimum and maximum of the corners. */
    void getBounds (glm::vec2& minimum, glm::vec2& maximum) const noexcept;
    /** Moves every corner by offset (a, b, c, then d). */
    void translate (const glm::vec2& offset);

    /** The corners. */
    Canvas2dPosition a, b, c, d;

protected:
    /** Every corner at (0, 0), of the given class. */
    explicit Quadrilateral (qel::Class* cls);
};

/**
    A quadrilateral that also gives the projective transform of the unit square onto its corners,
    recomputed only after a corner changed.

    @code
    glm::vec2 mapped = vimor::transformPointHomogeneous2d (quad.getMatrix(), glm::vec2 (0.5f));
    @endcode
*/
class MatrixEstimatorQuadrilateral : public Quadrilateral
{
    QEL_OBJECT (MatrixEstimatorQuadrilateral, Quadrilateral)

public:
    /** Every corner at (0, 0); the matrix is computed on first use. */
    MatrixEstimatorQuadrilateral() : Quadrilateral (staticMetaClass) {}

    /** The homogeneous 2D transform (acting on (x, y, 1), element [2][2] = 1) mapping (0, 0),
        (1, 0), (1, 1) and (0, 1) onto a, b, c and d: a least-squares solve, exact for corners in
        general position, finite for degenerate ones. */
    glm::mat3 getMatrix();
    /** Whether the matrix waits to be recomputed. */
    bool isDirty() const noexcept { return dirty; }
    /** How many times the matrix was computed. */
    int getNumEstimates() const noexcept { return numEstimates; }

    /** Any change below marks the matrix for recomputation. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

private:
    glm::mat3 matrix { 1.0f };
    bool dirty = true;
    int numEstimates = 0;
};

} // namespace vimor
