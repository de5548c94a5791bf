// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/Library.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Libraries/Framework/Object/ClassRegistry.h"

#include <algorithm>
#include <atomic>
#include <set>

namespace qel
{
namespace
{
// Atomic so that getTopLevelLibrary can read it without the lock once the library exists.
std::atomic<TopLevelLibrary*> topLevelLibrary { nullptr };
// Read and written only under topLevelLibraryLock. That lock is re-entrant, so a nested call on
// the same thread gets past it and only this flag reveals it.
bool topLevelLibraryBeingCreated = false;

// A function-local static, so the lock exists even when the first call comes from another file's
// static initialisation.
juce::CriticalSection& topLevelLibraryLock()
{
    static juce::CriticalSection lock;
    return lock;
}

/** Holds the place of a child component that does not exist yet. */
class EmptyLibrary : public Library
{
public:
    // Keeps the pointer, not a copy: the text must outlive the library, as a string literal does.
    explicit EmptyLibrary (const char* name) : name (name) {}
    juce::String getName() const override { return name; }

private:
    const char* name;
};

/** The libraries whose removal is under way, outermost first: components that derive from each
    other must not take each other down in turn. Libraries change on one thread at a time. */
std::vector<const Library*> librariesBeingRemoved;

Library* parentLibraryOf (const Library& library)
{
    return dynamic_cast<Library*> (library.getParent());
}

// A library counts as within itself, so callers need no separate test for equality.
bool isWithin (const Library* library, const Library& root)
{
    for (; library != nullptr; library = parentLibraryOf (*library))
        if (library == &root)
            return true;
    return false;
}

void collectOwnClasses (const Library& library, std::vector<Class*>& out)
{
    out.insert (out.end(), library.getClasses().begin(), library.getClasses().end());
    for (auto* child : library.getChildLibraries())
        collectOwnClasses (*child, out);
}

/** Whether one of the library's own classes has an ancestor among the doomed classes. */
bool derivesFromAny (const Library& library, const std::set<Class*>& doomed)
{
    // Looks at ancestors only, not at whether the class itself is doomed. Comparing with the
    // previous class ends the walk at a class that is its own base.
    for (auto* cls : library.getClasses())
        for (auto *ancestor = cls->getInitializedBaseClass(), *previous = cls; ancestor != nullptr && ancestor != previous;
             previous = ancestor, ancestor = ancestor->getInitializedBaseClass())
            if (doomed.count (ancestor) != 0)
                return true;
    return false;
}

/** The last library in tree order, outside removed and its ancestors, that derives from doomed. */
Library* findLastDependent (Library& library, const Library& removed, const std::set<Class*>& doomed)
{
    // Cuts off the whole branch: what lies under the removed library goes with it, and branches
    // already being removed are handled by the calls further out.
    if (&library == &removed || std::find (librariesBeingRemoved.begin(), librariesBeingRemoved.end(), &library) != librariesBeingRemoved.end())
        return nullptr;
    const auto& children = library.getChildLibraries();
    // Children before the library itself and last before first, so later additions, which may
    // build on earlier ones, go first.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* found = findLastDependent (**it, removed, doomed))
            return found;
    // An ancestor of the removed library is never the answer, since removing it would take the
    // removed library along; its other children are still searched above.
    return ! isWithin (&removed, library) && derivesFromAny (library, doomed) ? &library : nullptr;
}
} // namespace

//==============================================================================
Library::Library() = default;

Library::~Library()
{
    // Set before anything is removed: prepareRemovalOf then returns at once instead of hunting for
    // dependents in a tree that is going away.
    beingDestroyed = true;
    // Each call shortens its list, which is what ends these loops. The child loop relies on
    // addChildLibrary keeping null out, since removeChildLibrary ignores null.
    while (! childLibraries.empty())
        removeChildLibrary (childLibraries.back());
    while (! classes.empty())
        removeClass (classes.back());
    while (! classGenerators.empty())
        removeClassGenerator (classGenerators.back()->name);
}

Class* Library::findOwnClass() const { return Library::staticMetaClass; }
juce::String Library::toString() const { return getName(); }
juce::String Library::getFriendlyName() const { return getName(); }
juce::String Library::getDescription() const { return {}; }

// The library owns the child from here on and deletes it in removeChildLibrary.
void Library::addChildLibrary (Library* child)
{
    if (child == nullptr)
        return;
    child->setParent (this);
    childLibraries.push_back (child);
}

void Library::addChildLibraries (std::span<const ChildLibrary> table)
{
    // A row without a create function still gets a named child, so lookups by path find it. A
    // failed allocation gives null, which addChildLibrary skips.
    for (const auto& row : table)
        addChildLibrary (row.create != nullptr ? row.create() : new (std::nothrow) EmptyLibrary (row.name));
}

void Library::declareClass (Library& library, const juce::String& classExpressionText, Class* cls)
{
    auto& registry = ClassRegistry::getInstance();
    cls->setLibrary (&library);
    // The expression must be set before registerClass, which enters the class under it. The class
    // is not initialised here; initialize does that once the declarations are complete.
    cls->setExpression (registry.internClassName (classExpressionText));
    registry.registerClass (cls);
    library.classes.push_back (cls);
}

void Library::declareClassGenerator (Library& library, const juce::String& name, ClassGenerator* generator)
{
    generator->library = &library;
    // The registry files the generator under this name, so it is set before registering.
    generator->name = name;
    ClassRegistry::getInstance().registerClassGenerator (generator);
    library.classGenerators.push_back (generator);
}

Library* Library::findChildLibrary (const juce::String& name) const
{
    for (auto* child : childLibraries)
        if (child->getName() == name)
            return child;
    return nullptr;
}

// Takes one path step per call: "A/B/C" finds child A, which looks up "B/C", whose B looks up "C".
// A missing step gives null.
Library* Library::findLibraryByPath (const juce::String& path) const
{
    const int slash = path.indexOfChar ('/');
    if (slash < 0)
        return findChildLibrary (path);
    auto* child = findChildLibrary (path.substring (0, slash));
    return child != nullptr ? child->findLibraryByPath (path.substring (slash + 1)) : nullptr;
}

void Library::removeChildLibrary (const juce::String& name)
{
    removeChildLibrary (findChildLibrary (name));
}

void Library::removeChildLibrary (Library* child)
{
    auto found = std::find (childLibraries.begin(), childLibraries.end(), child);
    if (child == nullptr || found == childLibraries.end())
        return;
    // Marked before the search for dependents, so that nested removals skip this child instead of
    // removing it a second time.
    librariesBeingRemoved.push_back (child);
    prepareRemovalOf (*child);
    librariesBeingRemoved.erase (std::find (librariesBeingRemoved.begin(), librariesBeingRemoved.end(), child));
    // Searched again because removing dependents can erase siblings from this same list, which
    // invalidates the iterator, or may have removed the child already.
    found = std::find (childLibraries.begin(), childLibraries.end(), child);
    if (found == childLibraries.end())
        return;
    // Deinitialises the whole branch while all its classes still exist; the destructor then
    // deletes them one by one.
    child->deinitialize();
    childLibraries.erase (found);
    delete child;
}

void Library::prepareRemovalOf (const Library& removed)
{
    Library* root = this;
    for (auto* library = this; library != nullptr; library = parentLibraryOf (*library))
    {
        // When this library or one above it is being destroyed, its contents go anyway, in the
        // destructor's order.
        if (library->beingDestroyed)
            return;
        root = library;
    }

    std::vector<Class*> owned;
    collectOwnClasses (removed, owned);
    // Each removal may take further libraries and template classes with it, so look again after each.
    for (;;)
    {
        // Includes template classes generated from the owned ones, so a library deriving only from
        // such an instance is found too.
        const auto madeFrom = ClassRegistry::getInstance().collectClassesMadeFrom (owned);
        auto* dependent = findLastDependent (*root, removed, std::set<Class*> (madeFrom.begin(), madeFrom.end()));
        if (dependent == nullptr)
            break;
        // A component goes whole: from its branch below the nearest library holding both.
        for (auto* above = parentLibraryOf (*dependent); above != nullptr && ! isWithin (&removed, *above); above = parentLibraryOf (*above))
            dependent = above;
        // If A/X is being removed and B/Y depends on it, the climb ends at B, and the library
        // holding A and B removes all of B.
        auto* parent = parentLibraryOf (*dependent);
        const auto& siblings = parent != nullptr ? parent->childLibraries : childLibraries;
        jassert (parent != nullptr); // the root never depends: it holds the removed library
        // Without a parent that lists the dependent, the removal below would do nothing and the
        // loop would find the same library forever.
        if (parent == nullptr || std::find (siblings.begin(), siblings.end(), dependent) == siblings.end())
            return;
        // Recursive: the dependent's own dependents are removed before it.
        parent->removeChildLibrary (dependent);
    }
    // Default objects anywhere may hold instances of the removed classes; they are made again on use.
    root->releaseDefaultObjects();
}

// Appends to result without clearing it, own classes before those of the children.
void Library::collectClasses (Class* baseClass, bool concreteOnly, std::vector<Class*>& result) const
{
    for (auto* cls : classes)
        if (cls->inheritsFrom (baseClass) && ! (concreteOnly && cls->isAbstract()))
            result.push_back (cls);
    for (auto* child : childLibraries)
        child->collectClasses (baseClass, concreteOnly, result);
}

void Library::removeClass (Class* cls)
{
    auto found = std::find (classes.begin(), classes.end(), cls);
    if (cls == nullptr || found == classes.end())
        return;
    classes.erase (found);
    // Unregistering comes first because it deletes the template classes made from this one, which
    // must happen while this class still exists.
    ClassRegistry::getInstance().unregisterClass (cls);
    cls->deinitialize();
    delete cls;
}

// The name may be the generator's own member, as in the destructor's call, so it must not be read
// after the delete.
void Library::removeClassGenerator (const juce::String& name)
{
    auto found = std::find_if (classGenerators.begin(), classGenerators.end(), [&name] (auto* g) { return g->name == name; });
    if (found == classGenerators.end())
        return;
    auto* generator = *found;
    classGenerators.erase (found);
    // Deletes the generated classes while their generator is still alive.
    ClassRegistry::getInstance().unregisterClassGenerator (generator);
    delete generator;
}

void Library::initialize()
{
    for (auto* cls : classes)
        cls->initialize();
    for (auto* child : childLibraries)
        child->initialize();
    initialized = true;
}

// Runs in the reverse order of initialize, so classes declared later, which may derive from
// earlier ones, go first. The flag makes a repeated call do nothing.
void Library::deinitialize()
{
    if (! initialized)
        return;
    for (auto it = childLibraries.rbegin(); it != childLibraries.rend(); ++it)
        (*it)->deinitialize();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        (*it)->deinitialize();
    initialized = false;
}

void Library::releaseDefaultObjects()
{
    for (auto* child : childLibraries)
        child->releaseDefaultObjects();
    for (auto* cls : classes)
        cls->releaseDefaultObject();
    // Generated classes are not in the classes list, so they are reached through their generators.
    for (auto* generator : classGenerators)
        ClassRegistry::getInstance().releaseGeneratedDefaultObjects (generator);
}

//==============================================================================
TopLevelLibrary::TopLevelLibrary() = default;

TopLevelLibrary::~TopLevelLibrary()
{
    // A copy is needed because compare_exchange_strong overwrites its first argument on failure.
    // The global is cleared only if it still points here; after shutdownClassSystem it is already
    // null.
    auto* self = this;
    topLevelLibrary.compare_exchange_strong (self, nullptr);
}

juce::String TopLevelLibrary::getName() const { return "<top-level>"; }

void TopLevelLibrary::addChildLibrary (Library* child)
{
    // Attached first, then initialised, so classes are initialised with their library already in
    // the tree.
    Library::addChildLibrary (child);
    if (child != nullptr)
        child->initialize();
}

TopLevelLibrary& getTopLevelLibrary()
{
    // The acquire pairs with the release store below, so a thread that sees the pointer also sees
    // the finished object. The second check, under the lock, catches a library made while waiting.
    if (auto* library = topLevelLibrary.load (std::memory_order_acquire))
        return *library;
    const juce::ScopedLock lock (topLevelLibraryLock());
    if (auto* library = topLevelLibrary.load (std::memory_order_relaxed))
        return *library;
    // A nested call while the library is being built would otherwise build a second one.
    jassert (! topLevelLibraryBeingCreated);
    topLevelLibraryBeingCreated = true;
    auto* library = new TopLevelLibrary();
    topLevelLibrary.store (library, std::memory_order_release);
    topLevelLibraryBeingCreated = false;
    return *library;
}

void shutdownClassSystem()
{
    if (auto* classClass = Class::staticMetaClass)
        classClass->forgetOwnClass();
    {
        const juce::ScopedLock lock (topLevelLibraryLock());
        delete topLevelLibrary.exchange (nullptr);
    }
    // Last, because the library destructors unregister their classes through getInstance, which
    // would create a new registry if this one were already gone.
    ClassRegistry::shutdown();
}

} // namespace qel
