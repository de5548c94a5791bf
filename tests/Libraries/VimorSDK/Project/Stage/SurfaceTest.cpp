// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "StageTestSupport.h"

namespace surfaceTest
{
using Surfaces = stagetest::StageTest;
using HeldSurface = layer3dtest::Held<vimor::Surface>;

/** A surface with a counted plane generator and a node renderer on side. */
vimor::Surface& equip (vimor::Surface& surface, vimor::SurfaceSide::Value side)
{
    // The generator and the renderer are independent here: the generator supplies the triangles
    // whose draws are counted, the renderer holds the side that getSurfaceSide() reports.
    surface.setGeometry (stagetest::make<stagetest::TestPlaneGenerator> ("TestPlaneGenerator"));
    auto* user = stagetest::make<stagetest::TestSurfaceNodeRenderer> ("SurfaceNodeRenderer");
    user->side.setValue (side);
    surface.setRenderer (user);
    return surface;
}

// Reads the draw count from the generator's triangles. The cast is unchecked and the pointer is
// not tested, so the surface must have been through equip() first.
int draws (vimor::Surface& surface)
{
    return static_cast<stagetest::TestPlaneGenerator*> (surface.geometry.get())->triangles->draws;
}

TEST_F (Surfaces, RootNodeAndSurfaceComposeTheirPlacements)
{
    layer3dtest::Held<vimor::RootStageNode> root ("RootStageNode");
    auto* node = stagetest::make<vimor::StageNode> ("StageNode");
    auto* surface = stagetest::make<vimor::Surface> ("Surface");
    root->elements.append (node, false);
    node->elements.append (surface, false);
    stagetest::placeAt (*node, { 1, 0, 0 });
    stagetest::placeAt (*surface, { 0, 2, 0 });
    // The checks read the stored world matrix, so this update has to run between placing and
    // reading.
    vimor::updateStageWorldMatrices (*root);
    EXPECT_EQ (stagetest::translationOf (surface->worldMatrix.getMatrix()), glm::vec3 (1, 2, 0));

    node->activation.setValue (qel::ActivationState::inactive);
    // The move comes after the deactivation. A surface that still followed its node would now
    // stand at (9, 11, 9) instead of (1, 2, 0).
    stagetest::placeAt (*node, { 9, 9, 9 });
    vimor::updateStageWorldMatrices (*root);
    EXPECT_EQ (stagetest::translationOf (surface->worldMatrix.getMatrix()), glm::vec3 (1, 2, 0)) << "frozen under a deactivated node";
}

TEST_F (Surfaces, TheTrianglesAreDrawnWithTheRenderersSide)
{
    struct Case
    {
        vimor::SurfaceSide::Value side;
        int draws;
    };
    // Both sides take two draws of the same triangles, one per side, so the expected count is 2. A
    // fresh surface in each round keeps the counts apart.
    for (auto c : { Case { vimor::SurfaceSide::front, 1 }, Case { vimor::SurfaceSide::back, 1 }, Case { vimor::SurfaceSide::both, 2 } })
    {
        HeldSurface surface ("Surface");
        equip (*surface, c.side);
        EXPECT_EQ (surface->getSurfaceSide(), c.side);
        vimortest::Held renderer (new vimor::DummyGraphicsRenderer());
        auto* resources = renderer.as<vimor::DummyGraphicsRenderer>()->getStandardResources();
        surface->renderWithShader (*renderer.as<vimor::GraphicsRenderer>(), &resources->getWhiteColorizer());
        EXPECT_EQ (draws (*surface), c.draws) << c.side;
    }
    // With neither renderer nor generator, the side falls back to front and the geometry is null,
    // which callers have to expect.
    HeldSurface bare ("Surface");
    EXPECT_EQ (bare->getSurfaceSide(), vimor::SurfaceSide::front);
    EXPECT_EQ (bare->getSurfaceGeometry(), nullptr);
}

TEST_F (Surfaces, ADepthPassDrawsPlainGeometryAndOnlyActiveLocatorsDraw)
{
    HeldSurface surface ("Surface");
    equip (*surface, vimor::SurfaceSide::front);
    auto* on = stagetest::make<stagetest::TestLocator> ("TestLocator");
    auto* off = stagetest::make<stagetest::TestLocator> ("TestLocator");
    surface->locators.append (on, false);
    surface->locators.append (off, false);
    off->activation.setValue (qel::ActivationState::inactive);
    vimortest::Held renderer (new vimor::DummyGraphicsRenderer());
    vimor::StageRenderingParameters parameters;
    surface->renderStageHelpers (*renderer.as<vimor::GraphicsRenderer>(), parameters);
    EXPECT_EQ (draws (*surface), 0) << "no drawing mode without stage rendering options";
    // Only depthOnly changes between the two passes, so the single draw of the triangles comes
    // from it.
    parameters.depthOnly = true;
    surface->renderStageHelpers (*renderer.as<vimor::GraphicsRenderer>(), parameters);
    EXPECT_EQ (draws (*surface), 1);
    // The active locator drew in both passes, also in the first one, where the geometry did not: 2
    // calls against 1 draw.
    EXPECT_EQ (on->drawn, 2);
    EXPECT_EQ (off->drawn, 0);
}

TEST_F (Surfaces, TheDefaultLabelNamesTheGenerator)
{
    HeldSurface surface ("Surface");
    EXPECT_EQ (surface->getFriendlyName(), "Surface");
    // The generator adds its own name to the default label. An explicit label, set further down,
    // replaces the composed text entirely.
    equip (*surface, vimor::SurfaceSide::front);
    EXPECT_EQ (surface->getFriendlyName(), "Surface Plane");
    surface->label.setValue ("Back wall");
    EXPECT_EQ (surface->getFriendlyName(), "Back wall");

    // Keeps the declared objects in the order of declaration, because the checks below go by
    // position: geometry first, then label.
    struct Recorder : qel::VariableDependenciesDeclarator
    {
        void declareDependency (qel::Object* o) override { objects.push_back (o); }
        std::vector<qel::Object*> objects;
    } recorder;
    surface->declareVariableDependencies (recorder);
    ASSERT_FALSE (recorder.objects.empty());
    EXPECT_EQ (recorder.objects[0], &surface->geometry);
    EXPECT_EQ (recorder.objects[1], &surface->label);
}

TEST_F (Surfaces, OlderStatesLoadTheirLocatorsRendererAndSide)
{
    HeldSurface surface ("Surface");
    // The names in this text differ from the members that receive them: calibrationElements fills
    // locators, and the node renderer listed in renderables becomes the renderer. The void locator
    // adds nothing, and targetIlluminance leaves no report. The renderer first gets side both,
    // then the surface's own side, back, replaces it.
    const auto reports = stagetest::load (*surface,
                                          "{calibrationElements = {=> 'TestLocator {label = \"corner\"}}, targetIlluminance = 3.0, "
                                          "renderables = {=> 'TestLocator void, => 'SurfaceNodeRenderer {side = \"both\"}}, side = \"back\"}",
                                          0);
    EXPECT_EQ (reports, "");
    ASSERT_EQ (surface->locators.size(), 1);
    EXPECT_EQ (surface->locators[0]->label.getValue(), "corner");
    ASSERT_NE (surface->renderer.get(), nullptr);
    EXPECT_EQ (surface->getSurfaceSide(), vimor::SurfaceSide::back) << "the later side loads into the renderer";
}

TEST_F (Surfaces, APlacedGeometryIsHitTested)
{
    HeldSurface surface ("Surface");
    // All zero at first, so the translation (0, 3, 0) found at the end can only have been written
    // by getHitTestGeometry().
    glm::mat4 matrix (0.0f);
    // Without a generator there is nothing to hit: the geometry is null and the bounding box is
    // empty.
    EXPECT_EQ (surface->getHitTestGeometry (matrix), nullptr);
    EXPECT_TRUE (surface->getBoundingBox().isEmpty());
    equip (*surface, vimor::SurfaceSide::front);
    stagetest::placeAt (*surface, { 0, 3, 0 });
    EXPECT_NE (surface->getHitTestGeometry (matrix), nullptr);
    EXPECT_EQ (stagetest::translationOf (matrix), glm::vec3 (0, 3, 0));
}

} // namespace surfaceTest
