// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraint.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/TextHelper.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/PlacementsState.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraintVideoPostProcessor.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <typeinfo>
#include <vector>

namespace vimor
{
// Projects a calibration point through the video projector of the group above and measures how
// many pixels it lands from screenPosition. Single and shared evaluations both run through
// computeErrorWith and projectThrough; a shared one passes a SharedProjection that carries the
// stage, matrices and resolution from one sibling to the next. StageUpdateBatch, while one is
// current, keeps projector and frustum lookups in a similar way. An enabled corrected position
// replaces the surface point in errors and cost terms alike. StateProjectionConstraint overrides
// the view and the point's position so that both use captured placements.
void ProjectionConstraint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ProjectionConstraint::screenPosition, "Canvas2dPosition", "screenPosition");
    c.variable (&ProjectionConstraint::correctedWorldPosition, "Option(Position3d)", "correctedWorldPosition");
}

ProjectionConstraint::ProjectionConstraint()
{
    qel::parentDeclaredMembers (*this);
    createErrorValues (qel::findClassByName ("PositivePixels"));
}

ProjectionConstraint::~ProjectionConstraint()
{
    // The internal point was created without a parent, so this constraint has to let go of it
    // itself.
    destroyHeldObject (internalPoint);
}

glm::dmat4 ProjectionConstraint::getViewMatrix()
{
    auto* projector = findProjector();
    return projector != nullptr ? computeProjectorViewMatrix (*projector) : glm::dmat4 (1.0);
}

glm::dvec3 ProjectionConstraint::getPointWorldPosition()
{
    auto* point = getCalibrationPoint();
    return point != nullptr ? computePointWorldPosition (*point) : glm::dvec3 (0.0);
}

PointLocator* ProjectionConstraint::getCalibrationPoint()
{
    // The corrected position counts only when the option is enabled and holds a value; otherwise
    // the surface point is used.
    auto* corrected = correctedWorldPosition.get();
    if (! correctedWorldPosition.isEnabled() || corrected == nullptr)
        return Point3dConstraint::getCalibrationPoint();
    if (internalPoint == nullptr)
        if (auto* cls = qel::classOf<PointLocator>())
            // No parent: the point belongs to no placed element, its position is a world position.
            holdObject (internalPoint, cls->createObject (nullptr));
    auto* point = qel::dynamicCast<PointLocator> (internalPoint);
    // The position is copied on every call and without notification, so anything written to the
    // internal point in between is replaced by the corrected position.
    if (point != nullptr)
        point->position.setValue (corrected->getVector(), false);
    return point;
}

void ProjectionConstraint::setWorldPosition (const glm::vec3& position)
{
    // The value is written before the option is enabled, so a reaction to the enabling already
    // finds the new position.
    if (auto* corrected = correctedWorldPosition.get())
        corrected->setValue (position, true);
    correctedWorldPosition.enabled.setValue (true);
}

// Continues where the point's terms end, at the world, and goes inward to the projector: a
// projector P on a rig R in a stage S, each with a placement, gives S, R, P and then the frustum.
// Option true sets these placements apart from the point's own, which carry false.
bool ProjectionConstraint::buildProjectorCostTerms (CostTermList& terms, juce::String& message)
{
    auto* projector = findProjector();
    if (projector == nullptr)
    {
        message = "Could not find video projector";
        return false;
    }
    // The projector's placements from the outermost in: found from the projector out, then
    // added the other way round (terms are made in place: their options' moves are calls).
    std::array<Element*, 8> outward {};
    size_t numOutward = 0;
    Placed3dElement* placed = projector;
    for (; placed != nullptr && numOutward < outward.size(); placed = findPlacedElement (*placed))
        if (auto* placement = placed->getPlacement())
            outward[numOutward++] = placement;
    // A null placed means the walk reached the top and the array holds the whole chain: with 3
    // placements, indices 2, 1, 0 are added in that order. If the eight slots fill up while an
    // element is still left, placed is not null and the other branch runs.
    if (placed == nullptr)
        for (size_t i = numOutward; i-- > 0;)
            terms.emplace_back (outward[i]).option.setBoolean (true);
    else
    {
        // More than kept above: all of them, turned round where they stand in the list.
        const auto first = terms.size();
        // Nothing has been appended from the array at this stage, so the walk can start again at
        // the projector without adding a term twice.
        for (placed = projector; placed != nullptr; placed = findPlacedElement (*placed))
            if (auto* placement = placed->getPlacement())
                terms.emplace_back (placement).option.setBoolean (true);
        // Reversing starts at first, which leaves the point's terms, already in the list, in their
        // order.
        std::reverse (terms.begin() + (std::ptrdiff_t) first, terms.end());
    }
    // The projector's first frustum variable, looked for once per batch: every constraint of the
    // projector asks (a class test for each of its variables before the optics).
    auto* batch = StageUpdateBatch::getCurrent();
    // found is kept apart from the pointer because a null frustum is stored too: a projector
    // without one is searched only once per batch.
    auto [frustum, found] = batch != nullptr ? batch->findFrustumOf (*projector) : std::pair<Frustum*, bool> (nullptr, false);
    if (! found)
    {
        for (int i = 0; i < projector->getNumVariables() && frustum == nullptr; ++i)
            frustum = qel::dynamicCast<Frustum> (projector->getVariable (i));
        if (batch != nullptr)
            batch->setFrustumOf (*projector, frustum);
    }
    if (frustum != nullptr)
    {
        terms.emplace_back (frustum);
        return true;
    }
    message = "Could not find video projector frustum";
    return false;
}

bool ProjectionConstraint::isValid()
{
    return Point3dConstraint::isValid() && findProjector() != nullptr;
}

bool ProjectionConstraint::isValidSharing (SharedValidity& shared)
{
    if (! Point3dConstraint::isValid())
        return false;
    // The projector follows from the list the constraint is in.
    auto* owner = getParent();
    // A constraint without a parent searches every time, since a null owner can't identify a list.
    // Siblings reuse the first one's result, including a null projector, so the tree must not
    // change during the pass.
    if (owner == nullptr || owner != shared.owner)
    {
        shared.projector = findProjector();
        shared.owner = owner;
    }
    return shared.projector != nullptr;
}

double ProjectionConstraint::computeError()
{
    return computeErrorWith (nullptr);
}

double ProjectionConstraint::computeErrorWith (SharedProjection* shared)
{
    VideoProjector* projector;
    if (shared != nullptr)
    {
        // Another list's constraints share nothing with the last one's.
        auto* owner = getParent();
        // The whole struct is reset, not just the projector: a flag left set would measure this
        // constraint with the stage, matrices or resolution of the previous owner's projector.
        if (owner == nullptr || owner != shared->owner)
        {
            *shared = SharedProjection();
            shared->owner = owner;
            shared->projector = findProjector();
        }
        projector = shared->projector;
    }
    else
        projector = findProjector();
    // A distance can't be negative, so -1 stands for no measurement.
    if (projector == nullptr)
        return -1.0;
    const glm::dvec3 projected = projectThrough (*projector, shared);
    if (shared == nullptr)
        return pixelDistance (glm::dvec2 (projected), glm::dvec2 (screenPosition.getVector()), glm::dvec2 (projector->processor.getResolution()));
    // The projector's resolution, as its projection, is the same for every sibling in the pass.
    if (! shared->hasResolution)
    {
        shared->resolution = glm::dvec2 (projector->processor.getResolution());
        shared->hasResolution = true;
    }
    return pixelDistance (glm::dvec2 (projected), glm::dvec2 (screenPosition.getVector()), shared->resolution);
}

bool ProjectionConstraint::canShowOnProjector()
{
    return true;
}

bool ProjectionConstraint::showOnProjector()
{
    auto* projector = findProjector();
    // A post-processor already in place is never replaced; the caller gets false instead.
    if (projector == nullptr || projector->processor.customPostProcessor.get() != nullptr)
        return false;
    auto* cls = qel::findClassByName ("ProjectionConstraintVideoPostProcessor");
    auto* created = cls != nullptr ? cls->createObject (nullptr) : nullptr;
    auto* postProcessor = qel::dynamicCast<ProjectionConstraintVideoPostProcessor> (created);
    if (postProcessor == nullptr)
    {
        // The object was created without a parent and is of the wrong class, so nobody else would
        // destroy it.
        if (created != nullptr)
            created->destroy();
        return false;
    }
    // The constraint is set before the post-processor is installed, so the projector never runs
    // one that has nothing to show.
    postProcessor->constraint.set (this, true);
    // The builder must outlive the change below, so it is a named local that lasts until the
    // method returns.
    const qel::VolatileTransactionBuilder transaction (projector->processor);
    projector->processor.customPostProcessor.set (postProcessor, true);
    return true;
}

void ProjectionConstraint::hideFromProjector()
{
    auto* projector = findProjector();
    if (projector == nullptr)
        return;
    // Only our own display: a post-processor the user installed is not ours to delete.
    auto& installed = projector->processor.customPostProcessor;
    // The test is by class, not by constraint: a display that shows another projection constraint
    // is removed as well. An empty slot also ends here.
    if (qel::dynamicCast<ProjectionConstraintVideoPostProcessor> (installed.get()) == nullptr)
        return;
    const qel::VolatileTransactionBuilder transaction (projector->processor);
    installed.set (nullptr, true);
}

void ProjectionConstraint::renderTarget (GraphicsRenderer& renderer, const glm::vec2& at, float aspectRatio, float size, bool crosshair)
{
    // Leaves before anything is drawn when the shader is not available; endFragmentColorShader is
    // reached only after a successful set.
    if (! renderer.setUniformColorShader (glm::vec4 (1.0f), nullptr))
        return;
    if (crosshair)
    {
        renderer.renderLine ({ 0.0f, at.y, 0.0f }, { 1.0f, at.y, 0.0f });
        renderer.renderLine ({ at.x, 0.0f, 0.0f }, { at.x, 1.0f, 0.0f });
    }
    // Canvas fractions stretch with the canvas: squeeze the longer side so the ellipse shows round.
    const bool wide = aspectRatio > 1.0f;
    // With size 0.1 and an aspect ratio of 2, the half axes are 0.05 and 0.1; on a 200 by 100
    // canvas both come to 10 pixels. With a ratio of 0.5 they are 0.1 and 0.05.
    const glm::vec3 first (wide ? size / aspectRatio : size, 0.0f, 0.0f);
    const glm::vec3 second (0.0f, wide ? size : size * aspectRatio, 0.0f);
    // The arc runs from 0 to 2π, a full turn.
    renderer.renderArc ({ at.x, at.y, 0.0f }, first, second, 0.0f, 6.2831855f);
    renderer.endFragmentColorShader();
}

void ProjectionConstraint::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    const auto at = screenPosition.getVector();
    auto* projector = findProjector();
    // The active constraint gets a target five times as large, with a crosshair across the canvas.
    // Without a projector the canvas is taken as square.
    renderTarget (renderer, at, projector != nullptr ? projector->processor.getAspectRatio() : 1.0f, active ? 0.1f : 0.02f, active);
    const auto rgb = colorLabel.getRgb();
    // Black counts as no label colour and is drawn white.
    const glm::vec4 colour = colorLabel.isBlack() ? glm::vec4 (1.0f) : glm::vec4 (rgb[0], rgb[1], rgb[2], 1.0f);
    renderTextHelper (getLabelHelper(), renderer, { at.x, at.y, 0.0f }, getFriendlyName(), colour);
}

VideoProjector* ProjectionConstraint::findProjector() const
{
    // Asked several times per constraint and evaluation: within a batch, once for all siblings.
    auto* batch = StageUpdateBatch::getCurrent();
    auto* owner = getParent();
    // found is true for a stored null as well, so siblings without a projector don't repeat the
    // search.
    if (batch != nullptr && owner != nullptr)
        if (auto [projector, found] = batch->findProjectorOf (*owner); found)
            return projector;
    auto* group = VideoProjectorConstraint::findAbove (*this);
    auto* projector = group != nullptr ? group->videoProjector.get() : nullptr;
    // Stored under the parent, because every constraint in the same list has the same groups above
    // it.
    if (batch != nullptr && owner != nullptr)
        batch->setProjectorOf (*owner, projector);
    return projector;
}

bool ProjectionConstraint::computeProjectedPosition (glm::dvec3& projected)
{
    auto* projector = findProjector();
    // projected is left untouched when there is no projector.
    if (projector == nullptr)
        return false;
    projected = projectThrough (*projector);
    return true;
}

// Doesn't test validity: the caller has to do so first, for instance with isValidSharing.
void ProjectionConstraint::updateValidErrorSharing (SharedProjection& shared)
{
    writeError (getError(), computeErrorWith (&shared));
}

// Finds the point's world position, then applies the projector's projection and view. Passing
// shared forces the plain path whatever the class, which skips overrides of getViewMatrix and
// getPointWorldPosition, so it may be shared only among constraints that don't override them.
glm::dvec3 ProjectionConstraint::projectThrough (VideoProjector& projector, SharedProjection* shared)
{
    // This class's point and view are the plain ones (the view the projector's own, the same for
    // every constraint of the projector); a subclass may give its own.
    const bool plain = shared != nullptr || typeid (*this) == typeid (ProjectionConstraint);
    // The plain point and view are read from the placements: a preview, whose errors are not
    // kept, leaves the stage's world matrices to the evaluation that is.
    auto* batch = StageUpdateBatch::getCurrent();
    // A shared pass is never a preview, as its errors are written; nor is a subclass, whose
    // overrides may read the world matrices.
    const bool preview = shared == nullptr && plain && batch != nullptr && batch->isPreview();
    Element* stage;
    // The stage has its own flag because null is a possible result and should not be looked up
    // again.
    if (shared != nullptr && shared->hasStage)
        stage = shared->stage;
    else
    {
        stage = preview ? nullptr : updateStageAround (projector);
        if (shared != nullptr)
        {
            shared->stage = stage;
            shared->hasStage = true;
        }
    }
    glm::dvec3 world;
    if (auto* corrected = correctedWorldPosition.get(); corrected != nullptr && correctedWorldPosition.isEnabled())
        world = glm::dvec3 (corrected->getVector());
    else
    {
        // Without a corrected position this class's calibration point is the surface point.
        auto* point = shared != nullptr ? surfacePoint.get() : getCalibrationPoint();
        // A point outside the projector's stage needs its own stage brought up to date. The points
        // of one parent lie inside it or not together.
        bool inside = false;
        // A null stage contains nothing, so the point's own surroundings are updated below. A
        // preview also gets false, but the later test keeps it from updating anything.
        if (point == nullptr || preview || stage == nullptr)
            inside = false;
        else if (shared == nullptr || point == stage)
            inside = isInside (*point, *stage);
        else
        {
            // The answer for the parent holds for all its points. A point that is itself the stage
            // was handled above, since its parent lies outside.
            auto* parent = point->getParent();
            if (parent == nullptr || parent != shared->insideParent)
            {
                shared->parentInside = parent != nullptr && isInside (*parent, *stage);
                shared->insideParent = parent;
            }
            inside = shared->parentInside;
        }
        if (! preview && point != nullptr && ! inside)
            updateStageAround (*point);
        // A subclass is asked through its override, after the stages have been updated.
        if (! plain)
            world = getPointWorldPosition();
        else if (point == nullptr)
            world = glm::dvec3 (0.0);
        else if (shared == nullptr)
            world = computePointWorldPosition (*point);
        else
        {
            // The points of one parent share the matrix above them.
            auto* parent = point->getParent();
            // Siblings under one parent differ only in their local position, so the matrix is
            // rebuilt only when the parent changes. A point without a parent gets a new one each
            // time.
            if (parent == nullptr || parent != shared->pointParent)
            {
                shared->pointParentMatrix = computePointParentMatrix (*point);
                shared->pointParent = parent;
            }
            world = placePoint (shared->pointParentMatrix, *point);
        }
    }
    if (shared != nullptr)
    {
        // Holds for all constraints of one owner; computeErrorWith clears it when the owner
        // changes.
        if (! shared->hasProjectionView)
        {
            shared->projectionView = computeProjectorProjectionViewMatrix (projector);
            shared->hasProjectionView = true;
        }
        return projectToImage (shared->projectionView, world);
    }
    // getViewMatrix is virtual, so this is where a subclass brings in its own view.
    const glm::dmat4 projectionView = plain ? computeProjectorProjectionViewMatrix (projector) : computeProjectionMatrix (projector.optics) * getViewMatrix();
    return projectToImage (projectionView, world);
}

//==============================================================================
glm::dmat4 StateProjectionConstraint::getViewMatrix()
{
    auto* projector = findProjector();
    if (projector == nullptr)
        return glm::dmat4 (1.0);
    // The view must come from the same captured placements as the point's position, or the two
    // would describe different moments.
    return computeProjectorViewMatrix (*projector, findPlacementsState());
}

glm::dvec3 StateProjectionConstraint::getPointWorldPosition()
{
    auto* point = getCalibrationPoint();
    if (point == nullptr)
        return glm::dvec3 (0.0);
    auto* state = findPlacementsState();
    glm::dmat4 world (1.0);
    glm::mat4 captured;
    // Goes from the nearest element outward and multiplies each matrix on the left, so the
    // outermost is applied last. A point at x = 0 in an element moved by 1, on a rig moved by 2,
    // ends at x = 3.
    for (auto* placed = findPlacedElement (*point); placed != nullptr; placed = findPlacedElement (*placed))
    {
        auto* placement = placed->getPlacement();
        if (placement == nullptr)
            continue;
        // The choice is made per element: one without a captured state uses its current placement,
        // so both kinds can mix in one chain.
        auto* recorded = state != nullptr && placement->hasStateVariable() ? state->find (placed) : nullptr;
        world = (recorded != nullptr ? glm::dmat4 (placement->computeMatrix (captured, recorded)) : computePlacementMatrix (*placement)) * world;
    }
    const auto p = world * glm::dvec4 (glm::dvec3 (point->position.getVector()), 1.0);
    // Dividing by w turns the homogeneous result back into a position.
    return glm::dvec3 (p) / p.w;
}

PlacementsState* StateProjectionConstraint::findPlacementsState() const
{
    // The variable is found by name, which must match the one the state group declares. The result
    // is null when no such variable is found, and callers then use current placements.
    return dynamic_cast<PlacementsState*> (findAncestorVariable ("placementsState", qel::classOf<PlacementsState>()));
}

} // namespace vimor
