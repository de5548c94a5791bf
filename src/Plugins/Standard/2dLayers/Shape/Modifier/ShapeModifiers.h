// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The shape modifiers: expand, trace, annular, elongate and rasterize, each decorating every shape
// of a list with one embedded shape re-pointed for every shape.
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SdfJoinOptions.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Plugins/Standard/2dLayers/Shape/Modifier/ShapeStrokeGroupBehavior.h"
#include "Plugins/Standard/2dLayers/Shape/RenderedShape.h"
#include "Plugins/Standard/2dLayers/Shape/Shape.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeGenerator.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeModifier.h"

namespace vimor
{
class Placement2d;

/** The decorated shape grown by radius pixels (shrunk when negative). */
class ExpandShape : public DecoratorShape
{
    VIMOR_OBJECT_DECLARING_VARIABLES (ExpandShape, DecoratorShape);
    ExpandShape();

    /** The decorated box grown by the margin; the empty box when the shrink swallows it. */
    BoundingBox2d getBoundingBox() override;
    /** The margin in local units and the inverse placement, then the decorator's placing. */
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override;

    graphics::Matrix4d inverseTransform;
    qel::Pixels radius;
    glm::vec2 margin { 0.0f };
};

/** The band of half-width radius around the decorated outline. */
class AnnularShape : public DecoratorShape
{
    VIMOR_OBJECT_DECLARING_VARIABLES (AnnularShape, DecoratorShape);
    AnnularShape();

    BoundingBox2d getBoundingBox() override;
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override;

    qel::PositivePixels radius;
    glm::vec2 margin { 0.0f };
};

/** The decorated shape stretched through the rectangle of elongatePlacement. */
class ElongateShape : public DecoratorShape
{
    VIMOR_OBJECT_DECLARING_VARIABLES (ElongateShape, DecoratorShape);
    ElongateShape();

    BoundingBox2d getBoundingBox() override;
    /** The rectangle carried into the space the shape is placed in, then the decorator's placing. */
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override;

    qel::OwnedPointer<Placement2d> elongatePlacement;
    /** The rectangle's unit square in the placed shape's space. */
    graphics::Matrix4d elongateTransform;
};

/** The decorated shape cut down to a stretch of its outline, interval in pixels along it. */
class TraceShape : public DecoratorShape
{
    VIMOR_OBJECT_DECLARING_VARIABLES (TraceShape, DecoratorShape);
    TraceShape();

    /** The stretch's length. */
    float computeEdgeLength() override;

    graphics::Vector2d interval;
    qel::Boolean loop;
    qel::PositivePixels loopLength;
    SdfJoinOptions joinOptions;
    qel::Pixels sizeOffset;
};

/** Grows or shrinks every shape by radius pixels. */
class ExpandShapeModifier : public ParallelShapeModifier
{
    VIMOR_OBJECT_DECLARING_VARIABLES (ExpandShapeModifier, ParallelShapeModifier);
    ExpandShapeModifier();
    Shape* decorate (Shape& shape) override;

    ExpandShape expand;
};

/** Keeps a stretch of every shape's outline, from begin to end shifted by offset. */
class TraceShapeModifier : public ParallelShapeModifier
{
    VIMOR_OBJECT_DECLARING_VARIABLES (TraceShapeModifier, ParallelShapeModifier);
    TraceShapeModifier();
    /** Null for a loop-less stretch beyond the outline; a shape without length is handed on as it is. */
    Shape* decorate (Shape& shape) override;

    qel::Percentage begin;
    qel::Percentage end;
    qel::SignedPercentage offset;
    qel::Boolean loop;
    /** Stored and saved; every shape is traced on its own. */
    ShapeStrokeGroupBehavior groupBehavior;
    qel::Pixels sizeOffset;
    ShapeJoinerOptions joiner;
    TraceShape trace;
};

/** Turns every shape into a ring of half-width radius around its outline. */
class AnnularShapeModifier : public ParallelShapeModifier
{
    VIMOR_OBJECT_DECLARING_VARIABLES (AnnularShapeModifier, ParallelShapeModifier);
    AnnularShapeModifier();
    Shape* decorate (Shape& shape) override;

    AnnularShape annular;
};

/** Stretches every shape through a rectangle. */
class ElongateShapeModifier : public ParallelShapeModifier
{
    VIMOR_OBJECT_DECLARING_VARIABLES (ElongateShapeModifier, ParallelShapeModifier);
    ElongateShapeModifier();
    /** The shape itself while no rectangle is set. */
    Shape* decorate (Shape& shape) override;

    ElongateShape elongate;
};

/** Replaces every shape by its distance field baked into a texture. */
class RasterizeShapeModifier : public ParallelShapeModifier
{
    VIMOR_OBJECT_DECLARING_VARIABLES (RasterizeShapeModifier, ParallelShapeModifier);
    RasterizeShapeModifier();
    /** The rendered shape; null when rasterising fails. */
    Shape* decorate (Shape& shape) override;
    bool preload() override;
    void unload() override;

    FrameBufferRenderer frameBufferRenderer;
    RenderedShape rendered;
};

} // namespace vimor
