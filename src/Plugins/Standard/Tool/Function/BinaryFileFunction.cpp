// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/BinaryFileFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

#include <cstring>
#include <limits>

namespace vimor
{
namespace
{
// Turns a raw binary file into a function of time. BinaryFileFormat reads the whole file into a
// byte buffer, and when that content or a decoding setting changes, decode() rebuilds the float
// samples in values, which the base class then evaluates. countBinarySamples sizes the result and
// decodeBinarySamples fills it, so both must agree on the step between samples. decode() also
// leaves a text in decodingError, which checkValidity reports later. With autoLength set, the span
// is brought up to date from the enclosing timeline cue before each preload and evaluation.
template <int size>
std::uint64_t readUnsigned (const std::uint8_t* p, bool bigEndian)
{
    std::uint64_t value = 0;
    // Both loops shift the most significant byte in first. Bytes 12 34 (hex) give 0x1234 in
    // big-endian order and 0x3412 in little-endian order, whatever the host's own order.
    if (bigEndian)
        for (int i = 0; i < size; ++i)
            value = (value << 8) | p[i];
    else
        for (int i = size; i-- > 0;)
            value = (value << 8) | p[i];
    return value;
}

template <int size>
std::int64_t readSigned (const std::uint8_t* p, bool bigEndian)
{
    // Moves the sample's sign bit to bit 63, so that the arithmetic shift back copies it into the
    // upper bits. For three bytes the shift is 40, and 0xFFFFFE becomes -2 rather than 16777214.
    constexpr int shift = 64 - 8 * size;
    return (std::int64_t) (readUnsigned<size> (p, bigEndian) << shift) >> shift;
}

// Expands a 16-bit float: 1 sign bit, 5 exponent bits and 10 mantissa bits. For 0x3C00 the
// exponent is 15 and the mantissa 0, so the result is 1024 × 2^-10 = 1.
float halfToFloat (std::uint16_t h)
{
    const int sign = (h >> 15) & 1;
    const int exponent = (h >> 10) & 0x1f;
    const int mantissa = h & 0x3ff;
    float value;
    // Exponent 0 covers zero and the subnormals, which have no implicit leading bit; normal
    // numbers get theirs from the 0x400 below.
    if (exponent == 0)
        value = std::ldexp ((float) mantissa, -24);
    else if (exponent == 31)
        value = mantissa == 0 ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::quiet_NaN();
    else
        value = std::ldexp ((float) (mantissa | 0x400), exponent - 25);
    // The sign is applied last, so it also reaches zero and infinity.
    return sign != 0 ? -value : value;
}

// Reads one sample of a type chosen at run time. Types without a case, such as the packed ones,
// give 0, while decodeLoop still advances by their byte size.
float decodeOne (const std::uint8_t* p, int type, bool bigEndian)
{
    using T = qel::BufferComponentType;
    switch (type)
    {
        case T::int8: return (float) (std::int8_t) p[0];
        case T::uint8: return (float) p[0];
        case T::int16: return (float) readSigned<2> (p, bigEndian);
        case T::uint16: return (float) readUnsigned<2> (p, bigEndian);
        // A float holds 24 significant bits, so large 32-bit integers are rounded: 16777217
        // becomes 16777216.
        case T::int32: return (float) readSigned<4> (p, bigEndian);
        case T::uint32: return (float) readUnsigned<4> (p, bigEndian);
        case T::int24: return (float) readSigned<3> (p, bigEndian);
        // The float cases pass false instead of bigEndian, so the byte order setting affects
        // integers alone.
        case T::float16: return halfToFloat ((std::uint16_t) readUnsigned<2> (p, false));
        case T::float32:
        {
            // The bits are assembled arithmetically and then copied into a float, which needs no
            // alignment of p and works with either host byte order.
            const auto bits = (std::uint32_t) readUnsigned<4> (p, false);
            float value;
            std::memcpy (&value, &bits, sizeof (value));
            return value;
        }
        case T::float64:
        {
            const auto bits = readUnsigned<8> (p, false);
            double value;
            std::memcpy (&value, &bits, sizeof (value));
            return (float) value;
        }
        default: return 0.0f;
    }
}

// Walks the bytes with a fixed step and applies scale, then offset, to what read returns. The
// caller must keep count within countBinarySamples, as nothing is checked here.
template <class Read>
void decodeLoop (const std::uint8_t* bytes, const BinaryDecoding& d, float* samples, std::uint64_t count, Read read)
{
    // The gap follows each sample: 16-bit samples with a gap of 2 and an offset of 4 are read at
    // bytes 4, 8, 12 and so on.
    const std::uint64_t step = d.gap + (std::uint64_t) getComponentByteSize (d.type);
    const std::uint8_t* p = bytes + d.offset;
    for (std::uint64_t i = 0; i < count; ++i, p += step)
        samples[i] = d.scale * read (p) + d.valueOffset;
}

// Looks at which byte of a two-byte 1 is stored first. The plain copy in decodeBinarySamples
// depends on it, since file floats are read as little-endian.
bool isLittleEndianHost()
{
    const std::uint16_t probe = 1;
    std::uint8_t first;
    std::memcpy (&first, &probe, 1);
    return first == 1;
}
} // namespace

int getComponentByteSize (int type)
{
    using T = qel::BufferComponentType;
    switch (type)
    {
        case T::int16:
        case T::uint16:
        case T::float16: return 2;
        case T::int24: return 3;
        case T::int32:
        case T::uint32:
        case T::int2_10_10_10:
        case T::uint2_10_10_10:
        case T::float32: return 4;
        case T::float64: return 8;
        // The one-byte types end up here too. A result of at least 1 keeps the divisor in
        // countBinarySamples from being zero when the gap is 0.
        default: return 1;
    }
}

std::uint64_t countBinarySamples (std::uint64_t numBytes, const BinaryDecoding& decoding)
{
    // Also protects the unsigned subtraction below, which would wrap to a huge count if the offset
    // exceeded the size.
    if (decoding.offset >= numBytes)
        return 0;
    // A sample counts when its trailing gap fits as well. With offset 2, 16-bit samples and a gap
    // of 2, 10 bytes give 8 / 4 = 2 samples, and 9 bytes give 1.
    return (numBytes - decoding.offset) / (decoding.gap + (std::uint64_t) getComponentByteSize (decoding.type));
}

void decodeBinarySamples (const std::uint8_t* bytes, const BinaryDecoding& d, float* samples, std::uint64_t count)
{
    using T = qel::BufferComponentType;
    // Returns before either pointer is used, so both may be null for an empty result.
    if (count == 0)
        return;
    // A block copy equals the loop just when samples are adjacent, unscaled and unshifted floats
    // in the host's byte order; dropping one of these tests would change the output.
    if (d.type == T::float32 && d.gap == 0 && d.scale == 1.0f && d.valueOffset == 0.0f && isLittleEndianHost())
    {
        std::memcpy (samples, bytes + d.offset, count * sizeof (float));
        return;
    }
    const bool big = d.bigEndian;
    // Type and byte order are settled here, outside the loop, for the 8- and 16-bit integers; the
    // remaining types choose again for each sample in decodeOne.
    switch (d.type)
    {
        case T::int8: decodeLoop (bytes, d, samples, count, [] (const std::uint8_t* p) { return (float) (std::int8_t) p[0]; }); break;
        case T::uint8: decodeLoop (bytes, d, samples, count, [] (const std::uint8_t* p) { return (float) p[0]; }); break;
        case T::int16:
            // The two bytes form an int from 0 to 65535, and the casts through 16 bits restore the
            // sign: FF FE gives 65534, then -2.
            if (big)
                decodeLoop (bytes, d, samples, count, [] (const std::uint8_t* p) { return (float) (std::int16_t) (std::uint16_t) ((p[0] << 8) | p[1]); });
            else
                decodeLoop (bytes, d, samples, count, [] (const std::uint8_t* p) { return (float) (std::int16_t) (std::uint16_t) ((p[1] << 8) | p[0]); });
            break;
        case T::uint16:
            if (big)
                decodeLoop (bytes, d, samples, count, [] (const std::uint8_t* p) { return (float) ((p[0] << 8) | p[1]); });
            else
                decodeLoop (bytes, d, samples, count, [] (const std::uint8_t* p) { return (float) ((p[1] << 8) | p[0]); });
            break;
        default: decodeLoop (bytes, d, samples, count, [type = d.type, big] (const std::uint8_t* p) { return decodeOne (p, type, big); }); break;
    }
}

//==============================================================================
const char* const* BinaryFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "bin", nullptr };
    return extensions;
}

// Does not look at the size: a file above the limit passes here and is refused with a message by
// loadFileContent.
bool BinaryFileFormat::canLoad (FileLoadContext& context) const
{
    return context.nativeFile.existsAsFile();
}

qel::Object* BinaryFileFormat::loadFileContent (FileLoadContext& context) const
{
    const auto size = context.nativeFile.getSize();
    // This limit also keeps the size within int, which the comparison with the stream's result
    // below relies on.
    if (size > maximumFileSize)
    {
        context.getExecutionContext().error (context.fileName + " file is too big: 1GO Max");
        return nullptr;
    }
    auto* stream = context.getInputStream();
    auto* buffer = static_cast<qel::UInt8Buffer*> (qel::classOf<qel::UInt8Buffer>()->createObject (nullptr));
    // The order matters: a missing stream or buffer stops the chain before resize is called on it.
    bool read = stream != nullptr && buffer != nullptr && buffer->resize ((std::uint64_t) size, false);
    // An empty file skips the read and yields an empty buffer, not an error.
    if (read && size > 0)
    {
        auto* bytes = buffer->lockForWriting();
        read = stream->read (bytes, (size_t) size) == (int) size;
        // Unlocks after a short read too, before the failure branch destroys the buffer.
        buffer->unlockForWriting (bytes);
    }
    if (! read)
    {
        // The buffer was created here and is not returned on failure, so it has to be destroyed
        // here.
        if (buffer != nullptr)
            buffer->destroy();
        context.getExecutionContext().error (context.fileName + " loading error: unable to read file content");
        return nullptr;
    }
    return buffer;
}

//==============================================================================
void BinaryFileFunction::declareGeneratedAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Binary File\"");
}

void BinaryFileFunction::declareGeneratedVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("begin", "excludeFromPresets", "True");
    c.variableAttribute ("end", "excludeFromPresets", "True");
    // Read-only because decode() overwrites the samples each time it runs.
    c.readOnlyVariable<BinaryFileFunction, qel::Float32Buffer> (&BinaryFileFunction::values, "Float32Buffer", "values");
    c.variable (&BinaryFileFunction::autoLength, "Boolean", "autoLength", { { "default", "True" }, { "excludeFromPresets", "True" } });
    c.variable<BinaryFileFunction, FileReference> (&BinaryFileFunction::file, "FileReference(UInt8Buffer)", "file", { { "excludeFromPresets", "True" } });
    c.variable (&BinaryFileFunction::fileOffset, "PositiveInteger", "fileOffset");
    c.variable (&BinaryFileFunction::componentType, "BufferComponentType", "componentType");
    c.variable (&BinaryFileFunction::componentGap, "PositiveInteger", "componentGap");
    c.variable (&BinaryFileFunction::bigEndian, "Boolean", "bigEndian");
    c.variable (&BinaryFileFunction::valuesScale, "Real", "valuesScale", { { "default", "1.0" } });
    c.variable (&BinaryFileFunction::valuesOffset, "Real", "valuesOffset");
}

BinaryFileFunction::BinaryFileFunction()
{
    qel::parentDeclaredMembers (*this);
}

void BinaryFileFunction::onContentChanged()
{
    decode();
}

void BinaryFileFunction::childChanged (qel::Object* child, qel::Object* origin)
{
    // Settings are recognised by address, so a new decoding setting must be added to this list.
    // values is not in it, so the notification at the end of decode() cannot start another
    // decoding from here.
    if (isPreloaded() && (child == &fileOffset || child == &componentType || child == &componentGap || child == &bigEndian || child == &valuesScale || child == &valuesOffset))
        decode();
    // Comes after decode(), so the base class handles the change with the new samples in place.
    FileLoaderElement<BufferScalarFunction, qel::UInt8Buffer>::childChanged (child, origin);
}

void BinaryFileFunction::decode()
{
    // Cleared first, so that a successful decoding removes the error of an earlier one.
    decodingError.clear();
    auto* content = getContent();
    const auto numBytes = content != nullptr ? content->getNumElements() : 0;
    BinaryDecoding d;
    // A negative value converted to unsigned would become an enormous offset, hence the floor at 0
    // here and for the gap.
    d.offset = (std::uint64_t) std::max (0, fileOffset.getValue());
    d.gap = (std::uint64_t) std::max (0, componentGap.getValue());
    d.type = (int) componentType.getValue();
    d.bigEndian = bigEndian.getValue();
    d.scale = (float) valuesScale.getValue();
    d.valueOffset = (float) valuesOffset.getValue();
    const auto count = numBytes > 0 ? countBinarySamples (numBytes, d) : 0;
    // Memory is bounded before it is reserved: the limit amounts to 1 GiB of floats. A 1 GiB file
    // of adjacent 32-bit floats just fits, while the same file read as bytes has four times too
    // many samples.
    if (count > maximumBinarySamples)
    {
        decodingError = "Too many samples: " + juce::String ((juce::int64) count) + " (at most " + juce::String ((juce::int64) maximumBinarySamples) + ")";
        // Drops the samples of the previous decoding, so they do not outlive the settings that
        // produced them.
        values.resize (0, false);
        values.changed();
        return;
    }
    values.resize (count, false);
    // A count above 0 implies that content is not null, because numBytes is 0 without content.
    if (count > 0)
    {
        const auto* bytes = static_cast<const std::uint8_t*> (content->lockForReading());
        auto* samples = static_cast<float*> (values.lockForWriting());
        decodeBinarySamples (bytes, d, samples, count);
        values.unlockForWriting (samples);
        content->unlockForReading (bytes);
    }
    // Reached for an empty result as well, so that losing the content is also announced.
    values.changed();
}

void BinaryFileFunction::applyAutomaticLength()
{
    if (! autoLength.getValue())
        return;
    // Without an enclosing cue the span stays as it was.
    if (auto* cue = findParentOfClass<TimelineCue>())
    {
        const double length = cue->transport.getLength();
        // This runs at each evaluation, so the span is set just when it differs from [0, length].
        if (getBegin() != 0.0 || getEnd() != length)
            setSpan (0.0, length);
    }
}

bool BinaryFileFunction::evaluate (double x, qel::Object& output)
{
    // Reading the cue's length here lets a changed length take effect at the next evaluation
    // without a notification from the cue.
    applyAutomaticLength();
    return BufferScalarFunction::evaluate (x, output);
}

bool BinaryFileFunction::getDefinitionBounds (double& min, double& max)
{
    min = 0.0;
    max = std::numeric_limits<double>::max();
    return true;
}

bool BinaryFileFunction::preload()
{
    applyAutomaticLength();
    return FileLoaderElement<BufferScalarFunction, qel::UInt8Buffer>::preload();
}

bool BinaryFileFunction::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The null test keeps a null variable from matching a begin or end that is itself null.
    if (variable != nullptr && (variable == begin || variable == end))
    {
        // Declared before the value is tested, so the dependency is known whichever answer
        // follows.
        declarator.declareDependency (const_cast<qel::Boolean*> (&autoLength));
        if (autoLength.getValue())
            return false;
    }
    return FileLoaderElement<BufferScalarFunction, qel::UInt8Buffer>::isVariableEditable (variable, declarator);
}

bool BinaryFileFunction::checkValidity (qel::SuccessStatus& result)
{
    // An error from the file loader takes precedence; the decoding error is looked at once loading
    // is found valid.
    if (! FileLoaderElement<BufferScalarFunction, qel::UInt8Buffer>::checkValidity (result))
        return false;
    if (decodingError.isNotEmpty())
    {
        result.setError (decodingError);
        return false;
    }
    return true;
}

} // namespace vimor
