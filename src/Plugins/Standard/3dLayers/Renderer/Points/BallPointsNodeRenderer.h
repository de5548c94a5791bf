// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/LightFragmentColorShader.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/SurfaceComponent.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/SpritePointsNodeRenderer.h"

#include <vector>

namespace vimor
{
/**
    The fragment colour shader of the ball renderer: on a camera-facing quad it discards what lies
    outside the inscribed disc, rebuilds the visible hemisphere's normal, sphere texture
    coordinates and world position (the quad's point moved ballsRadius along the normal), has the
    selected component shaders fill the surface state, and writes the fragment's depth from that
    position (class attribute customFragDepth).
*/
class BallPointsFragmentColorShader : public LightFragmentColorShader
{
    /** Declares the shader source and customFragDepth.
        Declares components and ballsRadius. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (BallPointsFragmentColorShader, LightFragmentColorShader);
    /** No component, a radius of 0.1. */
    BallPointsFragmentColorShader();
    /** Empties the selection. */
    ~BallPointsFragmentColorShader() override;

    /** The shader objects of the active components, in order (class SurfaceComponentShader). */
    qel::ObjectSelection components;
    /** How far the surface lies in front of the quad at the disc's centre. */
    qel::PositiveReal ballsRadius;
};

/**
    Draws each point as a lit ball: a camera-facing square of side ballsRadius on which the
    fragment shader shades a sphere with the surface components and writes its depth. The disc
    drawn has half the radius by which the depth is moved, as saved shows expect. With no active
    component giving a shader the node is not drawn.

    @code
    auto* renderer = vimor::createElement<BallPointsNodeRenderer> ("BallPointsNodeRenderer");
    renderer->ballsRadius.setValue (0.05);
    @endcode
*/
class BallPointsNodeRenderer : public NodeRenderer
{
    /** Declares ballsRadius and components. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BallPointsNodeRenderer, NodeRenderer);
    /** A radius of 0.1, no components. */
    BallPointsNodeRenderer();
    /** Releases the components. */
    ~BallPointsNodeRenderer() override;

    /** The points as camera-facing squares of side ballsRadius with spherical normals, both sides. */
    void renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader) override;
    /** The ball shader filled for this draw; null when no active component gives a shader. */
    FragmentColorShader* prepareFragmentShader (GraphicsRenderer& renderer, Geometry& geometry, double opacity) override;
    /** What each active component uses, then the renderer's own. */
    void collectUsedElements (HelpersHost& host) override;

    /** The balls' radius in object units. */
    qel::PositiveReal ballsRadius;
    /** The terms of the surface, in order (class SurfaceComponent). */
    qel::OwnedVector<SurfaceComponent> components;

private:
    BallPointsFragmentColorShader ballShader;
    SpritePointsGeometryShader quads;
    FullVertexMask fullMask;
    std::vector<qel::Object*> shaders;
};

} // namespace vimor
