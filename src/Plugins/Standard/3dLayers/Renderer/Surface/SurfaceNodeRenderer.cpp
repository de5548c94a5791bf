// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceNodeRenderer.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <algorithm>

namespace vimor
{
// Draws a node's triangles with one surface shader that is refilled for each draw.
// prepareFragmentShader asks the active components for their shader objects, gathers these in the
// shaders member and puts them, with the background and opacity, into surfaceShader.
// renderGeometry then passes the shader it receives to the layer interpreter, with the side and
// the optional flat-shading stage. The components belong to the renderer, while surfaceShader
// merely refers to their shader objects.
void LightedSurfaceFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LightedSurfaceFragmentColorShader::components, "Selection(SurfaceComponentShader)", "components");
    c.variable (&LightedSurfaceFragmentColorShader::diffuseBackground, "ColorWithAlpha", "diffuseBackground");
}

LightedSurfaceFragmentColorShader::LightedSurfaceFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
    diffuseBackground.setParentRecursively (this);
    // The declaration gives no default, so the starting colour is set here; each prepared draw
    // replaces it with the renderer's own background.
    diffuseBackground.setRGBA (0.0, 0.0, 0.0, 0.0);
}

LightedSurfaceFragmentColorShader::~LightedSurfaceFragmentColorShader()
{
    components.set ({}, false);
}

//==============================================================================
void SurfaceNodeRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SurfaceNodeRenderer::side, "SurfaceSide", "side", { { "default", "\"front\"" } });
    c.variable (&SurfaceNodeRenderer::flatShading, "Boolean", "flatShading");
    c.variable (&SurfaceNodeRenderer::diffuseBackground, "ColorWithAlpha", "diffuseBackground",
                { { "default", "{red = 0.0, green = 0.0, blue = 0.0, alpha = 0.0}" }, { "advanced", "True" }, { "oftenAnimated", "True" } });
    c.variable (&SurfaceNodeRenderer::components, "OwnedVector(SurfaceComponent)", "components",
                { { "default", "{=> 'DiffuseSurfaceComponent void, => 'SpecularSurfaceComponent void}" } });
}

SurfaceNodeRenderer::SurfaceNodeRenderer()
{
    qel::parentDeclaredMembers (*this);
    diffuseBackground.setParentRecursively (this);
    // The stage and the surface shader are not declared variables, so they are parented by hand.
    flatShadingStage.setParent (this);
    surfaceShader.setParent (this);
}

SurfaceNodeRenderer::~SurfaceNodeRenderer()
{
    // The surface shader refers to the components' shader objects: empty it before they go.
    surfaceShader.components.set ({}, false);
    components.clear (false);
}

FragmentColorShader* SurfaceNodeRenderer::prepareFragmentShader (GraphicsRenderer& renderer, Geometry& geometry, double incomingOpacity)
{
    // Clearing keeps the vector's capacity, so a redraw with no more components than before does
    // not allocate here.
    shaders.clear();
    shaders.reserve ((size_t) components.size());
    // Null entries, inactive components and those that return no shader leave no gap: with the
    // second of three switched off, the list holds the first and third, in that order.
    for (int i = 0; i < components.size(); ++i)
        if (auto* component = components[i]; component != nullptr && isActivationOn (*component))
            if (auto* shader = component->getSurfaceShader (renderer, geometry))
                shaders.push_back (shader);
    // This exit comes before surfaceShader is written, so it keeps the values of the last
    // successful preparation.
    if (shaders.empty())
        return nullptr;

    // The surface shader is draw state filled from the properties on every draw, not content: its
    // fields are written silently, so a first draw (or a fade of the incoming opacity) does not
    // count as an edit of the composition.
    surfaceShader.autoIlluminate.setValue (std::clamp (autoIlluminate.getValue(), 0.0, 1.0), false);
    const auto background = diffuseBackground.getRgba();
    surfaceShader.diffuseBackground.setRGBA (background[0], background[1], background[2], background[3]);
    // An unchanged stack notifies nothing.
    if (surfaceShader.components.getObjects() != shaders)
        surfaceShader.components.set (shaders, false);
    // The incoming opacity already carries the renderer's: it acts squared here, as saved shows expect.
    surfaceShader.opacity.setValue (std::clamp (incomingOpacity * opacity.getValue(), 0.0, 1.0), false);
    // Each call returns the same object, so its contents hold only until the next preparation by
    // this renderer.
    return &surfaceShader;
}

void SurfaceNodeRenderer::renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader)
{
    interpreter.renderTriangles (renderer, geometry, shader, flatShading.getValue() ? &flatShadingStage : nullptr, side.get());
}

void SurfaceNodeRenderer::collectUsedElements (HelpersHost& host)
{
    // The test is the one prepareFragmentShader uses, so a switched-off component neither draws
    // nor reports elements; change both together.
    for (int i = 0; i < components.size(); ++i)
        if (auto* component = components[i]; component != nullptr && isActivationOn (*component))
            component->collectUsedElements (host);
    NodeRenderer::collectUsedElements (host);
}

bool SurfaceNodeRenderer::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "layers")
        return importer.importObject (components);
    return NodeRenderer::loadVariable (importer, name);
}

} // namespace vimor
