// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/LineBlurAlgorithms.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
// Holds the CPU side of the blurs that sample along a line: their declared parameters, the look-up
// budget for a radius, the size of one look-up, and the values bound before a pass.
// DirectionalBlurAlgorithm and MapBlurAlgorithm override configurePassTexture to fill a derived
// member first (step or directionTexture) and then call the base version with the same arguments.
// Pointer members are cleared in the destructor bodies, while the objects they refer to still
// exist.
void ShapeBasedPassBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ShapeBasedPassBlurAlgorithm::shape, "OwnedPointer(FunctionShape)", "shape", { { "default", "=> 'GaussFunctionShape void" } });
}

ShapeBasedPassBlurAlgorithm::ShapeBasedPassBlurAlgorithm()
{
    // Each class here that declares members of its own makes this call in its own constructor. A
    // subclass that adds a variable needs the call too.
    qel::parentDeclaredMembers (*this);
}

ShapeBasedPassBlurAlgorithm::~ShapeBasedPassBlurAlgorithm()
{
    shape.set (nullptr, false);
}

//==============================================================================
void LineBasedPassBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LineBasedPassBlurAlgorithm::centering, "SignedPercentage", "centering");
    c.variable (&LineBasedPassBlurAlgorithm::mirror, "Boolean", "mirror", { { "default", "True" } });
    // At 0, its default, the add per look-up leaves the program.
    c.variable (&LineBasedPassBlurAlgorithm::shift, "SignedPercentage", "shift", { { "inlinedAtZero", "True" } });
    c.variable (&LineBasedPassBlurAlgorithm::excludeInputPixel, "Boolean", "excludeInputPixel", { { "advanced", "True" } });
}

LineBasedPassBlurAlgorithm::LineBasedPassBlurAlgorithm()
{
    qel::parentDeclaredMembers (*this);
}

// Radius 10 gives ceil (20) + 1 = 21 and radius 2.3 gives ceil (4.6) + 1 = 6. A negative radius
// counts as 0 and gives 1. DirectionalBlurAlgorithm::getSampleSpacing repeats this formula as
// coveredSize, so change both together.
std::uint64_t LineBasedPassBlurAlgorithm::computePerfectBudget (const BlurRequest& request)
{
    return (std::uint64_t) std::ceil (2.0 * std::max (0.0, request.radius)) + 1;
}

//==============================================================================
void DirectionalBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DirectionalBlurAlgorithm::direction, "Angle", "direction");
    c.variable (&DirectionalBlurAlgorithm::scale, "PositiveReal", "scale", { { "default", "1.0" } });
    // Derived from direction and scale in configurePassTexture, hence read-only and internal.
    c.readOnlyVariable (&DirectionalBlurAlgorithm::step, "Vector2d", "step", { { "internal", "True" } });
}

DirectionalBlurAlgorithm::DirectionalBlurAlgorithm()
{
    qel::parentDeclaredMembers (*this);
}

// With radius 10 and budget 7, coveredSize is 21 and m is 3. At direction 0 and scale 1 this gives
// 3 in x and 1 in y; at a quarter turn the two swap.
void DirectionalBlurAlgorithm::getSampleSpacing (double& minimumX, double& maximumX, double& minimumY, double& maximumY)
{
    const double d = std::cos (direction.getValue()) * scale.getValue();
    const double e = std::sin (direction.getValue()) * scale.getValue();
    const float coveredSize = std::ceil (2.0f * (float) radius.getValue()) + 1.0f;
    // The min keeps m from dropping below 1: a budget above the covered pixels does not shrink the
    // look-up.
    const float m = coveredSize / std::min ((float) budget.getValue(), coveredSize);
    minimumX = maximumX = std::abs (m * d - e);
    minimumY = maximumY = std::abs (m * e + d);
}

void DirectionalBlurAlgorithm::configurePassTexture (const BlurRequest& request, Texture* sampledInput)
{
    // The same products as d and e in getSampleSpacing; the spacing fits the sampled line only
    // while both agree.
    step.setValue (std::cos (direction.getValue()) * scale.getValue(), std::sin (direction.getValue()) * scale.getValue(), true);
    PassBlurAlgorithm::configurePassTexture (request, sampledInput);
}

//==============================================================================
void RadialBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RadialBlurAlgorithm::center, "Canvas2dPosition", "center", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&RadialBlurAlgorithm::scaleFunction, "OwnedPointer(Function({input=PositivePixels,output=Percentage}))", "scaleFunction",
                { { "default", "=> 'ParametricScalarFunction({input=PositivePixels,output=Percentage}) {parameters={period=1024.0, maximum=1.0, wrapMode=\"clamp\"}}" },
                  { "propagateChildrenChanges", "True" } });
    c.variable (&RadialBlurAlgorithm::angle, "Angle", "angle");
}

RadialBlurAlgorithm::RadialBlurAlgorithm()
{
    qel::parentDeclaredMembers (*this);
}

RadialBlurAlgorithm::~RadialBlurAlgorithm()
{
    scaleFunction.set (nullptr, false);
}

//==============================================================================
void MapBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MapBlurAlgorithm::directionMap, "OwnedPointer(Mask)", "directionMap", { { "default", "=> 'NoiseMask void" }, { "displayInElementTree", "True" } });
    c.readOnlyVariable (&MapBlurAlgorithm::directionTexture, "WeakPointer(Texture)", "directionTexture", { { "internal", "True" } });
    c.variable (&MapBlurAlgorithm::angleOffset, "Angle", "angleOffset");
}

MapBlurAlgorithm::MapBlurAlgorithm()
{
    qel::parentDeclaredMembers (*this);
    noMap.color.setRGBA (0.0, 0.0, 0.0, 1.0);
}

// The weak link goes first, since it may point at the map's texture or at noMap. Members are
// destroyed in reverse order of declaration, so noMap dies before directionTexture does.
MapBlurAlgorithm::~MapBlurAlgorithm()
{
    directionTexture.set (nullptr, false);
    directionMap.set (nullptr, false);
}

void MapBlurAlgorithm::configurePassTexture (const BlurRequest& request, Texture* sampledInput)
{
    Texture* mapTexture = nullptr;
    // The cast yields null both for an empty directionMap and for an object that is not a Mask, so
    // both end at noMap, as does a mask that returns no texture.
    if (auto* map = dynamic_cast<Mask*> (directionMap.get()))
        mapTexture = map->updateMaskTexture (LayerModifierInput { sampledInput, nullptr, nullptr });
    directionTexture.set (mapTexture != nullptr ? mapTexture : &noMap, true);
    PassBlurAlgorithm::configurePassTexture (request, sampledInput);
}

void MapBlurAlgorithm::collectUsedElements (HelpersHost& helpers)
{
    // The same test as in configurePassTexture, so a map that is ignored there adds no helpers
    // here.
    if (auto* map = dynamic_cast<Mask*> (directionMap.get()))
        map->collectUsedElements (helpers);
    LineBasedPassBlurAlgorithm::collectUsedElements (helpers);
}

} // namespace vimor
