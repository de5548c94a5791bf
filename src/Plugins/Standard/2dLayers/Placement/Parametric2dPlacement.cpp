// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Placement/Parametric2dPlacement.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/ext/scalar_constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace vimor
{
void Parametric2dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("anchor", "advanced", "False");
    c.variable (&Parametric2dPlacement::position, "Canvas2dPosition", "position", { { "default", "{x=0.5, y=0.5}" }, { "oftenAnimated", "True" } });
    c.variable (&Parametric2dPlacement::scale, "Placement2dScaleOwnedPointer", "scale",
                { { "default", "=> 'ScaleFactorPlacement2dScale void" }, { "displayAsParameterGroup", "False" }, { "propagateChildrenChanges", "True" } });
    c.variable (&Parametric2dPlacement::rotation, "Angle", "rotation", { { "oftenAnimated", "True" } });
    c.variable (&Parametric2dPlacement::orientation, "Placement2dOrientation", "orientation", { { "default", "\"normal\"" }, { "advanced", "True" } });
    c.variable (&Parametric2dPlacement::horizontalFlip, "Boolean", "horizontalFlip", { { "default", "False" } });
    c.variable (&Parametric2dPlacement::verticalFlip, "Boolean", "verticalFlip", { { "default", "False" } });
}

Parametric2dPlacement::Parametric2dPlacement()
{
    qel::parentDeclaredMembers (*this);
    scale.setFlag (flagPropagateChildrenChanges);
}

qel::Class* Parametric2dPlacement::getTransformClass() const
{
    return qel::classOf<Homogeneous2dTransform>();
}

float Parametric2dPlacement::getOrientationAngle() const
{
    switch ((int) orientation.getValue())
    {
        case Placement2dOrientation::rotated90Cw:
            return glm::half_pi<float>();
        case Placement2dOrientation::rotated180:
            return glm::pi<float>();
        case Placement2dOrientation::rotated90Ccw:
            return -glm::half_pi<float>();
        default:
            return 0.0f;
    }
}

float Parametric2dPlacement::getTargetAspectRatio()
{
    return findCanvas (this)->getAspectRatio();
}

glm::mat4 Parametric2dPlacement::computeMapping()
{
    const auto a = getTargetAspectRatio();
    const auto anchorPoint = anchor.getVector();
    const auto p = position.getVector();
    glm::vec2 s = scale.get() != nullptr ? scale.get()->getScale() : glm::vec2 (0.0f);
    if (horizontalFlip.getValue())
        s.x = -s.x;
    if (verticalFlip.getValue())
        s.y = -s.y;
    const float theta = (float) rotation.getValue() + getOrientationAngle();

    auto m = glm::translate (glm::mat4 (1.0f), glm::vec3 (p, 0.0f));
    // The rotation happens in a square space, so that a rotated layer keeps its shape.
    if (theta != 0.0f)
        m = m * glm::scale (glm::mat4 (1.0f), { 1.0f / a, 1.0f, 1.0f }) * glm::rotate (glm::mat4 (1.0f), theta, { 0.0f, 0.0f, 1.0f }) * glm::scale (glm::mat4 (1.0f), { a, 1.0f, 1.0f });
    return m * glm::scale (glm::mat4 (1.0f), { s.x, s.y, 1.0f }) * glm::translate (glm::mat4 (1.0f), glm::vec3 (-anchorPoint, 0.0f));
}

void Parametric2dPlacement::updateTransform (Transform2d& transform)
{
    if (auto* homogeneous = dynamic_cast<Homogeneous2dTransform*> (&transform))
        homogeneous->matrix.setMatrix (matrix4dToHomogeneous2d (computeMapping()));
}

bool Parametric2dPlacement::trySetFromMatrix (const glm::mat4& m)
{
    const double twoPi = glm::two_pi<double>(), pi = glm::pi<double>();
    const auto a = getTargetAspectRatio();
    const auto anchorPoint = anchor.getVector();
    const auto n = glm::scale (glm::mat4 (1.0f), { a, 1.0f, 1.0f }) * m * glm::translate (glm::mat4 (1.0f), glm::vec3 (anchorPoint, 0.0f)) * glm::scale (glm::mat4 (1.0f), { 1.0f / a, 1.0f, 1.0f });

    PositionOrientationSize3dPlacement decomposition;
    if (! decomposition.trySetMatrix (n))
        return false;
    const auto t = decomposition.position.getVector();
    const auto size = decomposition.size.getVector();

    double u = std::fmod (decomposition.orientation.z.getValue(), twoPi);
    const bool upright = u < pi / 2.0 || u > 3.0 * pi / 2.0;
    horizontalFlip.setValue (! upright);
    verticalFlip.setValue (upright == (size.z < 0.0f));
    if (! upright)
        u = std::fmod (u + pi, twoPi);
    if (u > pi)
        u -= twoPi;
    position.setVector ({ t.x / a, t.y });
    if (auto* s = scale.get())
        s->setScale ({ size.x, size.y });
    rotation.setValue ((double) ((float) u - getOrientationAngle()));
    return true;
}

void Parametric2dPlacement::setFromMatrix (const glm::mat4& m)
{
    trySetFromMatrix (m);
}

void Parametric2dPlacement::transformControlPoints (Placement2d& source, const glm::mat3& homogeneous, bool snapToPixels)
{
    setFromMatrix (homogeneous2dToMatrix4d (homogeneous) * source.getMatrix());
    if (! snapToPixels)
        return;
    const auto r = findCanvas (this)->getResolution();
    if (r.x == 0.0f || r.y == 0.0f)
        return;
    const auto p = position.getVector();
    position.setVector ({ std::round (p.x * r.x) / r.x, std::round (p.y * r.y) / r.y });
}

std::int64_t Parametric2dPlacement::computeContentVersion()
{
    const auto scaleChanges = scale.get() != nullptr ? (std::int64_t) scale.get()->getNumChanges() : 0;
    return Placement2d::computeContentVersion() + scaleChanges;
}

bool Parametric2dPlacement::checkValidity (qel::SuccessStatus& result)
{
    if (! Placement2d::checkValidity (result))
        return false;
    glm::vec2 ratio;
    if (auto* factor = dynamic_cast<ScaleFactorPlacement2dScale*> (scale.get()); factor != nullptr && ! factor->getRatio (ratio))
    {
        result.setWarning ("The scale factor has no reference: the target and the content have neither both sizes nor both resolutions");
        return false;
    }
    return true;
}

} // namespace vimor
