// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A shape swept along a path on the GPU: the path is baked into records carrying frames, then the
// shape's lines become the side surface, its points the side lines, its triangulation the caps at
// the first and last kept path vertices, and its own lines and points are repeated at every vertex.
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GroupGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifiedGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/ComputedPaths.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/TriangulateGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/TrianglesRenderedGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/ComputedGeometry.h"

namespace qel
{
class Buffer;
}

namespace vimor
{
/** The shared stage of the side surface and the side lines: the baked vertices, the colour
    blending and the shape position index (-1: the shape rides on every vertex). */
class BaseExtrudePathGeometryShader : public graphics::GeometryShader
{
    /** Declares pathVerticesGeometryBuffer, colorBlendingMode (advanced) and shapeVertexIndexInPath. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BaseExtrudePathGeometryShader, graphics::GeometryShader);
    /** Forgets the buffer. */
    ~BaseExtrudePathGeometryShader() override;

    /** The baked path vertices. */
    qel::WeakPointer<qel::Buffer> pathVerticesGeometryBuffer;
    /** How the path colour combines into the shape colour. */
    MaskBlendingMode colorBlendingMode;
    /** The baked vertex the shape is placed relative to, or -1. */
    qel::Integer shapeVertexIndexInPath;

protected:
    /** No buffer, index 0, mode 0. */
    explicit BaseExtrudePathGeometryShader (qel::Class* cls);
};

/** Shape lines in (instance i: segment i), two triangles out per line. */
class ExtrudePathTrianglesGeometryShader : public BaseExtrudePathGeometryShader
{
    /** Declares pathSegmentsGeometryBuffer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ExtrudePathTrianglesGeometryShader, BaseExtrudePathGeometryShader);
    /** No buffers. */
    ExtrudePathTrianglesGeometryShader();
    /** Forgets the buffer. */
    ~ExtrudePathTrianglesGeometryShader() override;

    /** The baked segments, two records each. */
    qel::WeakPointer<qel::Buffer> pathSegmentsGeometryBuffer;
};

/** Shape points in (instance i: segment i), one line out per point. */
class ExtrudePathLinesGeometryShader : public BaseExtrudePathGeometryShader
{
    /** Declares pathSegmentsGeometryBuffer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ExtrudePathLinesGeometryShader, BaseExtrudePathGeometryShader);
    /** No buffers. */
    ExtrudePathLinesGeometryShader();
    /** Forgets the buffer. */
    ~ExtrudePathLinesGeometryShader() override;

    /** The baked segments, two records each. */
    qel::WeakPointer<qel::Buffer> pathSegmentsGeometryBuffer;
};

/** Triangles of the triangulated shape in, placed at one baked vertex. */
class ExtrudeCapTrianglesGeometryShader : public graphics::GeometryShader
{
    /** Declares pathVerticesGeometryBuffer, pathVertexIndex, inverseNormals,
        shapeVertexIndexInPath and colorBlendingMode (advanced). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ExtrudeCapTrianglesGeometryShader, graphics::GeometryShader);
    /** No buffer, index 0, normals kept, mode 0. */
    ExtrudeCapTrianglesGeometryShader();
    /** Forgets the buffer. */
    ~ExtrudeCapTrianglesGeometryShader() override;

    qel::WeakPointer<qel::Buffer> pathVerticesGeometryBuffer;
    /** The baked vertex the cap sits on. */
    qel::PositiveInteger pathVertexIndex;
    /** Whether the shape normals are negated first. */
    qel::Boolean inverseNormals;
    qel::Integer shapeVertexIndexInPath;
    MaskBlendingMode colorBlendingMode;
};

/** Places the shape drawn in instance j in the frame of baked vertex j. */
class ExtrudeVertexModifier : public VertexModifier
{
    /** Declares pathVerticesGeometryBuffer, shapeVertexIndexInPath and colorBlendingMode (advanced). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ExtrudeVertexModifier, VertexModifier);
    /** No buffer, index 0, mode 0. */
    ExtrudeVertexModifier();
    /** Forgets the buffer. */
    ~ExtrudeVertexModifier() override;

    qel::WeakPointer<qel::Buffer> pathVerticesGeometryBuffer;
    qel::Integer shapeVertexIndexInPath;
    MaskBlendingMode colorBlendingMode;
};

/** The side surface: segments × shape lines × 2 triangles. */
class ExtrudePathTrianglesGeometry : public TrianglesRenderedGeometry
{
    QEL_OBJECT (ExtrudePathTrianglesGeometry, TrianglesRenderedGeometry)

public:
    /** Empty. */
    ExtrudePathTrianglesGeometry();
    /** Forgets its inputs. */
    ~ExtrudePathTrianglesGeometry() override;

    /** Triangles only: drawn with the front-face winding inverted when flipWinding is set. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** One pass of the shape, one instance per baked segment; false with error when there is no
        segment or the pass fails (count 0 then). */
    bool compute (GraphicsRenderer& renderer, juce::String& error);

    ExtrudePathTrianglesGeometryShader shader;
    StoreInstanceIdVertexModifier storeInstanceId;
    qel::WeakPointer<Geometry> shape;
    qel::WeakPointer<ComputedPathLinesGeometry> segments;
    qel::WeakPointer<ComputedPathPointsGeometry> vertices;
    bool flipWinding = false;
};

/** The side lines: segments × shape points lines. */
class ExtrudePathLinesGeometry : public LinesRenderedGeometry
{
    QEL_OBJECT (ExtrudePathLinesGeometry, LinesRenderedGeometry)

public:
    /** Empty. */
    ExtrudePathLinesGeometry();
    /** Forgets its inputs. */
    ~ExtrudePathLinesGeometry() override;

    /** As ExtrudePathTrianglesGeometry::compute, over the shape's points. */
    bool compute (GraphicsRenderer& renderer, juce::String& error);

    ExtrudePathLinesGeometryShader shader;
    StoreInstanceIdVertexModifier storeInstanceId;
    qel::WeakPointer<Geometry> shape;
    qel::WeakPointer<ComputedPathLinesGeometry> segments;
    qel::WeakPointer<ComputedPathPointsGeometry> vertices;
};

/** A cap: the triangulated shape placed at one baked vertex. */
class ExtrudeCapTrianglesGeometry : public TrianglesRenderedGeometry
{
    QEL_OBJECT (ExtrudeCapTrianglesGeometry, TrianglesRenderedGeometry)

public:
    /** Empty. */
    ExtrudeCapTrianglesGeometry();
    /** Forgets its input. */
    ~ExtrudeCapTrianglesGeometry() override;

    /** Triangles only: drawn with the front-face winding inverted when flipWinding is set. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** One pass of the triangulated shape; count 0 on failure. */
    bool compute (GraphicsRenderer& renderer, juce::String& error);

    ExtrudeCapTrianglesGeometryShader shader;
    qel::WeakPointer<Geometry> shape;
    bool flipWinding = false;
};

/** The shape's lines and points drawn once per baked vertex through ExtrudeVertexModifier. */
class ExtrudeCapsLinesAndPointsGeometry : public VertexModifiedGeometry
{
    QEL_OBJECT (ExtrudeCapsLinesAndPointsGeometry, VertexModifiedGeometry)

public:
    /** No shape. */
    ExtrudeCapsLinesAndPointsGeometry();
    /** Forgets the shape and the vertices. */
    ~ExtrudeCapsLinesAndPointsGeometry() override;

    /** The shape's properties, without linesAdjacency and triangles. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** Lines or points of the shape, one instance per baked vertex (the count asked is not used). */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** Baked vertices × shape points. */
    std::uint64_t getNumPoints() const override;
    /** Baked vertices × shape lines. */
    std::uint64_t getNumLines() const override;
    /** 0. */
    std::uint64_t getNumTriangles() const override { return 0; }

    ExtrudeVertexModifier vertexModifier;
    qel::WeakPointer<ComputedPathPointsGeometry> vertices;

private:
    std::uint64_t bakedVertices() const;
};

/**
    A shape swept along a path: the side surface, the side lines, the two caps and the shape at
    every path vertex, all computed on the GPU at each extrusion. The operators call, in order:

    @code
    extrusion.configure();
    if (! extrusion.preparePath (renderer, path, error)) return nullptr;
    if (caps && ! extrusion.prepareCaps (renderer, shape)) return nullptr;
    extrusion.selectGeometries();
    if (! extrusion.extrude (renderer, shape, error)) return nullptr;
    @endcode
*/
class ExtrudeGeometry : public SelectionGroupGeometry
{
    /** Declares intensity, startCap, endCap, glueToPath, shapePositionInPath, shapeWindingOrder,
        colorAttributesBlendingMode and inverseCapsNormals. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ExtrudeGeometry, SelectionGroupGeometry);
    /** The parts wired together; nothing computed. */
    ExtrudeGeometry();
    /** Unwires the parts. */
    ~ExtrudeGeometry() override;

    /** Copies the settings into the parts: cap normals, winding order and flags, colour blending. */
    void configure();
    /** Bakes the path's kept segments and vertices and wires them into the parts; false with
        error when the path is refused or a bake fails. */
    bool preparePath (GraphicsRenderer& renderer, Geometry& path, juce::String& error);
    /** Triangulates the shape afresh for the caps; the triangulation's result. */
    bool prepareCaps (GraphicsRenderer& renderer, Geometry& shape);
    /** Selects the parts drawn, in drawing order. */
    void selectGeometries();
    /** Computes every part from shape (each even after a failure); true when all succeed. */
    bool extrude (GraphicsRenderer& renderer, Geometry& shape, juce::String& error);

    /** shapePositionInPath is editable only while glueToPath is false. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The rule of isVariableEditable alone, for the modifiers showing these properties. */
    bool allowsEditing (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const;

    ComputedPathLinesGeometry pathSegments;
    ComputedPathPointsGeometry pathVertices;
    TriangulateGeometry triangulation;
    ExtrudePathTrianglesGeometry sideSurface;
    ExtrudePathLinesGeometry sideLines;
    ExtrudeCapTrianglesGeometry startCapGeometry;
    ExtrudeCapTrianglesGeometry endCapGeometry;
    ExtrudeCapsLinesAndPointsGeometry vertexShapes;
    ComputeIfInstancedGeometry vertexShapesIfInstanced;

    qel::Percentage intensity { 0.0 };
    qel::Boolean startCap { true };
    qel::Boolean endCap { true };
    qel::Boolean glueToPath { true };
    qel::Percentage shapePositionInPath { 0.0 };
    graphics::WindingOrder shapeWindingOrder { graphics::WindingOrder::clockwise };
    MaskBlendingMode colorAttributesBlendingMode { MaskBlendingMode::replace };
    qel::Boolean inverseCapsNormals { false };

private:
    bool hasCapTriangles() const;
};

} // namespace vimor
