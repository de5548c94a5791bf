// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Placement/PlacementMath.h"

#include "Libraries/VimorSDK/Type/Canvas.h"

#include <Eigen/Dense>

#include <cmath>

namespace vimor
{
// Provides the plane geometry of placements: fitting a homography to four point pairs, sending
// points or directions through a 3x3 matrix, and rounding points to canvas pixels. The fitted
// matrix has the column layout that the two projection functions expect. Snapping is independent
// of them and takes its grid from the object's canvas.
glm::mat3 estimateHomography (const std::array<glm::vec2, 4>& from, const std::array<glm::vec2, 4>& to)
{
    // u = (h0 x + h1 y + h2) / (h6 x + h7 y + 1), v likewise with h3, h4, h5: two rows per pair.
    Eigen::Matrix<double, 8, 8> system;
    Eigen::Matrix<double, 8, 1> targets;
    for (int i = 0; i < 4; ++i)
    {
        const double x = from[(size_t) i].x, y = from[(size_t) i].y;
        const double u = to[(size_t) i].x, v = to[(size_t) i].y;
        // Multiplying u's equation by its denominator makes it linear; the h6 and h7 terms move
        // left, hence the minus signs.
        system.row (2 * i) << x, y, 1, 0, 0, 0, -x * u, -y * u;
        system.row (2 * i + 1) << 0, 0, 0, x, y, 1, -x * v, -y * v;
        targets (2 * i) = u;
        targets (2 * i + 1) = v;
    }
    const Eigen::Matrix<double, 8, 1> h = system.jacobiSvd (Eigen::ComputeFullU | Eigen::ComputeFullV).solve (targets);
    // glm takes columns, so h0, h3, h6 form the first one.
    return glm::mat3 (glm::vec3 ((float) h (0), (float) h (3), (float) h (6)), glm::vec3 ((float) h (1), (float) h (4), (float) h (7)),
                      glm::vec3 ((float) h (2), (float) h (5), 1.0f));
}

glm::vec2 projectHomogeneous (const glm::mat3& m, const glm::vec2& point) noexcept
{
    const auto q = m * glm::vec3 (point, 1.0f);
    if (q.z == 0.0f)
        return glm::vec2 (0.0f);
    return glm::vec2 (q.x / q.z, q.y / q.z);
}

glm::vec2 projectDirection (const glm::mat3& m, const glm::vec2& direction) noexcept
{
    return glm::vec2 (m[0][0] * direction.x + m[1][0] * direction.y, m[0][1] * direction.x + m[1][1] * direction.y);
}

glm::vec2 snapToPixelGrid (qel::Object* object, const glm::vec2& point)
{
    const auto r = findCanvas (object)->getResolution();
    if (r.x == 0.0f || r.y == 0.0f)
        return point;
    // With r.x = 100, 0.256 becomes 25.6, rounds to 26 and returns as 0.26.
    return { std::round (point.x * r.x) / r.x, std::round (point.y * r.y) / r.y };
}

} // namespace vimor
