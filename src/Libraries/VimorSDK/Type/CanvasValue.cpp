// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/CanvasValue.h"

#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/NumberText.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/Implementation/EngineSettings.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

#include <cmath>
#include <iterator>

namespace vimor
{
// Keeps a length as a fraction of its canvas and converts it from and to percents, pixels and
// metres. Input in a unit goes from setValueInUnit to resolve, which divides by the extent that
// the horizontal or vertical subclass reads from the canvas found by findCanvas. While that extent
// is 0 the value waits: the trigger comes back through childChanged and resolve tries again, until
// it succeeds or the retries run out. setValue ends the waiting. Display, stepping and parsing
// share one choice of unit, getDisplayUnit.
void CanvasUnit::addValues (qel::EnumerationClass& cls)
{
    cls.addValueWithLabels ({ "percents", percents, { { "us-en", "%" } } });
    cls.addValueWithLabels ({ "pixels", pixels, { { "us-en", "px" } } });
    cls.addValueWithLabels ({ "meters", meters, { { "us-en", "m" } } });
}

//==============================================================================
void CanvasValue::declareAttributes (qel::DeclarationContext& c)
{
    // The letters p, x and m and the percent sign are there for the unit suffixes that parseValue
    // recognises.
    c.attribute ("allowedCharacters", "\"+-*/0123456789.%pxm\"");
}

CanvasValue::CanvasValue (qel::Class* cls, double fraction) : UnboundedPercentage (cls, fraction)
{
    // As the trigger's parent, this value receives its delivery in childChanged, which drives the
    // retries.
    resolveTrigger.setParent (this);
}

bool CanvasValue::setValue (double fraction, bool notify)
{
    const bool changedValue = Real::setValue (fraction, notify);
    // Settles the value even when the fraction did not change, so an older pending value cannot
    // overwrite it later. Resetting the count also matters to copyTo, which takes a count at the
    // maximum as a conversion that was given up.
    resolveTrigger.untrig();
    retryCount = 0;
    return changedValue;
}

void CanvasValue::setValueInUnit (double value, int newUnit)
{
    pendingValue = value;
    unit = newUnit;
    retryCount = 0;
    resolve();
}

void CanvasValue::setPixelValue (double pixels)
{
    setValueInUnit (pixels, CanvasUnit::pixels);
}

void CanvasValue::resolve()
{
    // Percents have an extent of 100 on both axes, so they convert at once even without a canvas:
    // 25 gives 0.25. In pixels, 960 on a width of 1920 gives 0.5.
    const float extent = getCanvasExtent (findCanvas (this), unit);
    if (extent != 0.0f)
    {
        const double fraction = pendingValue / (double) extent;
        if (auto* owner = getParent())
        {
            // The owner sees the conversion as a settled value, not as an edit to react to.
            qel::ScopedVisitedFlag guard (*owner);
            setValue (fraction, true);
            // The owner is still flagged as visited here, so the ratio of a linked size is brought
            // up to date explicitly.
            if (auto* size = dynamic_cast<Size2d*> (owner))
                size->updateRatio();
        }
        else
        {
            setValue (fraction, true);
        }
        return;
    }

    // Each failed call uses up one retry, including calls made by getValue while the value is
    // pending. Once the count reaches 100 the trigger is no longer fired; the old fraction stays,
    // and pendingValue and unit are kept for copyTo.
    if (retryCount < maximumRetries)
    {
        ++retryCount;
        resolveTrigger.trig();
    }
}

double CanvasValue::getValue()
{
    // This method hides Real::getValue and is not const, because reading may convert. Code that
    // calls Real::getValue gets the stored fraction without a new attempt.
    if (resolveTrigger.isPending())
        resolve();
    return Real::getValue();
}

double CanvasValue::getPixelValue()
{
    return getValue() * (double) getCanvasExtent (findCanvas (this), CanvasUnit::pixels);
}

int CanvasValue::getDisplayUnit() const
{
    auto* self = const_cast<CanvasValue*> (this);
    const int current = engineSettings::getCurrentCanvasUnit (*self);
    // hasUnit accepts percents on every canvas, so the result is a unit the canvas can express.
    // The cast is needed because findCanvas takes a mutable object.
    return findCanvas (self)->hasUnit (current) ? current : CanvasUnit::percents;
}

float CanvasValue::getDisplayExtent() const
{
    return getCanvasExtent (findCanvas (const_cast<CanvasValue*> (this)), getDisplayUnit());
}

void CanvasValue::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<CanvasValue*> (&target);
    if (other == nullptr)
        return UnboundedPercentage::copyTo (target);
    if (other == this)
        return;
    propagateClassTo (target);
    // A conversion that ran out of retries is no longer pending, yet its stored fraction is not
    // what was asked for. Passing on the unit gives the target a fresh set of tries: 300 pixels
    // copied under a 600-pixel-wide canvas become 0.5.
    const bool neverConverted = retryCount == maximumRetries && unit != CanvasUnit::percents;
    if (resolveTrigger.isPending() || neverConverted)
        other->setValueInUnit (pendingValue, unit);
    else
        other->setValue (Real::getValue(), true);
}

bool CanvasValue::canConvertTo (const qel::Object& target) const
{
    // The null check keeps two objects without a class from counting as the same class.
    if (target.getClass() != nullptr && target.getClass() == getClass())
        return true;
    if (qel::isKindOf<qel::Pixels> (&target))
        return true;
    return UnboundedPercentage::canConvertTo (target);
}

juce::String CanvasValue::toString() const
{
    return juce::String ((double) getDisplayExtent() * Real::getValue());
}

void CanvasValue::childChanged (qel::Object* child, qel::Object*)
{
    if (child == &resolveTrigger)
        resolve();
}

void CanvasValue::convertTo (qel::Object& target) const
{
    // Going through copyTo keeps a pending value in its unit instead of flattening it to a
    // fraction.
    if (target.getClass() != nullptr && target.getClass() == getClass())
        return copyTo (target);
    if (auto* pixels = qel::dynamicCast<qel::Pixels> (&target))
    {
        const double fraction = const_cast<CanvasValue*> (this)->getValue();
        // The axis comes from this value but the canvas from the target: 0.5 of a width becomes
        // 400 under an 800-pixel-wide canvas, and 0 where the resolution is unknown.
        pixels->setRealValue (fraction * (double) getCanvasExtent (findCanvas (&target), CanvasUnit::pixels));
        return;
    }
    UnboundedPercentage::convertTo (target);
}

void CanvasValue::setRealValue (double fraction)
{
    // Routes the generic setter through setValue, so that it also ends a pending conversion.
    setValue (fraction, true);
}

double CanvasValue::getPrecision() const
{
    const float extent = getDisplayExtent();
    if (extent == 0.0f)
        return 0.0;
    // On a 1920-pixel extent this is 0.01 / 1920, about 0.0000052; in percents it is 0.00000001.
    return (getDisplayUnit() == CanvasUnit::pixels ? 0.01 : 0.000001) / (double) extent;
}

double CanvasValue::getStep() const
{
    const float extent = getDisplayExtent();
    if (extent == 0.0f)
        return 0.0;
    switch (getDisplayUnit())
    {
        // One pixel of 1920 is a step of about 0.00052, one centimetre of 2 metres is 0.005, and
        // 0.1 percent is 0.001.
        case CanvasUnit::pixels: return 1.0 / (double) extent;
        case CanvasUnit::meters: return 0.01 / (double) extent;
        default: return 0.1 / (double) extent;
    }
}

namespace
{
// Compares logarithms, so nearness is a matter of ratio, not difference: 30 in the pixel table
// gives 20 (a factor of 1.5) rather than 50 (1.67), with ratio 2.5. The table needs at least two
// positive, ascending entries, as the last one serves only for the ratio. An x of 0 gives the
// first entry.
double pickNiceValue (const double* table, size_t size, double x, double& ratio)
{
    // Every entry but the last is a candidate; the first of two equally near ones wins.
    size_t best = 0;
    double bestDistance = std::abs (std::log (table[0]) - std::log (x));
    for (size_t i = 1; i + 1 < size; ++i)
    {
        const double distance = std::abs (std::log (table[i]) - std::log (x));
        if (distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    ratio = table[best + 1] / table[best];
    return table[best];
}
} // namespace

double CanvasValue::roundToNiceValue (double x, double& ratio) const
{
    static constexpr double pixelValues[] = { 0.01, 0.1, 1, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000 };
    static constexpr double meterValues[] = { 0.0001, 0.0005, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1, 5, 10, 50, 100, 500, 1000 };

    // Here x is a number in the display unit, not a fraction: 0.03 metres gives 0.05 with ratio 2.
    if (getDisplayExtent() != 0.0f)
    {
        const int displayUnit = getDisplayUnit();
        if (displayUnit == CanvasUnit::pixels)
            return pickNiceValue (pixelValues, std::size (pixelValues), x, ratio);
        if (displayUnit == CanvasUnit::meters)
            return pickNiceValue (meterValues, std::size (meterValues), x, ratio);
    }
    return Real::roundToNiceValue (x, ratio);
}

juce::String CanvasValue::getUnit() const
{
    switch (getDisplayUnit())
    {
        case CanvasUnit::pixels: return "px";
        case CanvasUnit::meters: return "m";
        default: return "%";
    }
}

bool CanvasValue::parseValue (const juce::String& text, juce::String& error, const qel::VariableSignature*)
{
    juce::String number;
    int typedUnit = 0;
    if (text.endsWith ("%"))
    {
        number = text.dropLastCharacters (1).trim();
        typedUnit = CanvasUnit::percents;
    }
    else if (text.endsWith ("px"))
    {
        number = text.dropLastCharacters (2).trim();
        typedUnit = CanvasUnit::pixels;
    }
    else if (text.endsWith ("m"))
    {
        number = text.dropLastCharacters (1).trim();
        typedUnit = CanvasUnit::meters;
    }
    else
    {
        number = text.trim();
        // A bare number means the unit the value is shown in, so typing back what toString gave
        // keeps its meaning.
        typedUnit = getDisplayUnit();
    }

    double value = 0.0;
    if (! qel::NumberText::readLeadingReal (number, value))
    {
        error = "Could not parse CanvasValue value " + qel::NumberText::quoted (text.trim());
        return false;
    }
    // Parsing succeeds even if the canvas does not know its extent yet; the number then waits in
    // its unit. A failed parse returns earlier and leaves the value as it was.
    setValueInUnit (value, typedUnit);
    return true;
}

//==============================================================================
float HorizontalCanvasValue::getCanvasExtent (const Canvas* canvas, int extentUnit) const
{
    // The canvas is used without a null check, which findCanvas allows by never returning null.
    // Units other than pixels and metres do not touch it.
    switch (extentUnit)
    {
        case CanvasUnit::pixels: return canvas->getResolution().x;
        case CanvasUnit::meters: return canvas->getSize().x;
        default: return 100.0f;
    }
}

float VerticalCanvasValue::getCanvasExtent (const Canvas* canvas, int extentUnit) const
{
    switch (extentUnit)
    {
        case CanvasUnit::pixels: return canvas->getResolution().y;
        case CanvasUnit::meters: return canvas->getSize().y;
        default: return 100.0f;
    }
}

void ClampedHorizontalCanvasValue::declareAttributes (qel::DeclarationContext& c)
{
    // These declared limits and the ones in constrainValue are separate numbers and have to be
    // changed together.
    c.attribute ("minimum", "0.0");
    c.attribute ("maximum", "1.0");
}

double ClampedHorizontalCanvasValue::constrainValue (double value) const
{
    return juce::jlimit (0.0, 1.0, value);
}

void ClampedVerticalCanvasValue::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("minimum", "0.0");
    c.attribute ("maximum", "1.0");
}

double ClampedVerticalCanvasValue::constrainValue (double value) const
{
    return juce::jlimit (0.0, 1.0, value);
}

} // namespace vimor
