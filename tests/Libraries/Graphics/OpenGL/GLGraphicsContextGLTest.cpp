// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "OpenGLTestSupport.h"

#include "Libraries/DisplayEnvironment/FrontEnd/GraphicsEnvironment.h"
#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/Linux/X11GraphicsDevice.h"
#include "Libraries/Graphics/Linux/X11GraphicsWindow.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferManager.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextBufferArray.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextRegistry.h"
#include "Libraries/Graphics/OpenGL/ReusableGraphicsContextObjectManager.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Support/X11TestSupport.h"

#include <cstdlib>
#include <iostream>

namespace gLGraphicsContextGLTest
{
using namespace graphics;

/** The total video memory the context should find: the first card's memory (with its shared
    memory on a driver neither AMD nor NVIDIA), else 1 GiB. */
std::uint64_t expectedVideoMemory (GLFunctions& functions, const std::string& displayName = {})
{
    // The expected amount is worked out through the display environment, apart from the context
    // under test. It stays 0 when the environment cannot be opened, no card is found or the card
    // reports none, and 0 becomes 1 GiB at the end.
    kedid::GraphicsEnvironment environment;
    if (! displayName.empty())
        environment.useX11Display (displayName);
    std::string error;
    std::uint64_t total = 0;
    if (environment.initialize (error, true))
    {
        if (auto* card = environment.findGraphicsCard ("", true))
            total = card->getVideoMemory() + (functions.isAmd() || functions.isNvidia() ? 0 : card->getSharedSystemMemory());
        environment.deinitialize();
    }
    return total != 0 ? total : 1073741824;
}

using GLGraphicsContextGLTest = opengltest::OpenGLContextTest;

TEST_F (GLGraphicsContextGLTest, InitialisesOnTheHeadlessDeviceWithTheDriverStringsAndTheCardsMemory)
{
    const auto& card = context->getCardProperties();
    EXPECT_TRUE (card.renderName.getValue().contains ("llvmpipe")) << card.renderName.getValue();
    EXPECT_EQ (card.vendorName.getValue(), juce::String (functions->getVendor()));
    EXPECT_EQ (card.renderVersion.getValue(), juce::String (functions->getVersion()));
    EXPECT_EQ (card.shadingLanguageVersion.getValue(), juce::String (functions->getShadingLanguageVersion()));
    // The bound of videoRamUsage is the total memory and its value the amount in use, so the
    // maximum is known even where the use reads 0.
    EXPECT_EQ (card.videoRamUsage.getBound(), expectedVideoMemory (*functions));
    EXPECT_EQ (card.videoRamUsage.getValue(), 0u);
    EXPECT_FALSE (context->isAmd());
    EXPECT_TRUE (context->getShaderPrograms().isInitialized());
    EXPECT_EQ (context->getManagers().size(), 2u);
    EXPECT_EQ (context->getShaderInterface().attributes.size(), 13u);
    EXPECT_EQ (context->getNativeContextManager(), manager);
    // An offscreen native context belongs to no window, so there is no main window to give.
    EXPECT_EQ (context->getMainWindow(), nullptr);

    // The section ends with the context's text as information, with an error before it when no
    // display environment could be opened.
    const auto& lines = initialisation.lines;
    // The opening line, the information and the closing line make three. An error in front of the
    // information adds to them, so the last two lines are addressed from the end.
    ASSERT_GE (lines.size(), 3);
    EXPECT_EQ (lines[0], "[Initialize OpenGL Graphics");
    EXPECT_EQ (lines[lines.size() - 2], "Information: " + context->toString()) << lines.joinIntoString ("\n");
    EXPECT_EQ (lines[lines.size() - 1], "]");
}

TEST_F (GLGraphicsContextGLTest, DestructionReleasesInItsSectionAndUnbindsTheProgram)
{
    // The frame buffer is not given back, so the context is destroyed while one is still in use.
    ASSERT_NE (context->createManagedFrameBuffer (*opengltest::makeParameters (8, 8, RenderTargetType::pixel2dBuffer, false), nullptr, "idle"), nullptr);
    // The program is made straight through GL, so the context does not own it. Destruction has to
    // unbind it, and deleting it remains the test's task.
    const auto program = functions->gl.createProgram();
    functions->useProgram (program);
    opengltest::ReportRecorder recorder;
    context.reset();
    // The two section lines alone show that the release reported nothing in between.
    EXPECT_EQ (recorder.lines, juce::StringArray ({ "[Deinitialize OpenGL Graphics", "]" }));
    EXPECT_EQ (functions->getCurrentProgram(), 0u);
    functions->gl.deleteProgram (program);
}

TEST_F (GLGraphicsContextGLTest, WithoutOpenGLThreeThreeNothingIsFilledAndTheErrorIsReportedOnce)
{
    // The context is current, but the version is forgotten: a driver of OpenGL 3.2.
    GLGraphicsContext older (*device, configuration, opengltest::makeShaderInterface());
    const auto realGetString = functions->gl.getString;
    // The replacement must be a lambda without captures to fit a function pointer, so it reaches
    // the real function through a static. The value is assigned separately because the initialiser
    // of a static runs just once.
    static decltype (GLEntryPoints::getString) real;
    real = realGetString;
    functions->gl.getString = [] (GLenum name) -> const GLubyte* { return name == GL_VERSION ? (const GLubyte*) "3.2.0 Mesa" : real (name); };
    // The capabilities are cached. Forgetting them makes initialize read the version through the
    // replacement.
    functions->forgetCapabilities();
    outputtest::RecordingContext reports;
    const bool initialised = older.initialize (reports, "Card");
    // The real function returns and the cache is emptied before the checks, so nothing after this
    // point works with version 3.2.
    functions->gl.getString = realGetString;
    functions->forgetCapabilities();

    EXPECT_FALSE (initialised);
    EXPECT_EQ (reports.lines,
               opengltest::lines ({ juce::String ("[Initialize OpenGL Graphics"), juce::String ("Error: graphic context doesn't support OpenGL 3.3, update your graphic driver."), juce::String ("]") }));
    // The card name comes from the caller and is stored even though initialisation fails. The
    // driver's strings stay empty.
    EXPECT_EQ (older.getCardProperties().cardName.getValue(), "Card");
    EXPECT_EQ (older.getCardProperties().renderName.getValue(), "");
    EXPECT_EQ (older.getCardProperties().vendorName.getValue(), "");
}

/** A driver that also offers GL_NVX_gpu_memory_info, with 8388608 kilobytes. */
struct NvidiaMemoryInfo
{
    static inline decltype (GLEntryPoints::getIntegerv) realIntegers = nullptr;
    static inline decltype (GLEntryPoints::getStringi) realStrings = nullptr;
    // The number of real extensions is also the index of the added one: with 200 of them, 0 to 199
    // go to the driver and 200 is the added name.
    static inline GLint realCount = 0;
    // Two names are answered here and the rest goes to the driver, so the other capabilities keep
    // their real values.
    static void integers (GLenum name, GLint* values)
    {
        if (name == GL_GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX)
            *values = 8388608;
        else if (name == GL_NUM_EXTENSIONS)
            *values = realCount + 1;
        else
            realIntegers (name, values);
    }
    static const GLubyte* strings (GLenum name, GLuint index)
    {
        return name == GL_EXTENSIONS && index == (GLuint) realCount ? (const GLubyte*) "GL_NVX_gpu_memory_info" : realStrings (name, index);
    }

    explicit NvidiaMemoryInfo (GLFunctions& f) : functions (f)
    {
        realIntegers = functions.gl.getIntegerv;
        realStrings = functions.gl.getStringi;
        // The count is asked through the real function before the table is changed, as both
        // replacements depend on it.
        realIntegers (GL_NUM_EXTENSIONS, &realCount);
        functions.gl.getIntegerv = &integers;
        functions.gl.getStringi = &strings;
        // The extensions may already be cached from the real driver, and the added one would then
        // not be found.
        functions.forgetCapabilities();
    }
    ~NvidiaMemoryInfo()
    {
        functions.gl.getIntegerv = realIntegers;
        functions.gl.getStringi = realStrings;
        // The cache is emptied once the real functions are back, so the next query stores the real
        // answers.
        functions.forgetCapabilities();
    }
    GLFunctions& functions;
};

TEST_F (GLGraphicsContextGLTest, TheNvidiaMemoryInfoComesFirst)
{
    NvidiaMemoryInfo driver (*functions);
    ASSERT_TRUE (functions->hasNvidiaMemoryInfo());
    // Declared after driver, this context is destroyed before it, so the replaced functions stay
    // in place for its whole life.
    GLGraphicsContext other (*device, configuration, opengltest::makeShaderInterface());
    outputtest::RecordingContext reports;
    ASSERT_TRUE (other.initialize (reports, ""));
    // The extension reports kilobytes and the bound is in bytes: 8388608 × 1024 = 8589934592.
    EXPECT_EQ (other.getCardProperties().videoRamUsage.getBound(), 8589934592u);
}

// The caller keeps the frame of the last message in last. After a message at frame 7, one at 507
// is held back, being 500 frames later, and one at 508 is logged. A call held back must leave last
// alone, or the wait would start anew. A last of 0 does not hold back the first message, though
// frame 7 is near it.
TEST_F (GLGraphicsContextGLTest, ThrottledMessagesAreLoggedAtMostOncePer500Frames)
{
    opengltest::ReportRecorder recorder;
    std::uint64_t last = 0;
    context->beginFrame (7);
    // The last argument chooses the kind of message: true gives a warning and false an error.
    context->logThrottled ("Label", "first", last, true);
    EXPECT_EQ (last, 7u);
    context->beginFrame (507);
    context->logThrottled ("Label", "within 500 frames", last, false);
    context->beginFrame (508);
    context->logThrottled ("Label", "after 501 frames", last, false);
    EXPECT_EQ (recorder.lines, juce::StringArray ({ "[Label", "Warning: first", "]", "[Label", "Error: after 501 frames", "]" }));
    EXPECT_EQ (last, 508u);
}

/** Two idle pooled frame buffers of 64×64, the first given back at frame 1, the second at 2. */
class VideoMemoryBudgetGLTest : public opengltest::OpenGLContextTest
{
protected:
    void SetUp() override
    {
        OpenGLContextTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before context is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int i = 0; i < 2; ++i)
        {
            context->beginFrame ((std::uint64_t) i + 1);
            // The second buffer is one row taller, so the idle first one does not match and the
            // pool makes another object. They take 64 × 64 × 4 = 16384 and 64 × 65 × 4 = 16640
            // bytes.
            auto parameters = opengltest::makeParameters (64, 64 + i, RenderTargetType::pixel2dBuffer, false);
            frameBuffers[i] = context->createManagedFrameBuffer (*parameters, nullptr, "budget");
            // Binding stamps the current frame, 1 for the first buffer and 2 for the second, which
            // settles the order in which they are released.
            ASSERT_TRUE (frameBuffers[i]->bind());
            frameBuffers[i]->unbind();
            context->releaseManagedFrameBuffer (*frameBuffers[i]);
        }
        maximum = context->getCardProperties().videoRamUsage.getBound();
        minimumFree = (std::int64_t) configuration.minimumFreeVideoMemory.getValue();
    }

    ReusableGraphicsContextObjectManager& pool() { return context->getFrameBufferPool(); }

    GLFrameBuffer* frameBuffers[2] {};
    std::uint64_t maximum = 0;
    std::int64_t minimumFree = 0;
};

// A request fits as long as minimumFree bytes remain. With a maximum of 1000 and 100 to stay free,
// 900 would pass as it is and 901 would need a release. The first buffer more than covers the one
// missing byte, so the second keeps its storage.
TEST_F (VideoMemoryBudgetGLTest, TheExactFreeAmountNeedsNoReleaseAndOneByteMoreReleasesTheOldest)
{
    ASSERT_EQ (pool().getNumIdle(), 2u);
    EXPECT_TRUE (context->reserveVideoMemory ((std::int64_t) maximum - minimumFree));
    EXPECT_EQ (pool().getNumIdle(), 2u);

    EXPECT_TRUE (context->reserveVideoMemory ((std::int64_t) maximum - minimumFree + 1));
    EXPECT_EQ (pool().getNumIdle(), 1u);
    EXPECT_FALSE (frameBuffers[0]->hasStorage()); // the one used longest ago
    EXPECT_TRUE (frameBuffers[1]->hasStorage());
    EXPECT_EQ (context->getCardProperties().videoRamUsage.getBound(), maximum); // nothing recorded
}

TEST_F (VideoMemoryBudgetGLTest, WithNothingToReleaseThePanicIsLoggedOncePer500FramesAndWrittenEveryTime)
{
    const auto request = (std::int64_t) maximum; // more than is free even after releasing everything
    const auto needed = juce::String (request + minimumFree);
    opengltest::ReportRecorder recorder;
    // The capture starts before the first request, because the panic text also goes to the
    // standard error stream, apart from the report.
    testing::internal::CaptureStderr();
    context->beginFrame (10);
    EXPECT_FALSE (context->reserveVideoMemory (request));
    // The idle buffers are given up before the request is refused, so a false answer still costs
    // the pool its idle objects.
    EXPECT_EQ (pool().getNumIdle(), 0u);
    context->beginFrame (20);
    EXPECT_FALSE (context->reserveVideoMemory (request));
    const auto debugger = juce::String (testing::internal::GetCapturedStderr());

    EXPECT_EQ (recorder.lines, opengltest::lines ({ juce::String ("[GraphicsContext"), "Error: Requested Video Ram panic: " + needed, juce::String ("]") }));
    // The first number is the request plus the amount to stay free, so it is larger than what the
    // caller asked for.
    const auto panicLines = "Requested Video Ram panic: " + needed + "\nTotal ram: " + juce::String (maximum) + "\nUsed ram: 0\n";
    const auto first = debugger.indexOf (panicLines);
    ASSERT_GE (first, 0) << debugger;
    // The second search starts behind the first match, so one copy of the text cannot be counted
    // twice.
    EXPECT_GE (debugger.indexOf (first + panicLines.length(), panicLines), 0) << debugger;
}

TEST_F (GLGraphicsContextGLTest, BufferArraysMatchTheShaderInterfaceByNameAndRebindOnlyAfterAChange)
{
    qel::BufferArray array;
    array.addBuffer (qel::BufferLayout (3, qel::BufferComponentType::float32, 0, 0), false);
    array.addBuffer (qel::BufferLayout (2, qel::BufferComponentType::float32, 0, 0), false);
    array.addBuffer (qel::BufferLayout (1, qel::BufferComponentType::float32, 0, 0), false);
    // The names decide the attribute and not the order: entry 0 feeds attribute 5 and entry 1
    // feeds attribute 2.
    array.get (0)->layout.setName ("attribute5");
    array.get (1)->layout.setName ("attribute2");
    array.get (2)->layout.setName ("unknown"); // matches no attribute: skipped without error
    auto* positions = new qel::Float32Buffer();
    positions->resize (30, false);
    array.setSharedBuffer (positions);

    opengltest::ReportRecorder recorder;
    auto glArray = context->getBufferArray (array, BufferType::array, BufferUsage::dynamicDraw);
    ASSERT_NE (glArray, nullptr);
    EXPECT_EQ (glArray->getAttributes().size(), 2u);
    auto buffer = glArray->getAttributeBuffer (5);
    ASSERT_NE (buffer, nullptr);
    EXPECT_EQ (glArray->getAttributeBuffer (2), buffer); // one framework buffer, one GL buffer
    // The shared GL buffer carries the name of the first entry, although attribute 2 uses it as
    // well.
    EXPECT_EQ (buffer->getName(), "<BufferArray>:attribute5");
    EXPECT_EQ (glArray->getAttributeLayout (2).numComponents, 2u);
    const auto version = glArray->version;
    EXPECT_NE (version, -1);
    EXPECT_TRUE (recorder.lines.isEmpty()) << recorder.lines.joinIntoString ("\n");

    // Unchanged array: the buffer's GL copy is refreshed, the attributes are not touched.
    glArray->removeAttribute (2);
    // The attribute removed just before is a probe: had this fetch bound the attributes again,
    // attribute 2 would be back.
    EXPECT_EQ (context->getBufferArray (array, BufferType::array, BufferUsage::dynamicDraw), glArray);
    EXPECT_EQ (glArray->getAttributeBuffer (2), nullptr);
    EXPECT_EQ (glArray->version, version);

    // A content change of a buffer reaches its GL copy at every later fetch, the array unchanged.
    for (const float value : { 4.0f, 9.0f })
    {
        auto* bytes = static_cast<float*> (positions->lockForWriting());
        bytes[0] = value;
        positions->unlockForWriting (bytes);
        // This raises the count that uploadedVersion must equal once a fetch has brought the GL
        // copy up to date.
        positions->changed();
        context->getBufferArray (array, BufferType::array, BufferUsage::dynamicDraw);
        EXPECT_EQ (buffer->uploadedVersion, (std::int64_t) positions->getNumChanges());
        context->getBufferArray (array, BufferType::array, BufferUsage::dynamicDraw);
        EXPECT_EQ (buffer->uploadedVersion, (std::int64_t) positions->getNumChanges());
    }
    EXPECT_EQ (glArray->version, version);

    // After a change the attributes are rebound by name; one no longer fed goes.
    array.removeAt (0, true);
    array.addBuffer (qel::BufferLayout (4, qel::BufferComponentType::float32, 0, 0), true);
    // With entry 0 removed, the array holds attribute2, unknown and the new entry, which therefore
    // has index 2.
    array.get (2)->layout.setName ("attribute7");
    // The buffer is set again so that the entry just added is fed by it too.
    array.setSharedBuffer (positions);
    context->getBufferArray (array, BufferType::array, BufferUsage::dynamicDraw);
    EXPECT_NE (glArray->getAttributeBuffer (2), nullptr);
    EXPECT_NE (glArray->getAttributeBuffer (7), nullptr);
    // Attribute 5 was fed by the removed entry, so its binding must not stay behind.
    EXPECT_EQ (glArray->getAttributeBuffer (5), nullptr);
    EXPECT_EQ (glArray->getAttributes().size(), 2u);
}

// An entry's pointer can change without the array noticing, so the array's version cannot tell a
// fetch which buffers need an upload. The fetch has to look at the buffer behind the entry, and it
// does so without binding the attributes again.
TEST_F (GLGraphicsContextGLTest, BufferArrayEntriesPointedSilentlyElsewhereBringTheirNewBufferUpToDate)
{
    qel::BufferArray array;
    array.addBuffer (qel::BufferLayout (3, qel::BufferComponentType::float32, 0, 0), false);
    array.get (0)->layout.setName ("attribute5");
    auto* first = new qel::Float32Buffer();
    auto* second = new qel::Float32Buffer();
    // second is not in the array yet, so this pointer holds the counted object until it is.
    qel::ObjectSharedPointer keepSecond (second);
    for (auto* buffer : { first, second })
        buffer->resize (30, false);
    array.setSharedBuffer (first);
    const auto fetch = [&] { return context->getBufferArray (array, BufferType::array, BufferUsage::dynamicDraw); };
    const auto glArray = fetch();
    ASSERT_NE (glArray, nullptr);
    const auto version = glArray->version;
    // A buffer for which the manager finds no GL copy counts as not up to date, so a fetch that
    // made none fails the check.
    const auto upToDate = [&] (qel::Buffer& buffer) {
        auto* glBuffer = context->getBufferManager().find (buffer);
        return glBuffer != nullptr && glBuffer->uploadedVersion == (std::int64_t) buffer.getNumChanges();
    };

    // Each step leaves the array's count alone; each fetch follows where the pointer now leads.
    qel::ObjectSharedPointer keepFirst (first);
    // keepFirst has to exist before this step: the entry lets go of first here, and first is used
    // again below.
    array.get (0)->buffer.set (second, false);
    fetch();
    EXPECT_TRUE (upToDate (*second));
    second->changed();
    fetch();
    EXPECT_TRUE (upToDate (*second));
    // first is changed while it is out of the array, so the fetch after its return has to find a
    // change made in the meantime.
    first->changed();
    array.get (0)->buffer.set (first, false);
    fetch();
    EXPECT_TRUE (upToDate (*first));
    EXPECT_EQ (glArray->version, version);
}

TEST_F (GLGraphicsContextGLTest, MemoryReportHasTheProgramsTheBuffersAndThePool)
{
    auto* frameBuffer = context->createManagedFrameBuffer (*opengltest::makeParameters (16, 8, RenderTargetType::pixel2dBuffer, false), nullptr, "Report");
    ASSERT_NE (frameBuffer, nullptr);
    // The buffer is made directly but given the context's manager, which is how its 100 bytes come
    // into the "Buffer" block.
    GLBuffer buffer (*context, &context->getBufferManager(), "vertices");
    buffer.allocate (100, nullptr, BufferType::array, BufferUsage::staticDraw);

    qel::MemoryBlockDescription report ("GPU", 0);
    context->describeMemoryUsage (report);
    ASSERT_EQ (report.subBlocks.size(), 3);
    EXPECT_EQ (report.subBlocks[0]->identifier.getValue(), "Shader and Program");
    EXPECT_EQ (report.subBlocks[1]->identifier.getValue(), "Buffer");
    EXPECT_EQ (report.subBlocks[1]->sizeInBytes.getValue(), 100u);
    EXPECT_EQ (report.subBlocks[2]->identifier.getValue(), "Frame Buffer");
    // The frame buffer's 16 × 8 × 4 bytes and the dummy's byte.
    EXPECT_EQ (report.subBlocks[2]->sizeInBytes.getValue(), 16u * 8u * 4u + 1u);
    // 100 + 512 + 1 gives 613 bytes, so the block of the shaders and programs adds nothing to the
    // total.
    EXPECT_EQ (report.sizeInBytes.getValue(), 100u + 16u * 8u * 4u + 1u);
}

TEST_F (GLGraphicsContextGLTest, GarbageCollectionAndReleasingANativeContextDropTheRegistryObjects)
{
    auto& registry = context->getFrameBufferRegistry();
    {
        auto shared = context->createMultiContextFrameBuffer ("collected");
        EXPECT_NE (shared->getNativeFrameBufferName (*functions), 0u);
        EXPECT_EQ (registry.size(), 1u);
    }
    // Held by the registry alone now: collected for this native context.
    context->collectGarbage();
    EXPECT_EQ (registry.size(), 0u);

    // kept still holds the object, so garbage collection passes it by. Releasing the native
    // context's objects takes it regardless of who holds it.
    auto kept = context->createMultiContextFrameBuffer ("kept");
    const auto name = kept->getNativeFrameBufferName (*functions);
    context->collectGarbage();
    EXPECT_EQ (registry.size(), 1u);
    context->releaseNativeContextObjects();
    EXPECT_EQ (registry.size(), 0u);
    // The name was read before the release. That the driver no longer knows it shows that the GL
    // object was deleted and not just dropped from the registry.
    EXPECT_FALSE (functions->gl.isFramebuffer (name));
}

TEST_F (GLGraphicsContextGLTest, FrameNumbersAndTheVideoMemoryInUseFollowBeginFrame)
{
    EXPECT_EQ (context->getFrameNumber(), 0u);
    // An invented amount is stored first, so that the 0 found after beginFrame proves the value
    // was written anew.
    context->cardProperties.videoRamUsage.setValue (12345);
    context->beginFrame (42);
    EXPECT_EQ (context->getFrameNumber(), 42u);
    EXPECT_EQ (context->getCardProperties().videoRamUsage.getValue(), 0u); // the card reports none
}

//==============================================================================
/** The same initialisation, in a process of its own, started without DISPLAY. */
TEST (GLGraphicsContextWithoutDisplayGLTest, TheVideoMemoryMaximumIsOneGibibyte)
{
    // The test has two roles. In the child process, marked by this variable, it makes a context
    // and prints the maximum. In the parent it starts that child and reads its output, so DISPLAY
    // stays as it is for the other tests of the parent.
    if (std::getenv ("VIMOR_CONTEXT_WITHOUT_DISPLAY") != nullptr)
    {
        std::string error;
        if (platform::EGLHeadlessDisplay::get (error) == nullptr)
            GTEST_SKIP() << error;
        opengltest::ensureOpenGLLibrary();
        qel::PositiveInteger poolSize (0);
        EGLGraphicsDevice device (poolSize);
        auto* manager = device.getNativeContextManager();
        auto* main = manager->createOffscreenContext();
        ASSERT_NE (main, nullptr);
        {
            // The order of destruction matters: the context goes first, while its native context
            // is still current, then the scope ends, and main is destroyed after the block.
            ScopedNativeGraphicsContext scope (*manager, main);
            GraphicsContextConfiguration configuration;
            outputtest::RecordingContext reports;
            auto context = GLGraphicsContext::create (device, reports, "", configuration, opengltest::makeShaderInterface());
            ASSERT_NE (context, nullptr) << reports.lines.joinIntoString ("\n");
            // The parent searches its child's output for this text, so the two have to be changed
            // together.
            std::cout << "maximum=" << context->getCardProperties().videoRamUsage.getBound() << std::endl;
        }
        manager->destroyOffscreenContext (main);
        return;
    }

    const auto executable = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    juce::ChildProcess child;
    // env removes DISPLAY and sets the mark. Without the mark the child would take the parent's
    // role and start a child of its own. The filter spells out this test's name, so renaming the
    // test means changing it here too.
    ASSERT_TRUE (child.start (opengltest::lines ({ "env", "-u", "DISPLAY", "VIMOR_CONTEXT_WITHOUT_DISPLAY=1", executable,
                                                   "--gtest_filter=GLGraphicsContextWithoutDisplayGLTest.TheVideoMemoryMaximumIsOneGibibyte" })));
    // The output is read to its end before the exit code is asked for, which also keeps the child
    // from blocking on a full pipe.
    const auto output = child.readAllProcessOutput();
    EXPECT_EQ (child.getExitCode(), 0u) << output;
    // A skipped test still ends its process with exit code 0, so a skip in the child is recognised
    // by its text and passed on.
    if (output.contains ("[  SKIPPED ]"))
        GTEST_SKIP() << output;
    // 1073741824 is 1024 × 1024 × 1024. The line break after it keeps a longer number from
    // matching.
    EXPECT_TRUE (output.contains ("maximum=1073741824\n")) << output;
}

//==============================================================================
/** A window of its own under the test command's X server, its native context current. */
class GLGraphicsContextX11GLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { opengltest::ensureOpenGLLibrary(); }
};

TEST_F (GLGraphicsContextX11GLTest, InitialisesOnAWindowsContextWithTheCardsMemory)
{
    const auto displayName = vimor::test::getTestDisplayName();
    if (displayName.empty())
        VIMOR_SKIP_WITHOUT_X ("needs the X server the test command starts");
    qel::PositiveInteger poolSize (1);
    X11GraphicsDevice device (poolSize, false, displayName);
    std::unique_ptr<X11GraphicsWindow> window (dynamic_cast<X11GraphicsWindow*> (device.createWindow()));
    ASSERT_NE (window, nullptr);
    outputtest::setBounds (window->configuration, 0, 0, 64, 64);
    window->configuration.enableOutput.setValue (true, true);
    outputtest::RecordingContext reports;
    ASSERT_TRUE (window->ensureOpen (&reports)) << reports.lines.joinIntoString ("\n");
    {
        ScopedNativeGraphicsContext scope (*device.getNativeContextManager(), window->getNativeContext());
        ASSERT_TRUE (scope.isMadeCurrent());
        GraphicsContextConfiguration configuration;
        auto context = GLGraphicsContext::create (device, reports, "", configuration, opengltest::makeShaderInterface());
        ASSERT_NE (context, nullptr) << reports.lines.joinIntoString ("\n");
        const auto& card = context->getCardProperties();
        EXPECT_TRUE (card.renderName.getValue().contains ("llvmpipe")) << card.renderName.getValue();
        // The device and the expected value are given the same display name, so both look at the
        // card of the same X server.
        EXPECT_EQ (card.videoRamUsage.getBound(), expectedVideoMemory (context->getFunctions(), displayName));
        // The current native context belongs to the window, so the window is found, unlike with an
        // offscreen context.
        EXPECT_EQ (context->getMainWindow(), window.get());
        // The objects are released while the window's native context is still current, which ends
        // with this block.
        context->releaseNativeContextObjects();
    }
    // The window is closed after the block, when the graphics context is gone and the scope no
    // longer holds the window's native context.
    window->ensureClosed (&reports);
}

} // namespace gLGraphicsContextGLTest
