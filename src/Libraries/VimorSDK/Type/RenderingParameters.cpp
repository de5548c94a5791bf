// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/RenderingParameters.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

#include <algorithm>
#include <iterator>

namespace vimor
{
// Turns down-sampling choices into scales, keeps the two axis factors equal while they are linked,
// and lets an element's render settings follow those of its canvas. updateFromCanvas finds the
// canvas and hands it to copyFromCanvas, which writes only when a setting differs. Both depend on
// takesEffect, which joins the automatic flag with the walk up the parents in canBeAutomatic. The
// same test locks the copied variables against editing, since a value typed in would be
// overwritten by the next update.
void DownSamplingFactor::addValues (qel::EnumerationClass& cls)
{
    cls.addValueWithLabels ({ "one", one, { { "us-en", "1" } } });
    cls.addValueWithLabels ({ "oneOverTwo", oneOverTwo, { { "us-en", "1 / 2" } } });
    cls.addValueWithLabels ({ "oneOverFour", oneOverFour, { { "us-en", "1 / 4" } } });
    cls.addValueWithLabels ({ "oneOverEight", oneOverEight, { { "us-en", "1 / 8" } } });
    cls.addValueWithLabels ({ "oneOverSixteen", oneOverSixteen, { { "us-en", "1 / 16" } } });
    cls.addValueWithLabels ({ "oneOverThiryTwo", oneOverThiryTwo, { { "us-en", "1 / 32" } } });
    cls.addValueWithLabels ({ "oneOverSixtyFour", oneOverSixtyFour, { { "us-en", "1 / 64" } } });
}

double DownSamplingFactor::getScale (int factor) noexcept
{
    // Indexed by the enumeration value, so the order must follow DownSamplingFactor::Value.
    // oneOverEight is 3 and gives 0.125, which turns a width of 1920 into 240. The range test
    // below makes a negative or too large factor count as no reduction.
    static constexpr double scales[] = { 1.0, 0.5, 0.25, 0.125, 0.0625, 0.03125, 0.015625 };
    return factor >= 0 && factor < (int) std::size (scales) ? scales[factor] : 1.0;
}

//==============================================================================
void DownSamplingFactors::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DownSamplingFactors::width, "DownSamplingFactor", "width");
    c.variable (&DownSamplingFactors::height, "DownSamplingFactor", "height");
    c.variable (&DownSamplingFactors::link, "Boolean", "link", { { "default", "True" } });
}

DownSamplingFactors::DownSamplingFactors() : Object (staticMetaClass), link (true)
{
    qel::parentDeclaredMembers (*this);
}

void DownSamplingFactors::childChanged (qel::Object* child, qel::Object*)
{
    // Switching link off also ends here, which leaves both factors as they were.
    if (! link.getValue() || hasFlag (flagVisited))
        return;
    // The setValue calls below can report back to this handler. While the flag is held such a
    // nested call returns at once instead of setting the other factor again.
    qel::ScopedVisitedFlag guard (*this);

    if (child == &link)
    {
        // A higher enumeration value means a smaller scale, so the maximum is the stronger
        // reduction: oneOverTwo (1) and oneOverEight (3) both become oneOverEight.
        const auto stronger = std::max (width.getValue(), height.getValue());
        width.setValue (stronger);
        height.setValue (stronger);
    }
    else if (child == &width)
        height.setValue (width.getValue());
    else if (child == &height)
        width.setValue (height.getValue());
}

bool DownSamplingFactors::recordsChangesAsWhole() const
{
    return true;
}

//==============================================================================
void RenderingParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RenderingParameters::automatic, "Boolean", "automatic", { { "default", "True" } });
    c.variable (&RenderingParameters::multiSampling, "MultiSamplingQuality", "multiSampling", { { "default", "1" } });
    c.variable (&RenderingParameters::gammaValue, "GammaValue", "gammaValue", { { "default", "1.0" } });
    c.variable (&RenderingParameters::pixelType, "PixelType", "pixelType");
    c.variable (&RenderingParameters::enableMipMapping, "Boolean", "enableMipMapping", { { "advanced", "True" } });
    c.variable (&RenderingParameters::downSampling, "DownSamplingFactors", "downSampling", { { "advanced", "True" } });
    c.variable (&RenderingParameters::samplingParameters, "SamplingParameters", "samplingParameters", { { "advanced", "True" } });
}

RenderingParameters::RenderingParameters() : Object (staticMetaClass), automatic (true), multiSampling (1)
{
    qel::parentDeclaredMembers (*this);
    // Built with its own default (2.2) first, then set to 1.0.
    gammaValue.setValue (1.0, false);
}

namespace
{
// Asked every frame: the names are made once.
const juce::String& compoClassName()
{
    static const juce::String name ("Compo");
    return name;
}

const juce::String& documentClassName()
{
    static const juce::String name ("Document");
    return name;
}

// The class is looked up at each call, so one registered later is recognised from then on. A null
// object, an object without a class or an unknown class name gives false, which lets callers pass
// a parent without testing it first.
bool isOfNamedClass (const qel::Object* object, const juce::String& className)
{
    if (object == nullptr)
        return false;
    auto* cls = qel::findClassByName (className);
    auto* objectClass = object->getClass();
    return cls != nullptr && objectClass != nullptr && objectClass->inheritsFrom (cls);
}
} // namespace

bool RenderingParameters::canBeAutomatic() const
{
    static const juce::String canBeAutomaticName ("canBeAutomatic");
    const auto* signature = getVariableSignatureInParent();
    // Parameters that are not a declared variable of a parent have no signature and cannot be
    // automatic. A declaration that leaves the attribute out counts as True.
    if (signature == nullptr || ! signature->getBoolean (canBeAutomaticName, true))
        return false;

    // A top-level composition has no canvas above it to follow.
    auto* owner = getParent();
    qel::Object* composition = nullptr;
    // The composition is searched for at two levels only: the owner itself, then the owner's
    // parent. Deeper owners leave it null and are allowed to be automatic.
    if (isOfNamedClass (owner, compoClassName()))
        composition = owner;
    else if (owner != nullptr && isOfNamedClass (owner->getParent(), compoClassName()))
        composition = owner->getParent();

    // A composition without a parent skips the test below and may be automatic.
    if (composition != nullptr && composition->getParent() != nullptr)
    {
        // The document is expected two levels above the composition, with one object in between.
        // If that object has no parent, the null passed on simply gives false.
        const bool heldByDocument = isOfNamedClass (composition->getParent()->getParent(), documentClassName());
        const bool ownerIsSpace = dynamic_cast<const qel::ObjectSpace*> (owner) != nullptr;
        if (heldByDocument || ownerIsSpace)
            return false;
    }
    return true;
}

void RenderingParameters::copyFromCanvas (const Canvas* canvas)
{
    // Tested here as well as in updateFromCanvas, because this method is public and can be called
    // directly with a canvas.
    if (canvas == nullptr || ! takesEffect())
        return;
    const auto* source = canvas->getRenderingParameters();
    // The canvas may hand back these very parameters, in which case there is nothing to follow.
    if (source == nullptr || source == this)
        return;

    // Called every frame: nothing to pass on when the parameters already are the canvas's.
    if (multiSampling.getValue() == source->multiSampling.getValue() && pixelType.getValue() == source->pixelType.getValue() && enableMipMapping.getValue() == source->enableMipMapping.getValue() && downSampling.equals (source->downSampling) && samplingParameters.equals (source->samplingParameters) && gammaValue.getValue() == source->gammaValue.getValue())
        return;

    // Opened only once a difference is known, so an unchanged frame creates no transaction. It
    // groups the six writes below; automatic is not among them, so the parameters go on following
    // the canvas.
    qel::VolatileTransactionBuilder transaction (*this);
    // The settings written from here on must match those in the comparison above. One that is
    // copied but not compared would not be passed on when it alone changed.
    multiSampling.setValue (source->multiSampling.getValue(), true);
    pixelType.setValue (source->pixelType.getValue());
    enableMipMapping.setValue (source->enableMipMapping.getValue(), true);
    source->downSampling.copyTo (downSampling);
    source->samplingParameters.copyTo (samplingParameters);
    gammaValue.setValue (source->gammaValue.getValue(), true);
}

void RenderingParameters::updateFromCanvas()
{
    if (! takesEffect())
        return;
    const auto* canvas = findCanvas (this);
    if (canvas->getRenderingParameters() != nullptr)
        copyFromCanvas (canvas);
}

bool RenderingParameters::checkGamma (qel::SuccessStatus& status) const
{
    // The comparison with 2.2 is exact. Newly built parameters, with clamped 8-bit pixels and a
    // gamma of 1.0, therefore get the warning. When the answer is true, status is left untouched.
    if (pixelType.getValue() != graphics::PixelType::clamped8Bits || gammaValue.getValue() == 2.2)
        return true;
    status.setWarning ("Using a gamma different of sRGB requires a better pixel resolution than " + pixelType.getFriendlyName());
    return false;
}

bool RenderingParameters::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    const bool base = Object::isVariableEditable (variable, declarator);
    // Answered before the dependency below is declared, so automatic is not made to depend on
    // itself.
    if (variable == &automatic)
        return base && canBeAutomatic();
    // Tells the declarator that the answer for the other variables changes with automatic. The
    // const_cast is needed because this method is const while the declarator is given a non-const
    // object.
    declarator.declareDependency (const_cast<qel::Boolean*> (&automatic));
    return base && ! takesEffect();
}

bool RenderingParameters::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    const bool base = Object::isVariableVisible (variable, declarator);
    // Only automatic is hidden when it cannot apply; the other variables stay visible even while
    // they are locked, so the values taken from the canvas can still be read.
    if (variable == &automatic)
        return base && canBeAutomatic();
    return base;
}

} // namespace vimor
