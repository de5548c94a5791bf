// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Support/GLTestContext.h"

#include <gtest/gtest.h>

#include <cstring>

namespace gLFunctionsGLTest
{
using graphics::GLEntryPoints;
using graphics::GLFunctions;

/** Replaces one entry of a table with a wrapper that counts its calls before passing them on. */
template <auto Member, class Pointer = std::remove_reference_t<decltype (std::declval<GLEntryPoints&>().*Member)>>
struct Counted;

// Splits the entry's function pointer type into result and arguments, so that the wrapper has
// exactly the same signature and fits the table. An entry that is not a function pointer does not
// match and fails to compile, since the general template has no body. Everything is static because
// a plain function pointer cannot carry an object along.
template <auto Member, class R, class... Arguments>
struct Counted<Member, R (*) (Arguments...)>
{
    // There is one counter for each table entry, shared by all GLFunctions objects and by all
    // tests in the program. That is why install() sets it back to 0.
    static inline int calls = 0;
    static inline R (*real) (Arguments...) = nullptr;
    static R wrapper (Arguments... arguments)
    {
        ++calls;
        return real (arguments...);
    }
    // The driver's function must be read before the entry is replaced; otherwise real would be the
    // wrapper and call itself without end. For the same reason, install it only once on a table.
    static void install (GLEntryPoints& gl)
    {
        calls = 0;
        real = gl.*Member;
        gl.*Member = &wrapper;
    }
};

/** A driver whose GL_VENDOR and GL_VERSION texts are the test's. */
struct FakeStrings
{
    // The texts are kept as pointers and shared by all tables, so they must outlive their use.
    // String literals do.
    static inline const char* vendor = "";
    static inline const char* version = "";
    static inline const GLubyte* (*real) (GLenum) = nullptr;
    static const GLubyte* getString (GLenum name)
    {
        if (name == GL_VENDOR)
            return reinterpret_cast<const GLubyte*> (vendor);
        if (name == GL_VERSION)
            return reinterpret_cast<const GLubyte*> (version);
        // Names other than vendor and version still get the driver's own answer.
        return real (name);
    }
    // Changes a single entry of the given table. Answers may be remembered, so the tests call this
    // before they ask the table's first question.
    static void install (GLEntryPoints& gl, const char* newVendor, const char* newVersion)
    {
        vendor = newVendor;
        version = newVersion;
        real = gl.getString;
        gl.getString = &getString;
    }
};

/** A headless context with a fresh function table over it. */
class GLFunctionsGLTest : public ::testing::Test
{
protected:
    // GTEST_SKIP() leaves SetUp(), and the test body is then not run, so a machine without a
    // context never calls through an empty table. The entry points are loaded only once a context
    // exists.
    void SetUp() override
    {
        context = vimor::test::GLTestContext::create();
        if (context == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
        functions.loadEntryPoints();
    }

    // Asks OpenGL directly and not through the function table. It therefore neither uses the cache
    // nor adds to a Counted entry. The value starts at 0, so a failing query answers 0.
    GLint getInteger (GLenum query)
    {
        GLint value = 0;
        glGetIntegerv (query, &value);
        return value;
    }

    // Declared before functions and so destroyed after it: the context is still there when the
    // function table goes away.
    std::unique_ptr<vimor::test::GLTestContext> context;
    GLFunctions functions;
};

TEST_F (GLFunctionsGLTest, SettingTheCachedValueAgainMakesNoCall)
{
    using Program = Counted<&GLEntryPoints::useProgram>;
    using ClearColor = Counted<&GLEntryPoints::clearColor>;
    using Enable = Counted<&GLEntryPoints::enable>;
    using Disable = Counted<&GLEntryPoints::disable>;
    using Viewport = Counted<&GLEntryPoints::viewport>;
    using PixelStore = Counted<&GLEntryPoints::pixelStorei>;
    using BlendFunc = Counted<&GLEntryPoints::blendFuncSeparate>;
    using BindBuffer = Counted<&GLEntryPoints::bindBuffer>;
    Program::install (functions.gl);
    ClearColor::install (functions.gl);
    Enable::install (functions.gl);
    Disable::install (functions.gl);
    Viewport::install (functions.gl);
    PixelStore::install (functions.gl);
    BlendFunc::install (functions.gl);
    BindBuffer::install (functions.gl);

    // The first pass must reach the driver even where the value equals OpenGL's default, such as
    // program 0 or a disabled depth test, because nothing is known yet. The other two passes must
    // be answered from the cache, which leaves one call for each function.
    for (int pass = 0; pass < 3; ++pass)
    {
        functions.useProgram (0);
        functions.setClearColor (1.0f, 0.0f, 0.0f, 1.0f);
        functions.enable (GL_BLEND);
        functions.disable (GL_DEPTH_TEST);
        functions.setViewport (0, 0, 16, 16);
        functions.setPixelStore (false, graphics::GLPixelStore::alignment, 1);
        // The short form with two factors ends in the blendFuncSeparate entry, which is the one
        // counted above.
        functions.setBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        functions.bindBuffer (GL_ARRAY_BUFFER, 0);
    }
    EXPECT_EQ (Program::calls, 1);
    EXPECT_EQ (ClearColor::calls, 1);
    EXPECT_EQ (Enable::calls, 1);
    EXPECT_EQ (Disable::calls, 1);
    EXPECT_EQ (Viewport::calls, 1);
    EXPECT_EQ (PixelStore::calls, 1);
    EXPECT_EQ (BlendFunc::calls, 1);
    EXPECT_EQ (BindBuffer::calls, 1);

    // A value that differs reaches OpenGL, and OpenGL holds what the cache says.
    functions.setClearColor (0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ (ClearColor::calls, 2);
    GLfloat clear[4] = {};
    // Reads the colour from OpenGL itself, to show that the cache and the driver agree. Index 1 is
    // green, the component that went from 0 to 1.
    glGetFloatv (GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ (clear[1], 1.0f);
    EXPECT_EQ (getInteger (GL_UNPACK_ALIGNMENT), 1);
    EXPECT_EQ (glIsEnabled (GL_BLEND), GL_TRUE);
}

TEST_F (GLFunctionsGLTest, BindingQueryOfAnotherUnitLeavesTheActiveUnitAsItWas)
{
    GLuint texture = 0;
    glGenTextures (1, &texture);
    // These direct calls put the texture on unit 5 without the cache knowing, so the answer for
    // that unit has to come from OpenGL.
    glActiveTexture (GL_TEXTURE5);
    glBindTexture (GL_TEXTURE_2D, texture);
    functions.setActiveTexture (GL_TEXTURE3);

    auto& textures = functions.getTextureBindings (GL_TEXTURE_2D);
    // OpenGL reports a binding only for the active unit, so asking about unit 5 means switching to
    // it and back. The checks below make sure that unit 3 is active again, both in the driver and
    // in the cache.
    EXPECT_EQ (textures.getBinding (GL_TEXTURE5), texture);
    EXPECT_EQ (textures.getBinding (GL_TEXTURE3), 0u);
    EXPECT_EQ (getInteger (GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    EXPECT_EQ (functions.getActiveTexture(), (GLenum) GL_TEXTURE3);

    // Deleting the texture unbinds it wherever it is bound, and the active unit stays.
    functions.setActiveTexture (GL_TEXTURE1);
    // The texture is now bound on two units, 1 and 5, and has to disappear from both.
    textures.bind (texture);
    textures.unbindEverywhere (texture);
    EXPECT_EQ (getInteger (GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    // Checks both units directly in OpenGL and ends on unit 1, which is the unit the cache
    // believes to be active.
    glActiveTexture (GL_TEXTURE5);
    EXPECT_EQ (getInteger (GL_TEXTURE_BINDING_2D), 0);
    glActiveTexture (GL_TEXTURE1);
    EXPECT_EQ (getInteger (GL_TEXTURE_BINDING_2D), 0);
    glDeleteTextures (1, &texture);
}

TEST_F (GLFunctionsGLTest, UnitsBeyondTheCountAreNeverCached)
{
    // On an AMD driver the cached units stop at the fragment stage's count, below OpenGL's own.
    FakeStrings::install (functions.gl, "AMD", "4.5");
    using BindTexture = Counted<&GLEntryPoints::bindTexture>;
    BindTexture::install (functions.gl);
    const int count = functions.getTextureUnitCount();
    // The test needs at least one unit that OpenGL has and the cache does not cover, so it stops
    // here if there is none.
    ASSERT_LT (count, getInteger (GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS));
    // Units are numbered from 0, so this is the first one outside the cache. With a count of 16,
    // units 0 to 15 are cached and this selects unit 16.
    functions.setActiveTexture (GL_TEXTURE0 + (GLenum) count);
    EXPECT_EQ (getInteger (GL_ACTIVE_TEXTURE), (GLint) (GL_TEXTURE0 + count));
    auto& textures = functions.getTextureBindings (GL_TEXTURE_2D);
    // Outside the cached range nothing is remembered, so both binds must reach the driver, even
    // though they are the same.
    textures.bind (0);
    textures.bind (0);
    EXPECT_EQ (BindTexture::calls, 2);

    // Back on a cached unit, the two equal binds cost one call, which takes the total from 2 to 3.
    functions.setActiveTexture (GL_TEXTURE0);
    textures.bind (0);
    textures.bind (0);
    EXPECT_EQ (BindTexture::calls, 3);
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

TEST_F (GLFunctionsGLTest, EnablingRasterizerDiscardRecordsRasterizationOff)
{
    using IsEnabled = Counted<&GLEntryPoints::isEnabled>;
    IsEnabled::install (functions.gl);
    // The state is the reverse of its name: discard switched on means rasterization is off. The
    // answer must come from what enable() recorded, so no isEnabled call is expected.
    functions.enable (GL_RASTERIZER_DISCARD);
    EXPECT_FALSE (functions.isRasterizationEnabled());
    EXPECT_EQ (IsEnabled::calls, 0);
    EXPECT_EQ (glIsEnabled (GL_RASTERIZER_DISCARD), GL_TRUE);
    functions.disable (GL_RASTERIZER_DISCARD);
    EXPECT_TRUE (functions.isRasterizationEnabled());
}

TEST_F (GLFunctionsGLTest, AfterInvalidateTheNextGetterAsksOpenGLAgain)
{
    using GetInteger = Counted<&GLEntryPoints::getIntegerv>;
    using IsEnabled = Counted<&GLEntryPoints::isEnabled>;
    GetInteger::install (functions.gl);
    IsEnabled::install (functions.gl);
    // Each getter runs twice but may ask the driver only once.
    functions.getCurrentProgram();
    functions.getCurrentProgram();
    functions.isEnabled (GL_SCISSOR_TEST);
    functions.isEnabled (GL_SCISSOR_TEST);
    EXPECT_EQ (GetInteger::calls, 1);
    EXPECT_EQ (IsEnabled::calls, 1);

    // Someone changes state behind the cache.
    glUseProgram (0);
    glEnable (GL_SCISSOR_TEST);
    // The old answer is expected here: the cache cannot notice a direct change, and only
    // invalidate() makes it ask again.
    EXPECT_FALSE (functions.isEnabled (GL_SCISSOR_TEST));
    functions.invalidate();
    EXPECT_TRUE (functions.isEnabled (GL_SCISSOR_TEST));
    functions.getCurrentProgram();
    // One call before invalidate() and one after it, for each of the two entries.
    EXPECT_EQ (GetInteger::calls, 2);
    EXPECT_EQ (IsEnabled::calls, 2);
    glDisable (GL_SCISSOR_TEST);
}

/** A driver whose extension list leaves out GL_ARB_transform_feedback2. */
struct WithoutTransformFeedback2
{
    // Has to be set before getStringi() is put into a table, since each lookup goes through it.
    static inline const GLubyte* (*real) (GLenum, GLuint) = nullptr;
    static const GLubyte* getStringi (GLenum name, GLuint index)
    {
        const auto* text = real (name, index);
        const bool hidden = name == GL_EXTENSIONS && text != nullptr && std::strcmp (reinterpret_cast<const char*> (text), "GL_ARB_transform_feedback2") == 0;
        // The hidden extension is replaced by an empty text and not removed, so the number of
        // extensions and all other indices stay valid. A null answer is passed on unchanged.
        return hidden ? reinterpret_cast<const GLubyte*> ("") : text;
    }
};

TEST_F (GLFunctionsGLTest, CapabilitiesSurviveInvalidateAndFollowForgetCapabilities)
{
    using GetStringi = Counted<&GLEntryPoints::getStringi>;
    using GetInteger = Counted<&GLEntryPoints::getIntegerv>;
    GetStringi::install (functions.gl);
    ASSERT_TRUE (functions.hasTransformFeedbackObjects());
    const int maxTextureBufferSize = functions.getMaxTextureBufferSize();
    // The number of calls it takes to read the extension list once; the later checks are measured
    // against it.
    const int listed = GetStringi::calls;
    EXPECT_GT (listed, 0);

    // State changed behind the cache: the context's capabilities stay as they were.
    GetInteger::install (functions.gl);
    functions.invalidate();
    EXPECT_TRUE (functions.hasTransformFeedbackObjects());
    EXPECT_EQ (functions.getMaxTextureBufferSize(), maxTextureBufferSize);
    // Neither the list nor the integer limits may be read again: invalidate() drops state, but not
    // capabilities.
    EXPECT_EQ (GetStringi::calls, listed);
    EXPECT_EQ (GetInteger::calls, 0);

    // Another extension list: answered from it once the answers are forgotten.
    WithoutTransformFeedback2::real = functions.gl.getStringi;
    // The entry saved as real is the counting wrapper, so a lookup now goes from this function to
    // the counter and then to the driver. The calls are still counted.
    functions.gl.getStringi = &WithoutTransformFeedback2::getStringi;
    // Replacing the entry alone changes nothing, because the earlier answer is still remembered.
    EXPECT_TRUE (functions.hasTransformFeedbackObjects());
    functions.forgetCapabilities();
    EXPECT_FALSE (functions.hasTransformFeedbackObjects());
    EXPECT_TRUE (functions.hasInstancedTransformFeedback());
    EXPECT_EQ (functions.getMaxTextureBufferSize(), maxTextureBufferSize);
    // The list was read in full exactly twice, before and after forgetCapabilities(). If one
    // reading takes 200 calls, the total is 400.
    EXPECT_EQ (GetStringi::calls, 2 * listed);
}

// In OpenGL the element array binding belongs to the bound vertex array. A cache that kept it
// across bindVertexArray() would report a buffer that is no longer bound.
TEST_F (GLFunctionsGLTest, ElementArrayBindingIsForgottenWithItsVertexArray)
{
    GLuint arrays[2] = {}, buffer = 0;
    glGenVertexArrays (2, arrays);
    glGenBuffers (1, &buffer);
    functions.bindVertexArray (arrays[0]);
    functions.bindBuffer (GL_ELEMENT_ARRAY_BUFFER, buffer);
    EXPECT_EQ (functions.getBufferBinding (GL_ELEMENT_ARRAY_BUFFER_BINDING), buffer);
    functions.bindVertexArray (arrays[1]);
    // The second vertex array never had an element buffer, so the answer must be 0 and not the
    // buffer of the first.
    EXPECT_EQ (functions.getBufferBinding (GL_ELEMENT_ARRAY_BUFFER_BINDING), 0u);
    functions.bindVertexArray (0);
    glDeleteBuffers (1, &buffer);
    glDeleteVertexArrays (2, arrays);
}

TEST_F (GLFunctionsGLTest, CopyBufferBindingsAreAskedOnlyFromOpenGL42)
{
    using GetInteger = Counted<&GLEntryPoints::getIntegerv>;
    FakeStrings::install (functions.gl, "Mesa", "3.3 (Core Profile) Mesa");
    GetInteger::install (functions.gl);
    // With the version text 3.3 both queries answer 0 without asking the driver.
    EXPECT_EQ (functions.getBufferBinding (GL_COPY_READ_BUFFER), 0u);
    EXPECT_EQ (functions.getBufferBinding (GL_TEXTURE_BUFFER), 0u);
    const int callsOn33 = GetInteger::calls; // the extension count only

    GLFunctions modern;
    modern.loadEntryPoints();
    // The version text is shared by all tables, so from here on the first table would read 4.5 as
    // well. Installing the counter on this table starts it again from 0.
    FakeStrings::install (modern.gl, "Mesa", "4.5 (Core Profile) Mesa");
    GetInteger::install (modern.gl);
    modern.getBufferBinding (GL_COPY_READ_BUFFER);
    modern.getBufferBinding (GL_COPY_READ_BUFFER);
    // One call more than on 3.3: the first query asks the driver, and the second is answered from
    // the cache.
    EXPECT_EQ (GetInteger::calls, callsOn33 + 1);

    // With the workaround off, the 3.3 driver is asked too.
    GLFunctions unworked;
    unworked.loadEntryPoints();
    unworked.workarounds.setEnabled ("copyBufferBindingsNeedOpenGL42", false);
    FakeStrings::install (unworked.gl, "Mesa", "3.3 (Core Profile) Mesa");
    GetInteger::install (unworked.gl);
    unworked.getBufferBinding (GL_COPY_READ_BUFFER);
    // Exactly one call, the binding query itself.
    EXPECT_EQ (GetInteger::calls, 1);
    EXPECT_EQ (functions.getBufferBinding (GL_VIEWPORT), 0u); // not a buffer binding: no call
}

TEST_F (GLFunctionsGLTest, AmdDriversCountFragmentTextureUnits)
{
    const int combined = getInteger (GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    const int fragment = getInteger (GL_MAX_TEXTURE_IMAGE_UNITS);
    // If both limits were equal, the test could not tell which one was used, so it stops here.
    ASSERT_NE (combined, fragment);
    FakeStrings::install (functions.gl, "ATI Technologies Inc.", "4.5");
    EXPECT_TRUE (functions.isAmd());
    EXPECT_EQ (functions.getTextureUnitCount(), fragment);

    // A second table without the fake strings sees the driver's real vendor text and must count
    // the combined units.
    GLFunctions other;
    other.loadEntryPoints();
    EXPECT_EQ (other.getTextureUnitCount(), combined);
}

TEST (GLFunctions, VendorTexts)
{
    struct Case
    {
        const char* vendor;
        bool amd, intel, nvidia;
    };
    // The rows fix how case matters: "ATI" counts only in capitals, while "AMD" and "NVIDIA" are
    // also found in small letters. The written-out name "Advanced Micro Devices, Inc." is not
    // recognised.
    const Case cases[] = {
        { "ATI Technologies Inc.", true, false, false },
        { "ati technologies", false, false, false },
        { "Advanced Micro Devices, Inc.", false, false, false },
        { "AMD", true, false, false },
        { "amd", true, false, false },
        { "Intel Open Source Technology Center", false, true, false },
        { "NVIDIA Corporation", false, false, true },
        { "nvidia", false, false, true },
        { "Mesa", false, false, false },
        { "", false, false, false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (GLFunctions::isAmdVendor (c.vendor), c.amd) << c.vendor;
        EXPECT_EQ (GLFunctions::isIntelVendor (c.vendor), c.intel) << c.vendor;
        EXPECT_EQ (GLFunctions::isNvidiaVendor (c.vendor), c.nvidia) << c.vendor;
    }
    // A null vendor text is allowed and counts as not AMD.
    EXPECT_FALSE (GLFunctions::isAmdVendor (nullptr));
}

TEST (GLFunctions, WorkaroundsAreListedAndSwitchedByName)
{
    graphics::GLDriverWorkarounds workarounds;
    ASSERT_EQ (graphics::GLDriverWorkarounds::getNames().size(), 4u);
    // Each workaround starts switched on, and setEnabled() answers true when it knows the name.
    for (const char* name : graphics::GLDriverWorkarounds::getNames())
    {
        EXPECT_TRUE (workarounds.isEnabled (name)) << name;
        EXPECT_TRUE (workarounds.setEnabled (name, false));
        EXPECT_FALSE (workarounds.isEnabled (name));
    }
    // The name and the plain member are the same switch: the loop turned it off by name, and the
    // member shows it.
    EXPECT_FALSE (workarounds.amdCountsFragmentTextureUnits);
    // An unknown name is refused with false.
    EXPECT_FALSE (workarounds.setEnabled ("noSuchWorkaround", true));
}

/** A window system whose swap interval can be refused. */
class FakeWindowSystem : public graphics::GLWindowSystem
{
public:
    bool hasContextAttributes() const override { return true; }
    bool hasSwapControl() const override { return true; }
    bool hasAdaptiveSwapControl() const override { return false; }
    bool hasGPUAssociation() const override { return false; }
    // Counts how often it is asked, so the test can tell a remembered interval from a fresh one.
    int querySwapInterval() override
    {
        ++queries;
        return interval;
    }
    bool applySwapInterval (int newInterval) override
    {
        // A refusal leaves the interval as it was, so a later query reports the old value.
        if (refuse)
            return false;
        interval = newInterval;
        return true;
    }

    int interval = 1, queries = 0;
    bool refuse = false;
};

TEST (GLFunctions, SwapIntervalComesFromTheWindowSystem)
{
    GLFunctions functions;
    EXPECT_EQ (functions.getSwapInterval(), 1); // without swap control
    EXPECT_FALSE (functions.setSwapInterval (0));
    EXPECT_FALSE (functions.hasContextAttributes());

    FakeWindowSystem windowSystem;
    functions.setWindowSystem (&windowSystem);
    EXPECT_TRUE (functions.hasContextAttributes());
    EXPECT_FALSE (functions.hasGPUAssociation());
    EXPECT_TRUE (functions.setSwapInterval (0));
    EXPECT_EQ (functions.getSwapInterval(), 0);
    // An accepted interval is remembered, so reading it back does not ask the window system.
    EXPECT_EQ (windowSystem.queries, 0);

    // A refused interval is unknown afterwards: the window system is asked again.
    windowSystem.refuse = true;
    EXPECT_FALSE (functions.setSwapInterval (1));
    // The refused 1 must not be reported. The window system is asked and still has 0, which
    // accounts for the single query below.
    EXPECT_EQ (functions.getSwapInterval(), 0);
    EXPECT_EQ (windowSystem.queries, 1);
}

TEST_F (GLFunctionsGLTest, RenderbufferStorageFailsOnlyWhenOutOfMemory)
{
    GLuint renderbuffer = 0;
    glGenRenderbuffers (1, &renderbuffer);
    functions.bindRenderbuffer (renderbuffer);
    EXPECT_TRUE (functions.renderbufferStorage (GL_RENDERBUFFER, GL_RGBA8, 4, 4));
    // A texture target is no storage format, so OpenGL raises an error, yet the result is still
    // true: false is kept for running out of memory.
    EXPECT_TRUE (functions.renderbufferStorage (GL_RENDERBUFFER, GL_TEXTURE_2D, 4, 4)); // GL_INVALID_ENUM
    functions.clearErrors();
    // The invalid format left an error behind, and clearErrors() must have removed it.
    EXPECT_FALSE (functions.hasError (GL_INVALID_ENUM));
    functions.bindRenderbuffer (0);
    glDeleteRenderbuffers (1, &renderbuffer);
}

TEST_F (GLFunctionsGLTest, DeletedFrameBuffersAreUnboundFirst)
{
    GLuint framebuffer = 0;
    glGenFramebuffers (1, &framebuffer);
    // The name is remembered together with the draw binding, so it has to be emptied when that
    // binding goes.
    functions.bindDrawFrameBuffer (framebuffer, "Preview");
    functions.bindReadFrameBuffer (framebuffer);
    EXPECT_EQ (functions.getDrawFrameBufferName(), "Preview");
    // The framebuffer is bound for both drawing and reading, so both cached bindings must return
    // to 0. The last check confirms that the driver agrees.
    functions.deleteFrameBuffers (1, &framebuffer);
    EXPECT_EQ (functions.getDrawFrameBuffer(), 0u);
    EXPECT_EQ (functions.getReadFrameBuffer(), 0u);
    EXPECT_EQ (functions.getDrawFrameBufferName(), "");
    EXPECT_EQ (getInteger (GL_DRAW_FRAMEBUFFER_BINDING), 0);
}

TEST_F (GLFunctionsGLTest, AnswersFromTheContextsOwnStrings)
{
    EXPECT_TRUE (functions.hasOpenGL33());
    EXPECT_STREQ (functions.getVersion(), reinterpret_cast<const char*> (glGetString (GL_VERSION)));
    EXPECT_FALSE (functions.hasDirectStateAccess());
    EXPECT_GT (functions.getMaxTextureSize(), 0);
    EXPECT_GE (functions.getMaxDrawBuffers(), 4);
    // A factor of 1 means no anisotropic filtering, so it is the lowest sensible answer.
    EXPECT_GE (functions.getMaxAnisotropy(), 1.0f);
    const auto range = functions.getPointSizeRange();
    EXPECT_LE (range[0], range[1]);
}

} // namespace gLFunctionsGLTest
