// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A 512 x 512 plane displaced through a test vertex modifier by the sea vertex mask (a 256 x 256
// horizontal gradient image laid over the world's x and z at a scale of 0.1): the modifier raises
// each vertex by the mask's value and writes the value and its two slopes into the vertex colour,
// drawn by the engine's renderer and captured by transform feedback, against a hand-written GLSL
// vertex shader doing the same three texture reads of the same texture and writing the same
// records, on the headless EGL display. The two run interleaved after a common warm-up
// (PairedRatio.h): the median of the per-pair ratios of process CPU time, its quartiles and the
// load average are printed. The set-up fails the program (exit 1, the reason printed) on a GL
// error, when the two captures differ by more than 1e-5 on a value or 1e-3 on a slope, or when the
// values do not vary.
#include "../Support/GLBenchChecks.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/OwnedImageTexture.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Audio/AudioLibrary.h"
#include "Plugins/Miscellaneous/Demoscene/DemosceneLibrary.h"
#include "Plugins/Miscellaneous/Demoscene/SeaVertexMask.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace seaVertexMaskBench
{
using namespace graphics;

constexpr int side = 512;
constexpr int numPoints = side * side;
constexpr int imageSize = 256;
constexpr float scale = 0.1f;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

/** Raises the vertex by its mask's value and writes the mask's (value, d/dt, d/db) into the vertex
    colour, alpha 1. */
class SeaDisplaceModifier : public vimor::VertexModifier
{
    QEL_OBJECT (SeaDisplaceModifier, vimor::VertexModifier)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"VertexModifier.kglsl\"\n"
                                                                                               "#include \"VertexMask.kglsl\"\n"
                                                                                               "struct SeaDisplaceModifier : VertexModifier\n"
                                                                                               "{\n"
                                                                                               "    VertexMask mask;\n"
                                                                                               "    void modify (inout VertexAttributes attributes)\n"
                                                                                               "    {\n"
                                                                                               "        vec3 m = mask.compute (attributes);\n"
                                                                                               "        attributes.position.y += m.x;\n"
                                                                                               "        attributes.color = vec4 (m, 1.0);\n"
                                                                                               "    }\n"
                                                                                               "};\n")));
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&SeaDisplaceModifier::mask, "OwnedPointer(VertexMask)", "mask"); }
    SeaDisplaceModifier() : VertexModifier (staticMetaClass) { mask.setParent (this); }

    qel::OwnedPointer<vimor::VertexMask> mask;
};

class SeaVertexMaskBenchLibrary : public qel::Library
{
public:
    SeaVertexMaskBenchLibrary() { qel::declareClass<SeaDisplaceModifier> (*this, "SeaDisplaceModifier", "VertexModifier"); }
    juce::String getName() const override { return "SeaVertexMaskBench"; }
};

// The engine's Sampler2dTexture read with a footprint (textureGrad), gamma ignored, top to bottom;
// the mask's three reads at the world x and z times the scale and one step along each.
const char* const handVertexShader = R"(#version 330 core
in vec3 position;
out vec4 var_color;
uniform sampler2D sea;

const float scale = 0.1;
const float epsilon = 0.001; // the engine's EPSILON

float intensity (vec2 p)
{
    vec2 footprint = vec2 (epsilon * scale, 0.0);
    return textureGrad (sea, p, footprint.xy, footprint.yx).r;
}

void main()
{
    vec2 p = position.xz * scale;
    float i1 = intensity (p);
    float i2 = intensity (p + vec2 (epsilon, 0.0));
    float i3 = intensity (p + vec2 (0.0, epsilon));
    vec3 m = vec3 (clamp (i1, 0.0, 1.0), (i2 - i1) / epsilon, (i3 - i1) / epsilon);
    var_color = vec4 (m, 1.0);
    gl_Position = vec4 (position + vec3 (0.0, m.x, 0.0), 1.0);
}
)";

/** Vertex i of the plane: a grid over [0.5, 7.5] in x and z, so that the scaled coordinates stay
    inside the texture. */
glm::vec3 makePoint (int i)
{
    const float u = (float) (i % side) / (float) (side - 1), v = (float) (i / side) / (float) (side - 1);
    return { 0.5f + 7.0f * u, 0.0f, 0.5f + 7.0f * v };
}

struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        top.addChildLibrary (new vimor::AudioLibrary());
        for (auto* plugin : { vimor::create2dLayersPluginLibrary(), vimor::createToolPluginLibrary(), vimor::create3dLayersLibrary(),
                              static_cast<vimor::PluginLibrary*> (new vimor::DemosceneLibrary()) })
        {
            plugin->initialize();
            top.addChildLibrary (plugin);
        }
        top.addChildLibrary (new SeaVertexMaskBenchLibrary());
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    ~Scene()
    {
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            if (texture != nullptr)
                texture->releaseImage();
            gl.deleteSamplers (1, &seaSampler);
            GLuint buffers[] = { handVertices, handCapture };
            gl.deleteBuffers (2, buffers);
            headlessGLBench::releaseHandObjects (*functions, handProgram, handVertexArray, 0, handFrameBuffer, handTexture);
            functions->invalidate();
        }
        target.reset();
        if (modifier != nullptr)
            modifier->releaseReference();
        if (texture != nullptr)
            texture->releaseReference();
        if (geometry != nullptr)
            geometry->releaseReference();
    }

    bool makeEngineSide()
    {
        geometry = dynamic_cast<vimor::BufferArrayGeometry*> (qel::findClassByName ("OwnedBufferArrayGeometry")->createObject (nullptr));
        modifier = dynamic_cast<SeaDisplaceModifier*> (qel::findClassByName ("SeaDisplaceModifier")->createObject (nullptr));
        auto* sea = dynamic_cast<vimor::SeaVertexMask*> (qel::findClassByName ("SeaVertexMask")->createObject (nullptr));
        if (geometry == nullptr || modifier == nullptr || sea == nullptr)
        {
            std::fprintf (stderr, "The geometry, the test modifier or the sea mask cannot be made\n");
            return false;
        }
        geometry->addReference();
        modifier->addReference();
        modifier->mask.set (sea, false);
        mask = sea;
        const auto range = geometry->appendVerticesWithTangents ((std::uint32_t) numPoints);
        if (range.positions == nullptr)
        {
            std::fprintf (stderr, "The plane does not fit in the geometry's buffers\n");
            return false;
        }
        for (int i = 0; i < numPoints; ++i)
        {
            range.positions[i] = makePoint (i);
            range.normals[i] = { 0.0f, 1.0f, 0.0f };
            range.tangents[i] = { 1.0f, 0.0f, 0.0f };
            range.bitangents[i] = { 0.0f, 0.0f, 1.0f };
            range.texCoords[i] = { range.positions[i].x / 8.0f, range.positions[i].z / 8.0f };
        }

        // The sea: a horizontal gradient image, its texture set directly (the mask's prepare would
        // take it from a layer generator, which needs a running engine).
        juce::Image image (juce::Image::ARGB, imageSize, imageSize, false);
        for (int y = 0; y < imageSize; ++y)
            for (int x = 0; x < imageSize; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) x, (juce::uint8) (y / 2), (juce::uint8) 0, (juce::uint8) 255));
        texture = new vimor::OwnedImageTexture();
        texture->addReference();
        texture->setImage (*gpu.context, image);
        texture->ignoreGamma.setValue (true, false);
        texture->bottomToTop.setValue (false, false);
        texture->sampler.samplingParameters.setFilters (true, true);
        sea->seaLayerGenerator.set (nullptr, false);
        sea->seaTexture.set (texture, false);
        sea->seaTextureScale.setValue (scale, false);

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (1, 1);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Sea", false);

        // The records, interleaved; the array holds the capture buffer's reference.
        captureBuffer = headlessGLBench::makeCaptureBuffer (*gpu.context, captured, (std::uint64_t) numPoints, { { "color", 4 } });
        if (captureBuffer == nullptr)
            return false;
        feedback.bufferArray.set (&captured, false);
        return true;
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        handProgram = headlessGLBench::makeCaptureProgram (*functions, handVertexShader, { "var_color" });
        if (handProgram == 0)
            return false;

        std::vector<float> vertices ((size_t) numPoints * 3);
        for (int i = 0; i < numPoints; ++i)
        {
            const auto p = makePoint (i);
            for (int k = 0; k < 3; ++k)
                vertices[(size_t) i * 3 + (size_t) k] = p[k];
        }
        // A surfaceless context has no default frame buffer: a draw needs one even with rasterisation off.
        if (! headlessGLBench::makeColorTarget (*functions, 1, 1, handTexture, handFrameBuffer))
        {
            std::fprintf (stderr, "The hand side's frame buffer is not complete\n");
            return false;
        }
        gl.genVertexArrays (1, &handVertexArray);
        gl.bindVertexArray (handVertexArray);
        gl.genBuffers (1, &handVertices);
        gl.bindBuffer (GL_ARRAY_BUFFER, handVertices);
        gl.bufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (vertices.size() * sizeof (float)), vertices.data(), GL_STATIC_DRAW);
        if (const GLint location = gl.getAttribLocation (handProgram, "position"); location >= 0)
        {
            gl.enableVertexAttribArray ((GLuint) location);
            gl.vertexAttribPointer ((GLuint) location, 3, GL_FLOAT, GL_FALSE, 3 * sizeof (float), nullptr);
        }
        gl.useProgram (handProgram);
        gl.uniform1i (gl.getUniformLocation (handProgram, "sea"), 0);
        gl.genBuffers (1, &handCapture);
        gl.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, handCapture);
        gl.bufferData (GL_TRANSFORM_FEEDBACK_BUFFER, (GLsizeiptr) numPoints * 4 * (GLsizeiptr) sizeof (float), nullptr, GL_DYNAMIC_COPY);
        gl.bindVertexArray (0);
        functions->invalidate();
        return true;
    }

    /** An iteration of the engine: the plane drawn through the modifier, the records captured. */
    void engineFrame()
    {
        auto& gl = functions->gl;
        if (! target->prepareFrameBuffer())
            return;
        auto& renderer = *target->getRenderer();
        if (renderer.beginTransformFeedback (&feedback, PrimitiveType::points))
        {
            renderer.pushVertexModifier (modifier);
            if (renderer.setUniformColorShader ({ 1.0f, 1.0f, 1.0f, 1.0f }, nullptr))
            {
                gl.enable (GL_RASTERIZER_DISCARD);
                renderer.drawArrays (geometry, &geometry->getBufferArray(), PrimitiveType::points, 0, numPoints, 1);
                gl.disable (GL_RASTERIZER_DISCARD);
                renderer.endFragmentColorShader();
            }
            renderer.popVertexModifier();
            renderer.endTransformFeedback();
        }
        target->finishRender (-1);
        gl.finish();
    }

    /** The same records through the hand-written shader. */
    void handFrame()
    {
        auto& gl = functions->gl;
        gl.bindFramebuffer (GL_FRAMEBUFFER, handFrameBuffer);
        gl.useProgram (handProgram);
        gl.activeTexture (GL_TEXTURE0);
        gl.bindTexture (GL_TEXTURE_2D, seaTexture);
        gl.bindSampler (0, seaSampler);
        gl.bindVertexArray (handVertexArray);
        gl.bindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, 0, handCapture);
        gl.enable (GL_RASTERIZER_DISCARD);
        gl.beginTransformFeedback (GL_POINTS);
        gl.drawArrays (GL_POINTS, 0, numPoints);
        gl.endTransformFeedback();
        gl.disable (GL_RASTERIZER_DISCARD);
        gl.bindVertexArray (0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    std::vector<float> read (GLuint buffer)
    {
        return headlessGLBench::readCapturedFloats (*functions, buffer, (size_t) numPoints * 4);
    }

    /** The 2D texture of the image's size the engine's frame left bound (the sea's), for the hand
        side to read the same texels, through a sampler object filtering them linearly as the
        sea's sampling parameters ask. */
    bool findEngineTexture()
    {
        auto& gl = functions->gl;
        GLint units = 0;
        gl.getIntegerv (GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
        for (GLint unit = 0; unit < std::min (units, 32); ++unit)
        {
            gl.activeTexture ((GLenum) (GL_TEXTURE0 + unit));
            GLint name = 0;
            gl.getIntegerv (GL_TEXTURE_BINDING_2D, &name);
            GLint width = 0;
            if (name != 0)
                gl.getTexLevelParameteriv (GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
            if (width == imageSize)
            {
                seaTexture = (GLuint) name;
                gl.activeTexture (GL_TEXTURE0);
                gl.genSamplers (1, &seaSampler);
                gl.samplerParameteri (seaSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
                gl.samplerParameteri (seaSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                functions->invalidate();
                return true;
            }
        }
        gl.activeTexture (GL_TEXTURE0);
        functions->invalidate();
        std::fprintf (stderr, "The engine's frame left no 2D texture bound\n");
        return false;
    }

    /** Both sides wrote the same records, and the values vary. */
    bool compare()
    {
        engineFrame();
        auto* adapter = dynamic_cast<GLBufferAdapter*> (captureBuffer);
        if (adapter == nullptr || adapter->getBuffer() == nullptr)
        {
            std::fprintf (stderr, "The engine's capture buffer has no GL buffer\n");
            return false;
        }
        const auto engine = read (adapter->getBuffer()->getGLName());
        if (! findEngineTexture())
            return false;
        handFrame();
        const auto hand = read (handCapture);
        float low = 1.0f, high = 0.0f, worstWeight = 0.0f, worstDerivative = 0.0f;
        if (engine.size() != hand.size())
            return false;
        for (size_t i = 0; i < (size_t) numPoints; ++i)
        {
            const float* e = &engine[i * 4];
            const float* h = &hand[i * 4];
            worstWeight = std::max ({ worstWeight, std::abs (e[0] - h[0]), std::abs (e[3] - h[3]) });
            worstDerivative = std::max ({ worstDerivative, std::abs (e[1] - h[1]), std::abs (e[2] - h[2]) });
            low = std::min (low, e[0]);
            high = std::max (high, e[0]);
        }
        std::printf ("%d records: weights %.4f-%.4f; largest differences: weight %g, derivative %g\n", numPoints, low, high, worstWeight, worstDerivative);
        std::fflush (stdout);
        if (worstWeight > 1e-5f || worstDerivative > 1e-3f || high - low < 0.25f)
        {
            std::fprintf (stderr, "The engine's and the hand shader's records differ\n");
            return false;
        }
        return true;
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::BufferArrayGeometry* geometry = nullptr;
    SeaDisplaceModifier* modifier = nullptr;
    vimor::VertexMask* mask = nullptr;
    vimor::OwnedImageTexture* texture = nullptr;
    GLuint seaTexture = 0, seaSampler = 0;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    qel::BufferArray captured;
    /** Owned by captured. */
    qel::Buffer* captureBuffer = nullptr;
    TransformFeedback feedback;
    GLuint handProgram = 0, handVertexArray = 0, handVertices = 0, handCapture = 0, handFrameBuffer = 0, handTexture = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

/** The engine's displaced plane against the hand-written shader's, interleaved. */
void BM_SeaVertexMaskAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, scene(), pairs, "512 x 512 plane displaced through the sea mask / hand-written vertex shader");
}

BENCHMARK (BM_SeaVertexMaskAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace seaVertexMaskBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, seaVertexMaskBench::pairs);
    return pairedRatio::runMain (argc, argv, seaVertexMaskBench::sceneInstance);
}
