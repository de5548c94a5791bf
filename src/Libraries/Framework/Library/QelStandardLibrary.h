// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace qel
{
/**
    The framework library "Standard": the meta-classes of the framework classes that are neither
    atomic values, pointers nor containers (composite values, memory sizes, the standard
    enumerations, buffers, status and issue classes, software versions and system statistics,
    execution contexts, messages, remote calls and mirroring messages, services, the program,
    memory block descriptions, rich text, tasks) and, once they exist, of the accessors,
    transactions, history, dynamic variables and presets.

    The framework library creates it as its fifth child, after "Container" and before "Network".
    It registers its classes in a fixed order and removes them in exactly the reverse order; each
    class's meta-class pointer (qel::classOf) is set while it is registered and null otherwise.
*/
class QelStandardLibrary : public Library
{
public:
    /** Creates and declares the classes, in order. */
    QelStandardLibrary();
    /** Removes them in reverse order, clearing each class's meta-class pointer. */
    ~QelStandardLibrary() override;

    /** "Standard". */
    juce::String getName() const override;
};

/** A new standard library, for the framework library to add. */
Library* createQelStandardLibrary();

} // namespace qel
