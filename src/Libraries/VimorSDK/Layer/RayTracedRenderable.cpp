// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/RayTracedRenderable.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/Graphics/Type/RenderTargetParameters.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/LayerShaderSources.h"

#include <glm/matrix.hpp>

#include <cmath>

namespace vimor
{
namespace rayTraced
{
// Draws 3D content by tracing rays in a shader: the renderable gives its texture the inverse
// matrices and sends it through the modifier chain like a flat layer. Subclasses supply the
// texture and the depth usage, and render sets the matrices, the canvas resolution and the depth
// state around the draw. The depth-reading variant also copies the depth of the current frame
// buffer, so that its shader can compare rays with what is already drawn.
glm::mat4 inverseOrIdentity (const glm::mat4& m)
{
    // A matrix with determinant 0, such as one with a zero scale, has no inverse, and dividing by
    // it would fill the result with infinities or NaNs.
    return glm::determinant (m) != 0.0f ? glm::inverse (m) : glm::mat4 (1.0f);
}
} // namespace rayTraced

void RayTracedTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareLayerShaderSource (c, "RayTracedTexture.kglsl");
}

void RayTracedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RayTracedTexture::inverseProjectionMatrix, "Matrix4d", "inverseProjectionMatrix", { { "dynamic", "True" } });
    c.variable (&RayTracedTexture::inverseModelViewMatrix, "Matrix4d", "inverseModelViewMatrix", { { "dynamic", "True" } });
}

RayTracedTexture::RayTracedTexture (qel::Class* cls) : Texture (cls)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
float SimpleCanvas::getAspectRatio() const
{
    // A size with either side 0 is passed over: size 0 x 0 with resolution 1920 x 1080 gives about
    // 1.78.
    if (size.x != 0.0f && size.y != 0.0f)
        return size.x / size.y;
    if (resolution.x != 0.0f && resolution.y != 0.0f)
        return resolution.x / resolution.y;
    return 1.0f;
}

//==============================================================================
bool RayTracedRenderable::isDrawnInOrthographicViews (GraphicsRenderer&)
{
    return true;
}

glm::mat4 RayTracedRenderable::getModelViewMatrix (GraphicsRenderer& renderer)
{
    return renderer.getViewMatrix() * renderer.getModelMatrix();
}

// Tells an orthographic projection from a perspective one: each of the first three columns must
// point along one axis, within 0.001. A usual perspective matrix fails on its third column, about
// (0, 0, -1, -1), whose largest normalised part is 0.71. The fourth column is not tested, so an
// off-centre orthographic view still passes.
bool RayTracedRenderable::isAxisAligned (const glm::mat4& projection)
{
    for (int c = 0; c < 3; ++c)
    {
        const glm::vec4 column = projection[c];
        const float length = glm::length (column);
        if (length == 0.0f)
            return false;
        bool unit = false;
        for (int i = 0; i < 4; ++i)
            unit = unit || std::abs (std::abs (column[i] / length) - 1.0f) <= 0.001f;
        if (! unit)
            return false;
    }
    return true;
}

void RayTracedRenderable::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    if (! interpreter.drawsLayersIn3d())
        return;
    bool depthTest = false, depthWrite = false;
    if (interpreter.isDepthOnly())
    {
        // A depth-only pass has no use for a renderable that writes no depth, so it leaves before
        // the texture is fetched.
        getDepthUsage (depthTest, depthWrite);
        if (! depthWrite)
            return;
    }
    const auto projection = renderer.getProjectionMatrix();
    if (! isDrawnInOrthographicViews (renderer) && isAxisAligned (projection))
        return;
    auto* texture = getRayTracedTexture (renderer);
    if (texture == nullptr)
        return;
    texture->inverseProjectionMatrix.setMatrix (rayTraced::inverseOrIdentity (projection));
    texture->inverseModelViewMatrix.setMatrix (rayTraced::inverseOrIdentity (getModelViewMatrix (renderer)));
    const auto [width, height] = renderer.getTargetResolution();
    // The canvas derives its aspect ratio from this when it has no size of its own.
    canvas.resolution = glm::vec2 ((float) width, (float) height);

    // Asked here for every pass, since the call above is made only for depth-only ones.
    getDepthUsage (depthTest, depthWrite);
    renderer.pushDepthState (depthTest, depthWrite);
    LayerModifierInput input;
    input.texture = texture;
    input.canvas = &canvas;
    drawModifiedTexture (renderer, input);
    renderer.popDepthState();
}

void RayTracedRenderable::collectSceneTargets (SceneTargetSet&, bool) {}

bool RayTracedRenderable::writesDepth()
{
    bool depthTest = false, depthWrite = false;
    getDepthUsage (depthTest, depthWrite);
    return depthWrite;
}

//==============================================================================
DepthReadRayTracedRenderable::DepthReadRayTracedRenderable()
{
    depthMap.setParent (this);
    emptyDepthMap.setParent (this);
}

DepthReadRayTracedRenderable::~DepthReadRayTracedRenderable()
{
    releaseDepthFrameBuffer();
}

// The buffer must go back to the context that created it, which is why the two pointers are kept
// and cleared together.
void DepthReadRayTracedRenderable::releaseDepthFrameBuffer()
{
    if (depthFrameBuffer != nullptr && depthContext != nullptr)
        depthContext->destroyFrameBuffer (depthFrameBuffer);
    depthFrameBuffer = nullptr;
    depthContext = nullptr;
}

// Never returns null: when disabled, without a depth target, or when the copy cannot be made, the
// empty depth map is returned.
DepthMap* DepthReadRayTracedRenderable::getSceneDepthMap (GraphicsRenderer& renderer, bool enabled)
{
    auto* current = enabled ? renderer.getFrameBufferRenderer() : nullptr;
    auto* source = current != nullptr ? current->getFrameBuffer() : nullptr;
    auto* context = current != nullptr ? current->getGraphicsContext() : nullptr;
    if (source == nullptr || context == nullptr || ! current->getParameters().hasDepthRenderTarget())
        return &emptyDepthMap;

    graphics::FrameBufferParameters parameters;
    current->getParameters().copyTo (parameters);
    // Runs backwards so that a removal does not shift the indices still to visit: of colour,
    // depth, colour, it removes 2, keeps 1 and removes 0.
    for (int i = parameters.renderTargets.size(); --i >= 0;)
        if (dynamic_cast<graphics::DepthRenderTargetParameters*> (parameters.renderTargets.getElement (i)) == nullptr)
            parameters.renderTargets.removeAt (i, false);

    // The copy is reused from call to call and rebuilt only when the context or the parameters
    // differ.
    if (depthFrameBuffer == nullptr || depthContext != context || ! depthFrameBuffer->getParameters().equals (parameters))
    {
        releaseDepthFrameBuffer();
        depthFrameBuffer = context->createResampledFrameBuffer (parameters, this, getDisplayName (-1));
        depthContext = depthFrameBuffer != nullptr ? context : nullptr;
    }
    if (depthFrameBuffer == nullptr)
        return &emptyDepthMap;

    // A depth buffer attached to the frame buffer being drawn cannot reliably be sampled at the
    // same time, so the shader reads this copy.
    source->blitDepth (*depthFrameBuffer);
    auto* texture = depthFrameBuffer->getNumRenderTargets() > 0 ? depthFrameBuffer->getRenderTargetPixel2dBuffer (0) : nullptr;
    if (texture == nullptr)
        return &emptyDepthMap;
    depthMap.setPixelBuffer (texture);
    const auto projection = renderer.getProjectionMatrix();
    depthMap.projectionMatrix.setMatrix (projection);
    depthMap.inverseProjectionMatrix.setMatrix (rayTraced::inverseOrIdentity (projection));
    return &depthMap;
}

// With no depth write, the inherited writesDepth answers false and depth-only passes skip this
// renderable.
void DepthReadRayTracedRenderable::getDepthUsage (bool& depthTest, bool& depthWrite)
{
    depthTest = false;
    depthWrite = false;
}

// With the identity, the inverse given to the shader is the identity too, so rays stay in view
// space, where the projection stored in the depth map applies.
glm::mat4 DepthReadRayTracedRenderable::getModelViewMatrix (GraphicsRenderer&)
{
    return glm::mat4 (1.0f);
}

void DepthReadRayTracedRenderable::deactivate()
{
    releaseDepthFrameBuffer();
    RayTracedRenderable::deactivate();
}

} // namespace vimor
