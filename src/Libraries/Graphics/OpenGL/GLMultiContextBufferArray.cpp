// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLMultiContextBufferArray.h"

#include "Libraries/Graphics/GL/GLEnumerations.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextRegistry.h"

namespace graphics
{
namespace
{
/** Binds a vertex array for a scope; the previous one comes back when it was not 0. */
class VertexArrayBindingScope
{
public:
    // The initializer list reads the current binding before the body replaces it, so previous is
    // what was bound on entry.
    VertexArrayBindingScope (GLFunctions& f, GLuint vertexArray) : functions (f), previous (f.getVertexArray())
    {
        functions.bindVertexArray (vertexArray);
    }
    ~VertexArrayBindingScope()
    {
        // When nothing was bound on entry, the array of this scope stays bound afterwards, which
        // GLVertexArrayRecord::destroy has to allow for.
        if (previous != 0 && functions.getVertexArray() != previous)
            functions.bindVertexArray (previous);
    }

private:
    GLFunctions& functions;
    GLuint previous;
};
} // namespace

//==============================================================================
GLMultiContextBufferArray::GLMultiContextBufferArray (const juce::String& name, GLBufferArrayRegistry& bufferArrayRegistry)
    : qel::NameableObject (nullptr, name), context (bufferArrayRegistry.getContext()), registry (bufferArrayRegistry)
{
}

GLMultiContextBufferArray::~GLMultiContextBufferArray() = default;

bool GLMultiContextBufferArray::setAttribute (std::uint64_t index, std::shared_ptr<GLBuffer> buffer, const qel::BufferLayout& layout)
{
    // The lower bound of 0 keeps a negative count from turning into a huge unsigned limit. With a
    // maximum of 16, indices 0 to 15 pass and 16 is refused; with 0 or less, every index is
    // refused.
    if (index >= (std::uint64_t) std::max (0, context.getFunctions().getMaxVertexAttributes()))
        return false;
    // Creates the entry or overwrites an existing one. An empty buffer is accepted here and only
    // makes the later draws fail, in synchronize. No vertex array is touched: each record picks
    // the change up at its next draw.
    auto& attribute = attributes[index];
    attribute.buffer = std::move (buffer);
    attribute.layout = GLVertexLayout::of (layout);
    return true;
}

bool GLMultiContextBufferArray::removeAttribute (std::uint64_t index)
{
    // Records that were set up with this attribute hold their own shared reference to its buffer,
    // so the buffer can outlive the removal until those records synchronize or go away.
    return attributes.erase (index) != 0;
}

std::shared_ptr<GLBuffer> GLMultiContextBufferArray::getAttributeBuffer (std::uint64_t index) const
{
    auto attribute = attributes.find (index);
    return attribute != attributes.end() ? attribute->second.buffer : nullptr;
}

GLVertexLayout GLMultiContextBufferArray::getAttributeLayout (std::uint64_t index) const
{
    auto attribute = attributes.find (index);
    return attribute != attributes.end() ? attribute->second.layout : GLVertexLayout {};
}

GLVertexArrayRecord& GLMultiContextBufferArray::getRecord (GLFunctions& functions)
{
    // Needs an existing shared owner: shared_from_this throws std::bad_weak_ptr for an array held
    // in any other way.
    auto self = shared_from_this();
    // The factory captures by reference, so it is valid only during this call. The record it makes
    // has no vertex array object yet; synchronize generates that.
    return registry.obtain (self, functions, [&] { return std::make_unique<GLVertexArrayRecord> (context, functions, getName()); });
}

bool GLMultiContextBufferArray::drawElements (GLFunctions& functions, PrimitiveType::Value primitiveType, GLBuffer& indexBuffer, int indexCount,
                                              IndexBufferType::Value indexType, int baseVertex)
{
    // The record gets the description as it is now and compares it with its own copy, so edits
    // made since the last draw in this native context take effect here.
    return getRecord (functions).drawElements (functions, attributes, primitiveType, indexBuffer, indexCount, indexType, baseVertex);
}

bool GLMultiContextBufferArray::drawArrays (GLFunctions& functions, PrimitiveType::Value primitiveType, int first, int count)
{
    return getRecord (functions).drawArrays (functions, attributes, primitiveType, first, count);
}

bool GLMultiContextBufferArray::drawElementsInstanced (GLFunctions& functions, PrimitiveType::Value primitiveType, GLBuffer& indexBuffer, int indexCount,
                                                       IndexBufferType::Value indexType, int instanceCount, int baseVertex)
{
    return getRecord (functions).drawElementsInstanced (functions, attributes, primitiveType, indexBuffer, indexCount, indexType, instanceCount, baseVertex);
}

bool GLMultiContextBufferArray::drawArraysInstanced (GLFunctions& functions, PrimitiveType::Value primitiveType, int first, int count, int instanceCount)
{
    return getRecord (functions).drawArraysInstanced (functions, attributes, primitiveType, first, count, instanceCount);
}

bool GLMultiContextBufferArray::bind (GLFunctions& functions)
{
    return getRecord (functions).bindOnly (functions, attributes);
}

//==============================================================================
GLVertexArrayRecord::GLVertexArrayRecord (GLGraphicsContext& c, GLFunctions& functions, const juce::String& label) : context (c), owner (functions), name (label) {}

GLVertexArrayRecord::~GLVertexArrayRecord()
{
    // Vertex arrays are not shared between contexts, and the same number may name a different
    // array in another one, so deleting is right only while the owner's context is current.
    if (glName != 0 && context.findFunctions() == &owner)
        destroy (owner);
}

GLenum GLVertexArrayRecord::getGLComponentType (std::int64_t componentType) noexcept
{
    switch (componentType)
    {
        case qel::BufferComponentType::int8: return GL_BYTE;
        case qel::BufferComponentType::uint8: return GL_UNSIGNED_BYTE;
        case qel::BufferComponentType::int16: return GL_SHORT;
        case qel::BufferComponentType::uint16: return GL_UNSIGNED_SHORT;
        case qel::BufferComponentType::int32: return GL_INT;
        case qel::BufferComponentType::uint32: return GL_UNSIGNED_INT;
        case qel::BufferComponentType::int2_10_10_10: return GL_INT_2_10_10_10_REV;
        case qel::BufferComponentType::uint2_10_10_10: return GL_UNSIGNED_INT_2_10_10_10_REV;
        case qel::BufferComponentType::float16: return GL_HALF_FLOAT;
        case qel::BufferComponentType::float32: return GL_FLOAT;
        case qel::BufferComponentType::float64: return GL_DOUBLE;
        // No attribute type has the value 0, which lets synchronize recognise such a layout and
        // skip it before specify would hand it to OpenGL.
        default: return 0;
    }
}

GLenum GLVertexArrayRecord::getGLIndexType (IndexBufferType::Value indexType) noexcept
{
    switch (indexType)
    {
        case IndexBufferType::uint8: return GL_UNSIGNED_BYTE;
        case IndexBufferType::uint16: return GL_UNSIGNED_SHORT;
        case IndexBufferType::uint32: return GL_UNSIGNED_INT;
    }
    return 0;
}

// Expects the vertex array to be bound and the attribute to have a buffer and a known component
// type, all of which synchronize sees to. Values given to glVertexAttribPointer are not
// normalized: a packed 10-bit component of 1023 reaches the shader as 1023.0, not 1.0.
void GLVertexArrayRecord::specify (GLFunctions& functions, std::uint64_t index, const GLBufferArrayAttribute& attribute)
{
    const auto& layout = attribute.layout;
    const auto type = getGLComponentType (layout.componentType);
    // While an array buffer is bound, OpenGL takes the pointer argument as a byte offset into it,
    // so an offset of 12 is passed as address 12 and not dereferenced.
    const auto* offset = reinterpret_cast<const void*> ((std::uintptr_t) layout.offset);
    // The pointer calls below store whichever array buffer is bound at that moment in the vertex
    // array, so the buffer has to be bound first.
    GLBufferBindingScope scope (functions, *attribute.buffer, BufferType::array);
    // The integer types keep their values; glVertexAttribIPointer refuses the packed types,
    // which are given to glVertexAttribPointer like the float types.
    if (layout.componentType <= qel::BufferComponentType::uint32)
        functions.gl.vertexAttribIPointer ((GLuint) index, (GLint) layout.numComponents, type, (GLsizei) layout.stride, offset);
    else
        functions.gl.vertexAttribPointer ((GLuint) index, (GLint) layout.numComponents, type, GL_FALSE, (GLsizei) layout.stride, offset);
}

// Works out the difference between the attributes set up last time and the wanted ones in two
// passes, first removing, then adding. With {0: A, 1: B} set up and {0: A, 1: C, 2: D} wanted, 0
// is left alone, 1 is disabled and erased, and then 1 and 2 are enabled and specified.
bool GLVertexArrayRecord::synchronize (GLFunctions& functions, const GLBufferArrayAttributes& wanted)
{
    if (glName == 0)
    {
        functions.gl.genVertexArrays (1, &glName);
        if (glName == 0)
            return false;
    }
    // Buffers are compared by pointer, so new contents in the same GLBuffer do not count as a
    // change.
    const auto same = [] (const GLBufferArrayAttribute& a, const GLBufferArrayAttribute& b) { return a.buffer == b.buffer && a.layout == b.layout; };
    // The usual case of an unchanged description ends here without binding anything. The sizes are
    // compared first because std::equal reads as many entries from wanted as attributes has; both
    // maps are in index order, so equal descriptions match pair by pair.
    if (attributes.size() == wanted.size() && std::equal (attributes.begin(), attributes.end(), wanted.begin(), [&] (auto& a, auto& b) {
            return a.first == b.first && same (a.second, b.second);
        }))
        return true;

    // Enabled flags and attribute pointers belong to the bound vertex array, so this one must be
    // bound before the changes below.
    VertexArrayBindingScope binding (functions, glName);
    for (auto current = attributes.begin(); current != attributes.end();)
    {
        auto match = wanted.find (current->first);
        if (match == wanted.end() || ! same (current->second, match->second))
        {
            functions.disableVertexAttribArray ((GLuint) current->first);
            // Erasing drops this record's reference to the old buffer and lets the second pass
            // treat a changed attribute as a new one. erase returns the next entry, so the loop
            // advances only in the other branch.
            current = attributes.erase (current);
        }
        else
        {
            ++current;
        }
    }

    bool result = true;
    for (auto& [index, attribute] : wanted)
    {
        // What survived the first pass is identical to what is wanted.
        if (attributes.count (index) != 0)
            continue;
        // A missing buffer, or a component type OpenGL has no attribute type for (int24), is
        // skipped and makes the draw fail.
        if (attribute.buffer == nullptr || getGLComponentType (attribute.layout.componentType) == 0)
        {
            result = false;
            continue;
        }
        // Only attributes really set up are recorded. A skipped one leaves the two maps different,
        // so the next draw tries it again and fails again until the description changes.
        attributes.emplace (index, attribute);
        functions.enableVertexAttribArray ((GLuint) index);
        specify (functions, index, attribute);
    }
    return result;
}

void GLVertexArrayRecord::bind (GLFunctions& functions)
{
    functions.bindVertexArray (glName);
}

bool GLVertexArrayRecord::destroy (GLFunctions& functions)
{
    if (glName == 0)
        return false;
    // An empty description makes the first pass disable and erase everything, which also releases
    // the buffers this record shares.
    synchronize (functions, {});
    // The array can still be bound, from a draw or because synchronize found nothing bound to
    // restore, so it is unbound before its name is deleted.
    if (functions.getVertexArray() == glName)
        functions.bindVertexArray (0);
    functions.gl.deleteVertexArrays (1, &glName);
    // With the name cleared, a second destroy returns false, and a later synchronize would
    // generate a new object.
    glName = 0;
    return true;
}

bool GLVertexArrayRecord::drawElements (GLFunctions& functions, const GLBufferArrayAttributes& wanted, PrimitiveType::Value primitiveType, GLBuffer& indexBuffer,
                                        int indexCount, IndexBufferType::Value indexType, int baseVertex)
{
    // The index buffer and index type are checked before synchronize, so a draw refused for either
    // leaves the vertex array untouched.
    if (indexBuffer.getType() != BufferType::index || getGLIndexType (indexType) == 0 || ! synchronize (functions, wanted))
        return false;
    // Needed even after a successful synchronize, which either bound nothing or may have put the
    // previous array back. It also comes before the index buffer, because the index buffer binding
    // is part of the bound vertex array's state.
    bind (functions);
    GLBufferBindingScope scope (functions, indexBuffer, BufferType::index);
    // The null pointer is a byte offset of 0, so indices are read from the start of the index
    // buffer. baseVertex is added to each index: with 100, index 2 fetches vertex 102.
    functions.drawElements (toGLPrimitiveType (primitiveType), indexCount, getGLIndexType (indexType), nullptr, baseVertex);
    return true;
}

bool GLVertexArrayRecord::drawArrays (GLFunctions& functions, const GLBufferArrayAttributes& wanted, PrimitiveType::Value primitiveType, int first, int count)
{
    if (! synchronize (functions, wanted))
        return false;
    bind (functions);
    functions.gl.drawArrays (toGLPrimitiveType (primitiveType), first, count);
    return true;
}

bool GLVertexArrayRecord::drawElementsInstanced (GLFunctions& functions, const GLBufferArrayAttributes& wanted, PrimitiveType::Value primitiveType,
                                                 GLBuffer& indexBuffer, int indexCount, IndexBufferType::Value indexType, int instanceCount, int baseVertex)
{
    if (indexBuffer.getType() != BufferType::index || getGLIndexType (indexType) == 0 || ! synchronize (functions, wanted))
        return false;
    bind (functions);
    GLBufferBindingScope scope (functions, indexBuffer, BufferType::index);
    // Both counts apply together: 6 indices and 10 instances process 60 vertices in one call,
    // again from the start of the index buffer.
    functions.drawElementsInstanced (toGLPrimitiveType (primitiveType), indexCount, getGLIndexType (indexType), nullptr, instanceCount, baseVertex);
    return true;
}

bool GLVertexArrayRecord::drawArraysInstanced (GLFunctions& functions, const GLBufferArrayAttributes& wanted, PrimitiveType::Value primitiveType, int first, int count,
                                               int instanceCount)
{
    if (! synchronize (functions, wanted))
        return false;
    bind (functions);
    // The same range of vertices, first to first + count - 1, is run through once per instance.
    functions.gl.drawArraysInstanced (toGLPrimitiveType (primitiveType), first, count, instanceCount);
    return true;
}

bool GLVertexArrayRecord::bindOnly (GLFunctions& functions, const GLBufferArrayAttributes& wanted)
{
    if (synchronize (functions, wanted))
        bind (functions);
    return false;
}

} // namespace graphics
