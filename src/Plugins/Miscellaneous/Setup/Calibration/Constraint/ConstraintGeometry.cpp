// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"

#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Project/Stage/PlacementsState.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

namespace vimor
{
namespace
{
double realOf (const qel::Object* component, double fallback)
{
    auto* real = qel::dynamicCast<qel::Real> (const_cast<qel::Object*> (component));
    return real != nullptr ? real->getValue() : fallback;
}

/** A vector's components as reals, each a Real's own value, else the vector's single-precision
    value of it (read only when a component needs it: every component of a placement's vectors
    is a Real). */
glm::dvec3 vectorOf (const graphics::Vector3d& vector)
{
    // The components first, made when missing, as reading the vector makes them.
    const qel::Object* const components[3] = { vector.getX(), vector.getY(), vector.getZ() };
    double values[3];
    bool complete = true;
    for (int i = 0; i < 3; ++i)
    {
        // The components of one vector, and of the next, are mostly of one class: its answer is kept.
        auto* component = const_cast<qel::Object*> (components[i]);
        auto* real = component != nullptr ? qel::detail::rememberedCast<qel::Real> (*component) : nullptr;
        complete = complete && real != nullptr;
        values[i] = real != nullptr ? real->getValue() : 0.0;
    }
    if (complete)
        return { values[0], values[1], values[2] };
    const glm::dvec3 fallback (vector.getVector());
    return { realOf (components[0], fallback.x), realOf (components[1], fallback.y), realOf (components[2], fallback.z) };
}

glm::dvec3 vectorOf (const Size3d& size)
{
    const glm::dvec3 fallback (size.getVector());
    return { realOf (size.getComponentObject (0), fallback.x), realOf (size.getComponentObject (1), fallback.y), realOf (size.getComponentObject (2), fallback.z) };
}

/** What computePlacementMatrix reads of a position-and-orientation placement: its matrix is a
    function of these alone. */
struct PlacementInputs
{
    /** Position, angles (x, y, z), anchor, then size (ones without size). */
    double values[12];
    int order;
    bool sized;

    bool operator== (const PlacementInputs& other) const noexcept
    {
        // By their bits: a NaN is the same NaN, and -0 is not 0 (the matrix may differ).
        return order == other.order && sized == other.sized && std::memcmp (values, other.values, sizeof (values)) == 0;
    }
};

PlacementInputs readPlacementInputs (PositionOrientation3dPlacement& placed, const PositionOrientationSize3dPlacement* sized)
{
    PlacementInputs inputs {};
    const auto position = vectorOf (placed.position);
    const auto& angles = placed.orientation;
    // The order is read before the angles, as the rotation reads them.
    inputs.order = (int) angles.order.getValue();
    const auto size = sized != nullptr ? vectorOf (sized->size) : glm::dvec3 (1.0);
    const auto anchor = vectorOf (placed.anchor);
    const double values[12] = { position.x, position.y, position.z, angles.x.getValue(), angles.y.getValue(), angles.z.getValue(), anchor.x, anchor.y, anchor.z, size.x, size.y, size.z };
    std::memcpy (inputs.values, values, sizeof (values));
    inputs.sized = sized != nullptr;
    return inputs;
}

/** EulerAngles::getRotationMatrix in double precision, from the angles and order of inputs. */
glm::dmat4 rotationOf (const PlacementInputs& inputs)
{
    // The axes of each order, first applied first (the order of EulerAnglesOrder's values).
    static constexpr int orderAxes[6][3] = { { 0, 1, 2 }, { 0, 2, 1 }, { 1, 0, 2 }, { 1, 2, 0 }, { 2, 0, 1 }, { 2, 1, 0 } };
    const int order = inputs.order;
    if (order < 0 || order >= 6)
        return glm::dmat4 (1.0);
    const double* values = inputs.values + 3;
    glm::dmat4 rotation (1.0);
    for (int axis : orderAxes[order])
        rotation = glm::mat4_cast (glm::angleAxis (values[axis], glm::dvec3 (EulerAngles::getAxisVector (axis)))) * rotation;
    return rotation;
}

glm::dmat4 computePlacementMatrixOf (const PlacementInputs& inputs)
{
    const double* v = inputs.values;
    glm::dmat4 matrix = glm::translate (glm::dmat4 (1.0), glm::dvec3 (v[0], v[1], v[2])) * rotationOf (inputs);
    if (inputs.sized)
        matrix = matrix * glm::scale (glm::dmat4 (1.0), glm::dvec3 (v[9], v[10], v[11]));
    return matrix * glm::translate (glm::dmat4 (1.0), -glm::dvec3 (v[6], v[7], v[8]));
}

/** The matrices of the last placements computed on this thread, with the inputs they came from:
    an evaluation after another (a solver's iterations) mostly finds the placements that did not
    move as they were. */
struct PlacementMatrixMemo
{
    struct Entry
    {
        const Placement3d* placement = nullptr;
        PlacementInputs inputs {};
        glm::dmat4 matrix { 1.0 };
    };

    std::array<Entry, 8> entries;
    size_t next = 0;

    glm::dmat4 matrixOf (const Placement3d& placement, const PlacementInputs& inputs)
    {
        Entry* entry = nullptr;
        for (auto& candidate : entries)
            if (candidate.placement == &placement)
            {
                if (candidate.inputs == inputs)
                    return candidate.matrix;
                entry = &candidate;
                break;
            }
        if (entry == nullptr)
        {
            entry = &entries[next];
            next = (next + 1) % entries.size();
        }
        entry->placement = &placement;
        entry->inputs = inputs;
        entry->matrix = computePlacementMatrixOf (inputs);
        return entry->matrix;
    }
};
} // namespace

glm::dmat4 computePlacementMatrix (Placement3d& placement)
{
    // Only the classes whose computeMatrix is known here; a subclass may compute its own way.
    const auto& type = typeid (placement);
    if (type != typeid (PositionOrientation3dPlacement) && type != typeid (PositionOrientationSize3dPlacement))
        return glm::dmat4 (placement.getMatrix());
    auto& placed = static_cast<PositionOrientation3dPlacement&> (placement);
    const auto* sized = type == typeid (PositionOrientationSize3dPlacement) ? &static_cast<const PositionOrientationSize3dPlacement&> (placement) : nullptr;
    // The matrix follows from the values alone: one computed from the same values is taken again.
    thread_local PlacementMatrixMemo memo;
    return memo.matrixOf (placement, readPlacementInputs (placed, sized));
}

namespace
{
/** The matrix of kind remembered for key by the batch open on this thread, else compute()'s
    (remembered when a batch is open). */
template <typename Compute>
glm::dmat4 rememberedMatrix (const void* key, StageUpdateBatch::MatrixKind kind, Compute&& compute)
{
    auto* batch = StageUpdateBatch::getCurrent();
    if (batch == nullptr)
        return compute();
    if (const auto* known = batch->findMatrix (key, kind))
        return *known;
    const glm::dmat4 matrix = compute();
    batch->setMatrix (key, kind, matrix);
    return matrix;
}

glm::dmat4 computeProjectionMatrixNow (Frustum& frustum)
{
    auto* perspective = dynamic_cast<PerspectiveFrustum*> (&frustum);
    const glm::dmat4 single (frustum.getProjectionMatrix());
    if (perspective == nullptr || single == glm::dmat4 (1.0))
        return single; // not a perspective frustum, or a degenerate one
    // PerspectiveFrustum::getAspectRatio and its projection, in double precision.
    const double aspect = perspective->inheritedAspectRatio.isEnabled() && ! perspective->customAspectRatio.isEnabled()
                              ? perspective->getInheritedAspectRatio()
                              : std::tan (perspective->horizontal.getValue() / 2.0) / std::tan (perspective->vertical.getValue() / 2.0);
    const double n = perspective->clippingDistances.getNear(), f = perspective->clippingDistances.getFar();
    const double t = std::tan (perspective->vertical.getValue() / 2.0);
    glm::dmat4 p (0.0);
    p[0][0] = 1.0 / (t * aspect);
    p[1][1] = 1.0 / t;
    p[2][2] = -(f + n) / (f - n);
    p[2][3] = -1.0;
    p[3][2] = -2.0 * f * n / (f - n);
    const glm::dvec2 shift (perspective->shift.x.getValue(), perspective->shift.y.getValue());
    const double r = perspective->rotation.getValue();
    const glm::dmat4 rotation = glm::mat4_cast (glm::dquat (std::cos (r / 2.0), 0.0, 0.0, std::sin (r / 2.0)));
    const glm::dmat4 toCentre = glm::translate (glm::dmat4 (1.0), glm::dvec3 (0.5, 0.5, 0.0));
    const glm::dmat4 fromCentre = glm::translate (glm::dmat4 (1.0), glm::dvec3 (-0.5, -0.5, 0.0));
    return toCentre * rotation * fromCentre * glm::translate (glm::dmat4 (1.0), glm::dvec3 (-shift.x, shift.y, 0.0)) * p;
}

/** The world matrix of placed (its placement under those of the placed elements above it). */
glm::dmat4 computeWorldMatrixOf (const Placed3dElement* placed)
{
    if (placed == nullptr)
        return glm::dmat4 (1.0);
    return rememberedMatrix (placed, StageUpdateBatch::MatrixKind::placedWorld, [placed] {
        const glm::dmat4 above = computeWorldMatrixOf (findPlacedElement (*placed));
        auto* placement = placed->getPlacement();
        return placement != nullptr ? above * computePlacementMatrix (*placement) : above;
    });
}
} // namespace

glm::dmat4 computeProjectionMatrix (Frustum& frustum)
{
    return rememberedMatrix (&frustum, StageUpdateBatch::MatrixKind::projection, [&frustum] { return computeProjectionMatrixNow (frustum); });
}

Placed3dElement* findPlacedElement (const qel::Object& object)
{
    auto* batch = StageUpdateBatch::getCurrent();
    auto* parent = object.getParent();
    if (batch == nullptr || parent == nullptr)
        return object.findParentOfClass<Placed3dElement>();
    if (auto [placed, found] = batch->findPlacedAt (*parent); found)
        return placed;
    // Each level's class test walks a long class chain: once per parent and batch.
    auto* placed = object.findParentOfClass<Placed3dElement>();
    batch->setPlacedAt (*parent, placed);
    return placed;
}

namespace
{
Element* findStageRoot (Element& element)
{
    if (auto* stage = findStage (&element))
        return stage;
    // Outside a set-up, the outermost stage element stands for the stage.
    Element* outermost = qel::dynamicCast<StageElement> (&element);
    for (auto* above = element.findParentOfClass<StageElement>(); above != nullptr; above = above->findParentOfClass<StageElement>())
        outermost = above;
    return outermost;
}
} // namespace

Element* updateStageAround (Element& element)
{
    auto* batch = StageUpdateBatch::getCurrent();
    if (batch != nullptr)
        if (auto [stage, found] = batch->findStageOf (element); found)
            return stage;
    auto* stage = findStageRoot (element);
    if (stage != nullptr && (batch == nullptr || ! batch->isUpToDate (stage)))
        updateStageWorldMatrices (*stage);
    if (batch != nullptr)
        batch->setStageOf (element, stage);
    return stage;
}

bool isInside (const qel::Object& object, const qel::Object& root)
{
    for (const auto* o = &object; o != nullptr; o = o->getParent())
        if (o == &root)
            return true;
    return false;
}

//==============================================================================
struct StageUpdateBatch::Lists
{
    decltype (StageUpdateBatch::stages) stages;
    decltype (StageUpdateBatch::matrices) matrices;
    decltype (StageUpdateBatch::projectors) projectors;
};

thread_local StageUpdateBatch* StageUpdateBatch::current = nullptr;

StageUpdateBatch::Lists& StageUpdateBatch::spareLists()
{
    thread_local Lists lists;
    return lists;
}

StageUpdateBatch::StageUpdateBatch (bool previewOnly) : outermost (current == nullptr), preview (previewOnly && outermost)
{
    if (! outermost)
        return;
    current = this;
    auto& spare = spareLists();
    stages.swap (spare.stages);
    matrices.swap (spare.matrices);
    projectors.swap (spare.projectors);
    stages.clear();
    matrices.clear();
    projectors.clear();
}

StageUpdateBatch::~StageUpdateBatch()
{
    if (! outermost)
        return;
    current = nullptr;
    auto& spare = spareLists();
    stages.swap (spare.stages);
    matrices.swap (spare.matrices);
    projectors.swap (spare.projectors);
}

std::pair<Element*, bool> StageUpdateBatch::findStageOf (const Element& element) const
{
    for (const auto& [key, stage] : stages)
        if (key == &element)
            return { stage, true };
    return { nullptr, false };
}

void StageUpdateBatch::setStageOf (const Element& element, Element* stage)
{
    stages.emplace_back (&element, stage);
}

bool StageUpdateBatch::isUpToDate (const Element* stage) const
{
    return stage != nullptr && std::any_of (stages.begin(), stages.end(), [stage] (const auto& entry) { return entry.second == stage; });
}

const glm::dmat4* StageUpdateBatch::findMatrix (const void* key, MatrixKind kind) const
{
    // The constraints of one group ask for the same few matrices in turn: each kind's last answer
    // is tried first.
    auto& last = lastFound[(size_t) kind];
    if (last < matrices.size() && matrices[last].key == key && matrices[last].kind == kind)
        return &matrices[last].matrix;
    for (size_t i = 0; i < matrices.size(); ++i)
        if (matrices[i].key == key && matrices[i].kind == kind)
        {
            last = i;
            return &matrices[i].matrix;
        }
    return nullptr;
}

void StageUpdateBatch::setMatrix (const void* key, MatrixKind kind, const glm::dmat4& matrix)
{
    matrices.push_back ({ key, kind, matrix });
}

std::pair<VideoProjector*, bool> StageUpdateBatch::findProjectorOf (const qel::Object& owner) const
{
    for (const auto& [key, projector] : projectors)
        if (key == &owner)
            return { projector, true };
    return { nullptr, false };
}

void StageUpdateBatch::setProjectorOf (const qel::Object& owner, VideoProjector* projector)
{
    projectors.emplace_back (&owner, projector);
}

std::pair<Placed3dElement*, bool> StageUpdateBatch::findPlacedAt (const qel::Object& parent) const
{
    for (size_t i = 0; i < numPlacedAt; ++i)
        if (placedAt[i].first == &parent)
            return { placedAt[i].second, true };
    return { nullptr, false };
}

void StageUpdateBatch::setPlacedAt (const qel::Object& parent, Placed3dElement* placed)
{
    if (numPlacedAt < placedAt.size())
        placedAt[numPlacedAt++] = { &parent, placed };
}

std::pair<Frustum*, bool> StageUpdateBatch::findFrustumOf (const VideoProjector& projector) const
{
    for (size_t i = 0; i < numFrustums; ++i)
        if (frustums[i].first == &projector)
            return { frustums[i].second, true };
    return { nullptr, false };
}

void StageUpdateBatch::setFrustumOf (const VideoProjector& projector, Frustum* frustum)
{
    if (numFrustums < frustums.size())
        frustums[numFrustums++] = { &projector, frustum };
}

glm::dmat4 computePlacedWorldMatrix (const qel::Object& object)
{
    auto* placed = dynamic_cast<const Placed3dElement*> (&object);
    return computeWorldMatrixOf (placed != nullptr ? placed : findPlacedElement (object));
}

glm::dvec3 computePointWorldPosition (const PointLocator& point)
{
    return placePoint (computePointParentMatrix (point), point);
}

glm::dmat4 computePointParentMatrix (const PointLocator& point)
{
    // The locator's own placement only places its drawing: start above it. What lies above
    // depends on the parent alone, so the points of one node share the walk and the lookup.
    auto* parent = point.getParent();
    return parent == nullptr ? glm::dmat4 (1.0) : rememberedMatrix (parent, StageUpdateBatch::MatrixKind::childrenWorld, [&point] {
        return computeWorldMatrixOf (findPlacedElement (point));
    });
}

glm::dvec3 placePoint (const glm::dmat4& above, const PointLocator& point)
{
    const auto p = above * glm::dvec4 (glm::dvec3 (point.position.getVector()), 1.0);
    return glm::dvec3 (p) / p.w;
}

glm::dmat4 computeProjectorViewMatrix (VideoProjector& projector, PlacementsState* state)
{
    auto* placement = projector.getPlacement();
    auto* recorded = state != nullptr && placement != nullptr && PlacementsState::findPlacementState (projector) != nullptr ? state->find (&projector) : nullptr;
    if (recorded != nullptr)
    {
        glm::mat4 captured;
        auto* above = findPlacedElement (projector);
        const glm::dmat4 outer = above != nullptr ? computePlacedWorldMatrix (*above) : glm::dmat4 (1.0);
        return glm::inverse (outer * glm::dmat4 (placement->computeMatrix (captured, recorded)));
    }
    return rememberedMatrix (&projector, StageUpdateBatch::MatrixKind::projectorView, [&projector, placement] {
        const glm::dmat4 frame (projector.getMirrorMatrix());
        if (placement == nullptr)
            return frame;
        return glm::inverse (computePlacedWorldMatrix (projector) * frame);
    });
}

glm::dmat4 computeProjectorProjectionViewMatrix (VideoProjector& projector)
{
    return rememberedMatrix (&projector, StageUpdateBatch::MatrixKind::projectorProjectionView, [&projector] {
        return computeProjectionMatrix (projector.optics) * computeProjectorViewMatrix (projector);
    });
}

glm::dvec3 projectToImage (const glm::dmat4& projectionView, const glm::dvec3& world)
{
    const auto clip = projectionView * glm::dvec4 (world, 1.0);
    const glm::dvec3 ndc = glm::dvec3 (clip) / clip.w;
    return { (ndc.x + 1.0) * 0.5, (1.0 - ndc.y) * 0.5, ndc.z };
}

glm::vec3 projectToImage (const glm::mat4& projectionView, const glm::vec3& world)
{
    const auto clip = transformPoint (projectionView, world);
    return { (clip.x + 1.0f) * 0.5f, (1.0f - clip.y) * 0.5f, clip.z };
}

float pixelDistance (const glm::vec2& a, const glm::vec2& b, const glm::vec2& resolution)
{
    const float dx = (a.x - b.x) * resolution.x;
    const float dy = (a.y - b.y) * resolution.y;
    return std::sqrt (dx * dx + dy * dy);
}

double pixelDistance (const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& resolution)
{
    const glm::dvec2 d = (a - b) * resolution;
    return std::sqrt (d.x * d.x + d.y * d.y);
}

} // namespace vimor
