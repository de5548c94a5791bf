// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// 10^5 sprites (points spread through a cube, 3-pixel camera-facing quads, normal blending, no
// depth test) drawn by the sprite point renderer into a 512 × 512 RGBA8 target, unsorted and
// depth-sorted, each against a hand-written loop issuing the same GL work with the programs the
// engine linked, every uniform value they held and the textures they bound: unsorted, one point
// draw from a vertex buffer of the same points; sorted, the same capture of the points by
// transform feedback, a read-back of the 112-byte records, a std::sort of the same (index, depth)
// pairs, the upload of the indices and the indexed draw of the captured records. The sides run
// interleaved after a common warm-up (PairedRatio.h): the median of the per-pair ratios of process
// CPU time, its quartiles and the load average are printed. The set-up fails the program (exit 1,
// the reason printed) on a GL error, or when the two pictures differ by more than 2/255 on a
// channel or hold one colour.
#include "../Support/GLBenchChecks.h"
#include "../Support/CapturedProgramBenchSupport.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "../Support/PluginBenchSupport.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/Renderer/Points/SpritePointsNodeRenderer.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace spritePointsBench
{
using namespace graphics;

// The count sizes the point, record and index buffers alike. At 112 bytes a record and 4 bytes an
// index, the sorted path handles 11,200,000 and 400,000 bytes per frame. The benchmark's labels
// repeat 10^5 as text.
constexpr int size = 512, count = 100000;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

using benchSupport::CapturedProgram;

/** The sprite renderer, noting the programs of its draws while asked: entered after the sort's
    capture (its program still current), left after the sprite draw. */
class BenchSpritePointsNodeRenderer : public vimor::SpritePointsNodeRenderer
{
    QEL_OBJECT (BenchSpritePointsNodeRenderer, vimor::SpritePointsNodeRenderer)

public:
    // Wraps the base class's draw and changes nothing in it. With functions null it only forwards
    // the call, which is the state during the measured frames; makeHandSide() sets the pointer for
    // two frames. The first capture has to come before the base call, since the sprite draw makes
    // another program current.
    void renderGeometry (vimor::GraphicsRenderer& renderer, const vimor::LayerInterpreter& interpreter, vimor::Geometry& geometry, vimor::FragmentColorShader* shader) override
    {
        if (functions != nullptr && depthSorted.getValue())
            capturePass.capture (*functions);
        SpritePointsNodeRenderer::renderGeometry (renderer, interpreter, geometry, shader);
        if (functions != nullptr)
            drawPass.capture (*functions);
    }

    // Null switches the noting off. Not owned; it is the scene's pointer.
    GLFunctions* functions = nullptr;
    CapturedProgram capturePass, drawPass;
};

class BenchLibrary : public qel::Library
{
public:
    // makeEngineSide() looks the renderer up under this name.
    BenchLibrary() { qel::declareClass<BenchSpritePointsNodeRenderer> (*this, "BenchSpritePointsNodeRenderer", "SpritePointsNodeRenderer"); }
    ~BenchLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "SpritePointsBench"; }
};

// One vertex as the hand side uploads it, 18 floats in 72 bytes. The attribute offsets are taken
// with offsetof and follow a reordering of the fields, but the braced initializer in
// makeEngineSide() depends on their order.
struct Point
{
    glm::vec3 position, normal;
    glm::vec2 texCoord;
    glm::vec3 tangent, bitangent;
    glm::vec4 color;
};

// Holds the engine's node and target next to the raw GL objects that do the same work. A single
// scene serves both modes, and setSorted() picks the one that the next frames of both sides use.
// The hand side is built out of what the engine drew, so makeHandSide() can run only after
// makeEngineSide().
struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        // The libraries go from the general to the specific: the bench's own renderer derives from
        // a plugin class, so its library is added last, and all of them have to be there before
        // the set-up looks classes up by name.
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        benchSupport::add3dLayersPlugins (top);
        top.addChildLibrary (new BenchLibrary());
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    ~Scene()
    {
        // Skipped when there are no GL functions. Names that were never generated are still 0,
        // which these delete calls ignore.
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            gl.deleteVertexArrays (1, &pointArray);
            gl.deleteVertexArrays (1, &recordArray);
            for (GLuint* buffer : { &pointBuffer, &recordBuffer, &indexBuffer })
                gl.deleteBuffers (1, buffer);
            gl.deleteTransformFeedbacks (1, &feedback);
            gl.deleteTextures (1, &recordTexture);
            gl.deleteFramebuffers (1, &handFrameBuffer);
            gl.deleteTextures (1, &handTexture);
            functions->invalidate();
        }
        // The target and the node go here, while gpu and its context still exist.
        target.reset();
        if (node != nullptr)
            node->releaseReference();
    }

    // Makes the points, the node that draws them and the target. Each point goes into the engine's
    // geometry and into the points vector in the same order, so that both sides draw the same
    // sprites in the same sequence.
    bool makeEngineSide()
    {
        auto* generator = dynamic_cast<vimor::OwnedNodeGenerator*> (qel::findClassByName ("OwnedNodeGenerator")->createObject (nullptr));
        renderer = dynamic_cast<BenchSpritePointsNodeRenderer*> (qel::findClassByName ("BenchSpritePointsNodeRenderer")->createObject (nullptr));
        if (generator == nullptr || renderer == nullptr)
        {
            std::fprintf (stderr, "The generator or the sprite renderer cannot be made\n");
            return false;
        }
        // A fixed seed, so each run of the same build measures the same cloud of points.
        std::mt19937 random (12345);
        std::uniform_real_distribution<float> spread (-1.0f, 1.0f), shade (0.2f, 1.0f);
        generator->geometry.addPrimitive ("points", PrimitiveType::points, count);
        for (int i = 0; i < count; ++i)
        {
            // Braced initializers are evaluated from left to right, so the random numbers are
            // drawn in a fixed order: x, y, z, then red, green, blue. The alpha of 0.6 makes
            // overlapping sprites show through one another, so the picture depends on the drawing
            // order and a wrong sort becomes visible.
            Point p { { spread (random), spread (random), spread (random) }, { 0, 0, 1 }, { 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { shade (random), shade (random), shade (random), 0.6f } };
            generator->geometry.addIndex (generator->geometry.addVertexWithAllAttributes (p.position, p.normal, p.texCoord, p.tangent, p.bitangent, p.color));
            points.push_back (p);
        }
        renderer->maps.clear (true);
        // Without a depth test or depth writes no sprite hides another; each one is blended, and
        // the order alone decides how overlaps look.
        renderer->depthBuffer.test.setValue (false);
        renderer->depthBuffer.write.setValue (false);
        renderer->size.sizeType.setValue (vimor::SpriteSizeType::screenSpace);
        renderer->size.screenSpaceSize.setSize (3.0, 3.0);
        node = vimor::createNode (generator, renderer);
        // This reference is the one the destructor releases.
        node->addReference();

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (size, size);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Sprites", false);
        return true;
    }

    // Draws the node once in the mode last set by setSorted(). Returns without drawing when the
    // frame buffer cannot be prepared.
    void engineFrame()
    {
        if (! target->prepareFrameBuffer())
            return;
        target->beginRender ({ 0, 0, 0, 0 }, false);
        auto& r = *target->getRenderer();
        // The camera is about 4.03 units from the centre and the cube's corners 1.73, so depths
        // stay between roughly 2.3 and 5.8, well inside the planes at 0.5 and 20, and neither
        // plane clips a point.
        r.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::perspective (glm::radians (50.0f), 1.0f, 0.5f, 20.0f),
                     glm::lookAt (glm::vec3 (0.3f, 0.4f, 4.0f), glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f)), nullptr);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        node->render (r, pass);
        target->finishRender (-1);
        // Waits for GL to complete, so that the frame's work is counted here and not in the hand
        // side's next frame.
        functions->gl.finish();
    }

    /** Switches both sides between the unsorted and the sorted draw. */
    void setSorted (bool on)
    {
        // Both flags have to change together; otherwise one side would sort while the other does
        // not, and the ratio would compare different work.
        sorted = on;
        renderer->depthSorted.setValue (on);
    }

    // Draws one engine frame in each mode to learn its programs, then builds the buffers, vertex
    // arrays and target for handFrame(). False means a program or the record buffer was not found,
    // or the colour target could not be made.
    bool makeHandSide()
    {
        renderer->functions = functions;
        setSorted (false);
        engineFrame();
        // Copied at once, because the sorted frame that follows overwrites the renderer's
        // drawPass.
        unsortedDraw = renderer->drawPass;
        setSorted (true);
        engineFrame();
        capturePass = renderer->capturePass;
        sortedDraw = renderer->drawPass;
        // From here on the renderer only forwards its calls, so the measured frames carry no cost
        // for the noting.
        renderer->functions = nullptr;
        // Program 0 means that nothing was noted for that draw, so there would be nothing to
        // replay.
        if (unsortedDraw.program == 0 || sortedDraw.program == 0 || capturePass.program == 0)
        {
            std::fprintf (stderr, "The engine left no programs\n");
            return false;
        }
        // handFrame() puts its own record texture in place of the engine's, which needs a sampler
        // unit to bind it to.
        if (sortedDraw.bufferSamplerUnit < 0)
        {
            std::fprintf (stderr, "The sorted draw reads no record buffer\n");
            return false;
        }
        auto& gl = functions->gl;
        // The captured programs were linked by the engine, so the vertex arrays have to use the
        // engine's attribute locations.
        const auto interface = vimor::RenderingService::makeShaderInterface();
        const auto locationOf = [&] (const char* attribute) {
            for (const auto& a : interface.attributes)
                if (a.name == attribute)
                    return (GLint) a.location;
            return -1;
        };
        // Describes one float attribute of the buffer currently bound to GL_ARRAY_BUFFER, in the
        // vertex array currently bound; both have to be bound before the call. An attribute that
        // the interface does not have is left out.
        const auto attribute = [&] (const char* name, int components, GLsizei stride, size_t offset) {
            const auto location = locationOf (name);
            if (location < 0)
                return;
            gl.enableVertexAttribArray ((GLuint) location);
            gl.vertexAttribPointer ((GLuint) location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*> (offset));
        };
        gl.genVertexArrays (1, &pointArray);
        gl.genBuffers (1, &pointBuffer);
        gl.bindVertexArray (pointArray);
        gl.bindBuffer (GL_ARRAY_BUFFER, pointBuffer);
        gl.bufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (points.size() * sizeof (Point)), points.data(), GL_STATIC_DRAW);
        attribute ("position", 3, sizeof (Point), offsetof (Point, position));
        attribute ("normal", 3, sizeof (Point), offsetof (Point, normal));
        attribute ("texCoord", 2, sizeof (Point), offsetof (Point, texCoord));
        attribute ("tangent", 3, sizeof (Point), offsetof (Point, tangent));
        attribute ("bitangent", 3, sizeof (Point), offsetof (Point, bitangent));
        attribute ("color", 4, sizeof (Point), offsetof (Point, color));

        {
            // The captured records, read back as attributes and as a float texel buffer.
            constexpr GLsizei stride = sizeof (vimor::PointsToSortRenderedGeometry::Record);
            // Allocated without data, since the transform feedback fills it on the GPU in each
            // sorted frame.
            gl.genBuffers (1, &recordBuffer);
            gl.bindBuffer (GL_ARRAY_BUFFER, recordBuffer);
            gl.bufferData (GL_ARRAY_BUFFER, (GLsizeiptr) count * stride, nullptr, GL_DYNAMIC_COPY);
            gl.genVertexArrays (1, &recordArray);
            gl.bindVertexArray (recordArray);
            gl.genBuffers (1, &indexBuffer);
            // The element buffer binding belongs to the vertex array, so recordArray has to be
            // bound first. handFrame() relies on this: binding the array there brings the index
            // buffer along for the upload and the draw.
            gl.bindBuffer (GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
            gl.bufferData (GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr) count * 4, nullptr, GL_DYNAMIC_DRAW);
            gl.bindBuffer (GL_ARRAY_BUFFER, recordBuffer);
            // Byte offsets of tightly packed floats, each the previous offset plus the previous
            // size: 0 + 12 = 12 for texCoord, 12 + 8 = 20 for color, 20 + 16 = 36 for normal. They
            // have to agree with the order in which the capture writes its values.
            attribute ("position", 3, stride, 0);
            attribute ("texCoord", 2, stride, 12);
            attribute ("color", 4, stride, 20);
            attribute ("normal", 3, stride, 36);
            attribute ("tangent", 3, stride, 48);
            attribute ("bitangent", 3, stride, 60);
            attribute ("seed", 1, stride, 72);
            attribute ("scale", 3, stride, 76);
            attribute ("rotation", 3, stride, 88);
            gl.genTextures (1, &recordTexture);
            gl.bindTexture (GL_TEXTURE_BUFFER, recordTexture);
            // A view of the same storage and not a copy, so each new capture shows through without
            // an upload. One texel is one float: with 112-byte records, float k of record j is
            // texel 28 j + k.
            gl.texBuffer (GL_TEXTURE_BUFFER, GL_R32F, recordBuffer);
            gl.bindTexture (GL_TEXTURE_BUFFER, 0);
            gl.genTransformFeedbacks (1, &feedback);
            gl.bindTransformFeedback (GL_TRANSFORM_FEEDBACK, feedback);
            // The indexed buffer binding is stored in the transform feedback object, so
            // handFrame() only has to bind that object.
            gl.bindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, 0, recordBuffer);
            gl.bindTransformFeedback (GL_TRANSFORM_FEEDBACK, 0);
            // Sized once, so that the measured frames reuse this memory and do not allocate it
            // again.
            records.resize (count);
            keys.resize (count);
            indices.resize (count);
        }
        gl.bindVertexArray (0);
        functions->invalidate();
        return headlessGLBench::makeColorTarget (*functions, size, size, handTexture, handFrameBuffer);
    }

    // Repeats the engine's frame for the current mode with direct GL calls. Unsorted, it is a
    // single draw of the original points; sorted, the points are captured, ordered on the CPU and
    // drawn by index from the captured records.
    void handFrame()
    {
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, size, size);
        if (! sorted)
        {
            unsortedDraw.use (*functions);
            gl.bindVertexArray (pointArray);
            gl.drawArrays (GL_POINTS, 0, count);
        }
        else
        {
            // The capture.
            capturePass.use (*functions);
            gl.disable (GL_BLEND);
            // The capture needs only the vertex results, so nothing is rasterized and the target
            // stays untouched.
            gl.enable (GL_RASTERIZER_DISCARD);
            gl.bindVertexArray (pointArray);
            gl.bindTransformFeedback (GL_TRANSFORM_FEEDBACK, feedback);
            gl.beginTransformFeedback (GL_POINTS);
            gl.drawArrays (GL_POINTS, 0, count);
            gl.endTransformFeedback();
            // The records are read as attributes and as texels further down, so the buffer should
            // no longer be the current capture target.
            gl.bindTransformFeedback (GL_TRANSFORM_FEEDBACK, 0);
            // Left enabled, this would also discard the sorted draw.
            gl.disable (GL_RASTERIZER_DISCARD);

            // The read-back, the sort and the upload.
            gl.bindBuffer (GL_ARRAY_BUFFER, recordBuffer);
            const auto bytes = (GLsizeiptr) (records.size() * sizeof (records[0]));
            // Mapping for reading waits until the capture has been written, so that wait belongs
            // to the frame's cost. When no pointer comes back, the copy is skipped and the records
            // keep their earlier contents.
            if (const void* mapped = gl.mapBufferRange (GL_ARRAY_BUFFER, 0, bytes, GL_MAP_READ_BIT))
                std::memcpy (records.data(), mapped, (size_t) bytes);
            gl.unmapBuffer (GL_ARRAY_BUFFER);
            // Pairs each record's number with its depth, so the sort moves small pairs instead of
            // whole records.
            for (size_t j = 0; j < records.size(); ++j)
                keys[j] = { (std::uint32_t) j, records[j][vimor::PointsToSortRenderedGeometry::maskOffset] };
            // Larger depth first, so far sprites are drawn before near ones. Equal depths fall
            // back to the lower index, which gives one definite order although std::sort is not
            // stable: depths 2, 5, 2 give the indices 1, 0, 2.
            std::sort (keys.begin(), keys.end(), [] (const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
            for (size_t j = 0; j < keys.size(); ++j)
                indices[j] = keys[j].first;
            // Binds the index buffer too, which the upload on the next line writes into.
            gl.bindVertexArray (recordArray);
            gl.bufferSubData (GL_ELEMENT_ARRAY_BUFFER, 0, (GLsizeiptr) (indices.size() * 4), indices.data());

            // The sorted draw.
            sortedDraw.use (*functions, recordTexture);
            // With an element buffer bound, the null pointer is offset 0 into it. Each index picks
            // one captured record, so the points are drawn in sorted order.
            gl.drawElements (GL_POINTS, count, GL_UNSIGNED_INT, nullptr);
        }
        gl.bindVertexArray (0);
        gl.disable (GL_BLEND);
        gl.finish();
        // The calls above changed GL state without going through the engine's cache, so the cache
        // is dropped before the engine's next frame.
        functions->invalidate();
    }

    // Compares the pictures of both modes, unsorted first, and leaves the scene in sorted mode.
    bool compare()
    {
        bool agree = true;
        for (const bool on : { false, true })
        {
            setSorted (on);
            engineFrame();
            const auto drawn = headlessGLBench::readTargetPixels (*functions, *target, size, size, "The sprites");
            handFrame();
            const auto hand = headlessGLBench::readPixels (*functions, handFrameBuffer, size, size);
            // The earlier result stands last in the condition on purpose: the sorted pictures are
            // still compared, and a difference reported, when the unsorted ones already failed.
            agree = ! drawn.empty() && headlessGLBench::picturesAgree (on ? "Depth-sorted sprites" : "Sprites", drawn, hand, size, size) && agree;
        }
        return agree;
    }

    bool sorted = false;
    CapturedProgram unsortedDraw, capturePass, sortedDraw;
    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::Node* node = nullptr;
    // Not released by the destructor, which gives back only the node made from it.
    BenchSpritePointsNodeRenderer* renderer = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    std::vector<Point> points;
    // Working memory of the sorted hand frame: the records read back, their depth keys, and the
    // order that is uploaded.
    std::vector<vimor::PointsToSortRenderedGeometry::Record> records;
    std::vector<std::pair<std::uint32_t, float>> keys;
    std::vector<std::uint32_t> indices;
    GLuint pointArray = 0, pointBuffer = 0, recordArray = 0, recordBuffer = 0, indexBuffer = 0, recordTexture = 0, feedback = 0;
    GLuint handTexture = 0, handFrameBuffer = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

void BM_SpritesAgainstHandWritten (benchmark::State& state)
{
    auto& scene = pairedRatio::sceneOf (sceneInstance);
    const bool sorted = state.range (0) != 0;
    // Needed before every measurement, since the scene is shared and stays in the mode last used,
    // by compare() or by the previous benchmark.
    scene.setSorted (sorted);
    pairedRatio::measureScene (state, scene, pairs,
                               sorted ? "10^5 depth-sorted sprites / the same capture, read-back, std::sort, upload and draw by hand"
                                      : "10^5 sprites / the same point draw by hand");
}
// Argument 0 is the unsorted draw and 1 the sorted one. A single iteration each, as the pairs
// supply the repetition.
BENCHMARK (BM_SpritesAgainstHandWritten)->Arg (0)->Arg (1)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace spritePointsBench

// Reads the pair count before the benchmarks start, since they pass it on to measureScene.
int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, spritePointsBench::pairs);
    return pairedRatio::runMain (argc, argv, spritePointsBench::sceneInstance);
}
