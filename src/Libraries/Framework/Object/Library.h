// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

#include <new>
#include <span>
#include <vector>

namespace qel
{
/** A named node of the library tree: owns the meta-classes and class generators of one
    component and its child libraries, registers them in the class registry and initialises
    them as a unit.

    A component library declares its classes in its constructor, in a fixed order; whatever it
    still holds when destroyed is removed last first.

    Threads: libraries are added and removed by one thread at a time (the program's start-up,
    shutdown and plugin loading); getTopLevelLibrary may be called from any thread.

    @code
    class BlurLibrary : public qel::Library
    {
    public:
        BlurLibrary() { qel::declareClass<Blur> (*this, "Blur", "Object"); }
        juce::String getName() const override { return "Blur"; }
    };
    qel::getTopLevelLibrary().addChildLibrary (new BlurLibrary());   // initialises it
    @endcode
*/
class Library : public Object
{
public:
    using ThisClass = Library;
    using BaseClass = Object;
    /** The meta-class of Library, set by the core library. */
    static inline Class* staticMetaClass = nullptr;

    Library();
    /** Removes the children, then the classes, then the generators, each last first. */
    ~Library() override;

    /** The meta-class Library. */
    Class* findOwnClass() const override;
    /** getName. */
    juce::String toString() const override;
    /** getName. */
    juce::String getFriendlyName() const override;

    /** The library's name. */
    virtual juce::String getName() const = 0;
    /** Description; empty here. */
    virtual juce::String getDescription() const;
    /** Takes ownership of child, makes this its parent and appends it. */
    virtual void addChildLibrary (Library* child);

    /** One row of a library's child table: the child's name and what makes it. A row without a
        factory names a component that does not exist yet; an empty library of that name holds
        its place, so paths and the order of the children stay as documents expect them. */
    struct ChildLibrary
    {
        const char* name;
        Library* (*create)() = nullptr;
    };
    /** Makes and adds a child per row, in order; a factory that fails adds nothing. */
    void addChildLibraries (std::span<const ChildLibrary> table);
    /** A factory for a child table: a new T, or null when it cannot be allocated. */
    template <class T>
    static Library* create()
    {
        return new (std::nothrow) T();
    }

    /** Sets the class's library and interned plain-name expression, registers it and appends it. */
    static void declareClass (Library& library, const juce::String& classExpressionText, Class* cls);
    /** Sets the generator's library and name, registers it and appends it. */
    static void declareClassGenerator (Library& library, const juce::String& name, ClassGenerator* generator);

    /** The first direct child of that name, or null. */
    Library* findChildLibrary (const juce::String& name) const;
    /** A descendant by a "/"-separated path of names, or null. */
    Library* findLibraryByPath (const juce::String& path) const;
    /** removeChildLibrary of the first child of that name; nothing when none. */
    void removeChildLibrary (const juce::String& name);
    /** Deinitialises, removes and deletes that child; nothing when it is not one. The libraries
        elsewhere in the tree whose classes derive from the child's (directly or through template
        classes made from them) cannot outlive it: each goes first, last in tree order first, with
        the branch it belongs to below the nearest library that also holds the child.
        Then the default objects of the whole tree are released, since they may hold instances of
        the child's classes. While an ancestor is being destroyed the tree goes last first anyway
        and only the child is removed. */
    void removeChildLibrary (Library* child);
    /** Appends, in tree order, the classes inheriting from baseClass (concrete ones only when asked). */
    void collectClasses (Class* baseClass, bool concreteOnly, std::vector<Class*>& result) const;

    /** Removes the class from this library, unregisters and deletes it (the registry deletes the
        template classes made from it first); nothing when absent. */
    void removeClass (Class* cls);
    /** Removes the first generator of that name, unregisters (deleting its classes) and deletes it. */
    void removeClassGenerator (const juce::String& name);

    /** Initialises the classes in order, then the child libraries. */
    void initialize();
    /** Deinitialises the children last first, then the classes last first. */
    void deinitialize();
    /** Releases the default objects of the children, the classes and the generated classes. */
    void releaseDefaultObjects();
    /** Whether initialize ran. */
    bool isLibraryInitialized() const noexcept { return initialized; }

    /** The child libraries, in the order they were added. */
    const std::vector<Library*>& getChildLibraries() const noexcept { return childLibraries; }
    /** The classes, in declaration order. */
    const std::vector<Class*>& getClasses() const noexcept { return classes; }
    /** The generators, in declaration order. */
    const std::vector<ClassGenerator*>& getClassGenerators() const noexcept { return classGenerators; }

private:
    /** Removes, from the tree this library is in, the libraries that depend on removed, then
        releases the tree's default objects; nothing while an ancestor is being destroyed. */
    void prepareRemovalOf (const Library& removed);

    std::vector<Library*> childLibraries;
    std::vector<Class*> classes;
    std::vector<ClassGenerator*> classGenerators;
    bool initialized = false;
    bool beingDestroyed = false;
};

/** The root of the library tree, named "<top-level>"; initialises each child as it is added. */
class TopLevelLibrary : public Library
{
public:
    TopLevelLibrary();
    /** Clears the process-wide pointer when it points to this library. */
    ~TopLevelLibrary() override;
    /** "<top-level>". */
    juce::String getName() const override;
    /** Adds the child, then initialises it. */
    void addChildLibrary (Library* child) override;
};

/** The top-level library, created on first use. */
TopLevelLibrary& getTopLevelLibrary();
/** Deletes the top-level library (with everything below it), then the class registry. */
void shutdownClassSystem();

} // namespace qel
