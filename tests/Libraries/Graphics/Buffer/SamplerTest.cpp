// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Buffer/Sampler.h"

#include <utility>

namespace samplerTest
{
using namespace graphics;

/** A texture with a name and a format, and nothing behind it. */
class FakeTexture : public Pixel2dBuffer
{
    QEL_OBJECT (FakeTexture, Pixel2dBuffer)

public:
    FakeTexture() : Pixel2dBuffer (staticMetaClass, "fake") {}
    const PixelFormat& getPixelFormat() const override { return format; }
    unsigned int getTextureId() const override { return 7; }
    int getNumMipmapLevels() const override { return 1; }
    GLPixelBuffer* getGraphicsContextObject() override { return nullptr; }
    int getWidth() const override { return 4; }
    int getHeight() const override { return 4; }
    bool download (Color2dBuffer&, int) override { return false; }
    // Only the inherited flag is stored. No mipmap is generated, and getNumMipmapLevels() keeps
    // answering 1 whichever value is passed.
    void setMipmaps (bool enabled) override { mipmaps = enabled; }

    // The format carries bottomToTop and no other flag, which is why the first test expects
    // isBottomToTop() to hold and isPremultipliedAlpha() not to. getPixelFormat() hands out a
    // reference to this member, so that reference is good only while the texture lives.
    PixelFormat format { PixelColorSpace::rgba, PixelFormat::bottomToTop, 0, qel::BufferComponentType::uint8, 0 };
};

// Declares FakeTexture by name as a child class of Pixel2dBuffer, so the framework can treat it
// like its own texture classes and the save test can create one through its class object.
class SamplerTestLibrary : public qel::Library
{
public:
    SamplerTestLibrary() { qel::declareClass<FakeTexture> (*this, "FakeTexture", "Pixel2dBuffer"); }
    // TearDownTestSuite() removes the library by this text, so the two must change together.
    juce::String getName() const override { return "SamplerTests"; }
};

class Samplers : public graphicstest::GraphicsTest
{
protected:
    // This static function hides the one of the base class, so the base's setup has to be called
    // by hand. It runs first, before the child library is added to the top-level library.
    static void SetUpTestSuite()
    {
        graphicstest::GraphicsTest::SetUpTestSuite();
        qel::getTopLevelLibrary().addChildLibrary (new SamplerTestLibrary());
    }
    static void TearDownTestSuite() { qel::getTopLevelLibrary().removeChildLibrary ("SamplerTests"); }
};

// The inner scope ends the texture's life while the sampler lives on. The sampler must then answer
// null instead of keeping the address of a destroyed stack object.
TEST_F (Samplers, ForgetTheirTextureWhenItIsDestroyed)
{
    Sampler2d sampler;
    EXPECT_EQ (sampler.getClass(), qel::findClassByName ("Sampler2d"));
    EXPECT_EQ (sampler.getTypedPixelBuffer(), nullptr);
    {
        FakeTexture texture;
        EXPECT_TRUE (texture.isBottomToTop());
        EXPECT_FALSE (texture.isPremultipliedAlpha());
        EXPECT_FALSE (texture.hasMipmaps());
        sampler.setPixelBuffer (&texture);
        EXPECT_EQ (sampler.getTypedPixelBuffer(), &texture);
    }
    EXPECT_EQ (sampler.getPixelBuffer(), nullptr);
    EXPECT_TRUE (sampler.samplingParameters.areFiltersBound());
}

// The rows run through one sampler in order, so whatever it remembered from one row is still there
// at the next.
TEST_F (Samplers, HandBackWhatTheyPointAtOnlyWhenItIsATexture)
{
    // The pointer takes any object (a document may point it anywhere); the answer is remembered
    // per kind of object, so kinds alternate here.
    FakeTexture first, second;
    qel::Real notATexture;
    Sampler2d sampler;
    // A stale answer shows up here as a wrong row: after a texture, the Real must give null, and
    // after the Real, a texture must be found again. Using two textures shows that the object
    // itself is not what is remembered, since row three must answer &second and not &first.
    const std::pair<qel::Object*, PixelBuffer*> cases[] = { { &first, &first }, { &notATexture, nullptr }, { &second, &second }, { &notATexture, nullptr }, { &first, &first } };
    for (const auto& [target, expected] : cases)
    {
        // The pointer member is set directly because it accepts any object, the Real included.
        sampler.pixelBuffer.set (target, false);
        EXPECT_EQ (sampler.getPixelBuffer(), expected) << target->getClassName();
    }
}

TEST_F (Samplers, CompareBySamplingParametersAndTexture)
{
    FakeTexture texture, other;
    Sampler2d a, b;
    a.setPixelBuffer (&texture);
    b.setPixelBuffer (&texture);
    EXPECT_TRUE (a.equals (b));
    b.samplingParameters.setWrapMode (TextureWrapMode::repeat);
    EXPECT_FALSE (a.equals (b));
    // Brings the wrap modes level again, so that the texture is the only difference left for the
    // last comparison.
    a.samplingParameters.setWrapMode (TextureWrapMode::repeat);
    b.setPixelBuffer (&other);
    EXPECT_FALSE (a.equals (b));
}

TEST_F (Samplers, SaveTheirSamplingParametersButNotTheInternalTexture)
{
    auto* cls = qel::findClassByName ("Sampler2d");
    // Stops the test here on a different count, because the lines below read signatures 0 and 1.
    ASSERT_EQ (cls->getNumVariableSignatures(), 2);
    EXPECT_EQ (cls->getVariableSignature (0)->name, "samplingParameters");
    EXPECT_EQ (cls->getVariableSignature (1)->name, "pixelBuffer");
    EXPECT_EQ (cls->getVariableSignature (1)->variableClass, qel::findClassByName ("WeakPointer(Pixel2dBuffer)"));
    EXPECT_TRUE (cls->getVariableSignature (1)->getBoolean ("internal", false));

    // The texture lives in a space, so it has an address; the framework writes no internal variable.
    qel::ObjectSpace space ("Textures");
    auto* texture = qel::classOf<FakeTexture>()->createObject (nullptr);
    texture->initialize (&space, qel::classOf<FakeTexture>(), nullptr);
    // The sampler refers to the texture only weakly, so the test holds a reference of its own
    // until the releaseReference() at the end.
    texture->addReference();

    Sampler2d sampler;
    sampler.setPixelBuffer (static_cast<FakeTexture*> (texture));
    // The value 4 is followed through the whole trip: it must appear in the saved state and come
    // back in the loaded sampler.
    sampler.samplingParameters.anisotropy.setValue (4, true);
    auto state = qel::saveObjectToState (sampler, false);
    ASSERT_NE (state->findVariable ("samplingParameters"), nullptr);
    EXPECT_EQ (state->findVariable ("samplingParameters")->findVariable ("anisotropy")->getInteger(), 4);
    EXPECT_EQ (state->findVariable ("pixelBuffer"), nullptr) << qel::toText (*state);

    // A fresh sampler is loaded from the state. It gets the anisotropy back but no texture,
    // although the texture is still alive at this point.
    Sampler2d loaded;
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (qel::loadObjectFromState (loaded, context, state, 1)) << errors;
    EXPECT_EQ (loaded.samplingParameters.getAnisotropy(), 4);
    EXPECT_EQ (loaded.getPixelBuffer(), nullptr);
    texture->releaseReference();
}

TEST_F (Samplers, OnlyTheSixConcreteKindsAreCreatedByName)
{
    // The common base class can be found by name, but creating an object from it gives null.
    EXPECT_EQ (qel::findClassByName ("SamplerPixelBuffer")->createObject (nullptr), nullptr);
    const std::pair<const char*, const char*> kinds[] = { { "Sampler1d", "Pixel1dBuffer" }, { "Sampler2d", "Pixel2dBuffer" }, { "SamplerRectangle", "PixelRectangleBuffer" }, { "Sampler3d", "Pixel3dBuffer" }, { "SamplerCube", "PixelCubeMapBuffer" }, { "Sampler2dArray", "Pixel2dBufferArray" } };
    for (const auto& [name, texture] : kinds)
    {
        auto* sampler = qel::findClassByName (name)->createObject (nullptr);
        ASSERT_NE (sampler, nullptr) << name;
        // Takes a reference for the time of the checks; the releaseReference() at the end of the
        // pass gives it back.
        sampler->addReference();
        auto* pointer = sampler->findVariable ("pixelBuffer");
        ASSERT_NE (pointer, nullptr) << name;
        // The pointer's class name is built from the texture class, so "Sampler1d" must give
        // "WeakPointer(Pixel1dBuffer)".
        EXPECT_EQ (pointer->getClass()->getName(), juce::String ("WeakPointer(") + texture + ")");
        sampler->releaseReference();
    }
}

} // namespace samplerTest
