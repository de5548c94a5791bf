// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "StageTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Geometry/DecoratorGeometry.h"

namespace ledScreenTest
{
using LedScreens = stagetest::StageTest;

/** A screen on a free area of the content size. */
struct Fixture
{
    Fixture (glm::ivec2 content)
    {
        area->resolution.setResolution (content);
        screen->source.set (area.get(), false);
    }
    // Declared before the screen and therefore destroyed after it, so the area outlives the screen
    // whose source refers to it.
    layer3dtest::Held<vimor::ContentArea> area { "ContentArea" };
    layer3dtest::Held<stagetest::TestLedScreen> screen { "TestLedScreen" };
};

TEST_F (LedScreens, TheScreenResolutionMustRelateToTheContentsBySmallRatios)
{
    struct Case
    {
        glm::ivec2 content, screen;
        // Null means the pair is accepted without a warning; otherwise this is the exact message
        // expected.
        const char* warning;
    };
    // Width and height are judged separately. 1920:960 and 1080:540 are both 2:1 and pass;
    // 1920:1000 reduces to 48:25 and fails although the heights are equal. The 1x1 content pins
    // the limit: 1:4 passes, 1:5 does not. 1024x768 against 768x1024 passes because 4:3 and 3:4
    // are both small ratios, even though the shape differs.
    const Case cases[] = {
        { { 1920, 1080 }, { 960, 540 }, nullptr },
        { { 1920, 1080 }, { 1000, 1080 }, "Resolution mismatch: content is 1920x1080, screen is 1000x1080" },
        { { 1, 1 }, { 5, 4 }, "Resolution mismatch: content is 1x1, screen is 5x4" },
        { { 1, 1 }, { 4, 4 }, nullptr },
        { { 1024, 768 }, { 768, 1024 }, nullptr },
    };
    for (const auto& c : cases)
    {
        Fixture f (c.content);
        f.screen->resolution.setResolution (c.screen);
        qel::SuccessStatus status;
        const bool valid = f.screen->checkValidity (status);
        EXPECT_EQ (valid, c.warning == nullptr) << c.screen.x << "x" << c.screen.y;
        if (c.warning != nullptr)
        {
            // A mismatch makes the check return false but is reported as a warning, whereas a
            // missing source is an error.
            EXPECT_TRUE (status.isWarning());
            EXPECT_EQ (status.getMessage(), c.warning);
        }
        else
            EXPECT_TRUE (status.isSuccess()) << status.getMessage();
    }
}

TEST_F (LedScreens, AnInheritedResolutionIsNeverComparedWithTheContent)
{
    Fixture f ({ 1920, 1000 });
    // 1920:7 and 1000:3 are not small ratios, so these sizes would fail the comparison. The check
    // can pass here only because the inherited preset skips it.
    f.screen->resolution.setResolution ({ 7, 3 });
    f.screen->resolution.preset.setValue (vimor::ImageResolutionPreset::inheritedResolution);
    qel::SuccessStatus status;
    EXPECT_TRUE (f.screen->checkValidity (status)) << status.getMessage();
}

TEST_F (LedScreens, WithoutSourceOrContentTheResolutionIsAnError)
{
    // The screen has a usable resolution of its own, yet the missing source alone is enough to
    // fail the check.
    layer3dtest::Held<stagetest::TestLedScreen> screen ("TestLedScreen");
    screen->resolution.setResolution ({ 1920, 1080 });
    qel::SuccessStatus status;
    EXPECT_FALSE (screen->checkValidity (status));
    EXPECT_TRUE (status.isError());
    EXPECT_EQ (status.getMessage(), "No source: cannot determine resolution");

    // A source is present this time but its content is 0x0, which gives a different message. The
    // same status object is passed again, so the earlier text must be replaced.
    Fixture empty ({ 0, 0 });
    EXPECT_FALSE (empty.screen->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Empty resolution");
}

TEST_F (LedScreens, ADisplayWithoutSourceShowsDisconnectedAndIsExcludedFromPresets)
{
    auto* cls = qel::findClassByName ("StageDisplay");
    ASSERT_NE (cls, nullptr);
    layer3dtest::Held<stagetest::TestLedScreen> screen ("TestLedScreen");
    EXPECT_EQ (screen->source.get(), nullptr);
    auto* signature = cls->findVariableSignature ("source");
    ASSERT_NE (signature, nullptr);
    EXPECT_EQ (signature->getString ("textWhenEmpty", {}), "< Disconnected >");
    EXPECT_TRUE (signature->getBoolean ("excludeFromPresets", false));
    EXPECT_EQ (cls->getString ("mainValue", {}), "source");
    EXPECT_FLOAT_EQ ((float) screen->getAlphaTestModifier().threshold.getValue(), 0.01f);
}

TEST_F (LedScreens, AnOlderProcessorRecordHoldsTheResolution)
{
    layer3dtest::Held<stagetest::TestLedScreen> screen ("TestLedScreen");
    // The record nests the resolution under `processor`, while the screen keeps it directly.
    // Loading must move 640x360 across and report nothing.
    const auto reports = stagetest::load (*screen, "{processor = {resolution = {preset = 39, width = 640, height = 360}}}", 0);
    EXPECT_EQ (reports, "");
    EXPECT_EQ (screen->resolution.getSize(), glm::ivec2 (640, 360));
    EXPECT_EQ (screen->getResolution(), glm::vec2 (640, 360));
}

TEST_F (LedScreens, PreUpdateTakesTheContentResolutionAndEverythingUnderTheScreenUsesItsCanvas)
{
    Fixture f ({ 1280, 720 });
    f.screen->resolution.inheritFromCanvas ("Content Resolution", f.area.get());
    EXPECT_EQ (f.screen->resolution.getSize(), glm::ivec2 (1280, 720));
    // Asking with no object still answers the screen itself, so the canvas comes from the screen
    // and not from the content area.
    EXPECT_EQ (f.screen->getCanvasOf (nullptr), static_cast<vimor::Canvas*> (f.screen.get()));
    // Starts as all zeros, so the comparison below shows that the call fills in its output matrix
    // even when it returns no geometry.
    glm::mat4 matrix (0.0f);
    EXPECT_EQ (f.screen->getHitTestGeometry (matrix), nullptr);
    EXPECT_EQ (matrix, f.screen->getPlacementMatrix());
}

TEST_F (LedScreens, TheGeometryComesFromTheGeneratorTheKindSets)
{
    // Held as the base type. The qualified `LedScreen::getGeometry` calls below bypass virtual
    // dispatch, so they test the base implementation whatever the concrete class overrides.
    layer3dtest::Held<vimor::LedScreen> screen ("TestLedScreen");
    auto* generator = stagetest::make<stagetest::TestPlaneGenerator> ("TestPlaneGenerator");
    // The count is compared with its earlier value and not with a fixed number, so setting the
    // generator may register more than one change.
    const auto before = screen->getNumChanges();
    screen->setGeometryGenerator (generator);
    EXPECT_GT (screen->getNumChanges(), before);
    // Off the rendering thread the generator answers its raw geometry under its transform.
    auto* decorated = dynamic_cast<vimor::DecoratorGeometry*> (screen->vimor::LedScreen::getGeometry());
    ASSERT_NE (decorated, nullptr);
    EXPECT_EQ (decorated->getTarget(), generator->triangles);
    // Clearing the generator must also clear the geometry; the decorator made for the former one
    // may not linger.
    screen->setGeometryGenerator (nullptr);
    EXPECT_EQ (screen->vimor::LedScreen::getGeometry(), nullptr);
}

} // namespace ledScreenTest
