// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Cost-function chains: which wrapper serves which element and what it reads, the locator,
// placement, plane and frustum links on their own and chained, their derivatives against finite
// differences, the frustum against the projector's own projection, and refused chains.
#include "LeastSquaresTestSupport.h"

#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraint.h"

#include <ceres/problem.h>
#include <glm/ext/scalar_constants.hpp>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>

namespace costFunctionChainTest
{
using constraintTestSupport::TestPatternLocator;
using leastSquaresTestSupport::evaluate;
using leastSquaresTestSupport::expectDerivativesMatchFiniteDifferences;
using leastSquaresTestSupport::LeastSquaresSuite;
using leastSquaresTestSupport::liveProbeFunctors;
using leastSquaresTestSupport::make;
using leastSquaresTestSupport::ProbeElement;
using leastSquaresTestSupport::ProblemUnderConstruction;
using vimor::PositionOrientation3dPlacement;
using vimor::PositionOrientationSize3dPlacement;

// Owns one object through the holder and gives typed access to it. T may be a base of the object's
// real class, as with Made<vimor::Frustum> around a FieldOfViewPerspectiveFrustum.
template <class T>
struct Made
{
    // The object is made as a plain qel::Object, so the registered name decides its class; the
    // accessors do the cast to T.
    explicit Made (const char* name) : held (make<qel::Object> (name)) {}
    // Takes over an object made elsewhere, which must not be deleted by anyone else; Projector
    // uses this form.
    explicit Made (T* object) : held (object) {}
    vimortest::Held held;
    T& operator*() { return *held.as<T>(); }
    T* operator->() { return held.as<T>(); }
    T* get() { return held.as<T>(); }
};

/** A point locator at position. */
struct Point : Made<vimor::PointLocator>
{
    // The position is stored in single precision: 0.1f reads back as (double) 0.1f, not 0.1. Tests
    // that need exact figures therefore start from the stored vector or from the same float
    // literals.
    explicit Point (glm::vec3 position) : Made ("PointLocator") { get()->position.setValue (position); }
};

// Angles are in radians. The anchor is written on each call, so leaving it out resets it to zero.
// The order of the turns is left alone; a test that wants another order sets it itself.
void setPose (PositionOrientation3dPlacement& placement, glm::dvec3 position, glm::dvec3 angles, glm::dvec3 anchor = {})
{
    placement.position.setValue (position.x, position.y, position.z);
    placement.orientation.x.setValue (angles.x);
    placement.orientation.y.setValue (angles.y);
    placement.orientation.z.setValue (angles.z);
    placement.anchor.setValue (anchor.x, anchor.y, anchor.z);
}

// No Jacobian is asked for, so this takes the path without derivatives; tests that also want the
// other path call evaluate with a Jacobian. The parameter blocks must have been declared before,
// since the chain is evaluated at the problem's parameters.
std::vector<double> outputsOf (ceres::CostFunction& chain, ProblemUnderConstruction& problem)
{
    return evaluate (chain, problem.parameters());
}

// A chain gives three outputs, whichever link ends it. The size is asserted first because the loop
// indexes the vector; a failed assertion leaves only this helper, and the calling test goes on.
void expectNear (const std::vector<double>& actual, glm::dvec3 expected, double tolerance)
{
    ASSERT_EQ (actual.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR (actual[(size_t) i], expected[i], tolerance) << "output " << i;
}

TEST_F (LeastSquaresSuite, EachElementIsServedByItsWrapperWhichListsTheRealsItReads)
{
    Made<vimor::VideoProjector> projector ("VideoProjector");
    Made<PositionOrientationSize3dPlacement> sized ("PositionOrientationSize3dPlacement");
    Made<PositionOrientation3dPlacement> placement ("PositionOrientation3dPlacement");
    Made<vimor::PlaneNodeGenerator> plane ("PlaneNodeGenerator");
    Made<vimor::Frustum> camera ("FieldOfViewPerspectiveFrustum");
    Point point ({});
    Made<TestPatternLocator> pattern ("TestPatternLocator");
    const auto& p = *placement;
    const auto& s = *sized;
    struct Row
    {
        qel::Object* element;
        const char* wrapper;
        // The variables the wrapper must report, by identity and in this order.
        std::vector<const qel::Object*> used;
    };
    // A placement lists its position, then its angles, then its size if it has one. The last two
    // rows share a wrapper, yet the camera frustum lists nothing, as it has no throw ratio or
    // shift of a video projector to read.
    const Row rows[] = {
        { point.get(), "PointLocatorCostFunction", {} },
        { pattern.get(), "PatternLocatorCostFunction", {} },
        { plane.get(), "PlaneNodeGeneratorCostFunction", { plane->size.getWidthObject(), plane->size.getHeightObject() } },
        { placement.get(), "PositionOrientation3dPlacementCostFunction", { p.position.getX(), p.position.getY(), p.position.getZ(), &p.orientation.x, &p.orientation.y, &p.orientation.z } },
        { sized.get(), "PositionOrientationSize3dPlacementCostFunction", { s.position.getX(), s.position.getY(), s.position.getZ(), &s.orientation.x, &s.orientation.y, &s.orientation.z, s.size.getComponentObject (0), s.size.getComponentObject (1), s.size.getComponentObject (2) } },
        { &projector->optics, "FrustumCostFunction", { &projector->optics.throwRatio, &projector->optics.shift.x, &projector->optics.shift.y } },
        { camera.get(), "FrustumCostFunction", {} },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.element->getClassName());
        // The companion is also found through base classes: TestPatternLocator has no wrapper of
        // its own and gets PatternLocatorCostFunction, and the field-of-view frustum gets
        // FrustumCostFunction.
        auto* cls = row.element->getClass()->findCompanionClass ("CostFunction");
        ASSERT_NE (cls, nullptr);
        EXPECT_EQ (cls->getName(), row.wrapper);
        vimortest::Held wrapper (cls->createObject (nullptr));
        auto& typed = *wrapper.as<vimor::ElementToCostFunctionWrapper>();
        typed.element.set (qel::dynamicCast<vimor::Element> (row.element), true);
        const auto used = typed.getUsedVariables();
        // Both sides become lists of plain object pointers, so what is compared is identity and
        // order, not values.
        EXPECT_EQ (std::vector<const qel::Object*> (used.begin(), used.end()), row.used);
    }
    // The common base of the wrappers is abstract and gives no object.
    EXPECT_EQ (qel::findClassByName ("ElementToCostFunctionWrapper")->createObject (nullptr), nullptr);
}

TEST_F (LeastSquaresSuite, ALocatorGivesItsPositionInSinglePrecisionWithoutDerivatives)
{
    Point point ({ 0.1f, 1.0f / 3.0f, -2.7f });
    Made<TestPatternLocator> pattern ("TestPatternLocator");
    pattern->points = { { 1.0f, 2.0f, 3.0f, 0.0f, 0.0f }, { 0.2f, -0.4f, 0.6f, 1.0f, 1.0f } };
    Made<PositionOrientation3dPlacement> placement ("PositionOrientation3dPlacement");
    setPose (*placement, { 1.0, 2.0, 3.0 }, { 0.1, 0.2, 0.3 });
    // The placement is calibrated only so that the problem has six parameters; the first two
    // chains do not pass through it. Their Jacobians then have a real size in which the zeros can
    // be checked.
    ProblemUnderConstruction problem ({ placement.get() });
    auto located = problem.chain ({ { point.get(), {} } });
    // A pattern locator's term takes the point's index as its option, so this is the second of the
    // two points.
    auto patterned = problem.chain ({ { pattern.get(), qel::State (1) } });
    // A locator after a placement keeps the chain before it, unused.
    auto restarted = problem.chain ({ { point.get(), {} }, { placement.get(), qel::State (false) }, { pattern.get(), qel::State (0) } });
    problem.builder.declareParameterBlocks();
    ASSERT_EQ (problem.parameters().size(), 6u);
    std::vector<double> jacobian;
    // Exact equality is meant: the floats are widened to double and nothing else is done to them.
    EXPECT_EQ (evaluate (*located, problem.parameters(), &jacobian), (std::vector<double> { (double) 0.1f, (double) (1.0f / 3.0f), (double) -2.7f }));
    // Three outputs by six parameters give 18 entries, all zero because a locator's position is
    // not calibrated.
    EXPECT_EQ (jacobian, std::vector<double> (18, 0.0));
    EXPECT_EQ (evaluate (*patterned, problem.parameters(), &jacobian), (std::vector<double> { (double) 0.2f, (double) -0.4f, (double) 0.6f }));
    EXPECT_EQ (jacobian, std::vector<double> (18, 0.0));
    // The pattern's first point comes out untouched: the locator starts the chain afresh, and
    // neither the point nor the placement before it has any effect.
    EXPECT_EQ (evaluate (*restarted, problem.parameters()), (std::vector<double> { 1.0, 2.0, 3.0 }));
}

TEST_F (LeastSquaresSuite, PlacementAndPlaneLinksMoveThePointAsTheirElementsDo)
{
    using Direction = std::vector<bool>;
    struct Row
    {
        const char* what;
        const char* element;
        std::function<void (qel::Object&)> set;
        glm::vec3 input;
        // One link per entry, all through the same element in this order: false carries the point
        // out to the world, true brings it into the element's own space.
        Direction toLocal;
        glm::dvec3 expected;
    };
    // The values are captured by copy because the returned function runs later, when the arguments
    // of this call are gone.
    const auto pose = [] (glm::dvec3 position, glm::dvec3 angles) {
        return [=] (qel::Object& o) { setPose (dynamic_cast<PositionOrientation3dPlacement&> (o), position, angles); };
    };
    const auto sizedBy = [] (glm::dvec3 size) {
        return [=] (qel::Object& o) { dynamic_cast<PositionOrientationSize3dPlacement&> (o).size.setSize (size.x, size.y, size.z); };
    };
    // All parts of the pose are non-trivial here, anchor and unequal sizes included, so a wrong
    // order of steps in either direction shows up in the round trips.
    const auto turnedAndSized = [] (qel::Object& o) {
        auto& placement = dynamic_cast<PositionOrientationSize3dPlacement&> (o);
        setPose (placement, { 0.4, -1.2, 2.5 }, { 0.3, -0.7, 1.1 }, { 0.1, 0.2, -0.3 });
        placement.size.setSize (1.5, 0.5, 2.0);
    };
    // The quarter turn takes (0, 1, 0) to (0, cos 90°, sin 90°) = (0, 0, 1). The plane scales x by
    // its width and z by its height and leaves y alone: 0.5 * 4 = 2, 0.25, 0.5 * 3 = 1.5.
    const Row rows[] = {
        { "a moved placement to world", "PositionOrientation3dPlacement", pose ({ 1, 2, 3 }, {}), { 0, 0, 0 }, { false }, { 1, 2, 3 } },
        { "a moved placement to local", "PositionOrientation3dPlacement", pose ({ 1, 2, 3 }, {}), { 1, 2, 3 }, { true }, { 0, 0, 0 } },
        { "a quarter turn about x", "PositionOrientation3dPlacement", pose ({}, { glm::half_pi<double>(), 0, 0 }), { 0, 1, 0 }, { false }, { 0, 0, 1 } },
        { "a size to world", "PositionOrientationSize3dPlacement", sizedBy ({ 2, 2, 2 }), { 1, 1, 1 }, { false }, { 2, 2, 2 } },
        { "a size to local", "PositionOrientationSize3dPlacement", sizedBy ({ 2, 2, 2 }), { 2, 2, 2 }, { true }, { 1, 1, 1 } },
        { "there and back", "PositionOrientationSize3dPlacement", turnedAndSized, { 0.5f, -0.25f, 2.0f }, { false, true }, { 0.5, -0.25, 2.0 } },
        { "back and there", "PositionOrientationSize3dPlacement", turnedAndSized, { 0.5f, -0.25f, 2.0f }, { true, false }, { 0.5, -0.25, 2.0 } },
        { "a plane of 4 by 3", "PlaneNodeGenerator", [] (qel::Object& o) { dynamic_cast<vimor::PlaneNodeGenerator&> (o).size.setSize (4.0, 3.0); }, { 0.5f, 0.25f, 0.5f }, { false }, { 2.0, 0.25, 1.5 } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        Made<vimor::Element> element (row.element);
        row.set (*element);
        Point point (row.input);
        ProblemUnderConstruction problem ({ element.get() });
        vimor::CostTermList terms { { point.get(), {} } };
        // Two entries make two links over one element, so the second must undo the first while
        // both read the same parameters.
        for (bool toLocal : row.toLocal)
            terms.push_back ({ element.get(), qel::State (toLocal) });
        auto chain = problem.chain (terms);
        problem.builder.declareParameterBlocks();
        expectNear (outputsOf (*chain, problem), row.expected, 1e-6);
    }
}

TEST_F (LeastSquaresSuite, APlacementLinkCarriesPointsToTheWorldAsThePlacementsMatrixDoesInEveryOrder)
{
    // The link turns about x, then y, then z: making it re-expresses the angles of any other
    // order in "xyz" without turning the placement (before, the angles were kept and the
    // placement turned).
    std::mt19937 random (7);
    std::uniform_real_distribution<double> angle (-1.5, 1.5), coordinate (-2.0, 2.0);
    for (int order = 0; order < 6; ++order)
        for (const char* name : { "PositionOrientation3dPlacement", "PositionOrientationSize3dPlacement" })
        {
            SCOPED_TRACE (juce::String (name) + " order " + juce::String (order));
            Made<PositionOrientation3dPlacement> placement (name);
            // The order is set before the angles, and the angles are then meant in that order.
            placement->orientation.order.setValue (order);
            const glm::dvec3 position (coordinate (random), coordinate (random), coordinate (random));
            const glm::dvec3 angles (angle (random), angle (random), angle (random));
            const glm::dvec3 anchor (coordinate (random), coordinate (random), coordinate (random));
            setPose (*placement, position, angles, anchor);
            // Null for the unsized placement; the size checks below are skipped for it.
            auto* sized = dynamic_cast<PositionOrientationSize3dPlacement*> (placement.get());
            if (sized != nullptr)
            {
                // The sizes start out linked so that the test can see the link being undone when
                // the problem is built.
                sized->size.linked.setValue (true);
                sized->size.setSize (1.5, 0.75, 2.25);
            }
            // The matrices must be taken before the chain is made, because making the link
            // rewrites the order and the angles.
            const glm::dmat4 before = vimor::computePlacementMatrix (*placement);
            const glm::mat4 rotationBefore = placement->orientation.getRotationMatrix();
            Point point ({ 0.3f, -0.6f, 1.2f });
            ProblemUnderConstruction problem ({ placement.get() });
            auto chain = problem.chain ({ { point.get(), {} }, { placement.get(), qel::State (false) } });
            problem.builder.declareParameterBlocks();

            EXPECT_EQ (placement->orientation.order.getValue(), vimor::EulerAnglesOrder::xyz);
            const glm::mat4 rotationAfter = placement->orientation.getRotationMatrix();
            // The angles themselves may differ after the change of order, so the comparison is
            // between the rotation matrices, element by element.
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    EXPECT_NEAR (rotationAfter[c][r], rotationBefore[c][r], 1e-5);
            if (sized != nullptr)
            {
                EXPECT_FALSE (sized->size.linked.getValue()) << "the size's components are free";
            }
            // The fourth component of 1 makes the vector a point, so that the placement's
            // translation applies to it.
            const glm::dvec3 expected = glm::dvec3 (before * glm::dvec4 (glm::dvec3 (point->position.getVector()), 1.0));
            expectNear (outputsOf (*chain, problem), expected, 1e-5);
            // The link reads the anchor once in single precision: 1e-7 at most.
            const glm::dvec3 after = glm::dvec3 (vimor::computePlacementMatrix (*placement) * glm::dvec4 (glm::dvec3 (point->position.getVector()), 1.0));
            expectNear (outputsOf (*chain, problem), after, 1e-6);
        }
}

TEST_F (LeastSquaresSuite, AConstantPlacementFollowsItsValuesFromOneEvaluationToTheNext)
{
    // A placement nothing calibrates is read at each evaluation: a link that keeps its last result
    // must see any of its values change, evaluated alone or inside a calibrated placement's link,
    // with derivatives or without.
    struct Row
    {
        const char* what;
        // What is done to the constant placement between two evaluations of the same chain.
        std::function<void (PositionOrientationSize3dPlacement&)> change;
    };
    const Row rows[] = {
        { "moved", [] (auto& p) { p.position.setValue (0.5, -2.0, 1.0); } },
        { "turned", [] (auto& p) { p.orientation.y.setValue (-0.4); } },
        { "resized", [] (auto& p) { p.size.setSize (1.0, 3.0, 0.5); } },
    };
    // Three changes, each with the placement alone and inside a calibrated one, make six cases,
    // each with fresh objects.
    for (const auto& row : rows)
        for (bool inner : { false, true })
        {
            SCOPED_TRACE (juce::String (row.what) + (inner ? " inside a calibrated placement" : " alone"));
            Made<PositionOrientationSize3dPlacement> fixed ("PositionOrientationSize3dPlacement");
            setPose (*fixed, { 1.0, 2.0, 3.0 }, { 0.3, -0.7, 1.1 });
            // With the components unlinked, the three unequal sizes set next can stand side by
            // side.
            fixed->size.linked.setValue (false);
            fixed->size.setSize (1.5, 0.5, 2.0);
            Made<PositionOrientation3dPlacement> calibrated ("PositionOrientation3dPlacement");
            setPose (*calibrated, { 0.2, 0.1, -0.3 }, { 0.05, 0.1, -0.2 });
            Point point ({ 0.5f, -0.25f, 2.0f });
            // Only the outer placement is calibrated. In the cases without it in the chain the
            // problem still has its six parameters, but the chain depends on none of them.
            ProblemUnderConstruction problem ({ calibrated.get() });
            vimor::CostTermList terms { { point.get(), {} }, { fixed.get(), qel::State (false) } };
            if (inner)
                terms.push_back ({ calibrated.get(), qel::State (false) });
            auto chain = problem.chain (terms);
            problem.builder.declareParameterBlocks();
            // Computed from the objects at each call, so it can be asked before and after the
            // change. The inner placement's matrix stands on the right because it is applied to
            // the point first.
            const auto expected = [&] {
                glm::dmat4 world = vimor::computePlacementMatrix (*fixed);
                if (inner)
                    world = vimor::computePlacementMatrix (*calibrated) * world;
                return glm::dvec3 (world * glm::dvec4 (glm::dvec3 (point->position.getVector()), 1.0));
            };
            std::vector<double> jacobian;
            const auto before = expected();
            expectNear (outputsOf (*chain, problem), before, 1e-6);
            // The same point evaluated with derivatives: either path could keep a result of its
            // own, so both are run before the change and again after it.
            expectNear (evaluate (*chain, problem.parameters(), &jacobian), before, 1e-6);
            row.change (*fixed);
            const auto after = expected();
            // The change must really move the point, otherwise a link that returned its old result
            // would pass as well.
            ASSERT_GT (glm::length (after - before), 0.1);
            expectNear (outputsOf (*chain, problem), after, 1e-6);
            expectNear (evaluate (*chain, problem.parameters(), &jacobian), after, 1e-6);
        }
}

/** A point in a placement nothing calibrates, inside a calibrated one: the chain of a problem
    that calibrates the latter, whose fixed link is constant. */
struct PointInFixedPlacement
{
    PointInFixedPlacement()
    {
        setPose (*fixed, { 1.0, 2.0, 3.0 }, { 0.3, -0.7, 1.1 });
        setPose (*calibrated, { 0.2, 0.1, -0.3 }, { 0.05, 0.1, -0.2 });
        // The chain runs from the inside out: the point, the fixed placement around it, then the
        // calibrated one around that.
        chain = problem.chain ({ { point.get(), {} }, { fixed.get(), qel::State (false) }, { calibrated.get(), qel::State (false) } });
        problem.builder.declareParameterBlocks();
    }

    /** The point's world position as the placements stand. */
    glm::dvec3 expected()
    {
        // Matrices multiply in the reverse of the chain's order: the right-hand one is applied
        // first.
        const auto world = vimor::computePlacementMatrix (*calibrated) * vimor::computePlacementMatrix (*fixed);
        return glm::dvec3 (world * glm::dvec4 (glm::dvec3 (point->position.getVector()), 1.0));
    }

    Made<PositionOrientation3dPlacement> fixed { "PositionOrientation3dPlacement" };
    Made<PositionOrientation3dPlacement> calibrated { "PositionOrientation3dPlacement" };
    Point point { { 0.5f, -0.25f, 2.0f } };
    // Initialised from the calibrated placement, so that member has to be declared above this one.
    ProblemUnderConstruction problem { { calibrated.get() } };
    // Declared last and so destroyed first, while the problem and the objects its links read still
    // exist.
    std::unique_ptr<ceres::CostFunction> chain;
};

TEST_F (LeastSquaresSuite, HeldConstantsAreReadAgainWithEachNewHoldAndAtEachEvaluationWithoutOne)
{
    // A chain's constant links (a point in a placement nothing calibrates) are evaluated once per
    // hold of the builder's constants: a new hold, or none, reads the moved placement.
    PointInFixedPlacement scene;
    auto& fixed = scene.fixed;
    auto& problem = scene.problem;
    auto& chain = scene.chain;
    const auto expected = [&] { return scene.expected(); };
    std::vector<double> jacobian;
    const auto first = expected();
    // From here until the next hold or release, the constant links may answer from one evaluation.
    problem.builder.holdConstants();
    expectNear (evaluate (*chain, problem.parameters(), &jacobian), first, 1e-6);
    // Changed behind the hold. The two evaluations after the distance check must still give the
    // first position, with derivatives or without.
    fixed->position.setValue (0.5, -2.0, 1.0);
    const auto second = expected();
    ASSERT_GT (glm::length (second - first), 0.1);
    expectNear (outputsOf (*chain, problem), first, 1e-6);
    expectNear (evaluate (*chain, problem.parameters(), &jacobian), first, 1e-6);
    // A second hold without a release in between starts anew and must pick up the moved placement.
    problem.builder.holdConstants();
    expectNear (outputsOf (*chain, problem), second, 1e-6);
    expectNear (evaluate (*chain, problem.parameters(), &jacobian), second, 1e-6);
    // With no hold, each evaluation reads the constants again, so the next change is seen at once.
    problem.builder.releaseConstants();
    fixed->position.setValue (-1.0, 0.5, 2.5);
    expectNear (evaluate (*chain, problem.parameters(), &jacobian), expected(), 1e-6);
    expectNear (outputsOf (*chain, problem), expected(), 1e-6);
}

TEST_F (LeastSquaresSuite, AHoldGoesOnOnlyWhileTheConstantsReadAsWhenItBegan)
{
    // Released between holds, as the optimiser does after each iteration: a hold over unchanged
    // constants keeps what its links worked out, and any change, even one undone later, is read.
    PointInFixedPlacement scene;
    auto& fixed = scene.fixed;
    auto& problem = scene.problem;
    auto& chain = scene.chain;
    const auto expected = [&] { return scene.expected(); };
    // The same pose again, a move, and the first pose back.
    const glm::dvec3 positions[] = { { 1.0, 2.0, 3.0 }, { 1.0, 2.0, 3.0 }, { 0.5, -2.0, 1.0 }, { 1.0, 2.0, 3.0 } };
    std::vector<double> jacobian;
    for (size_t i = 0; i < std::size (positions); ++i)
    {
        SCOPED_TRACE (i);
        // Release, change, hold: the new values are compared with those of the last hold only when
        // the next one begins.
        problem.builder.releaseConstants();
        fixed->position.setValue (positions[i].x, positions[i].y, positions[i].z);
        problem.builder.holdConstants();
        expectNear (evaluate (*chain, problem.parameters(), &jacobian), expected(), 1e-6);
        expectNear (outputsOf (*chain, problem), expected(), 1e-6);
    }

    // Moved while held and first read then, moved back before the next hold: that hold ends.
    problem.builder.releaseConstants();
    fixed->position.setValue (0.5, -2.0, 1.0);
    problem.builder.holdConstants();
    // The constant links work out their result at the first evaluation, not when the hold begins.
    // This hold began at (0.5, -2, 1), but what gets kept is the result for (1, 2, 3).
    fixed->position.setValue (1.0, 2.0, 3.0);
    const auto read = expected();
    expectNear (outputsOf (*chain, problem), read, 1e-6);
    problem.builder.releaseConstants();
    // The constants now read as they did when the last hold began, yet the kept result belongs to
    // the position read in the middle of it. Comparing only the values at the start of each hold
    // would wrongly go on with that result.
    fixed->position.setValue (0.5, -2.0, 1.0);
    problem.builder.holdConstants();
    ASSERT_GT (glm::length (expected() - read), 0.1);
    expectNear (outputsOf (*chain, problem), expected(), 1e-6);
}

// Plain arithmetic on values, so no fixture and no registered classes are needed.
TEST (ChainFunctorArithmetic, JetProductsAndQuotientsAreCeresOwnBitForBit)
{
    // The links' inline product and quotient stand for Ceres's jet operators: every part must come
    // out with the same bits, signed zeros, infinities and NaNs included.
    using Jet = vimor::ChainFunctor::Jet;
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // The derivatives are filled in from the first on. Ceres sets the rest to zero, but the list
    // must not be longer than the jet's fixed number of parts.
    const auto jetOf = [] (double value, std::initializer_list<double> derivatives) {
        Jet jet (value);
        int i = 0;
        for (double d : derivatives)
            jet.v[i++] = d;
        return jet;
    };
    const Jet jets[] = { jetOf (1.5, { 1.0, -0.0, 0.0, 2.5, -3.25, 1e-300, 1e300, 7.0 }), jetOf (-0.0, { 0.0, 1.0, -1.0, 0.0, inf, 0.5, -0.5, 3.0 }),
                         jetOf (3.0e-8, { -2.0, 4.0, nan, 0.0, -0.0, 1.0, 1e-310, -7.5 }), jetOf (-inf, { 1.0, 0.0, 0.0, -1.0, 2.0, 0.0, 0.0, 0.25 }),
                         jetOf (0.1, { 0.3, 0.7, -0.2, 0.0, 0.0, 9.0, -9.0, 1.0 / 3.0 }) };
    // Ordinary comparison would not do: it takes -0.0 and 0.0 as equal and a NaN as different from
    // itself. Comparing the bit patterns settles both.
    const auto sameBits = [] (const Jet& a, const Jet& b) {
        bool same = std::bit_cast<std::uint64_t> (a.a) == std::bit_cast<std::uint64_t> (b.a);
        for (int i = 0; i < vimor::ChainFunctor::stride; ++i)
            same = same && std::bit_cast<std::uint64_t> (a.v[i]) == std::bit_cast<std::uint64_t> (b.v[i]);
        return same;
    };
    // All 25 ordered pairs are tried, each jet with itself included, since a quotient depends on
    // the order. Division by the jet whose value is -0.0 is among them.
    for (const auto& f : jets)
        for (const auto& g : jets)
        {
            EXPECT_TRUE (sameBits (vimor::ChainFunctor::product (f, g), f * g)) << f << " * " << g;
            EXPECT_TRUE (sameBits (vimor::ChainFunctor::quotient (f, g), f / g)) << f << " / " << g;
        }
}

TEST_F (LeastSquaresSuite, TheLinksOfOnePlacementShareItsTurnsYetFollowEveryAngleAndPass)
{
    // Two chains through one calibrated placement, in both directions, share the placement's
    // turns. Twelve parameters take two passes of derivatives, so the same angle comes with
    // different derivatives in each pass. Evaluated in turns at changing parameters, each link must
    // give exactly what the same chain built alone gives.
    Made<PositionOrientation3dPlacement> shared ("PositionOrientation3dPlacement");
    setPose (*shared, { 0.2, 0.1, -0.3 }, { 0.05, 0.1, -0.2 });
    Made<PositionOrientation3dPlacement> other ("PositionOrientation3dPlacement");
    setPose (*other, { -0.4, 0.3, 0.6 }, { -0.3, 0.2, 0.4 });
    Point first ({ 0.5f, -0.25f, 2.0f }), second ({ -1.5f, 0.75f, -0.5f });
    // Each chain goes through the shared placement in the direction given, then out through the
    // other one, so derivatives for both placements reach the outputs.
    const auto termsOf = [&] (Point& point, bool toLocal) {
        return vimor::CostTermList { { point.get(), {} }, { shared.get(), qel::State (toLocal) }, { other.get(), qel::State (false) } };
    };
    const bool directions[] = { true, true, false, false };
    Point* points[] = { &first, &second, &first, &second };
    // Both placements are calibrated, at six parameters each.
    ProblemUnderConstruction together ({ shared.get(), other.get() });
    std::vector<std::unique_ptr<ceres::CostFunction>> chains;
    for (int i = 0; i < 4; ++i)
        chains.push_back (together.chain (termsOf (*points[i], directions[i])));
    together.builder.declareParameterBlocks();
    ASSERT_EQ (together.parameters().size(), 12u);

    std::mt19937 random (3);
    std::uniform_real_distribution<double> offset (-0.3, 0.3);
    // A copy, so that the values can be moved between rounds while the problem's own stay put.
    auto parameters = together.parameters();
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE ("chain " + juce::String (i));
            // The reference gets a builder of its own in each step, so it has no turns left over
            // from another chain or round. It lists the same placements in the same order, so the
            // same parameter vector fits both.
            ProblemUnderConstruction alone ({ shared.get(), other.get() });
            auto reference = alone.chain (termsOf (*points[i], directions[i]));
            alone.builder.declareParameterBlocks();
            std::vector<double> jacobian, expectedJacobian;
            // Exact equality: sharing the turns may save work but must not change a single bit.
            // The Jacobians are compared in the same way, and then the outputs without
            // derivatives.
            EXPECT_EQ (evaluate (*chains[(size_t) i], parameters, &jacobian), evaluate (*reference, parameters, &expectedJacobian));
            EXPECT_EQ (jacobian, expectedJacobian);
            EXPECT_EQ (evaluate (*chains[(size_t) i], parameters), evaluate (*reference, parameters));
        }
        // The angles (and the rest) move for the next round.
        for (auto& value : parameters)
            value += offset (random);
    }
    expectDerivativesMatchFiniteDifferences (*chains[1], parameters);
}

TEST_F (LeastSquaresSuite, APlacementWrapperPreparesEachPlacementForOneProblemOnly)
{
    // A wrapper keeps the slots it gave a placement while one problem is built. The next problem
    // (on the same builder, or a builder made where the last one was) no longer calibrates the
    // placement: its link must read the placement's own values, at each evaluation.
    Made<PositionOrientation3dPlacement> placement ("PositionOrientation3dPlacement");
    setPose (*placement, { 0.2, 0.1, -0.3 }, { 0.05, 0.1, -0.2 });
    Point point ({ 0.5f, -0.25f, 2.0f });
    // The wrapper is made by hand and outlives the problems, so anything it remembers about the
    // placement would be carried from one to the next.
    Made<vimor::ElementToCostFunctionWrapper> wrapper ("PositionOrientation3dPlacementCostFunction");
    // Builds the two links by hand: a chain of the point alone, then the wrapper's link on top of
    // it. If no link comes back, the inner chain is still owned here and is freed on return.
    const auto chainOf = [&] (ProblemUnderConstruction& problem) {
        auto inner = problem.chain ({ { point.get(), {} } });
        wrapper->element.set (placement.get(), false);
        juce::String message;
        std::unique_ptr<ceres::CostFunction> made (wrapper->createCostFunction (problem.builder, qel::State (false), {}, inner.get(), message));
        EXPECT_NE (made, nullptr) << message;
        if (made != nullptr)
            inner.release(); // the link owns the chain before it
        problem.builder.declareParameterBlocks();
        return made;
    };
    const auto placed = [&] { return glm::dvec3 (vimor::computePlacementMatrix (*placement) * glm::dvec4 (glm::dvec3 (point->position.getVector()), 1.0)); };
    for (bool sameBuilder : { true, false })
    {
        SCOPED_TRACE (sameBuilder ? "the same builder" : "a new builder");
        auto calibrated = std::make_unique<ProblemUnderConstruction> (std::initializer_list<qel::Object*> { placement.get() });
        // This chain only makes the wrapper give slots to the placement; it is destroyed as soon
        // as it has been checked.
        ASSERT_NE (chainOf (*calibrated), nullptr);
        EXPECT_EQ (calibrated->parameters().size(), 6u);
        std::unique_ptr<ProblemUnderConstruction> fixed;
        if (sameBuilder)
        {
            // With its variables cleared, the same builder begins a problem that calibrates
            // nothing. Slots remembered from the last problem would now point at parameters that
            // no longer exist.
            calibrated->root.as<vimor::RootCalibrationVariable>()->calibrationVariables.clear (false);
            calibrated->builder.beginProblem (*calibrated->root.as<vimor::RootCalibrationVariable>(), calibrated->blocks, calibrated->bounds, nullptr);
            fixed = std::move (calibrated);
        }
        else
        {
            // The old problem goes before the new one is made, so the new builder may land at the
            // same address. Telling problems apart by the builder's address alone would then fail.
            calibrated.reset();
            fixed = std::make_unique<ProblemUnderConstruction> (std::initializer_list<qel::Object*> {});
        }
        auto chain = chainOf (*fixed);
        ASSERT_NE (chain, nullptr);
        // A chain that depends on no parameter has no block, hence the empty parameter list in the
        // evaluations that follow.
        EXPECT_TRUE (chain->parameter_block_sizes().empty());
        expectNear (evaluate (*chain, {}), placed(), 1e-6);
        // Moved after the link was made: it must read the placement at evaluation, not keep what
        // it saw when built.
        placement->position.setValue (1.0, -2.0, 0.5);
        expectNear (evaluate (*chain, {}), placed(), 1e-6);
        // Back to the first pose, so that the second case starts like the first.
        setPose (*placement, { 0.2, 0.1, -0.3 }, { 0.05, 0.1, -0.2 });
    }
}

/** A placed projector whose picture has the resolution given, its optics adapted as each frame does. */
vimor::VideoProjector* makeProjector (glm::ivec2 resolution)
{
    auto* projector = calibrationTestSupport::makePlacedProjector();
    projector->processor.rasterizer.resolution.setSize (resolution.x, resolution.y, false);
    projector->optics.updateInheritedAspectRatio (projector->processor);
    return projector;
}

/** A projector made by makeProjector, held by the test. */
struct Projector : Made<vimor::VideoProjector>
{
    explicit Projector (glm::ivec2 resolution) : Made (makeProjector (resolution)) {}
    // The optics are a part of the projector, so the reference is good for as long as this holder
    // lives.
    vimor::VideoProjectorFrustum& optics() { return get()->optics; }
};

TEST_F (LeastSquaresSuite, AFrustumLinkShowsPointsWhereTheProjectorsPictureDoes)
{
    // Throw ratio 1 at aspect 2: one metre ahead the picture is 1 m wide and 0.5 m high.
    Projector projector ({ 2000, 1000 });
    // The throw ratio is distance over picture width, so at 1 m the width is 1 / 1 = 1 m and the
    // height 1000 / 2000 of that.
    projector.optics().throwRatio.setValue (1.0);
    struct Row
    {
        glm::vec3 point;
        glm::dvec2 expected;
    };
    // Image coordinates run from 0 to 1 with y down. A point 0.25 m up at 1 m gives 0.5 - 0.25 /
    // 0.5 = 0, the top edge. At 2 m the picture is 2 m by 1 m, so (-1, -0.5) gives 0.5 - 1 / 2 = 0
    // and 0.5 + 0.5 / 1 = 1, the bottom left corner.
    for (const Row& row : { Row { { 0.0f, 0.0f, -1.0f }, { 0.5, 0.5 } }, Row { { 0.5f, 0.0f, -1.0f }, { 1.0, 0.5 } }, Row { { 0.0f, 0.25f, -1.0f }, { 0.5, 0.0 } },
                            Row { { -1.0f, -0.5f, -2.0f }, { 0.0, 1.0 } } })
    {
        SCOPED_TRACE (row.point.x + row.point.y);
        Point point (row.point);
        ProblemUnderConstruction problem ({ projector.get() });
        auto chain = problem.chain ({ { point.get(), {} }, { &projector.optics(), {} } });
        problem.builder.declareParameterBlocks();
        const auto outputs = outputsOf (*chain, problem);
        EXPECT_NEAR (outputs[0], row.expected.x, 1e-9);
        EXPECT_NEAR (outputs[1], row.expected.y, 1e-9);
    }
}

TEST_F (LeastSquaresSuite, AFrustumLinkEqualsTheProjectorsOwnProjectionForAnyOptics)
{
    // A fixed seed again, so that a failing trial number stands for the same optics on each run.
    std::mt19937 random (11);
    std::uniform_real_distribution<double> throwRatio (0.3, 3.0), shift (-0.3, 0.3), rotation (-0.6, 0.6), side (-1.0, 1.0), depth (0.3, 20.0);
    // Wide, nearly square and upright pictures take turns, since the aspect ratio enters the
    // height.
    const glm::ivec2 resolutions[] = { { 1920, 1080 }, { 1280, 1024 }, { 1000, 2000 } };
    for (int trial = 0; trial < 60; ++trial)
    {
        SCOPED_TRACE (trial);
        Projector projector (resolutions[trial % 3]);
        auto& optics = projector.optics();
        optics.throwRatio.setValue (throwRatio (random));
        optics.shift.x.setValue (shift (random));
        optics.shift.y.setValue (shift (random));
        optics.rotation.setValue (rotation (random));
        // The near distance goes up to 0.65 while a point may be as close as 0.3, so some points
        // can lie before the near plane. The link must still agree with the matrix there, as it
        // does not clip.
        optics.clippingDistances.setBeginEnd (0.05 + 0.2 * (trial % 4), 50.0 + trial);
        // The projector looks down -z. The sideways offsets are scaled by the depth, which keeps
        // each point within 45 degrees of the axis in x and in y, whatever its distance.
        const double z = -depth (random);
        Point point (glm::vec3 ((float) (side (random) * -z), (float) (side (random) * -z), (float) z));

        ProblemUnderConstruction problem ({ projector.get() });
        auto chain = problem.chain ({ { point.get(), {} }, { &optics, {} } });
        problem.builder.declareParameterBlocks();
        const auto outputs = outputsOf (*chain, problem);
        // The reference goes through a projection matrix in double precision, and all three
        // outputs are compared, the depth included.
        const glm::dvec3 expected = vimor::projectToImage (vimor::computeProjectionMatrix (optics), glm::dvec3 (point->position.getVector()));
        expectNear (outputs, expected, 1e-6);
        // The engine's own single-precision picture agrees as far as floats go.
        const glm::vec3 engine = vimor::projectToImage (optics.getProjectionMatrix(), point->position.getVector());
        // Only the two image coordinates are compared with the engine's matrix, and with a wider
        // tolerance because that one is made of floats.
        EXPECT_NEAR (outputs[0], engine.x, 2e-4);
        EXPECT_NEAR (outputs[1], engine.y, 2e-4);
    }
}

TEST_F (LeastSquaresSuite, AFrustumLinkRejectsAPointOnTheProjectorsPlane)
{
    Projector projector ({ 1920, 1080 });
    // Zero and a hair to either side of it: the link has to refuse a small range around the plane,
    // as a test for exactly zero would let the other two through to a huge quotient.
    for (float z : { 0.0f, 1e-13f, -1e-13f })
    {
        SCOPED_TRACE (z);
        Point point ({ 0.2f, 0.1f, z });
        ProblemUnderConstruction problem ({ projector.get() });
        auto chain = problem.chain ({ { point.get(), {} }, { &projector.optics(), {} } });
        problem.builder.declareParameterBlocks();
        // The Jacobian needs one entry per output and parameter, since Ceres has it row by row in
        // one array per block.
        std::vector<double> outputs (3), jacobian (3 * problem.parameters().size());
        const double* blocks[1] = { problem.parameters().data() };
        double* jacobians[1] = { jacobian.data() };
        // Returning false is how a cost function tells Ceres that it cannot be evaluated at these
        // parameters. It must do so both without derivatives and with them.
        EXPECT_FALSE (chain->Evaluate (blocks, outputs.data(), nullptr));
        EXPECT_FALSE (chain->Evaluate (blocks, outputs.data(), jacobians));
    }
}

TEST_F (LeastSquaresSuite, ChainsThatCannotBeEvaluatedAreRefusedWithTheirReason)
{
    Projector projector ({ 1920, 1080 });
    // A frustum of the right class that belongs to no projector, as opposed to the camera below,
    // which is inside one but is of the wrong class.
    Made<vimor::VideoProjectorFrustum> loose ("VideoProjectorFrustum");
    Made<vimor::Frustum> camera ("FieldOfViewPerspectiveFrustum");
    camera->setParent (projector.get()); // a frustum inside a projector, without throw ratio
    Made<TestPatternLocator> pattern ("TestPatternLocator");
    pattern->label.setValue ("Grid");
    pattern->points = { { 1.0f, 2.0f, 3.0f, 0.0f, 0.0f }, { 0.2f, -0.4f, 0.6f, 1.0f, 1.0f } };
    Made<PositionOrientation3dPlacement> placement ("PositionOrientation3dPlacement");
    placement->label.setValue ("Rig");
    Point point ({ 0.0f, 0.0f, -1.0f });
    struct Row
    {
        const char* what;
        vimor::CostTermList terms;
        const char* message;
    };
    // The pattern has two points, so index 2 is the first one past the end. A missing option is
    // reported as index -1, just like an explicit -1.
    const Row rows[] = {
        { "a frustum outside a projector", { { point.get(), {} }, { loose.get(), {} } }, "Could not find video projector frustum" },
        { "a frustum without throw ratio", { { point.get(), {} }, { camera.get(), {} } }, "Could not find video projector frustum" },
        { "a pattern point past the last", { { pattern.get(), qel::State (2) } }, "Could not find pattern point 2 of Grid" },
        { "a negative pattern point", { { pattern.get(), qel::State (-1) } }, "Could not find pattern point -1 of Grid" },
        { "a pattern point without index", { { pattern.get(), {} } }, "Could not find pattern point -1 of Grid" },
        { "a placement with no point to carry", { { placement.get(), qel::State (false) } }, "Could not find the point carried by Rig" },
    };
    // One problem serves all the rows, so a refused chain must leave the builder fit for the next
    // request.
    ProblemUnderConstruction problem ({ projector.get() });
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        juce::String message;
        EXPECT_EQ (problem.builder.buildCostFunction (row.terms, message), nullptr);
        // The whole text is compared. It contains the label given to the element above, so a
        // message naming the wrong element fails.
        EXPECT_EQ (message, row.message);
    }
    // The parent was set by hand, without the projector holding the camera as an element, so it is
    // taken away by hand before either is destroyed.
    camera->setParent (nullptr);
}

/**
    A projector hanging in a turned rig, watching a point on a tilted surface of another group;
    the tests calibrate the placements and optics they name (the top group stays constant):

    holder ── element: top ── rig (turned) ── projector
                           └─ stand ── surface (tilted, sized) ── point
*/
struct ChainStage
{
    // The initialisers below have already made the tree down to the rig and the stand; this hangs
    // the projector, the surface and the point into it and gives them poses. The top group gets
    // none.
    ChainStage()
    {
        rig->elements.append (projector, false);
        stand->elements.append (surface, false);
        surface->locators.append (point, false);
        // The surface gets a placement with a size, which the cast to the sized class a few lines
        // further on depends on.
        surface->placement.set (make<vimor::Placement3d> ("PositionOrientationSize3dPlacement"), false);
        setPose (placement (*rig), { 0.3, 1.5, 4.0 }, { 0.1, -0.2, 0.05 });
        // The anchors of the projector and the surface are not zero, so a chain that ignored them
        // would miss the expected picture position.
        setPose (placement (*projector), { 0.2, -0.1, 0.3 }, { -0.05, 0.15, 0.02 }, { 0.01, 0.02, 0.0 });
        setPose (placement (*stand), { -0.5, 0.4, -1.0 }, { 0.0, 0.3, 0.0 });
        setPose (placement (*surface), { 0.2, 0.1, -0.4 }, { 0.6, 0.1, -0.2 }, { 0.05, 0.0, -0.1 });
        dynamic_cast<PositionOrientationSize3dPlacement&> (placement (*surface)).size.setSize (1.2, 0.8, 1.1);
        point->position.setValue (glm::vec3 (0.3f, -0.2f, 0.1f));
        projector->optics.throwRatio.setValue (0.8);
        projector->optics.shift.x.setValue (0.04);
        projector->optics.shift.y.setValue (-0.07);
    }

    // The cast is to a reference, so a placement of another class throws at once and does not lead
    // to a null pointer.
    static PositionOrientation3dPlacement& placement (vimor::Placed3dElement& element)
    {
        return dynamic_cast<PositionOrientation3dPlacement&> (*element.getPlacement());
    }

    /** The terms a projection constraint on the point gives, without the constraint's own. */
    vimor::CostTermList projectionTerms()
    {
        // The projection constraint does not name a projector itself; it sits in a projector
        // constraint, which does. Each call adds another such group to the holder.
        auto* constraint = make<vimor::ProjectionConstraint> ("ProjectionConstraint");
        auto* group = make<vimor::VideoProjectorConstraint> ("VideoProjectorConstraint");
        holder.constraints.append (group, false);
        group->videoProjector.set (projector, false);
        group->constraints.append (constraint, false);
        constraint->surfacePoint.set (point, false);
        vimor::CostTermList terms;
        juce::String message;
        EXPECT_TRUE (constraint->buildCostTerms (terms, message)) << message;
        // The last term is the constraint's own; what remains ends with the projector's frustum,
        // so the chain gives an image position and not an error.
        terms.pop_back();
        return terms;
    }

    /** Where the projector's picture shows the point, computed from the placements and optics. */
    glm::dvec3 seenAt()
    {
        // The view matrix brings the world point into the projector's space first, then the
        // projection is applied. This route uses no cost function, so it can serve as the
        // reference for the chains.
        const glm::dmat4 projection = vimor::computeProjectionMatrix (projector->optics) * vimor::computeProjectorViewMatrix (*projector);
        return vimor::projectToImage (projection, vimor::computePointWorldPosition (*point));
    }

    // The holder owns the tree; the pointers below only refer into it. The order of the members
    // matters: the group initialisers run from top to bottom and use the holder and the groups
    // declared before them.
    vimortest::Held held { make<constraintTestSupport::CalibrationTestHolder> ("CalibrationTestHolder") };
    constraintTestSupport::CalibrationTestHolder& holder = *held.as<constraintTestSupport::CalibrationTestHolder>();
    vimor::StageNode* top = [this] {
        auto* node = make<vimor::StageNode> ("StageNode");
        holder.element.set (node, false);
        return node;
    }();
    vimor::StageNode* rig = [this] {
        auto* node = make<vimor::StageNode> ("StageNode");
        top->elements.append (node, false);
        return node;
    }();
    vimor::StageNode* stand = [this] {
        auto* node = make<vimor::StageNode> ("StageNode");
        top->elements.append (node, false);
        return node;
    }();
    // Not yet in the tree at this point: the projector, the surface and the point become part of
    // it in the constructor's body.
    vimor::VideoProjector* projector = makeProjector ({ 1920, 1080 });
    vimor::Surface* surface = make<vimor::Surface> ("Surface");
    vimor::PointLocator* point = make<vimor::PointLocator> ("PointLocator");
};

TEST_F (LeastSquaresSuite, AProjectionChainShowsThePointWhereTheProjectorsPictureDoes)
{
    ChainStage stage;
    const auto terms = stage.projectionTerms();
    ProblemUnderConstruction problem ({ stage.projector, stage.rig, stage.surface, stage.stand });
    auto chain = problem.chain (terms);
    problem.builder.declareParameterBlocks();
    // A sized placement has nine parameters (position, angles, size), the projector's has six and
    // the optics three, which makes 36. The top group is in the chain but adds none, as it is not
    // calibrated.
    EXPECT_EQ (problem.parameters().size(), 9u + 9u + 9u + 6u + 3u) << "surface, stand, rig, projector, optics";
    expectNear (outputsOf (*chain, problem), stage.seenAt(), 1e-6);
    // The parameters need to be right in value as well as in slope, so the finite differences come
    // on top of the comparison with the picture position.
    const auto jacobian = expectDerivativesMatchFiniteDifferences (*chain, problem.parameters());
    // Every parameter moves the picture: no derivative was lost along the chain.
    const size_t n = problem.parameters().size();
    // The Jacobian is stored row by row with 36 columns: entry j is the slope of the horizontal
    // position and entry 36 + j that of the vertical one. The depth row is left out, since a
    // parameter that moved only the depth would not move the picture.
    for (size_t j = 0; j < n; ++j)
        EXPECT_GT (std::abs (jacobian[j]) + std::abs (jacobian[n + j]), 1e-6) << "parameter " << j;
}

TEST_F (LeastSquaresSuite, EveryLinksDerivativesMatchFiniteDifferences)
{
    // Each link after a calibrated placement, so that derivatives also flow in from its input.
    ChainStage stage;
    Made<vimor::PlaneNodeGenerator> plane ("PlaneNodeGenerator");
    plane->size.setSize (2.5, 0.75);
    auto* rig = &ChainStage::placement (*stage.rig);
    auto* surface = &ChainStage::placement (*stage.surface);
    auto* projector = &ChainStage::placement (*stage.projector);
    auto* top = &ChainStage::placement (*stage.top);
    // The top group is not among the calibrated objects below, so it supplies the constant links.
    // Its pose is not the identity, so leaving it out would change the result.
    setPose (*top, { 0.1, -0.3, 0.2 }, { 0.2, 0.1, -0.1 });
    Point point ({ 0.3f, -0.2f, 0.1f });
    // Well in front of the projector, as a frustum link refuses points on the projector's plane.
    Point ahead ({ 0.3f, -0.2f, -2.5f });
    struct Row
    {
        const char* what;
        vimor::CostTermList terms;
    };
    // The rig and the surface swap roles between the rows: whichever is not under test stands
    // before the other link and feeds it derivatives.
    const Row rows[] = {
        { "placement to world", { { point.get(), {} }, { surface, qel::State (false) }, { rig, qel::State (false) } } },
        { "placement to local", { { point.get(), {} }, { surface, qel::State (false) }, { rig, qel::State (true) } } },
        { "sized placement to world", { { point.get(), {} }, { rig, qel::State (false) }, { surface, qel::State (false) } } },
        { "sized placement to local", { { point.get(), {} }, { rig, qel::State (false) }, { surface, qel::State (true) } } },
        { "plane", { { point.get(), {} }, { rig, qel::State (false) }, { plane.get(), {} } } },
        { "frustum", { { ahead.get(), {} }, { projector, qel::State (false) }, { &stage.projector->optics, {} } } },
        // Constant links are evaluated once without derivatives; those after a parameter are not.
        { "frustum after constant links", { { ahead.get(), {} }, { top, qel::State (false) }, { &stage.projector->optics, {} } } },
        { "a constant link after a parameter", { { point.get(), {} }, { surface, qel::State (false) }, { top, qel::State (false) } } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // The same six objects are calibrated for each row, whether its chain uses them or not, so
        // the check also covers the zero columns of the unused ones.
        ProblemUnderConstruction problem ({ rig, surface, projector, plane->size.getWidthObject(), plane->size.getHeightObject(), &stage.projector->optics });
        auto chain = problem.chain (row.terms);
        problem.builder.declareParameterBlocks();
        const auto jacobian = expectDerivativesMatchFiniteDifferences (*chain, problem.parameters());
        // Two Jacobians full of zeros would agree as well; the largest entry shows that
        // derivatives really arrive.
        double largest = 0.0;
        for (double entry : jacobian)
            largest = std::max (largest, std::abs (entry));
        EXPECT_GT (largest, 0.1);
    }
}

TEST_F (LeastSquaresSuite, TwoProjectorsChainsShareTheBlockOfBothInOneProblem)
{
    // Nine parameters each: every chain declares all eighteen, the other projector's with zero
    // derivatives, so the solver takes both.
    Projector first ({ 1920, 1080 }), second ({ 1280, 800 });
    // The second projector gets a pose of its own, so the two do not see the point in the same
    // way.
    setPose (ChainStage::placement (*second), { 1.0, 0.0, 0.0 }, { 0.0, 0.2, 0.0 });
    Point point ({ 0.2f, 0.1f, -3.0f });
    ProblemUnderConstruction problem ({ first.get(), second.get() });
    // The option true takes the world point into the projector's own space, where its frustum link
    // expects it.
    auto one = problem.chain ({ { point.get(), {} }, { first->getPlacement(), qel::State (true) }, { &first.optics(), {} } });
    auto other = problem.chain ({ { point.get(), {} }, { second->getPlacement(), qel::State (true) }, { &second.optics(), {} } });
    problem.builder.declareParameterBlocks();
    ASSERT_EQ (problem.parameters().size(), 18u);
    // One block of 18 for either chain, not two of nine: Ceres takes a block by its address and
    // wants the same size from each cost function that uses it.
    EXPECT_EQ (one->parameter_block_sizes(), (std::vector<std::int32_t> { 18 }));
    EXPECT_EQ (other->parameter_block_sizes(), (std::vector<std::int32_t> { 18 }));
    std::vector<double> jacobian;
    evaluate (*one, problem.parameters(), &jacobian);
    // The first projector fills columns 0 to 8, so columns 9 to 17 belong to the second and must
    // be exactly zero in each of the three rows.
    for (size_t row = 0; row < 3; ++row)
        for (size_t j = 9; j < 18; ++j)
            EXPECT_EQ (jacobian[row * 18 + j], 0.0);

    ceres::Problem solverProblem;
    // The Ceres problem takes ownership of its cost functions by default, hence the releases. With
    // no loss function, the residuals are simply squared.
    solverProblem.AddResidualBlock (one.release(), nullptr, problem.parameters().data());
    solverProblem.AddResidualBlock (other.release(), nullptr, problem.parameters().data());
    double cost = 0.0;
    std::vector<double> gradient;
    // Default options evaluate all the blocks. The gradient has 18 entries, not 36, because both
    // residual blocks share one parameter block.
    EXPECT_TRUE (solverProblem.Evaluate ({}, &cost, nullptr, &gradient, nullptr));
    EXPECT_EQ (gradient.size(), 18u);
}
// One chain's placements take turns on the placement wrapper (a stand's, a rig's, a projector's):
// chains built again and again through them in one problem are the first chain, value for value
// and derivative for derivative, over the same parameters.
TEST_F (LeastSquaresSuite, ChainsThroughPlacementsTakingTurnsAreAlike)
{
    ChainStage stage;
    const auto terms = stage.projectionTerms();
    ProblemUnderConstruction problem ({ stage.projector, stage.rig, stage.surface, stage.stand });
    std::vector<std::unique_ptr<ceres::CostFunction>> chains;
    // The terms are the same each time, so the wrapper goes through its placements again from the
    // start for each of the four chains.
    for (int i = 0; i < 4; ++i)
        chains.push_back (problem.chain (terms));
    problem.builder.declareParameterBlocks();
    ASSERT_EQ (problem.parameters().size(), 36u);
    std::vector<double> firstJacobian;
    const auto first = evaluate (*chains.front(), problem.parameters(), &firstJacobian);
    // The first chain is checked against the picture itself; the others then need only equal the
    // first, and that exactly.
    expectNear (first, stage.seenAt(), 1e-6);
    for (size_t i = 1; i < chains.size(); ++i)
    {
        std::vector<double> jacobian;
        EXPECT_EQ (evaluate (*chains[i], problem.parameters(), &jacobian), first) << "chain " << i;
        EXPECT_EQ (jacobian, firstJacobian) << "chain " << i;
    }
}

// A builder that takes its links back makes them again for the next problem: the links then read
// the stage, the optics and the block as they are for that problem, exactly as links made anew,
// also when the block has another size. Links owned in a way the builder does not know (a probe
// keeps the link before it its own way) are not taken back.
TEST_F (LeastSquaresSuite, LinksTakenBackAreMadeAgainAsNewLinksForTheNextProblem)
{
    ChainStage stage;
    const auto terms = stage.projectionTerms();
    ProblemUnderConstruction first ({ stage.projector, stage.rig, stage.surface, stage.stand });
    auto chain = first.chain (terms);
    first.builder.declareParameterBlocks();
    ASSERT_EQ (first.parameters().size(), 36u);
    // Only the outermost link is listed, since each link owns the one before it.
    std::vector<ceres::CostFunction*> ends { chain.get() };
    // On success the builder has taken the links over and emptied the list, so the unique_ptr must
    // let go without deleting. Had it failed, the assertion would end the test with the chain
    // still owned here.
    ASSERT_TRUE (first.builder.recycleLinks (ends));
    (void) chain.release();
    EXPECT_TRUE (ends.empty());
    // The whole chain was taken apart: one spare for each term, not one for the chain.
    EXPECT_EQ (first.builder.getNumSpareLinks(), (int) terms.size());

    // Another stage and block: the projector alone calibrated, everything moved.
    setPose (ChainStage::placement (*stage.rig), { -0.2, 1.1, 3.5 }, { 0.05, 0.1, -0.1 });
    setPose (ChainStage::placement (*stage.surface), { 0.1, 0.3, -0.2 }, { 0.4, -0.1, 0.2 }, { 0.02, 0.01, 0.0 });
    setPose (ChainStage::placement (*stage.projector), { 0.1, 0.2, 0.1 }, { 0.1, 0.05, -0.03 });
    stage.point->position.setValue (glm::vec3 (-0.1f, 0.25f, 0.05f));
    stage.projector->optics.throwRatio.setValue (0.65);
    stage.projector->optics.shift.y.setValue (0.03);
    // A new variable tree with the projector alone: the block shrinks from 36 parameters to 9, and
    // the rig, stand and surface become constants for the same links.
    vimortest::Held root (make<vimor::RootCalibrationVariable> ("RootCalibrationVariable"));
    root.as<vimor::RootCalibrationVariable>()->calibrationVariables.append (vimor::CalibrationVariable::createCalibrationVariableTree (stage.projector), false);
    first.builder.beginProblem (*root.as<vimor::RootCalibrationVariable>(), first.blocks, first.bounds, nullptr);
    auto remade = first.chain (terms);
    first.builder.declareParameterBlocks();
    // All the spares were taken, so each link of the new chain is one of the old ones.
    EXPECT_EQ (first.builder.getNumSpareLinks(), 0);
    // The same chain from a builder that has never recycled anything, as the reference.
    ProblemUnderConstruction fresh ({ stage.projector });
    auto made = fresh.chain (terms);
    fresh.builder.declareParameterBlocks();
    ASSERT_EQ (first.parameters().size(), 9u);
    // The parameters must agree in number, order and value first; the exact comparisons that
    // follow mean nothing otherwise.
    ASSERT_EQ (first.parameters(), fresh.parameters());
    EXPECT_EQ (remade->parameter_block_sizes(), made->parameter_block_sizes());
    std::vector<double> remadeJacobian, madeJacobian;
    EXPECT_EQ (evaluate (*remade, first.parameters(), &remadeJacobian), evaluate (*made, fresh.parameters(), &madeJacobian));
    EXPECT_EQ (remadeJacobian, madeJacobian);
    // Equality with the fresh chain could hide an error common to both, so the remade one is also
    // compared with the picture and with finite differences.
    expectNear (outputsOf (*remade, first), stage.seenAt(), 1e-6);
    expectDerivativesMatchFiniteDifferences (*remade, first.parameters());

    // Spares a problem does not take go once it is built: they never pile up. Taking nothing back
    // in between keeps them.
    std::vector<ceres::CostFunction*> remadeEnds { remade.get() };
    ASSERT_TRUE (first.builder.recycleLinks (remadeEnds));
    (void) remade.release();
    std::vector<ceres::CostFunction*> none;
    // An empty list counts as success and must leave the spares from the call before untouched.
    ASSERT_TRUE (first.builder.recycleLinks (none));
    EXPECT_EQ (first.builder.getNumSpareLinks(), (int) terms.size());
    // This problem is begun and finished without making a link, so the spares find no use and are
    // dropped when the blocks are declared.
    first.builder.beginProblem (*root.as<vimor::RootCalibrationVariable>(), first.blocks, first.bounds, nullptr);
    first.builder.declareParameterBlocks();
    EXPECT_EQ (first.builder.getNumSpareLinks(), 0);

    // The probe stays outside the inner scope, so its functor has gone with the chain when the
    // live count is read, while the element itself still exists.
    vimortest::Held probe (make<ProbeElement> ("ProbeElement"));
    {
        ProblemUnderConstruction probed ({ &probe.as<ProbeElement>()->value });
        auto kept = probed.chain ({ { stage.point, {} }, { probe.as<ProbeElement>(), {} } });
        probed.builder.declareParameterBlocks();
        std::vector<ceres::CostFunction*> probeEnds { kept.get() };
        // A refusal takes nothing: the list keeps its entry, no spare is added and the unique_ptr
        // still owns the whole chain, which it deletes at the end of the scope.
        EXPECT_FALSE (probed.builder.recycleLinks (probeEnds));
        EXPECT_EQ (probeEnds.size(), 1u);
        EXPECT_EQ (probed.builder.getNumSpareLinks(), 0);
    }
    // Shows that the refused chain was really destroyed and nobody kept its functor.
    EXPECT_EQ (liveProbeFunctors(), 0);
}

/** Outputs (value, 0, 0); its making throws when asked to. */
class ThrowingFunctor : public vimor::ChainFunctor
{
public:
    // The count goes up only after the point where the constructor may throw. A constructor that
    // throws has no destructor run, so counting earlier would leave the number one too high.
    ThrowingFunctor (double value, bool fails) : value (value)
    {
        if (fails)
            throw std::runtime_error ("not made");
        ++live();
    }
    ~ThrowingFunctor() override { --live(); }

    // The number of functors now alive, shared by all instances. It tells apart a functor
    // replaced, one leaked and one destroyed twice.
    static int& live()
    {
        static int count = 0;
        return count;
    }

    // Both forms ignore the parameters and share one template, so the values with derivatives and
    // without cannot differ.
    bool evaluate (const double*, double* outputs) const override { return compute (outputs); }
    bool evaluate (const Jet*, Jet* outputs) const override { return compute (outputs); }

private:
    template <typename T>
    bool compute (T* outputs) const
    {
        // A jet made from a plain number has zero derivatives, which is right for a constant
        // output.
        outputs[0] = T (value);
        outputs[1] = outputs[2] = T (0.0);
        return true;
    }

    double value;
};

// A link taken back is made again with the new functor in the old one's place. When the new
// functor cannot be made, the spare is gone with the old functor, the failure reaches the caller,
// and the next link is made anew.
TEST_F (LeastSquaresSuite, ALinkWhoseNewFunctorCannotBeMadeIsLetGo)
{
    ProblemUnderConstruction problem ({});
    // The arguments after the number go to the functor's constructor: its value, and whether it is
    // to throw.
    std::unique_ptr<ceres::CostFunction> first (vimor::makeChainLink<ThrowingFunctor> (problem.builder, 3, 1.0, false));
    problem.builder.declareParameterBlocks();
    std::vector<ceres::CostFunction*> ends { first.get() };
    ASSERT_TRUE (problem.builder.recycleLinks (ends));
    // The builder owns the link now; this pointer is kept only to compare addresses and must not
    // be deleted.
    auto* spare = first.release();

    problem.builder.beginProblem (*problem.root.as<vimor::RootCalibrationVariable>(), problem.blocks, problem.bounds, nullptr);
    std::unique_ptr<ceres::CostFunction> remade (vimor::makeChainLink<ThrowingFunctor> (problem.builder, 3, 2.0, false));
    EXPECT_EQ (remade.get(), spare) << "the spare, made again";
    // One functor, not two: the old one was destroyed when the new one took its place in the link.
    EXPECT_EQ (ThrowingFunctor::live(), 1);
    EXPECT_EQ (evaluate (*remade, problem.parameters()), (std::vector<double> { 2.0, 0.0, 0.0 }));
    problem.builder.declareParameterBlocks();
    ends = { remade.get() };
    ASSERT_TRUE (problem.builder.recycleLinks (ends));
    (void) remade.release();

    problem.builder.beginProblem (*problem.root.as<vimor::RootCalibrationVariable>(), problem.blocks, problem.bounds, nullptr);
    // The spare from the step before is there to be reused, and the functor's constructor throws
    // while it is being remade.
    EXPECT_THROW (vimor::makeChainLink<ThrowingFunctor> (problem.builder, 3, 3.0, true), std::runtime_error);
    // A spare left in the list would be a link without a functor, ready to be handed out next or
    // to destroy its functor a second time. The live count of zero below shows that the old
    // functor went exactly once.
    EXPECT_EQ (problem.builder.getNumSpareLinks(), 0);
    EXPECT_EQ (ThrowingFunctor::live(), 0);
    // With no spare left this link is made from scratch, which shows that the builder is still
    // usable after the failure.
    std::unique_ptr<ceres::CostFunction> made (vimor::makeChainLink<ThrowingFunctor> (problem.builder, 3, 4.0, false));
    problem.builder.declareParameterBlocks();
    EXPECT_EQ (evaluate (*made, problem.parameters()), (std::vector<double> { 4.0, 0.0, 0.0 }));
    made.reset();
    EXPECT_EQ (ThrowingFunctor::live(), 0);
}
} // namespace costFunctionChainTest
