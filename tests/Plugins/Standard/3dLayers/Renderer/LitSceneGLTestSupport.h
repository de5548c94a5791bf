// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A lit 3D scene on Mesa for the renderer tests: an RGBA32F target at gamma 1, a 10 m plane node
// at the origin facing +Y seen by a perspective camera from above and aside, and the analytic
// world position of each pixel centre for the formulas evaluated on the CPU.
#pragma once

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../../../Libraries/VimorSDK/Layer/3d/SceneTestSupport.h"
#include "../_3dLayersTestSupport.h"

#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"

#include <GL/glew.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <utility>
#include <vector>

namespace litscenetest
{
/** Keeps a counted object alive until the end of the scope. */
template <class T>
class Holder
{
public:
    explicit Holder (T* o) : object (o)
    {
        if (object != nullptr)
            object->addReference();
    }
    Holder (Holder&& other) noexcept : object (std::exchange (other.object, nullptr)) {}
    Holder (const Holder&) = delete;
    Holder& operator= (const Holder&) = delete;
    ~Holder()
    {
        if (object != nullptr)
            object->releaseReference();
    }
    T* operator->() const noexcept { return object; }
    T& operator*() const noexcept { return *object; }
    T* get() const noexcept { return object; }

private:
    T* object;
};

/** Draws triangles on both sides with the shader the test gives it; the node renderer base binds
    the renderer's lights to it. */
class ShaderNodeRenderer : public vimor::NodeRenderer
{
    QEL_OBJECT (ShaderNodeRenderer, vimor::NodeRenderer)

public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("geometryRequirement", "\"triangles\""); }
    vimor::FragmentColorShader* prepareFragmentShader (vimor::GraphicsRenderer&, vimor::Geometry&, double) override { return shader; }
    void renderGeometry (vimor::GraphicsRenderer& renderer, const vimor::LayerInterpreter& interpreter, vimor::Geometry& geometry, vimor::FragmentColorShader* s) override
    {
        interpreter.renderTriangles (renderer, geometry, s, nullptr, vimor::SurfaceSide::both);
    }
    vimor::FragmentColorShader* shader = nullptr;
};

class LitSceneTestLibrary : public qel::Library
{
public:
    LitSceneTestLibrary() { qel::declareClass<ShaderNodeRenderer> (*this, "ShaderNodeRenderer", "NodeRenderer"); }
    ~LitSceneTestLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "LitSceneTests"; }
};

/** The plugins the renderers' defaults name, and the test renderer. */
inline void ensureLitSceneLibraries()
{
    _3dLayersTestSupport::ensure3dLayersLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("LitSceneTests") == nullptr)
    {
        auto* library = new LitSceneTestLibrary();
        top.addChildLibrary (library);
        library->initialize();
    }
}

/** The renderer's default light travels along this direction. */
inline glm::vec3 defaultLightDirection()
{
    return glm::normalize (glm::vec3 (-0.2f, -0.3f, -0.4f));
}

class LitSceneGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        ensureLitSceneLibraries();
    }

    static constexpr int width = 24, height = 18;

    static glm::mat4 projection() { return glm::perspective (glm::radians (50.0f), (float) width / (float) height, 0.1f, 20.0f); }
    static glm::vec3 eye() { return { 0.4f, 2.0f, 1.1f }; }
    static glm::mat4 view() { return glm::lookAt (eye(), glm::vec3 (0.0f), glm::vec3 (0.0f, 0.0f, -1.0f)); }

    /** Where the view ray through the centre of pixel (x, y) meets the plane y = 0. */
    static glm::dvec3 worldAt (int x, int y)
    {
        const glm::dmat4 inverse = glm::inverse (glm::dmat4 (projection() * view()));
        const double nx = (x + 0.5) / width * 2.0 - 1.0, ny = (y + 0.5) / height * 2.0 - 1.0;
        glm::dvec4 a = inverse * glm::dvec4 (nx, ny, -1.0, 1.0), b = inverse * glm::dvec4 (nx, ny, 1.0, 1.0);
        const glm::dvec3 p = glm::dvec3 (a) / a.w, q = glm::dvec3 (b) / b.w;
        return p + (q - p) * (p.y / (p.y - q.y));
    }

    /** Nine pixels spread over the view. */
    static std::vector<std::array<int, 2>> samplePixels()
    {
        std::vector<std::array<int, 2>> pixels;
        for (int y : { 3, height / 2, height - 4 })
            for (int x : { 3, width / 2, width - 4 })
                pixels.push_back ({ x, y });
        return pixels;
    }

    /** A float target at the gamma, cleared to transparent black, with the camera set. */
    vimor::GraphicsRenderer& beginFloatTarget (double gamma = 1.0)
    {
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Target", false);
        EXPECT_TRUE (target->prepareFrameBuffer());
        target->beginRender ({ 0, 0, 0, 0 }, false);
        auto& renderer = *target->getRenderer();
        renderer.setRenderingGamma (graphics::GammaValue (gamma));
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projection(), view(), nullptr);
        return renderer;
    }

    /** The pixel at (x, y) of the bound target, as floats. */
    glm::vec4 readFloat (int x, int y)
    {
        glm::vec4 pixel (0.0f);
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (x, y, 1, 1, GL_RGBA, GL_FLOAT, &pixel[0]);
        return pixel;
    }

    /** A 10 m plane node at the origin drawn by user. */
    static vimor::Node* makePlaneNode (vimor::NodeUser* user)
    {
        auto* plane = scenetest::make<vimor::PlaneNodeGenerator> ("PlaneNodeGenerator");
        plane->size.setSize (10.0, 10.0);
        plane->updateMatrix();
        return vimor::createNode (plane, user);
    }

    /** Draws renderable into a fresh float target; the pixels are read before the target ends. */
    template <class Read>
    void draw (vimor::Renderable& renderable, Read&& read, double gamma = 1.0)
    {
        auto& renderer = beginFloatTarget (gamma);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        renderable.render (renderer, pass);
        read();
        target->finishRender (1);
    }
};

} // namespace litscenetest
