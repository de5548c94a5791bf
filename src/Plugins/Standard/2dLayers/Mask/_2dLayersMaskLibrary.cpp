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

#include <new>

namespace vimor
{
_2dLayersMaskLibrary::_2dLayersMaskLibrary()
{

    qel::declareClass<MaskTexture> (*this, "MaskTexture", "Texture");
    qel::declareClass<PlacementMaskTexture> (*this, "PlacementMaskTexture", "MaskTexture");
    declareViewingClass<PlacementMask> (*this, "PlacementMask", "Mask");
    qel::declareClass<LinearMaskTexture> (*this, "LinearMaskTexture", "MaskTexture");
    qel::declareClass<LinearMask> (*this, "LinearMask", "Mask");
    qel::declareClass<RadialMaskTexture> (*this, "RadialMaskTexture", "MaskTexture");
    declareViewingClass<RadialMask> (*this, "RadialMask", "Mask");
    qel::declareClass<NoiseMaskTexture> (*this, "NoiseMaskTexture", "MaskTexture", { .version = 1 });
    declareViewingClass<NoiseMask> (*this, "NoiseMask", "Mask", { .version = 1 });
    qel::declareEnumeration<TextureChannel> (*this, "TextureChannel");
    qel::declareClass<TextureChannelCoefficients> (*this, "TextureChannelCoefficients", "Object");
    qel::declareClass<ChannelColorSelector> (*this, "ChannelColorSelector", "ColorSelector");
    qel::declareClass<KeyColorSelector> (*this, "KeyColorSelector", "ColorSelector");
    qel::declareClass<ColorMaskTexture> (*this, "ColorMaskTexture", "MaskTexture");
    qel::declareClass<ColorMask> (*this, "ColorMask", "Mask");
    qel::declareClass<DepthMaskTexture> (*this, "DepthMaskTexture", "MaskTexture");
    declareViewingClass<DepthMask> (*this, "DepthMask", "Mask");
    qel::declareClass<FunctionMaskTexture> (*this, "FunctionMaskTexture", "MaskTexture");
    declareViewingClass<FunctionMask> (*this, "FunctionMask", "Mask");
    qel::declareClass<LayerMaskTexture> (*this, "LayerMaskTexture", "MaskTexture");
    qel::declareClass<LayerMask> (*this, "LayerMask", "Mask");
    qel::declareClass<GroupMaskTexture> (*this, "GroupMaskTexture", "MaskTexture");
    qel::declareClass<GroupMask> (*this, "GroupMask", "Mask");
    qel::declareClass<PolygonalMaskTexture> (*this, "PolygonalMaskTexture", "MaskTexture");
    qel::declareClass<PolygonalMask> (*this, "PolygonalMask", "Mask");
    qel::declareClass<GradientMaskTexture> (*this, "GradientMaskTexture", "MaskTexture");
    declareViewingClass<GradientMask> (*this, "GradientMask", "Mask");
    qel::declareClass<Gradient2dToMask> (*this, "Gradient2dToMask", "OwnedPointerConverter({sourcePointed=Gradient2d, targetPointed=Mask})");
    qel::declareClass<Gradient2dToLayerModifier> (*this, "Gradient2dToLayerModifier",
                                                  "OwnedPointerConverter({sourcePointed=Gradient2d, targetPointed=LayerModifier})");
    qel::declareClass<ShapeMaskFeatherParameters> (*this, "ShapeMaskFeatherParameters", "Object");
    qel::declareClass<ShapeMaskTexture> (*this, "ShapeMaskTexture", "MaskTexture");
    declareViewingClass<ShapeMask> (*this, "ShapeMask", "Mask");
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
    return new (std::nothrow) _2dLayersMaskLibrary();
}

} // namespace vimor
