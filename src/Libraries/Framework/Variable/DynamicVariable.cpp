// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Variable/DynamicVariable.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/StateMapHost.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/ClassObject.h"

namespace qel
{
namespace
{
/** Runs a synchronisation with the flag set, so that the change it makes does not copy back. */
class SynchronisationScope
{
public:
    // The destructor clears the flag instead of restoring its earlier state, so two scopes on one
    // flag must not nest. Both callers in this class make sure the flag is clear before a scope
    // opens.
    explicit SynchronisationScope (bool& flag) noexcept : flag (flag) { flag = true; }
    ~SynchronisationScope() { flag = false; }
    SynchronisationScope (const SynchronisationScope&) = delete;
    SynchronisationScope& operator= (const SynchronisationScope&) = delete;

private:
    bool& flag;
};

// Objects of one class copy directly; others go through the converter, which lets a source of
// another class feed the destination.
void copyValue (const Object& source, Object& destination)
{
    if (source.getClass() == destination.getClass())
        source.copyTo (destination);
    else
        convertObject (source, destination);
}
} // namespace

void DynamicVariable::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Custom Parameter\"");
}

void DynamicVariable::declareVariables (DeclarationContext& c)
{
    c.variable (&DynamicVariable::friendlyName, "String", "friendlyName");
    c.readOnlyVariable (&DynamicVariable::defaultValue, "ObjectOwnedPointer", "defaultValue");
    c.variable (&DynamicVariable::parameters, "Map({key=String,value=State})", "parameters");
}

DynamicVariable::DynamicVariable()
{
    // Parenting is what routes a member's changes to childChanged. The two target pointers are not
    // among the declared variables, so they are parented by hand; without that, a new target would
    // not be followed.
    parentDeclaredMembers (*this);
    for (Object* member : std::initializer_list<Object*> { &target, &observedTarget })
        member->setParent (this);
}

DynamicVariable::DynamicVariable (const juce::String& name)
    : DynamicVariable()
{
    friendlyName.setValue (name, false);
}

DynamicVariable::~DynamicVariable()
{
    // Detaching comes first so that no observed object can report a change to this variable while
    // its value is being destroyed.
    detachFromAll();
    destroyHeldObject (value);
}

void DynamicVariable::setClass (Class* cls)
{
    // The base call must come first, because getValueClass reads the class it stores. The value is
    // created once: a later call with another class keeps the existing value.
    Object::setClass (cls);
    if (value == nullptr && cls != nullptr)
        createHeldObject (value, getValueClass(), this);
}

juce::String DynamicVariable::getFriendlyName() const
{
    return friendlyName.getValue();
}

Class* DynamicVariable::getValueClass() const
{
    auto* cls = getClass();
    return cls != nullptr ? cls->getClassAttribute ("value", nullptr) : nullptr;
}

VariableSignature* DynamicVariable::findVariableSignatureOf (const Object* variable) const
{
    // The held value is described by this variable's own signature, which carries its default and
    // parameters; other variables use the inherited lookup.
    if (variable != nullptr && variable == value)
        return &getValueSignature();
    return Object::findVariableSignatureOf (variable);
}

VariableSignature& DynamicVariable::getValueSignature() const
{
    // One signature object is reused and refreshed on each call, so a reference kept by a caller
    // sees later updates. Class, name and default are rewritten here, while states added by
    // childChanged stay.
    valueSignature.variableClass = getValueClass();
    valueSignature.name = "value";
    if (auto* defaultObject = defaultValue.get())
        valueSignature.setState ("default", saveObjectToState (*defaultObject, false));
    else
        valueSignature.remove ("default");
    return valueSignature;
}

void DynamicVariable::saveVariable (ObjectExporter& exporter, int index) const
{
    // Other variables, and a value that is itself an owned pointer, are saved by the base class
    // under the exporter's current flags.
    auto* variable = getVariable (index);
    if (variable == nullptr || variable != value || dynamicCast<ObjectOwnedPointer> (value) != nullptr)
    {
        Object::saveVariable (exporter, index);
        return;
    }
    // A value equal to its class's default is still this variable's value: it is written in full.
    const auto flags = exporter.getFlags();
    exporter.setFlags (flags & ~(std::uint32_t) ObjectExporter::skipDefaults);
    Object::saveVariable (exporter, index);
    // The flags belong to the whole export, so they are put back for whatever is saved next.
    exporter.setFlags (flags);
}

void DynamicVariable::childChanged (Object* child, Object* origin)
{
    Object::childChanged (child, origin);
    if (child == &target)
    {
        followTarget();
    }
    else if (child != nullptr && child == value)
    {
        // An edit of the value is pushed to the target. When the edit came from the target itself,
        // synchronizing is set and updateValue returns at once, which ends the loop.
        if (target.get() != nullptr)
            updateValue();
    }
    else if (child == &parameters)
    {
        // Refreshes the signature first, then lays the parameters over it. A parameter called
        // default therefore lasts only until the next getValueSignature call, which sets or
        // removes that state itself.
        auto& signature = getValueSignature();
        for (auto& [key, entry] : parameters.getEntries())
            if (auto* name = dynamicCast<StringObject> (key))
                if (auto* state = dynamicCast<StateObject> (entry))
                    signature.setState (name->getValue(), state->getState());
    }
}

void DynamicVariable::followTarget()
{
    auto* newTarget = target.get();
    auto* observed = observedTarget.get();
    // observedTarget remembers which object this variable is attached to, so setting the same
    // target again does not attach twice.
    if (newTarget == observed)
        return;
    if (observed != nullptr)
        detachFrom (observed);
    if (newTarget != nullptr)
        attachTo (newTarget, false);
    // Recorded last, since the old entry was needed for detaching and objectChanged accepts
    // changes only from the object stored here. No value is copied in this method.
    observedTarget.set (newTarget, true);
}

void DynamicVariable::objectChanged (Object* viewed, Object*)
{
    // Changes from anything but the followed target are ignored, and so is the echo of the write
    // that updateValue makes into the target.
    if (synchronizing || viewed == nullptr || viewed != observedTarget.get() || value == nullptr)
        return;
    copyIntoValue (*viewed);
}

void DynamicVariable::copyIntoValue (Object& source)
{
    // The flag has to be set before the copy, because changing the value re-enters childChanged,
    // which would otherwise write back to the target.
    const SynchronisationScope scope (synchronizing);
    VolatileTransactionBuilder guard (*this);
    copyValue (source, *value);
}

void DynamicVariable::updateValue()
{
    if (synchronizing || value == nullptr)
        return;
    auto* object = target.get();
    // Writing outwards needs exactly the same class, while copyIntoValue also converts. With a
    // target of another class, its changes arrive in the value but edits of the value are not
    // written to it.
    if (object == nullptr || object->getClass() != value->getClass())
        return;
    const SynchronisationScope scope (synchronizing);
    value->copyTo (*object);
}

Object* DynamicVariable::cloneValue (const Object& object) const
{
    return object.clone (nullptr);
}

void DynamicVariable::assignValue (const Object&, const Object* defaultObject)
{
    // Only the default is taken over; the held value stays as it is, unlike in initializeValue.
    setDefaultValue (defaultObject);
}

void DynamicVariable::setTarget (Object* newTarget, bool update)
{
    // Setting the pointer notifies childChanged, which attaches to the new target before the
    // update below. That update overwrites the target with the value, not the other way round.
    target.set (newTarget, true);
    if (update)
        updateValue();
}

void DynamicVariable::initializeValue (const Object& source, const Object* defaultObject)
{
    if (value != nullptr)
        copyValue (source, *value);
    setDefaultValue (defaultObject);
}

void DynamicVariable::setDefaultValue (const Object* object)
{
    if (object == nullptr)
    {
        defaultValue.set (nullptr, true);
        return;
    }
    // A default of the same class is updated in place, so the existing object stays valid for
    // whoever refers to it.
    if (auto* current = defaultValue.get(); current != nullptr && current->getClass() == object->getClass())
    {
        object->copyTo (*current);
        return;
    }
    // The pointer receives a clone, so the caller's object is not handed over.
    defaultValue.set (cloneValue (*object), true);
}

//==============================================================================
class DynamicVariableClassGenerator::DynamicVariableClass : public TemplateGeneratedClass
{
public:
    Class* getBaseClass() const override { return findClassByName ("DynamicVariable"); }
    bool isAbstract() const override { return false; }

    Object* createInstance() const override
    {
        auto* variable = new DynamicVariable();
        // The class is set after construction because setClass is what creates the held value. The
        // cast is needed since this method is const while setClass takes a non-const class.
        variable->setClass (const_cast<DynamicVariableClass*> (this));
        return variable;
    }

    /** The value, named by the template parameter: its class resolves to the argument. */
    void declareVariables (ExecutionContext& context) override
    {
        declareVariable (context, "value", "value", false, StateMapHost());
    }

    /** The base class's variables, then the value the variable holds. */
    Object* getVariable (Object* object, int index) const override
    {
        // Base variables keep their indices and the value follows them: with three base variables,
        // 0 to 2 go to the base class, 3 is the value and anything higher gives null. The object
        // must be a DynamicVariable, as the cast is unchecked.
        const int first = getFirstOwnVariable();
        if (index < first)
            return getVariableFromBase (object, index);
        return index == first ? static_cast<DynamicVariable*> (object)->getValue() : nullptr;
    }
};

TemplateGeneratedClass* DynamicVariableClassGenerator::createGeneratedClass()
{
    return new DynamicVariableClass();
}

void DynamicVariableClassGenerator::declareParameters (ExecutionContext&)
{
    // The name must stay equal to the type name given to declareVariable and to the attribute that
    // getValueClass reads.
    declareParameter ("value", "Object");
}

} // namespace qel
