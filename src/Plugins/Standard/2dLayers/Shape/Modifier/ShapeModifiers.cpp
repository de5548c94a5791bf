// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Modifier/ShapeModifiers.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
// Implements shape modifiers as pairs: a modifier's decorate method points its one embedded shape
// at the incoming shape, sets that embedded shape's values where needed, and returns it. Elongate
// and trace may hand the incoming shape back untouched, and trace and rasterize may return null.
// The expanding and annular shapes turn their pixel radius into a local margin in placeShape and
// use it in getBoundingBox, so a shape has to be placed before its box is asked for. Rasterizing
// also needs preload to have set up its frame buffer renderer.
void setModifierParents (qel::Object& owner, std::initializer_list<qel::Object*> members)
{
    for (auto* member : members)
        member->setParent (&owner);
}

/** The radius in pixels expressed in the local units of a placement. */
glm::vec2 computeMargin (const glm::mat4& matrix, float radius)
{
    // The length of a matrix column is the number of pixels one local unit covers on that axis.
    // With a column length of 2, a radius of 10 pixels gives a margin of 5 local units. An axis
    // collapsed to zero gets no margin, which avoids dividing by zero.
    const float cx = glm::length (matrix[0]);
    const float cy = glm::length (matrix[1]);
    return { cx != 0.0f ? radius / cx : 0.0f, cy != 0.0f ? radius / cy : 0.0f };
}

BoundingBox2d growBox (BoundingBox2d box, glm::vec2 margin)
{
    box.min -= margin;
    box.max += margin;
    return box;
}
} // namespace

//==============================================================================
void ExpandShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ExpandShape::inverseTransform, "Matrix4d", "inverseTransform");
    c.variable (&ExpandShape::radius, "Pixels", "radius");
}

ExpandShape::ExpandShape()
{
    setModifierParents (*this, { &inverseTransform, &radius });
}

BoundingBox2d ExpandShape::getBoundingBox()
{
    if (shape.get() == nullptr)
        return {};
    const auto box = DecoratorShape::getBoundingBox();
    // A negative margin shrinks the box from both sides, so the minimum would pass the maximum
    // once the shrink exceeds the size. A width of 4 with a margin of -3 leaves -2 and yields the
    // empty box; a margin of -2 leaves exactly 0 and the box is kept.
    if (box.isEmpty() || (box.max.x - box.min.x) + 2.0f * margin.x < 0.0f || (box.max.y - box.min.y) + 2.0f * margin.y < 0.0f)
        return {};
    return growBox (box, margin);
}

void ExpandShape::placeShape (const glm::mat4& matrix, const glm::vec2& resolution)
{
    // The margin is stored here because getBoundingBox has no matrix to derive it from. A changed
    // radius therefore reaches the box only with the next placement.
    if (shape.get() != nullptr)
        margin = computeMargin (matrix, (float) radius.getValue());
    inverseTransform.setMatrix (glm::inverse (matrix));
    DecoratorShape::placeShape (matrix, resolution);
}

//==============================================================================
void AnnularShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AnnularShape::radius, "PositivePixels", "radius");
}

AnnularShape::AnnularShape()
{
    qel::parentDeclaredMembers (*this);
}

BoundingBox2d AnnularShape::getBoundingBox()
{
    if (shape.get() == nullptr)
        return {};
    return growBox (DecoratorShape::getBoundingBox(), margin);
}

void AnnularShape::placeShape (const glm::mat4& matrix, const glm::vec2& resolution)
{
    if (shape.get() != nullptr)
        margin = computeMargin (matrix, (float) radius.getValue());
    DecoratorShape::placeShape (matrix, resolution);
}

//==============================================================================
void ElongateShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElongateShape::elongatePlacement, "OwnedPointer(Placement2d)", "elongatePlacement");
    c.variable (&ElongateShape::elongateTransform, "Matrix4d", "elongateTransform");
}

ElongateShape::ElongateShape()
{
    setModifierParents (*this, { &elongatePlacement, &elongateTransform });
}

void ElongateShape::placeShape (const glm::mat4& matrix, const glm::vec2& resolution)
{
    // The rectangle is given in the shape's local units; the distance is measured where the shape is placed.
    auto* placement = elongatePlacement.get();
    // The rectangle's own matrix applies first and the shape's placement second. Without a
    // rectangle the identity stands in, which leaves just the shape's placement.
    elongateTransform.setMatrix (matrix * (placement != nullptr ? placement->getMatrix() : glm::mat4 (1.0f)));
    DecoratorShape::placeShape (matrix, resolution);
}

BoundingBox2d ElongateShape::getBoundingBox()
{
    if (shape.get() == nullptr)
        return {};
    auto box = DecoratorShape::getBoundingBox();
    if (auto* placement = elongatePlacement.get())
    {
        const auto t = placement->getMatrix();
        const float w = glm::length (glm::vec4 (t[0][0], t[1][0], t[2][0], t[3][0]));
        const float h = glm::length (glm::vec4 (t[0][1], t[1][1], t[2][1], t[3][1]));
        box = growBox (box, { w, h });
    }
    return box;
}

//==============================================================================
void TraceShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TraceShape::interval, "Vector2d", "interval", { { "dynamic", "True" } });
    c.variable (&TraceShape::loop, "Boolean", "loop");
    c.variable (&TraceShape::loopLength, "PositivePixels", "loopLength");
    c.variable (&TraceShape::joinOptions, "SdfJoinOptions", "joinOptions");
    // Signed: a negative offset shortens the stretch at both ends.
    c.variable (&TraceShape::sizeOffset, "Pixels", "sizeOffset");
}

TraceShape::TraceShape()
{
    setModifierParents (*this, { &interval, &loop, &loopLength, &joinOptions, &sizeOffset });
}

float TraceShape::computeEdgeLength()
{
    // An interval from 20 to 70 gives 50. The result is not negative as long as the interval is
    // ordered, which TraceShapeModifier::decorate sees to.
    const auto v = interval.getVector();
    return v.y - v.x;
}

//==============================================================================
void ExpandShapeModifier::declareVariables (qel::DeclarationContext& c)
{
    // The variable resolves to the radius inside the embedded shape, so the modifier keeps no
    // second value that would have to be copied across in decorate. The cast relies on being
    // handed an ExpandShapeModifier.
    c.variableThrough ([] (qel::Object& o) -> qel::Object* { return &static_cast<ExpandShapeModifier&> (o).expand.radius; }, "Pixels", "radius",
                       { { "default", "10.0" } });
}

ExpandShapeModifier::ExpandShapeModifier()
{
    expand.setParent (this);
    // Matches the default given in declareVariables; change both together.
    expand.radius.setValue (10.0, false);
}

// Every call returns the same embedded shape, so a result describes the latest shape only: finish
// with it before decorating the next one.
Shape* ExpandShapeModifier::decorate (Shape& shape)
{
    expand.shape.set (&shape, true);
    return &expand;
}

void AnnularShapeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableThrough ([] (qel::Object& o) -> qel::Object* { return &static_cast<AnnularShapeModifier&> (o).annular.radius; }, "PositivePixels", "radius",
                       { { "default", "10.0" } });
}

AnnularShapeModifier::AnnularShapeModifier()
{
    annular.setParent (this);
    annular.radius.setValue (10.0, false);
}

Shape* AnnularShapeModifier::decorate (Shape& shape)
{
    annular.shape.set (&shape, true);
    return &annular;
}

void ElongateShapeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableThrough ([] (qel::Object& o) -> qel::Object* { return &static_cast<ElongateShapeModifier&> (o).elongate.elongatePlacement; },
                       "OwnedPointer(Placement2d)", "placement");
}

ElongateShapeModifier::ElongateShapeModifier()
{
    elongate.setParent (this);
}

Shape* ElongateShapeModifier::decorate (Shape& shape)
{
    // Without a rectangle there is nothing to stretch through.
    if (elongate.elongatePlacement.get() == nullptr)
        return &shape;
    elongate.shape.set (&shape, true);
    return &elongate;
}

//==============================================================================
void TraceShapeModifier::declareVariables (qel::DeclarationContext& c)
{
    using M = TraceShapeModifier;
    c.variable (&M::begin, "Percentage", "begin", { { "default", "0.0" } });
    c.variable (&M::end, "Percentage", "end", { { "default", "1.0" } });
    c.variable (&M::offset, "SignedPercentage", "offset", { { "default", "0.0" } });
    c.variable (&M::loop, "Boolean", "loop", { { "default", "True" } });
    c.variable (&M::groupBehavior, "ShapeStrokeGroupBehavior", "groupBehavior");
    c.variable (&M::sizeOffset, "Pixels", "sizeOffset", { { "default", "10.0" } });
    c.variable (&M::joiner, "ShapeJoinerOptions", "joiner");
}

TraceShapeModifier::TraceShapeModifier()
{
    setModifierParents (*this, { &begin, &end, &offset, &loop, &groupBehavior, &sizeOffset, &joiner, &trace });
    // These repeat the non-zero defaults from declareVariables, and the two places have to agree.
    end.setValue (1.0, false);
    loop.setValue (true, false);
    sizeOffset.setValue (10.0, false);
}

Shape* TraceShapeModifier::decorate (Shape& shape)
{
    // This reads the stored length instead of measuring the outline, so the shape must already be
    // placed with its current length.
    const float length = (float) shape.edgeLength.getValue();
    // An outline without length has no stretch to keep: it is handed on whole.
    if (! (length > 0.0f))
        return &shape;
    trace.shape.set (&shape, true);
    const float b = (float) (offset.getValue() + begin.getValue()) * length;
    const float e = (float) (offset.getValue() + end.getValue()) * length;
    // Taking the smaller end as the start and adding the absolute distance keeps the interval
    // ordered even when begin lies after end. For a length of 200, begin 0.25, end 0.75 and offset
    // 0.5, b is 150 and e is 250, so start is 0.75 and stop is 1.25.
    const float start = std::min (e, b) / length;
    const float stop = start + std::abs (b - e) / length;
    // Without looping, a stretch wholly outside 0 to 1 covers nothing. Begin 0, end 0.25 and
    // offset -0.5 run from -0.5 to -0.25 and give null, while a stretch that overlaps the outline
    // only partly is still traced.
    if (! loop.getValue() && (start > 1.0f || stop < 0.0f))
        return nullptr;
    // Back in pixels, and deliberately not wrapped or clamped: the example above stores 150 to 250
    // on an outline of 200. The loop flag and the full length go along with it.
    trace.interval.setValue (start * length, stop * length);
    trace.loop.setValue (loop.getValue());
    trace.loopLength.setValue (length);
    trace.joinOptions.setJoiner (&joiner, joiner.radius.getValue());
    trace.sizeOffset.setValue ((double) (float) sizeOffset.getValue());
    return &trace;
}

//==============================================================================
void RasterizeShapeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableThrough ([] (qel::Object& o) -> qel::Object* { return &static_cast<RasterizeShapeModifier&> (o).rendered.debugPosition; },
                       "Canvas2dPosition", "debugPosition", { { "advanced", "True" } });
}

RasterizeShapeModifier::RasterizeShapeModifier()
{
    rendered.setParent (this);
}

Shape* RasterizeShapeModifier::decorate (Shape& shape)
{
    // The bake reads the shape's current placement, so the shape must be placed beforehand. All
    // shapes of a list share this one rendered shape and renderer, so a bake is reused only when
    // the next source matches the previous one in key, box and texture size.
    return rendered.rasterize (shape, frameBufferRenderer) ? &rendered : nullptr;
}

bool RasterizeShapeModifier::preload()
{
    // Has to happen before decorate, which draws through this renderer.
    frameBufferRenderer.initialize (getGraphicsContext(), this, "", false);
    return true;
}

void RasterizeShapeModifier::unload()
{
    // The modifier's own renderer is released before the base class unloads.
    frameBufferRenderer.release();
    ParallelShapeModifier::unload();
}

} // namespace vimor
