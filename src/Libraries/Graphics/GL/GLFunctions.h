// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/GL/GLEntryPoints.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <vector>

namespace graphics
{
class GLFunctions;

/**
    What the window system of a native context offers its GLFunctions: the window-system
    extensions and the swap interval. A window's native context implements it; pooled, adopted
    and headless contexts have none (no swap control, no context attributes).
*/
class GLWindowSystem
{
public:
    virtual ~GLWindowSystem() = default;

    /** Whether contexts can be made with attributes (version, profile, flags). */
    virtual bool hasContextAttributes() const = 0;
    /** Whether the swap interval can be set. */
    virtual bool hasSwapControl() const = 0;
    /** Whether the adaptive interval -1 can be set. */
    virtual bool hasAdaptiveSwapControl() const = 0;
    /** Whether contexts can be tied to one of several GPUs. */
    virtual bool hasGPUAssociation() const = 0;
    /** The current swap interval. */
    virtual int querySwapInterval() = 0;
    /** Sets the swap interval; false when refused. */
    virtual bool applySwapInterval (int interval) = 0;
};

/**
    The window system of a context that draws only offscreen or belongs to a host (pooled, adopted
    and headless contexts): no swap control and no GPU association; it only tells whether its
    contexts are made with attributes.
*/
class GLOffscreenWindowSystem : public GLWindowSystem
{
public:
    /** Whether contexts are made with attributes (GLX_ARB_create_context_profile or
        EGL_KHR_create_context). */
    bool contextAttributes = false;

    bool hasContextAttributes() const override { return contextAttributes; }
    /** False. */
    bool hasSwapControl() const override { return false; }
    /** False. */
    bool hasAdaptiveSwapControl() const override { return false; }
    /** False. */
    bool hasGPUAssociation() const override { return false; }
    /** 1. */
    int querySwapInterval() override { return 1; }
    /** False. */
    bool applySwapInterval (int) override { return false; }
};

/**
    Which driver workarounds a GLFunctions applies. Each is on by default; it can be listed and
    turned off by name (for example to check whether a newer driver still needs it).

    @code
    for (auto* name : GLDriverWorkarounds::getNames())
        DBG (name << " " << (int) functions.workarounds.isEnabled (name));
    functions.workarounds.setEnabled ("copyBufferBindingsNeedOpenGL42", false);
    @endcode
*/
struct GLDriverWorkarounds
{
    /** AMD drivers report more combined texture units than binds work on: per-unit caches are
        sized by GL_MAX_TEXTURE_IMAGE_UNITS there. */
    bool amdCountsFragmentTextureUnits = true;
    /** Drivers before OpenGL 4.2 raise errors on querying the GL_COPY_READ_BUFFER and
        GL_COPY_WRITE_BUFFER bindings: they are taken as 0 there. */
    bool copyBufferBindingsNeedOpenGL42 = true;
    /** Drivers before OpenGL 4.4 raise errors on querying the GL_TEXTURE_BUFFER binding: it is
        taken as 0 there. */
    bool textureBufferBindingNeedsOpenGL44 = true;
    /** Mesa's llvmpipe filters anisotropically with a wide kernel even where one texel covers one
        pixel, blending each texel with its neighbours: anisotropic filtering is left off there. */
    bool llvmpipeAnisotropicFilteringBlurs = true;

    /** The names of the workarounds, in declaration order. */
    static const std::vector<const char*>& getNames();
    /** Whether the named workaround is on; false for an unknown name. */
    bool isEnabled (const char* name) const noexcept;
    /** Turns the named workaround on or off; false for an unknown name. */
    bool setEnabled (const char* name, bool enabled) noexcept;
};

/**
    The texture bound to one texture target on each texture unit, cached (a tracker of
    GLFunctions, one per target).

    @code
    auto& textures = functions.getTextureBindings (GL_TEXTURE_2D);
    const GLuint previous = textures.getBinding();
    textures.bind (texture);
    @endcode

    Units at or beyond the context's texture unit count are never cached: their queries and binds
    always reach OpenGL.
*/
class GLTextureBindings
{
public:
    /** The target, for example GL_TEXTURE_2D. */
    GLenum getTarget() const noexcept { return target; }
    /** The target's binding query, for example GL_TEXTURE_BINDING_2D. */
    GLenum getBindingQuery() const noexcept { return bindingQuery; }

    /** Binds texture to the target on the active unit; nothing when it is known to be bound. */
    void bind (GLuint texture);
    /** The texture bound on the unit (GL_TEXTURE0 + index); the active unit is the same after. */
    GLuint getBinding (GLenum unit);
    /** The texture bound on the active unit. */
    GLuint getBinding();
    /** Binds 0 on every unit where texture is bound (called when it is deleted); the active unit
        is the same after. */
    void unbindEverywhere (GLuint texture);

private:
    friend class GLFunctions;
    GLTextureBindings (GLFunctions& functions, GLenum target, GLenum bindingQuery) noexcept
        : functions (functions), target (target), bindingQuery (bindingQuery)
    {
    }
    void invalidate() noexcept;
    GLuint queryOnUnit (GLuint index);

    GLFunctions& functions;
    GLenum target, bindingQuery;
    std::vector<GLuint> names;
    std::vector<bool> known;
};

/** A pixel-store parameter, set for packing (reading from OpenGL) or unpacking (feeding it). */
enum class GLPixelStore
{
    swapBytes,
    rowLength,
    imageHeight,
    skipRows,
    skipPixels,
    skipImages,
    alignment
};

/**
    The function table and state cache of one native OpenGL context.

    Every OpenGL call of the backend goes through the GLFunctions of the native context current
    on the calling thread: entry points through its table `gl`, state changes through its cached
    setters, which skip the call when the value is known to be current already, and state reads
    through its cached getters, which ask OpenGL once and answer from the cache after that.
    Capability, version, extension and vendor answers are computed once from this context's own
    strings.

    @code
    graphics::GLFunctions& gl = *nativeContext.getFunctionTable();
    gl.useProgram (program);                     // no call when program is current already
    gl.enable (GL_BLEND);
    gl.setBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.gl.drawArrays (GL_TRIANGLES, 0, 3);       // plain call-throughs use the table directly
    @endcode

    The cache is right only while every state change on the context goes through it: code that
    changes state behind it (another library drawing on the context) calls invalidate(), after
    which every state getter asks OpenGL again. The capability answers are the context's own and
    survive that; forgetCapabilities() drops them too. The object is used only by the thread on
    which its context is current, so it has no lock.
*/
class GLFunctions
{
public:
    /** An empty cache (everything unknown) and an empty entry-point table: call loadEntryPoints. */
    GLFunctions();
    ~GLFunctions();
    GLFunctions (const GLFunctions&) = delete;
    GLFunctions& operator= (const GLFunctions&) = delete;

    /** The context's entry points; plain call-throughs (draws, object creation, texture images,
        uniforms and so on) are made on it directly. */
    GLEntryPoints gl;

    /** The driver workarounds this context applies. */
    GLDriverWorkarounds workarounds;

    /** Fills the entry-point table; GLEntryPoints::loadProcessEntryPoints must have succeeded. */
    void loadEntryPoints() noexcept { gl.load(); }

    /** Gives the window system's services (null for none; not owned; must outlive this object). */
    void setWindowSystem (GLWindowSystem* newWindowSystem) noexcept { windowSystem = newWindowSystem; }
    /** The window system's services, or null. */
    GLWindowSystem* getWindowSystem() const noexcept { return windowSystem; }

    /** Forgets every cached state value: the next getter of each asks OpenGL again. The
        capability, limit and driver-string answers stay (no state change alters them); the
        per-unit vectors keep their size; the entry points are untouched. */
    void invalidate() noexcept;
    /** Forgets the capability, limit and driver-string answers as well as the state: for a
        changed workaround or entry-point table, whose answers the next getters compute again. */
    void forgetCapabilities() noexcept;

    //==============================================================================
    /** @name Driver strings (the driver's texts, "" when it gives none) */
    const char* getVendor();
    const char* getRenderer();
    const char* getVersion();
    const char* getShadingLanguageVersion();

    //==============================================================================
    /** @name Capabilities and limits (asked once) */
    /** The units that per-unit caches cover: GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, or
        GL_MAX_TEXTURE_IMAGE_UNITS on AMD drivers. */
    int getTextureUnitCount() { return isCapabilityKnown (textureUnitCountItem) ? capabilities.textureUnitCount : queryTextureUnitCountSlow(); }
    /** GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT; 1 without anisotropic filtering. */
    float getMaxAnisotropy();
    /** GL_MAX_TEXTURE_SIZE. */
    int getMaxTextureSize();
    /** GL_MAX_CUBE_MAP_TEXTURE_SIZE. */
    int getMaxCubeMapSize();
    /** GL_MAX_VERTEX_ATTRIBS. */
    int getMaxVertexAttributes();
    /** GL_MAX_RENDERBUFFER_SIZE. */
    int getMaxRenderbufferSize();
    /** GL_MAX_SAMPLES. */
    int getMaxSamples();
    /** GL_MAX_COLOR_ATTACHMENTS. */
    int getMaxColorAttachments();
    /** GL_MAX_TRANSFORM_FEEDBACK_INTERLEAVED_COMPONENTS. */
    int getMaxTransformFeedbackInterleavedComponents();
    /** GL_MAX_TRANSFORM_FEEDBACK_SEPARATE_ATTRIBS. */
    int getMaxTransformFeedbackSeparateAttributes();
    /** GL_MAX_TRANSFORM_FEEDBACK_SEPARATE_COMPONENTS. */
    int getMaxTransformFeedbackSeparateComponents();
    /** GL_MAX_TEXTURE_BUFFER_SIZE. */
    int getMaxTextureBufferSize();
    /** GL_MAX_DRAW_BUFFERS. */
    int getMaxDrawBuffers();
    /** The four-component values a vertex stage can hand to a fragment stage: the smaller of
        GL_MAX_VERTEX_OUTPUT_COMPONENTS and GL_MAX_FRAGMENT_INPUT_COMPONENTS, divided by 4. */
    int getMaxVaryingVectors();
    /** GL_POINT_SIZE_RANGE: the smallest and the largest point size. */
    std::array<float, 2> getPointSizeRange();

    //==============================================================================
    /** @name Versions, extensions and vendors (answered once from this context's strings) */
    bool hasOpenGL33();
    bool hasOpenGL42();
    bool hasOpenGL44();
    /** GL_ARB_debug_output. */
    bool hasDebugOutput();
    /** GL_ARB_texture_buffer_object_rgb32. */
    bool hasTextureBufferRGB32();
    /** Never used: always false. */
    bool hasDirectStateAccess() const noexcept { return false; }
    /** GL_ARB_get_program_binary with at least one binary format. */
    bool hasProgramBinaries();
    /** GL_ARB_transform_feedback2. */
    bool hasTransformFeedbackObjects();
    /** Makes hasTransformFeedbackObjects (and so hasInstancedTransformFeedback's users) answer
        false until the next forgetCapabilities, so that the fallback without them runs. */
    void disableTransformFeedbackObjects();
    /** GL_ARB_transform_feedback_instanced. */
    bool hasInstancedTransformFeedback();
    /** GL_EXT_texture_compression_s3tc. */
    bool hasS3TCCompression();
    /** GL_EXT_texture_filter_anisotropic, unless the driver's anisotropic filter is set aside
        (see GLDriverWorkarounds::llvmpipeAnisotropicFilteringBlurs). */
    bool hasAnisotropicFiltering();
    /** GL_NVX_gpu_memory_info. */
    bool hasNvidiaMemoryInfo();
    /** GL_ATI_meminfo. */
    bool hasAtiMemoryInfo();
    /** The window system makes contexts with attributes (GLX_ARB_create_context_profile or
        EGL_KHR_create_context); false without window system. */
    bool hasContextAttributes();
    /** The window system lets the swap interval be set. */
    bool hasSwapControl();
    /** The window system offers the adaptive swap interval. */
    bool hasAdaptiveSwapControl();
    /** The window system ties contexts to GPUs; false on Linux. */
    bool hasGPUAssociation();
    /** The vendor text names AMD (see isAmdVendor). */
    bool isAmd();
    /** The vendor text names Intel. */
    bool isIntel();
    /** The vendor text names NVIDIA. */
    bool isNvidia();

    /** Whether a GL_VENDOR text is AMD's: it contains "amd" in any letter case, or "ATI" exactly. */
    static bool isAmdVendor (const char* vendor) noexcept;
    /** Whether a GL_VENDOR text contains "intel" in any letter case. */
    static bool isIntelVendor (const char* vendor) noexcept;
    /** Whether a GL_VENDOR text contains "nvidia" in any letter case. */
    static bool isNvidiaVendor (const char* vendor) noexcept;

    //==============================================================================
    /** @name Texture units and bindings */
    /** Makes a unit (GL_TEXTURE0 + index) active; the call is skipped when it is known to be
        active. Units at or beyond the unit count are never recorded. */
    void setActiveTexture (GLenum unit)
    {
        if (isKnown (activeTextureItem) && state.activeTextureUnit == unit - GL_TEXTURE0)
            return;
        setActiveTextureSlow (unit);
    }
    /** The active unit (GL_TEXTURE0 + index). */
    GLenum getActiveTexture() { return GL_TEXTURE0 + (isKnown (activeTextureItem) ? state.activeTextureUnit : queryActiveTextureSlow()); }

    /** The tracker of a texture target (one of the eleven of OpenGL 3.3 and 4.0); an unknown
        target gives the GL_TEXTURE_2D tracker (and asserts in debug builds). */
    GLTextureBindings& getTextureBindings (GLenum target) noexcept;

    /** Binds a sampler object to a unit (GL_TEXTURE0 + index); skipped when known to be bound. */
    void bindSampler (GLenum unit, GLuint sampler);
    /** The sampler bound to a unit; the active unit is unchanged. */
    GLuint getSamplerBinding (GLenum unit);

    //==============================================================================
    /** @name Buffer bindings (the nine targets; any other target is a plain call) */
    /** Binds a buffer to a target; skipped when known to be bound. */
    void bindBuffer (GLenum target, GLuint buffer)
    {
        const int index = bufferTargetIndex (target);
        if (index >= 0 && isKnown (bufferItem (index)) && state.bufferBindings[(size_t) index] == buffer)
            return;
        bindBufferSlow (target, index, buffer);
    }
    /** The buffer bound for a binding query (GL_ARRAY_BUFFER_BINDING and so on; the copy and
        texture buffer targets are their own queries); 0, without a call, for any other query. */
    GLuint getBufferBinding (GLenum bindingQuery);
    /** Binds 0 to every buffer type's target that has buffer bound (called when it is deleted). */
    void unbindBufferEverywhere (GLuint buffer);

    //==============================================================================
    /** @name Frame buffers, render buffers, vertex arrays, transform feedback, programs */
    /** Binds the draw frame buffer, keeping name (a label for diagnostics) with it. */
    void bindDrawFrameBuffer (GLuint framebuffer, const juce::String& name);
    /** The draw frame buffer. */
    GLuint getDrawFrameBuffer() { return isKnown (drawFramebufferItem) ? state.drawFramebuffer : queryBindingSlow (drawFramebufferItem); }
    /** The name given with the last bindDrawFrameBuffer. */
    const juce::String& getDrawFrameBufferName() const noexcept { return drawFrameBufferName; }
    /** Binds the read frame buffer. */
    void bindReadFrameBuffer (GLuint framebuffer);
    /** The read frame buffer. */
    GLuint getReadFrameBuffer() { return isKnown (readFramebufferItem) ? state.readFramebuffer : queryBindingSlow (readFramebufferItem); }
    /** Deletes frame buffers, first binding 0 where one of them is the cached draw or read one. */
    void deleteFrameBuffers (GLsizei count, const GLuint* framebuffers);

    /** Binds the render buffer. */
    void bindRenderbuffer (GLuint renderbuffer);
    /** The render buffer. */
    GLuint getRenderbuffer() { return isKnown (renderbufferItem) ? state.renderbuffer : queryBindingSlow (renderbufferItem); }

    /** Binds the vertex array. */
    void bindVertexArray (GLuint vertexArray)
    {
        if (isKnown (vertexArrayItem) && state.vertexArray == vertexArray)
            return;
        bindVertexArraySlow (vertexArray);
    }
    /** The vertex array. */
    GLuint getVertexArray() { return isKnown (vertexArrayItem) ? state.vertexArray : queryBindingSlow (vertexArrayItem); }
    /** Enables a vertex attribute array of the bound vertex array. */
    void enableVertexAttribArray (GLuint index);
    /** Disables a vertex attribute array of the bound vertex array. */
    void disableVertexAttribArray (GLuint index);

    /** Binds the transform feedback object. */
    void bindTransformFeedback (GLuint transformFeedback);
    /** The transform feedback object. */
    GLuint getTransformFeedback() { return isKnown (transformFeedbackItem) ? state.transformFeedback : queryBindingSlow (transformFeedbackItem); }

    /** Makes a program current. */
    void useProgram (GLuint program)
    {
        if (isKnown (programItem) && state.program == program)
            return;
        useProgramSlow (program);
    }
    /** The current program. */
    GLuint getCurrentProgram() { return isKnown (programItem) ? state.program : queryBindingSlow (programItem); }

    //==============================================================================
    /** @name Capabilities (glEnable / glDisable) */
    /** Enables a capability; the cached ones (blending, depth test, face culling, line smoothing,
        scissor test, primitive restart, rasterizer discard, seamless cube maps, synchronous debug
        output) skip a call that changes nothing, any other is a plain call. */
    void enable (GLenum capability) { setEnabled (capability, true); }
    /** Disables a capability (see enable). */
    void disable (GLenum capability) { setEnabled (capability, false); }
    /** Enables or disables a capability (see enable). */
    void setEnabled (GLenum capability, bool enabled)
    {
        const int item = capabilityItem (capability);
        if (item >= 0 && isKnown (item) && isFlagSet (item) == enabled)
            return;
        setEnabledSlow (capability, item, enabled);
    }
    /** Whether a capability is enabled (cached for the capabilities of enable). */
    bool isEnabled (GLenum capability);
    /** Whether rasterization happens: GL_RASTERIZER_DISCARD is disabled. */
    bool isRasterizationEnabled() { return ! isEnabled (GL_RASTERIZER_DISCARD); }

    //==============================================================================
    /** @name Blending, colour and depth */
    void setBlendEquation (GLenum mode) { setBlendEquationSeparate (mode, mode); }
    void setBlendEquationSeparate (GLenum colorMode, GLenum alphaMode);
    GLenum getBlendEquationColor();
    GLenum getBlendEquationAlpha();
    void setBlendFunc (GLenum source, GLenum destination) { setBlendFuncSeparate (source, destination, source, destination); }
    void setBlendFuncSeparate (GLenum sourceColor, GLenum destinationColor, GLenum sourceAlpha, GLenum destinationAlpha);
    /** The factors: source colour, destination colour, source alpha, destination alpha. */
    std::array<GLenum, 4> getBlendFunc();
    void setBlendColor (float red, float green, float blue, float alpha);
    std::array<float, 4> getBlendColor();
    void setClearColor (float red, float green, float blue, float alpha)
    {
        if (isKnown (clearColorItem) && state.clearColor == std::array<float, 4> { red, green, blue, alpha })
            return;
        setClearColorSlow (red, green, blue, alpha);
    }
    std::array<float, 4> getClearColor();
    void setColorMask (bool red, bool green, bool blue, bool alpha);
    std::array<bool, 4> getColorMask();
    void setDepthFunc (GLenum function);
    GLenum getDepthFunc();
    void setDepthMask (bool write);
    bool getDepthMask();

    //==============================================================================
    /** @name Rasterization */
    void setCullFace (GLenum face);
    GLenum getCullFace();
    void setFrontFace (GLenum winding);
    GLenum getFrontFace();
    /** Sets the scissor box (x, y, width, height). */
    void setScissor (GLint x, GLint y, GLsizei width, GLsizei height);
    std::array<GLint, 4> getScissor();
    /** Sets the viewport (x, y, width, height). */
    void setViewport (GLint x, GLint y, GLsizei width, GLsizei height)
    {
        if (isKnown (viewportItem) && state.viewport == std::array<GLint, 4> { x, y, width, height })
            return;
        setViewportSlow (x, y, width, height);
    }
    std::array<GLint, 4> getViewport();
    void setPrimitiveRestartIndex (GLuint index);
    GLuint getPrimitiveRestartIndex();
    /** Before an indexed draw: turns primitive restart off while it is on at index 0xFFFFFFFF and
        the draw's indices are known not to hold that index, and on again at the next draw whose
        indices may hold it. The pictures are those of restart left on; llvmpipe compares every
        index of every instance with the restart index while it is on. */
    void choosePrimitiveRestart (bool indicesMayRestart);
    void setPointSize (float size);
    float getPointSize();
    /** Sets a hint (GL_FRAGMENT_SHADER_DERIVATIVE_HINT, GL_LINE_SMOOTH_HINT,
        GL_POLYGON_SMOOTH_HINT or GL_TEXTURE_COMPRESSION_HINT; any other is a plain call). */
    void setHint (GLenum target, GLenum mode);
    GLenum getHint (GLenum target);

    //==============================================================================
    /** @name Pixel storage (pack: reading from OpenGL; unpack: feeding OpenGL) */
    /** Sets a pixel-store parameter (swap bytes as 0 or 1). */
    void setPixelStore (bool pack, GLPixelStore parameter, GLint value)
    {
        const int item = pixelStoreItem (pack, parameter);
        if (parameter == GLPixelStore::swapBytes)
            value = value != 0 ? 1 : 0;
        if (isKnown (item) && state.pixelStore[(size_t) (item - firstPixelStoreItem)] == value)
            return;
        setPixelStoreSlow (pack, parameter, value);
    }
    GLint getPixelStore (bool pack, GLPixelStore parameter);

    //==============================================================================
    /** @name Swap interval (of a window's context) */
    /** The swap interval: 1 without swap control. */
    int getSwapInterval();
    /** Sets the swap interval: false without swap control, or when refused (the interval is then
        unknown, so the next getSwapInterval asks again). */
    bool setSwapInterval (int interval);

    //==============================================================================
    /** @name Errors and storage */
    /** Reads OpenGL errors until code comes (true) or the queue is empty (false); the codes read
        on the way are dropped. */
    bool hasError (GLenum code);
    /** Empties the error queue. */
    void clearErrors() { hasError (GL_NO_ERROR); }
    /** Allocates the bound render buffer's storage; false exactly when OpenGL ran out of memory. */
    bool renderbufferStorage (GLenum target, GLenum internalFormat, GLsizei width, GLsizei height);
    /** The multisampled form of renderbufferStorage. */
    bool renderbufferStorageMultisample (GLenum target, GLsizei samples, GLenum internalFormat, GLsizei width, GLsizei height);

    //==============================================================================
    /** @name Call-throughs with fixed arguments */
    /** glDrawElements, or glDrawElementsBaseVertex when baseVertex is not 0. */
    void drawElements (GLenum mode, GLsizei count, GLenum type, const void* indices, GLint baseVertex);
    /** glDrawElementsInstanced, or its base-vertex form when baseVertex is not 0. */
    void drawElementsInstanced (GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances, GLint baseVertex);
    /** A fence after the commands issued so far (GL_SYNC_GPU_COMMANDS_COMPLETE, flags 0). */
    GLsync fenceSync();
    /** Makes the server wait for a fence (flags 0, GL_TIMEOUT_IGNORED). */
    void waitSync (GLsync sync);
    /** Attaches a render buffer (of target GL_RENDERBUFFER). */
    void framebufferRenderbuffer (GLenum target, GLenum attachment, GLuint renderbuffer);
    /** Completeness is not asked of the driver: always true. */
    bool checkFrameBufferStatus (GLenum target) const noexcept;

private:
    friend class GLTextureBindings;

    // Validity bits of the cached state, one per item.
    enum : int
    {
        activeTextureItem,
        drawFramebufferItem,
        readFramebufferItem,
        renderbufferItem,
        vertexArrayItem,
        transformFeedbackItem,
        programItem,
        blendItem,
        depthTestItem,
        cullFaceItem,
        lineSmoothItem,
        scissorTestItem,
        primitiveRestartItem,
        rasterizerDiscardItem,
        seamlessCubeMapItem,
        debugOutputSynchronousItem,
        blendEquationItem,
        blendFuncItem,
        blendColorItem,
        clearColorItem,
        colorMaskItem,
        depthFuncItem,
        depthMaskItem,
        cullFaceModeItem,
        frontFaceItem,
        scissorBoxItem,
        viewportItem,
        primitiveRestartIndexItem,
        pointSizeItem,
        firstHintItem,
        firstPixelStoreItem = firstHintItem + 4,
        firstBufferItem = firstPixelStoreItem + 14,
        swapIntervalItem = firstBufferItem + 9,
        numStateItems
    };
    static_assert (numStateItems <= 64);

    // Capability answers, each with its validity bit.
    enum : int
    {
        driverStringsItem,
        textureUnitCountItem,
        limitsItem,
        versionAndExtensionsItem,
        vendorItem
    };

    // Every cached value, at OpenGL's defaults; a value counts only while its bit is set.
    struct CachedState
    {
        std::uint64_t known = 0;
        GLuint activeTextureUnit = 0;
        GLuint drawFramebuffer = 0, readFramebuffer = 0, renderbuffer = 0, vertexArray = 0, transformFeedback = 0, program = 0;
        std::uint32_t enabledFlags = 0; // one bit per capability item
        GLenum blendEquationColor = GL_FUNC_ADD, blendEquationAlpha = GL_FUNC_ADD;
        std::array<GLenum, 4> blendFunc { GL_ONE, GL_ZERO, GL_ONE, GL_ZERO };
        std::array<float, 4> blendColor {}, clearColor {};
        std::array<bool, 4> colorMask { true, true, true, true };
        GLenum depthFunc = GL_LESS;
        bool depthMask = true;
        GLenum cullFaceMode = GL_BACK, frontFace = GL_CCW;
        std::array<GLint, 4> scissorBox {}, viewport {};
        GLuint primitiveRestartIndex = 0;
        /** Whether choosePrimitiveRestart turned restart off; a raw call does not end it. */
        bool primitiveRestartSuspended = false;
        float pointSize = 1.0f;
        std::array<GLenum, 4> hints { GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE };
        std::array<GLint, 14> pixelStore { 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 4 };
        std::array<GLuint, 9> bufferBindings {};
        int swapInterval = 1;
    };

    struct Capabilities
    {
        std::uint32_t known = 0;
        const char* vendor = "";
        const char* renderer = "";
        const char* version = "";
        const char* shadingLanguageVersion = "";
        int textureUnitCount = 0;
        float maxAnisotropy = 1.0f;
        int maxTextureSize = 0, maxCubeMapSize = 0, maxVertexAttributes = 0, maxRenderbufferSize = 0, maxSamples = 0, maxColorAttachments = 0;
        int maxTransformFeedbackInterleavedComponents = 0, maxTransformFeedbackSeparateAttributes = 0, maxTransformFeedbackSeparateComponents = 0;
        int maxTextureBufferSize = 0, maxDrawBuffers = 0, maxVaryingVectors = 0;
        std::array<float, 2> pointSizeRange {};
        std::uint32_t features = 0; // one bit per version or extension answer
        bool amd = false, intel = false, nvidia = false;
    };

    bool isKnown (int item) const noexcept { return (state.known & (std::uint64_t { 1 } << item)) != 0; }
    void setKnown (int item) noexcept { state.known |= std::uint64_t { 1 } << item; }
    void setUnknown (int item) noexcept { state.known &= ~(std::uint64_t { 1 } << item); }
    bool isCapabilityKnown (int item) const noexcept { return (capabilities.known & (1u << item)) != 0; }
    bool isFlagSet (int item) const noexcept { return (state.enabledFlags & (1u << item)) != 0; }
    static int capabilityItem (GLenum capability) noexcept;
    static int bufferTargetIndex (GLenum target) noexcept;
    static int bufferItem (int index) noexcept { return firstBufferItem + index; }
    static int pixelStoreItem (bool pack, GLPixelStore parameter) noexcept { return firstPixelStoreItem + (pack ? 0 : 7) + (int) parameter; }

    void setActiveTextureSlow (GLenum unit);
    GLuint queryActiveTextureSlow();
    void bindBufferSlow (GLenum target, int index, GLuint buffer);
    void bindVertexArraySlow (GLuint vertexArray);
    void useProgramSlow (GLuint program);
    GLuint queryBindingSlow (int item);
    void setEnabledSlow (GLenum capability, int item, bool enabled);
    void setClearColorSlow (float red, float green, float blue, float alpha);
    void setViewportSlow (GLint x, GLint y, GLsizei width, GLsizei height);
    void setPixelStoreSlow (bool pack, GLPixelStore parameter, GLint value);
    int queryTextureUnitCountSlow();
    void queryDriverStrings();
    void queryLimits();
    void queryVersionAndExtensions();
    bool hasFeature (int feature);
    GLint getIntegerOnce (GLenum query);

    CachedState state;
    Capabilities capabilities;
    std::array<GLTextureBindings, 11> textureBindings;
    std::vector<GLuint> samplerNames;
    std::vector<bool> samplerKnown;
    juce::String drawFrameBufferName;
    GLWindowSystem* windowSystem = nullptr;
};

} // namespace graphics
