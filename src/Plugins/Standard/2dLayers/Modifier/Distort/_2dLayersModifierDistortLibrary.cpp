// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Distort/_2dLayersModifierDistortLibrary.h"

#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Modifier/Distort/DistortLayerModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Distort/DistortTransforms.h"
#include "Plugins/Standard/2dLayers/Modifier/Distort/WarpLayerModifier.h"

namespace vimor
{
_2dLayersModifierDistortLibrary::_2dLayersModifierDistortLibrary()
{
    qel::declareClass<Transform2dLayerModifier> (*this, "Transform2dLayerModifier", "LayerModifier");
    qel::declareClass<Flip2dTransform> (*this, "Flip2dTransform", "Transform2d");
    declareViewingClass<FlipLayerModifier> (*this, "FlipLayerModifier", "ShaderPositionLayerModifier(Flip2dTransform)");
    qel::declareClass<Kaleidoscope2dTransform> (*this, "Kaleidoscope2dTransform", "Transform2d");
    declareViewingClass<KaleidoscopeLayerModifier> (*this, "KaleidoscopeLayerModifier", "ShaderPositionLayerModifier(Kaleidoscope2dTransform)");
    qel::declareClass<Scroll2dTransform> (*this, "Scroll2dTransform", "Transform2d");
    declareViewingClass<ScrollLayerModifier> (*this, "ScrollLayerModifier", "ShaderPositionLayerModifier(Scroll2dTransform)");
    qel::declareClass<Swirl2dTransform> (*this, "Swirl2dTransform", "Transform2d");
    declareViewingClass<SwirlLayerModifier> (*this, "SwirlLayerModifier", "ShaderPositionLayerModifier(Swirl2dTransform)");
    qel::declareEnumeration<DisplacementMapType> (*this, "DisplacementMapType");
    qel::declareClass<Displace2dTransform> (*this, "Displace2dTransform", "Transform2d");
    declareViewingClass<DisplaceLayerModifier> (*this, "DisplaceLayerModifier", "ShaderPositionLayerModifier(Displace2dTransform)");
    qel::declareClass<PolarCoordinates2dTransform> (*this, "PolarCoordinates2dTransform", "Transform2d");
    declareViewingClass<PolarCoordinatesLayerModifier> (*this, "PolarCoordinatesLayerModifier",
                                                        "ShaderPositionLayerModifier(PolarCoordinates2dTransform)");
    qel::declareClass<Droste2dTransform> (*this, "Droste2dTransform", "Transform2d");
    declareViewingClass<DrosteLayerModifier> (*this, "DrosteLayerModifier", "ShaderPositionLayerModifier(Droste2dTransform)");
    qel::declareClass<RadialDistortion2dTransform> (*this, "RadialDistortion2dTransform", "Transform2d");
    declareViewingClass<RadialDistortionLayerModifier> (*this, "RadialDistortionLayerModifier",
                                                        "ShaderPositionLayerModifier(RadialDistortion2dTransform)");
    qel::declareClass<Warp2dPoint> (*this, "Warp2dPoint", "Object");
    qel::declareClass<WarpFragmentColorShader> (*this, "WarpFragmentColorShader", "FragmentColorShader");
    qel::declareClass<WarpLayerModifier> (*this, "WarpLayerModifier", "LayerModifier");
}

juce::String _2dLayersModifierDistortLibrary::getName() const
{
    return "Distort";
}

} // namespace vimor
