// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A GL context with the engine's shader interface, for draws made through the renderer.
#pragma once

#include "RendererTestSupport.h"

#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"

namespace renderertest
{
/** The context again, with the vertex attributes and outputs the rendering service declares, its
    render state reset, and fresh standard resources. Suites load their libraries in SetUpTestSuite before the context is
    made, so that its shader registry sees their classes. */
class RendererGLTest : public opengltest::OpenGLContextTest
{
protected:
    void SetUp() override
    {
        OpenGLContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        context.reset();
        context = graphics::GLGraphicsContext::create (*device, initialisation, "", configuration, vimor::RenderingService::makeShaderInterface());
        ASSERT_NE (context, nullptr) << initialisation.lines.joinIntoString ("\n");
        functions = &context->getFunctions();
        // As every engine entry point does before rendering: among others, the standard grids'
        // strips need primitive restart on, or their restart indices draw extra triangles.
        context->resetRenderState();
    }

    void TearDown() override
    {
        target.reset();
        OpenGLContextTest::TearDown();
    }

    /** A prepared width × height RGBA8 frame-buffer renderer cleared to transparent black; its renderer. */
    vimor::GraphicsRenderer& beginTarget (bool premultiplied, int width = 4, int height = 4)
    {
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::clamped8Bits, premultiplied, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Target", false);
        EXPECT_TRUE (target->prepareFrameBuffer());
        target->beginRender ({ 0, 0, 0, 0 }, false);
        return *target->getRenderer();
    }

    ScopedResources resources;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
};

} // namespace renderertest
