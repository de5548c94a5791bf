// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Point locators: the world position under placed stage elements (the locator's own placement
// left out), activation telling dependants, the hit-test placement, and the abstract pattern locator.
#include "CalibrationTestSupport.h"

#include "Libraries/VimorSDK/Project/Stage/StageNode.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"

#include <glm/gtc/matrix_transform.hpp>

namespace locatorsTest
{
using calibrationTestSupport::CalibrationSuite;
using calibrationTestSupport::make;

TEST_F (CalibrationSuite, AWorldPositionIsThePointUnderTheStageElementsAboveIt)
{
    //   group (turned, moved) ── surface (turned, moved) ── locator (own placement ignored)
    vimortest::Held held (make<vimor::StageNode> ("StageNode"));
    auto& group = *held.as<vimor::StageNode>();
    auto* surface = make<vimor::Surface> ("Surface");
    auto* locator = make<vimor::PointLocator> ("PointLocator");
    group.elements.append (surface, false);
    surface->locators.append (locator, false);

    const glm::mat4 groupMatrix = glm::rotate (glm::translate (glm::mat4 (1.0f), glm::vec3 (1.0f, 2.0f, -3.0f)), 0.7f, glm::normalize (glm::vec3 (1.0f, 1.0f, 0.0f)));
    const glm::mat4 surfaceMatrix = glm::rotate (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 0.5f, 0.25f)), -0.4f, glm::vec3 (0.0f, 0.0f, 1.0f));
    group.placement->setMatrix (groupMatrix);
    surface->placement->setMatrix (surfaceMatrix);
    locator->placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (100.0f)));
    locator->position.setValue (0.3, -0.4, 1.5);
    vimor::updateStageWorldMatrices (group);

    const glm::vec4 expected = group.getPlacementMatrix() * surface->getPlacementMatrix() * glm::vec4 (0.3f, -0.4f, 1.5f, 1.0f);
    const auto world = locator->getWorldPosition();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR (world[i], expected[i] / expected.w, 1e-6) << i;

    // Alone, the point is its own world position.
    vimortest::Held alone (make<vimor::PointLocator> ("PointLocator"));
    auto& single = *alone.as<vimor::PointLocator>();
    single.position.setValue (0.3, -0.4, 1.5);
    single.placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (100.0f)));
    EXPECT_EQ (single.getWorldPosition(), glm::vec3 (0.3f, -0.4f, 1.5f));

    // Hit-tested at the point under its placement, ten times the helper's size.
    glm::mat4 matrix (1.0f);
    (void) single.getHitTestGeometry (matrix);
    const auto expectedHit = glm::scale (glm::translate (glm::translate (glm::mat4 (1.0f), glm::vec3 (100.0f)), glm::vec3 (0.3f, -0.4f, 1.5f)), glm::vec3 (10.0f));
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR (matrix[c][r], expectedHit[c][r], 1e-5) << c << r;
}

TEST_F (CalibrationSuite, ActivatingALocatorNotifiesItsPositionEvenUnchanged)
{
    vimortest::Held held (make<vimor::PointLocator> ("PointLocator"));
    auto& locator = *held.as<vimor::PointLocator>();
    const auto before = locator.position.getNumChanges();
    EXPECT_TRUE (locator.activate());
    EXPECT_GT (locator.position.getNumChanges(), before);
    EXPECT_TRUE (locator.recordsChangesAsWhole());
}
} // namespace locatorsTest
