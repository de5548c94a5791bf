// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
class GraphicsRenderer;

/**
    Outlines filled with triangles by the platform's polygon tessellator (odd winding rule, so
    nested outlines make holes). Each triangulate call appends the vertices of its input, the
    intersection vertices the tessellator creates, and one triangles primitive named "" per
    triangulated part; messages accumulate in the error and warning texts, one per line.

    @code
    fill.clear();
    fill.clearMessages();
    if (! fill.triangulate (renderer, outline, glm::mat4 (1.0f)))
        report (fill.getErrorText());
    @endcode
*/
class TriangulateGeometry : public BufferArrayGeometry
{
    /** Declares windingOrder, default "clockwise", advanced. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TriangulateGeometry, BufferArrayGeometry);
    /** Empty, clockwise. */
    TriangulateGeometry();

    /** Appends the triangulation of geometry, its points transformed by matrix (column vectors):
        transform decorators are unwrapped into the matrix, buffer arrays are read on the CPU, group
        members are triangulated one by one, any other geometry is read back from the GPU first.
        True on success; messages go to the error and warning texts. */
    bool triangulate (GraphicsRenderer& renderer, Geometry& geometry, const glm::mat4& matrix);

    /** Empties the error and warning texts and resets the tessellator error code. */
    void clearMessages();
    /** The messages of the failures, one per line. */
    const juce::String& getErrorText() const noexcept { return errorText; }
    /** The warnings, one per line. */
    const juce::String& getWarningText() const noexcept { return warningText; }
    /** The last tessellator error code; 0 when none. */
    std::int32_t getTessellatorError() const noexcept { return tessellatorError; }

    /** Invalidates the geometry when windingOrder changes. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Which way the triangles face: counterClockwise keeps the tessellator's vertex order,
        clockwise swaps each triangle's second and third vertices. */
    graphics::WindingOrder windingOrder { graphics::WindingOrder::clockwise };

private:
    struct TessellationContext;

    bool triangulateOnCpu (BufferArrayGeometry& input, const glm::mat4& matrix);
    bool triangulateOnGpu (GraphicsRenderer& renderer, Geometry& input, const glm::mat4& matrix);
    void* createTessellator();
    void appendError (const juce::String& message);
    void appendWarning (const juce::String& message);

    std::int32_t tessellatorError = 0;
    juce::String errorText;
    juce::String warningText;
};

} // namespace vimor
