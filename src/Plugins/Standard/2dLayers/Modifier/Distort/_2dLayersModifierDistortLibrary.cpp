// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Distort/_2dLayersModifierDistortLibrary.h"

#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Modifier/Distort/DistortLayerModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Distort/DistortTransforms.h"
#include "Plugins/Standard/2dLayers/Modifier/Distort/WarpLayerModifier.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

namespace vimor
{
// Registers the module's distortion classes under the string names by which other declarations
// refer to them. Most effects come as a pair: a Transform2d with its kglsl source, then a modifier
// whose base is ShaderPositionLayerModifier with that transform as its parameter. The transform
// comes first in each pair, so its name is already declared when the modifier's base mentions it.
// The warp classes at the end follow the same rule without using that generated base.
_2dLayersModifierDistortLibrary::_2dLayersModifierDistortLibrary()
{
    qel::declareClass<Transform2dLayerModifier> (*this, "Transform2dLayerModifier", "LayerModifier", { .attributes = { { "friendlyName", "\"2D Transform\"" } } });
    qel::declareClass<Flip2dTransform> (*this, "Flip2dTransform", "Transform2d", with2dLayersShaderSource ("Modifier/Distort/Flip2dTransform.kglsl"));
    // The base is a generated class named by its parameter, so the text in parentheses has to
    // match the name declared for the transform just above; renaming one means renaming both.
    declareViewingClass<FlipLayerModifier> (*this, "FlipLayerModifier", "ShaderPositionLayerModifier(Flip2dTransform)");
    qel::declareClass<Kaleidoscope2dTransform> (*this, "Kaleidoscope2dTransform", "Transform2d", with2dLayersShaderSource ("Modifier/Distort/Kaleidoscope2dTransform.kglsl"));
    declareViewingClass<KaleidoscopeLayerModifier> (*this, "KaleidoscopeLayerModifier", "ShaderPositionLayerModifier(Kaleidoscope2dTransform)");
    qel::declareClass<Scroll2dTransform> (*this, "Scroll2dTransform", "Transform2d", with2dLayersShaderSource ("Modifier/Distort/Scroll2dTransform.kglsl"));
    declareViewingClass<ScrollLayerModifier> (*this, "ScrollLayerModifier", "ShaderPositionLayerModifier(Scroll2dTransform)");
    qel::declareClass<Swirl2dTransform> (*this, "Swirl2dTransform", "Transform2d", with2dLayersShaderSource ("Modifier/Distort/Swirl2dTransform.kglsl"));
    declareViewingClass<SwirlLayerModifier> (*this, "SwirlLayerModifier", "ShaderPositionLayerModifier(Swirl2dTransform)");
    // The enumeration is declared ahead of the displacement transform and its modifier.
    qel::declareEnumeration<DisplacementMapType> (*this, "DisplacementMapType");
    qel::declareClass<Displace2dTransform> (*this, "Displace2dTransform", "Transform2d", with2dLayersShaderSource ("Modifier/Distort/Displace2dTransform.kglsl"));
    declareViewingClass<DisplaceLayerModifier> (*this, "DisplaceLayerModifier", "ShaderPositionLayerModifier(Displace2dTransform)");
    qel::declareClass<PolarCoordinates2dTransform> (*this, "PolarCoordinates2dTransform", "Transform2d", with2dLayersShaderSource ("Modifier/Distort/PolarCoordinates2dTransform.kglsl"));
    declareViewingClass<PolarCoordinatesLayerModifier> (*this, "PolarCoordinatesLayerModifier",
                                                        "ShaderPositionLayerModifier(PolarCoordinates2dTransform)");
    qel::declareClass<Droste2dTransform> (*this, "Droste2dTransform", "Transform2d", with2dLayersShaderSource ("Modifier/Distort/Droste2dTransform.kglsl"));
    declareViewingClass<DrosteLayerModifier> (*this, "DrosteLayerModifier", "ShaderPositionLayerModifier(Droste2dTransform)");
    qel::declareClass<RadialDistortion2dTransform> (*this, "RadialDistortion2dTransform", "Transform2d", with2dLayersShaderSource ("Modifier/Distort/RadialDistortion2dTransform.kglsl"));
    declareViewingClass<RadialDistortionLayerModifier> (*this, "RadialDistortionLayerModifier",
                                                        "ShaderPositionLayerModifier(RadialDistortion2dTransform)");
    // WarpLayerModifier declares its points as OwnedVector(Warp2dPoint) and builds four of them
    // from its default, so this name has to be declared before that class.
    qel::declareClass<Warp2dPoint> (*this, "Warp2dPoint", "Object");
    // The attribute marks the shader as not creatable interactively; WarpLayerModifier holds its
    // own instance as a plain member.
    qel::declareClass<WarpFragmentColorShader> (*this, "WarpFragmentColorShader", "FragmentColorShader", with2dLayersShaderSource ("Modifier/Distort/WarpFragmentColorShader.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    // Derives from LayerModifier directly: the warp draws a UV map from its points instead of
    // hosting a single transform, so it needs no shader parameter in its base name.
    qel::declareClass<WarpLayerModifier> (*this, "WarpLayerModifier", "LayerModifier");
}

juce::String _2dLayersModifierDistortLibrary::getName() const
{
    return "Distort";
}

} // namespace vimor
