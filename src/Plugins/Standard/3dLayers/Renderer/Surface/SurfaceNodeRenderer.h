// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SurfaceSide.h"
#include "Libraries/VimorSDK/Layer/3d/LightFragmentColorShader.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/SurfaceComponent.h"

#include <vector>

namespace vimor
{
/**
    The fragment colour shader of the surface renderer: the state starts from diffuseBackground
    (premultiplied), each selected component shader changes it in order, and the lights of the
    base turn it into a colour.
*/
class LightedSurfaceFragmentColorShader : public LightFragmentColorShader
{
    /** Declares components and diffuseBackground. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LightedSurfaceFragmentColorShader, LightFragmentColorShader);
    /** No component, a transparent black background. */
    LightedSurfaceFragmentColorShader();
    /** Empties the selection. */
    ~LightedSurfaceFragmentColorShader() override;

    /** The shader objects of the active components, in order (class SurfaceComponentShader). */
    qel::ObjectSelection components;
    /** The colour under the components. */
    qel::ColorWithAlpha diffuseBackground;
};

/**
    The classic surface renderer: draws a node's triangles through its stack of surface
    components, lit by the scene's lights. Each draw refills its one surface shader with the
    shader objects of its active components; with none to give, the node is not drawn. The node
    user's opacity acts twice here (kept for saved shows).

    @code
    auto* renderer = vimor::createElement<SurfaceNodeRenderer> ("SurfaceNodeRenderer");
    renderer->flatShading.setValue (true);   // one normal per face
    @endcode
*/
class SurfaceNodeRenderer : public NodeRenderer
{
    /** Declares side, flatShading, diffuseBackground and components. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SurfaceNodeRenderer, NodeRenderer);
    /** Front faces, smooth, on transparent black. */
    SurfaceNodeRenderer();
    /** Releases the components. */
    ~SurfaceNodeRenderer() override;

    /** The surface shader filled for this draw; null when no active component gives a shader. */
    FragmentColorShader* prepareFragmentShader (GraphicsRenderer& renderer, Geometry& geometry, double opacity) override;
    /** The triangles of side, through the flat-shading stage when asked. */
    void renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader) override;
    /** What each active component uses, then the renderer's own. */
    void collectUsedElements (HelpersHost& host) override;
    /** Older documents' "layers" load as components. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The surface shader handed out by every draw. */
    LightedSurfaceFragmentColorShader& getSurfaceShader() noexcept { return surfaceShader; }

    /** Which faces are drawn. */
    SurfaceSide side;
    /** Whether each triangle takes its face normal. */
    qel::Boolean flatShading { false };
    /** The colour under the components. */
    qel::ColorWithAlpha diffuseBackground;
    /** The terms of the surface, in order (class SurfaceComponent). */
    qel::OwnedVector<SurfaceComponent> components;

private:
    FlatShadingGeometryShader flatShadingStage;
    LightedSurfaceFragmentColorShader surfaceShader;
    std::vector<qel::Object*> shaders;
};

} // namespace vimor
