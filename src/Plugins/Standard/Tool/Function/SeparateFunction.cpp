// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/SeparateFunction.h"

#include "Libraries/Framework/Object/ScopedObjectFlag.h"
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
    // The component is found by address, so two variables of the same class are not confused. The
    // index of the match also gives its signature and thereby its name.
    for (int i = 0; i < value.getNumVariables(); ++i)
        if (value.getVariable (i) == component)
            return value.getVariableSignature (i)->name;
    return "<unnamed component>";
}

int numBaseVariables (const qel::Class* cls)
{
    // setClass subtracts this from the full signature count to find how many variables the
    // generated class adds. A missing class or base class counts as 0.
    auto* base = cls != nullptr ? cls->getBaseClass() : nullptr;
    return base != nullptr ? base->getNumVariableSignatures() : 0;
}

Function* newFunction (const juce::String& className)
{
    auto* cls = qel::findClassByName (className);
    // The result is null both for an unknown class name and for a class that is not a function, so
    // callers test it once.
    return cls != nullptr ? qel::dynamicCast<Function> (cls->createObject (nullptr)) : nullptr;
}

KeyframeInterpolator* newInterpolator (qel::Class* cls)
{
    auto* object = cls != nullptr ? cls->createObject (nullptr) : nullptr;
    auto* interpolator = qel::dynamicCast<KeyframeInterpolator> (object);
    // An object of another type has no owner yet and is destroyed here, since the caller sees only
    // null.
    if (interpolator == nullptr && object != nullptr)
        object->destroy();
    return interpolator;
}

/** The class the interpolators of the taken keys share (a Bezier of any value class counts as the
    plain Bezier class); null when none is taken or they differ. */
qel::Class* sharedInterpolatorClass (const std::vector<Keyframe*>& taken, qel::OwnedPointer<KeyframeInterpolator> Keyframe::*side)
{
    qel::Class* shared = nullptr;
    for (auto* key : taken)
    {
        // Components without a keyframe at the position have no say in the choice.
        if (key == nullptr)
            continue;
        // A present key without an interpolator rules out sharing. A non-null result therefore
        // guarantees that each key taken has an interpolator on this side, which
        // installSharedInterpolator relies on.
        auto* interpolator = (key->*side).get();
        if (interpolator == nullptr)
            return nullptr;
        // Bezier classes are generated per value class, so those of two components could differ by
        // class alone. Mapping them to the plain class lets them compare equal.
        auto* cls = qel::dynamicCast<BezierKeyframeInterpolator> (interpolator) != nullptr ? qel::findClassByName ("BezierKeyframeInterpolator") : interpolator->getClass();
        if (shared != nullptr && cls != shared)
            return nullptr;
        shared = cls;
    }
    return shared;
}

/** Gives one side of key the interpolators' shared class, unless it already has the class to install. */
void installSharedInterpolator (Keyframe& key, const std::vector<Keyframe*>& taken, qel::OwnedPointer<KeyframeInterpolator> Keyframe::*side, qel::Class* outputClass)
{
    auto* shared = sharedInterpolatorClass (taken, side);
    if (shared == nullptr)
        return;
    auto* current = (key.*side).get();
    if (shared == qel::findClassByName ("BezierKeyframeInterpolator"))
    {
        // The shared plain class is only a marker. What gets installed is the Bezier class of the
        // whole output, whose slope can hold one component per entry.
        auto* cls = outputClass != nullptr ? qel::findClassByName ("BezierKeyframeInterpolator(" + outputClass->getName() + ")") : nullptr;
        // A side that already has this class keeps its interpolator together with its settings.
        if (cls == nullptr || (current != nullptr && current->getClass() == cls))
            return;
        auto* bezier = qel::dynamicCast<BezierKeyframeInterpolator> (newInterpolator (cls));
        if (bezier == nullptr)
            return;
        double proportions = 0.0;
        int count = 0;
        // The index j is the component number, so each slope goes to the matching component of the
        // combined slope. A component without a key at this position leaves its slope as created
        // and does not enter the average.
        for (int j = 0; j < (int) taken.size(); ++j)
            if (auto* part = taken[(size_t) j] != nullptr ? qel::dynamicCast<BezierKeyframeInterpolator> ((taken[(size_t) j]->*side).get()) : nullptr)
            {
                proportions += part->timeProportion.getValue();
                ++count;
                if (bezier->slope != nullptr && j < bezier->slope->getNumComponents())
                    numberComponents::setReal (bezier->slope->getComponent (j), numberComponents::getReal (part->slope), false);
            }
        // There is one time proportion for the whole key, so the components' values are averaged:
        // 0.2 and 0.4 give 0.3. The count cannot be zero, because the Bezier class is shared only
        // when at least one key was taken and those taken are Bezier on this side.
        bezier->timeProportion.setValue (proportions / count, false);
        (key.*side).set (bezier, false);
        return;
    }
    if (current != nullptr && current->getClass() == shared)
        return;
    auto* installed = newInterpolator (shared);
    if (installed == nullptr)
        return;
    // Settings are copied for the ease class alone. Other shared classes are installed as created.
    if (qel::dynamicCast<EaseKeyframeInterpolator> (installed) != nullptr)
        for (auto* part : taken)
            if (part != nullptr)
                (part->*side).get()->copyTo (*installed); // in component order: the last one wins
    (key.*side).set (installed, false);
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
    // Without both classes the components and their function types cannot be named, so no
    // variables are declared.
    if (input == nullptr || output == nullptr)
        return;
    // The class's default object serves as the model from which the number, classes and names of
    // the components are read.
    auto* prototype = output->getDefaultObject();
    if (prototype == nullptr)
        return;
    for (int i = 0; i < prototype->getNumComponents(); ++i)
    {
        auto* component = prototype->getComponent (i);
        if (component == nullptr || component->getClass() == nullptr)
            continue;
        // Each variable takes its component's name. For an output with components x and y the
        // class gets two function pointers called x and y. Their order must follow the component
        // order, because evaluation pairs entry i with component i.
        const auto name = componentName (*prototype, component);
        cls.declareVariable (c.getContext(), "OwnedPointer(Function({input=" + input->getName() + ", output=" + component->getClass()->getName() + "}))", name,
                             false, {});
        c.variableAttribute (name, "advanced", "True");
    }
}

qel::Object* SeparateFunction::getGeneratedVariable (qel::Object& object, int ownIndex)
{
    auto& function = static_cast<SeparateFunction&> (object);
    // The entries are made in setClass, so before that any index gives null.
    return ownIndex >= 0 && ownIndex < (int) function.entries.size() ? function.entries[(size_t) ownIndex] : nullptr;
}

SeparateFunction::~SeparateFunction()
{
    // Entries are destroyed in reverse order of creation, as in setClass.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        destroyHeldObject (*it);
}

void SeparateFunction::setClass (qel::Class* cls)
{
    BufferisableFunction::setClass (cls);
    if (cls == nullptr)
        return;
    // This is the number of variables the generated class adds: 8 signatures with 6 in the base
    // class give 2 entries. The max guards against a negative count.
    const int count = std::max (0, cls->getNumVariableSignatures() - numBaseVariables (cls));
    // Applying a class with the same number of variables keeps the existing entries and the
    // functions they hold.
    if ((int) entries.size() == count)
        return;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        destroyHeldObject (*it);
    // All slots start as null before new pointers are held in them, so no slot refers to an entry
    // destroyed above.
    entries.assign ((size_t) count, nullptr);
    for (auto& entry : entries)
    {
        holdObject (entry, new qel::ObjectOwnedPointer());
        entry->setParent (this);
        // The flag is set on the entry because the function it will hold sits one level further
        // down.
        entry->setFlag (flagPropagateChildrenChanges);
    }
}

Function* SeparateFunction::getEntryFunction (int i) const
{
    if (i < 0 || i >= (int) entries.size())
        return nullptr;
    // The cast is valid because setClass fills entries with nothing but ObjectOwnedPointer
    // objects. An entry that holds no function is a normal state, and the methods below skip it.
    return qel::dynamicCast<Function> (static_cast<qel::ObjectOwnedPointer*> (entries[(size_t) i])->get());
}

void SeparateFunction::setEntryFunction (int i, Function* function)
{
    // An index out of range is ignored, and function is then not taken over by any entry.
    if (i >= 0 && i < (int) entries.size())
        static_cast<qel::ObjectOwnedPointer*> (entries[(size_t) i])->set (function, true);
}

bool SeparateFunction::evaluate (double x, qel::Object& output)
{
    qel::ScopedVisitedFlag visiting (output);
    // The smaller count protects both sides when output has fewer or more components than there
    // are entries.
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
    // The bounds start reversed so that the first component's bounds replace them. Components
    // covering 0 to 2 and 1 to 5 give 0 to 5.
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
    // The bounds are still reversed when no component reported any, so the result is false and min
    // and max must not be used.
    return max >= min;
}

void SeparateFunction::collectKeyPositions (std::set<double>& positions)
{
    for (int i = 0; i < (int) entries.size(); ++i)
        if (auto* function = getEntryFunction (i))
            function->collectKeyPositions (positions);
}

Keyframe* SeparateFunction::createSampledKeyframe (double x)
{
    // The base class supplies the sampled key. What follows changes its interpolators so that the
    // curve keeps the kind its components agree on.
    auto* key = BufferisableFunction::createSampledKeyframe (x);
    if (key == nullptr)
        return nullptr;
    std::vector<Keyframe*> taken (entries.size(), nullptr); // the component keyframes at x, by component
    for (int i = 0; i < (int) entries.size(); ++i)
        if (auto* keys = qel::dynamicCast<KeyframeFunction> (getEntryFunction (i)))
            if (const int index = keys->findKeyIndexAt (x); index < keys->getNumKeys())
                taken[(size_t) i] = qel::dynamicCast<Keyframe> (keys->getSortedKey (index));
    // The two sides are decided separately, so a key can get a shared interpolator on one side and
    // keep the sampled one on the other.
    installSharedInterpolator (*key, taken, &Keyframe::inputInterpolator, getOutputClass());
    installSharedInterpolator (*key, taken, &Keyframe::outputInterpolator, getOutputClass());
    return key;
}

void SeparateFunction::splitAt (double x, Function& secondPart)
{
    auto* second = qel::dynamicCast<SeparateFunction> (&secondPart);
    // Identical classes ensure that entry i stands for the same component in both parts.
    if (second == nullptr || second->getClass() != getClass())
        return;
    for (int i = 0; i < (int) entries.size(); ++i)
        if (auto* function = getEntryFunction (i))
            if (auto* part = qel::dynamicCast<Function> (function->getClass()->createObject (nullptr)))
            {
                second->setEntryFunction (i, part);
                function->splitAt (x, *part);
            }
}

bool SeparateFunction::canConvertFrom (const qel::Object& source) const
{
    // Matching classes are not enough: convertFrom has a way to take apart keyframe and constant
    // functions only.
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
        // A constant is divided into one constant function per component, so the output value (2,
        // 5) becomes the constants 2 and 5.
        if (constant != nullptr && constant->value != nullptr && i < constant->value->getNumComponents())
        {
            auto* component = constant->value->getComponent (i);
            auto* function = qel::dynamicCast<ConstantFunction> (
                newFunction ("ConstantFunction({input=" + input->getName() + ", output=" + component->getClass()->getName() + "})"));
            // An entry whose function cannot be created keeps what it held, and the loop goes on
            // with the next component.
            if (function == nullptr)
                continue;
            numberComponents::setReal (function->value, numberComponents::getReal (component), false);
            setEntryFunction (i, function);
        }
        else if (keys != nullptr)
        {
            // The component's class is learned from the keys' values. With no keys, or none that
            // has component i, there is no class to build from and the entry is left alone.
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
            // Each key contributes its component i at its own position, so the extracted functions
            // share the source's positions. Keys without a value are passed over here just as in
            // the search for the class.
            for (auto* element : keys->getKeys().getElements())
                if (auto* key = qel::dynamicCast<Keyframe> (element); key != nullptr && key->key != nullptr && i < key->key->getNumComponents())
                    extracted->createKeyframeAt (key->getPositionValue(), *key->key->getComponent (i), false, true);
            // The function is handed to the entry after its keys are in place, so the entry never
            // holds a partly filled one.
            setEntryFunction (i, extracted);
        }
    }
}

} // namespace vimor
