// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/NumberText.h"

namespace qel
{
// Declares the attributes of the percentage classes and converts their values to and from text.
// Values are held as fractions, so 1.0 stands for 100 %, and only the text shows percent. The
// subclasses reuse the parsing and formatting of UnboundedPercentage and differ in constrainValue.
void UnboundedPercentage::declareAttributes (DeclarationContext& c)
{
    c.attribute ("unit", "\"%\"");
    c.attribute ("minimum", "0.0");
    c.attribute ("maximum", "1.0");
    c.attribute ("presets", "{minus100 = -1.0, minus50 = -0.5, 0 = 0.0, 50 = 0.5, 100 = 1.0}");
}

bool UnboundedPercentage::parseValue (const juce::String& text, juce::String& error, const VariableSignature*)
{
    double fraction = 0.0;

    if (! NumberText::parsePercentage (text, fraction, error))
        return false;

    // The virtual constrainValue applies the limits of the actual class: a parsed 1.7 stays 1.7
    // when unbounded and becomes 1.0 in a Percentage.
    setRealValue (constrainValue (fraction));
    return true;
}

juce::String UnboundedPercentage::toString() const
{
    return NumberText::formatPercentage (getValue());
}

void Percentage::declareAttributes (DeclarationContext& c)
{
    c.attribute ("diff", "SignedPercentage");
    c.attribute ("presets", "{0 = 0.0, 25 = 0.25, 50 = 0.5, 75 = 0.75, 100 = 1.0}");
}

bool Percentage::setValue (double fraction, bool notify)
{
    // The qualified call is needed, as an unqualified one would call this method again without
    // end.
    return Real::setValue (juce::jlimit (0.0, 1.0, fraction), notify);
}

void SignedPercentage::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Percentage (-100% - 100%)\"");
    c.attribute ("minimum", "-1.0");
    c.attribute ("presets", "{minus100 = -1.0, minus50 = -0.5, 0 = 0.0, 50 = 0.5, 100 = 1.0}");
}

} // namespace qel
