// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace qel
{
/** A set holding one instance of every concrete class derived from a base class, filled as
    classes are initialised (registered with ClassRegistry::addAutoDeclaredSingletons).

    The base class itself and classes initialised before it get no instance.
*/
class AutoDeclaredSingletons
{
public:
    /** A set for the class whose expression text is baseClassName. */
    explicit AutoDeclaredSingletons (const juce::String& baseClassName);
    /** Frees the list only; the singletons die with their classes. */
    virtual ~AutoDeclaredSingletons();

    /** Learns the base class, or creates an instance of a concrete class derived from it. */
    void classInitialized (Class* cls);
    /** Deletes the singletons whose class is exactly cls; forgets the base class when it is cls. */
    void forgetClass (Class* cls);

    /** The expression text of the base class. */
    const juce::String& getBaseClassName() const noexcept { return baseClassName; }
    /** The base class, null until initialised. */
    Class* getBaseClass() const noexcept { return baseClass; }
    /** The instances, in the order their classes were initialised. */
    const std::vector<Object*>& getSingletons() const noexcept { return singletons; }

private:
    juce::String baseClassName;
    Class* baseClass = nullptr;
    std::vector<Object*> singletons;
};

} // namespace qel
