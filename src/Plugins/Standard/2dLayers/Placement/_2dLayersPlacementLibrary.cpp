// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Placement/_2dLayersPlacementLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/Placement/Canvas2dTangent.h"
#include "Plugins/Standard/2dLayers/Placement/ObjectGrid2dVector.h"
#include "Plugins/Standard/2dLayers/Placement/Parametric2dPlacement.h"
#include "Plugins/Standard/2dLayers/Placement/PatchGridBased2dPlacement.h"
#include "Plugins/Standard/2dLayers/Placement/PatchGridBased2dTransform.h"
#include "Plugins/Standard/2dLayers/Placement/HomographyPlacements.h"
#include "Plugins/Standard/2dLayers/Placement/QuadrilateralPlacements.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <new>

namespace vimor
{
namespace
{
// Registers the 2D placement classes, their scales and their patch grid transforms with the object
// system. The work happens in the library's constructor, where each declaration ties a C++ type to
// a class name and to the name of its base. Bases declared here come before the classes that build
// on them, and create2dLayersPlacementLibrary builds the library and hands it to the caller.
constexpr const char* gridGeneratorName = "Grid2dVector";
} // namespace

_2dLayersPlacementLibrary::_2dLayersPlacementLibrary()
{
    qel::declareClass<ObjectGrid2dVector> (*this, "ObjectGrid2dVector", "ObjectOwnedVector");
    // This registers a generator object under a name, where the calls around it register one C++
    // type each.
    qel::Library::declareClassGenerator (*this, gridGeneratorName, new Grid2dVectorClassGenerator());
    // The inner quotes belong to the attribute's value: friendly names are written as quoted text,
    // while a value such as False further down stands bare.
    qel::declareClass<Canvas2dTangent> (*this, "Canvas2dTangent", "Object", { .attributes = { { "friendlyName", "\"2D Tangent\"" } } });
    qel::declareClass<PointWithTangents2d> (*this, "PointWithTangents2d", "Canvas2dPosition", { .attributes = { { "friendlyName", "\"2D Point with tangents\"" } } });
    // The helper takes the remaining options as its second argument, so the shader path and
    // isAbstract travel together. The two Bezier transforms below name this class as their base
    // and bring their own shaders.
    qel::declareClass<PatchGridBased2dTransform> (*this, "PatchGridBased2dTransform", "Transform2d", with2dLayersShaderSource ("Placement/PatchGridBased2dTransform.kglsl", { .isAbstract = true }));
    qel::declareClass<Fit2dPlacement> (*this, "Fit2dPlacement", "Placement2d");
    // Abstract because it holds the corners but overrides neither getTransformClass nor
    // updateTransform; the next two classes do.
    qel::declareClass<Quadrilateral2dPlacement> (*this, "Quadrilateral2dPlacement", "Placement2d", { .isAbstract = true });
    qel::declareClass<Perspective2dPlacement> (*this, "Perspective2dPlacement", "Quadrilateral2dPlacement");
    qel::declareClass<Bilinear2dPlacement> (*this, "Bilinear2dPlacement", "Quadrilateral2dPlacement");
    qel::declareClass<Bezier2dTransform> (*this, "Bezier2dTransform", "PatchGridBased2dTransform", with2dLayersShaderSource ("Placement/Bezier2dTransform.kglsl"));
    qel::declareClass<Bezier2dPlacement> (*this, "Bezier2dPlacement", "Placement2d");
    qel::declareClass<Placement2dScale> (*this, "Placement2dScale", "Object", { .isAbstract = true, .attributes = { { "friendlyName", "\"2D Size or Scale factor\"" } } });
    qel::declareClass<SizePlacement2dScale> (*this, "SizePlacement2dScale", "Placement2dScale", { .attributes = { { "friendlyName", "\"Stretch to Fit\"" } } });
    qel::declareClass<ScaleFactorPlacement2dScale> (*this, "ScaleFactorPlacement2dScale", "Placement2dScale", { .attributes = { { "friendlyName", "\"Scale factor\"" } } });
    // The base name contains Placement2dScale, so this declaration stays after that class.
    qel::declareClass<Placement2dScaleOwnedPointer> (*this, "Placement2dScaleOwnedPointer", "OwnedPointer(Placement2dScale)");
    qel::declareClass<Parametric2dPlacement> (*this, "Parametric2dPlacement", "Placement2d");
    qel::declareClass<PerspectiveInterpolation2dPlacement> (*this, "PerspectiveInterpolation2dPlacement", "Placement2d");
    qel::declareClass<PerspectiveRemapping2dPlacement> (*this, "PerspectiveRemapping2dPlacement", "Placement2d");
    qel::declareClass<PolarCoordinates2dPlacement> (*this, "PolarCoordinates2dPlacement", "Placement2d", { .attributes = { { "creatableInteractively", "False" } } });
    qel::declareClass<BezierPatch2dTransform> (*this, "BezierPatch2dTransform", "PatchGridBased2dTransform", with2dLayersShaderSource ("Placement/BezierPatch2dTransform.kglsl"));
    qel::declareClass<BezierPatch2dPlacement> (*this, "BezierPatch2dPlacement", "Placement2d");
}

juce::String _2dLayersPlacementLibrary::getName() const
{
    return "Placement";
}

qel::Library* create2dLayersPlacementLibrary()
{
    // The nothrow form gives null instead of throwing when the object's memory cannot be
    // allocated, so callers must check the result.
    return new (std::nothrow) _2dLayersPlacementLibrary();
}

} // namespace vimor
