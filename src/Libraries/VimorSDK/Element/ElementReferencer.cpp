// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/ElementReferencer.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Variable/DynamicVariable.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/LocalElementObjectSpace.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"

#include <algorithm>
#include <functional>

namespace vimor
{
// The vector knows nothing of the referenced element; its parent referencer does the declaring.
// Under a parent of another type it declares nothing.
void ElementReferencerDynamicVariableVector::declareDynamicVariables (qel::DynamicVariableDeclarator& declarator)
{
    if (auto* referencer = dynamic_cast<ElementReferencer*> (getParent()))
        referencer->declareExposedValues (declarator);
}

//==============================================================================
void ElementReferencer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Reference\"");
}

// The address and the dynamic variables are left out here because the address type depends on the
// element parameter. ElementReferencerClass declares both for each generated class.
void ElementReferencer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementReferencer::shared, "Boolean", "shared", { { "advanced", "True" } });
    c.variable (&ElementReferencer::reloadInstance, "Trigger", "reloadInstance", { { "advanced", "True" } });
}

ElementReferencer::ElementReferencer()
{
    qel::parentDeclaredMembers (*this);
}

ElementReferencer::~ElementReferencer()
{
    // The document loses this graphics user first, then the copy is cleared while its local space
    // still exists, and the space goes last.
    forgetGraphicsUserRegistration();
    clearCopy();
    localSpace.reset();
}

Element* ElementReferencer::getCopy() const
{
    return copy;
}

// Hands out the address's target or the local copy and marks this referencer as busy. A second
// request before releaseReferencedElement means that the path through the references has come back
// here, so it answers null and records the cycle for checkValidity. Release only after a non-null
// result: a null one has not taken the mark.
Element* ElementReferencer::acquireReferencedElement (bool fromAddress)
{
    if (acquired)
    {
        cyclic = true;
        return nullptr;
    }
    auto* element = fromAddress ? address.getTarget() : getCopy();
    if (element != nullptr)
        acquired = true;
    return element;
}

void ElementReferencer::releaseReferencedElement()
{
    acquired = false;
}

// Walks from this referencer up through its parents, so it is true for an element that contains
// the referencer. Copying such an element would copy this reference along with it.
bool ElementReferencer::liesInside (const qel::Object& element) const
{
    for (const qel::Object* object = this; object != nullptr; object = object->getParent())
        if (object == &element)
            return true;
    return false;
}

// The search starts at the parent and returns the nearest element, not the outermost one.
Element* ElementReferencer::findOwningElement() const
{
    for (auto* object = getParent(); object != nullptr; object = object->getParent())
        if (auto* element = dynamic_cast<Element*> (object))
            return element;
    return nullptr;
}

namespace
{
// The elements being copied on this thread: a copy holding a reference to the element being
// copied would otherwise copy it again, without end.
thread_local std::vector<const Element*> elementsBeingCopied;
} // namespace

// Makes the private copy used when the reference is not shared. It works from the address's
// target, clones it and places the clone in the local space, from which getCopy's pointer is then
// read. If the target is missing, contains this referencer or is already being copied, no clone is
// made.
void ElementReferencer::instantiate()
{
    if (address.location.getValue() == ElementReferenceLocation::external)
        address.file.updateFileUser();
    auto* element = acquireReferencedElement (true);
    // The acquired mark protects only this referencer, whereas a clone contains new referencers
    // with marks of their own. The per-thread list closes that gap: if A refers to B and B to A,
    // the nested attempt to copy A finds it in the list and stops.
    const bool alreadyBeingCopied = element != nullptr && std::find (elementsBeingCopied.begin(), elementsBeingCopied.end(), element) != elementsBeingCopied.end();
    if (alreadyBeingCopied)
        cyclic = true;
    else if (element != nullptr && ! liesInside (*element))
    {
        elementsBeingCopied.push_back (element);
        if (auto* made = cloneElement (*element, nullptr))
        {
            // The space is made with the first copy and then kept; clearCopy empties it without
            // discarding it.
            if (localSpace == nullptr)
            {
                localSpace = std::make_unique<LocalElementObjectSpace>();
                localSpace->setParent (this);
            }
            // The current activation is passed along, so a copy made after
            // activateReferencedElement does not need a second activation call.
            localSpace->addElement (*made, getSpace(), activated);
            copy = localSpace->getRootElement();
        }
        // Must match the push above on the path without a clone too, or the element would count as
        // being copied for the rest of the thread's life.
        elementsBeingCopied.pop_back();
    }
    if (element != nullptr)
        releaseReferencedElement();
}

void ElementReferencer::clearCopy()
{
    // The pointer is dropped before the space is cleared, so getCopy cannot hand out an element
    // while it is being removed.
    copy = nullptr;
    if (localSpace != nullptr && localSpace->hasRootElement())
        localSpace->clear();
}

namespace
{
Document* findDocumentOf (qel::Object* object)
{
    // Starts at the object's parent, so a document passed in is not its own answer. A null object
    // gives null.
    for (auto* owner = object != nullptr ? object->getParent() : nullptr; owner != nullptr; owner = owner->getParent())
        if (auto* document = dynamic_cast<Document*> (owner))
            return document;
    return nullptr;
}
} // namespace

// Brings the registration in line with the present target. Only a shared external reference
// registers; for other references the wanted document is null, which also removes an earlier
// registration when the reference stops being shared.
void ElementReferencer::updateGraphicsUserRegistration()
{
    auto* target = address.getTarget();
    auto* document = shared.getValue() && address.location.getValue() == ElementReferenceLocation::external ? findDocumentOf (target) : nullptr;
    auto* registered = dynamic_cast<Document*> (registeredDocument.get());
    // Without this return an unchanged target would be removed and added again, and a sole user
    // would briefly bring the count to 0.
    if (document == registered)
        return;
    if (registered != nullptr)
        registered->removeGraphicsUser();
    if (document != nullptr)
    {
        // Only the first user sets the activation of the target; later ones find the state already
        // in use and leave it alone. The target cannot be null here, because the document was
        // found through it. The count must be read before addGraphicsUser.
        if (document->numGraphicsUsers == 0)
            target->setActivation (activated ? qel::ActivationState::active : qel::ActivationState::inactive);
        document->addGraphicsUser();
    }
    registeredDocument.set (document, false);
}

void ElementReferencer::forgetGraphicsUserRegistration()
{
    // The registered document is used, not the address, which may meanwhile lead to another
    // target.
    if (auto* registered = dynamic_cast<Document*> (registeredDocument.get()))
        registered->removeGraphicsUser();
    registeredDocument.set (nullptr, false);
}

bool ElementReferencer::preloadReferencedElement()
{
    // The two modes exclude each other: a shared reference registers with the target's document
    // and makes no copy, while an unshared one makes its copy first, because bindDynamicVariables
    // looks for its targets in that copy.
    if (shared.getValue())
        updateGraphicsUserRegistration();
    if (! shared.getValue())
    {
        instantiate();
        bindDynamicVariables();
    }
    preloaded = true;
    return true;
}

void ElementReferencer::unloadReferencedElement()
{
    // Both forms are undone without asking which is in use, since shared may have changed after
    // preloading; the form not in use has nothing to undo.
    forgetGraphicsUserRegistration();
    clearCopy();
    preloaded = false;
}

bool ElementReferencer::activateReferencedElement()
{
    // A shared reference switches on the target itself, an unshared one its own copy. The
    // activated flag is set even when there is no element, so that a copy made later starts in the
    // right state.
    if (auto* element = acquireReferencedElement (shared.getValue()))
    {
        element->setActivation (qel::ActivationState::active);
        releaseReferencedElement();
    }
    activated = true;
    return true;
}

void ElementReferencer::deactivateReferencedElement()
{
    // A shared element is switched off only by the last graphics user of its document; without
    // a registered document it is left alone.
    auto* registered = dynamic_cast<Document*> (registeredDocument.get());
    const bool isShared = shared.getValue();
    // A copy belongs to this referencer alone and is always switched off. For a shared target with
    // two registered users the count is 2 and nothing happens; once one has left, it is 1 and the
    // remaining user switches the target off.
    if (! isShared || (registered != nullptr && registered->numGraphicsUsers == 1))
    {
        if (auto* element = acquireReferencedElement (isShared))
        {
            element->setActivation (qel::ActivationState::inactive);
            releaseReferencedElement();
        }
    }
    activated = false;
}

void ElementReferencer::updateReferencedElement (FrameInformation& frame)
{
    // Binding waits for the frame after a change. If an active, unshared reference has no copy,
    // one frame makes it and sets dirty; the next binds the variables and then updates the copy
    // for the first time.
    if (dirty)
    {
        bindDynamicVariables();
        dirty = false;
    }
    address.updateTarget();
    // Past this line the work is on the private copy only. A shared target is not updated from
    // here, but its address and bindings have been refreshed above.
    if (! activated || shared.getValue())
        return;
    if (copy != nullptr)
    {
        copy->update (frame);
    }
    else
    {
        instantiate();
        dirty = true;
    }
}

std::int64_t ElementReferencer::computeReferencedContentVersion()
{
    // Tested before acquiring, so that a query coming back through a cycle ends with 1 and does
    // not set the cyclic mark.
    if (acquired)
        return 1;
    auto* element = acquireReferencedElement (shared.getValue());
    if (element == nullptr)
        return 1;
    // The added 1 counts the reference itself: a content version of 4 is reported as 5. The
    // version must be read before the release, so that a nested query still finds the mark.
    const auto version = element->getContentVersion() + 1;
    releaseReferencedElement();
    return version;
}

bool ElementReferencer::checkValidity (qel::SuccessStatus& result, bool checkFile)
{
    juce::ignoreUnused (checkFile);
    // Stores the message and returns false, so each failing case can report and leave in one
    // statement. The first problem found is the only one reported.
    auto fail = [&result] (const juce::String& message) {
        result.setError (message);
        return false;
    };
    switch (address.location.getValue())
    {
        case ElementReferenceLocation::external:
            if (address.file.path.getValue().isEmpty())
                return fail ("No selected file");
            if (checkFile && address.file.resolveFile (true).get() == nullptr)
                return fail ("Could not find file " + address.file.path.getValue());
            break;
        case ElementReferenceLocation::internalIndirect:
            if (address.elementPointer.isNull())
                return fail ("Unspecified reference");
            // The pointer's targets are demanded only once the owning element is active. Before
            // that, a reference that is specified but not yet resolved counts as valid.
            if (auto* owner = findOwningElement(); owner != nullptr && owner->isActive())
            {
                if (address.elementPointer.get() == nullptr)
                    return fail ("Could not find target element");
                if (address.target.get() == nullptr)
                    return fail ("Could not find reference target");
            }
            break;
        case ElementReferenceLocation::internalDirect:
            if (address.directPointer.get() == nullptr)
                return fail ("No direct pointer!");
            if (address.target.get() == nullptr)
                return fail ("Direct pointer not propagated!");
            // The same condition makes instantiate refuse to copy; here it becomes a message. The
            // target has just been checked for null, so dereferencing it is allowed.
            if (liesInside (*address.target.get()))
                return fail ("Cannot reference an ancestor of this");
            break;
        default:
            break;
    }
    // The mark was set earlier by acquireReferencedElement or instantiate. Reporting clears it, so
    // a later check fails again only if the cycle has been met again in between.
    if (cyclic)
    {
        cyclic = false;
        return fail ("Cyclic reference dependencies");
    }
    return true;
}

qel::Object* ElementReferencer::findIntensityDynamicVariable() const
{
    // Both type and name must fit: a percentage called "intensity" or "opacity", in exactly that
    // spelling. The first match wins, and the result is the inner value object, not the dynamic
    // variable around it.
    for (int i = 0; i < dynamicVariables.size(); ++i)
        if (auto* variable = dynamicVariables.getElement (i))
            if (auto* value = variable->findVariable ("value"); dynamic_cast<qel::Percentage*> (value) != nullptr)
                if (const auto name = variable->getFriendlyName(); name == "intensity" || name == "opacity")
                    return value;
    return nullptr;
}

qel::Object* ElementReferencer::findCueTransportDynamicVariable() const
{
    if (dynamicVariables.size() == 0)
        return nullptr;
    // The tool layer's cue transport, or one of its kinds.
    auto* transportClass = qel::findClassByName ("CueTransport");
    if (transportClass == nullptr)
        return nullptr;
    // Chosen by class alone, whatever the variable's name, so the first transport in the vector
    // wins. A variable without a value or class is passed over.
    for (int i = 0; i < dynamicVariables.size(); ++i)
        if (auto* variable = dynamicVariables.getElement (i))
            if (auto* value = variable->findVariable ("value"); value != nullptr && value->getClass() != nullptr && value->getClass()->inheritsFrom (transportClass))
                return value;
    return nullptr;
}

namespace referencerExposure
{
/** The item vector of a bank tool (the tool layer's Bank): its first owned-vector variable; null
    for other objects. */
qel::ObjectOwnedVector* findBankItems (qel::Object& object)
{
    // The class is looked up by name, and a missing registration makes every object count as no
    // bank. The items are then found by type, so the name of the variable holding them does not
    // matter.
    auto* bankClass = qel::findClassByName ("Bank");
    if (bankClass == nullptr || object.getClass() == nullptr || ! object.getClass()->inheritsFrom (bankClass))
        return nullptr;
    for (int i = 0; i < object.getNumVariables(); ++i)
        if (auto* items = dynamic_cast<qel::ObjectOwnedVector*> (object.getVariable (i)))
            return items;
    return nullptr;
}

/** The transport of element's main animation when that is a timeline cue; else null. */
qel::Object* findMainTimelineTransport (qel::Object& element)
{
    // Each step may be absent: the variable, the animation in it or the timeline class. Any of
    // these gives null, as does an animation of another kind.
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (element.findVariable ("mainAnimation"));
    auto* animation = pointer != nullptr ? pointer->get() : nullptr;
    auto* timelineClass = qel::findClassByName ("TimelineCue");
    if (animation == nullptr || timelineClass == nullptr || animation->getClass() == nullptr || ! animation->getClass()->inheritsFrom (timelineClass))
        return nullptr;
    return animation->findVariable ("transport");
}

/** Whether object is exposed: its expose is true and, for an element or a tool, its activation is
    not inactive. */
bool isExposed (qel::Object& object)
{
    auto* expose = dynamic_cast<qel::Boolean*> (object.findVariable ("expose"));
    if (expose == nullptr || ! expose->getValue())
        return false;
    // An object without an activation variable is judged by expose alone. An object without expose
    // is not exposed.
    auto* activation = dynamic_cast<qel::ActivationState*> (object.findVariable ("activation"));
    return activation == nullptr || activation->getValue() != qel::ActivationState::inactive;
}

/** Calls f (name, exposed object, exposed value object) for every exposed value of object and,
    for a bank, of its items, recursively, in order. */
void forEachExposedValue (qel::Object& object, const std::function<void (const juce::String&, qel::Object&, qel::Object*)>& f)
{
    // For a bank, its own expose setting is not consulted; only the items count, and a bank inside
    // a bank is opened in the same way.
    if (auto* items = findBankItems (object))
    {
        for (int i = 0; i < items->size(); ++i)
            if (auto* item = items->getElement (i))
                forEachExposedValue (*item, f);
        return;
    }
    // The friendly name handed on here is also the key by which bindDynamicVariables finds the
    // object again, so both sides must keep using the same name.
    if (auto* exposable = dynamic_cast<ExposableElementInterface*> (&object); exposable != nullptr && isExposed (object))
        if (auto* exposed = exposable->getExposedObject())
            f (object.getFriendlyName(), *exposed, exposable->getExposedValueObject());
}

/** The exposed object of the first exposed bank item named name, over element's banks in order. */
qel::Object* findExposedBankItem (AnnotatedElement& element, const juce::String& name)
{
    qel::Object* found = nullptr;
    // The walk over a bank cannot be stopped from the callback. The test on found inside it keeps
    // the first match, while the loop condition stops the search before the next tool.
    for (int t = 0; t < element.tools.size() && found == nullptr; ++t)
        if (auto* tool = element.tools.getElement (t); tool != nullptr && findBankItems (*tool) != nullptr)
            forEachExposedValue (*tool, [&found, &name] (const juce::String& itemName, qel::Object& exposed, qel::Object*) {
                if (found == nullptr && itemName == name)
                    found = &exposed;
            });
    return found;
}
} // namespace referencerExposure

void ElementReferencer::declareExposedValues (qel::DynamicVariableDeclarator& declarator)
{
    // The declarations are read from the address's target, not from the copy, so the list of
    // variables can be built before a copy exists and is the same for shared and unshared
    // references.
    auto* acquiredElement = acquireReferencedElement (true);
    if (acquiredElement == nullptr)
    {
        if (acquired)
            releaseReferencedElement();
        return;
    }
    // The transport is declared ahead of the tools' values, so it is first in the list when there
    // is one.
    if (auto* transport = referencerExposure::findMainTimelineTransport (*acquiredElement))
        declarator.declare (transport->getFriendlyName(), *transport, nullptr, {});
    if (auto* element = dynamic_cast<AnnotatedElement*> (acquiredElement))
        for (int i = 0; i < element->tools.size(); ++i)
            if (auto* tool = element->tools.getElement (i))
                referencerExposure::forEachExposedValue (*tool, [&declarator] (const juce::String& name, qel::Object& exposed, qel::Object* value) {
                    declarator.declare (name, exposed, value, {});
                });
    releaseReferencedElement();
}

void ElementReferencer::rebuildDynamicVariables()
{
    qel::updateDynamicVariables (dynamicVariables);
}

namespace
{
bool holdsElements (const qel::ObjectOwnedPointer& slot)
{
    // A slot without a target class cannot be recognised as holding elements and counts as not
    // doing so.
    auto* cls = slot.getTargetClass();
    return cls != nullptr && cls->inheritsFrom (qel::classOf<Element>());
}

ElementReferencer* findFirstReferencer (qel::Object& object)
{
    // Looks only at the object's own variables, not deeper ones, and takes the first referencer.
    for (int i = 0; i < object.getNumVariables(); ++i)
        if (auto* referencer = dynamic_cast<ElementReferencer*> (object.getVariable (i)))
            return referencer;
    return nullptr;
}
} // namespace

// Fills an element slot of the copy with a newly made reference element whose referencer is shared
// and points at the dynamic variable's own pointer. The slot is left as it was when no reference
// class fits its type or the variable's value is not an owned pointer.
void ElementReferencer::putSharedReferenceInto (qel::ObjectOwnedPointer& slot, qel::DynamicVariable& variable)
{
    // The copy shows, through a shared reference, whatever element the dynamic variable holds.
    auto* referenceClass = findReferenceElementClass (slot.getTargetClass());
    auto* held = dynamic_cast<qel::ObjectOwnedPointer*> (variable.getValue());
    if (referenceClass == nullptr || held == nullptr)
        return;
    auto* made = referenceClass->createObject (nullptr);
    auto* madeReferencer = made != nullptr ? findFirstReferencer (*made) : nullptr;
    // The object made is not owned by a slot yet, so it has to be destroyed here if it turns out
    // to contain no referencer.
    if (madeReferencer == nullptr)
    {
        qel::Object::destroyHeldObject (made);
        return;
    }
    // The reference is set up completely before it enters the slot, so the copy never holds a
    // half-configured one. Its target is the pointer object, not the element in it at this moment,
    // which lets the reference follow a later replacement.
    madeReferencer->shared.setValue (true, false);
    madeReferencer->address.setIndirectTarget (held);
    slot.set (made, true);
}

// Connects each dynamic variable by its friendly name with an object of the element in use: the
// address's target when shared, the copy otherwise. The element stays acquired during the loop and
// is released once at the end.
void ElementReferencer::bindDynamicVariables()
{
    auto* element = dynamic_cast<AnnotatedElement*> (acquireReferencedElement (shared.getValue()));
    for (int i = 0; i < dynamicVariables.size(); ++i)
    {
        auto* variable = dynamic_cast<qel::DynamicVariable*> (dynamicVariables.getElement (i));
        if (variable == nullptr)
            continue;
        if (element == nullptr)
        {
            // Without an element the variables are detached from their former targets, which may
            // belong to a copy already cleared.
            variable->setTarget (nullptr, false);
            continue;
        }
        const auto name = variable->getFriendlyName();
        qel::Object* found = nullptr;
        // The name "Transport" is reserved for the main animation's transport, so a tool with that
        // name is not searched for. For other names the element's direct tools come first and bank
        // items second, and the first match wins.
        if (name == "Transport")
            found = referencerExposure::findMainTimelineTransport (*element);
        else
        {
            for (int t = 0; t < element->tools.size() && found == nullptr; ++t)
                if (auto* tool = dynamic_cast<ExposableTool*> (element->tools.getElement (t)); tool != nullptr && tool->getFriendlyName() == name)
                    found = tool->getExposedObject();
            if (found == nullptr)
                found = referencerExposure::findExposedBankItem (*element, name);
        }
        if (found == nullptr)
            continue;
        // An element slot in a private copy gets a reference to the element held by the dynamic
        // variable. Other values, and the slots of a shared target, are connected directly through
        // setTarget.
        if (auto* slot = dynamic_cast<qel::ObjectOwnedPointer*> (found); slot != nullptr && ! shared.getValue() && holdsElements (*slot))
            putSharedReferenceInto (*slot, *variable);
        else
            variable->setTarget (found, ! shared.getValue());
    }
    if (element != nullptr)
        releaseReferencedElement();
}

juce::String ElementReferencer::toString() const
{
    // Double brackets mark a shared reference: for an address written as "Lamp" the result is
    // "[[Lamp]]" when shared and "[Lamp]" for a private copy.
    return shared.getValue() ? "[[" + address.toString() + "]]" : "[" + address.toString() + "]";
}

// Splits the reaction by thread. On the data service's thread it renews the watches and the list
// of dynamic variables; on the rendering service's thread it renews the registration, the copy and
// the bindings. Other threads only pass the change to the base class.
void ElementReferencer::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    const bool targetChanged = child == &address && origin == &address.target;
    if (isDataServiceThread() && ! hasFlag (flagDestroying))
    {
        // A reload resolves the address first, so that watchTarget below attaches to the target as
        // it is now.
        if (child == &reloadInstance)
            address.updateTarget();
        if (targetChanged || child == &reloadInstance)
            watchTarget();
        else if (invalidator.watchesNothing())
            declareInvalidatorWatches();
    }
    // A change of the vector itself means that variables came or went. The copy is still valid, so
    // only a new binding is requested for the next frame.
    if (child == &dynamicVariables && origin == &dynamicVariables)
    {
        dirty = true;
        return;
    }
    if (child != &shared && child != &reloadInstance && ! targetChanged)
        return;
    if (! isRenderingServiceThread())
        return;
    // The old copy goes first, because it came from the former target or mode. A replacement is
    // made at once only if the referencer was preloaded, and only when it is not shared.
    clearCopy();
    if (preloaded)
    {
        updateGraphicsUserRegistration();
        if (! shared.getValue())
            instantiate();
    }
    dirty = true;
}

void ElementReferencer::watchTarget()
{
    // Earlier attachments are dropped first, so that changes in a former target no longer rebuild
    // the variables of this reference.
    detachFromAll();
    auto* element = dynamic_cast<AnnotatedElement*> (address.getTarget());
    if (element == nullptr)
    {
        invalidator.forget();
        return;
    }
    attachTo (&element->tools, false);
    // The main animation is watched as well, because replacing it can add or remove the transport
    // that declareExposedValues puts first.
    if (auto* mainAnimation = dynamic_cast<qel::ObjectOwnedPointer*> (element->findVariable ("mainAnimation")))
        attachTo (mainAnimation, false);
    rebuildDynamicVariables();
    declareInvalidatorWatches();
}

void ElementReferencer::declareInvalidatorWatches()
{
    // The list is built anew each time, since the banks among the tools may have changed. Without
    // clearing it, containers of removed banks would stay in it.
    invalidator.forget();
    auto* element = dynamic_cast<AnnotatedElement*> (address.getTarget());
    if (element == nullptr)
        return;
    invalidator.declareDependency (&element->tools);
    for (int i = 0; i < element->tools.size(); ++i)
        if (auto* tool = element->tools.getElement (i))
            if (auto* items = referencerExposure::findBankItems (*tool))
                invalidator.declareDependency (items);
}

void ElementReferencer::objectChanged (qel::Object* viewed, qel::Object* changed)
{
    // Only changes of the watched container itself count; one that starts deeper inside arrives
    // with a different changed object and is ignored. During destruction nothing is rebuilt.
    if (viewed != changed || hasFlag (flagDestroying))
        return;
    rebuildDynamicVariables();
    declareInvalidatorWatches();
}

void ElementReferencer::DynamicVariablesInvalidator::declareDependency (qel::Object* object)
{
    // The object is also kept in a list of its own, which watchesNothing later compares with the
    // attachments still in place.
    ViewVariableDependenciesDeclarator::declareDependency (object);
    declared.push_back (object);
}

void ElementReferencer::DynamicVariablesInvalidator::objectChanged (qel::Object* viewed, qel::Object* changed)
{
    // Rebuilds the variables but leaves the watches as they are; ElementReferencer's own
    // objectChanged does both.
    if (viewed == changed && ! owner.hasFlag (flagDestroying))
        owner.rebuildDynamicVariables();
}

void ElementReferencer::DynamicVariablesInvalidator::forget()
{
    // Attachments and list are emptied together, after which watchesNothing answers true.
    detachFromAll();
    declared.clear();
}

bool ElementReferencer::DynamicVariablesInvalidator::watchesNothing() const
{
    // A deleted container is no longer observed; its address is only compared, never read.
    return std::none_of (declared.begin(), declared.end(), [this] (qel::Object* object) { return isAttachedTo (object); });
}

bool ElementReferencer::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &shared)
    {
        auto* cls = getClass();
        // The class attribute "element" names the kind of element referred to. Sharing can be
        // edited only if a matching reference class exists and declares canShareReferences; a
        // missing attribute counts as false.
        auto* referenceClass = findReferenceElementClass (cls != nullptr ? cls->getClassAttribute ("element", nullptr) : nullptr);
        if (referenceClass == nullptr || ! referenceClass->getVariableBooleanAttribute (nullptr, "canShareReferences", false))
            return false;
        // An external target can be shared only when its file resolves to a document, which is
        // what keeps the count of graphics users. The const_cast is needed because resolveFile is
        // not const.
        if (address.location.getValue() == ElementReferenceLocation::external && dynamic_cast<Document*> (const_cast<FileReference&> (address.file).resolveFile (false).get()) == nullptr)
            return false;
    }
    return qel::Object::isVariableEditable (variable, declarator);
}

qel::Class* findReferenceElementClass (qel::Class* elementClass)
{
    // Tries the class itself and then its bases, nearest first. For a class "Spot" derived from
    // "Light" it looks for "ReferenceSpot", then "ReferenceLight"; an abstract match is passed
    // over, because callers create objects of the result.
    for (auto* cls = elementClass; cls != nullptr; cls = cls->getInitializedBaseClass())
        if (auto* found = qel::findClassByName ("Reference" + cls->getName()); found != nullptr && ! found->isAbstract())
            return found;
    return nullptr;
}

//==============================================================================
class ReferencerClassGenerator::ElementReferencerClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return findClassByName ("ElementReferencer"); }
    qel::Object* createInstance() const override { return new ElementReferencer(); }

    void declareAttributes (qel::ExecutionContext& context) override
    {
        qel::declareFriendlyNameExpression (*this, context, "Reference to %1", "Referencer");
        TemplateGeneratedClass::declareAttributes (context);
    }

    void declareVariables (qel::ExecutionContext& context) override
    {
        // Emptied first so that a repeated declaration does not append the same accessors twice;
        // getVariable uses this list to reach a variable by its index.
        accessors.clear();
        qel::DeclarationContext c (*this, context, &accessors);
        // The address type is written with the class parameter "element", so each generated class
        // gets an address for its own kind of element.
        c.variable (&ElementReferencer::address, "ElementAddress(element)", "address");
        c.variable (&ElementReferencer::dynamicVariables, "ElementReferencerDynamicVariableVector", "dynamicVariables");
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        return getVariableThroughAccessors (object, index, accessors);
    }

private:
    std::vector<qel::VariableAccessor> accessors;
};

qel::TemplateGeneratedClass* ReferencerClassGenerator::createGeneratedClass()
{
    return new ElementReferencerClass();
}

void ReferencerClassGenerator::declareParameters (qel::ExecutionContext&)
{
    // The name must stay the same as in "ElementAddress(element)" and in the class attribute read
    // by isVariableEditable.
    declareParameter ("element", "Object");
}

} // namespace vimor
