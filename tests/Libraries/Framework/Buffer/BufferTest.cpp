// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "BufferTestLibrary.h"

#include "../Container/GraphTestLibrary.h"

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateFile.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <cstring>

namespace bufferTest
{
using BufferTest = bufferTestLibrary::StandardClassesTest;

/** Counts the changes of one object. */
struct Changes : qel::View
{
    // Counting begins at construction, so the tests create this view after their setup to keep
    // those changes out of the count.
    explicit Changes (qel::Object& object) { attachTo (&object, false); }
    void objectChanged (qel::Object*, qel::Object*) override { ++count; }
    int count = 0;
};

std::vector<std::uint8_t> bytesOf (const qel::Buffer& buffer)
{
    auto* data = static_cast<const std::uint8_t*> (buffer.lockForReading());
    // The bytes are copied while the lock is held, so the result stays valid when the buffer is
    // later resized. The range ends at the size, not at the capacity.
    std::vector<std::uint8_t> bytes (data, data + buffer.getSizeInBytes());
    buffer.unlockForReading (data);
    return bytes;
}

// Sets bytes, not elements: value 1 in a Float32Buffer gives elements with the bit pattern
// 0x01010101, not 1.0f.
void fill (qel::Buffer& buffer, std::uint8_t value)
{
    auto* data = buffer.lockForWriting();
    std::memset (data, value, (size_t) buffer.getSizeInBytes());
    buffer.unlockForWriting (data);
}

TEST_F (BufferTest, ComponentTypeSizes)
{
    // The last two rows are numbers that name no component type; their size is 0 rather than an
    // error.
    const std::pair<std::int64_t, int> cases[] = {
        { qel::BufferComponentType::int8, 1 },
        { qel::BufferComponentType::uint8, 1 },
        { qel::BufferComponentType::int16, 2 },
        { qel::BufferComponentType::float16, 2 },
        { qel::BufferComponentType::uint2_10_10_10, 4 },
        { qel::BufferComponentType::float32, 4 },
        { qel::BufferComponentType::float64, 8 },
        { qel::BufferComponentType::int24, 3 },
        { 12, 0 },
        { -1, 0 },
    };
    for (auto& [type, size] : cases)
        EXPECT_EQ (qel::getComponentTypeSize (type), size) << type;

    qel::BufferComponentType type (qel::BufferComponentType::int24);
    EXPECT_EQ (type.toString(), "int24");
}

TEST_F (BufferTest, TypedBuffersCountTheirElements)
{
    auto& doubles = create<qel::Float64Buffer> ("Float64Buffer");
    EXPECT_EQ (doubles.getNumElements(), 0u);
    EXPECT_EQ (doubles.getLayout().getComponentCount(), 1u);
    EXPECT_EQ (doubles.getLayout().getComponentType(), qel::BufferComponentType::float64);
    // 20 bytes hold two doubles of 8 bytes with 4 bytes left over; the element count rounds down.
    doubles.resizeBytes (20, false);
    EXPECT_EQ (doubles.getNumElements(), 2u);

    qel::Int32Buffer integers;
    EXPECT_EQ (integers.getClass(), qel::findClassByName ("Int32Buffer"));
    // reserve counts elements while getCapacity counts bytes: 10 elements of 4 bytes give 40, and
    // the buffer still has no elements.
    EXPECT_TRUE (integers.reserve (10));
    EXPECT_EQ (integers.getNumElements(), 0u);
    EXPECT_EQ (integers.getCapacity(), 40u);
    EXPECT_TRUE (integers.resize (10, false));
    EXPECT_EQ (integers.getNumElements(), 10u);
    EXPECT_EQ (integers.getSizeInBytes(), 40u);

    // These base classes are registered, so they can be found by name, but they cannot be
    // instantiated and createObject returns null.
    for (auto* name : { "Buffer", "ResizableBuffer", "MemoryBuffer" })
        EXPECT_EQ (qel::findClassByName (name)->createObject (nullptr), nullptr) << name;
}

TEST_F (BufferTest, BytesGainedByResizingReadZero)
{
    qel::UInt8Buffer buffer;
    buffer.resize (10, false);
    fill (buffer, 0xff);
    // Shrinking to 0 keeps the block, so the ten 0xff bytes are still there when the buffer grows
    // back within its capacity and must be cleared then.
    buffer.resize (0, false);
    buffer.resize (10, false);
    EXPECT_EQ (bytesOf (buffer), std::vector<std::uint8_t> (10, 0));

    // Past the capacity the block is reallocated: the stale bytes it copies are cleared too.
    fill (buffer, 0xff);
    buffer.resize (0, false);
    buffer.resize (25, false);
    EXPECT_EQ (buffer.getCapacity(), 25u);
    EXPECT_EQ (bytesOf (buffer), std::vector<std::uint8_t> (25, 0));
}

TEST_F (BufferTest, GrowingAmortisesAndClearKeepsTheCapacity)
{
    qel::UInt8Buffer buffer;
    auto* first = buffer.grow (3);
    ASSERT_NE (first, nullptr);
    // A request for 3 bytes already gets 16, so small growth steps do not reallocate each time.
    EXPECT_EQ (buffer.getCapacity(), 16u);
    buffer.grow (20);
    EXPECT_EQ (buffer.getSizeInBytes(), 23u);
    // The size is now 3 + 20 = 23, and 34 is 23 plus half of 23, rounded down. The spare room is
    // what keeps repeated growth cheap.
    EXPECT_EQ (buffer.getCapacity(), 34u);
    Changes changes (buffer);
    buffer.clear (true);
    // The second clear finds the buffer empty and sends no change, which is why the count below is
    // 1.
    buffer.clear (true);
    EXPECT_EQ (buffer.getSizeInBytes(), 0u);
    EXPECT_EQ (buffer.getCapacity(), 34u);
    EXPECT_EQ (changes.count, 1);
}

TEST_F (BufferTest, SizesThatOverflowAreRefused)
{
    qel::Float64Buffer buffer;
    buffer.resize (2, false);
    graphtest::ReportRecorder reports;
    // 2^62 elements of 8 bytes are 2^65 bytes, which wraps to 0 in 64 bits. Without the check the
    // request would look like a valid size of zero.
    EXPECT_FALSE (buffer.resize (std::uint64_t (1) << 62, true));
    EXPECT_FALSE (buffer.reserve (std::uint64_t (1) << 62));
    // A refused request leaves the existing elements in place.
    EXPECT_EQ (buffer.getNumElements(), 2u);
    ASSERT_EQ (reports.errors.size(), 2);
    EXPECT_EQ (reports.errors[0], "Cannot size Float64Buffer for 4611686018427387904 elements of 8 bytes: the size does not fit 64 bits");
}

TEST_F (BufferTest, CopyingOutsideEitherBufferIsRefused)
{
    qel::UInt8Buffer source, target;
    source.resize (8, false);
    fill (source, 7);
    target.resize (4, false);
    Changes changes (target);

    graphtest::ReportRecorder reports;
    // The arguments are source offset, target offset and byte count. Eight bytes fit the source
    // but not the target of 4.
    EXPECT_FALSE (source.copyBytesTo (target, 0, 0, 8, true));
    // Here the source is too short: 6 + 4 = 10 is past its 8 bytes.
    EXPECT_FALSE (source.copyBytesTo (target, 6, 0, 4, true));
    // The target offset is 2^64 - 1, so adding 2 wraps to 1. A plain test of offset plus count
    // against the size would accept it.
    EXPECT_FALSE (source.copyBytesTo (target, 0, ~std::uint64_t (0), 2, true));
    EXPECT_EQ (bytesOf (target), std::vector<std::uint8_t> (4, 0));
    // The calls passed true, yet a refused copy announces no change.
    EXPECT_EQ (changes.count, 0);
    ASSERT_EQ (reports.errors.size(), 3);
    EXPECT_EQ (reports.errors[0], "Cannot copy 8 bytes from offset 0 of a buffer of 8 bytes to offset 0 of a buffer of 4 bytes");

    // Source bytes 4 and 5 land in target bytes 2 and 3, which ends exactly at the target's size
    // and is therefore allowed.
    EXPECT_TRUE (source.copyBytesTo (target, 4, 2, 2, true));
    EXPECT_EQ (bytesOf (target), std::vector<std::uint8_t> ({ 0, 0, 7, 7 }));
    EXPECT_EQ (changes.count, 1);
    // Bytes 0 to 5 move to 2 to 7, so bytes 2 to 5 are both read and written.
    EXPECT_TRUE (source.copyBytesTo (source, 0, 2, 6, false)) << "overlapping ranges of one buffer";
}

TEST_F (BufferTest, EqualityNeedsEqualSizesAndBytes)
{
    qel::Float32Buffer a, b;
    EXPECT_TRUE (a.equals (b));
    a.resize (2, false);
    b.resize (3, false);
    // The bytes gained by resizing are zero in both buffers, so only the size differs here.
    EXPECT_FALSE (a.equals (b));
    b.resize (2, false);
    EXPECT_TRUE (a.equals (b));
    fill (b, 1);
    EXPECT_FALSE (a.equals (b));
    // The receiver is the source: b's bytes replace those of a.
    b.copyTo (a);
    EXPECT_TRUE (a.equals (b));

    qel::Float32Buffer longer;
    longer.resize (5, false);
    // The target takes the size of the source, so the longer buffer shrinks from 5 elements to 2.
    b.copyTo (longer);
    EXPECT_EQ (longer.getNumElements(), 2u);
}

TEST_F (BufferTest, EmptyBuffersSaveNoBytesAndLoadingTheSameBytesSendsNothing)
{
    qel::Float32Buffer empty;
    auto state = qel::saveObjectToState (empty, false);
    // An empty buffer leaves the variable out altogether. Loading such a State further down
    // therefore means "no bytes given", not "clear the buffer".
    EXPECT_EQ (state->findVariable ("buffer"), nullptr);

    qel::Float32Buffer buffer;
    buffer.resize (3, false);
    fill (buffer, 9);
    auto saved = qel::saveObjectToState (buffer, false);
    ASSERT_NE (saved->findVariable ("buffer"), nullptr);

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    Changes changes (buffer);
    EXPECT_TRUE (qel::loadObjectFromState (buffer, context, saved, 0)) << errors;
    // The loaded bytes equal those already held, so viewers are not told of a change.
    EXPECT_EQ (changes.count, 0);
    EXPECT_TRUE (qel::loadObjectFromState (buffer, context, state, 0)) << errors;
    EXPECT_EQ (buffer.getNumElements(), 3u) << "no bytes in the State leaves the buffer as it was";

    qel::Float32Buffer other;
    EXPECT_TRUE (qel::loadObjectFromState (other, context, saved, 0)) << errors;
    EXPECT_TRUE (other.equals (buffer));
    // 3 floats of 4 bytes are 12. Loading must not take the bytes out of the State, which has been
    // loaded twice by now.
    EXPECT_EQ (saved->findVariable ("buffer")->getBuffer().getSize(), 12u) << "the State keeps its own bytes";
}

TEST_F (BufferTest, LoadingAnythingButBytesFails)
{
    qel::UInt8Buffer buffer;
    buffer.resize (2, false);
    auto state = std::make_shared<qel::State>();
    // An integer stands where the bytes belong, to provoke the type error.
    state->addVariable ("buffer", std::make_shared<qel::State> (5));
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    EXPECT_FALSE (qel::loadObjectFromState (buffer, context, state, 0));
    EXPECT_TRUE (errors.contains ("Wrong type: expected buffer, found integer")) << errors;
    // The failed load leaves the buffer at its old size.
    EXPECT_EQ (buffer.getSizeInBytes(), 2u);
}

TEST_F (BufferTest, StateFilesKeepTheBytesInTheirCompanion)
{
    juce::TemporaryFile temporary (".state");
    const auto file = temporary.getFile();
    qel::Float32Buffer buffer;
    buffer.resize (1000, false);
    auto* values = static_cast<float*> (buffer.lockForWriting());
    for (int i = 0; i < 1000; ++i)
        values[i] = (float) i * 0.5f;
    buffer.unlockForWriting (values);

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (qel::saveObjectToStateFile (buffer, context, file)) << errors;
    const auto companion = qel::getCompanionFile (file);
    EXPECT_TRUE (companion.existsAsFile());
    // 1000 floats of 4 bytes are 4000 bytes; the companion may hold more than the raw values.
    EXPECT_GE (companion.getSize(), 4000);

    qel::Float32Buffer reloaded;
    EXPECT_TRUE (qel::loadObjectFromStateFile (reloaded, context, file)) << errors;
    EXPECT_TRUE (reloaded.equals (buffer));
    // The TemporaryFile deletes the state file itself but knows nothing of the companion.
    companion.deleteFile();
}

TEST_F (BufferTest, InterleavedAttributesGetOffsetsAndOneStride)
{
    auto& array = create<qel::BufferArray> ("BufferArray");
    // An array without entries counts as sharing one buffer but has no common component type.
    EXPECT_TRUE (array.sharesOneBuffer());
    EXPECT_FALSE (array.hasCommonComponentType());
    // Offset and stride are passed as 0 and worked out by the array. Three floats take bytes 0 to
    // 11, two more start at 12, and the stride is 12 + 8 = 20 for both entries.
    array.addBuffer (qel::BufferLayout (3, qel::BufferComponentType::float32, 0, 0), false);
    array.addBuffer (qel::BufferLayout (2, qel::BufferComponentType::float32, 0, 0), false);
    ASSERT_EQ (array.size(), 2);
    EXPECT_EQ (array.get (0)->layout.getOffset(), 0u);
    EXPECT_EQ (array.get (1)->layout.getOffset(), 12u);
    EXPECT_EQ (array.get (0)->layout.getStride(), 20u);
    EXPECT_EQ (array.get (1)->layout.getStride(), 20u);
    EXPECT_EQ (array.computeStride(), 20u);
    EXPECT_EQ (array.getCommonComponentType(), qel::BufferComponentType::float32);

    auto* shared = new qel::UInt8Buffer();
    array.setSharedBuffer (shared);
    EXPECT_TRUE (array.sharesOneBuffer());
    EXPECT_EQ (array.get (1)->getBuffer(), shared);

    // One uint8 adds a single byte and no padding, so the stride becomes 21 for the earlier
    // entries too. The new entry does not take over the shared buffer, which ends the sharing.
    array.addBuffer (qel::BufferLayout (1, qel::BufferComponentType::uint8, 0, 0), false);
    EXPECT_FALSE (array.hasCommonComponentType());
    // Still float32 although the types now differ, so the answer means something only when
    // hasCommonComponentType is true.
    EXPECT_EQ (array.getCommonComponentType(), qel::BufferComponentType::float32);
    EXPECT_FALSE (array.sharesOneBuffer());
    EXPECT_EQ (array.get (0)->layout.getStride(), 21u);
}

TEST_F (BufferTest, LayoutsCompareEveryField)
{
    qel::BufferLayout a (3, qel::BufferComponentType::float32, 0, 12), b (3, qel::BufferComponentType::float32, 0, 12);
    EXPECT_TRUE (a.equals (b));
    // The name is part of the comparison, even when the memory layout is identical.
    b.setName ("normals");
    EXPECT_FALSE (a.equals (b));
    auto& made = create<qel::BufferLayout> ("BufferLayout");
    EXPECT_TRUE (made.equals (qel::BufferLayout()));
    EXPECT_EQ (made.getComponentCount(), 4u);
}

/** The concrete buffer, memory-size and memory-block classes and the test's own, wherever they
    are declared: the framework's standard library holds them, the test library only those it lacks. */
std::vector<qel::Class*> bufferClasses()
{
    std::vector<qel::Class*> classes;
    for (auto* base : { qel::classOf<qel::BufferComponentType>(), qel::classOf<qel::BufferLayout>(), qel::classOf<qel::Buffer>(), qel::classOf<qel::BufferWithLayout>(),
                        qel::classOf<qel::BufferArray>(), qel::classOf<qel::MemorySize>(), qel::classOf<qel::Property>(), qel::classOf<qel::MemoryBlockDescription>(),
                        qel::classOf<bufferTestLibrary::MemorySizeHolder>() })
    {
        // A missing base class is reported as a failure but then skipped, so the remaining ones
        // are still collected.
        EXPECT_NE (base, nullptr);
        if (base != nullptr)
            qel::getTopLevelLibrary().collectClasses (base, true, classes);
    }
    return classes;
}

// Takes the default object of each collected class, saves it to a State, sends that through the
// text and the binary form, and compares the objects built from both results with the default
// object.
TEST_F (BufferTest, EveryBufferClassInstantiatesAndSurvivesRoundTrips)
{
    const auto classes = bufferClasses();
    juce::StringArray names;
    for (auto* cls : classes)
        names.add (cls->getName());
    // Checked before the sweep, which would pass without testing anything if the list were empty.
    for (const char* name : { "BufferComponentType", "BufferLayout", "UInt8Buffer", "Int32Buffer", "UInt32Buffer", "Float32Buffer", "Float64Buffer", "BufferWithLayout",
                              "BufferArray", "MemorySize", "BoundedMemorySize", "Property", "MemoryBlockDescription", "MemorySizeHolder" })
        EXPECT_TRUE (names.contains (name)) << name << " is missing from " << names.joinIntoString (", ");

    for (auto* cls : classes)
    {
        auto* prototype = cls->getDefaultObject();
        ASSERT_NE (prototype, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*prototype, false);
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;

        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        // With false the stream reads the memory of the output stream without copying it, so
        // binary has to outlive input.
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        qel::State fromBinary;
        juce::String error;
        ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << cls->getName() << error;

        for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
        {
            auto* object = qel::createObjectFromState (context, copy, 1, nullptr);
            ASSERT_NE (object, nullptr) << cls->getName() << errors;
            // A new object starts with no references; taking one lets the release below destroy
            // it.
            object->addReference();
            EXPECT_EQ (object->getClass(), cls);
            EXPECT_TRUE (object->equals (*prototype)) << cls->getName();
            object->releaseReference();
        }
        // Both copies write to the same string, so this also catches messages that did not stop an
        // object from being created.
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

} // namespace bufferTest
