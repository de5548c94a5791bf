// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Points/SimplePointsNodeRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

#include <algorithm>

namespace vimor
{
// Draws points at a pixel size set on the graphics context, coloured by the texture of the map's
// generator. prepareFragmentShader copies the renderer's light and opacity settings into a private
// texture shader, and renderGeometry draws with the shader it is handed. The size is context state
// shared with other drawing, so it is put back to 1 after the points.
void SimplePointsNodeRenderer::declareVariables (qel::DeclarationContext& c)
{
    // Unlit, and blended by the hardware alone.
    c.variableAttribute ("autoIlluminate", "default", "1.0");
    c.variableAttribute ("blendingMode", "onlyNativeBlending", "True");
    c.variable (&SimplePointsNodeRenderer::map, "OwnedPointer(LayerGenerator)", "map",
                { { "default", "=> 'UniformLayerGenerator {color={red=1.0, green=1.0, blue=1.0, alpha=1.0}}" } });
    c.variable (&SimplePointsNodeRenderer::size, "PositiveReal", "size", { { "default", "2.0" }, { "oftenAnimated", "True" } });
}

SimplePointsNodeRenderer::SimplePointsNodeRenderer()
{
    qel::parentDeclaredMembers (*this);
    textureShader.setParent (this);
    size.setValue (2.0, false);
    autoIlluminate.setValue (1.0, false);
}

SimplePointsNodeRenderer::~SimplePointsNodeRenderer()
{
    // The shader's reference to the texture goes first, before the map whose generator supplied it
    // is released.
    textureShader.texture.set (nullptr, false);
    map.set (nullptr, false);
}

void SimplePointsNodeRenderer::renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader)
{
    auto* context = renderer.getGraphicsContext();
    if (context != nullptr)
        context->setPointSize (size.getValue());
    // A null geometry stage leaves the points as hardware points, which is what makes the size set
    // on the context count.
    interpreter.renderPoints (renderer, geometry, shader, nullptr);
    if (context != nullptr)
        context->setPointSize (1.0);
}

FragmentColorShader* SimplePointsNodeRenderer::prepareFragmentShader (GraphicsRenderer&, Geometry&, double incomingOpacity)
{
    // A missing map and a generator without a texture end the same way, with null and the shader's
    // previous values untouched.
    auto* generator = map.get();
    auto* texture = generator != nullptr ? generator->getTexture() : nullptr;
    if (texture == nullptr)
        return nullptr;
    // Draw state written silently on every draw, not an edit of the composition.
    textureShader.autoIlluminate.setValue (std::clamp (autoIlluminate.getValue(), 0.0, 1.0), false);
    // The incoming opacity already carries the renderer's: it acts squared, as saved shows expect.
    textureShader.opacity.setValue (std::clamp (incomingOpacity * opacity.getValue(), 0.0, 1.0), false);
    // The texture is set with notification, unlike the two values above, so it is written only
    // when the pointer differs from the last draw's.
    if (textureShader.texture.get() != texture)
        textureShader.texture.set (texture, true);
    return &textureShader;
}

} // namespace vimor
