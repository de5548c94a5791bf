// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The cube-map file generator and the cube-map file layer generator on Mesa: a ".cubemap" directory
// of six solid-colour PNG faces (written by Debian's Python with Pillow) in a data root mirrored into
// a rendering service with the suite's graphics context; the test thread is the rendering
// service's. Maps are sampled along given directions into RGBA32F targets at gamma 1.
#include "../../2dLayers/FileFormat/ImageFileTestSupport.h"
#include "../Mapping/MappingCamerasTestSupport.h"
#include "Libraries/VimorSDK/File/DocumentTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/GL/GLEntryPoints.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/CubeDirectionalMapGenerator.h"
#include "Plugins/Standard/3dLayers/Light/LightElements.h"
#include "Plugins/Standard/3dLayers/Mapping/ReferencedCubeMapLayerGenerator.h"

namespace cubeMapFileGeneratorsGLTest
{
/** The faces' names and colours (bytes), +X, −X, +Y, −Y, +Z, −Z. */
const char* const faceNames[] = { "posx.png", "negx.png", "posy.png", "negy.png", "posz.png", "negz.png" };
// The three tables share one index: 4 is posz.png, magenta and +Z. No two faces have the same
// colour, so swapped faces show. The bytes are only 0 or 255, which a gamma curve leaves at 0 and
// 1, so these colours read back the same at any gamma.
const std::array<int, 3> faceColours[] = { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 0 }, { 255, 0, 255 }, { 0, 255, 255 } };
// Directions to sample along, each meeting the centre of the face with the same index.
const glm::vec3 faceAxes[] = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };

/** Writes an n × n PNG of one colour for each named face. */
void writeFaces (const juce::File& directory, int n, const std::vector<std::pair<juce::String, std::array<int, 3>>>& faces)
{
    // An existing directory is kept, so a later call can overwrite some faces and leave the others
    // as they are.
    directory.createDirectory();
    // The script receives the directory, the size, then one argument per face, such as
    // "posx.png:255,0,0". It splits that at the colon and then at the commas.
    juce::StringArray arguments { directory.getFullPathName(), juce::String (n) };
    for (const auto& [name, c] : faces)
        arguments.add (name + ":" + juce::String (c[0]) + "," + juce::String (c[1]) + "," + juce::String (c[2]));
    // Pillow picks the PNG format from the extension in the face's name.
    imageFileTestSupport::python ("import sys, os\n"
                                  "from PIL import Image\n"
                                  "n = int(sys.argv[2])\n"
                                  "for face in sys.argv[3:]:\n"
                                  "    name, colour = face.split(':')\n"
                                  "    Image.new('RGB', (n, n), tuple(int(v) for v in colour.split(','))).save(os.path.join(sys.argv[1], name))\n",
                                  arguments);
}

/** The six faces of faceColours. */
std::vector<std::pair<juce::String, std::array<int, 3>>> allFaces()
{
    std::vector<std::pair<juce::String, std::array<int, 3>>> faces;
    // Table order matters to callers: removing the last entry leaves out negz.png.
    for (int i = 0; i < 6; ++i)
        faces.push_back ({ faceNames[i], faceColours[i] });
    return faces;
}

/** Counts the pixel transfers into 2D and cube textures. */
struct UploadCounter
{
    // The members are static because a GL entry point is a plain function pointer, with no room
    // for an object.
    static inline int count = 0;
    // The real functions, to which the counting ones forward. Null means that nothing is
    // installed.
    static inline decltype (graphics::GLEntryPoints::texImage2D) texImage2D = nullptr;
    static inline decltype (graphics::GLEntryPoints::texSubImage2D) texSubImage2D = nullptr;
    static void GLAPIENTRY countingTexImage2D (GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint border, GLenum format, GLenum type,
                                               const void* pixels)
    {
        // With no unpack buffer bound, null pixels only allocate storage, so such a call is not a
        // transfer.
        if (pixels != nullptr)
            ++count;
        texImage2D (target, level, internalFormat, w, h, border, format, type, pixels);
    }
    static void GLAPIENTRY countingTexSubImage2D (GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, const void* pixels)
    {
        // Counted without a look at the pointer, since a sub-image call is there to write pixels.
        ++count;
        texSubImage2D (target, level, x, y, w, h, format, type, pixels);
    }
    // The real functions are saved before they are replaced. Call it once per uninstall: a second
    // install would save the counting functions as the real ones, and they would then call
    // themselves.
    static void install (graphics::GLEntryPoints& gl)
    {
        texImage2D = gl.texImage2D;
        texSubImage2D = gl.texSubImage2D;
        gl.texImage2D = &countingTexImage2D;
        gl.texSubImage2D = &countingTexSubImage2D;
        count = 0;
    }
    // Does nothing when install has not run, so TearDown can call it after a SetUp that stopped
    // early. Clearing the pointers makes a repeated call harmless too.
    static void uninstall (graphics::GLEntryPoints& gl)
    {
        if (texImage2D != nullptr)
            gl.texImage2D = texImage2D;
        if (texSubImage2D != nullptr)
            gl.texSubImage2D = texSubImage2D;
        texImage2D = nullptr;
        texSubImage2D = nullptr;
    }
};

/**
    Show/Sky: sky.light, a point light whose directional map is a CubeDirectionalMapGenerator, and
    sky.compo, a ReferencedCubeMapLayerGenerator, both reading faces.cubemap beside them.
*/
class CubeMapFileGeneratorsGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // Documents and mirrored objects name their classes, so these must be registered before a
        // test opens one.
        documentTestSupport::ensureDocumentClasses();
        imageFileTestSupport::ensureReaderClasses();
        mappingCamerasTestSupport::ensureMappingCameraClasses();
        fileTestSupport::ensureRenderingMirrorClass();
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function. Without this check
        // the set-up would go on without a graphics context.
        if (IsSkipped() || HasFatalFailure())
            return;
        IMAGE_FILE_TOOLS_OR_SKIP();
        // Both documents name the cube map by its path in the data root, not on disk. The
        // directory itself is not made here: each test writes the faces it needs, and one relies
        // on there being none.
        folders.file ("Show/Sky/sky.light/.content", "{content = => 'PointLight {directionalMap = => 'CubeDirectionalMapGenerator {file = \"Show/Sky/faces.cubemap\"}}}");
        folders.file ("Show/Sky/sky.compo/.content", "{content = => 'ReferencedCubeMapLayerGenerator {file = \"Show/Sky/faces.cubemap\"}}");
        faces = folders.root.getChildFile ("Show/Sky/faces.cubemap");
        const auto show = folders.root.getChildFile ("Show");
        // The program works with pointers to both services, so it has to go before them. TearDown
        // resets it, and it is declared after them.
        program = std::make_unique<fileTestSupport::DataTestProgram> (std::vector<qel::Service*> { &data, &mirror });
        // Collects the service's messages in reports, which getReports adds to failed assertions.
        // The lock is shared because the service runs on its own thread.
        data.getExecutionContext().addView (new serviceTestSupport::LockedRecordingView (reports, reportsLock));
        // This runs once the data service has started, after SetUp has returned, so show is
        // captured by value.
        data.setConfigurationSetup ([show] (vimor::DataService&, vimor::DataRootDirectory& root) {
            auto& configuration = root.configuration;
            // Leaves the temporary Show folder as the only media directory, so the paths in the
            // documents resolve there.
            configuration.mediaDirectories.clear (true);
            configuration.addMediaDirectory (show.getFileName(), show, true);
            configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.setValue (true, true);
            configuration.autoSave.enable.setValue (false, true);
            return true;
        });
        // Called on the test thread, which then steps the mirror by hand and so acts as the
        // rendering service's thread.
        mirror.recordThreadId();
        // The context belongs to the base fixture; TearDown releases it here before the base tears
        // it down.
        mirror.graphicsContext.set (context.get(), false);
        data.dataSpace.enableMirroring (false, 50);
        data.dataSpace.addMirrorTarget (&mirror);
        engine.reset (new vimor::Engine());
        // Comes last, so that the count covers only what the test itself uploads.
        UploadCounter::install (functions->gl);
    }

    // Google Test calls this after a skipped or failed SetUp as well, so each part that may not
    // exist yet is checked first. GL objects and mirrored content go while the context and the
    // engine still exist, and the base fixture goes last.
    void TearDown() override
    {
        if (functions != nullptr)
            UploadCounter::uninstall (functions->gl);
        // The frame buffer has to be freed while the graphics context is still there.
        pass.reset();
        if (program != nullptr)
        {
            // Mirrored objects are bound to the engine, so they are cleared before it is reset
            // below.
            mirror.data.clear();
            data.stop (10000);
        }
        mirror.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    juce::String getReports()
    {
        // The data service's thread may be adding a line at the same moment.
        const juce::ScopedLock sl (reportsLock);
        return reports.joinIntoString ("\n");
    }

    /** Steps the mirror until predicate holds, at most 5 s. */
    bool stepMirrorUntil (std::function<bool()> predicate)
    {
        const auto end = juce::Time::getMillisecondCounter() + 5000;
        while (juce::Time::getMillisecondCounter() < end)
        {
            // The mirror has no thread of its own here: changes arrive only through this call. The
            // predicate therefore runs on the test thread and may read mirrored objects.
            mirror.step();
            if (predicate())
                return true;
            // Gives the data service's thread time to send more before the next step.
            juce::Thread::sleep (5);
        }
        return false;
    }

    /** Starts the data service, opens the document and returns its mirrored content, bound to the
        engine, preloaded and activated; the data side's content goes to original. */
    template <class Content>
    Content* openMirrored (const juce::String& documentPath, Content** original = nullptr)
    {
        // The service starts here and not in SetUp, so a test can write its faces first and have
        // them found at the start.
        data.start();
        if (! mirror.waitForSpaceMirroring (mirror.data, 10000))
            return nullptr;
        // Stays 0 if the document is missing or does not open. The original and its mirrored copy
        // share this identifier, which is how the copy is found.
        std::uint64_t uid = 0;
        // Objects of the data side are touched only on that service's thread. A caller that asks
        // for original must also go through runOnService to use it.
        EXPECT_TRUE (fileTestSupport::runOnService (data, [&] {
            if (auto* document = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile (documentPath)))
                if (document->open ({}))
                {
                    uid = document->content.get()->getUid();
                    if (original != nullptr)
                        *original = qel::dynamicCast<Content> (document->content.get());
                }
        }));
        if (uid == 0)
            return nullptr;
        Content* content = nullptr;
        stepMirrorUntil ([&] {
            // Null until the object has arrived, and also when it is of another class, in which
            // case the wait runs out after 5 s.
            content = qel::dynamicCast<Content> (mirror.data.findObject (uid));
            return content != nullptr;
        });
        if (content == nullptr)
            return nullptr;
        // The content keeps using this engine from here on, so the engine must outlive it;
        // TearDown clears the mirror first for that reason.
        content->bindToEngine (engine.get());
        content->preloadRecursively();
        content->activateRecursively();
        return content;
    }

    /** The mirrored light's cube-map generator, its content fetched as a synchronous frame does. */
    vimor::CubeDirectionalMapGenerator* openGenerator()
    {
        auto* light = openMirrored<vimor::PointLight> ("Show/Sky/sky.light");
        // The generator is not a document of its own: it hangs on the light as its directional
        // map.
        auto* generator = light != nullptr ? dynamic_cast<vimor::CubeDirectionalMapGenerator*> (light->directionalMap.get()) : nullptr;
        if (generator == nullptr)
            return nullptr;
        // The result is not checked on purpose of the callers' needs: when the file never
        // resolves, the wait ends after 5 s and the generator is still returned, which the test
        // without a file uses.
        stepMirrorUntil ([&] { return generator->file.resolveFile (true).get() != nullptr; });
        generator->updateContent (true);
        return generator;
    }

    /** node drawn over a width × height RGBA32F target at gamma 1, rows from the top. */
    std::vector<glm::vec4> render (vimor::Texture& node, int width, int height)
    {
        // Kept as a member so that TearDown can free it before the context. Each call replaces the
        // pass before it.
        pass = std::make_unique<vimor::FrameBufferRenderer>();
        pass->setResolution (width, height);
        pass->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits,
                                                    false, true, graphics::CubeFace::positiveX);
        pass->initialize (context.get(), nullptr, "Pass", false);
        // At gamma 1 the target holds the colours as the shader gives them, so tests can compare
        // them directly.
        pass->setGamma (graphics::GammaValue (1.0));
        opengltest::ReportRecorder recorder;
        EXPECT_NE (pass->renderWith (node), nullptr);
        // The missing first letter lets the search match both "Error" and "error".
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        std::vector<glm::vec4> rows ((size_t) (width * height));
        EXPECT_TRUE (pass->getFrameBuffer()->bind());
        // Pixels are read from the read frame buffer, so the bound draw frame buffer is made the
        // read one as well.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        pass->getFrameBuffer()->unbind();
        std::vector<glm::vec4> pixels (rows.size());
        // GL returns the bottom row first, so rows are turned over: at height 32, output row 0
        // comes from GL row 31.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** The map's colour along direction. */
    glm::vec4 sample (qel::Object* map, glm::vec3 direction)
    {
        // A probe texture gives the map's colour along one direction for every pixel, so a 1 × 1
        // target is enough.
        mappingCamerasTestSupport::ProbeMapTexture probe;
        probe.map.set (map, false);
        probe.direction.setValue (direction.x, direction.y, direction.z, false);
        const auto pixel = render (probe, 1, 1).at (0);
        // Unhooks the map before the probe goes out of scope, because the map belongs to its
        // generator and tests sample it again.
        probe.map.set (nullptr, false);
        return pixel;
    }

    /** Rewrites the faces given and waits until generator has fetched the new content. */
    bool rewrite (vimor::FileLoaderElement<vimor::DirectionalMapGenerator, vimor::CubeMapColor2dBuffers>& generator,
                  const std::vector<std::pair<juce::String, std::array<int, 3>>>& newFaces)
    {
        // Only the named faces are overwritten; the others keep their content.
        writeFaces (faces, 8, newFaces);
        // Set 10 s ahead so that the time surely differs from the one already known, however soon
        // after the first write this happens.
        for (const auto& [name, c] : newFaces)
            faces.getChildFile (name).setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (10));
        juce::Thread::sleep (1100); // modification checks run at most once a second
        // Asks the file to check itself now, on its own thread. The change then reaches the
        // generator through the mirror.
        EXPECT_TRUE (fileTestSupport::runOnService (data, [&] {
            if (auto* file = data.getDataRoot()->findFile ("Show/Sky/faces.cubemap", nullptr, false))
                file->ensureIsUpToDate();
        }));
        // False here means that the change was not seen within 5 s; false below means that the new
        // content did not load.
        if (! stepMirrorUntil ([&] { return generator.isContentDirty(); }))
            return false;
        generator.updateContent (true);
        return generator.getContent() != nullptr;
    }

    static void expectColour (glm::vec4 actual, const std::array<int, 3>& bytes, const char* what)
    {
        // One byte step is 1/255, about 0.0039, so a tolerance of 0.002 lets no neighbouring byte
        // value pass.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR (actual[c], bytes[(size_t) c] / 255.0f, 2e-3f) << what << " component " << c;
        EXPECT_NEAR (actual.a, 1.0f, 1e-6f) << what;
    }

    fileTestSupport::TemporaryFolder folders;
    // The directory that stands for one cube-map file; SetUp sets the path without creating it.
    juce::File faces;
    vimor::DataService data;
    // The rendering side, which moves on only when a test steps it.
    fileTestSupport::RenderingMirrorService mirror;
    std::unique_ptr<fileTestSupport::DataTestProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    std::unique_ptr<vimor::FrameBufferRenderer> pass;
    // Guards reports, which the service's view writes and getReports reads.
    juce::CriticalSection reportsLock;
    juce::StringArray reports;
};

//==============================================================================
TEST_F (CubeMapFileGeneratorsGLTest, SixSolidFacesSampleBackAlongTheAxesAsTheirColours)
{
    writeFaces (faces, 8, allFaces());
    auto* generator = openGenerator();
    ASSERT_NE (generator, nullptr) << getReports();
    ASSERT_NE (generator->getContent(), nullptr) << getReports();
    auto* map = generator->getDirectionalMap();
    ASSERT_NE (map, nullptr);
    EXPECT_EQ (generator->getCubeMap()->getName(), "faces.cubemap");
    // Six distinct colours along six axes show both that each face loaded and that none is swapped
    // with another.
    for (int i = 0; i < 6; ++i)
        expectColour (sample (map, faceAxes[i]), faceColours[i], faceNames[i]);
}

TEST_F (CubeMapFileGeneratorsGLTest, TheGammaOptionOnAtOneGivesOneAndOffGivesTwoPointTwo)
{
    std::vector<std::pair<juce::String, std::array<int, 3>>> grey;
    // Mid-grey is needed here, since bytes of 0 and 255 read the same at any gamma.
    for (auto* name : faceNames)
        grey.push_back ({ name, { 128, 128, 128 } });
    writeFaces (faces, 8, grey);
    auto* generator = openGenerator();
    ASSERT_NE (generator, nullptr) << getReports();
    ASSERT_NE (generator->getDirectionalMap(), nullptr) << getReports();

    generator->gammaValue.enabled.setValue (true, true);
    generator->gammaValue.get()->setValue (1.0, true);
    // The map is asked for after each change of the option and before its gamma is read, so that
    // the change has been applied.
    auto* map = generator->getDirectionalMap();
    EXPECT_DOUBLE_EQ (generator->getMap().gamma.getValue(), 1.0);
    EXPECT_NEAR (sample (map, { 1, 0, 0 }).r, 128.0f / 255.0f, 2e-3f);

    generator->gammaValue.enabled.setValue (false, true);
    // Switched off, the option reads 2.2 even though 1.0 was set just before.
    EXPECT_DOUBLE_EQ (generator->gammaValue.get()->getValue(), 2.2);
    map = generator->getDirectionalMap();
    EXPECT_DOUBLE_EQ (generator->getMap().gamma.getValue(), 2.2);
    // 128/255 is about 0.502, and raised to 2.2 it is about 0.22, far enough from the first
    // reading to tell the two apart.
    EXPECT_NEAR (sample (map, { 1, 0, 0 }).r, std::pow (128.0f / 255.0f, 2.2f), 2e-3f);
}

TEST_F (CubeMapFileGeneratorsGLTest, TogglingMipMappingChangesTheCubeMapWithoutUploadingOrReloading)
{
    writeFaces (faces, 8, allFaces());
    auto* generator = openGenerator();
    ASSERT_NE (generator, nullptr) << getReports();
    auto* map = generator->getDirectionalMap();
    ASSERT_NE (map, nullptr) << getReports();
    expectColour (sample (map, { 0, 0, 1 }), faceColours[4], "+Z before");
    // Shows that the counter sees the uploads, without which the zero below would prove nothing.
    EXPECT_GT (UploadCounter::count, 0) << "the faces were uploaded";
    EXPECT_TRUE (generator->getCubeMap()->hasMipmaps());

    // Both addresses are kept to show later that neither the cube map nor the content was
    // replaced.
    auto* cubeMap = generator->getCubeMap();
    auto* content = generator->getContent();
    UploadCounter::count = 0;
    generator->enableMipMapping.setValue (false, true);
    // Checked before anything is drawn: setting the option alone must already change the cube map.
    EXPECT_FALSE (cubeMap->hasMipmaps());
    expectColour (sample (generator->getDirectionalMap(), { 0, 0, 1 }), faceColours[4], "+Z without mip levels");
    generator->enableMipMapping.setValue (true, true);
    EXPECT_TRUE (cubeMap->hasMipmaps());
    expectColour (sample (generator->getDirectionalMap(), { 0, 0, 1 }), faceColours[4], "+Z with mip levels again");
    // Covers both toggles and both samples since the reset above.
    EXPECT_EQ (UploadCounter::count, 0);
    EXPECT_EQ (generator->getCubeMap(), cubeMap) << "the same cube map";
    EXPECT_EQ (generator->getContent(), content) << "the file was not read again";
}

TEST_F (CubeMapFileGeneratorsGLTest, RewritingAFaceReloadsTheFileAndRebuildsTheCubeMap)
{
    writeFaces (faces, 8, allFaces());
    auto* generator = openGenerator();
    ASSERT_NE (generator, nullptr) << getReports();
    ASSERT_NE (generator->getDirectionalMap(), nullptr) << getReports();
    expectColour (sample (generator->getDirectionalMap(), { 1, 0, 0 }), faceColours[0], "+X before");

    const std::array<int, 3> white { 255, 255, 255 };
    // White replaces red on +X only, so the green and blue channels there must rise from 0 to 1.
    ASSERT_TRUE (rewrite (*generator, { { "posx.png", white } })) << getReports();
    // Asked for again, because a reload may have replaced the map read before.
    auto* map = generator->getDirectionalMap();
    ASSERT_NE (map, nullptr);
    expectColour (sample (map, { 1, 0, 0 }), white, "+X after");
    // The rebuilt map must still hold the faces that were not rewritten.
    expectColour (sample (map, { 0, -1, 0 }), faceColours[3], "-Y unchanged");
}

TEST_F (CubeMapFileGeneratorsGLTest, FiveFacesGiveNoMapAndTheDataFilesMessage)
{
    auto five = allFaces();
    // Removes negz.png, the sixth face, which the message below counts from 1.
    five.pop_back();
    writeFaces (faces, 8, five);
    auto* generator = openGenerator();
    ASSERT_NE (generator, nullptr) << getReports();
    // The generator itself exists; it just has no content and so offers no map.
    EXPECT_EQ (generator->getContent(), nullptr);
    EXPECT_EQ (generator->getDirectionalMap(), nullptr);
    qel::SuccessStatus status;
    EXPECT_FALSE (generator->checkValidity (status));
    EXPECT_TRUE (status.isError());
    EXPECT_EQ (status.getMessage(), "Could not load face number 6");
}

TEST_F (CubeMapFileGeneratorsGLTest, AFaceThatCannotBeDecodedGivesNoMapAndTheReadersMessage)
{
    writeFaces (faces, 8, allFaces());
    // Overwrites a good face with text, so the file is there but is no picture. It has index 3,
    // hence face number 4 in the message.
    faces.getChildFile ("negy.png").replaceWithText ("not a picture");
    auto* generator = openGenerator();
    ASSERT_NE (generator, nullptr) << getReports();
    EXPECT_EQ (generator->getDirectionalMap(), nullptr);
    qel::SuccessStatus status;
    EXPECT_FALSE (generator->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Could not load face number 4");
}

TEST_F (CubeMapFileGeneratorsGLTest, NoPathAndAMissingFileAreReported)
{
    // No faces have been written, so the wait for the file runs its full 5 s before the generator
    // comes back.
    auto* generator = openGenerator();
    ASSERT_NE (generator, nullptr) << getReports();
    qel::SuccessStatus status;
    EXPECT_FALSE (generator->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Could not find file Show/Sky/faces.cubemap");
    EXPECT_EQ (generator->getDirectionalMap(), nullptr);

    generator->file.setPath ({});
    // A new status, so the error of the first check cannot be mistaken for this one.
    qel::SuccessStatus empty;
    EXPECT_FALSE (generator->checkValidity (empty));
    EXPECT_TRUE (empty.isError());
    EXPECT_EQ (empty.getMessage(), "No selected file");
}

//==============================================================================
TEST_F (CubeMapFileGeneratorsGLTest, TheLayerGeneratorUnwrapsTheFacesIntoAPanoramaTwiceAsWideAsHigh)
{
    writeFaces (faces, 16, allFaces());
    auto* generator = openMirrored<vimor::ReferencedCubeMapLayerGenerator> ("Show/Sky/sky.compo");
    ASSERT_NE (generator, nullptr) << getReports();
    // The layer generator is the document's own content, so it is opened without openGenerator,
    // and the wait and the fetch are repeated here.
    stepMirrorUntil ([&] { return generator->file.resolveFile (true).get() != nullptr; });
    generator->updateContent (true);
    ASSERT_NE (generator->getContent(), nullptr) << getReports();
    ASSERT_NE (generator->getCubeMap(), nullptr) << getReports();
    // Four faces wide and two high: 16-pixel faces give 4 × 16 = 64 by 2 × 16 = 32.
    EXPECT_EQ (generator->getResolution(), glm::vec2 (64.0f, 32.0f));
    EXPECT_EQ (generator->getDefaultLabel(), "faces.cubemap");

    auto* node = generator->getExternalTexture();
    ASSERT_NE (node, nullptr);
    ASSERT_EQ (node, generator->getUnwrapper());
    // With offset 0: the centre column looks along -z, three quarters across along +x, a quarter
    // across along -x, the top row up and the bottom row down.
    const auto pixels = render (*node, 64, 32);
    // Row 0 is the top one, since render has already turned the rows over.
    const auto at = [&] (int x, int y) { return pixels[(size_t) (y * 64 + x)]; };
    expectColour (at (32, 16), faceColours[5], "centre: -Z");
    expectColour (at (48, 16), faceColours[0], "three quarters: +X");
    expectColour (at (16, 16), faceColours[1], "a quarter: -X");
    // The centre looks along -Z, so the left edge, half a turn away, looks along +Z.
    expectColour (at (1, 16), faceColours[4], "left edge: +Z");
    // The top row lies so close to straight up that the column hardly matters; the same holds for
    // the bottom row.
    expectColour (at (20, 0), faceColours[2], "top row: +Y");
    expectColour (at (20, 31), faceColours[3], "bottom row: -Y");
}

TEST_F (CubeMapFileGeneratorsGLTest, ThousandPixelFacesUnwrapToFourThousandByTwoThousand)
{
    writeFaces (faces, 1024, allFaces());
    auto* generator = openMirrored<vimor::ReferencedCubeMapLayerGenerator> ("Show/Sky/sky.compo");
    ASSERT_NE (generator, nullptr) << getReports();
    stepMirrorUntil ([&] { return generator->file.resolveFile (true).get() != nullptr; });
    generator->updateContent (true);
    ASSERT_NE (generator->getContent(), nullptr) << getReports();
    // Checks the size alone, without drawing: 4 × 1024 by 2 × 1024, with no lower limit applied.
    EXPECT_EQ (generator->getResolution(), glm::vec2 (4096.0f, 2048.0f));
}

TEST_F (CubeMapFileGeneratorsGLTest, AReferenceFaceChangeReachesTheUnwrapperOnTheRenderingThreadOnly)
{
    writeFaces (faces, 8, allFaces());
    // Points into the data side, so it is used only inside runOnService below.
    vimor::ReferencedCubeMapLayerGenerator* original = nullptr;
    auto* generator = openMirrored<vimor::ReferencedCubeMapLayerGenerator> ("Show/Sky/sky.compo", &original);
    ASSERT_NE (generator, nullptr) << getReports();
    ASSERT_NE (original, nullptr);
    ASSERT_NE (generator->getUnwrapper(), nullptr);

    ASSERT_TRUE (fileTestSupport::runOnService (data, [&] { original->referenceFace.setValue (graphics::CubeFace::positiveY); }));
    // The setter ran on the other side, so the mirror has to be stepped before the new value
    // appears here.
    EXPECT_TRUE (stepMirrorUntil ([&] { return generator->referenceFace.getValue() == graphics::CubeFace::positiveY; }));
    EXPECT_EQ (generator->getUnwrapper()->referenceFace.getValue(), graphics::CubeFace::positiveY) << "the rendering side's unwrapper follows";
    // The unwrapper reads the generator's own map object, not a copy of it.
    EXPECT_EQ (generator->getUnwrapper()->cubeMap.get(), &generator->getMap());
    // The value is copied out as a number, so the data side's unwrapper is not read from this
    // thread. It starts at -1 so that a lambda that set nothing cannot pass.
    int dataSideFace = -1;
    ASSERT_TRUE (fileTestSupport::runOnService (data, [&] { dataSideFace = original->getUnwrapper()->referenceFace.getValue(); }));
    EXPECT_EQ (dataSideFace, graphics::CubeFace::negativeZ) << "the data side's unwrapper is left alone";
}

TEST_F (CubeMapFileGeneratorsGLTest, TheConverterIsUnwrapAsLayerAndPointsTheNewGeneratorAtTheFile)
{
    auto* converter = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("CubeMapFileToReferencedCubeMapLayerGenerator"));
    ASSERT_NE (converter, nullptr);
    EXPECT_EQ (converter->toString(), "Unwrap as layer");
    writeFaces (faces, 8, allFaces());
    // No document is opened here: the converter works on the cube-map file itself, on the data
    // side.
    data.start();
    ASSERT_TRUE (mirror.waitForSpaceMirroring (mirror.data, 10000));
    juce::String path;
    bool converted = false;
    ASSERT_TRUE (fileTestSupport::runOnService (data, [&] {
        auto* file = qel::dynamicCast<vimor::CubeMapFile> (data.getDataRoot()->findFile ("Show/Sky/faces.cubemap"));
        // Leaving early keeps converted false and path empty, so the expectations after the lambda
        // fail.
        if (file == nullptr)
            return;
        qel::OwnedPointer<vimor::ReferencedCubeMapLayerGenerator> target { nullptr };
        converted = converter->convert (*qel::getExecutionContext(), *file, target);
        if (auto* made = target.get())
        {
            // Copied out because the new generator is gone by the time the path is checked.
            path = made->file.path.getValue();
            EXPECT_EQ (made->referenceFace.getValue(), graphics::CubeFace::negativeZ);
            EXPECT_NE (made->getUnwrapper(), nullptr);
        }
        // Lets go of the new generator while still on the service's thread.
        target.set (nullptr, false);
    }));
    EXPECT_TRUE (converted);
    // Compares only the end, so the test does not depend on how the folders before it are written.
    EXPECT_TRUE (path.endsWith ("faces.cubemap")) << path;
}

} // namespace cubeMapFileGeneratorsGLTest
