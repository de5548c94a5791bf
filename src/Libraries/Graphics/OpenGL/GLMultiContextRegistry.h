// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <map>
#include <memory>
#include <mutex>

namespace graphics
{
class GLFunctions;
class GLGraphicsContext;

/**
    The OpenGL objects that cannot be shared between native contexts (frame buffer objects,
    vertex arrays), kept once per native context for each shared object that describes them.

    An entry per shared object holds the registry's own shared reference to it and, per native
    context (identified by its function table), the object made for it there. Entries are made
    by the shared objects on their first use on a native context; an entry whose shared object
    nobody else holds any more loses the object of a native context when that context collects
    the registry, and goes when it has none left.

    @code
    auto& record = registry.obtain (self, functions, [&] { return std::make_unique<GLVertexArrayRecord> (context, functions, name); });
    record.synchronize (functions, attributes);   // outside the lock: only this thread uses it
    @endcode

    Every operation takes the registry's lock; the objects themselves are used outside it, by the
    thread on which their native context is current. A per-context object is destroyed with its
    own native context current, or abandoned (its OpenGL name forgotten) when that is not possible.
*/
template <class Shared, class PerContext>
class GLMultiContextRegistry
{
public:
    /** An empty registry of the context. */
    explicit GLMultiContextRegistry (GLGraphicsContext& context) noexcept : context (context) {}
    /** Drops every entry (see clear). */
    ~GLMultiContextRegistry() { clear(); }
    GLMultiContextRegistry (const GLMultiContextRegistry&) = delete;
    GLMultiContextRegistry& operator= (const GLMultiContextRegistry&) = delete;

    /** The context the registry belongs to. */
    GLGraphicsContext& getContext() const noexcept { return context; }

    /** The object of shared for the native context of functions, made with make () when there
        is none; a new entry is preceded by a collection for that native context. */
    template <class Factory>
    PerContext& obtain (const std::shared_ptr<Shared>& shared, GLFunctions& functions, Factory&& make)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        auto entry = entries.find (shared.get());
        if (entry == entries.end())
        {
            collectLocked (functions);
            entry = entries.emplace (shared.get(), Entry { shared, {} }).first;
        }
        auto& object = entry->second.objects[&functions];
        if (object == nullptr)
            object = make();
        return *object;
    }

    /** The object of shared for the native context of functions, or null. */
    PerContext* find (const Shared* shared, GLFunctions& functions)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        auto entry = entries.find (const_cast<Shared*> (shared));
        if (entry == entries.end())
            return nullptr;
        auto object = entry->second.objects.find (&functions);
        return object != entry->second.objects.end() ? object->second.get() : nullptr;
    }

    /** Drops the objects of the native context of functions (current on the calling thread) of
        every entry that nobody else holds, and the entries left with none. */
    void collect (GLFunctions& functions)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        collectLocked (functions);
    }

    /** Drops every entry's object of the native context of functions (current on the calling
        thread), and the entries left with none. */
    void releaseNativeContext (GLFunctions& functions)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        for (auto entry = entries.begin(); entry != entries.end();)
        {
            entry->second.objects.erase (&functions);
            entry = entry->second.objects.empty() ? entries.erase (entry) : std::next (entry);
        }
    }

    /** Drops every entry and object. */
    void clear()
    {
        std::map<Shared*, Entry> dropped;
        {
            const std::lock_guard<std::mutex> lock (mutex);
            dropped.swap (entries);
        }
        // Outside the lock: a shared object whose last reference goes here may reach back.
        for (auto& [shared, entry] : dropped)
            entry.objects.clear();
        dropped.clear();
    }

    /** The number of entries. */
    size_t size()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return entries.size();
    }

    /** The number of native contexts that have an object of shared. */
    size_t countObjects (const Shared* shared)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        auto entry = entries.find (const_cast<Shared*> (shared));
        return entry != entries.end() ? entry->second.objects.size() : 0;
    }

private:
    struct Entry
    {
        std::shared_ptr<Shared> shared;
        std::map<GLFunctions*, std::unique_ptr<PerContext>> objects;
    };

    void collectLocked (GLFunctions& functions)
    {
        for (auto entry = entries.begin(); entry != entries.end();)
        {
            if (entry->second.shared.use_count() == 1)
            {
                entry->second.objects.erase (&functions);
                if (entry->second.objects.empty())
                {
                    entry = entries.erase (entry);
                    continue;
                }
            }
            ++entry;
        }
    }

    GLGraphicsContext& context;
    std::mutex mutex;
    std::map<Shared*, Entry> entries;
};

} // namespace graphics
