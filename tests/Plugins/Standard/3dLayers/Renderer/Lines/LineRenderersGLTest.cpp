// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The line renderers on Mesa: segments in the plane z = 0 seen along -Z by an orthographic camera
// spanning [-1, 1] on a 64 x 64 float target at gamma 1, so one unit is 32 pixels. What the
// geometry stages emit is captured by transform feedback (clip position, colour and texture
// coordinate per vertex of every triangle) and turned back into world positions here.
//
//        y
//        ^     V0 ---- V1 ==== V2 ---- V3      the segment drawn is V1-V2,
//        |                                     V0 and V3 are its neighbours
//        +------> x
#include "../../Mask/MaskTestSupport.h"

#include "../../../../../Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "../../../../../Libraries/VimorSDK/Graphics/Geometry/GeometryTestSupport.h"
#include "../../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/ThickLinesNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/TubeLinesNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/WireframeLinesNodeRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace lineRenderersGLTest
{
using maskTestSupport3d::make;

constexpr int size = 64;
const glm::vec4 red (1.0f, 0.0f, 0.0f, 1.0f), green (0.0f, 1.0f, 0.0f, 1.0f);

/** The camera's projection and view: world (x, y, 0) lands on pixel ((x + 1) * 32, (y + 1) * 32). */
glm::mat4 projection()
{
    return glm::ortho (-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 9.0f);
}

glm::mat4 view()
{
    return glm::lookAt (glm::vec3 (0.0f, 0.0f, 5.0f), glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f));
}

/** One captured vertex. */
struct Emitted
{
    glm::vec4 clip, color;
    glm::vec2 texCoord;

    /** Its world position. */
    glm::dvec3 world() const
    {
        const auto p = glm::inverse (glm::dmat4 (projection()) * glm::dmat4 (view())) * glm::dvec4 (clip);
        return glm::dvec3 (p) / p.w;
    }
};

/** Records, at every draw, whether line smoothing is on and its hint. */
struct SmoothingAtDraws
{
    static inline graphics::GLEntryPoints* gl = nullptr;
    static inline std::vector<std::pair<bool, GLint>> seen;
    static void note()
    {
        GLint hint = 0;
        gl->getIntegerv (GL_LINE_SMOOTH_HINT, &hint);
        seen.emplace_back (gl->isEnabled (GL_LINE_SMOOTH) != 0, hint);
    }
};

template <auto Member, class Pointer = std::remove_reference_t<decltype (std::declval<graphics::GLEntryPoints&>().*Member)>>
struct Noted;

template <auto Member, class R, class... Arguments>
struct Noted<Member, R (*) (Arguments...)>
{
    explicit Noted (graphics::GLEntryPoints& table) : gl (table)
    {
        real = gl.*Member;
        gl.*Member = &wrapper;
    }
    ~Noted() { gl.*Member = real; }
    Noted (const Noted&) = delete;
    Noted& operator= (const Noted&) = delete;

    static inline R (*real) (Arguments...) = nullptr;
    static R wrapper (Arguments... arguments)
    {
        SmoothingAtDraws::note();
        return real (arguments...);
    }

    graphics::GLEntryPoints& gl;
};

class LineRenderersGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        maskTestSupport3d::ensureMaskLibraries();
    }

    /** A vertex of the mesh; its index. */
    std::uint32_t vertex (glm::vec3 position, glm::vec4 color = glm::vec4 (1.0f), glm::vec2 texCoord = glm::vec2 (0.0f))
    {
        return mesh->addVertexWithAllAttributes (position, { 0.0f, 0.0f, 1.0f }, texCoord, { 1.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f }, color);
    }

    /** A segment V1-V2 with its neighbours V0 and V3, V1 red and V2 green. */
    void segment (glm::vec3 v0, glm::vec3 v1, glm::vec3 v2, glm::vec3 v3)
    {
        const std::uint32_t first = vertex (v0), second = vertex (v1, red, { 0.0f, 0.5f }), third = vertex (v2, green, { 1.0f, 0.5f }), fourth = vertex (v3);
        if (mesh->findPrimitiveOfType (graphics::PrimitiveType::linesAdjacency) == nullptr)
            mesh->addPrimitive ("segments", graphics::PrimitiveType::linesAdjacency, 0);
        for (auto index : { first, second, third, fourth })
            mesh->addIndex (index);
    }

    /** A horizontal segment at height y from x0 to x1, its neighbours on its line. */
    void straight (float x0, float x1, float y = 0.0f)
    {
        segment ({ 2.0f * x0 - x1, y, 0.0f }, { x0, y, 0.0f }, { x1, y, 0.0f }, { 2.0f * x1 - x0, y, 0.0f });
    }

    /** A float target cleared to transparent black with the camera set. */
    vimor::GraphicsRenderer& beginFloatTarget()
    {
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (size, size);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Target", false);
        EXPECT_TRUE (target->prepareFrameBuffer());
        target->beginRender ({ 0, 0, 0, 0 }, false);
        auto& renderer = *target->getRenderer();
        renderer.setRenderingGamma (graphics::GammaValue (1.0));
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projection(), view(), nullptr);
        return renderer;
    }

    /** The pixels of the mesh drawn by user, row 0 at the bottom. */
    std::vector<glm::vec4> draw (vimor::NodeRenderer& user)
    {
        auto& renderer = beginFloatTarget();
        const vimor::Pure3dLayerInterpreter pass (false, true);
        user.renderNode (renderer, pass, *mesh, 1.0);
        std::vector<glm::vec4> pixels ((size_t) (size * size));
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, size, size, GL_RGBA, GL_FLOAT, pixels.data());
        EXPECT_EQ (functions->gl.getError(), (GLenum) GL_NO_ERROR);
        target->finishRender (1);
        return pixels;
    }

    /** The vertices of the triangles user's geometry stage emits for the mesh, in order. */
    std::vector<Emitted> capture (vimor::NodeRenderer& user, std::uint64_t capacity = 1024)
    {
        qel::BufferArray records;
        for (const auto& [name, components] : { std::pair<const char*, int> { "position", 4 }, { "color", 4 }, { "texCoord", 2 } })
        {
            records.addBuffer (qel::BufferLayout ((std::uint64_t) components, qel::BufferComponentType::float32, 0, 0), false);
            records.get (records.size() - 1)->layout.setName (name);
        }
        const std::uint64_t floats = 10;
        // The records' array shares the buffer and releases it.
        auto* buffer = context
                           ->createBufferAdapterWithLayout ("Captured", capacity * floats * sizeof (float), nullptr, graphics::BufferType::transformFeedback,
                                                            graphics::BufferUsage::dynamicCopy, qel::BufferLayout (1, qel::BufferComponentType::float32, 0, 0))
                           .release();
        EXPECT_NE (buffer, nullptr);
        if (buffer == nullptr)
            return {};
        records.setSharedBuffer (buffer);
        graphics::TransformFeedback feedback;
        feedback.bufferArray.set (&records, false);

        auto& renderer = beginFloatTarget();
        EXPECT_TRUE (renderer.beginTransformFeedback (&feedback, graphics::PrimitiveType::triangles));
        const vimor::Pure3dLayerInterpreter pass (false, true);
        user.renderNode (renderer, pass, *mesh, 1.0);
        renderer.endTransformFeedback();
        std::int64_t generated = 0, written = 0;
        EXPECT_TRUE (context->getTransformFeedbackCounts (feedback, generated, written));
        EXPECT_EQ (generated, written) << "the capture was too small";
        std::vector<Emitted> result ((size_t) std::max<std::int64_t> (0, written));
        const auto* bytes = static_cast<const float*> (buffer->lockForReading());
        for (size_t i = 0; bytes != nullptr && i < result.size(); ++i)
        {
            const float* f = bytes + i * floats;
            result[i] = { { f[0], f[1], f[2], f[3] }, { f[4], f[5], f[6], f[7] }, { f[8], f[9] } };
        }
        buffer->unlockForReading (bytes);
        EXPECT_EQ (functions->gl.getError(), (GLenum) GL_NO_ERROR);
        target->finishRender (1);
        feedback.bufferArray.set (nullptr, false);
        context->releaseBufferArray (&records);
        return result;
    }

    static glm::vec4 at (const std::vector<glm::vec4>& pixels, int x, int y) { return pixels[(size_t) (y * size + x)]; }

    geometrytest::Mesh mesh;
};

//==============================================================================
TEST_F (LineRenderersGLTest, WireframeSmoothsPerSettingDuringTheDrawOnly)
{
    auto held = make ("WireframeLinesNodeRenderer");
    auto& wireframe = *held.as<vimor::WireframeLinesNodeRenderer>();
    mesh->addPrimitive ("lines", graphics::PrimitiveType::lines, 0);
    mesh->addIndex (vertex ({ -0.5f, 0.0f, 0.0f }));
    mesh->addIndex (vertex ({ 0.5f, 0.0f, 0.0f }));
    struct Case
    {
        vimor::LineAntiAliasing::Value mode;
        bool smooth;
        GLint hint;
    };
    SmoothingAtDraws::gl = &functions->gl;
    for (const Case& c : { Case { vimor::LineAntiAliasing::none, false, GL_FASTEST }, Case { vimor::LineAntiAliasing::normal, true, GL_FASTEST },
                           Case { vimor::LineAntiAliasing::nicer, true, GL_NICEST } })
    {
        SCOPED_TRACE ((int) c.mode);
        wireframe.antiAliasing.setValue (c.mode);
        SmoothingAtDraws::seen.clear();
        {
            Noted<&graphics::GLEntryPoints::drawElements> elements (functions->gl);
            Noted<&graphics::GLEntryPoints::drawArrays> arrays (functions->gl);
            Noted<&graphics::GLEntryPoints::drawElementsBaseVertex> baseVertex (functions->gl);
            draw (wireframe);
        }
        ASSERT_FALSE (SmoothingAtDraws::seen.empty());
        EXPECT_EQ (SmoothingAtDraws::seen.front().first, c.smooth);
        EXPECT_EQ (SmoothingAtDraws::seen.front().second, c.hint);
        EXPECT_FALSE (functions->gl.isEnabled (GL_LINE_SMOOTH)) << "smoothing stays off after the draw";
        GLint hint = 0;
        functions->gl.getIntegerv (GL_LINE_SMOOTH_HINT, &hint);
        EXPECT_EQ (hint, GL_FASTEST);
    }
}

TEST_F (LineRenderersGLTest, WireframeColoursAlongTheLinesCoordinates)
{
    auto held = make ("WireframeLinesNodeRenderer");
    auto& wireframe = *held.as<vimor::WireframeLinesNodeRenderer>();
    wireframe.antiAliasing.setValue (vimor::LineAntiAliasing::none);
    auto* gradient = maskTestSupport3d::create<qel::Object> ("LinearGradientLayerGenerator");
    ASSERT_NE (gradient, nullptr);
    juce::String errors;
    ASSERT_TRUE (vimortest::loadText (*gradient,
                                      "{beginColor = {red = 1.0, green = 0.0, blue = 0.0, alpha = 1.0}, endColor = {red = 0.0, green = 0.0, blue = 1.0, alpha = 1.0}, "
                                      "beginPosition = {x = 0.0, y = 0.5}, endPosition = {x = 1.0, y = 0.5}}",
                                      errors))
        << errors;
    wireframe.map.set (gradient, true);
    // A line along the centres of row 32, its u running from 0 at x = -1 to 1 at x = 1.
    const float y = 1.0f / 64.0f;
    mesh->addPrimitive ("lines", graphics::PrimitiveType::lines, 0);
    mesh->addIndex (vertex ({ -1.0f, y, 0.0f }, glm::vec4 (1.0f), { 0.0f, 0.5f }));
    mesh->addIndex (vertex ({ 1.0f, y, 0.0f }, glm::vec4 (1.0f), { 1.0f, 0.5f }));
    const auto pixels = draw (wireframe);
    for (int x : { 4, 16, 32, 48, 60 })
    {
        SCOPED_TRACE (x);
        const auto p = at (pixels, x, 32);
        const float u = (x + 0.5f) / 64.0f;
        EXPECT_NEAR (p.a, 1.0f, 1e-3f);
        EXPECT_NEAR (p.r, 1.0f - u, 0.05f);
        EXPECT_NEAR (p.b, u, 0.05f);
    }
    EXPECT_EQ (at (pixels, 32, 40).a, 0.0f);
}

//==============================================================================
TEST_F (LineRenderersGLTest, ThickLinesOfTenConstantPixelsCoverTenRows)
{
    auto held = make ("ThickLinesNodeRenderer");
    auto& lines = *held.as<vimor::ThickLinesNodeRenderer>();
    auto& stage = lines.getGeometryShader();
    stage.algorithm.setValue (vimor::ThickLinesAlgorithm::algorithm1);
    stage.constantSizeInPixels.setValue (true);
    stage.thickness.setValue (10.0);
    straight (-0.5f, 0.5f);
    const auto pixels = draw (lines);
    for (int x : { 20, 32, 44 })
    {
        int rows = 0;
        for (int y = 0; y < size; ++y)
            rows += at (pixels, x, y).a > 0.5f ? 1 : 0;
        EXPECT_NEAR (rows, 10, 1) << "column " << x;
    }
    EXPECT_EQ (at (pixels, 5, 32).a, 0.0f) << "beyond the segment's end";
}

TEST_F (LineRenderersGLTest, OpacityActsTwice)
{
    auto held = make ("ThickLinesNodeRenderer");
    auto& lines = *held.as<vimor::ThickLinesNodeRenderer>();
    lines.opacity.setValue (0.5);
    straight (-0.5f, 0.5f);
    const auto pixels = draw (lines);
    EXPECT_NEAR (at (pixels, 32, 32).a, 0.25f, 1e-3f);
}

TEST_F (LineRenderersGLTest, ObjectSpaceRibbonsAreTwoThousandthsPerTenPixels)
{
    auto held = make ("ThickLinesNodeRenderer");
    auto& lines = *held.as<vimor::ThickLinesNodeRenderer>();
    lines.getGeometryShader().algorithm.setValue (vimor::ThickLinesAlgorithm::algorithm4);
    straight (-0.5f, 0.5f);
    const auto emitted = capture (lines);
    ASSERT_EQ (emitted.size(), 6u) << "one quad";
    for (const auto& v : emitted)
    {
        const auto p = v.world();
        EXPECT_NEAR (std::abs (p.y), 0.01, 1e-5) << "half of 10 x 0.001 x 2";
        EXPECT_NEAR (std::abs (p.x), 0.5, 1e-5);
        EXPECT_NEAR (p.z, 0.0, 1e-5);
    }
}

TEST_F (LineRenderersGLTest, SharpJointsAreSquaredOffWithAGapTriangleByTheMitreLimit)
{
    // The joint at V1 of a hairpin (the cosine between the directions -0.995) and of a right angle
    // (0); a closed gap adds one triangle to the quad.
    struct Case
    {
        glm::vec3 v2;
        double limit;
        size_t vertices;
    };
    // A turn straight back has no mitre direction: mitred anyway (limit 1), its ends keep the
    // segment's normal and stay finite.
    for (const Case& c : { Case { { -0.5f, 0.05f, 0.0f }, 0.75, 9 }, Case { { -0.5f, 0.05f, 0.0f }, 1.0, 6 }, Case { { 0.0f, 0.5f, 0.0f }, 0.75, 6 },
                           Case { { 0.0f, 0.5f, 0.0f }, -1.0, 9 }, Case { { -0.25f, 0.0f, 0.0f }, 1.0, 6 } })
    {
        SCOPED_TRACE (testing::Message() << "limit " << c.limit << ", V2 " << c.v2.x << ", " << c.v2.y);
        mesh->clear();
        auto held = make ("ThickLinesNodeRenderer");
        auto& lines = *held.as<vimor::ThickLinesNodeRenderer>();
        lines.getGeometryShader().algorithm.setValue (vimor::ThickLinesAlgorithm::algorithm1);
        lines.getGeometryShader().miterLimit.setValue (c.limit);
        segment ({ -0.5f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f }, c.v2, c.v2 + (c.v2 - glm::vec3 (0.0f)));
        const auto emitted = capture (lines);
        ASSERT_EQ (emitted.size(), c.vertices);
        for (const auto& v : emitted)
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE (std::isfinite (v.clip[k]));
        if (c.vertices == 9)
        {
            // The gap triangle comes first; its centre vertex lies on V1 with v 0.5.
            EXPECT_EQ (emitted[2].texCoord.y, 0.5f);
            EXPECT_NEAR (glm::length (emitted[2].world()), 0.0, 1e-6);
            EXPECT_EQ (emitted[2].color, red);
        }
    }
}

TEST_F (LineRenderersGLTest, ASideWhoseOuterEdgeRunsBackwardsSwapsItsCorners)
{
    // A segment 2 pixels long, 10 pixels thick, its neighbours leaving at 45 degrees below: the
    // lower side's outer edge would run against the segment, the upper side's does not.
    auto held = make ("ThickLinesNodeRenderer");
    auto& lines = *held.as<vimor::ThickLinesNodeRenderer>();
    lines.getGeometryShader().algorithm.setValue (vimor::ThickLinesAlgorithm::algorithm2);
    lines.getGeometryShader().constantSizeInPixels.setValue (true);
    const float step = 2.0f / 32.0f;
    segment ({ -0.5f, -0.5f, 0.0f }, { 0.0f, 0.0f, 0.0f }, { step, 0.0f, 0.0f }, { step + 0.5f, -0.5f, 0.0f });
    const auto emitted = capture (lines);
    ASSERT_EQ (emitted.size(), 12u) << "two strips of two triangles";
    // Each strip's first triangle is its first three vertices: centre at V1, outer corner at V1, centre at V2.
    EXPECT_EQ (emitted[1].texCoord.y, 1.0f);
    EXPECT_EQ (emitted[1].color, red) << "the upper corner at V1 keeps V1's colour";
    EXPECT_EQ (emitted[7].texCoord.y, 0.0f);
    EXPECT_EQ (emitted[7].color, green) << "the lower corner at V1 is V2's, with its colour";
    // It lands halfway to the lower mitre corner at V2 (its offset is that corner's from V1).
    const glm::dvec2 pixel = (glm::dvec2 (emitted[7].world()) + 1.0) * 32.0;
    EXPECT_NEAR (pixel.x, 32.0 + 0.5 * (2.0 - 10.0 * (std::sqrt (2.0) - 1.0)), 1e-3);
    EXPECT_NEAR (pixel.y, 32.0 - 5.0, 1e-3);
}

TEST_F (LineRenderersGLTest, SegmentsOutsideTheTargetOrOfNoLengthOnScreenEmitNothing)
{
    auto held = make ("ThickLinesNodeRenderer");
    auto& lines = *held.as<vimor::ThickLinesNodeRenderer>();
    for (auto algorithm : { vimor::ThickLinesAlgorithm::algorithm1, vimor::ThickLinesAlgorithm::algorithm2, vimor::ThickLinesAlgorithm::algorithm3 })
    {
        SCOPED_TRACE ((int) algorithm);
        lines.getGeometryShader().algorithm.setValue (algorithm);
        mesh->clear();
        straight (1.5f, 2.0f);
        EXPECT_EQ (capture (lines).size(), 0u) << "right of the target";
        mesh->clear();
        straight (-0.5f, 0.5f, -1.1f);
        EXPECT_FALSE (capture (lines).empty()) << "below it by less than the width";
        mesh->clear();
        segment ({ -0.5f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f }, { 0.5f, 0.0f, 0.0f });
        EXPECT_EQ (capture (lines).size(), 0u) << "no length";
        // Neighbours on the ends: no direction of their own, the segment's is taken.
        mesh->clear();
        segment ({ -0.5f, 0.0f, 0.0f }, { -0.5f, 0.0f, 0.0f }, { 0.5f, 0.0f, 0.0f }, { 0.5f, 0.0f, 0.0f });
        const auto emitted = capture (lines);
        ASSERT_FALSE (emitted.empty());
        for (const auto& v : emitted)
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE (std::isfinite (v.clip[k]));
    }
}

//==============================================================================
TEST_F (LineRenderersGLTest, TubesEmitTwoRingsOfSidesPlusOneAtTheirRadius)
{
    auto held = make ("TubeLinesNodeRenderer");
    auto& tubes = *held.as<vimor::TubeLinesNodeRenderer>();
    // Two segments of a straight path along x.
    const std::uint32_t a = vertex ({ -0.8f, 0.0f, 0.0f }), b = vertex ({ -0.2f, 0.0f, 0.0f }), c = vertex ({ 0.2f, 0.0f, 0.0f }), d = vertex ({ 0.8f, 0.0f, 0.0f });
    mesh->addPrimitive ("path", graphics::PrimitiveType::linesAdjacency, 0);
    for (auto index : { a, a, b, c, a, b, c, d })
        mesh->addIndex (index);
    struct Case
    {
        int segments;
        size_t stripVertices;
    };
    for (const Case& k : { Case { 10, 22 }, Case { 100, 50 } })
    {
        SCOPED_TRACE (k.segments);
        tubes.getGeometryShader().segments.setValue (k.segments);
        const auto emitted = capture (tubes, 512);
        // A strip of n vertices is captured as n - 2 triangles.
        ASSERT_EQ (emitted.size(), 2 * 3 * (k.stripVertices - 2));
        for (const auto& v : emitted)
        {
            const auto p = v.world();
            EXPECT_NEAR (std::hypot (p.y, p.z), 0.1, 1e-5);
        }
    }
}

TEST_F (LineRenderersGLTest, TubesAlongTheirNormalsKeepTheirRadiusAndEmptySegmentsEmitNothing)
{
    // The vertex normals (0, 0, 1) run along the path: any frame around it is taken.
    auto held = make ("TubeLinesNodeRenderer");
    auto& tubes = *held.as<vimor::TubeLinesNodeRenderer>();
    const std::uint32_t a = vertex ({ 0.0f, 0.0f, -0.5f }), b = vertex ({ 0.0f, 0.0f, 0.5f });
    mesh->addPrimitive ("path", graphics::PrimitiveType::linesAdjacency, 0);
    for (auto index : { a, a, b, b, b, b, b, b })
        mesh->addIndex (index);
    const auto emitted = capture (tubes);
    ASSERT_EQ (emitted.size(), 3 * 20u) << "one tube; the segment of no length emits nothing";
    for (const auto& v : emitted)
    {
        const auto p = v.world();
        EXPECT_NEAR (std::hypot (p.x, p.y), 0.1, 1e-5);
    }
}

} // namespace lineRenderersGLTest
