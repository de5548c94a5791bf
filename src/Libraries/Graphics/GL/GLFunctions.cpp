// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/GL/GLFunctions.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

// Debug builds report OpenGL errors right after the cached calls that raised them.
#if JUCE_DEBUG
#define VIMOR_CHECK_GL_ERROR(functions, operation)                                \
    if (const GLenum glError = (functions).gl.getError(); glError != GL_NO_ERROR) \
        DBG ("OpenGL error 0x" << juce::String::toHexString ((int) glError) << " after " << operation);
#else
// Without JUCE_DEBUG the check vanishes and glGetError is not called, which spares a possible wait
// for the driver. In a debug build it reads one error flag and thereby clears it, so a later
// hasError no longer sees that error. There it expands to an if without an else, so use it as a
// statement of its own, not as the body of another if.
#define VIMOR_CHECK_GL_ERROR(functions, operation)
#endif

namespace graphics
{
namespace
{
// One bit per feature, gathered in capabilities.features and tested by hasFeature. The values must
// stay distinct powers of two, since they are combined with | and cleared with ~.
enum Feature : std::uint32_t
{
    // The three version bits add up: version 4.2 sets openGL33 and openGL42, which makes 1 + 2 =
    // 3, and 4.4 sets all three. Each one thus means "this version or later".
    openGL33 = 1u << 0,
    openGL42 = 1u << 1,
    openGL44 = 1u << 2,
    // From here on the bits come from the extension names in extensionFeatures, not from the
    // version number.
    debugOutputExtension = 1u << 3,
    textureBufferRGB32 = 1u << 4,
    programBinaries = 1u << 5,
    transformFeedback2 = 1u << 6,
    transformFeedbackInstanced = 1u << 7,
    s3tcCompression = 1u << 8,
    anisotropicFiltering = 1u << 9,
    nvidiaMemoryInfo = 1u << 10,
    atiMemoryInfo = 1u << 11
};

// Pairs an extension name with the bit it sets. Names are compared whole and with case. The size
// is written out and must equal the number of rows: with fewer rows, the rest would hold null
// names, which strcmp must not be given.
constexpr std::array<std::pair<const char*, std::uint32_t>, 9> extensionFeatures { {
    { "GL_ARB_debug_output", debugOutputExtension },
    { "GL_ARB_texture_buffer_object_rgb32", textureBufferRGB32 },
    { "GL_ARB_get_program_binary", programBinaries },
    { "GL_ARB_transform_feedback2", transformFeedback2 },
    { "GL_ARB_transform_feedback_instanced", transformFeedbackInstanced },
    { "GL_EXT_texture_compression_s3tc", s3tcCompression },
    { "GL_EXT_texture_filter_anisotropic", anisotropicFiltering },
    { "GL_NVX_gpu_memory_info", nvidiaMemoryInfo },
    { "GL_ATI_meminfo", atiMemoryInfo },
} };

// This array and bufferBindingQueries run in parallel, and the shared position is also the index
// into state.bufferBindings and the argument of bufferItem. GL_UNIFORM_BUFFER at 5, for instance,
// is answered by GL_UNIFORM_BUFFER_BINDING at 5. Insert or move entries in both arrays together,
// or one target's binding is recorded as another's.
constexpr std::array<GLenum, 9> bufferTargets { GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER, GL_PIXEL_PACK_BUFFER, GL_PIXEL_UNPACK_BUFFER, GL_TRANSFORM_FEEDBACK_BUFFER,
                                                GL_UNIFORM_BUFFER, GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, GL_TEXTURE_BUFFER };
// The last three targets are queried with their own enum.
constexpr std::array<GLenum, 9> bufferBindingQueries { GL_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER_BINDING, GL_PIXEL_PACK_BUFFER_BINDING,
                                                       GL_PIXEL_UNPACK_BUFFER_BINDING, GL_TRANSFORM_FEEDBACK_BUFFER_BINDING, GL_UNIFORM_BUFFER_BINDING,
                                                       GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, GL_TEXTURE_BUFFER };
// The targets of the seven buffer types.
constexpr std::array<GLenum, 7> bufferTypeTargets { GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER, GL_PIXEL_PACK_BUFFER, GL_PIXEL_UNPACK_BUFFER,
                                                    GL_TRANSFORM_FEEDBACK_BUFFER, GL_UNIFORM_BUFFER, GL_TEXTURE_BUFFER };

/** Sizes the per-unit records to count units. Every texture and sampler bind of a draw comes
    through here: once they are sized, this is two compares (a resize to the same size still costs
    the vector<bool> arithmetic). */
void sizeUnitRecords (std::vector<GLuint>& names, std::vector<bool>& known, GLuint count)
{
    // Growing from 0 to 32 units adds 32 names of 0 with known set to false. The 0 is then a
    // filler and not a claim that nothing is bound: the unit is queried or bound before its name
    // counts. Units that were there before keep their records.
    if (names.size() != count)
        names.resize (count);
    if (known.size() != count)
        known.resize (count);
}

// The position of a target here is its slot in state.hints and its offset from firstHintItem.
constexpr std::array<GLenum, 4> hintTargets { GL_FRAGMENT_SHADER_DERIVATIVE_HINT, GL_LINE_SMOOTH_HINT, GL_POLYGON_SMOOTH_HINT, GL_TEXTURE_COMPRESSION_HINT };

// Indexed by item minus firstPixelStoreItem, so the order has to agree with pixelStoreItem: seven
// pack parameters, then the same seven for unpack in the same order. GL_PACK_ALIGNMENT is slot 6
// and GL_UNPACK_ALIGNMENT slot 13.
constexpr std::array<GLenum, 14> pixelStoreNames { GL_PACK_SWAP_BYTES, GL_PACK_ROW_LENGTH, GL_PACK_IMAGE_HEIGHT, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS,
                                                   GL_PACK_SKIP_IMAGES, GL_PACK_ALIGNMENT, GL_UNPACK_SWAP_BYTES, GL_UNPACK_ROW_LENGTH, GL_UNPACK_IMAGE_HEIGHT,
                                                   GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS, GL_UNPACK_SKIP_IMAGES, GL_UNPACK_ALIGNMENT };

// Gives the slot of a hint target, or -1 for one that is not tracked. Callers have to test for -1
// before they use it as an index; they then pass the hint through without a record.
int hintIndex (GLenum target) noexcept
{
    for (size_t i = 0; i < hintTargets.size(); ++i)
        if (hintTargets[i] == target)
            return (int) i;
    return -1;
}

// Tries the word at each start position of the text, comparing lower-case forms. "llvmpipe" is
// found in a longer renderer name wherever it stands. An empty text never matches, because the
// outer loop does not run.
bool containsIgnoringCase (const char* text, const char* word) noexcept
{
    // Lets the vendor tests be called with a null string, which then belongs to no vendor.
    if (text == nullptr)
        return false;
    const size_t length = std::strlen (word);
    for (const char* p = text; *p != 0; ++p)
    {
        size_t i = 0;
        // The test for the terminating zero keeps the comparison inside the text: with "AM" left
        // and the word "amd", i stops at 2, short of the length 3. The casts to unsigned char are
        // required because tolower is undefined for negative values, which a plain char above 127
        // can be.
        while (i < length && p[i] != 0 && std::tolower ((unsigned char) p[i]) == std::tolower ((unsigned char) word[i]))
            ++i;
        if (i == length)
            return true;
    }
    return false;
}

// glGetString answers null on an error. An empty string in its place lets strcmp and strtol run
// without a test at each use. The text is not copied: the pointer remains the driver's.
const char* textOf (const GLubyte* text) noexcept
{
    return text != nullptr ? reinterpret_cast<const char*> (text) : "";
}
} // namespace

//==============================================================================
const std::vector<const char*>& GLDriverWorkarounds::getNames()
{
    // The order is a contract with the flags arrays in isEnabled and setEnabled, which are indexed
    // by the position of the name found here. A name added without a flag in both arrays would
    // make them read past their end.
    static const std::vector<const char*> names { "amdCountsFragmentTextureUnits", "copyBufferBindingsNeedOpenGL42", "textureBufferBindingNeedsOpenGL44",
                                                  "llvmpipeAnisotropicFilteringBlurs" };
    return names;
}

// Finds the flag by its exact name. An unknown name answers false, the same as a workaround that
// is switched off, and a null name is not allowed because strcmp reads it.
bool GLDriverWorkarounds::isEnabled (const char* name) const noexcept
{
    const auto& names = getNames();
    const bool* flags[] = { &amdCountsFragmentTextureUnits, &copyBufferBindingsNeedOpenGL42, &textureBufferBindingNeedsOpenGL44, &llvmpipeAnisotropicFilteringBlurs };
    for (size_t i = 0; i < names.size(); ++i)
        if (std::strcmp (names[i], name) == 0)
            return *flags[i];
    return false;
}

// Returns false and changes nothing for an unknown name. Answers that were already cached under
// the old setting, such as the texture unit count or the greatest anisotropy, stay until
// forgetCapabilities; flags read on each call, as in hasAnisotropicFiltering, take effect at once.
bool GLDriverWorkarounds::setEnabled (const char* name, bool enabled) noexcept
{
    const auto& names = getNames();
    bool* flags[] = { &amdCountsFragmentTextureUnits, &copyBufferBindingsNeedOpenGL42, &textureBufferBindingNeedsOpenGL44, &llvmpipeAnisotropicFilteringBlurs };
    for (size_t i = 0; i < names.size(); ++i)
        if (std::strcmp (names[i], name) == 0)
        {
            *flags[i] = enabled;
            return true;
        }
    return false;
}

//==============================================================================
void GLTextureBindings::invalidate() noexcept
{
    // The vectors keep their size and the old names; without the known mark a name is not used, so
    // the next bind reaches the driver and the next getBinding asks it. Nothing is allocated,
    // which fits the noexcept.
    std::fill (known.begin(), known.end(), false);
}

// A texture binding query answers for the active unit, so the unit in question is made active for
// the query and the former one restored afterwards. When it is active already, both switches are
// skipped. The records are not touched here: callers decide whether the answer may be stored.
GLuint GLTextureBindings::queryOnUnit (GLuint index)
{
    const GLenum unit = GL_TEXTURE0 + index;
    const GLenum previous = functions.getActiveTexture();
    if (previous != unit)
        functions.setActiveTexture (unit);
    // Stays 0, meaning no texture, if the driver reports an error and writes nothing.
    GLint name = 0;
    functions.gl.getIntegerv (bindingQuery, &name);
    if (previous != unit)
        functions.setActiveTexture (previous);
    return (GLuint) name;
}

// Binds on the active unit and skips the driver call if the record shows the texture there
// already. A unit beyond the counted ones has no record, so its binds always go to the driver.
void GLTextureBindings::bind (GLuint texture)
{
    const GLuint index = functions.getActiveTexture() - GL_TEXTURE0;
    const auto count = (GLuint) functions.getTextureUnitCount();
    if (index < count)
    {
        // Must come before the records are indexed: the vectors may still be empty at the first
        // bind.
        sizeUnitRecords (names, known, count);
        if (known[index] && names[index] == texture)
            return;
    }
    functions.gl.bindTexture (target, texture);
    VIMOR_CHECK_GL_ERROR (functions, "glBindTexture");
    if (index < count)
    {
        names[index] = texture;
        known[index] = true;
    }
}

// Takes the unit as an enum, GL_TEXTURE0 + n, and asks the driver at most once per unit until the
// record is invalidated.
GLuint GLTextureBindings::getBinding (GLenum unit)
{
    const GLuint index = unit - GL_TEXTURE0;
    const auto count = (GLuint) functions.getTextureUnitCount();
    // Units without a record are queried each time. A value below GL_TEXTURE0 wraps around to a
    // huge unsigned index and also ends up here, not at a negative position of the vectors.
    if (index >= count)
        return queryOnUnit (index);
    sizeUnitRecords (names, known, count);
    if (! known[index])
    {
        names[index] = queryOnUnit (index);
        known[index] = true;
    }
    return names[index];
}

GLuint GLTextureBindings::getBinding()
{
    return getBinding (functions.getActiveTexture());
}

// Clears a texture from each unit of this target that holds it. Without this, a name that OpenGL
// hands out again after a deletion could match the old record, and bind would skip a call that is
// needed. Other targets have their own tracker and are not looked at.
void GLTextureBindings::unbindEverywhere (GLuint texture)
{
    const GLenum remembered = functions.getActiveTexture();
    const auto count = (GLuint) functions.getTextureUnitCount();
    for (GLuint i = 0; i < count; ++i)
    {
        // With texture 7 on units 0 and 3, the loop switches to those two and leaves the others
        // alone. Units whose binding is not yet known cost a query here.
        if (getBinding (GL_TEXTURE0 + i) != texture)
            continue;
        // bind works on the active unit, so the switch has to come first.
        functions.setActiveTexture (GL_TEXTURE0 + i);
        bind (0);
    }
    // Callers find the same active unit as before, whichever units were cleared.
    functions.setActiveTexture (remembered);
}

//==============================================================================
GLFunctions::GLFunctions()
    : textureBindings { {
          GLTextureBindings (*this, GL_TEXTURE_1D, GL_TEXTURE_BINDING_1D),
          GLTextureBindings (*this, GL_TEXTURE_1D_ARRAY, GL_TEXTURE_BINDING_1D_ARRAY),
          GLTextureBindings (*this, GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D),
          GLTextureBindings (*this, GL_TEXTURE_RECTANGLE, GL_TEXTURE_BINDING_RECTANGLE),
          GLTextureBindings (*this, GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BINDING_2D_ARRAY),
          GLTextureBindings (*this, GL_TEXTURE_2D_MULTISAMPLE, GL_TEXTURE_BINDING_2D_MULTISAMPLE),
          GLTextureBindings (*this, GL_TEXTURE_2D_MULTISAMPLE_ARRAY, GL_TEXTURE_BINDING_2D_MULTISAMPLE_ARRAY),
          GLTextureBindings (*this, GL_TEXTURE_3D, GL_TEXTURE_BINDING_3D),
          GLTextureBindings (*this, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_BINDING_CUBE_MAP),
          GLTextureBindings (*this, GL_TEXTURE_CUBE_MAP_ARRAY, GL_TEXTURE_BINDING_CUBE_MAP_ARRAY),
          GLTextureBindings (*this, GL_TEXTURE_BUFFER, GL_TEXTURE_BINDING_BUFFER),
      } }
{
    // Starts with nothing known, so each first question goes to the driver. No OpenGL call is made
    // here, and the object can be built before a context is current. It runs in the body because
    // it walks textureBindings, which the initialiser list has to have built first.
    forgetCapabilities();
}

GLFunctions::~GLFunctions() = default;

// Forgets the recorded OpenGL state, as needed after code that does not go through this object has
// changed it. What the driver is and can do is kept; forgetCapabilities drops that too.
void GLFunctions::invalidate() noexcept
{
    // One mask covers the items in state. Their values stay in memory, but setters and getters
    // test the known bit before they compare or return them.
    state.known = 0;
    for (auto& tracker : textureBindings)
        tracker.invalidate();
    // The sampler records live outside state and need their own reset, as do the trackers above.
    std::fill (samplerKnown.begin(), samplerKnown.end(), false);
}

// Makes the object ask anew about the driver, its version and its limits. The state goes with it,
// because the per-unit records depend on the texture unit count. A choice made with
// disableTransformFeedbackObjects is lost as well, since the features are read again.
void GLFunctions::forgetCapabilities() noexcept
{
    capabilities.known = 0;
    invalidate();
}

//==============================================================================
void GLFunctions::queryDriverStrings()
{
    capabilities.vendor = textOf (gl.getString (GL_VENDOR));
    capabilities.renderer = textOf (gl.getString (GL_RENDERER));
    capabilities.version = textOf (gl.getString (GL_VERSION));
    capabilities.shadingLanguageVersion = textOf (gl.getString (GL_SHADING_LANGUAGE_VERSION));
    // The vendor flags are derived from the string just read, so one query settles both questions.
    capabilities.amd = isAmdVendor (capabilities.vendor);
    capabilities.intel = isIntelVendor (capabilities.vendor);
    capabilities.nvidia = isNvidiaVendor (capabilities.vendor);
    // Both bits are set together: after getVendor, isAmd finds its answer ready, and the other way
    // round.
    capabilities.known |= (1u << driverStringsItem) | (1u << vendorItem);
}

// The first of the four string getters to be called fills all four strings and the vendor flags;
// the others then read the stored pointers. The result is empty, not null, when the driver has no
// answer.
const char* GLFunctions::getVendor()
{
    if (! isCapabilityKnown (driverStringsItem))
        queryDriverStrings();
    return capabilities.vendor;
}

const char* GLFunctions::getRenderer()
{
    if (! isCapabilityKnown (driverStringsItem))
        queryDriverStrings();
    return capabilities.renderer;
}

const char* GLFunctions::getVersion()
{
    if (! isCapabilityKnown (driverStringsItem))
        queryDriverStrings();
    return capabilities.version;
}

const char* GLFunctions::getShadingLanguageVersion()
{
    if (! isCapabilityKnown (driverStringsItem))
        queryDriverStrings();
    return capabilities.shadingLanguageVersion;
}

// Asks the driver on each call; keeping the answer is up to the caller. It has room for one
// integer, so a query that writes several, such as GL_VIEWPORT with its four, must use
// gl.getIntegerv with an array. The answer is 0 if the driver writes nothing.
GLint GLFunctions::getIntegerOnce (GLenum query)
{
    GLint value = 0;
    gl.getIntegerv (query, &value);
    return value;
}

// The count decides which units get a record, in the texture trackers as well as for the samplers.
// With the workaround on and an AMD vendor it is the fragment stage's count, otherwise the count
// of all stages together.
int GLFunctions::queryTextureUnitCountSlow()
{
    const bool fragmentUnitsOnly = workarounds.amdCountsFragmentTextureUnits && isAmd();
    // A negative answer is raised to 0, because callers convert the count to unsigned: -1 would
    // become 4294967295 and let any index pass the range tests. With 0, no unit is cached and each
    // call goes to the driver.
    capabilities.textureUnitCount = std::max (0, getIntegerOnce (fragmentUnitsOnly ? GL_MAX_TEXTURE_IMAGE_UNITS : GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS));
    capabilities.known |= 1u << textureUnitCountItem;
    return capabilities.textureUnitCount;
}

void GLFunctions::queryLimits()
{
    auto& c = capabilities;
    // 1 stands for no anisotropy and remains when filtering is not available. The query below is
    // valid only with the extension; without it the driver would raise GL_INVALID_ENUM.
    c.maxAnisotropy = 1.0f;
    if (hasAnisotropicFiltering())
        gl.getFloatv (GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &c.maxAnisotropy);
    c.maxTextureSize = getIntegerOnce (GL_MAX_TEXTURE_SIZE);
    c.maxCubeMapSize = getIntegerOnce (GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    c.maxVertexAttributes = getIntegerOnce (GL_MAX_VERTEX_ATTRIBS);
    c.maxRenderbufferSize = getIntegerOnce (GL_MAX_RENDERBUFFER_SIZE);
    c.maxSamples = getIntegerOnce (GL_MAX_SAMPLES);
    c.maxColorAttachments = getIntegerOnce (GL_MAX_COLOR_ATTACHMENTS);
    c.maxTransformFeedbackInterleavedComponents = getIntegerOnce (GL_MAX_TRANSFORM_FEEDBACK_INTERLEAVED_COMPONENTS);
    c.maxTransformFeedbackSeparateAttributes = getIntegerOnce (GL_MAX_TRANSFORM_FEEDBACK_SEPARATE_ATTRIBS);
    c.maxTransformFeedbackSeparateComponents = getIntegerOnce (GL_MAX_TRANSFORM_FEEDBACK_SEPARATE_COMPONENTS);
    c.maxTextureBufferSize = getIntegerOnce (GL_MAX_TEXTURE_BUFFER_SIZE);
    c.maxDrawBuffers = getIntegerOnce (GL_MAX_DRAW_BUFFERS);
    // The limits count components, four to a vector. A varying has to fit the output of the vertex
    // stage and the input of the fragment stage, so the smaller one rules: 64 and 128 components
    // give 64 / 4 = 16 vectors.
    c.maxVaryingVectors = std::min (getIntegerOnce (GL_MAX_VERTEX_OUTPUT_COMPONENTS), getIntegerOnce (GL_MAX_FRAGMENT_INPUT_COMPONENTS)) / 4;
    // Cleared first, so a query that writes nothing leaves 0 and 0 and not the range of an earlier
    // context.
    c.pointSizeRange = {};
    gl.getFloatv (GL_POINT_SIZE_RANGE, c.pointSizeRange.data());
    // Added with |= because hasAnisotropicFiltering above may have set further known bits on the
    // way.
    c.known |= 1u << limitsItem;
}

// Writes a getter that reads every limit at the first request, whichever limit it is, and returns
// the stored field from then on. A new limit needs a field, a line in queryLimits and a line
// below.
#define VIMOR_GL_LIMIT_GETTER(Type, function, field) \
    Type GLFunctions::function()                     \
    {                                                \
        if (! isCapabilityKnown (limitsItem))        \
            queryLimits();                           \
        return capabilities.field;                   \
    }
VIMOR_GL_LIMIT_GETTER (float, getMaxAnisotropy, maxAnisotropy)
VIMOR_GL_LIMIT_GETTER (int, getMaxTextureSize, maxTextureSize)
VIMOR_GL_LIMIT_GETTER (int, getMaxCubeMapSize, maxCubeMapSize)
VIMOR_GL_LIMIT_GETTER (int, getMaxVertexAttributes, maxVertexAttributes)
VIMOR_GL_LIMIT_GETTER (int, getMaxRenderbufferSize, maxRenderbufferSize)
VIMOR_GL_LIMIT_GETTER (int, getMaxSamples, maxSamples)
VIMOR_GL_LIMIT_GETTER (int, getMaxColorAttachments, maxColorAttachments)
VIMOR_GL_LIMIT_GETTER (int, getMaxTransformFeedbackInterleavedComponents, maxTransformFeedbackInterleavedComponents)
VIMOR_GL_LIMIT_GETTER (int, getMaxTransformFeedbackSeparateAttributes, maxTransformFeedbackSeparateAttributes)
VIMOR_GL_LIMIT_GETTER (int, getMaxTransformFeedbackSeparateComponents, maxTransformFeedbackSeparateComponents)
VIMOR_GL_LIMIT_GETTER (int, getMaxTextureBufferSize, maxTextureBufferSize)
VIMOR_GL_LIMIT_GETTER (int, getMaxDrawBuffers, maxDrawBuffers)
VIMOR_GL_LIMIT_GETTER (int, getMaxVaryingVectors, maxVaryingVectors)
#undef VIMOR_GL_LIMIT_GETTER

std::array<float, 2> GLFunctions::getPointSizeRange()
{
    // Written out because the comma in std::array<float, 2> would split the type into two macro
    // arguments.
    if (! isCapabilityKnown (limitsItem))
        queryLimits();
    return capabilities.pointSizeRange;
}

// Works out the feature bits in a local variable and stores them at the end. Version bits come
// from the number in the version text, the others from the list of extension names.
void GLFunctions::queryVersionAndExtensions()
{
    std::uint32_t features = 0;
    // "major.minor" leads the version text of desktop OpenGL.
    const char* version = getVersion();
    char* end = nullptr;
    // strtol stops at the first character that is no digit, and end shows where. For "4.6.0" major
    // is 4, end points at the dot, minor is 6 and combined is 46. A text that begins with letters,
    // or an empty one, gives 0, so no version bit is set.
    const long major = std::strtol (version, &end, 10);
    const long minor = end != nullptr && *end == '.' ? std::strtol (end + 1, nullptr, 10) : 0;
    const long combined = major * 10 + minor;
    // Separate tests and not an else chain: 46 passes all three and sets all three bits.
    if (combined >= 33)
        features |= openGL33;
    if (combined >= 42)
        features |= openGL42;
    if (combined >= 44)
        features |= openGL44;

    // Names that are not in the table are ignored. A name listed twice does no harm, as the bit is
    // set only once.
    auto note = [&features] (const char* name) {
        for (const auto& [extension, feature] : extensionFeatures)
            if (std::strcmp (name, extension) == 0)
                features |= feature;
    };
    // Extensions are read one by one through glGetStringi. Where the driver has no such function
    // the loop is left out, and the extension features count as missing.
    if (gl.getStringi != nullptr)
    {
        const GLint count = getIntegerOnce (GL_NUM_EXTENSIONS);
        for (GLint i = 0; i < count; ++i)
            note (textOf (gl.getStringi (GL_EXTENSIONS, (GLuint) i)));
    }
    // A binary format is needed as well as the extension.
    if ((features & programBinaries) != 0 && getIntegerOnce (GL_NUM_PROGRAM_BINARY_FORMATS) <= 0)
        features &= ~(std::uint32_t) programBinaries;
    // Assigned and not merged, so no bit from an earlier context survives.
    capabilities.features = features;
    capabilities.known |= 1u << versionAndExtensionsItem;
}

// Expects a single Feature bit; with several combined, one of them being present would be enough
// for true. The first call reads version and extensions.
bool GLFunctions::hasFeature (int feature)
{
    if (! isCapabilityKnown (versionAndExtensionsItem))
        queryVersionAndExtensions();
    return (capabilities.features & (std::uint32_t) feature) != 0;
}

// True for 3.3 and for later versions, since the higher version tests set the lower bits too. The
// same holds for the next two.
bool GLFunctions::hasOpenGL33() { return hasFeature (openGL33); }
bool GLFunctions::hasOpenGL42() { return hasFeature (openGL42); }
bool GLFunctions::hasOpenGL44() { return hasFeature (openGL44); }
// These answers rest on the extension being listed by name. A high version number alone does not
// make them true.
bool GLFunctions::hasDebugOutput() { return hasFeature (debugOutputExtension); }
bool GLFunctions::hasTextureBufferRGB32() { return hasFeature (textureBufferRGB32); }
bool GLFunctions::hasProgramBinaries() { return hasFeature (programBinaries); }
bool GLFunctions::hasTransformFeedbackObjects() { return hasFeature (transformFeedback2); }

void GLFunctions::disableTransformFeedbackObjects()
{
    // Called for its side effect: it makes sure the features have been read. Otherwise the first
    // later query would overwrite the mask and bring the cleared bit back. The bit stays off until
    // forgetCapabilities.
    hasFeature (transformFeedback2);
    capabilities.features &= ~(std::uint32_t) transformFeedback2;
}

bool GLFunctions::hasInstancedTransformFeedback() { return hasFeature (transformFeedbackInstanced); }
bool GLFunctions::hasS3TCCompression() { return hasFeature (s3tcCompression); }
bool GLFunctions::hasAnisotropicFiltering()
{
    // The extension may be listed and still be refused: with the workaround on, a renderer name
    // containing "llvmpipe" in upper or lower case answers false. queryLimits then leaves the
    // greatest anisotropy at 1.
    return hasFeature (anisotropicFiltering) && ! (workarounds.llvmpipeAnisotropicFilteringBlurs && containsIgnoringCase (getRenderer(), "llvmpipe"));
}
bool GLFunctions::hasNvidiaMemoryInfo() { return hasFeature (nvidiaMemoryInfo); }
bool GLFunctions::hasAtiMemoryInfo() { return hasFeature (atiMemoryInfo); }

// Without a window system object the four answers here are false. getSwapInterval and
// setSwapInterval rely on this: once hasSwapControl is true, they use windowSystem without a null
// test of their own.
bool GLFunctions::hasContextAttributes() { return windowSystem != nullptr && windowSystem->hasContextAttributes(); }
bool GLFunctions::hasSwapControl() { return windowSystem != nullptr && windowSystem->hasSwapControl(); }
bool GLFunctions::hasAdaptiveSwapControl() { return windowSystem != nullptr && windowSystem->hasAdaptiveSwapControl(); }
bool GLFunctions::hasGPUAssociation() { return windowSystem != nullptr && windowSystem->hasGPUAssociation(); }

// Tests the vendor bit, which queryDriverStrings sets along with the strings, so the three vendor
// questions share one query with getVendor.
bool GLFunctions::isAmd()
{
    if (! isCapabilityKnown (vendorItem))
        queryDriverStrings();
    return capabilities.amd;
}

bool GLFunctions::isIntel()
{
    if (! isCapabilityKnown (vendorItem))
        queryDriverStrings();
    return capabilities.intel;
}

bool GLFunctions::isNvidia()
{
    if (! isCapabilityKnown (vendorItem))
        queryDriverStrings();
    return capabilities.nvidia;
}

bool GLFunctions::isAmdVendor (const char* vendor) noexcept
{
    // "ATI" is searched with case because "Corporation" contains "ati": ignoring case, "NVIDIA
    // Corporation" would count as AMD. strstr does not accept null, hence the test, which
    // containsIgnoringCase does for itself.
    return containsIgnoringCase (vendor, "amd") || (vendor != nullptr && std::strstr (vendor, "ATI") != nullptr);
}

bool GLFunctions::isIntelVendor (const char* vendor) noexcept
{
    return containsIgnoringCase (vendor, "intel");
}

bool GLFunctions::isNvidiaVendor (const char* vendor) noexcept
{
    return containsIgnoringCase (vendor, "nvidia");
}

//==============================================================================
void GLFunctions::setActiveTextureSlow (GLenum unit)
{
    const GLuint index = unit - GL_TEXTURE0;
    gl.activeTexture (unit);
    VIMOR_CHECK_GL_ERROR (*this, "glActiveTexture");
    // A unit beyond the cached ones leaves the record unknown rather than wrong.
    if (index < (GLuint) getTextureUnitCount())
    {
        state.activeTextureUnit = index;
        setKnown (activeTextureItem);
    }
    else
    {
        // The old record would still name the unit that was active before. Forgetting it makes the
        // next question go to the driver.
        setUnknown (activeTextureItem);
    }
}

// Returns the index counted from GL_TEXTURE0, not the enum. An index beyond the counted units is
// returned but not stored, so it is asked for again next time.
GLuint GLFunctions::queryActiveTextureSlow()
{
    GLint unit = GL_TEXTURE0; // kept when the query writes nothing
    gl.getIntegerv (GL_ACTIVE_TEXTURE, &unit);
    const GLuint index = (GLuint) unit - GL_TEXTURE0;
    if (index < (GLuint) getTextureUnitCount())
    {
        state.activeTextureUnit = index;
        setKnown (activeTextureItem);
    }
    return index;
}

// Looks through the trackers for the target. The reference points into this object and is valid as
// long as the object lives.
GLTextureBindings& GLFunctions::getTextureBindings (GLenum target) noexcept
{
    for (auto& tracker : textureBindings)
        if (tracker.target == target)
            return tracker;
    jassertfalse; // not a texture target
    // Position 2 is the GL_TEXTURE_2D tracker in the constructor's list. Moving the entries there
    // would change which tracker an unknown target gets in a release build.
    return textureBindings[2];
}

// Follows GLTextureBindings::bind, but glBindSampler names its unit in the call, so the active
// texture unit neither matters nor changes.
void GLFunctions::bindSampler (GLenum unit, GLuint sampler)
{
    const GLuint index = unit - GL_TEXTURE0;
    const auto count = (GLuint) getTextureUnitCount();
    if (index < count)
    {
        sizeUnitRecords (samplerNames, samplerKnown, count);
        if (samplerKnown[index] && samplerNames[index] == sampler)
            return;
    }
    // The driver wants the plain index here, 3 and not GL_TEXTURE0 + 3.
    gl.bindSampler (index, sampler);
    VIMOR_CHECK_GL_ERROR (*this, "glBindSampler");
    if (index < count)
    {
        samplerNames[index] = sampler;
        samplerKnown[index] = true;
    }
}

GLuint GLFunctions::getSamplerBinding (GLenum unit)
{
    const GLuint index = unit - GL_TEXTURE0;
    const auto count = (GLuint) getTextureUnitCount();
    // Unlike the bind, the query answers for the active unit, so it switches there and back. Both
    // the uncached path and the first cached lookup use it.
    auto query = [this, unit] {
        const GLenum previous = getActiveTexture();
        if (previous != unit)
            setActiveTexture (unit);
        const GLint name = getIntegerOnce (GL_SAMPLER_BINDING);
        if (previous != unit)
            setActiveTexture (previous);
        return (GLuint) name;
    };
    // A unit without a record is asked for each time.
    if (index >= count)
        return query();
    sizeUnitRecords (samplerNames, samplerKnown, count);
    if (! samplerKnown[index])
    {
        samplerNames[index] = query();
        samplerKnown[index] = true;
    }
    return samplerNames[index];
}

//==============================================================================
int GLFunctions::bufferTargetIndex (GLenum target) noexcept
{
    for (size_t i = 0; i < bufferTargets.size(); ++i)
        if (bufferTargets[i] == target)
            return (int) i;
    return -1;
}

// The index has to be that of the target, or -1. In the latter case the buffer is bound and
// nothing is recorded.
void GLFunctions::bindBufferSlow (GLenum target, int index, GLuint buffer)
{
    gl.bindBuffer (target, buffer);
    VIMOR_CHECK_GL_ERROR (*this, "glBindBuffer");
    if (index < 0)
        return;
    state.bufferBindings[(size_t) index] = buffer;
    setKnown (bufferItem (index));
}

// Takes the binding query and not the target: GL_ARRAY_BUFFER_BINDING finds its record,
// GL_ARRAY_BUFFER does not. The copy targets and the texture buffer are the exception, as their
// query is the target enum itself.
GLuint GLFunctions::getBufferBinding (GLenum bindingQuery)
{
    int index = -1;
    for (size_t i = 0; i < bufferBindingQueries.size(); ++i)
        if (bufferBindingQueries[i] == bindingQuery)
            index = (int) i;
    // An unknown query answers 0, which reads the same as no buffer bound.
    if (index < 0)
        return 0;
    if (isKnown (bufferItem (index)))
        return state.bufferBindings[(size_t) index];
    GLuint answer = 0;
    // With the workaround on and a version below 4.4, the driver is not asked about the texture
    // buffer target and 0 is assumed. The copy targets get the same treatment below 4.2. The
    // version test comes last, so it runs only for these targets.
    const bool skipTextureBuffer = bindingQuery == GL_TEXTURE_BUFFER && workarounds.textureBufferBindingNeedsOpenGL44 && ! hasOpenGL44();
    const bool skipCopyBuffer = (bindingQuery == GL_COPY_READ_BUFFER || bindingQuery == GL_COPY_WRITE_BUFFER) && workarounds.copyBufferBindingsNeedOpenGL42 && ! hasOpenGL42();
    if (! skipTextureBuffer && ! skipCopyBuffer)
        answer = (GLuint) getIntegerOnce (bindingQuery);
    // An assumed 0 is recorded like a real answer and holds until the next recorded bind or
    // invalidate.
    state.bufferBindings[(size_t) index] = answer;
    setKnown (bufferItem (index));
    return answer;
}

// Replaces the buffer with 0 on each of the seven buffer type targets that holds it, so a name
// OpenGL reuses later does not match an old record. The two copy targets are not visited. The
// index binding checked is that of the vertex array bound now.
void GLFunctions::unbindBufferEverywhere (GLuint buffer)
{
    for (GLenum target : bufferTypeTargets)
    {
        // Cannot be -1, since each entry of bufferTypeTargets also stands in bufferTargets.
        const int index = bufferTargetIndex (target);
        if (getBufferBinding (bufferBindingQueries[(size_t) index]) == buffer)
            bindBuffer (target, 0);
    }
}

//==============================================================================
GLuint GLFunctions::queryBindingSlow (int item)
{
    struct Binding
    {
        int item;
        GLenum query;
        GLuint CachedState::*field;
    };
    static constexpr Binding bindings[] = {
        { drawFramebufferItem, GL_DRAW_FRAMEBUFFER_BINDING, &CachedState::drawFramebuffer },
        { readFramebufferItem, GL_READ_FRAMEBUFFER_BINDING, &CachedState::readFramebuffer },
        { renderbufferItem, GL_RENDERBUFFER_BINDING, &CachedState::renderbuffer },
        { vertexArrayItem, GL_VERTEX_ARRAY_BINDING, &CachedState::vertexArray },
        { transformFeedbackItem, GL_TRANSFORM_FEEDBACK_BINDING, &CachedState::transformFeedback },
        { programItem, GL_CURRENT_PROGRAM, &CachedState::program },
    };
    for (const auto& binding : bindings)
        if (binding.item == item)
        {
            state.*binding.field = (GLuint) getIntegerOnce (binding.query);
            setKnown (item);
            return state.*binding.field;
        }
    // Reached only with an item that has no row. A release build then answers 0 and marks nothing
    // as known.
    jassertfalse;
    return 0;
}

void GLFunctions::bindDrawFrameBuffer (GLuint framebuffer, const juce::String& name)
{
    // Stored before the early return, because the name may change while the framebuffer stays
    // bound.
    drawFrameBufferName = name;
    if (isKnown (drawFramebufferItem) && state.drawFramebuffer == framebuffer)
        return;
    // Binds the draw target alone. GL_FRAMEBUFFER would change the read binding as well and make
    // its record wrong.
    gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, framebuffer);
    VIMOR_CHECK_GL_ERROR (*this, "glBindFramebuffer");
    state.drawFramebuffer = framebuffer;
    setKnown (drawFramebufferItem);
}

void GLFunctions::bindReadFrameBuffer (GLuint framebuffer)
{
    if (isKnown (readFramebufferItem) && state.readFramebuffer == framebuffer)
        return;
    gl.bindFramebuffer (GL_READ_FRAMEBUFFER, framebuffer);
    VIMOR_CHECK_GL_ERROR (*this, "glBindFramebuffer");
    state.readFramebuffer = framebuffer;
    setKnown (readFramebufferItem);
}

// Deleting a bound framebuffer makes OpenGL fall back to 0. Binding 0 first, through the caching
// methods, keeps the records in step; otherwise a new framebuffer given the same name would seem
// to be bound already.
void GLFunctions::deleteFrameBuffers (GLsizei count, const GLuint* framebuffers)
{
    for (GLsizei i = 0; i < count; ++i)
    {
        // An unknown binding needs no care, since it will be asked for before it is used. Draw and
        // read are tested separately, as one framebuffer can be bound to both.
        if (isKnown (drawFramebufferItem) && state.drawFramebuffer == framebuffers[i])
            bindDrawFrameBuffer (0, {});
        if (isKnown (readFramebufferItem) && state.readFramebuffer == framebuffers[i])
            bindReadFrameBuffer (0);
    }
    gl.deleteFramebuffers (count, framebuffers);
}

void GLFunctions::bindRenderbuffer (GLuint renderbuffer)
{
    if (isKnown (renderbufferItem) && state.renderbuffer == renderbuffer)
        return;
    gl.bindRenderbuffer (GL_RENDERBUFFER, renderbuffer);
    VIMOR_CHECK_GL_ERROR (*this, "glBindRenderbuffer");
    state.renderbuffer = renderbuffer;
    setKnown (renderbufferItem);
}

// After this the next question about the index buffer goes to the driver, and a bind to that
// target is not judged by the former vertex array's buffer. The GL_ARRAY_BUFFER binding is not
// part of the vertex array, so its record stays.
void GLFunctions::bindVertexArraySlow (GLuint vertexArray)
{
    gl.bindVertexArray (vertexArray);
    VIMOR_CHECK_GL_ERROR (*this, "glBindVertexArray");
    state.vertexArray = vertexArray;
    setKnown (vertexArrayItem);
    // The element array binding belongs to the vertex array: it changed with it.
    setUnknown (bufferItem (bufferTargetIndex (GL_ELEMENT_ARRAY_BUFFER)));
}

// The enabled flag of an attribute belongs to the bound vertex array and is not recorded here, so
// each call reaches the driver.
void GLFunctions::enableVertexAttribArray (GLuint index)
{
    getVertexArray();
    gl.enableVertexAttribArray (index);
}

void GLFunctions::disableVertexAttribArray (GLuint index)
{
    getVertexArray();
    gl.disableVertexAttribArray (index);
}

// Compares with the record first, like the framebuffer and renderbuffer binds: a repeated bind of
// the same object costs no driver call.
void GLFunctions::bindTransformFeedback (GLuint transformFeedback)
{
    if (isKnown (transformFeedbackItem) && state.transformFeedback == transformFeedback)
        return;
    gl.bindTransformFeedback (GL_TRANSFORM_FEEDBACK, transformFeedback);
    VIMOR_CHECK_GL_ERROR (*this, "glBindTransformFeedback");
    state.transformFeedback = transformFeedback;
    setKnown (transformFeedbackItem);
}

void GLFunctions::useProgramSlow (GLuint program)
{
    gl.useProgram (program);
    VIMOR_CHECK_GL_ERROR (*this, "glUseProgram");
    state.program = program;
    setKnown (programItem);
}

//==============================================================================
int GLFunctions::capabilityItem (GLenum capability) noexcept
{
    switch (capability)
    {
        case GL_BLEND: return blendItem;
        case GL_DEPTH_TEST: return depthTestItem;
        case GL_CULL_FACE: return cullFaceItem;
        case GL_LINE_SMOOTH: return lineSmoothItem;
        case GL_SCISSOR_TEST: return scissorTestItem;
        case GL_PRIMITIVE_RESTART: return primitiveRestartItem;
        case GL_RASTERIZER_DISCARD: return rasterizerDiscardItem;
        case GL_TEXTURE_CUBE_MAP_SEAMLESS: return seamlessCubeMapItem;
        case GL_DEBUG_OUTPUT_SYNCHRONOUS: return debugOutputSynchronousItem;
        // Capabilities without an item still work, but each set and each question goes to the
        // driver.
        default: return -1;
    }
}

// The item must be the one capabilityItem gives for this capability; otherwise another
// capability's flag would be changed.
void GLFunctions::setEnabledSlow (GLenum capability, int item, bool enabled)
{
    if (enabled)
        gl.enable (capability);
    else
        gl.disable (capability);
    VIMOR_CHECK_GL_ERROR (*this, "glEnable or glDisable");
    // Has to come before the shifts, because shifting by a negative count is undefined.
    if (item < 0)
        return;
    // Two bits describe a capability: the one here says on or off, the known bit says whether that
    // may be believed.
    if (enabled)
        state.enabledFlags |= 1u << item;
    else
        state.enabledFlags &= ~(1u << item);
    setKnown (item);
}

bool GLFunctions::isEnabled (GLenum capability)
{
    const int item = capabilityItem (capability);
    if (item < 0)
        return gl.isEnabled (capability) == GL_TRUE;
    // The flag bit is written in both directions, since it may still hold a value from before an
    // invalidate.
    if (! isKnown (item))
    {
        if (gl.isEnabled (capability) == GL_TRUE)
            state.enabledFlags |= 1u << item;
        else
            state.enabledFlags &= ~(1u << item);
        setKnown (item);
    }
    return isFlagSet (item);
}

//==============================================================================
void GLFunctions::setBlendEquationSeparate (GLenum colorMode, GLenum alphaMode)
{
    if (isKnown (blendEquationItem) && state.blendEquationColor == colorMode && state.blendEquationAlpha == alphaMode)
        return;
    // With the same mode for color and alpha, the single call has the same effect as the separate
    // one.
    if (colorMode == alphaMode)
        gl.blendEquation (colorMode);
    else
        gl.blendEquationSeparate (colorMode, alphaMode);
    VIMOR_CHECK_GL_ERROR (*this, "glBlendEquationSeparate");
    state.blendEquationColor = colorMode;
    state.blendEquationAlpha = alphaMode;
    setKnown (blendEquationItem);
}

GLenum GLFunctions::getBlendEquationColor()
{
    // One known bit covers both modes, so both have to be read before it is set, even though only
    // one is returned.
    if (! isKnown (blendEquationItem))
    {
        state.blendEquationColor = (GLenum) getIntegerOnce (GL_BLEND_EQUATION_RGB);
        state.blendEquationAlpha = (GLenum) getIntegerOnce (GL_BLEND_EQUATION_ALPHA);
        setKnown (blendEquationItem);
    }
    return state.blendEquationColor;
}

GLenum GLFunctions::getBlendEquationAlpha()
{
    // Called to make sure both modes are filled in; its own result is not needed.
    getBlendEquationColor();
    return state.blendEquationAlpha;
}

void GLFunctions::setBlendFuncSeparate (GLenum sourceColor, GLenum destinationColor, GLenum sourceAlpha, GLenum destinationAlpha)
{
    // The order is source color, destination color, source alpha, destination alpha. getBlendFunc
    // fills the array in the same order, which the comparison depends on.
    const std::array<GLenum, 4> factors { sourceColor, destinationColor, sourceAlpha, destinationAlpha };
    if (isKnown (blendFuncItem) && state.blendFunc == factors)
        return;
    gl.blendFuncSeparate (sourceColor, destinationColor, sourceAlpha, destinationAlpha);
    VIMOR_CHECK_GL_ERROR (*this, "glBlendFuncSeparate");
    state.blendFunc = factors;
    setKnown (blendFuncItem);
}

std::array<GLenum, 4> GLFunctions::getBlendFunc()
{
    if (! isKnown (blendFuncItem))
    {
        state.blendFunc = { (GLenum) getIntegerOnce (GL_BLEND_SRC_RGB), (GLenum) getIntegerOnce (GL_BLEND_DST_RGB), (GLenum) getIntegerOnce (GL_BLEND_SRC_ALPHA),
                            (GLenum) getIntegerOnce (GL_BLEND_DST_ALPHA) };
        setKnown (blendFuncItem);
    }
    return state.blendFunc;
}

// Components are compared exactly, so the smallest change reaches the driver. A NaN equals
// nothing, not even itself, and would be sent each time.
void GLFunctions::setBlendColor (float red, float green, float blue, float alpha)
{
    const std::array<float, 4> color { red, green, blue, alpha };
    if (isKnown (blendColorItem) && state.blendColor == color)
        return;
    gl.blendColor (red, green, blue, alpha);
    state.blendColor = color;
    setKnown (blendColorItem);
}

std::array<float, 4> GLFunctions::getBlendColor()
{
    if (! isKnown (blendColorItem))
    {
        // The driver writes four floats straight into the record, which has to hold four elements
        // for that.
        gl.getFloatv (GL_BLEND_COLOR, state.blendColor.data());
        setKnown (blendColorItem);
    }
    return state.blendColor;
}

// Sets and records without a comparison.
void GLFunctions::setClearColorSlow (float red, float green, float blue, float alpha)
{
    gl.clearColor (red, green, blue, alpha);
    state.clearColor = { red, green, blue, alpha };
    setKnown (clearColorItem);
}

std::array<float, 4> GLFunctions::getClearColor()
{
    if (! isKnown (clearColorItem))
    {
        gl.getFloatv (GL_COLOR_CLEAR_VALUE, state.clearColor.data());
        setKnown (clearColorItem);
    }
    return state.clearColor;
}

void GLFunctions::setColorMask (bool red, bool green, bool blue, bool alpha)
{
    const std::array<bool, 4> mask { red, green, blue, alpha };
    if (isKnown (colorMaskItem) && state.colorMask == mask)
        return;
    gl.colorMask (red ? GL_TRUE : GL_FALSE, green ? GL_TRUE : GL_FALSE, blue ? GL_TRUE : GL_FALSE, alpha ? GL_TRUE : GL_FALSE);
    state.colorMask = mask;
    setKnown (colorMaskItem);
}

std::array<bool, 4> GLFunctions::getColorMask()
{
    if (! isKnown (colorMaskItem))
    {
        // OpenGL writes four GLboolean values, a type of its own and not bool, so they land here
        // and are converted. They start as GL_TRUE, the OpenGL default, which remains if the query
        // writes nothing.
        GLboolean mask[4] = { GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE };
        gl.getBooleanv (GL_COLOR_WRITEMASK, mask);
        state.colorMask = { mask[0] != GL_FALSE, mask[1] != GL_FALSE, mask[2] != GL_FALSE, mask[3] != GL_FALSE };
        setKnown (colorMaskItem);
    }
    return state.colorMask;
}

void GLFunctions::setDepthFunc (GLenum function)
{
    if (isKnown (depthFuncItem) && state.depthFunc == function)
        return;
    gl.depthFunc (function);
    state.depthFunc = function;
    setKnown (depthFuncItem);
}

GLenum GLFunctions::getDepthFunc()
{
    if (! isKnown (depthFuncItem))
    {
        state.depthFunc = (GLenum) getIntegerOnce (GL_DEPTH_FUNC);
        setKnown (depthFuncItem);
    }
    return state.depthFunc;
}

void GLFunctions::setDepthMask (bool write)
{
    // The record holds a bool, so the comparison does not depend on which GLboolean value the
    // driver uses for true.
    if (isKnown (depthMaskItem) && state.depthMask == write)
        return;
    gl.depthMask (write ? GL_TRUE : GL_FALSE);
    state.depthMask = write;
    setKnown (depthMaskItem);
}

bool GLFunctions::getDepthMask()
{
    if (! isKnown (depthMaskItem))
    {
        // Starts as writing enabled, the OpenGL default, in case the query writes nothing.
        GLboolean value = GL_TRUE;
        gl.getBooleanv (GL_DEPTH_WRITEMASK, &value);
        state.depthMask = value != GL_FALSE;
        setKnown (depthMaskItem);
    }
    return state.depthMask;
}

//==============================================================================
void GLFunctions::setCullFace (GLenum face)
{
    if (isKnown (cullFaceModeItem) && state.cullFaceMode == face)
        return;
    gl.cullFace (face);
    state.cullFaceMode = face;
    setKnown (cullFaceModeItem);
}

GLenum GLFunctions::getCullFace()
{
    if (! isKnown (cullFaceModeItem))
    {
        state.cullFaceMode = (GLenum) getIntegerOnce (GL_CULL_FACE_MODE);
        setKnown (cullFaceModeItem);
    }
    return state.cullFaceMode;
}

void GLFunctions::setFrontFace (GLenum winding)
{
    if (isKnown (frontFaceItem) && state.frontFace == winding)
        return;
    gl.frontFace (winding);
    state.frontFace = winding;
    setKnown (frontFaceItem);
}

GLenum GLFunctions::getFrontFace()
{
    if (! isKnown (frontFaceItem))
    {
        state.frontFace = (GLenum) getIntegerOnce (GL_FRONT_FACE);
        setKnown (frontFaceItem);
    }
    return state.frontFace;
}

void GLFunctions::setScissor (GLint x, GLint y, GLsizei width, GLsizei height)
{
    // The four numbers count as one value: a change in one of them sends the whole box. The
    // scissor test itself is switched separately, as a capability.
    const std::array<GLint, 4> box { x, y, width, height };
    if (isKnown (scissorBoxItem) && state.scissorBox == box)
        return;
    gl.scissor (x, y, width, height);
    state.scissorBox = box;
    setKnown (scissorBoxItem);
}

std::array<GLint, 4> GLFunctions::getScissor()
{
    if (! isKnown (scissorBoxItem))
    {
        // Writes four integers, more than getIntegerOnce has room for, hence the direct call into
        // the record.
        gl.getIntegerv (GL_SCISSOR_BOX, state.scissorBox.data());
        setKnown (scissorBoxItem);
    }
    return state.scissorBox;
}

// Sets and records without comparing. The record holds what was asked for, in the order x, y,
// width, height, which is also how GL_VIEWPORT answers.
void GLFunctions::setViewportSlow (GLint x, GLint y, GLsizei width, GLsizei height)
{
    gl.viewport (x, y, width, height);
    VIMOR_CHECK_GL_ERROR (*this, "glViewport");
    state.viewport = { x, y, width, height };
    setKnown (viewportItem);
}

std::array<GLint, 4> GLFunctions::getViewport()
{
    if (! isKnown (viewportItem))
    {
        gl.getIntegerv (GL_VIEWPORT, state.viewport.data());
        setKnown (viewportItem);
    }
    return state.viewport;
}

void GLFunctions::setPrimitiveRestartIndex (GLuint index)
{
    if (isKnown (primitiveRestartIndexItem) && state.primitiveRestartIndex == index)
        return;
    gl.primitiveRestartIndex (index);
    state.primitiveRestartIndex = index;
    setKnown (primitiveRestartIndexItem);
}

// Switches primitive restart off for draws whose indices cannot contain the restart value, and on
// again for those that may. With restart enabled and the index 0xffffffff, a first call with false
// disables it and sets the flag; a second call with false finds it disabled and does nothing; a
// call with true enables it and clears the flag.
void GLFunctions::choosePrimitiveRestart (bool indicesMayRestart)
{
    // Any other restart index, 0xffff for instance, is left enabled. The driver is asked at most
    // once for each value, as both answers are cached.
    if (! indicesMayRestart && isEnabled (GL_PRIMITIVE_RESTART) && getPrimitiveRestartIndex() == 0xffffffffu)
    {
        disable (GL_PRIMITIVE_RESTART);
        // Remembers that restart was on before, so the branch below brings back only what was
        // switched off here. If restart was off from the start, a call with true leaves it off.
        state.primitiveRestartSuspended = true;
    }
    else if (indicesMayRestart && state.primitiveRestartSuspended)
    {
        enable (GL_PRIMITIVE_RESTART);
        state.primitiveRestartSuspended = false;
    }
}

GLuint GLFunctions::getPrimitiveRestartIndex()
{
    if (! isKnown (primitiveRestartIndexItem))
    {
        state.primitiveRestartIndex = (GLuint) getIntegerOnce (GL_PRIMITIVE_RESTART_INDEX);
        setKnown (primitiveRestartIndexItem);
    }
    return state.primitiveRestartIndex;
}

void GLFunctions::setPointSize (float size)
{
    // An exact comparison; a size that differs in the last bit is sent to the driver.
    if (isKnown (pointSizeItem) && state.pointSize == size)
        return;
    gl.pointSize (size);
    state.pointSize = size;
    setKnown (pointSizeItem);
}

float GLFunctions::getPointSize()
{
    if (! isKnown (pointSizeItem))
    {
        gl.getFloatv (GL_POINT_SIZE, &state.pointSize);
        setKnown (pointSizeItem);
    }
    return state.pointSize;
}

void GLFunctions::setHint (GLenum target, GLenum mode)
{
    const int index = hintIndex (target);
    // The index is tested first, as -1 must reach neither the item arithmetic nor the array.
    if (index >= 0 && isKnown (firstHintItem + index) && state.hints[(size_t) index] == mode)
        return;
    gl.hint (target, mode);
    if (index < 0)
        return;
    state.hints[(size_t) index] = mode;
    setKnown (firstHintItem + index);
}

GLenum GLFunctions::getHint (GLenum target)
{
    const int index = hintIndex (target);
    // The enum of a hint target is also the name of its query, so an untracked target can be asked
    // for directly.
    if (index < 0)
        return (GLenum) getIntegerOnce (target);
    if (! isKnown (firstHintItem + index))
    {
        state.hints[(size_t) index] = (GLenum) getIntegerOnce (target);
        setKnown (firstHintItem + index);
    }
    return state.hints[(size_t) index];
}

//==============================================================================
void GLFunctions::setPixelStoreSlow (bool pack, GLPixelStore parameter, GLint value)
{
    // The item minus firstPixelStoreItem is the slot in both pixelStoreNames and state.pixelStore.
    // Pack and unpack have separate slots, so setting the pack alignment leaves the unpack record
    // alone.
    const int item = pixelStoreItem (pack, parameter);
    gl.pixelStorei (pixelStoreNames[(size_t) (item - firstPixelStoreItem)], value);
    VIMOR_CHECK_GL_ERROR (*this, "glPixelStorei");
    state.pixelStore[(size_t) (item - firstPixelStoreItem)] = value;
    setKnown (item);
}

// Asks the driver the first time and answers from the slot afterwards. A parameter changed behind
// this object's back shows up only after invalidate.
GLint GLFunctions::getPixelStore (bool pack, GLPixelStore parameter)
{
    const int item = pixelStoreItem (pack, parameter);
    const auto slot = (size_t) (item - firstPixelStoreItem);
    if (! isKnown (item))
    {
        state.pixelStore[slot] = getIntegerOnce (pixelStoreNames[slot]);
        setKnown (item);
    }
    return state.pixelStore[slot];
}

//==============================================================================
int GLFunctions::getSwapInterval()
{
    // Without swap control the interval cannot be read, and 1, one swap per vertical refresh, is
    // reported.
    if (! hasSwapControl())
        return 1;
    if (! isKnown (swapIntervalItem))
    {
        state.swapInterval = windowSystem->querySwapInterval();
        setKnown (swapIntervalItem);
    }
    return state.swapInterval;
}

bool GLFunctions::setSwapInterval (int interval)
{
    if (! hasSwapControl())
        return false;
    if (! windowSystem->applySwapInterval (interval))
    {
        // After a refusal it is open which interval is in force, so the next getSwapInterval asks
        // the window system.
        setUnknown (swapIntervalItem);
        return false;
    }
    state.swapInterval = interval;
    setKnown (swapIntervalItem);
    return true;
}

//==============================================================================
bool GLFunctions::hasError (GLenum code)
{
    // A lost context may answer with an error on every call: give up after a while.
    for (int i = 0; i < 64; ++i)
    {
        // Each call returns one recorded error and clears it, and several can be waiting. The loop
        // reads on until it meets the code or GL_NO_ERROR. Errors read before the match are gone;
        // those after it stay for the next reader.
        const GLenum error = gl.getError();
        // Tested before the end of the list, so GL_NO_ERROR as code empties the list and gives
        // true, provided it ends within 64 reads.
        if (error == code)
            return true;
        if (error == GL_NO_ERROR)
            return false;
    }
    return false;
}

bool GLFunctions::renderbufferStorage (GLenum target, GLenum internalFormat, GLsizei width, GLsizei height)
{
    // Old errors are cleared first; an earlier GL_OUT_OF_MEMORY would otherwise be blamed on this
    // allocation.
    clearErrors();
    gl.renderbufferStorage (target, internalFormat, width, height);
    // The result speaks of memory alone: another error, such as one for a bad format, is read and
    // dropped, and the answer is still true.
    return ! hasError (GL_OUT_OF_MEMORY);
}

bool GLFunctions::renderbufferStorageMultisample (GLenum target, GLsizei samples, GLenum internalFormat, GLsizei width, GLsizei height)
{
    // Cleared for the same reason as in renderbufferStorage, and the result has the same meaning.
    clearErrors();
    gl.renderbufferStorageMultisample (target, samples, internalFormat, width, height);
    return ! hasError (GL_OUT_OF_MEMORY);
}

//==============================================================================
void GLFunctions::drawElements (GLenum mode, GLsizei count, GLenum type, const void* indices, GLint baseVertex)
{
    // The base vertex is added to each index after it is read: with 100, index 3 fetches vertex
    // 103. With 0 the plain call does the same and does not need the base vertex entry point.
    if (baseVertex != 0)
        gl.drawElementsBaseVertex (mode, count, type, indices, baseVertex);
    else
        gl.drawElements (mode, count, type, indices);
}

void GLFunctions::drawElementsInstanced (GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances, GLint baseVertex)
{
    // The same choice as in drawElements, with the base vertex shared by all instances.
    if (baseVertex != 0)
        gl.drawElementsInstancedBaseVertex (mode, count, type, indices, instances, baseVertex);
    else
        gl.drawElementsInstanced (mode, count, type, indices, instances);
}

GLsync GLFunctions::fenceSync()
{
    // The condition and the 0 flags are the values OpenGL defines for this call. The sync object
    // exists until it is passed to glDeleteSync, so whoever receives it has to see to that.
    return gl.fenceSync (GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GLFunctions::waitSync (GLsync sync)
{
    // Makes the OpenGL server wait, not the calling thread. Flags of 0 and GL_TIMEOUT_IGNORED are
    // the values OpenGL requires here. If the fence was made in another context, that context has
    // to flush after creating it, or the wait may not end.
    gl.waitSync (sync, 0, GL_TIMEOUT_IGNORED);
}

void GLFunctions::framebufferRenderbuffer (GLenum target, GLenum attachment, GLuint renderbuffer)
{
    // Acts on the framebuffer bound to the target, so bind that one first. A renderbuffer of 0
    // detaches what is attached there.
    gl.framebufferRenderbuffer (target, attachment, GL_RENDERBUFFER, renderbuffer);
}

bool GLFunctions::checkFrameBufferStatus (GLenum) const noexcept
{
    return true;
}

} // namespace graphics
