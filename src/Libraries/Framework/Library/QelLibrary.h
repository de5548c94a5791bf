// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace qel
{
/** The framework library "Qel": holds the framework's sub-libraries, created in their fixed order
    and removed in reverse. */
class QelLibrary : public Library
{
public:
    /** Creates and adds the sub-libraries. */
    QelLibrary();
    /** Removes the sub-libraries by name, last created first. */
    ~QelLibrary() override;
    /** "Qel". */
    juce::String getName() const override;
};

/** Creates the registry and the top-level library and adds the initialised framework library
    (once: a second call finds it there). Undone by shutdownClassSystem. */
TopLevelLibrary& initializeClassSystem();

/** The core library "Core": the meta-classes of Object, Class, Library, ObjectSpace and
    ObjectConverter. */
class QelCoreLibrary : public Library
{
public:
    /** Creates and declares the core meta-classes. */
    QelCoreLibrary();
    /** Removes the core meta-classes in reverse order. */
    ~QelCoreLibrary() override;
    /** "Core". */
    juce::String getName() const override;
};

} // namespace qel
