// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Lights in a scene on Mesa: the directional light's scene box fitted to the geometry the light
// sees (generated on the rendering thread, as in a frame).
#include "../../2dLayers/_2dLayersTestSupport.h"
#include "../../Tool/ToolTestSupport.h"
#include "../Renderer/LitSceneGLTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Layer/Scene.h"
#include "Plugins/Standard/3dLayers/Light/LightElements.h"

namespace lightSceneGLTest
{
template <class T>
T* make (const char* className)
{
    auto* cls = qel::findClassByName (className);
    EXPECT_NE (cls, nullptr) << className;
    return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
}

class LightSceneGLTest : public litscenetest::LitSceneGLTest
{
protected:
    static void SetUpTestSuite()
    {
        toolTestSupport::ensureToolLibrary();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        litscenetest::LitSceneGLTest::SetUpTestSuite();
    }
};

/** A group holding a unit cube node (when asked) and a directional light at the origin. */
struct BoxScene
{
    explicit BoxScene (bool withCube)
    {
        group = make<vimor::Group3d> ("Group3d");
        group->addReference();
        if (withCube)
        {
            generator = make<vimor::NodeGenerator> ("BoxNodeGenerator");
            node = vimor::createNode (generator, nullptr);
            group->renderables.append (node, true);
        }
        light = make<vimor::DirectionalLight> ("DirectionalLight");
        group->renderables.append (light, true);
    }
    ~BoxScene() { group->releaseReference(); }

    /** center, size and the frustum's clipping distances and size, as text. */
    juce::String fit()
    {
        auto& box = light->sceneBoundingBox;
        box.fitToScene (*light);
        auto v = [] (glm::vec3 p) {
            auto f = [] (float x) { return juce::String (std::abs (x) < 5e-4f ? 0.0f : x, 3); }; // no "-0.000"
            return f (p.x) + " " + f (p.y) + " " + f (p.z);
        };
        const auto& clip = box.frustum.clippingDistances;
        return "center " + v (box.center.getVector()) + ", size " + v (box.size.getVector()) + ", clip " + juce::String (clip.getBegin(), 3) + ".." + juce::String (clip.getEnd(), 3) + ", frustum " + juce::String (box.frustum.size.getWidth(), 3) + "x" + juce::String (box.frustum.size.getHeight(), 3);
    }

    vimor::Group3d* group = nullptr;
    vimor::NodeGenerator* generator = nullptr;
    vimor::Node* node = nullptr;
    vimor::DirectionalLight* light = nullptr;
};

TEST_F (LightSceneGLTest, TheSceneBoxFitsTheActiveGeometryAsTheLightSeesIt)
{
    {
        BoxScene scene (true);
        ASSERT_NE (scene.light, nullptr);
        // The geometry of a frame, as its draw makes it.
        ASSERT_NE (scene.generator->generateGeometry (beginFloatTarget()), nullptr);
        EXPECT_EQ (scene.fit(), "center 0.000 0.000 0.000, size 1.000 1.000 1.000, clip -0.500..0.500, frustum 1.000x1.000");
        // The light's matrix centres the box: its corners land on the picture's corners, the depth range on [-1, 1].
        const glm::mat4 m = scene.light->getLightMatrix();
        const glm::vec4 corner = m * glm::vec4 (-0.5f, 0.5f, 0.5f, 1.0f);
        EXPECT_NEAR (corner.x, 0.0f, 1e-5f);
        EXPECT_NEAR (corner.y, 0.0f, 1e-5f);
        EXPECT_NEAR (std::abs (corner.z), 1.0f, 1e-5f);

        // Inactive geometry no longer counts: the last fit stays.
        scene.node->activation.setValue (qel::ActivationState::inactive);
        scene.node->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (5.0f, 0.0f, 0.0f)));
        EXPECT_EQ (scene.fit(), "center 0.000 0.000 0.000, size 1.000 1.000 1.000, clip -0.500..0.500, frustum 1.000x1.000");
        // Active again, it is seen where it now stands; a light turned about Y sees it along -X.
        scene.node->activation.setValue (qel::ActivationState::active);
        EXPECT_EQ (scene.fit(), "center 5.000 0.000 0.000, size 1.000 1.000 1.000, clip -0.500..0.500, frustum 1.000x1.000");
        scene.light->worldMatrix.setMatrix (glm::rotate (glm::mat4 (1.0f), glm::radians (90.0f), glm::vec3 (0.0f, 1.0f, 0.0f)));
        EXPECT_EQ (scene.fit(), "center 0.000 0.000 5.000, size 1.000 1.000 1.000, clip -0.500..0.500, frustum 1.000x1.000");

        // Manual: the frustum follows the edited size, the centre stays.
        scene.light->sceneBoundingBox.automatic.setValue (false);
        scene.light->sceneBoundingBox.size.setSize (4.0, 2.0, 6.0);
        EXPECT_EQ (scene.fit(), "center 0.000 0.000 5.000, size 4.000 2.000 6.000, clip -3.000..3.000, frustum 4.000x2.000");
    }
    {
        // An empty scene changes nothing.
        BoxScene empty (false);
        const auto before = empty.fit();
        EXPECT_EQ (before, empty.fit());
        EXPECT_TRUE (before.startsWith ("center 0.000 0.000 0.000")) << before;
    }
}

/** Whether the depth pass drew since the camera was last cleared: it sets the light's matrix. */
bool drewSinceCleared (vimor::StandardLightDepthRenderer& depth, vimor::StandardLight& light)
{
    auto* renderer = depth.getRenderer();
    const bool drew = renderer != nullptr && renderer->getProjectionMatrix() == light.getLightMatrix();
    if (renderer != nullptr)
        renderer->setCamera (glm::mat4 (2.0f), glm::mat4 (1.0f), nullptr);
    return drew;
}

TEST_F (LightSceneGLTest, DepthMapsAreRenderedOnlyWhenTheirResolutionOrContentChanges)
{
    auto* compo = make<vimor::Scene> ("Scene");
    ASSERT_NE (compo, nullptr);
    compo->addReference();
    auto* generator = make<vimor::NodeGenerator> ("BoxNodeGenerator");
    compo->renderables.append (vimor::createNode (generator, nullptr), true);
    auto* directional = make<vimor::DirectionalLight> ("DirectionalLight");
    directional->placement.set (make<vimor::Placement3d> ("PositionOrientation3dPlacement"), true);
    compo->renderables.append (directional, true);
    auto* projector = make<vimor::ProjectorLight> ("ProjectorLight");
    compo->renderables.append (projector, true);

    auto& depth = directional->getDepthRenderer();
    depth.initialize (context.get(), directional, "Directional Depth", false);
    projector->getDepthRenderer().initialize (context.get(), projector, "Projector Depth", false);

    // The directional light: 2048 × 2048 on the first request, nothing more while nothing changes.
    auto* shader = directional->getLightShader();
    ASSERT_NE (shader, nullptr);
    auto* map = dynamic_cast<vimor::Sampler2dDepthMap*> (directional->updateDepthMap());
    ASSERT_NE (map, nullptr);
    EXPECT_EQ (map->resolution.getWidth(), 2048);
    EXPECT_EQ (map->resolution.getHeight(), 2048);
    EXPECT_TRUE (drewSinceCleared (depth, *directional));
    (void) directional->getLightShader();
    EXPECT_FALSE (drewSinceCleared (depth, *directional)) << "a static scene keeps its map";

    // A new resolution renders again at that size.
    directional->shadowParameters.resolution.setSize (64, 32, true);
    (void) directional->getLightShader();
    EXPECT_TRUE (drewSinceCleared (depth, *directional));
    EXPECT_EQ (map->resolution.getWidth(), 64);
    EXPECT_EQ (map->resolution.getHeight(), 32);

    // No shadow: no pass, the empty map.
    directional->shadowParameters.intensity.setValue (0.0);
    directional->shadowParameters.resolution.setSize (128, 128, true);
    EXPECT_EQ (directional->updateDepthMap(), &vimor::EmptyDepthMap::getShared());
    EXPECT_FALSE (drewSinceCleared (depth, *directional));

    // The projector: 1024 × 1024.
    auto* projected = dynamic_cast<vimor::Sampler2dDepthMap*> (projector->updateDepthMap());
    ASSERT_NE (projected, nullptr);
    EXPECT_EQ (projected->resolution.getWidth(), 1024);
    EXPECT_EQ (projected->resolution.getHeight(), 1024);

    depth.release();
    projector->getDepthRenderer().release();
    compo->releaseReference();
}

TEST_F (LightSceneGLTest, IconsAreLineMeshesPlacedByThePlacement)
{
    for (const char* name : { "SpotLight", "ProjectorLight", "DirectionalLight" })
    {
        SCOPED_TRACE (name);
        auto* light = make<vimor::Light> (name);
        ASSERT_NE (light, nullptr);
        light->addReference();
        auto* placement = make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement");
        placement->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (1.0f, 2.0f, 3.0f)));
        light->placement.set (placement, true);
        auto* testable = dynamic_cast<vimor::GeometryBasedHitTestable*> (light);
        ASSERT_NE (testable, nullptr);
        glm::mat4 matrix (1.0f);
        auto* icon = testable->getHitTestGeometry (matrix);
        ASSERT_NE (icon, nullptr);
        EXPECT_GT (icon->getNumLines(), 0u);
        EXPECT_EQ (icon->getNumTriangles(), 0u);
        EXPECT_EQ (glm::vec3 (matrix[3]), glm::vec3 (1.0f, 2.0f, 3.0f));
        // The icon reaches along -Z from the light.
        const auto box = testable->getBoundingBox();
        EXPECT_LE (box.min.z, 3.0f - 0.05f);
        EXPECT_LE (box.min.x, 1.0f);
        EXPECT_GE (box.max.x, 1.0f);
        light->releaseReference();
    }
}

} // namespace lightSceneGLTest
