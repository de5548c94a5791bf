// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "OpenGLTestSupport.h"

#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"

#include <cstdlib>

namespace graphicsLibraryTest
{
class GraphicsLibraryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { opengltest::ensureOpenGLLibrary(); }
};

/** Replaces the tests' own graphics libraries with the tree, checks it and unloads it. */
bool loadAndUnloadTheTree()
{
    auto& top = qel::getTopLevelLibrary();
    for (const char* name : { "OpenGL", "Output", "Context", "Buffer", "Type" })
        top.removeChildLibrary (name);
    const char* classes[] = { "PixelFormat", "Sampler2d", "GraphicsCardProperties", "GraphicsWindow", "GLBufferAdapter" };
    bool ok = qel::findClassByName ("PixelFormat") == nullptr;
    auto* graphicsLibrary = new graphics::GraphicsLibrary();
    top.addChildLibrary (graphicsLibrary);
    juce::StringArray names;
    for (auto* child : graphicsLibrary->getChildLibraries())
        names.add (child->getName());
    ok = ok && names.joinIntoString (" ") == "Type Buffer Context Output OpenGL" && graphicsLibrary->getName() == "Graphics";
    for (auto* name : classes)
        ok = ok && qel::findClassByName (name) != nullptr;
    top.removeChildLibrary ("Graphics");
    for (auto* name : classes)
        ok = ok && qel::findClassByName (name) == nullptr;
    return ok;
}

TEST_F (GraphicsLibraryTest, LoadsItsFiveChildrenInOrderAndTakesTheirClassesAway)
{
    // In a child process, so that the other tests keep their libraries; a fresh one, since a fork
    // of this process could inherit a lock that another thread holds.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (std::exit (loadAndUnloadTheTree() ? 0 : 1), testing::ExitedWithCode (0), "");
}

} // namespace graphicsLibraryTest
