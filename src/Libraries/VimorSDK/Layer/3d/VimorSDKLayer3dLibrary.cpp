// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/VimorSDKLayer3dLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"
#include "Libraries/VimorSDK/Layer/3d/FieldOfViewPerspectiveFrustum.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Light.h"
#include "Libraries/VimorSDK/Layer/3d/Matrix3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/RendererDepthSettings.h"
#include "Libraries/VimorSDK/Layer/3d/NullRenderable.h"
#include "Libraries/VimorSDK/Layer/3d/PBRSurfaceNodeRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/PositionTargetRoll3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/TargetOrientationDistance3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/UVMapping.h"

namespace vimor
{
VimorSDKLayer3dLibrary::VimorSDKLayer3dLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<Placement3d> (*this, "Placement3d", "Element", abstract);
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
    qel::declareClass<Group3d> (*this, "Group3d", "Placed3dRenderable");

    qel::declareClass<Mapping3d> (*this, "Mapping3d", "Element", abstract);
    qel::declareClass<ClippingDistanceInterval> (*this, "ClippingDistanceInterval", "Interval(Meters)");
    qel::declareClass<Frustum> (*this, "Frustum", "Mapping3d", abstract);
    qel::declareClass<OrthographicFrustum> (*this, "OrthographicFrustum", "Frustum", { .version = 1 });
    qel::declareClass<PerspectiveFrustum> (*this, "PerspectiveFrustum", "Frustum", abstract);
    qel::declareClass<FieldOfViewPerspectiveFrustum> (*this, "FieldOfViewPerspectiveFrustum", "PerspectiveFrustum", { .version = 2 });

    qel::declareClass<FocusParameters> (*this, "FocusParameters", "Object");
    qel::declareClass<MakeCurrentCameraTrigger> (*this, "MakeCurrentCameraTrigger", "Trigger");
    qel::declareClass<Camera> (*this, "Camera", "Placed3dElement", abstract);
    qel::declareClass<AffineCamera> (*this, "AffineCamera", "Camera");

    qel::declareClass<NodeGenerator> (*this, "NodeGenerator", "Element", abstract);
    qel::declareClass<NodeUser> (*this, "NodeUser", "Element", abstract);

    qel::declareClass<SurfaceState> (*this, "SurfaceState", "Object");
    qel::declareClass<LightShader> (*this, "LightShader", "Element", abstract);
    qel::declareClass<DefaultLightShader> (*this, "DefaultLightShader", "LightShader");
    qel::declareEnumeration<LightVisibilityScope> (*this, "LightVisibilityScope");
    qel::declareClass<Light> (*this, "Light", "Placed3dRenderable", abstract);
    qel::declareClass<PBRSurfaceFragmentColorShader> (*this, "PBRSurfaceFragmentColorShader", "FragmentColorShader");
    qel::declareClass<PBRSurfaceNodeRenderer> (*this, "PBRSurfaceNodeRenderer", "NodeUser");

    // The matrix placement of the 3D plugin, which compositions look through other elements with.
    qel::declareClass<Matrix3dPlacement> (*this, "Matrix3dPlacement", "Placement3d");

    // The depth settings of renderers that draw in 3D (the 3D layer renderer among them).
    qel::declareClass<RendererDepthSettings> (*this, "RendererDepthSettings", "Object");

    // The mapping by texture coordinates, through which surfaces draw textures.
    qel::declareClass<UVMapping> (*this, "UVMapping", "Mapping3d");
}

VimorSDKLayer3dLibrary::~VimorSDKLayer3dLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKLayer3dLibrary::getName() const
{
    return "3d";
}

} // namespace vimor
