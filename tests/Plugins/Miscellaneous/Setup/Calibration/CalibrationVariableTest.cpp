// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Calibration variable trees: which class calibrates which object, the trees made for projectors,
// placements and intervals with their ranges, building and refreshing, detached and foreign
// targets, writing values (volatile or recorded), and a tree saved and loaded in a data space.
#include "CalibrationTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"
#include "Plugins/Miscellaneous/Setup/Calibration/TypedCalibrationVariables.h"

#include <cmath>
#include <numbers>

namespace calibrationVariableTest
{
using calibrationTestSupport::CalibrationSuite;
using calibrationTestSupport::leavesOf;
using calibrationTestSupport::make;
using vimor::CalibrationVariable;
using vimor::CompositeCalibrationVariable;
using vimor::RealCalibrationVariable;

// Builds variable trees for objects created through their meta-classes and checks the nodes, their
// ranges and what they write. Nodes refer to their target without owning it, so a target can be
// swapped or deleted while its node stays. The tests reach the values through leavesOf and rely on
// its order: for a placed projector the throw ratio is 0, the lens shift 1 and 2, the position 3
// to 5 and the orientation 6 to 8. The CalibrationEdits fixture puts object and tree into one data
// space with a history and a mirror, which tells volatile writes from recorded ones.
juce::String classNameOf (const qel::Object* object)
{
    // The word "null" lets the expectation tables name the absence of an object like any class.
    return object != nullptr ? object->getClassName() : juce::String ("null");
}

// Lists direct children only, in tree order, so a comparison checks one level of a tree and its
// order at once.
juce::StringArray childClasses (const CompositeCalibrationVariable& node)
{
    juce::StringArray names;
    for (int i = 0; i < node.getNumChildVariables(); ++i)
        names.add (classNameOf (node.getChildVariable (i)));
    return names;
}

// Child access belongs to the composite class while children are handed out as
// CalibrationVariable, so nested calls of this walk down a tree.
CompositeCalibrationVariable& composite (CalibrationVariable* node)
{
    auto* typed = dynamic_cast<CompositeCalibrationVariable*> (node);
    EXPECT_NE (typed, nullptr);
    return *typed;
}

struct Range
{
    double min, max, stdDev;
};

// The ASSERT checks guard the dereferences below, but a failing one leaves only this function and
// the calling test goes on.
void expectRange (RealCalibrationVariable& leaf, Range range, const juce::String& stdDevClass)
{
    ASSERT_NE (leaf.min.get(), nullptr);
    ASSERT_NE (leaf.max.get(), nullptr);
    ASSERT_NE (leaf.stdDev.get(), nullptr);
    ASSERT_NE (leaf.bestGuess.get(), nullptr);
    EXPECT_EQ (leaf.min->getValue(), range.min);
    EXPECT_EQ (leaf.max->getValue(), range.max);
    EXPECT_EQ (leaf.stdDev->getValue(), range.stdDev);
    // Minimum, maximum and best guess are objects of the target's own class. The spread's class
    // can differ from it, as PositiveMeters does for a Meters target, so it is passed in by name.
    EXPECT_EQ (leaf.min->getClass(), leaf.getTypedTarget()->getClass());
    EXPECT_EQ (leaf.max->getClass(), leaf.getTypedTarget()->getClass());
    EXPECT_EQ (leaf.bestGuess->getClass(), leaf.getTypedTarget()->getClass());
    EXPECT_EQ (leaf.stdDev->getClassName(), stdDevClass);
}

TEST_F (CalibrationSuite, EachObjectIsCalibratedByItsCompanionVariableClass)
{
    struct Row
    {
        const char* objectClass;
        const char* variableClass;
    };
    // Several classes share one companion: a PointLocator falls back to the stage element's, a
    // Position3d to the 3d vector's, and the kinds of real number to the one for reals. The rows
    // with "null" are objects that cannot be calibrated.
    const Row rows[] = { { "VideoProjector", "VideoProjectorCalibrationVariable" },
                         { "PointLocator", "StageElementCalibrationVariable" },
                         { "VideoProjectorFrustum", "VideoProjectorFrustumCalibrationVariable" },
                         { "PositionOrientation3dPlacement", "PositionOrientation3dPlacementCalibrationVariable" },
                         { "PositionOrientationSize3dPlacement", "PositionOrientationSize3dPlacementCalibrationVariable" },
                         { "Canvas2dPosition", "Canvas2dPositionCalibrationVariable" },
                         { "Quadrilateral", "QuadrilateralCalibrationVariable" },
                         { "EulerAngles", "EulerAnglesCalibrationVariable" },
                         { "Vector2d", "Vector2dCalibrationVariable" },
                         { "Vector3d(Real)", "Vector3dCalibrationVariable" },
                         { "Position3d", "Vector3dCalibrationVariable" },
                         { "Size3d(Real)", "RealSize3dCalibrationVariable" },
                         { "Interval(Angle)", "IntervalCalibrationVariable" },
                         { "Real", "RealCalibrationVariable" },
                         { "Meters", "RealCalibrationVariable" },
                         { "PositiveMeters", "RealCalibrationVariable" },
                         { "Angle", "RealCalibrationVariable" },
                         { "HorizontalCanvasValue", "RealCalibrationVariable" },
                         { "Boolean", "null" },
                         { "String", "null" },
                         { "Color", "null" } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.objectClass);
        auto* cls = qel::findClassByName (row.objectClass);
        ASSERT_NE (cls, nullptr);
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr);
        // The query and the factory below must agree: whatever is reported as calibratable gets a
        // variable, and the rest get null.
        EXPECT_EQ (CalibrationVariable::isCalibratable (object.object), juce::String (row.variableClass) != "null");
        vimortest::Held variable (CalibrationVariable::createCalibrationVariable (object.object));
        EXPECT_EQ (classNameOf (variable.object), row.variableClass);
        // Skipped for the "null" rows, where there is no variable to look at.
        if (auto* node = variable.as<CalibrationVariable>())
        {
            EXPECT_EQ (node->getTarget(), object.object);
            EXPECT_EQ (node->label.getValue(), object.object->getFriendlyName());
            // A new variable has no parent, so whoever created it has to hold it or append it to a
            // tree.
            EXPECT_EQ (node->getParent(), nullptr);
        }
    }
    EXPECT_EQ (CalibrationVariable::createCalibrationVariableTree (nullptr), nullptr);
}

TEST_F (CalibrationSuite, AProjectorsTreeHasItsNineLeavesInOrderWithTheirRangesAndSpreads)
{
    vimortest::Held held (calibrationTestSupport::makePlacedProjector());
    auto& projector = *held.as<vimor::VideoProjector>();
    auto& placement = *dynamic_cast<vimor::PositionOrientation3dPlacement*> (projector.placement.get());
    vimortest::Held tree (CalibrationVariable::createCalibrationVariableTree (&projector));
    ASSERT_NE (tree.object, nullptr);

    // Optics before placement; the placement's target, the Euler order and the frustum's other
    // members never become variables.
    auto& root = composite (tree.as<CalibrationVariable>());
    // The expected shape is two levels of composites above the leaves: optics with throw ratio and
    // shift, then placement with position and orientation.
    EXPECT_EQ (childClasses (root), juce::StringArray ({ "VideoProjectorFrustumCalibrationVariable", "PositionOrientation3dPlacementCalibrationVariable" }));
    EXPECT_EQ (childClasses (composite (root.getChildVariable (0))), juce::StringArray ({ "RealCalibrationVariable", "Canvas2dPositionCalibrationVariable" }));
    EXPECT_EQ (childClasses (composite (root.getChildVariable (1))), juce::StringArray ({ "Vector3dCalibrationVariable", "EulerAnglesCalibrationVariable" }));

    const auto pi = std::numbers::pi;
    struct Row
    {
        // Targets are compared by address, so a leaf aimed at an equal value elsewhere would fail.
        const qel::Object* target;
        Range range;
        juce::String stdDevClass;
    };
    // The canvas values have no "Positive" variant: their spread is of their own class.
    auto& shift = projector.optics.shift;
    // The rows stand in leaf order, which other tests here use as fixed indices. Angles are in
    // radians: the range is a full turn from -pi to pi, and the spread of pi / 30 is 6 degrees.
    const Row rows[] = { { &projector.optics.throwRatio, { 0.0, 4.0, 0.01 }, "PositiveMeters" },
                         { &shift.x, { -1.0, 1.0, 0.001 }, "HorizontalCanvasValue" },
                         { &shift.y, { -1.0, 1.0, 0.001 }, "VerticalCanvasValue" },
                         { placement.position.getX(), { -10.0, 10.0, 1.0 }, "PositiveMeters" },
                         { placement.position.getY(), { -10.0, 10.0, 1.0 }, "PositiveMeters" },
                         { placement.position.getZ(), { -10.0, 10.0, 1.0 }, "PositiveMeters" },
                         { &placement.orientation.x, { -pi, pi, pi / 30.0 }, "PositiveAngle" },
                         { &placement.orientation.y, { -pi, pi, pi / 30.0 }, "PositiveAngle" },
                         { &placement.orientation.z, { -pi, pi, pi / 30.0 }, "PositiveAngle" } };
    // Six degrees of freedom, the throw ratio and the two axes of the lens shift.
    const auto leaves = leavesOf (root);
    // The counts must match before the loop uses one index for both the leaves and the rows.
    ASSERT_EQ (leaves.size(), std::size (rows));
    for (size_t i = 0; i < leaves.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (leaves[i]->getTarget(), rows[i].target);
        expectRange (*leaves[i], rows[i].range, rows[i].stdDevClass);
        EXPECT_EQ (leaves[i]->label.getValue(), leaves[i]->getTarget()->getFriendlyName());
    }
    // Pins pi / 30 as a literal, independent of the expression used in the table.
    EXPECT_EQ (leaves[8]->stdDev->getValue(), 0.10471975511965977);
}

TEST_F (CalibrationSuite, ASizedPlacementGivesNineLeavesWithSizesFromHalfToDouble)
{
    // A point locator is a stage element without a closer companion: only its placement counts.
    vimortest::Held held (make<vimor::PointLocator> ("PointLocator"));
    auto& locator = *held.as<vimor::PointLocator>();
    locator.placement.set (make<vimor::Placement3d> ("PositionOrientationSize3dPlacement"), false);
    auto& placement = *dynamic_cast<vimor::PositionOrientationSize3dPlacement*> (locator.placement.get());
    vimortest::Held tree (CalibrationVariable::createCalibrationVariableTree (&locator));
    auto& root = composite (tree.as<CalibrationVariable>());
    EXPECT_EQ (childClasses (root), juce::StringArray ({ "PositionOrientationSize3dPlacementCalibrationVariable" }));
    EXPECT_EQ (childClasses (composite (root.getChildVariable (0))),
               juce::StringArray ({ "Vector3dCalibrationVariable", "EulerAnglesCalibrationVariable", "RealSize3dCalibrationVariable" }));

    const auto leaves = leavesOf (root);
    ASSERT_EQ (leaves.size(), 9u);
    // Each pass checks one axis in three groups of leaves: position at i, orientation at i + 3,
    // size at i + 6. For i = 1 these are leaves 1, 4 and 7, the y values.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (leaves[(size_t) i]->getTarget(), placement.position.getComponent (i));
        expectRange (*leaves[(size_t) i], { -10.0, 10.0, 1.0 }, "PositiveMeters");
        EXPECT_EQ (leaves[(size_t) i + 3]->getTarget(), &placement.orientation.getAngle (i));
        expectRange (*leaves[(size_t) i + 3], { -std::numbers::pi, std::numbers::pi, std::numbers::pi / 30.0 }, "PositiveAngle");
        EXPECT_EQ (leaves[(size_t) i + 6]->getTarget(), placement.size.getComponentObject (i));
        expectRange (*leaves[(size_t) i + 6], { 0.5, 2.0, 0.01 }, "PositiveReal");
    }

    // Without placement, a stage element has no child.
    locator.placement.set (nullptr, false);
    // The result is a lone node with no children, not null, so a stage element can be calibratable
    // and still offer nothing to calibrate.
    vimortest::Held bare (CalibrationVariable::createCalibrationVariableTree (&locator));
    EXPECT_EQ (classNameOf (bare.object), "StageElementCalibrationVariable");
    EXPECT_EQ (composite (bare.as<CalibrationVariable>()).getNumChildVariables(), 0);
}

TEST_F (CalibrationSuite, OnTheirOwnValuesGetLeavesWithoutRangeAndAZeroSpreadThatIsInvalid)
{
    struct Row
    {
        const char* objectClass;
        juce::StringArray leafTargets;
        const char* stdDevClass;
    };
    // Ranges and spreads come from the object that contains a value, as the projector and
    // placement trees show; these objects stand alone. The quadrilateral has four corners with x
    // and y each, hence eight leaves. PositiveMeters is already a positive class and serves as its
    // own spread's class.
    const Row rows[] = { { "Interval(Angle)", { "begin", "end" }, "PositiveAngle" },
                         { "Vector2d", { "x", "y" }, "PositiveReal" },
                         { "EulerAngles", { "x", "y", "z" }, "PositiveAngle" },
                         { "Size3d(Real)", { "x", "y", "z" }, "PositiveReal" },
                         { "Quadrilateral", { "x", "y", "x", "y", "x", "y", "x", "y" }, "HorizontalCanvasValue" },
                         { "PositiveMeters", { "" }, "PositiveMeters" },
                         { "Angle", { "" }, "PositiveAngle" } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.objectClass);
        vimortest::Held object (qel::findClassByName (row.objectClass)->createObject (nullptr));
        vimortest::Held tree (CalibrationVariable::createCalibrationVariableTree (object.object));
        ASSERT_NE (tree.object, nullptr);
        const auto leaves = leavesOf (*tree.as<CalibrationVariable>());
        ASSERT_EQ ((int) leaves.size(), row.leafTargets.size());
        juce::StringArray names;
        // A leaf that targets the object itself is given an empty name, because that object is not
        // a member of anything whose signature could name it.
        for (auto* leaf : leaves)
            names.add (leaf->getTarget() == object.object ? juce::String() : leaf->getTarget()->getVariableSignatureInParent()->getName());
        EXPECT_EQ (names, row.leafTargets);
        // Looks at the first leaf only. Leaves of one object can have different spread classes, as
        // the horizontal and vertical lens shift do.
        EXPECT_EQ (leaves[0]->stdDev->getClassName(), row.stdDevClass);
        for (auto* leaf : leaves)
        {
            EXPECT_EQ (leaf->stdDev->getValue(), 0.0);
            // A new status for each leaf, so that a warning can come only from the leaf being
            // checked.
            qel::SuccessStatus status;
            // The check returns false although it reports only a warning: the leaf is left out of
            // the calibration rather than being an error.
            EXPECT_FALSE (leaf->checkValidity (status));
            EXPECT_TRUE (status.isWarning());
            EXPECT_EQ (status.getMessage(), "Std dev is null, variable will not be taken into account");
        }
    }
}

TEST_F (CalibrationSuite, LeafValidityDependsOnlyOnAZeroSpread)
{
    vimortest::Held value (qel::findClassByName ("Meters")->createObject (nullptr));
    vimortest::Held leaf (CalibrationVariable::createCalibrationVariableTree (value.object));
    auto& real = *leaf.as<RealCalibrationVariable>();
    // NaN is unequal to 0, so by this rule a NaN spread counts as valid.
    for (double spread : { 0.0, 1.0, std::nan ("") })
    {
        SCOPED_TRACE (spread);
        real.stdDev->setValue (spread, true);
        qel::SuccessStatus status;
        EXPECT_EQ (real.checkValidity (status), spread != 0.0);
    }
    real.stdDev.set (nullptr, true);
    qel::SuccessStatus status;
    EXPECT_TRUE (real.checkValidity (status)) << "no spread object is no zero spread";

    // The target and the potential gain are never the user's to edit; outside a calibrator the
    // bounds are.
    real.initializeRanges();
    EXPECT_FALSE (real.target.isEditableIgnoringDependencies());
    EXPECT_FALSE (real.potentialGain.isEditableIgnoringDependencies());
    // The spread was set to null further up. It can be dereferenced here because initializeRanges
    // has created the value objects again.
    for (qel::Object* editable : { (qel::Object*) real.min.get(), (qel::Object*) real.max.get(), (qel::Object*) real.stdDev.get(), (qel::Object*) &real.useBounds })
        EXPECT_TRUE (editable->isEditableIgnoringDependencies()) << editable->getFriendlyName();
}

TEST_F (CalibrationSuite, RefreshKeepsChildrenAndTheirEditedRangesWhileBuildReplacesThem)
{
    vimortest::Held held (calibrationTestSupport::makePlacedProjector());
    auto& projector = *held.as<vimor::VideoProjector>();
    vimortest::Held tree (CalibrationVariable::createCalibrationVariableTree (&projector));
    auto& root = composite (tree.as<CalibrationVariable>());
    auto* optics = root.getChildVariable (0);
    auto* placementNode = root.getChildVariable (1);
    // Moves the throw ratio's maximum from its initial 4 to 3, a mark that shows later whether its
    // leaf was kept or made anew.
    leavesOf (root)[0]->max->setValue (3.0, true);

    // A new placement: its node is replaced, the optics' node kept with its edited range.
    projector.placement.set (make<vimor::Placement3d> ("PositionOrientationSize3dPlacement"), true);
    root.refreshChildVariables();
    ASSERT_EQ (root.getNumChildVariables(), 2);
    EXPECT_EQ (root.getChildVariable (0), optics);
    // The placement's node is tied to the old placement object, so swapping the placement replaces
    // the node even though its place in the tree is the same.
    EXPECT_NE (root.getChildVariable (1), placementNode);
    EXPECT_EQ (classNameOf (root.getChildVariable (1)), "PositionOrientationSize3dPlacementCalibrationVariable");
    EXPECT_EQ (leavesOf (root)[0]->max->getValue(), 3.0);
    // Three leaves of the optics plus nine of the sized placement.
    EXPECT_EQ (leavesOf (root).size(), 12u) << "the new placement's leaves, built but without ranges";
    // Leaf 3 is the first one of the new placement. Nodes added by a refresh need initializeRanges
    // before their bounds can be read.
    EXPECT_EQ (leavesOf (root)[3]->min.get(), nullptr);

    // Without placement the placement's node is dropped.
    projector.placement.set (nullptr, true);
    root.refreshChildVariables();
    EXPECT_EQ (childClasses (root), juce::StringArray ({ "VideoProjectorFrustumCalibrationVariable" }));
    EXPECT_EQ (root.getChildVariable (0), optics);

    root.buildChildVariables();
    // Building makes children only for what the projector has now, so without a placement just the
    // optics' node returns.
    ASSERT_EQ (root.getNumChildVariables(), 1);
    EXPECT_NE (root.getChildVariable (0), optics);
    EXPECT_EQ (leavesOf (root)[0]->max.get(), nullptr) << "a rebuilt tree has no ranges until they are initialised";

    // initializeRanges replaces the value objects: earlier edits are lost.
    root.initializeRanges();
    auto* leaf = leavesOf (root)[0];
    auto* firstMax = leaf->max.get();
    leaf->max->setValue (3.0, true);
    leaf->bestGuess->setValue (1.5, true);
    leaf->initializeRanges();
    EXPECT_NE (leaf->max.get(), firstMax);
    // The maximum is back at the initial 4 and the best guess below at 0, so the edits to 3 and
    // 1.5 are both lost.
    EXPECT_EQ (leaf->max->getValue(), 4.0);
    EXPECT_EQ (leaf->bestGuess->getValue(), 0.0);
}

TEST_F (CalibrationSuite, InactiveSubtreesAndDetachedOrForeignLeavesAreNotCollected)
{
    vimortest::Held held (calibrationTestSupport::makePlacedProjector());
    auto& projector = *held.as<vimor::VideoProjector>();
    vimortest::Held tree (CalibrationVariable::createCalibrationVariableTree (&projector));
    auto& root = composite (tree.as<CalibrationVariable>());

    // An empty root yields nothing.
    vimortest::Held emptyRoot (make<vimor::RootCalibrationVariable> ("RootCalibrationVariable"));
    EXPECT_TRUE (leavesOf (*emptyRoot.as<CalibrationVariable>()).empty());

    // An inactive composite hides its active leaves.
    root.getChildVariable (1)->activation.setValue (qel::ActivationState::inactive);
    // The placement's six leaves drop out of the nine, though each of them is still active itself.
    EXPECT_EQ (leavesOf (root).size(), 3u);
    root.getChildVariable (1)->activation.setValue (qel::ActivationState::active);

    // A leaf whose target is deleted is detached: not collected, ranges and writes do nothing.
    auto* shiftNode = &composite (composite (root.getChildVariable (0)).getChildVariable (1));
    // This is the horizontal lens shift, the first child of the shift node inside the optics'
    // node.
    auto* detached = dynamic_cast<RealCalibrationVariable*> (shiftNode->getChildVariable (0));
    ASSERT_NE (detached, nullptr);
    // Keeping the address shows later whether initializeRanges replaced the object, which
    // comparing values could not.
    auto* kept = detached->min.get();
    detached->clearTarget (true);
    EXPECT_FALSE (detached->isAttached());
    // The detached leaf stays in the tree and is merely passed over when leaves are collected.
    EXPECT_EQ (leavesOf (root).size(), 8u);
    detached->initializeRanges();
    EXPECT_EQ (detached->min.get(), kept);
    detached->applyValue (0.5, false);

    {
        // The block ends the value's life while the leaf still targets it.
        vimortest::Held value (qel::findClassByName ("Real")->createObject (nullptr));
        detached->setTarget (value.object, true);
        // Setting a real value as target is enough to make the leaf count again, even one from
        // outside the projector.
        EXPECT_EQ (leavesOf (root).size(), 9u);
    }
    // Deleting the value cleared the leaf's reference, so no dangling pointer is left behind.
    EXPECT_EQ (detached->getTarget(), nullptr) << "the target is gone";
    EXPECT_EQ (leavesOf (root).size(), 8u);

    // A stored target that is not a real: not collected, never written.
    vimortest::Held colour (qel::findClassByName ("Color")->createObject (nullptr));
    detached->setTarget (colour.object, true);
    EXPECT_EQ (leavesOf (root).size(), 8u);
    detached->initializeRanges();
    detached->applyValue (0.5, false);
    // Still the same minimum object, so initializeRanges did nothing for a target of the wrong
    // class.
    EXPECT_EQ (detached->min.get(), kept);

    // A typed node aimed at an object of another class builds nothing from it.
    vimortest::Held vector (make<graphics::Vector2d> ("Vector2d"));
    vimortest::Held foreign (make<vimor::VideoProjectorCalibrationVariable> ("VideoProjectorCalibrationVariable"));
    auto& typed = *foreign.as<vimor::VideoProjectorCalibrationVariable>();
    typed.setTarget (vector.object, true);
    // Any object can be stored as a target; the typed access returns null when its class does not
    // fit. Code that uses the typed target has to expect null even when a target is set.
    EXPECT_EQ (typed.getTypedTarget(), nullptr);
    typed.buildChildVariables();
    EXPECT_EQ (typed.getNumChildVariables(), 0);
}

TEST_F (CalibrationSuite, ApplyValueLeavesTargetsAloneOutsideTheirOwnBounds)
{
    vimortest::Held held (calibrationTestSupport::makePlacedProjector());
    auto& projector = *held.as<vimor::VideoProjector>();
    vimortest::Held tree (CalibrationVariable::createCalibrationVariableTree (&projector));
    auto* throwRatio = leavesOf (*tree.as<CalibrationVariable>())[0];
    // The starting value for the rows below. It differs from 0, so a refused write can be told
    // from a clamped one.
    projector.optics.throwRatio.setValue (2.0, false);
    struct Row
    {
        double value;
        double expected;
    };
    // A throw ratio is a positive length: nothing below 0 is written, and nothing is clamped.
    for (auto row : { Row { -1.0, 2.0 }, Row { 1.25, 1.25 }, Row { 0.0, 0.0 }, Row { -0.001, 0.0 }, Row { 3.5, 3.5 } })
    {
        SCOPED_TRACE (row.value);
        throwRatio->applyValue (row.value, true);
        EXPECT_EQ (projector.optics.throwRatio.getValue(), row.expected);
    }
}

TEST_F (CalibrationSuite, ApplyValueWritesAnyValueIntoAnUnboundedTarget)
{
    vimortest::Held held (calibrationTestSupport::makePlacedProjector());
    auto& projector = *held.as<vimor::VideoProjector>();
    vimortest::Held tree (CalibrationVariable::createCalibrationVariableTree (&projector));
    const auto leaves = leavesOf (*tree.as<CalibrationVariable>());
    // A lens shift's minimum and maximum (0 and 1) only frame its editor: a shift down or left is negative.
    for (double value : { -0.12, 1.4, 0.3 })
    {
        SCOPED_TRACE (value);
        // One axis is written as volatile and the other as a plain edit, so both ways of writing
        // are covered.
        leaves[1]->applyValue (value, true);
        leaves[2]->applyValue (-value, false);
        // The vector is read in single precision, so the expected values are cast to float to
        // compare equal.
        EXPECT_EQ (projector.optics.shift.getVector(), glm::vec2 ((float) value, (float) -value));
    }
}

/** A projector and its tree held in a data space whose edits are posted to a recorder. */
class CalibrationEdits : public elementTestSupport::ServiceFixture
{
protected:
    // Hides the base's static set-up, which is therefore called first by name.
    static void SetUpTestSuite()
    {
        ServiceFixture::SetUpTestSuite();
        calibrationTestSupport::ensureCalibrationClasses();
    }
    void SetUp() override
    {
        // The service has to be set up before the mirror and the holder can be attached to it.
        ServiceFixture::SetUp();
        service.dataSpace.setMirrorSource (&mirror);
        // The holder joins the data space first and is filled there. The tree is built last
        // because it is made from the element set just before.
        holder = &adopt (make<calibrationTestSupport::CalibrationTestHolder> ("CalibrationTestHolder"));
        holder->element.set (calibrationTestSupport::makePlacedProjector(), true);
        holder->variables.set (make<vimor::RootCalibrationVariable> ("RootCalibrationVariable"), true);
        holder->variables->calibrationVariables.append (CalibrationVariable::createCalibrationVariableTree (holder->element.get()), true);
    }
    void TearDown() override
    {
        // The recorder is detached before the base tears down, so changes made while the service
        // is taken apart are not posted to it.
        service.dataSpace.clearMirrorSource();
        ServiceFixture::TearDown();
    }
    vimor::VideoProjector& projector() { return *dynamic_cast<vimor::VideoProjector*> (holder->element.get()); }
    // Collects the leaves anew on each call, so the index counts only active leaves with a usable
    // target. Deactivating a node shifts the indices after it.
    RealCalibrationVariable& leaf (size_t index) { return *leavesOf (*holder->variables.get())[index]; }

    calibrationTestSupport::CalibrationTestHolder* holder = nullptr;
    transactionTestSupport::BatchRecorder mirror;
};

TEST_F (CalibrationEdits, AVolatileValueIsMirroredButNotRecordedAndAPlainOneIsOneEdit)
{
    ASSERT_EQ (leavesOf (*holder->variables.get()).size(), 9u);
    const auto edits = service.numEdits();
    // Filling the holder in SetUp happened with the mirror attached, so its batches are dropped
    // before counting.
    mirror.batches.clear();
    // Leaf 3 is the position's x. The value 1.5 is exact in single precision, so the float vector
    // can be compared for equality.
    leaf (3).applyValue (1.5, true);
    EXPECT_EQ (dynamic_cast<vimor::PositionOrientation3dPlacement*> (projector().placement.get())->position.getVector().x, 1.5f);
    EXPECT_EQ (service.numEdits(), edits);
    // The write reaches the mirror as a single batch while the edit count stays where it was.
    EXPECT_EQ (mirror.batches.size(), 1u);

    // The same value again still tells the mirror.
    leaf (3).applyValue (1.5, true);
    EXPECT_EQ (mirror.batches.size(), 2u);
    EXPECT_EQ (service.numEdits(), edits);

    const double throwRatio = projector().optics.throwRatio.getValue();
    leaf (0).applyValue (1.25, false);
    EXPECT_EQ (projector().optics.throwRatio.getValue(), 1.25);
    // The plain write adds exactly one edit, so the single undo below is enough to bring the old
    // throw ratio back.
    EXPECT_EQ (service.numEdits(), edits + 1);
    service.history.undo();
    EXPECT_NEAR (projector().optics.throwRatio.getValue(), throwRatio, 1e-9);

    // An unchanged plain value records nothing.
    leaf (0).applyValue (projector().optics.throwRatio.getValue(), false);
    // The count stands at that one edit: the undo has not lowered it and writing the same value
    // has not raised it.
    EXPECT_EQ (service.numEdits(), edits + 1);
}

TEST_F (CalibrationEdits, ATreeSavedAndLoadedInADataSpaceKeepsTargetsRangesAndBestGuesses)
{
    // The three edited values differ from the initial ones (10 for the maximum, pi / 30 for the
    // spread), so after loading they can be told from freshly made ranges.
    leaf (3).max->setValue (7.0, true);
    leaf (4).bestGuess->setValue (0.25, true);
    leaf (8).stdDev->setValue (0.5, true);
    // Done after the edits, because leaf() collects only active leaves and finds none once the
    // whole tree is inactive.
    holder->variables->getChildVariable (0)->activation.setValue (qel::ActivationState::inactive);
    // The text is taken before the data space is cleared. From then on holder must not be used
    // until it is set to the loaded object.
    const auto text = qel::toText (*qel::saveObjectToState (*holder, false));
    service.dataSpace.clear();

    auto* opened = make<calibrationTestSupport::CalibrationTestHolder> ("CalibrationTestHolder");
    // Collects what parsing and importing report. It is compared with an empty text below, so even
    // a message that does not stop the import fails the test.
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    auto state = qel::State::parse (context, text, "test");
    qel::ObjectImporter importer (context, state);
    importer.importObject (*opened);
    // With holder set to the loaded object, projector() and the checks below look at the loaded
    // copy.
    holder = &adopt (opened);
    EXPECT_EQ (reports, "");

    auto& root = *holder->variables.get();
    ASSERT_EQ (root.getNumChildVariables(), 1);
    auto& tree = composite (root.getChildVariable (0));
    // Element and tree are saved in one holder, so the stored target leads to the element loaded
    // with it.
    EXPECT_EQ (tree.getTarget(), holder->element.get());
    EXPECT_EQ (tree.activation.getValue(), qel::ActivationState::inactive);
    // The inactive state was loaded too and hides the leaves, so the tree is activated before they
    // are examined.
    EXPECT_TRUE (leavesOf (root).empty());
    tree.activation.setValue (qel::ActivationState::active);
    const auto leaves = leavesOf (root);
    ASSERT_EQ (leaves.size(), 9u);
    auto& placement = *dynamic_cast<vimor::PositionOrientation3dPlacement*> (projector().placement.get());
    // Addresses in the loaded projector: the throw ratio, the position's x and the orientation's z
    // stand for the first, middle and last part of the tree.
    EXPECT_EQ (leaves[0]->getTarget(), &projector().optics.throwRatio);
    EXPECT_EQ (leaves[3]->getTarget(), placement.position.getX());
    EXPECT_EQ (leaves[8]->getTarget(), &placement.orientation.z);
    EXPECT_EQ (leaves[3]->max->getValue(), 7.0);
    EXPECT_EQ (leaves[4]->bestGuess->getValue(), 0.25);
    EXPECT_EQ (leaves[8]->stdDev->getValue(), 0.5);
    // The spread comes back as an object of its own class, not just as a number.
    EXPECT_EQ (leaves[8]->stdDev->getClassName(), "PositiveAngle");
    // Bounds that were not edited are loaded as well.
    EXPECT_EQ (leaves[0]->min->getValue(), 0.0);
    EXPECT_EQ (leaves[0]->max->getValue(), 4.0);
    EXPECT_TRUE (leaves[0]->isAttached());
}

} // namespace calibrationVariableTest
