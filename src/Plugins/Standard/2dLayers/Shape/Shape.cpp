// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Shape.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeList.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace vimor
{
// Extends a default box by the transformed one, so the result covers that box alone. PlacedShape
// uses it to bring its target's box into its own frame.
BoundingBox2d transformBox (const glm::mat4& matrix, const BoundingBox2d& box)
{
    BoundingBox2d result;
    result.extendWithTransformedBox (matrix, box);
    return result;
}

//==============================================================================
void Shape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Shape::placement, "Matrix4d", "placement");
    c.variable (&Shape::edgeLength, "PositivePixels", "edgeLength");
}

Shape::Shape()
{
    // While this constructor runs, the members of a derived class do not exist yet. That is why
    // each derived class that declares variables makes the same call in its own constructor.
    qel::parentDeclaredMembers (*this);
}

BoundingBox2d Shape::getBoundingBox()
{
    return BoundingBox2d (true);
}

void Shape::placeShape (const glm::mat4& matrix, const glm::vec2&)
{
    placement.setMatrix (matrix);
    // Measured after the matrix is stored, so a computeEdgeLength that depends on placement sees
    // the new one.
    edgeLength.setValue (computeEdgeLength());
}

float Shape::computeEdgeLength()
{
    return 0.0f;
}

// The length arrives already computed. Callers that pass computeEdgeLength() evaluate it while the
// old placement is still set, which works because those versions read only the stored lengths of
// other shapes.
void Shape::setPlacementAndLength (const glm::mat4& matrix, float length)
{
    placement.setMatrix (matrix);
    edgeLength.setValue (length);
}

//==============================================================================
bool EmptyShape::isClosed()
{
    return false;
}

BoundingBox2d EmptyShape::getBoundingBox()
{
    return {};
}

void EmptyShape::appendToPath (Path2d&) {}

bool EmptyShape::getEdgePoint (float, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal)
{
    // The outputs are zeroed although the call fails. UnionShape and DecoratorShape leave them
    // untouched when they find no shape to ask, so a caller has to test the result before reading
    // them.
    position = tangent = normal = glm::vec2 (0.0f);
    return false;
}

//==============================================================================
void DecoratorShape::declareVariables (qel::DeclarationContext& c)
{
    // A weak pointer: the decorator does not keep its target alive. Each method therefore tests
    // it, and without a target the decorator is open, has a default box and a zero length, and
    // adds nothing to a path.
    c.variable (&DecoratorShape::shape, "WeakPointer(Shape)", "shape");
}

DecoratorShape::DecoratorShape()
{
    qel::parentDeclaredMembers (*this);
}

bool DecoratorShape::isClosed()
{
    auto* s = shape.get();
    return s != nullptr && s->isClosed();
}

BoundingBox2d DecoratorShape::getBoundingBox()
{
    auto* s = shape.get();
    return s != nullptr ? s->getBoundingBox() : BoundingBox2d();
}

void DecoratorShape::appendToPath (Path2d& path)
{
    if (auto* s = shape.get())
        s->appendToPath (path);
}

void DecoratorShape::placeShape (const glm::mat4& matrix, const glm::vec2& resolution)
{
    // The target goes first because computeEdgeLength reads its stored length. In the reverse
    // order, a target growing from 100 to 200 pixels would leave the decorator at 100 until the
    // next placement.
    if (auto* s = shape.get())
        s->placeShape (matrix, resolution);
    setPlacementAndLength (matrix, computeEdgeLength());
}

bool DecoratorShape::getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal)
{
    auto* s = shape.get();
    return s != nullptr && s->getEdgePoint (edgePosition, position, tangent, normal);
}

float DecoratorShape::computeEdgeLength()
{
    auto* s = shape.get();
    return s != nullptr ? (float) s->edgeLength.getValue() : 0.0f;
}

//==============================================================================
void PlacedShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PlacedShape::transform, "Matrix4d", "transform");
}

PlacedShape::PlacedShape()
{
    qel::parentDeclaredMembers (*this);
}

BoundingBox2d PlacedShape::getBoundingBox()
{
    auto* s = shape.get();
    return s != nullptr ? transformBox (transform.getMatrix(), s->getBoundingBox()) : BoundingBox2d();
}

// The target receives matrix * transform, so transform acts first: with a shift of 0.5 and a
// matrix scaling by 200, the target's origin lands at 100. The decorator itself stores the plain
// matrix, because getBoundingBox already includes transform and storing the product would apply it
// twice.
void PlacedShape::placeShape (const glm::mat4& matrix, const glm::vec2& resolution)
{
    auto* s = shape.get();
    if (s != nullptr)
        s->placeShape (matrix * transform.getMatrix(), resolution);
    setPlacementAndLength (matrix, s != nullptr ? (float) s->edgeLength.getValue() : 0.0f);
}

//==============================================================================
void UnionShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&UnionShape::shapes, "Selection(Shape)", "shapes");
}

UnionShape::UnionShape()
{
    qel::parentDeclaredMembers (*this);
}

bool UnionShape::isClosed()
{
    // The static casts in this class rely on the selection holding nothing but shapes, as its
    // declared type says. One closed member is enough to make the union closed, and an empty union
    // is open.
    for (auto* object : shapes.getObjects())
        if (static_cast<Shape*> (object)->isClosed())
            return true;
    return false;
}

BoundingBox2d UnionShape::getBoundingBox()
{
    // The members keep their own placements: their boxes are brought into the union's frame,
    // so that a union placed anew (a merge, a bake) covers where its members are.
    const auto own = placement.getMatrix();
    // A placement that flattens an axis to zero has no inverse. The member boxes are then joined
    // as they are, without either placement.
    const bool invertible = glm::determinant (own) != 0.0f;
    const auto toLocal = invertible ? glm::inverse (own) : glm::mat4 (1.0f);
    BoundingBox2d box;
    for (auto* object : shapes.getObjects())
    {
        auto* member = static_cast<Shape*> (object);
        // With the union scaled by 200 and a member scaled by 100 and shifted by 50, a member box
        // from 0 to 1 covers pixels 50 to 150, which is 0.25 to 0.75 in the union's frame.
        box.extendWithTransformedBox (invertible ? toLocal * member->placement.getMatrix() : glm::mat4 (1.0f), member->getBoundingBox());
    }
    return box;
}

void UnionShape::appendToPath (Path2d& path)
{
    for (auto* object : shapes.getObjects())
        static_cast<Shape*> (object)->appendToPath (path);
}

// Unlike the decorators and MergedShape, this does not pass the matrix on to the members.
void UnionShape::placeShape (const glm::mat4& matrix, const glm::vec2&)
{
    setPlacementAndLength (matrix, computeEdgeLength());
}

bool UnionShape::getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal)
{
    float k = edgePosition;
    for (auto* object : shapes.getObjects())
    {
        auto* member = static_cast<Shape*> (object);
        const auto length = (float) member->edgeLength.getValue();
        // With members of 100 and 50 pixels, position 120 fails the first test and becomes 20 on
        // the second. The strict comparison sends position 100 to the start of the second member
        // and skips members of zero length; position 150, the full length, finds none.
        if (length > k)
            return member->getEdgePoint (k, position, tangent, normal);
        k -= length;
    }
    return false;
}

float UnionShape::computeEdgeLength()
{
    float sum = 0.0f;
    for (auto* object : shapes.getObjects())
        sum += (float) static_cast<Shape*> (object)->edgeLength.getValue();
    return sum;
}

namespace
{
/** Collects every placed shape of an enumeration. */
struct CollectShapesCallback : ShapeList::Callback
{
    bool processShape (Shape& shape) override
    {
        // A shape reported twice is kept once, otherwise computeEdgeLength would count its outline
        // twice.
        if (std::find (found.begin(), found.end(), &shape) == found.end())
            found.push_back (&shape);
        return true;
    }
    std::vector<qel::Object*> found;
};
} // namespace

// Replaces the members with the shapes the list enumerates. The selection has to be filled before
// the last step, since the edge length is summed over it.
UnionShape& UnionShape::setShapes (ShapeList& list, const glm::vec2& resolution)
{
    shapes.clear (true);
    CollectShapesCallback callback;
    list.enumerate (resolution, callback);
    shapes.set (callback.found, true);
    // The frame of normalised target space in pixels, where the enumeration placed the members.
    setPlacementAndLength (glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f)), computeEdgeLength());
    return *this;
}

// A single shape is returned directly and leaves this union unchanged. Any other count, zero
// included, returns this union itself, so the next call that refills it also changes what an
// earlier caller holds.
Shape* UnionShape::getShapeOfList (ShapeList& list, const glm::vec2& resolution)
{
    if (list.getNumShapes() == 1)
        return list.getFirstShape (resolution);
    return &setShapes (list, resolution);
}

//==============================================================================
void MergedShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MergedShape::existingShape, "WeakPointer(Shape)", "existingShape");
    c.variable (&MergedShape::existingShapePlacement, "Matrix4d", "existingShapePlacement");
    c.variable (&MergedShape::addedShape, "WeakPointer(Shape)", "addedShape");
    c.variable (&MergedShape::addedShapePlacement, "Matrix4d", "addedShapePlacement");
    c.variable (&MergedShape::options, "SdfMergeOptions", "options");
}

MergedShape::MergedShape()
{
    qel::parentDeclaredMembers (*this);
}

bool MergedShape::isClosed()
{
    auto* existing = existingShape.get();
    auto* added = addedShape.get();
    return (existing != nullptr && existing->isClosed()) || (added != nullptr && added->isClosed());
}

BoundingBox2d MergedShape::getBoundingBox()
{
    BoundingBox2d box;
    if (auto* existing = existingShape.get())
        box.extendWithTransformedBox (existingShapePlacement.getMatrix(), existing->getBoundingBox());
    if (auto* added = addedShape.get())
        box.extendWithTransformedBox (addedShapePlacement.getMatrix(), added->getBoundingBox());
    // An empty box stays empty; padding it would give an extent to a merge that has nothing to
    // show.
    if (! box.isEmpty())
    {
        box.min -= margin;
        box.max += margin;
    }
    return box;
}

void MergedShape::appendToPath (Path2d& path)
{
    if (auto* existing = existingShape.get())
        existing->appendToPath (path);
    if (auto* added = addedShape.get())
        added->appendToPath (path);
}

void MergedShape::placeShape (const glm::mat4& matrix, const glm::vec2& resolution)
{
    // Both shapes are placed before the length is summed, because the sum reads the lengths they
    // store while being placed.
    if (auto* existing = existingShape.get())
        existing->placeShape (matrix * existingShapePlacement.getMatrix(), resolution);
    if (auto* added = addedShape.get())
        added->placeShape (matrix * addedShapePlacement.getMatrix(), resolution);
    const auto r = (float) options.joinerRadius.getValue();
    // Half the joiner radius, turned from pixels into a fraction of the target: a radius of 20 at
    // 1000 by 500 gives 0.01 and 0.02. getBoundingBox uses the value from the latest placement, so
    // a changed radius shows in the box only after placing again.
    margin = glm::vec2 (0.5f * r / resolution.x, 0.5f * r / resolution.y);
    setPlacementAndLength (matrix, computeEdgeLength());
}

bool MergedShape::getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal)
{
    float k = edgePosition;
    if (auto* existing = existingShape.get())
    {
        const auto length = (float) existing->edgeLength.getValue();
        // Here the boundary belongs to the first shape, unlike in UnionShape: with lengths 100 and
        // 50, position 100 is the end of the existing shape, 120 is 20 along the added one, and
        // 150 is still its end.
        if (length >= k)
            return existing->getEdgePoint (k, position, tangent, normal);
        k -= length;
    }
    auto* added = addedShape.get();
    return added != nullptr && (float) added->edgeLength.getValue() >= k && added->getEdgePoint (k, position, tangent, normal);
}

float MergedShape::computeEdgeLength()
{
    auto* existing = existingShape.get();
    auto* added = addedShape.get();
    return (existing != nullptr ? (float) existing->edgeLength.getValue() : 0.0f) + (added != nullptr ? (float) added->edgeLength.getValue() : 0.0f);
}

// Records both shapes and their current placements, divided by the resolution. Placing the merge
// with a matrix that scales by the resolution puts them back where they were: at a width of 200,
// an offset of 50 is kept as 0.25 and becomes 50 again. The margin and edge length are not updated
// until placeShape runs.
void MergedShape::setShapes (Shape& existing, Shape& added, const glm::vec2& resolution)
{
    const auto toNormalised = glm::scale (glm::mat4 (1.0f), glm::vec3 (1.0f / resolution.x, 1.0f / resolution.y, 1.0f));
    existingShape.set (&existing, true);
    existingShapePlacement.setMatrix (toNormalised * existing.placement.getMatrix());
    addedShape.set (&added, true);
    addedShapePlacement.setMatrix (toNormalised * added.placement.getMatrix());
}

} // namespace vimor
