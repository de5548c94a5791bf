// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "OpenGLTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GLColor2dBuffer.h"

namespace graphicsOpenGLLibraryTest
{
// Checks the OpenGL library as the class registry sees it: which classes it declares, that they
// vanish with it, and that its concrete class survives being saved and created again. The tests
// share the top-level library, which is filled once for the suite, so a test that takes a library
// out has to put it back. The round trips lead from a class's default object to a state, through
// text and through binary, and back to an object that must equal the default.
class GraphicsOpenGLLibraryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { opengltest::ensureOpenGLLibrary(); }
};

TEST_F (GraphicsOpenGLLibraryTest, DeclaresTheBufferAdapterThenTheAbstractColourBuffer)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("OpenGL");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "OpenGL");
    const auto classes = library->getClasses();
    ASSERT_EQ (classes.size(), 2u);
    EXPECT_EQ (classes[0]->getName(), "GLBufferAdapter");
    EXPECT_EQ (classes[0]->getBaseClass()->getName(), "Buffer");
    EXPECT_FALSE (classes[0]->isAbstract());
    EXPECT_EQ (classes[0]->getNumVariableSignatures(), classes[0]->getBaseClass()->getNumVariableSignatures()); // none of its own
    EXPECT_EQ (classes[1]->getName(), "GLColor2dBuffer");
    EXPECT_EQ (classes[1]->getBaseClass()->getName(), "Color2dBuffer");
    EXPECT_TRUE (classes[1]->isAbstract());
    EXPECT_EQ (classes[1]->createObject (nullptr), nullptr);
    // Compares pointers, not names: the lookup by C++ type has to give the very class objects that
    // the library lists.
    EXPECT_EQ (qel::classOf<graphics::GLBufferAdapter>(), classes[0]);
    EXPECT_EQ (qel::classOf<graphics::GLColor2dBuffer>(), classes[1]);
}

TEST_F (GraphicsOpenGLLibraryTest, RemovingTheLibraryForgetsBothClasses)
{
    auto& top = qel::getTopLevelLibrary();
    top.removeChildLibrary ("OpenGL");
    EXPECT_EQ (qel::findClassByName ("GLBufferAdapter"), nullptr);
    EXPECT_EQ (qel::findClassByName ("GLColor2dBuffer"), nullptr);
    // The lookup by C++ type has to be cleared along with the one by name, or it would still give
    // a class of the removed library.
    EXPECT_EQ (qel::classOf<graphics::GLBufferAdapter>(), nullptr);
    EXPECT_EQ (qel::classOf<graphics::GLColor2dBuffer>(), nullptr);
    // Puts the library back for later tests, as the suite setup does not run again between them;
    // the sweep below uses the result of findChildLibrary without a null check.
    opengltest::ensureOpenGLLibrary();
    EXPECT_NE (qel::findClassByName ("GLBufferAdapter"), nullptr);
}

TEST_F (GraphicsOpenGLLibraryTest, EveryConcreteClassInstantiatesAndSurvivesTextAndBinaryRoundTrips)
{
    std::vector<qel::Class*> classes;
    // With true only concrete classes are collected, so of the two declared classes
    // GLBufferAdapter alone remains.
    qel::getTopLevelLibrary().findChildLibrary ("OpenGL")->collectClasses (qel::classOf<qel::Object>(), true, classes);
    ASSERT_EQ (classes.size(), 1u);
    for (auto* cls : classes)
    {
        EXPECT_EQ (qel::findClassByName (cls->getName()), cls);
        auto* prototype = cls->getDefaultObject();
        ASSERT_NE (prototype, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*prototype, false);

        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        // The stream reads the bytes of binary in place because of the false, so binary must stay
        // alive and unchanged while it is read.
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        qel::State fromBinary;
        juce::String error;
        ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << cls->getName() << error;
        for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
        {
            auto* object = qel::createObjectFromState (context, copy, 1, nullptr);
            ASSERT_NE (object, nullptr) << cls->getName() << errors;
            // Holds the object during the checks; these are EXPECTs, which carry on after a
            // failure, so the release is still reached.
            object->addReference();
            EXPECT_EQ (object->getClass(), cls);
            EXPECT_TRUE (object->equals (*prototype)) << cls->getName();
            object->releaseReference();
        }
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

} // namespace graphicsOpenGLLibraryTest
