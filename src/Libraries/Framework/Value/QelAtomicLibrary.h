// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace qel
{
/**
    The framework library "Atomic": the meta-classes of the leaf value types (void, triggers,
    booleans, the generic enumeration, numbers with their units, strings, nameable objects and
    class objects) and the class generator "Enumeration". The framework library creates it as
    its second child, after "Core"; it registers its classes in a fixed order and removes them in
    exactly the reverse order.
*/
class QelAtomicLibrary : public Library
{
public:
    /** Creates and declares the classes and the generator, in order. */
    QelAtomicLibrary();
    /** Removes them in reverse order, clearing each class's meta-class pointer. */
    ~QelAtomicLibrary() override;

    /** "Atomic". */
    juce::String getName() const override;
};

/** A new atomic library, for the framework library to add. */
Library* createQelAtomicLibrary();

} // namespace qel
