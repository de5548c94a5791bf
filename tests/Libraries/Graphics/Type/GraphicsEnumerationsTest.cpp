// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

#include <map>

namespace graphicsEnumerationsTest
{
using GraphicsEnumerations = graphicstest::GraphicsTest;

// The expected contents of one enumeration class. An identifier's position in the list is its
// expected number; labels are sparse, keyed by that number, and hold just the entries that have a
// label of their own.
struct EnumerationRow
{
    const char* name;
    std::vector<const char*> identifiers;
    std::map<int, const char*> labels;
};

// The order inside each row is part of what is checked. Inserting an identifier in the middle
// shifts the numbers of those after it, and the keys in the labels map must be shifted with it.
const std::vector<EnumerationRow>& enumerationTable()
{
    // Built on the first call and kept, so the returned reference stays valid for the whole run.
    static const std::vector<EnumerationRow> rows = {
        { "PixelColorSpace", { "grayScale", "grayScaleAndAlpha", "rgb", "bgr", "rgba", "bgra", "argb", "rgbx", "bgrx", "xrgb", "yuvItu601", "yuvItu601FullScale", "yuvItu601Scale64", "yuvAItu601Scale64", "yuvItu709", "yuvItu2020", "yCoCg", "depth" }, {} },
        { "PixelSubSampling", { "none", "yuv420", "yuyv422", "uyvy422", "uyvy422rgba" }, {} },
        { "PixelCompression", { "none", "s3tcDxt1", "s3tcDxt3", "s3tcDxt5" }, { { 0, "no compression" }, { 1, "S3TC DXT1" }, { 2, "S3TC DXT3" }, { 3, "S3TC DXT5" } } },
        { "TextureWrapMode", { "repeat", "mirroredRepeat", "clampToBorder", "clampToEdge" }, {} },
        { "CubeFace", { "positiveX", "negativeX", "positiveY", "negativeY", "positiveZ", "negativeZ" }, { { 0, "+X (Right)" }, { 1, "-X (Left)" }, { 2, "+Y (Top)" }, { 3, "-Y (Bottom)" }, { 4, "+Z (Back)" }, { 5, "-Z (Front)" } } },
        { "PixelType", { "clamped8Bits", "clamped10Bits", "clamped16Bits", "hdr16Bits", "hdr32Bits" }, { { 0, "8bits Clamped" }, { 1, "10bits Clamped" }, { 2, "16bits Clamped" }, { 3, "HDR 16bits" }, { 4, "HDR 32bits" } } },
        { "DepthPixelType", { "clamped16Bits", "clamped24Bits", "clamped32Bits", "hdr32Bits" }, { { 0, "16bits clamped" }, { 1, "24bits clamped" }, { 2, "32bits clamped" }, { 3, "HDR 32bits" } } },
        { "PixelComponents", { "color", "colorWithAlpha", "grayscale", "grayscaleWithAlpha" }, {} },
        { "RenderTargetType", { "buffer", "pixel2dBuffer", "pixel2dBufferArray", "cubeMap" }, {} },
        { "VerticalSynchronizationInterval", { "active", "adaptive", "none", "half", "quarter" }, { { 4, "Quarter (experimental)" } } },
        { "BufferType", { "array", "index", "pixelDownload", "pixelUpload", "transformFeedback", "uniform", "samplerBuffer" }, {} },
        { "PrimitiveType", { "points", "lines", "lineLoop", "lineStrip", "linesAdjacency", "lineStripAdjacency", "triangles", "triangleStrip", "triangleFan", "trianglesAdjacency", "triangleStripAdjacency" }, {} },
        { "IndexBufferType", { "uint8", "uint16", "uint32" }, {} },
        { "BufferUsage", { "streamDraw", "streamRead", "streamCopy", "staticDraw", "staticRead", "staticCopy", "dynamicDraw", "dynamicRead", "dynamicCopy" }, {} },
        { "GeometryType", { "points", "lines", "linesAdjacency", "triangles", "trianglesAdjacency", "volume" }, {} },
        { "CullingMode", { "none", "back", "front" }, {} },
        { "WindingOrder", { "counterClockwise", "clockwise" }, {} },
        { "BlendingEquation", { "add", "subtract", "reverseSubtract", "min", "max" }, {} },
        { "BlendingFactor", { "zero", "one", "sourceColor", "oneMinusSourceColor", "destinationColor", "oneMinusDestinationColor", "sourceAlpha", "oneMinusSourceAlpha", "destinationAlpha", "oneMinusDestinationAlpha", "constantColor", "oneMinusConstantColor", "constantAlpha", "oneMinusConstantAlpha", "sourceAlphaSaturate", "source1Color", "oneMinusSource1Color", "source1Alpha", "oneMinusSource1Alpha" }, {} },
    };
    return rows;
}

TEST_F (GraphicsEnumerations, ListEveryValueWithItsNumberIdentifierAndUsEnLabel)
{
    for (const auto& row : enumerationTable())
    {
        auto* cls = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName (row.name));
        ASSERT_NE (cls, nullptr) << row.name;
        EXPECT_EQ (cls->getBaseClass()->getName(), "Enumeration") << row.name;
        EXPECT_FALSE (cls->isAbstract()) << row.name;
        // Stops the test when the counts differ, since the loop below uses the class's count to
        // index the row's identifiers.
        ASSERT_EQ (cls->getNumElements(), (int) row.identifiers.size()) << row.name;
        for (int i = 0; i < cls->getNumElements(); ++i)
        {
            EXPECT_EQ (cls->getElementName (i), row.identifiers[(size_t) i]) << row.name;
            EXPECT_EQ (cls->getElementValue (i), i) << row.name << "::" << row.identifiers[(size_t) i];
            // An entry without a label must answer with an empty string, not with a name made up
            // from its identifier. For VerticalSynchronizationInterval, index 4 gives "Quarter
            // (experimental)" and indices 0 to 3 give nothing.
            const auto label = row.labels.find (i);
            EXPECT_EQ (cls->getElementLabel (i, "us-en"), label != row.labels.end() ? juce::String (label->second) : juce::String())
                << row.name << "::" << row.identifiers[(size_t) i];
        }

        // An object created through the class starts at the first entry, value 0, and knows the
        // enumeration class it came from.
        auto* value = dynamic_cast<qel::Enumeration*> (cls->createObject (nullptr));
        ASSERT_NE (value, nullptr) << row.name;
        value->addReference();
        EXPECT_EQ (value->getValue(), 0) << row.name;
        EXPECT_EQ (value->getClass(), cls) << row.name;
        value->releaseReference();
    }
}

// Where a label exists it is used as it stands; otherwise the identifier is split at its capitals
// and each word starts with one, so clampToEdge becomes "Clamp To Edge". That is why none reads
// "no compression" in PixelCompression but "None" in VerticalSynchronizationInterval.
TEST_F (GraphicsEnumerations, FriendlyNamesAreLabelsOrDerivedFromIdentifiers)
{
    EXPECT_EQ (graphics::PixelType (graphics::PixelType::clamped8Bits).getFriendlyName(), "8bits Clamped");
    EXPECT_EQ (graphics::DepthPixelType (graphics::DepthPixelType::clamped16Bits).getFriendlyName(), "16bits clamped");
    EXPECT_EQ (graphics::PixelCompression (graphics::PixelCompression::none).getFriendlyName(), "no compression");
    EXPECT_EQ (graphics::TextureWrapMode (graphics::TextureWrapMode::clampToEdge).getFriendlyName(), "Clamp To Edge");
    EXPECT_EQ (graphics::VerticalSynchronizationInterval (graphics::VerticalSynchronizationInterval::none).getFriendlyName(), "None");
}

TEST_F (GraphicsEnumerations, ValuesAreWrittenAndReadAsQuotedIdentifiers)
{
    graphics::CullingMode mode (graphics::CullingMode::front);
    // The state holds the identifier as a string and not the number, so saved values depend on the
    // spelling of identifiers and not on their order.
    auto state = qel::saveObjectToState (mode, false);
    EXPECT_EQ (state->getType(), qel::State::Type::stringType);
    EXPECT_EQ (state->getString(), "front");

    graphics::CullingMode loaded;
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The escaped quotes belong to the parsed text: the value is read as a quoted string. The
    // starting value is none, so reading back proves that the load changed it.
    ASSERT_TRUE (qel::loadObjectFromState (loaded, context, qel::State::parse (context, "\"back\"", "test"), 1));
    EXPECT_EQ (loaded.get(), graphics::CullingMode::back);
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST (GraphicsEnumerationConversions, ComponentsAndColorSpacesConvertBothWays)
{
    using graphics::PixelColorSpace;
    using graphics::PixelComponents;

    // These four pairs lose nothing in either direction. They cover every PixelComponents value,
    // so starting from components the round trip is exact.
    const std::pair<PixelComponents::Value, PixelColorSpace::Value> exact[] = {
        { PixelComponents::color, PixelColorSpace::rgb },
        { PixelComponents::colorWithAlpha, PixelColorSpace::rgba },
        { PixelComponents::grayscale, PixelColorSpace::grayScale },
        { PixelComponents::grayscaleWithAlpha, PixelColorSpace::grayScaleAndAlpha },
    };
    for (const auto& [components, space] : exact)
    {
        EXPECT_EQ (graphics::toPixelColorSpace (components), space);
        EXPECT_EQ (graphics::toPixelComponents (space), components);
    }
    // The components are numbered 0 to 3, so 4 is the first number past the end. It and -1 both
    // fall back to rgb.
    EXPECT_EQ (graphics::toPixelColorSpace (4), PixelColorSpace::rgb);
    EXPECT_EQ (graphics::toPixelColorSpace (-1), PixelColorSpace::rgb);

    // From a colour space the round trip loses the order of the channels and the encoding.
    const std::pair<PixelColorSpace::Value, PixelColorSpace::Value> lossy[] = {
        { PixelColorSpace::bgra, PixelColorSpace::rgba },
        { PixelColorSpace::rgbx, PixelColorSpace::rgba },
        { PixelColorSpace::xrgb, PixelColorSpace::rgba },
        { PixelColorSpace::yuvItu709, PixelColorSpace::rgb },
        { PixelColorSpace::yuvAItu601Scale64, PixelColorSpace::rgba },
        { PixelColorSpace::yCoCg, PixelColorSpace::rgba },
        { PixelColorSpace::depth, PixelColorSpace::rgba },
        { PixelColorSpace::bgr, PixelColorSpace::rgb },
    };
    // Each start goes to components and back. For example bgra becomes colorWithAlpha and returns
    // as rgba, while yuvItu709 becomes color and returns as rgb. Spaces without a natural match,
    // such as depth and yCoCg, take the path with alpha.
    for (const auto& [space, back] : lossy)
        EXPECT_EQ (graphics::toPixelColorSpace (graphics::toPixelComponents (space)), back) << space;
    // The last colour space, depth, has number 17, so 18 lies just past the end. The fallback in
    // this direction has alpha, unlike the fallback to rgb in the other.
    EXPECT_EQ (graphics::toPixelComponents (18), PixelComponents::colorWithAlpha);
}

} // namespace graphicsEnumerationsTest
