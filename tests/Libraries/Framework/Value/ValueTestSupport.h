// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Makes sure the framework classes are registered, with the atomic library among them, and
// gives a view that counts change notifications.
#pragma once

#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Value/QelAtomicLibrary.h"

#include <gtest/gtest.h>

namespace valuetest
{
/** The atomic library, added to the framework library when the framework does not add it itself. */
inline qel::Library& ensureAtomicLibrary()
{
    auto& top = qel::initializeClassSystem();
    auto* qelLibrary = top.findChildLibrary ("Qel");

    if (qelLibrary->findChildLibrary ("Atomic") == nullptr)
    {
        auto* atomic = qel::createQelAtomicLibrary();
        qelLibrary->addChildLibrary (atomic);
        atomic->initialize();
    }

    return *qelLibrary->findChildLibrary ("Atomic");
}

/** Counts objectChanged calls on the object it watches. */
class ChangeCounter : public qel::View
{
public:
    explicit ChangeCounter (qel::Object& object) : watched (object) { attachTo (&object, false); }

    void objectChanged (qel::Object* viewed, qel::Object*) override
    {
        if (viewed == &watched)
            ++count;
    }

    int count = 0;

private:
    qel::Object& watched;
};

/** A suite whose classes are registered before its first test. */
class ValueTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureAtomicLibrary(); }
};

} // namespace valuetest
