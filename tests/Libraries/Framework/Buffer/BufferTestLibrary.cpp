// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "BufferTestLibrary.h"

#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/Space/ObjectSpace.h"

namespace bufferTestLibrary
{
// Makes the buffer, memory-size and memory-block classes available to test suites together with a
// holder class of the tests' own. Each framework group is declared only when a lookup of one
// representative class finds nothing, so existing declarations are not repeated. The class system
// must be initialised before the library is built, because its constructor already performs those
// lookups.
void MemorySizeHolder::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MemorySizeHolder::kilobytes, "MemorySize", "kilobytes", { { "unit", "\"Kb\"" } });
    c.variable (&MemorySizeHolder::bytes, "MemorySize", "bytes", { { "unit", "\"bytes\"" } });
    c.variable (&MemorySizeHolder::plain, "MemorySize", "plain");
}

StandardClassesForTests::StandardClassesForTests()
{
    if (qel::findClassByName ("MemorySize") == nullptr)
        qel::declareMemorySizeClasses (*this);
    if (qel::findClassByName ("Buffer") == nullptr)
        qel::declareBufferClasses (*this);
    if (qel::findClassByName ("MemoryBlockDescription") == nullptr)
        qel::declareMemoryBlockClasses (*this);
    qel::declareClass<MemorySizeHolder> (*this, "MemorySizeHolder", "Object");
}

void ensureStandardClassesForTests()
{
    auto& top = qel::initializeClassSystem();
    // The library is found again by the name its getName returns, so the two strings must stay
    // equal.
    if (top.findChildLibrary ("StandardClassesForTests") == nullptr)
        top.addChildLibrary (new StandardClassesForTests());
}

} // namespace bufferTestLibrary
