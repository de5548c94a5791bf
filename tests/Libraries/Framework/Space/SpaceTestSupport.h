// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Class system set-up shared by the object-space, message and import tests: the atomic library,
// the state-object and message classes, and the import hooks of object spaces.
#pragma once

#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Message/MessageClasses.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Value/QelAtomicLibrary.h"

#include <gtest/gtest.h>

namespace spacetest
{
/** The framework classes these tests need, added once per process where the framework does not
    add them itself. */
class FrameworkClassesForTests : public qel::Library
{
public:
    FrameworkClassesForTests()
    {
        if (qel::findClassByName ("State") == nullptr)
            qel::declareStateObjectClass (*this);
        if (qel::findClassByName ("Message") == nullptr)
            qel::declareMessageClasses (*this);
    }
    juce::String getName() const override { return "SpaceFrameworkClasses"; }
};

/** Initialises the class system with the atomic library and the framework classes above, and
    connects importers to object spaces. */
inline void ensureFrameworkClasses()
{
    auto& top = qel::initializeClassSystem();
    auto* qelLibrary = top.findChildLibrary ("Qel");
    if (qelLibrary->findChildLibrary ("Atomic") == nullptr)
    {
        auto* atomic = qel::createQelAtomicLibrary();
        qelLibrary->addChildLibrary (atomic);
        atomic->initialize();
    }
    if (top.findChildLibrary ("SpaceFrameworkClasses") == nullptr)
        top.addChildLibrary (new FrameworkClassesForTests());
}

/** Adds a test library of type L below the top-level library for the duration of a suite. */
template <class L>
class LibrarySuite : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        ensureFrameworkClasses();
        library = new L();
        qel::getTopLevelLibrary().addChildLibrary (library);
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary (library);
        library = nullptr;
    }

protected:
    static inline L* library = nullptr;
};

} // namespace spacetest
