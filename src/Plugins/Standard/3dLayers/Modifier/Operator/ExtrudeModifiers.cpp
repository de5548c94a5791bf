// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/ExtrudeModifiers.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"

#include <algorithm>

namespace vimor
{
// Extrudes a shape along a path for two modifiers that differ in which of the two is the
// operator's input. With shapeIsInput the generator supplies the path, otherwise it supplies the
// shape. Each applyOperator obtains both geometries, prepares the path, then the caps if wanted,
// and extrudes into the extrusion member, which is also the result. Failures are kept as text for
// checkValidity to publish. Most declared variables are the extrusion's own, reached through
// accessors, so they need no copying; intensity is the exception, clamped and copied over by
// followIntensity.
PathExtrusionNodeModifier::PathExtrusionNodeModifier (bool shapeIsInput) : shapeIsInput (shapeIsInput)
{
    generator.setParent (this);
    extrusion.setParent (this);
    followIntensity();
}

PathExtrusionNodeModifier::~PathExtrusionNodeModifier() = default;

void PathExtrusionNodeModifier::followIntensity()
{
    // The extrusion gets a value from 0 to 1 whatever was entered: 1.4 becomes 1 and -0.2 becomes
    // 0.
    const double value = std::clamp (intensity.getValue(), 0.0, 1.0);
    // This runs on every applyOperator, so the value is set only when it differs, which spares the
    // extrusion needless changes.
    if (extrusion.intensity.getValue() != value)
        extrusion.intensity.setValue (value);
}

Geometry* PathExtrusionNodeModifier::applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask*)
{
    // Cleared ahead of every early return, so checkValidity reports the latest run and not an
    // older one.
    error.clear();
    warning.clear();
    // A loaded intensity may not have notified.
    followIntensity();

    auto* source = generator.get();
    if (source == nullptr)
    {
        error = shapeIsInput ? "Missing path generator" : "Missing shape generator";
        return nullptr;
    }
    auto* generated = source->generateGeometry (renderer);
    if (generated == nullptr)
    {
        error = shapeIsInput ? "Cannot compute path geometry" : "Cannot compute shape geometry";
        return nullptr;
    }
    // References only, no copies: with shapeIsInput false, the input is the path and the generated
    // geometry is the shape.
    auto& path = shapeIsInput ? *generated : input;
    auto& shape = shapeIsInput ? input : *generated;
    // Both are brought up to date before their properties are tested and the extrusion reads them.
    if (auto* context = renderer.getGraphicsContext())
    {
        path.update (*context);
        shape.update (*context);
    }

    // Triangles give a warning but do not stop the extrusion. The path is tested first, so when
    // both are made of triangles only the path is reported.
    if (path.hasProperty (GeometryProperty::triangles))
        warning = shapeIsInput ? "Input path is a triangle-based geometry" : "input path is a triangle based geometry";
    else if (shape.hasProperty (GeometryProperty::triangles))
        warning = shapeIsInput ? "Input shape is a triangle-based geometry" : "input shape is a triangle based geometry";

    extrusion.configure();
    if (! extrusion.preparePath (renderer, path, error))
        return nullptr;
    // One cap is enough to need the shape prepared for caps; with both off the step is skipped,
    // and a shape that could not be triangulated causes no error here.
    if ((extrusion.startCap.getValue() || extrusion.endCap.getValue()) && ! extrusion.prepareCaps (renderer, shape))
    {
        error = extrusion.triangulation.getErrorText();
        return nullptr;
    }
    // Follows the path and cap preparation and precedes the extrusion, which works on what is
    // selected here.
    extrusion.selectGeometries();
    // Kept apart from error because describeFailure wraps it in the wording of the derived
    // modifier.
    juce::String failure;
    if (! extrusion.extrude (renderer, shape, failure))
    {
        error = describeFailure (shape, failure);
        return nullptr;
    }
    // Points to a member, so the result lives as long as the modifier and the next call overwrites
    // it.
    return &extrusion;
}

void PathExtrusionNodeModifier::collectUsedElements (HelpersHost& host)
{
    OperatorNodeModifier::collectUsedElements (host);
    if (auto* source = generator.get())
        source->collectUsedElements (host);
}

void PathExtrusionNodeModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    // Passes the new value on at once; the base class still gets the notification.
    if (child == &intensity)
        followIntensity();
    OperatorNodeModifier::childChanged (child, origin);
}

bool PathExtrusionNodeModifier::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // Both must agree; when the base class refuses, the extrusion is not asked.
    return OperatorNodeModifier::isVariableEditable (variable, declarator) && extrusion.allowsEditing (variable, declarator);
}

bool PathExtrusionNodeModifier::checkValidity (qel::SuccessStatus& status)
{
    if (! OperatorNodeModifier::checkValidity (status))
        return false;
    // The order is the priority: error, then own warning, then the triangulation's. Warnings
    // return false too, although applyOperator did deliver a geometry.
    if (error.isNotEmpty())
    {
        status.setError (error);
        return false;
    }
    if (warning.isNotEmpty())
    {
        status.setWarning (warning);
        return false;
    }
    if (extrusion.triangulation.getWarningText().isNotEmpty())
    {
        status.setWarning (extrusion.triangulation.getWarningText());
        return false;
    }
    return true;
}

//==============================================================================
namespace
{
/** The extrusion's variable that a modifier shows as its own. */
template <class M>
qel::VariableAccessor extrusionVariable (M ExtrudeGeometry::*member)
{
    // Captures just the member pointer and finds the extrusion in the object passed in, so one
    // accessor serves every instance. The cast is unchecked: use it only for classes derived from
    // PathExtrusionNodeModifier.
    return [member] (qel::Object& o) -> qel::Object* { return &(static_cast<PathExtrusionNodeModifier&> (o).getExtrusion().*member); };
}

qel::VariableAccessor generatorVariable()
{
    // The same member appears as "path" in one modifier and as "shape" in the other.
    return [] (qel::Object& o) -> qel::Object* { return &static_cast<PathExtrusionNodeModifier&> (o).generator; };
}

void declareSharedAttributes (qel::DeclarationContext& c)
{
    c.attribute ("operatorOutputType", "\"triangles\"");
    c.attribute ("mainValue", "\"\"");
}

void declareShapeSettings (qel::DeclarationContext& c)
{
    c.variableThrough (extrusionVariable (&ExtrudeGeometry::shapeWindingOrder), "WindingOrder", "shapeWindingOrder", { { "default", "\"clockwise\"" } });
    c.variableThrough (extrusionVariable (&ExtrudeGeometry::colorAttributesBlendingMode), "MaskBlendingMode", "colorAttributesBlendingMode",
                       { { "default", "\"replace\"" }, { "advanced", "True" } });
    c.variableThrough (extrusionVariable (&ExtrudeGeometry::inverseCapsNormals), "Boolean", "inverseCapsNormals", { { "default", "False" }, { "advanced", "True" } });
}
} // namespace

void ExtrudeShapeNodeModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareSharedAttributes (c);
}

void ExtrudeShapeNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    // applyOperator leaves its mask argument unused, so the inherited masks are hidden.
    c.variableAttribute ("masks", "visible", "False");
    // Until another path is chosen, the shape is extruded one unit along z, from z = 0 to z = 1.
    // The "lines" type fits the triangle warning in applyOperator.
    c.variableThrough (generatorVariable(), "OwnedPointer(NodeGenerator)", "path",
                       { { "default", "=> 'SegmentNodeGenerator {segment={begin={x=0.0, y=0.0, z=0.0}, end={x=0.0, y=0.0, z=1.0}}}" },
                         { "displayInElementTree", "True" },
                         { "geometryType", "\"lines\"" } });
    c.variableThrough (extrusionVariable (&ExtrudeGeometry::startCap), "Boolean", "startCap", { { "default", "True" } });
    c.variableThrough (extrusionVariable (&ExtrudeGeometry::endCap), "Boolean", "endCap", { { "default", "True" } });
    c.variableThrough (extrusionVariable (&ExtrudeGeometry::glueToPath), "Boolean", "glueToPath", { { "default", "True" } });
    c.variableThrough (extrusionVariable (&ExtrudeGeometry::shapePositionInPath), "Percentage", "shapePositionInPath", { { "default", "0.0" } });
    declareShapeSettings (c);
}

juce::String ExtrudeShapeNodeModifier::describeFailure (Geometry& shape, const juce::String& failure) const
{
    return "Unable to extrude shape geometry (" + shape.getClassName() + "): " + failure;
}

//==============================================================================
void SolidifyPathNodeModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareSharedAttributes (c);
}

void SolidifyPathNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("masks", "visible", "False");
    // The default turns the path into a round tube of radius 0.1, so 0.2 across.
    c.variableThrough (generatorVariable(), "OwnedPointer(NodeGenerator)", "shape",
                       { { "default", "=> 'CircleNodeGenerator {radius=0.1}" }, { "displayInElementTree", "True" }, { "geometryType", "\"lines\"" } });
    declareShapeSettings (c);
}

SolidifyPathNodeModifier::SolidifyPathNodeModifier() : PathExtrusionNodeModifier (false)
{
    // Set directly because this modifier declares no variables for these three, so no declared
    // default would reach them. With both caps off, applyOperator skips prepareCaps.
    extrusion.startCap.setValue (false);
    extrusion.endCap.setValue (false);
    extrusion.glueToPath.setValue (true);
}

juce::String SolidifyPathNodeModifier::describeFailure (Geometry& shape, const juce::String& failure) const
{
    // The shape comes from the generator here, so the message names the generated geometry's class
    // and not the operator's input.
    return "Unable to solidify geometry using shape " + shape.getClass()->getFriendlyName() + ": " + failure;
}

} // namespace vimor
