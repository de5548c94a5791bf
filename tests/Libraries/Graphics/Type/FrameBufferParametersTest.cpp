// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"

namespace frameBufferParametersTest
{
using FrameBufferParameters = graphicstest::GraphicsTest;
using namespace graphics;
using ComponentType = qel::BufferComponentType;

// Takes parameters through the whole path: object to state, state to text, text parsed back to a
// state, and that state loaded into an object created by class name alone. Equality must then hold
// across the nested render targets as well.
TEST_F (FrameBufferParameters, SavedAsTextAndLoadedByClassNameTheyAreEqual)
{
    graphics::FrameBufferParameters parameters (1280, 720, 1, false);
    parameters.addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::hdr16Bits, true, true, CubeFace::positiveX);
    parameters.addDepthRenderTarget (RenderTargetType::buffer, DepthPixelType::clamped24Bits, true, CubeFace::positiveX);

    const auto text = qel::toText (*qel::saveObjectToState (parameters, false));
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto* loaded = qel::findClassByName ("FrameBufferParameters")->createObject (nullptr);
    ASSERT_NE (loaded, nullptr);
    loaded->addReference();
    // The texts streamed after the check are printed only on failure; they show the reported
    // errors and the state that could not be loaded.
    ASSERT_TRUE (qel::loadObjectFromState (*loaded, context, qel::State::parse (context, text, "test"), 1)) << errors << text;
    EXPECT_TRUE (loaded->equals (parameters)) << text;
    // A view of the same object as loaded, not a second one, so the release at the end also ends
    // its use.
    auto& copy = *dynamic_cast<graphics::FrameBufferParameters*> (loaded);
    ASSERT_EQ (copy.renderTargets.size(), 2);
    // The name is put together from the target's two choices: colorWithAlpha gives "rgba" and
    // hdr16Bits gives "float16".
    EXPECT_EQ (copy.renderTargets[0]->getPixelFormat().toString(), "rgba float16");
    EXPECT_TRUE (copy.hasDepthRenderTarget());
    EXPECT_TRUE (errors.isEmpty()) << errors;

    // A target that differs only in its face leaves the parameters equal; the mipmap level does not.
    copy.renderTargets[0]->face.setValue (CubeFace::negativeZ);
    EXPECT_TRUE (copy.equals (parameters));
    copy.renderTargets[0]->mipmapLevel.setValue (1, true);
    EXPECT_FALSE (copy.equals (parameters));
    loaded->releaseReference();
}

TEST_F (FrameBufferParameters, ChangesOfATargetReachTheParameters)
{
    graphics::FrameBufferParameters parameters;
    auto* target = parameters.addColorRenderTarget (RenderTargetType::buffer, PixelComponents::color, PixelType::clamped8Bits, true, true, CubeFace::positiveX);
    // The counter is attached after the target has been added, so adding it isn't counted and the
    // expected 1 comes from the type change alone.
    graphicstest::ChangeCounter counter (parameters);
    target->type.setValue (PixelType::hdr32Bits);
    EXPECT_EQ (counter.count, 1);
}

TEST_F (FrameBufferParameters, TargetsCompareWithoutTheirFaceAndOnlyWithinOneClass)
{
    // The two targets differ in nothing but the face, positiveX against negativeY, and still count
    // as equal.
    ColorRenderTargetParameters a (RenderTargetType::cubeMap, PixelComponents::color, PixelType::clamped8Bits, true, true, CubeFace::positiveX);
    ColorRenderTargetParameters b (RenderTargetType::cubeMap, PixelComponents::color, PixelType::clamped8Bits, true, true, CubeFace::negativeY);
    EXPECT_TRUE (a.equals (b));
    b.mipmapLevel.setValue (2, true);
    EXPECT_FALSE (a.equals (b));
    DepthRenderTargetParameters depth;
    // Checked from both sides, because equals is called on a different class each time and both
    // must refuse the other.
    EXPECT_FALSE (a.equals (depth));
    EXPECT_FALSE (depth.equals (a));

    // A target made without arguments is a usable one: a plain buffer, colour without alpha,
    // premultiplied and bottom to top. The depth target made above starts at 24 bits clamped.
    ColorRenderTargetParameters made;
    EXPECT_EQ (made.targetType.get(), RenderTargetType::buffer);
    EXPECT_TRUE (made.bottomToTop.getValue());
    EXPECT_EQ (made.face.get(), CubeFace::positiveX);
    EXPECT_EQ (made.components.get(), PixelComponents::color);
    EXPECT_TRUE (made.premultipliedAlpha.getValue());
    EXPECT_EQ (depth.type.get(), DepthPixelType::clamped24Bits);
}

TEST_F (FrameBufferParameters, TargetsAndPixelFormatsConvertBothWays)
{
    ColorRenderTargetParameters hdr (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::hdr16Bits, true, true, CubeFace::positiveX);
    const auto hdrFormat = hdr.getPixelFormat();
    EXPECT_EQ (hdrFormat.getColorSpace(), PixelColorSpace::rgba);
    // Flags carry the orientation and the premultiplied alpha. This target has both set and gives
    // 5; the depth target below has bottom to top set and gives 4; formats with flags 0 come back
    // with both off.
    EXPECT_EQ (hdrFormat.getFlags(), 5);
    EXPECT_EQ (hdrFormat.getComponentType(), ComponentType::float16);

    graphics::FrameBufferParameters parameters;
    // The colour space of the format decides the class of the target that is added: rgba and bgra
    // give a colour target, depth gives a depth target. The cast therefore checks the choice, and
    // the null check must come before the pointer is used.
    auto* back = dynamic_cast<ColorRenderTargetParameters*> (parameters.addRenderTargetForPixelFormat (RenderTargetType::pixel2dBuffer, hdrFormat, CubeFace::positiveX));
    ASSERT_NE (back, nullptr);
    EXPECT_TRUE (back->equals (hdr));

    DepthRenderTargetParameters depth (RenderTargetType::buffer, DepthPixelType::clamped24Bits, true, CubeFace::positiveX);
    EXPECT_TRUE (depth.getPixelFormat().equals (PixelFormat (PixelColorSpace::depth, 4, PixelSubSampling::none, ComponentType::int24, PixelCompression::none)));
    // The depth conversion has no exact match for uint16, so the target becomes 24 bits clamped
    // and not 16. With flags 0 it is also not bottom to top.
    auto* fromUint16 = dynamic_cast<DepthRenderTargetParameters*> (
        parameters.addRenderTargetForPixelFormat (RenderTargetType::buffer, PixelFormat (PixelColorSpace::depth, 0, 0, ComponentType::uint16, 0), CubeFace::positiveX));
    ASSERT_NE (fromUint16, nullptr);
    EXPECT_EQ (fromUint16->type.get(), DepthPixelType::clamped24Bits);
    EXPECT_FALSE (fromUint16->bottomToTop.getValue());

    // A target can't hold all that a format says. From bgra, yuv420, uint8 and DXT1 it keeps
    // "colour with alpha, 8 bits clamped"; asked for its format again, it answers "rgba int8", so
    // channel order, subsampling, compression and signedness are gone.
    auto* fromBgra = dynamic_cast<ColorRenderTargetParameters*> (
        parameters.addRenderTargetForPixelFormat (RenderTargetType::buffer, PixelFormat (PixelColorSpace::bgra, 0, PixelSubSampling::yuv420, ComponentType::uint8, PixelCompression::s3tcDxt1), CubeFace::positiveX));
    ASSERT_NE (fromBgra, nullptr);
    EXPECT_EQ (fromBgra->components.get(), PixelComponents::colorWithAlpha);
    EXPECT_EQ (fromBgra->type.get(), PixelType::clamped8Bits);
    EXPECT_FALSE (fromBgra->premultipliedAlpha.getValue());
    EXPECT_FALSE (fromBgra->bottomToTop.getValue());
    EXPECT_EQ (fromBgra->getPixelFormat().toString(), "rgba int8");
}

// Follows one object through its states: with no targets it is not depth only, with one depth
// target it is, and once a colour target joins it is no longer, although it still has a depth
// target.
TEST_F (FrameBufferParameters, DepthOnlyMeansExactlyOneDepthTarget)
{
    graphics::FrameBufferParameters parameters;
    EXPECT_FALSE (parameters.hasDepthRenderTarget());
    EXPECT_FALSE (parameters.isDepthOnly());
    parameters.addDepthRenderTarget (RenderTargetType::buffer, DepthPixelType::hdr32Bits, true, CubeFace::positiveX);
    EXPECT_TRUE (parameters.isDepthOnly());
    parameters.addColorRenderTarget (RenderTargetType::buffer, PixelComponents::color, PixelType::clamped8Bits, true, true, CubeFace::positiveX);
    EXPECT_FALSE (parameters.isDepthOnly());
    EXPECT_TRUE (parameters.hasDepthRenderTarget());
}

TEST_F (FrameBufferParameters, ConversionsBetweenTargetTypesAndComponentTypesRoundTrip)
{
    // Both loops step through the enumerations as integers, so they need consecutive values with
    // the named first and last entries at the ends. A value added after hdr32Bits would not be
    // covered.
    for (int type = PixelType::clamped8Bits; type <= PixelType::hdr32Bits; ++type)
        EXPECT_EQ (toPixelType (toBufferComponentType (type)), type);
    for (int type = DepthPixelType::clamped16Bits; type <= DepthPixelType::hdr32Bits; ++type)
        EXPECT_EQ (toDepthPixelType (toDepthBufferComponentType (type)), type);

    EXPECT_EQ (toBufferComponentType (PixelType::clamped8Bits), ComponentType::int8);
    EXPECT_EQ (toBufferComponentType (PixelType::clamped10Bits), ComponentType::int2_10_10_10);
    EXPECT_EQ (toBufferComponentType (PixelType::clamped16Bits), ComponentType::int16);
    // Numbers outside the enumeration don't fail; they fall back to int8 for colour, here with 9,
    // and to int24 for depth, here with -1.
    EXPECT_EQ (toBufferComponentType (9), ComponentType::int8);
    EXPECT_EQ (toDepthBufferComponentType (DepthPixelType::clamped24Bits), ComponentType::int24);
    EXPECT_EQ (toDepthBufferComponentType (-1), ComponentType::int24);

    // Lossy: unsigned and other types.
    for (auto type : { ComponentType::int8, ComponentType::uint8, ComponentType::uint16, ComponentType::int32, ComponentType::uint32, ComponentType::uint2_10_10_10, ComponentType::float64, ComponentType::int24 })
        EXPECT_EQ (toPixelType (type), PixelType::clamped8Bits) << (int) type;
    // The 16-bit unsigned type goes to 24 bits, while int32 keeps its width, so going from a
    // component type to a depth type and back doesn't always return the start.
    EXPECT_EQ (toDepthPixelType (ComponentType::uint16), DepthPixelType::clamped24Bits);
    EXPECT_EQ (toDepthPixelType (ComponentType::int24), DepthPixelType::clamped24Bits);
    EXPECT_EQ (toDepthPixelType (ComponentType::int32), DepthPixelType::clamped32Bits);
}

TEST_F (FrameBufferParameters, ContextConfigurationHoldsItsConstructedValues)
{
    GraphicsContextConfiguration configuration;
    // The value is 96 * 1024 * 1024.
    EXPECT_EQ (configuration.minimumFreeVideoMemory.getValue(), 100663296u);
    EXPECT_EQ (configuration.offscreenContextPoolSize.getValue(), 0);
    EXPECT_EQ (configuration.maxAgeOfUnusedReusableObjectInFrames.getValue(), 10);
    EXPECT_TRUE (configuration.useDirectGmaOrGpuDirect.getValue());
    // Hiding a variable in its parent doesn't keep it out of the saved state: the flag is
    // invisible here and is still written.
    EXPECT_FALSE (configuration.useDirectGmaOrGpuDirect.isVisibleInParent());
    EXPECT_TRUE (qel::toText (*qel::saveObjectToState (configuration, false)).contains ("useDirectGmaOrGpuDirect"));

    graphics::FrameBufferParameters parameters;
    EXPECT_EQ (parameters.width.getValue(), 1920);
    EXPECT_EQ (parameters.height.getValue(), 1080);
    // The two mipmap flags are separate and start differently: generating is on while mipmapping
    // itself is off.
    EXPECT_TRUE (parameters.generateMipmaps.getValue());
    EXPECT_FALSE (parameters.enableMipMapping.getValue());
    EXPECT_EQ (parameters.multiSampling.getMaximum(), 64.0);
}

} // namespace frameBufferParametersTest
