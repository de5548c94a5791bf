// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/VideoProjectorFrustum.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/StageNode.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/ext/scalar_constants.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vimor
{
namespace projectorOptics
{
constexpr double degree = glm::pi<double>() / 180.0;
// Marks that no surface has been hit yet; a measured distance has to be below it to count.
constexpr double noHit = (double) std::numeric_limits<float>::max();
} // namespace projectorOptics

void VideoProjectorFrustum::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "False");
}

void VideoProjectorFrustum::declareVariables (qel::DeclarationContext& c)
{
    // The default angles follow from the default throw ratio 2 at 16:9: 2·atan (0.5 / 2) = 0.48996
    // and 2·atan (0.5 / 1.7778 / 2) = 0.27942 radians. The constructor sets the same numbers, so
    // all of them have to change together.
    c.variableAttribute ("horizontal", "default", "0.489957326254");
    c.variableAttribute ("vertical", "default", "0.279417746523");
    c.variable (&VideoProjectorFrustum::throwRatio, "PositiveMeters", "throwRatio", { { "default", "2.0" } });
    c.variable (&VideoProjectorFrustum::focalDistance, "PositiveMeters", "focalDistance", { { "default", "10.0" } });
    c.variable (&VideoProjectorFrustum::autoFocalDistance, "Boolean", "autoFocalDistance", { { "advanced", "True" } });
}

VideoProjectorFrustum::VideoProjectorFrustum()
{
    qel::parentDeclaredMembers (*this);
    horizontal.setValue (0.489957326254, false);
    vertical.setValue (0.279417746523, false);
    throwRatio.setValue (2.0, false);
    focalDistance.setValue (10.0, false);
    // Near and far are a hundredth and ten times the focal distance, here 0.1 and 100, the same
    // rule childChanged applies later.
    clippingDistances.setBeginEnd (0.01 * 10.0, 10.0 * 10.0);
}

// Keeps the angle between 0 and 180 degrees. With a throw ratio of 0, 0.5 / t is infinite and its
// arctangent 90 degrees, so the doubled angle is 180 degrees, still finite and accepted.
void VideoProjectorFrustum::setAngle (qel::Angle& angle, double radians)
{
    // A step that divided by zero keeps the previous angle.
    if (std::isfinite (radians))
        angle.setValue (std::clamp (radians, 0.0, 180.0 * projectorOptics::degree));
}

void VideoProjectorFrustum::adaptToCanvas (const Canvas& canvas)
{
    // A new canvas shape keeps the throw ratio and the width of the picture; only the vertical
    // angle adapts. At ratio 1.6 and throw ratio 2 it becomes 2·atan (0.15625), about 17.8
    // degrees.
    if (takeCanvasRatio (canvas))
        setAngle (vertical, 2.0 * std::atan (0.5 / (double) getAspectRatio() / throwRatio.getValue()));
}

bool VideoProjectorFrustum::affectsProjection (const qel::Object* child) const
{
    return child == &throwRatio || child == &horizontal || child == &vertical || PerspectiveFrustum::affectsProjection (child);
}

void VideoProjectorFrustum::childChanged (qel::Object* child, qel::Object* origin)
{
    using projectorOptics::degree;
    const bool coupled = child == &throwRatio || child == &horizontal || child == &vertical || child == &focalDistance;
    if (coupled && ! isChangeGuarded())
    {
        // The assignments below change other coupled values, which can bring control back here.
        // The guard makes those nested calls skip this block, so the value that was edited stays
        // the one the others follow.
        ChangeGuard guard (*this);
        const double a = (double) getAspectRatio();
        double t = throwRatio.getValue();
        if (child == &throwRatio)
        {
            // The throw ratio is distance over picture width, so half the width at distance 1 is
            // 0.5 / t, and half the height is that divided by the aspect ratio. For t = 1 and a =
            // 2 the angles are 53.1 and 28.1 degrees.
            setAngle (horizontal, 2.0 * std::atan (0.5 / t));
            setAngle (vertical, 2.0 * std::atan ((0.5 / a) / t));
        }
        else if (child == &horizontal)
        {
            // The limits are written back to the angle itself and keep the tangent away from zero
            // and infinity. They bound the throw ratio to about 57.3 at 1 degree and 0.044 at 170
            // degrees; 90 degrees gives 0.5.
            horizontal.setValue (std::clamp (horizontal.getValue(), 1.0 * degree, 170.0 * degree));
            t = 1.0 / (2.0 * std::tan (horizontal.getValue() / 2.0));
            throwRatio.setValue (t);
            setAngle (vertical, 2.0 * std::atan ((0.5 / a) / t));
        }
        else if (child == &vertical)
        {
            vertical.setValue (std::clamp (vertical.getValue(), 1.0 * degree, 170.0 * degree));
            t = 1.0 / (2.0 * a * std::tan (vertical.getValue() / 2.0));
            // An aspect ratio of zero would make t infinite. The old throw ratio then stays, and
            // the horizontal angle is computed from the stored value, not from t, so that the two
            // agree.
            if (std::isfinite (t))
                throwRatio.setValue (t);
            setAngle (horizontal, 2.0 * std::atan (0.5 / throwRatio.getValue()));
        }
        else if (clippingDistances.automatic.getValue())
        {
            // Only the focal distance is left as the cause here. A distance of 5 puts the clipping
            // planes at 0.05 and 50; with automatic off they keep their values.
            const double d = focalDistance.getValue();
            clippingDistances.setBeginEnd (0.01 * d, 10.0 * d);
        }
    }
    PerspectiveFrustum::childChanged (child, origin);
}

void VideoProjectorFrustum::postUpdate (FrameInformation& frame)
{
    PerspectiveFrustum::postUpdate (frame);
    // While the automatic mode is off the request stays pending, so switching it on leads to a
    // measurement at the next update. After an attempt the request is cleared even if nothing was
    // hit, and a new one is needed to try again.
    if (autoFocalDistance.getValue() && focalDistanceUpdatePending)
    {
        updateAutomaticFocalDistance();
        focalDistanceUpdatePending = false;
    }
}

bool VideoProjectorFrustum::updateAutomaticFocalDistance()
{
    auto* stage = findStage (this);
    auto* projector = qel::dynamicCast<VideoProjector> (getParent());
    if (projector == nullptr)
        projector = findParentOfClass<VideoProjector>();
    if (stage == nullptr || projector == nullptr || projector->getPlacement() == nullptr)
        return false;

    const glm::mat4 world = projector->worldMatrix.getMatrix();
    const glm::mat4 toProjector = glm::inverse (world);
    // The projector looks along its -z axis, so these two world points define the ray through the
    // centre of the lens.
    const glm::vec3 origin = transformPoint (world, glm::vec3 (0.0f));
    const glm::vec3 ahead = transformPoint (world, glm::vec3 (0.0f, 0.0f, -1.0f));

    std::vector<Surface*> surfaces;
    EnumerateActiveElementsVisitor<Surface> visitor (surfaces);
    stage->accept (visitor);

    double best = projectorOptics::noHit;
    for (auto* surface : surfaces)
    {
        auto* geometry = surface->getSurfaceGeometry();
        if (geometry == nullptr || surface->activation.getValue() != qel::ActivationState::active)
            continue;
        const glm::mat4 surfaceWorld = surface->worldMatrix.getMatrix();
        const glm::mat4 toSurface = glm::inverse (surfaceWorld);
        Ray3d ray;
        // The geometry is intersected in its own coordinates, so the world ray is carried into
        // each surface's space first.
        ray.origin = transformPoint (toSurface, origin);
        ray.target = transformPoint (toSurface, ahead);
        glm::vec3 hit;
        if (! geometry->intersectRay (ray, hit))
            continue;
        // Back in the projector's coordinates the lens is the origin, so the length of q is the
        // distance, and q.z <= 0 keeps only hits ahead of the lens. Measuring in the surface's
        // space would let its scale distort the result.
        const glm::vec3 q = transformPoint (toProjector * surfaceWorld, hit);
        const double distance = (double) glm::length (q);
        if (distance < best && q.z <= 0.0f)
            best = distance;
    }
    // Covers both the case without a hit and a hit right at the lens; the focal distance then
    // keeps its value.
    if (! (best > 0.0 && best < projectorOptics::noHit))
        return false;
    qel::VolatileTransactionBuilder unrecorded (*this);
    // This assignment passes through childChanged, which moves the clipping distances along when
    // they are automatic. The builder above has to stay alive while it runs.
    focalDistance.setValue (best);
    return true;
}

bool VideoProjectorFrustum::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // The entry counts as handled and its content is dropped, so it never reaches the base.
    if (name == "window")
        return true;
    return PerspectiveFrustum::loadVariable (importer, name);
}

bool VideoProjectorFrustum::recordsChangesAsWhole() const
{
    return true;
}

bool VideoProjectorFrustum::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &focalDistance)
    {
        // Declared before the value is tested, so that the dependency is known whichever way the
        // test goes.
        declarator.declareDependency (const_cast<qel::Boolean*> (&autoFocalDistance));
        if (autoFocalDistance.getValue())
            return false;
    }
    return PerspectiveFrustum::isVariableEditable (variable, declarator);
}

void VideoProjectorFrustum::renderMappingHelpers (GraphicsRenderer& renderer)
{
    renderVolumeHelpersTo (renderer, focalDistance.getValue());
}

} // namespace vimor
