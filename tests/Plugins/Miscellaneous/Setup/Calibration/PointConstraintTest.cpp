// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The point constraints' cost terms, label and label helper, and the mapping constraint's distance
// in metres.
#include "ConstraintTestSupport.h"

#include "Libraries/VimorSDK/Graphics/TextHelper.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/MappingConstraint.h"

namespace pointConstraintTest
{
using calibrationTestSupport::CalibrationSuite;
using constraintTestSupport::ConstraintStage;

TEST_F (CalibrationSuite, APointConstraintCarriesThePointThroughThePlacementsAboveIt)
{
    ConstraintStage stage;
    auto& mapping = stage.add<vimor::MappingConstraint> ("MappingConstraint");
    vimor::CostTermList terms;
    juce::String text;
    EXPECT_FALSE (mapping.buildCostTerms (terms, text));
    EXPECT_EQ (text, "Could not find calibration point");
    EXPECT_TRUE (terms.empty());

    // The point, the surface's then the group's placement (local to world), the constraint; the
    // point's own placement does not carry it.
    mapping.surfacePoint.set (stage.point, false);
    text = {};
    EXPECT_TRUE (mapping.buildCostTerms (terms, text));
    EXPECT_EQ (text, "");
    EXPECT_EQ (constraintTestSupport::describe (terms),
               juce::StringArray ({ "PointLocator:void", "PositionOrientation3dPlacement:False", "PositionOrientationSize3dPlacement:False",
                                    "MappingConstraint:void" }));
    // The description gives classes, not which object each term refers to, hence the comparison by
    // address. The size is asserted first because the indexing needs four terms.
    ASSERT_EQ (terms.size(), 4u);
    EXPECT_EQ (terms[0].element, stage.point);
    EXPECT_EQ (terms[1].element, stage.surface->getPlacement());
    EXPECT_EQ (terms[2].element, stage.group->getPlacement());
    EXPECT_EQ (terms[3].element, &mapping);

    // A placed element without placement adds no term.
    stage.surface->placement.set (nullptr, false);
    // Emptied so that the count is of this build alone: the point, the group's placement and the
    // constraint remain, 3 instead of 4.
    terms.clear();
    EXPECT_TRUE (mapping.buildCostTerms (terms, text));
    EXPECT_EQ (terms.size(), 3u);
}

TEST_F (CalibrationSuite, APointConstraintIsNamedAfterItsPointAndHoldsALabelWhileLoaded)
{
    ConstraintStage stage;
    auto& mapping = stage.add<vimor::MappingConstraint> ("MappingConstraint");
    // Read before the point is set, so that the name checked afterwards is known to come from the
    // point and not from a default.
    const auto unnamed = mapping.getFriendlyName();
    EXPECT_NE (unnamed, "Corner");
    mapping.surfacePoint.set (stage.point, false);
    EXPECT_EQ (mapping.getFriendlyName(), "Corner");

    EXPECT_TRUE (mapping.preload());
    // The label helper is demanded only when its generator class is registered; preload must
    // succeed either way, and after unload the helper must be null in both cases.
    if (qel::findClassByName (vimor::textHelperGeneratorClassName) != nullptr)
    {
        EXPECT_NE (mapping.getLabelHelper().get(), nullptr);
    }
    mapping.unload();
    EXPECT_EQ (mapping.getLabelHelper().get(), nullptr);
}

TEST_F (CalibrationSuite, AMappingConstraintMeasuresMetresFromThePointsWorldPosition)
{
    struct Row
    {
        glm::vec3 groupOffset, surfaceOffset, position, measured;
        double error;
    };
    // The point's world position is the sum of both offsets and its own position. First row: (1,
    // 0, 0) + (0, 2, 0) + (0, 0, 2) = (1, 2, 2), at √9 = 3 from the measured origin. Last row: (0,
    // 0, 4) against (0, 3, 0) gives √(16 + 9) = 5. The third row expects 0 away from the origin,
    // so a result of 0 there needs both offsets and position to be counted.
    const Row rows[] = {
        { { 1, 0, 0 }, { 0, 2, 0 }, { 0, 0, 2 }, { 0, 0, 0 }, 3.0 },
        { { 0, 0, 0 }, { 0, 0, 0 }, { 0, 0, 0 }, { 0, 0, 0 }, 0.0 },
        { { 0.5f, 0, 0 }, { 0, 0, 0 }, { 0.5f, 0.5f, 0.5f }, { 1, 0.5f, 0.5f }, 0.0 },
        { { -1, 0, 0 }, { 0, 0, 4 }, { 1, 0, 0 }, { 0, 3, 0 }, 5.0 },
    };
    for (const auto& row : rows)
    {
        ConstraintStage stage;
        auto& mapping = stage.add<vimor::MappingConstraint> ("MappingConstraint");
        EXPECT_EQ (mapping.getError()->getClassName(), "PositiveMeters");
        // Called directly, before a point exists: the result is a plain 0, not the -1 that marks
        // an invalid group.
        EXPECT_EQ (mapping.computeError(), 0.0) << "without point";
        mapping.surfacePoint.set (stage.point, false);
        stage.place (row.groupOffset, row.surfaceOffset);
        stage.point->position.setValue (row.position);
        mapping.setWorldPosition (row.measured);
        EXPECT_EQ (mapping.measuredPosition.getVector(), row.measured);
        // The stage's world matrices are brought up to date by the constraint itself.
        EXPECT_TRUE (mapping.updateError());
        EXPECT_NEAR (mapping.getError()->getValue(), row.error, 1e-6);
    }
}
} // namespace pointConstraintTest
