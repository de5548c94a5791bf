// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Color/RemapColorModifiers.h"

#include "Plugins/Standard/2dLayers/MissingDefaultClass.h"

namespace vimor
{
namespace
{
// Sets up the shaders that remap a colour through a function, a gradient or a level curve, and the
// loading of older colorize states. Constructors pass their members to this helper, which makes
// the owner their parent, nested members included. The defaults stand twice, as text in
// declareVariables and as initialisers in the class, and the two have to agree. The layer and
// fragment forms of colorize share one mask loader: it fills the hosted shader's selector, and
// whatever it refuses goes on to the base class.
void parentRemapMembers (qel::Object& owner, std::initializer_list<qel::Object*> members)
{
    for (auto* member : members)
        member->setParentRecursively (&owner);
}

/** Loads an older state's "mask" into the colorize shader's selector; false when it is not one. */
bool loadLegacyColorizeMask (qel::Object* shader, qel::ObjectImporter& importer, const juce::String& name)
{
    // A null shader also ends here as a failed cast, so callers need not test it.
    auto* colorize = dynamic_cast<ColorizeColorModifier*> (shader);
    return name == "mask" && colorize != nullptr && loadLegacyMaskColorSelector (importer, name, colorize->colorSelector);
}
} // namespace

//==============================================================================
void TextureChannelFlags::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TextureChannelFlags::red, "Boolean", "red", { { "default", "True" } });
    c.variable (&TextureChannelFlags::green, "Boolean", "green", { { "default", "True" } });
    c.variable (&TextureChannelFlags::blue, "Boolean", "blue", { { "default", "True" } });
    // No default is given: alpha starts false, and a colour function leaves transparency alone
    // unless asked.
    c.variable (&TextureChannelFlags::alpha, "Boolean", "alpha");
}

TextureChannelFlags::TextureChannelFlags() : qel::Object (staticMetaClass)
{
    parentRemapMembers (*this, { &red, &green, &blue, &alpha });
}

//==============================================================================
void ColorLevelCurve::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ColorLevelCurve::inputBlack, "Percentage", "inputBlack");
    // Gamma 1 with black at 0 and white at 1 on both sides gives x back, so an untouched curve
    // changes nothing.
    c.variable (&ColorLevelCurve::inputGamma, "PositiveReal", "inputGamma", { { "default", "1.0" } });
    c.variable (&ColorLevelCurve::inputWhite, "Percentage", "inputWhite", { { "default", "1.0" } });
    c.variable (&ColorLevelCurve::outputBlack, "Percentage", "outputBlack");
    c.variable (&ColorLevelCurve::outputWhite, "Percentage", "outputWhite", { { "default", "1.0" } });
}

ColorLevelCurve::ColorLevelCurve() : qel::Object (staticMetaClass)
{
    parentRemapMembers (*this, { &inputBlack, &inputGamma, &inputWhite, &outputBlack, &outputWhite });
}

//==============================================================================
void FunctionColorModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FunctionColorModifier::channels, "TextureChannelFlags", "channels");
    // The type text fixes the signature: one percentage in, one percentage out. The default is
    // built from a class found by its name, not by a C++ type.
    c.variable (&FunctionColorModifier::function, "OwnedPointer(Function({input=Percentage,output=Percentage}))", "function",
                { { "default", "=> 'ColorLevelFunction void" }, { "propagateChildrenChanges", "True" } });
}

FunctionColorModifier::FunctionColorModifier() : ColorModifier (staticMetaClass)
{
    parentRemapMembers (*this, { &channels, &function });
    // If that named class is not available the function stays null, which is reported once rather
    // than for each modifier made.
    reportMissingDefaultClassOnce ("ColorLevelFunction", "ColorLevelFunction", "function colour modifiers start without function");
}

FunctionColorModifier::~FunctionColorModifier()
{
    // Cleared in the destructor's body, while the modifier and its other members still exist.
    function.set (nullptr, false);
}

//==============================================================================
void ColorizeColorModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ColorizeColorModifier::gradient, "OwnedPointer(Function({input=Percentage,output=ColorWithAlpha}))", "gradient",
                { { "default", "=> 'TritoneColorFunction void" } });
    // This is the variable that an older state's "mask" is loaded into.
    c.variable (&ColorizeColorModifier::colorSelector, "OwnedPointer(ColorSelector)", "colorSelector", { { "default", "=> 'ChannelColorSelector void" } });
}

ColorizeColorModifier::ColorizeColorModifier() : ColorModifier (staticMetaClass)
{
    parentRemapMembers (*this, { &gradient, &colorSelector });
    // As for the function above, a gradient whose default class is unavailable stays null.
    reportMissingDefaultClassOnce ("TritoneColorFunction", "TritoneColorFunction", "colorize modifiers start without gradient");
}

ColorizeColorModifier::~ColorizeColorModifier()
{
    // Both owned objects go while the shader that parents them is still whole.
    gradient.set (nullptr, false);
    colorSelector.set (nullptr, false);
}

//==============================================================================
void TritoneColorModifier::declareVariables (qel::DeclarationContext& c)
{
    // The default is parsed as a value, so the string carries its own quotes inside the C++
    // literal.
    c.variable (&TritoneColorModifier::channel, "TextureChannel", "channel", { { "default", "\"luminance\"" } });
    // Has no default of its own; the curve's declared defaults make it the identity.
    c.variable (&TritoneColorModifier::level, "ColorLevelCurve", "level");
    // At the default 0.5 the ramp reaches mediumColor, itself a grey of 0.5, so the middle of the
    // range keeps its level.
    c.variable (&TritoneColorModifier::threshold, "Percentage", "threshold", { { "default", "0.5" } });
    c.variable (&TritoneColorModifier::lowColor, "ColorWithAlpha", "lowColor", { { "default", "{red=0., green=0., blue=0., alpha=1.}" } });
    c.variable (&TritoneColorModifier::mediumColor, "ColorWithAlpha", "mediumColor", { { "default", "{red=0.5, green=0.5, blue=0.5, alpha=1.}" } });
    c.variable (&TritoneColorModifier::highColor, "ColorWithAlpha", "highColor", { { "default", "{red=1., green=1., blue=1., alpha=1.}" } });
}

TritoneColorModifier::TritoneColorModifier() : ColorModifier (staticMetaClass)
{
    parentRemapMembers (*this, { &channel, &level, &threshold, &lowColor, &mediumColor, &highColor });
}

//==============================================================================
bool ColorizeLayerModifier::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // The name is tested before getShader is called, so other variables load without touching the
    // shader. A "mask" the helper refuses still reaches the base below.
    if (name == "mask" && loadLegacyColorizeMask (getShader(), importer, name))
        return true;
    return ColorLayerModifier::loadVariable (importer, name);
}

bool ColorizeFragmentModifier::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Passing true has the hosted shader made if it does not exist yet; a state may be loaded
    // before anything else has asked for it, and the selector needs somewhere to go.
    if (name == "mask" && loadLegacyColorizeMask (getHostedShader (true), importer, name))
        return true;
    return ColorFragmentModifier::loadVariable (importer, name);
}

} // namespace vimor
