// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "StageTestSupport.h"

#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"

namespace stageElementTest
{
using stagetest::placeAt;
using stagetest::translationOf;
using Held = layer3dtest::Held<vimor::RootStageNode>;

using StageWorldMatrices = stagetest::StageTest;

// Builds root > node > (surface, bare) and follows the stored matrices through three updates:
// active, deactivated, active again.
TEST_F (StageWorldMatrices, EachElementGetsItsParentsWorldMatrixTimesItsPlacement)
{
    Held root ("RootStageNode");
    ASSERT_NE (root.get(), nullptr);
    EXPECT_EQ (root->placement.get(), nullptr) << "a root has no placement";
    auto* node = stagetest::make<vimor::StageNode> ("StageNode");
    auto* surface = stagetest::make<stagetest::TestSurface> ("TestSurface");
    auto* bare = stagetest::make<stagetest::TestSurface> ("TestSurface");
    root->elements.append (node, false);
    node->elements.append (surface, false);
    node->elements.append (bare, false);
    placeAt (*node, { 1, 0, 0 });
    placeAt (*surface, { 0, 2, 0 });
    // Takes away the default placement, so this element has no matrix of its own to multiply.
    bare->placement.set (nullptr, false);

    vimor::updateStageWorldMatrices (*root);
    EXPECT_EQ (root->worldMatrix.getMatrix(), glm::mat4 (1.0f));
    EXPECT_EQ (translationOf (node->worldMatrix.getMatrix()), glm::vec3 (1, 0, 0));
    // The translations add up along the chain: (1, 0, 0) of the node plus (0, 2, 0) of the surface
    // gives (1, 2, 0).
    EXPECT_EQ (translationOf (surface->worldMatrix.getMatrix()), glm::vec3 (1, 2, 0));
    EXPECT_EQ (bare->worldMatrix.getMatrix(), node->worldMatrix.getMatrix()) << "no placement: the parent's matrix";
    // The matrix computed on request has to agree with the one the update stored.
    EXPECT_EQ (translationOf (surface->computeWorldMatrix (nullptr)), glm::vec3 (1, 2, 0));

    // A deactivated group keeps the matrices of its whole sub-tree.
    node->activation.setValue (qel::ActivationState::inactive);
    // Moved while inactive: the update skips the node and does not enter it, so both it and the
    // still active surface keep x = 1.
    placeAt (*node, { 5, 0, 0 });
    vimor::updateStageWorldMatrices (*root);
    EXPECT_EQ (translationOf (node->worldMatrix.getMatrix()), glm::vec3 (1, 0, 0));
    EXPECT_EQ (translationOf (surface->worldMatrix.getMatrix()), glm::vec3 (1, 2, 0));

    // The move was not lost. The first update after reactivation picks it up, and the surface goes
    // from (1, 2, 0) to (5, 2, 0).
    node->activation.setValue (qel::ActivationState::active);
    vimor::updateStageWorldMatrices (*root);
    EXPECT_EQ (translationOf (surface->worldMatrix.getMatrix()), glm::vec3 (5, 2, 0));
}

// A screen is a display and a parent at once, so the update has to descend into its elements as it
// does for a group: (0, 0, 3) plus (1, 0, 0) gives (1, 0, 3).
TEST_F (StageWorldMatrices, AnLedScreenPlacesTheElementsItLists)
{
    Held root ("RootStageNode");
    auto* screen = stagetest::make<stagetest::TestLedScreen> ("TestLedScreen");
    auto* child = stagetest::make<stagetest::TestSurface> ("TestSurface");
    root->elements.append (screen, false);
    screen->elements.append (child, false);
    placeAt (*screen, { 0, 0, 3 });
    placeAt (*child, { 1, 0, 0 });
    vimor::updateStageWorldMatrices (*root);
    EXPECT_EQ (translationOf (child->worldMatrix.getMatrix()), glm::vec3 (1, 0, 3));
}

TEST_F (StageWorldMatrices, TheRootBringsTheMatricesUpToDateBeforeItsUpdateAndChangesTheContentVersion)
{
    Held root ("RootStageNode");
    auto* node = stagetest::make<vimor::StageNode> ("StageNode");
    root->elements.append (node, false);
    placeAt (*node, { 0, 4, 0 });
    // Read after placing the node and before the update, so that the difference checked below
    // comes from the stored matrix and not from the placement edit.
    const auto before = node->computeContentVersion();
    vimor::updateStageWorldMatrices (*root);
    EXPECT_NE (node->computeContentVersion(), before);
    EXPECT_EQ (translationOf (node->worldMatrix.getMatrix()), glm::vec3 (0, 4, 0));
}

// The visitor appends matches to a vector the caller owns. It passes through elements of other
// kinds, but stops at a match and at inactive elements.
TEST_F (StageWorldMatrices, TheActiveElementsOfAKindAreListedWithoutTheirOwnChildren)
{
    Held root ("RootStageNode");
    auto* outer = stagetest::make<vimor::StageNode> ("StageNode");
    auto* inner = stagetest::make<vimor::StageNode> ("StageNode");
    auto* off = stagetest::make<stagetest::TestSurface> ("TestSurface");
    auto* on = stagetest::make<stagetest::TestSurface> ("TestSurface");
    root->elements.append (outer, false);
    outer->elements.append (inner, false);
    root->elements.append (off, false);
    root->elements.append (on, false);
    off->activation.setValue (qel::ActivationState::inactive);

    std::vector<stagetest::TestSurface*> surfaces;
    vimor::EnumerateActiveElementsVisitor<stagetest::TestSurface> surfaceVisitor (surfaces);
    // The root is no TestSurface, so its elements are entered; of the two surfaces only the active
    // one is listed.
    root->accept (surfaceVisitor);
    EXPECT_EQ (surfaces, std::vector<stagetest::TestSurface*> { on });

    std::vector<vimor::StageNode*> nodes;
    vimor::EnumerateActiveElementsVisitor<vimor::StageNode> nodeVisitor (nodes);
    // Starts at outer because a root is itself a StageNode and would be the sole match. The inner
    // node is active and of the right kind, but lies below a match and is left out.
    outer->accept (nodeVisitor);
    EXPECT_EQ (nodes, std::vector<vimor::StageNode*> { outer }) << "the start counts, its nodes are not entered";
}

//==============================================================================
using StageElementLoading = stagetest::StageTest;

TEST_F (StageElementLoading, LegacyVariablesLoadSilentlyAndStoreNothing)
{
    layer3dtest::Held<stagetest::TestSurface> surface ("TestSurface");
    // Three variables of older files come before a current one. The label after them shows that
    // loading goes on past the old names.
    const auto reports = stagetest::load (*surface, "{displayInVideoTargets = True, displayInVideoRasterizers = False, renderables = {}, label = \"wall\"}", 0);
    EXPECT_EQ (reports, "");
    EXPECT_EQ (surface->label.getValue(), "wall");
    // The old name must be accepted without becoming a variable of the object, or it would live on
    // in the element.
    EXPECT_EQ (surface->findVariable ("renderables"), nullptr);
}

//==============================================================================
/** A renderer that displays helpers or not, recording each helper with its model matrix. */
struct HelperRecorder : vimor::DummyGraphicsRenderer
{
    bool areHelpersDisplayed() override { return displayed; }
    // Multiplies with the top of the stack, so back() holds the accumulated matrix at the moment a
    // helper is recorded.
    void pushModelMatrix (const glm::mat4& m) override { models.push_back (models.back() * m); }
    void popModelMatrix() override { models.pop_back(); }
    void helper (qel::Object* object) override { recorded.push_back ({ object, models.back() }); }

    bool displayed = true;
    // Starts with identity because back() is read before anything is pushed; a balanced run
    // therefore ends with size 1, not 0.
    std::vector<glm::mat4> models { glm::mat4 (1.0f) };
    std::vector<std::pair<qel::Object*, glm::mat4>> recorded;
};

using StageHelpers = stagetest::StageTest;

TEST_F (StageHelpers, AnElementRecordsItselfUnderItsParentsWorldMatrixOnlyWhileHelpersShow)
{
    Held root ("RootStageNode");
    auto* node = stagetest::make<vimor::StageNode> ("StageNode");
    auto* surface = stagetest::make<stagetest::TestSurface> ("TestSurface");
    root->elements.append (node, false);
    node->elements.append (surface, false);
    placeAt (*node, { 2, 0, 0 });
    // Helpers are drawn under stored world matrices, so these have to be brought up to date first.
    vimor::updateStageWorldMatrices (*root);

    vimortest::Held held (new HelperRecorder());
    auto& renderer = *held.as<HelperRecorder>();
    vimor::StageRenderingParameters parameters;
    root->renderStageHelpers (renderer, parameters);
    const auto& helpers = renderer.recorded;
    ASSERT_EQ (helpers.size(), 2u) << "the node and the surface; the root has no parent";
    EXPECT_EQ (helpers[0].first, node);
    EXPECT_EQ (helpers[1].first, surface);
    // The parent's matrix, (2, 0, 0), is in force when the surface records itself; its own
    // placement is not part of it.
    EXPECT_EQ (translationOf (helpers[1].second), glm::vec3 (2, 0, 0));
    // Only the identity is left: each push was popped.
    EXPECT_EQ (renderer.models.size(), 1u);

    renderer.recorded.clear();
    // Same tree and same renderer, so the empty record is due to the flag alone.
    renderer.displayed = false;
    root->renderStageHelpers (renderer, parameters);
    EXPECT_TRUE (renderer.recorded.empty());
}

} // namespace stageElementTest
