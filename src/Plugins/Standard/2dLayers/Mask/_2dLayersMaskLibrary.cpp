// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Mask/_2dLayersMaskLibrary.h"

#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Mask/ColorSelectors.h"
#include "Plugins/Standard/2dLayers/Mask/CompositeMasks.h"
#include "Plugins/Standard/2dLayers/Mask/DepthMask.h"
#include "Plugins/Standard/2dLayers/Mask/GeometricMasks.h"
#include "Plugins/Standard/2dLayers/Mask/GradientMask.h"
#include "Plugins/Standard/2dLayers/Mask/LayerMask.h"
#include "Plugins/Standard/2dLayers/Mask/NoiseMask.h"
#include "Plugins/Standard/2dLayers/Mask/PolygonalMask.h"
#include "Plugins/Standard/2dLayers/Mask/ShapeMask.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Constructing this library object registers the plugin's masks, their textures, two colour
// selectors and four converters under the names given as text. Base classes are named by text too,
// and MaskTexture, the one base here that this library declares itself, comes ahead of the
// textures that name it. Each mask is declared directly or shortly after its own texture: the
// texture brings the shader source, the mask is declared without one. Since removal runs in the
// reverse order, moving a line here also moves the point at which its class goes away.
_2dLayersMaskLibrary::_2dLayersMaskLibrary()
{
    qel::declareClass<MaskTexture> (*this, "MaskTexture", "Texture", with2dLayersShaderSource ("Mask/MaskTexture.kglsl"));
    qel::declareClass<PlacementMaskTexture> (*this, "PlacementMaskTexture", "MaskTexture", with2dLayersShaderSource ("Mask/PlacementMaskTexture.kglsl"));
    declareViewingClass<PlacementMask> (*this, "PlacementMask", "Mask");
    // Attribute values are passed as text even when they hold a number, hence the quotes around
    // 0.6.
    qel::declareClass<LinearMaskTexture> (*this, "LinearMaskTexture", "MaskTexture", with2dLayersShaderSource ("Mask/LinearMaskTexture.kglsl", { .attributes = { { "baseLookupCost", "0.6" } } }));
    qel::declareClass<LinearMask> (*this, "LinearMask", "Mask");
    qel::declareClass<RadialMaskTexture> (*this, "RadialMaskTexture", "MaskTexture", with2dLayersShaderSource ("Mask/RadialMaskTexture.kglsl"));
    declareViewingClass<RadialMask> (*this, "RadialMask", "Mask");
    // The noise texture and the noise mask below both carry version 1; the other declarations in
    // this list give no version.
    qel::declareClass<NoiseMaskTexture> (*this, "NoiseMaskTexture", "MaskTexture", with2dLayersShaderSource ("Mask/NoiseMaskTexture.kglsl", { .version = 1, .attributes = { { "baseLookupCost", "0.5" } } }));
    declareViewingClass<NoiseMask> (*this, "NoiseMask", "Mask", { .version = 1 });
    // An enumeration has neither a base class nor a shader source, so only its name is given.
    qel::declareEnumeration<TextureChannel> (*this, "TextureChannel");
    qel::declareClass<TextureChannelCoefficients> (*this, "TextureChannelCoefficients", "Object");
    qel::declareClass<ChannelColorSelector> (*this, "ChannelColorSelector", "ColorSelector", with2dLayersShaderSource ("Mask/ChannelColorSelector.kglsl"));
    qel::declareClass<KeyColorSelector> (*this, "KeyColorSelector", "ColorSelector", with2dLayersShaderSource ("Mask/KeyColorSelector.kglsl"));
    qel::declareClass<ColorMaskTexture> (*this, "ColorMaskTexture", "MaskTexture", with2dLayersShaderSource ("Mask/ColorMaskTexture.kglsl", { .attributes = { { "baseLookupCost", "0.1" } } }));
    qel::declareClass<ColorMask> (*this, "ColorMask", "Mask");
    qel::declareClass<DepthMaskTexture> (*this, "DepthMaskTexture", "MaskTexture", with2dLayersShaderSource ("Mask/DepthMaskTexture.kglsl", { .attributes = { { "baseLookupCost", "0.9" } } }));
    declareViewingClass<DepthMask> (*this, "DepthMask", "Mask");
    qel::declareClass<FunctionMaskTexture> (*this, "FunctionMaskTexture", "MaskTexture", with2dLayersShaderSource ("Mask/FunctionMaskTexture.kglsl", { .attributes = { { "baseLookupCost", "0.1" } } }));
    declareViewingClass<FunctionMask> (*this, "FunctionMask", "Mask");
    qel::declareClass<LayerMaskTexture> (*this, "LayerMaskTexture", "MaskTexture", with2dLayersShaderSource ("Mask/LayerMaskTexture.kglsl", { .attributes = { { "baseLookupCost", "0.1" } } }));
    qel::declareClass<LayerMask> (*this, "LayerMask", "Mask");
    qel::declareClass<GroupMaskTexture> (*this, "GroupMaskTexture", "MaskTexture", with2dLayersShaderSource ("Mask/GroupMaskTexture.kglsl", { .attributes = { { "baseLookupCost", "0.1" } } }));
    qel::declareClass<GroupMask> (*this, "GroupMask", "Mask");
    qel::declareClass<PolygonalMaskTexture> (*this, "PolygonalMaskTexture", "MaskTexture", with2dLayersShaderSource ("Mask/PolygonalMaskTexture.kglsl", { .attributes = { { "baseLookupCost", "0.9" } } }));
    qel::declareClass<PolygonalMask> (*this, "PolygonalMask", "Mask");
    qel::declareClass<GradientMaskTexture> (*this, "GradientMaskTexture", "MaskTexture", with2dLayersShaderSource ("Mask/GradientMaskTexture.kglsl"));
    declareViewingClass<GradientMask> (*this, "GradientMask", "Mask");
    // The base expression carries the conversion's two ends as parameters: sourcePointed is the
    // class held before, targetPointed the class wanted. The two gradient converters share their
    // source and differ only in the target.
    qel::declareClass<Gradient2dToMask> (*this, "Gradient2dToMask", "OwnedPointerConverter({sourcePointed=Gradient2d, targetPointed=Mask})");
    qel::declareClass<Gradient2dToLayerModifier> (*this, "Gradient2dToLayerModifier",
                                                  "OwnedPointerConverter({sourcePointed=Gradient2d, targetPointed=LayerModifier})");
    // ShapeMaskTexture holds one of these by value as its feather member, so the parameters are
    // declared first, with a shader source of their own beside the texture's.
    qel::declareClass<ShapeMaskFeatherParameters> (*this, "ShapeMaskFeatherParameters", "Object", with2dLayersShaderSource ("Mask/ShapeMaskFeatherParameters.kglsl"));
    qel::declareClass<ShapeMaskTexture> (*this, "ShapeMaskTexture", "MaskTexture", with2dLayersShaderSource ("Mask/ShapeMaskTexture.kglsl"));
    // No shader source here: the mask hands out its ShapeMaskTexture through getMaskTexture, and
    // its getShownObjects names that same texture as the object to show.
    declareViewingClass<ShapeMask> (*this, "ShapeMask", "Mask");
    // In C++ both shape converters turn one ObjectOwnedPointer into another, so the types alone do
    // not tell them apart. This text is what says that a ShapeGenerator goes in and a Mask comes
    // out.
    qel::declareClass<ShapeGeneratorToMask> (*this, "ShapeGeneratorToMask", "OwnedPointerConverter({sourcePointed=ShapeGenerator, targetPointed=Mask})");
    qel::declareClass<ShapeGeneratorToLayerModifier> (*this, "ShapeGeneratorToLayerModifier",
                                                      "OwnedPointerConverter({sourcePointed=ShapeGenerator, targetPointed=LayerModifier})");
}

juce::String _2dLayersMaskLibrary::getName() const
{
    return "Mask";
}

qel::Library* create2dLayersMaskLibrary()
{
    // The nothrow form turns a failed allocation of the library object into null, which the caller
    // has to test for. It covers that one allocation only: an exception thrown inside the
    // constructor would still reach the caller.
    return new (std::nothrow) _2dLayersMaskLibrary();
}

} // namespace vimor
