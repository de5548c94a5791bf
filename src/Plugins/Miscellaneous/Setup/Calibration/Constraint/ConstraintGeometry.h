// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <glm/ext/matrix_double4x4.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace qel
{
class Object;
}

namespace vimor
{
class Element;
class Frustum;
class Placed3dElement;
class Placement3d;
class PlacementsState;
class PointLocator;
class VideoProjector;

/**
    What the constraints share about where things are: the placed elements above an object, the
    stage world matrices they read, and where a projector's picture shows a point.

    @code
    vimor::updateStageAround (*locator);
    glm::vec3 image = vimor::projectToImage (projection * view, locator->getWorldPosition());
    @endcode
*/

/** The nearest ancestor of object that is a placed 3D element (its parent first); null. Within a
    StageUpdateBatch the answer is found once per parent. */
Placed3dElement* findPlacedElement (const qel::Object& object);

/** Brings the world matrices of element's stage up to date: the stage of its set-up, else the
    outermost stage element at or above element, from the identity. Returns that stage (null
    when element is in none). While a StageUpdateBatch lives on the thread, a stage already
    brought up to date in it is not walked again. */
Element* updateStageAround (Element& element);

/** Whether object is root or lies below it. */
bool isInside (const qel::Object& object, const qel::Object& root);

/**
    One evaluation of constraints: placements and optics do not change while it lives, so each
    stage's world matrices are brought up to date once, by the first updateStageAround that reaches
    it, and each element's stage is looked for once. The double-precision matrices the constraints
    share (a placed element's world matrix, a frustum's projection, a projector's view) are computed
    once in it too: fifty points seen by one projector walk its placements once, not fifty times.
    So is the placed element above each parent, the projector of each group's constraints and
    each projector's frustum:
    a least-squares problem is built in one batch. Nothing outlives the batch, so the next one
    sees every change made in between (a moved or re-parented element). Batches nest; the
    outermost one on the thread counts.

    @code
    {
        vimor::StageUpdateBatch batch;
        for (auto* constraint : constraints)
            constraint->updateError();   // one stage walk for all of them
    }
    @endcode
*/
class StageUpdateBatch
{
public:
    /** Opens a batch, unless one is open on this thread. A preview batch (when it is the one
        opened) serves an evaluation whose errors are not kept: a plain projection constraint then
        computes its error from the placements without bringing its stage up to date. */
    explicit StageUpdateBatch (bool preview = false);
    /** Closes the batch it opened: the next updateStageAround walks again. */
    ~StageUpdateBatch();

    StageUpdateBatch (const StageUpdateBatch&) = delete;
    StageUpdateBatch& operator= (const StageUpdateBatch&) = delete;

    /** The batch open on this thread; null. */
    static StageUpdateBatch* getCurrent() noexcept { return current; }
    /** Whether this batch was opened as a preview. */
    bool isPreview() const noexcept { return preview; }

    /** The stage found for element in this batch (second: whether one was). */
    std::pair<Element*, bool> findStageOf (const Element& element) const;
    /** Records element's stage, and that it is up to date. */
    void setStageOf (const Element& element, Element* stage);
    /** Whether stage was brought up to date in this batch. */
    bool isUpToDate (const Element* stage) const;

    /** What a remembered matrix is of. */
    enum class MatrixKind
    {
        placedWorld,
        projection,
        projectorView,
        projectorProjectionView,
        childrenWorld
    };
    /** The matrix of kind remembered for key in this batch; null when none was. */
    const glm::dmat4* findMatrix (const void* key, MatrixKind kind) const;
    /** Remembers matrix as key's of kind for the rest of this batch. */
    void setMatrix (const void* key, MatrixKind kind, const glm::dmat4& matrix);

    /** The projector found in this batch for the constraints held by owner (second: whether one
        was looked for). */
    std::pair<VideoProjector*, bool> findProjectorOf (const qel::Object& owner) const;
    /** Records the projector of the constraints held by owner (null: none). */
    void setProjectorOf (const qel::Object& owner, VideoProjector* projector);

    /** The placed element at or above parent found in this batch (second: whether one was
        looked for). */
    std::pair<Placed3dElement*, bool> findPlacedAt (const qel::Object& parent) const;
    /** Records the placed element at or above parent (null: none). */
    void setPlacedAt (const qel::Object& parent, Placed3dElement* placed);

    /** The frustum found in this batch among projector's variables (second: whether one was
        looked for). */
    std::pair<Frustum*, bool> findFrustumOf (const VideoProjector& projector) const;
    /** Records projector's frustum (null: none); a few projectors are kept. */
    void setFrustumOf (const VideoProjector& projector, Frustum* frustum);

private:
    struct RememberedMatrix
    {
        const void* key;
        MatrixKind kind;
        glm::dmat4 matrix;
    };

    /** The lists an outermost batch takes over from the thread's last one, their capacity kept:
        an evaluation allocates nothing for them. */
    struct Lists;
    static Lists& spareLists();
    /** The outermost batch open on this thread: asked by every look-up of every constraint. */
    static thread_local StageUpdateBatch* current;

    bool outermost;
    bool preview;
    std::vector<std::pair<const Element*, Element*>> stages;
    /** Searched in order: an evaluation meets a handful of placed elements and projectors. */
    std::vector<RememberedMatrix> matrices;
    /** Per kind, where findMatrix found the last one asked for. */
    mutable std::array<size_t, (size_t) MatrixKind::childrenWorld + 1> lastFound {};
    /** By the constraints' owner: siblings share one entry. */
    std::vector<std::pair<const qel::Object*, VideoProjector*>> projectors;
    /** By parent: the points of one node share one entry. Held in place (a batch of one
        evaluation meets a few parents, and allocating would cost more than the walks it saves);
        parents beyond these are walked each time. */
    std::array<std::pair<const qel::Object*, Placed3dElement*>, 16> placedAt {};
    size_t numPlacedAt = 0;
    /** By projector, held in place as placedAt. */
    std::array<std::pair<const VideoProjector*, Frustum*>, 4> frustums {};
    size_t numFrustums = 0;
};

/** A placement's matrix in double precision: a position-and-orientation placement (with or
    without size) computed from its values as its computeMatrix does, any other placement's
    single-precision matrix. A calibration's candidates differ by less than a float resolves. */
glm::dmat4 computePlacementMatrix (Placement3d& placement);

/** A frustum's projection (as getProjectionMatrix gives it) in double precision: a perspective
    frustum computed from its values, any other frustum's single-precision projection. Within a
    StageUpdateBatch each frustum's projection is computed once. */
glm::dmat4 computeProjectionMatrix (Frustum& frustum);

/** The world matrix of the placed elements at and above object (object itself counts when it is
    one): their placements' matrices (computePlacementMatrix), outermost first. Read from
    the placements themselves because a stage element's stored worldMatrix ignores changes below
    its comparison threshold, and so lags behind the small moves of a calibration's candidates.
    Within a StageUpdateBatch each placed element's world matrix is computed once. */
glm::dmat4 computePlacedWorldMatrix (const qel::Object& object);

/** A point locator's world position (its position under the placed elements above it, as
    PointLocator::getWorldPosition), from the placements themselves, in double precision. Within a
    StageUpdateBatch the matrix above the point is computed once for all children of its parent. */
glm::dvec3 computePointWorldPosition (const PointLocator& point);

/** The matrix computePointWorldPosition applies to point's position: the world matrix of the
    placed elements above it, the same for every child of its parent (the identity without one). */
glm::dmat4 computePointParentMatrix (const PointLocator& point);

/** point's position through above, its parent's matrix (computePointParentMatrix): what
    computePointWorldPosition returns. */
glm::dvec3 placePoint (const glm::dmat4& above, const PointLocator& point);

/** A projector's view (the inverse of its world matrix and mirror frame, as
    VideoProjector::getViewMatrix), from the placements themselves, in double precision. With a
    placements state that holds a state for the projector's placement, the view for that state
    (as VideoProjector::getViewMatrixFor). Within a StageUpdateBatch the view without a state is
    computed once per projector. */
glm::dmat4 computeProjectorViewMatrix (VideoProjector& projector, PlacementsState* state = nullptr);

/** computeProjectionMatrix (projector.optics) × computeProjectorViewMatrix (projector): where the
    projector's picture shows a world point. Within a StageUpdateBatch computed once per projector. */
glm::dmat4 computeProjectorProjectionViewMatrix (VideoProjector& projector);

/** projectToImage in double precision. */
glm::dvec3 projectToImage (const glm::dmat4& projectionView, const glm::dvec3& world);

/** world through projectionView with the division by w, as the projector's picture shows it:
    ((x + 1) / 2, (1 - y) / 2) in canvas fractions (y down), the depth z unchanged. */
glm::vec3 projectToImage (const glm::mat4& projectionView, const glm::vec3& world);

/** The pixel distance between two canvas positions on a canvas of resolution: the square root of
    ((a.x - b.x) × width)² + ((a.y - b.y) × height)², in single precision. */
float pixelDistance (const glm::vec2& a, const glm::vec2& b, const glm::vec2& resolution);

/** pixelDistance in double precision. */
double pixelDistance (const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& resolution);

} // namespace vimor
