// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "OpenGLTestSupport.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GLBufferManager.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextBufferArray.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextBufferArrayManager.h"
#include "Libraries/Graphics/OpenGL/GLTransformFeedback.h"
#include "Libraries/Graphics/OpenGL/GraphicsContextObject.h"
#include "Libraries/Graphics/OpenGL/GraphicsContextObjectUploadManager.h"
#include "Libraries/Graphics/OpenGL/TransformFeedbackManager.h"

#include <cstring>

namespace gLManagersGLTest
{
using namespace graphics;

/** Deletes an object on a thread of its own. */
void deleteOnWorkerThread (qel::Object* object)
{
    // Joining before returning makes the deletion synchronous: the destructor has finished on the
    // worker by then, so the caller can check a manager without racing it.
    std::thread worker ([object] { delete object; });
    worker.join();
}

/** A framework byte buffer of the given bytes. */
qel::UInt8Buffer* makeBytes (std::initializer_list<std::uint8_t> bytes)
{
    // The caller owns the returned buffer. Some tests delete it by hand to choose the thread,
    // others wrap it in a unique_ptr.
    auto* buffer = new qel::UInt8Buffer();
    buffer->resize (bytes.size(), false);
    std::memcpy (buffer->lockForWriting(), bytes.begin(), bytes.size());
    return buffer;
}

using GLManagersGLTest = opengltest::OpenGLContextTest;

// OpenGL names can only be deleted where the context is current, so a deletion on another thread
// is queued and carried out by beginFrame. A deletion on the context thread takes effect at once.
TEST_F (GLManagersGLTest, ABufferDeletedOnAWorkerKeepsItsGLBufferUntilTheNextFrame)
{
    auto& buffers = context->getBufferManager();
    auto* onWorker = makeBytes ({ 1, 2, 3, 4 });
    auto* onContextThread = makeBytes ({ 5, 6 });
    // The name is kept as a plain number because the GL buffer it belongs to is gone by the time
    // the last check asks OpenGL about it.
    const auto workerName = buffers.get (*onWorker, "worker", BufferType::array, BufferUsage::dynamicDraw)->getGLName();
    buffers.get (*onContextThread, "context", BufferType::array, BufferUsage::dynamicDraw);
    ASSERT_EQ (buffers.size(), 2u);

    deleteOnWorkerThread (onWorker);
    EXPECT_EQ (buffers.size(), 2u);
    EXPECT_EQ (buffers.getNumPending(), 1u);
    EXPECT_TRUE (glIsBuffer (workerName));
    context->beginFrame (1);
    EXPECT_EQ (buffers.size(), 1u);
    EXPECT_FALSE (glIsBuffer (workerName));

    // No beginFrame follows here: the entry has to disappear during the delete itself.
    delete onContextThread;
    EXPECT_EQ (buffers.size(), 0u);
    EXPECT_EQ (buffers.getNumAllocated(), 0u);
}

TEST_F (GLManagersGLTest, ADeletionReportedAfterStopIsIgnored)
{
    auto& buffers = context->getBufferManager();
    auto* bytes = makeBytes ({ 1, 2 });
    buffers.get (*bytes, "late", BufferType::array, BufferUsage::dynamicDraw);
    // The order matters: a worker deletion reported before stop would be queued, as in the test
    // above. After stop nothing is queued, so the later beginFrame has nothing to process and the
    // entry stays.
    buffers.stop();
    deleteOnWorkerThread (bytes);
    EXPECT_EQ (buffers.getNumPending(), 0u);
    context->beginFrame (1);
    EXPECT_EQ (buffers.size(), 1u); // freed with the manager
}

TEST_F (GLManagersGLTest, StopOnTheContextThreadProcessesWhatIsQueuedFirst)
{
    // A manager local to the test, so stopping it leaves the context's own managers running.
    GLMultiContextBufferArrayManager arrays;
    auto* array = new qel::BufferArray();
    arrays.insert (*array, std::make_shared<GLMultiContextBufferArray> ("<BufferArray>", context->getBufferArrayRegistry()));
    deleteOnWorkerThread (array);
    EXPECT_EQ (arrays.size(), 1u);
    // One deletion is queued at this point. No frame begins in this test, so it is stop itself
    // that brings the size from 1 to 0.
    arrays.stop();
    EXPECT_EQ (arrays.size(), 0u);
    EXPECT_EQ (arrays.getNumPending(), 0u);
}

// The GL buffer remembers which change count of the framework buffer it last uploaded. The test
// follows that number through a first upload, a repeated request and a real change.
TEST_F (GLManagersGLTest, ChangedBytesAreUploadedOncePerChange)
{
    auto& buffers = context->getBufferManager();
    std::unique_ptr<qel::UInt8Buffer> bytes (makeBytes ({ 1, 2, 3, 4 }));
    auto glBuffer = buffers.get (*bytes, "bytes", BufferType::array, BufferUsage::dynamicDraw);
    EXPECT_EQ (glBuffer->uploadedVersion, (std::int64_t) bytes->getNumChanges());
    // The same bytes asked for with another type and usage give the same GL buffer, since the
    // entry is found by the framework object and not by how it will be used.
    EXPECT_EQ (buffers.get (*bytes, "bytes", BufferType::index, BufferUsage::staticDraw), glBuffer);
    EXPECT_EQ (glBuffer->getType(), BufferType::array); // an existing buffer keeps its type

    static_cast<std::uint8_t*> (bytes->lockForWriting())[0] = 9;
    // Reports the write, so that the next get finds a newer change count than the uploaded one and
    // sends the bytes again.
    bytes->changed();
    buffers.get (*bytes, "bytes", BufferType::array, BufferUsage::dynamicDraw);
    // Mapping reads the storage OpenGL holds, so the check proves that the new byte arrived and
    // not only that the version number moved. The mapping has to be undone before OpenGL may use
    // the buffer again.
    const auto* mapped = static_cast<const std::uint8_t*> (glBuffer->map (GL_READ_ONLY));
    ASSERT_NE (mapped, nullptr);
    EXPECT_EQ (mapped[0], 9);
    glBuffer->unmap();
    EXPECT_EQ (glBuffer->uploadedVersion, (std::int64_t) bytes->getNumChanges());
}

TEST_F (GLManagersGLTest, AnAdaptersOwnBufferIsUsedAndEveryAllocatedBufferIsReported)
{
    auto& buffers = context->getBufferManager();
    // An adapter brings its own GL buffer, so get hands that one back and adds no entry: size
    // stays 0. The memory report still has to include it.
    GLBufferAdapter adapter (*context, buffers, "adapter", nullptr);
    adapter.getBuffer()->allocate (12, nullptr, BufferType::array, BufferUsage::dynamicDraw);
    EXPECT_EQ (buffers.get (adapter, "ignored", BufferType::array, BufferUsage::dynamicDraw), adapter.getBuffer());
    EXPECT_EQ (buffers.size(), 0u);

    std::unique_ptr<qel::UInt8Buffer> bytes (makeBytes ({ 1, 2, 3 }));
    buffers.get (*bytes, "mapped", BufferType::array, BufferUsage::dynamicDraw);
    qel::MemoryBlockDescription block ("Buffer", 0);
    buffers.describeMemoryUsage (block);
    EXPECT_EQ (block.subBlocks.size(), 2);
    // The adapter's 12 bytes plus the 3 mapped ones.
    EXPECT_EQ (block.sizeInBytes.getValue(), 15u);
    juce::StringArray names;
    for (int i = 0; i < block.subBlocks.size(); ++i)
        names.add (block.subBlocks[i]->identifier.getValue());
    // Sorted first, so the test does not depend on the order in which the buffers are reported.
    names.sort (false);
    EXPECT_EQ (names, opengltest::lines ({ "adapter", "mapped" }));
    EXPECT_EQ (block.subBlocks[0]->properties.size(), 4);
}

// The allocator may reuse the address of a deleted object before its queued deletion is processed.
// The manager must then neither hand out the old GL buffer nor let the old deletion remove the new
// entry.
TEST_F (GLManagersGLTest, AnObjectAtTheAddressOfAQueuedDeletionGetsAFreshEntry)
{
    auto& buffers = context->getBufferManager();
    std::unique_ptr<qel::UInt8Buffer> bytes (makeBytes ({ 1 }));
    auto first = buffers.get (*bytes, "first", BufferType::array, BufferUsage::dynamicDraw);
    // What a worker thread reports when an object at this address is deleted there.
    std::thread worker ([&] { buffers.objectDeleted (bytes.get()); });
    worker.join();
    ASSERT_EQ (buffers.getNumPending(), 1u);
    // Asking for an address with a queued deletion settles that deletion first: pending falls from
    // 1 to 0 and a new GL buffer is made. Were it left queued, the next beginFrame would remove
    // the new entry.
    auto second = buffers.get (*bytes, "second", BufferType::array, BufferUsage::dynamicDraw);
    // Holding first keeps the old GL buffer alive, so the new one cannot land at the same address
    // and the comparison means something.
    EXPECT_NE (second, first);
    EXPECT_EQ (buffers.getNumPending(), 0u);
    context->beginFrame (1);
    EXPECT_EQ (buffers.find (*bytes), second.get()); // the new entry stays
}

TEST_F (GLManagersGLTest, TransformFeedbacksDeletedOnAWorkerGoAtTheNextFrame)
{
    auto* adapter = new GLBufferAdapter (*context, context->getBufferManager(), "output", nullptr);
    adapter->getBuffer()->allocate (64, nullptr, BufferType::transformFeedback, BufferUsage::dynamicCopy);
    qel::BufferArray array;
    array.addBuffer (qel::BufferLayout (4, qel::BufferComponentType::float32, 0, 0), false);
    array.setSharedBuffer (adapter);
    auto* feedback = new TransformFeedback();
    feedback->bufferArray.set (&array, true);
    auto& manager = context->getTransformFeedbackManager();
    // This call creates the manager's entry, which the checks below follow: still there after the
    // worker's delete, gone after the next frame.
    ASSERT_NE (manager.getUpToDate (*functions, *feedback), nullptr);
    deleteOnWorkerThread (feedback);
    EXPECT_EQ (manager.size(), 1u);
    context->beginFrame (1);
    EXPECT_EQ (manager.size(), 0u);
}

//==============================================================================
/** An uploadable texture that only pretends: its upload succeeds or fails as told. */
class FakeUpload : public qel::NameableObject, public GLUploadableObject, public GraphicsContextObject
{
public:
    explicit FakeUpload (std::uint64_t bytes) : qel::NameableObject ("fake"), bytes (bytes) {}

    // Settles the getSharedObject of the bases on the GraphicsContextObject version.
    std::shared_ptr<GraphicsContextObject> getSharedObject() override { return GraphicsContextObject::getSharedObject(); }
    void upload (GLFunctions&, juce::String& error) override
    {
        // Counts attempts, failed ones included, so a test can tell a skipped upload from one that
        // ran.
        ++uploads;
        if (fail)
            error = "cannot";
        else
            textureName = 77;
        // A failure leaves the object out of date, so a later upload tries again.
        upToDate = ! fail;
    }
    void releaseTexture() override
    {
        ++releases;
        textureName = 0;
    }
    bool isUpToDate() override { return upToDate; }
    std::uint64_t getMemorySize() override { return bytes; }
    void releaseGraphicsResources() override { releaseTexture(); }
    void describeMemoryUsage (qel::MemoryBlockDescription& block) override
    {
        block.identifier.setValue ("fake", true);
        block.sizeInBytes.setValue (bytes);
    }

    std::uint64_t bytes;
    bool fail = false, upToDate = false;
    int uploads = 0, releases = 0;
};

TEST_F (GLManagersGLTest, UploadsAreAccountedAndDroppedOnceOnlyTheManagerHoldsThem)
{
    GraphicsContextObjectUploadManager uploads (*context);
    auto kept = std::make_shared<FakeUpload> (100);
    auto dropped = std::make_shared<FakeUpload> (30);
    juce::String error;
    uploads.upload (*functions, *kept, error);
    uploads.upload (*functions, *kept, error); // up to date: nothing
    uploads.upload (*functions, *dropped, error);
    EXPECT_EQ (kept->uploads, 1);
    EXPECT_EQ (uploads.getCount(), 2u);
    EXPECT_EQ (uploads.getMemorySize(), 130);
    // The test still holds both objects, so neither counts as unused: no bytes are released and -1
    // stands for no frame.
    EXPECT_EQ (uploads.releaseOldestUnusedObject(), 0);
    EXPECT_EQ (uploads.getOldestUnusedObjectFrame(), -1);

    kept->bytes = 120;
    // The manager keeps its own total and has to be told of a new size: 130 - 100 + 120 = 150.
    uploads.updateSize (*kept);
    EXPECT_EQ (uploads.getMemorySize(), 150);

    qel::MemoryBlockDescription parent;
    kept->lastUsedFrame = 5;
    uploads.describeMemoryUsage (parent);
    // Objects are grouped by class, so two fakes give one block that holds two, with their sizes
    // added up.
    ASSERT_EQ (parent.subBlocks.size(), 1);
    EXPECT_EQ (parent.subBlocks[0]->identifier.getValue(), kept->getClassFriendlyName());
    EXPECT_EQ (parent.subBlocks[0]->subBlocks.size(), 2);
    EXPECT_EQ (parent.subBlocks[0]->sizeInBytes.getValue(), 150u);
    // Describing an object must not pass for using it, or a memory report would make old objects
    // look recent.
    EXPECT_EQ (kept->lastUsedFrame, 5);
    EXPECT_FALSE (uploads.usageTrackingSuspended);

    // A weak pointer watches the object without being an owner; a shared one would keep it in use
    // and update would not drop it.
    std::weak_ptr<FakeUpload> watch = dropped;
    dropped.reset();
    uploads.update (12);
    EXPECT_TRUE (watch.expired());
    EXPECT_EQ (uploads.getCount(), 1u);
    EXPECT_EQ (uploads.getMemorySize(), 120);

    // A failing upload leaves the list; a release through the manager too.
    kept->fail = true;
    // Runs although the object is up to date, unlike upload. The failure takes the entry and its
    // 120 bytes out of the account.
    uploads.reupload (*functions, *kept, error);
    EXPECT_EQ (error, "cannot");
    EXPECT_EQ (uploads.getCount(), 0u);
    EXPECT_EQ (uploads.getMemorySize(), 0);
    kept->fail = false;
    // The failed attempt left the object out of date, so this upload does run and sets a texture
    // name for release to clear.
    uploads.upload (*functions, *kept, error);
    uploads.release (*kept);
    EXPECT_EQ (kept->textureName, 0u);
    EXPECT_FALSE (uploads.contains (*kept));
}

} // namespace gLManagersGLTest
