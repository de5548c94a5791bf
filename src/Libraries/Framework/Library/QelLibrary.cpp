// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Library/QelLibrary.h"

#include "Libraries/Framework/Container/QelContainerLibrary.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/StateMapHost.h"
#include "Libraries/Framework/Pointer/QelPointerLibrary.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Library/QelStandardLibrary.h"
#include "Libraries/Framework/Network/QelNetworkLibrary.h"
#include "Libraries/Framework/Value/QelAtomicLibrary.h"

namespace qel
{
namespace
{
/** The meta-classes of the core library: a fixed base class and, for object spaces, a factory. */
class CoreClass : public Class
{
public:
    using VariableDeclarer = void (*) (Class&, ExecutionContext&);
    using Factory = Object* (*) ();

    // The base class text is kept as a pointer, not copied, so it must outlive the meta-class; the
    // callers here pass string literals. A null text means no base class, as for Object.
    CoreClass (const char* baseClassText, bool abstract, VariableDeclarer declarer = nullptr, Factory factory = nullptr)
        : baseClassText (baseClassText), abstract (abstract), declarer (declarer), factory (factory)
    {
    }

    bool isAbstract() const override { return abstract; }
    // Looked up by name on each call instead of being stored, so the base must be declared under
    // this name by the time it is asked for. Object's null text ends the chain.
    Class* getBaseClass() const override { return baseClassText != nullptr ? findClassByName (baseClassText) : nullptr; }
    Object* createInstance() const override { return factory != nullptr ? factory() : nullptr; }

    Object* getVariable (Object* object, int index) const override
    {
        // The one core class with a variable is ObjectSpace: variable 0 is the space's name.
        if (declarer != nullptr && index == 0)
            return object->getVariableByName ("name");
        // Index 1 of an ObjectSpace, or index 0 of a class without a declarer, goes on to the base
        // class with its number unchanged.
        return getVariableFromBase (object, index);
    }

    void declareVariables (ExecutionContext& context) override
    {
        // The same pointer guards getVariable, so the variable declared here at index 0 is the one
        // found there.
        if (declarer != nullptr)
            declarer (*this, context);
    }

private:
    const char* baseClassText;
    bool abstract;
    VariableDeclarer declarer;
    Factory factory;
};

// Kept so that the destructor of QelCoreLibrary can clear and remove these two classes through
// their slots, like the static meta-class pointers.
Class* objectSpaceClass = nullptr;
Class* objectConverterClass = nullptr;

void declareObjectSpaceVariables (Class& cls, ExecutionContext& context)
{
    cls.declareVariable (context, "String", "name", true, {});
}

Object* createObjectSpace()
{
    return new ObjectSpace();
}
} // namespace

//==============================================================================
QelLibrary::QelLibrary()
{
    // The core library comes first because it declares "Object", which classes of later libraries
    // name as their base.
    addChildLibrary (new QelCoreLibrary());
    addChildLibrary (createQelAtomicLibrary());
    addChildLibrary (createQelPointerLibrary());
    addChildLibrary (createQelContainerLibrary());
    addChildLibrary (createQelStandardLibrary());
    addChildLibrary (createQelNetworkLibrary());
}

QelLibrary::~QelLibrary()
{
    // Removal goes by name, so these texts must match what each child's getName returns. "Core"
    // goes last because the others' classes build on "Object".
    for (const char* name : { "Network", "Standard", "Container", "Pointer", "Atomic", "Core" })
        removeChildLibrary (name);
}

juce::String QelLibrary::getName() const { return "Qel"; }

TopLevelLibrary& initializeClassSystem()
{
    // Called for its effect: the registry exists before the top-level library is asked for.
    ClassRegistry::getInstance();
    auto& top = getTopLevelLibrary();
    if (top.findChildLibrary ("Qel") == nullptr)
        top.addChildLibrary (new QelLibrary());
    return top;
}

//==============================================================================
QelCoreLibrary::QelCoreLibrary()
{
    // Object is declared before the classes that name it as their base. Each meta-class is stored
    // in its static slot and registered in a separate step, and the destructor undoes both.
    Object::staticMetaClass = new CoreClass (nullptr, true);
    declareClass (*this, "Object", Object::staticMetaClass);
    Class::staticMetaClass = new CoreClass ("Object", true);
    declareClass (*this, "Class", Class::staticMetaClass);
    Library::staticMetaClass = new CoreClass ("Object", true);
    declareClass (*this, "Library", Library::staticMetaClass);
    // The one core class that is not abstract, hence the one with a factory; createInstance
    // returns null for the others.
    objectSpaceClass = new CoreClass ("Object", false, declareObjectSpaceVariables, createObjectSpace);
    declareClass (*this, "ObjectSpace", objectSpaceClass);
    objectConverterClass = new CoreClass ("Object", true);
    ObjectConverter::staticMetaClass = objectConverterClass;
    declareClass (*this, "ObjectConverter", objectConverterClass);
    declareClassGenerator (*this, "Converter", new ConverterClassGenerator());
    declareClassGenerator (*this, "OwnedPointerConverter", new OwnedPointerConverterClassGenerator());
    ClassRegistry::getInstance().addAutoDeclaredSingletons (&ObjectConverters::getInstance());
}

QelCoreLibrary::~QelCoreLibrary()
{
    // Asks for the converters without creating them, so that tearing down does not bring the
    // singleton to life.
    if (auto* converters = ObjectConverters::getInstanceIfCreated())
        ClassRegistry::getInstance().removeAutoDeclaredSingletons (converters);
    removeClassGenerator ("OwnedPointerConverter");
    removeClassGenerator ("Converter");
    // This pointer holds the same class as objectConverterClass. The loop below clears just the
    // latter, so without this line ObjectConverter would keep pointing at a removed class.
    ObjectConverter::staticMetaClass = nullptr;
    // The slots are listed in reverse order of construction, with Object last. Their addresses are
    // taken so that the loop can clear the pointers themselves.
    for (auto** slot : { &objectConverterClass, &objectSpaceClass, &Library::staticMetaClass, &Class::staticMetaClass, &Object::staticMetaClass })
    {
        // The pointer is saved and its slot cleared before removal, so code running during
        // removeClass does not find the class through the slot.
        auto* cls = *slot;
        *slot = nullptr;
        removeClass (cls);
    }
}

juce::String QelCoreLibrary::getName() const { return "Core"; }

} // namespace qel
