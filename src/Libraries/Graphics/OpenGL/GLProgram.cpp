// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLProgram.h"
#include "Libraries/Graphics/OpenGL/GLProgramCount.h"

#include "Libraries/Framework/Buffer/Buffer.h"
#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GLBufferManager.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLPixelBuffer.h"
#include "Libraries/Graphics/OpenGL/GLSamplingParameters.h"
#include "Libraries/Graphics/Type/CachedDynamicCast.h"
#include "Libraries/Graphics/OpenGL/GLShader.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/Graphics/Type/Matrix3d.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/Graphics/Type/Vector4d.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace graphics
{
namespace
{
// Builds a GL program, reads back what the linker kept, and sends values to its uniforms. create
// links shaders or loads a saved binary, then readInterface fills the tables of attributes,
// uniforms, texture units and outputs. A table sorted by GL type token gives a uniform its setter,
// and the setter skips the GL call when the value equals the one sent last. Uniform calls act on
// the program in use, so the program must be current before setUniform. release deletes the
// program and empties the tables.
std::atomic<std::uint64_t> numLinkedPrograms { 0 };

/** The one growable buffer that program binaries are read into and fetched into (grown with zero
    bytes, never shrunk). Rendering thread only. */
std::vector<std::uint8_t>& getBinaryScratch (size_t size)
{
    static std::vector<std::uint8_t> scratch;
    // Bytes left by an earlier, larger use stay in place, so callers must go by their own length
    // and not by the vector's size. Growing moves the storage: a data pointer taken before another
    // call may no longer be valid.
    if (scratch.size() < size)
        scratch.resize (size, 0);
    return scratch;
}

// Fetches the driver's text for a link or a binary load; empty when the driver has none. The
// program must still exist, so create calls this before it releases a failed one.
juce::String readDriverLog (GLFunctions& functions, GLuint program)
{
    GLint length = 0;
    functions.gl.getProgramiv (program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0)
        return {};
    // GL_INFO_LOG_LENGTH counts the closing null and written does not: a log of "ok" has length 3
    // and written 2, and just those 2 bytes are converted.
    std::string bytes ((size_t) length, '\0');
    GLsizei written = 0;
    functions.gl.getProgramInfoLog (program, length, &written, bytes.data());
    return juce::String::fromUTF8 (bytes.data(), std::max (0, (int) written));
}

/** A section of the calling thread's execution context for the scope's lifetime. */
struct Section
{
    // The calling thread needs an execution context, as the pointer is dereferenced. The reference
    // is kept so that the section ends on the context it began on, also when create returns early.
    explicit Section (const juce::String& name) : context (*qel::getExecutionContext()) { context.beginSection (name); }
    ~Section() { context.endSection(); }
    qel::ExecutionContext& context;
};

//==============================================================================
// Values sent last, compared before each call.

bool cacheInts (GLUniform& uniform, const GLint* values, int count)
{
    // hasCachedValue makes the first value go out even when it equals the initial content of the
    // cache.
    if (uniform.hasCachedValue && std::memcmp (uniform.cachedValue.data(), values, sizeof (GLint) * (size_t) count) == 0)
        return false;
    std::memcpy (uniform.cachedValue.data(), values, sizeof (GLint) * (size_t) count);
    uniform.hasCachedValue = true;
    return true;
}

// The float counterpart of cacheInts, with the same duty for the caller to send whenever it
// returns true. The count is a template argument so that the comparison loop has a fixed length.
template <int count>
bool cacheFloats (GLUniform& uniform, const float* values)
{
    // 16 floats are the largest value sent, a 4 by 4 matrix.
    static_assert (count > 0 && count <= 16);
    // Compared as floats: equal zeros of either sign count as unchanged, a NaN always as changed.
    // The branch-free form lets the compiler compare four at a time.
    if (uniform.hasCachedValue)
    {
        float cached[count], current[count];
        // Both sides are copied with memcpy because the cache also stores integers: this reads the
        // bytes as floats without an aliasing pointer cast.
        std::memcpy (cached, uniform.cachedValue.data(), sizeof (cached));
        std::memcpy (current, values, sizeof (current));
        int differs = 0;
        for (int i = 0; i < count; ++i)
            differs |= cached[i] != current[i];
        if (differs == 0)
            return false;
    }
    // All components are stored even if just one differs, since the GL call that follows sends the
    // whole vector or matrix.
    std::memcpy (uniform.cachedValue.data(), values, sizeof (float) * (size_t) count);
    uniform.hasCachedValue = true;
    return true;
}

// Points a sampler uniform at its texture unit. A location keeps its unit until the tables are
// rebuilt, so the call is made on first use and skipped from then on.
void sendUnit (GLFunctions& functions, GLUniform& uniform, GLint unit)
{
    if (cacheInts (uniform, &unit, 1))
        functions.gl.uniform1i (uniform.location, unit);
}

// Like every setter, returns false when the value is of a class it can't send and true when the
// uniform holds the value afterwards, whether or not a GL call was needed.
bool setInteger (GLProgram&, GLFunctions& functions, GLUniform& uniform, qel::Object& value)
{
    auto* integer = cachedDynamicCast<qel::Integer> (&value);
    if (integer == nullptr)
        return false;
    const GLint v = integer->getValue();
    if (cacheInts (uniform, &v, 1))
        functions.gl.uniform1i (uniform.location, v);
    return true;
}

bool setBoolean (GLProgram&, GLFunctions& functions, GLUniform& uniform, qel::Object& value)
{
    auto* boolean = cachedDynamicCast<qel::Boolean> (&value);
    if (boolean == nullptr)
        return false;
    // GL has no call for boolean uniforms; they take an integer, where 0 is false and anything
    // else true.
    const GLint v = boolean->getValue() ? 1 : 0;
    if (cacheInts (uniform, &v, 1))
        functions.gl.uniform1i (uniform.location, v);
    return true;
}

bool setReal (GLProgram&, GLFunctions& functions, GLUniform& uniform, qel::Object& value)
{
    auto* real = cachedDynamicCast<qel::Real> (&value);
    if (real == nullptr)
        return false;
    // Narrowed before the comparison, so a change too small for a float to show counts as
    // unchanged and sends nothing.
    const float v = (float) real->getValue();
    if (cacheFloats<1> (uniform, &v))
        functions.gl.uniform1f (uniform.location, v);
    return true;
}

// One body for vec2, vec3 and vec4. count must equal the number of components of Holder's vector,
// as that many floats are read from its address.
template <class Holder, int count>
bool setFloatVector (GLProgram&, GLFunctions& functions, GLUniform& uniform, qel::Object& value)
{
    auto* vector = cachedDynamicCast<Holder> (&value);
    if (vector == nullptr)
        return false;
    // A local copy, because data points into it and must stay valid until the uniform call.
    const auto v = vector->getVector();
    const float* data = glm::value_ptr (v);
    // An unchanged value is a success, not a refusal, hence true.
    if (! cacheFloats<count> (uniform, data))
        return true;
    if constexpr (count == 2)
        functions.gl.uniform2f (uniform.location, data[0], data[1]);
    else if constexpr (count == 3)
        functions.gl.uniform3f (uniform.location, data[0], data[1], data[2]);
    else
        functions.gl.uniform4f (uniform.location, data[0], data[1], data[2], data[3]);
    return true;
}

// The integer version of setFloatVector. The holder's vector must have 32-bit integer components,
// because value_ptr has to give a GLint pointer.
template <class Holder, int count>
bool setIntegerVector (GLProgram&, GLFunctions& functions, GLUniform& uniform, qel::Object& value)
{
    auto* vector = cachedDynamicCast<Holder> (&value);
    if (vector == nullptr)
        return false;
    const auto v = vector->getVector();
    const GLint* data = glm::value_ptr (v);
    if (! cacheInts (uniform, data, count))
        return true;
    if constexpr (count == 2)
        functions.gl.uniform2i (uniform.location, data[0], data[1]);
    else if constexpr (count == 3)
        functions.gl.uniform3i (uniform.location, data[0], data[1], data[2]);
    else
        functions.gl.uniform4i (uniform.location, data[0], data[1], data[2], data[3]);
    return true;
}

// Sends a 3 by 3 or 4 by 4 matrix. count is the edge, so the cache compares count times count
// floats: 9 or 16.
template <class Holder, int count>
bool setMatrix (GLProgram&, GLFunctions& functions, GLUniform& uniform, qel::Object& value)
{
    auto* matrix = cachedDynamicCast<Holder> (&value);
    if (matrix == nullptr)
        return false;
    const float* data;
    // Declared outside the branch because data points into it for the 3 by 3 case and is used
    // after the branch ends.
    glm::mat3 m;
    if constexpr (count == 4)
    {
        // The 4 by 4 holder gives out its floats directly, so no copy is made.
        data = matrix->getMatrixData();
    }
    else
    {
        m = matrix->getMatrix();
        data = glm::value_ptr (m);
    }
    if (! cacheFloats<count * count> (uniform, data))
        return true;
    // GL_TRUE tells GL that the floats come row by row: data[1] is row 0, column 1. Changing it to
    // GL_FALSE would transpose each matrix the shaders see.
    if constexpr (count == 3)
        functions.gl.uniformMatrix3fv (uniform.location, 1, GL_TRUE, data);
    else
        functions.gl.uniformMatrix4fv (uniform.location, 1, GL_TRUE, data);
    return true;
}

/** The texture target of a sampler of exactly one of the six sampler classes; 0 otherwise. */
GLenum getSamplerTarget (const qel::Object& sampler)
{
    // Classes are compared by identity, so a class derived from one of the six gets 0 and
    // setTexture refuses it.
    const auto* cls = sampler.getClass();
    if (cls == nullptr)
        return 0;
    if (cls == qel::classOf<Sampler1d>())
        return GL_TEXTURE_1D;
    if (cls == qel::classOf<Sampler2d>())
        return GL_TEXTURE_2D;
    if (cls == qel::classOf<Sampler3d>())
        return GL_TEXTURE_3D;
    if (cls == qel::classOf<SamplerCube>())
        return GL_TEXTURE_CUBE_MAP;
    if (cls == qel::classOf<Sampler2dArray>())
        return GL_TEXTURE_2D_ARRAY;
    if (cls == qel::classOf<SamplerRectangle>())
        return GL_TEXTURE_RECTANGLE;
    return 0;
}

// Binds the sampler's texture and sampling parameters to the unit reserved for this uniform, then
// stores the unit in the uniform. The target follows the class of the value, not the uniform's
// GLSL type. The checks that can refuse come before the first change to the unit, so a refusal
// leaves its bindings to the earlier value.
bool setTexture (GLProgram& program, GLFunctions& functions, GLUniform& uniform, qel::Object& value)
{
    auto* sampler = cachedDynamicCast<SamplerPixelBuffer> (&value);
    if (sampler == nullptr || program.context == nullptr)
        return false;
    auto* pixelBuffer = sampler->getPixelBuffer();
    // Stays 0 when the sampler has no pixel buffer or the buffer has no GL side. Binding 0 then
    // clears the unit, so the texture of an earlier draw isn't sampled, and the setter still
    // succeeds.
    GLuint texture = 0;
    if (pixelBuffer != nullptr)
        if (auto* glTexture = pixelBuffer->getGraphicsContextObject())
            texture = glTexture->getTextureId (functions);
    const int unit = program.getTextureUnit (uniform.location);
    if (unit < 0)
        return false;
    // The mipmap flag goes in because a mipmapping filter on a texture with no further levels
    // would make it incomplete; with no pixel buffer the flag is false.
    auto* samplingParameters = program.context->getSamplingParameters (sampler->samplingParameters, pixelBuffer != nullptr && pixelBuffer->hasMipmaps());
    if (samplingParameters == nullptr)
        return false;
    const GLenum target = getSamplerTarget (*sampler);
    if (target == 0)
        return false;

    // Unit names are consecutive: unit 2 is GL_TEXTURE0 + 2, which is GL_TEXTURE2.
    const GLenum unitName = GL_TEXTURE0 + (GLenum) unit;
    functions.bindSampler (unitName, samplingParameters->getGLName());
    auto& textures = functions.getTextureBindings (target);
    // The tracked binding can be read for any unit, so the active unit is switched only if a bind
    // is needed.
    if (textures.getBinding (unitName) != texture)
    {
        // Must come before bind, which works on the active unit. The unit stays active afterwards,
        // so later code can't assume that unit 0 is.
        functions.setActiveTexture (unitName);
        textures.bind (texture);
    }
    sendUnit (functions, uniform, unit);
    return true;
}

// Binds a buffer for samplerBuffer uniforms through a buffer texture. It works like setTexture,
// except that no sampling parameters are bound: texels of a buffer texture are fetched by index
// and never filtered.
bool setBufferTexture (GLProgram& program, GLFunctions& functions, GLUniform& uniform, qel::Object& value)
{
    if (program.context == nullptr)
        return false;
    // The shared pointer keeps the GL buffer alive until its texture is bound, even if the manager
    // lets go of it meanwhile.
    std::shared_ptr<GLBuffer> buffer;
    const qel::BufferLayout* layout = nullptr;
    // An adapter brings its GL buffer and layout along; a framework buffer first goes through the
    // buffer manager, which provides the GL buffer for it.
    if (auto* adapter = cachedDynamicCast<GLBufferAdapter> (&value))
    {
        buffer = adapter->getBuffer();
        layout = adapter->getLayout();
    }
    else if (auto* frameworkBuffer = cachedDynamicCast<qel::Buffer> (&value))
    {
        buffer = program.context->getBufferManager().getUpToDate (*frameworkBuffer, uniform.name, BufferType::samplerBuffer, BufferUsage::dynamicDraw);
        // Only a ResizableBuffer has a layout to offer here. Another kind of buffer leaves layout
        // null and is refused below.
        if (auto* resizable = cachedDynamicCast<qel::ResizableBuffer> (frameworkBuffer))
            layout = &resizable->getLayout();
    }
    if (buffer == nullptr || layout == nullptr)
        return false;
    // The layout is needed because it decides the texel format in which the shader reads the same
    // bytes.
    const GLuint texture = buffer->getTextureBuffer (*layout);
    if (texture == 0)
        return false;
    const int unit = program.getTextureUnit (uniform.location);
    if (unit < 0)
        return false;

    const GLenum unitName = GL_TEXTURE0 + (GLenum) unit;
    auto& textures = functions.getTextureBindings (GL_TEXTURE_BUFFER);
    if (textures.getBinding (unitName) != texture)
    {
        functions.setActiveTexture (unitName);
        textures.bind (texture);
    }
    sendUnit (functions, uniform, unit);
    return true;
}

//==============================================================================
struct UniformType
{
    // The search key, unique in the table.
    GLenum token;
    const char* name;
    // A function returning the class of values the uniform accepts, called from readInterface.
    // Null means that no class is reported; the setter may still accept values, as for isampler2D.
    qel::Class* (*holder)();
    // Null means that the type can be listed and named but not set: setUniform returns false for
    // it.
    GLUniform::Setter setter;
};

// Gives classOf a plain function address for each type, so the table can store it and defer the
// class lookup.
template <class T>
qel::Class* holderOf()
{
    return qel::classOf<T>();
}

// The type tokens with their GLSL names; the settable ones with their holder class and setter.
const std::vector<UniformType>& getUniformTypes()
{
    // Built on the first call and constant from then on, so pointers to its rows stay valid for
    // the life of the program.
    static const auto types = [] {
        std::vector<UniformType> table {
            { GL_INT, "int", &holderOf<qel::Integer>, &setInteger },
            { GL_UNSIGNED_INT, "unsigned int", nullptr, nullptr },
            { GL_FLOAT, "float", &holderOf<qel::Real>, &setReal },
            { GL_DOUBLE, "double", nullptr, nullptr },
            { GL_FLOAT_VEC2, "vec2", &holderOf<Vector2d>, &setFloatVector<Vector2d, 2> },
            { GL_FLOAT_VEC3, "vec3", &holderOf<Vector3d>, &setFloatVector<Vector3d, 3> },
            { GL_FLOAT_VEC4, "vec4", &holderOf<Vector4d>, &setFloatVector<Vector4d, 4> },
            { GL_INT_VEC2, "ivec2", &holderOf<IVector2d>, &setIntegerVector<IVector2d, 2> },
            { GL_INT_VEC3, "ivec3", &holderOf<IVector3d>, &setIntegerVector<IVector3d, 3> },
            { GL_INT_VEC4, "ivec4", &holderOf<IVector4d>, &setIntegerVector<IVector4d, 4> },
            { GL_BOOL, "bool", &holderOf<qel::Boolean>, &setBoolean },
            { GL_BOOL_VEC2, "bvec2", nullptr, nullptr },
            { GL_BOOL_VEC3, "bvec3", nullptr, nullptr },
            { GL_BOOL_VEC4, "bvec4", nullptr, nullptr },
            { GL_FLOAT_MAT2, "mat2", nullptr, nullptr },
            { GL_FLOAT_MAT3, "mat3", &holderOf<Matrix3d>, &setMatrix<Matrix3d, 3> },
            { GL_FLOAT_MAT4, "mat4", &holderOf<Matrix4d>, &setMatrix<Matrix4d, 4> },
            { GL_SAMPLER_1D, "sampler1D", &holderOf<Sampler1d>, &setTexture },
            { GL_SAMPLER_2D, "sampler2D", &holderOf<Sampler2d>, &setTexture },
            { GL_SAMPLER_3D, "sampler3D", &holderOf<Sampler3d>, &setTexture },
            { GL_SAMPLER_CUBE, "samplerCube", &holderOf<SamplerCube>, &setTexture },
            { GL_SAMPLER_1D_SHADOW, "sampler1DShadow", nullptr, &setTexture },
            { GL_SAMPLER_2D_SHADOW, "sampler2DShadow", &holderOf<Sampler2d>, &setTexture },
            { GL_SAMPLER_2D_RECT, "sampler2DRect", &holderOf<SamplerRectangle>, &setTexture },
            { GL_SAMPLER_2D_RECT_SHADOW, "sampler2DRectShadow", &holderOf<SamplerRectangle>, &setTexture },
            { GL_FLOAT_MAT2x3, "mat2x3", nullptr, nullptr },
            { GL_FLOAT_MAT2x4, "mat2x4", nullptr, nullptr },
            { GL_FLOAT_MAT3x2, "mat3x2", nullptr, nullptr },
            { GL_FLOAT_MAT3x4, "mat3x4", nullptr, nullptr },
            { GL_FLOAT_MAT4x2, "mat4x2", nullptr, nullptr },
            { GL_FLOAT_MAT4x3, "mat4x3", nullptr, nullptr },
            { GL_SAMPLER_1D_ARRAY, "sampler1DArray", nullptr, &setTexture },
            { GL_SAMPLER_2D_ARRAY, "sampler2DArray", &holderOf<Sampler2dArray>, &setTexture },
            { GL_SAMPLER_BUFFER, "samplerBuffer", &holderOf<qel::Buffer>, &setBufferTexture },
            { GL_SAMPLER_1D_ARRAY_SHADOW, "sampler1DArrayShadow", nullptr, &setTexture },
            { GL_SAMPLER_2D_ARRAY_SHADOW, "sampler2DArrayShadow", &holderOf<Sampler2dArray>, &setTexture },
            { GL_SAMPLER_CUBE_SHADOW, "samplerCubeShadow", &holderOf<SamplerCube>, &setTexture },
            { GL_UNSIGNED_INT_VEC2, "uvec2", nullptr, nullptr },
            { GL_UNSIGNED_INT_VEC3, "uvec3", nullptr, nullptr },
            { GL_UNSIGNED_INT_VEC4, "uvec4", nullptr, nullptr },
            { GL_INT_SAMPLER_1D, "isampler1D", nullptr, &setTexture },
            { GL_INT_SAMPLER_2D, "isampler2D", nullptr, &setTexture },
            { GL_INT_SAMPLER_3D, "isampler3D", nullptr, &setTexture },
            { GL_INT_SAMPLER_CUBE, "isamplerCube", nullptr, &setTexture },
            { GL_INT_SAMPLER_2D_RECT, "isampler2DRect", nullptr, &setTexture },
            { GL_INT_SAMPLER_1D_ARRAY, "isampler1DArray", nullptr, &setTexture },
            { GL_INT_SAMPLER_2D_ARRAY, "isampler2DArray", nullptr, &setTexture },
            { GL_INT_SAMPLER_BUFFER, "isamplerBuffer", &holderOf<qel::Int32Buffer>, &setBufferTexture },
            { GL_UNSIGNED_INT_SAMPLER_1D, "usampler1D", nullptr, &setTexture },
            { GL_UNSIGNED_INT_SAMPLER_2D, "usampler2D", nullptr, &setTexture },
            { GL_UNSIGNED_INT_SAMPLER_3D, "usampler3D", nullptr, &setTexture },
            { GL_UNSIGNED_INT_SAMPLER_CUBE, "usamplerCube", nullptr, &setTexture },
            { GL_UNSIGNED_INT_SAMPLER_2D_RECT, "usampler2DRect", nullptr, &setTexture },
            { GL_UNSIGNED_INT_SAMPLER_1D_ARRAY, "usampler1DArray", nullptr, &setTexture },
            { GL_UNSIGNED_INT_SAMPLER_2D_ARRAY, "usampler2DArray", nullptr, &setTexture },
            { GL_UNSIGNED_INT_SAMPLER_BUFFER, "usamplerBuffer", &holderOf<qel::UInt32Buffer>, &setBufferTexture },
            { GL_DOUBLE_MAT2, "dmat2", nullptr, nullptr },
            { GL_DOUBLE_MAT3, "dmat3", nullptr, nullptr },
            { GL_DOUBLE_MAT4, "dmat4", nullptr, nullptr },
            { GL_DOUBLE_MAT2x3, "dmat2x3", nullptr, nullptr },
            { GL_DOUBLE_MAT2x4, "dmat2x4", nullptr, nullptr },
            { GL_DOUBLE_MAT3x2, "dmat3x2", nullptr, nullptr },
            { GL_DOUBLE_MAT3x4, "dmat3x4", nullptr, nullptr },
            { GL_DOUBLE_MAT4x2, "dmat4x2", nullptr, nullptr },
            { GL_DOUBLE_MAT4x3, "dmat4x3", nullptr, nullptr },
            { GL_DOUBLE_VEC2, "dvec2", nullptr, nullptr },
            { GL_DOUBLE_VEC3, "dvec3", nullptr, nullptr },
            { GL_DOUBLE_VEC4, "dvec4", nullptr, nullptr },
            { GL_SAMPLER_CUBE_MAP_ARRAY, "samplerCubeArray", nullptr, &setTexture },
            { GL_SAMPLER_CUBE_MAP_ARRAY_SHADOW, "samplerCubeArrayShadow", nullptr, &setTexture },
            { GL_IMAGE_1D, "image1D", nullptr, nullptr },
            { GL_IMAGE_2D, "image2D", nullptr, nullptr },
            { GL_IMAGE_3D, "image3D", nullptr, nullptr },
            { GL_IMAGE_2D_RECT, "image2DRect", nullptr, nullptr },
            { GL_IMAGE_CUBE, "imageCube", nullptr, nullptr },
            { GL_IMAGE_BUFFER, "imageBuffer", nullptr, nullptr },
            { GL_IMAGE_1D_ARRAY, "image1DArray", nullptr, nullptr },
            { GL_IMAGE_2D_ARRAY, "image2DArray", nullptr, nullptr },
            { GL_IMAGE_2D_MULTISAMPLE, "image2DMS", nullptr, nullptr },
            { GL_IMAGE_2D_MULTISAMPLE_ARRAY, "image2DMSArray", nullptr, nullptr },
            { GL_INT_IMAGE_1D, "iimage1D", nullptr, nullptr },
            { GL_INT_IMAGE_2D, "iimage2D", nullptr, nullptr },
            { GL_INT_IMAGE_3D, "iimage3D", nullptr, nullptr },
            { GL_INT_IMAGE_2D_RECT, "iimage2DRect", nullptr, nullptr },
            { GL_INT_IMAGE_CUBE, "iimageCube", nullptr, nullptr },
            { GL_INT_IMAGE_BUFFER, "iimageBuffer", nullptr, nullptr },
            { GL_INT_IMAGE_1D_ARRAY, "iimage1DArray", nullptr, nullptr },
            { GL_INT_IMAGE_2D_ARRAY, "iimage2DArray", nullptr, nullptr },
            { GL_INT_IMAGE_2D_MULTISAMPLE, "iimage2DMS", nullptr, nullptr },
            { GL_INT_IMAGE_2D_MULTISAMPLE_ARRAY, "iimage2DMSArray", nullptr, nullptr },
            { GL_UNSIGNED_INT_IMAGE_1D, "uimage1D", nullptr, nullptr },
            { GL_UNSIGNED_INT_IMAGE_2D, "uimage2D", nullptr, nullptr },
            { GL_UNSIGNED_INT_IMAGE_3D, "uimage3D", nullptr, nullptr },
            { GL_UNSIGNED_INT_IMAGE_2D_RECT, "uimage2DRect", nullptr, nullptr },
            { GL_UNSIGNED_INT_IMAGE_CUBE, "uimageCube", nullptr, nullptr },
            { GL_UNSIGNED_INT_IMAGE_BUFFER, "uimageBuffer", nullptr, nullptr },
            { GL_UNSIGNED_INT_IMAGE_1D_ARRAY, "uimage1DArray", nullptr, nullptr },
            { GL_UNSIGNED_INT_IMAGE_2D_ARRAY, "uimage2DArray", nullptr, nullptr },
            { GL_UNSIGNED_INT_IMAGE_2D_MULTISAMPLE, "uimage2DMS", nullptr, nullptr },
            { GL_UNSIGNED_INT_IMAGE_2D_MULTISAMPLE_ARRAY, "uimage2DMSArray", nullptr, nullptr },
            { GL_SAMPLER_2D_MULTISAMPLE, "sampler2DMS", nullptr, &setTexture },
            { GL_INT_SAMPLER_2D_MULTISAMPLE, "isampler2DMS", nullptr, &setTexture },
            { GL_UNSIGNED_INT_SAMPLER_2D_MULTISAMPLE, "usampler2DMS", nullptr, &setTexture },
            { GL_SAMPLER_2D_MULTISAMPLE_ARRAY, "sampler2DMSArray", nullptr, &setTexture },
            { GL_INT_SAMPLER_2D_MULTISAMPLE_ARRAY, "isampler2DMSArray", nullptr, &setTexture },
            { GL_UNSIGNED_INT_SAMPLER_2D_MULTISAMPLE_ARRAY, "usampler2DMSArray", nullptr, &setTexture },
            { GL_UNSIGNED_INT_ATOMIC_COUNTER, "atomic_uint", nullptr, nullptr },
        };
        // findUniformType searches by halving and needs ascending tokens; sorting here lets a new
        // row be added at any position.
        std::sort (table.begin(), table.end(), [] (const UniformType& a, const UniformType& b) { return a.token < b.token; });
        return table;
    }();
    return types;
}

// Finds the row of a GL type token, or null when the table has none.
const UniformType* findUniformType (GLenum token)
{
    const auto& types = getUniformTypes();
    auto found = std::lower_bound (types.begin(), types.end(), token, [] (const UniformType& type, GLenum t) { return type.token < t; });
    // lower_bound gives the first row whose token is not smaller, which may be a different type:
    // GL_UNSIGNED_SHORT (0x1403) lands on GL_INT (0x1404), fails the equality test and gives null.
    return found != types.end() && found->token == token ? &*found : nullptr;
}

// Writes a header field of a shader file lowest byte first on any machine: 0x01020304 becomes 04
// 03 02 01. The value is shifted as unsigned, so a negative one keeps its bit pattern.
void writeLittleEndian32 (std::uint8_t* bytes, std::int32_t value)
{
    const auto v = (std::uint32_t) value;
    bytes[0] = (std::uint8_t) v;
    bytes[1] = (std::uint8_t) (v >> 8);
    bytes[2] = (std::uint8_t) (v >> 16);
    bytes[3] = (std::uint8_t) (v >> 24);
}

std::int32_t readLittleEndian32 (const std::uint8_t* bytes)
{
    // Each byte is widened to unsigned before its shift; as an int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    return (std::int32_t) ((std::uint32_t) bytes[0] | ((std::uint32_t) bytes[1] << 8) | ((std::uint32_t) bytes[2] << 16) | ((std::uint32_t) bytes[3] << 24));
}
} // namespace

//==============================================================================
juce::String GLProgram::getTypeName (GLenum type)
{
    if (auto* found = findUniformType (type))
        return found->name;
    return "<unkown type>";
}

// The tokens come out in ascending order, since the table is sorted, and the list is built once.
const std::vector<GLenum>& GLProgram::getNamedTypes()
{
    static const auto tokens = [] {
        std::vector<GLenum> all;
        for (auto& type : getUniformTypes())
            all.push_back (type.token);
        return all;
    }();
    return tokens;
}

// Decides by the setter and not by the name, so types without a holder class, such as usampler2D,
// count too, while image types do not. A new sampler row needs one of these two setters, or
// readInterface gives it no texture unit.
bool GLProgram::isSamplerType (GLenum type) noexcept
{
    auto* found = findUniformType (type);
    return found != nullptr && (found->setter == &setTexture || found->setter == &setBufferTexture);
}

//==============================================================================
GLProgram::GLProgram() = default;

GLProgram::~GLProgram()
{
    release();
}

// Counts calls of linkProgram, failed links included; programs loaded from a file are not counted.
// Relaxed order is enough because no other data depends on the number.
std::uint64_t getNumLinkedPrograms() noexcept
{
    return numLinkedPrograms.load (std::memory_order_relaxed);
}

// Runs in a fixed order: the names are bound, then the program is linked or loaded, then its
// status is read and its tables are filled. Returns true only when the driver reports a linked
// program. In every outcome linkStatus tells the result and linkTime the duration in seconds.
bool GLProgram::create (GLGraphicsContext& newContext, const ProgramDescription& description, const juce::File& cacheFile)
{
    context = &newContext;
    const double start = juce::Time::getMillisecondCounterHiRes();
    auto& functions = newContext.getFunctions();
    auto& gl = functions.gl;
    // An object can be created again; the earlier program and its tables go before a new name is
    // asked for.
    if (programId != 0)
        release();

    {
        Section section ("Create Program");
        programId = gl.createProgram();
        const auto& shaderInterface = newContext.getShaderInterface();
        // GL applies attribute locations at link time, so they are bound before linkProgram. Only
        // attributes that the description uses and that have a fixed location are bound; the
        // linker places the others, and readInterface reads back where.
        for (auto& attribute : shaderInterface.attributes)
            if (attribute.location >= 0 && description.attributeNames.count (attribute.name) != 0)
                gl.bindAttribLocation (programId, (GLuint) attribute.location, attribute.name.toRawUTF8());
        const auto& outputs = description.fragmentOutputNames;
        // Dual source blending needs exactly two outputs, and the entry point is null where the
        // driver lacks it. Without it the outputs are bound as ordinary ones.
        const bool dualSource = description.dualSourceOutputs && outputs.size() == 2 && gl.bindFragDataLocationIndexed != nullptr;
        for (size_t i = 0; i < outputs.size(); ++i)
        {
            // Both outputs share colour number 0 and differ by index: the first gets index 0, the
            // second index 1. In the ordinary case below they get colour numbers 0 and 1.
            if (dualSource)
                gl.bindFragDataLocationIndexed (programId, 0, (GLuint) i, outputs[i].toRawUTF8());
            else
                gl.bindFragDataLocation (programId, (GLuint) i, outputs[i].toRawUTF8());
        }
        if (! description.feedbackVaryingNames.empty())
        {
            // All strings are stored before any pointer is taken: a growing vector moves its
            // strings, and pointers into short ones would dangle.
            std::vector<std::string> names;
            for (auto& name : description.feedbackVaryingNames)
                names.push_back (name.toStdString());
            std::vector<const GLchar*> pointers;
            for (auto& name : names)
                pointers.push_back (name.c_str());
            // Takes effect at the next link, so it can't be moved behind linkProgram.
            gl.transformFeedbackVaryings (programId, (GLsizei) pointers.size(), pointers.data(), description.feedbackBufferMode);
        }
    }

    // A default File means that no binary is given and the shaders are linked.
    if (cacheFile != juce::File())
    {
        Section section ("Load Shader File");
        if (! loadBinary (functions, cacheFile))
        {
            // The early return records its time too. programId stays set, and the next create or
            // the destructor releases it.
            linkTime.setValue ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0, false);
            return false;
        }
    }
    else
    {
        Section section ("Link Program");
        juce::StringArray names;
        for (auto* shader : description.shaders)
        {
            gl.attachShader (programId, shader->shaderId);
            names.add (shader->getName());
            // Filled in step with shaders, and cleared by release only after the raw pointers have
            // been used to detach.
            heldShaders.emplace_back (shader);
        }
        shaders = description.shaders;
        setName (names.joinIntoString (", "));
        // The hint has to be set before the link to have an effect; without it a driver may offer
        // no binary to saveToShaderFile.
        if (newContext.getConfiguration().useShaderCache.getValue() && functions.hasProgramBinaries())
            gl.programParameteri (programId, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        gl.linkProgram (programId);
        numLinkedPrograms.fetch_add (1, std::memory_order_relaxed);
    }

    bool linked = false;
    {
        Section section ("Finalize");
        GLint status = GL_FALSE;
        // Asked on both paths: programBinary sets the link status as well, so a binary the driver
        // refuses, for instance after a driver update, shows up here as GL_FALSE.
        gl.getProgramiv (programId, GL_LINK_STATUS, &status);
        linked = status == GL_TRUE;
        // The log is read also on success, as it may hold warnings, and before release below,
        // which deletes the program it belongs to.
        setStatusFromDriver (linkStatus, linked, readDriverLog (functions, programId));
        if (linked)
            readInterface (functions);
        else
            release();
    }
    linkTime.setValue ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0, false);
    return linked;
}

// Reads what saveToShaderFile wrote: 4 bytes of binary format, 4 bytes of length, then the binary
// itself. True means that the bytes were handed to GL, not that GL accepted them; create checks
// that afterwards.
bool GLProgram::loadBinary (GLFunctions& functions, const juce::File& file)
{
    juce::FileInputStream stream (file);
    if (stream.failedToOpen())
    {
        linkStatus.setError ("Could not open file " + file.getFullPathName());
        return false;
    }
    // Zeroed so that the two fields decode to defined values even after a short read, which is
    // rejected just below.
    std::uint8_t header[8] = {};
    const bool headerRead = stream.read (header, 8) == 8;
    const std::int32_t format = readLittleEndian32 (header);
    const std::int32_t length = readLittleEndian32 (header + 4);
    // The length is checked against what the file holds before anything is sized from it.
    if (! headerRead || length <= 0 || (std::int64_t) length > stream.getNumBytesRemaining())
    {
        linkStatus.setError ("Unexpected file length in " + file.getFullPathName());
        return false;
    }
    auto& scratch = getBinaryScratch ((size_t) length);
    if (stream.read (scratch.data(), length) != length)
    {
        linkStatus.setError ("Unexpected file length in " + file.getFullPathName());
        return false;
    }
    // No shaders are attached on this path, so the file name stands in for the joined shader
    // names.
    setName (file.getFileName());
    // The scratch buffer may be larger than this binary, so the length is passed and not the
    // vector's size.
    functions.gl.programBinary (programId, (GLenum) format, scratch.data(), length);
    return true;
}

// Rebuilds the tables from the linked program, so they list what the linker kept; names it
// optimised away are absent. The program must be linked, as the queries have no answers before
// that.
void GLProgram::readInterface (GLFunctions& functions)
{
    auto& gl = functions.gl;
    const int maxAttributes = functions.getMaxVertexAttributes();

    // Indexed by location, with empty names for unused ones: attributes at 0 and 2 fill entries 0
    // and 2 and leave entry 1 empty.
    attributeNames.assign ((size_t) std::max (0, maxAttributes), {});
    GLint count = 0, maxLength = 0;
    gl.getProgramiv (programId, GL_ACTIVE_ATTRIBUTES, &count);
    gl.getProgramiv (programId, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &maxLength);
    // GL's maximum length includes the closing null. The size is at least 2, so data() is a usable
    // buffer even when the program has no attributes.
    std::vector<GLchar> name ((size_t) std::max (1, maxLength) + 1, 0);
    for (GLint i = 0; i < count; ++i)
    {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.getActiveAttrib (programId, (GLuint) i, (GLsizei) name.size(), &length, &size, &type, name.data());
        if (length <= 0)
            continue;
        const GLint location = gl.getAttribLocation (programId, name.data());
        // Built-in inputs such as gl_VertexID are listed as active but have location -1, and would
        // index outside the table.
        if (location != -1 && location < maxAttributes)
            attributeNames[(size_t) location] = juce::String::fromUTF8 (name.data(), length);
    }

    gl.getProgramiv (programId, GL_ACTIVE_UNIFORMS, &count);
    gl.getProgramiv (programId, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    name.assign ((size_t) std::max (1, maxLength) + 1, 0);
    // One entry for each active uniform, at GL's own index. Fresh entries also drop the values
    // sent last, which must happen because linking resets the uniforms in GL.
    uniforms.assign ((size_t) std::max (0, count), GLUniform {});
    textureUnits.clear();
    for (GLint i = 0; i < count; ++i)
    {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.getActiveUniform (programId, (GLuint) i, (GLsizei) name.size(), &length, &size, &type, name.data());
        // A skipped uniform still keeps its place, so the indices of the others don't shift.
        if (length <= 0)
            continue;
        auto& uniform = uniforms[(size_t) i];
        uniform.name = juce::String::fromUTF8 (name.data(), length);
        uniform.glType = type;
        uniform.arraySize = size;
        if (auto* known = findUniformType (type))
        {
            uniform.setter = known->setter;
            uniform.holderClass = known->holder != nullptr ? known->holder() : nullptr;
        }
        // Members of a uniform block have no location and get -1.
        uniform.location = gl.getUniformLocation (programId, name.data());
        if (isSamplerType (type))
            textureUnits[uniform.location] = (GLint) textureUnits.size();
    }

    feedbackVaryings.clear();
    gl.getProgramiv (programId, GL_TRANSFORM_FEEDBACK_VARYINGS, &count);
    gl.getProgramiv (programId, GL_TRANSFORM_FEEDBACK_VARYING_MAX_LENGTH, &maxLength);
    name.assign ((size_t) std::max (1, maxLength) + 1, 0);
    for (GLint i = 0; i < count; ++i)
    {
        GLsizei length = 0, size = 0;
        GLenum type = 0;
        gl.getTransformFeedbackVarying (programId, (GLuint) i, (GLsizei) name.size(), &length, &size, &type, name.data());
        // Pushed even when the name is empty, so that the position in the list equals the index of
        // the varying.
        feedbackVaryings.push_back (juce::String::fromUTF8 (name.data(), std::max (0, (int) length)));
    }

    fragmentOutputs.clear();
    // A program loaded from a file has no shaders listed, so its fragmentOutputs stays empty.
    const bool hasFragmentShader = std::any_of (shaders.begin(), shaders.end(), [] (const GLShader* shader) { return shader->type == GL_FRAGMENT_SHADER; });
    if (hasFragmentShader)
        for (auto& output : context->getShaderInterface().fragmentOutputs)
            if (gl.getFragDataLocation (programId, output.name.toRawUTF8()) != -1)
                fragmentOutputs.push_back (output.name);
}

// Empties what readInterface filled. Afterwards findUniform gives -1 and setUniform refuses each
// index until a new create succeeds.
void GLProgram::forgetTables()
{
    attributeNames.clear();
    uniforms.clear();
    textureUnits.clear();
    feedbackVaryings.clear();
    fragmentOutputs.clear();
}

// Can be called repeatedly: programId becomes 0 on the first call, and later ones just clear the
// empty tables. It leaves linkStatus alone, so the reason for a failed link can still be read
// after create has released the program.
void GLProgram::release()
{
    if (programId != 0)
    {
        // When there is no context or function table, no GL call is made and just the members are
        // reset.
        if (auto* functions = context != nullptr ? context->findFunctions() : nullptr)
        {
            // A deleted name can come back for another program: the cache must not think it current.
            if (functions->getCurrentProgram() == programId)
                functions->useProgram (0);
            for (auto* shader : shaders)
                if (shader->shaderId != 0)
                    functions->gl.detachShader (programId, shader->shaderId);
            functions->gl.deleteProgram (programId);
        }
        shaders.clear();
        heldShaders.clear();
        programId = 0;
    }
    forgetTables();
}

// The unit that readInterface assigned, or -1 for a location that is no sampler; unit 0 is a valid
// answer, so callers must test for less than 0.
int GLProgram::getTextureUnit (GLint location) const
{
    auto found = textureUnits.find (location);
    return found != textureUnits.end() ? found->second : -1;
}

// Always returns true and asks GL nothing, so no draw is refused here; only the status shown in
// reports is set.
bool GLProgram::validate (qel::ExecutionContext&, GLFunctions&)
{
    // Called at every draw: the status text is built once.
    static const juce::String skipped ("skipped (Release)");
    // The status is written only if it differs, which spares repeated draws the same assignment.
    if (! validationStatus.isWarning() || validationStatus.getMessage() != skipped)
        validationStatus.setWarning (skipped);
    return true;
}

// Writes the linked binary in the layout that loadBinary reads. Every failure is reported to the
// execution context and returns false.
bool GLProgram::saveToShaderFile (qel::ExecutionContext& executionContext, const juce::File& file)
{
    auto* functions = context != nullptr ? context->findFunctions() : nullptr;
    GLint length = 0;
    if (functions != nullptr && programId != 0)
        functions->gl.getProgramiv (programId, GL_PROGRAM_BINARY_LENGTH, &length);
    // The length stays 0 without a function table or a program and when the driver offers no
    // binary, so one test covers these cases and makes functions usable below.
    if (length <= 0)
    {
        executionContext.error ("saveToShaderFile failure: bad binary length");
        return false;
    }
    // 8 bytes more for the header in front, so that header and binary go out in a single write.
    auto& scratch = getBinaryScratch ((size_t) length + 8);
    GLsizei written = 0;
    GLenum format = 0;
    functions->gl.getProgramBinary (programId, length, &written, &format, scratch.data() + 8);
    writeLittleEndian32 (scratch.data(), (std::int32_t) format);
    // The header holds the count the driver really wrote, not the one it announced: with 100
    // announced and 96 written the file has 104 bytes, and loadBinary finds the 96 it expects.
    writeLittleEndian32 (scratch.data() + 4, (std::int32_t) written);

    // Written beside the target and renamed over it, so that a failed write leaves no torn file.
    juce::TemporaryFile temporary (file);
    {
        // The inner block closes the stream before the rename; an open file can't be renamed on
        // some systems.
        juce::FileOutputStream stream (temporary.getFile(), 32768);
        if (stream.failedToOpen())
        {
            executionContext.error ("saveToShaderFile failure: unable to create file");
            return false;
        }
        const bool wrote = stream.write (scratch.data(), (size_t) written + 8);
        // Flushed before the status is read, because the write may have only filled the buffer and
        // a full disk shows when the buffer is emptied.
        stream.flush();
        if (! wrote || stream.getStatus().failed())
        {
            executionContext.error ("saveToShaderFile write failure: disk full?");
            return false;
        }
    }
    if (! temporary.overwriteTargetFileWithTemporary())
    {
        executionContext.error ("saveToShaderFile write failure: disk full?");
        return false;
    }
    return true;
}

// Gives the position in uniforms for setUniform, not the GL location. It holds until the next
// create or release. The name must match exactly as GL reports it, which for an array ends in [0].
int GLProgram::findUniform (const juce::String& uniformName) const
{
    for (size_t i = 0; i < uniforms.size(); ++i)
        if (uniforms[i].name == uniformName)
            return (int) i;
    return -1;
}

// Accepts the -1 of findUniform and returns false for it, so a missing uniform needs no check by
// the caller. False also covers types without a setter and values that the setter refuses.
bool GLProgram::setUniform (GLFunctions& functions, int index, qel::Object& value)
{
    if (index < 0 || index >= (int) uniforms.size())
        return false;
    auto& uniform = uniforms[(size_t) index];
    return uniform.setter != nullptr && uniform.setter (*this, functions, uniform, value);
}

void GLProgram::describeMemoryUsage (qel::MemoryBlockDescription& block) const
{
    block.identifier.setValue (getName(), true);
    // A fixed figure, not measured from the program.
    block.sizeInBytes.setValue (1024);
    // A program loaded from a file lists no stages here, as it has no shaders.
    for (auto* shader : shaders)
        block.addProperty (shader->getStageName(), shader->getName());
    block.addProperty ("Link Time", juce::String (linkTime.getValue(), 6));
    block.addProperty ("Status", qel::SuccessStatus::getLevelName (linkStatus.getState()));
    block.addProperty ("Message", linkStatus.getMessage());
    block.addProperty ("Validation Status", qel::SuccessStatus::getLevelName (validationStatus.getState()));
    block.addProperty ("Validation Message", validationStatus.getMessage());
    // The index is the attribute's location; unused locations have empty names and are left out.
    for (size_t i = 0; i < attributeNames.size(); ++i)
        if (attributeNames[i].isNotEmpty())
            block.addProperty ("Attribute " + attributeNames[i], juce::String ((int) i));
    for (auto& uniform : uniforms)
    {
        auto description = getTypeName (uniform.glType);
        // Type and name stay apart when no class name sits between them.
        description += uniform.holderClass != nullptr ? "(" + uniform.holderClass->getName() + ") " : juce::String (" ");
        // A uvec2 named size has no holder class and appears as "Uniform uvec2 size"; with a
        // class, its name follows the type in brackets. The value shown is the location, -1 for
        // members of a uniform block.
        block.addProperty ("Uniform " + description + uniform.name, juce::String (uniform.location));
    }
    for (size_t i = 0; i < feedbackVaryings.size(); ++i)
        block.addProperty ("Feedback " + feedbackVaryings[i], juce::String ((int) i));
    for (size_t i = 0; i < fragmentOutputs.size(); ++i)
        block.addProperty ("Fragment " + fragmentOutputs[i], juce::String ((int) i));
    block.addProperty ("OpenGL ID", juce::String (programId));
}

} // namespace graphics
