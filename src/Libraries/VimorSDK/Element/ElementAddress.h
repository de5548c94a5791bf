// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/File/FileReference.h"

namespace vimor
{
class Element;
class File;

/** Where the element an address refers to is. */
class ElementReferenceLocation : public qel::Enumeration
{
    QEL_OBJECT (ElementReferenceLocation, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        internalIndirect,
        internalDirect,
        external
    };
    /** Adds "internalIndirect", "internalDirect" and "external". */
    static void addValues (qel::EnumerationClass& cls);
    /** internalIndirect. */
    ElementReferenceLocation() noexcept : Enumeration (staticMetaClass, internalIndirect) {}
};

/**
    Where a referenced element is: the element an owned-pointer variable of the same tree holds
    (internalIndirect, through elementPointer), an element pointed at directly (internalDirect,
    through directPointer), or the content of a file of the data root (external, through file).
    The address keeps target, the resolved element, up to date: replacing the element in a
    referenced slot re-points every address that designates the slot.

    The class ElementAddress declares location and elementPointer; the generated class
    ElementAddress(X) adds directPointer (WeakPointer(X)), file and the read-only target
    (WeakPointer(X)).

    @code
    address.setIndirectTarget (&composition.layers.front()->generator);
    if (auto* element = address.getTarget()) ...
    @endcode
*/
class ElementAddress : public qel::Object, public qel::View
{
    QEL_OBJECT (ElementAddress, qel::Object)

public:
    /** Declares animatable = False. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares location and elementPointer. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An internalIndirect address designating nothing. */
    ElementAddress();
    ~ElementAddress() override;

    /** Points file at the file and makes the address external. */
    void setExternalFile (File* externalFile);
    /** Clears file and elementPointer, points directPointer at element and makes the address internalDirect. */
    void setDirectTarget (Element* element);
    /** Clears file, points elementPointer at pointer, clears directPointer and makes the address
        internalIndirect. */
    void setIndirectTarget (qel::ObjectOwnedPointer* pointer);
    /** Re-resolves target from the location. */
    void updateTarget();
    /** The resolved element, or null. */
    Element* getTarget();

    /** External: the file's name; else, for a slot inside a shared element, that element's friendly
        name ("CYCLE ERROR" when that name asks for this text again); else the friendly name of the
        target, or "<detached>". */
    juce::String toString() const override;
    /** A compact save writes only the pointer the location uses. */
    void saveVariable (qel::ObjectExporter& exporter, int index) const override;
    /** Converts the older stored forms of location, elementPointer and file paths, then loads. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Re-resolves on a change of location, directPointer or the file found; moves the watch on
        elementPointer. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Brings an external address's file user up to date (data thread), initialises the
        variables, then resolves the target. */
    void initializeVariables() override;
    /** target never; elementPointer only internalIndirect; file only external. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The watched owned pointer changed: target follows its element. */
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;
    /** Forgets the watched owned pointer. */
    void objectDeleted (qel::Object* object) override;

    /** The address kind. */
    ElementReferenceLocation location;
    /** The owned-pointer variable whose element is referenced (internalIndirect). */
    qel::ObjectWeakPointer elementPointer;
    /** The referenced element (internalDirect); declared by ElementAddress(X). */
    qel::ObjectWeakPointer directPointer;
    /** The referenced file (external); declared by ElementAddress(X). */
    FileReference file;
    /** The resolved referenced element, maintained by the address; declared by ElementAddress(X). */
    qel::ObjectWeakPointer target;

private:
    friend class ElementReferencer;
    void watchDesignatedPointer();
    void updateExternalTarget();
    void setTargetFromPointer (qel::ObjectOwnedPointer* pointer);

    qel::ObjectOwnedPointer* watchedPointer = nullptr;
    mutable bool computingText = false;
};

/** The older stored paths of standard renderers, brought to their current place. */
juce::String convertLegacyElementAddressPath (const juce::String& path);

/** Makes the classes ElementAddress(X): base ElementAddress, class attribute element = X, variables
    directPointer, file and target. */
class ElementAddressClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class ElementAddressClass;
    /** A new ElementAddress(X) class. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** The parameter element, of any class. */
    void declareParameters (qel::ExecutionContext& context) override;
};

} // namespace vimor
