// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Distort/_3dLayersModifierDistortLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Modifier/HostingNodeModifierClass.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/ReferentialDistortions.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/TransformTriangles.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/VertexDistortions.h"
#include "Plugins/Standard/3dLayers/Modifier/ReferentialModifiers.h"

namespace vimor
{
_3dLayersModifierDistortLibrary::_3dLayersModifierDistortLibrary()
{

    qel::declareClass<DisplaceVertexModifier> (*this, "DisplaceVertexModifier", "VertexModifier");
    declareHostingNodeModifier<DisplaceNodeModifier, VertexModifier> (*this, "DisplaceNodeModifier", "ShaderVertexNodeModifier(DisplaceVertexModifier)");
    qel::declareClass<PositionNoiseVertexModifier> (*this, "PositionNoiseVertexModifier", "VertexModifier");
    declareHostingNodeModifier<PositionNoiseNodeModifier, VertexModifier> (*this, "PositionNoiseNodeModifier",
                                                                           "ShaderVertexNodeModifier(PositionNoiseVertexModifier)");
    qel::declareClass<SpherifyReferentialModifier> (*this, "SpherifyReferentialModifier", "ReferentialModifier");
    declareHostingNodeModifier<SpherifyNodeModifier, ReferentialModifier> (*this, "SpherifyNodeModifier", "ReferentialNodeModifier(SpherifyReferentialModifier)");
    qel::declareClass<BoxifyReferentialModifier> (*this, "BoxifyReferentialModifier", "ReferentialModifier");
    declareHostingNodeModifier<BoxifyNodeModifier, ReferentialModifier> (*this, "BoxifyNodeModifier", "ReferentialNodeModifier(BoxifyReferentialModifier)");
    qel::declareClass<SetPositionReferentialModifier> (*this, "SetPositionReferentialModifier", "ReferentialModifier");
    declareHostingNodeModifier<SetPositionNodeModifier, ReferentialModifier> (*this, "SetPositionNodeModifier",
                                                                              "ReferentialNodeModifier(SetPositionReferentialModifier)");
    qel::declareClass<QuantizeReferentialModifier> (*this, "QuantizeReferentialModifier", "ReferentialModifier");
    declareHostingNodeModifier<QuantizeNodeModifier, ReferentialModifier> (*this, "QuantizeNodeModifier", "ReferentialNodeModifier(QuantizeReferentialModifier)");
    qel::declareClass<Transform3dReferentialModifier> (*this, "Transform3dReferentialModifier", "ReferentialModifier");
    declareHostingNodeModifier<Transform3dNodeModifier, ReferentialModifier> (*this, "Transform3dNodeModifier",
                                                                              "ReferentialNodeModifier(Transform3dReferentialModifier)");
    qel::declareClass<TransformTrianglesGeometryShader> (*this, "TransformTrianglesGeometryShader", "GeometryShader");
    qel::declareClass<TransformTrianglesGeometry> (*this, "TransformTrianglesGeometry", "TrianglesRenderedGeometry");
    qel::declareClass<TransformTrianglesNodeModifier> (*this, "TransformTrianglesNodeModifier", "NodeModifier");
    qel::declareClass<DemultiplyVertexModifier> (*this, "DemultiplyVertexModifier", "VertexModifier");
    qel::declareClass<DemultiplyGeometry> (*this, "DemultiplyGeometry", "VertexModifiedGeometry");
    qel::declareClass<DemultiplyNodeModifier> (*this, "DemultiplyNodeModifier", "VertexNodeModifier");
}

juce::String _3dLayersModifierDistortLibrary::getName() const
{
    return "Distort";
}

} // namespace vimor
