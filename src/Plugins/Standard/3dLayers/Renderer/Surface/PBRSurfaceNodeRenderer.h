// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/NewGenericPBRSurfaceFragmentColorShader.h"

namespace vimor
{
/**
    The default renderer of triangles ("Default Surface"): a metallic-roughness material whose six
    inputs are colour shaders, lit by every light of the scene. The nine material properties are
    those of its one NewGenericPBRSurfaceFragmentColorShader, shown as its own; the node user's
    opacity acts once.

    @code
    auto* renderer = vimor::createElement<PBRSurfaceNodeRenderer> ("PBRSurfaceNodeRenderer");
    renderer->getSurfaceShader().metallicFactor.setValue (0.5);   // the renderer's metallicFactor
    @endcode
*/
class PBRSurfaceNodeRenderer : public PBRBasedNodeRenderer
{
    /** Declares the nine material properties, held by the surface shader. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PBRSurfaceNodeRenderer, PBRBasedNodeRenderer);
    /** Its surface shader. */
    PBRSurfaceNodeRenderer();
    /** Releases the inputs. */
    ~PBRSurfaceNodeRenderer() override;

    /** Loads one saved variable; the older "…Texture" inputs are converted into colorizers. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The variable of that name; the six older "…Texture" names find the current inputs. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** The triangles as the PBR base draws them, then the inputs' helpers. */
    void renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader) override;
    /** The surface shader at opacity (clamped to 0..1), noting whether the gamma is linear. */
    FragmentColorShader* prepareFragmentShader (GraphicsRenderer& renderer, Geometry& geometry, double opacity) override;

    /** The surface shader handed out by every draw; it holds the material properties. */
    NewGenericPBRSurfaceFragmentColorShader& getSurfaceShader() noexcept { return surfaceShader; }

private:
    NewGenericPBRSurfaceFragmentColorShader surfaceShader;
};

} // namespace vimor
