// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The last links of the constraints' chains: their residuals from a given inner point, the values
// they copy when made, and the chains they refuse.
#include "ConstraintTestSupport.h"

#include "Plugins/Miscellaneous/Setup/Calibration/CeresProblemBuilder.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/MappingConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/PatternConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/ElementToCostFunctionWrapper.h"

#include <ceres/cost_function.h>

#include <memory>

namespace constraintCostFunctionsTest
{
using constraintTestSupport::make;
using constraintTestSupport::ProjectorStage;

/** An inner link that carries a fixed point, whatever the parameters. */
class FixedPoint : public ceres::CostFunction
{
public:
    // Declares three residuals and no parameter blocks: the point is passed on as residuals, the
    // way a link hands its result to the next one.
    explicit FixedPoint (glm::dvec3 point) : point (point) { set_num_residuals (3); }
    // Ignores the parameters and the Jacobians. With no parameter blocks there are no derivatives
    // to fill.
    bool Evaluate (double const* const*, double* residuals, double**) const override
    {
        for (int i = 0; i < 3; ++i)
            residuals[i] = point[i];
        return true;
    }
    glm::dvec3 point;
};

class ConstraintCostFunctions : public constraintTestSupport::ConstraintSuite
{
protected:
    /** The cost function the wrapper named className makes for element after inner (taken over),
        or null with message. */
    std::unique_ptr<ceres::CostFunction> makeCostFunction (const char* className, vimor::Element& element, glm::dvec3 inner, const qel::State& option = {})
    {
        // Begins a new problem for each cost function, so one test can make several of them with
        // the same builder.
        builder.beginProblem (root, blocks, bounds, nullptr);
        vimortest::Held wrapper (qel::findClassByName (className)->createObject (nullptr));
        // An unchecked cast, so className must name a wrapper class; a test passing any other
        // class name would have undefined behaviour.
        auto& typed = *static_cast<vimor::ElementToCostFunctionWrapper*> (wrapper.object);
        typed.element.set (&element, true);
        auto* previous = new FixedPoint (inner);
        // Ownership of the inner link depends on the result: a cost function that was made has
        // taken it over, while after null it still belongs to this method and is deleted. The
        // parameter blocks are declared only after a success.
        auto* made = typed.createCostFunction (builder, option, {}, previous, message);
        if (made == nullptr)
            delete previous;
        else
            builder.declareParameterBlocks();
        return std::unique_ptr<ceres::CostFunction> (made);
    }

    static std::vector<double> residualsOf (ceres::CostFunction& costFunction)
    {
        std::vector<double> residuals ((size_t) costFunction.num_residuals());
        // The chain ends in a FixedPoint, which reads no parameters, so one null entry is enough.
        // The null Jacobians ask Ceres for residuals only.
        const double* parameters[1] = { nullptr };
        EXPECT_TRUE (costFunction.Evaluate (parameters, residuals.data(), nullptr));
        return residuals;
    }

    // Must stay above root, which is initialised from it.
    vimortest::Held heldRoot { constraintTestSupport::make<vimor::RootCalibrationVariable> ("RootCalibrationVariable") };
    vimor::RootCalibrationVariable& root = *heldRoot.as<vimor::RootCalibrationVariable>();
    vimor::CeresProblemBuilder builder;
    vimor::CeresProblemBuilder::ParameterBlocks blocks;
    vimor::CeresProblemBuilder::ParameterBounds bounds;
    juce::String message;
};

TEST_F (ConstraintCostFunctions, ProjectionResidualsArePixelsOfTheWholeResolutionAndCopiedWhenMade)
{
    ProjectorStage stage;
    auto& constraint = *make<vimor::ProjectionConstraint> ("ProjectionConstraint");
    // The constraint has to sit below the projector's constraint to find the projector whose
    // resolution scales its residuals; the last test shows the refusal without one.
    stage.projectorConstraint.constraints.append (&constraint, false);
    constraint.screenPosition.setVector ({ 0.25f, 0.25f });
    struct Case
    {
        float width;
        glm::dvec3 inner;
        std::vector<double> residuals;
    };
    // A residual is the screen position minus the inner point, times the resolution. In the first
    // case (0.25 - 0.5) * 1920 = -480 and (0.25 - 0.25) * 1080 = 0. A width of 1919.7 counts as
    // 1919, and the third coordinate has no effect. In the last case (0.25 - 0.75) * 1080 = -540.
    const Case cases[] = {
        { 1920.0f, { 0.5, 0.25, 0.3 }, { -480.0, 0.0 } },
        { 1919.7f, { 0.5, 0.25, 0.3 }, { -0.25 * 1919, 0.0 } },
        { 1920.0f, { 0.25, 0.75, -0.9 }, { 0.0, -540.0 } },
    };
    for (const auto& c : cases)
    {
        stage.projector->processor.rasterizer.resolution.setSize (c.width, 1080.0f, true);
        auto costFunction = makeCostFunction ("ProjectionConstraintCostFunction", constraint, c.inner);
        ASSERT_NE (costFunction, nullptr) << message;
        EXPECT_EQ (costFunction->num_residuals(), 2);
        const auto residuals = residualsOf (*costFunction);
        EXPECT_NEAR (residuals[0], c.residuals[0], 1e-9) << c.width;
        EXPECT_NEAR (residuals[1], c.residuals[1], 1e-9) << c.width;
        // A problem already built keeps what it was made from.
        constraint.screenPosition.setVector ({ 0.9f, 0.1f });
        EXPECT_EQ (residualsOf (*costFunction), residuals);
        // Puts the position back for the next case, whose expected residuals assume 0.25 in both
        // directions.
        constraint.screenPosition.setVector ({ 0.25f, 0.25f });
    }
}

TEST_F (ConstraintCostFunctions, MappingResidualsAreTheMeasurementMinusThePoint)
{
    ProjectorStage stage;
    auto& constraint = stage.add<vimor::MappingConstraint> ("MappingConstraint");
    constraint.measuredPosition.setValue (1.0, 2.0, 3.0, false);
    auto same = makeCostFunction ("MappingConstraintCostFunction", constraint, { 1.0, 2.0, 3.0 });
    ASSERT_NE (same, nullptr) << message;
    EXPECT_EQ (residualsOf (*same), std::vector<double> ({ 0.0, 0.0, 0.0 }));
    // Per coordinate: 1 - 1 = 0, 2 - 2.5 = -0.5 and 3 - 2 = 1. The signs would flip if the
    // subtraction were turned round. These numbers are exact in binary, so no tolerance is needed.
    auto off = makeCostFunction ("MappingConstraintCostFunction", constraint, { 1.0, 2.5, 2.0 });
    EXPECT_EQ (residualsOf (*off), std::vector<double> ({ 0.0, -0.5, 1.0 }));
}

TEST_F (ConstraintCostFunctions, APatternPointsResidualIsItsPixelDistanceFromItsPlaceInTheQuad)
{
    constraintTestSupport::PatternStage stage;
    stage.projector->processor.rasterizer.resolution.setSize (1920.0f, 1080.0f, true);
    // The only point of the pattern, so the option 0 passed below selects it; its last two numbers
    // are its place in the middle of the quad.
    stage.locator->points.push_back ({ 0.0f, 0.0f, 0.0f, 0.5f, 0.5f });
    // The unit square's middle, 3 pixels right and 4 down of it.
    auto costFunction = makeCostFunction ("PatternConstraintCostFunction", stage.constraint, { 0.5 + 3.0 / 1920.0, 0.5 + 4.0 / 1080.0, 0.0 }, qel::State (0));
    ASSERT_NE (costFunction, nullptr) << message;
    EXPECT_EQ (costFunction->num_residuals(), 1);
    // The offsets are scaled to pixels before they are combined: 3 / 1920 * 1920 = 3 and 4 / 1080
    // * 1080 = 4, so the distance is sqrt(9 + 16) = 5. It is one residual and not one per axis.
    EXPECT_NEAR (residualsOf (*costFunction)[0], 5.0, 1e-6);
    EXPECT_NEAR (residualsOf (*makeCostFunction ("PatternConstraintCostFunction", stage.constraint, { 0.5, 0.5, 0.0 }, qel::State (0)))[0], 0.0, 1e-9);
}

TEST_F (ConstraintCostFunctions, ChainsThatCannotBeMadeAreRefusedWithTheirReason)
{
    constraintTestSupport::PatternStage stage;
    stage.locator->points.push_back ({ 0.0f, 0.0f, 0.0f, 0.5f, 0.5f });
    // Added to the stage without being appended to a projector constraint, which is why its chain
    // has no projector to find.
    auto& unplaced = stage.add<vimor::ProjectionConstraint> ("ProjectionConstraint");
    auto& item = stage.add<vimor::SurfaceMapperItemConstraint> ("SurfaceMapperItemConstraint");
    struct Case
    {
        const char* wrapper;
        vimor::Element* element;
        qel::State option;
        juce::String message;
    };
    // The pattern has one point, so 0 is its only usable index. An option without a value is
    // reported as -1, just like an explicit -1.
    const Case cases[] = {
        { "PatternConstraintCostFunction", &stage.constraint, qel::State (1), "Could not find pattern point 1" },
        { "PatternConstraintCostFunction", &stage.constraint, qel::State (-1), "Could not find pattern point -1" },
        { "PatternConstraintCostFunction", &stage.constraint, qel::State(), "Could not find pattern point -1" },
        { "ProjectionConstraintCostFunction", &unplaced, qel::State(), "Could not find video projector" },
        { "SurfaceMapperItemConstraintCostFunction", &item, qel::State(), "Constraint not supported" },
    };
    for (const auto& c : cases)
    {
        // The message belongs to the fixture and outlives a case, so it is emptied; otherwise a
        // refusal that set no text could pass with the text of the case before.
        message = {};
        // The inner point is irrelevant here because the chain is refused before anything is
        // evaluated; makeCostFunction deletes the unused inner link.
        EXPECT_EQ (makeCostFunction (c.wrapper, *c.element, {}, c.option), nullptr) << c.message;
        EXPECT_EQ (message, c.message);
    }
}

} // namespace constraintCostFunctionsTest
