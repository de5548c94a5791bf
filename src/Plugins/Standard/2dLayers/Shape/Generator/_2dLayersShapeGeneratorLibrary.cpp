// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Generator/_2dLayersShapeGeneratorLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/ViewingClass.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/CenteredShapeGenerators.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/PointLineShapes.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/TextShapeGenerator.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the folder's shapes, their generators and the path types with the framework, each
// under a name and a parent name. Where a parent is declared here too, it comes before the classes
// that build on it, and each shape comes before the generator that names it. A parent written as
// Base(Shape) ties a generator to the shape it works with. Shapes carry the path of a shader
// source, while generators are declared without one.
_2dLayersShapeGeneratorLibrary::_2dLayersShapeGeneratorLibrary()
{
    // Shared by the generator bases, which have no shader source. Abstract shapes pass the same
    // flag inside their shader options instead.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<CenteredShape> (*this, "CenteredShape", "Shape", with2dLayersShaderSource ("Shape/Generator/CenteredShape.kglsl", { .isAbstract = true }));
    qel::declareClass<CenteredShapeGenerator> (*this, "CenteredShapeGenerator", "AtomicShapeGenerator", abstract);
    // Registered under the same name as the abstract class above, and ahead of the circle and
    // rectangle generators, whose parent names apply that name to a shape. The radial segments
    // base below follows the same pattern.
    qel::Library::declareClassGenerator (*this, "CenteredShapeGenerator", new CenteredShapeGeneratorClassGenerator());
    qel::declareClass<PointShape> (*this, "PointShape", "Shape", with2dLayersShaderSource ("Shape/Generator/PointShape.kglsl"));
    declareViewingClass<PointShapeGenerator> (*this, "PointShapeGenerator", "ShaderBasedShapeGenerator(PointShape)");
    qel::declareClass<LineShape> (*this, "LineShape", "Shape", with2dLayersShaderSource ("Shape/Generator/LineShape.kglsl"));
    declareViewingClass<LineShapeGenerator> (*this, "LineShapeGenerator", "ShaderBasedShapeGenerator(LineShape)");
    qel::declareClass<CircleShape> (*this, "CircleShape", "CenteredShape", with2dLayersShaderSource ("Shape/Generator/CircleShape.kglsl"));
    qel::declareClass<CircleShapeGenerator> (*this, "CircleShapeGenerator", "CenteredShapeGenerator(CircleShape)");
    qel::declareClass<RectangleShape> (*this, "RectangleShape", "CenteredShape", with2dLayersShaderSource ("Shape/Generator/RectangleShape.kglsl"));
    qel::declareClass<RectangleShapeGenerator> (*this, "RectangleShapeGenerator", "CenteredShapeGenerator(RectangleShape)");
    qel::declareClass<SegmentsRadialShape> (*this, "SegmentsRadialShape", "CenteredShape", with2dLayersShaderSource ("Shape/Generator/SegmentsRadialShape.kglsl", { .isAbstract = true }));
    qel::declareClass<SegmentsRadialShapeGenerator> (*this, "SegmentsRadialShapeGenerator", "CenteredShapeGenerator", abstract);
    qel::Library::declareClassGenerator (*this, "SegmentsRadialShapeGenerator", new SegmentsRadialShapeGeneratorClassGenerator());
    qel::declareClass<NSidesShape> (*this, "NSidesShape", "SegmentsRadialShape", with2dLayersShaderSource ("Shape/Generator/NSidesShape.kglsl"));
    declareViewingClass<NSidesShapeGenerator> (*this, "NSidesShapeGenerator", "SegmentsRadialShapeGenerator(NSidesShape)");
    qel::declareClass<StarShape> (*this, "StarShape", "SegmentsRadialShape", with2dLayersShaderSource ("Shape/Generator/StarShape.kglsl"));
    declareViewingClass<StarShapeGenerator> (*this, "StarShapeGenerator", "SegmentsRadialShapeGenerator(StarShape)");
    // The section kinds and control points are declared ahead of the path, and the path ahead of
    // the shape that watches it.
    qel::declareEnumeration<PathSectionType> (*this, "PathSectionType");
    qel::declareClass<Path2dControlPoint> (*this, "Path2dControlPoint", "Object");
    qel::declareClass<Path2d> (*this, "Path2d", "Object");
    qel::declareClass<Path2dShape> (*this, "Path2dShape", "Shape", with2dLayersShaderSource ("Shape/Generator/Path2dShape.kglsl"));
    // The attribute's value carries its own quotation marks inside the literal, as the default of
    // the text variable does in TextShapeGenerator.
    qel::declareClass<PathShapeGenerator> (*this, "PathShapeGenerator", "ShaderBasedShapeGenerator(Path2dShape)", { .attributes = { { "friendlyName", "\"Bezier\"" } } });
    // Abstract because fillGroup is pure virtual, so C++ cannot create an instance. It names no
    // shape in parentheses, since its shapes come from the group it fills.
    qel::declareClass<GroupBasedShapeGenerator> (*this, "GroupBasedShapeGenerator", "ShapeGenerator", abstract);
    qel::declareClass<TextShapeGenerator> (*this, "TextShapeGenerator", "GroupBasedShapeGenerator");
}

juce::String _2dLayersShapeGeneratorLibrary::getName() const
{
    return "Generator";
}

// A failed allocation of the library object gives null, which the caller has to check. Exceptions
// thrown inside the constructor, such as by its plain new expressions, still pass through.
qel::Library* create2dLayersShapeGeneratorLibrary()
{
    return new (std::nothrow) _2dLayersShapeGeneratorLibrary();
}

} // namespace vimor
