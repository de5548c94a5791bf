// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/Framework/Value/Trigger.h"

#include <cmath>
#include <limits>
#include <vector>

namespace vimor
{
// Keeps a curve as a vector of keys in stored order and answers queries through a cached sorted
// view, so code that edits keys without notification has to invalidate that view itself.
// Evaluation finds the two keys around x and hands their values, the values next to them and the
// relative time to the left key's output interpolator, or copies one key's value when there is no
// segment to shape. A trigger output takes its own path, which counts passed keys and keeps the
// count in the trigger. Reading a key list, splitting and converting edit the vector silently and
// report the change after the whole batch.
void KeyframeFunction::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Keyframes\"");
}

void KeyframeFunction::declareGeneratedVariables (qel::DeclarationContext& c)
{
    c.variable (&KeyframeFunction::keyframes, "OwnedVector(Keyframe({input=input,output=output}))", "keyframes", { { "propagateChildrenChanges", "True" } });
}

KeyframeFunction::KeyframeFunction()
{
    qel::parentDeclaredMembers (*this);
}

KeyframeFunction::KeyframeFunction (qel::Class* input, qel::Class* output) : BufferisableFunction (input, output)
{
    qel::parentDeclaredMembers (*this);
}

KeyframeFunction::~KeyframeFunction()
{
    // Clears without notification, since a reported change would run childChanged on a curve that
    // is already being torn down.
    keyframes.clear (false);
}

// Drops the cached order only for changes that can alter it: the vector itself, or the position or
// priority of a key. A new key value or interpolator setting leaves the order valid, which matters
// while a curve is edited and evaluated in turn.
void KeyframeFunction::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &keyframes)
    {
        if (origin == &keyframes)
        {
            invalidateSortedKeys();
        }
        else
        {
            // A change inside a key matters to the order when it is its position or priority.
            for (auto* object = origin; object != nullptr && object != &keyframes; object = object->getParent())
                if (auto* key = qel::dynamicCast<Keyframe> (object->getParent()))
                {
                    // Here object is the direct child of the key on the way up from origin, so a
                    // change deep inside a composite position still matches key->position.
                    if (object == key->position || object == &key->priority)
                        invalidateSortedKeys();
                    break;
                }
        }
    }
    // Runs for every change, and after the invalidation, so that the base class does not act on a
    // stale order.
    BufferisableFunction::childChanged (child, origin);
}

// A trackPoints variable decides for the legacy form even when other variables have names. Without
// any name, which includes an importer with no entries at all, the entries are read as a plain key
// list. Whatever the form, the keys are then checked and the cached data is dropped.
bool KeyframeFunction::load (qel::ObjectImporter& importer)
{
    // Both classes are needed to look up the keyframe class, so nothing is read or cleared without
    // them.
    if (getInputClass() == nullptr || getOutputClass() == nullptr)
    {
        importer.sendError ("KeyframeFunction::load", "Missing value class");
        return false;
    }

    bool named = false;
    for (int i = 0; i < importer.getNumVariables() && ! named; ++i)
        named = importer.getVariableName (i).isNotEmpty();
    const bool legacy = importer.findVariable ("trackPoints") != nullptr;

    bool ok = true;
    if (named && ! legacy)
    {
        ok = BufferisableFunction::load (importer);
    }
    else if (legacy)
    {
        // The scope has to stay alive until loadKeyList returns, because that method reads the
        // entries of whatever variable the importer is currently in.
        qel::ObjectImporter::VariableScope scope (importer, "trackPoints");
        ok = scope.isEntered() && loadKeyList (importer);
    }
    else
    {
        ok = loadKeyList (importer);
    }

    // Keys from a document must sit at finite positions for the curve to have an order.
    for (int i = keyframes.size(); --i >= 0;)
    {
        auto* key = static_cast<Keyframe*> (keyframes.getElement (i));
        const double x = key->getPositionValue();
        if (! std::isfinite (x))
        {
            importer.sendError (getFriendlyName(), "Keyframe position is not a finite number");
            // Walking from the end keeps the indices still to be visited valid after a removal.
            keyframes.removeAt (i, false);
            ok = false;
        }
    }
    // The removals above were silent, so the order and the bake are dropped by hand.
    invalidateSortedKeys();
    invalidateBake();
    return ok;
}

// Replaces the keys by the importer's entries and carries on after a bad one, so that the
// remaining keys still load while the result turns false. Only a failure to create a keyframe ends
// the reading early.
bool KeyframeFunction::loadKeyList (qel::ObjectImporter& importer)
{
    keyframes.clear (false);
    bool ok = true;
    for (int i = 0; i < importer.getNumVariables(); ++i)
    {
        qel::ObjectImporter::VariableScope scope (importer, i);
        if (importer.getCurrentKind() == qel::State::Type::variablesType)
        {
            // A bare entry holds the variables of a key of this function's keyframe class.
            auto* key = createKeyframe (false);
            if (key == nullptr)
                return false;
            // The import stands left of && so that it runs even after an earlier entry has failed.
            // A key whose import fails is still appended.
            ok = importer.importObject (*key) && ok;
            keyframes.append (key, false);
            continue;
        }
        // Other entries describe a complete object that names its own class, with the keyframe
        // class passed along to the importer. The result may therefore be something other than a
        // keyframe and is checked before it is stored.
        qel::Object* read = nullptr;
        if (! importer.readObject (&keyframes, read, getKeyframeClass()))
        {
            ok = false;
        }
        else if (auto* key = qel::dynamicCast<Keyframe> (read))
        {
            keyframes.append (key, false);
        }
        else if (read != nullptr)
        {
            importer.sendError (getFriendlyName(), read->getClassName() + " is not a keyframe");
            // The object was not put into the vector, so nobody else would destroy it.
            read->destroy();
            ok = false;
        }
    }
    keyframes.changed();
    return ok;
}

// The class minimum can only raise the lower bound and the class maximum can only reduce the upper
// one. Keys at -2 and 5 with an input class minimum of 0 give [0, 5].
bool KeyframeFunction::getInputBounds (double& min, double& max)
{
    const int n = getNumKeys();
    if (n == 0)
        return false;
    // These limits change nothing when the input class is not a number. It has to be lowest(), as
    // min() of a double is the smallest positive normal value.
    double low = std::numeric_limits<double>::lowest(), high = std::numeric_limits<double>::max();
    if (auto* cls = getInputClass())
        if (auto* number = qel::dynamicCast<qel::Number> (cls->getDefaultObject()))
        {
            low = number->getMinimum();
            high = number->getMaximum();
        }
    min = std::max (getSortedKey (0)->getPositionValue(), low);
    max = std::min (getSortedKey (n - 1)->getPositionValue(), high);
    return true;
}

// The trigger's count is the only memory of earlier playback: triggerBase + n says that n keys at
// or before x have been passed. Comparing the stored n with the new one tells forward movement
// from a jump back.
bool KeyframeFunction::evaluateTrigger (double x, qel::Object& output)
{
    auto& trigger = static_cast<qel::Trigger&> (output);
    const int keys = getNumKeys();
    std::uint64_t n = 0;
    // The keys are sorted, so counting can stop at the first one after x.
    while ((int) n < keys && getSortedKey ((int) n)->getPositionValue() <= x)
        ++n;
    const auto c = trigger.getCount();
    // A count outside triggerBase to triggerBase + keys does not come from this curve, so there is
    // no earlier n to compare with. The curve then takes the count over and notifies only if a key
    // has already been passed.
    const bool owned = c >= triggerBase && c <= triggerBase + (std::uint64_t) keys;
    if (! owned)
    {
        trigger.setCount (triggerBase + n, n > 0);
        return true;
    }
    const auto passed = c - triggerBase;
    // With keys at 0, 1 and 2, going from x = 0.5 to 1.5 raises n from 1 to 2 and notifies. Going
    // back to 0.5 stores 1 silently, so the key at 1 can fire again. Evaluating at exactly 0 with
    // one key passed notifies although n has not grown, which lets a restart fire the key at 0
    // once more.
    if (n > passed)
        trigger.setCount (triggerBase + n, true);
    else if (n == 1 && x == 0.0 && passed == 1)
        trigger.changed();
    else if (n == 1 && x == 0.0 && passed > 1)
        trigger.setCount (triggerBase + 1, true);
    else
        trigger.setCount (triggerBase + n, false);
    return true;
}

// Settles the cases without a segment first: a trigger output, x before the first key, and a
// single key. Special handling follows the class of the object passed as output, not the declared
// output class.
bool KeyframeFunction::evaluate (double x, qel::Object& output)
{
    const int n = getNumKeys();
    if (n == 0)
        return false;
    sortKeys();
    if (qel::dynamicCast<qel::Trigger> (&output) != nullptr)
        return evaluateTrigger (x, output);

    auto* first = static_cast<Keyframe*> (getSortedKey (0));
    if (x < first->getPositionValue())
    {
        // Before the first key a Boolean is off instead of holding that key's value, and an
        // activation state receives the same false through conversion.
        if (auto* boolean = qel::dynamicCast<qel::Boolean> (&output))
            boolean->setValue (false, true);
        else if (qel::dynamicCast<qel::ActivationState> (&output) != nullptr)
            KeyframeInterpolator::assign (qel::Boolean(), output);
        else if (first->key != nullptr)
            KeyframeInterpolator::assign (*first->key, output);
        return true;
    }
    if (n == 1)
    {
        if (first->key != nullptr)
            KeyframeInterpolator::assign (*first->key, output);
        return true;
    }

    // The last key at or before x (L) and the first at or after it (R), by binary search over
    // the sorted keys; x >= the first key's position here. NaN compares false with every
    // position: it takes the last key, as a scan would.
    int left = n - 1, right = n;
    if (! std::isnan (x))
    {
        int low = 0, high = n; // first key after x: in [low, high]
        while (low < high)
        {
            const int middle = low + (high - low) / 2;
            if (getSortedKey (middle)->getPositionValue() > x)
                high = middle;
            else
                low = middle + 1;
        }
        // Here low is the number of keys at or before x. Keys at 0, 1, 1 and 3 with x = 1 give low
        // = 3 and left = 2, and the loop below moves right to 1. Then d is 0 and key 2, the one
        // with the highest priority at that position, is copied. With x = 2, left is 2, right is 3
        // and the relative time is (2 - 1) / 2 = 0.5.
        left = low - 1;
        right = low;
        if (left >= 0 && getSortedKey (left)->getPositionValue() == x)
        {
            // Equal positions: R is the first of them.
            right = left;
            while (right > 0 && getSortedKey (right - 1)->getPositionValue() == x)
                --right;
        }
    }
    if (left < 0)
        return false;
    auto* a = static_cast<Keyframe*> (getSortedKey (left));
    if (a->key == nullptr)
        return false;
    // No key lies after x, so the last key's value holds.
    if (right == n)
    {
        KeyframeInterpolator::assign (*a->key, output);
        return true;
    }
    auto* c = static_cast<Keyframe*> (getSortedKey (right));
    auto* out = a->outputInterpolator.get();
    auto* in = c->inputInterpolator.get();
    const double d = c->getPositionValue() - a->getPositionValue();
    // Interpolation needs both interpolators, both values and a left side that is not a step. The
    // distance test also keeps d = 0, which occurs whenever x is exactly on a key, out of the
    // division below.
    if (out != nullptr && in != nullptr && c->key != nullptr && qel::dynamicCast<StepKeyframeInterpolator> (out) == nullptr && std::abs (d) >= 1e-12)
    {
        // The values outside the segment let SmoothKeyframeInterpolator bend the curve towards its
        // neighbours. They are null at the two ends of the curve.
        auto* before = left > 0 ? static_cast<Keyframe*> (getSortedKey (left - 1))->key : nullptr;
        auto* after = right + 1 < n ? static_cast<Keyframe*> (getSortedKey (right + 1))->key : nullptr;
        out->interpolate (before, *a->key, *c->key, in, d, after, (x - a->getPositionValue()) / d, output);
    }
    else
    {
        KeyframeInterpolator::assign (*a->key, output);
    }
    return true;
}

// Stored order is good enough here because the set sorts. Keys sharing a position leave one entry.
void KeyframeFunction::collectKeyPositions (std::set<double>& positions)
{
    for (int i = 0; i < keyframes.size(); ++i)
        positions.insert (static_cast<Keyframe*> (keyframes.getElement (i))->getPositionValue());
}

// Looks at key values only, so a curve that overshoots between two keys can leave this range.
bool KeyframeFunction::computeValueRange (double& min, double& max)
{
    auto* cls = getOutputClass();
    if (cls == nullptr || qel::dynamicCast<qel::Number> (cls->getDefaultObject()) == nullptr || keyframes.size() == 0)
        return false;
    // The range starts inverted, so the first number found replaces both ends.
    min = std::numeric_limits<double>::max();
    max = -min;
    for (int i = 0; i < keyframes.size(); ++i)
        if (auto* value = qel::dynamicCast<qel::Number> (static_cast<Keyframe*> (keyframes.getElement (i))->key))
        {
            min = std::min (min, value->getRealValue());
            max = std::max (max, value->getRealValue());
        }
    return true;
}

qel::Class* KeyframeFunction::getKeyframeClass()
{
    if (keyframeClass == nullptr)
    {
        auto* input = getInputClass();
        auto* output = getOutputClass();
        if (input != nullptr && output != nullptr)
            keyframeClass = qel::findClassByName ("Keyframe({input=" + input->getName() + ",output=" + output->getName() + "})");
        // The plain class is returned without being cached, so the generated class is looked up
        // again on the next call.
        if (keyframeClass == nullptr)
            return qel::findClassByName ("Keyframe");
    }
    return keyframeClass;
}

// The new key has no parent and is not part of the curve yet; the caller has to add or destroy it.
Keyframe* KeyframeFunction::createKeyframe (bool withDefaults)
{
    auto* cls = getKeyframeClass();
    auto* key = cls != nullptr ? qel::dynamicCast<Keyframe> (cls->createObject (nullptr)) : nullptr;
    if (key != nullptr && withDefaults)
        key->setDefaultInterpolators();
    return key;
}

Keyframe* KeyframeFunction::createKeyframeAt (double x, const qel::Object& value, bool notify, bool withDefaults)
{
    auto* key = createKeyframe (withDefaults);
    if (key == nullptr)
        return nullptr;
    // Position and value are written before the key is added, because addKeyframe compares
    // positions to find clashes.
    if (auto* position = qel::dynamicCast<qel::Number> (key->position))
        position->setRealValue (x);
    if (key->key != nullptr)
        KeyframeInterpolator::assign (value, *key->key);
    addKeyframe (key, notify);
    return key;
}

// A raised priority can meet that of yet another key, so the scan restarts until a full pass finds
// no clash. With priorities 0 and 1 taken at the position, a new key of priority 0 goes to 1, then
// to 2, and sorts after both.
void KeyframeFunction::addKeyframe (Keyframe* key, bool notify)
{
    const double x = key->getPositionValue();
    for (bool clash = true; clash;)
    {
        clash = false;
        for (int i = 0; i < keyframes.size() && ! clash; ++i)
        {
            auto* other = static_cast<Keyframe*> (keyframes.getElement (i));
            clash = other != key && other->getPositionValue() == x && other->priority.getValue() == key->priority.getValue();
        }
        if (clash)
            key->priority.setValue (key->priority.getValue() + 1, true);
    }
    keyframes.append (key, notify);
    // A notified append reaches childChanged, which drops the order; a silent one needs it done
    // here.
    if (! notify)
        invalidateSortedKeys();
}

int KeyframeFunction::getSortedKeyIndex (const Keyframe* key)
{
    const int n = getNumKeys();
    for (int i = 0; i < n; ++i)
        if (getSortedKey (i) == key)
            return i;
    return n;
}

int KeyframeFunction::findKeyIndexAt (double x)
{
    const int n = getNumKeys();
    for (int i = 0; i < n; ++i)
    {
        const double p = getSortedKey (i)->getPositionValue();
        if (p == x)
            return i;
        // In sorted order no later key can be at x any more.
        if (p > x)
            break;
    }
    return n;
}

int KeyframeFunction::findKeyIndexAfter (double x, bool inclusive)
{
    const int n = getNumKeys();
    for (int i = 0; i < n; ++i)
    {
        const double p = getSortedKey (i)->getPositionValue();
        if (p > x || (inclusive && p == x))
            return i;
    }
    return n;
}

// An empty result is the key count and not -1, so compare it with the count before using it as an
// index.
int KeyframeFunction::findKeyIndexBefore (double x, bool inclusive)
{
    const int n = getNumKeys();
    for (int i = n; --i >= 0;)
    {
        const double p = getSortedKey (i)->getPositionValue();
        if (p < x || (inclusive && p == x))
            return i;
    }
    return n;
}

double KeyframeFunction::getLastKeyPosition()
{
    const int n = getNumKeys();
    return n > 0 ? getSortedKey (n - 1)->getPositionValue() : -std::numeric_limits<double>::max();
}

// With keys at 0, 2 and 4, a split at 3 leaves 0, 2 and a new key at 3 here, and gives the second
// part a new key at 0 and the old key 4 at position 1. A split at 2 adds no key: the one at 2
// stays and its copy starts the second part, followed by the old key 4 at position 2.
void KeyframeFunction::splitAt (double x, Function& secondPart)
{
    auto* second = qel::dynamicCast<KeyframeFunction> (&secondPart);
    double min = 0.0, max = 0.0;
    if (second == nullptr || ! getInputBounds (min, max) || x >= max)
        return;
    auto* outputClass = getOutputClass();
    auto* value = outputClass != nullptr ? outputClass->createObject (nullptr) : nullptr;
    if (value == nullptr)
        return;
    // The value at the cut has to be taken while all keys are still in place.
    evaluate (x, *value);

    auto moveKey = [second] (const Keyframe& key, double newPosition) {
        auto* copy = qel::dynamicCast<Keyframe> (key.clone (nullptr));
        if (copy == nullptr)
            return;
        if (auto* p = qel::dynamicCast<qel::Number> (copy->position))
            p->setRealValue (newPosition);
        second->keyframes.append (copy, false);
    };
    // Removal waits until the end, because it would disturb the loop over the vector's elements
    // and because after may point to one of these keys, whose interpolator is still cloned below.
    std::vector<Keyframe*> removed;
    Keyframe* equal = nullptr;
    Keyframe* before = nullptr;
    Keyframe* after = nullptr;
    for (auto* element : keyframes.getElements())
    {
        auto* key = static_cast<Keyframe*> (element);
        const double p = key->getPositionValue();
        if (p == x && equal == nullptr)
        {
            // One key at exactly x serves both parts. Further keys at x take the next branch and
            // go to the second part only.
            equal = key;
            moveKey (*key, 0.0);
        }
        else if (p >= x)
        {
            removed.push_back (key);
            moveKey (*key, p - x);
            if (after == nullptr)
                after = key;
        }
        else
        {
            before = key;
        }
    }

    if (equal == nullptr)
    {
        // The new ends keep the shape of the segment they cut.
        auto addEnd = [&value] (KeyframeFunction& function, double position, KeyframeInterpolator* copied, bool input) {
            auto* key = function.createKeyframe (true);
            if (key == nullptr)
                return;
            if (auto* p = qel::dynamicCast<qel::Number> (key->position))
                p->setRealValue (position);
            if (key->key != nullptr)
                KeyframeInterpolator::assign (*value, *key->key);
            if (copied != nullptr)
            {
                auto& side = input ? key->inputInterpolator : key->outputInterpolator;
                side.set (qel::dynamicCast<KeyframeInterpolator> (copied->clone (nullptr)), false);
                auto* in = key->inputInterpolator.get();
                auto* out = key->outputInterpolator.get();
                // On a linked key, the next change to one side would be copied over the other, so
                // the link is cut when the sides differ.
                if (in == nullptr || out == nullptr || ! in->equals (*out))
                    key->linkInterpolators.setValue (false, false);
            }
            function.addKeyframe (key, false);
        };
        addEnd (*this, x, after != nullptr ? after->inputInterpolator.get() : nullptr, true);
        addEnd (*second, 0.0, before != nullptr ? before->outputInterpolator.get() : nullptr, false);
    }
    value->destroy();

    for (auto* key : removed)
        keyframes.remove (key, false);
    invalidateSortedKeys();
    second->invalidateSortedKeys();
    if (! removed.empty())
        keyframes.changed();
    if (second->keyframes.size() > 0)
        second->keyframes.changed();
}

// The classes must be the very same objects; a related number class is not enough.
bool KeyframeFunction::canConvertFrom (const qel::Object& source) const
{
    auto* function = qel::dynamicCast<Function> (const_cast<qel::Object*> (&source));
    auto& self = const_cast<KeyframeFunction&> (*this);
    return function != nullptr && function->getInputClass() == self.getInputClass() && function->getOutputClass() == self.getOutputClass();
}

void KeyframeFunction::convertFrom (const qel::Object& source)
{
    auto* function = qel::dynamicCast<Function> (const_cast<qel::Object*> (&source));
    // Converting from itself would clear the keys before they could be sampled.
    if (function == nullptr || function == this)
        return;
    // Each position occurs once in the set, so the new keys cannot clash in priority and are
    // appended directly. Source keys sharing a position become one sampled key.
    std::set<double> positions;
    function->collectKeyPositions (positions);
    keyframes.clear (false);
    for (const double x : positions)
        if (auto* key = function->createSampledKeyframe (x))
            keyframes.append (key, false);
    invalidateSortedKeys();
    keyframes.changed();
}

std::uint32_t KeyframeFunction::getDisplayColour() const
{
    if (auto* parentElement = getParentElement())
        return parentElement->getDisplayColour();
    return BufferisableFunction::getDisplayColour();
}

// Reports the case in which NumberKeyframeInterpolator gives up blending and holds the earlier
// key's points. A key value that is not a vector counts as 0 points, and the base class check is
// skipped once a difference is found.
bool KeyframeFunction::checkValidity (qel::SuccessStatus& status)
{
    auto* outputClass = getOutputClass();
    if (outputClass != nullptr && qel::dynamicCast<qel::ObjectOwnedVector> (outputClass->getDefaultObject()) != nullptr && keyframes.size() >= 2)
    {
        auto count = [] (qel::Object* element) {
            auto* points = qel::dynamicCast<qel::ObjectOwnedVector> (static_cast<Keyframe*> (element)->key);
            return points != nullptr ? points->size() : 0;
        };
        const int first = count (keyframes.getElement (0));
        for (int i = 1; i < keyframes.size(); ++i)
            if (count (keyframes.getElement (i)) != first)
            {
                auto* owner = getParentElement();
                status.setWarning ((owner != nullptr ? owner->getFriendlyName() + ": " : juce::String()) + "Not all keys have the same number of points, forcing step interpolation");
                return false;
            }
    }
    return BufferisableFunction::checkValidity (status);
}

KeyframeFunction* KeyframeFunction::extractComponentFunction (int componentIndex)
{
    auto* outputClass = getOutputClass();
    auto* prototype = outputClass != nullptr ? outputClass->getDefaultObject() : nullptr;
    if (prototype == nullptr)
        return nullptr;
    auto* component = prototype->getComponent (componentIndex);
    // A plain number may offer no components, so it stands for its own component 0.
    if (component == nullptr && componentIndex == 0 && qel::dynamicCast<qel::Number> (prototype) != nullptr)
        component = prototype;
    auto* componentClass = component != nullptr ? component->getClass() : nullptr;
    auto* cls = getTemplateClass ("KeyframeFunction", getInputClass(), componentClass);
    auto* extracted = cls != nullptr ? qel::dynamicCast<KeyframeFunction> (cls->createObject (nullptr)) : nullptr;
    if (extracted == nullptr)
        return nullptr;
    // Keys that yield no component keyframe are left out.
    for (auto* element : keyframes.getElements())
        if (auto* key = static_cast<Keyframe*> (element)->extractComponent (componentIndex, componentClass))
            extracted->keyframes.append (key, false);
    extracted->invalidateSortedKeys();
    return extracted;
}

// Follows position variables recursively, so a class whose position variable holds another class
// with a suitable position also qualifies. The comparison with cls stops at a class whose position
// variable has that same class.
bool KeyframeFunction::isPositionClass (qel::Class* cls)
{
    if (cls == nullptr)
        return false;
    for (const char* name : { "Canvas2dPosition", "Position3d" })
        if (auto* positionClass = qel::findClassByName (name); positionClass != nullptr && cls->inheritsFrom (positionClass))
            return true;
    auto* position = cls->findVariableSignature ("position");
    return position != nullptr && position->getVariableClass() != cls && isPositionClass (position->getVariableClass());
}

} // namespace vimor
