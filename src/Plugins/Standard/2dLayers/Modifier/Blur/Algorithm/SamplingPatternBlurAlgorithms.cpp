// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/SamplingPatternBlurAlgorithms.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
// Computes how many look-ups the ring, spiral, random and gradient-walk blurs want for a radius,
// and how large one look-up is. The budgets that depend on the radius pass it through
// requestRadius first, while getSampleSpacing works from the radius and budget members. The line
// blur file supplies the shape base class that the ring and the spiral adjust.
constexpr double pi = 3.14159265358979323846;

// Infinite, NaN and negative radii become 0. The callers convert their result to an unsigned
// integer, which is undefined for such values.
double requestRadius (const BlurRequest& request)
{
    return std::isfinite (request.radius) ? std::max (0.0, request.radius) : 0.0;
}
} // namespace

void RingBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    // Alters the attributes of the inherited shape instead of declaring a second member, so the
    // box replaces the Gauss default for this class.
    c.variableAttribute ("shape", "default", "=> 'BoxFunctionShape void");
    c.variableAttribute ("shape", "advanced", "True");
}

// One look-up per pixel of circumference: radius 10 gives ceil (62.83) + 1 = 64, while radius 0
// gives 1 and is raised to 3.
std::uint64_t RingBlurAlgorithm::computePerfectBudget (const BlurRequest& request)
{
    return std::max<std::uint64_t> ((std::uint64_t) std::ceil (2.0 * pi * requestRadius (request)) + 1, 3);
}

//==============================================================================
void CircleBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("shape", "default", "=> 'BoxFunctionShape void");
    c.variable (&CircleBlurAlgorithm::randomOrientation, "Boolean", "randomOrientation");
    // Repeats the member's initial value in the header; keep the two equal.
    c.variable (&CircleBlurAlgorithm::angle, "SingleTurnAngle", "angle", { { "default", "2.39996323" } });
}

CircleBlurAlgorithm::CircleBlurAlgorithm()
{
    qel::parentDeclaredMembers (*this);
}

// The disc's area in pixels, with half a pixel added to the radius: radius 10 gives ceil (346.4) =
// 347, radius 0 gives ceil (0.79) = 1.
std::uint64_t CircleBlurAlgorithm::computePerfectBudget (const BlurRequest& request)
{
    const double r = requestRadius (request) + 0.5;
    return std::max<std::uint64_t> ((std::uint64_t) std::ceil (pi * r * r), 1);
}

// The side of a square holding one look-up's share of the disc's area, πr² / budget. The budget
// must be above 0.
void CircleBlurAlgorithm::getSampleSpacing (double& minimumX, double& maximumX, double& minimumY, double& maximumY)
{
    minimumX = maximumX = minimumY = maximumY = radius.getValue() * std::sqrt (pi / (double) budget.getValue());
}

//==============================================================================
void RandomBlurAlgorithmShape::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("circle", circle);
    cls.addValue ("box", box);
    cls.addValue ("triangle", triangle);
}

void RandomBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    // An enumeration of areas, unrelated to the weight curve of the same name in
    // ShapeBasedPassBlurAlgorithm, which is not a base of this class.
    c.variable (&RandomBlurAlgorithm::shape, "RandomBlurAlgorithmShape", "shape");
    c.variable (&RandomBlurAlgorithm::smoothing, "Percentage", "smoothing");
}

RandomBlurAlgorithm::RandomBlurAlgorithm()
{
    qel::parentDeclaredMembers (*this);
}

std::uint64_t RandomBlurAlgorithm::computePerfectBudget (const BlurRequest&)
{
    return 0;
}

bool RandomBlurAlgorithm::supportsDownSampledOutput()
{
    return false;
}

// Radius 10 and budget 100 give 4 at smoothing 1, 2.5 at 0.5 and 1 at 0. The chosen shape plays no
// part.
void RandomBlurAlgorithm::getSampleSpacing (double& minimumX, double& maximumX, double& minimumY, double& maximumY)
{
    const double r = radius.getValue();
    minimumX = maximumX = minimumY = maximumY = 1.0 + (4.0 * r * r / (double) budget.getValue() - 1.0) * smoothing.getValue();
}

//==============================================================================
void DiffuseBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DiffuseBlurAlgorithm::direction, "Angle", "direction");
    c.variable (&DiffuseBlurAlgorithm::constantStep, "Boolean", "constantStep", { { "default", "True" } });
    c.variable (&DiffuseBlurAlgorithm::randomEscape, "Boolean", "randomEscape");
}

DiffuseBlurAlgorithm::DiffuseBlurAlgorithm()
{
    qel::parentDeclaredMembers (*this);
}

// The cast drops the fraction: radius 2.7 gives 5. The lower bound of 1 applies before it, so
// radius 0 still takes one step.
std::uint64_t DiffuseBlurAlgorithm::computePerfectBudget (const BlurRequest& request)
{
    return (std::uint64_t) std::max (2.0 * requestRadius (request), 1.0);
}

bool DiffuseBlurAlgorithm::supportsDownSampledOutput()
{
    return false;
}

} // namespace vimor
