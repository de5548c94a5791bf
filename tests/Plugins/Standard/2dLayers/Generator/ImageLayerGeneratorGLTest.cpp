// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Image generators uploading on Mesa: the test thread stands for the rendering service, whose
// graphics context is the suite's.
#include "../FileFormat/ImageFileTestSupport.h"
#include "Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/GL/GLEntryPoints.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Plugins/Standard/2dLayers/Generator/OwnedImageLayerGenerator.h"

namespace imageLayerGeneratorGLTest
{
/** The rendering service as elements find it: its name and its graphics context. */
class RenderingStandIn : public qel::Service
{
    QEL_OBJECT (RenderingStandIn, qel::Service)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&RenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    RenderingStandIn() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    ~RenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

/** Holds a generator as a data map: through a property that declares ignoreGamma. */
class NormalMapHolder : public qel::Object
{
    QEL_OBJECT (NormalMapHolder, qel::Object)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&NormalMapHolder::map, "OwnedPointer(ImageLayerGenerator)", "map", { { "ignoreGamma", "True" } });
    }
    NormalMapHolder()
    {
        setClass (staticMetaClass);
        map.setParent (this);
    }
    qel::ObjectOwnedPointer map;
};

class ImageLayerGLTestClasses : public qel::Library
{
public:
    ImageLayerGLTestClasses()
    {
        qel::declareClass<RenderingStandIn> (*this, "ImageLayerGLTestRenderingStandIn", "Service");
        qel::declareClass<NormalMapHolder> (*this, "ImageLayerGLTestNormalMapHolder", "Object");
    }
    juce::String getName() const override { return "ImageLayerGLTestClasses"; }
};

/** Counts the 2D texture images the backend uploads. */
struct UploadCounter
{
    static inline int count = 0;
    static inline decltype (graphics::GLEntryPoints::texImage2D) texImage2D = nullptr;
    static void GLAPIENTRY countingTexImage2D (GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint border, GLenum format, GLenum type,
                                               const void* pixels)
    {
        if (level == 0 && pixels != nullptr)
            ++count;
        texImage2D (target, level, internalFormat, w, h, border, format, type, pixels);
    }
};

class ImageLayerGeneratorGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        imageFileTestSupport::ensureReaderClasses();
        serviceTestSupport::ensureServiceClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("ImageLayerGLTestClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new ImageLayerGLTestClasses());
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        rendering.graphicsContext.set (context.get(), false);
        engine.reset (new vimor::Engine());
        UploadCounter::texImage2D = functions->gl.texImage2D;
        functions->gl.texImage2D = &UploadCounter::countingTexImage2D;
        UploadCounter::count = 0;
    }

    void TearDown() override
    {
        if (functions != nullptr && UploadCounter::texImage2D != nullptr)
            functions->gl.texImage2D = UploadCounter::texImage2D;
        generator.reset();
        rendering.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** An owned image generator bound to the engine, showing a w × h RGBA8 image whose byte i is
        i mod 251. */
    vimor::OwnedImageLayerGenerator& makeGenerator (int w, int h)
    {
        generator.reset (static_cast<vimor::OwnedImageLayerGenerator*> (qel::findClassByName ("OwnedImageLayerGenerator")->createObject (nullptr)));
        graphics::PixelFormat format (graphics::PixelColorSpace::rgba, 0, graphics::PixelSubSampling::none, qel::BufferComponentType::int8,
                                      graphics::PixelCompression::none);
        auto* image = new graphics::OwnedColor2dBuffer (format, w, h);
        auto* bytes = static_cast<std::uint8_t*> (image->lockForWriting());
        for (std::uint64_t i = 0; i < image->getSizeInBytes(); ++i)
            bytes[i] = (std::uint8_t) (i % 251);
        image->unlockForWriting (bytes);
        generator->setImage (image);
        generator->bindToEngine (engine.get());
        return *generator;
    }

    RenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    std::unique_ptr<vimor::OwnedImageLayerGenerator> generator;
};

TEST_F (ImageLayerGeneratorGLTest, PreloadUploadsTheImageOnceAndTheTextureReadsItsPixelsBack)
{
    auto& owned = makeGenerator (8, 4);
    ASSERT_EQ (owned.getGraphicsContext(), context.get());
    EXPECT_EQ (owned.getExternalTexture(), nullptr) << "nothing uploaded before preload";
    ASSERT_TRUE (owned.preload());
    auto* texture = owned.getExternalTexture();
    ASSERT_EQ (texture, &owned.texture);
    auto* buffer = dynamic_cast<graphics::Pixel2dBuffer*> (owned.texture.sampler.pixelBuffer.get());
    ASSERT_NE (buffer, nullptr);
    EXPECT_EQ (buffer->getWidth(), 8);
    EXPECT_TRUE (buffer->hasMipmaps());

    graphics::OwnedColor2dBuffer readBack (owned.getImage()->getPixelFormat(), 8, 4);
    ASSERT_TRUE (buffer->download (readBack, 0));
    EXPECT_EQ (std::memcmp (readBack.lockForReading(), owned.getImage()->lockForReading(), 8 * 4 * 4), 0);
    EXPECT_EQ (UploadCounter::count, 1);

    // Mip-mapping changes go to the existing texture. Switching the chain on generates the levels
    // from level 0 without uploading; switching it off is the backend's: it specifies level 0 again
    // without the chain (one image upload), never a new texture.
    owned.mipMapping.setValue (true);
    owned.mipMapping.setValue (false);
    EXPECT_FALSE (buffer->hasMipmaps());
    EXPECT_EQ (UploadCounter::count, 2);
    owned.mipMapping.setValue (true);
    EXPECT_TRUE (buffer->hasMipmaps());
    EXPECT_EQ (UploadCounter::count, 2);
    ASSERT_TRUE (buffer->download (readBack, 0));
    EXPECT_EQ (std::memcmp (readBack.lockForReading(), owned.getImage()->lockForReading(), 8 * 4 * 4), 0);
    EXPECT_EQ (owned.texture.sampler.pixelBuffer.get(), buffer);

    EXPECT_FALSE (owned.texture.ignoreGamma.getValue());
    EXPECT_DOUBLE_EQ (owned.texture.gamma.getValue(), 2.2);

    owned.unload();
    EXPECT_EQ (owned.getExternalTexture(), nullptr);
}

TEST_F (ImageLayerGeneratorGLTest, AGeneratorHeldThroughAPropertyDeclaringIgnoreGammaSkipsTheGammaStep)
{
    auto& owned = makeGenerator (4, 4);
    auto* holder = static_cast<NormalMapHolder*> (qel::findClassByName ("ImageLayerGLTestNormalMapHolder")->createObject (nullptr));
    holder->map.set (generator.release(), false);
    ASSERT_TRUE (owned.preload());
    ASSERT_NE (owned.getExternalTexture(), nullptr);
    EXPECT_TRUE (owned.texture.ignoreGamma.getValue());
    owned.unload();
    delete holder;
}

} // namespace imageLayerGeneratorGLTest
