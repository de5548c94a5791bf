// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The parts of State that resolve class expressions through the class registry.
#include "Libraries/Framework/State/State.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"

#include <atomic>

namespace qel
{

// Two caches of resolved classes work here in parallel: one for a State whose value is a class
// expression, one for the class the State itself belongs to. The setters store the class, its
// expression and the registry's removal count. The getters compare the stored count with the
// current one, return the remembered class while they match, and otherwise resolve the expression
// through the registry and remember the answer. The getters are const yet refresh the cache, so
// its fields are accessed atomically there.
void State::setClassValue (Class* cls)
{
    setClassExpressionValue (cls != nullptr ? cls->getExpression() : nullptr);
    const auto& v = std::get<ClassValue> (value);
    std::atomic_ref<std::uint64_t> (v.resolvedCount).store (ClassRegistry::getClassRemovalCount());
    std::atomic_ref<Class*> (v.resolved).store (cls);
}

Class* State::getClassValue() const
{
    // A State of another type holds no ClassValue, and std::get would throw on it, so the type is
    // tested first.
    if (type != Type::classExpressionType)
        return nullptr;
    const auto& v = std::get<ClassValue> (value);
    std::atomic_ref<Class*> cachedClass (v.resolved);
    std::atomic_ref<std::uint64_t> cachedCount (v.resolvedCount);
    // The count is read before resolving. If a class is removed meanwhile, the older count is
    // stored and the next call resolves again. With 5 stored next to the class, a later call that
    // reads 6 no longer uses that class.
    const auto removals = ClassRegistry::getClassRemovalCount();
    if (cachedCount.load (std::memory_order_acquire) == removals)
        if (auto* cached = cachedClass.load (std::memory_order_acquire))
            return cached;
    auto* resolved = v.expression != nullptr ? ClassRegistry::getInstance().resolveClassExpression (v.expression) : nullptr;
    cachedClass.store (resolved, std::memory_order_release);
    cachedCount.store (removals, std::memory_order_release);
    return resolved;
}

void State::setClass (Class* cls)
{
    classExpression = cls != nullptr ? cls->getExpression() : nullptr;
    resolvedClassCount = ClassRegistry::getClassRemovalCount();
    resolvedClass = cls;
}

namespace
{
/** The class the expression names, its message (empty when none) given to error when not null.
    Apart from State::getClass, whose remembered answer is then read without a frame. */
[[gnu::noinline]] Class* resolveReportingError (ClassExpression* expression, juce::String* error)
{
    juce::String message;
    auto* resolved = ClassRegistry::getInstance().resolveClassExpressionWithError (expression, message);
    if (error != nullptr)
        *error = message;
    return resolved;
}
} // namespace

Class* State::getClass (juce::String* error) const
{
    // Cleared up front so that the path returning the remembered class, which writes no message,
    // leaves none from an earlier call.
    if (error != nullptr)
        error->clear();
    if (classExpression == nullptr)
    {
        if (error != nullptr)
            *error = "no class expression";
        return nullptr;
    }
    const auto removals = ClassRegistry::getClassRemovalCount();
    if (resolvedClassCount.load (std::memory_order_acquire) == removals)
        if (auto* cached = resolvedClass.load (std::memory_order_acquire))
            return cached;

    auto* resolved = resolveReportingError (classExpression, error);
    // The class is stored before the count, both with release order, so a reader that acquires
    // this count also sees the class stored ahead of it.
    resolvedClass.store (resolved, std::memory_order_release);
    resolvedClassCount.store (removals, std::memory_order_release);
    return resolved;
}

std::vector<Class*> State::getClasses() const
{
    std::vector<Class*> classes;
    if (type == Type::classExpressionType)
    {
        if (auto* cls = getClassValue())
            classes.push_back (cls);
    }
    else if (type == Type::variablesType)
    {
        // Looks one level deep: null entries and entries that are not class expressions, or do not
        // resolve, are skipped. Order and duplicates are kept.
        for (const auto& v : getVariables())
            if (v.value != nullptr)
                if (auto* cls = v.value->getClassValue())
                    classes.push_back (cls);
    }
    return classes;
}

} // namespace qel
