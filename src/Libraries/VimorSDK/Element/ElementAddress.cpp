// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/ElementAddress.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"

namespace vimor
{
// Keeps target equal to the element an address refers to: one held in an owned-pointer slot, one
// pointed at directly, or the content of a file. The setters and childChanged lead to
// updateTarget, which resolves by location. The slot named by elementPointer is watched through
// watchedPointer, so objectChanged and objectDeleted move target when its element is replaced or
// the slot goes away. An external Document joins the same watch, because elementPointer is pointed
// at its content slot. The generated class at the end adds the variables whose types depend on the
// element parameter.
void ElementReferenceLocation::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("internalIndirect", internalIndirect);
    cls.addValue ("internalDirect", internalDirect);
    cls.addValue ("external", external);
}

//==============================================================================
void ElementAddress::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("animatable", "False");
}

// The other members are left to ElementAddressClass, since their type strings name the parameter
// element, which this base class does not have.
void ElementAddress::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementAddress::location, "ElementReferenceLocation", "location");
    c.variable (&ElementAddress::elementPointer, "WeakPointer(ObjectOwnedPointer)", "elementPointer");
}

ElementAddress::ElementAddress()
{
    qel::parentDeclaredMembers (*this);
}

ElementAddress::~ElementAddress()
{
    // The address is a View attached to the watched slot, which may outlive it; detaching stops
    // that slot from notifying a destroyed object.
    detachFromAll();
}

// Unlike the two internal setters this leaves both pointers alone. For a Document,
// updateExternalTarget then moves elementPointer to the content slot.
void ElementAddress::setExternalFile (File* externalFile)
{
    file.setFile (externalFile);
    location.setValue (ElementReferenceLocation::external);
    updateTarget();
}

void ElementAddress::setDirectTarget (Element* element)
{
    file.clear();
    elementPointer.set (nullptr, true);
    directPointer.set (element, true);
    // location changes after the pointers, so that resolving by the new kind finds directPointer
    // already in place. Clearing elementPointer first may empty target for a moment, and the
    // updateTarget call below settles the final value.
    location.setValue (ElementReferenceLocation::internalDirect);
    updateTarget();
}

// A null pointer is accepted: elementPointer then designates nothing and updateTarget ends with a
// null target.
void ElementAddress::setIndirectTarget (qel::ObjectOwnedPointer* pointer)
{
    file.clear();
    elementPointer.set (pointer, true);
    directPointer.set (nullptr, true);
    location.setValue (ElementReferenceLocation::internalIndirect);
    updateTarget();
}

Element* ElementAddress::getTarget()
{
    // target can hold any object class, so an object that is not an Element is reported as null
    // here.
    return dynamic_cast<Element*> (target.get());
}

// Common last step for slot-based addresses. A null slot, an empty slot and a slot holding
// something other than an AnnotatedElement all give a null target.
void ElementAddress::setTargetFromPointer (qel::ObjectOwnedPointer* pointer)
{
    auto* element = pointer != nullptr ? dynamic_cast<AnnotatedElement*> (pointer->get()) : nullptr;
    // An element already being destroyed may still be in its slot; it counts as absent so that
    // target does not pick it up again.
    if (element != nullptr && element->hasFlag (flagDestroying))
        element = nullptr;
    // Skipping an equal value avoids needless change notifications, as several paths can resolve
    // the same slot in a row.
    if (target.getStoredTarget() != element)
        target.set (element, true);
}

void ElementAddress::updateTarget()
{
    switch (location.getValue())
    {
        case ElementReferenceLocation::internalIndirect:
            // The watched pointer is the designated one unless elementPointer moved since.
            if (watchedPointer != nullptr && elementPointer.getStoredTarget() == watchedPointer)
                setTargetFromPointer (watchedPointer);
            else
                setTargetFromPointer (qel::dynamicCast<qel::ObjectOwnedPointer> (elementPointer.get()));
            break;
        case ElementReferenceLocation::internalDirect:
            if (target.getStoredTarget() != directPointer.get())
                target.set (directPointer.get(), true);
            break;
        case ElementReferenceLocation::external:
            updateExternalTarget();
            break;
        default:
            break;
    }
}

void ElementAddress::updateExternalTarget()
{
    auto* found = file.resolveFile (true).get();
    if (auto* document = dynamic_cast<Document*> (found))
    {
        // The document's content slot is watched like any internal slot; pointing at it is the
        // engine's own bookkeeping, mirrored but not undoable.
        qel::VolatileTransactionBuilder transaction (*this);
        // When elementPointer is already at the content slot, setting it again would bring no move
        // to react to, so target is refreshed directly. Otherwise the move goes through
        // childChanged to watchDesignatedPointer, which starts the watch.
        if (elementPointer.getStoredTarget() == &document->content)
            setTargetFromPointer (&document->content);
        else
            elementPointer.set (&document->content, true);
    }
    else if (auto* dataFile = dynamic_cast<DataFile*> (found))
    {
        // A DataFile has no slot to watch, so target takes its content directly. A file outside
        // any data root directory gives a null target.
        auto* content = findDataRootDirectory (dataFile) != nullptr ? getFileContent (dataFile, false) : nullptr;
        if (target.getStoredTarget() != content)
            target.set (content, true);
    }
}

// Keeps one rule: the address watches the slot elementPointer designates, and watchedPointer names
// it. Moving from slot A to slot B detaches from A, records B, then attaches to B.
void ElementAddress::watchDesignatedPointer()
{
    auto* designated = dynamic_cast<qel::ObjectOwnedPointer*> (elementPointer.get());
    if (designated == watchedPointer)
        return;
    if (watchedPointer != nullptr)
        detachFrom (watchedPointer);
    // Must be recorded before attachTo, because objectChanged ignores notifications from a slot
    // that is not watchedPointer.
    watchedPointer = designated;
    if (watchedPointer != nullptr)
        attachTo (watchedPointer, true);
    else if (location.getValue() != ElementReferenceLocation::internalDirect)
        setTargetFromPointer (nullptr);
}

void ElementAddress::objectChanged (qel::Object* viewed, qel::Object* changed)
{
    // The test changed == viewed lets through a change of the slot itself and drops changes
    // reported from inside the element it holds.
    if (viewed == watchedPointer && changed == viewed && ! hasFlag (flagDestroying) && location.getValue() != ElementReferenceLocation::internalDirect)
        setTargetFromPointer (watchedPointer);
}

void ElementAddress::objectDeleted (qel::Object* object)
{
    if (object == watchedPointer)
    {
        // Forgotten before target is touched, so that code reacting to the new target cannot reach
        // the dying slot through watchedPointer.
        watchedPointer = nullptr;
        if (! hasFlag (flagDestroying) && location.getValue() != ElementReferenceLocation::internalDirect)
            setTargetFromPointer (nullptr);
    }
    qel::View::objectDeleted (object);
}

void ElementAddress::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    // Handled even under flagVisited, since the watch has to match elementPointer. Changes of
    // target match no branch, so setting it does not start another resolution.
    if (child == &elementPointer)
        watchDesignatedPointer();
    else if (child == &file && origin == &file.file)
    {
        // The file user is updated on the data service thread only, while target is resolved on
        // whichever thread brought the change.
        if (isDataServiceThread())
            file.updateFileUser();
        if (! hasFlag (flagVisited))
            updateTarget();
    }
    else if ((child == &location || child == &directPointer) && ! hasFlag (flagVisited))
        updateTarget();
}

void ElementAddress::initializeVariables()
{
    if (location.getValue() == ElementReferenceLocation::external && isDataServiceThread())
        file.updateFileUser();
    qel::Object::initializeVariables();
    // The watch comes first because updateTarget compares elementPointer with watchedPointer.
    watchDesignatedPointer();
    updateTarget();
}

bool ElementAddress::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &target)
        return false;
    if (variable == &elementPointer || variable == &file)
    {
        // Declared before the answer is known, so the result is tied to location even when it is
        // false.
        declarator.declareDependency (const_cast<ElementReferenceLocation*> (&location));
        // For example, with location external, file passes on to the base check while
        // elementPointer is refused.
        const auto needed = variable == &elementPointer ? ElementReferenceLocation::internalIndirect : ElementReferenceLocation::external;
        return location.getValue() == needed && qel::Object::isVariableEditable (variable, declarator);
    }
    return qel::Object::isVariableEditable (variable, declarator);
}

void ElementAddress::saveVariable (qel::ObjectExporter& exporter, int index) const
{
    if (exporter.hasFlag (qel::ObjectExporter::skipDefaults))
    {
        const auto* variable = getVariable (index);
        const auto kind = location.getValue();
        // An internalDirect address thus omits elementPointer and file. For an external Document,
        // elementPointer is omitted too, as updateExternalTarget derives it again from file.
        if ((variable == &elementPointer && kind != ElementReferenceLocation::internalIndirect) || (variable == &file && kind != ElementReferenceLocation::external) || (variable == &directPointer && kind != ElementReferenceLocation::internalDirect))
            return;
    }
    qel::Object::saveVariable (exporter, index);
}

bool ElementAddress::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // The importer stands at the variable's stored State.
    auto* stored = importer.getCurrentState();
    if (name == "location" && stored != nullptr && stored->getType() == qel::State::Type::stringType && stored->getString() == "internal")
    {
        // "internal" is not among the names addValues registers, so the value is set here and the
        // base loader is skipped.
        location.setValue (ElementReferenceLocation::internalIndirect);
        return true;
    }
    // A stored pointer of three entries ending in "value" gets "content" as its last entry. The
    // stored State is edited in place and the base loader below then reads the result.
    if (name == "elementPointer" && stored != nullptr && stored->getType() == qel::State::Type::variablesType && stored->getNumVariables() == 3)
    {
        auto* third = stored->getVariablePointer (2);
        if (third != nullptr && third->getType() == qel::State::Type::stringType && third->getString() == "value")
            stored->setVariableValue (2, std::make_shared<qel::State> ("content"));
    }
    if (name == "file" && stored != nullptr && stored->getType() == qel::State::Type::variablesType)
        for (int i = 0; i < stored->getNumVariables(); ++i)
            if (auto* entry = stored->getVariablePointer (i); stored->getVariableName (i) == "path" && entry != nullptr && entry->getType() == qel::State::Type::stringType)
                if (const auto converted = convertLegacyElementAddressPath (entry->getString()); converted != entry->getString())
                    stored->setVariableValue (i, std::make_shared<qel::State> (converted));
    return qel::Object::loadVariable (importer, name);
}

namespace
{
/** The shared element (the tool layer's SharedElement) that holds slot: its owner, else its nearest
    ancestor of that class; null when none. */
qel::Object* findSharedElementHolding (const qel::Object* slot)
{
    // Looked up by name, so this code needs no link to the tool layer; when no such class is
    // registered, no shared element is found.
    auto* sharedClass = slot != nullptr ? qel::findClassByName ("SharedElement") : nullptr;
    if (sharedClass == nullptr)
        return nullptr;
    for (auto* object = slot->getParent(); object != nullptr; object = object->getParent())
        if (object->getClass() != nullptr && object->getClass()->inheritsFrom (sharedClass))
            return object;
    return nullptr;
}
} // namespace

juce::String ElementAddress::toString() const
{
    if (location.getValue() == ElementReferenceLocation::external)
        return file.getFileName();
    if (computingText)
        return "CYCLE ERROR";
    // An address into a shared element is named after it; its name may name this address again.
    auto* named = findSharedElementHolding (qel::dynamicCast<qel::ObjectOwnedPointer> (const_cast<qel::ObjectWeakPointer&> (elementPointer).get()));
    if (named == nullptr)
        named = const_cast<qel::ObjectWeakPointer&> (target).get();
    if (named == nullptr)
        return "<detached>";
    // Guards the one call that can come back here: if the shared element's name asks for this
    // address, the inner call returns "CYCLE ERROR" instead of recursing without end. The flag is
    // mutable because toString is const.
    computingText = true;
    auto text = named->getFriendlyName();
    computingText = false;
    return text;
}

// The steps build on each other, so their order matters. "Standard Pack/Bank/Line
// Renderer/Wireframe.3dr" first becomes "Standard Pack/Modules/3D/Renderer/Line/Wireframe.3dr",
// then "Standard Pack/Modules/Renderer/Line/Wireframe.3dr". A path already in that last form
// matches no step and comes back unchanged.
juce::String convertLegacyElementAddressPath (const juce::String& path)
{
    auto converted = path;
    if (converted == "Standard Pack/Bank/Point Renderer/Simple Points.3dr" || converted == "Standard Pack/Presets/3D/Renderer/Point/Simple Points.3dr")
        converted = "Standard Pack/Modules/3D/Renderer/Point/Simple Points.3dr";
    if (converted == "Standard Pack/Bank/Surface Renderer/Diffuse.3dr" || converted == "Standard Pack/Presets/3D/Renderer/Surface/Diffuse.3dr")
        converted = "Standard Pack/Modules/3D/Renderer/Surface/Diffuse.3dr";
    if (converted == "Standard Pack/Bank/Line Renderer/Wireframe.3dr")
        converted = "Standard Pack/Modules/3D/Renderer/Line/Wireframe.3dr";
    // Must stay last: it also moves the results of the tests above, along with any other path
    // stored under this folder.
    if (converted.startsWith ("Standard Pack/Modules/3D/Renderer/"))
        converted = converted.replace ("Standard Pack/Modules/3D/Renderer/", "Standard Pack/Modules/Renderer/");
    return converted;
}

//==============================================================================
class ElementAddressClassGenerator::ElementAddressClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return findClassByName ("ElementAddress"); }
    // Every ElementAddress(X) shares this one C++ type; X affects just the declared variable
    // types.
    qel::Object* createInstance() const override { return new ElementAddress(); }

    void declareVariables (qel::ExecutionContext& context) override
    {
        // getVariable finds accessors by index, so entries left from an earlier declaration would
        // shift the new ones.
        accessors.clear();
        qel::DeclarationContext c (*this, context, &accessors);
        c.variable (&ElementAddress::directPointer, "WeakPointer(element)", "directPointer");
        c.variable (&ElementAddress::file, "FileReference(element)", "file");
        c.readOnlyVariable (&ElementAddress::target, "WeakPointer(element)", "target");
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        return getVariableThroughAccessors (object, index, accessors);
    }

private:
    std::vector<qel::VariableAccessor> accessors;
};

qel::TemplateGeneratedClass* ElementAddressClassGenerator::createGeneratedClass()
{
    return new ElementAddressClass();
}

void ElementAddressClassGenerator::declareParameters (qel::ExecutionContext&)
{
    // The name must match the "element" used in the type strings of
    // ElementAddressClass::declareVariables.
    declareParameter ("element", "Object");
}

} // namespace vimor
