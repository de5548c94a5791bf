// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "OpenGLTestSupport.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/Buffer/Color2dBufferRerefenceImage.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GLBufferManager.h"
#include "Libraries/Graphics/OpenGL/GLColor2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextBufferArray.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextRegistry.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"

#include <cstring>

namespace gLBufferGLTest
{
using namespace graphics;

/** Counts glBufferData and glBufferSubData calls of a table. */
struct DataCalls
{
    // These are static because the table stores plain function pointers, so the replacements have
    // no object to reach. All instances therefore share them, and only one may live at a time: a
    // second on the same table would save countData as the real function, which would then call
    // itself without end.
    static inline int data = 0, subData = 0;
    static inline decltype (GLEntryPoints::bufferData) realData = nullptr;
    static inline decltype (GLEntryPoints::bufferSubData) realSubData = nullptr;
    static void countData (GLenum target, GLsizeiptr size, const void* bytes, GLenum usage)
    {
        ++data;
        realData (target, size, bytes, usage);
    }
    static void countSubData (GLenum target, GLintptr offset, GLsizeiptr size, const void* bytes)
    {
        ++subData;
        realSubData (target, offset, size, bytes);
    }

    explicit DataCalls (GLFunctions& f) : functions (f)
    {
        // The statics outlive each test, so every new counter starts from zero.
        data = subData = 0;
        // std::exchange installs the wrapper and hands back the former entry in one step. The
        // wrappers forward to that entry, so GL still does the work while it is counted.
        realData = std::exchange (functions.gl.bufferData, &countData);
        realSubData = std::exchange (functions.gl.bufferSubData, &countSubData);
    }
    ~DataCalls()
    {
        // The table is reached through a reference, so it must outlive this object.
        functions.gl.bufferData = realData;
        functions.gl.bufferSubData = realSubData;
    }
    GLFunctions& functions;
};

/** Records which vertex attribute arrays a table enables and disables. */
struct AttributeCalls
{
    // Kept in call order, because the tests compare the whole list: a disable that came after its
    // enable would fail just like a missing one.
    static inline std::vector<std::string> calls;
    static inline decltype (GLEntryPoints::enableVertexAttribArray) realEnable = nullptr;
    static inline decltype (GLEntryPoints::disableVertexAttribArray) realDisable = nullptr;
    static void enable (GLuint index)
    {
        calls.push_back ("enable " + std::to_string (index));
        realEnable (index);
    }
    static void disable (GLuint index)
    {
        calls.push_back ("disable " + std::to_string (index));
        realDisable (index);
    }

    explicit AttributeCalls (GLFunctions& f) : functions (f)
    {
        // Drops what an earlier instance recorded, since the list is shared by all of them.
        calls.clear();
        realEnable = std::exchange (functions.gl.enableVertexAttribArray, &enable);
        realDisable = std::exchange (functions.gl.disableVertexAttribArray, &disable);
    }
    ~AttributeCalls()
    {
        functions.gl.enableVertexAttribArray = realEnable;
        functions.gl.disableVertexAttribArray = realDisable;
    }
    GLFunctions& functions;
};

/** The bytes of a buffer, read through a mapping. */
std::vector<std::uint8_t> readBytes (GLBuffer& buffer)
{
    // Sized before mapping and filled with zeros, so a mapping that fails still gives a vector of
    // the right length, only without the contents.
    std::vector<std::uint8_t> bytes ((size_t) buffer.getSizeInBytes());
    if (const auto* mapped = static_cast<const std::uint8_t*> (buffer.map (GL_READ_ONLY)))
        std::memcpy (bytes.data(), mapped, bytes.size());
    // GL refuses data calls, copies and draws on a buffer that is still mapped, so the mapping
    // ends before the caller goes on.
    buffer.unmap();
    return bytes;
}

using GLBufferGLTest = opengltest::OpenGLContextTest;

// The choice between the two GL calls depends on the size alone: 4 bytes over 4 go through
// glBufferSubData and keep the storage, while 6 over 4 need glBufferData for new storage.
TEST_F (GLBufferGLTest, SetDataReplacesInPlaceAtTheSameSizeAndRespecifiesAtAnother)
{
    // This buffer is given the manager, which is why the manager's count goes to 1 here and back
    // to 0 on release. Buffers below that get a null manager are not expected in that count.
    GLBuffer buffer (*context, &context->getBufferManager(), "data");
    const std::uint8_t first[4] = { 1, 2, 3, 4 }, second[4] = { 5, 6, 7, 8 }, longer[6] = { 9, 9, 9, 9, 9, 9 };
    ASSERT_TRUE (buffer.allocate (4, first, BufferType::array, BufferUsage::staticDraw));
    EXPECT_EQ (context->getBufferManager().getNumAllocated(), 1u);
    // Made after allocate, so that the first specification of the storage is not counted.
    DataCalls calls (*functions);
    buffer.setData (4, second);
    EXPECT_EQ (DataCalls::subData, 1);
    EXPECT_EQ (DataCalls::data, 0);
    EXPECT_EQ (readBytes (buffer), (std::vector<std::uint8_t> { 5, 6, 7, 8 }));
    buffer.setData (6, longer);
    EXPECT_EQ (DataCalls::data, 1);
    EXPECT_EQ (buffer.getSizeInBytes(), 6u);
    EXPECT_EQ (readBytes (buffer), (std::vector<std::uint8_t> (6, 9)));

    GLBuffer empty (*context, nullptr, "empty");
    empty.allocate (0, nullptr, BufferType::array, BufferUsage::staticDraw);
    // Clears what the calls above added, including anything from allocating the empty buffer, so
    // that the sum below belongs to setData alone.
    DataCalls::data = DataCalls::subData = 0;
    // The new size equals the old one, zero, and there is nothing to replace, so neither GL call
    // may be made.
    empty.setData (0, nullptr);
    EXPECT_EQ (DataCalls::data + DataCalls::subData, 0);

    // Releasing gives up the GL name, the size and the place in the manager's count, while the
    // object itself lives on and can still be asked.
    buffer.release();
    EXPECT_EQ (buffer.getGLName(), 0u);
    EXPECT_EQ (buffer.getSizeInBytes(), 0u);
    EXPECT_EQ (context->getBufferManager().getNumAllocated(), 0u);
}

TEST_F (GLBufferGLTest, CopyToChecksItsRangesAndCopiesOnTheGPU)
{
    // The buffer called none is never allocated and stands for the case without storage.
    GLBuffer source (*context, nullptr, "source"), target (*context, nullptr, "target"), none (*context, nullptr, "none");
    const std::uint8_t bytes[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    source.allocate (8, bytes, BufferType::array, BufferUsage::staticDraw);
    // Half the size of the source, so that each of the two limits can be exceeded without the
    // other.
    target.allocate (4, nullptr, BufferType::array, BufferUsage::staticDraw);
    // The arguments are source offset, target offset and length. A length of zero succeeds even
    // with offsets far outside both buffers, but not when a buffer has no storage, as the call
    // with none shows.
    EXPECT_TRUE (source.copyTo (target, 100, 100, 0));  // nothing to copy
    EXPECT_FALSE (source.copyTo (target, 5, 0, 4));     // one byte beyond the source
    EXPECT_FALSE (source.copyTo (target, 0, 1, 4));     // one byte beyond the target
    EXPECT_FALSE (source.copyTo (none, 0, 0, 0));       // no storage
    // In 64 bits ~0ull + 2 wraps round to 1, which would pass a plain comparison of offset plus
    // length with the size, so the range check must not depend on that sum.
    EXPECT_FALSE (source.copyTo (target, ~0ull, 0, 2)); // offsets that would wrap
    // The largest range that fits: 4 + 4 is exactly the 8 bytes of the source, and 0 + 4 the 4
    // bytes of the target.
    ASSERT_TRUE (source.copyTo (target, 4, 0, 4));
    EXPECT_EQ (readBytes (target), (std::vector<std::uint8_t> { 5, 6, 7, 8 }));
    EXPECT_EQ (functions->getBufferBinding (GL_COPY_READ_BUFFER), 0u);
}

TEST_F (GLBufferGLTest, BufferTexturesTakeTheirFormatFromTheLayout)
{
    GLBuffer buffer (*context, nullptr, "texels");
    buffer.allocate (48, nullptr, BufferType::samplerBuffer, BufferUsage::staticDraw);
    // A stride of 12 is just what three packed floats take, yet it is refused: only a stride
    // written as zero counts as tightly packed here.
    EXPECT_EQ (buffer.getTextureBuffer (qel::BufferLayout (3, qel::BufferComponentType::float32, 0, 12)), 0u);
    const auto texture = buffer.getTextureBuffer (qel::BufferLayout (3, qel::BufferComponentType::float32, 0, 0));
    ASSERT_NE (texture, 0u);
    GLint format = 0;
    // glGetTexLevelParameteriv asks about the texture bound to the target, so the texture has to
    // be bound first.
    functions->getTextureBindings (GL_TEXTURE_BUFFER).bind (texture);
    glGetTexLevelParameteriv (GL_TEXTURE_BUFFER, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ (format, GL_RGB32F);
    // The first successful request settles the texture. A later one with a different layout, here
    // one int8, gets the same name back.
    EXPECT_EQ (buffer.getTextureBuffer (qel::BufferLayout (1, qel::BufferComponentType::int8, 0, 0)), texture); // made once

    struct Case
    {
        std::uint64_t components;
        std::int64_t type;
        GLenum format;
    };
    // Integer components map to integer formats, not normalised ones. Format 0 means that no
    // buffer texture can be made, which holds for doubles, packed and 24-bit types, and for
    // component counts outside 1 to 4.
    const Case cases[] = {
        { 1, qel::BufferComponentType::int8, GL_R8I },
        { 4, qel::BufferComponentType::uint8, GL_RGBA8UI },
        { 2, qel::BufferComponentType::int16, GL_RG16I },
        { 3, qel::BufferComponentType::uint32, GL_RGB32UI },
        { 1, qel::BufferComponentType::float16, GL_R16F },
        { 4, qel::BufferComponentType::float32, GL_RGBA32F },
        { 2, qel::BufferComponentType::float64, 0 },
        { 4, qel::BufferComponentType::int2_10_10_10, 0 },
        { 1, qel::BufferComponentType::int24, 0 },
        { 5, qel::BufferComponentType::float32, 0 },
        { 0, qel::BufferComponentType::float32, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (GLBuffer::getTextureBufferFormat (qel::BufferLayout (c.components, c.type, 0, 0)), c.format) << c.components << " of " << c.type;
    // One float is a valid format by itself, so it is the offset of 4 that makes this layout fail.
    EXPECT_EQ (GLBuffer::getTextureBufferFormat (qel::BufferLayout (1, qel::BufferComponentType::float32, 4, 0)), 0u);
}

TEST_F (GLBufferGLTest, ScopedOperationsLeaveTheBufferBoundOnlyWhereNothingWasBound)
{
    GLBuffer uniform (*context, nullptr, "uniform");
    uniform.allocate (16, nullptr, BufferType::uniform, BufferUsage::dynamicDraw);
    // Nothing was bound to the uniform target before, so allocate leaves its own buffer there.
    EXPECT_EQ (functions->getBufferBinding (GL_UNIFORM_BUFFER_BINDING), uniform.getGLName());

    GLBuffer other (*context, nullptr, "other");
    other.allocate (16, nullptr, BufferType::uniform, BufferUsage::dynamicDraw);
    // Bound by hand, because allocating the second buffer while the first is bound puts the first
    // one back.
    functions->bindBuffer (GL_UNIFORM_BUFFER, other.getGLName());
    // The operation has to bind its own buffer for the GL call and then restore the other one,
    // which the next line checks.
    uniform.setData (16, nullptr);
    EXPECT_EQ (functions->getBufferBinding (GL_UNIFORM_BUFFER_BINDING), other.getGLName());
    other.release();
    EXPECT_EQ (functions->getBufferBinding (GL_UNIFORM_BUFFER_BINDING), 0u); // unbound before deletion
}

TEST_F (GLBufferGLTest, BufferAdaptersMapTheirGLBufferAndCopyOnTheGPU)
{
    // The adapter keeps this very pointer, as the check of getLayout shows, and the test does not
    // delete it.
    qel::BufferLayout* layout = new qel::BufferLayout (2, qel::BufferComponentType::uint16, 0, 0);
    GLBufferAdapter source (*context, context->getBufferManager(), "source", layout), target (*context, context->getBufferManager(), "target", nullptr);
    // The element class comes from the layout: uint16 components give the unsigned 32-bit buffer
    // class. Without a layout, as in the target, there is none.
    EXPECT_EQ (source.getElementClass(), qel::classOf<qel::UInt32Buffer>());
    EXPECT_EQ (source.getLayout(), layout);
    EXPECT_EQ (target.getElementClass(), nullptr);
    source.getBuffer()->allocate (4, nullptr, BufferType::array, BufferUsage::dynamicDraw);
    target.getBuffer()->allocate (4, nullptr, BufferType::array, BufferUsage::dynamicDraw);
    auto* bytes = static_cast<std::uint8_t*> (source.lockForWriting());
    ASSERT_NE (bytes, nullptr);
    // Four different values, so that the copy from offset 1 shows exactly which bytes moved.
    std::memcpy (bytes, "\x0a\x0b\x0c\x0d", 4);
    // The bytes have to be unmapped before the copy below, since GL does not copy from a mapped
    // buffer.
    EXPECT_TRUE (source.unlockForWriting (bytes));

    // Starts counting only now, so the writes above do not matter. The copy that works adds one
    // change and the refused one adds none.
    graphicstest::ChangeCounter changes (target);
    EXPECT_TRUE (source.copyBytesTo (target, 1, 0, 3, true));
    EXPECT_EQ (changes.count, 1);
    EXPECT_EQ (readBytes (*target.getBuffer()), (std::vector<std::uint8_t> { 0x0b, 0x0c, 0x0d, 0 }));
    // 2 + 3 is 5, one more than the 4 bytes of the source.
    EXPECT_FALSE (source.copyBytesTo (target, 2, 0, 3, true)); // beyond the source: refused
    EXPECT_EQ (changes.count, 1);

    // Into a main-memory buffer, through the locks.
    qel::UInt8Buffer memory;
    // The copy fills bytes that exist already, so the memory buffer gets its four bytes first.
    memory.resize (4, false);
    EXPECT_TRUE (source.copyBytesTo (memory, 0, 0, 4, false));
    EXPECT_EQ (static_cast<const std::uint8_t*> (memory.lockForReading())[3], 0x0d);
}

TEST_F (GLBufferGLTest, AnAdapterMadeByClassNameHasNoBytes)
{
    // Creation by name passes no context, so this adapter has no GL buffer behind it. Each call on
    // it must answer with null, zero or false instead of reaching for one.
    std::unique_ptr<qel::Object> made (qel::findClassByName ("GLBufferAdapter")->createObject (nullptr));
    auto* adapter = dynamic_cast<GLBufferAdapter*> (made.get());
    ASSERT_NE (adapter, nullptr);
    EXPECT_EQ (adapter->getBuffer(), nullptr);
    EXPECT_EQ (adapter->getSizeInBytes(), 0u);
    EXPECT_EQ (adapter->lockForReading(), nullptr);
    EXPECT_EQ (adapter->lockForWriting(), nullptr);
    EXPECT_EQ (adapter->lockForReadWrite(), nullptr);
    EXPECT_FALSE (adapter->unlockForReading (nullptr));
    EXPECT_FALSE (adapter->unlockForWriting (nullptr));
    EXPECT_FALSE (adapter->unlockForReadWrite (nullptr));
    GLBufferAdapter other;
    // Even a copy of zero bytes fails here, unlike the empty copy between two allocated GL
    // buffers.
    EXPECT_FALSE (adapter->copyBytesTo (other, 0, 0, 0, false));
}

TEST_F (GLBufferGLTest, ElementClassesFollowTheComponentType)
{
    // The class follows the kind of number and not its width: int8 and int24 both give the signed
    // 32-bit class, and float64 gives the 32-bit float class. Packed types have no single element
    // and give null.
    const std::pair<std::int64_t, qel::Class*> cases[] = {
        { qel::BufferComponentType::int8, qel::classOf<qel::Int32Buffer>() },
        { qel::BufferComponentType::int24, qel::classOf<qel::Int32Buffer>() },
        { qel::BufferComponentType::uint16, qel::classOf<qel::UInt32Buffer>() },
        { qel::BufferComponentType::float64, qel::classOf<qel::Float32Buffer>() },
        { qel::BufferComponentType::int2_10_10_10, nullptr },
        { qel::BufferComponentType::uint2_10_10_10, nullptr },
    };
    for (auto& [type, cls] : cases)
        EXPECT_EQ (GLBufferAdapter::getElementClassOf (type), cls) << type;
}

//==============================================================================
TEST_F (GLBufferGLTest, ColourBufferPixelsRoundTripThroughATextureOnTheGPU)
{
    const auto format = opengltest::rgba8();
    // Two lines of 16 bytes make 32 bytes. The largest value written, 31 * 7 = 217, still fits a
    // byte, so all 32 values differ and a misplaced byte would show.
    GLColor2dBuffer upload (*context, format, 4, 2, 16, true, BufferUsage::streamDraw);
    auto* pixels = static_cast<std::uint8_t*> (upload.lockForWriting());
    ASSERT_NE (pixels, nullptr);
    for (int i = 0; i < 32; ++i)
        pixels[i] = (std::uint8_t) (i * 7);
    // Asserted, because the upload below cannot read from a buffer that is still mapped.
    ASSERT_TRUE (upload.unlockForWriting (pixels));
    // A read-write lock maps the pixels as written: JUCE's software renderer draws into an image
    // of the buffer through it, and would write through a null pointer.
    auto* both = static_cast<std::uint8_t*> (upload.lockForReadWrite());
    ASSERT_NE (both, nullptr);
    EXPECT_EQ (both[5], 35);
    EXPECT_EQ (both[31], (std::uint8_t) (31 * 7));
    EXPECT_TRUE (upload.unlockForReadWrite (both));

    OwnedGLPixel2dBuffer texture (*context, "round trip", format, 4, 2, false);
    {
        // The upload writes to the texture bound at the time. The block ends the scope, and with
        // it the binding, before the download starts.
        GLTextureBindingScope scope (*functions, GL_TEXTURE_2D, texture.getTextureIdFor (*functions));
        ASSERT_TRUE (GLPixelTransfer::uploadColor2dBuffer (*functions, upload, 0, true));
    }
    GLColor2dBuffer download (*context, format, 4, 2, 16, false, BufferUsage::staticRead);
    ASSERT_TRUE (texture.download (download, 0));
    // A pack buffer left bound would make later pixel reads treat their memory pointers as offsets
    // into it.
    EXPECT_EQ (functions->getBufferBinding (GL_PIXEL_PACK_BUFFER_BINDING), 0u);
    const auto* read = static_cast<const std::uint8_t*> (download.lockForReading());
    ASSERT_NE (read, nullptr);
    // Counted and checked once, so that a failure gives one number instead of up to 32 messages.
    int differences = 0;
    for (int i = 0; i < 32; ++i)
        differences += read[i] != (std::uint8_t) (i * 7) ? 1 : 0;
    EXPECT_EQ (differences, 0);
    EXPECT_TRUE (download.unlockForReading (read));
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

TEST_F (GLBufferGLTest, ReadUsagesGetPackStorageAndTheOthersUnpackStorage)
{
    // Of the read usages, staticRead and dynamicRead answer false, while streamRead answers true
    // like the draw and copy usages.
    const std::pair<BufferUsage::Value, bool> cases[] = {
        { BufferUsage::streamRead, true },
        { BufferUsage::staticRead, false },
        { BufferUsage::dynamicRead, false },
        { BufferUsage::streamDraw, true },
        { BufferUsage::dynamicCopy, true },
    };
    for (auto& [usage, forUpload] : cases)
    {
        EXPECT_EQ (GLColor2dBuffer::isForUpload (usage), forUpload) << (int) usage;
        // Without orphaning, the storage is made at once on the target of the usage.
        GLColor2dBuffer buffer (*context, opengltest::rgba8(), 2, 2, 8, false, usage);
        GLint size = 0;
        // The size can only be asked of a bound buffer. Two lines of 8 bytes give the 16 expected
        // below.
        functions->bindBuffer (forUpload ? GL_PIXEL_UNPACK_BUFFER : GL_PIXEL_PACK_BUFFER, buffer.getGLName());
        glGetBufferParameteriv (forUpload ? GL_PIXEL_UNPACK_BUFFER : GL_PIXEL_PACK_BUFFER, GL_BUFFER_SIZE, &size);
        // Unbound again, because a buffer left on a pixel target would change the meaning of the
        // pointers in later pixel transfers.
        functions->bindBuffer (forUpload ? GL_PIXEL_UNPACK_BUFFER : GL_PIXEL_PACK_BUFFER, 0);
        EXPECT_EQ (size, 16) << (int) usage;
    }
}

TEST_F (GLBufferGLTest, JuceDrawsFromAWorkerThreadIntoAGPUBackedImageThroughAPooledContext)
{
    // On little-endian machines this is the byte order of JUCE's ARGB pixels, so JUCE can draw
    // into the mapped memory without conversion.
    const PixelFormat bgra (PixelColorSpace::bgra, PixelFormat::premultipliedAlpha, PixelSubSampling::none, qel::BufferComponentType::int8, PixelCompression::none);
    GLColor2dBuffer image (*context, bgra, 8, 8, 32, false, BufferUsage::dynamicDraw);
    auto* pixels = static_cast<std::uint8_t*> (image.lockForWriting());
    ASSERT_NE (pixels, nullptr);
    // Makes the image transparent, so that a pixel outside the rectangle has a known value to
    // check.
    std::memset (pixels, 0, 8 * 8 * 4);
    image.unlockForWriting (pixels);

    // Starts as true, so the check after the join passes only if the worker really found no
    // current context.
    bool hadContext = true;
    std::thread worker ([&] {
        hadContext = manager->getCurrentContext() != nullptr;
        // The view and the graphics object end with the lambda, so JUCE has finished with the
        // pixels before the join returns and the buffer is locked for reading.
        juce::Image view = toJuceImage (image, juce::Image::ARGB);
        juce::Graphics g (view);
        g.setColour (juce::Colour (0xff0000ff)); // opaque blue
        g.fillRect (2, 2, 4, 4);
    });
    worker.join();
    EXPECT_FALSE (hadContext);

    const auto* read = static_cast<const std::uint8_t*> (image.lockForReading());
    ASSERT_NE (read, nullptr);
    // Pixel (3, 3) lies at byte 3 * 32 + 3 * 4 = 108, within the rectangle, which covers 2 to 5 in
    // both directions.
    const auto* inside = read + 3 * 32 + 3 * 4;
    EXPECT_EQ (inside[0], 255); // blue, in bgra order
    EXPECT_EQ (inside[3], 255);
    EXPECT_EQ (read[0], 0); // outside the rectangle
    image.unlockForReading (read);
}

TEST_F (GLBufferGLTest, WithoutANativeContextTheImageLocksGiveNull)
{
    GLColor2dBuffer image (*context, opengltest::rgba8(), 2, 2, 8, false, BufferUsage::dynamicDraw);
    // Both pointers start as something other than null, so a null afterwards must come from the
    // locks.
    const void* read = &image;
    void* written = &image;
    bool unlocked = true;
    std::thread worker ([&] {
        // Locking the image directly on a thread without a context gives null, whereas drawing
        // through toJuceImage in the test above works from such a thread.
        read = image.lockForReading();
        unlocked = image.unlockForReading (read);
        written = image.lockForWriting();
        // Joined with the earlier answer, so that a true from either unlock makes the check fail.
        unlocked = unlocked || image.unlockForWriting (written);
    });
    worker.join();
    EXPECT_EQ (read, nullptr);
    EXPECT_EQ (written, nullptr);
    EXPECT_FALSE (unlocked);
    EXPECT_NE (image.lockForReading(), nullptr); // the lock was released on the worker
    image.unlockForReading (nullptr);
}

//==============================================================================
TEST_F (GLBufferGLTest, BufferArrayAttributesStopAtTheDriversMaximum)
{
    GLMultiContextBufferArray array ("array", context->getBufferArrayRegistry());
    // Valid indices run from 0 to maximum - 1: with 16 attributes, 16 is refused and 15 accepted.
    const auto maximum = (std::uint64_t) functions->getMaxVertexAttributes();
    // The buffer has no storage, which does not matter here because setting an attribute only
    // records it.
    auto buffer = std::make_shared<GLBuffer> (*context, nullptr, "b");
    const qel::BufferLayout layout (2, qel::BufferComponentType::float16, 4, 8);
    EXPECT_FALSE (array.setAttribute (maximum, buffer, layout));
    EXPECT_TRUE (array.setAttribute (maximum - 1, buffer, layout));
    EXPECT_EQ (array.getAttributeBuffer (maximum - 1), buffer);
    EXPECT_EQ (array.getAttributeLayout (maximum - 1), (GLVertexLayout { 2, qel::BufferComponentType::float16, 4, 8 }));
    // An attribute that was never set answers with the default of four floats, without offset or
    // stride.
    EXPECT_EQ (array.getAttributeLayout (0), (GLVertexLayout { 4, qel::BufferComponentType::float32, 0, 0 }));
    EXPECT_TRUE (array.removeAttribute (maximum - 1));
    EXPECT_FALSE (array.removeAttribute (maximum - 1));
    // Setting and removing attributes leaves the version at -1 as long as the array has not been
    // bound.
    EXPECT_EQ (array.version, -1);
}

TEST_F (GLBufferGLTest, AStrideChangeRespecifiesOnlyThatAttribute)
{
    auto buffer = std::make_shared<GLBuffer> (*context, nullptr, "vertices");
    buffer->allocate (256, nullptr, BufferType::array, BufferUsage::staticDraw);
    auto array = std::make_shared<GLMultiContextBufferArray> ("array", context->getBufferArrayRegistry());
    // Three interleaved pairs of floats at offsets 0, 8 and 16 of a 24-byte vertex.
    for (std::uint64_t i = 0; i < 3; ++i)
        array->setAttribute (i, buffer, qel::BufferLayout (2, qel::BufferComponentType::float32, i * 8, 24));
    EXPECT_FALSE (array->bind (*functions)); // bind answers false, and sets the vertex array up
    // The array describes the attributes, while the record holds what was set up for one function
    // table. It is looked up after bind, which sets it up.
    auto* record = context->getBufferArrayRegistry().find (array.get(), *functions);
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (record->getAttributes().size(), 3u);

    // Installed after the first bind, so the enabling of all three attributes is not recorded.
    AttributeCalls calls (*functions);
    array->bind (*functions);
    EXPECT_TRUE (AttributeCalls::calls.empty()); // nothing changed: no call

    // Only the stride differs, 24 against 32. The exact list below proves that attributes 0 and 1
    // are left alone and that 2 is disabled before it is enabled again.
    array->setAttribute (2, buffer, qel::BufferLayout (2, qel::BufferComponentType::float32, 16, 32));
    array->bind (*functions);
    EXPECT_EQ (AttributeCalls::calls, (std::vector<std::string> { "disable 2", "enable 2" }));
    GLint stride = 0;
    // This asks the vertex array bound at the moment, which the bind above has left in place.
    glGetVertexAttribiv (2, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
    EXPECT_EQ (stride, 32);

    // Destroying the record disables everything it enabled.
    AttributeCalls::calls.clear();
    EXPECT_TRUE (record->destroy (*functions));
    EXPECT_EQ (AttributeCalls::calls, (std::vector<std::string> { "disable 0", "disable 1", "disable 2" }));
    // The record is already destroyed, so a second call has nothing to do and says so.
    EXPECT_FALSE (record->destroy (*functions));
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

TEST_F (GLBufferGLTest, DrawsFailWithoutABufferOrWithInt24AndForAnIndexBufferOfAnotherType)
{
    // A surfaceless context has no default frame buffer to draw into.
    auto* target = context->createManagedFrameBuffer (*opengltest::makeParameters (4, 4, RenderTargetType::buffer, false), nullptr, "target");
    ASSERT_TRUE (target->bind());
    auto vertices = std::make_shared<GLBuffer> (*context, nullptr, "vertices");
    vertices->allocate (64, nullptr, BufferType::array, BufferUsage::staticDraw);
    auto array = std::make_shared<GLMultiContextBufferArray> ("array", context->getBufferArrayRegistry());
    array->setAttribute (0, vertices, qel::BufferLayout (4, qel::BufferComponentType::float32, 0, 0));
    array->setAttribute (1, vertices, qel::BufferLayout (4, qel::BufferComponentType::int2_10_10_10, 0, 0)); // packed: float pointer form
    EXPECT_TRUE (array->drawArrays (*functions, PrimitiveType::points, 0, 1));
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

    GLBuffer notIndices (*context, nullptr, "not indices");
    notIndices.allocate (8, nullptr, BufferType::array, BufferUsage::staticDraw);
    // The storage is large enough for the index, so the refusal comes from its type: it was
    // allocated as an array buffer.
    EXPECT_FALSE (array->drawElements (*functions, PrimitiveType::points, notIndices, 1, IndexBufferType::uint16, 0));
    GLBuffer indices (*context, nullptr, "indices");
    // Two indices of 2 bytes fill the 4 bytes, and both name vertex 0, which lies inside the
    // vertex storage.
    const std::uint16_t zero[2] = {};
    indices.allocate (4, zero, BufferType::index, BufferUsage::staticDraw);
    EXPECT_TRUE (array->drawElements (*functions, PrimitiveType::points, indices, 2, IndexBufferType::uint16, 0));
    EXPECT_TRUE (array->drawElementsInstanced (*functions, PrimitiveType::points, indices, 2, IndexBufferType::uint16, 2, 1));
    EXPECT_TRUE (array->drawArraysInstanced (*functions, PrimitiveType::points, 0, 1, 3));

    // One attribute without a buffer fails the whole draw, even though 0 and 1 are still usable.
    array->setAttribute (2, nullptr, qel::BufferLayout());
    EXPECT_FALSE (array->drawArrays (*functions, PrimitiveType::points, 0, 1));
    // Taken out again, so that the next failure can only come from the int24 attribute.
    array->removeAttribute (2);
    array->setAttribute (3, vertices, qel::BufferLayout (3, qel::BufferComponentType::int24, 0, 0));
    EXPECT_FALSE (array->drawArrays (*functions, PrimitiveType::points, 0, 1));
    // The refused draws are turned down before GL sees them, so they leave no error behind.
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

} // namespace gLBufferGLTest

namespace gLBufferGLTest
{
// The index buffer binding belongs to each vertex array, and deleting a buffer clears it only in
// the vertex array bound at that time. The test builds this situation with two arrays and then
// draws with the first again.
TEST_F (GLBufferGLTest, AnIndexBufferDeletedUnderAnotherVertexArrayIsNotBoundAgain)
{
    auto* target = context->createManagedFrameBuffer (*opengltest::makeParameters (4, 4, RenderTargetType::buffer, false), nullptr, "target");
    ASSERT_TRUE (target->bind());
    auto vertices = std::make_shared<GLBuffer> (*context, nullptr, "vertices");
    vertices->allocate (64, nullptr, BufferType::array, BufferUsage::staticDraw);
    auto first = std::make_shared<GLMultiContextBufferArray> ("first", context->getBufferArrayRegistry());
    auto second = std::make_shared<GLMultiContextBufferArray> ("second", context->getBufferArrayRegistry());
    for (auto* array : { first.get(), second.get() })
        array->setAttribute (0, vertices, qel::BufferLayout (4, qel::BufferComponentType::float32, 0, 0));
    const std::uint16_t zero[2] = {};
    // Hands out ownership, so each index buffer can be released at a chosen point while its object
    // stays alive.
    const auto makeIndices = [&] (const char* name) {
        auto indices = std::make_unique<GLBuffer> (*context, nullptr, name);
        indices->allocate (4, zero, BufferType::index, BufferUsage::staticDraw);
        return indices;
    };

    // The first array keeps naming its last index buffer, which is deleted while the second is bound.
    auto old = makeIndices ("old");
    EXPECT_TRUE (first->drawElements (*functions, PrimitiveType::points, *old, 2, IndexBufferType::uint16, 0));
    auto other = makeIndices ("other");
    // Makes the second vertex array current, so the release below cannot detach the old buffer
    // from the first.
    EXPECT_TRUE (second->drawElements (*functions, PrimitiveType::points, *other, 2, IndexBufferType::uint16, 0));
    old->release();
    // GL may give the freed name out again, so the replacement can carry the same name as the old
    // buffer. Comparing names alone would then take it for already bound.
    auto replacement = makeIndices ("replacement");
    // The draw must bind the replacement to the first array. Going back to the deleted name would
    // draw from the wrong storage or raise a GL error, which the last check would catch.
    EXPECT_TRUE (first->drawElements (*functions, PrimitiveType::points, *replacement, 2, IndexBufferType::uint16, 0));
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}
} // namespace gLBufferGLTest
