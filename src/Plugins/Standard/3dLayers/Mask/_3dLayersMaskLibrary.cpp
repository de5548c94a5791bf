// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Mask/_3dLayersMaskLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Mask/GroupVertexMasks.h"
#include "Plugins/Standard/3dLayers/Mask/SpatialVertexMasks.h"
#include "Plugins/Standard/3dLayers/Mask/ValueVertexMasks.h"

#include <new>

namespace vimor
{
_3dLayersMaskLibrary::_3dLayersMaskLibrary()
{

    qel::declareClass<ReferenceVertexMask> (*this, "ReferenceVertexMask", "VertexMask");
    qel::declareClass<GroupVertexMask> (*this, "GroupVertexMask", "VertexMask");
    qel::declareClass<RandomVertexMask> (*this, "RandomVertexMask", "VertexMask");
    qel::declareClass<GroupSelectorVertexMask> (*this, "GroupSelectorVertexMask", "VertexMask");
    qel::declareClass<AgeVertexMask> (*this, "AgeVertexMask", "VertexMask");
    qel::declareClass<VelocityVertexMask> (*this, "VelocityVertexMask", "VertexMask");
    qel::declareClass<NoiseVertexMask> (*this, "NoiseVertexMask", "VertexMask");
    qel::declareClass<LinearVertexMask> (*this, "LinearVertexMask", "VertexMask");
    qel::declareClass<SphereVertexMask> (*this, "SphereVertexMask", "VertexMask");
    qel::declareClass<CylinderVertexMask> (*this, "CylinderVertexMask", "VertexMask");
    qel::declareClass<BoxVertexMask> (*this, "BoxVertexMask", "VertexMask");
    qel::declareClass<DepthVertexMask> (*this, "DepthVertexMask", "VertexMask");
    qel::declareEnumeration<NormalVertexMaskMode> (*this, "NormalVertexMaskMode");
    qel::declareClass<NormalVertexMask> (*this, "NormalVertexMask", "VertexMask");
    qel::declareClass<FresnelVertexMask> (*this, "FresnelVertexMask", "VertexMask");
    qel::declareEnumeration<TextureCoordinateChoice> (*this, "TextureCoordinateChoice");
    qel::declareClass<TextureCoordinateVertexMask> (*this, "TextureCoordinateVertexMask", "VertexMask");
    qel::declareClass<ColorVertexMask> (*this, "ColorVertexMask", "VertexMask");
    qel::declareClass<FunctionVertexMask> (*this, "FunctionVertexMask", "VertexMask");
    qel::declareClass<LayerVertexMask> (*this, "LayerVertexMask", "VertexMask");
}

juce::String _3dLayersMaskLibrary::getName() const
{
    return "Mask";
}

qel::Library* create3dLayersMaskLibrary()
{
    return new (std::nothrow) _3dLayersMaskLibrary();
}

} // namespace vimor
