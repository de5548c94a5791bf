// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Layer3dTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"
#include "Libraries/VimorSDK/Layer/3d/FieldOfViewPerspectiveFrustum.h"
#include "Libraries/VimorSDK/Layer/3d/Light.h"
#include "Libraries/VimorSDK/Layer/3d/NullRenderable.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"

namespace layer3dLibraryTest
{
using Layer3dLibrary = layertest::LayerTest;

// A state version is checked in two places against one literal: the number written into a saved
// state and the number the class itself reports. A class whose version is raised in only one of
// them, or without updating this table, fails here.
TEST_F (Layer3dLibrary, FrustumsSaveTheirStateVersions)
{
    struct Case
    {
        const char* className;
        std::int64_t version;
    };
    for (auto [name, version] : { Case { "FieldOfViewPerspectiveFrustum", 2 }, Case { "OrthographicFrustum", 1 }, Case { "AffineCamera", 0 } })
    {
        // Held takes one reference and drops it at the end of the iteration, so an object is gone
        // before the next class is tried.
        layer3dtest::Held<qel::Object> object (name);
        ASSERT_NE (object.get(), nullptr) << name;
        auto state = qel::saveObjectToState (*object, false);
        ASSERT_NE (state, nullptr);
        EXPECT_EQ (state->getVersion(), version) << name;
        EXPECT_EQ (qel::findClassByName (name)->getVersion(), version) << name;
    }
}

// The first part reads attributes from the class objects without creating an instance; the second
// creates instances, because a default such as a placement's class shows only on a live object.
TEST_F (Layer3dLibrary, ClassAttributesAndDefaultsFollowTheCatalogue)
{
    EXPECT_EQ (qel::findClassByName ("Placement3d")->getString ("friendlyName", {}), "3D Placement");
    EXPECT_EQ (qel::findClassByName ("Mapping3d")->getString ("friendlyName", {}), "3D Mapping");
    EXPECT_EQ (qel::findClassByName ("OrthographicFrustum")->getString ("friendlyName", {}), "Orthographic");
    EXPECT_EQ (qel::findClassByName ("FieldOfViewPerspectiveFrustum")->getString ("friendlyName", {}), "Perspective");
    EXPECT_EQ (qel::findClassByName ("AffineCamera")->getString ("friendlyName", {}), "Camera");
    EXPECT_EQ (qel::findClassByName ("Camera")->getString ("mainValue", {}), "makeCurrent");
    EXPECT_EQ (qel::findClassByName ("NullRenderable")->getString ("mainValue", {}), "placement");
    // Only the tail of the path is compared, so the directory in front of src may differ between
    // machines.
    EXPECT_TRUE (qel::findClassByName ("Frustum")->getString ("shaderSourceCodeOrigin", {}).endsWith ("src/Libraries/VimorSDK/Layer/3d/Frustum.kglsl"));
    EXPECT_TRUE (qel::findClassByName ("Mapping3d")->getString ("shaderSourceCodeOrigin", {}).endsWith ("src/Libraries/VimorSDK/Layer/3d/Mapping3d.kglsl"));

    // The camera's placement default is overridden by the affine camera's.
    layer3dtest::Held<vimor::AffineCamera> camera ("AffineCamera");
    EXPECT_EQ (camera->getPlacement()->getClass()->getName(), "TargetOrientationDistance3dPlacement");
    layer3dtest::Held<vimor::NullRenderable> null ("NullRenderable");
    EXPECT_EQ (null->getPlacement()->getClass()->getName(), "PositionOrientationSize3dPlacement");
    EXPECT_EQ ((int) null->display.getValue(), vimor::NullRenderableDisplay::sphere);
    // This comparison is exact and against a double, so a default rounded through float (about
    // 0.1000000015) would fail.
    EXPECT_EQ (null->radius.getValue(), 0.1);

    // The target axis labels.
    auto* axis = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("Placement3dTargetAxis"));
    // The cast gives null both for an unknown name and for a class that is no enumeration, so this
    // one check covers both before the pointer is used.
    ASSERT_NE (axis, nullptr);
    EXPECT_EQ (axis->getNumElements(), 4);
}

TEST_F (Layer3dLibrary, LightsAndLightShadersAreDeclaredWithTheirShaderSources)
{
    for (const char* name : { "LightShader", "Light" })
    {
        // Finding the class first separates the two reasons for a null object: the class must be
        // declared and still refuse to create an instance.
        ASSERT_NE (qel::findClassByName (name), nullptr) << name;
        EXPECT_EQ (qel::findClassByName (name)->createObject (nullptr), nullptr) << name;
    }
    EXPECT_TRUE (qel::findClassByName ("LightShader")->getString ("shaderSourceCodeOrigin", {}).endsWith ("src/Libraries/VimorSDK/Layer/3d/LightShader.kglsl"));
    EXPECT_TRUE (qel::findClassByName ("DefaultLightShader")->getString ("shaderSourceCodeOrigin", {}).endsWith ("src/Libraries/VimorSDK/Layer/3d/DefaultLightShader.kglsl"));
    // The base is compared by address, so the lookup by C++ type and the lookup by name have to
    // lead to the same class object.
    EXPECT_EQ (qel::classOf<vimor::Light>()->getBaseClass(), qel::findClassByName ("Placed3dRenderable"));

    layer3dtest::Held<vimor::DefaultLightShader> light ("DefaultLightShader");
    ASSERT_NE (light.get(), nullptr);
    EXPECT_EQ (light->direction.getVector(), glm::vec3 (0.0f, 0.0f, -1.0f));

    auto* scope = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("LightVisibilityScope"));
    ASSERT_NE (scope, nullptr);
    // The count is asserted because the lines below read elements 0 and 1 by index.
    ASSERT_EQ (scope->getNumElements(), 2);
    EXPECT_EQ (scope->getElementName (0), "compoAndSubCompos");
    EXPECT_EQ (scope->getElementValue (0), 0);
    EXPECT_EQ (scope->getElementName (1), "compo");
    EXPECT_EQ (scope->getElementValue (1), 1);
}

// Removal has to clear both lookups, by name and by C++ type. A class left in either one would
// show up here as a non-null result.
TEST_F (Layer3dLibrary, NothingResolvesAfterRemoval)
{
    layertest::unloadLayerLibrary();
    for (const char* name : { "Placement3d", "PositionTargetRoll3dPlacement", "FieldOfViewPerspectiveFrustum", "ClippingDistanceInterval", "FocusParameters", "AffineCamera", "NullRenderable" })
        EXPECT_EQ (qel::findClassByName (name), nullptr) << name;
    EXPECT_EQ (qel::classOf<vimor::PositionOrientationSize3dPlacement>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::FieldOfViewPerspectiveFrustum>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::Camera>(), nullptr);
    // The library is loaded again so that the test does not end with it missing, and the last
    // check shows that the lookup by type works after a second load.
    layertest::ensureLayerLibrary();
    EXPECT_NE (qel::classOf<vimor::AffineCamera>(), nullptr);
}

} // namespace layer3dLibraryTest
