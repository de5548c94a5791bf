// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Layer3dTestSupport.h"

#include "../../File/FileTestSupport.h"
#include "../2d/CompoTestSupport.h"

#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/FieldOfViewPerspectiveFrustum.h"
#include "Libraries/VimorSDK/Layer/3d/TargetOrientationDistance3dPlacement.h"

#include <glm/ext/scalar_constants.hpp>

namespace cameraTest
{
using layer3dtest::Held;
using Cameras = layertest::LayerTest;

// Registers the composition classes once for the whole suite, since making a Compo by name needs
// its library loaded. No data service is started here, which the first test of this fixture
// depends on.
class CamerasInCompositions : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { compoTestSupport::ensureCompoLibraries(); }
    static void TearDownTestSuite() { compoTestSupport::unloadCompoLibraries(); }
};

TEST_F (Cameras, AnAffineCameraOrbitsAndClipsAroundItsFocus)
{
    Held<vimor::AffineCamera> camera ("AffineCamera");
    ASSERT_NE (camera.get(), nullptr);
    // The focus follows the placement once the camera lives in a space.
    qel::ObjectSpace space ("data");
    // The camera becomes the root of the space, so changes to its placement now reach its focus.
    // Both the space and the handle refer to the same camera from here on.
    space.setRootObject (*camera, true);
    auto* orbit = dynamic_cast<vimor::TargetOrientationDistance3dPlacement*> (camera->getPlacement());
    ASSERT_NE (orbit, nullptr);
    EXPECT_EQ (orbit->distance.getValue(), 3.5);
    // Column 3 of the world matrix is its translation. The default distance of 3.5 therefore puts
    // the camera on the positive z axis, looking back at its target in the origin.
    EXPECT_LT (glm::length (glm::vec3 (camera->getWorldMatrix()[3]) - glm::vec3 (0, 0, 3.5f)), 1e-6f);
    EXPECT_FALSE (camera->focusParameters.automatic.getValue());
    EXPECT_EQ (camera->focusParameters.distance.getValue(), 3.5);
    auto* frustum = camera->getFrustum();
    ASSERT_NE (dynamic_cast<vimor::FieldOfViewPerspectiveFrustum*> (frustum), nullptr);
    // Automatic clipping spans a hundredth to a hundred times the focus distance: 3.5 / 100 =
    // 0.035 for the near plane and 3.5 * 100 = 350 for the far plane.
    EXPECT_NEAR (frustum->clippingDistances.getNear(), 0.035, 1e-12);
    EXPECT_NEAR (frustum->clippingDistances.getFar(), 350.0, 1e-9);
    EXPECT_TRUE (camera->isPerspective());
    EXPECT_EQ (camera->getDefaultLabel(), "Perspective Camera");

    // The focus follows the placement's distance, and automatic clipping follows the focus.
    orbit->distance.setValue (10.0);
    EXPECT_EQ (camera->focusParameters.distance.getValue(), 10.0);
    // The same factor gives 10 * 100 = 1000 without the frustum being touched directly, so the
    // change has passed from placement to focus to clipping.
    EXPECT_NEAR (frustum->clippingDistances.getFar(), 1000.0, 1e-9);

    // Manual clipping keeps the focus inside it.
    orbit->distance.setValue (3.5);
    // Automatic mode goes off first, so that the range set next is not derived from the focus
    // again.
    frustum->clippingDistances.automatic.setValue (false);
    frustum->clippingDistances.setBeginEnd (5.0, 20.0);
    // The placement distance of 3.5 lies in front of the manual near plane at 5, so the focus is
    // raised to 5.0 and no longer equals the placement's distance.
    EXPECT_EQ (camera->focusParameters.distance.getValue(), 5.0);
    // Empties the space while the camera handle is still alive. The space was declared after the
    // handle and is destroyed before it as well.
    space.clear();
}

TEST_F (Cameras, AnOrthographicCameraIsOrthographicOnlyAlongTheAxes)
{
    Held<vimor::AffineCamera> camera ("AffineCamera");
    // Swaps the default perspective frustum for an orthographic one. The label and isPerspective
    // depend on the frustum held at the moment, not on the camera's class.
    camera->frustum.set (layertest::make<vimor::Frustum> ("OrthographicFrustum"), true);
    EXPECT_EQ (camera->getDefaultLabel(), "Orthographic Camera");
    EXPECT_FALSE (camera->isPerspective());
    auto* orbit = static_cast<vimor::TargetOrientationDistance3dPlacement*> (camera->getPlacement());
    // An eighth of a turn about y leaves the view direction between two axes. isOrthographic is
    // then false although the frustum is orthographic, so it tests the orientation too.
    orbit->orientation.y.setValue (glm::pi<double>() / 4.0);
    EXPECT_FALSE (camera->isOrthographic());
    // A quarter turn lines the view up with an axis again, and the answer becomes true.
    orbit->orientation.y.setValue (glm::pi<double>() / 2.0);
    EXPECT_TRUE (camera->isOrthographic());

    // A camera may be left without a frustum. Both questions are then answered with false, so one
    // being false does not imply the other is true, and the projection falls back to the identity.
    camera->frustum.set (nullptr, true);
    EXPECT_FALSE (camera->isOrthographic());
    EXPECT_FALSE (camera->isPerspective());
    EXPECT_EQ (camera->getProjectionMatrix(), glm::mat4 (1.0f));
}

TEST_F (Cameras, ViewAndProjectionComeFromPlacementAndFrustum)
{
    Held<vimor::AffineCamera> camera ("AffineCamera");
    // This comparison is exact, so getViewMatrix has to give the very floats that glm::inverse
    // gives for the world matrix.
    EXPECT_EQ (camera->getViewMatrix(), glm::inverse (camera->getWorldMatrix()));
    // The projection stands on the left because glm multiplies column vectors: a point goes
    // through the view first and the projection second. The 2.0f is the aspect ratio handed to the
    // frustum.
    const auto expected = camera->getFrustum()->computeProjectionMatrix (2.0f) * camera->getViewMatrix();
    EXPECT_LT (layer3dtest::maxDifference (camera->getViewProjectionMatrix (2.0f), expected), 1e-6f);
    EXPECT_EQ (camera->getDisplayColour(), 0xffaaaaaau);
}

TEST_F (CamerasInCompositions, MakeCurrentOutsideTheDataServiceChangesNothing)
{
    Held<vimor::Compo> compo ("Compo");
    ASSERT_NE (compo.get(), nullptr);
    auto* camera = layertest::make<vimor::AffineCamera> ("AffineCamera");
    compo->cameras.append (camera, true);
    // The camera is already in the composition's list, so the current camera staying null comes
    // from there being no data service and not from a missing parent.
    camera->makeCurrent.trig();
    EXPECT_EQ (compo->currentCamera.get(), nullptr);
}

TEST_F (CamerasInCompositions, AutomaticFocusCopiesTheCurrentCamera)
{
    Held<vimor::Compo> compo ("Compo");
    ASSERT_NE (compo.get(), nullptr);
    auto* camera = layertest::make<vimor::AffineCamera> ("AffineCamera");
    compo->cameras.append (camera, true);
    compo->currentCamera.set (camera, true);
    auto& source = camera->focusParameters;
    // The override lets the focus distance differ from the placement's, so the 7.0 set next can be
    // told apart from the default of 3.5.
    source.overridePlacementDistance.setValue (true);
    source.distance.setValue (7.0);
    source.focalRegion.setValue (2.0);
    source.nearTransition.setValue (0.5);
    source.farTransition.setValue (1.5);

    // Parameters owned below the composition (as a depth-of-field modifier's are).
    vimor::FocusParameters follower;
    // The follower is a plain local that nobody owns. Its parent link is the way from it to the
    // composition and on to the current camera.
    follower.setParent (compo.get());
    follower.updateFromCurrentCamera();
    EXPECT_EQ (follower.distance.getValue(), 7.0);
    EXPECT_EQ (follower.focalRegion.getValue(), 2.0);
    EXPECT_EQ (follower.nearTransition.getValue(), 0.5);
    EXPECT_EQ (follower.farTransition.getValue(), 1.5);
    // Takes the link off before the follower and the composition are destroyed at the end of the
    // test.
    follower.setParent (nullptr);
    // The four copied values and the override cannot be edited on the follower, whereas automatic
    // itself can, so the mode can still be switched.
    for (qel::Object* v : std::initializer_list<qel::Object*> { &follower.distance, &follower.focalRegion, &follower.nearTransition, &follower.farTransition, &follower.overridePlacementDistance })
        EXPECT_FALSE (v->isEditableIgnoringDependencies());
    EXPECT_TRUE (follower.automatic.isEditableIgnoringDependencies());
}

TEST_F (Cameras, TheProjectionFrustumOfACameraIsItsFrustum)
{
    Held<vimor::AffineCamera> camera ("AffineCamera");
    // Starts as the zero matrix, which is no valid world matrix, so the comparison below shows
    // that the function has written its output parameter.
    glm::mat4 world (0.0f);
    EXPECT_EQ (vimor::getProjectionFrustum (*camera, world), camera->getFrustum());
    EXPECT_EQ (world, camera->getWorldMatrix());
    Held<vimor::Element> other ("NullRenderable");
    // An element that is not a projecting one gives null, so callers have to test the result
    // before using it.
    EXPECT_EQ (vimor::getProjectionFrustum (*other, world), nullptr);
}

TEST_F (Cameras, CopiesStartWithoutCompositions)
{
    Held<vimor::AffineCamera> camera ("AffineCamera");
    // The count describes who refers to this one camera and is no part of its content. The copy
    // starts at 0 because no composition uses it yet, even though the source says 2.
    camera->numComposReferencingThisAsCurrentCamera.setValue (2);
    Held<vimor::AffineCamera> copy ("AffineCamera");
    camera->copyTo (*copy);
    EXPECT_EQ (copy->numComposReferencingThisAsCurrentCamera.getValue(), 0);
    EXPECT_EQ (copy->getFrustum()->getClass()->getName(), "FieldOfViewPerspectiveFrustum");
}

/** A running data service, with the composition classes. */
class CamerasOnTheDataSide : public fileTestSupport::DataServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        fileTestSupport::ensureFileClasses();
        compoTestSupport::ensureCompoLibraries();
    }
    static void TearDownTestSuite() { compoTestSupport::unloadCompoLibraries(); }
};

TEST_F (CamerasOnTheDataSide, MakeCurrentSetsTheCompositionsCurrentCamera)
{
    start();
    // The lambda only records what happened and the checks follow on the test thread, which relies
    // on onData returning after the lambda has run. The first flag tells failed creation from a
    // failed makeCurrent.
    bool made = false, current = false;
    onData ([&] {
        auto* compo = layertest::make<vimor::Compo> ("Compo");
        auto* camera = layertest::make<vimor::AffineCamera> ("AffineCamera");
        if (compo == nullptr || camera == nullptr)
            return;
        made = true;
        // Holds the composition for the length of the lambda. The result is read before the
        // release, after which neither pointer may be used.
        compo->addReference();
        compo->cameras.append (camera, true);
        camera->makeCurrent.trig();
        current = compo->currentCamera.get() == camera;
        compo->releaseReference();
    });
    EXPECT_TRUE (made);
    EXPECT_TRUE (current);
}

TEST_F (CamerasOnTheDataSide, MakeCurrentReachesTheRenderingSideByMirroringAndDoesNothingThere)
{
    start();
    // The ids are carried out of the data thread because pointers do not match across the two
    // sides; an object's counterpart in the mirror is found by its uid.
    std::uint64_t compoUid = 0, firstUid = 0, secondUid = 0;
    vimor::Compo* compo = nullptr;
    vimor::AffineCamera *first = nullptr, *second = nullptr;
    onData ([&] {
        compo = layertest::make<vimor::Compo> ("Compo");
        first = layertest::make<vimor::AffineCamera> ("AffineCamera");
        second = layertest::make<vimor::AffineCamera> ("AffineCamera");
        ASSERT_TRUE (compo != nullptr && first != nullptr && second != nullptr);
        compo->cameras.append (first, true);
        compo->cameras.append (second, true);
        // An unsaved document with a user keeps the composition in the data space.
        auto* document = vimor::Document::createForElement (*compo, "cameras");
        ASSERT_NE (document, nullptr);
        data.getDataRoot()->addUnsavedDocument (document);
        document->addUser (nullptr);
        // Made current before any mirroring step, so the rendering side has a current camera to
        // receive.
        first->makeCurrent.trig();
        EXPECT_EQ (compo->currentCamera.get(), first);
        compoUid = compo->getUid();
        firstUid = first->getUid();
        secondUid = second->getUid();
    });
    // A failed ASSERT inside the lambda leaves only the lambda. The id still being 0 is what ends
    // the test in that case.
    ASSERT_NE (compoUid, 0u);

    // The test thread is the rendering service's.
    vimor::Compo* mirrored = nullptr;
    // Waits for the composition and its current camera together, since the first may be there
    // before the second. The lambda also leaves the found composition in mirrored for the checks
    // below.
    ASSERT_TRUE (stepMirrorUntil ([&] {
        mirrored = dynamic_cast<vimor::Compo*> (mirror.data.findObject (compoUid));
        return mirrored != nullptr && mirrored->currentCamera.get() != nullptr;
    })) << getReports().joinIntoString ("\n");
    auto* mirroredFirst = dynamic_cast<vimor::AffineCamera*> (mirror.data.findObject (firstUid));
    auto* mirroredSecond = dynamic_cast<vimor::AffineCamera*> (mirror.data.findObject (secondUid));
    ASSERT_TRUE (mirroredFirst != nullptr && mirroredSecond != nullptr);
    // A different address shows that the mirror holds its own camera and not the data side's.
    EXPECT_NE (mirroredFirst, first);
    EXPECT_EQ (mirrored->currentCamera.get(), mirroredFirst);

    // Triggered on the rendering side, makeCurrent changes neither side.
    mirroredSecond->makeCurrent.trig();
    EXPECT_EQ (mirrored->currentCamera.get(), mirroredFirst);
    // The data side's state is read on its own thread, not from the test thread.
    onData ([&] { EXPECT_EQ (compo->currentCamera.get(), first); });
    // A few more steps give an unwanted change time to arrive before the current camera is checked
    // again.
    for (int i = 0; i < 5; ++i)
        mirror.step();
    EXPECT_EQ (mirrored->currentCamera.get(), mirroredFirst);

    // Triggered on the data side, the change arrives.
    onData ([&] { second->makeCurrent.trig(); });
    // The change crosses over asynchronously, so the test steps until it is there instead of
    // checking once.
    EXPECT_TRUE (stepMirrorUntil ([&] { return mirrored->currentCamera.get() == mirroredSecond; }));
}

} // namespace cameraTest
