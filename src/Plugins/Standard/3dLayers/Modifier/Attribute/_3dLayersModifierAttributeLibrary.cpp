// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Attribute/_3dLayersModifierAttributeLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/AttributeVertexModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/ColorAttributeModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/HostingNodeModifierClass.h"

namespace vimor
{
_3dLayersModifierAttributeLibrary::_3dLayersModifierAttributeLibrary()
{
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    const qel::ClassOptions abstract { .isAbstract = true };

    declare (qel::declareClass<AttributeVertexModifier> (*this, "AttributeVertexModifier", "VertexModifier", abstract));
    declare (qel::declareClass<ColorizeVertexModifier> (*this, "ColorizeVertexModifier", "AttributeVertexModifier"));
    declare (declareHostingNodeModifier<ColorizeNodeModifier, VertexModifier> (*this, "ColorizeNodeModifier", "ShaderVertexNodeModifier(ColorizeVertexModifier)"));
    declare (qel::declareClass<ColorizeFunctionVertexModifier> (*this, "ColorizeFunctionVertexModifier", "AttributeVertexModifier"));
    declare (declareHostingNodeModifier<ColorizeFunctionNodeModifier, VertexModifier> (*this, "ColorizeFunctionNodeModifier",
                                                                                       "ShaderVertexNodeModifier(ColorizeFunctionVertexModifier)"));
    declare (qel::declareClass<ColorizeTextureVertexModifier> (*this, "ColorizeTextureVertexModifier", "TextureBasedVertexModifier"));
    declare (qel::declareClass<ColorizeLayerNodeModifier> (*this, "ColorizeLayerNodeModifier", "LayerBasedVertexNodeModifier(ColorizeTextureVertexModifier)"));
    declare (qel::declareClass<OpacityVertexModifier> (*this, "OpacityVertexModifier", "AttributeVertexModifier"));
    declare (declareHostingNodeModifier<OpacityNodeModifier, VertexModifier> (*this, "OpacityNodeModifier", "ShaderVertexNodeModifier(OpacityVertexModifier)"));
    declare (qel::declareClass<ExposureVertexModifier> (*this, "ExposureVertexModifier", "AttributeVertexModifier"));
    declare (declareHostingNodeModifier<ExposureNodeModifier, VertexModifier> (*this, "ExposureNodeModifier", "ShaderVertexNodeModifier(ExposureVertexModifier)"));
}

_3dLayersModifierAttributeLibrary::~_3dLayersModifierAttributeLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersModifierAttributeLibrary::getName() const
{
    return "Attribute";
}

} // namespace vimor
