// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Lines/WireframeLinesNodeRenderer.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/LineMapShading.h"

namespace vimor
{
// Draws a node's lines as hardware lines coloured from a layer generator's picture. The fragment
// shader is prepared from the map, and the draw wraps the line call in a change of the graphics
// context's smoothing state. That state belongs to the context and not to this renderer, so it is
// switched back after the lines are drawn.
void LineAntiAliasing::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("none", none);
    cls.addValue ("normal", normal);
    cls.addValue ("nicer", nicer);
}

//==============================================================================
void WireframeLinesNodeRenderer::declareVariables (qel::DeclarationContext& c)
{
    // autoIlluminate is inherited, so only its default attribute is changed here; the constructor
    // sets the matching value.
    c.variableAttribute ("autoIlluminate", "default", "1.0");
    c.variable (&WireframeLinesNodeRenderer::map, "OwnedPointer(LayerGenerator)", "map",
                { { "default", "=> 'UniformLayerGenerator {color = {red = 1.0, green = 1.0, blue = 1.0, alpha = 1.0}}" }, { "displayInElementTree", "True" } });
    c.variable (&WireframeLinesNodeRenderer::antiAliasing, "LineAntiAliasing", "antiAliasing", { { "default", "\"normal\"" } });
}

WireframeLinesNodeRenderer::WireframeLinesNodeRenderer()
{
    autoIlluminate.setValue (1.0, false);
    // The enumeration's own constructor starts at none, so the declared default normal has to be
    // set here.
    antiAliasing.setValue (LineAntiAliasing::normal);
    qel::parentDeclaredMembers (*this);
    textureShader.setParent (this);
}

WireframeLinesNodeRenderer::~WireframeLinesNodeRenderer()
{
    // Drops the shader's texture reference while the map still exists, since members are destroyed
    // only after this body.
    textureShader.texture.set (nullptr, false);
}

bool WireframeLinesNodeRenderer::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Returning true without reading a value reports the name as handled; other names go to the
    // base class.
    if (name == "size")
        return true;
    return NodeRenderer::loadVariable (importer, name);
}

void WireframeLinesNodeRenderer::renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader)
{
    auto* context = renderer.getGraphicsContext();
    // The two flags are on/off and quality: none gives false, false; normal gives true, false;
    // nicer gives true, true.
    const auto mode = (int) antiAliasing.getValue();
    if (context != nullptr)
        context->setLineSmoothing (mode != LineAntiAliasing::none, mode == LineAntiAliasing::nicer);
    interpreter.renderLines (renderer, geometry, shader, nullptr);
    // Without this reset the context would keep smoothing lines drawn later by other code.
    if (context != nullptr)
        context->setLineSmoothing (false, false);
}

FragmentColorShader* WireframeLinesNodeRenderer::prepareFragmentShader (GraphicsRenderer&, Geometry&, double opacity)
{
    return prepareLineMapShader (*this, map, textureShader, opacity);
}

} // namespace vimor
