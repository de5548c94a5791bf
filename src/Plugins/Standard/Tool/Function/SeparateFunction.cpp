// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/SeparateFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"
#include "Libraries/VimorSDK/Function/Keyframe.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"

#include <algorithm>
#include <limits>

namespace vimor
{
namespace
{
/** The name of the variable of value holding component, "<unnamed component>" when none does. */
juce::String componentName (qel::Object& value, const qel::Object* component)
{
    for (int i = 0; i < value.getNumVariables(); ++i)
        if (value.getVariable (i) == component)
            return value.getVariableSignature (i)->name;
    return "<unnamed component>";
}

int numBaseVariables (const qel::Class* cls)
{
    auto* base = cls != nullptr ? cls->getBaseClass() : nullptr;
    return base != nullptr ? base->getNumVariableSignatures() : 0;
}

Function* newFunction (const juce::String& className)
{
    auto* cls = qel::findClassByName (className);
    return cls != nullptr ? qel::dynamicCast<Function> (cls->createObject (nullptr)) : nullptr;
}
} // namespace

void SeparateFunction::declareGeneratedAttributes (qel::DeclarationContext& c)
{
    declareFunctionShaderSource (c, "BufferisableFunction.kglsl");
    c.attribute ("friendlyName", "\"Separate\"");
    c.attribute ("creatableInteractively", "False");
}

void SeparateFunction::declareGeneratedVariables (qel::DeclarationContext& c)
{
    auto& cls = c.getClass();
    auto* input = cls.getClassAttribute ("input", nullptr);
    auto* output = cls.getClassAttribute ("output", nullptr);
    if (input == nullptr || output == nullptr)
        return;
    auto* prototype = output->getDefaultObject();
    if (prototype == nullptr)
        return;
    for (int i = 0; i < prototype->getNumComponents(); ++i)
    {
        auto* component = prototype->getComponent (i);
        if (component == nullptr || component->getClass() == nullptr)
            continue;
        const auto name = componentName (*prototype, component);
        cls.declareVariable (c.getContext(), "OwnedPointer(Function({input=" + input->getName() + ", output=" + component->getClass()->getName() + "}))", name,
                             false, {});
        c.variableAttribute (name, "advanced", "True");
    }
}

qel::Object* SeparateFunction::getGeneratedVariable (qel::Object& object, int ownIndex)
{
    auto& function = static_cast<SeparateFunction&> (object);
    return ownIndex >= 0 && ownIndex < (int) function.entries.size() ? function.entries[(size_t) ownIndex] : nullptr;
}

SeparateFunction::~SeparateFunction()
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        destroyHeldObject (*it);
}

void SeparateFunction::setClass (qel::Class* cls)
{
    BufferisableFunction::setClass (cls);
    if (cls == nullptr)
        return;
    const int count = std::max (0, cls->getNumVariableSignatures() - numBaseVariables (cls));
    if ((int) entries.size() == count)
        return;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        destroyHeldObject (*it);
    entries.assign ((size_t) count, nullptr);
    for (auto& entry : entries)
    {
        holdObject (entry, new qel::ObjectOwnedPointer());
        entry->setParent (this);
        entry->setFlag (flagPropagateChildrenChanges);
    }
}

Function* SeparateFunction::getEntryFunction (int i) const
{
    if (i < 0 || i >= (int) entries.size())
        return nullptr;
    return qel::dynamicCast<Function> (static_cast<qel::ObjectOwnedPointer*> (entries[(size_t) i])->get());
}

void SeparateFunction::setEntryFunction (int i, Function* function)
{
    if (i >= 0 && i < (int) entries.size())
        static_cast<qel::ObjectOwnedPointer*> (entries[(size_t) i])->set (function, true);
}

bool SeparateFunction::evaluate (double x, qel::Object& output)
{
    qel::ScopedVisitedFlag visiting (output);
    const int n = std::min ((int) entries.size(), output.getNumComponents());
    for (int i = 0; i < n; ++i)
        if (auto* function = getEntryFunction (i))
            if (auto* component = output.getComponent (i))
                function->evaluate (x, *component);
    return true;
}

bool SeparateFunction::getInputBounds (double& min, double& max)
{
    if (entries.empty())
        return false;
    min = std::numeric_limits<double>::max();
    max = std::numeric_limits<double>::lowest();
    for (int i = 0; i < (int) entries.size(); ++i)
    {
        double lo, hi;
        if (auto* function = getEntryFunction (i); function != nullptr && function->getInputBounds (lo, hi))
        {
            min = std::min (min, lo);
            max = std::max (max, hi);
        }
    }
    return max >= min;
}

bool SeparateFunction::canConvertFrom (const qel::Object& source) const
{
    return isFunctionOfSameClasses (*this, source) && (qel::dynamicCast<KeyframeFunction> (const_cast<qel::Object*> (&source)) != nullptr || qel::dynamicCast<ConstantFunction> (const_cast<qel::Object*> (&source)) != nullptr);
}

void SeparateFunction::convertFrom (const qel::Object& source)
{
    auto* input = getInputClass();
    if (input == nullptr)
        return;
    auto* constant = qel::dynamicCast<ConstantFunction> (const_cast<qel::Object*> (&source));
    auto* keys = qel::dynamicCast<KeyframeFunction> (const_cast<qel::Object*> (&source));
    for (int i = 0; i < (int) entries.size(); ++i)
    {
        if (constant != nullptr && constant->value != nullptr && i < constant->value->getNumComponents())
        {
            auto* component = constant->value->getComponent (i);
            auto* function = qel::dynamicCast<ConstantFunction> (
                newFunction ("ConstantFunction({input=" + input->getName() + ", output=" + component->getClass()->getName() + "})"));
            if (function == nullptr)
                continue;
            numberComponents::setReal (function->value, numberComponents::getReal (component), false);
            setEntryFunction (i, function);
        }
        else if (keys != nullptr)
        {
            auto* componentClass = (qel::Class*) nullptr;
            for (auto* element : keys->getKeys().getElements())
                if (auto* key = qel::dynamicCast<Keyframe> (element); key != nullptr && key->key != nullptr && i < key->key->getNumComponents())
                    componentClass = key->key->getComponent (i)->getClass();
            if (componentClass == nullptr)
                continue;
            auto* extracted = qel::dynamicCast<KeyframeFunction> (
                newFunction ("KeyframeFunction({input=" + input->getName() + ", output=" + componentClass->getName() + "})"));
            if (extracted == nullptr)
                continue;
            for (auto* element : keys->getKeys().getElements())
                if (auto* key = qel::dynamicCast<Keyframe> (element); key != nullptr && key->key != nullptr && i < key->key->getNumComponents())
                    extracted->createKeyframeAt (key->getPositionValue(), *key->key->getComponent (i), false, true);
            setEntryFunction (i, extracted);
        }
    }
}

} // namespace vimor
