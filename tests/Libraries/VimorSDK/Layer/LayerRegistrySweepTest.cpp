// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "LayerTestSupport.h"

#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/GroupRenderable.h"

namespace layerRegistrySweepTest
{
using LayerRegistrySweep = layertest::LayerTest;

// Checks the class registry that the layer component fills: which classes its three libraries hold
// and in what order, which are abstract, what creating them yields and what is gone after
// unloading. classNames flattens one library's class list into a string, so that a single
// comparison covers names, order and abstractness. The tests share the registry loaded once by the
// LayerTest suite setup. The last one unloads it and must load it again, since the setup does not
// run a second time for a test that follows.
juce::String classNames (const char* path)
{
    // An abstract class gets a star after its name: Renderable and GroupRenderable give
    // "Renderable* GroupRenderable". The path must name a loaded library, because the lookup
    // result is used directly.
    juce::StringArray names;
    for (auto* cls : qel::getTopLevelLibrary().findLibraryByPath (path)->getClasses())
        names.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    return names.joinIntoString (" ");
}

TEST_F (LayerRegistrySweep, LibrariesRegisterTheirClassesInOrder)
{
    // The comparison is exact, so adding, removing or moving a declaration, or making a class
    // abstract, means changing the string here. The classes of LayerTestLibrary do not show up, as
    // they sit in the sibling library "LayerTests".
    EXPECT_EQ (classNames ("VimorSDK/Layer"), "SceneTargetWeakPointer Renderable* RayTracedTexture* RayTracedRenderable* DepthReadRayTracedRenderable* RenderableVectorScene ModifiableRenderable* RenderableModifiableRenderable* GroupRenderable SceneBaker* Scene "
                                              "SceneImportMapping SceneDocumentImportOptions SceneTargetInformation SceneDocument");
    EXPECT_EQ (classNames ("VimorSDK/Layer/2d"), "BorderParameters FeatherParameters Placement2d* Placement2dOrientation FullMaskTexture NormalizeMaskTexture MaskBlendingMode Mask* ColorSelector* LayerGenerator* ExternalResolutionLayerGenerator* ExternalImageLayerGenerator* ConfigurableResolutionLayerGenerator* ShaderBasedLayerGenerator* LayerModifier* "
                                                 "LayerRenderer* Placement2dLayerRenderer* GroupLayerRenderer LayerRendererEffect* SingleLayerRenderer Single3dLayerRenderer Layer VideoRasterizer* CompoVideoRasterizer CompoBaker* Compo FragmentModifier* "
                                                 "AlphaTestFragmentModifier DashedFragmentModifier HomogeneousClipFragmentModifier ColorModifier* ColorFragmentModifier* "
                                                 "ExposureColorModifier ExposureFragmentModifier JuceBasedLayerGenerator*");
    EXPECT_EQ (classNames ("VimorSDK/Layer/3d"),
               "Placement3d* Placed3dElement* Placed3dRenderable* Placement3dTargetAxis Placement3dTarget PositionOrientation3dPlacement "
               "PositionOrientationSize3dPlacement PositionTargetRoll3dPlacement TargetOrientationDistance3dPlacement NullRenderableDisplay NullRenderable Group3d "
               "LightShader* StandardLightShader* DefaultLightShader LightShaderSelection LightFragmentColorShader* LightVisibilityScope Light* LightComponentParameters LightSpecularParameters StandardLight* GroupLightShader ParticleAttributes Field* PositionSampler* Mapping3d* UVMapping "
               "ClippingDistanceInterval Frustum* OrthographicFrustum PerspectiveFrustum* FieldOfViewPerspectiveFrustum Homogeneous2dVertexModifier NodeUser* "
               "ReferenceNodeUser GroupNodeUser MaterialBank RendererDepthSettings NodeRenderer* SurfaceState SurfaceComponentShader* SurfaceComponent* "
               "LayerBasedSurfaceComponentShader* LayerBasedSurfaceComponent* DirectionalMapGenerator* ShaderDirectionalMapGenerator* "
               "DirectionalMapBasedSurfaceComponentShader* DirectionalMapBasedSurfaceComponent* FocusParameters MakeCurrentCameraTrigger Camera* AffineCamera "
               "VertexMask* FullVertexMask MultiplyVertexMask CompositeVertexMask NodeGenerator* ParametricNodeGenerator* OwnedNodeGenerator PlaneNodeGenerator "
               "NodeModifier* ApplyMaskVertexModifier VertexNodeModifier* ShaderVertexNodeModifier* TextureBasedVertexModifier LayerBasedVertexNodeModifier* Node "
               "FlatShadingGeometryShader LightedPBRSurfaceFragmentColorShader* GenericPBRSurfaceFragmentColorShader PBRBasedNodeRenderer* VertexMaskBasedFragmentModifier* "
               "Matrix3dPlacement");
    EXPECT_EQ (qel::classOf<vimor::CompoVideoRasterizer>()->getVersion(), 1);
    // The type is used instead of the name because LayerTestLibrary registers its own "Compo",
    // which shadows the real one in lookups by name.
    EXPECT_EQ (qel::classOf<vimor::Compo>()->getBaseClass(), qel::findClassByName ("LayerGenerator"));
    // The two bakers come from different libraries, 2d and Layer, yet share one base. The streamed
    // name tells which of them failed.
    for (auto* baker : { "CompoBaker", "SceneBaker" })
        EXPECT_EQ (qel::findClassByName (baker)->getBaseClass(), qel::findClassByName ("ElementBaker")) << baker;
    // The empty default makes a missing attribute fail the comparison instead of passing
    // unnoticed.
    EXPECT_EQ (qel::findClassByName ("GroupRenderable")->getString ("friendlyName", {}), "Group");
    EXPECT_EQ (qel::findClassByName ("SceneTargetWeakPointer")->getBaseClass(), qel::findClassByName ("WeakPointer(Element)"));
    EXPECT_EQ (qel::findClassByName ("Layer")->getString ("friendlyName", {}), "2D Layer");
    EXPECT_EQ (qel::findClassByName ("Placement2dOrientation")->getString ("friendlyName", {}), "2D Placement Orientation");
    EXPECT_EQ (qel::findClassByName ("Renderable")->getString ("extension", {}), "layer");
}

TEST_F (LayerRegistrySweep, EveryConcreteClassCreatesAnInstanceOfItselfAndAbstractOnesNothing)
{
    for (const char* path : { "VimorSDK/Layer", "VimorSDK/Layer/2d", "VimorSDK/Layer/3d" })
        for (auto* cls : qel::getTopLevelLibrary().findLibraryByPath (path)->getClasses())
        {
            auto* object = cls->createObject (nullptr);
            if (cls->isAbstract())
            {
                // Null is the right result for an abstract class, so the loop moves on before the
                // assertion below, which would end the test on null.
                EXPECT_EQ (object, nullptr) << cls->getName();
                continue;
            }
            ASSERT_NE (object, nullptr) << cls->getName();
            // A class that created an object of its base would get past the null check but fail
            // here.
            EXPECT_EQ (object->getClass(), cls) << cls->getName();
            // Taking a reference and dropping it again lets the counting dispose of the object, so
            // the loop does not pile up instances.
            object->addReference();
            object->releaseReference();
        }
}

TEST_F (LayerRegistrySweep, TheShaderBasedTemplateMakesConcreteGeneratorsOfItsShaderClass)
{
    auto* plain = qel::findClassByName ("ShaderBasedLayerGenerator");
    // The shader class in brackets selects the template's instance. The 2d list in the first test
    // holds just the plain, abstract name.
    auto* uniform = qel::findClassByName ("ShaderBasedLayerGenerator(UniformTexture)");
    // Asserted because the lines below dereference the result.
    ASSERT_NE (uniform, nullptr);
    EXPECT_TRUE (plain->isAbstract());
    EXPECT_FALSE (uniform->isAbstract());
    EXPECT_EQ (uniform->getBaseClass(), plain);
    EXPECT_EQ (uniform->getClassAttribute ("shader", nullptr), qel::findClassByName ("UniformTexture"));
}

TEST_F (LayerRegistrySweep, RemovingTheLibraryClearsTheAccessorsAndTheTemplate)
{
    // This also removes the graphics component, on which the layer component rests.
    layertest::unloadLayerLibrary();
    // The types are drawn from all three libraries: Renderable and GroupRenderable from Layer,
    // AffineCamera from 3d and the others from 2d.
    EXPECT_EQ (qel::classOf<vimor::Layer>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::Renderable>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::Compo>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::CompoVideoRasterizer>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::GroupRenderable>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::AffineCamera>(), nullptr);
    // Template instances are looked up by a composed name and have no place in the lists above, so
    // their removal is checked separately. One left behind would still point to a base class that
    // is gone.
    EXPECT_EQ (qel::findClassByName ("ColorFragmentModifier(ExposureColorModifier)"), nullptr);
    EXPECT_EQ (qel::findClassByName ("ShaderBasedLayerGenerator(UniformTexture)"), nullptr);
    // Loading again restores the registry and shows that the accessors can be filled a second time
    // after having been cleared.
    layertest::ensureLayerLibrary();
    EXPECT_NE (qel::classOf<vimor::Layer>(), nullptr);
}

} // namespace layerRegistrySweepTest
