// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/Extrusion.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/OperatorNodeModifier.h"

namespace vimor
{
/**
    The operators sweeping a shape along a path: one of the two is the node's geometry, the other
    comes from the modifier's own generator. Everything is recomputed at each applyOperator; a
    failure leaves its message as the modifier's error and the node draws nothing.
*/
class PathExtrusionNodeModifier : public OperatorNodeModifier
{
public:
    /** Forgets the generator's geometry. */
    ~PathExtrusionNodeModifier() override;

    /** The extrusion of the shape along the path, or null after recording why. */
    Geometry* applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask) override;
    /** The node modifier's elements, then the generator's. */
    void collectUsedElements (HelpersHost& host) override;
    /** A change of intensity reaches the extrusion, clamped to [0, 1]. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The element's rule and the extrusion's. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The node modifier's check, then the error, the warning, then the triangulation's warning. */
    bool checkValidity (qel::SuccessStatus& status) override;

    /** The geometry applyOperator returns. */
    ExtrudeGeometry& getExtrusion() noexcept { return extrusion; }
    /** Why the last applyOperator failed; empty when it succeeded. */
    const juce::String& getError() const noexcept { return error; }
    /** What the last applyOperator noticed without failing. */
    const juce::String& getWarning() const noexcept { return warning; }

    /** The path (extrusion) or the shape (solidify). */
    qel::OwnedPointer<NodeGenerator> generator;

protected:
    /** shapeIsInput: the node's geometry is the shape and the generator gives the path. */
    explicit PathExtrusionNodeModifier (bool shapeIsInput);

    /** The message of a failed extrusion of shape, error being the parts' message. */
    virtual juce::String describeFailure (Geometry& shape, const juce::String& error) const = 0;

    ExtrudeGeometry extrusion;

private:
    void followIntensity();

    const bool shapeIsInput;
    juce::String error, warning;
};

/**
    Sweeps the node's geometry, a cross-section of lines and points, along the path of its own
    generator (a unit segment along z by default), with caps from the triangulated shape.

    @code
    auto* extrude = qel::findClassByName ("ExtrudeShapeNodeModifier")->createObject (nullptr);
    @endcode
*/
class ExtrudeShapeNodeModifier : public PathExtrusionNodeModifier
{
    /** Declares operatorOutputType "triangles" and no main value.
        Hides masks; declares path, then the extrusion's startCap to inverseCapsNormals. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (ExtrudeShapeNodeModifier, OperatorNodeModifier);
    /** The path from the generator. */
    ExtrudeShapeNodeModifier() : PathExtrusionNodeModifier (true) {}

protected:
    juce::String describeFailure (Geometry& shape, const juce::String& error) const override;
};

/**
    Turns the node's geometry, a path, into a tube: its own generator's shape (a circle of radius
    0.1 by default) swept along it, without caps.
*/
class SolidifyPathNodeModifier : public PathExtrusionNodeModifier
{
    /** Declares operatorOutputType "triangles" and no main value.
        Hides masks; declares shape, then the extrusion's shapeWindingOrder,
        colorAttributesBlendingMode and inverseCapsNormals. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (SolidifyPathNodeModifier, OperatorNodeModifier);
    /** No caps, the shape glued to the path. */
    SolidifyPathNodeModifier();

protected:
    juce::String describeFailure (Geometry& shape, const juce::String& error) const override;
};

} // namespace vimor
