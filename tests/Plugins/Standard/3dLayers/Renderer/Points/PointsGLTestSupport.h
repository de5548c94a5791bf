// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The point renderers on Mesa: a geometry of points with chosen frames, drawn by a renderer into
// an RGBA32F target with a float depth buffer at gamma 1, through a camera whose projection of a
// world point to a pixel is computed here with glm.
#pragma once

#include "../../Mask/MaskTestSupport.h"

#include "../../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"
#include "Libraries/VimorSDK/Layer/3d/NodeUser.h"

#include <GL/glew.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace pointsGLTestSupport
{
/** One point of the test geometry: where it is and its frame. */
struct Point
{
    glm::vec3 position;
    glm::vec3 tangent { 1.0f, 0.0f, 0.0f };
    glm::vec3 normal { 0.0f, 1.0f, 0.0f };
    glm::vec3 bitangent { 0.0f, 0.0f, 1.0f };
    glm::vec4 colour { 1.0f, 1.0f, 1.0f, 1.0f };
};

/** A geometry of one points primitive. */
inline vimortest::Held makePoints (const std::vector<Point>& points)
{
    vimortest::Held held (new vimor::OwnedBufferArrayGeometry());
    auto& geometry = *held.as<vimor::OwnedBufferArrayGeometry>();
    geometry.addPrimitive ("points", graphics::PrimitiveType::points, (std::uint32_t) points.size());
    for (const auto& p : points)
        geometry.addIndex (geometry.addVertexWithAllAttributes (p.position, p.normal, { 0.5f, 0.5f }, p.tangent, p.bitangent, p.colour));
    return held;
}

/** What a draw left in the target, rows from the bottom as GL reads them. */
struct Image
{
    int width = 0, height = 0;
    std::vector<glm::vec4> colours;
    std::vector<float> depths;

    glm::vec4 at (int x, int y) const { return colours[(size_t) (y * width + x)]; }
    float depthAt (int x, int y) const { return depths[(size_t) (y * width + x)]; }
    /** The number of pixels whose alpha is above one half. */
    int covered() const
    {
        int n = 0;
        for (const auto& c : colours)
            n += c.a > 0.5f ? 1 : 0;
        return n;
    }
};

/** A camera: projection and view, and the pixel a world point falls in. */
struct Camera
{
    glm::mat4 projection;
    glm::mat4 view;

    /** The window coordinates of p: x and y in pixels from the bottom left, z the depth in [0, 1]. */
    glm::dvec3 project (glm::dvec3 p, int width, int height) const
    {
        const glm::dvec4 clip = glm::dmat4 (projection) * glm::dmat4 (view) * glm::dvec4 (p, 1.0);
        const glm::dvec3 ndc = glm::dvec3 (clip) / clip.w;
        return { (ndc.x + 1.0) / 2.0 * width, (ndc.y + 1.0) / 2.0 * height, (ndc.z + 1.0) / 2.0 };
    }
};

/** Looking down -Z from (0, 0, 3), the square [-extent, extent]² in view. */
inline Camera orthoCamera (float extent)
{
    return { glm::ortho (-extent, extent, -extent, extent, 0.1f, 10.0f), glm::lookAt (glm::vec3 (0.0f, 0.0f, 3.0f), glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f)) };
}

class PointsGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        maskTestSupport3d::ensureMaskLibraries();
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    /** Draws geometry with user through camera into a width × height target cleared to
        transparent black and depth 1, under lights (the renderer's default light when empty). */
    Image draw (vimor::NodeUser& user, vimor::Geometry& geometry, const Camera& camera, int width, int height, const std::vector<vimor::LightShader*>& lights = {})
    {
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->getParameters().addDepthRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::DepthPixelType::hdr32Bits, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Target", false);
        EXPECT_TRUE (target->prepareFrameBuffer());
        target->beginRender ({ 0, 0, 0, 0 }, true);
        target->setGamma (graphics::GammaValue (1.0));
        auto& r = *target->getRenderer();
        r.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * camera.projection, camera.view, nullptr);
        if (! lights.empty())
            r.pushLights (lights);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        vimor::NodeUser::render (user, r, pass, geometry, 1.0);
        if (! lights.empty())
            r.popLights ((int) lights.size());
        Image image;
        image.width = width;
        image.height = height;
        image.colours.resize ((size_t) (width * height));
        image.depths.resize ((size_t) (width * height));
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, image.colours.data());
        functions->gl.readPixels (0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, image.depths.data());
        target->finishRender (1);
        return image;
    }
};

} // namespace pointsGLTestSupport
