// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Distort/DistortTransforms.h"

#include "Plugins/Standard/2dLayers/MissingDefaultClass.h"

#include <initializer_list>

namespace vimor
{
namespace
{
// Sets the parent of members held by value; it takes no ownership. The list is written by hand in
// each constructor, so a newly declared member has to be added there as well as in
// declareVariables.
void parentAll (qel::Object& parent, std::initializer_list<qel::Object*> members)
{
    for (auto* member : members)
        member->setParent (&parent);
}

// Gives a plain Size2d member the class that its declaration names. The text here must stay the
// same as the type text "Size2d(Real)" used in the declareVariables methods.
void makeRealSize (Size2d& size)
{
    size.setClass (qel::findClassByName ("Size2d(Real)"));
}
} // namespace

//==============================================================================
void Flip2dTransform::declareVariables (qel::DeclarationContext& c)
{
    // The declared names are also the field names in the shader structure, so renaming a variable
    // means renaming the shader field too.
    c.variable (&Flip2dTransform::horizontalFlip, "Boolean", "horizontalFlip");
    c.variable (&Flip2dTransform::verticalFlip, "Boolean", "verticalFlip");
}

Flip2dTransform::Flip2dTransform() : ShaderOnly2dTransform (staticMetaClass)
{
    parentAll (*this, { &horizontalFlip, &verticalFlip });
}

//==============================================================================
void Kaleidoscope2dTransform::declareVariables (qel::DeclarationContext& c)
{
    // The default repeats the member's initializer of 2 and 2. Keep both in step, or an object
    // would differ before and after its declared defaults are applied.
    c.variable (&Kaleidoscope2dTransform::nbRepeat, "Precision2d", "nbRepeat", { { "default", "{x=2, y=2, uniform=False}" } });
    c.variable (&Kaleidoscope2dTransform::scale, "Size2d(Real)", "scale", { { "default", "{width=1.0,height=1.0,linked=True}" } });
    c.variable (&Kaleidoscope2dTransform::center, "Canvas2dPosition", "center", { { "oftenAnimated", "True" } });
}

Kaleidoscope2dTransform::Kaleidoscope2dTransform() : ShaderOnly2dTransform (staticMetaClass)
{
    // The class is set here because the member is declared in C++ as a bare Size2d, which does not
    // say that its components are reals.
    makeRealSize (scale);
    parentAll (*this, { &nbRepeat, &scale, &center });
}

//==============================================================================
void Scroll2dTransform::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&Scroll2dTransform::displayAspectRatio, "Real", "displayAspectRatio", { { "internal", "True" } });
    c.variable (&Scroll2dTransform::anchor, "Canvas2dPosition", "anchor", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&Scroll2dTransform::rotation, "Angle", "rotation");
    c.variable (&Scroll2dTransform::scrollX, "Percentage", "scrollX", { { "oftenAnimated", "True" } });
    c.variable (&Scroll2dTransform::scrollY, "Percentage", "scrollY", { { "oftenAnimated", "True" } });
}

// The anchor is built at (0.5, 0.5), the same point as its declared default, so the rotation
// centre is already right before the defaults are applied.
Scroll2dTransform::Scroll2dTransform() : ShaderOnly2dTransform (staticMetaClass), anchor (glm::vec2 (0.5f))
{
    parentAll (*this, { &displayAspectRatio, &anchor, &rotation, &scrollX, &scrollY });
}

//==============================================================================
void Swirl2dTransform::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Swirl2dTransform::ellipse, "Ellipse", "ellipse", { { "default", "{size={width=1500.0, height=1500.0}}" } });
    // The input and output types appear in the variable's type and again in the default's class,
    // and the two must agree for the default to fit the pointer. The constructor's report repeats
    // the default's class name as well.
    c.variable (&Swirl2dTransform::function, "OwnedPointer(Function({input=PositiveReal,output=SignedPercentage}))", "function",
                { { "default", "=> 'ParametricScalarFunction({input=PositiveReal,output=SignedPercentage}) {shape = => 'SinusFunctionShape void, "
                               "parameters={period=1.0, minimum=-1.0, maximum=1.0}}" },
                  { "propagateChildrenChanges", "True" } });
    // The inner quotes make the value a string, as it carries a unit. With the default function
    // running from -1 to 1, a strength of 5 degrees turns points by between -5 and 5 degrees.
    c.variable (&Swirl2dTransform::strength, "Angle", "strength", { { "default", "\"5 deg\"" }, { "oftenAnimated", "True" } });
}

Swirl2dTransform::Swirl2dTransform() : ShaderOnly2dTransform (staticMetaClass)
{
    parentAll (*this, { &ellipse, &function, &strength });
    // The function pointer starts null and is filled from the declared default, which needs this
    // class. The second argument has to match the class text in that default, otherwise the report
    // would concern another class.
    reportMissingDefaultClassOnce ("ParametricScalarFunction", "ParametricScalarFunction({input=PositiveReal,output=SignedPercentage})",
                                   "swirls start without function");
}

Swirl2dTransform::~Swirl2dTransform()
{
    // Released in the destructor's body, while the other members and the Transform2d base are
    // still intact.
    function.set (nullptr, false);
}

//==============================================================================
void DisplacementMapType::addValues (qel::EnumerationClass& cls)
{
    // Follows the enum's order, heightMap as 0 and normalMap as 1. A new value has to be added
    // both here and in the enum, in the same position.
    cls.addValueWithLabels ({ "heightMap", heightMap, {} });
    cls.addValueWithLabels ({ "normalMap", normalMap, {} });
}

void Displace2dTransform::declareVariables (qel::DeclarationContext& c)
{
    // This variable and displacementMap must stay the first two: DisplaceLayerModifier shows the
    // hosted variables from index 2, which is mapType. A variable inserted before them would shift
    // that cut and expose one of the two that the modifier fills in itself.
    c.variable (&Displace2dTransform::resolution, "PixelSize", "resolution");
    // Weak, since the texture comes from the modifier's generator; this transform never owns it.
    c.variable (&Displace2dTransform::displacementMap, "WeakPointer(Texture)", "displacementMap");
    c.variable (&Displace2dTransform::mapType, "DisplacementMapType", "mapType");
    c.variable (&Displace2dTransform::mapScale, "Size2d(Real)", "mapScale", { { "default", "{width=1.0, height=1.0, linked=True}" } });
    // In pixels of resolution, so the same value is a smaller share of a larger output: 10 pixels
    // are 0.01 of a width of 1000 and 0.005 of a width of 2000.
    c.variable (&Displace2dTransform::distance, "Pixels", "distance", { { "default", "10.0" } });
    c.variable (&Displace2dTransform::rotation, "Angle", "rotation");
}

Displace2dTransform::Displace2dTransform() : ShaderOnly2dTransform (staticMetaClass)
{
    makeRealSize (mapScale);
    parentAll (*this, { &resolution, &displacementMap, &mapType, &mapScale, &distance, &rotation });
}

//==============================================================================
void PolarCoordinates2dTransform::declareVariables (qel::DeclarationContext& c)
{
    // Both repetition counts have a default equal to their member initializer, 1.0; change the two
    // places together.
    c.variable (&PolarCoordinates2dTransform::circularRepetitions, "PositiveReal", "circularRepetitions", { { "default", "1.0" } });
    c.variable (&PolarCoordinates2dTransform::angle, "Angle", "angle", { { "oftenAnimated", "True" } });
    c.variable (&PolarCoordinates2dTransform::angleDelta, "Angle", "angleDelta");
    c.variable (&PolarCoordinates2dTransform::radiusRepetitions, "PositiveReal", "radiusRepetitions", { { "default", "1.0" } });
    c.variable (&PolarCoordinates2dTransform::radiusOffset, "Percentage", "radiusOffset");
}

PolarCoordinates2dTransform::PolarCoordinates2dTransform() : ShaderOnly2dTransform (staticMetaClass)
{
    parentAll (*this, { &circularRepetitions, &angle, &angleDelta, &radiusRepetitions, &radiusOffset });
}

//==============================================================================
void Droste2dTransform::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Droste2dTransform::ellipse, "Ellipse", "ellipse");
    // An infinite length gives the transport no end, so the zoom can go on for as long as the
    // layer plays.
    c.variable (&Droste2dTransform::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" } });
    c.variable (&Droste2dTransform::rectangular, "Boolean", "rectangular");
    c.variable (&Droste2dTransform::branches, "Integer", "branches", { { "default", "1" } });
    // At 0.25 a ring is a quarter of the size of the next one out: 1, then 0.25, then 0.0625.
    c.variable (&Droste2dTransform::scale, "PositiveReal", "scale", { { "default", "0.25" }, { "oftenAnimated", "True" } });
}

Droste2dTransform::Droste2dTransform() : ShaderOnly2dTransform (staticMetaClass)
{
    parentAll (*this, { &ellipse, &transport, &rectangular, &branches, &scale });
}

//==============================================================================
void RadialDistortion2dTransform::declareVariables (qel::DeclarationContext& c)
{
    // With amount 1, a point at radius 0.5 is scaled by 1 + 0.25 = 1.25. With inverse set it is
    // divided by 1 - 0.25 = 0.75, about 1.33 times, and at radius 1 the divisor reaches 0, where
    // the picture ends.
    c.variable (&RadialDistortion2dTransform::amount, "Real", "amount", { { "default", "1.0" } });
    c.variable (&RadialDistortion2dTransform::inverse, "Boolean", "inverse");
}

RadialDistortion2dTransform::RadialDistortion2dTransform() : ShaderOnly2dTransform (staticMetaClass)
{
    parentAll (*this, { &amount, &inverse });
}

} // namespace vimor
