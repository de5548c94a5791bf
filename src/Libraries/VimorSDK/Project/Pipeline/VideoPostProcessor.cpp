// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/VideoPostProcessor.h"

#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/2d/VideoRasterizer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
// Draws a replacement for a rasterizer's picture in a separate frame buffer, with a pointer cross
// as the concrete case. process calls prepare, which opens the frame, then the subclass's render,
// then closes the frame and returns the first output. The cross finds the processor composition
// above it by class name and reads its mousePosition, both to place the lines and to make its
// content version change when the pointer moves. Class lookup by name depends on "ProcessorCompo"
// being registered; without it no owner is found.
qel::Object* findOwningProcessorCompo (const qel::Object* object)
{
    auto* cls = qel::findClassByName ("ProcessorCompo");
    if (cls == nullptr || object == nullptr)
        return nullptr;
    for (auto* o = object->getParent(); o != nullptr; o = o->getParent())
        if (o->isInstanceOf (cls))
            return o;
    return nullptr;
}

//==============================================================================
RenderedVideoPostProcessor::~RenderedVideoPostProcessor()
{
    frameBufferRenderer.release();
}

bool RenderedVideoPostProcessor::prepare (VideoRasterizer& rasterizer)
{
    // Runs until a graphics context is obtained, then no more. A failed attempt leaves initialised
    // false, so the next frame tries again.
    if (! initialised)
    {
        frameBufferRenderer.initialize (rasterizer.getGraphicsContext(), this, {}, false);
        auto& parameters = frameBufferRenderer.getParameters();
        // Guards against adding a second colour target when an earlier attempt added one but got
        // no context.
        if (parameters.renderTargets.size() == 0)
            parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::color, graphics::PixelType::clamped8Bits, true,
                                             true, graphics::CubeFace::positiveX);
        initialised = frameBufferRenderer.getGraphicsContext() != nullptr;
        if (! initialised)
            return false;
    }
    // Each false return comes before beginRender, so process can leave early without calling
    // finishRender; after a true return it must call it.
    if (rasterizer.getResolution().y < 1.0f || ! frameBufferRenderer.prepareFrameBuffer())
        return false;
    frameBufferRenderer.beginRender ({ 0, 0, 0, 0 }, false);
    return true;
}

Texture* RenderedVideoPostProcessor::process (VideoRasterizer& rasterizer, Texture* input)
{
    if (! prepare (rasterizer))
        return input;
    // The frame buffer was prepared above: a new resolution reaches it on the next frame.
    const auto resolution = rasterizer.getResolution();
    frameBufferRenderer.setResolution ((int) resolution.x, (int) resolution.y);
    render (*frameBufferRenderer.getRenderer(), rasterizer, input);
    frameBufferRenderer.finishRender (-1);
    auto& outputs = frameBufferRenderer.getOutputs();
    // An empty output list gives null here, unlike a failed prepare, which gives the input back.
    return outputs.empty() ? nullptr : outputs.front().get();
}

//==============================================================================
std::int64_t MouseCrossVideoPostProcessor::computeContentVersion()
{
    // Adding the change count makes a pointer move alter the version even when this element itself
    // has not changed.
    const auto own = Element::computeContentVersion();
    if (auto* compo = findOwningProcessorCompo (this))
        if (auto* position = compo->findVariable ("mousePosition"))
            return own + (std::int64_t) position->getNumChanges();
    return own;
}

void MouseCrossVideoPostProcessor::render (GraphicsRenderer& renderer, VideoRasterizer& rasterizer, Texture* input)
{
    const auto resolution = rasterizer.getResolution();
    const float w = resolution.x, h = resolution.y;
    // Drawn first so that the lines lie over it; without an input the lines are still drawn.
    if (input != nullptr)
        renderer.renderTexture (input, 1.0f);
    // The rasterizer's parent is tested itself first, because findOwningProcessorCompo starts one
    // level above the object it is given.
    auto* compo = dynamic_cast<Element*> (rasterizer.getParent());
    auto* processorClass = qel::findClassByName ("ProcessorCompo");
    if (compo == nullptr || processorClass == nullptr || ! compo->isInstanceOf (processorClass))
        compo = dynamic_cast<Element*> (findOwningProcessorCompo (compo));
    if (compo == nullptr)
        return;
    auto* position = dynamic_cast<graphics::Vector2d*> (compo->findVariable ("mousePosition"));
    if (position == nullptr)
        return;
    const auto mouse = position->getVector();
    const float mx = mouse.x, my = mouse.y;
    // Moves to the centre of the pixel under the pointer: at mx 0.5 and w 1920, floor (960) + 0.5
    // gives 960.5.
    const float cx = std::floor (mx * w) + 0.5f, cy = std::floor (my * h) + 0.5f;
    // Each axis is tested alone, so a pointer beyond the left edge but within the height still
    // shows its horizontal line.
    const bool insideX = mx >= 0.0f && mx <= 1.0f, insideY = my >= 0.0f && my <= 1.0f;
    // Scales pixel coordinates to the 0 to 1 range, so 960.5 of 1920 becomes about 0.50026.
    const auto pixels = glm::scale (glm::mat4 (1.0f), glm::vec3 (1.0f / w, 1.0f / h, 1.0f));
    if (renderer.setUniformColorShader ({ 0.2f, 1.0f, 0.0f, 1.0f }, nullptr))
    {
        renderer.pushWindowMatrix (pixels);
        if (insideX)
            renderer.renderLine ({ cx, 0.0f, 0.0f }, { cx, h, 0.0f });
        if (insideY)
            renderer.renderLine ({ 0.0f, cy, 0.0f }, { w, cy, 0.0f });
        renderer.popWindowMatrix();
        // The pixel matrix is popped by now, so the border is given in 0 to 1 coordinates. Half a
        // pixel of inset, 0.5 / 1920 for instance, runs the lines through the centres of the
        // outermost pixels.
        const float gx = 0.5f / w, gy = 0.5f / h;
        renderer.renderLine ({ gx, gy, 0.0f }, { 1.0f - gx, gy, 0.0f });
        renderer.renderLine ({ 1.0f - gx, gy, 0.0f }, { 1.0f - gx, 1.0f - gy, 0.0f });
        renderer.renderLine ({ 1.0f - gx, 1.0f - gy, 0.0f }, { gx, 1.0f - gy, 0.0f });
        renderer.renderLine ({ gx, 1.0f - gy, 0.0f }, { gx, gy, 0.0f });
        renderer.endFragmentColorShader();
    }
    // Needs both axes inside, unlike the lines, since the mark stands at their crossing.
    if (insideX && insideY && renderer.setUniformColorShader ({ 0.0f, 1.0f, 1.0f, 1.0f }, nullptr))
    {
        renderer.pushModelMatrix (pixels);
        renderer.renderLine ({ cx, cy, 0.0f }, { cx, std::max (0.0f, cy - 0.1f), 0.0f });
        renderer.popModelMatrix();
        renderer.endFragmentColorShader();
    }
}

} // namespace vimor
