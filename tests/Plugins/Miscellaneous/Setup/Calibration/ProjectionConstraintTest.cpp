// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Projection, state projection and Z constraints: pixel errors of points projected through the
// projector of their video projector constraint, their cost terms, the placements captured by a
// state constraint, the depth penalty, the display on the projector and the helpers.
#include "ConstraintTestSupport.h"

#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/MappingConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraintVideoPostProcessor.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ZConstraint.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace projectionConstraintTest
{
using constraintTestSupport::make;
using constraintTestSupport::ProjectedConstraintSuite;
using constraintTestSupport::ProjectorStage;

/** Where a projection stage puts its constraint, and how its elements are placed. */
struct StageOptions
{
    /** The constraint's class. */
    const char* name = "ProjectionConstraint";
    /** Below the projector's constraint, below a plain group of the holder, or below a state
        constraint below the projector's constraint. */
    enum class Parent
    {
        projector,
        plainGroup,
        stateConstraint
    } parent = Parent::projector;
    /** The surface and the projector get placements whose pose is a state, before the constraint
        is added. */
    bool statePlacements = false;
};

/** A placement whose pose is its state, so that a state constraint can capture it. */
inline void makeStatePlacement (vimor::Placed3dElement& element)
{
    element.placement.set (make<vimor::Placement3d> ("FreePositionOrientation3dPlacement"), false);
}

/** Moves a placement made by makeStatePlacement. */
inline void movePlacement (vimor::Placed3dElement& element, glm::vec3 position)
{
    // The position is absolute, not an offset, and goes into the state variable itself. The
    // element needs a placement whose state has a Position3d named position, since the result of
    // the cast is used directly.
    dynamic_cast<vimor::Position3d*> (element.getPlacement()->getStateVariable()->findVariable ("position"))->setValue (position);
}

/**
    The projector stage with a projection constraint on the point, by default below the
    projector's constraint:

    holder ── element: group ── projector
           │                 └─ surface ── point
           └─ constraints: projectorConstraint ── constraint (surfacePoint = point)
*/
template <class T = vimor::ProjectionConstraint>
struct ProjectionStage : ProjectorStage
{
    explicit ProjectionStage (StageOptions options = {})
        : constraint (*make<T> (options.name))
    {
        setResolution ({ 1920, 1080 });
        // The placements are replaced before the constraint joins its parent, because a state
        // constraint captures the surface's placement at the moment a constraint is added below
        // it. Replaced later, the captured state would belong to a placement no longer in use.
        if (options.statePlacements)
        {
            makeStatePlacement (*surface);
            makeStatePlacement (*projector);
        }
        vimor::GroupConstraint* parent = &projectorConstraint;
        // A plain group hangs from the holder, beside the projector's constraint and not below it,
        // so a search upwards from the constraint finds no video projector.
        if (options.parent == StageOptions::Parent::plainGroup)
        {
            parent = make<vimor::GroupConstraint> ("GroupConstraint");
            holder.constraints.append (parent, false);
        }
        else if (options.parent == StageOptions::Parent::stateConstraint)
        {
            parent = make<vimor::StateConstraint> ("StateConstraint");
            projectorConstraint.constraints.append (parent, false);
        }
        // The point is set before the constraint is appended: a state constraint above learns
        // through the point which surface to capture. The append comes last and is the one here
        // that passes true, when everything the parent reads is in place.
        constraint.surfacePoint.set (point, false);
        parent->constraints.append (&constraint, true);
    }

    /** The projector's resolution, with the optics adapted to it as each frame does. */
    void setResolution (glm::ivec2 resolution)
    {
        projector->processor.rasterizer.resolution.setSize (resolution.x, resolution.y, false);
        // The projection depends on the aspect ratio the optics hold, so the new resolution alone
        // is not enough. Going from 1920 × 1080 to 800 × 600 changes the ratio from 16:9 to 4:3,
        // and the optics take it over only in this call.
        projector->optics.updateInheritedAspectRatio (projector->processor);
    }

    /** Puts the point where the picture shows uv, 2 m in front of the projector. */
    void putPointAt (glm::vec2 uv)
    {
        const auto world = atImage (uv, 2.0f);
        // Column 3 of the matrix is the surface's translation. Subtracting it turns a position in
        // the group's frame into one in the surface's frame, which holds as long as the surface is
        // only moved and not turned. Call this after place: a later surface offset would carry the
        // point away from uv. The group's own offset needs no correction, as it carries the
        // projector too.
        const auto surfaceOffset = glm::vec3 (surface->getPlacementMatrix()[3]);
        point->position.setValue (world - surfaceOffset);
    }

    double error()
    {
        // The stored error changes only on an update, so it is refreshed before it is read. The
        // result of updateError is dropped here; an invalid constraint shows as -1.
        constraint.updateError();
        return constraint.getError()->getValue();
    }

    T& constraint;
};

/** The calls of the helpers drawn through it, in order, as text. */
class RecordingRenderer : public vimor::DummyGraphicsRenderer
{
public:
    bool setFragmentColorShader (vimor::FragmentColorShader* shader, graphics::GeometryShader*) override
    {
        // A refused shader is not recorded, so calls stays empty unless the drawing code goes on
        // in spite of the refusal.
        if (! accepts)
            return false;
        auto* colorizer = dynamic_cast<vimor::UniformColorizer*> (shader);
        // A uniform colour is recorded by its value and other shaders by their class name, which
        // lets a test tell the white of the helpers from the copy of the picture.
        calls.add (colorizer != nullptr ? "colour " + text (colorizer->color.getRgba()) : "shader " + shader->getClassName());
        return true;
    }
    void endFragmentColorShader() override { calls.add ("end"); }
    void renderUnitQuad() override { calls.add ("quad"); }
    void renderLine (const glm::vec3& from, const glm::vec3& to) override { calls.add ("line " + text (from) + " " + text (to)); }
    void renderArc (const glm::vec3& centre, const glm::vec3& a, const glm::vec3& b, float start, float end) override
    {
        // The end angle is written with seven decimals so that a full turn reads 6.2831855, the
        // single-precision value of two pi that the expected texts contain.
        calls.add ("arc " + text (centre) + " " + text (a) + " " + text (b) + " " + juce::String (start) + " " + juce::String (end, 7));
    }

    static juce::String text (const float* v, int n)
    {
        juce::StringArray parts;
        // Rounding to five decimals removes single-precision noise from the text. It keeps the
        // values the tests expect: the narrowest half axis, 0.01125, needs exactly five.
        for (int i = 0; i < n; ++i)
            parts.add (juce::String (std::round (v[i] * 1e5f) / 1e5f));
        return "(" + parts.joinIntoString (", ") + ")";
    }
    static juce::String text (const glm::vec3& v) { return text (&v.x, 3); }
    static juce::String text (const std::array<float, 4>& v) { return text (v.data(), 4); }

    bool accepts = true;
    juce::StringArray calls;
};

//==============================================================================
TEST_F (ProjectedConstraintSuite, AProjectionConstraintMeasuresPixelsBetweenTheProjectedPointAndTheScreenPosition)
{
    struct Row
    {
        const char* what;
        glm::vec2 seen;   // where the picture shows the point
        glm::vec2 offset; // of the screen position, in pixels
        glm::ivec2 resolution;
        glm::vec3 groupOffset, surfaceOffset;
        bool corrected; // the point is elsewhere; a corrected position stands for it
        double error;
    };
    // The error is the length of the offset in pixels of the projector in the row: 3 across and 4
    // down give 5. On 800 × 600 an offset of (6, 8) gives 10, which it would not if the pixels of
    // a fixed 1920 × 1080 picture were counted.
    const Row rows[] = {
        { "seen where it projects", { 0.3f, 0.6f }, {}, { 1920, 1080 }, {}, {}, false, 0.0 },
        { "ten pixels to the right", { 0.3f, 0.6f }, { 10, 0 }, { 1920, 1080 }, {}, {}, false, 10.0 },
        { "three across and four down", { 0.7f, 0.2f }, { 3, 4 }, { 1920, 1080 }, {}, {}, false, 5.0 },
        { "pixels of the projector's own resolution", { 0.5f, 0.5f }, { 6, 8 }, { 800, 600 }, {}, {}, false, 10.0 },
        { "the stage's placements carry the point and the projector", { 0.2f, 0.9f }, { 0, 7 }, { 1920, 1080 }, { 1, 2, 3 }, { 0.5f, -0.5f, 0.2f }, false, 7.0 },
        { "a corrected world position", { 0.8f, 0.4f }, { 12, 0 }, { 1920, 1080 }, {}, {}, true, 12.0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        ProjectionStage stage;
        stage.setResolution (row.resolution);
        // The stage is placed before putPointAt reads the surface's placement. With both offsets
        // set, the error stays 7 only if the point is carried out through surface and group and
        // back through the group to the projector.
        stage.place (row.groupOffset, row.surfaceOffset);
        const glm::vec2 resolution (row.resolution);
        // Screen positions are fractions of the picture, so the offset is divided per axis: 10
        // pixels of 1920 are about 0.0052.
        stage.constraint.screenPosition.setVector (row.seen + row.offset / resolution);
        if (row.corrected)
        {
            // The real point shows at (0.1, 0.1), far from the screen position. Were it used in
            // place of the corrected one, the error would be well over a thousand pixels and not
            // 12.
            stage.putPointAt ({ 0.1f, 0.1f });
            // A corrected position is a world position, so the group's offset is added to what
            // atImage gives in the group's frame. The depth of 3 m differs from the 2 m of
            // putPointAt and must not matter, since points on one ray show at the same place.
            stage.constraint.setWorldPosition (stage.atImage (row.seen, 3.0f) + row.groupOffset);
        }
        else
            stage.putPointAt (row.seen);
        ASSERT_TRUE (stage.constraint.isValid());
        EXPECT_EQ (stage.constraint.getError()->getClassName(), "PositivePixels");
        EXPECT_NEAR (stage.error(), row.error, 0.01);
    }
}

TEST_F (ProjectedConstraintSuite, EachEvaluationOfAGroupSeesEveryStageWhereItIsThen)
{
    // One point on the projector's stage, one on a stage of its own; both stages move between
    // evaluations of the projector's constraint, by whole pixels of the picture 2 m away.
    ProjectionStage stage;
    stage.putPointAt ({ 0.3f, 0.6f });
    stage.constraint.screenPosition.setVector ({ 0.3f, 0.6f });
    vimortest::Held held (make<vimor::StageNode> ("StageNode"));
    // This stage node is not part of the group that holds the projector, so its matrix must be
    // followed on its own. A group that watched only the projector's stage would miss its moves.
    auto* elsewhere = held.as<vimor::StageNode>();
    elsewhere->placement.set (make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement"), false);
    auto* far = make<vimor::PointLocator> ("PointLocator");
    elsewhere->elements.append (far, false);
    // The node has not been moved yet, so the local position set here is also the world position,
    // and the point starts exactly at its screen position.
    far->position.setValue (stage.atImage ({ 0.7f, 0.2f }, 2.0f));
    auto& second = *make<vimor::ProjectionConstraint> ("ProjectionConstraint");
    second.surfacePoint.set (far, false);
    second.screenPosition.setVector ({ 0.7f, 0.2f });
    stage.projectorConstraint.constraints.append (&second, true);
    // The picture's width at a distance is that distance divided by the throw ratio. At 2 m with a
    // ratio of 2 it is 1 m, so one of the 1920 pixels covers about 0.00052 m.
    const float metresPerPixel = 2.0f / (float) stage.projector->optics.throwRatio.getValue() / 1920.0f;

    struct Row
    {
        const char* what;
        float stagePixels, elsewherePixels;
    };
    // The rows run in order on the same stage. Going back to zero and then moving only the other
    // stage catches a matrix kept from an earlier row, as the expected errors fall again and do
    // not just grow.
    const Row rows[] = {
        { "as placed", 0, 0 },
        { "the projector's stage moved", 10, 0 },
        { "the other stage moved as well", 10, 6 },
        { "both back", 0, 0 },
        { "the other stage alone", 0, -4 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Only the second argument, the surface's offset, changes. The projector stands still in
        // the group, so the point moves across its picture; an offset of the whole group would
        // carry both along and leave the error at 0.
        stage.place ({}, { row.stagePixels * metresPerPixel, 0.0f, 0.0f });
        elsewhere->placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (row.elsewherePixels * metresPerPixel, 0.0f, 0.0f)));
        // One update of the group writes the errors of both constraints. They are read below
        // without evaluating either on its own.
        ASSERT_TRUE (stage.projectorConstraint.updateError());
        EXPECT_NEAR (stage.constraint.getError()->getValue(), std::abs (row.stagePixels), 0.01);
        EXPECT_NEAR (second.getError()->getValue(), std::abs (row.elsewherePixels), 0.01);
    }
}

TEST_F (ProjectedConstraintSuite, EachEvaluationOfAGroupSeesTheProjectorAndItsPointsWhereTheyAreThen)
{
    // Two points of one surface seen by one projector: a group's evaluation works out the
    // projector, its view and projection and the surface's world matrix once for both. Whatever
    // changed since the last evaluation must show in both errors, which equal each constraint's
    // own evaluation outside the group.
    ProjectionStage stage;
    stage.putPointAt ({ 0.3f, 0.6f });
    // The screen position is off by 0.05 on both axes, 96 and 54 pixels, so the first error is
    // about 110 pixels. Starting away from 0 keeps the errors large enough for the changes below
    // to show.
    stage.constraint.screenPosition.setVector ({ 0.35f, 0.55f });
    auto* other = make<vimor::PointLocator> ("PointLocator");
    stage.surface->locators.append (other, false);
    other->position.setValue (stage.point->position.getVector() + glm::vec3 (0.2f, 0.1f, 0.0f));
    auto& second = *make<vimor::ProjectionConstraint> ("ProjectionConstraint");
    second.surfacePoint.set (other, false);
    second.screenPosition.setVector ({ 0.6f, 0.4f });
    stage.projectorConstraint.constraints.append (&second, true);
    auto& projectorPlacement = *stage.projector->getPlacement();
    auto* otherProjector = calibrationTestSupport::makePlacedProjector();
    stage.group->elements.append (otherProjector, false);
    // The second projector has four fifths of the first one's throw ratio, hence a wider picture,
    // so switching to it changes the errors. Any projection kept from the first would give the old
    // ones.
    otherProjector->optics.throwRatio.setValue (stage.projector->optics.throwRatio.getValue() * 0.8);
    otherProjector->optics.updateInheritedAspectRatio();

    struct Row
    {
        const char* what;
        std::function<void()> change;
    };
    // The changes add up from row to row, except that each setMatrix replaces the placement's
    // former matrix: the turned projector no longer has the translation of the row before.
    const Row rows[] = {
        { "as placed", [] {} },
        { "the projector moved", [&] { projectorPlacement.setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.05f, -0.02f, 0.0f))); } },
        { "the projector turned", [&] { projectorPlacement.setMatrix (glm::rotate (glm::mat4 (1.0f), 0.03f, glm::vec3 (0.0f, 1.0f, 0.0f))); } },
        { "a longer throw", [&] { stage.projector->optics.throwRatio.setValue (stage.projector->optics.throwRatio.getValue() * 1.1); } },
        { "the surface moved", [&] { stage.surface->placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 0.04f, 0.0f))); } },
        { "one point moved", [&] { other->position.setValue (other->position.getVector() + glm::vec3 (-0.03f, 0.0f, 0.0f)); } },
        { "another projector", [&] { stage.projectorConstraint.videoProjector.set (otherProjector, true); } },
    };
    // A valid pixel error is not negative, so -1 differs from the first results and the first row
    // passes the check for a change.
    double previous[2] = { -1.0, -1.0 };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        row.change();
        ASSERT_TRUE (stage.projectorConstraint.updateError());
        // The group's values are copied before the constraints are evaluated on their own, because
        // both evaluations write to the same error objects.
        const double grouped[2] = { stage.constraint.getError()->getValue(), second.getError()->getValue() };
        // One changed error is enough: moving the second point leaves the first constraint's error
        // as it was. The check keeps a row from passing merely because both evaluations missed the
        // change.
        EXPECT_TRUE (grouped[0] != previous[0] || grouped[1] != previous[1]);
        stage.constraint.updateError();
        second.updateError();
        // The comparison is exact. Sharing matrices within a group may save work but may not
        // change the arithmetic, not even by a rounding step.
        EXPECT_EQ (grouped[0], stage.constraint.getError()->getValue());
        EXPECT_EQ (grouped[1], second.getError()->getValue());
        previous[0] = grouped[0];
        previous[1] = grouped[1];
    }
}

TEST_F (ProjectedConstraintSuite, AGroupsPreviewIsTheErrorItsUpdateWritesAndWritesNoError)
{
    // An optimiser previews the candidates it replaces: the preview must be the error the group's
    // update then writes, bit for bit, after any change since the last evaluation, and must leave
    // every error value as it was. The group holds a weighted, an inactive and a nested mapping
    // constraint, which reads the stage's world matrices.
    ProjectionStage stage;
    stage.putPointAt ({ 0.3f, 0.6f });
    stage.constraint.screenPosition.setVector ({ 0.35f, 0.55f });
    auto* other = make<vimor::PointLocator> ("PointLocator");
    stage.surface->locators.append (other, false);
    other->position.setValue (stage.point->position.getVector() + glm::vec3 (0.2f, 0.1f, 0.0f));
    auto& weighted = *make<vimor::ProjectionConstraint> ("ProjectionConstraint");
    weighted.surfacePoint.set (other, false);
    weighted.screenPosition.setVector ({ 0.6f, 0.4f });
    // The weight differs from the default so that the preview has to weight the errors as the
    // update does. The last row raises it to 3, a change that moves no matrix and still has to
    // reach the preview.
    weighted.weight.setValue (2.0);
    stage.projectorConstraint.constraints.append (&weighted, true);
    auto& inactive = *make<vimor::ProjectionConstraint> ("ProjectionConstraint");
    inactive.surfacePoint.set (other, false);
    // The inactive constraint sits in the list to be handled alike by both paths. Its error object
    // is watched too, so a preview that wrote to it would be noticed.
    inactive.activation.setValue (qel::ActivationState::inactive);
    stage.projectorConstraint.constraints.append (&inactive, true);
    auto& mapping = *make<vimor::MappingConstraint> ("MappingConstraint");
    mapping.surfacePoint.set (stage.point, false);
    mapping.setWorldPosition ({ 0.1f, 0.2f, -2.0f });
    auto& nested = *make<vimor::GroupConstraint> ("GroupConstraint");
    nested.constraints.append (&mapping, false);
    // The mapping constraint is one level down, so the preview has to pass through the nested
    // group without writing that group's error or the mapping's.
    stage.projectorConstraint.constraints.append (&nested, true);
    vimor::CalibrationConstraint* const all[] = { &stage.projectorConstraint, &stage.constraint, &weighted, &inactive, &nested, &mapping };

    auto& projectorPlacement = *stage.projector->getPlacement();
    struct Row
    {
        const char* what;
        std::function<void()> change;
    };
    const Row rows[] = {
        { "as placed", [] {} },
        { "the projector moved", [&] { projectorPlacement.setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.05f, -0.02f, 0.0f))); } },
        { "a longer throw", [&] { stage.projector->optics.throwRatio.setValue (stage.projector->optics.throwRatio.getValue() * 1.1); } },
        { "the surface moved", [&] { stage.surface->placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 0.04f, 0.0f))); } },
        { "one point moved", [&] { other->position.setValue (other->position.getVector() + glm::vec3 (-0.03f, 0.0f, 0.0f)); } },
        { "a heavier point", [&] { weighted.weight.setValue (3.0); } },
    };
    double previous = -1.0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        row.change();
        for (auto* constraint : all)
            vimor::CalibrationConstraint::writeError (constraint->getError(), 123.0);
        double previewed = 0.0;
        ASSERT_TRUE (stage.projectorConstraint.previewError (previewed));
        for (auto* constraint : all)
            EXPECT_EQ (constraint->getError()->getValue(), 123.0) << constraint->getClassName();
        ASSERT_TRUE (stage.projectorConstraint.updateError());
        EXPECT_EQ (previewed, stage.projectorConstraint.getError()->getValue());
        // Each change has to alter the preview. Without this, a preview and an update that both
        // used old matrices would agree and pass.
        EXPECT_NE (previewed, previous);
        previous = previewed;
    }

    // Not valid: -1, and still nothing written.
    stage.projectorConstraint.videoProjector.set (nullptr, true);
    double previewed = 0.0;
    EXPECT_FALSE (stage.projectorConstraint.previewError (previewed));
    EXPECT_EQ (previewed, -1.0);
    // After the failed preview the group still has the error of its last successful update. The -1
    // goes only to the caller's variable, unlike with updateError, which writes it.
    EXPECT_EQ (stage.projectorConstraint.getError()->getValue(), previous);
}

TEST_F (ProjectedConstraintSuite, PointsOfOneGroupSeeTheirOwnNodesAndStateConstraintsTheirOwnView)
{
    // One evaluation shares what its constraints have in common: the matrix above the points of
    // one node and the projector's projection and view. Points at the same local position under
    // nodes placed apart, and a state projection constraint that sees the projector where its
    // state constraint captured it (evaluated after the others, then before them), must each keep
    // their own error, which equals the constraint's own evaluation outside the group.
    for (const bool stateFirst : { false, true })
    {
        SCOPED_TRACE (stateFirst ? "state constraint first" : "state constraint last");
        // The stage uses state placements because the projector is captured further down, and a
        // capture needs a pose that is a state.
        ProjectionStage stage ({ .statePlacements = true });
        stage.putPointAt ({ 0.4f, 0.5f });
        stage.constraint.screenPosition.setVector ({ 0.4f, 0.5f });
        auto* node = make<vimor::StageNode> ("StageNode");
        stage.group->elements.append (node, false);
        node->placement.set (make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement"), false);
        node->placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.1f, 0.05f, 0.0f)));
        auto* twin = make<vimor::PointLocator> ("PointLocator");
        node->elements.append (twin, false);
        // The twin has the same local position as the stage's point, but its node is moved by
        // (0.1, 0.05, 0). If the matrix above one point were reused for the other, both errors
        // would be equal.
        twin->position.setValue (stage.point->position.getVector());
        auto& second = *make<vimor::ProjectionConstraint> ("ProjectionConstraint");
        second.surfacePoint.set (twin, false);
        second.screenPosition.setVector ({ 0.4f, 0.5f });
        stage.projectorConstraint.constraints.append (&second, true);
        auto* captured = make<vimor::StateConstraint> ("StateConstraint");
        // With index 0 the state constraint is evaluated before the others, otherwise after them.
        // Either way the captured view must not leak into the constraints that use the current
        // one, nor the current view into it.
        stage.projectorConstraint.constraints.insert (stateFirst ? 0 : stage.projectorConstraint.constraints.size(), captured, true);
        auto& stateBound = *make<vimor::StateProjectionConstraint> ("StateProjectionConstraint");
        stateBound.surfacePoint.set (stage.point, false);
        stateBound.screenPosition.setVector ({ 0.4f, 0.5f });
        captured->constraints.append (&stateBound, true);
        // The order matters: the projector is captured in its first position and moved afterwards,
        // so the captured view and the current one differ from here on.
        captured->placementsState.capture (stage.projector);
        movePlacement (*stage.projector, { 0.05f, 0.0f, 0.0f });

        vimor::CalibrationConstraint* constraints[] = { &stage.constraint, &second, &stateBound };
        ASSERT_TRUE (stage.projectorConstraint.updateError());
        double grouped[3];
        for (int i = 0; i < 3; ++i)
            grouped[i] = constraints[i]->getError()->getValue();
        // At 2 m a metre is about 1920 pixels. The projector's move of 0.05 m puts the first point
        // about 96 pixels off. The twin is off by 0.05 m on both axes, about 136 pixels, and the
        // captured view still shows 0. The three errors are thus far enough apart to reveal a
        // mix-up.
        EXPECT_GT (std::abs (grouped[0] - grouped[1]), 1.0);
        EXPECT_GT (std::abs (grouped[0] - grouped[2]), 1.0);
        for (int i = 0; i < 3; ++i)
        {
            constraints[i]->updateError();
            EXPECT_EQ (grouped[i], constraints[i]->getError()->getValue()) << i;
        }
    }
}

TEST_F (ProjectedConstraintSuite, AGroupsErrorsAreTheConstraintsOwnWhateverTheOrderOfTheirPoints)
{
    // The constraints of one group take turns between points of two nodes, then a corrected world
    // position and a point on a stage of its own: each error the group writes, in every order,
    // equals the constraint's own evaluation, bit for bit.
    ProjectionStage stage;
    stage.putPointAt ({ 0.4f, 0.5f });
    stage.constraint.screenPosition.setVector ({ 0.45f, 0.5f });
    auto* node = make<vimor::StageNode> ("StageNode");
    stage.group->elements.append (node, false);
    node->placement.set (make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement"), false);
    node->placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.1f, 0.05f, 0.0f)));
    vimortest::Held held (make<vimor::StageNode> ("StageNode"));
    auto* elsewhere = held.as<vimor::StageNode>();
    elsewhere->placement.set (make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement"), false);
    // This stage is shifted by -0.2 m and lies outside the projector's group, so its point needs a
    // matrix that shares nothing with the other nodes.
    elsewhere->placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (-0.2f, 0.0f, 0.0f)));

    std::vector<vimor::ProjectionConstraint*> constraints { &stage.constraint };
    auto add = [&] (vimor::Element& parent, glm::vec3 position, glm::vec2 seen) {
        auto* point = make<vimor::PointLocator> ("PointLocator");
        // A surface keeps its points in locators and a stage node in elements, so the parent's
        // type decides which list takes the point. Parents other than these two are not supported,
        // as the second cast is not checked.
        if (auto* surface = dynamic_cast<vimor::Surface*> (&parent))
            surface->locators.append (point, false);
        else
            static_cast<vimor::StageNode&> (parent).elements.append (point, false);
        point->position.setValue (position);
        auto* constraint = make<vimor::ProjectionConstraint> ("ProjectionConstraint");
        constraint->surfacePoint.set (point, false);
        constraint->screenPosition.setVector (seen);
        stage.projectorConstraint.constraints.append (constraint, true);
        constraints.push_back (constraint);
        // The constraint is returned so that a caller can still give it a corrected world position
        // after it has joined the group.
        return constraint;
    };
    const auto base = stage.point->position.getVector();
    // Points of the node and of the surface alternate in the list. A group that keeps the matrix
    // of the last node has to switch at each step, where points sorted by node would hardly test
    // that.
    add (*node, base, { 0.5f, 0.45f });
    add (*stage.surface, base + glm::vec3 (0.1f, 0.0f, 0.0f), { 0.55f, 0.52f });
    add (*node, base + glm::vec3 (0.0f, 0.1f, 0.0f), { 0.45f, 0.4f });
    add (*stage.surface, base, { 0.3f, 0.3f })->setWorldPosition (glm::vec3 (stage.atImage ({ 0.35f, 0.3f }, 2.0f)));
    add (*elsewhere, stage.atImage ({ 0.7f, 0.2f }, 2.0f), { 0.72f, 0.2f });

    for (int turn = 0; turn < 3; ++turn)
    {
        SCOPED_TRACE (turn);
        ASSERT_TRUE (stage.projectorConstraint.updateError());
        std::vector<double> grouped;
        for (auto* constraint : constraints)
            grouped.push_back (constraint->getError()->getValue());
        for (size_t i = 0; i < constraints.size(); ++i)
        {
            // Errors above half a pixel that also differ from each other make the comparison below
            // meaningful: a constraint that was given another one's point could not end up with
            // the right value by chance.
            EXPECT_GT (grouped[i], 0.5) << i;
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE (grouped[i], grouped[j]) << i << " " << j;
            constraints[i]->updateError();
            EXPECT_EQ (grouped[i], constraints[i]->getError()->getValue()) << i;
        }
        // The next turn in another order, the stage moved.
        stage.projectorConstraint.constraints.move (0, stage.projectorConstraint.constraints.size() - 1, true);
        // The vector is rotated like the group's list, so its index still names the place in the
        // evaluation order. The first constraint, with the plain surface point, goes last in the
        // second turn.
        std::rotate (constraints.begin(), constraints.begin() + 1, constraints.end());
        // The projector's position is absolute and differs for each turn, 0.01 m and then 0.02 m.
        // Shared matrices from the turn before would therefore give wrong errors.
        stage.projector->getPlacement()->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.01f * (float) (turn + 1), 0.0f, 0.0f)));
    }
}

TEST_F (ProjectedConstraintSuite, AProjectionConstraintNeedsAPointAWeightAndAProjector)
{
    struct Row
    {
        const char* what;
        // The change is applied to a complete stage whose error is 0, so each row takes away one
        // requirement and leaves the rest met.
        std::function<void (ProjectionStage<>&)> change;
        bool valid;
        StageOptions::Parent parent = StageOptions::Parent::projector;
    };
    const Row rows[] = {
        { "complete", [] (auto&) {}, true },
        { "no point", [] (auto& s) { s.constraint.surfacePoint.set (nullptr, false); }, false },
        { "weight 0", [] (auto& s) { s.constraint.weight.setValue (0.0); }, false },
        { "a corrected position, but no point",
          [] (auto& s) {
              // A corrected position replaces where the point is, not the point itself: without a
              // surface point the constraint stays invalid.
              s.constraint.setWorldPosition ({ 0, 0, -2 });
              s.constraint.surfacePoint.set (nullptr, false);
          },
          false },
        { "a video projector constraint without projector", [] (auto& s) { s.projectorConstraint.videoProjector.set (nullptr, false); }, false },
        { "no video projector constraint above", [] (auto&) {}, false, StageOptions::Parent::plainGroup },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        ProjectionStage stage ({ .parent = row.parent });
        stage.putPointAt ({ 0.5f, 0.5f });
        stage.constraint.screenPosition.setVector ({ 0.5f, 0.5f });
        row.change (stage);
        EXPECT_EQ (stage.constraint.isValid(), row.valid);
        // updateError returns the validity, and an invalid constraint has -1 as its error. A
        // weight of 0 counts as invalid here, so its error is -1 and not a perfect 0.
        EXPECT_EQ (stage.constraint.updateError(), row.valid);
        EXPECT_NEAR (stage.constraint.getError()->getValue(), row.valid ? 0.0 : -1.0, 0.01);
        std::vector<ceres::CostFunction*> functions;
        juce::String message;
        if (! row.valid)
        {
            EXPECT_FALSE (stage.constraint.addCostFunctions (constraintTestSupport::unboundBuilder(), functions, message));
            EXPECT_EQ (message, "Constraint " + stage.constraint.getFriendlyName() + " is not valid");
        }
    }
}

TEST_F (ProjectedConstraintSuite, AProjectorNestedAtAnyDepthGivesItsPlacementsOutermostFirst)
{
    // The projector under its group and depth nodes more: its placements follow the point's
    // three terms, outermost first, each carrying back to the projector, then its optics.
    for (int depth : { 0, 6, 7, 10 })
    {
        ProjectionStage stage;
        // The list starts with the group's placement because the way back from the world enters
        // through the outermost node. The nodes follow in the order they are nested, and the
        // projector's own placement comes last.
        std::vector<vimor::Element*> expected { stage.group->getPlacement() };
        vimor::StageNode* parent = stage.group;
        for (int i = 0; i < depth; ++i)
        {
            auto* node = make<vimor::StageNode> ("StageNode");
            parent->elements.append (node, false);
            expected.push_back (node->getPlacement());
            parent = node;
        }
        auto* projector = make<vimor::VideoProjector> ("VideoProjector");
        parent->elements.append (projector, false);
        expected.push_back (projector->getPlacement());
        stage.projectorConstraint.videoProjector.set (projector, false);

        vimor::CostTermList terms;
        juce::String message;
        ASSERT_TRUE (stage.constraint.buildCostTerms (terms, message)) << message;
        // The three terms ahead are the point, its surface's placement and the group's. The two at
        // the end are the optics and the constraint. At depth 6 there are 1 + 6 + 1 = 8 placements
        // between them, so 3 + 8 + 2 = 13 terms.
        ASSERT_EQ (terms.size(), 3 + expected.size() + 2) << "depth " << depth;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ (terms[3 + i].element, expected[i]) << "depth " << depth << ", placement " << i;
            // The option true marks a placement applied from the world inwards. One with false
            // would carry the point further out, so the direction matters as much as the order.
            EXPECT_EQ (qel::toText (terms[3 + i].option), qel::toText (qel::State (true))) << "depth " << depth << ", placement " << i;
        }
        EXPECT_EQ (terms[3 + expected.size()].element, &projector->optics) << "depth " << depth;
    }
}

TEST_F (ProjectedConstraintSuite, TheCostTermsCarryThePointToTheWorldThenThroughTheProjector)
{
    // The point sits under two placed elements, the projector under one.
    ProjectionStage stage;
    const auto option = [] (const qel::State& state) { return qel::toText (state); };
    // An element is described by its address and its option, which makes the comparison one of
    // identity: another placement with equal values would not match.
    const auto entry = [&] (vimor::Element* element, const qel::State& state) { return juce::String::toHexString ((juce::pointer_sized_int) element) + ":" + option (state); };
    const auto describe = [&] (const vimor::CostTermList& terms) {
        std::vector<juce::String> texts;
        for (const auto& term : terms)
            texts.push_back (entry (term.element, term.option));
        return texts;
    };

    vimor::CostTermList terms;
    juce::String message;
    ASSERT_TRUE (stage.constraint.buildCostTerms (terms, message)) << message;
    // The option gives the direction of a placement: false carries a point from local to world
    // coordinates, true carries it back, and an empty state belongs to terms without a direction.
    const qel::State none, outward (false), inward (true);
    // The group's placement appears twice, first outwards for the point and then inwards for the
    // projector. The two are not cancelled against each other although both elements share the
    // group.
    EXPECT_EQ (describe (terms),
               std::vector<juce::String> ({ entry (stage.point, none), entry (stage.surface->getPlacement(), outward), entry (stage.group->getPlacement(), outward), entry (stage.group->getPlacement(), inward),
                                            entry (stage.projector->getPlacement(), inward), entry (&stage.projector->optics, none), entry (&stage.constraint, none) }));

    // A corrected position enters as a world position: the internal point has no placement.
    stage.constraint.setWorldPosition ({ 1.0f, 2.0f, 3.0f });
    // The list is cleared by hand because buildCostTerms adds to what it is given.
    terms.clear();
    ASSERT_TRUE (stage.constraint.buildCostTerms (terms, message)) << message;
    // The five terms are the internal point, the group's and the projector's placements inwards,
    // the optics and the constraint. The two outward placements are gone, since a world position
    // has nothing left to be carried through.
    ASSERT_EQ (terms.size(), 5u);
    auto* internal = dynamic_cast<vimor::PointLocator*> (terms[0].element);
    ASSERT_NE (internal, nullptr);
    EXPECT_NE (internal, stage.point);
    EXPECT_EQ (internal->position.getVector(), glm::vec3 (1.0f, 2.0f, 3.0f));
    EXPECT_EQ (terms[1].element, stage.group->getPlacement());

    // Without projector the point's terms stay and the reason is given.
    stage.projectorConstraint.videoProjector.set (nullptr, false);
    // Switching the corrected position off brings back the surface point with its two placements,
    // which are the three terms left when the search for a projector fails. A caller that gets
    // false must therefore not use the list as a complete chain.
    stage.constraint.correctedWorldPosition.enabled.setValue (false);
    terms.clear();
    EXPECT_FALSE (stage.constraint.buildCostTerms (terms, message));
    EXPECT_EQ (message, "Could not find video projector");
    EXPECT_EQ (terms.size(), 3u);
}

TEST_F (ProjectedConstraintSuite, SetWorldPositionEnablesTheCorrectedPosition)
{
    ProjectionStage stage;
    EXPECT_FALSE (stage.constraint.correctedWorldPosition.isEnabled());
    // With the corrected position off, the calibration point is the surface point itself and not a
    // copy.
    EXPECT_EQ (stage.constraint.getCalibrationPoint(), stage.point);
    stage.constraint.setWorldPosition ({ 0.5f, -1.0f, 2.0f });
    EXPECT_TRUE (stage.constraint.correctedWorldPosition.isEnabled());
    EXPECT_EQ (stage.constraint.correctedWorldPosition->getVector(), glm::vec3 (0.5f, -1.0f, 2.0f));
}

//==============================================================================
TEST_F (ProjectedConstraintSuite, AStateProjectionConstraintSeesTheStageAsItsStateConstraintCapturedIt)
{
    struct Row
    {
        const char* what;
        bool underStateConstraint;
        std::function<void (ProjectionStage<vimor::StateProjectionConstraint>&)> afterCapture;
        double error; // pixels; the screen position is where the point showed when captured
    };
    // 0.1 m sideways at 2 m with a throw ratio of 2 is a tenth of the picture's width: 192 pixels.
    const Row rows[] = {
        { "the captured surface, not the moved one", true, [] (auto& s) { movePlacement (*s.surface, { 0.1f, 0.0f, 0.0f }); }, 0.0 },
        { "no state constraint: the current placements", false, [] (auto& s) { movePlacement (*s.surface, { 0.1f, 0.0f, 0.0f }); }, 192.0 },
        { "a projector whose state was captured",
          true,
          [] (auto& s) {
              // The capture has to come before the move, or the moved pose would be the captured
              // one. Adding the constraint captures the surface but not the projector, as the row
              // after this one shows with its 192 pixels.
              vimor::StateConstraint::findAbove (s.constraint)->placementsState.capture (s.projector);
              movePlacement (*s.projector, { 0.1f, 0.0f, 0.0f });
          },
          0.0 },
        { "a projector without captured state: its current view", true, [] (auto& s) { movePlacement (*s.projector, { 0.1f, 0.0f, 0.0f }); }, 192.0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        using Parent = StageOptions::Parent;
        ProjectionStage<vimor::StateProjectionConstraint> stage (
            { .name = "StateProjectionConstraint", .parent = row.underStateConstraint ? Parent::stateConstraint : Parent::projector, .statePlacements = true });
        // The point is placed after the surface was captured. This works because the capture
        // concerns the surface's placement, which is unchanged here, while the point's position
        // within the surface is read as it is now.
        stage.putPointAt ({ 0.4f, 0.3f });
        stage.constraint.screenPosition.setVector ({ 0.4f, 0.3f });
        // In the row without a state constraint the search returns null and the check is skipped.
        // The constraint then falls back to the current placements.
        if (auto* state = vimor::StateConstraint::findAbove (stage.constraint))
        {
            ASSERT_NE (state->placementsState.find (stage.surface), nullptr) << "captured when added";
        }
        row.afterCapture (stage);
        EXPECT_NEAR (stage.error(), row.error, 0.05);
    }
}

//==============================================================================
TEST_F (ProjectedConstraintSuite, AZConstraintAddsHowFarEachProjectedDepthFallsBelowMinusOne)
{
    // The eye distance whose normalised depth is z, for the projector's clipping distances.
    const auto distanceAtDepth = [] (vimor::VideoProjector& projector, double z) {
        const double n = projector.optics.clippingDistances.getNear(), f = projector.optics.clippingDistances.getFar();
        // This is the perspective depth solved for the distance. A depth of -1 gives the near
        // distance and 1 the far one. With near 1 and far 3, a depth of -1.5 gives 6 / (4 + 1.5 ×
        // 2) = 6 / 7, which is closer than near.
        return 2.0 * f * n / ((f + n) - z * (f - n));
    };
    struct Row
    {
        const char* what;
        std::vector<double> depths; // of points seen by projection constraints of the group
        bool nested;                // the points sit in an inactive nested group, at weight 0
        bool inGroup;
        double error;
    };
    // Each point adds -1 - z when its depth z is below -1 and nothing otherwise. So -1.5 adds 0.5,
    // and of -0.5, 0.9 and -1.25 only the last adds 0.25. The nested points add 0.5 + 1.0 = 1.5:
    // the penalties are summed and not averaged as pixel errors are.
    const Row rows[] = {
        { "outside any group", { -1.5 }, false, false, 0.0 },
        { "no projection constraint", {}, false, true, 0.0 },
        { "one point at -1.5", { -1.5 }, false, true, 0.5 },
        { "points beyond the near distance add nothing", { -0.5, 0.9, -1.25 }, false, true, 0.25 },
        { "nested, inactive and invalid constraints count", { -1.5, -2.0 }, true, true, 1.5 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        ProjectorStage stage;
        vimor::GroupConstraint* group = &stage.projectorConstraint;
        if (row.nested)
        {
            group = make<vimor::GroupConstraint> ("GroupConstraint");
            // Neither the inactive group nor the weight of 0 given to its constraints below keeps
            // a point from being counted. The penalty asks where points lie, not whether their
            // constraints take part in the calibration.
            group->activation.setValue (qel::ActivationState::inactive);
            stage.projectorConstraint.constraints.append (group, false);
        }
        for (double depth : row.depths)
        {
            auto* locator = make<vimor::PointLocator> ("PointLocator");
            stage.surface->locators.append (locator, false);
            // Each point is on the ray through the centre of the picture, so only its depth
            // varies. The surface is not moved, so the position can be set without taking off an
            // offset.
            locator->position.setValue (stage.atImage ({ 0.5f, 0.5f }, (float) distanceAtDepth (*stage.projector, depth)));
            auto* projection = make<vimor::ProjectionConstraint> ("ProjectionConstraint");
            projection->surfacePoint.set (locator, false);
            if (row.nested)
                projection->weight.setValue (0.0);
            group->constraints.append (projection, false);
        }
        auto* z = make<vimor::ZConstraint> ("ZConstraint");
        z->weight.setValue (0.0);
        (row.inGroup ? stage.projectorConstraint.constraints : stage.holder.constraints).append (z, false);
        // Unlike a projection constraint, this one is valid at weight 0, and also outside any
        // projector's group. It then finds no points and reports 0 and not -1.
        EXPECT_TRUE (z->isValid()) << "whatever its weight";
        EXPECT_TRUE (z->updateError());
        EXPECT_EQ (z->getError()->getClassName(), "PositiveMeters");
        EXPECT_NEAR (z->getError()->getValue(), row.error, 1e-3);

        vimor::CostTermList terms;
        juce::String message;
        // The penalty exists only as an error value. A calibration that needs cost terms gets a
        // refusal with this message, even though the constraint is valid.
        EXPECT_FALSE (z->buildCostTerms (terms, message));
        EXPECT_EQ (message, "Constraint not supported");
    }
}

//==============================================================================
TEST_F (ProjectedConstraintSuite, ShowOnProjectorInstallsOneDisplayAndHideRemovesOnlyThatDisplay)
{
    ProjectionStage stage;
    auto& processor = stage.projector->processor;
    EXPECT_TRUE (stage.constraint.canShowOnProjector());
    EXPECT_TRUE (stage.constraint.showOnProjector());
    auto* shown = dynamic_cast<vimor::ProjectionConstraintVideoPostProcessor*> (processor.customPostProcessor.get());
    ASSERT_NE (shown, nullptr);
    // The display refers back to its constraint. That link is how hideFromProjector can tell its
    // own display from another post-processor.
    EXPECT_EQ (shown->constraint.get(), &stage.constraint);
    // The second call fails even though the display belongs to the same constraint, and it leaves
    // the installed object in place, as the next check shows by comparing pointers.
    EXPECT_FALSE (stage.constraint.showOnProjector()) << "one display at a time";
    EXPECT_EQ (processor.customPostProcessor.get(), shown);
    stage.constraint.hideFromProjector();
    EXPECT_EQ (processor.customPostProcessor.get(), nullptr);

    // A user's own post-processor is neither replaced nor deleted.
    auto* own = make<vimor::VideoPostProcessor> ("MouseCrossVideoPostProcessor");
    // The slot is occupied by an object of another class. Showing must refuse and hiding must
    // leave it alone, so the pointer is compared after both.
    processor.customPostProcessor.set (own, false);
    EXPECT_FALSE (stage.constraint.showOnProjector());
    stage.constraint.hideFromProjector();
    EXPECT_EQ (processor.customPostProcessor.get(), own);

    // Without projector nothing is shown or removed.
    processor.customPostProcessor.set (nullptr, false);
    // The slot was emptied first, so the refusal below is due to the missing projector and not to
    // a post-processor in the way.
    stage.projectorConstraint.videoProjector.set (nullptr, false);
    EXPECT_FALSE (stage.constraint.showOnProjector());
    EXPECT_EQ (processor.customPostProcessor.get(), nullptr);
}

TEST_F (ProjectedConstraintSuite, TheHelpersAreACrosshairAndAnEllipseThatShowsRoundOnTheProjector)
{
    struct Row
    {
        const char* what;
        bool active, withProjector, accepted;
        glm::ivec2 resolution;
        juce::StringArray calls;
    };
    const juce::String white = "colour (1, 1, 1, 1)";
    const juce::String lines[] = { "line (0, 0.75, 0) (1, 0.75, 0)", "line (0.25, 0, 0) (0.25, 1, 0)" };
    const juce::String turn = " 0 6.2831855";
    // The half axis is 0.1 of the picture's shorter side, or 0.02 when inactive. On 1920 × 1080
    // the height is shorter, so x is scaled: 0.1 × 1080 / 1920 = 0.05625, and both half axes are
    // 108 pixels. On 500 × 1000 y is scaled to 0.05 and both are 50 pixels.
    const Row rows[] = {
        { "active on 16:9", true, true, true, { 1920, 1080 }, { white, lines[0], lines[1], "arc (0.25, 0.75, 0) (0.05625, 0, 0) (0, 0.1, 0)" + turn, "end" } },
        { "inactive: a small ellipse only", false, true, true, { 1920, 1080 }, { white, "arc (0.25, 0.75, 0) (0.01125, 0, 0) (0, 0.02, 0)" + turn, "end" } },
        { "a tall picture", true, true, true, { 500, 1000 }, { white, lines[0], lines[1], "arc (0.25, 0.75, 0) (0.1, 0, 0) (0, 0.05, 0)" + turn, "end" } },
        { "no projector: round in the unit square", true, false, true, { 1920, 1080 }, { white, lines[0], lines[1], "arc (0.25, 0.75, 0) (0.1, 0, 0) (0, 0.1, 0)" + turn, "end" } },
        { "the colour refused", true, true, false, { 1920, 1080 }, {} },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        ProjectionStage stage;
        stage.setResolution (row.resolution);
        stage.constraint.screenPosition.setVector ({ 0.25f, 0.75f });
        // Without a projector there is no resolution to correct for, so both half axes stay 0.1.
        // The helpers are still drawn, although the constraint is invalid.
        if (! row.withProjector)
            stage.projectorConstraint.videoProjector.set (nullptr, false);
        RecordingRenderer renderer;
        renderer.accepts = row.accepted;
        // When the renderer refuses the colour, nothing may follow: no lines and no end call,
        // since there is no shader to end. The list has to be empty in that row.
        stage.constraint.renderHelpers (renderer, row.active);
        EXPECT_EQ (renderer.calls, row.calls);
    }
}

TEST_F (ProjectedConstraintSuite, ThePostProcessorDrawsTheTargetOverThePictureOnlyWithAConstraintAndAProjector)
{
    ProjectionStage stage;
    stage.constraint.screenPosition.setVector ({ 0.25f, 0.75f });
    ASSERT_TRUE (stage.constraint.showOnProjector());
    auto* shown = dynamic_cast<vimor::ProjectionConstraintVideoPostProcessor*> (stage.projector->processor.customPostProcessor.get());
    ASSERT_NE (shown, nullptr);
    // Each drawing gets a fresh recorder, so the second list holds no calls of the first.
    const auto draw = [&] {
        RecordingRenderer renderer;
        shown->render (renderer, stage.projector->processor.rasterizer, nullptr);
        return renderer.calls;
    };
    const auto texture = juce::StringArray ({ "shader TextureFragmentColorShader", "quad", "end" });
    // The picture is copied first and the helpers follow, each pass ended before the next begins.
    // In the opposite order the quad, which fills the picture, would cover the lines.
    auto expected = texture;
    expected.addArray ({ "colour (1, 1, 1, 1)", "line (0, 0.75, 0) (1, 0.75, 0)", "line (0.25, 0, 0) (0.25, 1, 0)",
                         "arc (0.25, 0.75, 0) (0.05625, 0, 0) (0, 0.1, 0) 0 6.2831855", "end" });
    EXPECT_EQ (draw(), expected);

    // Deleting the constraint leaves a plain copy of the picture.
    stage.projectorConstraint.constraints.removeAt (0, true);
    // Removing the constraint clears the display's reference but leaves the display installed. It
    // must therefore check the reference at each drawing.
    EXPECT_EQ (shown->constraint.get(), nullptr);
    EXPECT_EQ (draw(), texture);
}

} // namespace projectionConstraintTest

namespace projectionConstraintTest
{
// The constraints compute placements and projections in double precision: the same matrices as
// the engine's single-precision ones, for every Euler order, with a size and an anchor, and for a
// frustum shifted and turned, with the picture's or its own aspect ratio.
TEST_F (ProjectedConstraintSuite, DoublePrecisionMatricesAreThoseOfTheEngine)
{
    const auto largestDifference = [] (const glm::dmat4& a, const glm::mat4& b) {
        double largest = 0.0;
        // All sixteen entries are compared, with the column as the first index as glm stores them.
        // The largest difference alone decides, so one wrong entry cannot be averaged away.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                largest = std::max (largest, std::abs (a[c][r] - (double) b[c][r]));
        return largest;
    };
    vimortest::Held held { make<vimor::PositionOrientationSize3dPlacement> ("PositionOrientationSize3dPlacement") };
    auto& sized = *held.as<vimor::PositionOrientationSize3dPlacement>();
    ProjectorStage stage;
    auto& placement = *static_cast<vimor::PositionOrientation3dPlacement*> (stage.projector->getPlacement());
    // The loop relies on the orders being consecutive integers from xyz to zyx.
    for (int order = vimor::EulerAnglesOrder::xyz; order <= vimor::EulerAnglesOrder::zyx; ++order)
        for (auto* p : { &placement, static_cast<vimor::PositionOrientation3dPlacement*> (&sized) })
        {
            p->orientation.order.setValue (order);
            // The three angles differ in size and sign, so two orders that swap axes give clearly
            // different matrices. With equal or zero angles a wrong order could go unnoticed.
            p->orientation.x.setValue (0.3);
            p->orientation.y.setValue (-1.1);
            p->orientation.z.setValue (2.5);
            p->position.setValue (1.5, -2.0, 4.25);
            p->anchor.setValue (0.25, 0.5, -0.125);
            sized.size.setSize (1.5, 0.75, 2.0);
            // The tolerance is that of single precision: near the position's 4.25, neighbouring
            // float values are about 5e-7 apart, so a closer match with the engine's matrix cannot
            // be asked for.
            EXPECT_LT (largestDifference (vimor::computePlacementMatrix (*p), p->getMatrix()), 1e-6) << p->getClass()->getName() << " order " << order;
        }

    struct Row
    {
        const char* what;
        glm::vec2 shift;
        double rotation;
        bool ownAspectRatio;
    };
    const Row rows[] = {
        { "centred", {}, 0.0, false },
        { "shifted", { 0.3f, -0.2f }, 0.0, false },
        { "shifted and turned", { -0.1f, 0.4f }, 0.5, false },
        { "with its own aspect ratio", { 0.2f, 0.1f }, -0.25, true },
    };
    auto& optics = stage.projector->optics;
    for (const auto& row : rows)
    {
        optics.throwRatio.setValue (1.7);
        optics.shift.setVector (row.shift);
        optics.rotation.setValue (row.rotation);
        optics.customAspectRatio.enabled.setValue (row.ownAspectRatio);
        // The ratio 5:4 is set only in the row that enables it. The other rows take the ratio from
        // the picture, so both sources are compared.
        if (auto* ratio = optics.customAspectRatio.get(); ratio != nullptr && row.ownAspectRatio)
            ratio->setValue (5, 4);
        EXPECT_LT (largestDifference (vimor::computeProjectionMatrix (optics), optics.getProjectionMatrix()), 1e-6) << row.what;
    }
}

// A calibration moves elements by less than a stage's stored world matrix resolves (it ignores
// changes whose squared sum is below 1e-9): every constraint's error follows a move of a micrometre
// as a hundredth of the change a tenth of a millimetre makes.
// A placement's double-precision matrix follows its values however they change, unnotified
// changes and values given back included: after each change it is, bit for bit, the matrix of a
// new placement given the same values.
TEST_F (ProjectedConstraintSuite, APlacementsMatrixFollowsItsValuesHoweverTheyChange)
{
    using Placement = vimor::PositionOrientation3dPlacement;
    // The components come back as general objects. The cast gives access to setValue with its
    // second argument, where false suppresses the notification, and to the value in double
    // precision.
    const auto real = [] (qel::Object* component) { return qel::dynamicCast<qel::Real> (component); };
    vimortest::Held held (make<Placement> ("PositionOrientation3dPlacement"));
    auto& placement = *held.as<Placement>();
    placement.position.setValue (0.5, -1.0, 2.0);
    placement.orientation.x.setValue (0.25);
    struct Row
    {
        const char* what;
        std::function<void()> change;
        /** Whether the matrix moves (another order turns the same way, up to rounding: not asked). */
        bool moves;
    };
    // The rows build on each other, and the last two return to values used before. A matrix
    // refreshed only on notifications, or one taken again because a single value looks familiar,
    // would differ from the twin's.
    const Row rows[] = {
        { "a position moved unnotified", [&] { real (placement.position.getX())->setValue (1.5, false); }, true },
        { "an angle turned unnotified", [&] { placement.orientation.y.setValue (-0.7, false); }, true },
        { "an anchor moved unnotified", [&] { real (placement.anchor.getZ())->setValue (0.25, false); }, true },
        { "another order", [&] { placement.orientation.order.setValue (vimor::EulerAnglesOrder::zyx); }, false },
        { "the angle back unnotified", [&] { placement.orientation.y.setValue (0.0, false); }, true },
        { "the position back unnotified", [&] { real (placement.position.getX())->setValue (0.5, false); }, true },
    };
    std::vector<vimortest::Held> twins;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const glm::dmat4 before = vimor::computePlacementMatrix (placement);
        row.change();
        const glm::dmat4 after = vimor::computePlacementMatrix (placement);
        // A placement never computed before, kept to the end so that none takes another's place.
        auto& twin = *twins.emplace_back (make<Placement> ("PositionOrientation3dPlacement")).as<Placement>();
        // The values are read from the placement and not from the row, so the twin gets exactly
        // what is stored, in double precision. Passing them through a float vector would round
        // them and break the comparison of bits.
        twin.position.setValue (real (placement.position.getX())->getValue(), real (placement.position.getY())->getValue(), real (placement.position.getZ())->getValue());
        twin.orientation.order.setValue (placement.orientation.order.getValue());
        twin.orientation.x.setValue (placement.orientation.x.getValue());
        twin.orientation.y.setValue (placement.orientation.y.getValue());
        twin.orientation.z.setValue (placement.orientation.z.getValue());
        twin.anchor.setValue (real (placement.anchor.getX())->getValue(), real (placement.anchor.getY())->getValue(), real (placement.anchor.getZ())->getValue());
        const glm::dmat4 expected = vimor::computePlacementMatrix (twin);
        // Comparing the bytes is stricter than comparing numbers: 0.0 and -0.0 are equal as values
        // but not as bits. The twin has to follow the same arithmetic to the last step.
        EXPECT_EQ (std::memcmp (&after, &expected, sizeof (after)), 0);
        if (row.moves)
        {
            // This rules out that the matrix stayed as it was while the twin happened to agree
            // with it.
            EXPECT_NE (after, before);
        }
    }
}

TEST_F (ProjectedConstraintSuite, ErrorsFollowMovesOfAMicrometre)
{
    /** Moves what a row's element's placement puts along x by d (its own position value). */
    const auto moveBy = [] (vimor::Placed3dElement& element, double d) {
        auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (element.getPlacement());
        ASSERT_NE (placement, nullptr);
        auto* x = qel::dynamicCast<qel::Real> (placement->position.getX());
        // The value is read, changed and written in double precision. A float near 1 has steps of
        // about 1e-7, too coarse for a micrometre that is to be measured to a few percent.
        x->setValue (x->getValue() + d);
    };
    struct Row
    {
        const char* what;
        /** Makes the stage; the constraint and the element to move. */
        std::function<std::pair<vimor::CalibrationConstraint*, vimor::Placed3dElement*>()> make;
    };
    // The pointer owns the stage of the current row. The next row's make replaces it, so the
    // constraint and element returned by a row may be used only until then.
    std::unique_ptr<constraintTestSupport::ConstraintStage> stage;
    const Row rows[] = {
        { "projection, the projector moved",
          [&] {
              auto* made = new ProjectionStage<>();
              stage.reset (made);
              made->putPointAt ({ 0.3f, 0.6f });
              // The screen position is off by 0.01 and 0.02, or 19.2 and 21.6 pixels, so the error
              // starts at about 28.9 pixels. Away from 0 the length changes almost in proportion
              // to a small move, which the comparison of the two moves relies on.
              made->constraint.screenPosition.setVector ({ 0.31f, 0.58f });
              return std::make_pair<vimor::CalibrationConstraint*, vimor::Placed3dElement*> (&made->constraint, made->projector);
          } },
        { "projection, the point's surface moved",
          [&] {
              auto* made = new ProjectionStage<>();
              stage.reset (made);
              made->putPointAt ({ 0.3f, 0.6f });
              made->constraint.screenPosition.setVector ({ 0.31f, 0.58f });
              return std::make_pair<vimor::CalibrationConstraint*, vimor::Placed3dElement*> (&made->constraint, made->surface);
          } },
        { "pattern, the projector moved",
          [&] {
              auto* made = new constraintTestSupport::PatternStage();
              stage.reset (made);
              // Neither point is seen where its coordinates put it, so the mean also starts away
              // from 0.
              made->addPoint ({ 0.4f, 0.3f }, { 0.42f, 0.31f });
              made->addPoint ({ 0.6f, 0.7f }, { 0.57f, 0.72f });
              return std::make_pair<vimor::CalibrationConstraint*, vimor::Placed3dElement*> (&made->constraint, made->projector);
          } },
        { "surface mapper item, the projector moved",
          [&] {
              auto* made = new constraintTestSupport::SurfaceItemStage();
              stage.reset (made);
              made->addPoint ({ 0.3f, 0.6f }, { 0.32f, 0.57f });
              return std::make_pair<vimor::CalibrationConstraint*, vimor::Placed3dElement*> (&made->constraint, made->projector);
          } },
        { "mapping, the point's surface moved",
          [&] {
              auto* made = new constraintTestSupport::ConstraintStage();
              stage.reset (made);
              auto& mapping = made->add<vimor::MappingConstraint> ("MappingConstraint");
              mapping.surfacePoint.set (made->point, false);
              // The measured position is set by its components in double precision and lies away
              // from the point, so the distance between them has a direction in which to change.
              mapping.measuredPosition.setValue (0.5, 0.25, -0.75, false);
              return std::make_pair<vimor::CalibrationConstraint*, vimor::Placed3dElement*> (&mapping, made->surface);
          } },
    };
    for (const auto& row : rows)
    {
        auto [constraint, element] = row.make();
        const auto errorAfter = [&, constraint = constraint, element = element] (double d) {
            moveBy (*element, d);
            constraint->updateError();
            const double error = constraint->getError()->getValue();
            // The move is taken back before returning, so each call starts from the same place and
            // the order of the calls does not matter.
            moveBy (*element, -d);
            return error;
        };
        const double base = errorAfter (0.0);
        // The squares of the moves, 1e-8 and 1e-12, lie on either side of the 1e-9 below which a
        // stored world matrix ignores a change. An error worked out from such a matrix would
        // follow the larger move and show nothing for the smaller.
        const double tenthOfAMillimetre = errorAfter (1e-4) - base, micrometre = errorAfter (1e-6) - base;
        // If the element had no effect on the error, both differences would be 0 and the next
        // check would pass with a tolerance of 0. The larger move therefore has to show first.
        ASSERT_GT (std::abs (tenthOfAMillimetre), 1e-6) << row.what;
        // A move a hundred times smaller must change the error a hundred times less. The 3 percent
        // leave room for the slight curve of the error over a tenth of a millimetre.
        EXPECT_NEAR (micrometre, tenthOfAMillimetre * 1e-2, 0.03 * std::abs (tenthOfAMillimetre * 1e-2)) << row.what;
    }
}
} // namespace projectionConstraintTest
