// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/VimorSDKLayer3dLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"
#include "Libraries/VimorSDK/Layer/3d/GroupLightShader.h"
#include "Libraries/VimorSDK/Layer/3d/FieldOfViewPerspectiveFrustum.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dClassGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/Light.h"
#include "Libraries/VimorSDK/Layer/3d/LightFragmentColorShader.h"
#include "Libraries/VimorSDK/Layer/3d/LightedPBRSurfaceFragmentColorShader.h"
#include "Libraries/VimorSDK/Layer/3d/MaskVertexModifiers.h"
#include "Libraries/VimorSDK/Layer/3d/MaterialBank.h"
#include "Libraries/VimorSDK/Layer/3d/Matrix3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/NodeUser.h"
#include "Libraries/VimorSDK/Layer/3d/NullRenderable.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/PositionTargetRoll3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/RendererDepthSettings.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Layer/3d/StandardLightShader.h"
#include "Libraries/VimorSDK/Layer/3d/SurfaceComponent.h"
#include "Libraries/VimorSDK/Layer/3d/TargetOrientationDistance3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/UVMapping.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"

namespace vimor
{
namespace layer3dLibrary
{
/** Declares a template of the plain class name registered just before it. */
template <class T>
void declareTemplate (qel::Library& library, const char* name, const char* parameter)
{
    // The name is used twice, as the library's key and as the generator's own name. The parameter
    // is "shader" in six of the calls below and "geometry" in the one for ParametricNodeGenerator.
    // T is the plain C++ class, so a template shares both type and name with the class registered
    // just before it.
    qel::Library::declareClassGenerator (library, name, new Layer3dClassGenerator<T> (name, parameter));
}

/** Declares a class whose meta-class is made elsewhere, storing it for qel::classOf<T>. */
template <class T>
void declareMadeClass (qel::Library& library, const char* name, qel::Class* cls)
{
    // Stored before the library receives the class, so a lookup by C++ type already has its answer
    // while declareClass runs.
    T::staticMetaClass = cls;
    qel::Library::declareClass (library, name, cls);
}
} // namespace layer3dLibrary

// Parents are passed as strings, so the compiler cannot catch a misspelt one. Each parent that
// this library declares itself stands above its children: Placement3d comes before
// PositionOrientation3dPlacement, which comes before PositionOrientationSize3dPlacement. Put a new
// class below its parent, because the destructor walks the list backwards and relies on this order
// to remove children before the classes they extend.
VimorSDKLayer3dLibrary::VimorSDKLayer3dLibrary()
{
    using namespace layer3dLibrary;
    // Shared by the declarations of base classes below. Only isAbstract is named in the
    // initializer, so the remaining options keep their defaults.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<Placement3d> (*this, "Placement3d", "Element", abstract);
    // Placed elements and placed renderables are two separate branches. Camera extends this one
    // and so descends from AnnotatedElement, while Light and NullRenderable extend
    // Placed3dRenderable and descend from Renderable. Code that handles placed objects has to
    // consider both.
    qel::declareClass<Placed3dElement> (*this, "Placed3dElement", "AnnotatedElement", abstract);
    qel::declareClass<Placed3dRenderable> (*this, "Placed3dRenderable", "Renderable", abstract);
    qel::declareEnumeration<Placement3dTargetAxis> (*this, "Placement3dTargetAxis");
    qel::declareClass<Placement3dTarget> (*this, "Placement3dTarget", "Object");
    qel::declareClass<PositionOrientation3dPlacement> (*this, "PositionOrientation3dPlacement", "Placement3d");
    qel::declareClass<PositionOrientationSize3dPlacement> (*this, "PositionOrientationSize3dPlacement", "PositionOrientation3dPlacement");
    qel::declareClass<PositionTargetRoll3dPlacement> (*this, "PositionTargetRoll3dPlacement", "Placement3d");
    qel::declareClass<TargetOrientationDistance3dPlacement> (*this, "TargetOrientationDistance3dPlacement", "Placement3d");
    qel::declareEnumeration<NullRenderableDisplay> (*this, "NullRenderableDisplay");
    qel::declareClass<NullRenderable> (*this, "NullRenderable", "Placed3dRenderable");
    // The declared parent is not Placed3dRenderable, so a test for that class does not find groups
    // through this declaration, although NullRenderable just above does extend it.
    qel::declareClass<Group3d> (*this, "Group3d", "RenderableModifiableRenderable");

    qel::declareClass<LightShader> (*this, "LightShader", "Object", abstract);
    qel::declareClass<StandardLightShader> (*this, "StandardLightShader", "LightShader", abstract);
    qel::declareClass<DefaultLightShader> (*this, "DefaultLightShader", "LightShader");
    // The parent is a template instance written as a name with its argument in brackets.
    // LightShader, the argument, is declared a few lines above, and renaming it there means
    // changing it inside this string too.
    qel::declareClass<LightShaderSelection> (*this, "LightShaderSelection", "Selection(LightShader)");
    qel::declareClass<LightFragmentColorShader> (*this, "LightFragmentColorShader", "FragmentColorShader", abstract);
    qel::declareEnumeration<LightVisibilityScope> (*this, "LightVisibilityScope");
    qel::declareClass<Light> (*this, "Light", "Placed3dRenderable", abstract);
    qel::declareClass<LightComponentParameters> (*this, "LightComponentParameters", "Object");
    qel::declareClass<LightSpecularParameters> (*this, "LightSpecularParameters", "LightComponentParameters");
    // Both Light and StandardLight are abstract, and nothing declared in this library extends
    // StandardLight. What follows are parameter objects and shaders, not lights that can be
    // created.
    qel::declareClass<StandardLight> (*this, "StandardLight", "Light", abstract);
    // Extends LightShader directly, as DefaultLightShader does, and not the abstract
    // StandardLightShader.
    qel::declareClass<GroupLightShader> (*this, "GroupLightShader", "LightShader");

    qel::declareClass<ParticleAttributes> (*this, "ParticleAttributes", "Object");
    qel::declareClass<Field> (*this, "Field", "AnnotatedElement", abstract);
    qel::declareClass<PositionSampler> (*this, "PositionSampler", "AnnotatedElement", abstract);
    qel::declareClass<Mapping3d> (*this, "Mapping3d", "Element", abstract);
    qel::declareClass<UVMapping> (*this, "UVMapping", "Mapping3d");
    // Neither Interval nor Meters is declared in this constructor, so this parent depends on names
    // that come from outside the library.
    qel::declareClass<ClippingDistanceInterval> (*this, "ClippingDistanceInterval", "Interval(Meters)");
    qel::declareClass<Frustum> (*this, "Frustum", "Mapping3d", abstract);
    // This class and FieldOfViewPerspectiveFrustum are the two declarations that state a version,
    // 1 here and 2 there. The braces build a separate ClassOptions, so the shared abstract
    // constant plays no part and isAbstract keeps its default.
    qel::declareClass<OrthographicFrustum> (*this, "OrthographicFrustum", "Frustum", { .version = 1 });
    qel::declareClass<PerspectiveFrustum> (*this, "PerspectiveFrustum", "Frustum", abstract);
    qel::declareClass<FieldOfViewPerspectiveFrustum> (*this, "FieldOfViewPerspectiveFrustum", "PerspectiveFrustum", { .version = 2 });
    qel::declareClass<Homogeneous2dVertexModifier> (*this, "Homogeneous2dVertexModifier", "VertexModifier");
    qel::declareClass<NodeUser> (*this, "NodeUser", "AnnotatedElement", abstract);
    qel::declareClass<ReferenceNodeUser> (*this, "ReferenceNodeUser", "NodeUser");
    qel::declareClass<GroupNodeUser> (*this, "GroupNodeUser", "NodeUser");
    qel::declareClass<MaterialBank> (*this, "MaterialBank", "Bank");
    qel::declareClass<RendererDepthSettings> (*this, "RendererDepthSettings", "Object");
    qel::declareClass<NodeRenderer> (*this, "NodeRenderer", "NodeUser", abstract);
    qel::declareClass<SurfaceState> (*this, "SurfaceState", "Object");
    qel::declareClass<SurfaceComponentShader> (*this, "SurfaceComponentShader", "Object", abstract);
    qel::declareClass<SurfaceComponent> (*this, "SurfaceComponent", "AnnotatedElement", abstract);
    // Registers the template under the same name as the plain class on the line before. A template
    // added here also needs its name in the destructor's list, since that list, not the
    // registration, decides which generators are removed.
    declareTemplate<SurfaceComponent> (*this, "SurfaceComponent", "shader");
    qel::declareClass<LayerBasedSurfaceComponentShader> (*this, "LayerBasedSurfaceComponentShader", "SurfaceComponentShader", abstract);
    // No parent string appears here because the class object arrives ready made. The create
    // function runs as an argument of this call, so SurfaceComponent and
    // LayerBasedSurfaceComponentShader are already registered by then.
    declareMadeClass<LayerBasedSurfaceComponent> (*this, "LayerBasedSurfaceComponent", createLayerBasedSurfaceComponentClass());
    // A ready-made class can have a template as well. The plain class is registered first here
    // too, which keeps the pair in the order the destructor undoes.
    declareTemplate<LayerBasedSurfaceComponent> (*this, "LayerBasedSurfaceComponent", "shader");
    qel::declareClass<DirectionalMapGenerator> (*this, "DirectionalMapGenerator", "AnnotatedElement", abstract);
    qel::declareClass<ShaderDirectionalMapGenerator> (*this, "ShaderDirectionalMapGenerator", "DirectionalMapGenerator", abstract);
    declareTemplate<ShaderDirectionalMapGenerator> (*this, "ShaderDirectionalMapGenerator", "shader");
    qel::declareClass<DirectionalMapBasedSurfaceComponentShader> (*this, "DirectionalMapBasedSurfaceComponentShader", "SurfaceComponentShader", abstract);
    qel::declareClass<DirectionalMapBasedSurfaceComponent> (*this, "DirectionalMapBasedSurfaceComponent", "SurfaceComponent", abstract);
    declareTemplate<DirectionalMapBasedSurfaceComponent> (*this, "DirectionalMapBasedSurfaceComponent", "shader");
    qel::declareClass<FocusParameters> (*this, "FocusParameters", "Object");
    qel::declareClass<MakeCurrentCameraTrigger> (*this, "MakeCurrentCameraTrigger", "Trigger");
    qel::declareClass<Camera> (*this, "Camera", "Placed3dElement", abstract);
    qel::declareClass<AffineCamera> (*this, "AffineCamera", "Camera");
    qel::declareClass<VertexMask> (*this, "VertexMask", "AnnotatedElement", abstract);
    qel::declareClass<FullVertexMask> (*this, "FullVertexMask", "VertexMask");
    qel::declareClass<MultiplyVertexMask> (*this, "MultiplyVertexMask", "VertexMask");
    qel::declareClass<CompositeVertexMask> (*this, "CompositeVertexMask", "VertexMask");
    qel::declareClass<NodeGenerator> (*this, "NodeGenerator", "AnnotatedElement", abstract);
    qel::declareClass<ParametricNodeGenerator> (*this, "ParametricNodeGenerator", "NodeGenerator", abstract);
    // The one template whose parameter is "geometry"; the other six use "shader".
    declareTemplate<ParametricNodeGenerator> (*this, "ParametricNodeGenerator", "geometry");
    qel::declareClass<OwnedNodeGenerator> (*this, "OwnedNodeGenerator", "NodeGenerator");
    // Made elsewhere like LayerBasedSurfaceComponent, but without a template, so its name is
    // absent from the destructor's list.
    declareMadeClass<PlaneNodeGenerator> (*this, "PlaneNodeGenerator", createPlaneNodeGeneratorClass());
    qel::declareClass<NodeModifier> (*this, "NodeModifier", "AnnotatedElement", abstract);
    // Despite its place among the node modifiers, this extends VertexModifier, as
    // TextureBasedVertexModifier does further down. VertexNodeModifier and its children form a
    // different branch, under NodeModifier.
    qel::declareClass<ApplyMaskVertexModifier> (*this, "ApplyMaskVertexModifier", "VertexModifier");
    qel::declareClass<VertexNodeModifier> (*this, "VertexNodeModifier", "NodeModifier", abstract);
    qel::declareClass<ShaderVertexNodeModifier> (*this, "ShaderVertexNodeModifier", "VertexNodeModifier", abstract);
    declareTemplate<ShaderVertexNodeModifier> (*this, "ShaderVertexNodeModifier", "shader");
    qel::declareClass<TextureBasedVertexModifier> (*this, "TextureBasedVertexModifier", "VertexModifier");
    qel::declareClass<LayerBasedVertexNodeModifier> (*this, "LayerBasedVertexNodeModifier", "VertexNodeModifier", abstract);
    declareTemplate<LayerBasedVertexNodeModifier> (*this, "LayerBasedVertexNodeModifier", "shader");
    // Extends Renderable directly, so unlike a Light, a Node is not a Placed3dRenderable by this
    // declaration.
    qel::declareClass<Node> (*this, "Node", "Renderable");
    qel::declareClass<FlatShadingGeometryShader> (*this, "FlatShadingGeometryShader", "GeometryShader");
    qel::declareClass<LightedPBRSurfaceFragmentColorShader> (*this, "LightedPBRSurfaceFragmentColorShader", "FragmentColorShader", abstract);
    qel::declareClass<GenericPBRSurfaceFragmentColorShader> (*this, "GenericPBRSurfaceFragmentColorShader", "LightedPBRSurfaceFragmentColorShader");
    qel::declareClass<PBRBasedNodeRenderer> (*this, "PBRBasedNodeRenderer", "NodeRenderer", abstract);
    qel::declareClass<VertexMaskBasedFragmentModifier> (*this, "VertexMaskBasedFragmentModifier", "FragmentModifier", abstract);

    // The matrix placement of the 3D plugin, which compositions look through other elements with.
    qel::declareClass<Matrix3dPlacement> (*this, "Matrix3dPlacement", "Placement3d");
}

VimorSDKLayer3dLibrary::~VimorSDKLayer3dLibrary()
{
    // A template goes just before the plain class of its name, registered just before it.
    static const juce::StringArray templates { "SurfaceComponent", "LayerBasedSurfaceComponent", "ShaderDirectionalMapGenerator", "DirectionalMapBasedSurfaceComponent",
                                               "ParametricNodeGenerator", "ShaderVertexNodeModifier", "LayerBasedVertexNodeModifier" };
    // Taken by value, so the loop walks a list of its own while removeClass changes what the
    // library holds.
    const auto classes = getClasses();
    // Going backwards undoes the constructor. Matrix3dPlacement, registered last, goes first, and
    // Placement3d, which it extends, goes last.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        // The comparison is exact and case-sensitive, so the seven names must match those given to
        // declareTemplate. For LayerBasedVertexNodeModifier the generator goes first and then the
        // class, the reverse of how they were declared. For Node there is no match and just the
        // class is removed. The name is read from the class, so this has to happen before
        // removeClass.
        if (templates.contains ((*it)->getName()))
            removeClassGenerator ((*it)->getName());
        removeClass (*it);
    }
}

juce::String VimorSDKLayer3dLibrary::getName() const
{
    return "3d";
}

} // namespace vimor
