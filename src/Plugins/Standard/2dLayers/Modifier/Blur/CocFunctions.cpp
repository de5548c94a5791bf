// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/CocFunctions.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
void CocFunction::declareVariables (qel::DeclarationContext& c)
{
    // Held as an option so that disabled can mean "take the camera's focus distance", which
    // followCamera then writes into the value. Enabled keeps the distance set here.
    c.variable (&CocFunction::focusDistance, "Option(PositiveMeters)", "focusDistance", { { "default", "{value=5.0}" } });
    c.variable (&CocFunction::clippingDistances, "ClippingDistanceInterval", "clippingDistances", { { "default", "{begin=0.1, end=100.0}" } });
}

CocFunction::CocFunction()
{
    qel::parentDeclaredMembers (*this);
    if (focusDistance.get() != nullptr)
        focusDistance->setValue (5.0, false);
    clippingDistances.setBeginEnd (0.1, 100.0);
}

// The clipping distances serve as the input axis, so the function is described over the depths
// between the near and far planes.
bool CocFunction::getInputBounds (double& min, double& max)
{
    min = clippingDistances.getBegin();
    max = clippingDistances.getEnd();
    return true;
}

// Evaluating the two ends is enough for the maximum: in both functions below, the radius does not
// shrink as x moves away from the focus on either side, given near and far radii of at least 1.
// The lower bound is fixed at 0, even for SimpleCocFunction, whose in-focus value is 1.
bool CocFunction::computeValueRange (double& min, double& max)
{
    double atBegin = 0.0, atEnd = 0.0;
    evaluateScalar (clippingDistances.getBegin(), atBegin);
    evaluateScalar (clippingDistances.getEnd(), atEnd);
    min = 0.0;
    max = std::max (atBegin, atEnd);
    return true;
}

void CocFunction::postUpdate (FrameInformation& frame)
{
    // Must come before the base update, so that it runs with this frame's focus and clipping
    // distances.
    followCamera();
    ScalarFunction::postUpdate (frame);
}

// Copies the current camera's distances into the variables left on automatic. Outside a compo
// nothing changes. Each value is written only when it differs, so a still camera modifies nothing.
void CocFunction::followCamera()
{
    auto* compo = Compo::findEnclosingCompo (*this);
    if (compo == nullptr)
        return;
    auto& camera = compo->getCurrentCamera();
    if (! focusDistance.isEnabled() && focusDistance.get() != nullptr)
    {
        const double distance = camera.focusParameters.distance.getValue();
        if (focusDistance->getValue() != distance)
            focusDistance->setValue (distance);
    }
    if (! clippingDistances.automatic.getValue())
        return;
    // Only an affine camera with a frustum supplies near and far; with any other camera the last
    // interval stays.
    if (auto* affine = dynamic_cast<AffineCamera*> (&camera))
        if (auto* frustum = affine->getFrustum())
        {
            const double near = frustum->clippingDistances.getNear(), far = frustum->clippingDistances.getFar();
            if (near != clippingDistances.getBegin() || far != clippingDistances.getEnd())
                clippingDistances.setBeginEnd (near, far);
        }
}

//==============================================================================
void SimpleCocFunction::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Simple DoF\"");
    declare2dLayersShaderSource (c, "Modifier/Blur/SimpleCocFunction.kglsl");
}

void SimpleCocFunction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SimpleCocFunction::focalRegion, "PositiveMeters", "focalRegion", { { "default", "5.0" } });
    c.variable (&SimpleCocFunction::nearTransition, "PositiveMeters", "nearTransition", { { "default", "2.0" } });
    // The minimum of 1 on both radii matches the in-focus value, so the ramps never dip below it.
    c.variable (&SimpleCocFunction::nearRadius, "PositivePixels", "nearRadius", { { "default", "40.0" }, { "minimum", "1.0" } });
    c.variable (&SimpleCocFunction::farTransition, "PositiveMeters", "farTransition", { { "default", "2.0" } });
    c.variable (&SimpleCocFunction::farRadius, "PositivePixels", "farRadius", { { "default", "10.0" }, { "minimum", "1.0" } });
}

SimpleCocFunction::SimpleCocFunction()
{
    qel::parentDeclaredMembers (*this);
}

// Piecewise linear radius in pixels: flat at 1 inside the focal region, ramping to nearRadius or
// farRadius across the transitions. With the defaults and focus at 5, the region is 2.5 to 7.5: x
// = 1.5 gives 1 + 1/2 * 39 = 20.5, x = 8.5 gives 1 + 1/2 * 9 = 5.5, and anything from 9.5 on gives
// 10.
bool SimpleCocFunction::evaluateScalar (double x, double& value)
{
    const double s = getFocusDistance();
    const double start = s - focalRegion.getValue() / 2.0, end = s + focalRegion.getValue() / 2.0;
    const double n = nearTransition.getValue(), f = farTransition.getValue();
    const double a = nearRadius.getValue(), b = farRadius.getValue();
    // Testing the flat part first also covers a transition of 0: the ramp branch is then never
    // reached, so n is not divided by. The far side works the same way with f.
    if (x < start - n)
        value = a;
    else if (x < start)
        value = 1.0 + (start - x) / n * (a - 1.0);
    else if (x < end)
        value = 1.0;
    else if (x < end + f)
        value = 1.0 + (x - end) / f * (b - 1.0);
    else
        value = b;
    return true;
}

//==============================================================================
void LensCocFunction::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Lens DoF\"");
    declare2dLayersShaderSource (c, "Modifier/Blur/LensCocFunction.kglsl");
}

void LensCocFunction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LensCocFunction::focalLength, "PositiveMillimeters", "focalLength", { { "default", "20.0" }, { "minimum", "3.0" }, { "maximum", "1200.0" } });
    c.variable (&LensCocFunction::fNumber, "PositiveReal", "fNumber", { { "default", "2.0" }, { "minimum", "1.0" }, { "maximum", "64.0" }, { "unit", "\"F/\"" } });
    c.variable (&LensCocFunction::aperture, "PositiveMillimeters", "aperture", { { "default", "10.0" }, { "minimum", "0.045" }, { "maximum", "18.75" } });
    c.variable (&LensCocFunction::imageDistance, "PositiveMillimeters", "imageDistance", { { "default", "20.1279" } });
    c.variable (&LensCocFunction::sensorDensity, "PositiveReal", "sensorDensity", { { "default", "100.0" }, { "unit", "\"px/mm\"" } });
    c.variable (&LensCocFunction::maximum, "PositivePixels", "maximum", { { "default", "20.0" } });
    c.variable (&LensCocFunction::coeff, "Real", "coeff", { { "visible", "False" } });
}

LensCocFunction::LensCocFunction()
{
    focalLength.setValue (20.0, false);
    aperture.setValue (10.0, false);
    imageDistance.setValue (20.1279, false);
    qel::parentDeclaredMembers (*this);
}

double LensCocFunction::computeCoefficient() const
{
    // Metres become millimetres to match focalLength. The floor of 0.001 keeps the divisor
    // positive when the focus lies at or inside the focal length.
    const double lengthInFocus = std::max (getFocusDistance() * 1000.0 - focalLength.getValue(), 0.001);
    return sensorDensity.getValue() * aperture.getValue() * focalLength.getValue() / lengthInFocus;
}

bool LensCocFunction::evaluateScalar (double x, double& value)
{
    // Signed before abs: positive in front of the focus, negative behind it. With the defaults the
    // coefficient is 100 * 10 * 20 / 4980, about 4.02, so x = 10 gives about 2.01 pixels, while x
    // = 0.5 gives about 36 and is capped to 20.
    const double s = computeCoefficient() * (getFocusDistance() - x) / x;
    value = std::min (std::abs (s), maximum.getValue());
    return true;
}

void LensCocFunction::postUpdate (FrameInformation& frame)
{
    // The coefficient depends on the focus distance, so the camera is followed first. The base
    // called below is ScalarFunction's, since CocFunction's would follow the camera a second time.
    followCamera();
    const double k = computeCoefficient();
    if (coeff.getValue() != k)
        coeff.setValue (k);
    ScalarFunction::postUpdate (frame);
}

// One edit can rewrite several linked variables through childChanged.
bool LensCocFunction::recordsChangesAsWhole() const
{
    return true;
}

// Keeps the lens variables consistent through the thin lens equation, 1/focalLength = 1/focus +
// 1/imageDistance, and fNumber = focalLength / aperture. The rules compare against the variable
// that was edited, and their order matters, as later ones read values written by earlier ones.
void LensCocFunction::childChanged (qel::Object* child, qel::Object* origin)
{
    // The writes below can re-enter this method; nested calls go straight to the base, so the
    // rules do not trigger each other endlessly.
    if (applyingRules)
    {
        ScalarFunction::childChanged (child, origin);
        return;
    }
    applyingRules = true;
    const double s = getFocusDistance() * 1000.0;
    if (child == &aperture || child == &imageDistance)
        focalLength.setValue (1.0 / (1.0 / s + 1.0 / imageDistance.getValue()));
    if (child == &focalLength || child == &fNumber)
        aperture.setValue (focalLength.getValue() / fNumber.getValue());
    if (child == &aperture)
        fNumber.setValue (std::max (0.0, focalLength.getValue() / aperture.getValue()));
    // For example, a focal length of 20 focused at 5 m (s = 5000) gives 1 / (0.05 - 0.0002), about
    // 20.08 mm.
    if (child == &focalLength || child == &focusDistance)
        imageDistance.setValue (1.0 / (1.0 / focalLength.getValue() - 1.0 / s));
    // 0.001 converts millimetres back to metres. A disabled option is left alone because its value
    // comes from the camera.
    if ((child == &focalLength || child == &imageDistance) && focusDistance.isEnabled() && focusDistance.get() != nullptr)
        focusDistance->setValue (0.001 / (1.0 / focalLength.getValue() - 1.0 / imageDistance.getValue()));
    applyingRules = false;
    ScalarFunction::childChanged (child, origin);
}

} // namespace vimor
