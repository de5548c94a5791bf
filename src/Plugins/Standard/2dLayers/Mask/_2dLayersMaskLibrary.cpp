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
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };

    declare (qel::declareClass<MaskTexture> (*this, "MaskTexture", "Texture"));
    declare (qel::declareClass<PlacementMaskTexture> (*this, "PlacementMaskTexture", "MaskTexture"));
    declare (declareSharedVariablesMask<PlacementMask> (*this, "PlacementMask", "Mask"));
    declare (qel::declareClass<LinearMaskTexture> (*this, "LinearMaskTexture", "MaskTexture"));
    declare (qel::declareClass<LinearMask> (*this, "LinearMask", "Mask"));
    declare (qel::declareClass<RadialMaskTexture> (*this, "RadialMaskTexture", "MaskTexture"));
    declare (declareSharedVariablesMask<RadialMask> (*this, "RadialMask", "Mask"));
    declare (qel::declareClass<NoiseMaskTexture> (*this, "NoiseMaskTexture", "MaskTexture", { .version = 1 }));
    declare (declareSharedVariablesMask<NoiseMask> (*this, "NoiseMask", "Mask", { .version = 1 }));
    declare (qel::declareEnumeration<TextureChannel> (*this, "TextureChannel"));
    declare (qel::declareClass<TextureChannelCoefficients> (*this, "TextureChannelCoefficients", "Object"));
    declare (qel::declareClass<ChannelColorSelector> (*this, "ChannelColorSelector", "ColorSelector"));
    declare (qel::declareClass<KeyColorSelector> (*this, "KeyColorSelector", "ColorSelector"));
    declare (qel::declareClass<ColorMaskTexture> (*this, "ColorMaskTexture", "MaskTexture"));
    declare (qel::declareClass<ColorMask> (*this, "ColorMask", "Mask"));
    declare (qel::declareClass<DepthMaskTexture> (*this, "DepthMaskTexture", "MaskTexture"));
    declare (declareSharedVariablesMask<DepthMask> (*this, "DepthMask", "Mask"));
    declare (qel::declareClass<FunctionMaskTexture> (*this, "FunctionMaskTexture", "MaskTexture"));
    declare (declareSharedVariablesMask<FunctionMask> (*this, "FunctionMask", "Mask"));
    declare (qel::declareClass<LayerMaskTexture> (*this, "LayerMaskTexture", "MaskTexture"));
    declare (qel::declareClass<LayerMask> (*this, "LayerMask", "Mask"));
    declare (qel::declareClass<GroupMaskTexture> (*this, "GroupMaskTexture", "MaskTexture"));
    declare (qel::declareClass<GroupMask> (*this, "GroupMask", "Mask"));
    declare (qel::declareClass<PolygonalMaskTexture> (*this, "PolygonalMaskTexture", "MaskTexture"));
    declare (qel::declareClass<PolygonalMask> (*this, "PolygonalMask", "Mask"));
    declare (qel::declareClass<GradientMaskTexture> (*this, "GradientMaskTexture", "MaskTexture"));
    declare (declareSharedVariablesMask<GradientMask> (*this, "GradientMask", "Mask"));
    declare (qel::declareClass<Gradient2dToMask> (*this, "Gradient2dToMask", "OwnedPointerConverter({sourcePointed=Gradient2d, targetPointed=Mask})"));
    declare (qel::declareClass<Gradient2dToLayerModifier> (*this, "Gradient2dToLayerModifier",
                                                           "OwnedPointerConverter({sourcePointed=Gradient2d, targetPointed=LayerModifier})"));
    declare (qel::declareClass<ShapeMaskFeatherParameters> (*this, "ShapeMaskFeatherParameters", "Object"));
    declare (qel::declareClass<ShapeMaskTexture> (*this, "ShapeMaskTexture", "MaskTexture"));
    declare (declareSharedVariablesMask<ShapeMask> (*this, "ShapeMask", "Mask"));
    declare (qel::declareClass<ShapeGeneratorToMask> (*this, "ShapeGeneratorToMask", "OwnedPointerConverter({sourcePointed=ShapeGenerator, targetPointed=Mask})"));
    declare (qel::declareClass<ShapeGeneratorToLayerModifier> (*this, "ShapeGeneratorToLayerModifier",
                                                               "OwnedPointerConverter({sourcePointed=ShapeGenerator, targetPointed=LayerModifier})"));
}

_2dLayersMaskLibrary::~_2dLayersMaskLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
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
