// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A points LED screen of 10^5 LEDs (a 400 × 250 grid, 5 mm apart, each driving its own content
// pixel): its uv-to-position pass into a 400 × 250 float texture and its stage preview (camera-
// facing quads of 2.5 mm seen from above over a 1920×1080 RGBA8 target), against a hand-written
// loop issuing the same two point draws from a vertex buffer of the same LEDs with the programs the
// engine linked, every uniform value they left and the textures they bound. The two run
// interleaved after a common warm-up (PairedRatio.h): the median of the per-pair ratios of process
// CPU time, its quartiles and the load average are printed. The set-up fails the program (exit 1,
// the reason printed) on a GL error, or when the two previews differ by more than 2/255 on a
// channel or hold one colour.
#include "../Support/CapturedProgramBenchSupport.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/PointsLedScreen.h"
#include "Plugins/Miscellaneous/Setup/Library/SetupLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>
#include <memory>
#include <vector>

namespace pointsLedScreenBench
{
using namespace graphics;

// The grid is also the size of the uv-to-position target, so each of the 100000 LEDs has one pixel
// there.
constexpr int width = 1920, height = 1080, columns = 400, rows = 250;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

// Must run before any findClassByName: the screen and its node generator are both created by class
// name. The plugin library is initialized before it joins the class tree.
void loadClasses()
{
    auto& top = qel::initializeClassSystem();
    top.addChildLibrary (new graphics::GraphicsLibrary());
    top.addChildLibrary (new vimor::VimorSDKLibrary());
    auto* plugin = vimor::createSetupPluginLibrary();
    plugin->initialize();
    top.addChildLibrary (plugin);
}

using benchSupport::CapturedProgram;

// Holds both sides of the comparison. The hand-written side depends on the engine side: it takes
// over the LED list, the captured programs and the uv-to-position frame buffer, so makeEngineSide
// has to come before makeHandSide, and both before compare.
struct Scene
{
    Scene()
    {
        loadClasses();
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    // The engine's renderers and the raw GL objects are released here while the context still
    // exists, since gpu is destroyed after this body. The uv-to-position frame buffer is not
    // deleted by name because it belongs to the screen's renderer.
    ~Scene()
    {
        engineTarget.reset();
        if (screen != nullptr)
        {
            screen->getUvToPositionRenderer().release();
            screen->releaseReference();
        }
        // The pointer is null when no context was made. Names that are still 0 are ignored by the
        // GL delete calls, so a set-up that stopped halfway needs no special case.
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            gl.deleteVertexArrays (1, &pointArray);
            gl.deleteBuffers (1, &pointBuffer);
            gl.deleteFramebuffers (1, &handFrameBuffer);
            gl.deleteTextures (1, &handTexture);
        }
    }

    bool makeEngineSide()
    {
        screen = dynamic_cast<vimor::PointsLedScreen*> (qel::findClassByName ("PointsLedScreen")->createObject (nullptr));
        auto* generator = dynamic_cast<vimor::OwnedNodeGenerator*> (qel::findClassByName ("OwnedNodeGenerator")->createObject (nullptr));
        if (screen == nullptr || generator == nullptr)
            return false;
        // This reference is the scene's own and is given back in the destructor.
        screen->addReference();
        generator->geometry.addPrimitive ("points", PrimitiveType::points, columns * rows);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i)
            {
                // The half step puts each LED at the centre of its pixel: column 0 has u = 0.5 /
                // 400 = 0.00125. On a pixel's edge, rounding could send two LEDs to the same pixel
                // and leave another one empty.
                const glm::vec2 uv (((float) i + 0.5f) / columns, ((float) j + 0.5f) / rows);
                // The grid lies in the plane y = 0 and spans 2 by 1.25, which gives a step of 2 /
                // 400 = 1.25 / 250 = 0.005 both ways.
                const glm::vec3 position ((uv.x - 0.5f) * 2.0f, 0.0f, (uv.y - 0.5f) * 1.25f);
                generator->geometry.addIndexedVertex (position, { 0, 1, 0 }, uv);
                // The same vertex again for the hand-written buffer: three floats of position, two
                // of uv, three of normal. The attribute offsets in makeHandSide rely on this
                // order.
                leds.insert (leds.end(), { position.x, position.y, position.z, uv.x, uv.y, 0.0f, 1.0f, 0.0f });
            }
        screen->geometry.set (generator, true);
        screen->resolution.setResolution ({ columns, rows });
        screen->previewMode.setValue (vimor::LedPreviewMode::cameraFacingQuad);
        screen->size.setSize (0.0025, 0.0025);
        screen->preload();
        screen->getUvToPositionRenderer().initialize (gpu.context.get(), screen, "Uv to position", false);

        engineTarget = std::make_unique<vimor::FrameBufferRenderer>();
        engineTarget->setResolution (width, height);
        engineTarget->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                            CubeFace::positiveX);
        engineTarget->initialize (gpu.context.get(), nullptr, "Points preview", false);
        return true;
    }

    // A quarter turn about x takes (x, y, z) to (x, -z, y): world up points at the viewer, and
    // rows with a larger z are lower in the picture.
    const glm::mat4 view = glm::rotate (glm::mat4 (1.0f), glm::half_pi<float>(), { 1.0f, 0.0f, 0.0f });
    // The window of 2 by 1.125 has the target's aspect ratio and gives 960 pixels per unit, so
    // LEDs are 4.8 pixels apart and their quads 2.4 pixels wide. The grid is 1.25 deep, so about
    // twelve rows at either end fall outside the picture.
    const glm::mat4 projection = vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-1.0f, 1.0f, -0.5625f, 0.5625f, -10.0f, 10.0f);

    /** The uv-to-position pass, then the preview seen from above. */
    void engineFrame()
    {
        if (screen->updatePixelLayout() == nullptr)
            ++failedFrames;
        // Has to happen before the preview is drawn, which brings its own program, uniforms and
        // textures.
        if (capturing)
            uvPass.capture (*functions);
        if (! engineTarget->prepareFrameBuffer())
            return;
        engineTarget->beginRender ({ 0, 0, 0, 0 }, false);
        auto& renderer = *engineTarget->getRenderer();
        renderer.setCamera (projection, view, nullptr);
        renderer.enterCamera();
        screen->renderStageHelpers (renderer, { .options = &options });
        // Taken right after the draw, before leaving the camera or finishing the render can change
        // the state.
        if (capturing)
            preview.capture (*functions);
        renderer.exitCamera();
        engineTarget->finishRender (-1);
        // Waits for the drawing to complete, so that its cost falls within this frame and not
        // within the hand-written frame that follows. handFrame ends the same way.
        functions->gl.finish();
    }

    // Renders one engine frame to capture both programs, then builds a vertex array over the LED
    // list and a colour target of its own. Fails when a program was not captured or a frame buffer
    // is not available.
    bool makeHandSide()
    {
        // Capturing is on for this single frame only, so later engine frames do not pay for
        // reading state back.
        capturing = true;
        engineFrame();
        capturing = false;
        auto* uvTarget = screen->getUvToPositionRenderer().getFrameBuffer();
        if (uvPass.program == 0 || preview.program == 0 || uvTarget == nullptr)
        {
            std::fprintf (stderr, "The engine left no programs or no uv-to-position frame buffer (%u, %u, %d)\n", uvPass.program, preview.program, uvTarget != nullptr);
            return false;
        }
        // The frame buffer's GL name is obtained by binding it and asking GL what is bound. If the
        // binding fails the name stays 0, and the return value below reports it.
        if (uvTarget->bind())
        {
            GLint bound = 0;
            functions->gl.getIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &bound);
            uvFrameBuffer = (GLuint) bound;
            uvTarget->unbind();
        }
        auto& gl = functions->gl;
        const auto interface = vimor::RenderingService::makeShaderInterface();
        // The captured programs were linked by the engine, so the attributes must sit at the
        // locations its shader interface gives. A name that is not found yields location 0.
        const auto locationOf = [&] (const char* attribute) {
            for (const auto& a : interface.attributes)
                if (a.name == attribute)
                    return (GLuint) a.location;
            return 0u;
        };
        gl.genVertexArrays (1, &pointArray);
        gl.genBuffers (1, &pointBuffer);
        gl.bindVertexArray (pointArray);
        gl.bindBuffer (GL_ARRAY_BUFFER, pointBuffer);
        gl.bufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (leds.size() * sizeof (float)), leds.data(), GL_STATIC_DRAW);
        // 32 bytes per LED, with the uv at byte 12 and the normal at byte 20.
        const GLsizei stride = 8 * sizeof (float);
        gl.enableVertexAttribArray (locationOf ("position"));
        gl.vertexAttribPointer (locationOf ("position"), 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        gl.enableVertexAttribArray (locationOf ("texCoord"));
        gl.vertexAttribPointer (locationOf ("texCoord"), 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*> (3 * sizeof (float)));
        gl.enableVertexAttribArray (locationOf ("normal"));
        gl.vertexAttribPointer (locationOf ("normal"), 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*> (5 * sizeof (float)));
        gl.bindVertexArray (0);
        // The raw calls changed bindings behind the engine's state cache, which must not go on
        // trusting its old values.
        functions->invalidate();
        return uvFrameBuffer != 0 && headlessGLBench::makeColorTarget (*functions, width, height, handTexture, handFrameBuffer);
    }

    /** The same two point draws: positions into the float texture with blending off, then the
        quads over the target added (linear dodge). */
    void handFrame()
    {
        auto& gl = functions->gl;
        // The hand-written pass writes into the engine's own uv-to-position frame buffer, at one
        // pixel per LED.
        headlessGLBench::beginHandPass (*functions, uvFrameBuffer, columns, rows);
        uvPass.use (*functions);
        // Stays bound for the second draw as well, which reads the same vertices.
        gl.bindVertexArray (pointArray);
        gl.drawArrays (GL_POINTS, 0, columns * rows);

        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        gl.enable (GL_BLEND);
        gl.blendEquation (GL_FUNC_ADD);
        // Source and destination both count in full, so where quads overlap their colours add up,
        // up to the 8-bit limit.
        gl.blendFuncSeparate (GL_ONE, GL_ONE, GL_ONE, GL_ONE);
        preview.use (*functions);
        gl.drawArrays (GL_POINTS, 0, columns * rows);
        gl.bindVertexArray (0);
        gl.disable (GL_BLEND);
        gl.finish();
        functions->invalidate();
    }

    // The engine's picture is read back before the hand-written frame runs, since that frame
    // overwrites the shared uv-to-position target. An empty read-back counts as a failure.
    bool compare()
    {
        engineFrame();
        const auto drawn = headlessGLBench::readTargetPixels (*functions, *engineTarget, width, height, "The preview");
        handFrame();
        const auto hand = headlessGLBench::readPixels (*functions, handFrameBuffer, width, height);
        return ! drawn.empty() && headlessGLBench::picturesAgree ("Points LED preview", drawn, hand, width, height);
    }

    // Declared first and therefore destroyed last, after the members that hold GL resources.
    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::PointsLedScreen* screen = nullptr;
    vimor::StageRenderingOptions options;
    std::unique_ptr<vimor::FrameBufferRenderer> engineTarget;
    // Eight floats per LED, filled by makeEngineSide and uploaded once by makeHandSide.
    std::vector<float> leds;
    CapturedProgram uvPass, preview;
    bool capturing = false;
    GLuint uvFrameBuffer = 0, pointArray = 0, pointBuffer = 0, handTexture = 0, handFrameBuffer = 0;
    int failedFrames = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

void BM_PointsLedScreenAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, "Points LED screen of 10^5 LEDs, uv-to-position pass and preview / the same draws by hand");
}
// A single iteration, because measureScene is given the number of pairs and repeats the frames
// itself.
BENCHMARK (BM_PointsLedScreenAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace pointsLedScreenBench

int main (int argc, char** argv)
{
    // The pair count has to be set before runMain, as the benchmark function reads it when it
    // runs.
    pairedRatio::takePairsArgument (argc, argv, pointsLedScreenBench::pairs);
    return pairedRatio::runMain (argc, argv, pointsLedScreenBench::sceneInstance);
}
