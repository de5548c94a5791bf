// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Container/QelContainerLibrary.h"

#include "Libraries/Framework/Container/ObjectMap.h"
#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Container/StringVector.h"
#include "Libraries/Framework/Object/StateMapHost.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
// Registers the container classes with the object system, together with the generators that make
// their typed versions, and takes them out again. Each generator creates a new generated
// meta-class, whose constructor passes on the base class name and the friendly-name pattern, and
// declares the parameters its expressions may carry. The library's constructor fills one
// file-level pointer per generator as it goes, the static getters read those pointers and the
// static meta-class pointers, and the destructor clears the generator pointers. This state belongs
// to the process and not to a library object, so constructing a second library would overwrite the
// generator pointers of the first.
class OwnedVectorClassGenerator::ObjectOwnedVectorClass : public FixedBaseGeneratedClass<ObjectOwnedVector>
{
public:
    ObjectOwnedVectorClass()
        : FixedBaseGeneratedClass ("ObjectOwnedVector", "List of %1s", "ObjectOwnedVector") {}
};

class MapClassGenerator::ObjectMapClass : public FixedBaseGeneratedClass<ObjectMap>
{
public:
    ObjectMapClass()
        : FixedBaseGeneratedClass ("ObjectMap", "List of %2s per %1", "ObjectMap") {}
};

class SelectionClassGenerator::ObjectSelectionClass : public FixedBaseGeneratedClass<ObjectSelection>
{
public:
    ObjectSelectionClass()
        : FixedBaseGeneratedClass ("ObjectSelection", "Selection of %1s", "ObjectSelection") {}
};

// Unlike the other generated classes here, this one adds a variable of its own, so
// declareVariables and getVariable must agree on its position.
class OptionClassGenerator::ObjectOptionClass : public FixedBaseGeneratedClass<ObjectOption>
{
public:
    ObjectOptionClass()
        : FixedBaseGeneratedClass ("ObjectOption", "%1 (Optional)", "ObjectOption") {}

    /** The held value, named by the template parameter: its class resolves to the argument. */
    void declareVariables (ExecutionContext& context) override
    {
        // The second "value" is the parameter name that OptionClassGenerator::declareParameters
        // declares; if only one of the two is renamed, the variable's class no longer resolves to
        // the argument.
        declareVariable (context, "value", "value", false, StateMapHost());
    }

    /** The base class's variables (enabled), then the option's held value. */
    Object* getVariable (Object* object, int index) const override
    {
        // Indices below first belong to the base class. With the inherited enabled as the only
        // base variable, index 0 goes to the base, 1 gives the held value and 2 gives null.
        const int first = getFirstOwnVariable();
        if (index < first)
            return getVariableFromBase (object, index);
        // The cast is unchecked: object must be an ObjectOption.
        return index == first ? static_cast<ObjectOption*> (object)->getValue() : nullptr;
    }
};

TemplateGeneratedClass* OwnedVectorClassGenerator::createGeneratedClass()
{
    return new ObjectOwnedVectorClass();
}
void OwnedVectorClassGenerator::declareParameters (ExecutionContext&)
{
    declareParameter ("target", "Object");
}
TemplateGeneratedClass* MapClassGenerator::createGeneratedClass()
{
    return new ObjectMapClass();
}
void MapClassGenerator::declareParameters (ExecutionContext&)
{
    // Expressions refer to these names, as NamedObjectMap's base "Map({key=String,value=Object})"
    // does in the constructor below, so a rename here must be made there too.
    declareParameter ("key", "Object");
    declareParameter ("value", "Object");
}
TemplateGeneratedClass* SelectionClassGenerator::createGeneratedClass()
{
    return new ObjectSelectionClass();
}
void SelectionClassGenerator::declareParameters (ExecutionContext&)
{
    declareParameter ("target", "Object");
}
TemplateGeneratedClass* OptionClassGenerator::createGeneratedClass()
{
    return new ObjectOptionClass();
}
void OptionClassGenerator::declareParameters (ExecutionContext&)
{
    declareParameter ("value", "Object");
}

//==============================================================================
namespace
{
// Null until the library's constructor has run and again after its destructor; the getters hand
// them out as they are, without a lock.
OwnedVectorClassGenerator* ownedVectorGenerator = nullptr;
MapClassGenerator* mapGenerator = nullptr;
SelectionClassGenerator* selectionGenerator = nullptr;
OptionClassGenerator* optionGenerator = nullptr;

// The slot is taken by reference, so the file-level pointer is already set when the library learns
// of the generator.
template <class Generator>
void declareContainerGenerator (Library& library, const char* name, Generator*& slot)
{
    slot = new Generator();
    Library::declareClassGenerator (library, name, slot);
}

// Takes the generator out by name first and then clears the slot, after which the getter returns
// null. The slot is only a look-up pointer and nothing is deleted through it.
template <class Generator>
void removeContainerGenerator (Library& library, const char* name, Generator*& slot)
{
    library.removeClassGenerator (name);
    slot = nullptr;
}
} // namespace

QelContainerLibrary::QelContainerLibrary()
{
    // The order matters from here on: a class names its base by text, so that base, or the
    // generator its expression uses, is declared before it.
    qel::declareClass<Container> (*this, "Container", "Object", { .isAbstract = true });
    qel::declareClass<ObjectOwnedVector> (*this, "ObjectOwnedVector", "Container");
    declareContainerGenerator (*this, "OwnedVector", ownedVectorGenerator);
    // Needs the "OwnedVector" generator from the line above, because the base is the typed class
    // "OwnedVector(String)".
    qel::declareClass<StringVector> (*this, "StringVector", "OwnedVector(String)");
    qel::declareClass<ObjectMap> (*this, "ObjectMap", "Container");
    declareContainerGenerator (*this, "Map", mapGenerator);
    qel::declareClass<NamedObjectMap> (*this, "NamedObjectMap", "Map({key=String,value=Object})");
    qel::declareClass<ObjectSelection> (*this, "ObjectSelection", "Container");
    declareContainerGenerator (*this, "Selection", selectionGenerator);
    // Options derive from Object directly, so code that looks for a Container does not meet them.
    qel::declareClass<ObjectOption> (*this, "ObjectOption", "Object");
    declareContainerGenerator (*this, "Option", optionGenerator);
    qel::declareClass<Optional> (*this, "Optional", "Object", { .isAbstract = true });
}

QelContainerLibrary::~QelContainerLibrary()
{
    // Exact mirror of the constructor: StringVector goes before the generator behind its base, and
    // Container goes last because other classes derive from it. A class added to the constructor
    // needs its removal at the mirrored place.
    removeClass (Optional::staticMetaClass);
    removeContainerGenerator (*this, "Option", optionGenerator);
    removeClass (ObjectOption::staticMetaClass);
    removeContainerGenerator (*this, "Selection", selectionGenerator);
    removeClass (ObjectSelection::staticMetaClass);
    removeClass (NamedObjectMap::staticMetaClass);
    removeContainerGenerator (*this, "Map", mapGenerator);
    removeClass (ObjectMap::staticMetaClass);
    removeClass (StringVector::staticMetaClass);
    removeContainerGenerator (*this, "OwnedVector", ownedVectorGenerator);
    removeClass (ObjectOwnedVector::staticMetaClass);
    removeClass (Container::staticMetaClass);
}

juce::String QelContainerLibrary::getName() const
{
    return "Container";
}

Class* QelContainerLibrary::getContainerClass() noexcept
{
    return Container::staticMetaClass;
}
Class* QelContainerLibrary::getObjectOwnedVectorClass() noexcept
{
    return ObjectOwnedVector::staticMetaClass;
}
Class* QelContainerLibrary::getStringVectorClass() noexcept
{
    return StringVector::staticMetaClass;
}
OwnedVectorClassGenerator* QelContainerLibrary::getOwnedVectorGenerator() noexcept
{
    return ownedVectorGenerator;
}
Class* QelContainerLibrary::getObjectMapClass() noexcept
{
    return ObjectMap::staticMetaClass;
}
MapClassGenerator* QelContainerLibrary::getMapGenerator() noexcept
{
    return mapGenerator;
}
Class* QelContainerLibrary::getNamedObjectMapClass() noexcept
{
    return NamedObjectMap::staticMetaClass;
}
Class* QelContainerLibrary::getObjectSelectionClass() noexcept
{
    return ObjectSelection::staticMetaClass;
}
SelectionClassGenerator* QelContainerLibrary::getSelectionGenerator() noexcept
{
    return selectionGenerator;
}
Class* QelContainerLibrary::getObjectOptionClass() noexcept
{
    return ObjectOption::staticMetaClass;
}
OptionClassGenerator* QelContainerLibrary::getOptionGenerator() noexcept
{
    return optionGenerator;
}
Class* QelContainerLibrary::getOptionalClass() noexcept
{
    return Optional::staticMetaClass;
}

// Construction does the registering, so the classes and generators are declared by the time this
// returns.
Library* createQelContainerLibrary()
{
    return new QelContainerLibrary();
}

} // namespace qel
