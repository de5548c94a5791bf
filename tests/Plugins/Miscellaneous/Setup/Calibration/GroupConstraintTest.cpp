// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Group constraints: validity over every child, the weighted mean over active, valid children
// (child groups counting with all their children), cost functions and helpers of active children,
// and the video projector constraint's projector.
#include "ConstraintTestSupport.h"

#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/MappingConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ZConstraint.h"

namespace groupConstraintTest
{
using calibrationTestSupport::CalibrationSuite;
using calibrationTestSupport::make;
using calibrationTestSupport::PixelTestConstraint;

/** A child: a leaf of error and weight, or a group of children. Inactive children are marked. */
struct Child
{
    double error = 0.0;
    double weight = 1.0;
    bool active = true;
    bool valid = true;
    std::vector<Child> children {};
    // A flag tells groups from leaves, not the presence of children, so that group ({}) is an
    // empty group and not a leaf of error 0.
    bool isGroup = false;
};

Child leaf (double error, double weight = 1.0) { return { error, weight }; }
Child off (Child child)
{
    child.active = false;
    return child;
}
// Has an effect on leaves only: build turns it into a weight of 0, which a group may carry and
// still be valid.
Child invalid (Child child)
{
    child.valid = false;
    return child;
}
Child group (std::vector<Child> children, double weight = 1.0)
{
    Child child;
    child.weight = weight;
    child.children = std::move (children);
    child.isGroup = true;
    return child;
}

// Turns the description into live constraints, recursing through groups. Children are appended in
// their listed order, so constraints.get (i) of the result matches children[i], which the tests
// rely on when they compare by index.
vimor::CalibrationConstraint* build (const Child& child)
{
    vimor::CalibrationConstraint* made;
    if (child.isGroup)
    {
        auto* g = make<vimor::GroupConstraint> ("GroupConstraint");
        for (const auto& c : child.children)
            g->constraints.append (build (c), false);
        made = g;
    }
    else
    {
        auto* pixel = make<PixelTestConstraint> ("PixelTestConstraint");
        pixel->computed = child.error;
        made = pixel;
    }
    // A leaf is made invalid by its weight; a group's own weight is not tested.
    made->weight.setValue (child.valid ? child.weight : 0.0);
    if (! child.active)
        made->activation.setValue (qel::ActivationState::inactive);
    return made;
}

// The mean is the sum of count × weight × error divided by the sum of the counts, where a leaf
// counts 1 and a child group counts all its children. Weights are not in the divisor: errors 3 and
// 6 with weights 2 and 1 give (3 × 2 + 6 × 1) / 2 = 6, where dividing by the sum of the weights
// would give 4.
TEST_F (CalibrationSuite, AGroupIsValidWhenEveryChildIsAndAveragesTheActiveOnesByWeight)
{
    struct Row
    {
        const char* what;
        std::vector<Child> children;
        bool valid;
        double error;
    };
    // A child group whose children are all inactive drops out: the leaf of 2 beside it keeps the
    // mean at 2, whereas an error of 0 counted twice would give 2 / 3. With one active child of
    // three, the inactive two still count: (1 + 3 × 9 × 2) / 4 = 13.75. Validity ignores
    // activation, so one inactive invalid child is enough to fail its group, with -1 as the error.
    const Row rows[] = {
        { "empty", {}, true, 0.0 },
        { "weights 2 and 1, errors 3 and 6", { leaf (3, 2), leaf (6, 1) }, true, 6.0 },
        { "only inactive children", { off (leaf (4)), off (leaf (8)) }, true, 0.0 },
        { "an inactive child left out", { leaf (2), off (leaf (100)), leaf (4) }, true, 3.0 },
        { "an invalid inactive child", { leaf (2), off (invalid (leaf (4))) }, false, -1.0 },
        { "an invalid active child", { leaf (2), invalid (leaf (4)) }, false, -1.0 },
        { "a child group without active child", { leaf (2), group ({ off (leaf (50)), off (leaf (70)) }) }, true, 2.0 },
        // The child group's error is its own mean (9), counted for its three children.
        { "a child group with one active child of three", { leaf (1), group ({ leaf (9), off (leaf (5)), off (leaf (7)) }, 2.0) }, true, (1 + 3 * 9 * 2.0) / 4 },
        // Leaves, a group, leaves again: each child is counted as what it is, whatever came before.
        { "leaves around a child group", { leaf (1), leaf (1), group ({ leaf (9), off (leaf (5)), off (leaf (7)) }), leaf (3) }, true, (1 + 1 + 3 * 9 + 3) / 6.0 },
        { "an empty child group", { leaf (5), group ({}) }, true, 5.0 },
        { "an inactive child group", { leaf (5), off (group ({ leaf (1) })) }, true, 5.0 },
        { "a group's own weight of 0", { group ({ leaf (3) }, 0.0) }, true, 0.0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        vimortest::Held held (build (group (row.children)));
        auto& root = *held.as<vimor::GroupConstraint>();
        ASSERT_NE (root.getError(), nullptr);
        EXPECT_EQ (root.getError()->getClassName(), "PositiveReal");
        EXPECT_EQ (root.isValid(), row.valid);
        EXPECT_EQ (root.updateError(), row.valid);
        EXPECT_DOUBLE_EQ (root.getError()->getValue(), row.error);
        // The children are updated first when the group is valid (invalid ones to -1), and left
        // untouched when it is not.
        for (int i = 0; i < root.constraints.size(); ++i)
        {
            const auto& child = row.children[(size_t) i];
            // Inactive children are updated too: in the row with leaf (100) switched off, that
            // leaf reads 100 although the mean is 3.
            const double expected = ! row.valid ? 0.0 : child.valid ? child.error
                                                                    : -1.0;
            // A group's description keeps error at its default of 0, not at its mean, so only
            // leaves can be compared here.
            if (! child.isGroup)
            {
                EXPECT_EQ (root.constraints.get (i)->getError()->getValue(), expected) << i;
            }
        }
    }
}

TEST_F (CalibrationSuite, AGroupCollectsCostFunctionsOfActiveChildrenUntilOneFails)
{
    constraintTestSupport::ConstraintStage stage;
    auto& root = stage.add<vimor::GroupConstraint> ("GroupConstraint");
    root.label.setValue ("Root");
    auto* pixel = make<PixelTestConstraint> ("PixelTestConstraint");
    // Error-based only: it cannot add a cost function.
    auto* mapping = make<vimor::ZConstraint> ("ZConstraint");
    auto* unpointed = make<vimor::MappingConstraint> ("MappingConstraint");
    unpointed->label.setValue ("Unpointed");
    root.constraints.append (pixel, false);
    root.constraints.append (mapping, false);

    // Each call starts from an empty text and a new vector, so a message left by an earlier call
    // cannot pass for a new one. No cost function is expected even on success, because the probe
    // constraint reports success without adding one.
    const auto collect = [&] (juce::String& text) {
        std::vector<ceres::CostFunction*> costFunctions;
        text = {};
        const bool result = root.addCostFunctions (constraintTestSupport::unboundBuilder(), costFunctions, text);
        EXPECT_TRUE (costFunctions.empty());
        return result;
    };
    juce::String text;
    EXPECT_FALSE (collect (text));
    EXPECT_EQ (text, "Constraint not supported") << "the failing child's text stands";

    mapping->activation.setValue (qel::ActivationState::inactive);
    EXPECT_TRUE (collect (text));
    EXPECT_EQ (text, "");

    // An invalid child, even inactive, makes the group itself invalid.
    unpointed->activation.setValue (qel::ActivationState::inactive);
    root.constraints.append (unpointed, false);
    EXPECT_FALSE (collect (text));
    EXPECT_EQ (text, "Constraint Root is not valid");
}

// The order is depth first, a group after its children: leaf 1, leaf 3, the inner group, the root.
// The switched-off leaf 2 is left out but keeps its place in the list, which is why the inner
// group is at index 2.
TEST_F (CalibrationSuite, AGroupHandsItsActiveChildrenThenItselfAsHelpers)
{
    struct RecordingHost : vimor::HelpersHost
    {
        void helper (qel::Object* object) override { helpers.push_back (object); }
        void helper (HelpersHost&) override {}
        void clearHelpers() override { helpers.clear(); }
        const HelpersVector& getHelpers() const override { return records; }
        std::vector<qel::Object*> helpers;
        HelpersVector records;
    };
    vimortest::Held held (build (group ({ leaf (1), off (leaf (2)), group ({ leaf (3) }) })));
    auto& root = *held.as<vimor::GroupConstraint>();
    auto* inner = root.constraints.get (2);
    RecordingHost host;
    root.addHelpers (host);
    EXPECT_EQ (host.helpers, std::vector<qel::Object*> ({ root.constraints.get (0), static_cast<vimor::GroupConstraint*> (inner)->constraints.get (0), inner, &root }));
}

TEST_F (CalibrationSuite, AVideoProjectorConstraintNeedsItsProjector)
{
    vimortest::Held held (make<vimor::VideoProjectorConstraint> ("VideoProjectorConstraint"));
    auto& constraint = *held.as<vimor::VideoProjectorConstraint>();
    // A plain group without children is valid with error 0; here the missing projector alone makes
    // it invalid.
    EXPECT_FALSE (constraint.isValid()) << "invalid even when empty";
    EXPECT_FALSE (constraint.updateError());
    EXPECT_EQ (constraint.getError()->getValue(), -1.0);

    vimortest::Held projector (calibrationTestSupport::makePlacedProjector());
    constraint.videoProjector.set (projector.object, false);
    EXPECT_TRUE (constraint.isValid());
    EXPECT_TRUE (constraint.updateError());
    EXPECT_EQ (constraint.getError()->getValue(), 0.0);

    // Constraints below find it; a constraint outside finds none.
    auto* child = make<PixelTestConstraint> ("PixelTestConstraint");
    constraint.constraints.append (child, false);
    EXPECT_EQ (vimor::VideoProjectorConstraint::findAbove (*child), &constraint);
    // The search begins above the object it is given, so a constraint does not find itself.
    EXPECT_EQ (vimor::VideoProjectorConstraint::findAbove (constraint), nullptr);
}

namespace stateCapture
{
/** A rail placement (it has a "state") at position along its rail. */
vimor::Placement3d* railAt (double position)
{
    auto* rail = make<vimor::Placement3d> ("Rail3dPlacement");
    // The position is written only when the placement has a real state variable. A placement that
    // could not be made goes back as null, which is why the test asserts on the surface's
    // placement before going on.
    if (auto* state = rail != nullptr ? dynamic_cast<qel::Real*> (rail->getStateVariable()) : nullptr)
        state->setValue (position);
    return rail;
}

// Gives -1 when nothing real is stored for element. The positions used are 0.25, 0.5 and 0.75, so
// -1 cannot be mistaken for a captured one.
double capturedFor (vimor::StateConstraint& constraint, vimor::Element* element)
{
    auto* state = dynamic_cast<qel::Real*> (constraint.placementsState.find (element));
    return state != nullptr ? state->getValue() : -1.0;
}

TEST_F (CalibrationSuite, AStateConstraintCapturesThePlacementsOfItsStateProjectionPointsOnce)
{
    constraintTestSupport::ConstraintStage stage;
    stage.group->placement.set (railAt (0.5), false);
    stage.surface->placement.set (railAt (0.25), false);
    ASSERT_NE (stage.surface->getPlacement(), nullptr);
    auto& constraint = stage.add<vimor::StateConstraint> ("StateConstraint");

    // Other constraints capture nothing.
    auto* mapping = make<vimor::MappingConstraint> ("MappingConstraint");
    // The same point serves the state projection below, so the empty map here is due to the kind
    // of constraint and not to a missing point.
    mapping->surfacePoint.set (stage.point, false);
    constraint.constraints.append (mapping, true);
    EXPECT_EQ (constraint.placementsState.size(), 0);

    if (qel::findClassByName ("StateProjectionConstraint") == nullptr)
        GTEST_SKIP() << "no state projection constraint class";
    const auto addStateProjection = [&] {
        auto* projection = make<vimor::Point3dConstraint> ("StateProjectionConstraint");
        projection->surfacePoint.set (stage.point, false);
        constraint.constraints.append (projection, true);
    };
    addStateProjection();
    // One entry for the surface and one for the group, the placed elements above the point; the
    // point's own placement adds none.
    EXPECT_EQ (constraint.placementsState.size(), 2);
    EXPECT_EQ (capturedFor (constraint, stage.surface), 0.25);
    EXPECT_EQ (capturedFor (constraint, stage.group), 0.5);

    // The first capture stays: a second constraint on the same point captures nothing new.
    dynamic_cast<qel::Real*> (stage.surface->getPlacement()->getStateVariable())->setValue (0.75);
    addStateProjection();
    EXPECT_EQ (capturedFor (constraint, stage.surface), 0.25);
}
} // namespace stateCapture
} // namespace groupConstraintTest
