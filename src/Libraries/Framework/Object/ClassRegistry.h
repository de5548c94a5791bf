// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace qel
{
/** The process-wide directory from interned class expressions to meta-classes.

    It interns expressions (one object per distinct expression), resolves them to classes,
    generates template instances on first resolution through the generator registered under the
    template's name, and tells the auto-declared singleton sets of every class initialised.

    Threads: any thread may intern, resolve and look up; each table has its own lock, and
    getInstance creates the registry under a lock of its own.

    @code
    auto& registry = qel::ClassRegistry::getInstance();
    qel::ClassExpression* e = registry.internClassName ("Layer");
    juce::String error;
    if (qel::Class* cls = registry.resolveClassExpressionWithError (e, error))
        ...
    @endcode
*/
namespace detail
{
/** The count getClassAdditionCount reads. Inline: the per-frame memos of cues ask it. */
extern std::atomic<std::uint64_t> classAdditionCount;
} // namespace detail

class ClassRegistry
{
public:
    /** The registry, created on first use. */
    static ClassRegistry& getInstance();
    /** Deletes the registry (class system shutdown); the next getInstance creates a new one. */
    static void shutdown();

    //==============================================================================
    /** The plain-name expression for name, created when absent. */
    ClassExpression* internClassName (const juce::String& name);
    /** The template expression for name and a parameter equal to the given one; a new expression keeps the pointer itself. */
    ClassExpression* internTemplate (const juce::String& name, std::shared_ptr<State> parameter);
    /** As above; a new expression keeps a deep copy of the parameter. */
    ClassExpression* internTemplate (const juce::String& name, const State& parameter);
    /** The template expression whose parameter is a classExpression State holding argument. */
    ClassExpression* internTemplate (const juce::String& name, ClassExpression* argument);
    /** The template expression whose parameter is the class's own expression; null for a null class. */
    ClassExpression* internTemplate (const juce::String& name, Class* argument);
    /** The class-parameter expression owner:name, created when absent. */
    ClassExpression* internParameter (ClassExpression* owner, const juce::String& name);

    /** Same as internTemplate (shared parameter). */
    ClassExpression* internTemplateInstance (const juce::String& name, std::shared_ptr<State> parameter) { return internTemplate (name, std::move (parameter)); }
    /** Same as internTemplate (copied parameter). */
    ClassExpression* internTemplateInstance (const juce::String& name, const State& parameter) { return internTemplate (name, parameter); }
    /** Same as internTemplate (class-expression argument). */
    ClassExpression* internTemplateInstanceOf (const juce::String& name, ClassExpression* argument) { return internTemplate (name, argument); }
    /** Same as internTemplate (class argument). */
    ClassExpression* internTemplateInstanceOf (const juce::String& name, Class* argument) { return internTemplate (name, argument); }
    /** Same as internParameter. */
    ClassExpression* internClassParameter (ClassExpression* owner, const juce::String& name) { return internParameter (owner, name); }

    //==============================================================================
    /** The class of an expression, generating a template instance on first use; null with an error text when none. */
    Class* resolveClassExpressionWithError (ClassExpression* expression, juce::String& error);
    /** resolveClassExpressionWithError, dropping the error. */
    Class* resolveClassExpression (ClassExpression* expression);
    /** Parses and resolves a class-expression text; null with an error text when either fails. */
    Class* findClassByNameWithError (const juce::String& text, juce::String& error);
    /** findClassByNameWithError, dropping the error. */
    Class* findClassByName (const juce::String& text);
    /** Whether the text names a class. */
    bool isValidClassName (const juce::String& text);
    /** parseClassExpression, remembering the texts already parsed. */
    ClassExpression* parseClassExpressionCached (const juce::String& text, juce::String& error);

    //==============================================================================
    /** Enters the class under its expression, hiding what that expression held until this class
        is unregistered. */
    void registerClass (Class* cls);
    /** Takes the class out of the registry: when its expression resolved to it, the expression
        resolves again to the most recent still-registered class it hid, or to nothing. Deletes the
        template classes made from it (its arguments, base class or variable classes). */
    void unregisterClass (Class* cls);
    /** Counts the classes unregistered or replaced so far in the process. A class pointer cached
        under one count may dangle under another: caches keep the count they were filled under. */
    static std::uint64_t getClassRemovalCount() noexcept;
    /** Counts the classes entered so far in the process (and the registries gone): a name that
        found no class finds none while this count stays the same. */
    static std::uint64_t getClassAdditionCount() noexcept { return detail::classAdditionCount.load (std::memory_order_acquire); }
    /** The classes that die with the given ones: the given ones, then, transitively, the template
        classes the registry made from any of them (as argument, base or variable class). */
    std::vector<Class*> collectClassesMadeFrom (const std::vector<Class*>& classes);
    /** Stores the generator in the entry of its name (created when absent). */
    void registerClassGenerator (ClassGenerator* generator);
    /** Removes the generator's entry: its generated classes and template expressions are deleted. */
    void unregisterClassGenerator (ClassGenerator* generator);
    /** Releases the default objects of every class the generator made. */
    void releaseGeneratedDefaultObjects (ClassGenerator* generator);

    /** Appends a set (the registry owns it from now on). */
    void addAutoDeclaredSingletons (AutoDeclaredSingletons* set);
    /** Removes a set from the list and deletes it; nothing when it is not in the list. */
    void removeAutoDeclaredSingletons (AutoDeclaredSingletons* set);
    /** Passes a newly initialised class to every set. */
    void notifyClassInitialized (Class* cls);
    /** Passes a deinitialised class to every set. */
    void notifyClassDeinitialized (Class* cls);

    ~ClassRegistry();
    ClassRegistry (const ClassRegistry&) = delete;
    ClassRegistry& operator= (const ClassRegistry&) = delete;

private:
    ClassRegistry();
    /** Unregisters, deinitialises and deletes a class taken out of its generator's entry. */
    void destroyGeneratedClass (Class* cls);
    /** Remembers what a newly generated class was made from, so that it dies with those classes. */
    void recordSourceClasses (Class* cls);
    struct Tables;
    std::unique_ptr<Tables> tables;
};

/** Resolves a class-expression text without class context; null when none. */
Class* findClassByName (const juce::String& text);
/** Whether the text resolves to a class. */
bool isValidClassExpression (const juce::String& text);
/** The template instance generatorName(parameter class), made on first use; null for a null class. */
Class* findTemplateClass (const juce::String& generatorName, Class* parameter);
/** findTemplateClass ("OwnedPointer", cls). */
Class* getOwnedPointerClass (Class* cls);
/** findTemplateClass ("OwnedVector", cls). */
Class* getOwnedVectorClass (Class* cls);

} // namespace qel
