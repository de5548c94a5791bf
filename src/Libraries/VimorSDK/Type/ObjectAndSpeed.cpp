// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/ObjectAndSpeed.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/Framework/Value/Number.h"

namespace vimor
{
namespace
{
// A number is its own single component.
int componentCount (const qel::Object* object)
{
    // A count of zero makes the loop in extrapolate do nothing.
    if (object == nullptr)
        return 0;
    return qel::isKindOf<qel::Number> (object) ? 1 : object->getNumComponents();
}

// Needs a non-null object. A Number is returned for whatever index is asked; a component that is
// not a Number gives null. The const_cast lets extrapolate write through the destination it looks
// up here.
qel::Number* numberComponent (const qel::Object* object, int index)
{
    auto* component = qel::isKindOf<qel::Number> (object) ? const_cast<qel::Object*> (object) : object->getComponent (index);
    return component != nullptr ? qel::dynamicCast<qel::Number> (component) : nullptr;
}

// Compares class pointers, so an object of a derived class does not match. The conversions use it
// to decide when a plain copyTo is enough.
bool hasExactClass (const qel::Object& object, const qel::Object* reference)
{
    return reference != nullptr && object.getClass() != nullptr && object.getClass() == reference->getClass();
}
} // namespace

void ObjectAndSpeed::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Position and Speed\"");
    c.attribute ("learnable", "True");
}

ObjectAndSpeed::ObjectAndSpeed (qel::Class* cls, qel::Object* newValue, qel::Object* newSpeed) : Object (cls)
{
    // Each part is held under this object, which destroys it in the destructor or in setParts.
    qel::holdObjectUnder (value, newValue, this);
    qel::holdObjectUnder (speed, newSpeed, this);
}

ObjectAndSpeed::~ObjectAndSpeed()
{
    destroyHeldObject (speed);
    destroyHeldObject (value);
}

void ObjectAndSpeed::setParts (qel::Object* newValue, qel::Object* newSpeed)
{
    // The old parts go before the new ones are held, so neither argument may be a current part or
    // belong to one.
    destroyHeldObject (value);
    destroyHeldObject (speed);
    qel::holdObjectUnder (value, newValue, this);
    qel::holdObjectUnder (speed, newSpeed, this);
}

qel::Class* ObjectAndSpeed::getValueClass() const
{
    // The actual object wins over the class attribute, which only answers while there is no value.
    if (value != nullptr)
        return value->getClass();
    auto* cls = getClass();
    return cls != nullptr ? cls->getClassAttribute ("type", nullptr) : nullptr;
}

void ObjectAndSpeed::resetToDefaults()
{
    if (! isComplete())
        return;
    // Copies into the existing parts instead of replacing them, so pointers from getValue and
    // getSpeed stay valid. A part without a class or a default object keeps its contents.
    for (auto* part : { value, speed })
        if (auto* cls = part->getClass())
            if (auto* defaults = cls->getDefaultObject())
                defaults->copyTo (*part);
}

void ObjectAndSpeed::extrapolate (double seconds, qel::Object* target) const
{
    if (target == nullptr || ! isComplete())
        return;
    auto* destination = target;
    // For a pair as target, only its value is written and its speed stays as it was. The target
    // may be this object, which then advances its own value.
    if (auto* pair = dynamic_cast<ObjectAndSpeed*> (target))
        destination = pair->value;
    if (destination == nullptr)
        return;

    // The smaller count keeps the index within both the value and the destination, so a target
    // with fewer components receives only the leading ones.
    const int count = std::min (componentCount (value), componentCount (destination));
    for (int i = 0; i < count; ++i)
    {
        auto* from = numberComponent (value, i);
        auto* rate = numberComponent (speed, i);
        auto* to = numberComponent (destination, i);
        // A component that is not a Number in any of the three objects is skipped. Value 2 with
        // speed 4 over 0.5 seconds writes 4.
        if (from != nullptr && rate != nullptr && to != nullptr)
            to->setRealValue (from->getRealValue() + rate->getRealValue() * seconds);
    }
}

void ObjectAndSpeed::setClass (qel::Class* cls)
{
    Object::setClass (cls);
    // Pairs whose constructor already made both parts keep them; only an incomplete pair is filled
    // from the class.
    if (isComplete() || cls == nullptr)
        return;
    auto* type = cls->getClassAttribute ("type", nullptr);
    if (type == nullptr)
        return;
    setParts (type->createObject (nullptr), type->createObject (nullptr));
}

bool ObjectAndSpeed::canConvertTo (const qel::Object& target) const
{
    if (hasExactClass (target, value) || dynamic_cast<const ObjectAndSpeed*> (&target) != nullptr)
        return true;
    if (value != nullptr && value->canConvertTo (target))
        return true;
    return Object::canConvertTo (target);
}

bool ObjectAndSpeed::equals (const qel::Object& other) const
{
    // Tested before completeness, so an incomplete pair still equals itself.
    if (&other == this)
        return true;
    const auto* pair = dynamic_cast<const ObjectAndSpeed*> (&other);
    if (pair == nullptr || ! isComplete() || ! pair->isComplete())
        return false;
    return value->equals (*pair->value) && speed->equals (*pair->speed);
}

juce::String ObjectAndSpeed::toString() const
{
    return "value: " + qel::heldObjectToString (value) + " - speed: " + qel::heldObjectToString (speed);
}

juce::String ObjectAndSpeed::getSignedSpeedText() const
{
    const auto* number = qel::dynamicCast<qel::Number> (speed);
    const auto text = qel::heldObjectToString (speed);
    // A negative number already carries its sign in its text. Everything else gets the "+",
    // including a speed that is not a Number.
    return number != nullptr && number->getRealValue() < 0.0 ? text : "+" + text;
}

void ObjectAndSpeed::convertTo (qel::Object& target) const
{
    if (value == nullptr)
        return Object::convertTo (target);
    // An exact class match needs no conversion, so it is settled before the more general cases.
    if (hasExactClass (target, value))
        return value->copyTo (target);

    if (auto* pair = dynamic_cast<ObjectAndSpeed*> (&target))
    {
        if (pair == this)
            return;
        // Converting in place keeps the target's part objects and their classes. It needs all four
        // parts and a value that converts; otherwise the target's parts are replaced.
        if (pair->isComplete() && speed != nullptr && value->canConvertTo (*pair->value))
        {
            qel::convertObject (*value, *pair->value);
            qel::convertObject (*speed, *pair->speed);
        }
        else
        {
            // Clones are passed because setParts takes ownership; the two pairs must not share a
            // part. A missing speed stays missing in the target.
            pair->setParts (value->clone (nullptr), speed != nullptr ? speed->clone (nullptr) : nullptr);
        }
        return;
    }

    // Lets the pair stand in for its value where a plain value is expected; the speed is dropped.
    if (value->canConvertTo (target))
        return value->convertTo (target);
    // Not through qel::convertObject: without a converter it would come back here.
    if (auto* converter = qel::ObjectConverters::getInstance().findConverter (*this, target.getClass()))
        converter->convert (*qel::getExecutionContext(), *this, target);
    else
        target.convertFrom (*this);
}

bool ObjectAndSpeed::canConvertFrom (const qel::Object& source) const
{
    if (hasExactClass (source, value) || dynamic_cast<const ObjectAndSpeed*> (&source) != nullptr)
        return true;
    return value != nullptr && source.canConvertTo (*value);
}

void ObjectAndSpeed::convertFrom (const qel::Object& source)
{
    // A match implies that value is not null, because hasExactClass rejects a null reference.
    if (hasExactClass (source, value))
        return source.copyTo (*value);

    if (const auto* pair = dynamic_cast<const ObjectAndSpeed*> (&source))
    {
        // A source pair without a value leaves this pair unchanged instead of clearing it.
        if (pair == this || pair->value == nullptr)
            return;
        if (isComplete() && pair->speed != nullptr && value->canConvertFrom (*pair->value))
        {
            value->convertFrom (*pair->value);
            speed->convertFrom (*pair->speed);
        }
        else
        {
            // The clones are made while the arguments are evaluated, before setParts destroys the
            // current parts.
            setParts (pair->value->clone (nullptr), pair->speed != nullptr ? pair->speed->clone (nullptr) : nullptr);
        }
        return;
    }

    // Only the value is set from a plain source; the speed keeps its previous contents.
    if (value != nullptr && source.canConvertTo (*value))
        qel::convertObject (source, *value);
}

//==============================================================================
juce::String MetersAndSpeed::toString() const
{
    // The sign of the speed joins the two halves: the texts "3" and "-2" give "3 m -2 m/s", and
    // "3" and "2" give "3 m +2 m/s".
    return qel::heldObjectToString (getValue()) + " m " + getSignedSpeedText() + " m/s";
}

juce::String AngleAndSpeed::toString() const
{
    return qel::heldObjectToString (getValue()) + " degrees " + getSignedSpeedText() + " degrees/s";
}

//==============================================================================
class ObjectAndSpeedClassGenerator::ObjectAndSpeedClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return findClassByName ("Object"); }
    qel::Object* createInstance() const override { return new ObjectAndSpeed(); }

    void declareVariables (qel::ExecutionContext& context) override
    {
        // Both variables take their class from the parameter "type". Their order is the one
        // getVariable resolves, value at 0 and speed at 1.
        declareVariable (context, "type", "value", false, {});
        declareVariable (context, "type", "speed", false, {});
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        const int own = index - getFirstOwnVariable();
        // Indices below the first own variable belong to the base class.
        if (own < 0)
            return getVariableFromBase (object, index);
        auto* pair = static_cast<ObjectAndSpeed*> (object);
        return own == 0 ? pair->getValue() : own == 1 ? pair->getSpeed()
                                                      : nullptr;
    }
};

qel::TemplateGeneratedClass* ObjectAndSpeedClassGenerator::createGeneratedClass()
{
    return new ObjectAndSpeedClass();
}

void ObjectAndSpeedClassGenerator::declareParameters (qel::ExecutionContext&)
{
    // The name is the one that declareVariables, setClass and getValueClass refer to.
    declareParameter ("type", "Object");
}

} // namespace vimor
