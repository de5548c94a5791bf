// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/LineBlurAlgorithms.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
void ShapeBasedPassBlurAlgorithm::declareAttributes (qel::DeclarationContext& c)
{
    declare2dLayersShaderSource (c, "Modifier/Blur/Algorithm/ShapeBasedPassBlurAlgorithm.kglsl");
}

void ShapeBasedPassBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ShapeBasedPassBlurAlgorithm::shape, "OwnedPointer(FunctionShape)", "shape", { { "default", "=> 'GaussFunctionShape void" } });
}

ShapeBasedPassBlurAlgorithm::ShapeBasedPassBlurAlgorithm()
{
    shape.setParent (this);
}

ShapeBasedPassBlurAlgorithm::~ShapeBasedPassBlurAlgorithm()
{
    shape.set (nullptr, false);
}

//==============================================================================
void LineBasedPassBlurAlgorithm::declareAttributes (qel::DeclarationContext& c)
{
    declare2dLayersShaderSource (c, "Modifier/Blur/Algorithm/LineBasedPassBlurAlgorithm.kglsl");
}

void LineBasedPassBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LineBasedPassBlurAlgorithm::centering, "SignedPercentage", "centering");
    c.variable (&LineBasedPassBlurAlgorithm::mirror, "Boolean", "mirror", { { "default", "True" } });
    c.variable (&LineBasedPassBlurAlgorithm::shift, "SignedPercentage", "shift");
    c.variable (&LineBasedPassBlurAlgorithm::excludeInputPixel, "Boolean", "excludeInputPixel", { { "advanced", "True" } });
}

LineBasedPassBlurAlgorithm::LineBasedPassBlurAlgorithm()
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &centering, &mirror, &shift, &excludeInputPixel })
        member->setParent (this);
}

std::uint64_t LineBasedPassBlurAlgorithm::computePerfectBudget (const BlurRequest& request)
{
    return (std::uint64_t) std::ceil (2.0 * std::max (0.0, request.radius)) + 1;
}

//==============================================================================
void DirectionalBlurAlgorithm::declareAttributes (qel::DeclarationContext& c)
{
    declare2dLayersShaderSource (c, "Modifier/Blur/Algorithm/DirectionalBlurAlgorithm.kglsl");
    c.attribute ("mainValue", "\"direction\"");
}

void DirectionalBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DirectionalBlurAlgorithm::direction, "Angle", "direction");
    c.variable (&DirectionalBlurAlgorithm::scale, "PositiveReal", "scale", { { "default", "1.0" } });
    c.readOnlyVariable (&DirectionalBlurAlgorithm::step, "Vector2d", "step", { { "internal", "True" } });
}

DirectionalBlurAlgorithm::DirectionalBlurAlgorithm()
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &direction, &scale, &step })
        member->setParent (this);
}

void DirectionalBlurAlgorithm::getSampleSpacing (double& minimumX, double& maximumX, double& minimumY, double& maximumY)
{
    const double d = std::cos (direction.getValue()) * scale.getValue();
    const double e = std::sin (direction.getValue()) * scale.getValue();
    const float coveredSize = std::ceil (2.0f * (float) radius.getValue()) + 1.0f;
    const float m = coveredSize / std::min ((float) budget.getValue(), coveredSize);
    minimumX = maximumX = std::abs (m * d - e);
    minimumY = maximumY = std::abs (m * e + d);
}

void DirectionalBlurAlgorithm::configurePassTexture (const BlurRequest& request, Texture* sampledInput)
{
    step.setValue (std::cos (direction.getValue()) * scale.getValue(), std::sin (direction.getValue()) * scale.getValue(), true);
    PassBlurAlgorithm::configurePassTexture (request, sampledInput);
}

} // namespace vimor
