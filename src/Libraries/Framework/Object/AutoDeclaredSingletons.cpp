// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/AutoDeclaredSingletons.h"

#include "Libraries/Framework/Object/Class.h"

namespace qel
{
AutoDeclaredSingletons::AutoDeclaredSingletons (const juce::String& baseClassName) : baseClassName (baseClassName) {}

AutoDeclaredSingletons::~AutoDeclaredSingletons() = default;

void AutoDeclaredSingletons::classInitialized (Class* cls)
{
    if (cls == nullptr)
        return;
    if (baseClass == nullptr)
    {
        if (cls->getName() == baseClassName)
            baseClass = cls;
        return;
    }
    if (cls->isAbstract() || ! cls->inheritsFrom (baseClass))
        return;
    if (auto* singleton = cls->createObject (nullptr))
    {
        singleton->addReference();
        singletons.push_back (singleton);
    }
}

void AutoDeclaredSingletons::forgetClass (Class* cls)
{
    for (size_t i = singletons.size(); i-- > 0;)
    {
        if (singletons[i]->getStoredClass() == cls)
        {
            auto* singleton = singletons[i];
            singletons.erase (singletons.begin() + (std::ptrdiff_t) i);
            singleton->releaseReference (true);
        }
    }
    if (cls == baseClass)
        baseClass = nullptr;
}

} // namespace qel
