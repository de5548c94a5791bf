// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/OperatorGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"

namespace vimor
{
// Combines an input geometry with the geometry of an operator so that both can be used as one. The
// mode decides whether the operator's geometry stands in for the input or is drawn after or before
// it, and getHalves turns that choice into an ordered list for preparing, drawing and updating.
// The choice is made per property: where the operator's geometry lacks a primitive type,
// preparing, drawing and counting fall back to the input, even in replace mode. Both geometries
// are referenced and not owned, and the operator's geometry may be absent, in which case the input
// answers most queries alone.
void GeometryOperatorMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("replace", replace);
    cls.addValue ("append", append);
    cls.addValue ("prepend", prepend);
}

//==============================================================================
void OperatorGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OperatorGeometry::operatorGeometry, "WeakPointer(Geometry)", "operatorGeometry");
    c.variable (&OperatorGeometry::operatorMode, "GeometryOperatorMode", "operatorMode");
}

OperatorGeometry::OperatorGeometry() : DecoratorGeometry (staticMetaClass, nullptr)
{
    qel::parentDeclaredMembers (*this);
}

OperatorGeometry::~OperatorGeometry()
{
    // Both links are dropped here, the second being the one inherited from the decorator; neither
    // geometry is deleted.
    operatorGeometry.set (nullptr, false);
    geometry.set (nullptr, false);
}

// Gives null when no geometry is set, so callers test the result before using it.
Geometry* OperatorGeometry::getOperatorGeometry() const
{
    return dynamic_cast<Geometry*> (const_cast<qel::WeakPointer<Geometry>&> (operatorGeometry).get());
}

// Decides whether the mode applies to a property. Say the operator's geometry has triangles but no
// lines: in replace mode its triangles are drawn in place of the input's, while lines still come
// from the input.
bool OperatorGeometry::operatorTakesPart (GeometryProperty::Value property) const
{
    switch (property)
    {
        case GeometryProperty::points:
        case GeometryProperty::lines:
        case GeometryProperty::linesAdjacency:
        case GeometryProperty::triangles:
        case GeometryProperty::volume:
            break;
        // Any other property is left to the input, even if the operator's geometry has it too.
        default:
            return false;
    }
    auto* result = getOperatorGeometry();
    return result != nullptr && result->hasProperty (property);
}

// Fills the arrays in drawing order and returns how many entries are valid. An entry can be null
// when its geometry is not set, so a caller must either test it or have called operatorTakesPart
// first, which rules out a null operator half. inputHalf marks the entry that prepareRender and
// render route through the base class instead of calling directly.
int OperatorGeometry::getHalves (Geometry* halves[2], bool inputHalf[2]) const
{
    auto* result = getOperatorGeometry();
    switch (operatorMode.get())
    {
        case GeometryOperatorMode::replace:
            halves[0] = result;
            inputHalf[0] = false;
            return 1;
        case GeometryOperatorMode::append:
            halves[0] = getTarget();
            inputHalf[0] = true;
            halves[1] = result;
            inputHalf[1] = false;
            return 2;
        case GeometryOperatorMode::prepend:
            halves[0] = result;
            inputHalf[0] = false;
            halves[1] = getTarget();
            inputHalf[1] = true;
            return 2;
        default:
            return 0;
    }
}

// The mode plays no part here: a property counts as present if either geometry has it, since in
// replace mode the input still serves what the operator's geometry lacks.
bool OperatorGeometry::hasProperty (GeometryProperty::Value property) const
{
    auto* result = getOperatorGeometry();
    return (result != nullptr && result->hasProperty (property)) || DecoratorGeometry::hasProperty (property);
}

bool OperatorGeometry::prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool compute, juce::String& message)
{
    if (! operatorTakesPart (property))
        return DecoratorGeometry::prepareRender (renderer, property, compute, message);
    Geometry* halves[2] = {};
    bool inputHalf[2] = {};
    const int n = getHalves (halves, inputHalf);
    bool ready = true;
    for (int i = 0; i < n; ++i)
    {
        // Both halves are prepared; the first refusal explains the result.
        juce::String halfMessage;
        const bool halfReady = inputHalf[i] ? DecoratorGeometry::prepareRender (renderer, property, compute, halfMessage)
                                            : halves[i]->prepareRender (renderer, property, compute, halfMessage);
        // Each half writes to its own string, so a message from the second cannot overwrite the
        // reason given by the first.
        if (! halfReady && ready)
            message = halfMessage;
        ready = ready && halfReady;
    }
    return ready;
}

bool OperatorGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    if (! operatorTakesPart (property))
        return DecoratorGeometry::render (renderer, property, instances);
    Geometry* halves[2] = {};
    bool inputHalf[2] = {};
    const int n = getHalves (halves, inputHalf);
    // Starting from n > 0 makes an unknown mode, which yields no halves, report that nothing was
    // drawn.
    bool drawn = n > 0;
    for (int i = 0; i < n; ++i)
    {
        // The draw call is kept apart from the && below so that a failed first half does not stop
        // the second from being drawn.
        const bool halfDrawn = inputHalf[i] ? DecoratorGeometry::render (renderer, property, instances) : halves[i]->render (renderer, property, instances);
        drawn = drawn && halfDrawn;
    }
    return drawn;
}

void OperatorGeometry::update (graphics::GraphicsContext& context)
{
    // No property is involved here, so operatorTakesPart has not ruled out a missing geometry and
    // each half is tested for null.
    Geometry* halves[2] = {};
    bool inputHalf[2] = {};
    const int n = getHalves (halves, inputHalf);
    for (int i = 0; i < n; ++i)
        if (halves[i] != nullptr)
            halves[i]->update (context);
}

bool OperatorGeometry::updateBounds (graphics::GraphicsContext& context)
{
    // The bounds enclose both halves, so both must be current.
    bool updated = DecoratorGeometry::updateBounds (context);
    if (auto* result = getOperatorGeometry())
        updated = result->updateBounds (context) && updated;
    return updated;
}

// Applies one counting function to the geometries that take part, following the same per-property
// rule as drawing. With 8 triangles from the operator and 4 from the input, append and prepend
// give 12 and replace gives 8; if the operator has no triangles, all three give 4. A missing input
// counts as 0.
template <class Count>
std::uint64_t OperatorGeometry::combinedCount (GeometryProperty::Value property, Count count) const
{
    auto* result = getOperatorGeometry();
    auto* input = getTarget();
    if (result == nullptr || ! result->hasProperty (property))
        return input != nullptr ? count (*input) : 0;
    switch (operatorMode.get())
    {
        case GeometryOperatorMode::replace: return count (*result);
        case GeometryOperatorMode::append:
        case GeometryOperatorMode::prepend: return count (*result) + (input != nullptr ? count (*input) : 0);
        default: return 0;
    }
}

std::uint64_t OperatorGeometry::getNumPoints() const
{
    return combinedCount (GeometryProperty::points, [] (const Geometry& g) { return g.getNumPoints(); });
}

std::uint64_t OperatorGeometry::getNumLines() const
{
    return combinedCount (GeometryProperty::lines, [] (const Geometry& g) { return g.getNumLines(); });
}

std::uint64_t OperatorGeometry::getNumTriangles() const
{
    return combinedCount (GeometryProperty::triangles, [] (const Geometry& g) { return g.getNumTriangles(); });
}

bool OperatorGeometry::isReady (bool flag) const
{
    auto* result = getOperatorGeometry();
    if (result == nullptr)
        return DecoratorGeometry::isReady (flag);
    switch (operatorMode.get())
    {
        // The input's readiness is not considered in this mode.
        case GeometryOperatorMode::replace: return result->isReady (flag);
        // The operator's geometry is not asked while the input is not ready.
        case GeometryOperatorMode::append:
        case GeometryOperatorMode::prepend: return DecoratorGeometry::isReady (flag) && result->isReady (flag);
        default: return false;
    }
}

// Encloses both geometries whatever the mode, because in replace mode the input may still draw
// properties the operator's geometry lacks.
BoundingBox3d OperatorGeometry::getBoundingBox() const
{
    auto* result = getOperatorGeometry();
    if (result == nullptr)
        return DecoratorGeometry::getBoundingBox();
    BoundingBox3d box = result->getBoundingBox();
    if (auto* input = getTarget())
    {
        // An empty box is replaced, not extended, so its corner values cannot enter the result.
        if (box.isEmpty())
            box = input->getBoundingBox();
        else
            box.extendWithBox (input->getBoundingBox());
    }
    return box;
}

// Emptiness is judged by the bounding boxes, and a geometry with an empty box adds nothing to the
// sphere. Only when both have extent are the two spheres merged.
BoundingSphere OperatorGeometry::getBoundingSphere() const
{
    auto* result = getOperatorGeometry();
    auto* input = getTarget();
    if (result == nullptr)
        return DecoratorGeometry::getBoundingSphere();
    if (input == nullptr || input->getBoundingBox().isEmpty())
        return result->getBoundingSphere();
    if (result->getBoundingBox().isEmpty())
        return input->getBoundingSphere();
    auto sphere = result->getBoundingSphere();
    sphere.extendWithSphere (input->getBoundingSphere());
    return sphere;
}

// The operator's geometry is tried first and its hit ends the search. The input is tried only
// after a miss, and in replace mode not at all while an operator geometry is set.
bool OperatorGeometry::intersectRay (const Ray3d& ray, glm::vec3& hitPoint) const
{
    auto* result = getOperatorGeometry();
    if (result == nullptr)
        return DecoratorGeometry::intersectRay (ray, hitPoint);
    if (result->intersectRay (ray, hitPoint))
        return true;
    return operatorMode.get() != GeometryOperatorMode::replace && DecoratorGeometry::intersectRay (ray, hitPoint);
}

} // namespace vimor
