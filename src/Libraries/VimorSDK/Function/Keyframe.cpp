// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/Keyframe.h"

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Function/Function.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Number.h"

#include <utility>

namespace vimor
{
// Implements a keyframe whose position and key objects take their classes from the keyframe's own
// class, with one interpolator for each side. The constructor can only set up the fixed members;
// setClass creates the position and key once the class is known. While linking is on, childChanged
// mirrors an edit of one interpolator onto the other, and the adjusting flag suspends this during
// loading and during the mirroring itself. Loading first rewrites older interpolator entries in
// the state, then reads the variables.
void Keyframe::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("canHavePresets", "False");
}

void Keyframe::declareGeneratedAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Keyframe\"");
}

// The order of these declarations fixes the own indices that getGeneratedVariable answers to, so
// both must change together. Position and key are declared on the class directly because they are
// held through pointers and are not member objects.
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

// Both sides start as separate step interpolators, so they are equal and agree with linking being
// on. Position and key stay null until setClass runs.
Keyframe::Keyframe()
{
    qel::parentDeclaredMembers (*this);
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

// Fills in only what is still null, so value classes and objects already present survive a later
// call. A missing or abstract value class leaves its object null, which is why the other methods
// test position and key before use.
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
        // The output class may name another class to store its keys in; without that attribute the
        // key is of the output class itself.
        auto* keyClass = outputClass->getClassAttribute ("interpolationKey", outputClass);
        if (keyClass != nullptr && ! keyClass->isAbstract())
            holdObject (key, keyClass->createObject (this));
        // For a key that is a vector, the flag lets a change to one of its elements be passed on
        // by the vector.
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

// Judges a class by its default object: a number or an object with components can be interpolated.
// A vector is judged by the default object of its element class, so a vector of numbers qualifies
// even when its default is empty.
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
    // Called once for each side, because each pointer owns its interpolator. An output class that
    // cannot be interpolated gets steps, a vector key gets smooth curves, and a plain number gets
    // linear ones.
    auto make = [this]() -> KeyframeInterpolator* {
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
    // This single variable stands for both sides: the text "default" picks interpolators by output
    // class, and anything else is loaded into each side in turn.
    if (name != "interpolator")
        return PositionedKey::loadVariable (importer, name);
    // The importer stands on the variable's own state.
    auto* state = importer.getCurrentState();
    if (state != nullptr && state->getType() == qel::State::Type::stringType && state->getString() == "default")
    {
        setDefaultInterpolators();
        return true;
    }
    // Both loads run before their results are combined, so a failure on the input side does not
    // skip the output side.
    const bool input = inputInterpolator.load (importer);
    const bool output = outputInterpolator.load (importer);
    return input && output;
}

// Edits the state in place, so it must run before the variables are read. It also needs
// outputClass to be set, since a Bezier entry without it becomes a step.
void Keyframe::convertLegacyInterpolators (qel::ObjectImporter& importer)
{
    auto* state = importer.getCurrentState();
    if (state == nullptr || state->getType() != qel::State::Type::variablesType)
        return;
    for (auto side : { std::pair<const char*, const char*> { "inputInterpolator", "inputInterpolationData" },
                       std::pair<const char*, const char*> { "outputInterpolator", "outputInterpolationData" } })
    {
        auto legacy = state->findVariable (side.first);
        // Only entries stored as a string are converted; others are left for the normal load.
        if (legacy == nullptr || legacy->getType() != qel::State::Type::stringType)
            continue;
        const auto kind = legacy->getString();
        // Steps are the fallback for a name not matched below.
        juce::String text = "StepKeyframeInterpolator void";
        if (kind == "Linear")
            text = "LinearKeyframeInterpolator void";
        else if (kind == "Smooth")
            text = "SmoothKeyframeInterpolator void";
        else if (kind == "Bezier" && outputClass != nullptr)
        {
            text = "BezierKeyframeInterpolator(" + outputClass->getName() + ") void";
            auto data = state->findVariable (side.second);
            auto time = data != nullptr && data->getType() == qel::State::Type::variablesType ? data->findVariable ("time") : nullptr;
            // With output class Real and a stored time of 0.25, the text becomes
            // "BezierKeyframeInterpolator(Real) {timeProportion = 0.250000000000}". Without a
            // numeric time the plain form above is kept.
            if (time != nullptr && (time->getType() == qel::State::Type::realType || time->getType() == qel::State::Type::integerType))
                text = "BezierKeyframeInterpolator(" + outputClass->getName() + ") {timeProportion = " + juce::String (time->getType() == qel::State::Type::realType ? time->getReal() : (double) time->getInteger(), 12) + "}";
        }
        auto converted = qel::State::parse (importer.getContext(), "=> '" + text, "Keyframe::load");
        // The old entries go first, so the converted one takes the name alone. If parsing gave
        // nothing, the side has no entry left to load.
        state->removeVariable (side.first);
        state->removeVariable (side.second);
        if (converted != nullptr)
            state->addVariable (side.first, converted);
    }
}

bool Keyframe::load (qel::ObjectImporter& importer)
{
    convertLegacyInterpolators (importer);
    // Loading sets both sides as stored: no linking meanwhile.
    const bool wasAdjusting = std::exchange (adjusting, true);
    const bool ok = PositionedKey::load (importer);
    adjusting = wasAdjusting;
    // Sides that were stored different while linked turn linking off; otherwise the next edit of
    // one would overwrite the other. Two null sides count as equal.
    auto* in = inputInterpolator.get();
    auto* out = outputInterpolator.get();
    const bool equal = (in == nullptr && out == nullptr) || (in != nullptr && out != nullptr && in->equals (*out));
    if (linkInterpolators.getValue() && ! equal)
        linkInterpolators.setValue (false, true);
    return ok;
}

void Keyframe::childChanged (qel::Object* child, qel::Object* origin)
{
    const bool linking = child == &inputInterpolator || child == &outputInterpolator || child == &linkInterpolators;
    if (linking && linkInterpolators.getValue() && ! adjusting)
    {
        // Setting or changing the destination can notify this keyframe again; the flag stops that
        // nested call from mirroring back.
        adjusting = true;
        // The output side is the source only when it is what changed. Switching linking on
        // therefore copies input to output.
        auto& source = child == &outputInterpolator ? outputInterpolator : inputInterpolator;
        auto& destination = child == &outputInterpolator ? inputInterpolator : outputInterpolator;
        if (auto* from = source.get())
        {
            auto* to = destination.get();
            // Copying needs matching classes, so after input goes from step to linear, output
            // first gets a new linear interpolator and then its values.
            if (to == nullptr || to->getClass() != from->getClass())
            {
                auto* cls = from->getClass();
                destination.set (cls != nullptr ? qel::dynamicCast<KeyframeInterpolator> (cls->createObject (nullptr)) : nullptr, true);
                to = destination.get();
            }
            if (to != nullptr && ! to->equals (*from))
            {
                from->copyTo (*to);
                to->changed();
            }
        }
        else if (destination.get() != nullptr)
        {
            destination.set (nullptr, true);
        }
        adjusting = false;
    }
    PositionedKey::childChanged (child, origin);
}

bool Keyframe::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &inputInterpolator || variable == &outputInterpolator || variable == &linkInterpolators)
        return isInterpolableClass (outputClass);
    return PositionedKey::isVariableVisible (variable, declarator);
}

std::int64_t Keyframe::computeContentVersion()
{
    // Adding both change counts makes the version move when only an interpolator was edited; a
    // null side adds nothing.
    auto version = PositionedKey::computeContentVersion();
    if (auto* in = inputInterpolator.get())
        version += (std::int64_t) in->getNumChanges();
    if (auto* out = outputInterpolator.get())
        version += (std::int64_t) out->getNumChanges();
    return version;
}

juce::String Keyframe::getFriendlyName() const
{
    // Inside a parameter track the name comes from the target parameter, as in "Opacity@2" for a
    // position that reads "2". If any link of that chain is missing, "Keyframe" stays in front.
    juce::String name = "Keyframe";
    if (auto* trackClass = qel::findClassByName ("ParameterTrack"))
        if (auto* track = findParentOfClass (trackClass))
            if (auto* target = qel::dynamicCast<qel::ObjectWeakPointer> (track->getVariableByName ("targetParameter")))
                if (auto* parameter = target->get())
                    name = parameter->getFriendlyName();
    return name + "@" + (position != nullptr ? position->toString() : juce::String());
}

std::uint32_t Keyframe::getDisplayColour() const
{
    if (auto* parentElement = getParentElement())
        return parentElement->getDisplayColour();
    return PositionedKey::getDisplayColour();
}

// Builds a keyframe for a single component of the value, with the same input class and valueClass
// as output. Returns null when no such keyframe class exists or can be created.
Keyframe* Keyframe::extractComponent (int componentIndex, qel::Class* valueClass) const
{
    auto* cls = Function::getTemplateClass ("Keyframe", inputClass, valueClass);
    auto* extracted = cls != nullptr ? qel::dynamicCast<Keyframe> (cls->createObject (nullptr)) : nullptr;
    if (extracted == nullptr)
        return nullptr;
    if (position != nullptr && extracted->position != nullptr)
        KeyframeInterpolator::assign (*position, *extracted->position);
    extracted->priority.setValue (priority.getValue(), false);
    extracted->linkInterpolators.setValue (linkInterpolators.getValue(), false);
    auto* component = key != nullptr ? qel::dynamicCast<qel::Number> (key->getComponent (componentIndex)) : nullptr;
    // A key that yields no number for this index is used whole if it is a number itself. Failing
    // that, the new key keeps its initial value.
    if (component == nullptr)
        component = qel::dynamicCast<qel::Number> (key);
    if (auto* value = qel::dynamicCast<qel::Number> (extracted->key); value != nullptr && component != nullptr)
        value->setRealValue (component->getRealValue());
    auto* in = inputInterpolator.get();
    auto* out = outputInterpolator.get();
    // Setting without notification keeps linking from mirroring one side over the other while they
    // are filled. A null side stays null in the new keyframe.
    extracted->inputInterpolator.set (in != nullptr ? in->cloneForValueClass (componentIndex, valueClass) : nullptr, false);
    extracted->outputInterpolator.set (out != nullptr ? out->cloneForValueClass (componentIndex, valueClass) : nullptr, false);
    return extracted;
}

} // namespace vimor
