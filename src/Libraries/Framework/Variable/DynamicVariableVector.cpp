// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Variable/DynamicVariableVector.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
namespace
{
/** The entry in its current form, or null when it is current already: an element without class
    whose "value" is an owned pointer becomes a DynamicVariable of the pointee's class holding the
    pointee's value. */
std::shared_ptr<State> upgradeElement (const State& element)
{
    // An entry that already names a class, or that is not a list of variables, is in the current
    // form and stays untouched. This is what keeps a list from being upgraded a second time.
    if (element.getClassExpression() != nullptr || element.getType() != State::Type::variablesType)
        return nullptr;
    const int valueIndex = element.getVariableIndex ("value");
    if (valueIndex < 0)
        return nullptr;
    auto& holder = element.getVariable (valueIndex);
    if (holder->getType() != State::Type::ownedPointerType || holder->getOwnedPointer() == nullptr)
        return nullptr;
    auto* valueClass = holder->getOwnedPointer()->getClassExpression();
    if (valueClass == nullptr)
        return nullptr;

    // The pointee is copied because it moves from behind the pointer into the element itself. The
    // copy gets uid 0, so it does not repeat the uid that the pointee in the unchanged input still
    // carries.
    auto pointee = std::make_shared<State> (*holder->getOwnedPointer());
    pointee->setUid (0);
    auto upgraded = std::make_shared<State> (element);
    // The element had no class, so the pointee's class supplies it: a "value" pointing to a Real
    // gives DynamicVariable(Real), with the Real's State now directly at the same index.
    upgraded->setClassExpression (ClassRegistry::getInstance().internTemplate ("DynamicVariable", valueClass));
    upgraded->setVariableValue (valueIndex, pointee);
    return upgraded;
}

/** The list with its entries of the earlier form upgraded; null when none needed it. */
std::shared_ptr<State> upgradeList (const State& list)
{
    // Stays null until the first entry needs upgrading, and only then is the list copied. With
    // three entries of which only the second is of the earlier form, one copy is made and only
    // index 1 is replaced in it.
    std::shared_ptr<State> result;
    for (int i = 0; i < list.getNumVariables(); ++i)
    {
        auto& entry = list.getVariable (i);
        const bool pointed = entry->getType() == State::Type::ownedPointerType;
        // An entry is either the element itself or an owned pointer to it. A null pointer has
        // nothing to upgrade and is skipped.
        const auto* element = pointed ? entry->getOwnedPointer().get() : entry.get();
        if (element == nullptr)
            continue;
        auto upgraded = upgradeElement (*element);
        if (upgraded == nullptr)
            continue;
        if (result == nullptr)
            result = std::make_shared<State> (list);
        // The entry keeps its kind: a pointer entry is replaced by a copy of the pointer that
        // holds the upgraded element, so the State passed in is not modified.
        if (pointed)
        {
            auto pointer = std::make_shared<State> (*entry);
            pointer->setOwnedPointer (upgraded);
            result->setVariableValue (i, pointer);
        }
        else
        {
            result->setVariableValue (i, upgraded);
        }
    }
    return result;
}
} // namespace

// Compares the exact text. For "gain", "bias", "gain" it returns 0 for "gain", whereas
// UpdateDynamicVariableDeclarator keeps the later of two such variables when their value classes
// agree.
int DynamicVariableVector::indexOfFriendlyName (const juce::String& name) const
{
    for (int i = 0; i < size(); ++i)
        if (get (i)->friendlyName.getValue() == name)
            return i;
    return -1;
}

bool DynamicVariableVector::load (ObjectImporter& importer)
{
    // Variables are declared by the owner: an empty State says nothing about them.
    if (importer.getCurrentKind() == State::Type::voidType && size() > 0)
        return true;

    auto* current = importer.getCurrentState();
    auto upgraded = current != nullptr ? upgradeList (*current) : nullptr;
    if (upgraded == nullptr)
        return ObjectOwnedVector::load (importer);

    // The upgraded list stands in for the current State only while the base class reads it. The
    // result is held in a local so that the State is popped whether or not loading succeeded.
    importer.pushState (upgraded);
    const bool result = ObjectOwnedVector::load (importer);
    importer.popState();
    return result;
}

//==============================================================================
UpdateDynamicVariableDeclarator::UpdateDynamicVariableDeclarator (const DynamicVariableVector& vector)
{
    for (int i = 0; i < vector.size(); ++i)
        if (auto* variable = vector.get (i))
            existing[{ variable->getValueClass(), variable->friendlyName.getValue() }] = variable;
}

UpdateDynamicVariableDeclarator::~UpdateDynamicVariableDeclarator()
{
    // A made variable that has neither a reference nor a parent was taken over by nobody. Re-used
    // variables are not in this list, so they are not destroyed here.
    for (auto* variable : made)
        if (variable->getReferenceCounter() == 0 && variable->getParent() == nullptr)
            variable->destroy();
}

void UpdateDynamicVariableDeclarator::declare (const juce::String& name, const Object& source, const Object* defaultObject,
                                               const std::vector<Parameter>& parameters)
{
    auto* sourceClass = source.getClass();
    // The declaration is dropped after the error, so an existing variable of this name does not
    // reach the declared list and updateDynamicVariables removes it.
    if (sourceClass == nullptr)
    {
        getExecutionContext()->error ("Could not declare dynamic variable " + name.quoted() + ": its value has no class");
        return;
    }

    Class* variableClass = nullptr;
    Class* valueClass = nullptr;
    // A source class can have a companion class that replaces the generated DynamicVariable(X).
    // The value class is then read from the companion's default object, since it may differ from
    // the source's class and has to equal what getValueClass gave when the existing variables were
    // recorded.
    if (auto* companion = sourceClass->findCompanionClass ("DynamicVariable"))
    {
        variableClass = companion;
        auto* prototype = dynamicCast<DynamicVariable> (companion->getDefaultObject());
        valueClass = prototype != nullptr ? prototype->getValueClass() : nullptr;
    }
    else
    {
        auto& registry = ClassRegistry::getInstance();
        variableClass = registry.resolveClassExpression (registry.internTemplate ("DynamicVariable", sourceClass));
        valueClass = sourceClass;
    }

    DynamicVariable* variable = nullptr;
    // Both value class and name must match. A "gain" that was a Real and is now declared with
    // another value class is made anew, and its old value is not carried over.
    if (auto found = existing.find ({ valueClass, name }); found != existing.end())
    {
        variable = found->second;
        // Declared twice in one update, the second declaration makes a variable of its own.
        existing.erase (found);
        variable->assignValue (source, defaultObject);
    }
    else
    {
        auto* made = variableClass != nullptr ? dynamicCast<DynamicVariable> (variableClass->createObject (nullptr)) : nullptr;
        if (made == nullptr)
        {
            getExecutionContext()->error ("Could not create dynamic variable " + name.quoted() + " of class " + sourceClass->getName());
            return;
        }
        // Recorded as soon as it exists, so the destructor can destroy it if it is never handed
        // over.
        this->made.push_back (made);
        variable = made;
        variable->friendlyName.setValue (name, true);
        variable->initializeValue (source, defaultObject);
    }

    for (auto& [parameterName, state] : parameters)
        variable->parameters.set (new StringObject (parameterName), new StateObject (state), false);
    if (! parameters.empty())
        variable->parameters.changed();

    declared.push_back (variable);
}

void updateDynamicVariables (DynamicVariableVector& vector)
{
    // The declarator records the current variables before the declaration runs, and must live
    // until after the assignment because its destructor destroys what was not handed over. Going
    // from "gain", "bias" to "gain", "tint" gives the old gain and a new tint. When the vector
    // already has the declared elements it is not assigned at all.
    UpdateDynamicVariableDeclarator declarator (vector);
    vector.declareDynamicVariables (declarator);
    if (! vector.hasElements (declarator.getDeclared()))
        vector.assign (declarator.getDeclared(), true);
}

//==============================================================================
void declareDynamicVariableClasses (Library& library)
{
    // The order matters: the vector's base "OwnedVector(DynamicVariable)" refers to the class
    // declared first.
    declareClass<DynamicVariable> (library, "DynamicVariable", "Object", { .isAbstract = true });
    Library::declareClassGenerator (library, "DynamicVariable", new DynamicVariableClassGenerator());
    declareClass<DynamicVariableVector> (library, "DynamicVariableVector", "OwnedVector(DynamicVariable)", { .isAbstract = true });
}

void removeDynamicVariableClasses (Library& library)
{
    // The vector class goes first because its base refers to DynamicVariable.
    library.removeClass (DynamicVariableVector::staticMetaClass);
    library.removeClassGenerator ("DynamicVariable");
    library.removeClass (DynamicVariable::staticMetaClass);
}

} // namespace qel
