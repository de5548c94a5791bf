// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"

#include <cstdint>

namespace vimor
{
/**
    A transform given by a grid of control points, carried to the GPU as a float buffer. Its
    shader interface maps a content position to the target (transform) and adds the
    finite-difference derivatives used for filtering (transformPosition).

    On the processor, applyInverse is the inverse of the homography through the images of the
    content square's corners, as are the placement's cached matrix and its hit test.
*/
class PatchGridBased2dTransform : public Transform2d
{
    /** Declares numHorizontalControlPoints, numVerticalControlPoints and controlPoints. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PatchGridBased2dTransform, Transform2d);

    /** The corner homography's inverse applied to p; false (out unchanged) where it has none. */
    bool applyInverse (const glm::vec2& p, glm::vec2& out) override;

    /** Control points per row. */
    qel::PositiveInteger numHorizontalControlPoints;
    /** Control points per column. */
    qel::PositiveInteger numVerticalControlPoints;
    /** The floats of the control points; the layout is the subclass's. */
    qel::Float32Buffer controlPoints;

protected:
    /** An empty grid of the given class. */
    explicit PatchGridBased2dTransform (qel::Class* cls);

    /** Replaces the floats of buffer by count values, signalled once. */
    static void fillBuffer (qel::Float32Buffer& buffer, const float* values, std::size_t count);
};

/**
    One tensor-product Bézier surface whose control net is the whole grid, with the binomial
    coefficients of its two degrees in unsigned buffers.

    @code
    glm::vec2 q;
    transform.apply ({ 0.25f, 0.5f }, q);   // the surface at (0.25, 0.5), extrapolated outside
    @endcode
*/
class Bezier2dTransform : public PatchGridBased2dTransform
{
    /** Declares horizontalBinomialCoefficients and verticalBinomialCoefficients. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Bezier2dTransform, PatchGridBased2dTransform);

    /** No control points. */
    Bezier2dTransform();

    /** Sets the grid: columns × rows points (x, y in element order) and both coefficient rows,
        each buffer signalled once. */
    void setGrid (int columns, int rows, const std::vector<glm::vec2>& points);

    /** The surface at p, extrapolated outside the unit square; (0, 0) without rows. Always true. */
    bool apply (const glm::vec2& p, glm::vec2& out) override;

    /** C (columns - 1, k), k = 0 … columns - 1. */
    qel::UInt32Buffer horizontalBinomialCoefficients;
    /** C (rows - 1, k), k = 0 … rows - 1. */
    qel::UInt32Buffer verticalBinomialCoefficients;
};

/**
    A grid of bicubic Bézier patches, 16 points (32 floats) per cell, cells row by row: the
    transform of the Bézier-patch placement.
*/
class BezierPatch2dTransform : public PatchGridBased2dTransform
{
    QEL_OBJECT (BezierPatch2dTransform, PatchGridBased2dTransform)

public:
    /** No patches. */
    BezierPatch2dTransform();

    /** Sets columns × rows grid points and the patches' 16 points each ((columns - 1) · (rows - 1)
        · 16 points, cells row by row), the buffer signalled once. */
    void setPatches (int columns, int rows, const std::vector<glm::vec2>& patchPoints);

    /** The patch surface at p, whose cell and in-cell position are clamped to the grid, so that
        points outside the unit square land on the border. Always true. */
    bool apply (const glm::vec2& p, glm::vec2& out) override;
};

/** C (n, k) for 0 ≤ k ≤ n ≤ 15, from a constant table; 0 outside it. */
std::uint32_t binomialCoefficient (int n, int k) noexcept;

/** t raised to a non-negative integer power by repeated multiplication (t^0 = 1). */
double integerPower (double t, int exponent) noexcept;

} // namespace vimor
