// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The lookup-table modifier on Mesa: a ".cube" file of a data root (the media directory "Show"),
// mirrored into a rendering service with the suite's graphics context; the test thread steps the
// mirror and is the rendering service's. Tables are read through the real reader and drawn into
// RGBA32F or RGBA8 targets at gamma 1.
#include "../../FileFormat/ImageFileTestSupport.h"
#include "../ModifierTestSupport.h"
#include "Libraries/VimorSDK/File/DocumentTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/GL/GLEntryPoints.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Plugins/Standard/2dLayers/Modifier/Color/LutColorModifier.h"

#include <glm/vec3.hpp>

namespace lutColorModifierGLTest
{
using modifierTestSupport::declareText;

/** Pseudo-random colours in [0, 0.8], one per pixel of an 8 × 8 target; opaque. */
class LutTestScatterTexture : public vimor::Texture
{
    QEL_OBJECT (LutTestScatterTexture, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // c[2].xy / c[2].z is the position across the target from 0 to 1. Times 8 and floored, it
        // gives one cell per pixel of an 8 × 8 target, as pixel centre 0.5 / 8 falls in cell 0.
        // Cell (0, 0) hashes to sin (0) = 0 and is black. The factor 0.8 keeps a slope of 1.2 with
        // offset 0.01 at or below 0.97.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct LutTestScatterTexture : Texture\n"
                     "{\n"
                     "    vec4 compute (mat3 c)\n"
                     "    {\n"
                     "        vec2 p = floor (c[2].xy / c[2].z * 8.0);\n"
                     "        vec3 h = fract (sin (vec3 (dot (p, vec2 (12.9898, 78.233)), dot (p, vec2 (39.346, 11.135)), dot (p, vec2 (73.156, 52.235)))) * 43758.5453);\n"
                     "        return vec4 (0.8 * h, 1.0);\n"
                     "    }\n"
                     "};\n");
    }
    LutTestScatterTexture() : Texture (staticMetaClass) {}
};

/** Across a 256 × 1 target, pixel x is (x, 255 − x, 7x mod 256, 255 − 3x mod 256) / 255. */
class LutTestByteRamp : public vimor::Texture
{
    QEL_OBJECT (LutTestByteRamp, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Pixel 100 gives (100, 155, 188, 211): 700 mod 256 is 188, and 255 − (300 mod 256) is
        // 211. Dividing by 255 makes each value exactly one step of an 8-bit target, so a correct
        // draw gives back these very bytes.
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct LutTestByteRamp : Texture\n"
                     "{\n"
                     "    vec4 compute (mat3 c)\n"
                     "    {\n"
                     "        float x = floor (c[2].x / c[2].z * 256.0);\n"
                     "        return vec4 (x, 255.0 - x, mod (7.0 * x, 256.0), 255.0 - mod (3.0 * x, 256.0)) / 255.0;\n"
                     "    }\n"
                     "};\n");
    }
    LutTestByteRamp() : Texture (staticMetaClass) {}
    // The same formula in integers for the comparison on the CPU; it has to be changed together
    // with the shader text above. x runs from 0 to 255, beyond which the first two casts would
    // wrap.
    static std::array<std::uint8_t, 4> at (int x) { return { (std::uint8_t) x, (std::uint8_t) (255 - x), (std::uint8_t) ((7 * x) % 256), (std::uint8_t) (255 - (3 * x) % 256) }; }
};

/** The colour value everywhere, unclamped. */
class LutTestConstant : public vimor::Texture
{
    QEL_OBJECT (LutTestConstant, vimor::Texture)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareText (c, "shaderSourceCode",
                     "#include \"Texture.kglsl\"\n"
                     "struct LutTestConstant : Texture\n"
                     "{\n"
                     "    vec4 value;\n"
                     "    vec4 compute (mat3 c) { return value; }\n"
                     "};\n");
    }
    // The variable's name matches the field of the GLSL struct, which is what the shader text
    // reads as value.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&LutTestConstant::value, "Vector4d", "value"); }
    LutTestConstant() : Texture (staticMetaClass) { value.setParent (this); }
    graphics::Vector4d value;
};

// Puts the test textures into the class registry, with Texture as their base. The fixture adds it
// to the top-level library once and finds it again by the name given in getName.
class LutGLTestClasses : public qel::Library
{
public:
    LutGLTestClasses()
    {
        qel::declareClass<LutTestScatterTexture> (*this, "LutTestScatterTexture", "Texture");
        qel::declareClass<LutTestByteRamp> (*this, "LutTestByteRamp", "Texture");
        qel::declareClass<LutTestConstant> (*this, "LutTestConstant", "Texture");
    }
    ~LutGLTestClasses() override
    {
        // The list is held in a local of its own because removeClass changes the library's list
        // during the loop. Classes go in the reverse of the order in which they were declared.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "LutGLTestClasses"; }
};

/** Counts the pixel transfers into 3D textures. */
struct Upload3dCounter
{
    // These are static because GL entry points are plain function pointers without room for an
    // object, so the replacement functions can reach nothing but static state.
    static inline int count = 0;
    static inline decltype (graphics::GLEntryPoints::texImage3D) texImage3D = nullptr;
    static inline decltype (graphics::GLEntryPoints::texSubImage3D) texSubImage3D = nullptr;
    static void GLAPIENTRY countingTexImage3D (GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLsizei d, GLint border, GLenum format,
                                               GLenum type, const void* pixels)
    {
        // glTexImage3D with null pixels, and no unpack buffer bound, just allocates storage, so it
        // is not counted. A table allocated that way and filled by one glTexSubImage3D counts as
        // 1, the same as a table passed directly with its pixels.
        if (pixels != nullptr)
            ++count;
        texImage3D (target, level, internalFormat, w, h, d, border, format, type, pixels);
    }
    static void GLAPIENTRY countingTexSubImage3D (GLenum target, GLint level, GLint x, GLint y, GLint z, GLsizei w, GLsizei h, GLsizei d, GLenum format, GLenum type,
                                                  const void* pixels)
    {
        ++count;
        texSubImage3D (target, level, x, y, z, w, h, d, format, type, pixels);
    }
    static void install (graphics::GLEntryPoints& gl)
    {
        // The real functions must be saved before they are replaced. Calling install twice without
        // uninstall in between would save the counting functions as the real ones, and they would
        // then call themselves without end.
        texImage3D = gl.texImage3D;
        texSubImage3D = gl.texSubImage3D;
        gl.texImage3D = &countingTexImage3D;
        gl.texSubImage3D = &countingTexSubImage3D;
        // Starts again at zero for each fixture set-up, so the tests can compare with absolute
        // counts.
        count = 0;
    }
    static void uninstall (graphics::GLEntryPoints& gl)
    {
        // A null saved pointer means nothing was installed, as when SetUp returned early, and the
        // entry point is then left as it is.
        if (texImage3D != nullptr)
            gl.texImage3D = texImage3D;
        if (texSubImage3D != nullptr)
            gl.texSubImage3D = texSubImage3D;
        texImage3D = nullptr;
        texSubImage3D = nullptr;
    }
};

/** ".cube" text of an n³ table whose entry (r, g, b) is entry (r, g, b), red fastest. */
juce::String cubeText (int n, std::function<std::array<double, 3> (int, int, int)> entry, const juce::String& header = {})
{
    // A stream, not a String: appending to a juce::String copies the whole text each time.
    juce::MemoryOutputStream text;
    // The size comes first, then optional header lines such as DOMAIN_MAX, then the entries.
    text << "LUT_3D_SIZE " << n << "\n"
         << header;
    // Red is the innermost loop, which gives the order that the format expects. For n = 2 there
    // are 8 rows, and the second one is entry (1, 0, 0).
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r)
            {
                const auto e = entry (r, g, b);
                // Nine decimals keep rounding far below the tolerances used here; steps of 1/32 =
                // 0.03125 are written exactly.
                text << juce::String (e[0], 9) << " " << juce::String (e[1], 9) << " " << juce::String (e[2], 9) << "\n";
            }
    return text.toString();
}

/**
    Show/Grade/grade.2dm, a directory document whose content is a lookup-table modifier naming
    lut/a.cube, in a data root mirrored into the rendering side.
*/
class LutColorModifierGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // Classes are registered before a test makes a document, a reader or a modifier by name.
        documentTestSupport::ensureDocumentClasses();
        imageFileTestSupport::ensureReaderClasses();
        modifierTestSupport::ensureModifierTestClasses();
        // The top-level library outlives a single suite, so the check keeps the test classes from
        // being declared a second time.
        if (qel::getTopLevelLibrary().findChildLibrary ("LutGLTestClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new LutGLTestClasses());
        fileTestSupport::ensureRenderingMirrorClass();
        // This static function hides the one of the base class, so the graphics context's own
        // suite set-up has to be called by name.
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        // The base fixture provides the context and the GL functions that the rest of this method
        // uses.
        RendererGLTest::SetUp();
        // A skip or a fatal failure in the base method returns here and not from the test, so it
        // has to be checked. program and engine then stay null, and TearDown allows for that.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The file path in the content is relative to the document's directory, where the next
        // lines place lut/a.cube.
        folders.file ("Show/Grade/grade.2dm/.content", "{content = => 'ReferencedLutFileLayerModifier {file = \"lut/a.cube\"}}");
        lut = folders.root.getChildFile ("Show/Grade/grade.2dm/lut/a.cube");
        // Just the folder is made here. Each test writes its own table before it calls
        // openMirrored.
        lut.getParentDirectory().createDirectory();
        const auto show = folders.root.getChildFile ("Show");
        program = std::make_unique<fileTestSupport::DataTestProgram> (std::vector<qel::Service*> { &data, &mirror });
        // The view adds lines from the data service's side while the test thread reads them, so
        // both go through reportsLock.
        data.getExecutionContext().addView (new serviceTestSupport::LockedRecordingView (reports, reportsLock));
        // show is captured by value because the function is kept by the service, which is not
        // started until openMirrored, after this method's locals are gone.
        data.setConfigurationSetup ([show] (vimor::DataService&, vimor::DataRootDirectory& root) {
            auto& configuration = root.configuration;
            configuration.mediaDirectories.clear (true);
            // The directory is registered under its own file name, which is why the tests find
            // files under Show/Grade.
            configuration.addMediaDirectory (show.getFileName(), show, true);
            // Automatic cache computing and auto save are switched off, so neither works on the
            // temporary folder during a test.
            configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.setValue (true, true);
            configuration.autoSave.enable.setValue (false, true);
            return true;
        });
        mirror.recordThreadId();
        // The context belongs to the base fixture; the mirror merely refers to it, and TearDown
        // releases this pointer before the base fixture is torn down.
        mirror.graphicsContext.set (context.get(), false);
        // Mirroring is enabled and given its target before the data service starts, so the mirror
        // is in place when openMirrored waits for it.
        data.dataSpace.enableMirroring (false, 50);
        data.dataSpace.addMirrorTarget (&mirror);
        engine.reset (new vimor::Engine());
        // Comes last, when the GL functions exist, so that transfers made by the test itself are
        // counted from zero.
        Upload3dCounter::install (functions->gl);
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped set-up, hence the null checks here and on program.
        // The real entry points are put back while functions still exists.
        if (functions != nullptr)
            Upload3dCounter::uninstall (functions->gl);
        // The pass holds a frame buffer and has to go while the graphics context is still there.
        pass.reset();
        if (program != nullptr)
        {
            // The mirrored objects are dropped before their source stops, and before the engine
            // that openMirrored bound the modifier to is destroyed below.
            mirror.data.clear();
            data.stop (10000);
        }
        mirror.graphicsContext.release();
        engine.reset();
        program.reset();
        // Last, because everything released above may still need the base fixture's graphics
        // context.
        RendererGLTest::TearDown();
    }

    juce::String getReports()
    {
        // Locked because the data service can still be adding lines when a failing check asks for
        // the text.
        const juce::ScopedLock sl (reportsLock);
        return reports.joinIntoString ("\n");
    }

    /** Steps the mirror until predicate holds, at most 5 s. */
    bool stepMirrorUntil (std::function<bool()> predicate)
    {
        // The mirror moves on just when this thread steps it, so each round steps first and then
        // asks the predicate. The short sleep leaves time for the data service. Running out of
        // time gives false without failing the test by itself.
        const auto end = juce::Time::getMillisecondCounter() + 5000;
        while (juce::Time::getMillisecondCounter() < end)
        {
            mirror.step();
            if (predicate())
                return true;
            juce::Thread::sleep (5);
        }
        return false;
    }

    /** Starts the data service, opens the document and returns the mirrored modifier, bound to the
        engine, preloaded and activated, its content loaded; null when it cannot be had. */
    vimor::ReferencedLutFileLayerModifier* openMirrored()
    {
        // The table file has to be written before this, as the document and the file it names are
        // read from here on.
        data.start();
        if (! mirror.waitForSpaceMirroring (mirror.data, 10000))
            return nullptr;
        // Stays 0 if the document is not found or does not open, which is tested below. The lambda
        // writes it by reference, so this relies on runOnService coming back after the lambda has
        // run.
        std::uint64_t uid = 0;
        EXPECT_TRUE (fileTestSupport::runOnService (data, [&] {
            // The document is opened on the data service. What crosses over is the content's uid,
            // not its pointer, because the mirror holds an object of its own under the same uid.
            if (auto* document = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Show/Grade/grade.2dm")))
                if (document->open ({}))
                    uid = document->content.get()->getUid();
        }));
        if (uid == 0)
            return nullptr;
        vimor::ReferencedLutFileLayerModifier* modifier = nullptr;
        // Waits for two things: the mirrored modifier and the file it refers to. The object can be
        // found some steps before its file resolves.
        stepMirrorUntil ([&] {
            modifier = qel::dynamicCast<vimor::ReferencedLutFileLayerModifier> (mirror.data.findObject (uid));
            return modifier != nullptr && modifier->file.resolveFile (true).get() != nullptr;
        });
        // After a timeout, a modifier that was found but whose file did not resolve is still
        // returned, so the tests check its content or its table themselves.
        if (modifier == nullptr)
            return nullptr;
        // Binding to the engine comes first, then preloading and activation, and the content
        // update last, since that is the step after which the tests expect a table.
        modifier->bindToEngine (engine.get());
        modifier->preloadRecursively();
        modifier->activateRecursively();
        modifier->updateContent (true); // as a synchronous frame's post-update does
        return modifier;
    }

    /** Rewrites the table file and waits until the modifier has its new content. */
    bool rewrite (vimor::ReferencedLutFileLayerModifier& modifier, const juce::String& text)
    {
        lut.replaceWithText (text);
        // The time is pushed 10 s ahead so that the file counts as changed even when both writes
        // fall within one step of the file system's clock.
        lut.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (10));
        juce::Thread::sleep (1100); // modification checks run at most once a second
        // The check runs on the data service, which owns the file object; the change then has to
        // travel through the mirror like any other.
        EXPECT_TRUE (fileTestSupport::runOnService (data, [&] {
            if (auto* file = data.getDataRoot()->findFile ("Show/Grade/grade.2dm/lut/a.cube", nullptr, false))
                file->ensureIsUpToDate();
        }));
        // The modifier turns dirty once the change has reached the mirror. Updating before that
        // would keep the former table.
        if (! stepMirrorUntil ([&] { return modifier.isContentDirty(); }))
            return false;
        modifier.updateContent (true);
        // Content is null when the new text could not be read, so a rewrite with a faulty table
        // gives false.
        return modifier.getContent() != nullptr;
    }

    /** node drawn over a width × height target of that pixel type at gamma 1, rows from the top, as
        floats (RGBA8 read back as bytes / 255 exactly). */
    std::vector<std::array<float, 4>> render (vimor::Texture& node, int width, int height, graphics::PixelType::Value type = graphics::PixelType::hdr32Bits)
    {
        // The pass is a member, so its frame buffer lives until the next render or TearDown. A new
        // one is made per call because size and pixel type may differ.
        pass = std::make_unique<vimor::FrameBufferRenderer>();
        pass->setResolution (width, height);
        pass->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, type, false, true,
                                                    graphics::CubeFace::positiveX);
        pass->initialize (context.get(), nullptr, "Pass", false);
        // Gamma 1 keeps the written values linear, so the numbers read back can be compared with
        // the table's directly.
        pass->setGamma (graphics::GammaValue (1.0));
        // Records GL reports during the draw. Searching for "rror" finds both "Error" and "error",
        // which makes a shader that fails to compile show up as a failure with its message.
        opengltest::ReportRecorder recorder;
        EXPECT_NE (pass->renderWith (node), nullptr);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        std::vector<std::array<float, 4>> rows ((size_t) (width * height));
        EXPECT_TRUE (pass->getFrameBuffer()->bind());
        // glReadPixels reads from the read frame buffer, so that binding is pointed at the one
        // just bound for drawing.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        if (type == graphics::PixelType::hdr32Bits)
            functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        else
        {
            std::vector<std::uint8_t> bytes (rows.size() * 4);
            // Four bytes a pixel make every row a multiple of four, so the default pack alignment
            // adds no padding between rows.
            functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
            // Byte 6 goes to pixel 1, component 2. The values stay in 0 to 255, byte 200 becoming
            // 200.0f, and the ramp test compares them with whole bytes.
            for (size_t i = 0; i < bytes.size(); ++i)
                rows[i / 4][i % 4] = bytes[i];
        }
        pass->getFrameBuffer()->unbind();
        std::vector<std::array<float, 4>> pixels (rows.size());
        // GL returns the bottom row first. For height 8, row 0 of the result is copied from row 7
        // of what was read.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** The colour modifier applied to a uniform colour, on a 2 × 2 RGBA32F target. */
    std::array<float, 4> renderUniform (vimor::ReferencedLutFileLayerModifier& modifier, float r, float g, float b, float a = 1.0f)
    {
        // The node that modify returns draws from this local, so rendering has to finish before
        // the method returns.
        LutTestConstant input;
        input.value.setValue (r, g, b, a, false);
        auto* node = modifier.modify ({ &input, nullptr, nullptr });
        // Getting the input itself back means that the layer went through without a table, and the
        // colour read would say nothing about the lookup.
        EXPECT_NE (node, &input) << "a table is loaded";
        if (node == nullptr)
            return {};
        // The target has one colour throughout, so its first pixel stands for all four.
        return render (*node, 2, 2)[0];
    }

    fileTestSupport::TemporaryFolder folders;
    juce::File lut;
    vimor::DataService data;
    fileTestSupport::RenderingMirrorService mirror;
    std::unique_ptr<fileTestSupport::DataTestProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    std::unique_ptr<vimor::FrameBufferRenderer> pass;
    juce::CriticalSection reportsLock;
    juce::StringArray reports;
};

//==============================================================================
TEST_F (LutColorModifierGLTest, TheBakedSlopeAndOffsetTableGivesTheAffineMapWithinOneThousandth)
{
    // The table is taken from the source tree, next to this source file, and copied to the place
    // the document names.
    ASSERT_TRUE (juce::File (__FILE__).getSiblingFile ("../../FileFormat/LutFiles/slope17.cube").copyFileTo (lut));
    auto* modifier = openMirrored();
    ASSERT_NE (modifier, nullptr) << getReports();
    ASSERT_NE (modifier->getContent(), nullptr) << getReports();
    ASSERT_NE (modifier->getGpuTable(), nullptr);

    // The input as the GPU draws it, then through the table.
    LutTestScatterTexture input;
    // The input is drawn and read back because a sine hash gives slightly different values on
    // different GPUs; computing it on the CPU would mix that difference into the error measured.
    const auto colours = render (input, 8, 8);
    auto* node = modifier->modify ({ &input, nullptr, nullptr });
    ASSERT_NE (node, &input);
    const auto graded = render (*node, 8, 8);
    // A red of 0.5 should become 1.2 × 0.5 + 0.01 = 0.61, and a blue of 0.5 should become 0.42.
    // Linear interpolation between the entries reproduces such a map, so what remains is rounding.
    const double slope[] = { 1.2, 1.0, 0.8 }, offset[] = { 0.01, 0.0, 0.02 };
    double largest = 0.0, spread = 0.0;
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t c = 0; c < 3; ++c)
        {
            ASSERT_TRUE (colours[i][c] >= 0.0f && colours[i][c] <= 0.8f) << colours[i][c];
            // Keeps the largest input component. Without the check on it below, a black input
            // would pass while testing a single point of the table.
            spread = std::max (spread, (double) colours[i][c]);
            largest = std::max (largest, std::abs (graded[i][c] - (slope[c] * colours[i][c] + offset[c])));
        }
    EXPECT_GT (spread, 0.7) << "the colours cover the range";
    EXPECT_LE (largest, 1e-3);
    // Two draws were made, but just the table is a 3D texture, and it is sent once.
    EXPECT_EQ (Upload3dCounter::count, 1);
}

TEST_F (LutColorModifierGLTest, AnIdentityTableLeavesAnEightBitRampExactlyUnchanged)
{
    // Entry i holds i / 32, so interpolation has to give back its input at each of the 256 levels,
    // nearly all of which lie between two entries.
    lut.replaceWithText (cubeText (33, [] (int r, int g, int b) { return std::array<double, 3> { r / 32.0, g / 32.0, b / 32.0 }; }));
    auto* modifier = openMirrored();
    ASSERT_NE (modifier, nullptr) << getReports();
    ASSERT_NE (modifier->getGpuTable(), nullptr) << getReports();
    LutTestByteRamp input;
    auto* node = modifier->modify ({ &input, nullptr, nullptr });
    ASSERT_NE (node, &input);
    const auto drawn = render (*node, 256, 1, graphics::PixelType::clamped8Bits);
    int wrong = 0;
    // Exact comparison, alpha included, although the table has no alpha: it has to come through
    // from the input. No new pixel is begun once four mismatches are reported, to keep the output
    // short.
    for (int x = 0; x < 256 && wrong < 4; ++x)
        for (size_t c = 0; c < 4; ++c)
            if (drawn[(size_t) x][c] != LutTestByteRamp::at (x)[c])
            {
                ADD_FAILURE() << "pixel " << x << " component " << c << ": " << drawn[(size_t) x][c] << " instead of " << (int) LutTestByteRamp::at (x)[c];
                ++wrong;
            }
}

TEST_F (LutColorModifierGLTest, TheDomainMapsItsEndsOntoTheFirstAndLastEntriesAndOutsideReadsTheBorder)
{
    // Entry (r, g, b) of a 3³ table is (r, g, b) / 4 + (0.1, 0.2, 0.3); the domain is [0, 2].
    lut.replaceWithText (cubeText (
        3, [] (int r, int g, int b) { return std::array<double, 3> { r / 4.0 + 0.1, g / 4.0 + 0.2, b / 4.0 + 0.3 }; }, "DOMAIN_MAX 2 2 2\n"));
    auto* modifier = openMirrored();
    ASSERT_NE (modifier, nullptr) << getReports();
    ASSERT_NE (modifier->getGpuTable(), nullptr) << getReports();
    struct Case
    {
        const char* what;
        std::array<float, 4> input, expected;
    };
    // With three entries over [0, 2], entry i sits at input i. An input of 1 reads 1/4 + 0.1 =
    // 0.35 in red, and 0.5 lies halfway between 0.1 and 0.35, giving 0.225. A green of 1.5 lies
    // between 0.45 and 0.7, giving 0.575. Red −1 and green 3 stop at the end entries, 0.1 and 0.7.
    const Case cases[] = {
        { "1 reads the middle entry", { 1.0f, 1.0f, 1.0f, 1.0f }, { 0.35f, 0.45f, 0.55f, 1.0f } },
        { "0 reads the first entry", { 0.0f, 0.0f, 0.0f, 1.0f }, { 0.1f, 0.2f, 0.3f, 1.0f } },
        { "2 reads the last entry", { 2.0f, 2.0f, 2.0f, 1.0f }, { 0.6f, 0.7f, 0.8f, 1.0f } },
        { "halfway between entries, alpha kept", { 0.5f, 1.5f, 1.0f, 0.25f }, { 0.225f, 0.575f, 0.55f, 0.25f } },
        { "outside the domain reads the border", { -1.0f, 3.0f, 1.0f, 1.0f }, { 0.1f, 0.7f, 0.55f, 1.0f } },
    };
    for (const auto& c : cases)
    {
        const auto out = renderUniform (*modifier, c.input[0], c.input[1], c.input[2], c.input[3]);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (out[i], c.expected[i], 2e-3) << c.what << ", component " << i;
    }
}

TEST_F (LutColorModifierGLTest, RewritingTheFileBuildsTheTableAgainAndRecordsItsResolution)
{
    // Two entries per axis at 0 and 1 already form an identity, as interpolation fills in
    // everything between them.
    lut.replaceWithText (cubeText (2, [] (int r, int g, int b) { return std::array<double, 3> { (double) r, (double) g, (double) b }; }));
    auto* modifier = openMirrored();
    ASSERT_NE (modifier, nullptr) << getReports();
    auto* lutFile = qel::dynamicCast<vimor::ColorLutFile> (modifier->file.file.get());
    ASSERT_NE (lutFile, nullptr);
    // The resolution is recorded on the mirrored file object by loading; it is not set by the
    // test.
    EXPECT_EQ (lutFile->resolution.getVector(), glm::ivec3 (2, 2, 2));
    auto* first = modifier->getGpuTable();
    ASSERT_NE (first, nullptr);
    // The sampler must refer to the very texture the modifier holds, otherwise the shader would
    // draw from another table.
    EXPECT_EQ (modifier->getTableTexture().sampler.pixelBuffer.get(), first);
    auto out = renderUniform (*modifier, 0.25f, 0.5f, 0.75f);
    EXPECT_NEAR (out[0], 0.25f, 1e-4);
    EXPECT_EQ (Upload3dCounter::count, 1);
    renderUniform (*modifier, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ (Upload3dCounter::count, 1) << "drawn again without a new upload";

    // An inverting 3³ table: the texture is made again from the new content.
    ASSERT_TRUE (rewrite (*modifier, cubeText (3, [] (int r, int g, int b) { return std::array<double, 3> { 1.0 - r / 2.0, 1.0 - g / 2.0, 1.0 - b / 2.0 }; })))
        << getReports();
    EXPECT_EQ (lutFile->resolution.getVector(), glm::ivec3 (3, 3, 3));
    ASSERT_NE (modifier->getGpuTable(), nullptr);
    // The sampler has to follow to the new texture. first is not used again, since the texture it
    // points to may be gone after the rewrite.
    EXPECT_EQ (modifier->getTableTexture().sampler.pixelBuffer.get(), modifier->getGpuTable());
    out = renderUniform (*modifier, 0.25f, 0.5f, 0.75f);
    // Red 0.25 lies halfway between entry 0, which is 1.0, and entry 1, which is 0.5, and so gives
    // 0.75. The former identity table would give 0.25.
    EXPECT_NEAR (out[0], 0.75f, 1e-4);
    EXPECT_NEAR (out[1], 0.5f, 1e-4);
    EXPECT_NEAR (out[2], 0.25f, 1e-4);
    // One more transfer than before the rewrite: the new table is sent a single time.
    EXPECT_EQ (Upload3dCounter::count, 2);

    // Unloading drops the table and the layer goes through; preloading again builds it anew.
    modifier->unload();
    EXPECT_EQ (modifier->getGpuTable(), nullptr);
    EXPECT_EQ (modifier->getTableTexture().sampler.pixelBuffer.get(), nullptr);
    vimor::UniformTexture input;
    // Without a table, modify returns the input's own pointer, so nothing is added to the draw.
    EXPECT_EQ (modifier->modify ({ &input, nullptr, nullptr }), &input);
    modifier->preload();
    // The table is checked after the content update, the same order of steps as in openMirrored.
    modifier->updateContent (true);
    ASSERT_NE (modifier->getGpuTable(), nullptr);
    out = renderUniform (*modifier, 0.25f, 0.5f, 0.75f);
    EXPECT_NEAR (out[0], 0.75f, 1e-4);
    // Unloading gave up the texture, so the unchanged content has to be sent once more.
    EXPECT_EQ (Upload3dCounter::count, 3);
}

TEST_F (LutColorModifierGLTest, ReportsMissingAndUnreadableFilesAndPassesTheLayerThrough)
{
    // A table of size 1 has a valid form but is refused by the reader. The file exists, so the
    // modifier still resolves it and is returned by openMirrored, with null content.
    lut.replaceWithText ("LUT_3D_SIZE 1\n0 0 0\n");
    auto* modifier = openMirrored();
    ASSERT_NE (modifier, nullptr) << getReports();
    EXPECT_EQ (modifier->getContent(), nullptr);
    EXPECT_EQ (modifier->getGpuTable(), nullptr);
    vimor::UniformTexture input;
    EXPECT_EQ (modifier->modify ({ &input, nullptr, nullptr }), &input) << "no table: the input unchanged";
    // The loading message comes from the service's reports and has to name both the file and the
    // reason.
    EXPECT_TRUE (getReports().contains ("a.cube loading error: invalid size (1) for LUT_3D_SIZE")) << getReports();
    qel::SuccessStatus status;

    // A path that leads to no file and an empty path both fail the check and are told apart by
    // their messages, which is why each is compared in full.
    modifier->file.setPath ("lut/missing.cube");
    EXPECT_FALSE (modifier->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Could not find file lut/missing.cube");
    modifier->file.setPath ("");
    EXPECT_FALSE (modifier->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected file");
}

TEST_F (LutColorModifierGLTest, ConvertingALookupTableFileGivesAModifierReferencingIt)
{
    lut.replaceWithText (cubeText (2, [] (int r, int g, int b) { return std::array<double, 3> { (double) r, (double) g, (double) b }; }));
    // The modifier itself is not needed here; the call starts the service and opens the document,
    // so that the file can be found on the data side.
    ASSERT_NE (openMirrored(), nullptr) << getReports();
    // An ASSERT inside the lambda leaves the lambda and not the test, which also requires that the
    // lambda returns nothing.
    EXPECT_TRUE (fileTestSupport::runOnService (data, [&] {
        auto* lutFile = qel::dynamicCast<vimor::ColorLutFile> (data.getDataRoot()->findFile ("Show/Grade/grade.2dm/lut/a.cube", nullptr, false));
        ASSERT_NE (lutFile, nullptr);
        auto* converter = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("FileToReferencedLutFileLayerModifier"));
        ASSERT_NE (converter, nullptr);
        EXPECT_TRUE (converter->canConvert (*lutFile));
        // The made modifier is held by target inside the lambda, so it is gone before control
        // returns to the test thread.
        qel::ObjectOwnedPointer target;
        qel::ToStringExecutionContext context;
        ASSERT_TRUE (converter->convert (context, *lutFile, target));
        auto* made = qel::dynamicCast<vimor::ReferencedLutFileLayerModifier> (target.get());
        ASSERT_NE (made, nullptr);
        // The converter has to refer to the file object it was given, besides writing a path.
        EXPECT_EQ (made->file.file.get(), lutFile);
        // The path is the full one from the data root, unlike the document's own "lut/a.cube",
        // while the label is just the file name.
        EXPECT_EQ (made->file.path.getValue(), "Show/Grade/grade.2dm/lut/a.cube");
        EXPECT_EQ (made->getDefaultLabel(), "a.cube");
    }));
}

//==============================================================================
using LutModifierClasses = modifierTestSupport::ModifierSuite;

// Uses neither the data service nor the mirror of the fixture above: the modifier is made on its
// own and its content is not updated, so the path is just a name here.
TEST_F (LutModifierClasses, ANewModifierNamesTheDefaultTableAndWithoutATablePassesTheLayerThrough)
{
    modifierTestSupport::Made<vimor::ReferencedLutFileLayerModifier> modifier ("ReferencedLutFileLayerModifier");
    ASSERT_NE (modifier.object, nullptr);
    EXPECT_EQ (modifier->file.path.getValue(), "Standard Pack/LUT/Ambient/Default.cube");
    EXPECT_EQ (modifier->getDefaultLabel(), "Default.cube");
    EXPECT_EQ (modifier->getClass()->getFriendlyName(), "Lookup Table");
    EXPECT_EQ (modifier->getClass()->getInitializedBaseClass()->getName(), "ColorLayerModifier(LutColorModifier)");
    juce::StringArray own;
    // The same walk over the own variables as for the other hosts. The file is the one property
    // added, so the table cannot be set by hand.
    for (int i = modifier->getClass()->getFirstOwnVariable(); i < modifier->getClass()->getNumVariableSignatures(); ++i)
        own.add (modifier->getClass()->getVariableSignature (i)->name);
    EXPECT_EQ (own, juce::StringArray ({ "file" })) << "the shader's table is not shown";
    auto* shader = dynamic_cast<vimor::LutColorModifier*> (modifier->getShader());
    ASSERT_NE (shader, nullptr);
    EXPECT_EQ (shader->lookUpTable.get(), nullptr);
    vimor::UniformTexture input;
    EXPECT_EQ (modifier->modify ({ &input, nullptr, nullptr }), &input);

    // Sets the path's value directly, without the setPath used above; the validity check has to
    // notice the empty path either way.
    modifier->file.path.setValue ("");
    qel::SuccessStatus status;
    EXPECT_FALSE (modifier->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected file");
}

TEST_F (LutModifierClasses, TheMappingPutsTheDomainsEndsOnTheFirstAndLastTexelCentres)
{
    // The mapping is plain arithmetic on two vectors, so a shader without a table or a graphics
    // context is enough.
    vimor::LutColorModifier shader;
    shader.setTableMapping (17, glm::vec3 (0.0f), glm::vec3 (1.0f));
    // Evaluates coordinate = colour × scale + offset for one axis, with the members the shader
    // works with.
    const auto at = [&] (int axis, double c) {
        return c * shader.inputScale.getVector()[axis] + shader.inputOffset.getVector()[axis];
    };
    // For 17 texels the centres run from 0.5 / 17 to 16.5 / 17, which asks for a scale of 16/17
    // and an offset of 0.5/17. Linear filtering gives an entry unmixed just at its centre; mapping
    // 0 to 1 directly onto the texture would shift the values between the ends.
    EXPECT_NEAR (at (0, 0.0), 0.5 / 17.0, 1e-6);
    EXPECT_NEAR (at (0, 1.0), 16.5 / 17.0, 1e-6);
    // Each axis has its own domain. Red spans −1 to 1, so its scale is (32/33) / 2 = 16/33 and its
    // offset 16.5/33, and −1 lands on 0.5/33.
    shader.setTableMapping (33, glm::vec3 (-1.0f, 0.0f, 0.5f), glm::vec3 (1.0f, 2.0f, 1.0f));
    EXPECT_NEAR (at (0, -1.0), 0.5 / 33.0, 1e-6);
    EXPECT_NEAR (at (1, 2.0), 32.5 / 33.0, 1e-6);
    // 0.75 is the middle of blue's domain from 0.5 to 1 and lands on the middle of the texture,
    // which for 33 texels is the centre of entry 16.
    EXPECT_NEAR (at (2, 0.75), 0.5, 1e-6);
}

} // namespace lutColorModifierGLTest
