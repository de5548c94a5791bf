// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Plugins/Standard/2dLayers/Placement/QuadrilateralPlacements.h"

namespace vimor
{
/**
    Blends two perspective placements: the corners at currentPosition are those of placement1 and
    placement2 interpolated (or extrapolated) linearly between position1 and position2. It watches
    both key placements, so that editing one updates the blend.

    @code
    blend.currentPosition.setValue (0.25);   // a quarter of the way from placement1 to placement2
    @endcode
*/
class PerspectiveInterpolation2dPlacement : public Placement2d, public qel::View
{
    /** Declares position1, placement1, position2, placement2, currentPosition and currentPlacement. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PerspectiveInterpolation2dPlacement, Placement2d);

    /** Keys 0 and 1 at the identity, current position 0.5; watches both keys. */
    PerspectiveInterpolation2dPlacement();
    /** Stops watching. */
    ~PerspectiveInterpolation2dPlacement() override;

    /** Homogeneous2dTransform. */
    qel::Class* getTransformClass() const override;
    /** Interpolates the corners into currentPlacement and writes their homography. */
    void updateTransform (Transform2d& transform) override;
    /** Both keys take the matrix. */
    void setFromMatrix (const glm::mat4& matrix) override;
    /** Nothing. */
    void transformControlPoints (Placement2d& source, const glm::mat3& homogeneous, bool snapToPixels);
    /** A key placement changed: the transform is recomputed. */
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;

    /** The interpolation factor t = (p − p1) / (p2 − p1), computed in double precision; 0 when
        the two key positions are equal. */
    float computeFactor() const;

    /** Where placement1 holds. */
    qel::Percentage position1 { 0.0 };
    /** The first key. */
    Perspective2dPlacement placement1;
    /** Where placement2 holds. */
    qel::Percentage position2 { 1.0 };
    /** The second key. */
    Perspective2dPlacement placement2;
    /** The position shown. */
    qel::Percentage currentPosition { 0.5 };
    /** The interpolated corners; rewritten on every update. */
    Perspective2dPlacement currentPlacement;
};

/**
    Maps four chosen points of the content (input) onto four target points (output) by the
    homography through the four pairs; with enable off the content is not moved. The resets are
    triggers applied when a state is loaded into the placement.

    @code
    remapping.input.setCorners ({ glm::vec2 (0.25f), glm::vec2 (0.75f, 0.25f), glm::vec2 (0.75f), glm::vec2 (0.25f, 0.75f) });
    // the content's centre quarter now covers the whole target
    @endcode
*/
class PerspectiveRemapping2dPlacement : public Placement2d
{
    /** Declares enable, resetInput, input, resetOutput and output. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PerspectiveRemapping2dPlacement, Placement2d);

    /** Enabled, both quadrilaterals the unit square, the identity cached. */
    PerspectiveRemapping2dPlacement();

    /** Homogeneous2dTransform. */
    qel::Class* getTransformClass() const override;
    /** Recomputes the cached matrix when marked, then writes it. */
    void updateTransform (Transform2d& transform) override;
    /** output := the matrix images of the unit square's corners; input := the unit square. */
    void setFromMatrix (const glm::mat4& matrix) override;
    /** The source's output corners moved through homogeneous (snapped when asked) become this
        output; the source's input is copied. */
    void transformControlPoints (PerspectiveRemapping2dPlacement& source, const glm::mat3& homogeneous, bool snapToPixels);
    /** enable, input or output mark the matrix; a reset trigger acts while a state is loaded. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Loads with the reset triggers armed. */
    bool load (qel::ObjectImporter& importer) override;
    /** The anchor is hidden. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** True. */
    bool recordsChangesAsWhole() const override;
    /** Draws the active quadrilateral (output while enabled, else input): its edges and diagonals. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** The cached matrix, recomputed if marked. */
    glm::mat3 getRemappingMatrix();

    /** Whether the remapping applies. */
    qel::Boolean enable { true };
    /** Sets input to the unit square (when loaded). */
    qel::Trigger resetInput;
    /** The content points moved. */
    Quadrilateral input;
    /** Copies input into output (when loaded). */
    qel::Trigger resetOutput;
    /** Where the input points land. */
    Quadrilateral output;

private:
    glm::mat3 matrix { 1.0f };
    bool recompute = false;
    bool loading = false;
};

/**
    Puts the content's anchor at an angle and a distance from the target's origin, measured in
    units of the target's shorter side so that the offsets keep a circle round, with a scale.
    The offset of drop shadows.
*/
class PolarCoordinates2dPlacement : public Placement2d
{
    /** Declares angle, distance and scale. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PolarCoordinates2dPlacement, Placement2d);

    /** Angle 0, distance 0, scale 1 × 1. */
    PolarCoordinates2dPlacement();

    /** Homogeneous2dTransform. */
    qel::Class* getTransformClass() const override;
    /** Writes the 2D part of computeMapping. */
    void updateTransform (Transform2d& transform) override;
    /** Distance, angle and scale that reproduce the matrix's offset and scale on this target. */
    void setFromMatrix (const glm::mat4& matrix) override;
    /** Nothing. */
    void transformControlPoints (Placement2d& source, const glm::mat3& homogeneous, bool snapToPixels);

    /** T (ox, oy) · S (sw, sh) · T (−anchor) as 4x4, in single precision. */
    glm::mat4 computeMapping();
    /** The target's width over its height (1 without size or resolution). */
    float getTargetAspectRatio();

    /** Clockwise, in radians. */
    qel::Angle angle;
    /** In units of the target's shorter side. */
    qel::PositiveReal distance;
    /** The content's size relative to the target. */
    Size2d scale;
};

} // namespace vimor
