// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The ISF generator and modifier on Mesa: the test thread stands for the rendering service; the
// elements take their content from .fs fixtures and render through their own pass renderers,
// read back as RGBA32F.
#include "IsfTestSupport.h"
#include "Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "Libraries/VimorSDK/File/DocumentTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Plugins/Standard/2dLayers/Generator/ShaderLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Isf/IsfLayerElements.h"

#include <array>
#include <functional>

namespace isfLayerElementsGLTest
{
using Pixels = std::vector<std::array<float, 4>>;

/** The rendering service as elements find it: its name and its graphics context. */
class RenderingStandIn : public qel::Service
{
    QEL_OBJECT (RenderingStandIn, qel::Service)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&RenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    // Takes the name "rendering" that the header comment speaks of. The fixture holds this object
    // as a member, so it is built after SetUpTestSuite has run ensureClasses and its class is
    // already declared.
    RenderingStandIn() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    // The GL fixture keeps ownership of the context and hands over only a raw pointer, so the
    // pointer is let go here before the member's own destructor runs. TearDown does the same
    // earlier; this covers the paths that skip it.
    ~RenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

class StandInLibrary : public qel::Library
{
public:
    StandInLibrary()
    {
        qel::declareClass<RenderingStandIn> (*this, "IsfElementsRenderingStandIn", "Service");
    }
    // ensureClasses searches for this exact string. If the two differ, its lookup fails and a
    // second suite in the same process adds another copy of the library.
    juce::String getName() const override { return "IsfElementsGLTestClasses"; }
};

/** Adds the classes the suites need once; documents too when asked. */
void ensureClasses (bool withDocuments)
{
    if (withDocuments)
        documentTestSupport::ensureDocumentClasses();
    else
        fileTestSupport::ensureFileClasses();
    _2dLayersTestSupport::ensure2dLayersLibrary();
    serviceTestSupport::ensureServiceClasses();
    if (qel::getTopLevelLibrary().findChildLibrary ("IsfElementsGLTestClasses") == nullptr)
        qel::getTopLevelLibrary().addChildLibrary (new StandInLibrary());
    fileTestSupport::ensureRenderingMirrorClass();
}

/** The frame buffer the renderer drew last: its pixels from (x, y), the bottom-left origin. */
Pixels readLastRendered (graphics::GLFunctions& functions, vimor::IsfRenderer& renderer, int x, int y, int width, int height)
{
    // Without a picture the result is empty instead of a crash here; callers check the size before
    // they index, so a missing picture shows up as a failed size check.
    auto* last = renderer.getLastRendered();
    if (last == nullptr || last->getFrameBuffer() == nullptr)
        return {};
    // A pixel is four packed floats, so the vector can receive GL_RGBA / GL_FLOAT data directly: 8
    // × 6 pixels take 48 entries, or 768 bytes.
    Pixels pixels ((size_t) (width * height));
    EXPECT_TRUE (last->getFrameBuffer()->bind());
    // glReadPixels takes its data from the read binding, not the draw binding, so the read side is
    // pointed at the frame buffer that was just bound for drawing.
    functions.bindReadFrameBuffer (functions.getDrawFrameBuffer());
    functions.gl.readPixels (x, y, width, height, GL_RGBA, GL_FLOAT, pixels.data());
    last->getFrameBuffer()->unbind();
    return pixels;
}

// Renders elements that the test builds by hand, without documents or a data service. A test makes
// an element with make or generator, sets the frame number, asks for the texture, which triggers
// the drawing, and then compares the pixels read back. Elements and contents stay alive until
// TearDown.
class IsfLayerElementsGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        ensureClasses (false);
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // The base may skip the test, for instance, or fail. Google Test still calls TearDown
        // then, so everything TearDown touches has to cope with members that were never set.
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        // Elements are called straight from the test body, so the current thread is recorded as
        // the service's before one is created.
        rendering.recordThreadId();
        rendering.graphicsContext.set (context.get(), false);
        engine.reset (new vimor::Engine());
    }

    void TearDown() override
    {
        // The order matters: GL objects go while the context is still current, elements are
        // unloaded before they are destroyed, contents outlive the elements that point to them,
        // and the base, which owns the context, comes last.
        target.reset();
        for (auto& h : held)
            if (auto* element = dynamic_cast<vimor::Element*> (h->object); element != nullptr && element->isPreloaded())
                element->unload();
        held.clear();
        contents.clear();
        rendering.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** A new element of class name, bound to the engine. */
    template <class E>
    E& make (const char* name)
    {
        // The held entry keeps the object, and the vector stores pointers, so references returned
        // by earlier calls stay valid when the vector grows.
        held.push_back (std::make_unique<vimortest::Held> (qel::findClassByName (name)->createObject (nullptr)));
        auto* element = held.back()->template as<E>();
        EXPECT_NE (element, nullptr) << name;
        element->bindToEngine (engine.get());
        return *element;
    }

    /** Gives element the content of the fixture as the data service would (sources, properties),
        with a float output, and preloads it. */
    template <class E>
    void load (E& element, const char* fixture)
    {
        // The content is kept in the fixture because the element gets only a raw pointer to it
        // further down.
        contents.push_back (isfTestSupport::newContent());
        auto& content = *contents.back();
        juce::String message;
        const auto native = isfTestSupport::fixtures().getChildFile ("Elements").getChildFile (fixture);
        // ASSERT_TRUE needs a void function and leaves only this one, so a failed load is reported
        // but the calling test goes on.
        ASSERT_TRUE (content.loadFromFile (native, message)) << message;
        element.file.path.setValue (juce::String ("Fx/") + fixture, true);
        element.fragmentShader.setValue (content.fragmentSourceCode.getValue(), true);
        element.vertexShader.setValue (content.vertexSourceCode.getValue(), true);
        element.fileContent.set (&content, false);
        // Runs once the content is attached, because the properties are derived from the inputs
        // that the content declares. Tests can look them up by name only after this.
        qel::updateDynamicVariables (element.dynamicVariables);
        // Has to precede the preload that builds the passes. With 8-bit targets one step would be
        // 1/255, about 0.004, far coarser than the 1e-4 tolerance of expectPixels.
        element.renderer.quality.pixelType.setValue (graphics::PixelType::hdr32Bits);
        element.preloadRecursively();
        ASSERT_EQ (element.renderer.passes.size(), content.passes.size());
    }

    /** An ISF generator at width × height showing the fixture. */
    vimor::IsfLayerGenerator& generator (const char* fixture, int width, int height)
    {
        auto& g = make<vimor::IsfLayerGenerator> ("IsfLayerGenerator");
        // Set before load, whose preload builds the passes, so they are made for the requested
        // size.
        g.resolution.setResolution ({ width, height });
        load (g, fixture);
        return g;
    }

    // Only moves the engine's clock; nothing is drawn until a test asks for a texture. Elements
    // bound to this engine take their current frame from it.
    void frame (int number) { engine->renderingContext.frameInformation.setFrame (number, 60.0); }

    /** The value of the dynamic variable named name, as T. */
    template <class T>
    static T* variable (vimor::ElementWithCustomShaderDynamicVariablesInterface& element, qel::DynamicVariableVector& variables, const juce::String& name)
    {
        juce::ignoreUnused (element);
        // A missing name gives a negative index and a value of another type fails the cast; both
        // end in null, which the tests assert against before use.
        const int index = variables.indexOfFriendlyName (name);
        return index < 0 ? nullptr : dynamic_cast<T*> (variables.get (index)->getValue());
    }

    Pixels readLast (vimor::IsfRenderer& renderer, int x, int y, int width, int height) { return readLastRendered (*functions, renderer, x, y, width, height); }

    /** Draws node at gamma over a width × height RGBA32F target; every pixel, rows from the top. */
    Pixels draw (vimor::Texture& node, int width, int height, const graphics::GammaValue& gamma)
    {
        // Held by the fixture and not by this function, so that TearDown can free it while the GL
        // context still exists. A second call replaces the earlier target.
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Pass", false);
        target->setGamma (gamma);
        // Collects what is reported from here on, so only this draw is judged. Searching for
        // "rror" matches both "Error" and "error".
        opengltest::ReportRecorder recorder;
        EXPECT_NE (target->renderWith (node), nullptr);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        Pixels rows ((size_t) (width * height));
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        target->getFrameBuffer()->unbind();
        Pixels pixels (rows.size());
        // GL delivers the bottom row first, so the rows are turned over. With height 4 and width
        // 4, source row 0 lands at offset (4 - 1 - 0) * 4 = 12, the last row of the result.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (y * width), width, pixels.begin() + (height - 1 - y) * width);
        return pixels;
    }

    // Compares in the row order of the given pixels: y = 0 is the bottom row for readLast and the
    // top row for draw, and the reference function has to follow the same convention.
    static void expectPixels (const Pixels& pixels, int width, int height, const std::function<std::array<float, 4> (int, int)>& reference, const char* what)
    {
        ASSERT_EQ (pixels.size(), (size_t) (width * height)) << what;
        // Stops after four bad pixels to keep the log readable. A pixel counts once, since the
        // component loop ends at its first mismatch.
        int failures = 0;
        for (int y = 0; y < height && failures < 4; ++y)
            for (int x = 0; x < width && failures < 4; ++x)
            {
                const auto expected = reference (x, y);
                const auto& actual = pixels[(size_t) (y * width + x)];
                // Written as a negated "within tolerance" so that NaN fails: a comparison with NaN
                // is false, and the negation turns that into a failure. A plain "greater than"
                // test would let it pass.
                for (size_t c = 0; c < 4; ++c)
                    if (! (std::abs (actual[c] - expected[c]) <= 1e-4f))
                    {
                        ADD_FAILURE() << what << " at pixel (" << x << ", " << y << ") component " << c << ": " << actual[c] << " instead of " << expected[c];
                        ++failures;
                        break;
                    }
            }
    }

    // Declared ahead of the program, which holds a pointer to it, so it is destroyed later.
    RenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    std::vector<std::unique_ptr<vimortest::Held>> held;
    // Members are destroyed in reverse order, which would free the contents before the elements
    // using them; TearDown clears held first for that reason.
    std::vector<isfTestSupport::ContentPointer> contents;
};

//==============================================================================
TEST_F (IsfLayerElementsGLTest, TheGeneratorRendersItsFileWithTheInputsAsProperties)
{
    auto& g = generator ("Level.fs", 8, 6);
    auto* level = variable<qel::Real> (g, g.dynamicVariables, "Level");
    ASSERT_NE (level, nullptr);
    // Both rounds stay on frame 1, so the second picture can differ only because the property
    // changed.
    for (const float value : { 0.5f, 1.0f })
    {
        level->setValue (value, true);
        frame (1);
        ASSERT_NE (g.getRawTexture(), nullptr);
        // At level 0.5 the bottom-left pixel has red 0.5 / 8 * 0.5 = 0.03125 and green 0.5 / 6 *
        // 0.5 ≈ 0.0417. Blue and alpha carry the point and ignore both level and position.
        expectPixels (
            readLast (g.renderer, 0, 0, 8, 6), 8, 6, [value] (int x, int y) { return std::array<float, 4> { (x + 0.5f) / 8 * value, (y + 0.5f) / 6 * value, 0.32f, 0.24f }; },
            "uv × level, the point in pixels");
    }
    g.unload();
    EXPECT_TRUE (g.renderer.passes.empty());
    EXPECT_EQ (g.getRawTexture(), nullptr) << "no passes, no picture";
}

TEST_F (IsfLayerElementsGLTest, AnUnboundedPointReadsItsPixelsFromTheBottomLeftOnAnyCanvas)
{
    // The two canvases differ in size and in aspect ratio, so a point that was scaled by the
    // resolution could not give 0.32 and 0.24 on both.
    for (const auto size : { glm::ivec2 (640, 480), glm::ivec2 (1280, 720) })
    {
        auto& g = generator ("Level.fs", size.x, size.y);
        frame (1);
        ASSERT_NE (g.getRawTexture(), nullptr);
        const auto pixel = readLast (g.renderer, 0, 0, 1, 1);
        ASSERT_EQ (pixel.size(), 1u);
        EXPECT_NEAR (pixel[0][2], 0.32f, 1e-4f) << size.x;
        EXPECT_NEAR (pixel[0][3], 0.24f, 1e-4f) << size.x;
    }
}

TEST_F (IsfLayerElementsGLTest, APersistentTargetAccumulatesFrameAfterFrameThroughTheElement)
{
    auto& g = generator ("Accumulate.fs", 4, 4);
    // Frames have to be rendered once each and in order, since the target grows by 1/64 a frame:
    // frame 1 shows 0 and frame 5 shows 4/64 = 0.0625. A frame drawn twice or left out would shift
    // the later values by 1/64 ≈ 0.0156, well above the tolerance.
    for (int n = 1; n <= 5; ++n)
    {
        frame (n);
        EXPECT_EQ (g.computeContentVersion(), n) << "a persistent pass changes the picture every frame";
        ASSERT_NE (g.getRawTexture(), nullptr);
        const auto pixel = readLast (g.renderer, 1, 1, 1, 1);
        ASSERT_EQ (pixel.size(), 1u);
        // The output pass reads the target as the previous frame left it.
        EXPECT_NEAR (pixel[0][0], (n - 1) / 64.0f, 1e-4f) << "frame " << n;
    }
}

TEST_F (IsfLayerElementsGLTest, AnEventReadsTrueInTheFrameItFiresAndFalseAfter)
{
    auto& g = generator ("Level.fs", 4, 4);
    auto* flash = variable<vimor::IsfEvent> (g, g.dynamicVariables, "Flash");
    ASSERT_NE (flash, nullptr);
    // Reads the event through its conversion to Boolean, which depends on the engine's current
    // frame and not just on whether it was triggered.
    const auto read = [flash] {
        qel::Boolean value;
        flash->convertTo (value);
        return value.getValue();
    };
    frame (5);
    // Taken in the same frame as the trigger, so the changed version further down is due to the
    // event alone.
    const auto before = g.computeContentVersion();
    flash->trig();
    EXPECT_TRUE (read());
    EXPECT_NE (g.computeContentVersion(), before);
    frame (6);
    // The reference version is taken in frame 6, once the event reads false again. Frame 7 then
    // differs only in its number, which must not count as a change.
    const auto fired = g.computeContentVersion();
    EXPECT_FALSE (read());
    frame (7);
    EXPECT_EQ (g.computeContentVersion(), fired) << "no persistent pass, no edit: the same version";
}

TEST_F (IsfLayerElementsGLTest, TheModifierRendersOverItsInputAndMixesByItsIntensity)
{
    // Serves as the input layer with its default shader. The expected values below imply a picture
    // of (u, v, 1, 1), with v growing from the top row.
    auto& ramp = make<vimor::ShaderLayerGenerator> ("ShaderLayerGenerator");
    ramp.resolution.setResolution ({ 4, 4 });
    auto& m = make<vimor::IsfLayerModifier> ("IsfLayerModifier");
    load (m, "Invert.fs");
    EXPECT_EQ (m.dynamicVariables.size(), 0) << "the input image is the layer's picture, not a property";
    EXPECT_EQ (m.modify ({ nullptr, nullptr, &ramp }), nullptr) << "no input, no output";

    for (const float intensity : { 1.0f, 0.5f })
    {
        m.intensity.setValue (intensity, true);
        frame (1);
        // The input texture is requested first, which renders the ramp. The result is the
        // modifier's own output node and not a raw texture, so it has to be drawn to a target
        // before its pixels can be read.
        auto* output = m.modify ({ ramp.getRawTexture(), nullptr, &ramp });
        ASSERT_EQ (output, &m.output);
        expectPixels (
            draw (*output, 4, 4, m.getRenderingGamma()), 4, 4,
            [intensity] (int x, int y) {
                // For x = 0, u is 0.125: full intensity gives 0.125 + 0.75 = 0.875, the inverse,
                // and half gives 0.125 + 0.375 = 0.5. At half intensity red, green and blue are
                // therefore 0.5 in all pixels, while alpha stays 1.
                const float u = (x + 0.5f) / 4, v = (y + 0.5f) / 4;
                return std::array<float, 4> { u + intensity * (1 - 2 * u), v + intensity * (1 - 2 * v), 1 - intensity, 1.0f };
            },
            "inverted picture mixed with the ramp");
    }
}

//==============================================================================
/**
    An ISF generator of Level.fs at 4 × 4 in a document of the media directory "Show", mirrored
    into a rendering service with the suite's graphics context; the test thread steps the mirror
    and is the rendering service's.
*/
class IsfMirroredGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        ensureClasses (true);
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The document is a folder whose .content file holds its text. The generator names its
        // shader by a bare file name, and the fixture is copied into the same folder for it to
        // resolve.
        folders.file ("Show/show.compo/.content", "{content = => 'IsfLayerGenerator {file = \"Level.fs\"}}");
        ASSERT_TRUE (isfTestSupport::fixtures().getChildFile ("Elements/Level.fs").copyFileTo (folders.root.getChildFile ("Show/show.compo/Level.fs")));
        const auto show = folders.root.getChildFile ("Show");
        program = std::make_unique<fileTestSupport::DataTestProgram> (std::vector<qel::Service*> { &data, &mirror });
        // Gathers the data thread's reports for failure messages and for the final error check. It
        // is attached before the service starts, so start-up reports are included.
        data.getExecutionContext().addView (new serviceTestSupport::LockedRecordingView (reports, reportsLock));
        // The folder is captured by value because the service starts only in openMirrored, after
        // SetUp has returned and its local variable is gone.
        data.setConfigurationSetup ([show] (vimor::DataService&, vimor::DataRootDirectory& root) {
            auto& configuration = root.configuration;
            configuration.mediaDirectories.clear (true);
            // The folder's name, "Show", becomes the first part of the path that openMirrored
            // looks up.
            configuration.addMediaDirectory (show.getFileName(), show, true);
            configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.setValue (true, true);
            configuration.autoSave.enable.setValue (false, true);
            return true;
        });
        mirror.recordThreadId();
        mirror.graphicsContext.set (context.get(), false);
        data.dataSpace.enableMirroring (false, 50);
        data.dataSpace.addMirrorTarget (&mirror);
        engine.reset (new vimor::Engine());
    }

    void TearDown() override
    {
        // The mirrored generator lives in the mirror's data, so it is unloaded before that data is
        // cleared. It is null when openMirrored did not get that far.
        if (mirrored != nullptr && mirrored->isPreloaded())
            mirrored->unload();
        // No program means that SetUp stopped early and the data service was never started.
        if (program != nullptr)
        {
            mirror.data.clear();
            data.stop (10000);
        }
        mirror.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** Runs f on the data thread and waits for it. */
    void onData (std::function<void()> f) { ASSERT_TRUE (fileTestSupport::runOnService (data, std::move (f))); }

    /** Steps the mirror until predicate holds, at most 5 s. */
    bool stepMirrorUntil (const std::function<bool()>& predicate)
    {
        const auto end = juce::Time::getMillisecondCounter() + 5000;
        while (juce::Time::getMillisecondCounter() < end)
        {
            // Steps before testing, so the predicate sees fresh state. Mirrored changes arrive
            // only through these steps; the short sleep between them gives the data thread time to
            // produce more.
            mirror.step();
            if (predicate())
                return true;
            juce::Thread::sleep (5);
        }
        return false;
    }

    /** Starts the data service, opens the document at 4 × 4 and waits for the mirrored generator
        with its file and properties; null when it does not come. */
    vimor::IsfLayerGenerator* openMirrored()
    {
        data.start();
        if (! mirror.waitForSpaceMirroring (mirror.data, 10000))
            return nullptr;
        // Original and mirror are separate objects, so the uid is what links them. It stays 0 if
        // the document is not found, does not open or holds another class of content.
        std::uint64_t uid = 0;
        onData ([&] {
            if (auto* document = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Show/show.compo")))
                if (document->open ({}))
                    if ((original = qel::dynamicCast<vimor::IsfLayerGenerator> (document->content.get())) != nullptr)
                    {
                        original->resolution.setResolution ({ 4, 4 });
                        uid = original->getUid();
                    }
        });
        if (uid == 0)
            return nullptr;
        // The object, its file and its properties need not arrive in the same step, so all three
        // are awaited, and the object is looked up afresh on each try.
        stepMirrorUntil ([&] {
            mirrored = qel::dynamicCast<vimor::IsfLayerGenerator> (mirror.data.findObject (uid));
            return mirrored != nullptr && mirrored->file.resolveFile (true).get() != nullptr && mirrored->dynamicVariables.size() > 0;
        });
        return mirrored;
    }

    /** The data thread's reports so far, one a line. */
    juce::String reportText()
    {
        // The data thread may be adding lines at this moment.
        const juce::ScopedLock sl (reportsLock);
        return reports.joinIntoString ("\n");
    }

    /** The mirrored generator's names of properties. */
    juce::StringArray propertyNames() const
    {
        juce::StringArray names;
        for (int i = 0; i < mirrored->dynamicVariables.size(); ++i)
            names.add (mirrored->dynamicVariables.get (i)->friendlyName.getValue());
        return names;
    }

    /** Renders frame number and reads the output's pixel (1, 2); empty without a picture. */
    Pixels renderFrame (int number)
    {
        engine->renderingContext.frameInformation.setFrame (number, 60.0);
        if (mirrored->getRawTexture() == nullptr)
            return {};
        // Column and row differ on purpose: in a 4 × 4 picture, swapping the axes or turning the
        // rows over would give another value.
        return readLastRendered (*functions, mirrored->renderer, 1, 2, 1, 1);
    }

    fileTestSupport::TemporaryFolder folders;
    vimor::DataService data;
    fileTestSupport::RenderingMirrorService mirror;
    std::unique_ptr<fileTestSupport::DataTestProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    // The recording view on the data service uses this lock and the list below, so the data thread
    // has to be stopped, as TearDown does, before they are destroyed.
    juce::CriticalSection reportsLock;
    juce::StringArray reports;
    // Belongs to the data thread, so the tests touch it only inside onData.
    vimor::IsfLayerGenerator* original = nullptr; // the data thread's
    vimor::IsfLayerGenerator* mirrored = nullptr;
};

TEST_F (IsfMirroredGLTest, AnEditedSourceOnTheDataServiceRebuildsTheRenderingSidesPasses)
{
    ASSERT_NE (openMirrored(), nullptr) << reportText();
    // Nothing else drives the mirrored generator here, so the test takes it through its life cycle
    // itself: engine first, then preload, activation and the content update that the checks below
    // depend on.
    mirrored->bindToEngine (engine.get());
    mirrored->preloadRecursively();
    mirrored->activateRecursively();
    mirrored->updateContent (true); // as a synchronous frame's post-update does
    ASSERT_NE (mirrored->getContent(), nullptr);
    ASSERT_EQ (mirrored->renderer.passes.size(), 1u);
    // One step of an 8-bit channel. Unlike load, this suite leaves the renderer's pixel type as it
    // is, so float precision is not assumed.
    constexpr float tolerance = 1.0f / 255;
    auto pixel = renderFrame (1);
    ASSERT_EQ (pixel.size(), 1u);
    // Level.fs: uv × level (0.5).
    for (const auto& [c, expected] : { std::pair { 0, 1.5f / 4 * 0.5f }, { 1, 2.5f / 4 * 0.5f } })
        EXPECT_NEAR (pixel[0][(size_t) c], expected, tolerance) << "component " << c;

    // Two passes now: the first fills bufferA with a colour, the second reads it times gain.
    onData ([&] {
        // Only the original is edited, and on its own thread; the rendering side has to learn of
        // it through the mirror. The header declares both the passes and the inputs, so this one
        // string changes the pass count and the property list.
        original->fragmentShader.setValue ("/*{ \"ISFVSN\": \"2\", \"INPUTS\": [ { \"NAME\": \"gain\", \"TYPE\": \"float\", \"DEFAULT\": 0.5 } ],\n"
                                           "    \"PASSES\": [ { \"TARGET\": \"bufferA\" }, {} ] }*/\n"
                                           "void main() {\n"
                                           "    if (PASSINDEX == 0) gl_FragColor = vec4(0.25, 0.5, 0.75, 1.0);\n"
                                           "    else gl_FragColor = IMG_NORM_PIXEL(bufferA, isf_FragNormCoord) * gain;\n"
                                           "}\n",
                                           true);
    });
    // Waits for both results of the edit together. The list has to be exactly "Gain", so the old
    // shader's properties must be gone too; the input declared as "gain" is listed with a capital.
    EXPECT_TRUE (stepMirrorUntil ([&] { return mirrored->renderer.passes.size() == 2 && propertyNames() == juce::StringArray ({ "Gain" }); }))
        << mirrored->renderer.passes.size() << " passes; " << propertyNames().joinIntoString (", ") << "\n"
        << reportText();
    // The new input's value, set on the data side, reaches the rebuilt passes.
    const auto mirroredGain = [&] {
        const int index = mirrored->dynamicVariables.indexOfFriendlyName ("Gain");
        auto* real = index < 0 ? nullptr : dynamic_cast<qel::Real*> (mirrored->dynamicVariables.get (index)->getValue());
        // -1 stands for a missing or differently typed property. The test never sets that value,
        // so the wait below cannot end by mistake.
        return real != nullptr ? real->getValue() : -1.0;
    };
    onData ([&] {
        const int index = original->dynamicVariables.indexOfFriendlyName ("Gain");
        ASSERT_GE (index, 0);
        dynamic_cast<qel::Real*> (original->dynamicVariables.get (index)->getValue())->setValue (0.5, true);
    });
    // An exact comparison works because 0.5 has an exact binary form.
    EXPECT_TRUE (stepMirrorUntil ([&] { return mirroredGain() == 0.5; })) << mirroredGain();
    pixel = renderFrame (2);
    ASSERT_EQ (pixel.size(), 1u);
    // The second pass multiplies the whole vector, alpha included: (0.25, 0.5, 0.75, 1) * 0.5 =
    // (0.125, 0.25, 0.375, 0.5). The colour is uniform, so the pixel read does not matter here.
    for (const auto& [c, expected] : { std::pair { 0, 0.125f }, { 1, 0.25f }, { 2, 0.375f }, { 3, 0.5f } })
        EXPECT_NEAR (pixel[0][(size_t) c], expected, tolerance) << "component " << c;
    // Covers the data thread's reports of the whole test, from opening the document to rebuilding
    // the passes.
    EXPECT_FALSE (reportText().contains ("Error")) << reportText();
}

} // namespace isfLayerElementsGLTest
