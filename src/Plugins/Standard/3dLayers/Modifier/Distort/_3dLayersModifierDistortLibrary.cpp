// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Distort/_3dLayersModifierDistortLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Modifier/HostingNodeModifierClass.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/ReferentialDistortions.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/TransformTriangles.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/VertexDistortions.h"
#include "Plugins/Standard/3dLayers/Modifier/ReferentialModifiers.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Registers the Distort classes with the class system, all from the constructor. Each modifier and
// the geometry shader come with a shader source, while the node modifiers and geometries are
// declared without one. A mapping or vertex modifier is usually followed by the node modifier
// hosting it, tied to it by the class name inside the parentheses. The names are plain text, so
// the compiler does not notice when one stops matching its class.
_3dLayersModifierDistortLibrary::_3dLayersModifierDistortLibrary()
{
    qel::declareClass<DisplaceVertexModifier> (*this, "DisplaceVertexModifier", "VertexModifier", with3dLayersShaderSource ("Modifier/Distort/DisplaceVertexModifier.kglsl"));
    // The template arguments give the host's C++ type and the base of what it hosts; the concrete
    // modifier appears only in the text. DisplaceVertexModifier in the parentheses must therefore
    // be spelled as in the declaration above.
    declareHostingNodeModifier<DisplaceNodeModifier, VertexModifier> (*this, "DisplaceNodeModifier", "ShaderVertexNodeModifier(DisplaceVertexModifier)");
    qel::declareClass<PositionNoiseVertexModifier> (*this, "PositionNoiseVertexModifier", "VertexModifier", with3dLayersShaderSource ("Modifier/Distort/PositionNoiseVertexModifier.kglsl"));
    declareHostingNodeModifier<PositionNoiseNodeModifier, VertexModifier> (*this, "PositionNoiseNodeModifier",
                                                                           "ShaderVertexNodeModifier(PositionNoiseVertexModifier)");
    // The referential mappings follow the same pairing, with ReferentialModifier as the hosted
    // base and ReferentialNodeModifier in the host's text.
    qel::declareClass<SpherifyReferentialModifier> (*this, "SpherifyReferentialModifier", "ReferentialModifier", with3dLayersShaderSource ("Modifier/Distort/SpherifyReferentialModifier.kglsl"));
    declareHostingNodeModifier<SpherifyNodeModifier, ReferentialModifier> (*this, "SpherifyNodeModifier", "ReferentialNodeModifier(SpherifyReferentialModifier)");
    qel::declareClass<BoxifyReferentialModifier> (*this, "BoxifyReferentialModifier", "ReferentialModifier", with3dLayersShaderSource ("Modifier/Distort/BoxifyReferentialModifier.kglsl"));
    declareHostingNodeModifier<BoxifyNodeModifier, ReferentialModifier> (*this, "BoxifyNodeModifier", "ReferentialNodeModifier(BoxifyReferentialModifier)");
    qel::declareClass<SetPositionReferentialModifier> (*this, "SetPositionReferentialModifier", "ReferentialModifier", with3dLayersShaderSource ("Modifier/Distort/SetPositionReferentialModifier.kglsl"));
    declareHostingNodeModifier<SetPositionNodeModifier, ReferentialModifier> (*this, "SetPositionNodeModifier",
                                                                              "ReferentialNodeModifier(SetPositionReferentialModifier)");
    qel::declareClass<QuantizeReferentialModifier> (*this, "QuantizeReferentialModifier", "ReferentialModifier", with3dLayersShaderSource ("Modifier/Distort/QuantizeReferentialModifier.kglsl"));
    declareHostingNodeModifier<QuantizeNodeModifier, ReferentialModifier> (*this, "QuantizeNodeModifier", "ReferentialNodeModifier(QuantizeReferentialModifier)");
    // Its host adds normalsSmoothing in its own declareVariables, besides the properties of the
    // hosted mapping.
    qel::declareClass<Transform3dReferentialModifier> (*this, "Transform3dReferentialModifier", "ReferentialModifier", with3dLayersShaderSource ("Modifier/Distort/Transform3dReferentialModifier.kglsl"));
    declareHostingNodeModifier<Transform3dNodeModifier, ReferentialModifier> (*this, "Transform3dNodeModifier",
                                                                              "ReferentialNodeModifier(Transform3dReferentialModifier)");
    // The attribute values are themselves quoted text, hence the escaped quotes. Triangles as
    // output fit TransformTrianglesNodeModifier::modify, which sizes its pass at three vertices
    // per triangle.
    qel::declareClass<TransformTrianglesGeometryShader> (*this, "TransformTrianglesGeometryShader", "GeometryShader", with3dLayersShaderSource ("Modifier/Distort/TransformTrianglesGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"triangles\"" }, { "outputGeometryType", "\"triangles\"" } } }));
    qel::declareClass<TransformTrianglesGeometry> (*this, "TransformTrianglesGeometry", "TrianglesRenderedGeometry");
    // This node modifier embeds its geometry and shader as members, so it is declared directly and
    // not as a host. The requirement fits its modify, which works from the input's triangle count.
    qel::declareClass<TransformTrianglesNodeModifier> (*this, "TransformTrianglesNodeModifier", "NodeModifier", { .attributes = { { "geometryRequirement", "\"triangles\"" } } });
    // The demultiply classes use no hosting declaration either: DemultiplyNodeModifier publishes
    // this modifier's properties itself, by index, so the order of the variables in this class
    // matters to it.
    qel::declareClass<DemultiplyVertexModifier> (*this, "DemultiplyVertexModifier", "VertexModifier", with3dLayersShaderSource ("Modifier/Distort/DemultiplyVertexModifier.kglsl"));
    qel::declareClass<DemultiplyGeometry> (*this, "DemultiplyGeometry", "VertexModifiedGeometry");
    qel::declareClass<DemultiplyNodeModifier> (*this, "DemultiplyNodeModifier", "VertexNodeModifier");
}

juce::String _3dLayersModifierDistortLibrary::getName() const
{
    // The name of the library as a whole; the classes above are registered under their own names,
    // without it.
    return "Distort";
}

} // namespace vimor
