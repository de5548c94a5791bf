// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

#include <algorithm>

namespace vimor
{
// Draws a geometry with the fragment shader of the concrete renderer, under a set of pushed
// graphics states. renderNode obtains the shader, pushes blending, depth and alpha test, fills the
// shader's light list, calls renderGeometry and then unwinds what it pushed. In a depth-only pass
// the same path runs with colour writes off and no lights. The physically based branch supplies
// renderGeometry for triangles, with an optional geometry stage for flat shading.
void NodeRenderer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Renderer\"");
    c.attribute ("secondValue", "\"blendingMode\"");
}

void NodeRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&NodeRenderer::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" } });
    c.variable (&NodeRenderer::depthBuffer, "RendererDepthSettings", "depthBuffer");
    c.variable (&NodeRenderer::autoIlluminate, "Percentage", "autoIlluminate", { { "default", "0.0" } });
    c.variable (&NodeRenderer::defaultMapResolution, "ImageResolution", "defaultMapResolution",
                { { "default", "{preset=\"custom\",width=1024,height=1024}" }, { "advanced", "True" }, { "reslim", "\"content\"" } });
}

NodeRenderer::NodeRenderer()
{
    qel::parentDeclaredMembers (*this);
    alphaTest.setParent (this);
    // The same size as the declared default, so the resolution is already usable before declared
    // defaults are applied.
    defaultMapResolution.setSize (1024, 1024, false);
}

NodeRenderer::~NodeRenderer() = default;

Element* NodeRenderer::getMainSubElement()
{
    // The variable is looked up by name because this class declares no map; a derived class may. A
    // missing variable, an empty pointer or an object that is not an Element falls through to the
    // base answer.
    if (auto* map = qel::dynamicCast<qel::ObjectOwnedPointer> (findVariable ("map")))
        if (auto* element = dynamic_cast<Element*> (map->get()))
            return element;
    return NodeUser::getMainSubElement();
}

bool NodeRenderer::isFrameProfiled() const
{
    return true;
}

bool NodeRenderer::isShadowCaster()
{
    // Depth writing alone decides: a renderer that tests depth without writing it casts no shadow.
    return depthBuffer.write.getValue();
}

void NodeRenderer::renderNode (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, double o)
{
    // The shader is prepared before anything is pushed, so the early return leaves the renderer's
    // stacks balanced. The opacities multiply: 0.5 here under an incoming 0.8 gives 0.4.
    auto* shader = prepareFragmentShader (renderer, geometry, opacity.getValue() * o);
    if (shader == nullptr)
        return;

    renderer.pushBlendingMode (blendingMode.get());
    renderer.pushDepthState (depthBuffer.test.getValue(), depthBuffer.write.getValue());
    const double threshold = depthBuffer.alphaThreshold.getValue();
    // Kept in a local so that the pop below matches the push even if the setting changes during
    // the draw. A threshold of 0 or less pushes no alpha test.
    const bool alphaTested = threshold > 0.0;
    if (alphaTested)
    {
        // Only the upper bound can act here, as the threshold is already above 0: 1.5 becomes 1.0.
        alphaTest.threshold.setValue (std::clamp (threshold, 0.0, 1.0), false);
        renderer.pushFragmentModifier (&alphaTest);
    }

    // The light list is draw state, not content: filled silently, so that a depth pass emptying it
    // and the next pass filling it again do not count as edits of the composition (which would
    // make every shadow map render again each frame).
    static const juce::String lightsName ("lights"); // made once: a literal would allocate on every draw
    // Null when the shader has no selection under that name; the draw then goes on without binding
    // lights.
    auto* lights = qel::dynamicCast<qel::ObjectSelection> (shader->findVariable (lightsName));
    auto* context = renderer.getGraphicsContext();
    const bool depthOnly = interpreter.isDepthOnly();
    if (depthOnly)
    {
        // Just the colour channels are closed. Depth state, shader and alpha test stay in place,
        // so the depth pass goes through the same setup as the colour pass.
        if (context != nullptr)
            context->setColorMask (false, false, false, false);
        if (lights != nullptr)
        {
            lightObjects.clear();
            lights->set (lightObjects, false);
        }
    }
    else if (lights != nullptr)
    {
        renderer.getLights (true, lightList);
        // The selection takes plain object pointers, hence the second list. Both lists are members
        // so that their storage is reused from draw to draw.
        lightObjects.assign (lightList.begin(), lightList.end());
        lights->set (lightObjects, false);
    }

    renderGeometry (renderer, interpreter, geometry, shader);

    // The mask goes back to all four channels open, not to a value saved beforehand.
    if (depthOnly && context != nullptr)
        context->setColorMask (true, true, true, true);
    if (alphaTested)
        renderer.popFragmentModifier();
    renderer.popDepthState();
    renderer.popBlendingMode();
}

bool NodeRenderer::acceptsGeometry (GeometryProperty::Value type)
{
    const auto wanted = getClass() != nullptr ? getClass()->getString ("geometryRequirement", {}) : juce::String();
    const auto name = GeometryProperty::getValueName ((int) type);
    // A class wanting "linesAdjacency" therefore accepts lines, while one wanting "lines" gets no
    // such allowance for adjacency input. A class without the attribute yields an empty string and
    // accepts nothing.
    if (type == GeometryProperty::lines)
        return wanted == "lines" || wanted == "linesAdjacency";
    return wanted.isNotEmpty() && wanted == name;
}

Canvas* NodeRenderer::getCanvasOf (qel::Object* child)
{
    // Direct children get this renderer, and with it defaultMapResolution; null and deeper
    // descendants go to the base.
    if (child != nullptr && child->getParent() == this)
        return this;
    return DefaultCanvasProvider<NodeUser>::getCanvasOf (child);
}

glm::vec2 NodeRenderer::getSize() const
{
    return { 0.0f, 0.0f };
}

glm::vec2 NodeRenderer::getResolution() const
{
    return glm::vec2 (defaultMapResolution.getSize());
}

//==============================================================================
void FlatShadingGeometryShader::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "FlatShadingGeometryShader.kglsl");
    c.attribute ("inputGeometryType", "\"triangles\"");
    c.attribute ("outputGeometryType", "\"triangles\"");
}

//==============================================================================
void PBRBasedNodeRenderer::declareAttributes (qel::DeclarationContext& c)
{
    // acceptsGeometry compares against this attribute, so these renderers refuse lines and other
    // types.
    c.attribute ("geometryRequirement", "\"triangles\"");
}

void PBRBasedNodeRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PBRBasedNodeRenderer::side, "SurfaceSide", "side", { { "default", "\"front\"" } });
    c.variable (&PBRBasedNodeRenderer::flatShading, "Boolean", "flatShading", { { "default", "False" } });
}

PBRBasedNodeRenderer::PBRBasedNodeRenderer()
{
    qel::parentDeclaredMembers (*this);
    flatShadingStage.setParent (this);
}

bool PBRBasedNodeRenderer::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The value is hidden, not removed: it stays declared by the base and keeps its content.
    if (variable == &autoIlluminate)
        return false;
    return NodeRenderer::isVariableVisible (variable, declarator);
}

bool PBRBasedNodeRenderer::checkValidity (qel::SuccessStatus& status)
{
    if (! NodeRenderer::checkValidity (status))
        return false;
    // The flag is the last value given to setLinearColorSpace and starts as true, so no warning
    // appears before a shader has been prepared. Although it is a warning, the check still answers
    // false.
    if (! linearColorSpace)
    {
        status.setWarning ("PBR require working in linear color space to be correct, please put your compo gamma to linear");
        return false;
    }
    return true;
}

void PBRBasedNodeRenderer::renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader)
{
    // Without flat shading a null stage is passed and the triangles go through with no geometry
    // stage from here.
    interpreter.renderTriangles (renderer, geometry, shader, flatShading.getValue() ? &flatShadingStage : nullptr, side.get());
}

} // namespace vimor
