// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Attribute/_3dLayersModifierAttributeLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/AttributeVertexModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/ColorAttributeModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/TransformAttributeModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/UVModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/HostingNodeModifierClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Registers the classes of this component with the class system, mostly in pairs: a vertex
// modifier with its shader source, then the node modifier that hosts it. Bases and hosted classes
// are given as text, so the order matters: a class declared here comes before the ones that name
// it. Bases that are not declared here, such as VertexModifier and ShaderVertexNodeModifier, have
// to be known already.
_3dLayersModifierAttributeLibrary::_3dLayersModifierAttributeLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };

    // The abstract flag goes in through the helper's second argument, so that the options carry
    // both the flag and the shader source.
    qel::declareClass<AttributeVertexModifier> (*this, "AttributeVertexModifier", "VertexModifier", with3dLayersShaderSource ("Modifier/Attribute/AttributeVertexModifier.kglsl", { .isAbstract = true }));
    qel::declareClass<PointAttributesVertexModifier> (*this, "PointAttributesVertexModifier", "AttributeVertexModifier", with3dLayersShaderSource ("Modifier/Attribute/PointAttributesVertexModifier.kglsl"));
    // The name in parentheses tells the base which vertex modifier to host. It must match the name
    // declared above letter for letter, as the compiler does not compare the strings.
    declareHostingNodeModifier<PointAttributesNodeModifier, VertexModifier> (*this, "PointAttributesNodeModifier",
                                                                             "ShaderVertexNodeModifier(PointAttributesVertexModifier)");
    // As with the other shader sources here, the file is named after the class, so renaming a
    // class means changing the path and the texts that mention it too.
    qel::declareClass<ColorizeVertexModifier> (*this, "ColorizeVertexModifier", "AttributeVertexModifier", with3dLayersShaderSource ("Modifier/Attribute/ColorizeVertexModifier.kglsl"));
    declareHostingNodeModifier<ColorizeNodeModifier, VertexModifier> (*this, "ColorizeNodeModifier", "ShaderVertexNodeModifier(ColorizeVertexModifier)");
    qel::declareClass<ColorizeFunctionVertexModifier> (*this, "ColorizeFunctionVertexModifier", "AttributeVertexModifier", with3dLayersShaderSource ("Modifier/Attribute/ColorizeFunctionVertexModifier.kglsl"));
    declareHostingNodeModifier<ColorizeFunctionNodeModifier, VertexModifier> (*this, "ColorizeFunctionNodeModifier",
                                                                              "ShaderVertexNodeModifier(ColorizeFunctionVertexModifier)");
    // Derives from TextureBasedVertexModifier and not from AttributeVertexModifier; its host below
    // likewise has a layer-based parent and is declared without the hosting helper.
    qel::declareClass<ColorizeTextureVertexModifier> (*this, "ColorizeTextureVertexModifier", "TextureBasedVertexModifier", with3dLayersShaderSource ("Modifier/Attribute/ColorizeTextureVertexModifier.kglsl"));
    qel::declareClass<ColorizeLayerNodeModifier> (*this, "ColorizeLayerNodeModifier", "LayerBasedVertexNodeModifier(ColorizeTextureVertexModifier)");
    qel::declareClass<OpacityVertexModifier> (*this, "OpacityVertexModifier", "AttributeVertexModifier", with3dLayersShaderSource ("Modifier/Attribute/OpacityVertexModifier.kglsl"));
    declareHostingNodeModifier<OpacityNodeModifier, VertexModifier> (*this, "OpacityNodeModifier", "ShaderVertexNodeModifier(OpacityVertexModifier)");
    qel::declareClass<ExposureVertexModifier> (*this, "ExposureVertexModifier", "AttributeVertexModifier", with3dLayersShaderSource ("Modifier/Attribute/ExposureVertexModifier.kglsl"));
    declareHostingNodeModifier<ExposureNodeModifier, VertexModifier> (*this, "ExposureNodeModifier", "ShaderVertexNodeModifier(ExposureVertexModifier)");
    qel::declareClass<ScaleVertexModifier> (*this, "ScaleVertexModifier", "AttributeVertexModifier", with3dLayersShaderSource ("Modifier/Attribute/ScaleVertexModifier.kglsl"));
    declareHostingNodeModifier<ScaleNodeModifier, VertexModifier> (*this, "ScaleNodeModifier", "ShaderVertexNodeModifier(ScaleVertexModifier)");
    qel::declareClass<ScaleFunctionVertexModifier> (*this, "ScaleFunctionVertexModifier", "AttributeVertexModifier", with3dLayersShaderSource ("Modifier/Attribute/ScaleFunctionVertexModifier.kglsl"));
    declareHostingNodeModifier<ScaleFunctionNodeModifier, VertexModifier> (*this, "ScaleFunctionNodeModifier",
                                                                           "ShaderVertexNodeModifier(ScaleFunctionVertexModifier)");
    qel::declareClass<RotateVertexModifier> (*this, "RotateVertexModifier", "AttributeVertexModifier", with3dLayersShaderSource ("Modifier/Attribute/RotateVertexModifier.kglsl"));
    declareHostingNodeModifier<RotateNodeModifier, VertexModifier> (*this, "RotateNodeModifier", "ShaderVertexNodeModifier(RotateVertexModifier)");
    qel::declareClass<RotateFunctionVertexModifier> (*this, "RotateFunctionVertexModifier", "AttributeVertexModifier", with3dLayersShaderSource ("Modifier/Attribute/RotateFunctionVertexModifier.kglsl"));
    declareHostingNodeModifier<RotateFunctionNodeModifier, VertexModifier> (*this, "RotateFunctionNodeModifier",
                                                                            "ShaderVertexNodeModifier(RotateFunctionVertexModifier)");
    // Attribute values are written as expressions, so a string needs its own inner quotes. The
    // geometryProperty attribute makes a decorated geometry have texture coordinates, which this
    // modifier writes even where there were none.
    qel::declareClass<GenerateUVVertexModifier> (*this, "GenerateUVVertexModifier", "VertexModifier", with3dLayersShaderSource ("Modifier/Attribute/GenerateUVVertexModifier.kglsl", { .attributes = { { "geometryProperty", "\"texCoords\"" } } }));
    // No hosted class in parentheses: the vertex modifier is the member generateUV, which the
    // derived classes return through useMapping. It is abstract to match its protected
    // constructor, and has to precede the two classes below that derive from it.
    qel::declareClass<GenerateUVNodeModifier> (*this, "GenerateUVNodeModifier", "ShaderVertexNodeModifier", abstract);
    qel::declareClass<UVMappingNodeModifier> (*this, "UVMappingNodeModifier", "GenerateUVNodeModifier", { .attributes = { { "friendlyName", "\"UV Mapping\"" } } });
    // The text "camera" is the same as the variable name in
    // UVCameraMappingNodeModifier::declareVariables; keep the two alike when renaming.
    qel::declareClass<UVCameraMappingNodeModifier> (*this, "UVCameraMappingNodeModifier", "GenerateUVNodeModifier", { .attributes = { { "friendlyName", "\"UV Camera Mapping\"" }, { "secondValue", "\"camera\"" } } });
    // Has no geometryProperty, unlike GenerateUVVertexModifier, because it only transforms
    // coordinates that are already there.
    qel::declareClass<UVTransformVertexModifier> (*this, "UVTransformVertexModifier", "VertexModifier", with3dLayersShaderSource ("Modifier/Attribute/UVTransformVertexModifier.kglsl"));
    // The hosted class matters to the code: UVTransformNodeModifier::getVertexModifier casts
    // getShader() to UVTransformVertexModifier and returns null for another class. Its own
    // variable is frame, while the hosted transform is filled in from it at each use.
    qel::declareClass<UVTransformNodeModifier> (*this, "UVTransformNodeModifier", "ShaderVertexNodeModifier(UVTransformVertexModifier)", { .attributes = { { "friendlyName", "\"UV Transform\"" } } });
}

juce::String _3dLayersModifierAttributeLibrary::getName() const
{
    return "Attribute";
}

} // namespace vimor
