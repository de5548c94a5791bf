// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/Implementation/NamedClasses.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Runtime/Service.h"

namespace vimor::namedClasses
{
// Tests objects and their ancestors against classes looked up by name at run time, so callers need
// no class definition. An unknown class name counts as no match.
bool isOfClass (const qel::Object* object, const char* className)
{
    if (object == nullptr)
        return false;
    auto* cls = qel::findClassByName (className);
    return cls != nullptr && object->isInstanceOf (cls);
}

// Starts at the parent, never the object itself. A maxDepth of 1 looks at the parent only, 0 finds
// nothing, and a negative value counts away from 0 and so searches to the root.
qel::Object* findParentOfClass (const qel::Object* object, const char* className, int maxDepth)
{
    auto* cls = object != nullptr ? qel::findClassByName (className) : nullptr;
    if (cls == nullptr)
        return nullptr;
    for (auto* parent = object->getParent(); parent != nullptr && maxDepth != 0; parent = parent->getParent(), --maxDepth)
        if (parent->isInstanceOf (cls))
            return parent;
    return nullptr;
}

qel::Object* findSelfOrParentOfClass (const qel::Object* object, const char* className)
{
    if (object == nullptr)
        return nullptr;
    if (isOfClass (object, className))
        return const_cast<qel::Object*> (object);
    return findParentOfClass (object, className, -1);
}

// False on a thread with no current service.
bool isServiceThreadNamed (const char* serviceName)
{
    auto* service = qel::getCurrentService();
    return service != nullptr && service->getName() == serviceName;
}

} // namespace vimor::namedClasses
