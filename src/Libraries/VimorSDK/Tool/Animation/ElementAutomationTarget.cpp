// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/ElementAutomationTarget.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void ElementAutomationTarget::declareVariables (qel::DeclarationContext& c)
{
    // The only pointer meant to be edited. The five below are derived from it by resolveTarget and
    // are therefore read-only.
    c.variable (&ElementAutomationTarget::target, "ObjectWeakPointer", "target");
    c.readOnlyVariable (&ElementAutomationTarget::element, "WeakPointer(Element)", "element", { { "advanced", "True" } });
    c.readOnlyVariable (&ElementAutomationTarget::loading, "WeakPointer(ActivationState)", "loading", { { "advanced", "True" } });
    c.readOnlyVariable (&ElementAutomationTarget::activation, "WeakPointer(ActivationState)", "activation", { { "advanced", "True" } });
    c.readOnlyVariable (&ElementAutomationTarget::intensity, "WeakPointer(Percentage)", "intensity", { { "advanced", "True" } });
    c.readOnlyVariable (&ElementAutomationTarget::transport, "WeakPointer(CueTransport)", "transport", { { "advanced", "True" } });
}

ElementAutomationTarget::ElementAutomationTarget()
{
    qel::parentDeclaredMembers (*this);
}

// Handles three cases: an element fills all five pointers, a transport fills transport and
// element, and null or any other object clears all five, so that nothing remains from an earlier
// target.
void ElementAutomationTarget::resolveTarget()
{
    auto* resolved = target.get();
    if (auto* e = dynamic_cast<Element*> (resolved))
    {
        element.set (e, true);
        loading.set (&e->loading, true);
        activation.set (&e->activation, true);
        intensity.set (e->getIntensityVariable(), true);
        // Null when the element has no transport or one that is not a CueTransport.
        transport.set (dynamic_cast<CueTransport*> (e->findCueTransport()), true);
        return;
    }
    loading.set (nullptr, true);
    activation.set (nullptr, true);
    intensity.set (nullptr, true);
    auto* t = dynamic_cast<CueTransport*> (resolved);
    transport.set (t, true);
    // The element found here serves the label only: loading, activation and intensity stay null,
    // so a target that is a transport never drives its element's activation or intensity.
    element.set (t != nullptr ? findAutomatedElement (t) : nullptr, true);
}

// Each flag only permits its kind; a pointer that is null is skipped even when asked for. The
// loading state is never added.
void ElementAutomationTarget::collectTargets (bool withActivation, bool withIntensity, bool withTransport, qel::ObjectSelection& selection)
{
    if (auto* a = activation.get(); a != nullptr && withActivation)
        selection.add (a, true, true);
    if (auto* i = intensity.get(); i != nullptr && withIntensity)
        selection.add (i, true, true);
    if (auto* t = transport.get(); t != nullptr && withTransport)
        selection.add (t, true, true);
}

juce::String ElementAutomationTarget::computeLabel()
{
    auto* t = transport.get();
    if (auto* e = element.get())
    {
        // The generic name "Transport" would tell the user nothing, so it is dropped: an element
        // "Intro" gives "Intro", but with a transport named "Cue Transport" it gives "Intro Cue
        // Transport".
        if (t != nullptr && t->getFriendlyName() != "Transport")
            return e->getFriendlyName() + " " + t->getFriendlyName();
        return e->getFriendlyName();
    }
    return t != nullptr ? t->getFriendlyName() : juce::String();
}

// Finds the nearest element e above the transport and the next element o above that. The answer is
// e unless e is merely an inner part of o, in which case o is the element that counts.
Element* ElementAutomationTarget::findAutomatedElement (qel::Object* transport)
{
    if (transport == nullptr)
        return nullptr;
    auto* e = dynamic_cast<Element*> (transport->getParent());
    if (e == nullptr)
        e = transport->findParentOfClass<Element>();
    if (e == nullptr)
        return nullptr;
    auto* parent = e->getParent();
    if (parent == nullptr)
        return e;
    auto* o = dynamic_cast<Element*> (parent);
    if (o == nullptr)
        o = parent->findParentOfClass<Element>();
    if (o == nullptr)
        return e;

    // Classes of other components, found by name: they may not be loaded.
    auto is = [] (qel::Object* object, const char* className) {
        auto* cls = qel::findClassByName (className);
        // An unknown class name gives false, so without these classes the search simply ends at e.
        return cls != nullptr && object->getClass() != nullptr && object->getClass()->inheritsFrom (cls);
    };
    // Inside a SharedElement any element yields the outer one, while the generators must match
    // their own kind: a NodeGenerator in a Node yields the Node, but a NodeGenerator in a Layer
    // yields the NodeGenerator.
    if (is (o, "SharedElement") || (is (e, "LayerGenerator") && is (o, "Layer")) || (is (e, "NodeGenerator") && is (o, "Node")))
        return o;
    return e;
}

void ElementAutomationTarget::childChanged (qel::Object* child, qel::Object* origin)
{
    // Resolved before the base class passes the change on, so the derived pointers already fit the
    // new target by then. Changes of the derived pointers themselves do not resolve again.
    if (child == &target)
        resolveTarget();
    qel::Object::childChanged (child, origin);
}

void ElementAutomationTarget::initializeVariables()
{
    qel::Object::initializeVariables();
    // Runs after the base class has initialised the variables, because the derived pointers are
    // computed from target.
    resolveTarget();
}

} // namespace vimor
