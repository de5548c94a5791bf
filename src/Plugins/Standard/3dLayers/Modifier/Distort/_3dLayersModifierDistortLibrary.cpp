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
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };

    declare (qel::declareClass<DisplaceVertexModifier> (*this, "DisplaceVertexModifier", "VertexModifier"));
    declare (declareHostingNodeModifier<DisplaceNodeModifier, VertexModifier> (*this, "DisplaceNodeModifier", "ShaderVertexNodeModifier(DisplaceVertexModifier)"));
    declare (qel::declareClass<PositionNoiseVertexModifier> (*this, "PositionNoiseVertexModifier", "VertexModifier"));
    declare (declareHostingNodeModifier<PositionNoiseNodeModifier, VertexModifier> (*this, "PositionNoiseNodeModifier",
                                                                                    "ShaderVertexNodeModifier(PositionNoiseVertexModifier)"));
    declare (qel::declareClass<SpherifyReferentialModifier> (*this, "SpherifyReferentialModifier", "ReferentialModifier"));
    declare (declareHostingNodeModifier<SpherifyNodeModifier, ReferentialModifier> (*this, "SpherifyNodeModifier", "ReferentialNodeModifier(SpherifyReferentialModifier)"));
    declare (qel::declareClass<BoxifyReferentialModifier> (*this, "BoxifyReferentialModifier", "ReferentialModifier"));
    declare (declareHostingNodeModifier<BoxifyNodeModifier, ReferentialModifier> (*this, "BoxifyNodeModifier", "ReferentialNodeModifier(BoxifyReferentialModifier)"));
    declare (qel::declareClass<SetPositionReferentialModifier> (*this, "SetPositionReferentialModifier", "ReferentialModifier"));
    declare (declareHostingNodeModifier<SetPositionNodeModifier, ReferentialModifier> (*this, "SetPositionNodeModifier",
                                                                                       "ReferentialNodeModifier(SetPositionReferentialModifier)"));
    declare (qel::declareClass<QuantizeReferentialModifier> (*this, "QuantizeReferentialModifier", "ReferentialModifier"));
    declare (declareHostingNodeModifier<QuantizeNodeModifier, ReferentialModifier> (*this, "QuantizeNodeModifier", "ReferentialNodeModifier(QuantizeReferentialModifier)"));
    declare (qel::declareClass<Transform3dReferentialModifier> (*this, "Transform3dReferentialModifier", "ReferentialModifier"));
    declare (declareHostingNodeModifier<Transform3dNodeModifier, ReferentialModifier> (*this, "Transform3dNodeModifier",
                                                                                       "ReferentialNodeModifier(Transform3dReferentialModifier)"));
    declare (qel::declareClass<TransformTrianglesGeometryShader> (*this, "TransformTrianglesGeometryShader", "GeometryShader"));
    declare (qel::declareClass<TransformTrianglesGeometry> (*this, "TransformTrianglesGeometry", "TrianglesRenderedGeometry"));
    declare (qel::declareClass<TransformTrianglesNodeModifier> (*this, "TransformTrianglesNodeModifier", "NodeModifier"));
    declare (qel::declareClass<DemultiplyVertexModifier> (*this, "DemultiplyVertexModifier", "VertexModifier"));
    declare (qel::declareClass<DemultiplyGeometry> (*this, "DemultiplyGeometry", "VertexModifiedGeometry"));
    declare (qel::declareClass<DemultiplyNodeModifier> (*this, "DemultiplyNodeModifier", "VertexNodeModifier"));
}

_3dLayersModifierDistortLibrary::~_3dLayersModifierDistortLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersModifierDistortLibrary::getName() const
{
    return "Distort";
}

} // namespace vimor
