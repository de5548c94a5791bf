// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"

namespace vimor
{
// Gives the optional part of the drawing interface neutral defaults, so a concrete renderer
// overrides only what it supports. The push, pop and draw calls do nothing and store nothing, and
// the getters return null or the identity. The calls that return bool steer the caller: a colour
// run is accepted, so code goes on to draw and end it, while feedback, clipping and shader binding
// are declined.
GraphicsRenderer::GraphicsRenderer (qel::Class* cls) : Object (cls) {}

GraphicsRenderer::~GraphicsRenderer() = default;

graphics::GraphicsContext* GraphicsRenderer::getGraphicsContext()
{
    return nullptr;
}

void GraphicsRenderer::setFrameBufferRenderer (FrameBufferRenderer*) {}

FrameBufferRenderer* GraphicsRenderer::getFrameBufferRenderer()
{
    return nullptr;
}

void GraphicsRenderer::nextDepthLayer() {}

glm::mat4 GraphicsRenderer::getWindowMatrix()
{
    return glm::mat4 (1.0f);
}

glm::mat4 GraphicsRenderer::getProjectionMatrix()
{
    return glm::mat4 (1.0f);
}

glm::mat4 GraphicsRenderer::getViewMatrix()
{
    return glm::mat4 (1.0f);
}

glm::mat4 GraphicsRenderer::getModelMatrix()
{
    return glm::mat4 (1.0f);
}

bool GraphicsRenderer::beginTransformFeedback (graphics::TransformFeedback*, graphics::PrimitiveType::Value)
{
    // Because of false, a caller knows that no capture has begun and that no vertices will reach
    // the target.
    return false;
}

void GraphicsRenderer::endTransformFeedback() {}
void GraphicsRenderer::pushDepthState (bool, bool) {}
void GraphicsRenderer::popDepthState() {}
void GraphicsRenderer::setRenderingGamma (const graphics::GammaValue&) {}
void GraphicsRenderer::pushBlendingMode (BlendingMode::Value) {}
void GraphicsRenderer::popBlendingMode() {}
// Called by VertexModifiedGeometry::render around its draw. A renderer that overrides this must
// override the pop too, or its stack would grow with each draw.
void GraphicsRenderer::pushVertexModifier (VertexModifier*) {}
void GraphicsRenderer::popVertexModifier() {}
void GraphicsRenderer::pushFragmentModifier (FragmentModifier*) {}
void GraphicsRenderer::popFragmentModifier() {}

bool GraphicsRenderer::setFragmentColorShader (FragmentColorShader*, graphics::GeometryShader*)
{
    // True commits the caller to a later endFragmentColorShader, which is harmless here because
    // both ends are empty.
    return true;
}

bool GraphicsRenderer::isFragmentColorShaderSet()
{
    // Constant, whatever was begun or ended, since no run is tracked here; an override of
    // setFragmentColorShader that can refuse needs its own answer here too.
    return true;
}

void GraphicsRenderer::endFragmentColorShader() {}
void GraphicsRenderer::renderPoint (const glm::vec3&, float) {}
void GraphicsRenderer::renderPlainCircle (const glm::vec3&, float) {}
void GraphicsRenderer::renderLine (const glm::vec3&, const glm::vec3&) {}
void GraphicsRenderer::renderArc (const glm::vec3&, const glm::vec3&, const glm::vec3&, float, float) {}
void GraphicsRenderer::renderUnitQuad() {}
void GraphicsRenderer::renderTriangle (const glm::vec3&, const glm::vec3&, const glm::vec3&) {}
void GraphicsRenderer::drawArrays (Geometry*, qel::BufferArray*, graphics::PrimitiveType::Value, int, int, int) {}
void GraphicsRenderer::drawElements (Geometry*, qel::BufferArray*, graphics::PrimitiveType::Value, qel::UInt32Buffer*, int) {}
void GraphicsRenderer::drawTransformFeedback (Geometry*, graphics::TransformFeedback*, graphics::PrimitiveType::Value, int) {}
bool GraphicsRenderer::beginClippedDraw (const BoundingBox2d&)
{
    // With false the caller must not call endClippedDraw, and has to draw without relying on
    // pixels outside the box being kept.
    return false;
}
void GraphicsRenderer::endClippedDraw() {}
void GraphicsRenderer::renderFragmentShaderPass (graphics::FragmentShader*) {}

bool GraphicsRenderer::useShaders (graphics::VertexShader*, graphics::GeometryShader*, graphics::FragmentShader*)
{
    return false;
}

} // namespace vimor
