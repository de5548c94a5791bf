// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The constraint contract through each class: validity, the error updateError leaves, the
// validity check, and what addCostFunctions answers.
#include "ConstraintTestSupport.h"

#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/MappingConstraint.h"

#include <functional>

namespace constraintContractTest
{
using constraintTestSupport::make;
using constraintTestSupport::PatternStage;
using constraintTestSupport::ProjectedConstraintSuite;
using constraintTestSupport::SurfaceItemStage;

/** The stages a row's constraint can be built in. */
struct Stages
{
    // Both stages are built for each row, although a row uses only one of them; this lets the row
    // functions share one signature.
    PatternStage pattern;
    SurfaceItemStage surfaceItem;
};

// Sets the weight to 0 and hands the same constraint back, so that a row can wrap it around
// another builder in one expression.
vimor::CalibrationConstraint& weightless (vimor::CalibrationConstraint& constraint)
{
    constraint.weight.setValue (0.0);
    return constraint;
}

// The surface point is what makes a mapping constraint valid: the row that adds one without it
// expects a refusal.
vimor::MappingConstraint& mapping (Stages& s)
{
    auto& constraint = s.pattern.add<vimor::MappingConstraint> ("MappingConstraint");
    constraint.surfacePoint.set (s.pattern.point, false);
    return constraint;
}

// The name selects the class to create, so the state and video projector constraints are built
// here too, seen through their GroupConstraint base. A null child leaves the group empty.
vimor::GroupConstraint& groupOf (Stages& s, const char* name, vimor::CalibrationConstraint* child)
{
    auto& group = s.pattern.add<vimor::GroupConstraint> (name);
    if (child != nullptr)
        group.constraints.append (child, false);
    return group;
}

TEST_F (ProjectedConstraintSuite, EachConstraintAnswersTheContract)
{
    using Make = std::function<vimor::CalibrationConstraint&(Stages&)>;
    // Holds a function and not a constraint, because each constraint has to be built inside the
    // fresh stages of its own row.
    struct Row
    {
        // More than a trace label: the row called exactly "mapping" is the one expected to add a
        // cost function, so renaming it changes the expected count.
        const char* what;
        Make make;
        // One flag for three answers: isValid, updateError and checkValidity have to agree. It
        // says nothing about cost functions, since the pattern row is valid and still refuses
        // them.
        bool valid;
        /** addCostFunctions's text; empty when it succeeds. */
        const char* costText;
    };
    // The C is the label given to the constraint in the loop below, so the two have to change
    // together.
    const char* const notValid = "Constraint C is not valid";
    // Weight 0 has two outcomes: the mapping, pattern and surface item constraints become invalid,
    // whereas a group stays valid. An empty group is valid as well, but a single invalid child
    // makes the group invalid. The surface item row succeeds without adding a cost function.
    const Row rows[] = {
        { "mapping", [] (Stages& s) -> vimor::CalibrationConstraint& { return mapping (s); }, true, "" },
        { "mapping without point", [] (Stages& s) -> vimor::CalibrationConstraint& { return s.pattern.add<vimor::MappingConstraint> ("MappingConstraint"); },
          false, notValid },
        { "mapping of weight 0", [] (Stages& s) -> vimor::CalibrationConstraint& { return weightless (mapping (s)); }, false, notValid },
        { "pattern", [] (Stages& s) -> vimor::CalibrationConstraint& { return s.pattern.constraint; }, true, "Constraint not supported" },
        { "pattern of weight 0", [] (Stages& s) -> vimor::CalibrationConstraint& { return weightless (s.pattern.constraint); }, false, notValid },
        { "pattern without pattern", [] (Stages& s) -> vimor::CalibrationConstraint& {
             s.pattern.constraint.pattern.set (nullptr, false);
             return s.pattern.constraint;
         },
          false, notValid },
        { "surface item", [] (Stages& s) -> vimor::CalibrationConstraint& { return s.surfaceItem.constraint; }, true, "" },
        { "surface item of weight 0", [] (Stages& s) -> vimor::CalibrationConstraint& { return weightless (s.surfaceItem.constraint); }, false, notValid },
        { "empty group", [] (Stages& s) -> vimor::CalibrationConstraint& { return groupOf (s, "GroupConstraint", nullptr); }, true, "" },
        { "group of weight 0", [] (Stages& s) -> vimor::CalibrationConstraint& { return weightless (groupOf (s, "GroupConstraint", nullptr)); }, true, "" },
        { "group with an invalid child", [] (Stages& s) -> vimor::CalibrationConstraint& { return groupOf (s, "GroupConstraint", make<vimor::MappingConstraint> ("MappingConstraint")); }, false, notValid },
        { "state constraint", [] (Stages& s) -> vimor::CalibrationConstraint& { return groupOf (s, "StateConstraint", nullptr); }, true, "" },
        { "video projector constraint", [] (Stages& s) -> vimor::CalibrationConstraint& { return s.pattern.projectorConstraint; }, true, "Constraint not supported" },
        { "video projector constraint without projector", [] (Stages& s) -> vimor::CalibrationConstraint& { return groupOf (s, "VideoProjectorConstraint", nullptr); }, false, notValid },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // New stages for each row, because some rows alter them, for example by setting the
        // pattern to null or the weight to 0.
        Stages stages;
        auto& constraint = row.make (stages);
        constraint.label.setValue ("C");
        EXPECT_EQ (constraint.isValid(), row.valid);
        // An invalid constraint returns false and leaves -1 as its error, while a valid one leaves
        // 0 or more. The sign therefore tells a caller who reads only the error whether it means
        // anything.
        EXPECT_EQ (constraint.updateError(), row.valid);
        ASSERT_NE (constraint.getError(), nullptr);
        if (row.valid)
            EXPECT_GE (constraint.getError()->getValue(), 0.0);
        else
            EXPECT_EQ (constraint.getError()->getValue(), -1.0);
        qel::SuccessStatus status;
        EXPECT_EQ (constraint.checkValidity (status), row.valid) << status.getMessage();

        std::vector<ceres::CostFunction*> costFunctions;
        juce::String text;
        // The answer is true exactly when no text is expected, so a failure without a reason and a
        // success with one are both caught.
        EXPECT_EQ (constraint.addCostFunctions (constraintTestSupport::unboundBuilder(), costFunctions, text), juce::String (row.costText).isEmpty());
        EXPECT_EQ (text, row.costText);
        // Only an atomic constraint with a chain adds one: its point, placements and itself.
        EXPECT_EQ (costFunctions.size(), juce::String (row.what) == "mapping" ? 1u : 0u);
        // The functions are never handed to a Ceres problem, which could have taken them over, so
        // they are deleted here.
        for (auto* costFunction : costFunctions)
            delete costFunction;
    }
}
} // namespace constraintContractTest
