// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/BufferLayout.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"

#include <GL/glew.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace graphics
{
class GLBuffer;
class GLFunctions;

/** Where an attribute lies in its buffer: the values of a qel::BufferLayout (its name aside). */
struct GLVertexLayout
{
    /** Components per element. */
    std::uint64_t numComponents = 4;
    /** The component type (a qel::BufferComponentType value). */
    std::int64_t componentType = qel::BufferComponentType::float32;
    /** Bytes from the start of an element to the first component. */
    std::uint64_t offset = 0;
    /** Bytes from one element to the next (0: tightly packed). */
    std::uint64_t stride = 0;

    /** The values of a framework layout. */
    static GLVertexLayout of (const qel::BufferLayout& layout) noexcept
    {
        return { layout.getComponentCount(), layout.getComponentType(), layout.getOffset(), layout.getStride() };
    }

    bool operator== (const GLVertexLayout&) const = default;
};

/** One attribute of a buffer array: the buffer that feeds it and where it lies in the buffer. */
struct GLBufferArrayAttribute
{
    /** The buffer, shared with the other attributes that interleave in it. */
    std::shared_ptr<GLBuffer> buffer;
    /** Where the attribute lies in each element. */
    GLVertexLayout layout;
};

/** Attribute index to attribute, in index order. */
using GLBufferArrayAttributes = std::map<std::uint64_t, GLBufferArrayAttribute>;

/**
    A vertex-array description (attribute index to buffer and layout) that can be drawn on any
    native context of the graphics context: each native context gets its own vertex array object
    (GLVertexArrayRecord) from the context's buffer-array registry on its first draw, which
    follows the description at every later draw.

    @code
    auto array = std::make_shared<graphics::GLMultiContextBufferArray> ("<BufferArray>", context.getBufferArrayRegistry());
    array->setAttribute (0, positions, qel::BufferLayout (3, qel::BufferComponentType::float32, 0, 12));
    array->drawArrays (functions, graphics::PrimitiveType::triangles, 0, 3);
    @endcode

    Always held by shared references. The draws run on the thread where the native context of the
    given function table is current.
*/
class GLMultiContextBufferArray : public qel::NameableObject, public std::enable_shared_from_this<GLMultiContextBufferArray>
{
public:
    /** An array without attributes, named name, on registry; version -1. */
    GLMultiContextBufferArray (const juce::String& name, GLBufferArrayRegistry& registry);
    ~GLMultiContextBufferArray() override;

    /** Sets the buffer and layout of attribute index; false (nothing changed) when index is not
        below the maximum vertex attribute count. */
    bool setAttribute (std::uint64_t index, std::shared_ptr<GLBuffer> buffer, const qel::BufferLayout& layout);
    /** Removes attribute index; false when there was none. */
    bool removeAttribute (std::uint64_t index);
    /** The buffer of attribute index; empty when there is none. */
    std::shared_ptr<GLBuffer> getAttributeBuffer (std::uint64_t index) const;
    /** The layout of attribute index; 4 float32 components, offset and stride 0 when there is
        none. */
    GLVertexLayout getAttributeLayout (std::uint64_t index) const;
    /** The attributes. */
    const GLBufferArrayAttributes& getAttributes() const noexcept { return attributes; }

    /** Draws indexed primitives; false when indexBuffer is not of type index or the vertex array
        cannot be set up. */
    bool drawElements (GLFunctions& functions, PrimitiveType::Value primitiveType, GLBuffer& indexBuffer, int indexCount, IndexBufferType::Value indexType,
                       int baseVertex);
    /** Draws vertices first to first + count - 1. */
    bool drawArrays (GLFunctions& functions, PrimitiveType::Value primitiveType, int first, int count);
    /** The instanced form of drawElements. */
    bool drawElementsInstanced (GLFunctions& functions, PrimitiveType::Value primitiveType, GLBuffer& indexBuffer, int indexCount, IndexBufferType::Value indexType,
                                int instanceCount, int baseVertex);
    /** The instanced form of drawArrays. */
    bool drawArraysInstanced (GLFunctions& functions, PrimitiveType::Value primitiveType, int first, int count, int instanceCount);
    /** Brings the vertex array up to date and binds it; false in every case. */
    bool bind (GLFunctions& functions);

    /** The change count of the framework buffer array last copied into the attributes, plus its
        entries' own counts; -1 for none. */
    std::int64_t version = -1;
    /** A framework array entry's buffer when it was last brought up to date. */
    struct EntryBuffer
    {
        /** What the entry's pointer held, and that object's class then. */
        const qel::Object* target = nullptr;
        const qel::Class* targetClass = nullptr;
        /** The target as a buffer (null for none), and its change count. */
        const qel::Buffer* buffer = nullptr;
        std::uint64_t changes = 0;
    };
    /** One per framework array entry. */
    std::vector<EntryBuffer> entryBuffers;

private:
    GLVertexArrayRecord& getRecord (GLFunctions& functions);

    GLGraphicsContext& context;
    GLBufferArrayRegistry& registry;
    GLBufferArrayAttributes attributes;
};

/**
    One vertex array object in one native context for a buffer array, with a copy of the
    attributes it was last set up with. Used only on the thread where its native context is
    current.
*/
class GLVertexArrayRecord
{
public:
    /** No object yet; functions identifies its native context. */
    GLVertexArrayRecord (GLGraphicsContext& context, GLFunctions& functions, const juce::String& name);
    /** Destroys the object when its native context is current; otherwise forgets it (vertex
        arrays cannot be deleted from another context). */
    ~GLVertexArrayRecord();

    /** Makes the object when needed; re-specifies only the attributes whose index, buffer or
        layout changed (disabled, then enabled again). False when no object can be made or a
        wanted attribute has no buffer (it is skipped; the others stay set). */
    bool synchronize (GLFunctions& functions, const GLBufferArrayAttributes& wanted);
    /** Binds the object as the vertex array. */
    void bind (GLFunctions& functions);
    /** Disables every attribute it enabled and deletes the object; false when there is none. */
    bool destroy (GLFunctions& functions);

    /** synchronize, bind and glDrawElements (or its base-vertex form). */
    bool drawElements (GLFunctions& functions, const GLBufferArrayAttributes& wanted, PrimitiveType::Value primitiveType, GLBuffer& indexBuffer, int indexCount,
                       IndexBufferType::Value indexType, int baseVertex);
    /** synchronize, bind and glDrawArrays. */
    bool drawArrays (GLFunctions& functions, const GLBufferArrayAttributes& wanted, PrimitiveType::Value primitiveType, int first, int count);
    /** synchronize, bind and glDrawElementsInstanced (or its base-vertex form). */
    bool drawElementsInstanced (GLFunctions& functions, const GLBufferArrayAttributes& wanted, PrimitiveType::Value primitiveType, GLBuffer& indexBuffer,
                                int indexCount, IndexBufferType::Value indexType, int instanceCount, int baseVertex);
    /** synchronize, bind and glDrawArraysInstanced. */
    bool drawArraysInstanced (GLFunctions& functions, const GLBufferArrayAttributes& wanted, PrimitiveType::Value primitiveType, int first, int count,
                              int instanceCount);
    /** synchronize, then bind when that succeeded; false in every case. */
    bool bindOnly (GLFunctions& functions, const GLBufferArrayAttributes& wanted);

    /** The object's name; 0 when none. */
    GLuint getGLName() const noexcept { return glName; }
    /** The attributes the object has now. */
    const GLBufferArrayAttributes& getAttributes() const noexcept { return attributes; }

    /** The OpenGL type of a component type; 0 for int24 and values outside the list. */
    static GLenum getGLComponentType (std::int64_t componentType) noexcept;
    /** The OpenGL type of an index type; 0 outside uint8, uint16 and uint32. */
    static GLenum getGLIndexType (IndexBufferType::Value indexType) noexcept;

private:
    void specify (GLFunctions& functions, std::uint64_t index, const GLBufferArrayAttribute& attribute);

    GLGraphicsContext& context;
    GLFunctions& owner;
    GLuint glName = 0;
    GLBufferArrayAttributes attributes;
    juce::String name;
};

} // namespace graphics
