// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The OpenGL values of the graphics enumerations. A new enumerator makes the compiler warn about
// the switch that does not handle it; a number outside the list gets the documented fallback.
#pragma once

#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

#include <GL/glew.h>

namespace graphics
{
/** The OpenGL primitive mode; GL_POINTS for a number outside the list. */
constexpr GLenum toGLPrimitiveType (PrimitiveType::Value value) noexcept
{
    switch (value)
    {
        case PrimitiveType::points: return GL_POINTS;
        case PrimitiveType::lines: return GL_LINES;
        case PrimitiveType::lineLoop: return GL_LINE_LOOP;
        case PrimitiveType::lineStrip: return GL_LINE_STRIP;
        case PrimitiveType::linesAdjacency: return GL_LINES_ADJACENCY;
        case PrimitiveType::lineStripAdjacency: return GL_LINE_STRIP_ADJACENCY;
        case PrimitiveType::triangles: return GL_TRIANGLES;
        case PrimitiveType::triangleStrip: return GL_TRIANGLE_STRIP;
        case PrimitiveType::triangleFan: return GL_TRIANGLE_FAN;
        case PrimitiveType::trianglesAdjacency: return GL_TRIANGLES_ADJACENCY;
        case PrimitiveType::triangleStripAdjacency: return GL_TRIANGLE_STRIP_ADJACENCY;
    }
    return GL_POINTS;
}

/** The OpenGL blend equation; GL_FUNC_ADD for a number outside the list. */
constexpr GLenum toGLBlendingEquation (BlendingEquation::Value value) noexcept
{
    switch (value)
    {
        case BlendingEquation::add: return GL_FUNC_ADD;
        case BlendingEquation::subtract: return GL_FUNC_SUBTRACT;
        case BlendingEquation::reverseSubtract: return GL_FUNC_REVERSE_SUBTRACT;
        case BlendingEquation::min: return GL_MIN;
        case BlendingEquation::max: return GL_MAX;
    }
    return GL_FUNC_ADD;
}

/** The OpenGL blend factor of the same meaning; GL_ZERO for a number outside the list. */
constexpr GLenum toGLBlendingFactor (BlendingFactor::Value value) noexcept
{
    switch (value)
    {
        case BlendingFactor::zero: return GL_ZERO;
        case BlendingFactor::one: return GL_ONE;
        case BlendingFactor::sourceColor: return GL_SRC_COLOR;
        case BlendingFactor::oneMinusSourceColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendingFactor::destinationColor: return GL_DST_COLOR;
        case BlendingFactor::oneMinusDestinationColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendingFactor::sourceAlpha: return GL_SRC_ALPHA;
        case BlendingFactor::oneMinusSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendingFactor::destinationAlpha: return GL_DST_ALPHA;
        case BlendingFactor::oneMinusDestinationAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendingFactor::constantColor: return GL_CONSTANT_COLOR;
        case BlendingFactor::oneMinusConstantColor: return GL_ONE_MINUS_CONSTANT_COLOR;
        case BlendingFactor::constantAlpha: return GL_CONSTANT_ALPHA;
        case BlendingFactor::oneMinusConstantAlpha: return GL_ONE_MINUS_CONSTANT_ALPHA;
        case BlendingFactor::sourceAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
        case BlendingFactor::source1Color: return GL_SRC1_COLOR;
        case BlendingFactor::oneMinusSource1Color: return GL_ONE_MINUS_SRC1_COLOR;
        case BlendingFactor::source1Alpha: return GL_SRC1_ALPHA;
        case BlendingFactor::oneMinusSource1Alpha: return GL_ONE_MINUS_SRC1_ALPHA;
    }
    return GL_ZERO;
}

/** The OpenGL buffer target of a buffer type; GL_ARRAY_BUFFER for a number outside the list. */
constexpr GLenum toGLBufferTarget (BufferType::Value value) noexcept
{
    switch (value)
    {
        case BufferType::array: return GL_ARRAY_BUFFER;
        case BufferType::index: return GL_ELEMENT_ARRAY_BUFFER;
        case BufferType::pixelDownload: return GL_PIXEL_PACK_BUFFER;
        case BufferType::pixelUpload: return GL_PIXEL_UNPACK_BUFFER;
        case BufferType::transformFeedback: return GL_TRANSFORM_FEEDBACK_BUFFER;
        case BufferType::uniform: return GL_UNIFORM_BUFFER;
        case BufferType::samplerBuffer: return GL_TEXTURE_BUFFER;
    }
    return GL_ARRAY_BUFFER;
}

/** The binding query of a buffer type's target (the texture buffer target is its own query);
    GL_ARRAY_BUFFER_BINDING for a number outside the list. */
constexpr GLenum toGLBufferBindingQuery (BufferType::Value value) noexcept
{
    switch (value)
    {
        case BufferType::array: return GL_ARRAY_BUFFER_BINDING;
        case BufferType::index: return GL_ELEMENT_ARRAY_BUFFER_BINDING;
        case BufferType::pixelDownload: return GL_PIXEL_PACK_BUFFER_BINDING;
        case BufferType::pixelUpload: return GL_PIXEL_UNPACK_BUFFER_BINDING;
        case BufferType::transformFeedback: return GL_TRANSFORM_FEEDBACK_BUFFER_BINDING;
        case BufferType::uniform: return GL_UNIFORM_BUFFER_BINDING;
        case BufferType::samplerBuffer: return GL_TEXTURE_BUFFER;
    }
    return GL_ARRAY_BUFFER_BINDING;
}

/** The OpenGL usage hint; 0 for a number outside the list. */
constexpr GLenum toGLBufferUsage (BufferUsage::Value value) noexcept
{
    switch (value)
    {
        case BufferUsage::streamDraw: return GL_STREAM_DRAW;
        case BufferUsage::streamRead: return GL_STREAM_READ;
        case BufferUsage::streamCopy: return GL_STREAM_COPY;
        case BufferUsage::staticDraw: return GL_STATIC_DRAW;
        case BufferUsage::staticRead: return GL_STATIC_READ;
        case BufferUsage::staticCopy: return GL_STATIC_COPY;
        case BufferUsage::dynamicDraw: return GL_DYNAMIC_DRAW;
        case BufferUsage::dynamicRead: return GL_DYNAMIC_READ;
        case BufferUsage::dynamicCopy: return GL_DYNAMIC_COPY;
    }
    return 0;
}

} // namespace graphics
