// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Points/BallPointsNodeRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Type/PolygonMath.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <algorithm>

namespace vimor
{
// Draws points as shaded balls using two embedded shaders: one expands each point into a
// camera-facing square, the other shades a sphere on it and writes its depth. Before a draw the
// active surface components' shaders are gathered into the ball shader; the draw then configures
// the squares and sends the points through both. The component shaders are only referred to, never
// owned, so the ball shader's selection must be emptied before the components go.
void BallPointsFragmentColorShader::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Renderer/Points/BallPointsFragmentColorShader.kglsl");
    // The program builder keeps a shader that writes its own depth in depth-only passes.
    c.attribute ("customFragDepth", "\"True\"");
}

void BallPointsFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BallPointsFragmentColorShader::components, "Selection(SurfaceComponentShader)", "components");
    c.variable (&BallPointsFragmentColorShader::ballsRadius, "PositiveReal", "ballsRadius", { { "default", "0.1" } });
}

BallPointsFragmentColorShader::BallPointsFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
    ballsRadius.setValue (0.1, false);
}

BallPointsFragmentColorShader::~BallPointsFragmentColorShader()
{
    // Empties the list of references only; the shader objects belong to the surface components.
    components.set ({}, false);
}

//==============================================================================
void BallPointsNodeRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BallPointsNodeRenderer::ballsRadius, "PositiveMeters", "ballsRadius", { { "default", "0.1" } });
    c.variable (&BallPointsNodeRenderer::components, "OwnedVector(SurfaceComponent)", "components",
                { { "default", "{=> 'DiffuseSurfaceComponent void, => 'SpecularSurfaceComponent void}" } });
}

BallPointsNodeRenderer::BallPointsNodeRenderer()
{
    qel::parentDeclaredMembers (*this);
    // These three are not declared variables, so parentDeclaredMembers is followed by parenting
    // them by hand.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &ballShader, &quads, &fullMask })
        member->setParent (this);
    ballsRadius.setValue (0.1, false);
}

BallPointsNodeRenderer::~BallPointsNodeRenderer()
{
    // The ball shader refers to the components' shader objects: empty it before they go.
    ballShader.components.set ({}, false);
    // The selector points at the fullMask member, so the link is cut while both still exist.
    quads.selector.set (nullptr, false);
    components.clear (false);
}

// Gathers the active components' shaders in component order and copies the renderer's settings
// into the ball shader. With a renderer opacity of 0.5 and nothing else dimming the node, the
// incoming value is 0.5 and the shader gets 0.25.
FragmentColorShader* BallPointsNodeRenderer::prepareFragmentShader (GraphicsRenderer& renderer, Geometry& geometry, double incomingOpacity)
{
    // The vector is refilled on each call; clearing keeps its capacity, so repeated draws need no
    // new allocation while the component count does not grow.
    shaders.clear();
    shaders.reserve ((size_t) components.size());
    // Null entries, inactive components and components without a shader are skipped, so the list
    // may be shorter than components.
    for (int i = 0; i < components.size(); ++i)
        if (auto* component = components[i]; component != nullptr && isActivationOn (*component))
            if (auto* shader = component->getSurfaceShader (renderer, geometry))
                shaders.push_back (shader);
    if (shaders.empty())
        return nullptr;

    // Draw state written silently on every draw, not an edit of the composition.
    ballShader.autoIlluminate.setValue (std::clamp (autoIlluminate.getValue(), 0.0, 1.0), false);
    // The selection is replaced only when the shaders or their order differ, so an unchanged set
    // costs just the comparison.
    if (ballShader.components.getObjects() != shaders)
        ballShader.components.set (shaders, false);
    // The incoming opacity already carries the renderer's: it acts squared, as saved shows expect.
    ballShader.opacity.setValue (std::clamp (incomingOpacity * opacity.getValue(), 0.0, 1.0), false);
    ballShader.ballsRadius.setValue (ballsRadius.getValue(), false);
    return &ballShader;
}

void BallPointsNodeRenderer::renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader)
{
    // The radius value is used as the full side: 0.1 gives a square 0.1 wide, whose inscribed disc
    // has a radius of 0.05.
    const double side = ballsRadius.getValue();
    quads.size.setValue (side, side, false);
    quads.sizeType.setValue (SpriteSizeType::objectSpace);
    quads.xAxis.setValue (0, false);
    quads.yAxis.setValue (1, false);
    // An anchor of 0.5, 0.5 centres the square on its point.
    quads.anchor.setValue (0.5, 0.5, false);
    quads.referential.setValue ((std::int64_t) ReferentialChoice::camera);
    quads.sphericalNormals.setValue (true, false);
    // Once the mask is linked, later draws skip this call, which unlike most settings above passes
    // true as its second argument.
    if (quads.selector.get() != &fullMask)
        quads.selector.set (&fullMask, true);
    interpreter.renderPoints (renderer, geometry, shader, &quads);
}

void BallPointsNodeRenderer::collectUsedElements (HelpersHost& host)
{
    // The same activation test as in prepareFragmentShader, so a component that is switched off
    // adds none of its elements.
    for (int i = 0; i < components.size(); ++i)
        if (auto* component = components[i]; component != nullptr && isActivationOn (*component))
            component->collectUsedElements (host);
    NodeRenderer::collectUsedElements (host);
}

} // namespace vimor
