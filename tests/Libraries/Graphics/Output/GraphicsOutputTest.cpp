// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "OutputTestSupport.h"
#include "../Context/NullGraphicsContext.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Output/GraphicsWindow.h"

namespace graphicsOutputTest
{
using namespace graphics;

// Tests graphics outputs through the window class without opening a native window: opening and
// closing, rendering through a callback, the memory estimate and the declared classes. A callback
// and a window that count their calls show what the base classes invoke, and the window's opening
// succeeds or fails as the test chooses. Sizes and device parameters are set through the
// configuration's variables, and a tree of memory blocks is flattened into one line of text so
// that a whole estimate can be compared at once.
class GraphicsOutputTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { outputtest::ensureOutputLibrary(); }
};

/** A context object for the callbacks (its operations are not used here). */
using NoContext = graphicstest::NullGraphicsContext;

/** Counts the calls a callback receives. */
class CountingCallback : public GraphicsOutputCallback
{
public:
    void render (GraphicsContext&, GraphicsOutput& output) override
    {
        ++renders;
        lastOutput = &output;
    }
    int renders = 0;
    // Not owned, and null until the first render; it is there for comparing identity only.
    GraphicsOutput* lastOutput = nullptr;
};

/** A window whose surface opens when told to, counting the calls. */
class ScriptedWindow : public GraphicsWindow
{
public:
    bool open (qel::ExecutionContext& context) override
    {
        ++opens;
        // Reported on success as well, so the recorded lines tell which attempts were given the
        // test's own context.
        context.error ("opening");
        return opensSucceed;
    }
    void close (qel::ExecutionContext&) override { ++closes; }
    // Read at each opening, so a test can change the outcome between calls.
    bool opensSucceed = true;
    int opens = 0, closes = 0;
};

// Writes a block as its identifier, its size and its properties, then its sub-blocks by recursion
// within the same braces. A block "Buffer" of 800 bytes with the single property Width=10 gives
// "Buffer 800 { Width=10 }".
juce::String describe (qel::MemoryBlockDescription& block)
{
    juce::String text = block.identifier.getValue() + " " + juce::String (block.sizeInBytes.getValue()) + " {";
    for (int i = 0; i < block.properties.size(); ++i)
        text << " " << block.properties[i]->name.getValue() << "=" << block.properties[i]->value.getValue();
    for (int i = 0; i < block.subBlocks.size(); ++i)
        text << " " << describe (*block.subBlocks[i]);
    return text + " }";
}

TEST_F (GraphicsOutputTest, GenericWindowRendersThroughItsCallbackOnly)
{
    GraphicsWindow window;
    NoContext context;
    EXPECT_EQ (window.configuration.verticalSynchronization.get(), VerticalSynchronizationInterval::active);
    EXPECT_TRUE (window.configuration.topMost.getValue());
    window.update (context); // without callback: nothing, no failure
    auto* callback = new CountingCallback();
    window.callback.set (callback, true);
    window.render (context);
    EXPECT_EQ (callback->renders, 1);
    EXPECT_EQ (callback->lastOutput, &window);
    EXPECT_FALSE (window.isOpen()); // the generic window cannot open
    EXPECT_EQ (window.getNativeContext(), nullptr);
    EXPECT_EQ (window.getNativeWindowHandle(), 0u);
    outputtest::setBounds (window.configuration, 3, 4, 640, 360);
    // Only the size part of the bounds counts here; the position 3, 4 leaves no trace in the
    // result.
    EXPECT_EQ (window.getSize(), glm::ivec2 (640, 360));
}

TEST_F (GraphicsOutputTest, OpeningClosingAndRenderingFollowTheOpenedFlag)
{
    ScriptedWindow window;
    outputtest::RecordingContext context;
    EXPECT_TRUE (window.ensureOpen (&context));
    // The second call finds the window open and returns true without another open, hence one count
    // and one recorded line.
    EXPECT_TRUE (window.ensureOpen (&context));
    EXPECT_EQ (window.opens, 1);
    EXPECT_EQ (context.lines, juce::StringArray ("Error: opening"));
    window.ensureClosed (&context);
    // Closing is guarded by the same flag, so the repeated call does not reach close.
    window.ensureClosed (&context);
    EXPECT_EQ (window.closes, 1);

    // render retries a failed opening every frame, silently, and updates all the same.
    window.opensSucceed = false;
    auto* callback = new CountingCallback();
    window.callback.set (callback, true);
    NoContext graphicsContext;
    window.render (graphicsContext);
    window.render (graphicsContext);
    // One opening from ensureOpen above and one for each of the two renders make 3.
    EXPECT_EQ (window.opens, 3);
    EXPECT_EQ (callback->renders, 2);
    // The attempts made by render report "opening" too, but to another context, so this one still
    // holds only the line from ensureOpen.
    EXPECT_EQ (context.lines.size(), 1);
}

TEST_F (GraphicsOutputTest, DeinitialisingAnOpenOutputClosesItFirst)
{
    ScriptedWindow open, closed;
    outputtest::RecordingContext context;
    ASSERT_TRUE (open.ensureOpen (&context));
    // Called while the object is still whole: from the destructor of a base class, a call to close
    // would no longer reach ScriptedWindow, and the counters could not be read afterwards.
    open.deinitializeVariables();
    closed.deinitializeVariables();
    EXPECT_EQ (open.closes, 1);
    EXPECT_FALSE (open.isOpen());
    EXPECT_EQ (closed.closes, 0);
}

TEST_F (GraphicsOutputTest, MemoryEstimateWithoutMultisamplingOrDepth)
{
    GraphicsWindow window;
    window.configuration.setName ("Main");
    outputtest::setBounds (window.configuration, 0, 0, 10, 20);
    outputtest::setInteger (window.configuration, { "graphicsDeviceParameters", "multiSampling" }, 0);
    // Depth has to be switched off explicitly; the next test leaves it at its default and gets a
    // depth buffer.
    outputtest::setInteger (window.configuration, { "graphicsDeviceParameters", "depthBufferBits" }, 0);
    qel::MemoryBlockDescription description;
    window.describeMemoryUsage (description);
    // 10 * 20 pixels of 4 bytes are 800 bytes, the same for each of the colour buffers.
    const juce::String buffer = " 800 { Width=10 Height=20 Component size=4 Multi sampling=0 }";
    // The total is the sum of the sub-blocks: front, back and four auxiliary buffers, 6 * 800 =
    // 4800.
    EXPECT_EQ (describe (description), "Main 4800 { Width=10 Height=20 Multi sampling=0 Front Buffer" + buffer + " Back Buffer" + buffer + " Aux. Buffer 1" + buffer + " Aux. Buffer 2" + buffer + " Aux. Buffer 3" + buffer + " Aux. Buffer 4" + buffer + " }");
}

TEST_F (GraphicsOutputTest, MemoryEstimateWithMultisamplingAndDepth)
{
    GraphicsWindow window;
    outputtest::setBounds (window.configuration, 0, 0, 10, 20);
    outputtest::setInteger (window.configuration, { "graphicsDeviceParameters", "multiSampling" }, 4);
    qel::MemoryBlockDescription description;
    window.describeMemoryUsage (description);
    // The six colour buffers plus the multisample and the depth buffer. This is an ASSERT because
    // the lines below index into the list.
    ASSERT_EQ (description.subBlocks.size(), 8);
    EXPECT_EQ (description.subBlocks[2]->identifier.getValue(), "Multisample Buffer");
    // 200 pixels with 4 samples of 4 bytes give 3200 bytes. The block comes right after the front
    // and back buffers, ahead of the auxiliary ones.
    EXPECT_EQ (description.subBlocks[2]->sizeInBytes.getValue(), 10u * 4 * 20 * 4);
    EXPECT_EQ (description.subBlocks[3]->identifier.getValue(), "Depth Buffer");
    // Depth is kept per sample as well, with 3 bytes each: 200 * 4 * 3 = 2400.
    EXPECT_EQ (description.subBlocks[3]->sizeInBytes.getValue(), 10u * 4 * 20 * 3);
    // 4800 + 3200 + 2400 = 10400 bytes; multisampling leaves the six colour buffers at 800 each.
    EXPECT_EQ (description.sizeInBytes.getValue(), 6u * 800 + 3200 + 2400);
}

//==============================================================================
std::vector<qel::Class*> outputClasses (bool concreteOnly)
{
    std::vector<qel::Class*> classes;
    // Without the library the list stays empty, so the caller's size check fails rather than a
    // null pointer being followed.
    if (auto* library = qel::getTopLevelLibrary().findChildLibrary ("Output"))
        library->collectClasses (qel::classOf<qel::Object>(), concreteOnly, classes);
    return classes;
}

TEST_F (GraphicsOutputTest, LibraryDeclaresItsClassesInOrder)
{
    juce::StringArray names;
    for (auto* cls : qel::getTopLevelLibrary().findChildLibrary ("Output")->getClasses())
        names.add (cls->getName() + (cls->isAbstract() ? " (abstract)" : ""));
    EXPECT_EQ (names.joinIntoString (", "), "GraphicsOutputCallback (abstract), GraphicsOutput (abstract), GraphicsWindow");
    EXPECT_EQ (qel::classOf<GraphicsOutputCallback>()->createObject (nullptr), nullptr);
}

TEST_F (GraphicsOutputTest, RegistrySweepOfTheOutputClasses)
{
    // Two of the three declared classes are abstract, which leaves GraphicsWindow.
    const auto classes = outputClasses (true);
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
        ASSERT_NE (fromText, nullptr) << errors;
        auto* object = qel::createObjectFromState (context, fromText, 1, nullptr);
        ASSERT_NE (object, nullptr) << errors;
        object->addReference();
        EXPECT_EQ (object->getClass(), cls);
        EXPECT_TRUE (object->equals (*prototype)) << qel::toText (*state);
        object->releaseReference();
        // Parsing and creation share this context, so a complaint from either fails the test even
        // when the object compares equal.
        EXPECT_TRUE (errors.isEmpty()) << errors;
    }
}

} // namespace graphicsOutputTest
