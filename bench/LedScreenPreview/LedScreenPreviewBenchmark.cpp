// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The stage preview of a planar LED screen of 1920×1080 LEDs (1.92 m × 1.08 m) showing a content
// map's area (a UV ramp) through the video rasterizer cache, seen head-on through an orthographic
// camera so that it fills a 1920×1080 RGBA8 target, against a hand-written loop that draws one
// quad (the screen's, in its own space) over the same target with the program the preview linked,
// every uniform value it left and the textures it bound, after fetching the
// content picture of the frame through the cache as the preview does. The two run interleaved after a common warm-up (PairedRatio.h): the
// median of the per-pair ratios of process CPU time, its quartiles and the load average are
// printed. The set-up fails the program (exit 1, the reason printed) on a GL error, or when the
// two pictures differ by more than 2/255 on a channel or hold one colour.
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/StandardLedScreens.h"
#include "Plugins/Miscellaneous/Setup/Library/SetupLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <memory>
#include <vector>

namespace ledScreenPreviewBench
{
using namespace graphics;

constexpr int width = 1920, height = 1080;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

/** The content map's picture: the UV ramp over its whole area. */
class RampGenerator : public vimor::ConfigurableResolutionLayerGenerator
{
    QEL_OBJECT (RampGenerator, vimor::ConfigurableResolutionLayerGenerator)

public:
    RampGenerator() = default;
    vimor::Texture* getRawTexture() override { return &ramp; }
    vimor::UVTexture ramp;
};

class LedScreenPreviewBenchLibrary : public qel::Library
{
public:
    LedScreenPreviewBenchLibrary() { qel::declareClass<RampGenerator> (*this, "LedScreenPreviewBenchRamp", "ConfigurableResolutionLayerGenerator"); }
    juce::String getName() const override { return "LedScreenPreviewBench"; }
};

void loadClasses()
{
    auto& top = qel::initializeClassSystem();
    top.addChildLibrary (new graphics::GraphicsLibrary());
    top.addChildLibrary (new vimor::VimorSDKLibrary());
    auto* plugin = vimor::createSetupPluginLibrary();
    plugin->initialize();
    top.addChildLibrary (plugin);
    top.addChildLibrary (new LedScreenPreviewBenchLibrary());
}

template <class T>
T* make (const char* name)
{
    auto* cls = qel::findClassByName (name);
    return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
}

/** One active uniform of a linked program with the value it holds. */
struct UniformValue
{
    GLint location = -1;
    GLenum type = 0;
    float values[16] = {};
};

struct Scene
{
    Scene()
    {
        loadClasses();
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    ~Scene()
    {
        if (cache != nullptr)
            cache->releaseAll();
        cache.reset();
        engineTarget.reset();
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            gl.deleteVertexArrays (2, quadArrays);
            gl.deleteBuffers (2, quadBuffers);
            gl.deleteFramebuffers (1, &handFrameBuffer);
            gl.deleteTextures (1, &handTexture);
        }
        for (auto* object : held)
            object->releaseReference();
        if (engine != nullptr)
            engine->releaseReference();
    }

    template <class T>
    T* hold (T* object)
    {
        object->addReference();
        held.push_back (object);
        return object;
    }

    /** A 1920 × 1080 map showing the ramp and a screen of as many LEDs showing it. */
    bool makeEngineSide()
    {
        engine = static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr));
        engine->addReference();
        map = hold (new vimor::ContentMap());
        map->rasterizer.resolution.setSize (width, height, true);
        map->bindToEngine (engine);
        auto* generator = make<RampGenerator> ("LedScreenPreviewBenchRamp");
        if (generator == nullptr)
            return false;
        auto* layer = hold (vimor::Layer::createLayer (generator, nullptr));
        layer->bindToEngine (engine);
        static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->target.setSceneTarget (&map->rootArea);
        cache = std::make_unique<vimor::VideoRasterizerCache> (gpu.context.get(), layer);
        map->updateAreas();

        screen = hold (make<vimor::PlanarLedScreen> ("PlanarLedScreen"));
        if (screen == nullptr)
            return false;
        screen->source.set (&map->rootArea, true);
        screen->resolution.setResolution ({ width, height });
        screen->pitch.setSize (1.0, 1.0);
        screen->postUpdate (engine->renderingContext.frameInformation);

        engineTarget = std::make_unique<vimor::FrameBufferRenderer>();
        engineTarget->setResolution (width, height);
        engineTarget->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                            CubeFace::positiveX);
        engineTarget->initialize (gpu.context.get(), nullptr, "LED preview", false);
        return screen->size.getWidth() > 1.9;
    }

    void nextFrame()
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
        cache->releaseUnusedFrameBuffers (frame.getNumber());
    }

    /** The screen's stage preview seen head-on, through the cache. */
    void engineFrame()
    {
        nextFrame();
        if (! engineTarget->prepareFrameBuffer())
            return;
        engineTarget->beginRender ({ 0, 0, 0, 0 }, false);
        auto& renderer = *engineTarget->getRenderer();
        const glm::mat4 view = glm::rotate (glm::mat4 (1.0f), glm::half_pi<float>(), { 1.0f, 0.0f, 0.0f });
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-0.96f, 0.96f, -0.54f, 0.54f, -10.0f, 10.0f), view, nullptr);
        renderer.enterCamera();
        screen->renderStageHelpers (renderer, { .options = &options, .contentCache = cache.get() });
        if (captureNext)
            capture();
        renderer.exitCamera();
        engineTarget->finishRender (-1);
        functions->gl.finish();
    }

    /** The program the preview left current, its uniform values and its bound textures. */
    void capture()
    {
        captureNext = false;
        auto& gl = functions->gl;
        GLint current = 0;
        gl.getIntegerv (GL_CURRENT_PROGRAM, &current);
        program = (GLuint) current;
        uniforms.clear();
        GLint count = 0;
        gl.getProgramiv (program, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i)
        {
            char name[256] = {};
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            gl.getActiveUniform (program, (GLuint) i, sizeof (name), &length, &size, &type, name);
            UniformValue u;
            u.location = gl.getUniformLocation (program, name);
            u.type = type;
            if (u.location < 0 || size != 1)
                continue;
            gl.getUniformfv (program, u.location, u.values);
            uniforms.push_back (u);
        }
        for (GLint unit = 0; unit < 8; ++unit)
        {
            gl.activeTexture ((GLenum) (GL_TEXTURE0 + unit));
            GLint bound = 0;
            gl.getIntegerv (GL_TEXTURE_BINDING_2D, &bound);
            textures[(size_t) unit] = (GLuint) bound;
        }
        gl.activeTexture (GL_TEXTURE0);
        functions->invalidate();
    }

    /** The screen's quad in its own space (the unit square of the XZ plane, centred; the screen's
        size and place come from the model matrix the preview left), texture rows flipped or not. */
    void makeQuad (bool flip, GLuint& vertexArray, GLuint& buffer)
    {
        auto& gl = functions->gl;
        const auto interface = vimor::RenderingService::makeShaderInterface();
        const auto locationOf = [&] (const char* attribute) {
            for (const auto& a : interface.attributes)
                if (a.name == attribute)
                    return (GLuint) a.location;
            return 0u;
        };
        const float v0 = flip ? 1.0f : 0.0f, v1 = 1.0f - v0;
        const float corners[4][5] = { { -0.5f, 0, -0.5f, 0, v0 }, { 0.5f, 0, -0.5f, 1, v0 }, { -0.5f, 0, 0.5f, 0, v1 }, { 0.5f, 0, 0.5f, 1, v1 } };
        gl.genVertexArrays (1, &vertexArray);
        gl.genBuffers (1, &buffer);
        gl.bindVertexArray (vertexArray);
        gl.bindBuffer (GL_ARRAY_BUFFER, buffer);
        gl.bufferData (GL_ARRAY_BUFFER, sizeof (corners), corners, GL_STATIC_DRAW);
        gl.enableVertexAttribArray (locationOf ("position"));
        gl.vertexAttribPointer (locationOf ("position"), 3, GL_FLOAT, GL_FALSE, 5 * sizeof (float), nullptr);
        gl.enableVertexAttribArray (locationOf ("texCoord"));
        gl.vertexAttribPointer (locationOf ("texCoord"), 2, GL_FLOAT, GL_FALSE, 5 * sizeof (float), reinterpret_cast<const void*> (3 * sizeof (float)));
        gl.bindVertexArray (0);
        functions->invalidate();
    }

    bool makeHandSide()
    {
        captureNext = true;
        engineFrame();
        if (program == 0)
        {
            std::fprintf (stderr, "The preview left no program\n");
            return false;
        }
        for (int flip = 0; flip < 2; ++flip)
            makeQuad (flip != 0, quadArrays[flip], quadBuffers[flip]);
        return headlessGLBench::makeColorTarget (*functions, width, height, handTexture, handFrameBuffer);
    }

    /** The preview's draw issued by hand: its program with every uniform value and texture it
        used, over one quad in the screen's own space. */
    void handFrame()
    {
        nextFrame();
        // The content picture of the frame, fetched through the cache as the preview fetches it.
        (void) screen->getDisplayedTexture (cache.get());
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        gl.useProgram (program);
        for (const auto& u : uniforms)
        {
            const float* v = u.values;
            switch (u.type)
            {
                case GL_FLOAT: gl.uniform1f (u.location, v[0]); break;
                case GL_FLOAT_VEC2: gl.uniform2f (u.location, v[0], v[1]); break;
                case GL_FLOAT_VEC3: gl.uniform3f (u.location, v[0], v[1], v[2]); break;
                case GL_FLOAT_VEC4: gl.uniform4f (u.location, v[0], v[1], v[2], v[3]); break;
                case GL_FLOAT_MAT3: gl.uniformMatrix3fv (u.location, 1, GL_FALSE, v); break;
                case GL_FLOAT_MAT4: gl.uniformMatrix4fv (u.location, 1, GL_FALSE, v); break;
                case GL_INT_VEC2: gl.uniform2i (u.location, (GLint) v[0], (GLint) v[1]); break;
                case GL_INT_VEC3: gl.uniform3i (u.location, (GLint) v[0], (GLint) v[1], (GLint) v[2]); break;
                case GL_INT_VEC4: gl.uniform4i (u.location, (GLint) v[0], (GLint) v[1], (GLint) v[2], (GLint) v[3]); break;
                default: gl.uniform1i (u.location, (GLint) v[0]); break; // ints, booleans and samplers
            }
        }
        for (GLint unit = 0; unit < 8; ++unit)
        {
            gl.activeTexture ((GLenum) (GL_TEXTURE0 + unit));
            gl.bindTexture (GL_TEXTURE_2D, textures[(size_t) unit]);
        }
        gl.activeTexture (GL_TEXTURE0);
        gl.bindVertexArray (quadArrays[flipped ? 1 : 0]);
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        gl.bindVertexArray (0);
        gl.finish();
        functions->invalidate();
    }

    /** Both sides agree within 2/255 (for one of the two row directions) and the picture varies. */
    bool compare()
    {
        captureNext = true; // the textures of this very frame
        engineFrame();
        const auto drawn = headlessGLBench::readTargetPixels (*functions, *engineTarget, width, height, "The preview");
        // Whichever direction of the texture's rows the plane has.
        for (bool flip : { false, true })
        {
            flipped = flip;
            handFrame();
            const auto hand = headlessGLBench::readPixels (*functions, handFrameBuffer, width, height);
            if (! drawn.empty() && headlessGLBench::picturesAgree ("LED preview", drawn, hand, width, height))
                return true;
        }
        return false;
    }
    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::Engine* engine = nullptr;
    std::vector<qel::Object*> held;
    vimor::ContentMap* map = nullptr;
    vimor::PlanarLedScreen* screen = nullptr;
    vimor::StageRenderingOptions options;
    std::unique_ptr<vimor::VideoRasterizerCache> cache;
    std::unique_ptr<vimor::FrameBufferRenderer> engineTarget;
    bool captureNext = false;
    GLuint program = 0, handTexture = 0, handFrameBuffer = 0;
    GLuint quadArrays[2] = {}, quadBuffers[2] = {};
    bool flipped = false;
    std::vector<UniformValue> uniforms;
    std::array<GLuint, 8> textures {};
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

void BM_LedPreviewAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, "LED preview of 1920x1080 LEDs / the same draw by hand at 1920x1080");
}
BENCHMARK (BM_LedPreviewAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace ledScreenPreviewBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, ledScreenPreviewBench::pairs);
    return pairedRatio::runMain (argc, argv, ledScreenPreviewBench::sceneInstance);
}
