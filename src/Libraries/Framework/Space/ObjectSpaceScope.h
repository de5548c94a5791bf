// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

namespace qel
{
class ObjectPredicate;
class RandomGenerator;
class Service;

/** Finds object spaces by name. Services implement it for the spaces they own; objects find the
    scope they live in with findObjectSpaceScope.

    @code
    if (auto* data = qel::findObjectSpace (element, "data"))
        target = data->findObject (uid);
    @endcode
*/
class ObjectSpaceScope
{
public:
    virtual ~ObjectSpaceScope() = default;

    /** The space of that name. By default the implementing object (when it is a framework object)
        asks the scope that encloses it; null when there is none. */
    virtual ObjectSpace* findObjectSpace (const juce::String& name);
};

/** The scope of an object: the object itself when it is a scope (unless skipSelf), else its
    nearest ancestor that is one; null when none. */
ObjectSpaceScope* findObjectSpaceScope (Object& object, bool skipSelf);

/** The space of that name in the scope of the object; null when none. */
ObjectSpace* findObjectSpace (Object& object, const juce::String& name);

/** The space of that name in the scope given, or, without one, in the scope of the calling
    thread's service; null when the thread belongs to no service. */
ObjectSpace* findObjectSpace (ObjectSpaceScope* scope, const juce::String& name);

//==============================================================================
/** How the framework reaches the services of the program; installed by the service layer. */
struct ServiceHooks
{
    /** The service whose thread is calling, or null. */
    Service* (*getCurrentService)() = nullptr;
    /** The scope of a service (the service itself as a scope). */
    ObjectSpaceScope* (*getServiceScope) (Service& service) = nullptr;
    /** The name of a service. */
    juce::String (*getServiceName) (Service& service) = nullptr;
    /** The generator a service draws new UIDs from. */
    RandomGenerator* (*getUidGenerator) (Service& service) = nullptr;
    /** The service an object is (the object cast to a service), or null. */
    Service* (*asService) (Object* object) = nullptr;
    /** Steps the service until the predicate holds for target (at most timeoutMs); false, with the
        failure reported to errors (the service's context when null), when it does not. */
    bool (*waitUntil) (Service& service, const juce::String& label, ObjectPredicate& predicate, Object* target,
                       int timeoutMs, ExecutionContext* errors) = nullptr;
};

/** Installs the hooks (every field may be null). */
void setServiceHooks (const ServiceHooks& hooks) noexcept;

/** The installed hooks. */
const ServiceHooks& getServiceHooks() noexcept;

/** The calling thread's service, or null (also when no service layer is installed). */
Service* findCurrentService();

/** The name of a service; empty without service layer. */
juce::String getServiceName (Service& service);

} // namespace qel
