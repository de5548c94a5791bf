// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The magic panel screen without a GPU: the grid's sizes, the cone's vertices and index lists,
// the cone following the volumetric variables, their editability, and the panel count and
// source errors of a render.
#include "LedScreenTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/MagicPanelLedScreen.h"

#include <cmath>

namespace magicPanelLedScreenTest
{
using MagicPanelLedScreens = setupTestSupport::SetupSuite;

// Checks the screen's arithmetic, generated geometry and status texts on the CPU, by setting
// variables and reading back what the screen derives from them. The cone is tested by itself first
// and then through the screen that forwards its variables to it. The render and validity tests
// break one input at a time or several together, so the text that comes back also shows which
// check runs first.
TEST_F (MagicPanelLedScreens, PanelAndScreenSizesFollowPitchResolutionAndMargins)
{
    layer3dtest::Held<vimor::MagicPanelLedScreen> screen ("MagicPanelLedScreen");
    screen->numPanels.setValue (3, 1);
    EXPECT_NEAR (screen->getPanelSize().x, 0.36, 1e-12);
    // Three panels and two margins: 3 × 0.36 + 2 × 0.3 = 1.68 m.
    EXPECT_NEAR (screen->getScreenSize().x, 1.68, 1e-12);
    EXPECT_NEAR (screen->getScreenSize().y, 0.36, 1e-12);
    // Neighbouring centres are one panel and one margin apart, 0.36 + 0.3 = 0.66 m, and the grid
    // is centred on the origin.
    EXPECT_NEAR (screen->getPanelCenter (0, 0).x, -0.66, 1e-12);
    EXPECT_NEAR (screen->getPanelCenter (2, 0).x, 0.66, 1e-12);
    EXPECT_NEAR (screen->getPanelCenter (1, 0).y, 0.0, 1e-12);
    // The generic size stays at 1 × 1 whatever the grid measures; getScreenSize holds the real
    // extent.
    EXPECT_EQ (screen->getSize(), glm::vec2 (1.0f, 1.0f));
    EXPECT_EQ (screen->getLightShader (nullptr), nullptr);

    // The locator has to carry the same grid as the screen, so its panel count, panel resolution
    // and margin are compared with the values above.
    auto* locator = qel::dynamicCast<vimor::MagicPanelLedScreenPixelLocator> (screen->updatePixelLayout());
    ASSERT_NE (locator, nullptr);
    EXPECT_EQ (locator->numPanels.getVector(), glm::ivec2 (3, 1));
    EXPECT_EQ (locator->panelResolution.getVector(), glm::ivec2 (6, 6));
    EXPECT_NEAR (locator->marginSize.getVector().x, 0.3f, 1e-6f);
}

// The precision is left unset, so the test also fixes its default of 5.
TEST_F (MagicPanelLedScreens, TheConeOfPrecisionFiveHasItsVerticesAndIndexLists)
{
    vimor::ConeGeometry cone;
    cone.height.setValue (2.0);
    cone.baseRadius.setValue (0.5);
    cone.radius.setValue (0.75);
    // Vertices and indices are read only after generation with the three values set above.
    cone.ensureGenerated();
    constexpr int p = 5;
    // Two cap centres and two rings of p + 1 vertices: 2 + 2 × 6 = 14.
    ASSERT_EQ (cone.getNumVertices(), 2u * p + 4u);
    const auto* positions = cone.findPositionBuffer()->getElements();
    const auto* uvs = cone.findTexCoordBuffer()->getElements();
    EXPECT_EQ (positions[0], glm::vec3 (0.0f));
    EXPECT_EQ (positions[1], glm::vec3 (0.0f, -2.0f, 0.0f));
    EXPECT_EQ (uvs[1], glm::vec2 (1.0f));
    // Each ring repeats its first position at i = p with the angle of a full turn, so the side
    // closes without wrapping an index. Ring 1 starts at vertex 2 + 6 = 8.
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i <= p; ++i)
        {
            const float t = (float) i * 6.2831855f / (float) p, r = ring == 0 ? 0.5f : 0.75f;
            const auto& v = positions[2 + ring * (p + 1) + i];
            EXPECT_NEAR (v.x, r * std::cos (t), 1e-6f) << ring << " " << i;
            EXPECT_NEAR (v.y, ring == 0 ? 0.0f : -2.0f, 1e-6f);
            EXPECT_NEAR (v.z, r * std::sin (t), 1e-6f);
            // Both texture coordinates equal the ring number, 0 at the LED end and 1 at the far
            // end, which is what a fade along the beam can read.
            EXPECT_EQ (uvs[2 + ring * (p + 1) + i], glm::vec2 ((float) ring));
        }

    const auto& primitives = cone.getPrimitives();
    ASSERT_EQ (primitives.size(), 2);
    const auto indices = [&] (int k) {
        const auto* primitive = primitives.get (k);
        return std::vector<std::uint32_t> (primitive->getIndices(), primitive->getIndices() + primitive->getNumIndices());
    };
    constexpr auto R = vimor::restartIndex;
    // Both primitives carry the same name, so they are told apart by position and type.
    EXPECT_EQ (primitives.get (0)->getName(), "Caps");
    EXPECT_EQ (primitives.get (0)->getType(), graphics::PrimitiveType::triangleFan);
    // The restart index lets one primitive hold two fans, begun at the centre vertices 0 and 1.
    EXPECT_EQ (indices (0), (std::vector<std::uint32_t> { 0, 2, 3, 4, 5, 6, 7, R, 1, 7, 6, 5, 4, 3, 2 }));
    EXPECT_EQ (primitives.get (1)->getName(), "Caps");
    EXPECT_EQ (primitives.get (1)->getType(), graphics::PrimitiveType::triangleStrip);
    // The strip alternates between the rings, pairing vertex i + 2 with i + 8.
    EXPECT_EQ (indices (1), (std::vector<std::uint32_t> { 2, 8, 3, 9, 4, 10, 5, 11, 6, 12, 7, 13 }));
}

TEST_F (MagicPanelLedScreens, TheVolumetricVariablesDriveTheConeAndAreEditableOnlyWithTheCone)
{
    layer3dtest::Held<vimor::MagicPanelLedScreen> screen ("MagicPanelLedScreen");
    qel::IgnoreVariableDependenciesDeclarator dependencies;
    EXPECT_FALSE (screen->isVariableEditable (&screen->volumetricSize, dependencies));
    EXPECT_FALSE (screen->isVariableEditable (&screen->volumetricPrecision, dependencies));
    screen->fakeVolumetric.setValue (true);
    EXPECT_TRUE (screen->isVariableEditable (&screen->volumetricSize, dependencies));
    EXPECT_TRUE (screen->isVariableEditable (&screen->volumetricPrecision, dependencies));

    // The values are set on the screen and read from its cone. The height follows at once, the
    // vertex count after generation: 2 × 8 + 4 = 20.
    screen->volumetricSize.setValue (2.5);
    screen->volumetricPrecision.setValue (8);
    EXPECT_EQ (screen->getCone().height.getValue(), 2.5);
    screen->getCone().ensureGenerated();
    EXPECT_EQ (screen->getCone().getNumVertices(), 2u * 8u + 4u);
}

TEST_F (MagicPanelLedScreens, BadPanelCountsAndMissingSourcesStopTheRenderWithTheirStatus)
{
    layer3dtest::Held<vimor::MagicPanelLedScreen> screen ("MagicPanelLedScreen");
    vimor::ConcreteGraphicsRenderer renderer (nullptr); // these paths stop before drawing
    const vimor::StageRenderingParameters parameters {};
    struct Case
    {
        glm::ivec2 panels, resolution;
        const char* status;
    };
    // The first three rows lack a source too, yet report the panel count, so that check comes
    // first. The third has positive counts but far too many panels: 4096 × 4096 = 16777216.
    const Case cases[] = { { { 0, 3 }, { 6, 6 }, "Invalid panel count" },
                           { { 4, -1 }, { 6, 6 }, "Invalid panel count" },
                           { { 4096, 4096 }, { 2, 1 }, "Invalid panel count" },
                           { { 4, 3 }, { 6, 6 }, "No Pan/Tilt source !!" } };
    for (const auto& c : cases)
    {
        screen->numPanels.setValue (c.panels.x, c.panels.y);
        ledtest::setPixelSize (screen->panelResolution, c.resolution.x, c.resolution.y);
        screen->renderStageHelpers (renderer, parameters);
        EXPECT_EQ (screen->getStatusText(), c.status);
    }
    // A flat pass draws nothing and clears the status.
    const vimor::StageRenderingParameters flat { .flatPass = true };
    // The last case left its source message behind, so an empty text here proves that the status
    // was cleared.
    screen->renderStageHelpers (renderer, flat);
    EXPECT_EQ (screen->getStatusText(), "");
}

TEST_F (MagicPanelLedScreens, TheValidityCheckReportsPanelProblemsInOrder)
{
    ledtest::Shown<vimor::MagicPanelLedScreen> s ("MagicPanelLedScreen", { 6, 6 });
    qel::SuccessStatus status;
    EXPECT_TRUE (s->checkValidity (status)) << status.getMessage();
    // Resolution and pitch are broken together. The resolution is reported first, and the pitch
    // only once the resolution is repaired; one zero component is enough for either.
    ledtest::setPixelSize (s->panelResolution, 0, 6);
    s->pitch.setSize (0.0, 60.0);
    EXPECT_FALSE (s->checkValidity (status));
    EXPECT_TRUE (status.isError());
    EXPECT_EQ (status.getMessage(), "Empty tile resolution");
    ledtest::setPixelSize (s->panelResolution, 6, 6);
    // The same status object is used again, and its message must be replaced by the new one.
    EXPECT_FALSE (s->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Empty pitch");
}
} // namespace magicPanelLedScreenTest
