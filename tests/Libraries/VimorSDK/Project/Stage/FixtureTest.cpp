// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "StageTestSupport.h"

namespace fixtureTest
{
using Fixtures = stagetest::StageTest;

// The type lives in an inner block, so it is gone by the closing brace while the fixture still
// refers to it. The check after the block reads that same reference and expects null, not a stale
// pointer.
TEST_F (Fixtures, DeletingAFixtureTypeEmptiesTheTypeOfItsFixturesWhichStayOnStage)
{
    layer3dtest::Held<vimor::RootStageNode> root ("RootStageNode");
    auto* fixture = stagetest::make<stagetest::TestFixture> ("TestFixture");
    root->elements.append (fixture, false);
    {
        layer3dtest::Held<stagetest::TestFixtureType> type ("TestFixtureType");
        fixture->type.set (type.get(), false);
        EXPECT_EQ (fixture->type.get(), type.get());
    }
    EXPECT_EQ (fixture->type.get(), nullptr);
    // Losing its type clears the reference alone: the root still holds its one element.
    EXPECT_EQ (root->elements.size(), 1);
    EXPECT_EQ (qel::findClassByName ("FixtureStageElement")->getString ("mainValue", {}), "type");
}

TEST_F (Fixtures, ATypeDisplaysTheAreasItLinksAndKeepsItsTriggersInOrder)
{
    layer3dtest::Held<stagetest::TestFixtureType> type ("TestFixtureType");
    layer3dtest::Held<vimor::ContentArea> linked ("ContentArea");
    layer3dtest::Held<vimor::ContentArea> other ("ContentArea");
    EXPECT_EQ (type->getLinkedContentArea(), nullptr);
    EXPECT_FALSE (type->isLinkedTo (*linked));
    type->linked.push_back (linked.get());
    type->linked.push_back (other.get());
    EXPECT_TRUE (type->isLinkedTo (*linked));
    // With two areas linked, the one returned is the first added, not the latest.
    EXPECT_EQ (type->getLinkedContentArea(), linked.get());
    // Removing the last entry drops `other`, so the answer must follow the present list.
    type->linked.pop_back();
    EXPECT_FALSE (type->isLinkedTo (*other));
    EXPECT_EQ (type->dmxLayoutChanged.getParent(), type.get());
    EXPECT_EQ (type->geometryChanged.getParent(), type.get());
}

TEST_F (Fixtures, FixturesGetWorldMatricesAndAreEnumeratedWhileFixtureTypesArePassedOver)
{
    layer3dtest::Held<vimor::RootStageNode> root ("RootStageNode");
    auto* node = stagetest::make<vimor::StageNode> ("StageNode");
    auto* fixture = stagetest::make<stagetest::TestFixture> ("TestFixture");
    root->elements.append (node, false);
    node->elements.append (fixture, false);
    stagetest::placeAt (*node, { 0, 0, 7 });
    stagetest::placeAt (*fixture, { 1, 0, 0 });
    // World matrices are filled in by this pass, so it has to run after both placements are set.
    // The fixture's (1, 0, 0) adds to its parent node's (0, 0, 7), giving (1, 0, 7).
    vimor::updateStageWorldMatrices (*root);
    EXPECT_EQ (stagetest::translationOf (fixture->worldMatrix.getMatrix()), glm::vec3 (1, 0, 7));

    std::vector<vimor::FixtureStageElement*> fixtures;
    vimor::EnumerateActiveElementsVisitor<vimor::FixtureStageElement> visitor (fixtures);
    root->accept (visitor);
    EXPECT_EQ (fixtures, std::vector<vimor::FixtureStageElement*> { fixture });

    // Counts arrivals at the general element callback. A fixture type must land there exactly
    // once, which shows that it is visited as a plain element.
    struct Slots : vimor::DefaultElementVisitor
    {
        void visitElement (vimor::Element& e) override
        {
            ++plain;
            DefaultElementVisitor::visitElement (e);
        }
        int plain = 0;
    } slots;
    layer3dtest::Held<stagetest::TestFixtureType> type ("TestFixtureType");
    type->accept (slots);
    EXPECT_EQ (slots.plain, 1);
}

} // namespace fixtureTest
