// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Attribute/TransformAttributeModifiers.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Real.h"

namespace vimor
{
namespace
{
/** A two-key keyframe function of the percentage whose keys, at 0 and 1, both hold value. */
juce::String constantKeyframes (const juce::String& output, const juce::String& value)
{
    // The same type suffix goes on the keyframe function and on each of its keys, so their input
    // and output types cannot drift apart.
    const auto cls = "({input=Percentage,output=" + output + "})";
    // The value is pasted in as it stands, so the caller must pass a complete expression, such as
    // 1.0 or a braced group with its own closing brace.
    const auto key = [&] (const char* position) { return "=> 'Keyframe" + cls + " {position = " + position + ", key = " + value + ", interpolator = \"default\"}"; };
    // For "Percentage" and "1.0" this yields a
    // KeyframeFunction({input=Percentage,output=Percentage}) with keys of 1.0 at positions 0.0 and
    // 1.0. The last two braces close the key list and the function body.
    return "=> 'KeyframeFunction" + cls + " {keyframes = {" + key ("0.0") + ", " + key ("1.0") + "}}";
}

const char* const randomMask = "=> 'RandomVertexMask void";
} // namespace

void RotateVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    // Adding the default angles of 0 contributes nothing, whereas a product with 0 would cancel a
    // rotation already there; hence the inherited "multiply" is overridden.
    c.variableAttribute ("blendingMode", "default", "\"add\"");
    c.variable (&RotateVertexModifier::angles, "EulerAngles", "angles", { { "default", "{x = 0.0, y = 0.0, z = 0.0, order = \"xyz\"}" }, { "oftenAnimated", "True" } });
}

RotateVertexModifier::RotateVertexModifier() : AttributeVertexModifier (staticMetaClass)
{
    // Repeats the declared default in C++, because the base class starts with multiply and the
    // object would otherwise hold that until declared defaults are applied.
    blendingMode.setValue (MaskBlendingMode::add);
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void RotateFunctionVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("blendingMode", "default", "\"add\"");
    c.variable (&RotateFunctionVertexModifier::mask, "OwnedPointer(VertexMask)", "mask", { { "default", randomMask }, { "displayInElementTree", "True" } });
    // The default is a linear ramp from 0 to 360 degrees over an input period of 1, so an input of
    // 0.25 gives 90 degrees. The class names inside the text are resolved at run time, not by the
    // compiler.
    c.variable (&RotateFunctionVertexModifier::function, "OwnedPointer(Function({input=Percentage, output=Angle}))", "function",
                { { "default", "=> 'ParametricScalarFunction({input=Percentage,output=Angle}) "
                               "{shape = => 'LinearRampFunctionShape void, parameters = {period = 1.0, minimum = 0.0, maximum = \"360 deg\"}}" },
                  { "propagateChildrenChanges", "True" } });
    // The text names only z, while the constructor spells out 0, 0, 1 for the same start value; a
    // new default has to be entered in both places.
    c.variable (&RotateFunctionVertexModifier::angleCoefficients, "Vector3d(Real)", "angleCoefficients", { { "default", "{z=1.0}" } });
}

RotateFunctionVertexModifier::RotateFunctionVertexModifier()
    : AttributeVertexModifier (staticMetaClass), angleCoefficients (qel::classOf<qel::Real>(), 0.0, 0.0, 1.0)
{
    blendingMode.setValue (MaskBlendingMode::add);
    qel::parentDeclaredMembers (*this);
}

RotateFunctionVertexModifier::~RotateFunctionVertexModifier()
{
    mask.set (nullptr, false);
    function.set (nullptr, false);
}

//==============================================================================
void ScaleVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    // A scale of 1 on each axis is neutral under the inherited "multiply", so this modifier,
    // unlike the rotating ones, leaves the blending default alone.
    c.variable (&ScaleVertexModifier::scale, "Size3d(Real)", "scale", { { "default", "{linked=True, x=1.0, y=1.0, z=1.0}" }, { "oftenAnimated", "True" } });
}

ScaleVertexModifier::ScaleVertexModifier() : AttributeVertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // The class is looked up by its registered name when the object is built, so "Size3d(Real)"
    // has to be registered before the first ScaleVertexModifier is created.
    scale.setClass (qel::findClassByName ("Size3d(Real)"));
    scale.linked.setValue (true, false);
    // Three equal values agree with linked being true, and match the declared default text.
    scale.setSize (1.0, 1.0, 1.0);
}

//==============================================================================
void ScaleFunctionVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ScaleFunctionVertexModifier::mask, "OwnedPointer(VertexMask)", "mask", { { "default", randomMask }, { "displayInElementTree", "True" } });
    // The ramp runs from 0 to 1, so under "multiply" at full weight an input of 0.5 halves the
    // scale and 0 collapses it. At input 1.0 the ramp is at the end of its period, and "clamp"
    // holds it at 1.0 where a repeating ramp would fall back to 0. The rotation ramp gives no
    // wrapMode; its ends, 0 and 360 degrees, are the same orientation.
    c.variable (&ScaleFunctionVertexModifier::function, "OwnedPointer(Function({input=Percentage, output=Real}))", "function",
                { { "default", "=> 'ParametricScalarFunction({input=Percentage,output=Real}) "
                               "{shape = => 'LinearRampFunctionShape void, parameters = {period = 1.0, minimum = 0.0, maximum = 1.0, wrapMode = \"clamp\"}}" },
                  { "propagateChildrenChanges", "True" } });
}

ScaleFunctionVertexModifier::ScaleFunctionVertexModifier() : AttributeVertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

ScaleFunctionVertexModifier::~ScaleFunctionVertexModifier()
{
    mask.set (nullptr, false);
    function.set (nullptr, false);
}

//==============================================================================
void PointAttributesVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    // Shared by the four function variables below; selector stays without it.
    const qel::AttributeText advanced { "advanced", "True" };
    // The default mask carries the "ages" geometry requirement from its registration, so with this
    // default the modifier depends on geometry that has ages.
    c.variable (&PointAttributesVertexModifier::selector, "OwnedPointer(VertexMask)", "selector", { { "default", "=> 'AgeVertexMask void" }, { "displayInElementTree", "True" } });
    // The output type is written twice, in the variable's type and as the first argument of
    // constantKeyframes, and the two must name the same type. The same holds for the three
    // variables that follow. A constant 1.0 makes the result independent of the selector until the
    // keys are edited.
    c.variable (&PointAttributesVertexModifier::opacity, "OwnedPointer(Function({input=Percentage, output=Percentage}))", "opacity",
                { { "default", constantKeyframes ("Percentage", "1.0") }, advanced });
    c.variable (&PointAttributesVertexModifier::color, "OwnedPointer(Function({input=Percentage,output=ColorWithAlpha}))", "color",
                { { "default", constantKeyframes ("ColorWithAlpha", "{red=1.0, green=1.0, blue=1.0, alpha=1.0}") }, advanced });
    c.variable (&PointAttributesVertexModifier::scale, "OwnedPointer(Function({input=Percentage,output=Size3d(Real)}))", "scale",
                { { "default", constantKeyframes ("Size3d(Real)", "{x=1.0, y=1.0, z=1.0, linked=True}") }, advanced });
    c.variable (&PointAttributesVertexModifier::rotation, "OwnedPointer(Function({input=Percentage,output=EulerAngles}))", "rotation",
                { { "default", constantKeyframes ("EulerAngles", "{x=0.0, y=0.0, z=0.0}") }, advanced });
}

PointAttributesVertexModifier::PointAttributesVertexModifier() : AttributeVertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

PointAttributesVertexModifier::~PointAttributesVertexModifier()
{
    // The loop goes through the common pointer type, so one statement releases all five members.
    // An owned pointer added to this class belongs in this list as well.
    for (qel::ObjectOwnedPointer* member : std::initializer_list<qel::ObjectOwnedPointer*> { &selector, &opacity, &color, &scale, &rotation })
        member->set (nullptr, false);
}

//==============================================================================
namespace
{
void declarePointModifier (qel::DeclarationContext& c, const char* friendlyName)
{
    // The name is wrapped in quotes because attribute values are expression text: Point Rotate
    // becomes "Point Rotate" with the quotes included. A name containing a quote would end the
    // string early.
    c.attribute ("friendlyName", juce::String ("\"") + friendlyName + "\"");
    // Set in the shared helper, so the four node modifiers below cannot differ in their output
    // type.
    c.attribute ("operatorOutputType", "\"points\"");
}
} // namespace

void RotateNodeModifier::declareAttributes (qel::DeclarationContext& c)
{
    // The friendly name is separate from the class name RotateNodeModifier, so it can be reworded
    // without touching the registered name.
    declarePointModifier (c, "Point Rotate");
}

void RotateFunctionNodeModifier::declareAttributes (qel::DeclarationContext& c)
{
    declarePointModifier (c, "Point Rotate Function");
}

void ScaleNodeModifier::declareAttributes (qel::DeclarationContext& c)
{
    declarePointModifier (c, "Point Scale");
}

void ScaleFunctionNodeModifier::declareAttributes (qel::DeclarationContext& c)
{
    declarePointModifier (c, "Point Scale Function");
}

} // namespace vimor
