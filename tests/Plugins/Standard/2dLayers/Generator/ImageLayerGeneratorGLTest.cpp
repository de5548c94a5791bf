// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Image generators uploading on Mesa: the test thread stands for the rendering service, whose
// graphics context is the suite's.
#include "../FileFormat/ImageFileTestSupport.h"
#include "Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "Libraries/VimorSDK/File/DocumentTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/GL/GLEntryPoints.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Plugins/Standard/2dLayers/Generator/OwnedImageLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/ReferencedImageLayerGenerator.h"

namespace imageLayerGeneratorGLTest
{
/** The rendering service as elements find it: its name and its graphics context. */
class RenderingStandIn : public qel::Service
{
    QEL_OBJECT (RenderingStandIn, qel::Service)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The string gives the reflected type and the last argument the reflected name, so the
        // context is found on this object as "graphicsContext" with no knowledge of the C++ class.
        c.variable (&RenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    RenderingStandIn() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    // The context belongs to the suite. The destructor body runs before the members are destroyed,
    // so the owning pointer has already given the context up when its own destructor runs.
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
        // The ignoreGamma attribute sits on the property, not on the generator. The same generator
        // therefore gets a different gamma treatment depending on what holds it.
        c.variable (&NormalMapHolder::map, "OwnedPointer(ImageLayerGenerator)", "map", { { "ignoreGamma", "True" } });
    }
    NormalMapHolder()
    {
        setClass (staticMetaClass);
        map.setParent (this);
    }
    qel::ObjectOwnedPointer map;
};

/** The data service's mirror in the rendering service, with the suite's graphics context. */
class RenderingMirror : public fileTestSupport::MirrorService
{
    QEL_OBJECT (RenderingMirror, fileTestSupport::MirrorService)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&RenderingMirror::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    RenderingMirror()
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    ~RenderingMirror() override { graphicsContext.release(); }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
};

// Registers the test classes so that they can be found and created by name. Both fixtures in this
// namespace need them, and each looks for this library before adding it.
class ImageLayerGLTestClasses : public qel::Library
{
public:
    ImageLayerGLTestClasses()
    {
        // The last argument is the registered name of the C++ base class, so it has to agree with
        // the base in the class definition.
        qel::declareClass<RenderingStandIn> (*this, "ImageLayerGLTestRenderingStandIn", "Service");
        qel::declareClass<NormalMapHolder> (*this, "ImageLayerGLTestNormalMapHolder", "Object");
        qel::declareClass<RenderingMirror> (*this, "ImageLayerGLTestRenderingMirror", "FileTestMirrorService");
    }
    // Both SetUpTestSuite methods search for exactly this name. If the two differed, the second
    // suite to run would add the library again.
    juce::String getName() const override { return "ImageLayerGLTestClasses"; }
};

/** Counts the pixel transfers into 2D textures: texture images given with pixels, and every
    sub-image. */
struct UploadCounter
{
    // GL entry points are plain function pointers and carry no object with them, so the counter
    // and the saved functions have to be static. Only one entry point table can be counted at a
    // time.
    static inline int count = 0;
    // The driver's own functions, kept while the counting ones stand in for them. Null means that
    // nothing is installed.
    static inline decltype (graphics::GLEntryPoints::texImage2D) texImage2D = nullptr;
    static inline decltype (graphics::GLEntryPoints::texSubImage2D) texSubImage2D = nullptr;
    static void GLAPIENTRY countingTexImage2D (GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint border, GLenum format, GLenum type,
                                               const void* pixels)
    {
        // With no unpack buffer bound, a null pointer only reserves storage for the level and
        // moves no pixels, so such a call is passed on without being counted.
        if (pixels != nullptr)
            ++count;
        texImage2D (target, level, internalFormat, w, h, border, format, type, pixels);
    }
    static void GLAPIENTRY countingTexSubImage2D (GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, const void* pixels)
    {
        ++count;
        texSubImage2D (target, level, x, y, w, h, format, type, pixels);
    }
    // The originals are saved before they are replaced, because the counting functions forward to
    // them. Each install needs an uninstall before the next one: a second install in a row would
    // save the counting functions as the originals, and they would then call themselves without
    // end.
    static void install (graphics::GLEntryPoints& gl)
    {
        texImage2D = gl.texImage2D;
        texSubImage2D = gl.texSubImage2D;
        gl.texImage2D = &countingTexImage2D;
        gl.texSubImage2D = &countingTexSubImage2D;
        // The counter is static and outlives a test, so it starts again from zero here.
        count = 0;
    }
    static void uninstall (graphics::GLEntryPoints& gl)
    {
        // TearDown also runs when SetUp returned before install. The saved pointers are then null
        // and the table keeps its own functions.
        if (texImage2D != nullptr)
            gl.texImage2D = texImage2D;
        if (texSubImage2D != nullptr)
            gl.texSubImage2D = texSubImage2D;
        // Back to the "not installed" state, so another uninstall changes nothing.
        texImage2D = nullptr;
        texSubImage2D = nullptr;
    }
};

/** Draws a layer generator's texture through the renderer and reads the target back. */
class LayerDrawGLTest : public renderertest::RendererGLTest
{
protected:
    /** Draws the generator's texture over a width × height straight-alpha RGBA8 target at the
        texture's own gamma and reads it back as top-down RGBA bytes. */
    std::vector<std::uint8_t> render (vimor::LayerGenerator& generator, int width, int height)
    {
        auto* node = generator.getRawTexture();
        EXPECT_NE (node, nullptr);
        // EXPECT_NE lets the function go on, and the ASSERT macros cannot be used in a function
        // that returns a value. The empty result is caught by the callers' check of the size.
        if (node == nullptr)
            return {};
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::clamped8Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Pass", false);
        // An eight-bit image's texture has gamma 2.2 as well, so source and target agree and the
        // bytes should come through the draw unchanged.
        target->setGamma (graphics::GammaValue (2.2));
        // Has to exist before the draw in order to collect what GL reports during it.
        opengltest::ReportRecorder recorder;
        EXPECT_NE (target->renderWith (*node), nullptr);
        // The missing first letter makes the search match both "Error" and "error".
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        // Four bytes a pixel make each row a multiple of four bytes, for example 15 × 4 = 60, so
        // GL's default pack alignment of four adds no padding and the rows lie directly after one
        // another.
        const auto rowBytes = (size_t) width * 4;
        std::vector<std::uint8_t> rows (rowBytes * (size_t) height);
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        // glReadPixels takes its pixels from the read framebuffer, so the framebuffer bound for
        // drawing is made the read one as well.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        target->getFrameBuffer()->unbind();
        std::vector<std::uint8_t> pixels (rows.size());
        // GL returns the bottom row first. With a height of 9, output row 0 is copied from read
        // row 8 and output row 8 from read row 0.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (std::ptrdiff_t) ((size_t) (height - 1 - y) * rowBytes), rowBytes, pixels.begin() + (std::ptrdiff_t) ((size_t) y * rowBytes));
        return pixels;
    }
};

class ImageLayerGeneratorGLTest : public LayerDrawGLTest
{
protected:
    static void SetUpTestSuite()
    {
        imageFileTestSupport::ensureReaderClasses();
        serviceTestSupport::ensureServiceClasses();
        // The other fixture in this namespace adds the same library to the same process, in
        // whichever order the suites run.
        if (qel::getTopLevelLibrary().findChildLibrary ("ImageLayerGLTestClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new ImageLayerGLTestClasses());
        // This static method hides the base's one of the same name, so the base's has to be called
        // explicitly for the suite to get its GL context.
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A skip or a fatal failure in the base's SetUp only ends that function. Without this
        // check the lines below would go on without a usable context. The pointers stay null, and
        // TearDown copes with that.
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        // Makes the test thread count as the rendering service's own thread, so the tests can call
        // the generator directly.
        rendering.recordThreadId();
        // A loan for the length of the test: the suite keeps the context, and TearDown releases
        // this pointer.
        rendering.graphicsContext.set (context.get(), false);
        engine.reset (new vimor::Engine());
        // Comes last, so that the count covers the test's own uploads and nothing done during
        // set-up.
        UploadCounter::install (functions->gl);
    }

    void TearDown() override
    {
        // Still null when the base's SetUp gave up early.
        if (functions != nullptr)
            UploadCounter::uninstall (functions->gl);
        // Takes things down in the reverse order of use: the generator goes while the service
        // still has its context and the engine it is bound to still exists, then the context is
        // let go, then the engine, then the program that lists the service.
        generator.reset();
        rendering.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** An owned image generator bound to the engine, showing a w × h RGBA8 image whose byte i is
        i mod 251, or byteAt (x, y, component) when given. */
    vimor::OwnedImageLayerGenerator& makeGenerator (int w, int h, std::uint8_t (*byteAt) (int, int, int) = nullptr)
    {
        generator.reset (static_cast<vimor::OwnedImageLayerGenerator*> (qel::findClassByName ("OwnedImageLayerGenerator")->createObject (nullptr)));
        graphics::PixelFormat format (graphics::PixelColorSpace::rgba, 0, graphics::PixelSubSampling::none, qel::BufferComponentType::int8,
                                      graphics::PixelCompression::none);
        auto* image = new graphics::OwnedColor2dBuffer (format, w, h);
        auto* bytes = static_cast<std::uint8_t*> (image->lockForWriting());
        // The byte index is split into pixel and component: with w = 15, byte 67 is component 3 of
        // pixel 16, which is x = 1, y = 1. Without byteAt, an 8 × 4 image has 128 bytes, fewer
        // than 251, so no two bytes are equal and any shift or swap shows in a comparison.
        for (std::uint64_t i = 0; i < image->getSizeInBytes(); ++i)
            bytes[i] = byteAt != nullptr ? byteAt ((int) (i / 4) % w, (int) (i / 4) / w, (int) (i % 4)) : (std::uint8_t) (i % 251);
        image->unlockForWriting (bytes);
        generator->setImage (image);
        // The graphics context is reached through this binding, so it has to precede preload.
        generator->bindToEngine (engine.get());
        return *generator;
    }

    // Declared before the program, which holds a pointer to it: members are destroyed in reverse
    // order, so the service outlives the program.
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
    // The external texture is the generator's own texture member, handed out by address, and not a
    // separate object.
    ASSERT_EQ (texture, &owned.texture);
    auto* buffer = dynamic_cast<graphics::Pixel2dBuffer*> (owned.texture.sampler.pixelBuffer.get());
    ASSERT_NE (buffer, nullptr);
    EXPECT_EQ (buffer->getWidth(), 8);
    EXPECT_TRUE (buffer->hasMipmaps());

    // Takes the image's own pixel format, so that the downloaded bytes can be compared directly: 8
    // × 4 pixels of 4 bytes, 128 in all.
    graphics::OwnedColor2dBuffer readBack (owned.getImage()->getPixelFormat(), 8, 4);
    ASSERT_TRUE (buffer->download (readBack, 0));
    EXPECT_EQ (std::memcmp (readBack.lockForReading(), owned.getImage()->lockForReading(), 8 * 4 * 4), 0);
    // Only level 0 is sent. The smaller levels exist by now, yet they added no counted transfer.
    EXPECT_EQ (UploadCounter::count, 1);

    // Mip-mapping changes go to the existing texture and transfer no pixels: off empties the
    // generated levels, on generates them again from level 0.
    GLint levelWidth = -1;
    // Switched on first, so that the next line is a real change whatever value the property had.
    owned.mipMapping.setValue (true);
    owned.mipMapping.setValue (false);
    EXPECT_FALSE (buffer->hasMipmaps());
    EXPECT_EQ (UploadCounter::count, 1);
    // The level query below works on whichever texture is bound to GL_TEXTURE_2D. levelWidth
    // starts at -1, which is neither of the expected answers, so a query that wrote nothing would
    // fail the test.
    functions->getTextureBindings (GL_TEXTURE_2D).bind (buffer->getTextureId());
    functions->gl.getTexLevelParameteriv (GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelWidth);
    // GL gives width 0 for a level that has no image. Level 1 of an 8-pixel-wide texture is 4 wide
    // when it exists.
    EXPECT_EQ (levelWidth, 0) << "the chain is dropped";
    owned.mipMapping.setValue (true);
    EXPECT_TRUE (buffer->hasMipmaps());
    EXPECT_EQ (UploadCounter::count, 1);
    functions->getTextureBindings (GL_TEXTURE_2D).bind (buffer->getTextureId());
    functions->gl.getTexLevelParameteriv (GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelWidth);
    EXPECT_EQ (levelWidth, 4) << "the chain is generated again";
    ASSERT_TRUE (buffer->download (readBack, 0));
    EXPECT_EQ (std::memcmp (readBack.lockForReading(), owned.getImage()->lockForReading(), 8 * 4 * 4), 0);
    // Still the same buffer object, so neither switch replaced the texture.
    EXPECT_EQ (owned.texture.sampler.pixelBuffer.get(), buffer);

    // This generator is not held through a property that declares ignoreGamma, so the gamma step
    // stays on. The holder test further down shows the opposite case.
    EXPECT_FALSE (owned.texture.ignoreGamma.getValue());
    EXPECT_DOUBLE_EQ (owned.texture.gamma.getValue(), 2.2);

    owned.unload();
    EXPECT_EQ (owned.getExternalTexture(), nullptr);
}

/** A one-pixel checkerboard of colours and opacities, with one-pixel stripes in green and blue. */
std::uint8_t checkerByte (int x, int y, int component)
{
    // Horizontal and vertical neighbours differ in colour and opacity, so sampling that is off by
    // a pixel or blends two of them changes the result. Pixel (0, 0) is 0, 10, 30, 135 and pixel
    // (1, 0) is 250, 200, 30, 255.
    const bool odd = (x + y) % 2 == 1;
    switch (component)
    {
        // Over the 15 × 9 image the even value peaks at 14 × 13 + 8 × 7 = 238, so it fits in a
        // byte and never equals the odd pixels' 250.
        case 0: return odd ? (std::uint8_t) 250 : (std::uint8_t) (x * 13 + y * 7);
        case 1: return x % 2 == 1 ? (std::uint8_t) 200 : (std::uint8_t) 10;
        case 2: return y % 2 == 1 ? (std::uint8_t) 180 : (std::uint8_t) 30;
        // The opacity never reaches zero, where a colour multiplied by it could not be recovered.
        default: return odd ? (std::uint8_t) 255 : (std::uint8_t) 135;
    }
}

TEST_F (ImageLayerGeneratorGLTest, DrawnOneToOneEveryPixelIsTheImagesOwn)
{
    // Odd sizes that are no powers of two, so any step that takes the sides to be even or halves
    // them exactly would show.
    constexpr int width = 15, height = 9;
    auto& owned = makeGenerator (width, height, &checkerByte);
    ASSERT_TRUE (owned.preload());
    const auto drawn = render (owned, width, height);
    // Also stops the test when render returned nothing, before the loop indexes into the result.
    ASSERT_EQ (drawn.size(), (size_t) width * height * 4);
    // Each byte may be off by one, which leaves room for rounding in the gamma and opacity
    // arithmetic but not for blending with a neighbour.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR (drawn[(size_t) ((y * width + x) * 4 + c)], checkerByte (x, y, c), 1) << "pixel " << x << ", " << y << " component " << c;
    owned.unload();
}

TEST_F (ImageLayerGeneratorGLTest, AGeneratorHeldThroughAPropertyDeclaringIgnoreGammaSkipsTheGammaStep)
{
    auto& owned = makeGenerator (4, 4);
    auto* holder = static_cast<NormalMapHolder*> (qel::findClassByName ("ImageLayerGLTestNormalMapHolder")->createObject (nullptr));
    // The holder takes over the generator and the fixture's pointer becomes null, so TearDown does
    // not delete it a second time. The reference stays good because the object itself does not
    // move. This precedes preload so that the property is in place when the texture is prepared.
    holder->map.set (generator.release(), false);
    ASSERT_TRUE (owned.preload());
    ASSERT_NE (owned.getExternalTexture(), nullptr);
    EXPECT_TRUE (owned.texture.ignoreGamma.getValue());
    owned.unload();
    // Deletes the generator along with its owner, so the reference must not be used after this
    // line.
    delete holder;
}

/**
    A referenced image in a data root (the read-only media directory "Show"), mirrored into a
    rendering service with the suite's graphics context; the test thread steps the mirror and is the
    rendering service's.
*/
class ReferencedImageLayerGLTest : public LayerDrawGLTest
{
protected:
    static void SetUpTestSuite()
    {
        documentTestSupport::ensureDocumentClasses();
        imageFileTestSupport::ensureReaderClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("ImageLayerGLTestClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new ImageLayerGLTestClasses());
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The path in the content is relative to the document's directory: "img/a.png" means
        // Show/Gallery/show.compo/img/a.png, where the picture is put.
        folders.file ("Show/Gallery/show.compo/.content", "{content = => 'ReferencedImageLayerGenerator {file = \"img/a.png\"}}");
        picture = folders.root.getChildFile ("Show/Gallery/show.compo/img/a.png");
        // Only the directory is made here. The test writes the picture itself, and has to do so
        // before it opens the document.
        picture.getParentDirectory().createDirectory();
        const auto show = folders.root.getChildFile ("Show");
        program = std::make_unique<fileTestSupport::DataTestProgram> (std::vector<qel::Service*> { &data, &mirror });
        // The folder is captured by value because the setup function is kept beyond this method,
        // whose local variable is gone by the time the service starts.
        data.setConfigurationSetup ([show] (vimor::DataService&, vimor::DataRootDirectory& root) {
            auto& configuration = root.configuration;
            configuration.mediaDirectories.clear (true);
            // Registered under the folder's own name, which is why paths in the data root begin
            // with "Show/".
            configuration.addMediaDirectory (show.getFileName(), show, true);
            // With cache computing and auto-save off, the service does no background work of its
            // own on the test's folder.
            configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.setValue (true, true);
            configuration.autoSave.enable.setValue (false, true);
            return true;
        });
        mirror.recordThreadId();
        mirror.graphicsContext.set (context.get(), false);
        // Mirroring and its target are set up before openMirrored starts the service, so the
        // mirror receives the data space from the beginning.
        data.dataSpace.enableMirroring (false, 50);
        data.dataSpace.addMirrorTarget (&mirror);
        engine.reset (new vimor::Engine());
    }

    void TearDown() override
    {
        // Null when SetUp returned early, in which case the data service was never started.
        if (program != nullptr)
        {
            // The mirrored objects go first, while the context and the engine they use still
            // exist. Then the data service is stopped, before the program that lists both services
            // is destroyed.
            mirror.data.clear();
            data.stop (10000);
        }
        mirror.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** Starts the data service, opens the gallery and returns the mirrored generator, or null. */
    vimor::ReferencedImageLayerGenerator* openMirrored()
    {
        data.start();
        if (! mirror.waitForSpaceMirroring (mirror.data, 10000))
            return nullptr;
        // Zero stands for "not opened": it remains if the path leads to no document or if open
        // fails.
        std::uint64_t uid = 0;
        // The document belongs to the data service, so it is opened there. Only the uid comes back
        // to this thread, since the mirror holds its own copy of the object under the same uid.
        EXPECT_TRUE (fileTestSupport::runOnService (data, [&] {
            if (auto* document = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Show/Gallery/show.compo")))
                if (document->open ({}))
                    uid = document->content.get()->getUid();
        }));
        if (uid == 0)
            return nullptr;
        const auto end = juce::Time::getMillisecondCounter() + 5000;
        while (juce::Time::getMillisecondCounter() < end)
        {
            // The mirror has no thread of its own here: the copy appears only as this thread steps
            // it.
            mirror.step();
            auto* mirrored = qel::dynamicCast<vimor::ReferencedImageLayerGenerator> (mirror.data.findObject (uid));
            // The generator can arrive before the file it names, so both are waited for. Otherwise
            // the test could ask for content while the path still leads nowhere.
            if (mirrored != nullptr && mirrored->file.resolveFile (true).get() != nullptr)
                return mirrored;
            juce::Thread::sleep (5);
        }
        return nullptr;
    }

    // Declared first and so destroyed last: the folder remains on disk until the services that
    // read it are gone.
    fileTestSupport::TemporaryFolder folders;
    juce::File picture;
    vimor::DataService data;
    RenderingMirror mirror;
    std::unique_ptr<fileTestSupport::DataTestProgram> program;
    std::unique_ptr<vimor::Engine> engine;
};

TEST_F (ReferencedImageLayerGLTest, OnceLoadedTheLayerDrawsTheFilesPixels)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    // 8 × 8 blocks of distinct colours and opacities.
    constexpr int width = 40, height = 24;
    // Has to run before openMirrored, so the file exists when the document is opened. The last
    // block, at x = 39, y = 23, has block indices 4 and 2 and gets 240, 220, (148 + 182) mod 256 =
    // 74 and opacity 255 - (6 mod 3) × 60 = 255. The opacities are 255, 195 and 135, never zero.
    imageFileTestSupport::python ("import sys\n"
                                  "from PIL import Image\n"
                                  "im = Image.new('RGBA', (40, 24))\n"
                                  "im.putdata([((x // 8) * 60, (y // 8) * 110, ((x // 8) * 37 + (y // 8) * 91) % 256, 255 - ((x // 8 + y // 8) % 3) * 60) for y in range(24) for x in range(40)])\n"
                                  "im.save(sys.argv[1])\n",
                                  { picture.getFullPathName() });
    auto* generator = openMirrored();
    ASSERT_NE (generator, nullptr);
    generator->bindToEngine (engine.get());
    ASSERT_EQ (generator->getGraphicsContext(), context.get());
    generator->preloadRecursively();
    generator->activateRecursively();
    EXPECT_EQ (generator->getExternalTexture(), nullptr) << "nothing to upload before the content";
    generator->updateContent (true); // as a synchronous frame's post-update does
    ASSERT_NE (generator->getContent(), nullptr);
    qel::SuccessStatus status;
    EXPECT_TRUE (generator->checkValidity (status)) << status.getMessage();
    ASSERT_NE (generator->getExternalTexture(), nullptr) << "the loaded content is on the GPU";

    const auto drawn = render (*generator, width, height);
    // The reference is Pillow's decoding of the same file, so the drawn bytes are checked against
    // an independent reader and the formula is not repeated in C++.
    const auto expected = imageFileTestSupport::decodeWithPillow (picture);
    ASSERT_EQ (drawn.size(), expected.size());
    // Keeps only the worst difference, so a failure prints one number and not one message for each
    // of the 3840 bytes.
    int largest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
            {
                const auto i = (size_t) ((y * width + x) * 4 + c);
                largest = std::max (largest, std::abs ((int) drawn[i] - (int) expected[i]));
            }
    EXPECT_LE (largest, 1);

    generator->unload();
    EXPECT_EQ (generator->getExternalTexture(), nullptr);
}

} // namespace imageLayerGeneratorGLTest
