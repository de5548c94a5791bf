// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The triangle transform: each triangle of the input moved, turned and scaled in its own frame,
// optionally extruded, computed on the GPU into a buffer of triangles; and the demultiply node
// modifier, whose copies are baked only for instanced draws.
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/VertexDistortions.h"
#include "Plugins/Standard/3dLayers/Modifier/TrianglesRenderedGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/ComputedGeometry.h"

namespace vimor
{
/** The geometry stage of the triangle transform (triangles in, strips of up to 19 vertices out):
    one triangle per input triangle, seven with extrude. */
class TransformTrianglesGeometryShader : public graphics::GeometryShader
{
    /** Declares mask, anchor, translation, rotation, scale, flatNormals and extrude. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TransformTrianglesGeometryShader, graphics::GeometryShader);
    /** The identity, no mask. */
    TransformTrianglesGeometryShader();
    /** Forgets the mask. */
    ~TransformTrianglesGeometryShader() override;

    /** The weight of each triangle: the mean of its corners' values. */
    qel::WeakPointer<VertexMask> mask;
    /** The centre of the transform, in the triangle's frame (x tangent, y normal, z bitangent). */
    Position3d anchor;
    /** Applied first, in the triangle's frame. */
    Position3d translation;
    /** Applied second. */
    EulerAngles rotation;
    /** Applied last (class Size3d(Real)). */
    Size3d scale;
    /** Whether the moved vertices take the triangle's frame. */
    qel::Boolean flatNormals;
    /** Whether each side is closed by a quad between the input and the moved triangle. */
    qel::Boolean extrude;
};

/** The transformed triangles: a triangles rendered geometry filled by its shader. */
class TransformTrianglesGeometry : public TrianglesRenderedGeometry
{
    QEL_OBJECT (TransformTrianglesGeometry, TrianglesRenderedGeometry)

public:
    /** Nothing computed. */
    TransformTrianglesGeometry();

    /** The geometry stage filling the buffer. */
    TransformTrianglesGeometryShader shader;
};

/**
    Transforms every triangle of its input in the triangle's own frame, on the GPU, at each modify.
    A failed computation (no triangles in the input, no buffer, no pass) yields no geometry and is
    reported by checkValidity until the next modify that succeeds.
*/
class TransformTrianglesNodeModifier : public NodeModifier
{
    /** Declares the shader's anchor, translation, rotation, scale, flatNormals and extrude. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TransformTrianglesNodeModifier, NodeModifier);
    /** An embedded geometry and shader. */
    TransformTrianglesNodeModifier();

    /** The transformed triangles of geometry, or null with the compute service's message. */
    Geometry* modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask) override;
    /** The last computation's message as an error, else the node modifier's check. */
    bool checkValidity (qel::SuccessStatus& status) override;

    /** The computed geometry. */
    TransformTrianglesGeometry& getGeometry() noexcept { return transformed; }
    /** Why the last computation failed; empty when it succeeded. */
    const juce::String& getError() const noexcept { return error; }

private:
    TransformTrianglesGeometry transformed;
    juce::String error;
};

/** Draws its input instances times, each copy with its own noise; its copies are baked into
    buffers only when an outer modifier draws the result instanced. */
class DemultiplyNodeModifier : public NodeModifier
{
    /** Declares instances, then the demultiply modifier's interval, differentiation,
        computeNormals, noise, transport and strength. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DemultiplyNodeModifier, NodeModifier);
    /** The copies' geometry inside the bake-if-instanced geometry. */
    DemultiplyNodeModifier();
    /** Releases the geometries' targets. */
    ~DemultiplyNodeModifier() override;

    /** The bake-if-instanced geometry around the demultiplied input; never null. */
    Geometry* modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask) override;

    /** The copies. */
    DemultiplyGeometry& getDemultiplyGeometry() noexcept { return demultiplied; }
    /** What modify returns. */
    ComputeIfInstancedGeometry& getResult() noexcept { return result; }

private:
    DemultiplyGeometry demultiplied;
    ComputeIfInstancedGeometry result;
};

} // namespace vimor
