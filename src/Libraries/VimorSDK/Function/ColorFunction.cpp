// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/ColorFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"

namespace vimor
{
// Wraps a subclass's evaluateColor with the range and type checks shared by the gradients, and
// converts a gradient into keyframes. Conversion empties the target's keys and lets the subclass's
// fillKeyframes write new ones; targets that are not keyframe functions go to the base class.
void ColorFunction::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Color Gradient\"");
    declareFunctionShaderSource (c, "ColorFunction.kglsl");
}

bool ColorFunction::isTransparentAt (double)
{
    return false;
}

bool ColorFunction::evaluate (double x, qel::Object& output)
{
    auto* colour = qel::dynamicCast<qel::ColorWithAlpha> (&output);
    if (colour == nullptr)
        return false;
    const auto c = evaluateColor (juce::jlimit (0.0, 1.0, x));
    colour->setRGBA (juce::jlimit (0.0f, 1.0f, c[0]), juce::jlimit (0.0f, 1.0f, c[1]), juce::jlimit (0.0f, 1.0f, c[2]), juce::jlimit (0.0f, 1.0f, c[3]));
    return true;
}

bool ColorFunction::canConvertTo (const qel::Object& target) const
{
    // The output class only has to exist; unlike the input class, it is not compared.
    if (auto* keys = qel::dynamicCast<KeyframeFunction> (const_cast<qel::Object*> (&target)))
        return keys->getInputClass() == const_cast<ColorFunction*> (this)->getInputClass() && keys->getOutputClass() != nullptr;
    return Function::canConvertTo (target);
}

void ColorFunction::convertTo (qel::Object& target) const
{
    auto* keys = qel::dynamicCast<KeyframeFunction> (&target);
    if (keys == nullptr)
    {
        Function::convertTo (target);
        return;
    }
    keys->keyframes.clear (false);
    // The sorted keys were built from the keyframes just cleared, so they are invalidated before
    // the new ones are written.
    keys->invalidateSortedKeys();
    // Filling writes only into the target.
    const_cast<ColorFunction*> (this)->fillKeyframes (*keys);
}

} // namespace vimor
