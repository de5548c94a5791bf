// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/2dLayers/Shape/Shape.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <memory>

namespace vimor
{
class FrameBufferRenderer;
class RenderedShape;

/**
    The tree of placed shapes that travels from a shape generator through its modifiers to a
    renderer. It is read only by enumeration: each shape is placed (Shape::placeShape) with the
    product of the placements on its path, scaled to the resolution's pixels, and handed to a
    callback, until the callback stops. Lists own only their placements; the shapes and sub-lists
    belong to the generators and modifiers that made them. Enumerating re-places the shapes.

    @code
    struct Draw : vimor::ShapeList::Callback
    {
        bool processShape (vimor::Shape& shape) override { draw (shape); return true; }
    } draw;
    list.enumerate ({ 1920.0f, 1080.0f }, draw);
    @endcode
*/
class ShapeList : public qel::Object
{
    QEL_OBJECT (ShapeList, qel::Object)

public:
    /** What an enumeration hands each placed shape to. */
    class Callback
    {
    public:
        virtual ~Callback() = default;
        /** Receives the next shape, placed; false stops the enumeration. The shape may be an
            object reused for the next one: finish with it here. */
        virtual bool processShape (Shape& shape) = 0;
        /** Whether it reads what a rasterising list draws of each shape; one that reads only
            placements and lengths gets the sources, and nothing is drawn for it. */
        virtual bool readsRasterizedShapes() const { return true; }
    };

    /** An empty list. */
    ShapeList() = default;

    //==============================================================================
    // Shape list operations, in slot order
    /** The number of shapes an enumeration would yield. */
    virtual unsigned int getNumShapes() = 0;
    /** Places each shape for resolution under parentPlacement (normalised target space) and
        hands it to callback; false when the callback stopped the enumeration. */
    virtual bool enumerateShapes (const glm::vec2& resolution, const glm::mat4& parentPlacement, Callback& callback) = 0;

    //==============================================================================
    /** enumerateShapes under the identity. */
    bool enumerate (const glm::vec2& resolution, Callback& callback);
    /** The float sum of the shapes' edgeLength as placed at resolution; 0 for an empty list. */
    float computeLength (const glm::vec2& resolution);
    /** The first shape, placed (the enumeration stops there); null for an empty list. */
    Shape* getFirstShape (const glm::vec2& resolution);
    /** Adds every placed shape to selection (once each, notified at the end); null adds nothing. */
    bool getShapes (const glm::vec2& resolution, qel::ObjectSelection* selection);
};

/** One shape under a placement. */
class SingleShapeList : public ShapeList
{
    /** Declares placement and shape. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SingleShapeList, ShapeList);
    /** No shape, the identity. */
    SingleShapeList();

    /** 1 with a shape, else 0. */
    unsigned int getNumShapes() override;
    /** Places the shape with scale (resolution) × parentPlacement × placement. */
    bool enumerateShapes (const glm::vec2& resolution, const glm::mat4& parentPlacement, Callback& callback) override;

    /** Where the shape lies in normalised target space. */
    graphics::Matrix4d placement;
    /** The shape; not owned. */
    qel::WeakPointer<Shape> shape;
};

/** Sub-lists in order under one placement. */
class GroupShapeList : public ShapeList
{
    /** Declares placement and subLists. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupShapeList, ShapeList);
    /** No sub-list, the identity. */
    GroupShapeList();

    /** The sub-lists' counts added. */
    unsigned int getNumShapes() override;
    /** Each sub-list under parentPlacement × placement, until one stops. */
    bool enumerateShapes (const glm::vec2& resolution, const glm::mat4& parentPlacement, Callback& callback) override;

    /** Where the sub-lists lie in normalised target space. */
    graphics::Matrix4d placement;
    /** The sub-lists; not owned. */
    qel::Selection<ShapeList> subLists;
};

/** The source list with every shape replaced by its rasterised copy: each shape is rendered into
    the one embedded rendered shape in turn and handed on before the next. A shape that cannot
    be rasterised is skipped; without source or frame-buffer renderer the list yields nothing. */
class RenderedShapeList : public ShapeList
{
    QEL_OBJECT (RenderedShapeList, ShapeList)

public:
    /** No source, no frame-buffer renderer. */
    RenderedShapeList();
    /** Destroys the rendered shape. */
    ~RenderedShapeList() override;

    /** The source's count; 0 without source. */
    unsigned int getNumShapes() override;
    /** The source's shapes, each rasterised, placed where the source placed it, and handed on. */
    bool enumerateShapes (const glm::vec2& resolution, const glm::mat4& parentPlacement, Callback& callback) override;

    /** Sets the source list, notified. */
    void setSource (ShapeList* list);
    /** Sets the frame-buffer renderer rasterising the shapes; not owned. */
    void setFrameBufferRenderer (FrameBufferRenderer* renderer) noexcept { frameBufferRenderer = renderer; }
    /** The rendered shape holding the last shape rasterised. */
    RenderedShape& getRenderedShape() noexcept { return *renderedShape; }

private:
    FrameBufferRenderer* frameBufferRenderer = nullptr;
    std::unique_ptr<RenderedShape> renderedShape;
    qel::WeakPointer<ShapeList> source;
};

} // namespace vimor
