// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../ToolTestSupport.h"

#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"
#include "Plugins/Standard/Tool/Function/BinaryFileFunction.h"

#include <unistd.h>

namespace binaryFileFunctionTest
{
using BinaryFileFunctions = toolTestSupport::PluginSuite;
using vimortest::Made;
using Type = qel::BufferComponentType;

/** Decodes bytes as the function does. */
std::vector<float> decode (const std::vector<std::uint8_t>& bytes, vimor::BinaryDecoding d)
{
    // The count decides the size of the vector, and the same decoding must go to both calls so
    // that the samples fill it exactly.
    std::vector<float> samples ((size_t) vimor::countBinarySamples (bytes.size(), d));
    vimor::decodeBinarySamples (bytes.data(), d, samples.data(), samples.size());
    return samples;
}

// Compares the decoder with Python's struct module as an independent reference. Python writes the
// files and prints the expected samples; the test rebuilds the decoding from the file name and
// compares sample by sample.
TEST_F (BinaryFileFunctions, EveryTypeOrderOffsetAndGapDecodesAsPythonDoes)
{
    fileTestSupport::TemporaryFolder folder;
    // One Python run writes a file per case with struct (int24 from bytes; floats always
    // little-endian) and prints, per case, each sample as the nearest single-precision value in
    // hexadecimal.
    const juce::String script = "import struct, random, sys\n"
                                "folder = sys.argv[1]\n"
                                "codes = [(0,'b'),(1,'B'),(2,'h'),(3,'H'),(4,'i'),(5,'I'),(8,'e'),(9,'f'),(10,'d'),(11,'int24')]\n"
                                "for t, code in codes:\n"
                                "  for big in (False, True):\n"
                                "    for offset in (0, 3):\n"
                                "      for gap in (0, 1, 5):\n"
                                "        random.seed(t * 100 + offset * 10 + gap + (1000 if big else 0))\n"
                                "        isFloat = t in (8, 9, 10)\n"
                                "        order = '<' if (isFloat or not big) else '>'\n"
                                "        data = bytes(random.randrange(256) for _ in range(offset))\n"
                                "        values = []\n"
                                "        for i in range(40):\n"
                                "          if code == 'int24':\n"
                                "            chunk = bytes(random.randrange(256) for _ in range(3))\n"
                                "            v = int.from_bytes(chunk, 'big' if big else 'little', signed=True)\n"
                                "          else:\n"
                                "            while True:\n"
                                "              chunk = bytes(random.randrange(256) for _ in range(struct.calcsize(code)))\n"
                                "              v = struct.unpack(order + code, chunk)[0]\n"
                                "              if v == v and abs(v) < 3e38: break\n"
                                "          data += chunk + bytes(random.randrange(256) for _ in range(gap))\n"
                                "          values.append(struct.unpack('<f', struct.pack('<f', float(v)))[0])\n"
                                "        name = '%d-%d-%d-%d.bin' % (t, big, offset, gap)\n"
                                "        open(folder + '/' + name, 'wb').write(data)\n"
                                "        print(name, ' '.join(struct.pack('<f', v).hex() for v in values))\n";
    juce::ChildProcess python;
    ASSERT_TRUE (python.start (juce::StringArray { "/usr/bin/python3", "-c", script, folder.root.getFullPathName() }));
    // Reading to the end drains the pipe and lasts until the script closes its output, so the exit
    // code is asked for only afterwards. On failure the output is shown, as it includes Python's
    // error text.
    const auto output = python.readAllProcessOutput();
    ASSERT_EQ (python.getExitCode(), 0u) << output;

    int checked = 0;
    // Trimming removes the last line break, which would otherwise add an empty line with no file
    // to load.
    for (const auto& line : juce::StringArray::fromLines (output.trim()))
    {
        auto fields = juce::StringArray::fromTokens (line, " ", {});
        const auto name = fields[0];
        // The name holds type, byte order, offset and gap. "2-1-3-5.bin" is a big-endian 'h' (two
        // bytes) with offset 3 and gap 5, so a sample starts every 7 bytes and the 40 samples make
        // 3 + 40 * 7 = 283 bytes.
        auto parts = juce::StringArray::fromTokens (name.upToFirstOccurrenceOf (".", false, false), "-", {});
        vimor::BinaryDecoding d;
        d.type = parts[0].getIntValue();
        d.bigEndian = parts[1].getIntValue() != 0;
        d.offset = (std::uint64_t) parts[2].getIntValue();
        d.gap = (std::uint64_t) parts[3].getIntValue();
        juce::MemoryBlock block;
        ASSERT_TRUE (folder.root.getChildFile (name).loadFileAsData (block)) << name;
        std::vector<std::uint8_t> bytes ((const std::uint8_t*) block.getData(), (const std::uint8_t*) block.getData() + block.getSize());
        const auto samples = decode (bytes, d);
        // The first field is the file name, so the samples number one less than the fields. Fatal,
        // because the loop below indexes the samples by field.
        ASSERT_EQ ((int) samples.size(), fields.size() - 1) << name;
        for (int i = 1; i < fields.size(); ++i)
        {
            juce::MemoryBlock hex;
            hex.loadFromHexString (fields[i]);
            float value;
            // The hexadecimal text holds the four bytes of a little-endian float, so copying them
            // as they are needs a little-endian machine. No decimal text is involved, which allows
            // an exact comparison; the script has already left out NaN, which would never compare
            // equal.
            std::memcpy (&value, hex.getData(), sizeof (value));
            ASSERT_EQ (samples[(size_t) i - 1], value) << name << " #" << i - 1;
        }
        ++checked;
    }
    // 10 types, 2 byte orders, 2 offsets and 3 gaps make 120 files. Without this check, a script
    // that printed too few lines would still pass.
    EXPECT_EQ (checked, 120);
}

TEST_F (BinaryFileFunctions, TheDecodingEdgeCases)
{
    const std::vector<std::uint8_t> ten (10, 0);
    vimor::BinaryDecoding int16;
    int16.type = Type::int16;
    EXPECT_EQ (decode (ten, int16).size(), 5u);
    // Nine bytes are left after the offset: four whole samples and one spare byte, which is
    // dropped.
    int16.offset = 1;
    EXPECT_EQ (decode (ten, int16).size(), 4u);
    // An offset exactly at the end is allowed and leaves nothing to decode.
    int16.offset = 10;
    EXPECT_TRUE (decode (ten, int16).empty());
    int16.offset = ~0ull; // far past the end: no wrap-around
    EXPECT_TRUE (decode (ten, int16).empty());

    std::vector<std::uint8_t> twelve (12);
    for (size_t i = 0; i < twelve.size(); ++i)
        twelve[i] = (std::uint8_t) i;
    vimor::BinaryDecoding gapped;
    gapped.type = Type::int16;
    gapped.gap = 2;
    // Two bytes of sample and two of gap put the starts four bytes apart. Bytes 4 and 5 give 4 + 5
    // * 256 = 1284, and 8 and 9 give 8 + 9 * 256 = 2312.
    EXPECT_EQ (decode (twelve, gapped), std::vector<float> ({ 256.0f, 1284.0f, 2312.0f })); // bytes 0, 4 and 8

    vimor::BinaryDecoding order;
    order.type = Type::int16;
    // Read as little-endian this is 0x8001, which is 32769 - 65536 = -32767 when signed. The same
    // bytes in big-endian order are 0x0180, or 384.
    EXPECT_EQ (decode ({ 0x01, 0x80 }, order), std::vector<float> ({ -32767.0f }));
    order.bigEndian = true;
    EXPECT_EQ (decode ({ 0x01, 0x80 }, order), std::vector<float> ({ 384.0f }));

    vimor::BinaryDecoding unsigned32;
    unsigned32.type = Type::uint32;
    // The value is 4294967295, which a float can't hold exactly; it rounds up to 2 to the power of
    // 32. Going through a signed integer would give -1 instead.
    EXPECT_EQ (decode ({ 0xff, 0xff, 0xff, 0xff }, unsigned32), std::vector<float> ({ 4294967296.0f }));

    vimor::BinaryDecoding floats;
    floats.type = Type::float32;
    floats.bigEndian = true;
    // These bytes are 1.0 in little-endian order, and the result is the same with bigEndian set:
    // the flag has no effect on floats.
    EXPECT_EQ (decode ({ 0x00, 0x00, 0x80, 0x3f }, floats), std::vector<float> ({ 1.0f }));

    vimor::BinaryDecoding scaled;
    scaled.type = Type::uint8;
    scaled.scale = 2.0f;
    scaled.valueOffset = -1.0f;
    // The scale comes before the offset: 3 * 2 - 1 = 5. The other order would give (3 - 1) * 2 =
    // 4.
    EXPECT_EQ (decode ({ 3 }, scaled), std::vector<float> ({ 5.0f }));

    vimor::BinaryDecoding packed;
    packed.type = Type::uint2_10_10_10;
    // Five bytes hold one whole 32-bit element and a spare byte. For this packed type the element
    // still counts as a sample, but its value is 0 whatever the bytes are.
    EXPECT_EQ (decode ({ 1, 2, 3, 4, 5 }, packed), std::vector<float> ({ 0.0f }));
}

/** What the format makes of a file of size bytes (sparse), and what it reported. */
std::pair<bool, juce::String> loadSparse (std::int64_t size)
{
    fileTestSupport::TemporaryFolder folder;
    auto native = folder.root.getChildFile ("big.bin");
    native.create();
    // Truncating to a larger size extends the file without writing data, so even the biggest case
    // needs hardly any disk space where sparse files are supported. A failure is returned in the
    // text, so it shows up in the caller's comparison.
    if (::truncate (native.getFullPathName().toRawUTF8(), size) != 0)
        return { false, "truncate failed" };
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    auto* file = new vimor::BinaryFile (native);
    // Holds the file for as long as the load context refers to it. The inner block ends the
    // context before the reference is released.
    file->addReference();
    bool loaded = false;
    {
        vimor::FileLoadContext load (*file, &context);
        if (auto* content = vimor::BinaryFileFormat().loadFileContent (load))
        {
            // The content counts as loaded only when it has one element per byte of the file. It
            // belongs to this function, which destroys it.
            loaded = static_cast<qel::UInt8Buffer*> (content)->getNumElements() == (std::uint64_t) size;
            content->destroy();
        }
    }
    file->releaseReference();
    return { loaded, reports };
}

TEST_F (BinaryFileFunctions, FilesAboveOneGibibyteAreRefused)
{
    // One byte over the limit must give no content and exactly this message. The successful loads
    // below must report nothing at all.
    EXPECT_EQ (loadSparse (vimor::BinaryFileFormat::maximumFileSize + 1), std::make_pair (false, juce::String ("Error: big.bin file is too big: 1GO Max\n")));
    EXPECT_EQ (loadSparse (5), std::make_pair (true, juce::String()));
    EXPECT_EQ (loadSparse (vimor::BinaryFileFormat::maximumFileSize), std::make_pair (true, juce::String())); // the limit is inclusive
}

TEST_F (BinaryFileFunctions, AutomaticLengthFollowsTheTimelineAndLocksTheInterval)
{
    Made<vimor::TimelineCue> cue ("TimelineCue");
    cue->transport.length.setValue (12.0, false);
    auto* function = static_cast<vimor::BinaryFileFunction*> (qel::findClassByName ("BinaryFileFunction(Real)")->createObject (nullptr));
    ASSERT_NE (function, nullptr);
    // The function takes its length from the cue above it, so the parent must be set before
    // applyAutomaticLength. With a cue of 12 the interval becomes 0 to 12.
    function->setParent (&*cue); // as in a parameter track of the cue
    function->applyAutomaticLength();
    EXPECT_EQ (function->getBegin(), 0.0);
    EXPECT_EQ (function->getEnd(), 12.0);
    qel::ViewVariableDependenciesDeclarator declarator;
    // autoLength was not set here, so this also shows that it is on in a new function. While it is
    // on, the interval comes from the cue and can't be edited by hand.
    EXPECT_FALSE (function->isVariableEditable (function->begin, declarator));
    EXPECT_FALSE (function->isVariableEditable (function->end, declarator));
    function->autoLength.setValue (false);
    EXPECT_TRUE (function->isVariableEditable (function->end, declarator));

    qel::SuccessStatus status;
    EXPECT_FALSE (function->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected file");
    double min = 0.0, max = 0.0;
    // The bounds are available even without a file, though the validity check fails.
    EXPECT_TRUE (function->getDefinitionBounds (min, max));
    EXPECT_EQ (min, 0.0);
    // Undoes the link to the cue before the function is destroyed, since the cue lives until the
    // end of the test.
    function->setParent (nullptr);
    function->destroy();
}

} // namespace binaryFileFunctionTest
