// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/ClassRegistry.h"

#include "Libraries/Framework/Object/AutoDeclaredSingletons.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/State.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qel
{
namespace
{
std::atomic<ClassRegistry*>& registryInstance()
{
    static std::atomic<ClassRegistry*> instance { nullptr };
    return instance;
}

std::atomic<std::uint64_t> classRemovalCount { 0 };

juce::CriticalSection& registryInstanceLock()
{
    static juce::CriticalSection lock;
    return lock;
}

/** Set on a thread while it runs a lookup that drops its message (findClassByName,
    resolveClassExpression): an object of an undeclared type looks its name up again on every
    use, and composing the failure's message costs more than the lookup. */
thread_local bool lookupMessageDropped = false;

/** Runs a lookup with lookupMessageDropped set to dropped, restoring it after (also when the
    lookup throws). */
template <typename Lookup>
Class* lookUpWithMessages (bool dropped, Lookup&& lookup)
{
    struct Restore
    {
        bool before;
        ~Restore() { lookupMessageDropped = before; }
    } restore { std::exchange (lookupMessageDropped, dropped) };
    return lookup();
}
} // namespace

struct ClassRegistry::Tables
{
    struct GeneratorEntry
    {
        ClassGenerator* generator = nullptr;
        std::set<Class*> generatedClasses;
        /** Template expressions by the hash of their parameters (State equality decides). */
        std::unordered_multimap<std::uint64_t, ClassExpression*> instances { 8 };
    };

    // Recursive locks; order: classes, then generators, then names or parameters.
    juce::CriticalSection classLock, generatorLock, nameLock, parameterLock;
    std::map<ClassExpression*, Class*> classes;
    std::unordered_map<juce::String, ClassExpression*> names;
    std::map<std::pair<ClassExpression*, juce::String>, ClassExpression*> parameters;
    std::map<juce::String, std::unique_ptr<GeneratorEntry>> generators;
    std::vector<AutoDeclaredSingletons*> singletonSets;
    /** Template expressions of unregistered generators. Kept alive, out of every table, until the
        registry dies: States and classes elsewhere may still point at them, and their addresses
        must never be reused as the owner key of a parameter expression. */
    std::vector<ClassExpression*> retiredExpressions;
    /** Texts already parsed, under the name lock; forgotten when a generator is unregistered. */
    std::unordered_map<juce::String, ClassExpression*> parsedTexts;
    // Both under the generator lock.
    /** For a generated class, the classes it was made from: its arguments, its base class and
        the classes of its variables. */
    std::map<Class*, std::vector<Class*>> sourceClasses;
    /** For any class, the generated classes made from it; they die with it. */
    std::map<Class*, std::set<Class*>> classesMadeFrom;
    // Under the class lock.
    /** Expressions of removed classes that declared variables of surviving classes still name. */
    std::set<ClassExpression*> orphanedExpressions;
    /** Per expression, the still-registered classes a later registration hid, oldest first. */
    std::map<ClassExpression*, std::vector<Class*>> shadowedClasses;
    /** Set while the registry dies: nothing survives to be repaired. */
    bool destroying = false;

    GeneratorEntry& getOrCreateEntry (const juce::String& name)
    {
        auto& entry = generators[name];
        if (entry == nullptr)
        {
            entry = std::make_unique<GeneratorEntry>();
            entry->instances.max_load_factor (1.0f);
        }
        return *entry;
    }

    /** Takes a generated class out of its generator's entry; false when no entry holds it
        (it is being destroyed already). */
    bool takeGeneratedClass (Class* cls)
    {
        auto* expression = cls->getExpression();
        if (expression == nullptr)
            return false;
        auto entry = generators.find (expression->name);
        return entry != generators.end() && entry->second->generatedClasses.erase (cls) != 0;
    }

    /** Appends the classes that the class arguments of a template parameter name. */
    void collectArgumentClasses (ClassRegistry& registry, const State& state, std::vector<Class*>& out, int depth)
    {
        constexpr int maxDepth = 64;
        if (depth > maxDepth)
            return;
        if (state.getType() == State::Type::classExpressionType)
        {
            auto* expression = state.getClassExpressionValue();
            if (expression == nullptr)
                return;
            if (expression->form == ClassExpression::classParameter)
                out.push_back (registry.resolveClassExpression (expression));
            else if (auto found = classes.find (expression); found != classes.end())
                out.push_back (found->second);
        }
        else if (state.getType() == State::Type::variablesType)
        {
            for (int i = 0; i < state.getNumVariables(); ++i)
                if (auto* member = state.getVariablePointer (i))
                    collectArgumentClasses (registry, *member, out, depth + 1);
        }
    }

    /** Whether an initialised class other than target declares a variable of target's class.
        Libraries usually go last first, so most removals find none. */
    bool anyVariableOfClass (Class* target) const
    {
        for (auto& [expression, cls] : classes)
        {
            if (cls == target || ! cls->isClassInitialized())
                continue;
            const int n = cls->getNumVariableSignatures();
            for (int i = 0; i < n; ++i)
                if (cls->getVariableSignature (i)->variableClass == target)
                    return true;
        }
        return false;
    }

    /** The initialised classes whose default objects may hold an instance of target: those with
        a variable of its class, and of those classes, and so on. */
    std::set<Class*> collectClassesHolding (Class* target) const
    {
        if (! anyVariableOfClass (target))
            return {};
        std::map<Class*, std::vector<Class*>> holders;
        for (auto& [expression, cls] : classes)
        {
            if (! cls->isClassInitialized())
                continue;
            const int n = cls->getNumVariableSignatures();
            for (int i = 0; i < n; ++i)
                if (auto* variableClass = cls->getVariableSignature (i)->variableClass; variableClass != nullptr && variableClass != cls)
                    holders[variableClass].push_back (cls);
        }
        std::set<Class*> result;
        std::vector<Class*> pending { target };
        while (! pending.empty())
        {
            auto* held = pending.back();
            pending.pop_back();
            if (auto found = holders.find (held); found != holders.end())
                for (auto* holder : found->second)
                    if (holder != target && result.insert (holder).second)
                        pending.push_back (holder);
        }
        return result;
    }

    /** The initialised registered classes that inherit from base, nearest last. */
    std::vector<Class*> collectInitializedSubclasses (Class* base) const
    {
        std::vector<Class*> result;
        for (auto& [expression, cls] : classes)
        {
            if (cls == base || ! cls->isClassInitialized())
                continue;
            for (auto* ancestor = cls->getInitializedBaseClass(); ancestor != nullptr && ancestor != cls; ancestor = ancestor->getInitializedBaseClass())
                if (ancestor == base)
                {
                    result.push_back (cls);
                    break;
                }
        }
        return result;
    }

    /** Points the variables declared with the class at replacement instead, and releases the
        default objects that held instances of it; whether any variable was declared so. */
    bool redirectDeclaredVariables (Class* removed, Class* replacement)
    {
        bool redirected = false;
        for (auto* holder : collectClassesHolding (removed))
        {
            // Deleted while every class they reach is still alive.
            holder->releaseDefaultObject();
            const int n = holder->getNumVariableSignatures();
            for (int i = 0; i < n; ++i)
                if (auto* signature = holder->getVariableSignature (i); signature->variableClass == removed)
                {
                    signature->variableClass = replacement;
                    redirected = true;
                }
        }
        return redirected;
    }

    /** Points the variables declared with a removed class of cls's expression at cls, and releases
        the default objects made while they had the stand-in. */
    void adoptOrphanedVariables (Class* cls)
    {
        auto* expression = cls->getExpression();
        for (auto& [key, holder] : classes)
        {
            if (holder == cls || ! holder->isClassInitialized())
                continue;
            const int n = holder->getNumVariableSignatures();
            for (int i = 0; i < n; ++i)
                if (auto* signature = holder->getVariableSignature (i); signature->variableClassExpression == expression)
                    signature->variableClass = cls;
        }
        for (auto* holder : collectClassesHolding (cls))
            holder->releaseDefaultObject();
    }

    /** Takes the class out of the classes hidden under its expression; whether it was there. */
    bool forgetShadowedClass (Class* cls)
    {
        auto found = shadowedClasses.find (cls->getExpression());
        if (found == shadowedClasses.end())
            return false;
        auto& hidden = found->second;
        auto position = std::find (hidden.begin(), hidden.end(), cls);
        if (position == hidden.end())
            return false;
        hidden.erase (position);
        if (hidden.empty())
            shadowedClasses.erase (found);
        return true;
    }

    /** Takes the most recently hidden class of the expression out of hiding; null when none. */
    Class* takeShadowedClass (ClassExpression* expression)
    {
        auto found = shadowedClasses.find (expression);
        if (found == shadowedClasses.end())
            return nullptr;
        auto* cls = found->second.back();
        found->second.pop_back();
        if (found->second.empty())
            shadowedClasses.erase (found);
        return cls;
    }

    /** Forgets what a class was made from. */
    void forgetSourceClasses (Class* cls)
    {
        auto found = sourceClasses.find (cls);
        if (found == sourceClasses.end())
            return;
        for (auto* source : found->second)
            if (auto made = classesMadeFrom.find (source); made != classesMadeFrom.end())
            {
                made->second.erase (cls);
                if (made->second.empty())
                    classesMadeFrom.erase (made);
            }
        sourceClasses.erase (found);
    }
};

//==============================================================================
ClassRegistry::ClassRegistry() : tables (std::make_unique<Tables>()) {}

ClassRegistry::~ClassRegistry()
{
    auto& t = *tables;
    t.destroying = true;
    // Classes remembered per thread go with the registry, and so do the names it did not know.
    classRemovalCount.fetch_add (1, std::memory_order_acq_rel);
    detail::classAdditionCount.fetch_add (1, std::memory_order_acq_rel);
    // Generated classes first, each after the classes made from it; destroying one may reach
    // into other entries, so every entry stays in place until all are empty.
    for (bool destroyed = true; destroyed;)
    {
        destroyed = false;
        for (auto& [name, entry] : t.generators)
        {
            entry->generator = nullptr;
            while (! entry->generatedClasses.empty())
            {
                auto* cls = *entry->generatedClasses.begin();
                entry->generatedClasses.erase (entry->generatedClasses.begin());
                destroyGeneratedClass (cls);
                destroyed = true;
            }
        }
    }
    for (auto& [name, entry] : t.generators)
        for (auto& [hash, expression] : entry->instances)
            delete expression;
    t.generators.clear();
    t.classes.clear();
    for (auto& [name, expression] : t.names)
        delete expression;
    for (auto& [key, expression] : t.parameters)
        delete expression;
    for (auto* expression : t.retiredExpressions)
        delete expression;
    for (auto* set : t.singletonSets)
        delete set;
}

ClassRegistry& ClassRegistry::getInstance()
{
    if (auto* registry = registryInstance().load (std::memory_order_acquire))
        return *registry;
    const juce::ScopedLock lock (registryInstanceLock());
    if (registryInstance().load (std::memory_order_relaxed) == nullptr)
        registryInstance().store (new ClassRegistry(), std::memory_order_release);
    return *registryInstance().load (std::memory_order_relaxed);
}

void ClassRegistry::shutdown()
{
    const juce::ScopedLock lock (registryInstanceLock());
    auto* registry = registryInstance().load (std::memory_order_relaxed);
    if (registry == nullptr)
        return;
    // The pointer stays set while the registry dies: deinitialising its generated classes reports
    // to it, which must not create a new registry.
    delete registry;
    registryInstance().store (nullptr, std::memory_order_release);
}

//==============================================================================
ClassExpression* ClassRegistry::internClassName (const juce::String& name)
{
    const juce::ScopedLock lock (tables->nameLock);
    auto& expression = tables->names[name];
    if (expression == nullptr)
        expression = new ClassExpression (ClassExpression::className, name, nullptr, nullptr);
    return expression;
}

ClassExpression* ClassRegistry::internTemplate (const juce::String& name, std::shared_ptr<State> parameter)
{
    if (parameter == nullptr)
        parameter = std::make_shared<State>();
    const juce::ScopedLock lock (tables->generatorLock);
    auto& entry = tables->getOrCreateEntry (name);
    const auto hash = parameter->hash();
    auto [first, last] = entry.instances.equal_range (hash);
    for (auto it = first; it != last; ++it)
        if (*it->second->parameter == *parameter)
            return it->second;
    auto* expression = new ClassExpression (ClassExpression::templateInstance, name, nullptr, std::move (parameter));
    entry.instances.emplace (hash, expression);
    return expression;
}

ClassExpression* ClassRegistry::internTemplate (const juce::String& name, const State& parameter)
{
    {
        const juce::ScopedLock lock (tables->generatorLock);
        auto& entry = tables->getOrCreateEntry (name);
        auto [first, last] = entry.instances.equal_range (parameter.hash());
        for (auto it = first; it != last; ++it)
            if (*it->second->parameter == parameter)
                return it->second;
    }
    return internTemplate (name, std::make_shared<State> (parameter));
}

ClassExpression* ClassRegistry::internTemplate (const juce::String& name, ClassExpression* argument)
{
    return internTemplate (name, std::make_shared<State> (argument));
}

ClassExpression* ClassRegistry::internTemplate (const juce::String& name, Class* argument)
{
    if (argument == nullptr || argument->getExpression() == nullptr)
        return nullptr;
    return internTemplate (name, argument->getExpression());
}

ClassExpression* ClassRegistry::internParameter (ClassExpression* owner, const juce::String& name)
{
    const juce::ScopedLock lock (tables->parameterLock);
    auto& expression = tables->parameters[{ owner, name }];
    if (expression == nullptr)
        expression = new ClassExpression (ClassExpression::classParameter, name, owner, nullptr);
    return expression;
}

//==============================================================================
Class* ClassRegistry::resolveClassExpressionWithError (ClassExpression* expression, juce::String& error)
{
    if (expression == nullptr)
        return nullptr;

    // Every object loaded resolves its class here: a class found in the table is remembered per
    // thread until a class is removed or replaced, the only changes that can move the answer.
    struct Answer
    {
        const ClassRegistry* registry = nullptr;
        const ClassExpression* expression = nullptr;
        Class* cls = nullptr;
    };
    thread_local std::array<Answer, 256> answers {};
    thread_local std::uint64_t answersRemovalCount = 0;
    const auto removals = getClassRemovalCount();
    if (removals != answersRemovalCount)
    {
        answers.fill ({});
        answersRemovalCount = removals;
    }
    auto& answer = answers[detail::addressSlot (expression, answers.size())];
    if (answer.registry == this && answer.expression == expression)
        return answer.cls;

    const juce::ScopedLock classLock (tables->classLock);

    if (expression->form == ClassExpression::classParameter)
    {
        auto* owner = resolveClassExpressionWithError (expression->owner, error);
        if (owner == nullptr)
            return nullptr;
        auto* cls = owner->getClassAttribute (expression->name, nullptr);
        if (cls == nullptr)
            error = "Could not find parameter " + expression->name + " in class " + (expression->owner != nullptr ? expression->owner->toString() : juce::String());
        return cls;
    }

    if (auto found = tables->classes.find (expression); found != tables->classes.end())
    {
        // Read under the lock: a removal after it moves the count past the one checked above.
        if (found->second != nullptr && getClassRemovalCount() == removals)
            answer = { this, expression, found->second };
        return found->second;
    }

    if (expression->form == ClassExpression::className)
    {
        if (! lookupMessageDropped)
            error = "Could not find class " + expression->name.quoted();
        return nullptr;
    }

    if (expression->form != ClassExpression::templateInstance)
        return nullptr;

    const juce::ScopedLock generatorLock (tables->generatorLock);
    auto entry = tables->generators.find (expression->name);
    if (entry == tables->generators.end() || entry->second->generator == nullptr)
    {
        error = "Could not find class generator " + expression->name.quoted();
        return nullptr;
    }

    auto* generator = entry->second->generator;
    // The generator's own lookups keep their messages: it may report them.
    auto* cls = lookUpWithMessages (false, [&] { return generator->generateClass (expression->parameter != nullptr ? *expression->parameter : State(), error); });
    if (cls == nullptr)
        return nullptr;

    cls->setLibrary (generator->library);
    cls->setExpression (expression);
    entry->second->generatedClasses.insert (cls);
    registerClass (cls);
    cls->initialize();
    recordSourceClasses (cls);
    return cls;
}

Class* ClassRegistry::resolveClassExpression (ClassExpression* expression)
{
    juce::String error;
    return lookUpWithMessages (true, [&] { return resolveClassExpressionWithError (expression, error); });
}

ClassExpression* ClassRegistry::parseClassExpressionCached (const juce::String& text, juce::String& error)
{
    {
        const juce::ScopedLock lock (tables->nameLock);
        if (auto found = tables->parsedTexts.find (text); found != tables->parsedTexts.end())
            return found->second;
    }
    auto* expression = parseClassExpression (text, error);
    if (expression != nullptr)
    {
        const juce::ScopedLock lock (tables->nameLock);
        tables->parsedTexts.emplace (text, expression);
    }
    return expression;
}

Class* ClassRegistry::findClassByNameWithError (const juce::String& text, juce::String& error)
{
    auto* expression = parseClassExpressionCached (text, error);
    return expression != nullptr ? resolveClassExpressionWithError (expression, error) : nullptr;
}

Class* ClassRegistry::findClassByName (const juce::String& text)
{
    juce::String error;
    return lookUpWithMessages (true, [&] { return findClassByNameWithError (text, error); });
}

bool ClassRegistry::isValidClassName (const juce::String& text)
{
    return findClassByName (text) != nullptr;
}

//==============================================================================
void ClassRegistry::registerClass (Class* cls)
{
    if (cls == nullptr || cls->getExpression() == nullptr)
        return;
    const juce::ScopedLock lock (tables->classLock);
    auto& entry = tables->classes[cls->getExpression()];
    if (entry == cls)
        return;
    // The class it replaces stays hidden behind it, to come back when it goes.
    tables->forgetShadowedClass (cls);
    if (entry != nullptr)
    {
        tables->shadowedClasses[cls->getExpression()].push_back (entry);
        classRemovalCount.fetch_add (1, std::memory_order_acq_rel);
    }
    entry = cls;
    detail::classAdditionCount.fetch_add (1, std::memory_order_acq_rel);
}

void ClassRegistry::unregisterClass (Class* cls)
{
    if (cls == nullptr)
        return;
    classRemovalCount.fetch_add (1, std::memory_order_acq_rel);
    const juce::ScopedLock classLock (tables->classLock);
    const juce::ScopedLock generatorLock (tables->generatorLock);
    // Another class registered later under the same expression stays reachable; when this one
    // held the entry, the class it hid (if any) takes the expression back.
    auto* expression = cls->getExpression();
    auto found = tables->classes.find (expression);
    Class* successor = nullptr;
    bool wasReachable = false;
    if (found != tables->classes.end() && found->second == cls)
    {
        wasReachable = true;
        successor = tables->takeShadowedClass (expression);
        if (successor != nullptr)
            found->second = successor;
        else
            tables->classes.erase (found);
    }
    else if (tables->forgetShadowedClass (cls))
    {
        wasReachable = true;
        successor = found != tables->classes.end() ? found->second : nullptr;
    }
    // Surviving classes declared variables of this class: they take the successor, or Void until
    // a class is registered again under the expression, and let go of default objects holding it.
    if (wasReachable && ! tables->destroying)
    {
        auto* replacement = successor != nullptr && successor->isClassInitialized() ? successor : nullptr;
        if (replacement == nullptr && expression != internClassName ("Void"))
            replacement = findClassByName ("Void");
        if (tables->redirectDeclaredVariables (cls, replacement) && (successor == nullptr || replacement != successor))
            tables->orphanedExpressions.insert (expression);
    }

    // The template classes made from this class would point at it once it is deleted. One at a
    // time from the live set: destroying one also destroys (and forgets) those made from it.
    for (auto made = tables->classesMadeFrom.find (cls); made != tables->classesMadeFrom.end(); made = tables->classesMadeFrom.find (cls))
    {
        auto* dependent = *made->second.begin();
        made->second.erase (made->second.begin());
        if (made->second.empty())
            tables->classesMadeFrom.erase (made);
        if (tables->takeGeneratedClass (dependent))
            destroyGeneratedClass (dependent);
    }
    tables->forgetSourceClasses (cls);

    // Surviving classes derived from this one would keep pointing at it: they find their base
    // again by name when next used.
    if (! tables->destroying)
        for (auto* derived : tables->collectInitializedSubclasses (cls))
            derived->deinitialize();
}

void ClassRegistry::destroyGeneratedClass (Class* cls)
{
    unregisterClass (cls);
    cls->deinitialize();
    delete cls;
}

void ClassRegistry::recordSourceClasses (Class* cls)
{
    std::vector<Class*> sources;
    if (auto* expression = cls->getExpression(); expression != nullptr && expression->parameter != nullptr)
        tables->collectArgumentClasses (*this, *expression->parameter, sources, 0);
    sources.push_back (cls->getInitializedBaseClass());
    for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        sources.push_back (cls->getVariableSignature (i)->getVariableClass());

    std::sort (sources.begin(), sources.end());
    sources.erase (std::unique (sources.begin(), sources.end()), sources.end());
    sources.erase (std::remove_if (sources.begin(), sources.end(), [cls] (Class* c) { return c == nullptr || c == cls; }), sources.end());
    for (auto* source : sources)
        tables->classesMadeFrom[source].insert (cls);
    tables->sourceClasses[cls] = std::move (sources);
}

std::uint64_t ClassRegistry::getClassRemovalCount() noexcept
{
    return classRemovalCount.load (std::memory_order_acquire);
}

std::vector<Class*> ClassRegistry::collectClassesMadeFrom (const std::vector<Class*>& classes)
{
    const juce::ScopedLock generatorLock (tables->generatorLock);
    std::vector<Class*> result;
    std::set<Class*> seen;
    for (auto* cls : classes)
        if (cls != nullptr && seen.insert (cls).second)
            result.push_back (cls);
    for (size_t i = 0; i < result.size(); ++i)
        if (auto made = tables->classesMadeFrom.find (result[i]); made != tables->classesMadeFrom.end())
            for (auto* dependent : made->second)
                if (seen.insert (dependent).second)
                    result.push_back (dependent);
    return result;
}

void ClassRegistry::registerClassGenerator (ClassGenerator* generator)
{
    if (generator != nullptr)
        tables->getOrCreateEntry (generator->name).generator = generator;
}

void ClassRegistry::unregisterClassGenerator (ClassGenerator* generator)
{
    if (generator == nullptr)
        return;
    const juce::ScopedLock classLock (tables->classLock);
    const juce::ScopedLock generatorLock (tables->generatorLock);
    auto found = tables->generators.find (generator->name);
    if (found == tables->generators.end())
        return;
    // The entry stays in the table while its classes die (with the classes of any generator
    // made from them), and generates nothing more meanwhile.
    found->second->generator = nullptr;
    auto& generated = found->second->generatedClasses;
    while (! generated.empty())
    {
        auto* cls = *generated.begin();
        generated.erase (generated.begin());
        destroyGeneratedClass (cls);
    }
    auto entry = std::move (found->second);
    tables->generators.erase (found);
    for (auto& [hash, expression] : entry->instances)
        tables->retiredExpressions.push_back (expression);
    const juce::ScopedLock nameLock (tables->nameLock);
    tables->parsedTexts.clear();
}

void ClassRegistry::releaseGeneratedDefaultObjects (ClassGenerator* generator)
{
    if (generator == nullptr)
        return;
    const juce::ScopedLock lock (tables->generatorLock);
    auto found = tables->generators.find (generator->name);
    if (found != tables->generators.end())
        for (auto* cls : found->second->generatedClasses)
            cls->releaseDefaultObject();
}

void ClassRegistry::addAutoDeclaredSingletons (AutoDeclaredSingletons* set)
{
    if (set != nullptr)
        tables->singletonSets.push_back (set);
}

void ClassRegistry::removeAutoDeclaredSingletons (AutoDeclaredSingletons* set)
{
    auto& sets = tables->singletonSets;
    auto found = std::find (sets.begin(), sets.end(), set);
    if (found == sets.end())
        return;
    sets.erase (found);
    delete set;
}

void ClassRegistry::notifyClassInitialized (Class* cls)
{
    advanceClassRevision();
    {
        const juce::ScopedLock lock (tables->classLock);
        if (auto orphan = tables->orphanedExpressions.find (cls->getExpression()); orphan != tables->orphanedExpressions.end())
        {
            if (auto found = tables->classes.find (*orphan); found != tables->classes.end() && found->second == cls)
            {
                tables->orphanedExpressions.erase (orphan);
                tables->adoptOrphanedVariables (cls);
            }
        }
    }
    for (auto* set : tables->singletonSets)
        set->classInitialized (cls);
}

void ClassRegistry::notifyClassDeinitialized (Class* cls)
{
    advanceClassRevision();
    for (auto* set : tables->singletonSets)
        set->forgetClass (cls);
}

//==============================================================================
namespace detail
{
std::atomic<std::uint64_t> classRevisionCount { 0 };
std::atomic<std::uint64_t> classAdditionCount { 0 };
} // namespace detail

void advanceClassRevision() noexcept
{
    detail::classRevisionCount.fetch_add (1, std::memory_order_acq_rel);
}

Class* findClassByName (const juce::String& text)
{
    return ClassRegistry::getInstance().findClassByName (text);
}

bool isValidClassExpression (const juce::String& text)
{
    return findClassByName (text) != nullptr;
}

Class* findTemplateClass (const juce::String& generatorName, Class* parameter)
{
    // Asked for every object whose class is a template instance (pointers, vectors) when it is
    // first looked at: answers are remembered per thread while the classes stay as they are.
    struct Answer
    {
        juce::String generator;
        Class* cls;
    };
    struct Memo
    {
        std::uint64_t revision = 0;
        std::unordered_map<Class*, std::vector<Answer>> answers;
    };
    thread_local Memo memo;
    const auto revision = getClassRevision();
    if (memo.revision != revision)
    {
        memo.answers.clear();
        memo.revision = revision;
    }
    auto& known = memo.answers[parameter];
    // Generator names are identifiers: equal bytes, not a character-by-character decode.
    const char* name = generatorName.getCharPointer().getAddress();
    for (const auto& answer : known)
        if (std::strcmp (answer.generator.getCharPointer().getAddress(), name) == 0)
            return answer.cls;

    auto& registry = ClassRegistry::getInstance();
    auto* expression = registry.internTemplate (generatorName, parameter);
    auto* cls = expression != nullptr ? registry.resolveClassExpression (expression) : nullptr;
    // Resolving may have made the class (a new revision): the answer is kept only when it was not.
    if (cls != nullptr && getClassRevision() == revision)
        known.push_back ({ generatorName, cls });
    return cls;
}

Class* getOwnedPointerClass (Class* cls) { return findTemplateClass ("OwnedPointer", cls); }
Class* getOwnedVectorClass (Class* cls) { return findTemplateClass ("OwnedVector", cls); }

} // namespace qel
