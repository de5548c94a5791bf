// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <utility>
#include <vector>

namespace qel
{
class Object;
}

namespace vimor
{
class Element;
class Placed3dElement;

/**
    What the constraints share about where things are: the placed elements above an object, the
    stage world matrices they read, and where a projector's picture shows a point.

    @code
    vimor::updateStageAround (*locator);
    glm::vec3 image = vimor::projectToImage (projection * view, locator->getWorldPosition());
    @endcode
*/

/** The nearest ancestor of object that is a placed 3D element (its parent first); null. */
Placed3dElement* findPlacedElement (const qel::Object& object);

/** Brings the world matrices of element's stage up to date: the stage of its set-up, else the
    outermost stage element at or above element, from the identity. Returns that stage (null
    when element is in none). While a StageUpdateBatch lives on the thread, a stage already
    brought up to date in it is not walked again. */
Element* updateStageAround (Element& element);

/** Whether object is root or lies below it. */
bool isInside (const qel::Object& object, const qel::Object& root);

/**
    One evaluation of constraints: placements do not change while it lives, so each stage's world
    matrices are brought up to date once, by the first updateStageAround that reaches it, and each
    element's stage is looked for once. Batches nest; the outermost one on the thread counts.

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
    /** Opens a batch, unless one is open on this thread. */
    StageUpdateBatch();
    /** Closes the batch it opened: the next updateStageAround walks again. */
    ~StageUpdateBatch();

    StageUpdateBatch (const StageUpdateBatch&) = delete;
    StageUpdateBatch& operator= (const StageUpdateBatch&) = delete;

    /** The batch open on this thread; null. */
    static StageUpdateBatch* getCurrent() noexcept;

    /** The stage found for element in this batch (second: whether one was). */
    std::pair<Element*, bool> findStageOf (const Element& element) const;
    /** Records element's stage, and that it is up to date. */
    void setStageOf (const Element& element, Element* stage);
    /** Whether stage was brought up to date in this batch. */
    bool isUpToDate (const Element* stage) const;

private:
    bool outermost;
    std::vector<std::pair<const Element*, Element*>> stages;
};

/** world through projectionView with the division by w, as the projector's picture shows it:
    ((x + 1) / 2, (1 - y) / 2) in canvas fractions (y down), the depth z unchanged. */
glm::vec3 projectToImage (const glm::mat4& projectionView, const glm::vec3& world);

/** The pixel distance between two canvas positions on a canvas of resolution: the square root of
    ((a.x - b.x) × width)² + ((a.y - b.y) × height)², in single precision. */
float pixelDistance (const glm::vec2& a, const glm::vec2& b, const glm::vec2& resolution);

} // namespace vimor
