// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/ShapeList.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/Shape/RenderedShape.h"
#include "Plugins/Standard/2dLayers/Shape/Shape.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace vimor
{
namespace
{
// Walks a tree of placed shapes and hands them one by one to a callback; the queries for first
// shape, length and selection are small callbacks over that same walk. It starts at the identity,
// groups multiply their placement in on the way down, and a single-shape list scales to pixels and
// places its shape. A false from the callback travels back up through the groups and ends the
// walk. The rasterising list slips its own callback between its source and the caller's.
struct GetFirstShapeCallback : ShapeList::Callback
{
    bool processShape (Shape& shape) override
    {
        found = &shape;
        return false;
    }
    Shape* found = nullptr;
};

struct GetShapesCallback : ShapeList::Callback
{
    bool processShape (Shape& shape) override
    {
        // A shape reached by several paths is kept once, at its first position: A, B, A gives A,
        // B.
        if (std::find (shapes.begin(), shapes.end(), &shape) == shapes.end())
            shapes.push_back (&shape);
        return true;
    }
    std::vector<qel::Object*> shapes;
};

struct ComputeLengthCallback : ShapeList::Callback
{
    bool processShape (Shape& shape) override
    {
        sum += (float) shape.edgeLength.getValue();
        return true;
    }
    bool readsRasterizedShapes() const override { return false; }
    float sum = 0.0f;
};

// Holds references only, so it must not outlive the enumerateShapes call that builds it on its
// stack.
struct RenderCallback : ShapeList::Callback
{
    RenderCallback (const glm::vec2& resolution, ShapeList::Callback& next, FrameBufferRenderer& renderer, RenderedShape& rendered)
        : resolution (resolution), next (next), renderer (renderer), rendered (rendered)
    {
    }

    bool processShape (Shape& shape) override
    {
        // The shapes a rasterisation would skip are skipped alike when nothing is drawn.
        if (! next.readsRasterizedShapes())
        {
            if (! RenderedShape::isRasterizable (shape))
                return true;
            shape.placeShape (shape.placement.getMatrix(), resolution);
            return next.processShape (shape);
        }
        // A shape that fails to rasterise returns true, which moves on to the next shape instead
        // of ending the walk.
        if (! rendered.rasterize (shape, renderer))
            return true;
        // The copy takes the matrix the source list has just given the shape; it is already in
        // pixels, so no scale is applied here.
        rendered.placeShape (shape.placement.getMatrix(), resolution);
        return next.processShape (rendered);
    }
    // Passing on the final reader's answer lets nested rasterising lists skip drawing as well.
    bool readsRasterizedShapes() const override { return next.readsRasterizedShapes(); }

    glm::vec2 resolution;
    ShapeList::Callback& next;
    FrameBufferRenderer& renderer;
    RenderedShape& rendered;
};
} // namespace

bool ShapeList::enumerate (const glm::vec2& resolution, Callback& callback)
{
    return enumerateShapes (resolution, glm::mat4 (1.0f), callback);
}

float ShapeList::computeLength (const glm::vec2& resolution)
{
    ComputeLengthCallback callback;
    enumerate (resolution, callback);
    return callback.sum;
}

Shape* ShapeList::getFirstShape (const glm::vec2& resolution)
{
    GetFirstShapeCallback callback;
    enumerate (resolution, callback);
    return callback.found;
}

bool ShapeList::getShapes (const glm::vec2& resolution, qel::ObjectSelection* selection)
{
    GetShapesCallback callback;
    const bool completed = enumerate (resolution, callback);
    if (selection != nullptr)
    {
        // Merges into a copy and sets it once. Objects already selected keep their place: A, B
        // merged with B, C gives A, B, C.
        auto all = selection->getObjects();
        for (auto* shape : callback.shapes)
            if (std::find (all.begin(), all.end(), shape) == all.end())
                all.push_back (shape);
        selection->set (all, true);
    }
    return completed;
}

//==============================================================================
void SingleShapeList::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SingleShapeList::placement, "Matrix4d", "placement");
    c.variable (&SingleShapeList::shape, "WeakPointer(Shape)", "shape");
}

SingleShapeList::SingleShapeList()
{
    qel::parentDeclaredMembers (*this);
}

unsigned int SingleShapeList::getNumShapes()
{
    return shape.get() != nullptr ? 1u : 0u;
}

bool SingleShapeList::enumerateShapes (const glm::vec2& resolution, const glm::mat4& parentPlacement, Callback& callback)
{
    auto* s = shape.get();
    // An empty list has not been stopped, so it returns true and the sub-lists after it in a group
    // still run.
    if (s == nullptr)
        return true;
    // At 1920 × 1080 the normalised point (0.5, 0.5) becomes pixel (960, 540).
    const auto toPixels = glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f));
    // The product applies from right to left: own placement, then the parents', then the pixel
    // scale. With the scale applied first, placement offsets would count as pixels.
    s->placeShape (toPixels * parentPlacement * placement.getMatrix(), resolution);
    return callback.processShape (*s);
}

//==============================================================================
void GroupShapeList::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupShapeList::placement, "Matrix4d", "placement");
    c.variable (&GroupShapeList::subLists, "Selection(ShapeList)", "subLists");
}

GroupShapeList::GroupShapeList()
{
    qel::parentDeclaredMembers (*this);
}

unsigned int GroupShapeList::getNumShapes()
{
    // By index, without the copy getObjects makes: a group's merges ask each list they extend,
    // and a chain of pass-through merges nests a list per shape.
    unsigned int count = 0;
    for (int i = 0, n = subLists.size(); i < n; ++i)
        count += static_cast<ShapeList*> (subLists.get (i))->getNumShapes();
    return count;
}

bool GroupShapeList::enumerateShapes (const glm::vec2& resolution, const glm::mat4& parentPlacement, Callback& callback)
{
    // The matrix stays in normalised space; the pixel scale is left to the single-shape lists, so
    // nested groups do not apply it twice.
    const auto matrix = parentPlacement * placement.getMatrix();
    for (auto* list : subLists.getObjects())
        if (! static_cast<ShapeList*> (list)->enumerateShapes (resolution, matrix, callback))
            return false;
    return true;
}

//==============================================================================
RenderedShapeList::RenderedShapeList() : renderedShape (std::make_unique<RenderedShape>())
{
    // The source is not among any declared variables, so it is parented by hand.
    source.setParent (this);
}

// Defined here because deleting through the unique_ptr needs the complete RenderedShape, which the
// header only forward-declares.
RenderedShapeList::~RenderedShapeList() = default;

unsigned int RenderedShapeList::getNumShapes()
{
    auto* list = source.get();
    return list != nullptr ? list->getNumShapes() : 0u;
}

bool RenderedShapeList::enumerateShapes (const glm::vec2& resolution, const glm::mat4& parentPlacement, Callback& callback)
{
    auto* list = source.get();
    if (list == nullptr || frameBufferRenderer == nullptr)
        return true;
    RenderCallback render (resolution, callback, *frameBufferRenderer, *renderedShape);
    // This list has no placement of its own, so the parent's passes through unchanged.
    return list->enumerateShapes (resolution, parentPlacement, render);
}

void RenderedShapeList::setSource (ShapeList* list)
{
    source.set (list, true);
}

} // namespace vimor
