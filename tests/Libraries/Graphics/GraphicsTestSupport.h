// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Loads the graphics libraries under the top-level library for the tests, and gives a view that
// counts change notifications.
#pragma once

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/Value/MemorySize.h"
#include "Libraries/Graphics/Buffer/GraphicsBufferLibrary.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/Type/GraphicsTypeLibrary.h"

#include <gtest/gtest.h>

#include <vector>

namespace graphicstest
{
/** Declares the framework classes that graphics classes name, for as long as the framework
    library does not declare them itself. */
class FrameworkValueStandInLibrary : public qel::Library
{
public:
    FrameworkValueStandInLibrary()
    {
        if (qel::findClassByName ("MemorySize") == nullptr)
            qel::declareMemorySizeClasses (*this);
        if (qel::findClassByName ("Buffer") == nullptr)
            qel::declareBufferClasses (*this);
        if (qel::findClassByName ("MemoryBlockDescription") == nullptr)
            qel::declareMemoryBlockClasses (*this);
    }
    juce::String getName() const override { return "FrameworkValueStandIns"; }
};

/** Adds the graphics libraries to the top-level library unless they are there already. */
inline void ensureGraphicsLibraries()
{
    auto& top = qel::initializeClassSystem();
    if (top.findChildLibrary ("FrameworkValueStandIns") == nullptr)
        top.addChildLibrary (new FrameworkValueStandInLibrary());
    if (top.findChildLibrary ("Type") == nullptr)
        top.addChildLibrary (new graphics::GraphicsTypeLibrary());
    if (top.findChildLibrary ("Buffer") == nullptr)
        top.addChildLibrary (new graphics::GraphicsBufferLibrary());
    if (top.findChildLibrary ("Context") == nullptr)
        top.addChildLibrary (new graphics::GraphicsContextLibrary());
}

/** The loaded graphics libraries, in load order. */
inline std::vector<qel::Library*> graphicsLibraries()
{
    std::vector<qel::Library*> libraries;
    for (const char* name : { "Type", "Buffer", "Context" })
        if (auto* library = qel::getTopLevelLibrary().findChildLibrary (name))
            libraries.push_back (library);
    return libraries;
}

/** Removes the graphics libraries from the top-level library, last added first. */
inline void removeGraphicsLibraries()
{
    auto& top = qel::getTopLevelLibrary();
    top.removeChildLibrary ("Context");
    top.removeChildLibrary ("Buffer");
    top.removeChildLibrary ("Type");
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

/** A suite whose graphics classes are registered before its first test. */
class GraphicsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureGraphicsLibraries(); }
};

} // namespace graphicstest
