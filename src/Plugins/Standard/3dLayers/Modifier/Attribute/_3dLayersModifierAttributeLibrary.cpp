// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Attribute/_3dLayersModifierAttributeLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/AttributeVertexModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/ColorAttributeModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/TransformAttributeModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/UVModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/HostingNodeModifierClass.h"

namespace vimor
{
_3dLayersModifierAttributeLibrary::_3dLayersModifierAttributeLibrary()
{
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    const qel::ClassOptions abstract { .isAbstract = true };

    declare (qel::declareClass<AttributeVertexModifier> (*this, "AttributeVertexModifier", "VertexModifier", abstract));
    declare (qel::declareClass<PointAttributesVertexModifier> (*this, "PointAttributesVertexModifier", "AttributeVertexModifier"));
    declare (declareHostingNodeModifier<PointAttributesNodeModifier, VertexModifier> (*this, "PointAttributesNodeModifier",
                                                                                      "ShaderVertexNodeModifier(PointAttributesVertexModifier)"));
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
    declare (qel::declareClass<ScaleVertexModifier> (*this, "ScaleVertexModifier", "AttributeVertexModifier"));
    declare (declareHostingNodeModifier<ScaleNodeModifier, VertexModifier> (*this, "ScaleNodeModifier", "ShaderVertexNodeModifier(ScaleVertexModifier)"));
    declare (qel::declareClass<ScaleFunctionVertexModifier> (*this, "ScaleFunctionVertexModifier", "AttributeVertexModifier"));
    declare (declareHostingNodeModifier<ScaleFunctionNodeModifier, VertexModifier> (*this, "ScaleFunctionNodeModifier",
                                                                                    "ShaderVertexNodeModifier(ScaleFunctionVertexModifier)"));
    declare (qel::declareClass<RotateVertexModifier> (*this, "RotateVertexModifier", "AttributeVertexModifier"));
    declare (declareHostingNodeModifier<RotateNodeModifier, VertexModifier> (*this, "RotateNodeModifier", "ShaderVertexNodeModifier(RotateVertexModifier)"));
    declare (qel::declareClass<RotateFunctionVertexModifier> (*this, "RotateFunctionVertexModifier", "AttributeVertexModifier"));
    declare (declareHostingNodeModifier<RotateFunctionNodeModifier, VertexModifier> (*this, "RotateFunctionNodeModifier",
                                                                                     "ShaderVertexNodeModifier(RotateFunctionVertexModifier)"));
    declare (qel::declareClass<GenerateUVVertexModifier> (*this, "GenerateUVVertexModifier", "VertexModifier"));
    declare (qel::declareClass<GenerateUVNodeModifier> (*this, "GenerateUVNodeModifier", "ShaderVertexNodeModifier", abstract));
    declare (qel::declareClass<UVMappingNodeModifier> (*this, "UVMappingNodeModifier", "GenerateUVNodeModifier"));
    declare (qel::declareClass<UVCameraMappingNodeModifier> (*this, "UVCameraMappingNodeModifier", "GenerateUVNodeModifier"));
    declare (qel::declareClass<UVTransformVertexModifier> (*this, "UVTransformVertexModifier", "VertexModifier"));
    declare (qel::declareClass<UVTransformNodeModifier> (*this, "UVTransformNodeModifier", "ShaderVertexNodeModifier(UVTransformVertexModifier)"));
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
