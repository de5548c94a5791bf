// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The buffer, memory-size and memory-block classes that the framework's standard library will
// register, registered for the tests until it does, and a test class holding memory sizes
// declared in different units.
#pragma once

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/MemorySize.h"

#include <gtest/gtest.h>

namespace bufferTestLibrary
{
/** The same count of bytes declared in kilobytes, in bytes and without unit. */
class MemorySizeHolder : public qel::Object
{
    QEL_OBJECT (MemorySizeHolder, qel::Object)

public:
    qel::MemorySize kilobytes, bytes, plain;
    static void declareVariables (qel::DeclarationContext& c);
};

/** The test library "StandardClassesForTests": the framework classes the standard library will
    declare (those nobody declared yet) and the test classes. */
class StandardClassesForTests : public qel::Library
{
public:
    StandardClassesForTests();
    juce::String getName() const override { return "StandardClassesForTests"; }
};

/** Initialises the class system and adds the library above once per process. */
void ensureStandardClassesForTests();

/** A suite with the classes above. */
class StandardClassesTest : public testing::Test
{
public:
    static void SetUpTestSuite() { ensureStandardClassesForTests(); }

protected:
    /** A new counted object of the named class, released at the end of the test. */
    template <class T>
    T& create (const juce::String& className)
    {
        auto* object = qel::findClassByName (className)->createObject (nullptr);
        object->addReference();
        created.push_back (object);
        return static_cast<T&> (*object);
    }

    void TearDown() override
    {
        for (auto* object : created)
            object->releaseReference();
        created.clear();
    }

private:
    std::vector<qel::Object*> created;
};

} // namespace bufferTestLibrary
