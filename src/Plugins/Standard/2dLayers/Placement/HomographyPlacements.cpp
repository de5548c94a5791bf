// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Placement/HomographyPlacements.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Plugins/Standard/2dLayers/Placement/PlacementMath.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace vimor
{
namespace
{
// Implements three placements that each end in a 3x3 homography written to a
// Homogeneous2dTransform: a blend between two quadrilaterals, a mapping from one quadrilateral to
// another, and a polar offset with scale. Each one names its transform type in getTransformClass,
// fills it in updateTransform, and can go the other way by deriving its own settings from a given
// matrix in setFromMatrix. The remapping caches its matrix behind a dirty flag, whereas the blend
// and the polar offset compute theirs on every update. This text is the default for both remapping
// quadrilaterals.
constexpr const char* unitSquareText = "{a={x=0., y=0.}, b={x=1., y=0.}, c={x=1., y=1.}, d={x=0., y=1.}}";
constexpr const char* identityPlacementText = "{position={a={x=0., y=0.}, b={x=1., y=0.}, c={x=1., y=1.}, d={x=0., y=1.}}}";
} // namespace

void PerspectiveInterpolation2dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PerspectiveInterpolation2dPlacement::position1, "Percentage", "position1", { { "default", "0." } });
    c.variable (&PerspectiveInterpolation2dPlacement::placement1, "Perspective2dPlacement", "placement1", { { "default", identityPlacementText } });
    c.variable (&PerspectiveInterpolation2dPlacement::position2, "Percentage", "position2", { { "default", "1.0" } });
    c.variable (&PerspectiveInterpolation2dPlacement::placement2, "Perspective2dPlacement", "placement2", { { "default", identityPlacementText } });
    c.variable (&PerspectiveInterpolation2dPlacement::currentPosition, "Percentage", "currentPosition", { { "default", "0.5" } });
    // Read-only because updateTransform overwrites it with the blended corners, so a value set
    // from elsewhere would not last.
    c.readOnlyVariable (&PerspectiveInterpolation2dPlacement::currentPlacement, "Perspective2dPlacement", "currentPlacement", { { "default", identityPlacementText } });
}

PerspectiveInterpolation2dPlacement::PerspectiveInterpolation2dPlacement()
{
    qel::parentDeclaredMembers (*this);
    // Watching the keys brings their edits to objectChanged, which marks the blend for
    // recomputation.
    attachTo (&placement1, false);
    attachTo (&placement2, false);
}

PerspectiveInterpolation2dPlacement::~PerspectiveInterpolation2dPlacement()
{
    // Done in the destructor body, while the watched key placements, which are members, still
    // exist.
    detachFromAll();
}

qel::Class* PerspectiveInterpolation2dPlacement::getTransformClass() const
{
    return qel::classOf<Homogeneous2dTransform>();
}

float PerspectiveInterpolation2dPlacement::computeFactor() const
{
    const double p1 = position1.getValue(), p2 = position2.getValue();
    // Equal keys would divide by zero: the first key holds.
    if (p1 == p2)
        return 0.0f;
    // The factor is not clamped, so positions outside the keys extrapolate. With keys at 0.2 and
    // 0.6, position 0.3 gives 0.25 and position 0.8 gives 1.5. Keys in reverse order work as well,
    // because both differences change sign.
    return (float) ((currentPosition.getValue() - p1) / (p2 - p1));
}

void PerspectiveInterpolation2dPlacement::updateTransform (Transform2d& transform)
{
    const float t = computeFactor();
    // The blend moves the corners along straight lines and derives one homography from the result,
    // instead of mixing two matrices. A corner at (0, 0) in the first key and (1, 0.5) in the
    // second lies at (0.25, 0.125) for t = 0.25.
    const auto q1 = placement1.position.getCorners(), q2 = placement2.position.getCorners();
    std::array<glm::vec2, 4> corners;
    for (size_t k = 0; k < 4; ++k)
        corners[k] = q1[k] + (q2[k] - q1[k]) * t;
    // The corners have to be stored before computeHomography, which reads them from
    // currentPlacement. They are stored even when the transform is of another type and receives no
    // matrix.
    currentPlacement.position.setCorners (corners);
    if (auto* homogeneous = dynamic_cast<Homogeneous2dTransform*> (&transform))
        homogeneous->matrix.setMatrix (currentPlacement.computeHomography());
}

void PerspectiveInterpolation2dPlacement::setFromMatrix (const glm::mat4& matrix)
{
    // With the same matrix in both keys the corner differences vanish, so the blend gives the same
    // result at any current position. The key positions are left alone.
    placement1.setFromMatrix (matrix);
    placement2.setFromMatrix (matrix);
}

void PerspectiveInterpolation2dPlacement::transformControlPoints (Placement2d&, const glm::mat3&, bool) {}

void PerspectiveInterpolation2dPlacement::objectChanged (qel::Object* viewed, qel::Object*)
{
    if (viewed == &placement1 || viewed == &placement2)
        setDirty();
}

//==============================================================================
void PerspectiveRemapping2dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PerspectiveRemapping2dPlacement::enable, "Boolean", "enable", { { "default", "True" } });
    c.variable (&PerspectiveRemapping2dPlacement::resetInput, "Trigger", "resetInput");
    c.variable (&PerspectiveRemapping2dPlacement::input, "Quadrilateral", "input", { { "default", unitSquareText } });
    c.variable (&PerspectiveRemapping2dPlacement::resetOutput, "Trigger", "resetOutput");
    c.variable (&PerspectiveRemapping2dPlacement::output, "Quadrilateral", "output", { { "default", unitSquareText } });
}

PerspectiveRemapping2dPlacement::PerspectiveRemapping2dPlacement()
{
    qel::parentDeclaredMembers (*this);
    // Two equal quadrilaterals map onto each other by the identity, which is also the initial
    // value of the cached matrix.
    input.resetToUnitSquare();
    output.resetToUnitSquare();
}

qel::Class* PerspectiveRemapping2dPlacement::getTransformClass() const
{
    return qel::classOf<Homogeneous2dTransform>();
}

glm::mat3 PerspectiveRemapping2dPlacement::getRemappingMatrix()
{
    // Estimating the homography is put off until the matrix is asked for, so several corner edits
    // in a row cost one estimate. childChanged sets the flag.
    if (recompute)
    {
        // Corners are paired by index, a with a through d with d. An input spanning 0.25 to 0.75
        // on both axes and a unit square output give a scale of 2 and an offset of -0.5: 0.25
        // lands on 0 and 0.75 on 1.
        matrix = enable.getValue() ? estimateHomography (input.getCorners(), output.getCorners()) : glm::mat3 (1.0f);
        recompute = false;
    }
    return matrix;
}

void PerspectiveRemapping2dPlacement::updateTransform (Transform2d& transform)
{
    if (auto* homogeneous = dynamic_cast<Homogeneous2dTransform*> (&transform))
        homogeneous->matrix.setMatrix (getRemappingMatrix());
}

void PerspectiveRemapping2dPlacement::setFromMatrix (const glm::mat4& m)
{
    // Only the 2D part of the matrix is used. A plain scale by 0.5, for instance, puts the output
    // corners at 0 and 0.5 on each axis.
    const auto h = matrix4dToHomogeneous2d (m);
    std::array<glm::vec2, 4> corners;
    for (size_t i = 0; i < 4; ++i)
        corners[i] = projectHomogeneous (h, unitSquareCorners[i]);
    output.setCorners (corners);
    // The output corners were computed as images of the unit square, so they reproduce the matrix
    // only if the input is that same square.
    input.resetToUnitSquare();
}

void PerspectiveRemapping2dPlacement::transformControlPoints (PerspectiveRemapping2dPlacement& source, const glm::mat3& homogeneous, bool snapToPixels)
{
    // Works on a copy of the source's corners. When the source is a separate object, repeated
    // calls with it start from the same corners each time, so their movements do not add up.
    auto corners = source.output.getCorners();
    for (auto& corner : corners)
    {
        corner = projectHomogeneous (homogeneous, corner);
        // Snapping follows the projection, so it is the final position that is aligned and not the
        // starting one.
        if (snapToPixels)
            corner = snapToPixelGrid (&output.a, corner);
    }
    // The source may be this very placement, in which case the input is already in place.
    if (&source != this)
        source.input.copyTo (input);
    output.setCorners (corners);
}

void PerspectiveRemapping2dPlacement::childChanged (qel::Object* child, qel::Object* origin)
{
    // Anything the matrix depends on marks the cache. The reset triggers change no matrix
    // themselves; they rewrite one of the quadrilaterals. Resetting the output copies the input
    // into it, which makes the remapping an identity, whereas resetting the input leaves the
    // output where it is.
    if (child == &enable || child == &input || child == &output)
        recompute = true;
    else if (loading && child == &resetOutput)
        input.copyTo (output);
    else if (loading && child == &resetInput)
        input.resetToUnitSquare();
    Placement2d::childChanged (child, origin);
}

bool PerspectiveRemapping2dPlacement::load (qel::ObjectImporter& importer)
{
    // Trigger changes count only while a state is applied (a load or a mirrored change).
    loading = true;
    // childChanged runs for the loaded members during this call and reads the flag, so it has to
    // be set before and cleared after.
    const bool loaded = Placement2d::load (importer);
    loading = false;
    return loaded;
}

bool PerspectiveRemapping2dPlacement::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The remapping matrix is computed from the two quadrilaterals alone, so the anchor would have
    // no effect on it.
    if (variable == &anchor)
        return false;
    return Placement2d::isVariableVisible (variable, declarator);
}

bool PerspectiveRemapping2dPlacement::recordsChangesAsWhole() const
{
    // A single action, such as a reset or a move of all control points, can change several corners
    // that belong together.
    return true;
}

void PerspectiveRemapping2dPlacement::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    Placement2d::renderHelpers (renderer, active);
    // While enabled, the outline shows where the input points land; while disabled, nothing is
    // moved and the input quadrilateral is drawn in place.
    const auto& quad = enable.getValue() ? output : input;
    const auto q = quad.getCorners();
    // A black label counts as no label, and the outline then falls back to a yellow-orange.
    const bool labelled = ! colorLabel.isBlack();
    const glm::vec4 colour = labelled ? glm::vec4 (colorLabel.getRgb()[0], colorLabel.getRgb()[1], colorLabel.getRgb()[2], 1.0f) : glm::vec4 (1.0f, 0.8f, 0.0f, 1.0f);
    // The base class helpers are already drawn at this point. Without the shader there is nothing
    // to end, so the method leaves before endFragmentColorShader.
    if (! renderer.setUniformColorShader (colour, nullptr))
        return;
    const auto at = [&] (size_t i) { return glm::vec3 (q[i], 0.0f); };
    // The modulo joins the last corner back to the first and closes the outline.
    for (size_t i = 0; i < 4; ++i)
        renderer.renderLine (at (i), at ((i + 1) % 4));
    renderer.renderLine (at (0), at (2));
    renderer.renderLine (at (1), at (3));
    renderer.endFragmentColorShader();
}

//==============================================================================
void PolarCoordinates2dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PolarCoordinates2dPlacement::angle, "Angle", "angle", { { "default", "0" } });
    c.variable (&PolarCoordinates2dPlacement::distance, "PositiveReal", "distance", { { "default", "0" } });
    c.variable (&PolarCoordinates2dPlacement::scale, "Size2d(Percentage)", "scale", { { "default", "{x = 1.0, y = 1.0}" }, { "advanced", "True" } });
}

PolarCoordinates2dPlacement::PolarCoordinates2dPlacement()
{
    qel::parentDeclaredMembers (*this);
    // Gives the scale its percentage type, matching the type named in declareVariables. If no such
    // class is found, the scale keeps the class it was constructed with.
    if (auto* cls = qel::findClassByName ("Size2d(Percentage)"))
        scale.setClass (cls);
    scale.setSize (1.0, 1.0, false);
}

qel::Class* PolarCoordinates2dPlacement::getTransformClass() const
{
    return qel::classOf<Homogeneous2dTransform>();
}

float PolarCoordinates2dPlacement::getTargetAspectRatio()
{
    return findCanvas (this)->getAspectRatio();
}

glm::mat4 PolarCoordinates2dPlacement::computeMapping()
{
    const float a = getTargetAspectRatio();
    const float theta = (float) angle.getValue(), d = (float) distance.getValue();
    // On a target twice as wide as high, distance 0.5 at angle 0 gives x = 0.5, then 0.25 after
    // the division: a quarter of the width, which equals half the height. On one half as wide as
    // high, the same distance at a right angle gives y = 0.25, which equals half the width.
    glm::vec2 o (d * std::cos (theta), d * std::sin (theta));
    // Distances are in units of the shorter side, so that the offsets keep a circle round.
    if (a > 1.0f)
        o.x /= a;
    else
        o.y *= a;
    // The factors act from right to left: the anchor moves to the origin, the content is scaled
    // around it, and the offset is added last. The anchor therefore lands exactly on the offset,
    // whatever the scale.
    return glm::translate (glm::mat4 (1.0f), glm::vec3 (o, 0.0f)) * glm::scale (glm::mat4 (1.0f), { (float) scale.getWidth(), (float) scale.getHeight(), 1.0f }) * glm::translate (glm::mat4 (1.0f), glm::vec3 (-anchor.getVector(), 0.0f));
}

void PolarCoordinates2dPlacement::updateTransform (Transform2d& transform)
{
    if (auto* homogeneous = dynamic_cast<Homogeneous2dTransform*> (&transform))
        homogeneous->matrix.setMatrix (matrix4dToHomogeneous2d (computeMapping()));
}

void PolarCoordinates2dPlacement::setFromMatrix (const glm::mat4& m)
{
    const float a = getTargetAspectRatio();
    // Translating by the anchor cancels the negative anchor translation at the end of
    // computeMapping, leaving only scale and offset. The aspect factors on both sides express x in
    // the same unit as y, so a rotation in the matrix does not appear as a skew to the
    // decomposition.
    const auto n = glm::scale (glm::mat4 (1.0f), { a, 1.0f, 1.0f }) * m * glm::translate (glm::mat4 (1.0f), glm::vec3 (anchor.getVector(), 0.0f)) * glm::scale (glm::mat4 (1.0f), { 1.0f / a, 1.0f, 1.0f });
    PositionOrientationSize3dPlacement decomposition;
    // A matrix that cannot be decomposed leaves distance, angle and scale unchanged.
    if (! decomposition.trySetMatrix (n))
        return;
    const auto p = decomposition.position.getVector();
    const auto z = decomposition.size.getVector();
    // Dividing by the aspect ratio takes back the factor applied to the offset above. With a ratio
    // of 2 and an offset of 0.25, p.x is 0.5 and x is 0.25 again; the step below then restores the
    // distance of 0.5.
    float x = p.x / a, y = p.y;
    // Undo the shorter-side rule of the mapping, so that a polar placement's own matrix gives back
    // its own distance and angle on any target.
    if (a > 1.0f)
        x *= a;
    else
        y /= a;
    distance.setValue (std::sqrt (x * x + y * y));
    // The angle comes back between minus pi and pi, so three quarters of a turn returns as minus a
    // quarter. A zero offset gives angle 0, and the direction set before is lost.
    angle.setValue ((double) std::atan2 (y, x));
    // Only position and size are taken from the decomposition; this placement has no rotation
    // setting to hold one found in the matrix.
    scale.setSize (z.x, z.y, true);
}

void PolarCoordinates2dPlacement::transformControlPoints (Placement2d&, const glm::mat3&, bool) {}

} // namespace vimor
