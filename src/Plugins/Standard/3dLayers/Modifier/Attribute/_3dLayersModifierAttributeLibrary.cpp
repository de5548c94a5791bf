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
    const qel::ClassOptions abstract { .isAbstract = true };

    qel::declareClass<AttributeVertexModifier> (*this, "AttributeVertexModifier", "VertexModifier", abstract);
    qel::declareClass<PointAttributesVertexModifier> (*this, "PointAttributesVertexModifier", "AttributeVertexModifier");
    declareHostingNodeModifier<PointAttributesNodeModifier, VertexModifier> (*this, "PointAttributesNodeModifier",
                                                                             "ShaderVertexNodeModifier(PointAttributesVertexModifier)");
    qel::declareClass<ColorizeVertexModifier> (*this, "ColorizeVertexModifier", "AttributeVertexModifier");
    declareHostingNodeModifier<ColorizeNodeModifier, VertexModifier> (*this, "ColorizeNodeModifier", "ShaderVertexNodeModifier(ColorizeVertexModifier)");
    qel::declareClass<ColorizeFunctionVertexModifier> (*this, "ColorizeFunctionVertexModifier", "AttributeVertexModifier");
    declareHostingNodeModifier<ColorizeFunctionNodeModifier, VertexModifier> (*this, "ColorizeFunctionNodeModifier",
                                                                              "ShaderVertexNodeModifier(ColorizeFunctionVertexModifier)");
    qel::declareClass<ColorizeTextureVertexModifier> (*this, "ColorizeTextureVertexModifier", "TextureBasedVertexModifier");
    qel::declareClass<ColorizeLayerNodeModifier> (*this, "ColorizeLayerNodeModifier", "LayerBasedVertexNodeModifier(ColorizeTextureVertexModifier)");
    qel::declareClass<OpacityVertexModifier> (*this, "OpacityVertexModifier", "AttributeVertexModifier");
    declareHostingNodeModifier<OpacityNodeModifier, VertexModifier> (*this, "OpacityNodeModifier", "ShaderVertexNodeModifier(OpacityVertexModifier)");
    qel::declareClass<ExposureVertexModifier> (*this, "ExposureVertexModifier", "AttributeVertexModifier");
    declareHostingNodeModifier<ExposureNodeModifier, VertexModifier> (*this, "ExposureNodeModifier", "ShaderVertexNodeModifier(ExposureVertexModifier)");
    qel::declareClass<ScaleVertexModifier> (*this, "ScaleVertexModifier", "AttributeVertexModifier");
    declareHostingNodeModifier<ScaleNodeModifier, VertexModifier> (*this, "ScaleNodeModifier", "ShaderVertexNodeModifier(ScaleVertexModifier)");
    qel::declareClass<ScaleFunctionVertexModifier> (*this, "ScaleFunctionVertexModifier", "AttributeVertexModifier");
    declareHostingNodeModifier<ScaleFunctionNodeModifier, VertexModifier> (*this, "ScaleFunctionNodeModifier",
                                                                           "ShaderVertexNodeModifier(ScaleFunctionVertexModifier)");
    qel::declareClass<RotateVertexModifier> (*this, "RotateVertexModifier", "AttributeVertexModifier");
    declareHostingNodeModifier<RotateNodeModifier, VertexModifier> (*this, "RotateNodeModifier", "ShaderVertexNodeModifier(RotateVertexModifier)");
    qel::declareClass<RotateFunctionVertexModifier> (*this, "RotateFunctionVertexModifier", "AttributeVertexModifier");
    declareHostingNodeModifier<RotateFunctionNodeModifier, VertexModifier> (*this, "RotateFunctionNodeModifier",
                                                                            "ShaderVertexNodeModifier(RotateFunctionVertexModifier)");
    qel::declareClass<GenerateUVVertexModifier> (*this, "GenerateUVVertexModifier", "VertexModifier");
    qel::declareClass<GenerateUVNodeModifier> (*this, "GenerateUVNodeModifier", "ShaderVertexNodeModifier", abstract);
    qel::declareClass<UVMappingNodeModifier> (*this, "UVMappingNodeModifier", "GenerateUVNodeModifier");
    qel::declareClass<UVCameraMappingNodeModifier> (*this, "UVCameraMappingNodeModifier", "GenerateUVNodeModifier");
    qel::declareClass<UVTransformVertexModifier> (*this, "UVTransformVertexModifier", "VertexModifier");
    qel::declareClass<UVTransformNodeModifier> (*this, "UVTransformNodeModifier", "ShaderVertexNodeModifier(UVTransformVertexModifier)");
}

juce::String _3dLayersModifierAttributeLibrary::getName() const
{
    return "Attribute";
}

} // namespace vimor
