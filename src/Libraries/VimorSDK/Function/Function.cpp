// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/Function.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Function/Keyframe.h"
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"

#include <typeinfo>

namespace vimor
{
// Supplies the defaults that concrete functions build on: bounds taken from the input class,
// sampling into keyframes, and scalar access through a reusable scratch value. The value classes
// come from the constructor or, failing that, from attributes of the object's class.
// Function::evaluateScalar calls evaluate, while ScalarFunction::evaluate calls evaluateScalar, so
// a scalar subclass has to bring its own evaluateScalar. The selection at the end compares the
// input classes of several functions.
void Function::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Function\"");
    c.attribute ("heightWhenUsedInParameterRow", "50");
    declareFunctionShaderSource (c, "Function.kglsl");
}

Function::Function() = default;

Function::Function (qel::Class* input, qel::Class* output) : inputClass (input), outputClass (output)
{
}

Function::~Function()
{
    destroyHeldObject (scratchValue);
}

bool Function::getInputBounds (double& min, double& max)
{
    auto* cls = getInputClass();
    // The bounds belong to the input type, read from its default object. A type that is not a
    // number or has no bounds leaves min and max untouched.
    auto* number = cls != nullptr ? qel::dynamicCast<qel::Number> (cls->getDefaultObject()) : nullptr;
    if (number == nullptr || ! number->isBounded())
        return false;
    min = number->getMinimum();
    max = number->getMaximum();
    return true;
}

bool Function::getDefinitionBounds (double& min, double& max)
{
    return getInputBounds (min, max);
}

qel::Object* Function::getLengthVariable()
{
    return nullptr;
}

void Function::collectKeyPositions (std::set<double>& positions)
{
    double min = 0.0, max = 0.0;
    if (! getInputBounds (min, max))
        return;
    positions.insert (min);
    positions.insert (max);
}

Keyframe* Function::createSampledKeyframe (double x)
{
    auto* cls = getTemplateClass ("Keyframe", getInputClass(), getOutputClass());
    // Created without a parent, so the caller takes over a key that is returned.
    auto* key = cls != nullptr ? qel::dynamicCast<Keyframe> (cls->createObject (nullptr)) : nullptr;
    if (key == nullptr)
        return nullptr;
    if (auto* position = qel::dynamicCast<qel::Number> (key->getPositionVariable()))
        position->setRealValue (x);
    // The function's value is written straight into the key's own value object. When there is none
    // or evaluation fails, the key is destroyed here so that it does not leak.
    if (key->key != nullptr && evaluate (x, *key->key))
        return key;
    key->destroy();
    return nullptr;
}

void Function::splitAt (double, Function& secondPart)
{
    // By default the position is ignored: the second part becomes a full copy and this function
    // stays as it is.
    copyTo (secondPart);
}

bool Function::evaluateScalar (double x, double& value)
{
    // Needs an output class whose objects are numbers; otherwise it fails and leaves value
    // unchanged.
    auto* number = qel::dynamicCast<qel::Number> (getScratchValue());
    if (number == nullptr || ! evaluate (x, *number))
        return false;
    value = number->getRealValue();
    return true;
}

bool Function::computeValueRange (double&, double&)
{
    return false;
}

qel::Class* Function::getInputClass()
{
    // A class given to the constructor wins over the attribute. A null result is not remembered,
    // so the lookup is repeated once the object has a class.
    if (inputClass == nullptr)
        if (auto* cls = getClass())
            inputClass = cls->getClassAttribute ("input", nullptr);
    return inputClass;
}

qel::Class* Function::getOutputClass()
{
    if (outputClass == nullptr)
        if (auto* cls = getClass())
            outputClass = cls->getClassAttribute ("output", nullptr);
    return outputClass;
}

qel::Class* Function::getTemplateClass (const juce::String& templateName, qel::Class* input, qel::Class* output)
{
    if (input == nullptr || output == nullptr)
        return nullptr;
    // The name must match the registered spelling, including the space after the comma, as in
    // Keyframe({input=Percentage, output=Real}).
    return qel::findClassByName (templateName + "({input=" + input->getName() + ", output=" + output->getName() + "})");
}

bool Function::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "tools")
        return true; // older documents stored tools on functions
    return Element::loadVariable (importer, name);
}

qel::Object* Function::getScratchValue()
{
    // Created on first use and then shared by later calls, so its content lasts only until the
    // next evaluation into it. Stays null for a missing or abstract output class.
    if (scratchValue == nullptr)
        if (auto* cls = getOutputClass(); cls != nullptr && ! cls->isAbstract())
            holdObject (scratchValue, cls->createObject (nullptr)); // no parent: writing it changes nothing of ours
    return scratchValue;
}

//==============================================================================
bool ScalarFunction::evaluate (double x, qel::Object& output)
{
    double value = 0.0;
    // A cue's held value at every frame: of the C++ type Real itself, it is constrained and
    // written by Real's own functions, called directly (what the virtual calls below reach).
    if (&typeid (output) == &typeid (qel::Real))
    {
        // Evaluation comes before the write, so a failure leaves the output as it was.
        if (! evaluateScalar (x, value))
            return false;
        auto& real = static_cast<qel::Real&> (output);
        // The exact type test above makes the qualified calls valid; a class derived from Real
        // could override them and takes the general path below.
        real.qel::Real::setRealValue (real.qel::Real::constrainValue (value));
        return true;
    }
    auto* number = qel::dynamicCast<qel::Number> (&output);
    if (number == nullptr || ! evaluateScalar (x, value))
        return false;
    // The output's own constraint is applied, so the stored number can differ from the curve's
    // value.
    number->setRealValue (number->constrainValue (value));
    return true;
}

//==============================================================================
FunctionSelection::FunctionSelection() = default;

qel::Class* FunctionSelection::getCommonInputClass()
{
    qel::Class* common = nullptr;
    for (int i = 0; i < size(); ++i)
    {
        auto* function = get (i);
        auto* cls = function != nullptr ? function->getInputClass() : nullptr;
        // The first entry sets the class to compare with, even if it is null. An empty selection,
        // a null first entry or any mismatch gives null.
        if (i == 0)
            common = cls;
        else if (cls != common)
            return nullptr;
    }
    return common;
}

} // namespace vimor
