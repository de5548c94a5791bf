// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Instancing: copies of the geometries of a list of node generators placed on the points of the
// input geometry, in two GPU passes. Pass 1 turns every point its mask keeps into one instance
// record (position, frame, colour, selector value) captured by transform feedback; pass 2 draws
// each generator's geometry once, instanced, each vertex placed by the record of its instance.
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/DecoratorGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/RenderedGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/ComputedGeometry.h"

#include <vector>

namespace qel
{
class Buffer;
}

namespace vimor
{
/** Carries the shader source declaring the 17-float instance record and its read from a texel
    buffer (record i from texel 17 i): position, tangent, normal, bitangent, colour, selector. */
class InstantiateInputAttributes : public qel::Object
{
    QEL_OBJECT (InstantiateInputAttributes, qel::Object)

public:
    /** An instance. */
    InstantiateInputAttributes() : Object (staticMetaClass) {}
};

/** The geometry stage of pass 1: one record per kept point (points in, points out). */
class InstantiateInputGeometryShader : public graphics::GeometryShader
{
    /** Declares mask, selector and referential. */
    VIMOR_OBJECT_DECLARING_VARIABLES (InstantiateInputGeometryShader, graphics::GeometryShader);
    /** No masks, the vertex referential. */
    InstantiateInputGeometryShader();
    /** Forgets the masks. */
    ~InstantiateInputGeometryShader() override;

    /** The probability of an instance at a point, drawn with the point's seed. */
    qel::WeakPointer<VertexMask> mask;
    /** Chooses the generator of each instance. */
    qel::WeakPointer<VertexMask> selector;
    /** The frame instances take (class ReferentialChoice). */
    qel::Enumeration referential;
};

/** The instance records, filled by pass 1: a points rendered geometry with the 17-float record. */
class InstantiateInputGeometry : public PointsRenderedGeometry
{
    QEL_OBJECT (InstantiateInputGeometry, PointsRenderedGeometry)

public:
    /** An empty buffer. */
    InstantiateInputGeometry();

    /** Points only. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** relaxed: true. Otherwise false when the pass-1 mask is set and its intensity is not exactly
        1: the instance count is then known only to the GPU. */
    bool isReady (bool relaxed) const override;
    /** position 3, tangent 3, normal 3, bitangent 3, color 4 and selector 1 floats. */
    void getFeedbackBufferLayouts (qel::BufferArray& array) override;

    /** The pass-1 shader. */
    InstantiateInputGeometryShader shader;
};

/** The vertex stage of pass 2: each vertex placed in the frame of its instance's record, tinted by
    its colour; instances whose selector is outside selectorRange collapse off screen. */
class InstantiateVertexModifier : public VertexModifier
{
    /** Declares geometryBuffer, selectorRange and outOfScreenPosition. */
    VIMOR_OBJECT_DECLARING_VARIABLES (InstantiateVertexModifier, VertexModifier);
    /** Nothing to read. */
    InstantiateVertexModifier();
    /** Forgets the buffer. */
    ~InstantiateVertexModifier() override;

    /** The instance records. */
    qel::WeakPointer<qel::Buffer> geometryBuffer;
    /** The selector values (x excluded, y included) of the generator drawn. */
    graphics::Vector2d selectorRange;
    /** A model-space point projecting outside the clip square. */
    Position3d outOfScreenPosition;
};

/**
    All instances: the generators' geometries drawn once each, instanced over the records of
    pass 1. The decorated geometry is the input points, which answer everything but the counts,
    the readiness and the drawing.
*/
class InstantiatedGeometry : public DecoratorGeometry
{
    /** Declares selector and generators. */
    VIMOR_OBJECT_DECLARING_VARIABLES (InstantiatedGeometry, DecoratorGeometry);
    /** No selector or generator until the declared defaults apply. */
    InstantiatedGeometry();
    /** Forgets the generators' geometries. */
    ~InstantiatedGeometry() override;

    /** Runs pass 1 over the input with mask and referential, then gathers the active generators'
        geometries. False without input (error "no input geometry"), without selector (no
        message) or when the pass fails (its message). */
    bool updateInstances (GraphicsRenderer& renderer, VertexMask* mask, int referential, juce::String& error);

    /** Whether a generator geometry has the property. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** Every generator geometry prepared, instanced when there are several input points; the OR
        of their answers (false without generator). */
    bool prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool instanced, juce::String& message) override;
    /** With one instance asked, each generator geometry drawn once per instance record; any other
        count gives false. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** The generators' counts summed, times the input's point count; 0 while the instance count
        is known only to the GPU. */
    std::uint64_t getNumPoints() const override;
    std::uint64_t getNumLines() const override;
    std::uint64_t getNumTriangles() const override;
    /** True without generator or while the instance count is unknown; a single generator's answer;
        false for several. */
    bool isReady (bool relaxed) const override;

    /** The geometries of the generators gathered by the last updateInstances. */
    const std::vector<Geometry*>& getGeneratorGeometries() const noexcept { return generatorGeometries; }
    /** The instance records. */
    InstantiateInputGeometry& getInputGeometry() noexcept { return input; }
    /** The pass-2 vertex modifier. */
    InstantiateVertexModifier& getVertexModifier() noexcept { return vertexModifier; }

    /** Chooses the generator of each instance. */
    qel::OwnedPointer<VertexMask> selector;
    /** What is instanced. */
    qel::OwnedVector<NodeGenerator> generators;

private:
    std::uint64_t countOf (std::uint64_t (Geometry::*count)() const) const;

    std::vector<Geometry*> generatorGeometries;
    InstantiateInputGeometry input;
    InstantiateVertexModifier vertexModifier;
    /** Whether the pass-1 mask was the full mask alone, at full intensity: only then every input
        point is an instance and the CPU knows the count. */
    bool everyPointKept = false;
};

/**
    Places copies of its generators' geometries on the points of its input: every point its masks
    keep becomes one instance, oriented by the point's referential and tinted by its colour, the
    selector choosing the generator. The result can itself be instanced again by an outer modifier.

    @code
    auto* instancing = qel::findClassByName ("InstantiateNodeModifier")->createObject (nullptr);
    // defaults: a random selector and one box of 0.1 per point
    @endcode
*/
class InstantiateNodeModifier : public NodeModifier
{
    /** Declares referential, then the instanced geometry's selector and generators. */
    VIMOR_OBJECT_DECLARING_VARIABLES (InstantiateNodeModifier, NodeModifier);
    /** The vertex referential; the geometries embedded. */
    InstantiateNodeModifier();
    /** Releases the geometries' targets. */
    ~InstantiateNodeModifier() override;

    /** The instances of geometry's points (inside the bake-if-instanced geometry), or null when
        there is no selector or the first pass fails (with its message). */
    Geometry* modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask) override;
    /** The node modifier's check, then "Missing generator" without generators, then the last
        failure's message. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** Accepts and ignores the obsolete "normalizeReferential". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The instances. */
    InstantiatedGeometry& getInstances() noexcept { return instances; }
    /** What modify returns. */
    ComputeIfInstancedGeometry& getResult() noexcept { return result; }
    /** Why the last modify failed; empty when it succeeded. */
    const juce::String& getError() const noexcept { return error; }

    /** The frame instances take (class ReferentialChoice). */
    qel::Enumeration referential;

private:
    juce::String error;
    InstantiatedGeometry instances;
    ComputeIfInstancedGeometry result;
};

} // namespace vimor
