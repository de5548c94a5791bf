// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Placement/PatchGridBased2dPlacement.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Plugins/Standard/2dLayers/Placement/PatchGridBased2dTransform.h"
#include "Plugins/Standard/2dLayers/Placement/PlacementMath.h"

namespace vimor
{
namespace
{
glm::vec2 regularPlace (glm::ivec2 cell, glm::ivec2 size)
{
    return { size.x > 1 ? (float) cell.x / (float) (size.x - 1) : 0.0f, size.y > 1 ? (float) cell.y / (float) (size.y - 1) : 0.0f };
}
} // namespace

// Each kind declares precision: its constructor parents it.
PatchGridBased2dPlacement::PatchGridBased2dPlacement (ObjectGrid2dVector& grid) : controlPoints (grid) {}

void PatchGridBased2dPlacement::adoptGrid()
{
    // The points are counted objects: their edits reach the placement only through this flag.
    controlPoints.setFlag (flagPropagateChildrenChanges);
}

glm::ivec2 PatchGridBased2dPlacement::getGridSize() const
{
    return { (int) precision.x.getValue() + 1, (int) precision.y.getValue() + 1 };
}

qel::Object* PatchGridBased2dPlacement::getControlPoint (int column, int row) const
{
    const auto size = getGridSize();
    const int index = row * size.x + column;
    if (column < 0 || row < 0 || column >= size.x || index >= controlPoints.size())
        return nullptr;
    return controlPoints.getElement (index);
}

void PatchGridBased2dPlacement::updateControlPointGrid (Transform2d* previous)
{
    const auto size = getGridSize();
    const int n = size.x * size.y;
    if (controlPoints.size() == n)
    {
        const auto columns = controlPoints.getColumns(), rows = controlPoints.getRows();
        if (columns == (std::uint32_t) size.x && rows == (std::uint32_t) size.y)
            return;
        if (columns == 0 && rows == 0)
        {
            controlPoints.setDimensions ((std::uint32_t) size.x, (std::uint32_t) size.y);
            return;
        }
    }

    auto* elementClass = controlPoints.getElementClass();
    if (elementClass == nullptr)
        return;
    std::vector<qel::Object*> created;
    created.reserve ((size_t) n);
    for (int r = 0; r < size.y; ++r)
        for (int c = 0; c < size.x; ++c)
        {
            auto* point = elementClass->createObject (nullptr);
            if (point == nullptr)
            {
                for (auto* done : created)
                    done->destroy();
                return;
            }
            resetControlPoint (*point, { c, r }, size, previous);
            created.push_back (point);
        }
    controlPoints.assign (created, true);
    controlPoints.setDimensions ((std::uint32_t) size.x, (std::uint32_t) size.y);
}

void PatchGridBased2dPlacement::updateTransform (Transform2d& transform)
{
    auto* grid = dynamic_cast<PatchGridBased2dTransform*> (&transform);
    const bool hasSurface = grid != nullptr && grid->controlPoints.getNumElements() > 0;
    updateControlPointGrid (hasSurface ? &transform : nullptr);
    const auto size = getGridSize();
    if (controlPoints.size() == size.x * size.y)
        upload (transform, size);
}

void PatchGridBased2dPlacement::setFromMatrix (const glm::mat4& matrix)
{
    const auto m = matrix4dToHomogeneous2d (matrix);
    const auto size = getGridSize();
    if (controlPoints.size() != size.x * size.y && ! controlPoints.resize (size.x * size.y, true))
        return;
    controlPoints.setDimensions ((std::uint32_t) size.x, (std::uint32_t) size.y);
    for (int r = 0; r < size.y; ++r)
        for (int c = 0; c < size.x; ++c)
            setControlPointFromMatrix (*controlPoints.getElement (r * size.x + c), { c, r }, size, m);
}

void PatchGridBased2dPlacement::transformControlPoints (PatchGridBased2dPlacement& source, const glm::mat3& homogeneous, bool snapToPixels)
{
    source.precision.copyTo (precision);
    const int n = source.controlPoints.size();
    if (controlPoints.size() != n && ! controlPoints.resize (n, true))
        return;
    for (int i = 0; i < n; ++i)
        transformControlPoint (*controlPoints.getElement (i), *source.controlPoints.getElement (i), homogeneous, snapToPixels);
    const auto size = getGridSize();
    controlPoints.setDimensions ((std::uint32_t) size.x, (std::uint32_t) size.y);
}

void PatchGridBased2dPlacement::copyTo (qel::Object& target) const
{
    Placement2d::copyTo (target);
    if (auto* other = dynamic_cast<PatchGridBased2dPlacement*> (&target))
    {
        const auto size = other->getGridSize();
        other->controlPoints.setDimensions ((std::uint32_t) size.x, (std::uint32_t) size.y);
    }
}

bool PatchGridBased2dPlacement::load (qel::ObjectImporter& importer)
{
    const bool loaded = Placement2d::load (importer);
    if (controlPoints.size() > 0)
    {
        const auto size = getGridSize();
        controlPoints.setDimensions ((std::uint32_t) size.x, (std::uint32_t) size.y);
    }
    return loaded;
}

std::int64_t PatchGridBased2dPlacement::computeContentVersion()
{
    std::int64_t sum = 0;
    for (auto* point : controlPoints.getElements())
        sum += (std::int64_t) point->getNumChanges();
    return Placement2d::computeContentVersion() + sum;
}

//==============================================================================
void Bezier2dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PatchGridBased2dPlacement::precision, "Precision2d", "precision", { { "default", "{x=3, y=3}" }, { "maximum", "15" } });
    c.variable (&Bezier2dPlacement::points, "Grid2dVector(Canvas2dPosition)", "controlPoints", { { "oftenAnimated", "True" } });
}

Bezier2dPlacement::Bezier2dPlacement() : PatchGridBased2dPlacement (points)
{
    qel::parentDeclaredMembers (*this);
    adoptGrid();
}

qel::Class* Bezier2dPlacement::getTransformClass() const
{
    return qel::classOf<Bezier2dTransform>();
}

bool Bezier2dPlacement::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &anchor)
        return false;
    return PatchGridBased2dPlacement::isVariableVisible (variable, declarator);
}

void Bezier2dPlacement::resetControlPoint (qel::Object& point, glm::ivec2 cell, glm::ivec2 size, Transform2d* transform)
{
    auto* position = dynamic_cast<Canvas2dPosition*> (&point);
    if (position == nullptr)
        return;
    auto p = regularPlace (cell, size);
    if (transform != nullptr)
        transform->apply (p, p);
    position->setVector (p);
}

void Bezier2dPlacement::setControlPointFromMatrix (qel::Object& point, glm::ivec2 cell, glm::ivec2 size, const glm::mat3& matrix)
{
    if (auto* position = dynamic_cast<Canvas2dPosition*> (&point))
        position->setVector (projectHomogeneous (matrix, regularPlace (cell, size)));
}

void Bezier2dPlacement::transformControlPoint (qel::Object& destination, const qel::Object& source, const glm::mat3& matrix, bool snapToPixels)
{
    auto* to = dynamic_cast<Canvas2dPosition*> (&destination);
    auto* from = dynamic_cast<const Canvas2dPosition*> (&source);
    if (to == nullptr || from == nullptr)
        return;
    auto p = projectHomogeneous (matrix, from->getVector());
    if (snapToPixels)
        p = snapToPixelGrid (to, p);
    to->setVector (p);
}

void Bezier2dPlacement::upload (Transform2d& transform, glm::ivec2 size)
{
    auto* bezier = dynamic_cast<Bezier2dTransform*> (&transform);
    if (bezier == nullptr)
        return;
    std::vector<glm::vec2> values;
    values.reserve ((size_t) points.size());
    for (auto* element : points.getElements())
        values.push_back (static_cast<Canvas2dPosition*> (element)->getVector());
    bezier->setGrid (size.x, size.y, values);
}

//==============================================================================
void BezierPatch2dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PatchGridBased2dPlacement::precision, "Precision2d", "precision", { { "default", "{x=3, y=3}" }, { "minimum", "1" }, { "maximum", "15" } });
    c.variable (&BezierPatch2dPlacement::points, "Grid2dVector(PointWithTangents2d)", "controlPoints", { { "oftenAnimated", "True" } });
}

BezierPatch2dPlacement::BezierPatch2dPlacement() : PatchGridBased2dPlacement (points)
{
    qel::parentDeclaredMembers (*this);
    adoptGrid();
}

qel::Class* BezierPatch2dPlacement::getTransformClass() const
{
    return qel::classOf<BezierPatch2dTransform>();
}

void BezierPatch2dPlacement::setTangents (PointWithTangents2d& point, glm::ivec2 size, const glm::mat3& jacobian)
{
    const float hc = size.x > 1 ? 1.0f / (3.0f * (float) (size.x - 1)) : 0.0f;
    const float vc = size.y > 1 ? 1.0f / (3.0f * (float) (size.y - 1)) : 0.0f;
    point.horizontal.positive.setVector (projectDirection (jacobian, { hc, 0.0f }));
    if (! point.horizontal.linked.getValue())
        point.horizontal.negative.setVector (projectDirection (jacobian, { -hc, 0.0f }));
    point.vertical.positive.setVector (projectDirection (jacobian, { 0.0f, vc }));
    if (! point.vertical.linked.getValue())
        point.vertical.negative.setVector (projectDirection (jacobian, { 0.0f, -vc }));
}

void BezierPatch2dPlacement::resetControlPoint (qel::Object& object, glm::ivec2 cell, glm::ivec2 size, Transform2d* transform)
{
    auto* point = dynamic_cast<PointWithTangents2d*> (&object);
    if (point == nullptr)
        return;
    auto p = regularPlace (cell, size);
    glm::mat3 jacobian (1.0f);
    if (transform != nullptr)
    {
        transform->apply (p, p);
        jacobian = matrix4dToHomogeneous2d (transform->getHomogeneousMatrix());
    }
    point->setVector (p);
    setTangents (*point, size, jacobian);
}

void BezierPatch2dPlacement::setControlPointFromMatrix (qel::Object& object, glm::ivec2 cell, glm::ivec2 size, const glm::mat3& matrix)
{
    auto* point = dynamic_cast<PointWithTangents2d*> (&object);
    if (point == nullptr)
        return;
    point->setVector (projectHomogeneous (matrix, regularPlace (cell, size)));
    setTangents (*point, size, matrix);
}

void BezierPatch2dPlacement::transformControlPoint (qel::Object& destination, const qel::Object& source, const glm::mat3& matrix, bool snapToPixels)
{
    auto* to = dynamic_cast<PointWithTangents2d*> (&destination);
    auto* from = dynamic_cast<const PointWithTangents2d*> (&source);
    if (to == nullptr || from == nullptr)
        return;
    const auto snap = [&] (glm::vec2 v) { return snapToPixels ? snapToPixelGrid (to, v) : v; };
    to->setVector (snap (projectHomogeneous (matrix, from->getVector())));
    // A linked destination tangent is written through its positive handle only; the linking rule
    // mirrors the negative one.
    const std::pair<const Canvas2dTangent*, Canvas2dTangent*> tangents[] = { { &from->horizontal, &to->horizontal }, { &from->vertical, &to->vertical } };
    for (const auto& [in, out] : tangents)
    {
        out->positive.setVector (snap (projectDirection (matrix, in->positive.getVector())));
        if (! out->linked.getValue())
            out->negative.setVector (snap (projectDirection (matrix, in->negative.getVector())));
    }
}

void BezierPatch2dPlacement::upload (Transform2d& transform, glm::ivec2 size)
{
    auto* patches = dynamic_cast<BezierPatch2dTransform*> (&transform);
    if (patches == nullptr)
        return;
    std::vector<glm::vec2> values;
    values.reserve ((size_t) ((size.x - 1) * (size.y - 1) * 16));
    const auto at = [&] (int column, int row) -> const PointWithTangents2d& { return *points.get (row * size.x + column); };
    for (int i = 0; i + 1 < size.y; ++i)
        for (int j = 0; j + 1 < size.x; ++j)
        {
            const auto &A = at (j, i), &B = at (j + 1, i), &C = at (j, i + 1), &D = at (j + 1, i + 1);
            const auto a = A.getVector(), b = B.getVector(), c = C.getVector(), d = D.getVector();
            const auto ahp = A.horizontal.positive.getVector(), avp = A.vertical.positive.getVector();
            const auto bhn = B.horizontal.negative.getVector(), bvp = B.vertical.positive.getVector();
            const auto chp = C.horizontal.positive.getVector(), cvn = C.vertical.negative.getVector();
            const auto dhn = D.horizontal.negative.getVector(), dvn = D.vertical.negative.getVector();
            const glm::vec2 patch[16] = { a, a + ahp, b + bhn, b,
                                          a + avp, a + avp + ahp, b + bvp + bhn, b + bvp,
                                          c + cvn, c + cvn + chp, d + dvn + dhn, d + dvn,
                                          c, c + chp, d + dhn, d };
            values.insert (values.end(), std::begin (patch), std::end (patch));
        }
    patches->setPatches (size.x, size.y, values);
}

} // namespace vimor
