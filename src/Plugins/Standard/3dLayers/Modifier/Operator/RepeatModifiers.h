// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Type/VectorBuffers.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/DecoratorGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/ComputedGeometry.h"

namespace vimor
{
/** Places each instance of a draw under its own matrix: matrix i (four texels of matrices, its
    columns) for instance i; directions are transformed without normalising. */
class RepeatVertexModifier : public VertexModifier
{
    /** Declares matrices. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RepeatVertexModifier, VertexModifier);
    /** No matrix. */
    RepeatVertexModifier();

    /** The instances' matrices, four columns each. */
    graphics::Vector4Buffer matrices;
};

/**
    The decorated geometry drawn count times in one instanced draw, copy i under M to the power i,
    M the placement's matrix (copy 0 is the input as it is). inverseOrder reverses which copy each
    instance number draws.

    @code
    repeated.geometry.set (&input, true);
    repeated.count.setValue (3, true);
    repeated.updateMatrices();
    repeated.render (renderer, vimor::GeometryProperty::triangles, 1);   // three copies
    @endcode
*/
class RepeatedGeometry : public DecoratorGeometry
{
    /** Declares count, inverseOrder, placement and matrices. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RepeatedGeometry, DecoratorGeometry);
    /** Five copies, no placement. */
    RepeatedGeometry();
    /** Lets go of the input. */
    ~RepeatedGeometry() override;

    /** Recomputes matrices from count, placement and inverseOrder and copies them into the
        vertex modifier; false, with nothing changed, when the buffers cannot be allocated. */
    bool updateMatrices();

    /** The input's preparation, instanced when more than one copy is drawn; true without input. */
    bool prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool compute, juce::String& message) override;
    /** All copies in one draw of count instances; false without input or for instances other
        than 1 (instances of the copies go through a computed copy). */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** count times the input's; 0 without input. */
    std::uint64_t getNumPoints() const override;
    /** count times the input's; 0 without input. */
    std::uint64_t getNumLines() const override;
    /** count times the input's; 0 without input. */
    std::uint64_t getNumTriangles() const override;
    /** The input's answer; false without input. */
    bool isReady (bool flag) const override;

    /** The number of copies. */
    qel::PositiveInteger count { 5 };
    /** Whether instance 0 draws the last copy. */
    qel::Boolean inverseOrder;
    /** The step from one copy to the next. */
    qel::OwnedPointer<Placement3d> placement;
    /** The copies' matrices in instance order, four columns each. */
    graphics::Vector4Buffer matrices;

private:
    RepeatVertexModifier repeat;
};

/** Draws its input several times, each copy one step of a placement further than the previous
    one. The copies can be instanced again through a computed copy baked on demand. */
class RepeatNodeModifier : public NodeModifier
{
    /** Hides masks (unused); declares the repeated geometry's count, inverseOrder, placement and
        matrices. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RepeatNodeModifier, NodeModifier);
    /** Five copies. */
    RepeatNodeModifier();
    /** Lets go of the geometries' input. */
    ~RepeatNodeModifier() override;

    /** Points the copies at geometry, recomputes the matrices and returns the computed copy's
        decorator, to bake on its first instanced draw; null when the matrices cannot be
        allocated. */
    Geometry* modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask) override;
    /** "The matrices of <count> copies could not be allocated" after the last modify failed so;
        else the node modifier's check. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** Ignores a stored "modifiers" list (older documents); else the element's loading. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The copies. */
    RepeatedGeometry& getRepeated() noexcept { return repeated; }
    /** What modify returns. */
    ComputeIfInstancedGeometry& getOutput() noexcept { return output; }

private:
    RepeatedGeometry repeated;
    ComputeIfInstancedGeometry output;
    bool allocationFailed = false;
};

} // namespace vimor
