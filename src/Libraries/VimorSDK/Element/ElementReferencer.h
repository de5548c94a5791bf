// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/Attachable.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"
#include "Libraries/VimorSDK/Element/ElementAddress.h"

#include <memory>
#include <vector>

namespace qel
{
class SuccessStatus;
}

namespace vimor
{
class FrameInformation;
class LocalElementObjectSpace;

/** The exposed values of a referenced element, as dynamic variables of the reference; its owner
    is always an ElementReferencer, which declares the entries. */
class ElementReferencerDynamicVariableVector : public qel::DynamicVariableVector
{
    QEL_OBJECT (ElementReferencerDynamicVariableVector, qel::DynamicVariableVector)

public:
    /** Asks the owning referencer. */
    void declareDynamicVariables (qel::DynamicVariableDeclarator& declarator) override;
};

/**
    Drives a referenced element on behalf of the reference element that owns it: the element
    itself when shared, else a private copy held in a local object space. Preloading, activation,
    the per-frame update and the content version pass to the driven element; the exposed values
    of the referenced element (its exposable tools) appear as dynamic variables.

    The class ElementReferencer declares shared and reloadInstance; the generated class
    Referencer(X) adds address (ElementAddress(X)) and dynamicVariables.

    A cycle of references never recurses: a second acquisition while acquired gives null and
    marks the cycle, which the next checkValidity reports once.

    On the data service thread the referencer watches its target's tools and main animation,
    and an invalidator watches the tools vector and the banks' item vectors: adding, removing or
    replacing one of them rebuilds the set of dynamic variables.

    Threads: the data service thread watches and rebuilds the dynamic variables; the rendering
    service thread preloads, activates, updates and binds.
*/
class ElementReferencer : public qel::Object, public qel::View
{
    QEL_OBJECT (ElementReferencer, qel::Object)

public:
    /** Declares friendlyName = "Reference". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares shared and reloadInstance. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Not shared, unloaded. */
    ElementReferencer();
    /** Clears the copy. */
    ~ElementReferencer() override;

    /** Shared: registers as a graphics user of the referenced document (external addresses);
        not shared: makes the private copy and binds the dynamic variables. True. */
    bool preloadReferencedElement();
    /** Drops the graphics-user registration and clears the copy. */
    void unloadReferencedElement();
    /** Activates the driven element. True. */
    bool activateReferencedElement();
    /** Deactivates the private copy; a shared element is left alone unless this reference is
        its only user. */
    void deactivateReferencedElement();
    /** Binds the dynamic variables when needed, re-resolves the address and, when active and not
        shared, updates the copy (made again when it is missing). */
    void updateReferencedElement (FrameInformation& frame);
    /** The driven element's content version + 1; 1 without one or while acquired. */
    std::int64_t computeReferencedContentVersion();
    /** Reports the first problem of the reference into result; false then. */
    bool checkValidity (qel::SuccessStatus& result, bool checkFile);
    /** The value of the dynamic variable "intensity" or "opacity" that is a percentage, or null. */
    qel::Object* findIntensityDynamicVariable() const;
    /** The first dynamic-variable value that is a cue transport, or null. */
    qel::Object* findCueTransportDynamicVariable() const;

    /** The address's target (when fromAddress) or the copy; null, marking a cycle, when already
        acquired. Always paired with releaseReferencedElement. */
    Element* acquireReferencedElement (bool fromAddress);
    /** Ends an acquisition. */
    void releaseReferencedElement();

    /** Rebuilds the set of dynamic variables from the referenced element's exposed values. */
    void rebuildDynamicVariables();
    /** The private copy, or null. */
    Element* getCopy() const;

    /** "[[address]]" when shared, "[address]" otherwise. */
    juce::String toString() const override;
    /** A change of shared, reloadInstance or the target renews the copy; one of the dynamic
        variables defers their binding to the next update. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** shared only when the reference class can share references. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The target's tools vector or main-animation pointer changed by itself: rebuilds the dynamic
        variables and the invalidator's watches. */
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;

    /** Whether the referencer drives the referenced element itself rather than a private copy. */
    qel::Boolean shared;
    /** Firing it rebuilds the private copy. */
    qel::Trigger reloadInstance;
    /** Where the referenced element is; declared by Referencer(X). */
    ElementAddress address;
    /** The exposed values of the referenced element; declared by Referencer(X). */
    ElementReferencerDynamicVariableVector dynamicVariables;

    /** Watches the containers whose changes alter the set of exposed values: the target's tools
        vector and, for each bank among the tools, the bank's item vector. */
    class DynamicVariablesInvalidator : public qel::ViewVariableDependenciesDeclarator
    {
    public:
        /** An invalidator of owner's dynamic variables, watching nothing. */
        explicit DynamicVariablesInvalidator (ElementReferencer& owner) noexcept
            : owner (owner) {}
        /** Watches object. */
        void declareDependency (qel::Object* object) override;
        /** A watched container changed by itself: the owner rebuilds its dynamic variables. */
        void objectChanged (qel::Object* viewed, qel::Object* changed) override;
        /** Stops watching. */
        void forget();
        /** Whether nothing is watched (deleted containers count as no longer watched). */
        bool watchesNothing() const;

    private:
        ElementReferencer& owner;
        std::vector<qel::Object*> declared;
    };

private:
    friend class ElementReferencerDynamicVariableVector;
    void watchTarget();
    void declareInvalidatorWatches();
    void instantiate();
    void updateGraphicsUserRegistration();
    void forgetGraphicsUserRegistration();
    void clearCopy();
    void bindDynamicVariables();
    void putSharedReferenceInto (qel::ObjectOwnedPointer& slot, qel::DynamicVariable& variable);
    void declareExposedValues (qel::DynamicVariableDeclarator& declarator);
    bool liesInside (const qel::Object& element) const;
    Element* findOwningElement() const;

    DynamicVariablesInvalidator invalidator { *this };
    std::unique_ptr<LocalElementObjectSpace> localSpace;
    /** The document for which a shared external reference is registered as a graphics user. */
    qel::ObjectWeakPointer registeredDocument;
    /** The local space's root element, cached for the per-frame path. */
    Element* copy = nullptr;
    bool preloaded = false;
    bool activated = false;
    bool dirty = false;
    bool acquired = false;
    bool cyclic = false;
};

/** The typed face of ElementReferencer for element type T. */
template <class T>
class Referencer : public ElementReferencer
{
public:
    /** The referenced element as T, or null. */
    T* acquire (bool fromAddress) { return dynamic_cast<T*> (acquireReferencedElement (fromAddress)); }
};

/** For an element class, the first concrete class named "Reference" + the class's name, found
    from the class up through its bases; null when none. */
qel::Class* findReferenceElementClass (qel::Class* elementClass);

/** Makes the classes Referencer(X): base ElementReferencer, friendly name "Reference to " + X's,
    class attribute element = X, variables address and dynamicVariables. */
class ReferencerClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class ElementReferencerClass;
    /** A new Referencer(X) class. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** The parameter element, of any class. */
    void declareParameters (qel::ExecutionContext& context) override;
};

} // namespace vimor
