// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Space/ObjectSpaceScope.h"

#include "Libraries/Framework/Object/CastMemo.h"
#include "Libraries/Framework/Object/Object.h"

#include <typeinfo>

namespace qel
{
namespace
{
// Finds object spaces by name and holds the hooks through which the framework reaches services. A
// lookup from an object climbs its parents to the nearest scope and asks that scope. Only when the
// climb finds no scope does the search turn to the calling thread's service. The hooks live in one
// function-local static, constructed on first use with null pointers, so callers test a hook
// before calling it.
ServiceHooks& serviceHooksStorage() noexcept
{
    static ServiceHooks hooks;
    return hooks;
}
} // namespace

ObjectSpace* ObjectSpaceScope::findObjectSpace (const juce::String& name)
{
    // The climb starts above this object (skipSelf is true); starting at the object itself would
    // find this same scope again and recurse without end.
    if (auto* self = dynamic_cast<Object*> (this))
        if (auto* enclosing = findObjectSpaceScope (*self, true))
            return enclosing->findObjectSpace (name);
    return nullptr;
}

ObjectSpaceScope* findObjectSpaceScope (Object& object, bool skipSelf)
{
    // The owners of a file or an element alternate between a few types: each type that is no
    // scope is judged once per walk (the answer follows from the type alone).
    const std::type_info* notScopes[2] {};
    for (Object* current = skipSelf ? object.getParent() : &object; current != nullptr; current = current->getParent())
    {
        const auto* type = &typeid (*current);
        if (type == notScopes[0] || type == notScopes[1])
            continue;
        if (auto* scope = castRemembered<ObjectSpaceScope> (current))
            return scope;
        // Keeps the two latest non-scope types. For owners A, B, A, B only the first two are cast;
        // a third type C pushes out A, which is then merely cast again.
        notScopes[1] = notScopes[0];
        notScopes[0] = type;
    }
    return nullptr;
}

ObjectSpace* findObjectSpace (Object& object, const juce::String& name)
{
    return findObjectSpace (findObjectSpaceScope (object, false), name);
}

ObjectSpace* findObjectSpace (ObjectSpaceScope* scope, const juce::String& name)
{
    // A scope that was given has the last word: its null answer is returned, with no second try
    // through the service.
    if (scope != nullptr)
        return scope->findObjectSpace (name);

    auto& hooks = getServiceHooks();
    if (auto* service = findCurrentService(); service != nullptr && hooks.getServiceScope != nullptr)
        if (auto* serviceScope = hooks.getServiceScope (*service))
            return serviceScope->findObjectSpace (name);
    return nullptr;
}

void setServiceHooks (const ServiceHooks& hooks) noexcept
{
    serviceHooksStorage() = hooks;
}

const ServiceHooks& getServiceHooks() noexcept
{
    return serviceHooksStorage();
}

Service* findCurrentService()
{
    auto& hooks = getServiceHooks();
    return hooks.getCurrentService != nullptr ? hooks.getCurrentService() : nullptr;
}

juce::String getServiceName (Service& service)
{
    auto& hooks = getServiceHooks();
    return hooks.getServiceName != nullptr ? hooks.getServiceName (service) : juce::String();
}

} // namespace qel
