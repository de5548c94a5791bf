// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/RendererFragmentShaders.h"

namespace vimor
{
/** The enumeration "LineAntiAliasing": how the driver smooths hardware lines. */
class LineAntiAliasing : public qel::Enumeration
{
    QEL_OBJECT (LineAntiAliasing, qel::Enumeration)

public:
    enum Value
    {
        none = 0,
        normal = 1,
        nicer = 2
    };

    /** none. */
    LineAntiAliasing() noexcept : Enumeration (staticMetaClass, none) {}
    /** none, normal, nicer. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    Draws a node's lines as hardware lines coloured by the picture of a layer generator (map) at
    the lines' own texture coordinates, optionally smoothed by the driver. Smoothing is switched
    off again after every draw, whatever the setting. No generator or no texture this frame: the
    node is not drawn. Unlit by default (autoIlluminate 1).

    @code
    auto* wireframe = vimor::createElement<WireframeLinesNodeRenderer> ("WireframeLinesNodeRenderer");
    wireframe->antiAliasing.setValue (LineAntiAliasing::nicer);
    @endcode
*/
class WireframeLinesNodeRenderer : public NodeRenderer
{
    /** Declares autoIlluminate's default 1, map and antiAliasing. */
    VIMOR_OBJECT_DECLARING_VARIABLES (WireframeLinesNodeRenderer, NodeRenderer);
    /** An opaque white map, normal smoothing. */
    WireframeLinesNodeRenderer();
    /** Releases the map. */
    ~WireframeLinesNodeRenderer() override;

    /** Older documents' "size" is read and ignored. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The lines, smoothed per antiAliasing during the draw only. */
    void renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader) override;
    /** The texture shader filled with map's texture; null without one. */
    FragmentColorShader* prepareFragmentShader (GraphicsRenderer& renderer, Geometry& geometry, double opacity) override;

    /** The shader handed out by every draw. */
    DiffuseTextureFragmentColorShader& getTextureShader() noexcept { return textureShader; }

    /** The layer generator colouring the lines (class LayerGenerator). */
    qel::ObjectOwnedPointer map;
    /** How the driver smooths the lines. */
    LineAntiAliasing antiAliasing;

private:
    DiffuseTextureFragmentColorShader textureShader;
};

} // namespace vimor
