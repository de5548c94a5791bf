// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Virtual screens without GL: the component's classes, the impacted displays, validity, the
// internal camera, the canvas size, scene targets and the UV renderer list.
#include "VirtualScreenTestSupport.h"
#include "Support/StateRoundTrip.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Layer/3d/FieldOfViewPerspectiveFrustum.h"
#include "Libraries/VimorSDK/Layer/3d/Matrix3dPlacement.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"

namespace virtualScreensTest
{
using namespace virtualscreentest;

// Checks how the two virtual screen classes behave without drawing anything. The plain fixture
// only makes sure the classes exist before tests look them up by name. ImpactedDisplays adds a
// stage with three displays and a mapping screen: a test changes the screen's settings, preUpdate
// turns them into the list of impacted displays, and the validity check and the search for
// targeted maps work from that list. After a change of settings the list is therefore stale until
// preUpdate runs again.
class VirtualScreens : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureVirtualScreenTestClasses(); }
};

TEST_F (VirtualScreens, TheComponentRegistersItsThreeClassesInOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("Setup/VirtualScreen");
    ASSERT_NE (library, nullptr);
    // Each row reads name:base:version:kind, so a changed base class, a raised version or a
    // different registration order fails the same comparison.
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName() + ":" + juce::String (cls->getVersion()) + ":" + (cls->isAbstract() ? "abstract" : "concrete"));
    EXPECT_EQ (rows, juce::StringArray ({ "SceneVirtualScreen:VirtualScreen:0:concrete", "Mapping3dToUVFragmentColorShader:StageDisplayColorizer:0:concrete",
                                          "MappingVirtualScreen:VirtualScreen:0:concrete" }));

    vimortest::Held scene (qel::findClassByName ("SceneVirtualScreen")->createObject (nullptr));
    vimortest::Held mapping (qel::findClassByName ("MappingVirtualScreen")->createObject (nullptr));
    EXPECT_EQ (scene.as<vimor::Element>()->getFriendlyName(), "2D Virtual Screen");
    EXPECT_EQ (mapping.as<vimor::Element>()->getFriendlyName(), "3D Virtual Screen");

    auto* screen = mapping.as<vimor::MappingVirtualScreen>();
    EXPECT_TRUE (screen->exclude.getValue());
    EXPECT_EQ (screen->uvPixelType.get(), graphics::PixelType::clamped16Bits);
    EXPECT_EQ (screen->resolution.width.getValue(), 1024);
    juce::StringArray names;
    // Starting at the first own variable leaves the inherited ones out. The joined string also
    // pins the declaration order.
    for (int i = screen->getClass()->getFirstOwnVariable(); i < screen->getClass()->getNumVariableSignatures(); ++i)
        names.add (screen->getClass()->getVariableSignature (i)->getName());
    EXPECT_EQ (names.joinIntoString (","), "mapping,elements,exclude,fixtureTypes,impactedElements,uvPixelType");
    EXPECT_TRUE (screen->getClass()->findVariableSignature ("impactedElements")->isReadOnly());
    // The screen is itself the canvas of its mapping variable, and it also answers with itself for
    // a null descendant.
    EXPECT_EQ (screen->getCanvasOf (&screen->mapping), screen);
    EXPECT_EQ (screen->getCanvasOfDescendant (nullptr), screen);

    for (auto* held : { &scene, &mapping })
        testSupport::expectStateRoundTrip (*held->object, held->object->getClassName());
}

/** A set-up whose stage holds two LED screens and a surface, all showing areas of one map. */
class ImpactedDisplays : public VirtualScreens
{
protected:
    // The displays reach the same content map by different ways: the LED screens through two areas
    // of it, the surface through its root area. Collecting their maps must therefore give one
    // entry, not three. The order of insertion here is also the order in which the tests expect
    // the impacted elements.
    void SetUp() override
    {
        auto& map = setup.addMap (64, 64);
        first = &setup.addLedScreen (&setup.addArea (map, { 0.5f, 0.5f }, {}), { 8, 8 }, { 1.0f, 1.0f }, glm::mat4 (1.0f));
        second = &setup.addLedScreen (&setup.addArea (map, { 0.5f, 0.5f }, { 0.5f, 0.0f }), { 8, 8 }, { 1.0f, 1.0f }, glm::mat4 (1.0f));
        surface = make<vimor::Surface> ("Surface");
        surface->source.set (&map.rootArea, false);
        setup.setup->stage.elements.append (surface, false);
        screen = &setup.addMappingScreen();
    }

    // Runs preUpdate to rebuild the list and returns it. Call it after changing exclude or
    // elements; reading impactedElements directly would give the result of the previous run.
    std::vector<qel::Object*> impacted()
    {
        vimor::FrameInformation frame;
        screen->preUpdate (frame);
        return screen->impactedElements.getObjects();
    }

    // The raw pointers below refer to objects placed in this set-up, so they are usable only while
    // it lives and are not deleted by the fixture.
    TestSetup setup;
    vimor::PlanarLedScreen* first = nullptr;
    vimor::PlanarLedScreen* second = nullptr;
    vimor::Surface* surface = nullptr;
    vimor::MappingVirtualScreen* screen = nullptr;
};

// The elements list has two meanings. With exclude on, it names the displays to leave out, so an
// empty list takes all three; with exclude off, it names the only ones to take, so the same empty
// list takes none.
TEST_F (ImpactedDisplays, ExcludeAndElementsChooseTheDisplays)
{
    EXPECT_EQ (impacted(), (std::vector<qel::Object*> { first, second, surface })) << "the defaults take every display";
    screen->exclude.setValue (false);
    EXPECT_TRUE (impacted().empty()) << "nothing chosen, nothing excluded";
    screen->elements.add (second, true, true);
    EXPECT_EQ (impacted(), (std::vector<qel::Object*> { second }));

    // A screen outside a set-up keeps what it had.
    vimortest::Held loose (make<vimor::MappingVirtualScreen> ("MappingVirtualScreen"));
    auto* outside = loose.as<vimor::MappingVirtualScreen>();
    // Put in by hand, this entry would vanish if preUpdate cleared the list before finding that
    // there is no set-up to search.
    outside->impactedElements.add (first, false, true);
    vimor::FrameInformation frame;
    outside->preUpdate (frame);
    EXPECT_EQ (outside->impactedElements.size(), 1);
}

TEST_F (ImpactedDisplays, ACollectionFindingNoDisplayComputesThemFirst)
{
    // No preUpdate has run yet, so the list is still empty and the collection below has to fill it
    // by itself.
    ASSERT_EQ (screen->impactedElements.size(), 0);
    std::set<vimor::Element*> maps;
    screen->collectTargetedElements (maps);
    EXPECT_EQ (screen->impactedElements.size(), 3);
    EXPECT_EQ (maps, (std::set<vimor::Element*> { static_cast<vimor::Element*> (setup.setup->contentMaps.getElement (0)) }));
    EXPECT_TRUE (screen->isTargetOf (static_cast<vimor::Element*> (setup.setup->contentMaps.getElement (0))));
    // The screen is not among the maps its displays show, so it is no target of itself.
    EXPECT_FALSE (screen->isTargetOf (screen));
}

TEST_F (ImpactedDisplays, ValidityNamesWhatIsMissing)
{
    vimortest::Held camera (new vimor::AffineCamera (new vimor::Matrix3dPlacement(), new vimor::FieldOfViewPerspectiveFrustum()));
    auto* locator = stagetest::make<stagetest::TestLocator> ("TestLocator");
    setup.setup->stage.elements.append (locator, false);
    struct Case
    {
        // Copied into exclude. Since elements stays empty, true gives three impacted displays and
        // false gives none.
        bool withDisplays;
        qel::Object* mapping;
        qel::SuccessStatus::Level level;
        const char* message;
    };
    // The rows with a missing or unusable mapping appear with and without displays to pin the
    // order of the checks: having no display is reported first, as a warning, and hides the
    // mapping error.
    for (const auto& c : { Case { true, nullptr, qel::SuccessStatus::error, "Mapping is not defined" },
                           Case { false, nullptr, qel::SuccessStatus::warning, "Not any impacted element" },
                           Case { true, locator, qel::SuccessStatus::error, "Could not find mapping" },
                           Case { false, locator, qel::SuccessStatus::warning, "Not any impacted element" },
                           Case { true, camera.object, qel::SuccessStatus::success, "" } })
    {
        screen->exclude.setValue (c.withDisplays);
        screen->mapping.set (c.mapping, true);
        // Refreshes the list from the new exclude value; otherwise the check would judge the
        // displays of the previous row.
        impacted();
        qel::SuccessStatus status;
        // The return value is true for success only, so a warning counts as not valid, just like
        // an error.
        EXPECT_EQ (screen->checkValidity (status), c.level == qel::SuccessStatus::success) << c.message;
        EXPECT_EQ (status.getState(), c.level) << c.message;
        EXPECT_EQ (status.getMessage(), c.message);
    }
}

TEST_F (ImpactedDisplays, TheCameraFollowsTheMappingAndClonesAFrustumOfAnotherClass)
{
    EXPECT_EQ (screen->getCamera(), nullptr) << "no mapping";
    screen->mapping.set (first, true);
    EXPECT_EQ (screen->getCamera(), nullptr) << "an LED screen gives no frustum";
    EXPECT_EQ (screen->getSize(), glm::vec2 (1.0f, 1.0f)) << "an LED screen is a canvas";

    auto* projector = make<vimor::VideoProjector> ("VideoProjector");
    setup.setup->stage.elements.append (projector, false);
    stagetest::placeAt (*projector, { 1.0f, 2.0f, 3.0f });
    // World matrices are computed before the camera is asked for, because the camera's world
    // matrix is compared with the projector's position below.
    vimor::updateStageWorldMatrices (setup.setup->stage);
    screen->mapping.set (projector, true);
    EXPECT_EQ (screen->getSize(), glm::vec2 (0.0f)) << "a projector is no canvas";
    auto* camera = dynamic_cast<vimor::AffineCamera*> (screen->getCamera());
    ASSERT_NE (camera, nullptr);
    EXPECT_EQ (stagetest::translationOf (camera->getWorldMatrix()), glm::vec3 (1.0f, 2.0f, 3.0f));
    auto* cloned = camera->getFrustum();
    ASSERT_NE (cloned, nullptr);
    // The camera must own a separate frustum; sharing the projector's optics would tie two owners
    // to one object.
    EXPECT_NE (cloned, &projector->optics);
    EXPECT_EQ (cloned->getClass(), projector->optics.getClass());

    // Changing a value after the clone was made shows that each getCamera call brings the copy up
    // to date while the camera and frustum objects stay the same.
    projector->optics.throwRatio.setValue (2.5);
    ASSERT_EQ (screen->getCamera(), camera);
    EXPECT_EQ (camera->getFrustum(), cloned) << "a frustum of the same class is copied into";
    EXPECT_TRUE (cloned->equals (projector->optics));

    auto* orthographic = new vimor::OrthographicFrustum (4.0, 2.0);
    vimortest::Held other (new vimor::AffineCamera (new vimor::Matrix3dPlacement(), orthographic));
    screen->mapping.set (other.object, true);
    ASSERT_EQ (screen->getCamera(), camera);
    EXPECT_NE (camera->getFrustum(), cloned) << "another class is cloned";
    auto* copied = dynamic_cast<vimor::OrthographicFrustum*> (camera->getFrustum());
    ASSERT_NE (copied, nullptr);
    EXPECT_NE (copied, orthographic);
    // A height of 2 proves that the values came along with the class, not just a default
    // orthographic frustum.
    EXPECT_DOUBLE_EQ (copied->size.getHeight(), 2.0);
}

// The only layer at first takes the screen itself as input, so a search that followed inputs
// blindly would come back to the screen forever. It must end and find no map.
TEST_F (VirtualScreens, AScreenWhoseSceneShowsItselfAnswersWithoutRecursing)
{
    TestSetup setup;
    auto& map = setup.addMap (8, 8);
    auto& other = setup.addMap (8, 8);
    auto* screen = make<vimor::SceneVirtualScreen> ("SceneVirtualScreen");
    setup.setup->virtualScreens.append (screen, false);
    screen->scene.renderables.clear (false);
    screen->scene.renderables.append (makeLayer (make<ParentInputTestGenerator> ("ParentInputTestGenerator"), screen), false);
    EXPECT_FALSE (screen->isTargetOf (&map));
    std::set<vimor::Element*> maps;
    screen->collectTargetedElements (maps);
    EXPECT_TRUE (maps.empty());

    // A second layer, at index 1, leads to a real map. The cyclic layer stays in front of it, so
    // the search has to get past the cycle and still find this one.
    screen->scene.renderables.append (makeLayer (make<ParentInputTestGenerator> ("ParentInputTestGenerator"), &map.rootArea), false);
    EXPECT_TRUE (screen->isTargetOf (&map));
    EXPECT_FALSE (screen->isTargetOf (&other));
    screen->collectTargetedElements (maps);
    EXPECT_EQ (maps, (std::set<vimor::Element*> { &map }));

    // Inactive layers lead nowhere.
    static_cast<vimor::Element*> (screen->scene.renderables.getElement (1))->setActivation (qel::ActivationState::inactive);
    // Only the cyclic layer is still active, so the map can no longer be reached.
    EXPECT_FALSE (screen->isTargetOf (&map));
}

TEST_F (ImpactedDisplays, UVRenderersOfDeletedContentMapsAreDroppedAtTheNextLookUp)
{
    auto& kept = setup.addMap (16, 8);
    auto& dropped = setup.addMap (8, 8);
    auto& a = screen->getUVRenderer (kept);
    auto& b = screen->getUVRenderer (dropped);
    // Asking twice for the same map gives the same renderer, so only two exist after three
    // look-ups.
    EXPECT_EQ (&screen->getUVRenderer (kept), &a);
    ASSERT_EQ (screen->getUVRenderers().size(), 2u);
    EXPECT_EQ (a.getName(), "3D Virtual Screen - " + kept.getFriendlyName());
    auto* colour = dynamic_cast<graphics::ColorRenderTargetParameters*> (b.getParameters().renderTargets[0]);
    ASSERT_NE (colour, nullptr);
    // The pixel type matches the default of the screen's uvPixelType.
    EXPECT_EQ (colour->type.get(), graphics::PixelType::clamped16Bits);
    EXPECT_EQ (b.getParameters().renderTargets.size(), 1);

    // This deletes the map, so dropped must not be used from here on, nor b once the next look-up
    // has discarded its renderer.
    setup.setup->contentMaps.remove (&dropped, true);
    // This look-up does the clean-up, so it has to come before the size check. The address of a
    // must survive the removal of its neighbour.
    EXPECT_EQ (&screen->getUVRenderer (kept), &a);
    ASSERT_EQ (screen->getUVRenderers().size(), 1u);
    EXPECT_EQ (screen->getUVRenderers()[0].get(), &a);
}
} // namespace virtualScreensTest
