// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/NumberText.h"
#include "Libraries/Framework/Value/NumericFunctions.h"

#include <typeinfo>

namespace qel
{
//==============================================================================
void Real::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Floating point number\"");
    c.attribute ("keepNameInFriendlyNames", "True");
    c.attribute ("presets", "{0 = 0.0}");
    c.attribute ("diff", "Real");
    c.attribute ("allowedCharacters", "\"()+-*/0123456789.e\"");
}

void Real::setRealValue (double newValue)
{
    Real::setValue (newValue, true);
}

namespace
{
const juce::String& realMinimumName()
{
    static const juce::String name ("minimum"); // built once: constraining a value allocates nothing
    return name;
}

const juce::String& realMaximumName()
{
    static const juce::String name ("maximum");
    return name;
}

struct RealClassBounds
{
    const Class* cls = nullptr;
    double minimum = 0.0, maximum = 0.0;
};

/** Fills a memo slot with the bounds cls gives. Out of line: a slot found filled then needs no
    saved registers. */
[[gnu::noinline]] void fillRealClassBounds (RealClassBounds& bounds, Class* cls)
{
    bounds = { cls, cls->getReal (realMinimumName(), lowestReal), cls->getReal (realMaximumName(), largestReal) };
}

/** The bounds of a Real with no declaration (no signature of its own, no parent), which follow
    from its class alone; null for any other Real. Kept per thread and class while the classes
    stay as they are, so that constraining a free value (a function's output, a value holder)
    does not look the attributes up by name every time. */
const RealClassBounds* undeclaredRealBounds (const Real& real)
{
    if (real.getSignature() != nullptr || real.getParent() != nullptr)
        return nullptr;
    auto* cls = real.getStoredClass(); // what getClass gives once found, read in place
    if (cls == nullptr)
        cls = real.getClass();
    if (cls == nullptr || ! cls->isClassInitialized())
        return nullptr;
    thread_local ClassRevisionMemo<RealClassBounds, 32> memo;
    auto& bounds = memo.slotOf (cls);
    if (bounds.cls != cls)
        fillRealClassBounds (bounds, cls);
    return &bounds;
}
} // namespace

double Real::getMinimum() const
{
    if (const auto* bounds = undeclaredRealBounds (*this))
        return bounds->minimum;
    return getRealAttribute (realMinimumName(), lowestReal);
}

double Real::getMaximum() const
{
    if (const auto* bounds = undeclaredRealBounds (*this))
        return bounds->maximum;
    return getRealAttribute (realMaximumName(), largestReal);
}

double Real::constrainValue (double newValue) const
{
    // A free Real of the C++ type Real itself (a function's output, a value holder) has the
    // bounds of its class, looked up once here instead of once by each of the two getters. Any
    // other type may bound itself otherwise.
    if (&typeid (*this) == &typeid (Real))
        if (const auto* bounds = undeclaredRealBounds (*this))
        {
            if (newValue < bounds->minimum)
                return bounds->minimum;
            if (newValue > bounds->maximum)
                return bounds->maximum;
            return newValue;
        }
    return Number::constrainValue (newValue);
}

double Real::roundToNiceValue (double x, double& ratio) const
{
    ratio = 10.0;
    return constrainValue (NumberText::roundToNicePowerOfTen (x));
}

bool Real::parseValue (const juce::String& text, juce::String& error, const VariableSignature*)
{
    double parsed = 0.0;

    if (! NumberText::parseReal (text, parsed, error))
        return false;

    setRealValue (parsed);
    return true;
}

void Real::copyTo (Object& target) const
{
    detail::propagateStoredClass (*this, target);

    // Every value of every object made is copied from its prototype: the is-a answer is kept per class.
    if (auto* real = detail::rememberedCast<Real> (target))
        real->Real::setValue (value, true);
}

bool Real::equals (const Object& other) const
{
    const auto* real = dynamicCast<Real> (&other);
    return real != nullptr && real->value == value;
}

juce::String Real::toString() const
{
    return NumberText::formatReal (value);
}

void Real::save (ObjectExporter& exporter) const
{
    exporter.writeReal (value);
}

bool Real::load (ObjectImporter& importer)
{
    if (importer.getCurrentKind() == State::Type::integerType)
    {
        std::int64_t whole = 0;
        if (! importer.readInteger (whole))
            return false;

        setRealValue ((double) whole);
        return true;
    }

    double read = 0.0;
    if (! importer.readReal (read))
        return false;

    setRealValue (read);
    return true;
}

//==============================================================================
void PositiveReal::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Positive floating point number\"");
    c.attribute ("minimum", "0.0");
    c.attribute ("allowedCharacters", "\"()+-*/0123456789.e\"");
}

void PositiveReal::setRealValue (double newValue)
{
    PositiveReal::setValue (newValue, true);
}

//==============================================================================
void Meters::declareAttributes (DeclarationContext& c)
{
    c.attribute ("unit", "\"m\"");
}

juce::String Meters::toLengthText (double scale) const
{
    return NumberText::formatLength (getValue(), scale);
}

void PositiveMeters::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Meters\"");
    c.attribute ("minimum", "0.0");
    c.attribute ("diff", "Meters");
}

void Millimeters::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Millimeters\"");
    c.attribute ("unit", "\"mm\"");
}

void PositiveMillimeters::declareAttributes (DeclarationContext& c)
{
    c.attribute ("minimum", "0.0");
    c.attribute ("diff", "Millimeters");
}

void Pixels::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Pixels (positive or negative)\"");
    c.attribute ("unit", "\"px\"");
}

void PositivePixels::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Pixels\"");
    c.attribute ("minimum", "0.0");
}

void Brightness::declareAttributes (DeclarationContext& c)
{
    c.attribute ("unit", "\"nit\"");
}

void Frequency::declareAttributes (DeclarationContext& c)
{
    c.attribute ("unit", "\"Hz\"");
}

void Illuminance::declareAttributes (DeclarationContext& c)
{
    c.attribute ("unit", "\"lx\"");
    c.attribute ("minimum", "1.0");
}

void LuminousPower::declareAttributes (DeclarationContext& c)
{
    c.attribute ("unit", "\"lm\"");
}

//==============================================================================
void Decibel::declareAttributes (DeclarationContext& c)
{
    c.attribute ("unit", "\"dB\"");
    c.attribute ("presets", "{identity = 1.0, mute = 0.0}");
    c.attribute ("displayInRedIfDifferentFromDefaultValue", "True");
}

juce::String Decibel::toString() const
{
    return NumberText::formatDecibel (getValue());
}

bool Decibel::parseValue (const juce::String& text, juce::String& error, const VariableSignature*)
{
    double gain = 0.0;

    if (! NumberText::parseDecibel (text, gain, error))
        return false;

    setRealValue (gain);
    return true;
}

} // namespace qel
