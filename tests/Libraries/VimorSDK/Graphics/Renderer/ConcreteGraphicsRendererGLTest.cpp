// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Draws through the concrete renderer on Mesa, read back from frame-buffer renderers.
#include "RendererGLTestSupport.h"

#include "../Geometry/GeometryTestSupport.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/OpenGL/GLProgram.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/Graphics/ShaderPrograms/KglslProgramInstance.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <functional>

namespace concreteGraphicsRendererGLTest
{
// Adds the suite's set-up and tear-down to the inherited helpers. The tests begin a target, draw,
// and read pixels back before they call finishRender.
class ConcreteGraphicsRendererGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // A static function of this name hides an inherited one, so the context's set-up has to be
        // called by hand. It runs before the renderer library is asked for.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }
};

TEST_F (ConcreteGraphicsRendererGLTest, AUniformColorizerInReplaceModeWritesTheColourAsTheTargetStoresIt)
{
    struct Case
    {
        bool premultiplied;
        std::array<int, 4> expected;
    };
    // A premultiplied target stores colour times alpha: 0.2 * 0.5 * 255 = 25.5, about 26. The
    // other target keeps the straight colour, 0.2 * 255 = 51. Alpha is 0.5 * 255, about 128, in
    // both.
    for (const auto& c : { Case { true, { 26, 51, 77, 128 } }, Case { false, { 51, 102, 153, 128 } } })
    {
        auto& renderer = beginTarget (c.premultiplied);
        ASSERT_TRUE (renderer.setUniformColorShader ({ 0.2f, 0.4f, 0.6f, 0.5f }, nullptr));
        renderer.renderUnitQuad();
        renderer.endFragmentColorShader();
        // Two opposite corners of the target, to show that the unit quad reaches across all of it.
        for (auto [x, y] : { std::pair { 0, 0 }, std::pair { 3, 3 } })
        {
            const auto pixel = readPixel (x, y);
            // The tolerance of 1 is needed because values such as 25.5 and 127.5 may be rounded
            // either way.
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR (pixel[(size_t) i], c.expected[(size_t) i], 1) << "premultiplied " << c.premultiplied << " channel " << i;
        }
        target->finishRender (1);
    }
}

TEST_F (ConcreteGraphicsRendererGLTest, NormalModeDrawsTheStraightColourOverThePremultipliedTarget)
{
    // The backdrop is given as a straight colour and stored premultiplied. In the last case green
    // 1 at alpha 0.5 is stored as 0.5; half of it stays under the drawn red, 0.25 * 255, about 64.
    // Alpha becomes 0.5 + 0.5 * 0.5 = 0.75, about 191.
    struct Case
    {
        std::array<float, 4> backdrop;
        std::array<int, 4> expected;
    };
    // Sc + D × (1 − a) for colour, a + Da × (1 − a) for alpha, with (1, 0, 0, 0.5) drawn.
    for (const auto& c : { Case { { 0, 0, 0, 0 }, { 128, 0, 0, 128 } }, Case { { 0, 0, 1, 1 }, { 128, 0, 128, 255 } },
                           Case { { 0, 1, 0, 0.5f }, { 128, 64, 0, 191 } } })
    {
        auto& renderer = beginTarget (true);
        // Begins the render a second time with the case's backdrop, because beginTarget is not
        // given one.
        target->beginRender (c.backdrop, false);
        // Pushed before the colour shader is set and popped after it is ended, so the whole run
        // sees one blending mode.
        renderer.pushBlendingMode (vimor::BlendingMode::normal);
        ASSERT_TRUE (renderer.setUniformColorShader ({ 1.0f, 0.0f, 0.0f, 0.5f }, nullptr));
        renderer.renderUnitQuad();
        renderer.endFragmentColorShader();
        renderer.popBlendingMode();
        const auto pixel = readPixel (2, 2);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (pixel[(size_t) i], c.expected[(size_t) i], 1) << "backdrop alpha " << c.backdrop[3] << " channel " << i;
        target->finishRender (1);
    }
}

TEST_F (ConcreteGraphicsRendererGLTest, TexturesDrawnOneAfterAnotherEachShowTheirOwnColourInTheirOwnPlace)
{
    // Between any two draws the renderer writes its window matrix, its colour shader and the
    // texture shader's texture; the textures' colours change between frames, with or without
    // notification. Nothing remembered from one draw may stand in for the next.
    //   +---------+---------+
    //   |  left   |  right  |   each half of the 4 × 4 target, one texture each
    //   +---------+---------+
    vimor::UniformTexture textures[3];
    textures[0].color.setRGBA (1, 0, 0, 1);
    textures[1].color.setRGBA (0, 1, 0, 1);
    textures[2].color.setRGBA (0, 0, 1, 1);
    using Pixel = std::array<std::uint8_t, 4>;
    // The rows build on each other and must stay in this order. The third row sets blue to 1 on
    // texture 1, and that texture shows 0, 255, 255 in the rows after it. The last row keeps blue
    // at 255 and halves alpha to 128, since the target is not premultiplied.
    const struct
    {
        const char* name;
        std::function<void()> change;
        // Indices into textures, for the texture drawn in each half.
        int left, right;
        float rightOpacity;
        Pixel leftPixel, rightPixel;
    } frames[] = {
        { "first frame", [] {}, 0, 1, 1.0f, { 255, 0, 0, 255 }, { 0, 255, 0, 255 } },
        { "the same again", [] {}, 0, 1, 1.0f, { 255, 0, 0, 255 }, { 0, 255, 0, 255 } },
        { "right colour component, silent", [&] { static_cast<qel::Real*> (textures[1].color.getVariableByName ("blue"))->setValue (1.0, false); }, 0, 1, 1.0f, { 255, 0, 0, 255 }, { 0, 255, 255, 255 } },
        { "left colour, notified", [&] { textures[0].color.setRGBA (1, 1, 0, 1); }, 0, 1, 1.0f, { 255, 255, 0, 255 }, { 0, 255, 255, 255 } },
        { "another texture on the left", [] {}, 2, 1, 1.0f, { 0, 0, 255, 255 }, { 0, 255, 255, 255 } },
        { "the halves swapped", [] {}, 1, 2, 1.0f, { 0, 255, 255, 255 }, { 0, 0, 255, 255 } },
        { "right half at half opacity", [] {}, 1, 2, 0.5f, { 0, 255, 255, 255 }, { 0, 0, 255, 128 } },
    };
    for (const auto& frame : frames)
    {
        // The change comes before the target begins, so it falls between two frames and not
        // between the draws of one.
        frame.change();
        auto& renderer = beginTarget (false);
        const auto drawHalf = [&] (int texture, float x, float opacity) {
            // The scale applies first, then the shift: x becomes 0.5 * x + offset. With an offset
            // of 0.5 the unit range 0 to 1 lands on 0.5 to 1, the right half.
            renderer.pushWindowMatrix (glm::scale (glm::translate (glm::mat4 (1.0f), glm::vec3 (x, 0.0f, 0.0f)), glm::vec3 (0.5f, 1.0f, 1.0f)));
            renderer.renderTransformedTexture (&textures[texture], nullptr, opacity);
            renderer.popWindowMatrix();
        };
        drawHalf (frame.left, 0.0f, 1.0f);
        // Follows the left half at once with nothing reset in between, so a texture or matrix kept
        // from the first draw would show in the right half.
        drawHalf (frame.right, 0.5f, frame.rightOpacity);
        // Columns 0 and 3 of the four lie well inside the left and right halves, away from the
        // seam.
        const auto left = readPixel (0, 1), right = readPixel (3, 1);
        target->finishRender (1);
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_NEAR (left[i], frame.leftPixel[i], 1) << frame.name << ", left, channel " << i;
            EXPECT_NEAR (right[i], frame.rightPixel[i], 1) << frame.name << ", right, channel " << i;
        }
    }
}
} // namespace concreteGraphicsRendererGLTest

namespace concreteGraphicsRendererGLTest
{
/** A counted triangle over the upper-left half of the unit square (window units, y down). */
struct HalfSquare
{
    // The mesh member is built before this body runs, although it is declared below. The primitive
    // is added first, with room for the three indices that follow.
    HalfSquare()
    {
        mesh->addPrimitive ("triangle", graphics::PrimitiveType::triangles, 3);
        for (auto corner : { glm::vec2 (0, 0), glm::vec2 (1, 0), glm::vec2 (0, 1) })
            mesh->addIndexedVertex (glm::vec3 (corner, 0.0f), glm::vec3 (0, 0, 1), corner);
    }
    geometrytest::Mesh mesh;
};

TEST_F (ConcreteGraphicsRendererGLTest, AMeshDrawsItsTrianglesWithTheFacesItsSideAsks)
{
    HalfSquare half;
    // Draws the triangle on a fresh target with the given side and returns whether it appeared,
    // judged by the green channel of a pixel inside it.
    const auto drawSide = [&] (vimor::SurfaceSide::Value side) {
        auto& renderer = beginTarget (false);
        vimor::UniformColorizer colour;
        colour.color.setRGBA (0, 1, 0, 1);
        half.mesh->renderWithShader (renderer, &colour, nullptr, vimor::GeometryProperty::triangles, side);
        // Rows are read from the bottom up, while window units run down: (0, 3) is the upper left
        // pixel, inside the triangle, and (3, 0) the lower right one, outside it.
        const auto inside = readPixel (0, 3), outside = readPixel (3, 0);
        target->finishRender (1);
        EXPECT_EQ (outside, (std::array<std::uint8_t, 4> { 0, 0, 0, 0 }));
        return inside[1] == 255;
    };
    // The test does not fix which side faces the viewer. It asks that one of the two draws shows
    // the triangle and the other does not, which also fails if the side were ignored.
    const bool front = drawSide (vimor::SurfaceSide::front), back = drawSide (vimor::SurfaceSide::back);
    EXPECT_NE (front, back); // exactly one side faces the viewer
    EXPECT_TRUE (drawSide (vimor::SurfaceSide::both));
}

TEST_F (ConcreteGraphicsRendererGLTest, TheMatrixToTheWindowFollowsTheCameraModeAndOnlyTheOneDrawnWithIsBound)
{
    // The same stage objects drawn alternately outside and inside a camera whose projection halves
    // x: outside, the window matrix alone maps the unit quad over the whole target; inside, the
    // full product covers the left half only. A program chosen for the other mode, or a full
    // product not uploaded, shows in the right half.
    //   outside  +---------+     inside  +----+----+
    //            | colour  |             |col.|    |
    //            +---------+             +----+----+
    auto& registry = context->getShaderPrograms();
    // Whether the globals bindings of the current program include the full product.
    const auto bindsFullProduct = [&] {
        // Looks up the bindings through the program now in use, so it must be called after a draw
        // and before another program is chosen. The result starts at -1 for none found, then
        // becomes 0 or 1.
        const auto current = functions->getCurrentProgram();
        int found = -1;
        // Several instances may share one program, so the search goes on after a match. Entries of
        // another type or without a program are passed over.
        for (const auto& [key, object] : registry.getInstances())
            if (auto* instance = dynamic_cast<graphics::KglslProgramInstance*> (object.get()); instance != nullptr && instance->program != nullptr && instance->program->programId == current)
            {
                bool binds = false;
                // A binding holds an index into the program's uniforms, and the name is found
                // through it.
                for (const auto& binding : instance->bindings[3])
                    binds = binds || instance->program->uniforms[(size_t) binding.uniform].name == "globals.modelViewProjectionWindow";
                EXPECT_TRUE (found < 0 || found == (int) binds); // one program, one set of bindings
                found = binds ? 1 : 0;
            }
        // Without this check, a program that no instance owns would pass for one that does not
        // bind the full product.
        EXPECT_GE (found, 0) << "no instance of the current program";
        return found == 1;
    };
    // Two rounds cover the change into the camera, the change out of it, and a return to a program
    // that was used before.
    for (const bool inside : { false, true, false, true })
    {
        auto& renderer = beginTarget (false);
        // The camera is set in the outside rounds too, so its projection must have no effect until
        // enterCamera. Inside, x = 1 becomes 0.5, the middle of the target.
        renderer.setCamera (glm::scale (glm::mat4 (1.0f), glm::vec3 (0.5f, 1.0f, 1.0f)), glm::mat4 (1.0f), nullptr);
        if (inside)
            renderer.enterCamera();
        ASSERT_TRUE (renderer.setUniformColorShader ({ 0.0f, 1.0f, 0.0f, 1.0f }, nullptr));
        renderer.renderUnitQuad();
        // Asked right after the draw, while the current program is still the one that drew the
        // quad.
        EXPECT_EQ (bindsFullProduct(), inside) << (inside ? "inside" : "outside");
        renderer.endFragmentColorShader();
        if (inside)
            renderer.exitCamera();
        const auto left = readPixel (0, 1), right = readPixel (3, 1);
        target->finishRender (1);
        EXPECT_EQ (left, (std::array<std::uint8_t, 4> { 0, 255, 0, 255 })) << (inside ? "inside" : "outside");
        EXPECT_EQ (right, inside ? (std::array<std::uint8_t, 4> { 0, 0, 0, 0 }) : (std::array<std::uint8_t, 4> { 0, 255, 0, 255 }))
            << (inside ? "inside" : "outside");
    }
}

TEST_F (ConcreteGraphicsRendererGLTest, NothingCompilesAfterASteadySceneFirstFrame)
{
    HalfSquare half;
    auto& registry = context->getShaderPrograms();
    // The sum of the sizes of three shader caches. It grows when a shader is added to one of them,
    // so equal sums mean no cache has grown.
    const auto compiled = [&] { return registry.getShaderCache (0).size() + registry.getShaderCache (1).size() + registry.getShaderCache (2).size(); };
    std::size_t afterFirst = 0;
    for (int frame = 0; frame < 3; ++frame)
    {
        auto& renderer = beginTarget (true);
        // Red changes from 0 to 0.1 to 0.2 over the frames, to show that a new colour value does
        // not call for a new shader.
        ASSERT_TRUE (renderer.setUniformColorShader ({ 0.1f * (float) frame, 0.5f, 0.5f, 1.0f }, nullptr));
        renderer.renderUnitQuad();
        renderer.endFragmentColorShader();
        vimor::UniformColorizer colour;
        half.mesh->renderWithShader (renderer, &colour, nullptr, vimor::GeometryProperty::triangles, vimor::SurfaceSide::both);
        target->finishRender (frame);
        // Counted after both the quad and the mesh have been drawn, so the first frame covers all
        // that the later frames use.
        if (frame == 0)
            afterFirst = compiled();
    }
    // Guards the comparison below, which would also hold if nothing had ever been counted.
    EXPECT_GT (afterFirst, 0u);
    EXPECT_EQ (compiled(), afterFirst);
}

} // namespace concreteGraphicsRendererGLTest

namespace concreteGraphicsRendererGLTest
{
TEST_F (ConcreteGraphicsRendererGLTest, TheBrdfMapIsRenderedAtItsFirstRequestAsA512SquareHalfFloatRgbTargetReadLinearly)
{
    auto& standard = *resources.resources;
    // Asking before initialize gives null and must not spoil the request made after it.
    EXPECT_EQ (standard.getBrdfIntegrationMap(), nullptr); // not initialised
    standard.initialize (*context);
    auto* map = dynamic_cast<vimor::Sampler2dTexture*> (standard.getBrdfIntegrationMap());
    ASSERT_NE (map, nullptr);
    // A second request returns the same object as the first.
    EXPECT_EQ (standard.getBrdfIntegrationMap(), map); // rendered once
    // A gamma of 1 leaves the stored values as they are, which is what reading them linearly
    // means.
    EXPECT_DOUBLE_EQ (map->gamma.getValue(), 1.0);
    auto* buffer = dynamic_cast<graphics::Pixel2dBuffer*> (map->sampler.getPixelBuffer());
    ASSERT_NE (buffer, nullptr);
    EXPECT_EQ (buffer->getWidth(), 512);
    EXPECT_EQ (buffer->getHeight(), 512);
    standard.releaseGpuResources (*context);
    // The map object itself outlives the release and can still be asked; what it has lost is its
    // pixel buffer.
    EXPECT_EQ (map->sampler.getPixelBuffer(), nullptr);
}
} // namespace concreteGraphicsRendererGLTest

namespace concreteGraphicsRendererGLTest
{
TEST_F (ConcreteGraphicsRendererGLTest, CapturesNeedPausableTransformFeedbackAskedOncePerRenderer)
{
    // Declared outside the inner block, so it outlives the first renderer and serves the second
    // one as well.
    graphics::TransformFeedback feedback;
    {
        vimor::ConcreteGraphicsRenderer renderer (context.get(), resources.resources.get());
        ASSERT_TRUE (renderer.supportsTransformFeedbackPause()); // Mesa has it
        EXPECT_TRUE (renderer.beginTransformFeedback (&feedback, graphics::PrimitiveType::points));
        renderer.endTransformFeedback();
        // Switched off after the first renderer has asked. That renderer keeps its answer, while
        // the one made below asks anew and is told no.
        functions->disableTransformFeedbackObjects();
        EXPECT_TRUE (renderer.supportsTransformFeedbackPause()); // chosen once
    }
    vimor::ConcreteGraphicsRenderer without (context.get(), resources.resources.get());
    EXPECT_FALSE (without.supportsTransformFeedbackPause());
    // A refused begin is not followed by an end, unlike the successful one above.
    EXPECT_FALSE (without.beginTransformFeedback (&feedback, graphics::PrimitiveType::points));
}
} // namespace concreteGraphicsRendererGLTest

namespace concreteGraphicsRendererGLTest
{
/** Strips (with a restart) and a fan, in window units (y down) over the upper left and lower
    right, shifted right by shift; the fan's vertices come first when fanFirst is set. */
void addStripsAndFan (vimor::BufferArrayGeometry& mesh, float shift, bool fanFirst)
{
    // The shift moves the position alone; the last argument keeps the unshifted x and y. The
    // returned index is what the primitives store.
    const auto vertex = [&] (float x, float y) { return mesh.addVertex ({ x + shift, y, 0.0f }, { 0, 0, 1 }, { x, y }); };
    std::vector<std::uint32_t> fan;
    const auto addFanVertices = [&] {
        // The centre of the fan comes first, then the four corners of the lower right square. Five
        // vertices make three triangles, so the wedge at the left edge stays open.
        for (auto [x, y] : { std::pair { 0.75f, 0.75f }, std::pair { 0.5f, 0.5f }, std::pair { 1.0f, 0.5f }, std::pair { 1.0f, 1.0f }, std::pair { 0.5f, 1.0f } })
            fan.push_back (vertex (x, y));
    };
    // With the strips first, the fan's vertices come after nine others. With the fan first, five
    // vertices precede those of the strips. The shapes stay the same while the indices differ.
    if (fanFirst)
        addFanVertices();
    // Ten entries: six indices of the first strip, the restart, and three of the second.
    mesh.addPrimitive ("strip", graphics::PrimitiveType::triangleStrip, 10);
    // The integer division pairs the vertices: x runs 0, 0, 0.1, 0.1, 0.2, 0.2 while y alternates
    // between 0 and 0.3. The four triangles fill a rectangle of 0.2 by 0.3.
    for (int i = 0; i < 6; ++i)
        mesh.addIndex (vertex (0.1f * (float) (i / 2), i % 2 == 0 ? 0.0f : 0.3f));
    // Without the restart, extra triangles would join the rectangle to the single triangle below
    // it.
    mesh.restartPrimitive();
    for (int i = 0; i < 3; ++i)
        mesh.addIndex (vertex (0.1f * (float) i, i == 1 ? 0.45f : 0.35f));
    if (! fanFirst)
        addFanVertices();
    mesh.addPrimitive ("fan", graphics::PrimitiveType::triangleFan, 5);
    for (auto index : fan)
        mesh.addIndex (index);
}

TEST_F (ConcreteGraphicsRendererGLTest, AMeshDrawnInstancedCoversWhatItsSingleDrawCoversFaceByFaceAfterEachChange)
{
    geometrytest::Mesh mesh;
    addStripsAndFan (*mesh, 0.0f, false);
    // The 16 × 16 picture of the mesh drawn with instances copies in one place, culling as asked.
    const auto picture = [&] (int instances, graphics::CullingMode::Value culling) {
        auto& renderer = beginTarget (false, 16, 16);
        juce::String message;
        EXPECT_TRUE (mesh->prepareRender (renderer, vimor::GeometryProperty::triangles, false, message)) << message;
        EXPECT_TRUE (renderer.setUniformColorShader ({ 0.0f, 1.0f, 0.0f, 1.0f }, nullptr));
        context->setCullingMode (culling);
        EXPECT_TRUE (mesh->render (renderer, vimor::GeometryProperty::triangles, instances));
        // Culling is state of the context and would outlast this draw, so it is put back to none.
        context->setCullingMode (graphics::CullingMode::none);
        renderer.endFragmentColorShader();
        std::vector<std::uint8_t> pixels (16 * 16 * 4);
        // OpenGL keeps separate bindings for drawing and reading. The read binding has to be
        // pointed at the buffer just drawn to, or readPixels would take its pixels from elsewhere.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        target->finishRender (1);
        return pixels;
    };
    const auto covered = [] (const std::vector<std::uint8_t>& pixels) {
        int n = 0;
        // Starts at byte 1 and steps by 4, which visits the green channel of each pixel.
        for (size_t i = 1; i < pixels.size(); i += 4)
            n += pixels[i] == 255 ? 1 : 0;
        return n;
    };
    const auto expectSamePictures = [&] (const char* what) {
        const auto all = picture (1, graphics::CullingMode::none);
        // Two empty pictures would also be equal, so the mesh must first cover more than 16 of the
        // 256 pixels.
        EXPECT_GT (covered (all), 16) << what;
        // Three opaque copies in one place leave the same picture as one.
        EXPECT_EQ (picture (3, graphics::CullingMode::none), all) << what;
        // Each side alone: a triangle whose winding the instanced draw turned would move from one to the other.
        for (auto culling : { graphics::CullingMode::back, graphics::CullingMode::front })
            EXPECT_EQ (picture (3, culling), picture (1, culling)) << what << ", culling " << (int) culling;
        // The pixels of the two sides add up to the whole, so none is lost and none is covered
        // from both sides.
        EXPECT_EQ (covered (picture (1, graphics::CullingMode::back)) + covered (picture (1, graphics::CullingMode::front)), covered (all)) << what;
        return all;
    };

    const auto first = expectSamePictures ("as made");
    // Rebuilt between frames, its vertices in another order: the instanced draw follows.
    mesh->clear();
    // The shift takes the fan to x = 0.75 to 1.25, so the part beyond 1 is cut off by the target's
    // edge.
    addStripsAndFan (*mesh, 0.25f, true);
    const auto moved = expectSamePictures ("rebuilt");
    EXPECT_NE (moved, first);
    // One index rewritten in place: the fan loses its last triangle.
    auto* fan = mesh->getPrimitives().get (1);
    // The fan was added second, hence primitive 1. Its last triangle uses indices 0, 3 and 4; with
    // entry 4 equal to entry 3 two corners coincide and it covers nothing.
    fan->setIndex (4, fan->getIndices()[3]);
    // The index was written in place, and this call announces the change to the buffer's users.
    fan->indexBuffer.changed();
    EXPECT_LT (covered (expectSamePictures ("rewritten")), covered (moved));
    mesh->releaseGpuResources (*context);
    // OpenGL keeps an error flag until it is read, so this can also catch one left by the draws
    // above, not just by the release.
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}
} // namespace concreteGraphicsRendererGLTest
