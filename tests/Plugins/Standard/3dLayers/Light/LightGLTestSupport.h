// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Light elements drawn on Mesa: a float target of any size seen through a perspective camera, the
// world ray of each pixel centre, and objects made by class name and held by the test.
#pragma once

#include "../Mask/MaskTestSupport.h"
#include "../Renderer/LitSceneGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceNodeRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace lightgltest
{
using litscenetest::Holder;

/** A perspective camera over a target of width × height pixels. */
struct View
{
    int width = 64, height = 48;
    glm::dvec3 eye { 0.0, 0.0, 5.0 }, centre { 0.0 }, up { 0.0, 1.0, 0.0 };
    double fovDegrees = 50.0;

    glm::dmat4 projection() const { return glm::perspective (glm::radians (fovDegrees), (double) width / height, 0.1, 50.0); }
    glm::dmat4 view() const { return glm::lookAt (eye, centre, up); }

    /** The unit direction of the ray through (x, y) in pixels from the bottom-left corner. */
    glm::dvec3 rayThrough (double x, double y) const
    {
        const glm::dmat4 inverse = glm::inverse (projection() * view());
        const double nx = x / width * 2.0 - 1.0, ny = y / height * 2.0 - 1.0;
        const glm::dvec4 a = inverse * glm::dvec4 (nx, ny, -1.0, 1.0), b = inverse * glm::dvec4 (nx, ny, 1.0, 1.0);
        return glm::normalize (glm::dvec3 (b) / b.w - glm::dvec3 (a) / a.w);
    }

    /** Where p lands, in pixels from the bottom-left corner. */
    glm::dvec2 project (glm::dvec3 p) const
    {
        const glm::dvec4 c = projection() * view() * glm::dvec4 (p, 1.0);
        return { (c.x / c.w + 1.0) * 0.5 * width, (c.y / c.w + 1.0) * 0.5 * height };
    }
};

/** The pixels of a float target, rows from the bottom. */
struct Picture
{
    int width = 0, height = 0;
    std::vector<glm::vec4> pixels;

    glm::vec4 at (int x, int y) const { return pixels[(size_t) (y * width + x)]; }
};

class LightGLTest : public litscenetest::LitSceneGLTest
{
protected:
    static void SetUpTestSuite()
    {
        LitSceneGLTest::SetUpTestSuite();
        // The surface renderer's components and the lights' default generators are 2D layer classes.
        maskTestSupport3d::ensureMaskLibraries();
    }

    void TearDown() override
    {
        held.clear();
        LitSceneGLTest::TearDown();
    }

    /** A new object of the class named, with its declared defaults, held by the test. */
    template <class T>
    T* make (const char* className)
    {
        auto* cls = qel::findClassByName (className);
        EXPECT_NE (cls, nullptr) << className;
        auto* object = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
        EXPECT_NE (object, nullptr) << className;
        if (object != nullptr)
            held.emplace_back (object);
        return object;
    }

    /** A placement of that matrix, for an element to own. */
    static vimor::Placement3d* placementOf (const glm::dmat4& matrix)
    {
        auto* placement = scenetest::make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement");
        placement->setMatrix (glm::mat4 (matrix));
        return placement;
    }

    /** Draws into a fresh float target seen through view and returns its pixels. */
    template <class Draw>
    Picture drawPicture (const View& view, Draw&& draw)
    {
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (view.width, view.height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Target", false);
        EXPECT_TRUE (target->prepareFrameBuffer());
        target->beginRender ({ 0, 0, 0, 0 }, false);
        auto& renderer = *target->getRenderer();
        renderer.setRenderingGamma (graphics::GammaValue (1.0));
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::mat4 (view.projection()), glm::mat4 (view.view()), nullptr);
        draw (renderer);
        // The draw may have bound other frame buffers (depth passes): read from the target's.
        EXPECT_TRUE (target->getFrameBuffer() != nullptr && target->getFrameBuffer()->bind());
        Picture picture { view.width, view.height, std::vector<glm::vec4> ((size_t) (view.width * view.height)) };
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, view.width, view.height, GL_RGBA, GL_FLOAT, picture.pixels.data());
        target->finishRender (1);
        return picture;
    }

    /** A surface renderer of the classic path, both sides, shininess 0. */
    vimor::SurfaceNodeRenderer* classicRenderer()
    {
        auto* renderer = scenetest::make<vimor::SurfaceNodeRenderer> ("SurfaceNodeRenderer");
        EXPECT_NE (renderer, nullptr);
        renderer->side.setValue (vimor::SurfaceSide::both);
        for (int i = 0; i < renderer->components.size(); ++i)
        {
            renderer->components[i]->setActive (true);
            if (auto* s = dynamic_cast<qel::Real*> (renderer->components[i]->findVariable ("shininess")))
                s->setValue (0.0);
        }
        return renderer;
    }

    std::vector<Holder<qel::Object>> held;
};

} // namespace lightgltest
