// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/PatternConstraint.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"

#include <Eigen/Dense>

#include <cmath>

namespace vimor
{
namespace
{
/** The projective transform taking (0, 0), (1, 0), (1, 1) and (0, 1) onto corners: u = (h0 x +
    h1 y + h2) / (h6 x + h7 y + 1), v likewise with h3, h4, h5, two rows per corner. */
glm::mat3 unitSquareHomography (const std::array<glm::vec2, 4>& corners)
{
    static constexpr double square[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    Eigen::Matrix<double, 8, 8> system;
    Eigen::Matrix<double, 8, 1> targets;
    for (int i = 0; i < 4; ++i)
    {
        const double x = square[i][0], y = square[i][1];
        const double u = corners[(size_t) i].x, v = corners[(size_t) i].y;
        system.row (2 * i) << x, y, 1, 0, 0, 0, -x * u, -y * u;
        system.row (2 * i + 1) << 0, 0, 0, x, y, 1, -x * v, -y * v;
        targets (2 * i) = u;
        targets (2 * i + 1) = v;
    }
    // A least-squares solve stays finite for degenerate corners (three in a line, two equal).
    const Eigen::Matrix<double, 8, 1> h = system.jacobiSvd (Eigen::ComputeFullU | Eigen::ComputeFullV).solve (targets);
    return glm::mat3 (glm::vec3 ((float) h (0), (float) h (3), (float) h (6)), glm::vec3 ((float) h (1), (float) h (4), (float) h (7)),
                      glm::vec3 ((float) h (2), (float) h (5), 1.0f));
}
} // namespace

void PatternConstraint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PatternConstraint::pattern, "WeakPointer(PatternLocator)", "pattern");
    c.variable (&PatternConstraint::quad, "Quadrilateral", "quad");
}

PatternConstraint::PatternConstraint()
{
    qel::parentDeclaredMembers (*this);
    quad.resetToUnitSquare();
}

VideoProjector* PatternConstraint::findProjector() const
{
    auto* above = VideoProjectorConstraint::findAbove (*this);
    return above != nullptr ? above->videoProjector.get() : nullptr;
}

bool PatternConstraint::isValid()
{
    return pattern.get() != nullptr && findProjector() != nullptr && AtomicConstraint::isValid();
}

double PatternConstraint::computeError()
{
    auto* locator = pattern.get();
    auto* projector = findProjector();
    if (locator == nullptr || projector == nullptr)
        return -1.0;

    auto* state = StateConstraint::findAbove (*this);
    updateStageAround (*projector);
    // Measurements made under other placements see the projector as it stood then.
    const glm::dmat4 view = computeProjectorViewMatrix (*projector, state != nullptr ? &state->placementsState : nullptr);
    // The stage's world-matrix walk passes locators by: the locator's world matrix is made here
    // from its own placement and those above it.
    const glm::dmat4 matrix = computeProjectionMatrix (projector->optics) * view * computePlacedWorldMatrix (*locator);
    const glm::vec2 resolution = projector->processor.getResolution();
    const glm::mat3 h = getQuadHomography();

    const auto points = locator->getPatternPoints();
    if (points.empty())
        return 0.0;
    double sum = 0.0;
    for (const auto& point : points)
    {
        const auto seen = projectToImage (matrix, glm::dvec3 (point.x, point.y, point.z));
        const auto expected = transformPointHomogeneous2d (h, glm::vec2 (point.u, point.v));
        const double dx = std::abs (seen.x - expected.x) * resolution.x;
        const double dy = std::abs (seen.y - expected.y) * resolution.y;
        sum += std::sqrt (dy * dy + dx * dx);
    }
    return sum / (double) points.size();
}

bool PatternConstraint::canShowOnProjector()
{
    return true;
}

bool PatternConstraint::showOnProjector()
{
    return false;
}

glm::mat3 PatternConstraint::getQuadHomography()
{
    if (homographyDirty)
    {
        homography = unitSquareHomography (quad.getCorners());
        homographyDirty = false;
    }
    return homography;
}

void PatternConstraint::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &quad)
        homographyDirty = true;
    AtomicConstraint::childChanged (child, origin);
}

} // namespace vimor
