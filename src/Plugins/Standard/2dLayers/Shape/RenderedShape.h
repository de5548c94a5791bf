// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Plugins/Standard/2dLayers/Shape/Shape.h"

#include <cstdint>
#include <utility>

namespace vimor
{
class FrameBufferRenderer;

/** Writes, for every texel of its target, the raw signed distance and edge position of shape at
    the matching pixel of the rectangle boundingBoxMinimum–boundingBoxMaximum (x, y of the colour). */
class RenderShapeShader : public FragmentColorShader
{
    /** Declares shape, boundingBoxMinimum, boundingBoxMaximum and edgeLength. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RenderShapeShader, FragmentColorShader);
    /** No shape, an empty rectangle. */
    RenderShapeShader();

    /** The shape to rasterise; not owned. */
    qel::WeakPointer<Shape> shape;
    /** Lower corner of the rectangle, target pixels. */
    Canvas2dPosition boundingBoxMinimum;
    /** Upper corner of the rectangle, target pixels. */
    Canvas2dPosition boundingBoxMaximum;
    /** The shape's outline length. */
    qel::PositivePixels edgeLength;
};

/**
    A shape whose distance field was rendered once into a two-channel float texture and is then
    read from it: inside the rasterised rectangle by one fetch, outside by a search along the
    rectangle's border. Placing it again moves the field without rendering again.

    @code
    source.placeShape (matrix, resolution);
    if (rendered.rasterize (source, frameBufferRenderer))
        rendered.placeShape (glm::translate (matrix, { 0.1f, 0.0f, 0.0f }), resolution);
    @endcode
*/
class RenderedShape : public Shape
{
    /** Declares sourceShape, sampler, boundingBoxMinimum, boundingBoxMaximum, referenceTransform,
        closed and debugPosition. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RenderedShape, Shape);
    /** Nothing rasterised. */
    RenderedShape();

    /** closed. */
    bool isClosed() override;
    /** The source shape's; the empty box without one. */
    BoundingBox2d getBoundingBox() override;
    /** The source shape's. */
    void appendToPath (Path2d& path) override;
    /** Places the source shape likewise, then itself with the source's length; no new render. */
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override;
    /** The source shape's; false without one. */
    bool getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal) override;
    /** The source shape's edgeLength; 0 without one. */
    float computeEdgeLength() override;

    /** Renders the field of source (already placed for the target) over its box in pixels grown
        by 10 on every side, into renderer, and samples that texture from now on. The texture
        has about one texel per pixel, each side clamped to [2, 16384] and to the context's
        texture size limit; past 16 M texels both sides shrink by the same factor. False, with
        the previous sampler kept, when the placement or box is not finite, the frame buffer
        cannot be prepared or no colour output is published. The texture stays valid until
        renderer renders again.
        The last bake is kept, and nothing drawn, while the same source has the same values in
        its shape tree (computeSourceKey), the same box and texture size, and renderer has drawn
        nothing else since (nor been released or invalidated). */
    bool rasterize (Shape& source, FrameBufferRenderer& renderer);
    /** A hash of what a bake of source reads: the values of source and of every object its
        variables point at (weak pointers, selections), with their classes, and for rendered
        shapes among them which bake their texture holds. Equal keys, equal fields; 0 (never
        kept) for a tree too large (past 256 objects) or too deep to hash whole. */
    static std::uint64_t computeSourceKey (Shape& source);
    /** Whether rasterize would draw source: its placement and its padded box finite, the box
        not empty. Sets nothing. */
    static bool isRasterizable (Shape& source);
    /** The texture size of the last successful rasterize. */
    std::pair<int, int> getTextureSize() const noexcept { return textureSize; }
    /** The process-wide number of the bake whose texture the shape samples; 0 before the first
        successful one and after a failed one. */
    std::int64_t getBakeNumber() const noexcept { return bakeNumber; }

    /** The shape that was rasterised; not owned. */
    qel::WeakPointer<Shape> sourceShape;
    /** The field: x the signed distance, y the edge position, in pixels. */
    graphics::Sampler2d sampler;
    /** Lower corner of the rasterised rectangle in the reference frame, pixels. */
    Canvas2dPosition boundingBoxMinimum;
    /** Upper corner of the rasterised rectangle in the reference frame, pixels. */
    Canvas2dPosition boundingBoxMaximum;
    /** The source's placement when it was rasterised. */
    graphics::Matrix4d referenceTransform;
    /** Whether the source was closed. */
    qel::Boolean closed;
    /** Saved, not used by the evaluation. */
    Canvas2dPosition debugPosition;

    /** Texels at most on one side, before the context's own limit. */
    static constexpr int maxTextureSide = 16384;
    /** Texels at most in one texture: 16 M, 64 MiB of two-channel float texels. */
    static constexpr std::int64_t maxTexels = 16 * 1024 * 1024;
    /** The size of the texture for a rectangle of width × height pixels with sides capped at
        maxSide (see rasterize); width and height must be finite. */
    static std::pair<int, int> computeTextureSize (double width, double height, int maxSide);

private:
    /** The padded box rasterize draws, in the reference frame; false where isRasterizable is. */
    static bool findRasterBox (Shape& source, BoundingBox2d& box);

    RenderShapeShader shader;
    std::pair<int, int> textureSize { 0, 0 };
    // The last bake: a number unique in the process, also the renderer's render stamp, so that
    // any other render into it (or a release, or an invalidation) shows; 0 for none.
    std::int64_t bakeNumber = 0;
    std::uint64_t bakedSourceKey = 0;
    FrameBufferRenderer* bakedRenderer = nullptr;
};

} // namespace vimor
