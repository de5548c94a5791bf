// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/QelLibrary.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/StateMapHost.h"
#include "Libraries/Framework/Value/QelAtomicLibrary.h"

namespace qel
{
namespace
{
/** The meta-classes of the core library: fixed base class, no C++ instances of their own here. */
class CoreClass : public Class
{
public:
    using VariableDeclarer = void (*) (Class&, ExecutionContext&);

    // Keeps the text pointer without copying it, so callers pass literals. A null text means no
    // base class, and a null declarer means no variables.
    CoreClass (const char* baseClassText, bool abstract, VariableDeclarer declarer = nullptr)
        : baseClassText (baseClassText), abstract (abstract), declarer (declarer)
    {
    }

    bool isAbstract() const override { return abstract; }
    // The base is looked up by name at each call, so no pointer to another meta-class is kept
    // here.
    Class* getBaseClass() const override { return baseClassText != nullptr ? findClassByName (baseClassText) : nullptr; }
    Object* createInstance() const override { return nullptr; }

    void declareVariables (ExecutionContext& context) override
    {
        if (declarer != nullptr)
            declarer (*this, context);
    }

private:
    const char* baseClassText;
    bool abstract;
    VariableDeclarer declarer;
};

// These two pointers do for ObjectSpace and ObjectConverter what staticMetaClass does for the
// other core classes, so the destructor can treat all five alike.
Class* objectSpaceClass = nullptr;
Class* objectConverterClass = nullptr;

void declareObjectSpaceVariables (Class& cls, ExecutionContext& context)
{
    cls.declareVariable (context, "String", "name", true, {});
}
} // namespace

//==============================================================================
QelLibrary::QelLibrary()
{
    addChildLibrary (new QelCoreLibrary());
    addChildLibrary (createQelAtomicLibrary());
}

QelLibrary::~QelLibrary()
{
    // Children are removed by the name they report, with Core last because it declares Object, the
    // base of the other core classes.
    for (const char* name : { "Network", "Standard", "Container", "Pointer", "Atomic", "Core" })
        removeChildLibrary (name);
}

juce::String QelLibrary::getName() const { return "Qel"; }

//==============================================================================
QelCoreLibrary::QelCoreLibrary()
{
    // Object comes first, as the root without a base; the four classes after it name it as theirs.
    Object::staticMetaClass = new CoreClass (nullptr, true);
    declareClass (*this, "Object", Object::staticMetaClass);
    Class::staticMetaClass = new CoreClass ("Object", true);
    declareClass (*this, "Class", Class::staticMetaClass);
    Library::staticMetaClass = new CoreClass ("Object", true);
    declareClass (*this, "Library", Library::staticMetaClass);
    objectSpaceClass = new CoreClass ("Object", false, declareObjectSpaceVariables);
    declareClass (*this, "ObjectSpace", objectSpaceClass);
    objectConverterClass = new CoreClass ("Object", true);
    declareClass (*this, "ObjectConverter", objectConverterClass);
}

QelCoreLibrary::~QelCoreLibrary()
{
    // Goes through the slots in the reverse of the constructor's order, so Object is removed after
    // the classes based on it.
    for (auto** slot : { &objectConverterClass, &objectSpaceClass, &Library::staticMetaClass, &Class::staticMetaClass, &Object::staticMetaClass })
    {
        // The slot is emptied before the class is removed, so classOf answers null from then on
        // and isKindOf can fall back to the C++ type.
        auto* cls = *slot;
        *slot = nullptr;
        removeClass (cls);
    }
}

juce::String QelCoreLibrary::getName() const { return "Core"; }

} // namespace qel
