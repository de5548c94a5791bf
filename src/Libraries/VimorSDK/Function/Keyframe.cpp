// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/Keyframe.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Number.h"

namespace vimor
{
void Keyframe::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("canHavePresets", "False");
}

void Keyframe::declareGeneratedAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Keyframe\"");
}

void Keyframe::declareGeneratedVariables (qel::DeclarationContext& c)
{
    auto& cls = c.getClass();
    cls.declareVariable (c.getContext(), "input", "position", false, {});
    c.variable (&Keyframe::priority, "PositiveInteger", "priority", { { "advanced", "True" } });
    cls.declareVariable (c.getContext(), "output", "key", false, {});
    c.variable (&Keyframe::linkInterpolators, "Boolean", "linkInterpolators", { { "default", "True" } });
    c.variable (&Keyframe::inputInterpolator, "OwnedPointer(KeyframeInterpolator)", "inputInterpolator", { { "propagateChildrenChanges", "True" } });
    c.variable (&Keyframe::outputInterpolator, "OwnedPointer(KeyframeInterpolator)", "outputInterpolator", { { "propagateChildrenChanges", "True" } });
}

qel::Object* Keyframe::getGeneratedVariable (qel::Object& object, int ownIndex)
{
    auto& key = static_cast<Keyframe&> (object);
    switch (ownIndex)
    {
        case 0: return key.position;
        case 1: return &key.priority;
        case 2: return key.key;
        case 3: return &key.linkInterpolators;
        case 4: return &key.inputInterpolator;
        case 5: return &key.outputInterpolator;
        default: return nullptr;
    }
}

Keyframe::Keyframe()
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &priority, &linkInterpolators, &inputInterpolator, &outputInterpolator })
        member->setParent (this);
    linkInterpolators.setValue (true, false);
    inputInterpolator.set (new StepKeyframeInterpolator(), false);
    outputInterpolator.set (new StepKeyframeInterpolator(), false);
}

Keyframe::~Keyframe()
{
    outputInterpolator.set (nullptr, false);
    inputInterpolator.set (nullptr, false);
    destroyHeldObject (key);
    destroyHeldObject (position);
}

void Keyframe::setClass (qel::Class* cls)
{
    PositionedKey::setClass (cls);
    if (cls == nullptr)
        return;
    if (inputClass == nullptr)
        inputClass = cls->getClassAttribute ("input", nullptr);
    if (outputClass == nullptr)
        outputClass = cls->getClassAttribute ("output", nullptr);
    if (position == nullptr && inputClass != nullptr && ! inputClass->isAbstract())
        holdObject (position, inputClass->createObject (this));
    if (key == nullptr && outputClass != nullptr)
    {
        auto* keyClass = outputClass->getClassAttribute ("interpolationKey", outputClass);
        if (keyClass != nullptr && ! keyClass->isAbstract())
            holdObject (key, keyClass->createObject (this));
        if (key != nullptr && qel::dynamicCast<qel::ObjectOwnedVector> (key) != nullptr)
            key->setFlag (flagPropagateChildrenChanges);
    }
}

juce::String Keyframe::toString() const
{
    return "Position: " + (position != nullptr ? position->toString() : juce::String()) + "\nKey: " + (key != nullptr ? key->toString() : juce::String());
}

qel::Object* Keyframe::getValueVariable()
{
    return qel::dynamicCast<qel::Number> (key);
}

bool Keyframe::isInterpolableClass (qel::Class* cls)
{
    if (cls == nullptr)
        return false;
    auto* prototype = cls->getDefaultObject();
    if (prototype == nullptr)
        return false;
    if (qel::dynamicCast<qel::Number> (prototype) != nullptr || prototype->getNumComponents() > 0)
        return true;
    if (qel::dynamicCast<qel::ObjectOwnedVector> (prototype) != nullptr)
        if (auto* element = cls->getClassAttribute ("target", nullptr))
            if (auto* elementPrototype = element->getDefaultObject())
                return qel::dynamicCast<qel::Number> (elementPrototype) != nullptr || elementPrototype->getNumComponents() > 0;
    return false;
}

void Keyframe::setDefaultInterpolators()
{
    auto make = [this]() -> KeyframeInterpolator*
    {
        if (! isInterpolableClass (outputClass))
            return new StepKeyframeInterpolator();
        if (key != nullptr && qel::dynamicCast<qel::ObjectOwnedVector> (key) != nullptr)
            return new SmoothKeyframeInterpolator();
        return new LinearKeyframeInterpolator();
    };
    inputInterpolator.set (make(), true);
    outputInterpolator.set (make(), true);
}

bool Keyframe::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name != "interpolator")
        return PositionedKey::loadVariable (importer, name);
    // The importer stands on the variable's own state.
    auto* state = importer.getCurrentState();
    if (state != nullptr && state->getType() == qel::State::Type::stringType && state->getString() == "default")
    {
        setDefaultInterpolators();
        return true;
    }
    const bool input = inputInterpolator.load (importer);
    const bool output = outputInterpolator.load (importer);
    return input && output;
}

bool Keyframe::load (qel::ObjectImporter& importer)
{
    const bool ok = PositionedKey::load (importer);
    auto* in = inputInterpolator.get();
    auto* out = outputInterpolator.get();
    const bool equal = (in == nullptr && out == nullptr) || (in != nullptr && out != nullptr && in->equals (*out));
    if (linkInterpolators.getValue() && ! equal)
        linkInterpolators.setValue (false, true);
    return ok;
}

} // namespace vimor
