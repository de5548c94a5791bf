// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Shape lists, the structural shapes on the CPU, modifier chains and generator merges, with
// discs of the test generator.
#include "ShapeTestSupport.h"

namespace shapeListTest
{
using shapetest::TestDiscGenerator;
using shapetest::TestDiscShape;

/** Records the shapes an enumeration hands out, with their placements. */
struct Recorder : vimor::ShapeList::Callback
{
    bool processShape (vimor::Shape& shape) override
    {
        shapes.push_back (&shape);
        // The matrix is copied at the time of the call, because a shape holds only its latest
        // placement and is placed again by the next enumeration.
        placements.push_back (shape.placement.getMatrix());
        return true;
    }
    // Plain pointers, valid only as long as the generator or list that supplied the shapes.
    std::vector<vimor::Shape*> shapes;
    std::vector<glm::mat4> placements;
};

glm::mat4 translate (float x, float y)
{
    return glm::translate (glm::mat4 (1.0f), glm::vec3 (x, y, 0.0f));
}

glm::mat4 scale (float x, float y)
{
    return glm::scale (glm::mat4 (1.0f), glm::vec3 (x, y, 1.0f));
}

void expectNear (const glm::mat4& actual, const glm::mat4& expected)
{
    // The tolerance grows with the expected entry: about 0.1 for 1000 but 0.0001 for 0. glm
    // indexes the column first.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR (actual[c][r], expected[c][r], 1e-4f * (1.0f + std::abs (expected[c][r]))) << "column " << c << " row " << r;
}

struct ShapeListTest : ::testing::Test
{
    static void SetUpTestSuite() { shapetest::ensureShapeTestLibrary(); }
    std::vector<vimortest::Held> held;
    // Width and height differ, so a mix-up of the two axes changes the results.
    const glm::vec2 resolution { 1000.0f, 500.0f };
};

TEST_F (ShapeListTest, ListPlacementsMultiplyFromThePixelScaleDownToTheList)
{
    // Declared before the list that points to it, so the disc outlives the list.
    TestDiscShape disc;
    vimor::SingleShapeList single;
    single.shape.set (&disc, false);
    single.placement.setMatrix (translate (0.5f, 0.0f));
    Recorder recorder;
    EXPECT_TRUE (single.enumerate (resolution, recorder));
    ASSERT_EQ (recorder.shapes.size(), 1u);
    // The pixel scale stands on the left, so the shift of 0.5 is scaled along with the rest and
    // becomes 500 pixels. In the other order it would move the shape by half a pixel.
    EXPECT_EQ (recorder.placements[0], scale (1000.0f, 500.0f) * translate (0.5f, 0.0f));
    // The unit square then covers pixels 500 to 1500.
    EXPECT_EQ (vimor::transformBox (disc.placement.getMatrix(), vimor::BoundingBox2d (true)).min.x, 500.0f);
    EXPECT_EQ (vimor::transformBox (disc.placement.getMatrix(), vimor::BoundingBox2d (true)).max.x, 1500.0f);

    vimor::GroupShapeList group;
    vimor::SingleShapeList empty;
    group.placement.setMatrix (scale (0.5f, 0.5f));
    // The empty list comes first, to show that it adds nothing to the count and does not stop the
    // enumeration.
    group.subLists.set ({ &empty, &single }, false);
    EXPECT_EQ (group.getNumShapes(), 1u);
    const glm::mat4 parent = translate (0.25f, 0.25f);
    Recorder grouped;
    EXPECT_TRUE (group.enumerateShapes (resolution, parent, grouped));
    ASSERT_EQ (grouped.shapes.size(), 1u);
    // From right to left, x becomes x + 0.5, then 0.5x + 0.25, then 0.5x + 0.5 with the parent,
    // and finally 500x + 500 pixels, so the unit square covers 500 to 1000.
    expectNear (grouped.placements[0], scale (1000.0f, 500.0f) * parent * scale (0.5f, 0.5f) * translate (0.5f, 0.0f));

    vimor::GroupShapeList none;
    EXPECT_EQ (none.computeLength (resolution), 0.0f);
    EXPECT_EQ (none.getFirstShape (resolution), nullptr);
}

TEST_F (ShapeListTest, TheFirstShapeIsTakenWithoutPlacingTheSecondListAndLengthsAddInFloat)
{
    TestDiscShape a, b, c;
    c.localRadius = 0.25f;
    vimor::SingleShapeList first, second, third;
    first.shape.set (&a, false);
    second.shape.set (&b, false);
    third.shape.set (&c, false);
    vimor::GroupShapeList group;
    group.subLists.set ({ &first, &second }, false);
    EXPECT_EQ (group.getFirstShape (resolution), &a);
    // The counter stands at 0 because the group stops at the first list that yields a shape.
    EXPECT_EQ (b.placements, 0);

    group.subLists.set ({ &first, &second, &third }, false);
    const float sum = group.computeLength (resolution);
    // Each length is turned into float before it is added, in list order. Adding in double and
    // converting at the end could differ in the last bits, and this comparison is exact.
    EXPECT_EQ (sum, (float) a.edgeLength.getValue() + (float) b.edgeLength.getValue() + (float) c.edgeLength.getValue());
    // Local radii are measured along the width: 0.25 · 1000 = 250 pixels for the third disc and
    // 500 for the others, about 7853.98 in all.
    EXPECT_NEAR (sum, (float) (shapetest::twoPi * (500.0 + 500.0 + 250.0)), 1e-2);

    // Collecting a list that holds the same shape twice adds it once.
    vimor::GroupShapeList twice;
    twice.subLists.set ({ &first, &first }, false);
    qel::Selection<vimor::Shape> selection;
    EXPECT_TRUE (twice.getShapes (resolution, &selection));
    EXPECT_EQ (selection.getObjects(), std::vector<qel::Object*> ({ &a }));
}

TEST_F (ShapeListTest, UnionAndMergedShapesWalkTheirMembersForLengthsAndEdgePoints)
{
    TestDiscShape a, b;
    // Placed directly in pixels, the discs cover x from 50 to 150 and from 100 to 200, so they
    // overlap.
    a.placeShape (TestDiscShape::placementFor ({ 100, 100 }, 50), resolution);
    b.placeShape (TestDiscShape::placementFor ({ 150, 100 }, 50), resolution);
    vimor::SingleShapeList la, lb;
    la.shape.set (&a, false);
    // An enumeration multiplies the pixel scale in from the left. Dividing by the resolution here
    // cancels it, so the list puts the disc back exactly where it was placed.
    la.placement.setMatrix (scale (1.0f / resolution.x, 1.0f / resolution.y) * a.placement.getMatrix());
    lb.shape.set (&b, false);
    lb.placement.setMatrix (scale (1.0f / resolution.x, 1.0f / resolution.y) * b.placement.getMatrix());
    vimor::GroupShapeList both;
    both.subLists.set ({ &la, &lb }, false);

    vimor::UnionShape unite;
    // A list with a single shape returns that shape unwrapped.
    EXPECT_EQ (unite.getShapeOfList (la, resolution), &a);
    // This call also gives the union its members, so the checks of its length, closedness and box
    // below depend on it.
    EXPECT_EQ (unite.getShapeOfList (both, resolution), &unite);
    const float length = (float) a.edgeLength.getValue();
    // The overlap is not taken off: the length is the sum of both full circles, 2 · 2π · 50 ≈
    // 628.3 pixels.
    EXPECT_FLOAT_EQ ((float) unite.edgeLength.getValue(), 2.0f * length);
    EXPECT_TRUE (unite.isClosed());
    // The box covers both discs in the union's frame, whatever it is placed at.
    const auto box = vimor::transformBox (unite.placement.getMatrix(), unite.getBoundingBox());
    EXPECT_NEAR (box.min.x, 50.0f, 1e-3f);
    EXPECT_NEAR (box.max.x, 200.0f, 1e-3f);

    vimor::MergedShape merged;
    merged.setShapes (a, b, resolution);
    merged.options.set (vimor::SdfMerger::add, 1.0, nullptr, 0.0);
    merged.placeShape (scale (resolution.x, resolution.y), resolution);
    EXPECT_FLOAT_EQ ((float) merged.edgeLength.getValue(), 2.0f * length);

    // At exactly the first member's length, the union goes on to the second member at 0 and the
    // merged shape stays on the first.
    glm::vec2 position, tangent, normal;
    // Remembers how often b has been placed, to show that asking for edge points does not place it
    // again.
    const int before = b.placements;
    EXPECT_FALSE (unite.getEdgePoint (length, position, tangent, normal)); // the test disc gives no point
    EXPECT_FALSE (merged.getEdgePoint (length, position, tangent, normal));
    EXPECT_EQ (b.placements, before);

    vimor::EmptyShape empty;
    EXPECT_FALSE (empty.isClosed());
    EXPECT_TRUE (empty.getBoundingBox().isEmpty());
    EXPECT_FALSE (empty.getEdgePoint (3.0f, position, tangent, normal));
    empty.placeShape (scale (2.0f, 2.0f), resolution);
    // Placing does not give an empty shape a length, whatever the matrix.
    EXPECT_EQ (empty.edgeLength.getValue(), 0.0);
}

TEST_F (ShapeListTest, AMergedShapeGrowsItsBoxByHalfTheJoinerRadiusAndAPlacedShapePlacesThroughItsTransform)
{
    TestDiscShape a, b;
    vimor::MergedShape merged;
    merged.setShapes (a, b, resolution);
    vimor::ShapeJoinerOptions joiner;
    joiner.enabled.setValue (true);
    // The radius is in pixels.
    merged.options.set (vimor::SdfMerger::add, 1.0, &joiner, 20.0);
    merged.placeShape (scale (resolution.x, resolution.y), resolution);
    // Half the radius is 10 pixels, and the margin is in the shape's own frame, where the target
    // measures 1: 10 / 1000 = 0.01 across and 10 / 500 = 0.02 down.
    EXPECT_NEAR (merged.getMargin().x, 0.01f, 1e-7f);
    EXPECT_NEAR (merged.getMargin().y, 0.02f, 1e-7f);

    vimor::PlacedShape placed;
    placed.shape.set (&a, false);
    placed.transform.setMatrix (scale (2.0f, 2.0f));
    const auto m = translate (10.0f, 20.0f);
    placed.placeShape (m, resolution);
    // The inner shape gets the outer matrix times the transform, so x lands at 10 + 2x.
    EXPECT_EQ (a.placement.getMatrix(), m * scale (2.0f, 2.0f));
    // The wrapper keeps the matrix it was given, without the transform. The transform shows up in
    // its bounding box instead, whose maximum goes from 1 to 2.
    EXPECT_EQ (placed.placement.getMatrix(), m);
    EXPECT_EQ (placed.edgeLength.getValue(), a.edgeLength.getValue());
    EXPECT_EQ (placed.getBoundingBox().max, glm::vec2 (2.0f));
}

TEST_F (ShapeListTest, AParallelModifierDropsShapesButReportsTheSourceCount)
{
    auto* generator = shapetest::makeDiscGenerator (held, { 100, 100 }, 50, resolution);
    auto* dropper = new shapetest::TestDropModifier();
    dropper->dropped = { 100 };
    generator->modifiers.append (dropper, true);
    dropper->activation.setValue (qel::ActivationState::active);
    auto& list = generator->generateShapes (resolution, false);
    // The count is taken before the modifier has run, so it can exceed the number of shapes an
    // enumeration hands out, here 1 against 0. Code that needs the real number has to enumerate.
    EXPECT_EQ (list.getNumShapes(), 1u);
    Recorder recorder;
    EXPECT_TRUE (list.enumerate (resolution, recorder));
    EXPECT_TRUE (recorder.shapes.empty());

    // Inactive modifiers are skipped: the generator's own list comes back.
    dropper->activation.setValue (qel::ActivationState::inactive);
    auto& plain = generator->generateShapes (resolution, false);
    // Getting the plain list type shows that no wrapper is put around the shapes when no modifier
    // is active.
    EXPECT_EQ (dynamic_cast<vimor::SingleShapeList*> (&plain) != nullptr, true);
    EXPECT_FLOAT_EQ ((float) generator->edgeLength.getValue(), (float) (shapetest::twoPi * 50.0));
}

/** A group of two disc generators, the second merged with merger at mergeOpacity. */
struct Group
{
    // The fixture's held list keeps the group, and the group keeps both children, so these
    // pointers last until the test ends.
    vimor::GroupShapeGenerator* group = nullptr;
    TestDiscGenerator* first = nullptr;
    TestDiscGenerator* second = nullptr;
};

struct GeneratorMergeTest : ShapeListTest
{
    Group makeGroup (vimor::SdfMerger::Value merger, double opacity)
    {
        Group g;
        g.group = shapetest::make<vimor::GroupShapeGenerator> (held, "GroupShapeGenerator");
        g.group->placement.set (nullptr, true);
        // Rasterizing is switched off here and in the children, so that the tests meet the discs
        // and merged shapes themselves.
        g.group->rasterizeShapes.setValue (false);
        // Walks over the addresses of both fields, so that each new child is written into the
        // group it belongs to.
        for (auto** child : { &g.first, &g.second })
        {
            auto* made = static_cast<TestDiscGenerator*> (qel::findClassByName ("TestDiscGenerator")->createObject (nullptr));
            made->placement.set (nullptr, true);
            made->rasterizeMergedShape.setValue (false);
            g.group->shapes.append (made, true);
            made->activation.setValue (qel::ActivationState::active);
            *child = made;
        }
        // 0.6 of the width puts the second centre at 600 pixels, which the subtract case checks
        // after the merge.
        g.second->disc.localCenter = { 0.6f, 0.5f };
        // Only the second child is set up, since a child's merger says how it joins the ones
        // before it and the first has none.
        g.second->merger.setValue (merger);
        g.second->mergeOpacity.setValue (opacity);
        return g;
    }
};

TEST_F (GeneratorMergeTest, MergersDecideWhichShapesLeaveTheGroup)
{
    {
        auto g = makeGroup (vimor::SdfMerger::passThrough, 1.0);
        Recorder recorder;
        g.group->generateShapes (resolution, false).enumerate (resolution, recorder);
        // Nothing is merged, and the shapes come out in the order of the children.
        EXPECT_EQ (recorder.shapes, std::vector<vimor::Shape*> ({ &g.first->disc, &g.second->disc }));
    }
    {
        auto g = makeGroup (vimor::SdfMerger::replace, 1.0);
        Recorder recorder;
        g.group->generateShapes (resolution, false).enumerate (resolution, recorder);
        // At full opacity the replacing child is handed out as it is, with no merged shape around
        // it.
        EXPECT_EQ (recorder.shapes, std::vector<vimor::Shape*> ({ &g.second->disc }));
    }
    {
        auto g = makeGroup (vimor::SdfMerger::subtract, 1.0);
        Recorder recorder;
        g.group->generateShapes (resolution, false).enumerate (resolution, recorder);
        ASSERT_EQ (recorder.shapes.size(), 1u);
        auto* merged = dynamic_cast<vimor::MergedShape*> (recorder.shapes[0]);
        ASSERT_NE (merged, nullptr);
        // Which disc is the existing one matters for a subtraction: the second is taken away from
        // the first, not the other way round.
        EXPECT_EQ (merged->existingShape.get(), &g.first->disc);
        EXPECT_EQ (merged->addedShape.get(), &g.second->disc);
        EXPECT_EQ (merged->options.merger.get(), vimor::SdfMerger::subtract);
        // makeGroup leaves the joiner alone, so the merge has hard edges.
        EXPECT_EQ (merged->options.joinerRadius.getValue(), 0.0);
        // Placed again by the enumeration, each disc is where its own list put it.
        EXPECT_NEAR (g.second->disc.center.getVector().x, 600.0f, 1e-3f);
    }
    {
        // A second child at mergeOpacity 0 is never asked for its shape.
        auto g = makeGroup (vimor::SdfMerger::add, 0.0);
        Recorder recorder;
        g.group->generateShapes (resolution, false).enumerate (resolution, recorder);
        EXPECT_EQ (recorder.shapes, std::vector<vimor::Shape*> ({ &g.first->disc }));
        // Checks that the child is left out before any work is done for it, and not merely hidden
        // in the result.
        EXPECT_EQ (g.second->shapeRequests, 0);
    }
    {
        // When the earlier children yield nothing, a child's own shapes come out whatever its merger.
        auto g = makeGroup (vimor::SdfMerger::subtract, 1.0);
        g.first->withShape = false;
        Recorder recorder;
        g.group->generateShapes (resolution, false).enumerate (resolution, recorder);
        // With nothing to subtract from, the disc is handed out unmerged; applying the merger all
        // the same would leave an empty picture.
        EXPECT_EQ (recorder.shapes, std::vector<vimor::Shape*> ({ &g.second->disc }));
    }
}

TEST_F (GeneratorMergeTest, AnEnabledJoinerGivesItsRadiusAndADisabledOneHardEdges)
{
    auto g = makeGroup (vimor::SdfMerger::add, 1.0);
    g.group->joiner.radius.setValue (20.0);
    for (bool enabled : { false, true })
    {
        g.group->joiner.enabled.setValue (enabled);
        // The shapes are generated anew in each round, so the merged shape picks up the joiner's
        // current state.
        auto* merged = dynamic_cast<vimor::MergedShape*> (g.group->generateShapes (resolution, false).getFirstShape (resolution));
        ASSERT_NE (merged, nullptr);
        // The joiner's own radius stays at 20 throughout; only the value passed to the merge drops
        // to 0 while it is disabled.
        EXPECT_EQ (merged->options.joinerRadius.getValue(), enabled ? 20.0 : 0.0);
        EXPECT_EQ (merged->options.joinerExponent.getValue(), 2.0);
    }
}

TEST_F (GeneratorMergeTest, MergePropertiesShowAndEditOnlyWhereTheyMatter)
{
    auto g = makeGroup (vimor::SdfMerger::passThrough, 1.0);
    qel::IgnoreVariableDependenciesDeclarator ignore;
    // The group is not inside another one, so it has nothing to merge with and its merger is
    // hidden.
    EXPECT_FALSE (g.group->isVariableVisible (&g.group->merger, ignore));
    EXPECT_TRUE (g.first->isVariableVisible (&g.first->merger, ignore));
    // The first child shows its merger but locks it, as no earlier child exists for it to act on.
    EXPECT_FALSE (g.first->isVariableEditable (&g.first->merger, ignore));
    EXPECT_TRUE (g.second->isVariableEditable (&g.second->merger, ignore));
    // Passing through mixes nothing, so the opacity has no effect and stays locked until a real
    // merger such as add is chosen.
    EXPECT_FALSE (g.second->isVariableEditable (&g.second->mergeOpacity, ignore));
    g.second->merger.setValue (vimor::SdfMerger::add);
    EXPECT_TRUE (g.second->isVariableEditable (&g.second->mergeOpacity, ignore));
}

TEST_F (GeneratorMergeTest, ConvertingAnAtomicGeneratorMovesItIntoAGroupWithItsSettings)
{
    // Unowned, so that the group can take it.
    auto* atomic = static_cast<TestDiscGenerator*> (qel::findClassByName ("TestDiscGenerator")->createObject (nullptr));
    atomic->placement.set (nullptr, true);
    atomic->merger.setValue (vimor::SdfMerger::subtract);
    atomic->mergeOpacity.setValue (0.25);
    atomic->modifiers.append (new shapetest::TestDropModifier(), true);
    auto* group = shapetest::make<vimor::GroupShapeGenerator> (held, "GroupShapeGenerator");
    ASSERT_TRUE (group->canConvertFrom (*atomic));
    // The conversion goes one way only: a group cannot become a single generator.
    EXPECT_FALSE (atomic->canConvertFrom (*group));
    group->convertFrom (*atomic);
    ASSERT_EQ (group->shapes.size(), 1);
    // The generator itself moves into the group; no copy is made.
    EXPECT_EQ (group->shapes.get (0), atomic);
    // Modifiers move up to the group. Left on both, they would be applied twice to the same
    // shapes.
    EXPECT_EQ (atomic->modifiers.size(), 0);
    EXPECT_EQ (group->modifiers.size(), 1);
    // The group takes the generator's place among its neighbours, so it has to merge with them as
    // the generator did.
    EXPECT_EQ (group->merger.get(), vimor::SdfMerger::subtract);
    EXPECT_EQ (group->mergeOpacity.getValue(), 0.25);
    EXPECT_EQ (atomic->getParent(), &group->shapes);
}
} // namespace shapeListTest
