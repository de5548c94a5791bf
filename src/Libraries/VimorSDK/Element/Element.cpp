// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/Element.h"

#include "Libraries/Framework/Container/ObjectMap.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/Graphics/Context/GraphicsTimer.h"
#include "Libraries/VimorSDK/Element/ElementChildIndex.h"
#include "Libraries/VimorSDK/Element/ElementNames.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Element/Implementation/ElementProfilingTimer.h"
#include "Libraries/VimorSDK/Element/Implementation/NamedClasses.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/LocalElementObjectSpace.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vimor
{
namespace
{
using Activation = qel::ActivationState;

/** Writes a switch the engine sets by itself: mirrored, never recorded for undo. */
void writeVolatile (qel::ActivationState& variable, Activation::Value value)
{
    // An unchanged value opens no transaction and writes nothing. The loading and activation
    // passes run again and again over the same elements and rely on this to stay quiet when
    // nothing differs.
    if (variable.getValue() == value)
        return;
    qel::VolatileTransactionBuilder guard (variable);
    variable.setValue (value);
}

bool isOn (const qel::ActivationState& variable) noexcept
{
    return variable.getValue() == Activation::active;
}

bool isPlainSuccess (const qel::SuccessStatus& status) noexcept
{
    // A success that still carries a message is not plain. refreshStatusSlow uses this difference
    // to wipe a message left over from an earlier state.
    return status.isSuccess() && status.getMessage().isEmpty();
}

/** The frames and timers of an element's profiler. The graphics context offers no GPU timers,
    so only the CPU time of the element is measured, per frame of its rendering context. */
class ElementTimerSource : public ElementProfilingTimer::TimerSource
{
public:
    explicit ElementTimerSource (Element& element) noexcept : element (element) {}
    // Without a rendering context the element reports frame -1. Clamping to 0 comes before the
    // cast, because -1 read as an unsigned 64-bit number would become the largest possible frame.
    std::uint64_t getFrameNumber() override { return (std::uint64_t) std::max (0, element.getFrameNumber()); }
    std::unique_ptr<graphics::GraphicsTimer> createTimer() override { return nullptr; }

private:
    Element& element;
};

/** Whether property is one of element's pointers, vectors or maps of child elements. */
bool holdsAddedElements (Element& element, const qel::Object& property)
{
    auto& index = element.getChildIndex();
    // This test can only rule a property out. A yes still has to be confirmed by the loop, which
    // also rejects elements that are plain member variables, since those do not hold elements
    // added later.
    if (! index.mayBeProperty (&property))
        return false;
    for (const auto& entry : index.getEntries())
        if (entry.property == &property && entry.kind != ElementChildIndex::elementVariable)
            return true;
    return false;
}
} // namespace

//==============================================================================
void Element::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("heightWhenUsedInParameterRow", "22");
    c.attribute ("dynamicLabelColourTableRow", "True");
}

void Element::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Element::loading, "ActivationState", "loading", { { "advanced", "True" } });
    c.variable (&Element::activation, "ActivationState", "activation", { { "advanced", "True" } });
    c.variable (&Element::label, "String", "label");
    c.variable (&Element::colorLabel, "Color", "colorLabel");
    c.variable (&Element::solo, "Boolean", "solo");
    c.variable (&Element::editable, "ActivationState", "editable");
    c.variable (&Element::preset, "ElementPresetSelector", "preset", { { "defaultValueWidget", "\"GizmoPresetSelectorDefaultWidget\"" } });
    c.readOnlyVariable (&Element::status, "SuccessStatus", "status");
    c.readOnlyVariable (&Element::frameProfileTime, "PositiveReal", "frameProfileTime");
    c.readOnlyVariable (&Element::frameProfileRendered, "Boolean", "frameProfileRendered");
}

Element::Element()
{
    qel::parentDeclaredMembers (*this);
}

Element::~Element() = default;

//==============================================================================
std::uint32_t Element::getDisplayColour() const
{
    // The question climbs from parent element to parent element. It stops with the constant below
    // at an element that has no parent, sits directly in an owned vector, or has no element above
    // it.
    if (auto* parent = getParent(); parent != nullptr && qel::dynamicCast<qel::ObjectOwnedVector> (parent) == nullptr)
        if (auto* parentElement = getParentElement())
            return parentElement->getDisplayColour();
    return 0xFFFFFFFFu;
}

// The loading switch of this element binds only children in the same object space. A child in
// another space, or in none, is always allowed. canLoad, canActivate and updateActivationVariable
// build on this answer, so a change here affects both loading and activation.
bool Element::shouldLoadChild (Element& child) const
{
    auto* childSpace = child.getSpace();
    if (childSpace == nullptr || childSpace != getSpace())
        return true;
    return isOn (loading) && ! isChildLoadingSuspended (child);
}

bool Element::isChildLoadingSuspended (const Element&) const
{
    // A true answer would make shouldLoadChild hold the child back and make propagateEditable turn
    // the child's active editable switch into a request.
    return false;
}

// An independent element has an on/off choice of its own: canActivate respects its inactive
// switch, and updateActivationVariable never overwrites that value. Any other element follows its
// parent. Independent are the entries of vectors and maps, direct children of an object space and
// the root of a document; an element without a parent is not.
bool Element::isIndependent() const
{
    auto* parent = getParent();
    if (parent == nullptr)
        return false;
    if (qel::dynamicCast<qel::ObjectOwnedVector> (parent) != nullptr || qel::dynamicCast<qel::ObjectMap> (parent) != nullptr)
        return true;
    if (dynamic_cast<qel::ObjectSpace*> (parent) != nullptr)
        return true;
    return namedClasses::isOfClass (parent->getParent(), "Document");
}

qel::Percentage* Element::getIntensityVariable() const
{
    // The order of the names is the order of preference, and a variable of another type does not
    // end the search. If opacity is not a Percentage but intensity is, intensity is returned.
    for (const char* name : { "opacity", "intensity", "value" })
        if (auto* percentage = dynamic_cast<qel::Percentage*> (findVariable (name)))
            return percentage;
    return nullptr;
}

qel::Object* Element::findCueTransport()
{
    // The main sub-element is asked first. The comparison with this is needed because
    // getMainSubElement returns the element itself by default, which would make the call recurse
    // without end.
    if (auto* main = getMainSubElement(); main != nullptr && main != this)
        if (auto* transport = main->findCueTransport())
            return transport;

    auto* transportClass = qel::findClassByName ("CueTransport");
    auto* elementClass = qel::classOf<Element>();
    // Element's own variables are taken to come first in the variable list, so starting at their
    // number skips them. If the class is not found, the scan starts at 0 and merely looks at more
    // variables.
    const int first = elementClass != nullptr ? elementClass->getNumVariableSignatures() : 0;
    for (int i = first; i < getNumVariables(); ++i)
    {
        auto* variable = getVariable (i);
        if (variable == nullptr)
            continue;
        if (transportClass != nullptr && variable->isInstanceOf (transportClass))
            return variable;
        // The search goes depth first into elements held by owned pointers, so a transport inside
        // an early pointer wins over a direct transport variable declared after it. Elements in
        // vectors and maps are not searched.
        if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (variable))
            if (auto* target = qel::dynamicCast<Element> (pointer->get()))
                if (auto* transport = target->findCueTransport())
                    return transport;
    }
    return nullptr;
}

Element* Element::getMainSubElement()
{
    return this;
}

void Element::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&label);
    // getFriendlyName shows the document's name for a root element with an empty label. Whatever
    // depends on this element's name must therefore also be told when the document is renamed.
    if (isRootOfDocument())
        if (auto* name = getParent()->getParent()->findVariable ("name"))
            declarator.declareDependency (name);
    preset.declareDependencies (declarator);
}

void Element::accept (ElementVisitor& visitor)
{
    visitor.visitElement (*this);
}

bool Element::isFrameProfiled() const
{
    return false;
}

// The result mixes change counts of the element and its children into one number. It is meant to
// be compared for equality with an earlier result: it may wrap around or be negative, and a larger
// value does not mean newer content. The counts of loading, activation and the two profile
// variables are subtracted first, so that switching or profiling this element does not look like a
// change of its own content.
std::int64_t Element::computeContentVersion()
{
    // Unsigned arithmetic wraps around; the result is read back as a signed number.
    std::uint64_t own = getNumChanges() - loading.getNumChanges() - activation.getNumChanges() - frameProfileTime.getNumChanges() - frameProfileRendered.getNumChanges();
    std::uint64_t sum = 0;
    constexpr std::uint64_t childSalt = 166451;

    // An inactive child adds no content version, only its activation count. The running sum is a
    // factor of the second step, so the order of the children matters as well. For an active child
    // with version 10 and 3 activation changes, starting from 0: the sum becomes 10 + 166451 =
    // 166461, then grows by (3 + 2) * 166462 to 998771. An inactive child with 3 changes would
    // give 4.
    const auto addListed = [&sum] (Element& child) {
        const bool active = isOn (child.activation);
        if (active)
            sum += (std::uint64_t) child.getContentVersion() + childSalt;
        sum += (child.activation.getNumChanges() + (active ? 2u : 1u)) * (sum + 1);
    };

    auto& index = getChildIndex();
    for (const auto& entry : index.getEntries())
    {
        switch (entry.kind)
        {
            case ElementChildIndex::elementVariable:
                if (auto* child = qel::dynamicCast<Element> (entry.property))
                    sum += (std::uint64_t) child->getContentVersion();
                break;
            case ElementChildIndex::ownedPointer:
                // The salt makes the mere presence of a child count. A pointer to a child of
                // version 0 adds 166451, while an empty pointer adds nothing. Member elements
                // above need no salt, as they cannot come and go.
                if (auto* child = qel::dynamicCast<Element> (static_cast<qel::ObjectOwnedPointer*> (entry.property)->get()))
                    sum += (std::uint64_t) child->getContentVersion() + childSalt;
                break;
            case ElementChildIndex::ownedVector:
            {
                auto* vector = static_cast<qel::ObjectOwnedVector*> (entry.property);
                for (int i = 0; i < vector->size(); ++i)
                    if (auto* child = qel::dynamicCast<Element> (vector->getElement (i)))
                        addListed (*child);
                break;
            }
            case ElementChildIndex::elementMap:
                break;
            case ElementChildIndex::dynamicVariables:
            {
                auto* vector = static_cast<qel::DynamicVariableVector*> (entry.property);
                for (int i = 0; i < vector->size(); ++i)
                    if (auto* variable = vector->get (i))
                        if (auto* child = index.findDynamicVariableChild (*variable))
                            addListed (*child);
                break;
            }
        }
    }
    return (std::int64_t) (own + sum);
}

void Element::preUpdate (FrameInformation&)
{
    // The timer first: it exists only once the element was profiled, and the rest are calls.
    if (profilingTimer != nullptr && isFrameProfiled() && isRenderingProfiled())
        frameProfileTime.setValue (profilingTimer->getLastValue(), true);
}

void Element::postUpdate (FrameInformation&)
{
    // Every active element runs this each frame: the usual case reads a flag, not status, and
    // hands over to checkValidity with no frame of its own.
    if (statusKnownPlain.load())
    {
        checkValidity (status);
        return;
    }
    refreshStatusSlow();
}

// statusKnownPlain says that status is a plain success and that the class adds no notice, which
// lets postUpdate and checkValidity skip all further work. This function sets it, and
// reactToOwnVariableChange clears it whenever status changes. For a class with a notice the flag
// is stored as false, so such elements take this path at every update.
[[gnu::noinline]] void Element::refreshStatusSlow()
{
    // The flag is set before status is read, so a change made meanwhile clears it again.
    statusKnownPlain.store (classStatusPlainSuccess);
    // When the element is valid, an old error or message is wiped. When it is not, status is left
    // as checkValidity wrote it.
    if (checkValidity (status) && ! isPlainSuccess (status))
        status.setSuccess ({});
    if (! isPlainSuccess (status))
        statusKnownPlain.store (false);
}

// The shortcut needs all four conditions. classStatusPlainSuccess is computed together with the
// child index, so it is read only once the index exists, and statusKnownPlain describes the
// element's own status, not another object a caller may pass as the result.
bool Element::checkValidity (qel::SuccessStatus& result)
{
    // Asked by every update of every element: a status known to be a plain success answers
    // with no frame of its own.
    if (childIndex != nullptr && classStatusPlainSuccess && &result == &status && statusKnownPlain.load())
        return true;
    return checkValiditySlow (result);
}

[[gnu::noinline]] bool Element::checkValiditySlow (qel::SuccessStatus& result)
{
    // The index (and the class status made with it) is made only on first use.
    if (childIndex == nullptr)
        getChildIndex();
    if (classStatusPlainSuccess)
    {
        if (&result == &status && statusKnownPlain.load())
            return true;
        // The result is written only when it differs, so asking repeatedly causes no change
        // notifications from status.
        if (! isPlainSuccess (result))
            result.setSuccess ({});
        return true;
    }
    const auto& notice = getClassStatus();
    // A caller may pass the class status itself as the result. Then there is nothing to copy, and
    // only its state is reported.
    if (&result != &notice)
        result.setState (notice.getState(), notice.getMessage());
    return notice.isSuccess();
}

juce::String Element::getDefaultLabel() const
{
    // An empty preset name and the name Default both count as no choice, and the class's friendly
    // name is used in their place.
    const auto presetName = const_cast<ElementPresetSelector&> (preset).getSelectedPresetName();
    if (presetName.isNotEmpty() && presetName != "Default")
        return presetName;
    return getClassFriendlyName();
}

// The base class has nothing to preload and reports success. A false result makes
// preloadRecursively report the failure, turn the loading switch into a request and mark the
// element as not preloaded.
bool Element::preload()
{
    return true;
}

void Element::unload() {}

// A false result makes activateRecursively take back the activation time and the switch, and the
// children are then not activated.
bool Element::activate()
{
    return true;
}

void Element::deactivate() {}

//==============================================================================
juce::String Element::getFriendlyName() const
{
    if (label.getValue().isNotEmpty())
        return label.getValue();
    auto* parent = getParent();
    if (isRootOfDocument())
        if (auto* name = dynamic_cast<qel::StringObject*> (parent->getParent()->findVariable ("name")))
            return name->getValue();
    if (auto* signature = getVariableSignatureInParent())
        return signature->getFriendlyName();
    if (dynamic_cast<qel::Class*> (parent) != nullptr)
        return getClassFriendlyName() + " Default Object";
    // An element in a pointer without a type selector is known by the pointer's name. If it has a
    // file variable, the default label is added to tell files apart: pointer Source with preset
    // Rain gives "Source: Rain".
    if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (parent); pointer != nullptr && ! pointer->displayTypeSelector())
    {
        auto text = pointer->getFriendlyName();
        if (findVariable ("file") != nullptr)
            text << ": " << getDefaultLabel();
        return text;
    }
    const auto defaultLabel = getDefaultLabel();
    return defaultLabel.isNotEmpty() ? defaultLabel : getClassFriendlyName();
}

bool Element::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Asked for every entry of every element: a byte comparison of the UTF-8 text.
    if (const char* text = name.toRawUTF8(); text[0] == 's' && std::strcmp (text, "standalonePlayer") == 0)
    {
        // An entry named standalonePlayer is read into the player inside the element's transport.
        // If the transport is of another class or has no player, the entry falls through to the
        // normal handling below.
        auto* transport = findVariable ("transport");
        if (namedClasses::isOfClass (transport, "StandalonePlayableCueTransport"))
            if (auto* player = transport->findVariable ("player"))
                return importer.importObject (*player);
    }
    return qel::Object::loadVariable (importer, name);
}

void Element::childChanged (qel::Object* child, qel::Object* origin)
{
    // Changes made on another thread, or before the element is initialised, still pass through:
    // they clear the cached flags but start no loading, activation or other reaction.
    reactToChildChange (child, origin, isInitialized() && isRenderingServiceThread());
}

void Element::reactToChildChange (qel::Object* child, qel::Object* origin, bool onRenderingThread)
{
    qel::Object::childChanged (child, origin);
    // Most notifications come from a variable of a subclass (a cue's transport): one test of the
    // address rules out every variable of the element's own, declared from activation to
    // frameProfileRendered.
    const auto address = reinterpret_cast<std::uintptr_t> (child);
    // This test depends on the order of the members in the class. loading, solo, editable and
    // status must lie between these two addresses as well, because their handling is reached only
    // from here. A variable that needs a reaction but is declared outside the range would be
    // missed.
    if (address >= reinterpret_cast<std::uintptr_t> (&activation) && address <= reinterpret_cast<std::uintptr_t> (&frameProfileRendered)) [[unlikely]]
        return reactToOwnVariableChange (child, origin, onRenderingThread);
    // The rest, out of line, only for an origin that may be a property holding elements (none
    // lies outside the addresses of the index's properties; an index not made yet is made there).
    if (isInitialized() && onRenderingThread && isPreloaded() && origin != nullptr && (childIndex == nullptr || childIndex->mayBeProperty (origin)))
        reactToPropertyChange (*origin);
}

[[gnu::noinline]] void Element::reactToOwnVariableChange (qel::Object* child, qel::Object* origin, bool onRenderingThread)
{
    // The flags are cleared before the thread is checked. update and postUpdate trust them instead
    // of reading the variables, so a change from any thread has to invalidate them, even where no
    // further reaction is allowed.
    if (child == &status)
        statusKnownPlain.store (false);
    else if (child == &activation)
        activationKnownOn.store (false);
    if (! isInitialized() || ! onRenderingThread)
        return;

    if (child == &loading)
        return handleLoadingChanged();
    if (child == &activation)
        return handleActivationChanged();
    // One solo switch changes the answer of canActivate for the whole vector, so every element in
    // it is applied again, this one included.
    if (child == &solo)
    {
        if (auto* vector = qel::dynamicCast<qel::ObjectOwnedVector> (getParent()))
            for (int i = 0; i < vector->size(); ++i)
                if (auto* sibling = qel::dynamicCast<Element> (vector->getElement (i)))
                    sibling->applyActivationState();
        return;
    }
    if (child == &editable)
        return propagateEditable();
    // Only a reset to false is passed down, and only to children that are frame profiled. Setting
    // the flag to true concerns this element alone.
    if (child == &frameProfileRendered)
    {
        if (! frameProfileRendered.getValue())
            getChildIndex().forEachChild ([] (Element& element) {
                if (element.isFrameProfiled())
                    element.frameProfileRendered.setValue (false, true);
            });
        return;
    }
    // Only a change of the message leads to a report in the log; a change of the state alone does
    // not.
    if (child == &status)
    {
        if (origin != nullptr && origin == status.findVariable ("message"))
            handleStatusMessageChanged();
        return;
    }
    if (isPreloaded() && origin != nullptr)
        reactToPropertyChange (*origin);
}

[[gnu::noinline]] void Element::reactToPropertyChange (qel::Object& origin)
{
    // The cross-cast costs more than the rest of a notification: only for a property that holds elements.
    if (holdsAddedElements (*this, origin) && dynamic_cast<LocalElementObjectSpace*> (origin.getParent()) == nullptr)
        initializeAddedElements (origin);
}

void Element::handleLoadingChanged()
{
    // A write the tree made for a reason of its own (a failed preload, an unload the parent asked
    // for) is not brought back in line with the ancestors.
    const bool failedPreload = loading.hasFlag (failedPreloadFlag);
    const bool unloadRequest = loading.hasFlag (unloadRequestFlag);
    if (! failedPreload && ! unloadRequest)
        syncLoadingState();
    // An element that is not loaded cannot stay active. Its switch becomes a request rather than
    // inactive, so the last step of this function can grant it again once loading is back on.
    if (! isOn (loading) && isOn (activation))
        writeVolatile (activation, Activation::activationRequested);
    if (! failedPreload && ! loading.hasFlag (applyingFlag))
    {
        if (unloadRequest)
        {
            // The flag is held while unloading, so further writes to loading made on the way are
            // not applied a second time by this function.
            qel::ScopedObjectFlag applying (loading, applyingFlag);
            if (! isOn (loading))
                unloadRecursively (true);
        }
        else
        {
            applyLoadingState();
        }
    }
    if (isOn (loading) && activation.getValue() == Activation::activationRequested && canActivate())
        writeVolatile (activation, Activation::active);
}

void Element::handleActivationChanged()
{
    if (isOn (activation))
    {
        // Switching an element on also asks for it to be loaded. If the parent does not allow
        // loading yet, both switches end as requests: loading goes from inactive to requested,
        // activation from active to requested, and the final step is skipped. handleLoadingChanged
        // turns the activation on when loading succeeds later.
        if (loading.getValue() == Activation::inactive)
            writeVolatile (loading, canLoad() ? Activation::active : Activation::activationRequested);
        if (! isOn (loading))
            writeVolatile (activation, Activation::activationRequested);
    }
    if (activation.getValue() != Activation::activationRequested && isPreloaded())
        applyActivationState();
}

void Element::handleStatusMessageChanged()
{
    const auto& message = status.getMessage();
    if (status.isSuccess() || message.isEmpty())
        return;
    const auto text = getDisplayName (-1) + " " + message;
    auto& context = *qel::getExecutionContext();
    if (status.isWarning())
        context.warning (text);
    else
        context.error (text);
}

void Element::initializeAddedElements (qel::Object& property)
{
    auto& index = getChildIndex();
    for (const auto& entry : index.getEntries())
    {
        if (entry.property != &property || entry.kind == ElementChildIndex::elementVariable)
            continue;
        auto* engineToUse = getEngine();
        // The added children are bound, loaded and activated as far as their parents allow, but
        // false keeps them from being registered with the rendering context; they are updated
        // through this element.
        const auto prepare = [engineToUse] (Element& child) { child.initializeForRendering (engineToUse, false); };
        switch (entry.kind)
        {
            case ElementChildIndex::ownedPointer:
                if (auto* child = qel::dynamicCast<Element> (static_cast<qel::ObjectOwnedPointer&> (property).get()))
                    prepare (*child);
                break;
            case ElementChildIndex::ownedVector:
            {
                auto& vector = static_cast<qel::ObjectOwnedVector&> (property);
                for (int i = 0; i < vector.size(); ++i)
                    if (auto* child = qel::dynamicCast<Element> (vector.getElement (i)))
                        prepare (*child);
                break;
            }
            case ElementChildIndex::elementMap:
            {
                // The values are copied before any is prepared. Preparing a child runs its preload
                // and activate, and a map changed by them would invalidate an iteration in
                // progress.
                std::vector<Element*> values;
                for (const auto& [key, value] : static_cast<qel::ObjectMap&> (property).getEntries())
                    if (auto* child = qel::dynamicCast<Element> (value))
                        values.push_back (child);
                for (auto* child : values)
                    prepare (*child);
                break;
            }
            case ElementChildIndex::dynamicVariables:
            {
                auto& vector = static_cast<qel::DynamicVariableVector&> (property);
                for (int i = 0; i < vector.size(); ++i)
                    if (auto* variable = vector.get (i))
                        if (auto* child = index.findDynamicVariableChild (*variable))
                            prepare (*child);
                break;
            }
            case ElementChildIndex::elementVariable:
                break;
        }
        return;
    }
}

void Element::destroy()
{
    releaseForDestruction();
    qel::Object::destroy();
}

void Element::deinitializeVariables()
{
    releaseForDestruction();
    qel::Object::deinitializeVariables();
}

// Both arguments are false during destruction: the activation switch is not written and the
// children are not visited. The deactivation has to come first, because unloadRecursively would
// otherwise deactivate the element itself, with notification and with its children. destroy and
// deinitializeVariables both come here, and the two tests let the later call find nothing left to
// do.
void Element::releaseForDestruction()
{
    if (isActive())
        deactivateRecursively (false, false);
    if (isPreloaded())
        unloadRecursively (false);
}

bool Element::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // These four switches are governed by the parent's editable switch, not by the element's own.
    // Otherwise an element that was made uneditable could never be made editable again through its
    // own switch.
    if (variable == &loading || variable == &activation || variable == &solo || variable == &editable)
    {
        auto* parentElement = getParentElement();
        if (parentElement == nullptr)
            return true;
        declarator.declareDependency (&parentElement->editable);
        return isOn (parentElement->editable);
    }

    declarator.declareDependency (const_cast<qel::ActivationState*> (&editable));
    bool result = isOn (editable);
    // A pointer to an element is editable only if the target is editable too. Each switch
    // consulted is declared as a dependency, so the answer is asked for again when one of them
    // changes.
    if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (variable))
        if (auto* target = qel::dynamicCast<Element> (pointer->get()))
        {
            declarator.declareDependency (&target->editable);
            result = result && isOn (target->editable);
        }
    return result;
}

//==============================================================================
void Element::update (FrameInformation& frame)
{
    // An element that is not preloaded gets a new attempt at each update, which is also how a
    // failed preload is retried. Without an engine nothing can be loaded, and the update ends.
    if (! isPreloaded())
    {
        auto* found = getEngine();
        if (found == nullptr)
            return;
        initializeForRendering (found, false);
    }
    if (! isActive())
        return;
    if (! activationKnownOn.load())
    {
        // Set before the variable is read, so a change made meanwhile clears it again.
        activationKnownOn.store (true);
        if (! isOn (activation))
        {
            activationKnownOn.store (false);
            return;
        }
    }

    // A bound engine answers in place (isRenderingProfiled reads it the same).
    const bool profiling = engine != nullptr ? engine->isProfilingFrames() : isRenderingProfiled();
    // The profiling state is read once and kept for the whole update. Were it asked again at the
    // end, profiling switched on in between would measure from a start time of 0.
    const double start = profiling ? juce::Time::getMillisecondCounterHiRes() : 0.0;

    preUpdate (frame);
    // The index has to be fetched before childIndexEmpty is read, because getChildIndex sets that
    // flag when it makes the index. The order of the work is fixed: preUpdate, the updatables, the
    // active children, then postUpdate, so postUpdate sees children that are already up to date.
    // The measured time includes the children.
    auto& index = childIndex != nullptr ? *childIndex : getChildIndex();
    if (! childIndexEmpty)
    {
        index.updateUpdatables();
        index.forEachChild ([&frame] (Element& child) {
            if (child.isActive())
                child.update (frame);
        });
    }
    postUpdate (frame);

    if (profiling)
    {
        if (profilingTimer == nullptr)
            profilingTimer = std::make_unique<ElementProfilingTimer>();
        profilingTimer->addCpuTime (juce::Time::getMillisecondCounterHiRes() - start);
    }
    lastUpdateFrame = frame.getNumber();
}

void Element::initializeForRendering (Engine* engineToUse, bool registerInContext)
{
    // The order matters: preloading needs the engine, and canActivate refuses an element that is
    // not preloaded. Registration comes last, when the rendering context had its chance to be
    // found.
    bindToEngine (engineToUse);
    applyLoadingState();
    applyActivationState();
    if (registerInContext)
        if (auto* context = getRenderingContext())
            context->addElement (*this);
}

void Element::deinitializeForRendering()
{
    // The element leaves the context first, while the context can still be reached; unloading
    // clears the cached pointer to it.
    if (auto* context = getRenderingContext())
        context->removeElement (*this);
    if (isActive())
        deactivateRecursively (true, true);
    unloadRecursively (true);
    clearBindings();
}

Engine* Element::getEngine()
{
    // The answer is cached here and in each parent element asked on the way up. A null result is
    // not kept, so the search is repeated until an engine is found, and clearBindings makes it
    // start anew.
    if (engine == nullptr)
    {
        if (auto* parentElement = getParentElement())
            engine = parentElement->getEngine();
        if (engine == nullptr)
            engine = findEngine (this);
    }
    return engine;
}

RenderingContext* Element::getRenderingContext()
{
    if (renderingContext == nullptr)
        renderingContext = findRenderingContext (this, getEngine());
    return renderingContext;
}

graphics::GraphicsContext* Element::getGraphicsContext()
{
    // The context that is current at the first successful call is kept until clearBindings, even
    // if another one becomes current later. Without an engine none is taken.
    if (graphicsContext == nullptr && getEngine() != nullptr)
        graphicsContext = getCurrentGraphicsContext();
    return graphicsContext;
}

FrameInformation* Element::getFrameInformation()
{
    // Asked by every cue's apply: a found context is read in place.
    auto* context = renderingContext != nullptr ? renderingContext : getRenderingContext();
    return context != nullptr ? &context->frameInformation : nullptr;
}

int Element::getFrameNumber()
{
    // Asked by every cue's apply: a found context is read in place, with no second call.
    auto* context = renderingContext != nullptr ? renderingContext : getRenderingContext();
    return context != nullptr ? context->frameInformation.getNumber() : -1;
}

std::int64_t Element::getContentVersion()
{
    const int frame = getFrameNumber();
    // The version is computed once per frame, so a change made after the first call shows only in
    // the next frame. Without a rendering context the frame is -1 and the cache is never used.
    if (frame >= 0 && contentVersionFrame == frame)
        return cachedContentVersion;
    cachedContentVersion = computeContentVersion();
    contentVersionFrame = frame;
    return cachedContentVersion;
}

bool Element::isRenderingProfiled()
{
    // Asked by every update: a bound engine is read in place.
    auto* found = engine != nullptr ? engine : getEngine();
    return found != nullptr && found->isProfilingFrames();
}

void Element::beginProfiling()
{
    if (! isRenderingProfiled())
        return;
    frameProfileRendered.setValue (true, true);
    // Scopes may be nested. Only the outermost one starts the timer, and endProfiling stops it
    // when the depth is back at 0, so time is not counted twice.
    if (profilingDepth++ == 0)
    {
        if (profilingTimer == nullptr)
            profilingTimer = std::make_unique<ElementProfilingTimer>();
        ElementTimerSource source (*this);
        profilingTimer->start (source);
    }
}

void Element::endProfiling()
{
    // A scope opened while profiling is closed even when profiling was switched off meanwhile.
    if (profilingDepth == 0)
        return;
    if (--profilingDepth == 0 && profilingTimer != nullptr)
        profilingTimer->stop();
}

void Element::renderVariableHelpers (GraphicsRenderer& renderer, bool active)
{
    // Element's own variables are skipped in the same way as in findCueTransport; only variables
    // that offer helpers are drawn.
    auto* elementClass = qel::classOf<Element>();
    const int first = elementClass != nullptr ? elementClass->getNumVariableSignatures() : 0;
    for (int i = first; i < getNumVariables(); ++i)
        if (auto* helpers = dynamic_cast<BuiltinHelpersRenderer*> (getVariable (i)))
            helpers->renderHelpers (renderer, active);
}

//==============================================================================
bool Element::canLoad() const
{
    auto* parentElement = getParentElement();
    if (parentElement == nullptr)
        return true;
    // The walk upwards ends at the first parent that is already preloaded. A parent still waiting
    // must be loadable itself, all the way up, before it is asked about this child.
    if (! parentElement->isPreloaded() && ! parentElement->canLoad())
        return false;
    return parentElement->shouldLoadChild (const_cast<Element&> (*this));
}

void Element::syncLoadingState()
{
    // The switch has three values here. inactive is an explicit off and stays untouched;
    // activationRequested means wanted but held back by the ancestors; active means wanted and
    // allowed. This function only moves between the last two.
    if (loading.getValue() == Activation::inactive)
        return;
    writeVolatile (loading, canLoad() ? Activation::active : Activation::activationRequested);
}

void Element::applyLoadingState()
{
    // The writes made here are handled here: the change handling does not apply them again.
    qel::ScopedObjectFlag applying (loading, applyingFlag);
    syncLoadingState();
    if (! isOn (loading))
        unloadRecursively (true);
    else
        preloadRecursively();
}

void Element::preloadRecursively()
{
    if (engine == nullptr)
    {
        auto* found = getEngine();
        if (found == nullptr)
            return;
        bindToEngine (found);
    }

    // Children come first, so an element's preload can count on the children that could be loaded.
    // The loop runs even when this element is already preloaded, which picks up children that
    // became loadable since. A child that fails does not stop its parent.
    getChildIndex().forEachChild ([this] (Element& child) {
        child.bindToEngine (engine);
        child.syncLoadingState();
        if (isOn (child.loading) && ! child.isPreloaded())
            child.preloadRecursively();
    });

    if (isPreloaded())
        return;
    // The indicator is raised before preload runs and goes back to -1 only after a failure has
    // been handled. preloadFailureReported is reset by a success, so a later failure is reported
    // again.
    preloadIndicator = 1.0;
    if (preload())
    {
        preloadFailureReported = false;
        return;
    }

    // Retried at every update until it succeeds (the content may arrive later); reported once.
    if (! preloadFailureReported)
    {
        preloadFailureReported = true;
        qel::getExecutionContext()->error ("Preload failure on " + getClassFriendlyName() + " " + getDisplayName (-1));
    }
    {
        // The flag tells handleLoadingChanged to leave this write alone. Without it the handler
        // would see that the ancestors allow loading, set the switch back to active and preload
        // again at once.
        qel::ScopedObjectFlag failed (loading, failedPreloadFlag);
        loading.setValue (Activation::activationRequested);
    }
    preloadIndicator = -1.0;
}

void Element::unloadRecursively (bool withChildren)
{
    if (isPreloaded())
    {
        // Deactivation comes before unload, so deactivate still finds everything that preload
        // provided.
        deactivateRecursively (true, true);
        preloadIndicator = -1.0;
        unload();
    }
    if (withChildren)
        getChildIndex().forEachChild ([] (Element& child) {
            if (! isOn (child.loading))
                return;
            // The child is not unloaded by a direct call. Writing its switch triggers its own
            // handleLoadingChanged, which recognises the flag and calls unloadRecursively for it,
            // and so on down the tree. The value is a request, not inactive, so that
            // syncLoadingState can load the child again later. Children whose switch is not active
            // are skipped.
            qel::ScopedObjectFlag request (child.loading, unloadRequestFlag);
            child.loading.setValue (Activation::activationRequested);
        });
    clearBindings();
}

void Element::clearBindings() noexcept
{
    engine = nullptr;
    graphicsContext = nullptr;
    renderingContext = nullptr;
}

void Element::bindToEngine (Engine* engineToUse)
{
    // Only empty bindings are filled. An element that is to move to another engine has to go
    // through clearBindings first, or it keeps the old one.
    if (engine == nullptr)
        engine = engineToUse;
    if (getSpace() != nullptr && renderingContext == nullptr)
        renderingContext = findRenderingContext (this, engine);
    if (graphicsContext == nullptr)
        graphicsContext = getCurrentGraphicsContext();
}

bool Element::canActivate() const
{
    if (! isPreloaded())
        return false;
    // An inactive switch counts only for an independent element. For a dependent one it is
    // ignored, and the parent decides.
    if (isIndependent() && activation.getValue() == Activation::inactive)
        return false;
    if (auto* parentElement = getParentElement())
    {
        if (! parentElement->isActive())
            return false;
        auto* childSpace = getSpace();
        // An active parent is enough for a child in another object space or in none. In the same
        // space the parent must also allow the child to be loaded and have its own activation
        // switch on.
        const bool allowed = childSpace == nullptr || childSpace != parentElement->getSpace() || (parentElement->shouldLoadChild (const_cast<Element&> (*this)) && isOn (parentElement->activation));
        if (! allowed)
            return false;
    }
    // As soon as one element of a vector is soloed, only soloed ones may be active: of three
    // siblings with the second soloed, the first and third are refused. The sibling's solo counts
    // even if that sibling is not active itself.
    if (auto* vector = qel::dynamicCast<qel::ObjectOwnedVector> (getParent()))
    {
        const auto& elements = vector->getElements();
        const bool anySolo = std::any_of (elements.begin(), elements.end(), [] (qel::Object* object) {
            auto* sibling = qel::dynamicCast<Element> (object);
            return sibling != nullptr && sibling->solo.getValue();
        });
        if (anySolo)
            return solo.getValue();
    }
    return true;
}

void Element::applyActivationState()
{
    if (activation.hasFlag (applyingFlag))
        return;
    qel::ScopedObjectFlag applying (activation, applyingFlag);
    // Being allowed and being active are compared, and only a difference activates or deactivates.
    // If the element is neither, only its switch is brought in line; if it is both, nothing
    // happens. The flag tested above keeps writes made on the way from entering here again.
    const bool allowed = canActivate();
    if (allowed && ! isActive())
        activateRecursively();
    else if (! allowed && isActive())
        deactivateRecursively (true, true);
    else if (! allowed)
        updateActivationVariable (false);
}

bool Element::activateRecursively()
{
    // The switches written here are handled here, not again by the change handling.
    qel::ScopedObjectFlag applyingActivation (activation, applyingFlag);
    {
        qel::ScopedObjectFlag applyingLoading (loading, applyingFlag);
        writeVolatile (loading, Activation::active);
    }
    preloadRecursively();

    auto* frame = getFrameInformation();
    // The time is set before activate runs, so activate can already use it; a failed activation
    // puts it back to -1. Without frame information the element starts at time 0.
    activationTime = frame != nullptr ? frame->getTime() : 0.0;

    // The seed moves on before activate is called, so activation already works with the new
    // number: a seed of 7 becomes 8. A failed activation does not take the step back.
    if (auto* seedClass = qel::classOf<qel::Seed>())
        if (auto* seed = dynamic_cast<qel::Seed*> (findVariableOfClass (seedClass)); seed != nullptr && seed->getIncrementAtActivation())
            seed->setValue (seed->getValue() + 1);

    if (! activate())
    {
        activationTime = -1.0;
        updateActivationVariable (false);
        return false;
    }
    // The switch has to be written before the children are visited, because canActivate asks for
    // an active parent whose activation switch is on.
    updateActivationVariable (true);
    getChildIndex().forEachChild ([] (Element& child) {
        if (! child.isActive() && child.canActivate())
            child.activateRecursively();
    });
    return true;
}

void Element::deactivateRecursively (bool notify, bool recurse)
{
    if (! isActive())
        return;
    // Children are deactivated before their parent, the reverse of activateRecursively, so a
    // child's deactivate can still rely on the parent.
    if (recurse)
        getChildIndex().forEachChild ([notify] (Element& child) { child.deactivateRecursively (notify, true); });
    lastUpdateFrame = -1;
    activationTime = -1.0;
    frameProfileTime.setValue (0.0, true);
    frameProfileRendered.setValue (false, true);
    deactivate();
    if (notify)
        updateActivationVariable (false);
}

void Element::updateActivationVariable (bool activated)
{
    // For an independent element only the pair requested and active is exchanged. An inactive
    // switch is the element's own choice and survives every pass.
    if (isIndependent())
    {
        if (activated && activation.getValue() == Activation::activationRequested)
            writeVolatile (activation, Activation::active);
        else if (! activated && isOn (activation))
            writeVolatile (activation, Activation::activationRequested);
        return;
    }

    // A dependent element mirrors its surroundings. Even when it was activated, its switch becomes
    // a request if the parent in the same space is not switched on or holds it back. With no
    // parent element, or a parent in another space, it becomes active.
    bool requested = ! activated;
    if (! requested)
        if (auto* parentElement = getParentElement(); parentElement != nullptr && getSpace() != nullptr && getSpace() == parentElement->getSpace())
            requested = ! (parentElement->shouldLoadChild (*this) && isOn (parentElement->activation));
    writeVolatile (activation, requested ? Activation::activationRequested : Activation::active);
}

void Element::propagateEditable()
{
    const bool on = isOn (editable);
    // A request marks a child that was locked from above, while inactive is the child's own
    // setting and stays as it is. Switching this element off turns active children into requests;
    // switching it on again restores exactly those, except suspended ones. Each write triggers the
    // same function in the child, which carries the change down the tree.
    getChildIndex().forEachChild ([this, on] (Element& child) {
        const bool suspended = isChildLoadingSuspended (child);
        if (isOn (child.editable) && (suspended || ! on))
            writeVolatile (child.editable, Activation::activationRequested);
        else if (child.editable.getValue() == Activation::activationRequested && ! suspended && on)
            writeVolatile (child.editable, Activation::active);
    });
}

void Element::setActivation (Activation::Value value)
{
    activation.setValue (value);
}

void Element::setActive (bool on)
{
    if (on)
        activation.setValue (Activation::active);
    else if (isIndependent())
        activation.setValue (Activation::inactive);
    else
    {
        // A dependent element has no off value of its own here. Its switch is set to match the
        // parent: a request while the parent is inactive, active otherwise.
        auto* parentElement = getParentElement();
        activation.setValue (parentElement != nullptr && ! parentElement->isActive() ? Activation::activationRequested : Activation::active);
    }
}

void Element::setLoaded (bool on)
{
    if (on)
    {
        loading.setValue (canLoad() ? Activation::active : Activation::activationRequested);
        return;
    }
    if (loading.getValue() == Activation::inactive)
        return;

    // An on-screen helper that shows the element keeps it loaded.
    if (auto* helperClass = qel::findClassByName ("ObjectHelper"))
        if (auto* main = getMainSubElement())
        {
            // The views are the weak pointers that refer to the main sub-element. One that lies
            // inside an ObjectHelper ends the call with the loading switch unchanged. If that
            // class is not registered, the check is skipped.
            std::vector<qel::View*> views;
            main->getWeakPointerViews (views);
            for (auto* view : views)
                if (auto* pointer = dynamic_cast<qel::Object*> (view); pointer != nullptr && pointer->findParentOfClass (helperClass) != nullptr)
                    return;
        }
    loading.setValue (Activation::inactive);
}

const qel::SuccessStatus& Element::getClassStatus()
{
    // This call is made for its side effect: making the index also runs computeClassStatus. For a
    // class without a notice that leaves no status object behind, so one is created below.
    getChildIndex();
    if (classStatus == nullptr)
        classStatus = std::make_unique<qel::SuccessStatus>();
    return *classStatus;
}

void Element::computeClassStatus()
{
    auto* cls = getClass();
    if (cls == nullptr)
        return;
    const bool deprecated = cls->getVariableBooleanAttribute (nullptr, "deprecated", false);
    const bool secret = cls->getVariableBooleanAttribute (nullptr, "secret", false);
    classStatusPlainSuccess = ! deprecated && ! secret;
    if (classStatusPlainSuccess)
    {
        // A status made later starts as this plain success.
        if (classStatus != nullptr)
            classStatus->setSuccess ({});
        return;
    }
    // secret takes precedence over deprecated in the text, but the reason is added in both cases.
    // A secret class Blur with the reason Use Glow gives "Blur is secret. Use Glow."
    auto message = cls->getFriendlyName() + " is " + (secret ? "secret." : "deprecated.");
    if (const auto reason = cls->getVariableStringAttribute (nullptr, "deprecationMessage", {}); reason.isNotEmpty())
        message << " " << reason << ".";
    if (classStatus == nullptr)
        classStatus = std::make_unique<qel::SuccessStatus>();
    classStatus->setWarning (message);
}

//==============================================================================
Element* Element::getParentElement() const
{
    return findParentOfClass<Element>();
}

ElementChildIndex& Element::getChildIndex()
{
    if (childIndex == nullptr)
    {
        // The index, the empty flag and the class status are made together, once per element. Code
        // that reads childIndexEmpty or classStatusPlainSuccess must make sure that the index
        // exists.
        childIndex = std::make_unique<ElementChildIndex> (*this);
        childIndexEmpty = childIndex->isEmpty();
        computeClassStatus();
    }
    return *childIndex;
}

bool Element::isRootOfDocument() const
{
    auto* parent = getParent();
    return parent != nullptr && namedClasses::isOfClass (parent->getParent(), "Document");
}

juce::String Element::getFullName() const
{
    auto* parentElement = getParentElement();
    // The main sub-element of its parent adds no name of its own, so it reads like the parent
    // itself.
    const auto own = parentElement != nullptr && parentElement->getMainSubElement() == this ? juce::String() : getFriendlyName();

    juce::String parentPart;
    if (parentElement != nullptr && dynamic_cast<qel::ObjectSpace*> (getParent()) == nullptr && ! hasFlag (namingFlag))
    {
        // If the parent's name asks for this element's full name in turn, the flag makes that
        // inner call answer with the own name alone, which ends the recursion. An element placed
        // directly in an object space does not name its parents either.
        qel::ScopedObjectFlag naming (const_cast<Element&> (*this), namingFlag);
        parentPart = parentElement->getFullName();
    }

    if (parentPart.isNotEmpty() && own.isNotEmpty())
        return parentPart + " -> " + own;
    return parentPart.isNotEmpty() ? parentPart : own;
}

juce::String Element::getDisplayName (int maxLength) const
{
    auto text = getFullName();
    if (text.isEmpty())
        if (auto* document = namedClasses::findParentOfClass (this, "Document", -1))
            text = "[" + document->getFriendlyName() + "]";
    return shortenDisplayName (text, maxLength);
}

qel::Object* Element::findScopeElement()
{
    // The nearest matching ancestor wins, starting with the element itself. The order of the class
    // names matters only for an object that matches several of them.
    for (qel::Object* object = this; object != nullptr; object = object->getParent())
        for (const char* name : { "VirtualScreen", "ContentMap", "RootStageNode", "ProcessorCompo" })
            if (namedClasses::isOfClass (object, name))
                return object;

    auto* document = namedClasses::findParentOfClass (this, "Document", -1);
    if (document != nullptr)
    {
        auto* content = dynamic_cast<qel::ObjectOwnedPointer*> (document->findVariable ("content"));
        auto* root = content != nullptr ? content->get() : nullptr;
        // In a project, an element below the master scene has that scene as its scope. An element
        // elsewhere in the document gets the document's content object.
        if (namedClasses::isOfClass (root, "Project"))
            if (auto* sceneHolder = dynamic_cast<qel::ObjectOwnedPointer*> (root->findVariable ("masterScene")))
                if (auto* scene = sceneHolder->get(); scene != nullptr && qel::isDescendantOf (this, scene, false))
                    return scene;
        if (root != nullptr)
            return root;
    }

    // Without a document content to return, the scope is the topmost element that can be reached
    // without leaving a document or a local element space.
    Element* top = this;
    while (auto* parentElement = top->getParentElement())
    {
        auto* parent = top->getParent();
        if (namedClasses::isOfClass (parent, "Document") || dynamic_cast<LocalElementObjectSpace*> (parent) != nullptr)
            break;
        top = parentElement;
    }
    return top;
}

void Element::collectReferencingElements (std::vector<Element*>& result)
{
    std::vector<qel::View*> views;
    getWeakPointerViews (views);
    // The mask limits the visit to elements that are member variables. References to these parts
    // count as references to this element, while children in pointers, vectors and maps are not
    // looked at.
    getChildIndex().forEachChild ([&views] (Element& child) { child.getWeakPointerViews (views); }, 1u << ElementChildIndex::elementVariable);

    auto* timelineCueClass = qel::findClassByName ("TimelineCue");
    for (auto* view : views)
    {
        auto* pointer = dynamic_cast<qel::Object*> (view);
        auto* holder = pointer != nullptr ? pointer->findParentOfClass<Element>() : nullptr;
        // Pointers outside any element and references from within this element's own subtree are
        // left out, so only outside users are reported. Holders that are timeline cues are skipped
        // as well.
        if (holder == nullptr || qel::isDescendantOf (holder, this, false))
            continue;
        if (timelineCueClass != nullptr && holder->isInstanceOf (timelineCueClass))
            continue;
        // The list is added to, not cleared, so one vector can gather the results of several
        // elements. An element that refers here through several pointers appears once.
        if (std::find (result.begin(), result.end(), holder) == result.end())
            result.push_back (holder);
    }
}

//==============================================================================
ElementUpdateScope::ElementUpdateScope (Element& e)
    : element (e)
{
    // The scope ties endProfiling to leaving a block, so the nesting depth stays balanced on early
    // returns too. It keeps only a reference: the element must outlive it.
    element.beginProfiling();
}

ElementUpdateScope::~ElementUpdateScope()
{
    element.endProfiling();
}

bool isElement (const qel::Object* object)
{
    return qel::dynamicCast<Element> (object) != nullptr;
}

Element* cloneElement (Element& source, qel::Object* parent)
{
    auto state = qel::saveObjectToState (source, false);
    if (state == nullptr)
        return nullptr;
    auto* service = qel::getCurrentService();
    // The copy is made by saving the source to a state and creating a new object from it. A random
    // key gives the new identifiers, so the copy does not share those of the source. Without a
    // current service, the system's random generator and the general execution context are used.
    const auto key = service != nullptr ? service->getRandomGenerator().nextUInt64() : (std::uint64_t) juce::Random::getSystemRandom().nextInt64();
    auto& context = service != nullptr ? service->getExecutionContext() : *qel::getExecutionContext();
    // The result is null if no object could be created or if it is not an element, so callers have
    // to test it.
    return dynamic_cast<Element*> (qel::createObjectFromState (context, state->copyWithNewUids (key), qel::importEveryState, parent));
}

} // namespace vimor
