// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Utility modifiers on Mesa through the engine's renderer: a mesh with every vertex attribute set,
// a renderer that records its captures and replays, and the records a bake wrote.
#pragma once

#include "../ModifierTestSupport.h"

#include "../../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/ComputedGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/IdentityRenderedGeometries.h"

#include <array>
#include <vector>

namespace utilityGLTestSupport
{
using Record = vimor::RenderedGeometry::Record;

/** A renderer over the test context that counts its captures and records its draws. */
class RecordingRenderer : public vimor::ConcreteGraphicsRenderer
{
public:
    using ConcreteGraphicsRenderer::ConcreteGraphicsRenderer;

    bool beginTransformFeedback (graphics::TransformFeedback* feedback, graphics::PrimitiveType::Value mode) override
    {
        ++captures;
        const bool begun = ConcreteGraphicsRenderer::beginTransformFeedback (feedback, mode);
        open += begun ? 1 : 0;
        return begun;
    }
    void drawTransformFeedback (vimor::Geometry* geometry, graphics::TransformFeedback* feedback, graphics::PrimitiveType::Value type, int instances) override
    {
        draws.add ("replay " + geometry->getClassName() + " x" + juce::String (instances));
        ConcreteGraphicsRenderer::drawTransformFeedback (geometry, feedback, type, instances);
    }
    void drawElements (vimor::Geometry* geometry, qel::BufferArray* array, graphics::PrimitiveType::Value type, qel::UInt32Buffer* indices, int instances) override
    {
        if (open == 0)
            draws.add ("mesh " + geometry->getClassName() + " x" + juce::String (instances));
        ConcreteGraphicsRenderer::drawElements (geometry, array, type, indices, instances);
    }
    void endTransformFeedback() override
    {
        --open;
        ConcreteGraphicsRenderer::endTransformFeedback();
    }

    /** The captures begun, and those still open. */
    int captures = 0, open = 0;
    /** The draws outside captures: "mesh" or "replay", the geometry's class and the instances. */
    juce::StringArray draws;
};

/** One vertex of the test mesh, every attribute distinct. */
inline Record makeVertex (int face, int corner)
{
    const float f = (float) face, c = (float) corner;
    return { 0.1f * f - 0.3f, 0.25f * c + 0.05f, 0.5f - 0.125f * f,   // position
             0.2f * c, 1.0f - 0.1f * f,                              // texCoord
             1.0f, 1.0f, 1.0f, 1.0f,                                 // colour: white, so a colorize shows
             0.0f, 0.6f, 0.8f,                                       // normal
             1.0f, 0.0f, 0.0f,                                       // tangent
             0.0f, 0.8f, -0.6f };                                    // bitangent
}

/** Adds 12 triangles (one per face, three distinct vertices each) to geometry; returns the
    records of their corners in drawing order. */
inline std::vector<Record> addTriangles (vimor::BufferArrayGeometry& geometry, int count = 12)
{
    std::vector<Record> corners;
    geometry.addPrimitive ("triangles", graphics::PrimitiveType::triangles, (std::uint32_t) count * 3);
    for (int face = 0; face < count; ++face)
        for (int corner = 0; corner < 3; ++corner)
        {
            const auto r = makeVertex (face, corner);
            const auto index = geometry.addVertexWithAllAttributes ({ r[0], r[1], r[2] }, { r[9], r[10], r[11] }, { r[3], r[4] }, { r[12], r[13], r[14] },
                                                                     { r[15], r[16], r[17] }, { r[5], r[6], r[7], r[8] });
            geometry.addIndex (index);
            corners.push_back (r);
        }
    return corners;
}

/** Adds count separate lines over fresh vertices. */
inline void addLines (vimor::BufferArrayGeometry& geometry, int count)
{
    geometry.addPrimitive ("lines", graphics::PrimitiveType::lines, (std::uint32_t) count * 2);
    for (int line = 0; line < 2 * count; ++line)
        geometry.addIndex (geometry.addVertexWithAllAttributes ({ 0.1f * (float) line, -0.2f, 0.3f }, { 0, 0, 1 }, { 0.5f, 0.5f }, { 1, 0, 0 }, { 0, 1, 0 },
                                                               { 1, 1, 1, 1 }));
}

/** The records a rendered geometry's last pass wrote. */
inline std::vector<Record> download (vimor::RenderedGeometry& geometry, graphics::GraphicsContext& context)
{
    std::vector<Record> records;
    juce::String error;
    EXPECT_TRUE (geometry.downloadVertices (context, records, error)) << error;
    return records;
}

/**
    A suite with the plugin and the probes loaded before the context, a target bound and a
    recording renderer over the context.
*/
class UtilityGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        modifierTestSupport::ensureModifierTestLibraries();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        beginTarget (false, 8, 8);
        renderer = std::make_unique<RecordingRenderer> (context.get(), resources.resources.get());
    }

    void TearDown() override
    {
        renderer.reset();
        if (target != nullptr)
            target->finishRender (1);
        RendererGLTest::TearDown();
    }

    /** geometry's render of kind with instances, inside a white run of draws. */
    bool drawn (vimor::Geometry& geometry, vimor::GeometryProperty::Value kind, int instances)
    {
        if (! renderer->setUniformColorShader ({ 1.0f, 1.0f, 1.0f, 1.0f }, nullptr))
            return false;
        const bool result = geometry.render (*renderer, kind, instances);
        renderer->endFragmentColorShader();
        return result;
    }

    std::unique_ptr<RecordingRenderer> renderer;
};

} // namespace utilityGLTestSupport
