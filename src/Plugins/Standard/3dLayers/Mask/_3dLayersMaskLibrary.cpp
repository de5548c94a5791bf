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
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };

    declare (qel::declareClass<ReferenceVertexMask> (*this, "ReferenceVertexMask", "VertexMask"));
    declare (qel::declareClass<GroupVertexMask> (*this, "GroupVertexMask", "VertexMask"));
    declare (qel::declareClass<RandomVertexMask> (*this, "RandomVertexMask", "VertexMask"));
    declare (qel::declareClass<GroupSelectorVertexMask> (*this, "GroupSelectorVertexMask", "VertexMask"));
    declare (qel::declareClass<AgeVertexMask> (*this, "AgeVertexMask", "VertexMask"));
    declare (qel::declareClass<VelocityVertexMask> (*this, "VelocityVertexMask", "VertexMask"));
    declare (qel::declareClass<NoiseVertexMask> (*this, "NoiseVertexMask", "VertexMask"));
    declare (qel::declareClass<LinearVertexMask> (*this, "LinearVertexMask", "VertexMask"));
    declare (qel::declareClass<SphereVertexMask> (*this, "SphereVertexMask", "VertexMask"));
    declare (qel::declareClass<CylinderVertexMask> (*this, "CylinderVertexMask", "VertexMask"));
    declare (qel::declareClass<BoxVertexMask> (*this, "BoxVertexMask", "VertexMask"));
    declare (qel::declareClass<DepthVertexMask> (*this, "DepthVertexMask", "VertexMask"));
    declare (qel::declareEnumeration<NormalVertexMaskMode> (*this, "NormalVertexMaskMode"));
    declare (qel::declareClass<NormalVertexMask> (*this, "NormalVertexMask", "VertexMask"));
    declare (qel::declareClass<FresnelVertexMask> (*this, "FresnelVertexMask", "VertexMask"));
    declare (qel::declareEnumeration<TextureCoordinateChoice> (*this, "TextureCoordinateChoice"));
    declare (qel::declareClass<TextureCoordinateVertexMask> (*this, "TextureCoordinateVertexMask", "VertexMask"));
    declare (qel::declareClass<ColorVertexMask> (*this, "ColorVertexMask", "VertexMask"));
    declare (qel::declareClass<FunctionVertexMask> (*this, "FunctionVertexMask", "VertexMask"));
    declare (qel::declareClass<LayerVertexMask> (*this, "LayerVertexMask", "VertexMask"));
}

_3dLayersMaskLibrary::~_3dLayersMaskLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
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
