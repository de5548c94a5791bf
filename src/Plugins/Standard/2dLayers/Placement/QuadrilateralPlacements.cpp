// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Placement/QuadrilateralPlacements.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Plugins/Standard/2dLayers/Placement/PlacementMath.h"

namespace vimor
{
// Turns a placement's settings into the transform that maps the content square onto the target
// canvas. Each drawable placement names a transform class in getTransformClass and fills an object
// of that class in updateTransform, so the two must change together. The quadrilateral placements
// share four corners, which setFromMatrix and transformControlPoints rewrite. The perspective one
// derives a homography from them, while the bilinear one hands them over unchanged.
qel::Class* Fit2dPlacement::getTransformClass() const
{
    return qel::classOf<Homogeneous2dTransform>();
}

void Fit2dPlacement::updateTransform (Transform2d& transform)
{
    // A transform of another class fails the cast and is left as it was.
    if (auto* homogeneous = dynamic_cast<Homogeneous2dTransform*> (&transform))
        homogeneous->matrix.setMatrix (glm::mat3 (1.0f));
}

void Fit2dPlacement::setFromMatrix (const glm::mat4&) {}

void Fit2dPlacement::transformControlPoints (Placement2d&, const glm::mat3&, bool) {}

//==============================================================================
void Quadrilateral2dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Quadrilateral2dPlacement::position, "Quadrilateral", "position",
                { { "default", "{a={x=0., y=0.}, b={x=1., y=0.}, c={x=1., y=1.}, d={x=0., y=1.}}" }, { "oftenAnimated", "True" } });
}

Quadrilateral2dPlacement::Quadrilateral2dPlacement()
{
    qel::parentDeclaredMembers (*this);
    // This is the same square as the default text in declareVariables; keep the two in step.
    position.resetToUnitSquare();
}

void Quadrilateral2dPlacement::setFromMatrix (const glm::mat4& matrix)
{
    const auto m = matrix4dToHomogeneous2d (matrix);
    std::array<glm::vec2, 4> corners;
    // Corners are stored in the order a, b, c, d. A matrix that doubles both axes sends c from (1,
    // 1) to (2, 2).
    for (size_t i = 0; i < 4; ++i)
        corners[i] = projectHomogeneous (m, unitSquareCorners[i]);
    position.setCorners (corners);
}

void Quadrilateral2dPlacement::transformControlPoints (Quadrilateral2dPlacement& source, const glm::mat3& homogeneous, bool snapToPixels)
{
    auto corners = source.position.getCorners();
    for (auto& corner : corners)
    {
        corner = projectHomogeneous (homogeneous, corner);
        // Snapping follows the projection, since projecting a snapped corner could move it off the
        // grid again. All four corners are snapped through position.a.
        if (snapToPixels)
            corner = snapToPixelGrid (&position.a, corner);
    }
    position.setCorners (corners);
}

bool Quadrilateral2dPlacement::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The comparison is by address, so it matches just this placement's own anchor.
    if (variable == &anchor)
        return false;
    return Placement2d::isVariableVisible (variable, declarator);
}

juce::String Quadrilateral2dPlacement::toString() const
{
    return position.a.toString() + ", " + position.b.toString() + ", " + position.c.toString() + ", " + position.d.toString();
}

glm::mat3 Quadrilateral2dPlacement::computeHomography() const
{
    MatrixEstimatorQuadrilateral estimator;
    estimator.setCorners (position.getCorners());
    return estimator.getMatrix();
}

//==============================================================================
qel::Class* Perspective2dPlacement::getTransformClass() const
{
    return qel::classOf<Homogeneous2dTransform>();
}

void Perspective2dPlacement::updateTransform (Transform2d& transform)
{
    if (auto* homogeneous = dynamic_cast<Homogeneous2dTransform*> (&transform))
        homogeneous->matrix.setMatrix (computeHomography());
}

//==============================================================================
qel::Class* Bilinear2dPlacement::getTransformClass() const
{
    return qel::classOf<Bilerp2dTransform>();
}

void Bilinear2dPlacement::updateTransform (Transform2d& transform)
{
    if (auto* bilinear = dynamic_cast<Bilerp2dTransform*> (&transform))
    {
        const auto q = position.getCorners();
        // The order runs round the square. With a (0, 0), b (1, 0), c (2, 2) and d (0, 1), the
        // centre u = v = 0.5 lands on (0.75, 0.75).
        bilinear->setCorners (q[0], q[1], q[2], q[3]);
    }
}

} // namespace vimor
