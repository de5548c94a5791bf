// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Placement snapshots: capture along the ancestors, comparison, undoable restore, dead entries.
#include "../../Element/ElementTestSupport.h"
#include "StageTestSupport.h"

#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/VimorSDK/Project/Stage/PlacementsState.h"

#include <glm/gtc/matrix_transform.hpp>

namespace placementsStateTest
{
/** A placement whose pose is its "state": a translation. */
class StatePlacement : public vimor::Placement3d
{
    QEL_OBJECT (StatePlacement, vimor::Placement3d)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&StatePlacement::state, "Position3d", "state"); }
    StatePlacement() { state.setParent (this); }
    // Column 3 of a glm matrix is the translation, so rotation and scale in the given matrix are
    // dropped. A matrix read back after this call is a pure translation.
    void setMatrix (const glm::mat4& matrix) override { state.setValue (glm::vec3 (matrix[3]), true); }
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object*) override
    {
        out = glm::translate (glm::mat4 (1.0f), state.getVector());
        return out;
    }

    vimor::Position3d state;
};

/** A stage and a snapshot of it, side by side in one document. */
class PlacedWorld : public vimor::Element
{
    QEL_OBJECT (PlacedWorld, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&PlacedWorld::stage, "RootStageNode", "stage");
        c.variable (&PlacedWorld::snapshot, "PlacementsState", "snapshot");
    }
    PlacedWorld()
    {
        // Stage and snapshot share this parent, which puts both into the same document once the
        // world is adopted.
        stage.setParent (this);
        snapshot.setParent (this);
    }

    vimor::RootStageNode stage;
    vimor::PlacementsState snapshot;
};

class PlacementsStateTestLibrary : public qel::Library
{
public:
    PlacementsStateTestLibrary()
    {
        qel::declareClass<StatePlacement> (*this, "StatePlacement", "Placement3d");
        qel::declareClass<PlacedWorld> (*this, "PlacedWorld", "Element");
    }
    ~PlacementsStateTestLibrary() override
    {
        // Iterates over a copy, since removing a class alters the library's own list. Reverse
        // order undoes the declarations from last to first.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "PlacementsStateTests"; }
};

/** A document holding a stage whose root contains a group holding two surfaces, each placed by
    its state, beside a snapshot. */
class PlacementsStateTest : public elementTestSupport::ServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The services and stage classes must exist before this library is added, because its two
        // classes name `Placement3d` and `Element` as bases. The lookup keeps it from being added
        // twice.
        ServiceFixture::SetUpTestSuite();
        stagetest::ensureStageLibrary();
        if (qel::getTopLevelLibrary().findChildLibrary ("PlacementsStateTests") == nullptr)
        {
            auto* tests = new PlacementsStateTestLibrary();
            qel::getTopLevelLibrary().addChildLibrary (tests);
            tests->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("PlacementsStateTests");
        stagetest::unloadStageLibrary();
    }

    void SetUp() override
    {
        ServiceFixture::SetUp();
        // The resulting x positions are 1 for the group and 2 and 3 for the surfaces. The tests
        // below compare against these numbers, so changing them here breaks the expectations
        // there.
        world = &adopt (new PlacedWorld());
        group = new vimor::StageNode();
        group->placement.set (placedAt (glm::vec3 (1.0f, 0.0f, 0.0f)), true);
        world->stage.elements.append (group, true);
        for (float x : { 2.0f, 3.0f })
        {
            auto* surface = new stagetest::TestSurface();
            surface->placement.set (placedAt (glm::vec3 (x, 0.0f, 0.0f)), true);
            group->elements.append (surface, true);
        }
    }

    static StatePlacement* placedAt (const glm::vec3& position)
    {
        auto* placement = new StatePlacement();
        placement->state.setValue (position, false);
        return placement;
    }

    // Looks up by current position: once the first surface is removed, index 0 gives the one
    // placed at x = 3.
    vimor::StageElement* surface (int index) { return group->elements.get (index); }
    // This and `moveTo` cast without a check, so the element must have a placement and it must be
    // a `StatePlacement`. Neither may be used on an element whose placement has been cleared.
    static glm::vec3 positionOf (vimor::StageElement& element) { return static_cast<StatePlacement*> (element.placement.get())->state.getVector(); }
    static void moveTo (vimor::StageElement& element, const glm::vec3& position) { static_cast<StatePlacement*> (element.placement.get())->state.setValue (position, true); }

    PlacedWorld* world = nullptr;
    vimor::StageNode* group = nullptr;
};

TEST_F (PlacementsStateTest, CaptureRecordsTheElementAndItsPlacedAncestorsOnceWithTheFirstSnapshot)
{
    auto& snapshot = world->snapshot;
    snapshot.capture (surface (0));
    // The surface and the group; the root (no placement) and the world above are passed over.
    ASSERT_EQ (snapshot.size(), 2);
    ASSERT_NE (snapshot.find (surface (0)), nullptr);
    ASSERT_NE (snapshot.find (group), nullptr);
    EXPECT_EQ (snapshot.find (&world->stage), nullptr);

    // Recorded values are copies, and a second capture keeps the first snapshot.
    moveTo (*group, glm::vec3 (5.0f, 0.0f, 0.0f));
    // Counting entries: the first capture made 2, this one adds none, and the next adds only the
    // second surface, giving 3. The group's entry keeps x = 1 although the group now stands at 5,
    // and that difference is why the snapshot no longer matches.
    snapshot.capture (surface (0));
    snapshot.capture (surface (1)); // stops at the group, already recorded
    EXPECT_EQ (snapshot.size(), 3);
    EXPECT_EQ (static_cast<vimor::Position3d*> (snapshot.find (group))->getVector(), glm::vec3 (1.0f, 0.0f, 0.0f));
    EXPECT_FALSE (snapshot.matchesCurrentPlacements());
}

TEST_F (PlacementsStateTest, RestoreMatchesAgainAndOneUndoBringsTheEditBack)
{
    transactionTestSupport::BatchRecorder mirror;
    // The recorder is a local of this test, so it is detached again at the end, before it goes out
    // of scope.
    service.dataSpace.setMirrorSource (&mirror);
    auto& snapshot = world->snapshot;
    EXPECT_TRUE (snapshot.matchesCurrentPlacements()); // nothing recorded
    snapshot.capture (surface (0));
    snapshot.capture (surface (1));
    EXPECT_TRUE (snapshot.matchesCurrentPlacements());

    moveTo (*surface (0), glm::vec3 (7.0f, 1.0f, 0.0f));
    moveTo (*group, glm::vec3 (0.0f, 4.0f, 0.0f));
    EXPECT_FALSE (snapshot.matchesCurrentPlacements());
    // Taken after both moves, so the difference checked below belongs to the restore alone.
    const int editsBefore = service.numEdits();

    snapshot.restore();
    EXPECT_TRUE (snapshot.matchesCurrentPlacements());
    EXPECT_EQ (positionOf (*surface (0)), glm::vec3 (2.0f, 0.0f, 0.0f));
    EXPECT_EQ (positionOf (*group), glm::vec3 (1.0f, 0.0f, 0.0f));
    // Reads the pose through the matrix too, so a matrix left over from x = 7 would be noticed
    // even if the state variable were right.
    EXPECT_EQ (stagetest::translationOf (surface (0)->placement.get()->getMatrix()), glm::vec3 (2.0f, 0.0f, 0.0f));
    // Two placements are put back but the history grows by one edit. That is what lets a single
    // undo revert both.
    ASSERT_EQ (service.numEdits(), editsBefore + 1);
    auto* transactions = &service.history.transactions;
    // The newest transaction is the last in the list; its name carries the snapshot's label.
    EXPECT_EQ (static_cast<qel::NameableObject*> (transactions->getElement (transactions->size() - 1))->getName(), "Load state " + snapshot.getFriendlyName());

    // Undo returns to the positions just before the restore, (7, 1, 0) and (0, 4, 0), and not to
    // the captured ones. The snapshot keeps its recorded values, so it stops matching again.
    service.history.undo();
    EXPECT_EQ (positionOf (*surface (0)), glm::vec3 (7.0f, 1.0f, 0.0f));
    EXPECT_EQ (positionOf (*group), glm::vec3 (0.0f, 4.0f, 0.0f));
    EXPECT_FALSE (snapshot.matchesCurrentPlacements());
    service.dataSpace.clearMirrorSource();
}

TEST_F (PlacementsStateTest, ADestroyedElementLeavesBeforeTheNextSize)
{
    auto& snapshot = world->snapshot;
    snapshot.capture (surface (0));
    snapshot.capture (surface (1));
    ASSERT_EQ (snapshot.size(), 3);
    // Destroys the first surface. Of the three entries, the second surface and the group remain,
    // and as neither has moved, the snapshot matches.
    group->elements.removeAt (0, true);
    EXPECT_EQ (snapshot.size(), 2);
    EXPECT_TRUE (snapshot.matchesCurrentPlacements());
}

TEST_F (PlacementsStateTest, EntriesOfGoneElementsOrPlacementsAreMismatchesAndRestoreLeavesThemOut)
{
    auto& snapshot = world->snapshot;
    snapshot.capture (surface (0));
    snapshot.capture (surface (1));

    // An element destroyed before the clean-up ran.
    group->elements.removeAt (0, true);
    // Cancelling the clean-up keeps the dead entry in place, so the size stays 3. Nothing has been
    // moved yet, which makes that entry the sole cause of the mismatch that follows.
    snapshot.cancelPendingPurge();
    ASSERT_EQ (snapshot.size(), 3);
    EXPECT_FALSE (snapshot.matchesCurrentPlacements());

    // An element that lost its placement.
    auto* placementless = surface (0);
    // Now two of the three entries cannot be restored: one element is gone and the other has no
    // placement. Only the group's entry is left to apply.
    placementless->placement.set (nullptr, true);
    moveTo (*group, glm::vec3 (9.0f, 0.0f, 0.0f));
    // Must skip both unusable entries and still move the group from x = 9 back to 1. It does not
    // create a placement for the element that lost its own.
    snapshot.restore();
    EXPECT_EQ (positionOf (*group), glm::vec3 (1.0f, 0.0f, 0.0f));
    EXPECT_EQ (placementless->placement.get(), nullptr);
    EXPECT_FALSE (snapshot.matchesCurrentPlacements());

    // Puts the surface back at its recorded x = 3. With the group restored as well, both living
    // entries agree with the stage again.
    placementless->placement.set (placedAt (glm::vec3 (3.0f, 0.0f, 0.0f)), true);
    EXPECT_FALSE (snapshot.matchesCurrentPlacements()); // the dead entry still counts
}

} // namespace placementsStateTest
