// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../EngineTestSupport.h"
#include "RenderingEngineTestSupport.h"
#include "../../Layer/2d/CompoTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Engine/VimorProgram.h"

#include <FreeImage.h>

namespace imageExportTaskGLTest
{
using namespace renderingEngineTestSupport;

/** A windowless engine program whose configurations go to a folder deleted at the end. */
class ExportProgram : public vimor::VimorProgram
{
public:
    // The same program name is used by each test; the software name set in the body is what tells
    // instances apart.
    ExportProgram() : vimor::VimorProgram ("Vimor Export Tests", "master")
    {
        // Sixty-four random bits in hexadecimal make it all but certain that two runs get
        // different software names, for instance when test processes run at the same time.
        getSoftwareVersion().set ("Vimor Export Tests " + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), "master", 0, 0, 0, {});
    }
    ~ExportProgram() override
    {
        // Both services are released before the user data directory is deleted and before the base
        // destructor runs; the data service goes first.
        dataService.set (nullptr, false);
        renderingService.set (nullptr, false);
        getUserDataDirectory().deleteRecursively();
    }
    // This is the system's shared temporary directory, so the destructor must not delete it; it
    // removes the user data directory only.
    juce::File getDataRootDirectory() override { return juce::File::getSpecialLocation (juce::File::tempDirectory); }
    bool configureData (vimor::DataService&, vimor::DataRootDirectory&) override { return true; }
    bool configureEngine (vimor::RenderingService&, vimor::Engine& engine) override
    {
        // The tests step the engine by hand and drive the export task themselves, so previews are
        // not to be started automatically.
        engine.configuration.general.enableAutomaticPreviews.setValue (false, false);
        return true;
    }
};

/** The RGBA of pixel (x, y) of a decoded image, y from the top. */
std::array<int, 4> pixelAt (FIBITMAP* bitmap, int x, int y)
{
    // Zeroed first because FreeImage_GetPixelColor leaves the quad alone when it fails, as for a
    // position outside the image; the result is then four zeros.
    RGBQUAD quad {};
    // FreeImage counts rows from the bottom, hence the flip: in an image 36 rows high, y = 5 reads
    // row 36 - 1 - 5 = 30. In a 32-bit bitmap rgbReserved holds the alpha.
    FreeImage_GetPixelColor (bitmap, (unsigned) x, FreeImage_GetHeight (bitmap) - 1 - (unsigned) y, &quad);
    return { quad.rgbRed, quad.rgbGreen, quad.rgbBlue, quad.rgbReserved };
}

// The class libraries are set up once for the whole suite, while each test starts and stops a
// program of its own.
class ImageExportGL : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The rendering engine's classes come first and the composition's second;
        // TearDownTestSuite undoes them in the opposite order.
        ensureRenderingEngineClasses();
        compoTestSupport::ensureCompoLibraries();
        // The layer tests' stand-in for the composition shadows the real one, and removing it takes
        // the name "Compo" with it: the layers would no longer know they sit in a composition.
        qel::getTopLevelLibrary().findChildLibrary ("VimorSDK")->removeChildLibrary ("LayerTests");
        qel::ClassRegistry::getInstance().registerClass (qel::classOf<vimor::Compo>());
        // The OpenGL library is not removed in TearDownTestSuite, so it may already be present
        // from an earlier suite in the same process; the check keeps it from being added twice.
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("OpenGL") == nullptr)
            top.addChildLibrary (new graphics::GraphicsOpenGLLibrary());
    }
    static void TearDownTestSuite()
    {
        compoTestSupport::unloadCompoLibraries();
        unloadRenderingEngineClasses();
    }

    /** A counted object of the class named name. */
    template <class T>
    static T* make (const char* name)
    {
        // The name must belong to a registered class, as the lookup result is used at once. A
        // class that does not derive from T gives null. The caller takes charge of the object,
        // here by putting it in a Held.
        return dynamic_cast<T*> (qel::findClassByName (name)->createObject (nullptr));
    }
};

TEST_F (ImageExportGL, AGeneratorIsWrittenAtItsResolutionWithItsAlphaAndReadsBackThroughFreeImage)
{
    std::string eglError;
    // EGL is needed to render without a window; on a machine without it the test counts as
    // skipped, not failed.
    if (platform::EGLHeadlessDisplay::get (eglError) == nullptr)
        GTEST_SKIP() << "no EGL";
    ExportProgram program;
    program.createServices (true, false);
    // An ASSERT, because everything below uses the rendering service and its engine.
    ASSERT_TRUE (program.startServices (false, 20000));
    auto* rendering = program.getRenderingService();
    auto* engine = rendering->getEngine();

    fileTestSupport::TemporaryFolder folder;
    // The file already exists and holds plain text, so decoding it as a PNG further down also
    // proves that the export replaces an existing file.
    const auto file = folder.file ("frame.png", "an older file");
    vimortest::Held held (make<FixedGenerator> ("RenderingEngineTestGenerator"));
    auto* generator = held.as<FixedGenerator>();
    // Alpha 0.5 becomes 0.5 × 255 = 127.5 in eight bits, which is why 128 is expected below with a
    // tolerance of 1.
    qel::ColorWithAlpha (1.0, 0.0, 0.0, 0.5).copyTo (generator->texture.color);
    // The test initializes the generator for rendering itself and must undo it while the engine
    // still exists, before stopServices().
    generator->initializeForRendering (engine, false);

    vimortest::Held task (make<vimor::ImageExportTask> ("ImageExportTask"));
    auto* exporter = task.as<vimor::ImageExportTask>();
    exporter->element.set (generator, false);
    exporter->outputFile.setValue (file, false);
    juce::String error;
    ASSERT_TRUE (exporter->initialize (error)) << error;
    rendering->step(); // the engine's context stays current after a frame, for the tasks of the next
    double progress = 0.0;
    juce::String text;
    // A return of false means there is nothing more to do: the whole export takes a single step.
    EXPECT_FALSE (exporter->step (progress, text));
    EXPECT_EQ (text, "Done");
    // The text "Done" is also given after a failure, so only the status shows that the image was
    // written.
    EXPECT_EQ (exporter->getStatus().getState(), qel::SuccessStatus::success) << exporter->getStatus().getMessage();
    generator->deinitializeForRendering();

    FreeImage_Initialise();
    FIBITMAP* decoded = FreeImage_Load (FIF_PNG, file.getFullPathName().toRawUTF8(), PNG_DEFAULT);
    ASSERT_NE (decoded, nullptr);
    // The conversion returns a new bitmap, so both this one and the decoded one have to be
    // unloaded.
    FIBITMAP* rgba = FreeImage_ConvertTo32Bits (decoded);
    EXPECT_EQ ((int) FreeImage_GetWidth (rgba), 64);
    EXPECT_EQ ((int) FreeImage_GetHeight (rgba), 36);
    const auto pixel = pixelAt (rgba, 5, 5);
    // Red stays at 255 although the alpha is one half: the file holds straight colour. Multiplied
    // by its alpha, red would be about 128.
    EXPECT_NEAR (pixel[0], 255, 1);
    EXPECT_NEAR (pixel[1], 0, 1);
    EXPECT_NEAR (pixel[2], 0, 1);
    EXPECT_NEAR (pixel[3], 128, 1);
    FreeImage_Unload (rgba);
    FreeImage_Unload (decoded);
    FreeImage_DeInitialise();
    program.stopServices();
}

/** Exports element to file from the engine's context after one frame; the decoded 32-bit image (null when none). */
FIBITMAP* exportAndDecode (vimor::RenderingService& rendering, vimor::Element& element, const juce::File& file)
{
    // The caller must have called FreeImage_Initialise() and must unload the returned bitmap. The
    // task lives only as long as this call.
    vimortest::Held task (qel::findClassByName ("ImageExportTask")->createObject (nullptr));
    auto* exporter = task.as<vimor::ImageExportTask>();
    exporter->element.set (&element, false);
    exporter->outputFile.setValue (file, false);
    juce::String error;
    // EXPECT is used throughout because the ASSERT macros return without a value and so do not
    // compile in a function that returns a bitmap.
    EXPECT_TRUE (exporter->initialize (error)) << error;
    // This frame is drawn after the caller's latest change to the element, and it leaves the
    // engine's context current for the export step.
    rendering.step();
    double progress = 0.0;
    juce::String text;
    EXPECT_FALSE (exporter->step (progress, text));
    EXPECT_EQ (text, "Done");
    EXPECT_EQ (exporter->getStatus().getState(), qel::SuccessStatus::success) << exporter->getStatus().getMessage();
    FIBITMAP* decoded = FreeImage_Load (FIF_PNG, file.getFullPathName().toRawUTF8(), PNG_DEFAULT);
    if (decoded == nullptr)
        return nullptr;
    // A PNG stored without alpha gets 255 in each pixel here, so the caller can read four
    // components either way.
    FIBITMAP* rgba = FreeImage_ConvertTo32Bits (decoded);
    FreeImage_Unload (decoded);
    return rgba;
}

TEST_F (ImageExportGL, ACompositionIsWrittenWithItsAlphaOnlyWhenItsRasterizerKeepsAnAlphaLayer)
{
    std::string eglError;
    if (platform::EGLHeadlessDisplay::get (eglError) == nullptr)
        GTEST_SKIP() << "no EGL";
    ExportProgram program;
    program.createServices (true, false);
    ASSERT_TRUE (program.startServices (false, 20000));
    auto* rendering = program.getRenderingService();
    auto* engine = rendering->getEngine();

    // Red at opacity 0.5 over the transparent background of a 64 × 36 composition.
    vimortest::Held held (qel::classOf<vimor::Compo>()->createObject (nullptr));
    auto* compo = held.as<vimor::Compo>();
    ASSERT_NE (compo, nullptr);
    compo->rasterizer.resolution.setSize (64, 36, true);
    auto* layer = compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 });
    // The layer's own colour is opaque; the intensity of 0.5 is what makes the composition half
    // transparent.
    layer->getIntensityVariable()->setValue (0.5);
    // The composition is initialized first and receives its layer afterwards, while it is already
    // live in the engine.
    compo->initializeForRendering (engine, false);
    compo->renderables.append (layer, true);

    FreeImage_Initialise();
    fileTestSupport::TemporaryFolder folder;
    // One composition is exported twice with only alphaLayer changed, so any difference between
    // the two images comes from that setting.
    for (const bool alphaLayer : { true, false })
    {
        SCOPED_TRACE (alphaLayer ? "alphaLayer on" : "alphaLayer off");
        compo->rasterizer.alphaLayer.setValue (alphaLayer, true);
        FIBITMAP* rgba = exportAndDecode (*rendering, *compo, folder.file (alphaLayer ? "alpha.png" : "opaque.png", ""));
        ASSERT_NE (rgba, nullptr);
        EXPECT_EQ ((int) FreeImage_GetWidth (rgba), 64);
        EXPECT_EQ ((int) FreeImage_GetHeight (rgba), 36);
        const auto pixel = pixelAt (rgba, 5, 5);
        if (alphaLayer)
        {
            // Red at opacity 0.5 over nothing keeps its full red, and only the alpha drops to 128,
            // as for the single generator.
            const std::array<int, 4> expected { 255, 0, 0, 128 };
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR (pixel[i], expected[i], 1) << "component " << i;
        }
        else
        {
            EXPECT_EQ (pixel[3], 255);
            // Steps of 7 reach x = 63 and y = 35, the last column and row, so the 10 × 6 = 60
            // samples include all four corners.
            for (int y = 0; y < 36; y += 7)
                for (int x = 0; x < 64; x += 7)
                    EXPECT_EQ (pixelAt (rgba, x, y)[3], 255) << x << ", " << y;
        }
        FreeImage_Unload (rgba);
    }
    FreeImage_DeInitialise();
    // The composition leaves the engine before the services stop; held releases the object itself
    // later.
    compo->deinitializeForRendering();
    program.stopServices();
}

} // namespace imageExportTaskGLTest
