// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Distort/TransformTriangles.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"

#include <initializer_list>

namespace vimor
{
// Moves triangles on the GPU and sets up repeated drawing of a geometry, both as node modifiers.
// TransformTrianglesNodeModifier embeds a geometry that embeds a shader; each modify hands the
// shader its mask, sizes the output and runs the pass, and a failure message stays for
// checkValidity. DemultiplyNodeModifier computes nothing in modify: it points its embedded
// geometries at the new input and returns the outer one. Both publish properties of embedded
// objects as their own, so the values are stored once.
void TransformTrianglesGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TransformTrianglesGeometryShader::mask, "WeakPointer(VertexMask)", "mask");
    c.variable (&TransformTrianglesGeometryShader::anchor, "Position3d", "anchor");
    c.variable (&TransformTrianglesGeometryShader::translation, "Position3d", "translation", { { "oftenAnimated", "True" } });
    c.variable (&TransformTrianglesGeometryShader::rotation, "EulerAngles", "rotation", { { "oftenAnimated", "True" } });
    c.variable (&TransformTrianglesGeometryShader::scale, "Size3d(Real)", "scale", { { "oftenAnimated", "True" } });
    c.variable (&TransformTrianglesGeometryShader::flatNormals, "Boolean", "flatNormals", { { "default", "False" } });
    c.variable (&TransformTrianglesGeometryShader::extrude, "Boolean", "extrude", { { "default", "False" } });
}

TransformTrianglesGeometryShader::TransformTrianglesGeometryShader() : GeometryShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    scale.setClass (qel::findClassByName ("Size3d(Real)"));
    // Starts at the neutral factor, so that an untouched shader does not shrink triangles to
    // nothing.
    scale.setSize (1.0, 1.0, 1.0);
}

TransformTrianglesGeometryShader::~TransformTrianglesGeometryShader()
{
    mask.set (nullptr, false);
}

//==============================================================================
TransformTrianglesGeometry::TransformTrianglesGeometry() : TrianglesRenderedGeometry (staticMetaClass)
{
    // Second link of the parent chain: the shader belongs to this geometry, which the node
    // modifier takes as its own child.
    shader.setParent (this);
}

//==============================================================================
void TransformTrianglesNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    using Accessor = qel::Object* (*) (TransformTrianglesGeometryShader&);
    // The accessor is a plain function pointer, so only lambdas without captures can be passed. It
    // is copied into the stored lambda and stays valid after this call returns.
    const auto through = [&c] (Accessor accessor, const char* classText, const char* name, std::initializer_list<qel::AttributeText> attributes) {
        c.variableThrough ([accessor] (qel::Object& object) -> qel::Object* { return accessor (static_cast<TransformTrianglesNodeModifier&> (object).transformed.shader); },
                           classText, name, attributes);
    };
    // Class texts, names and attributes repeat those of the shader's own declarations and must
    // stay in step with them. The mask is not among them because modify sets it.
    through ([] (TransformTrianglesGeometryShader& s) -> qel::Object* { return &s.anchor; }, "Position3d", "anchor", {});
    through ([] (TransformTrianglesGeometryShader& s) -> qel::Object* { return &s.translation; }, "Position3d", "translation", { { "oftenAnimated", "True" } });
    through ([] (TransformTrianglesGeometryShader& s) -> qel::Object* { return &s.rotation; }, "EulerAngles", "rotation", { { "oftenAnimated", "True" } });
    through ([] (TransformTrianglesGeometryShader& s) -> qel::Object* { return &s.scale; }, "Size3d(Real)", "scale", { { "oftenAnimated", "True" } });
    through ([] (TransformTrianglesGeometryShader& s) -> qel::Object* { return &s.flatNormals; }, "Boolean", "flatNormals", { { "default", "False" } });
    through ([] (TransformTrianglesGeometryShader& s) -> qel::Object* { return &s.extrude; }, "Boolean", "extrude", { { "default", "False" } });
}

TransformTrianglesNodeModifier::TransformTrianglesNodeModifier()
{
    transformed.setParent (this);
}

Geometry* TransformTrianglesNodeModifier::modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask)
{
    // Drops the message of an earlier run, so that a success now makes checkValidity pass on to
    // the base check again.
    error.clear();
    transformed.shader.mask.set (combineMasks (geometry, extraMask), false);
    std::uint64_t count = geometry.getNumTriangles();
    // With extrude each input triangle gives seven: the moved one, plus a quad of two triangles on
    // each of its three sides, 1 + 3 * 2. An input of 100 triangles then gives 700, and the pass
    // is sized for 2100 vertices.
    if (transformed.shader.extrude.getValue())
        count *= 7;
    transformed.primitiveCount = count;
    if (transformed.renderIntoFeedback (renderer, geometry, 1, 3 * count, transformed.shader, error))
        return &transformed;
    // The count was set before the pass; after a failure it goes back to 0, so the geometry does
    // not announce triangles that were not computed.
    transformed.primitiveCount = 0;
    return nullptr;
}

bool TransformTrianglesNodeModifier::checkValidity (qel::SuccessStatus& status)
{
    // A message from the last modify takes precedence; the base check runs only when there is
    // none.
    if (error.isNotEmpty())
    {
        status.setError (error);
        return false;
    }
    return NodeModifier::checkValidity (status);
}

//==============================================================================
void DemultiplyNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<DemultiplyNodeModifier&> (object).demultiplied.instances; }, "PositiveInteger",
                       "instances", { { "default", "10" } });
    // The demultiply modifier's properties, in its order, answered by the embedded one.
    const auto through = [&c] (int index, const char* classText, const char* name, std::initializer_list<qel::AttributeText> attributes) {
        // The index is a position in DemultiplyVertexModifier::declareVariables, 0 for interval up
        // to 5 for strength. Reordering the variables there without changing the calls below would
        // publish, say, noise under the name transport.
        c.variableThrough ([index] (qel::Object& object) -> qel::Object* { return static_cast<DemultiplyNodeModifier&> (object).demultiplied.getDemultiplyModifier().getVariable (index); },
                           classText, name, attributes);
    };
    through (0, "Interval(Percentage)", "interval", { { "default", "{center = 0.5, size = 0.5, begin = 0.0, end = 1.0}" } });
    through (1, "Percentage", "differentiation", { { "default", "0" } });
    through (2, "Boolean", "computeNormals", { { "default", "False" } });
    through (3, "ProcessedNoiseFunction", "noise", {});
    through (4, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" } });
    through (5, "PositiveMeters", "strength", { { "default", "0.1" } });
}

DemultiplyNodeModifier::DemultiplyNodeModifier()
{
    demultiplied.setParent (this);
    result.setParent (this);
    // This link is fixed for the object's lifetime: result wraps demultiplied, and modify changes
    // only what demultiplied draws and its mask.
    result.geometry.set (&demultiplied, false);
    result.clearComputedFlags();
}

DemultiplyNodeModifier::~DemultiplyNodeModifier()
{
    // The links are undone from the outside in: first the wrapper's, then those to the input and
    // the mask, which were handed in by modify.
    result.geometry.set (nullptr, false);
    demultiplied.geometry.set (nullptr, false);
    demultiplied.getMaskApplier().mask.set (nullptr, false);
}

// Needs no renderer, since it only sets pointers. The same result object is returned on each call,
// so a later call redirects what an earlier caller received.
Geometry* DemultiplyNodeModifier::modify (GraphicsRenderer&, Geometry& geometry, VertexMask* extraMask)
{
    auto* mask = combineMasks (geometry, extraMask);
    demultiplied.geometry.set (&geometry, false);
    demultiplied.getMaskApplier().mask.set (mask, false);
    // The result outlives the call, so its flags are cleared once the new input and mask are in
    // place; otherwise copies baked from the previous input could pass as current.
    result.clearComputedFlags();
    return &result;
}

} // namespace vimor
