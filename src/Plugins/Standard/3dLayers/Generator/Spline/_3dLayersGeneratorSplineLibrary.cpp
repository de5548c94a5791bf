// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/_3dLayersGeneratorSplineLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/CircleSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/FunctionSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/HelixSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/JucePathSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/KnotSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/RectangleSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/ReferencedSvgSplineNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SegmentSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SplineNodeGenerators.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/StarSplineGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/TextNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/TextSplineGeometry.h"

namespace vimor
{
// Registers the curve geometries, their node generators, the knot enumeration and the SVG file
// converter under the names by which other code finds them. Bases are given as text, so a class
// that serves as a base is declared before those that name it. Each geometry likewise comes before
// the generator that goes with it. Keep both orders when adding a class.
_3dLayersGeneratorSplineLibrary::_3dLayersGeneratorSplineLibrary()
{
    qel::declareClass<RectangleSplineGeometry> (*this, "RectangleSplineGeometry", "ParametricGeometry", { .description = "Generates a rectangular spline." });
    // Generators pass a meta-class object made by a factory, where the geometries leave that to
    // the template. The text generator shows the use of this: its meta-class overrides getVariable
    // to reach into the geometry.
    qel::Library::declareClass (*this, "RectangleNodeGenerator", createRectangleNodeGeneratorClass());
    qel::declareClass<HelixSplineGeometry> (*this, "HelixSplineGeometry", "ParametricGeometry");
    qel::Library::declareClass (*this, "HelixNodeGenerator", createHelixNodeGeneratorClass());
    qel::declareClass<StarSplineGeometry> (*this, "StarSplineGeometry", "ParametricGeometry", { .description = "Generates a star spline." });
    qel::Library::declareClass (*this, "StarNodeGenerator", createStarNodeGeneratorClass());
    // Abstract, since it serves as the common base of the text and SVG geometries. The text
    // generator's meta-class also looks it up by this exact name to find where its variables
    // start.
    qel::declareClass<JucePathSplineGeometry> (*this, "JucePathSplineGeometry", "ParametricGeometry", { .isAbstract = true });
    qel::declareClass<TextSplineGeometry> (*this, "TextSplineGeometry", "JucePathSplineGeometry", { .description = "Generates a spline from a path." });
    // Placed after the path and text geometries, because this meta-class finds both by name when
    // it declares its variables.
    qel::Library::declareClass (*this, "TextNodeGenerator", createTextNodeGeneratorClass());
    qel::declareClass<SvgSplineGeometry> (*this, "SvgSplineGeometry", "JucePathSplineGeometry");
    qel::Library::declareClass (*this, "ReferencedSvgSplineNodeGenerator", createReferencedSvgSplineNodeGeneratorClass());
    // The type text names the generator registered just above as the target of the conversion.
    qel::declareClass<FileToReferencedSvgSplineNodeGenerator> (*this, "FileToReferencedSvgSplineNodeGenerator",
                                                               "Converter({source=SvgFile, target=OwnedPointer(ReferencedSvgSplineNodeGenerator)})");
    // Declared ahead of the knot geometry, so the enumeration's name is already registered by
    // then.
    qel::declareEnumeration<KnotType> (*this, "KnotType");
    qel::declareClass<KnotSplineGeometry> (*this, "KnotSplineGeometry", "ParametricGeometry");
    qel::Library::declareClass (*this, "KnotNodeGenerator", createKnotNodeGeneratorClass());
    qel::declareClass<FunctionSplineGeometry> (*this, "FunctionSplineGeometry", "ParametricGeometry");
    qel::Library::declareClass (*this, "FunctionSplineNodeGenerator", createFunctionSplineNodeGeneratorClass());
    qel::declareClass<SegmentSplineGeometry> (*this, "SegmentSplineGeometry", "ParametricGeometry");
    qel::Library::declareClass (*this, "SegmentNodeGenerator", createSegmentNodeGeneratorClass());
    qel::declareClass<CircleSplineGeometry> (*this, "CircleSplineGeometry", "ParametricGeometry", { .description = "Generates a circle spline." });
    qel::Library::declareClass (*this, "CircleNodeGenerator", createCircleNodeGeneratorClass());
}

juce::String _3dLayersGeneratorSplineLibrary::getName() const
{
    // The generator library lists this child under the same name in its table.
    return "Spline";
}

juce::String _3dLayersGeneratorSplineLibrary::getClassDescription (const qel::Class& cls, const juce::String& languageCode)
{
    // The comparison is exact and case-sensitive: "fr" and "US-EN" both give the empty string.
    return languageCode == "us-en" ? cls.getDescription() : juce::String();
}

qel::Library* create3dLayersGeneratorSplineLibrary()
{
    // The signature is the one that the generator library's child table stores, so this function
    // can be entered there by address.
    return new _3dLayersGeneratorSplineLibrary();
}

} // namespace vimor
