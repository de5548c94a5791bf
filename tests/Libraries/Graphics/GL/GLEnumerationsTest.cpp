// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/GL/GLEnumerations.h"

#include <gtest/gtest.h>

namespace gLEnumerationsTest
{
using namespace graphics;

// Each value is paired with its OpenGL constant by name, so the test does not depend on the
// numbers of the enumeration. The last row casts 99, which is no primitive type, and expects
// points as the fallback.
TEST (GLEnumerations, PrimitiveTypes)
{
    const std::pair<PrimitiveType::Value, GLenum> cases[] = {
        { PrimitiveType::points, GL_POINTS },
        { PrimitiveType::lines, GL_LINES },
        { PrimitiveType::lineLoop, GL_LINE_LOOP },
        { PrimitiveType::lineStrip, GL_LINE_STRIP },
        { PrimitiveType::linesAdjacency, GL_LINES_ADJACENCY },
        { PrimitiveType::lineStripAdjacency, GL_LINE_STRIP_ADJACENCY },
        { PrimitiveType::triangles, GL_TRIANGLES },
        { PrimitiveType::triangleStrip, GL_TRIANGLE_STRIP },
        { PrimitiveType::triangleFan, GL_TRIANGLE_FAN },
        { PrimitiveType::trianglesAdjacency, GL_TRIANGLES_ADJACENCY },
        { PrimitiveType::triangleStripAdjacency, GL_TRIANGLE_STRIP_ADJACENCY },
        { (PrimitiveType::Value) 99, GL_POINTS },
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ (toGLPrimitiveType (value), expected) << (int) value;
    // Also requires the conversion to be usable in a constant expression; if it stops being
    // constexpr, this file no longer compiles.
    static_assert (toGLPrimitiveType (PrimitiveType::triangles) == GL_TRIANGLES);
}

// Equations are checked by name, factors by number. An unknown equation becomes GL_FUNC_ADD.
TEST (GLEnumerations, BlendingEquationsAndFactors)
{
    const std::pair<BlendingEquation::Value, GLenum> equations[] = {
        { BlendingEquation::add, GL_FUNC_ADD },
        { BlendingEquation::subtract, GL_FUNC_SUBTRACT },
        { BlendingEquation::reverseSubtract, GL_FUNC_REVERSE_SUBTRACT },
        { BlendingEquation::min, GL_MIN },
        { BlendingEquation::max, GL_MAX },
        { (BlendingEquation::Value) 99, GL_FUNC_ADD },
    };
    for (auto [value, expected] : equations)
        EXPECT_EQ (toGLBlendingEquation (value), expected) << (int) value;

    // The position in this list is the number of the factor, so the order must match the
    // enumeration. For example, factor 6 must give GL_SRC_ALPHA.
    const GLenum factors[] = { GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA,
                               GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR,
                               GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA, GL_SRC_ALPHA_SATURATE, GL_SRC1_COLOR, GL_ONE_MINUS_SRC1_COLOR,
                               GL_SRC1_ALPHA, GL_ONE_MINUS_SRC1_ALPHA };
    for (int i = 0; i < (int) std::size (factors); ++i)
        EXPECT_EQ (toGLBlendingFactor ((BlendingFactor::Value) i), factors[i]) << i;
    // The list holds 19 entries, 0 to 18, so 19 is the first number past the end and falls back to
    // GL_ZERO.
    EXPECT_EQ (toGLBlendingFactor ((BlendingFactor::Value) 19), (GLenum) GL_ZERO);
}

TEST (GLEnumerations, BufferTargetsQueriesAndUsages)
{
    const GLenum targets[] = { GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER, GL_PIXEL_PACK_BUFFER, GL_PIXEL_UNPACK_BUFFER,
                               GL_TRANSFORM_FEEDBACK_BUFFER, GL_UNIFORM_BUFFER, GL_TEXTURE_BUFFER };
    // Runs parallel to targets: entry i is the query that tells which buffer is bound to target i.
    // Entry 6 is the same constant in both lists.
    const GLenum queries[] = { GL_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER_BINDING, GL_PIXEL_PACK_BUFFER_BINDING, GL_PIXEL_UNPACK_BUFFER_BINDING,
                               GL_TRANSFORM_FEEDBACK_BUFFER_BINDING, GL_UNIFORM_BUFFER_BINDING, GL_TEXTURE_BUFFER };
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (toGLBufferTarget ((BufferType::Value) i), targets[i]) << i;
        EXPECT_EQ (toGLBufferBindingQuery ((BufferType::Value) i), queries[i]) << i;
    }
    // The order is three groups of draw, read and copy, so index 4 = 3 * 1 + 1 is GL_STATIC_READ.
    const GLenum usages[] = { GL_STREAM_DRAW, GL_STREAM_READ, GL_STREAM_COPY, GL_STATIC_DRAW, GL_STATIC_READ,
                              GL_STATIC_COPY, GL_DYNAMIC_DRAW, GL_DYNAMIC_READ, GL_DYNAMIC_COPY };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (toGLBufferUsage ((BufferUsage::Value) i), usages[i]) << i;
    // One past the last usage gives 0 and not one of the listed usages, unlike the fallbacks for
    // primitives and blending.
    EXPECT_EQ (toGLBufferUsage ((BufferUsage::Value) 9), 0u);
}

} // namespace gLEnumerationsTest
