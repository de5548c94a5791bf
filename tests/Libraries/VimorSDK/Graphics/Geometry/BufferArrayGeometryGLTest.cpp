// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GeometryTestSupport.h"

#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"

namespace bufferArrayGeometryGLTest
{
using geometrytest::Mesh;
using graphics::PrimitiveType;

class BufferArrayGeometryGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        // Both libraries are ensured once for the suite, before a test creates a context or a
        // geometry.
        opengltest::ensureOpenGLLibrary();
        geometrytest::ensureGeometryLibrary();
    }

    /** The context again, with a shader interface whose attributes are named after the
        geometry's attribute buffers. */
    void SetUp() override
    {
        OpenGLContextTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone. Without
        // this check the code below would go on with a device that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        graphics::ShaderInterface shaderInterface;
        // Locations follow the order of the list: position gets 0, normal 1 and texCoord 2.
        int location = 0;
        for (const char* name : { "position", "normal", "texCoord" })
            shaderInterface.attributes.push_back ({ name, location++, { 0.0f, 0.0f, 0.0f, 1.0f } });
        // The name has to match the output variable of the fragment shader in makeProgram(),
        // color0.
        shaderInterface.fragmentOutputs.push_back ({ "color0", 0, {} });
        // The context from the base fixture is destroyed before its successor is created on the
        // same device.
        context.reset();
        context = graphics::GLGraphicsContext::create (*device, initialisation, "", configuration, shaderInterface);
        ASSERT_NE (context, nullptr) << initialisation.lines.joinIntoString ("\n");
        // The function table belongs to a context, so the pointer has to be taken again from the
        // new one; the old one went with its context.
        functions = &context->getFunctions();
    }

    /** A program placing attribute "position" in clip space and colouring it with its texture
        coordinate in red and green. */
    drawtest::Program makeProgram()
    {
        // The vertex shader reads no normal, so the attribute list names two of the three
        // attributes of the interface. With w set to 1, positions are clip coordinates as they
        // stand.
        return drawtest::makeProgram (*context,
                                      "#version 330\nin vec3 position;\nin vec2 texCoord;\nout vec2 uv;\n"
                                      "void main() { uv = texCoord; gl_Position = vec4 (position, 1.0); }\n",
                                      "#version 330\nin vec2 uv;\nout vec4 color0;\nvoid main() { color0 = vec4 (uv, 0.0, 1.0); }\n",
                                      { "position", "texCoord" });
    }

    /** A 16×16 target, bound and cleared to transparent black. */
    bool bindTarget()
    {
        auto* target = context->createManagedFrameBuffer (*opengltest::makeParameters (16, 16, graphics::RenderTargetType::pixel2dBuffer, false), nullptr, "target");
        if (target == nullptr || ! target->bind())
            return false;
        // Clearing to alpha 0 separates untouched pixels from drawn ones, since the fragment
        // shader writes alpha 1.
        context->clearColor (0, 0, 0, 0);
        return true;
    }

    /** Draws every primitive of the geometry through the context with its buffer array. */
    bool drawPrimitives (vimor::BufferArrayGeometry& geometry)
    {
        bool drawn = true;
        for (int i = 0; i < geometry.getPrimitives().size(); ++i)
        {
            auto* primitive = geometry.getPrimitives().get (i);
            // The draw call stands to the left of &&, so it runs even after an earlier primitive
            // has failed; the other order would skip the remaining ones.
            drawn = context->drawElements (geometry.getBufferArray(), primitive->getType(), primitive->indexBuffer, (int) primitive->getNumIndices(),
                                           graphics::IndexBufferType::uint32, 0) &&
                    drawn;
        }
        return drawn;
    }
};

TEST_F (BufferArrayGeometryGLTest, ATriangleOfTheGeometryIsDrawnFromItsAttributeBuffers)
{
    auto program = makeProgram();
    ASSERT_TRUE (program->linkStatus.isSuccess()) << program->linkStatus.getMessage();
    ASSERT_TRUE (bindTarget());
    // The program must be current before drawPrimitives(), which does not select one itself.
    functions->useProgram (program->programId);

    // The lower-left half of the target, red from the texture coordinate (1, 0).
    Mesh mesh;
    mesh->addPrimitive ("triangle", PrimitiveType::triangles, 3);
    for (auto corner : { glm::vec2 (-1, -1), glm::vec2 (1, -1), glm::vec2 (-1, 1) })
        mesh->addIndexedVertex (glm::vec3 (corner, 0.0f), glm::vec3 (0, 0, 1), glm::vec2 (1, 0));

    opengltest::ReportRecorder recorder;
    ASSERT_TRUE (drawPrimitives (*mesh));
    EXPECT_TRUE (recorder.lines.isEmpty()) << recorder.lines.joinIntoString ("\n");
    // On a 16-pixel target the centre of pixel 3 lies at 3.5 / 8 - 1 = -0.5625 and that of pixel
    // 12 at 0.5625. The slanted edge is x + y = 0, so (3, 3) with sum -1.125 is inside and (12,
    // 12) with sum 1.125 is outside.
    EXPECT_EQ (readPixel (3, 3), (std::array<std::uint8_t, 4> { 255, 0, 0, 255 }));
    EXPECT_EQ (readPixel (12, 12), (std::array<std::uint8_t, 4> { 0, 0, 0, 0 }));

    // A rebuilt geometry reaches the GL copy: the upper-right half, green.
    mesh->clear();
    // A strip of three indices is a single triangle, so the redraw changes the primitive type as
    // well as the vertices.
    mesh->addPrimitive ("strip", PrimitiveType::triangleStrip, 3);
    for (auto corner : { glm::vec2 (1, -1), glm::vec2 (1, 1), glm::vec2 (-1, 1) })
        mesh->addIndexedVertex (glm::vec3 (corner, 0.0f), glm::vec3 (0, 0, 1), glm::vec2 (0, 1));
    ASSERT_TRUE (drawPrimitives (*mesh));
    EXPECT_EQ (readPixel (12, 12), (std::array<std::uint8_t, 4> { 0, 255, 0, 255 }));
    // The target is not cleared between the draws, so the red of the first triangle remains where
    // the second does not reach.
    EXPECT_EQ (readPixel (3, 3), (std::array<std::uint8_t, 4> { 255, 0, 0, 255 }));

    // The GPU copies are released while the context still exists. The GL error flag stays set
    // until it is read, so the check below also covers the release.
    mesh->releaseGpuResources (*context);
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

} // namespace bufferArrayGeometryGLTest
