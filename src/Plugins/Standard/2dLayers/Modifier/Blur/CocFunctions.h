// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Layer/3d/ClippingDistanceInterval.h"

namespace vimor
{
/**
    A circle of confusion: the blur size in pixels that depth of field gives a point at a distance
    in metres. Follows the focus distance of its composition's current camera unless focusDistance
    is enabled, and the camera frustum's clipping distances while they are automatic.
*/
class CocFunction : public ScalarFunction
{
    QEL_OBJECT (CocFunction, ScalarFunction)

public:
    /** Declares focusDistance (5 m, not enabled) and clippingDistances (0.1 to 100 m). */
    static void declareVariables (qel::DeclarationContext& c);

    /** The clipping distances. */
    bool getInputBounds (double& min, double& max) override;
    /** 0 to the larger of the values at the two clipping distances. */
    bool computeValueRange (double& min, double& max) override;
    /** Follows the current camera, then the element's. */
    void postUpdate (FrameInformation& frame) override;

    /** The focus distance in metres. */
    double getFocusDistance() const { return focusDistance.get() != nullptr ? focusDistance->getValue() : 5.0; }
    /** Takes the focus distance (unless enabled) and the frustum's clipping distances (while
        automatic) of the current camera of the composition that owns the function. */
    void followCamera();

    /** The distance in focus; follows the camera while not enabled. */
    qel::Option<qel::PositiveMeters> focusDistance;
    /** The distances the function is used on. */
    ClippingDistanceInterval clippingDistances;

protected:
    /** Only the kinds are made. */
    CocFunction();
};

/** Sharp over a focal region around the focus, ramping linearly to nearRadius in front of it and to
    farRadius behind it. */
class SimpleCocFunction : public CocFunction
{
    QEL_OBJECT (SimpleCocFunction, CocFunction)

public:
    /** Declares friendlyName "Simple DoF" and the shader. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares focalRegion, nearTransition, nearRadius, farTransition and farRadius. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Region 5 m, transitions 2 m, radii 40 and 10 pixels. */
    SimpleCocFunction();

    /** The blur at x metres. */
    bool evaluateScalar (double x, double& value) override;

    /** Depth of the sharp region, centred on the focus. */
    qel::PositiveMeters focalRegion { 5.0 };
    /** Depth of the ramp in front of it. */
    qel::PositiveMeters nearTransition { 2.0 };
    /** Blur in front of the ramp. */
    qel::PositivePixels nearRadius { 40.0 };
    /** Depth of the ramp behind the region. */
    qel::PositiveMeters farTransition { 2.0 };
    /** Blur behind the ramp. */
    qel::PositivePixels farRadius { 10.0 };
};

/** The thin-lens circle of confusion, from focal length, aperture and the sensor's pixel density. */
class LensCocFunction : public CocFunction
{
    QEL_OBJECT (LensCocFunction, CocFunction)

public:
    /** Declares friendlyName "Lens DoF" and the shader. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares focalLength, fNumber, aperture, imageDistance, sensorDensity, maximum and the
        hidden coeff. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A 20 mm lens at F/2 on 100 px/mm. */
    LensCocFunction();

    /** |coefficient × (S − x) / x|, at most maximum. */
    bool evaluateScalar (double x, double& value) override;
    /** Follows the camera, then stores the coefficient. */
    void postUpdate (FrameInformation& frame) override;
    /** Keeps focal length, f-number, aperture, image and focus distances consistent. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** sensorDensity × aperture × focalLength / (S × 1000 − focalLength); the denominator is at
        least 0.001 mm, so a focus at or inside the focal length gives a large finite value. */
    double computeCoefficient() const;

    /** Focal length in millimetres. */
    qel::PositiveMillimeters focalLength;
    /** Focal length over aperture. */
    qel::PositiveReal fNumber { 2.0 };
    /** Aperture diameter in millimetres. */
    qel::PositiveMillimeters aperture;
    /** Distance from lens to sensor in millimetres. */
    qel::PositiveMillimeters imageDistance;
    /** Pixels per millimetre of sensor. */
    qel::PositiveReal sensorDensity { 100.0 };
    /** The processor value's cap in pixels. */
    qel::PositivePixels maximum { 20.0 };
    /** The shader's coefficient, stored every frame. */
    qel::Real coeff { 0.0 };

private:
    bool applyingRules = false;
};

} // namespace vimor
