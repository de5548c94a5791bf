// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The environment light's map computation over a uniform grey map (0.5, opaque): the irradiance
// cube (six faces of 2^n pixels, 252 × 63 map samples per texel) and the pre-filtered specular
// cube (n − 2 levels, six faces each, 1024 GGX samples per texel), both RGB16F with mipmaps, at
// exponents n = 7 and 8. The reference is a hand-written GL program pair doing the same sums with
// the same sample counts into cube textures of its own, face by face and level by level, with the
// irradiance cube's mipmaps generated as the engine's target does. Each engine frame marks the
// light's maps out of date (a resolution change and back) and asks for its shader, which
// recomputes them; both sides end in glFinish. The two run interleaved after a common warm-up
// (PairedRatio.h): the median of the per-pair ratios of process CPU time (llvmpipe's threads
// included), its quartiles and the load average are printed. The set-up fails the program (exit
// 1, the reason printed) on a GL error, when the engine did not recompute, or unless both sides'
// irradiance texels read 0.4986 and the specular texels of levels 0 and n − 3 read 0.5 (±1e-3).
#include "../Support/PluginBenchSupport.h"
#include "../Support/BenchClassSystem.h"
#include "../Support/ElementBenchSupport.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLPixelBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/UniformDirectionalMap.h"
#include "Plugins/Standard/3dLayers/Light/EnvironmentLight.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace imageBasedLightingBench
{
using namespace graphics;

/** Measured pairs (--pairs=N to change), as the other paired benchmarks take: an exponent-8 frame
    is slow on llvmpipe, so a full run takes minutes. */
int pairs = 30;

/** The rendering service as elements find it: its name and its graphics context. */
class IblBenchService : public qel::Service
{
    QEL_OBJECT (IblBenchService, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&IblBenchService::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    IblBenchService() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    // Lets go of the context while the HeadlessContext that holds it still exists; see the order
    // in ~World.
    ~IblBenchService() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

// Makes IblBenchService known to the class system. World adds this library before it creates the
// service.
class IblBenchClasses : public qel::Library
{
public:
    IblBenchClasses() { qel::declareClass<IblBenchService> (*this, "IblBenchService", "Service"); }
    juce::String getName() const override { return "IblBench"; }
};

// Not a whole shader: makeHandSide puts the version line and the declarations of position and
// texCoord in front. The quad's coordinates run from 0 to 1 and are stretched to clip space, so 0
// becomes -1 and 1 stays 1.
const char* const vertexBody = "out vec2 uv;\nvoid main() { uv = texCoord; gl_Position = vec4 (position.xy * 2.0 - 1.0, 0.0, 1.0); }\n";

/** The irradiance sum of a uniform colour around the face direction; the colour is a constant of
    the program, as the engine fixes the map's colour into its own. */
const char* const irradianceFragment = "#version 330 core\n"
                                       "uniform mat3 face;\n"
                                       "const vec4 colour = vec4 (0.5, 0.5, 0.5, 1.0);\n"
                                       "in vec2 uv;\n"
                                       "out vec4 result;\n"
                                       "void main()\n"
                                       "{\n"
                                       "    vec3 N = normalize (face * normalize (vec3 (uv * 2.0 - 1.0, 1.0)));\n"
                                       "    vec3 up = abs (N.y) < 0.999 ? vec3 (0.0, 1.0, 0.0) : vec3 (1.0, 0.0, 0.0);\n"
                                       "    vec3 right = normalize (cross (up, N));\n"
                                       "    up = cross (N, right);\n"
                                       "    vec3 sum = vec3 (0.0);\n"
                                       "    for (int i = 0; i < 252; ++i)\n"
                                       "    {\n"
                                       "        float phi = float (i) * 0.025;\n"
                                       "        for (int j = 0; j < 63; ++j)\n"
                                       "        {\n"
                                       "            float theta = float (j) * 0.025;\n"
                                       "            vec3 s = sin (theta) * cos (phi) * right + sin (theta) * sin (phi) * up + cos (theta) * N;\n"
                                       "            vec4 c = colour;\n"
                                       "            sum += min (c.rgb, vec3 (200.0)) * c.a * cos (theta) * sin (theta);\n"
                                       "        }\n"
                                       "    }\n"
                                       "    result = vec4 (3.14159265358979 * sum / float (252 * 63), 1.0);\n"
                                       "}\n";

/** The pre-filtered sum: 1024 GGX samples of a uniform colour around the face direction. */
const char* const specularFragment = "#version 330 core\n"
                                     "uniform mat3 face;\n"
                                     "const vec4 colour = vec4 (0.5, 0.5, 0.5, 1.0);\n"
                                     "uniform float roughness;\n"
                                     "in vec2 uv;\n"
                                     "out vec4 result;\n"
                                     "float radicalInverse (uint bits)\n"
                                     "{\n"
                                     "    bits = (bits << 16u) | (bits >> 16u);\n"
                                     "    bits = ((bits & 0x55555555u) << 1u) | ((bits & 0xAAAAAAAAu) >> 1u);\n"
                                     "    bits = ((bits & 0x33333333u) << 2u) | ((bits & 0xCCCCCCCCu) >> 2u);\n"
                                     "    bits = ((bits & 0x0F0F0F0Fu) << 4u) | ((bits & 0xF0F0F0F0u) >> 4u);\n"
                                     "    bits = ((bits & 0x00FF00FFu) << 8u) | ((bits & 0xFF00FF00u) >> 8u);\n"
                                     "    return float (bits) * 2.3283064365386963e-10;\n"
                                     "}\n"
                                     "void main()\n"
                                     "{\n"
                                     "    vec3 N = normalize (face * normalize (vec3 (uv * 2.0 - 1.0, 1.0)));\n"
                                     "    float a = roughness * roughness;\n"
                                     "    vec3 upVector = abs (N.z) < 0.999 ? vec3 (0.0, 0.0, 1.0) : vec3 (1.0, 0.0, 0.0);\n"
                                     "    vec3 tangent = normalize (cross (upVector, N));\n"
                                     "    vec3 bitangent = cross (N, tangent);\n"
                                     "    vec3 sum = vec3 (0.0);\n"
                                     "    float weight = 0.0;\n"
                                     "    for (uint i = 0u; i < 1024u; ++i)\n"
                                     "    {\n"
                                     "        vec2 Xi = vec2 (float (i) / 1024.0, radicalInverse (i));\n"
                                     "        float phi = 6.28318530717959 * Xi.x;\n"
                                     "        float cosTheta = sqrt ((1.0 - Xi.y) / (1.0 + (a * a - 1.0) * Xi.y));\n"
                                     "        float sinTheta = sqrt (1.0 - cosTheta * cosTheta);\n"
                                     "        vec3 H = normalize (tangent * cos (phi) * sinTheta + bitangent * sin (phi) * sinTheta + N * cosTheta);\n"
                                     "        vec3 L = normalize (2.0 * dot (N, H) * H - N);\n"
                                     "        float w = max (dot (N, L), 0.0);\n"
                                     "        if (w > 0.0)\n"
                                     "        {\n"
                                     "            vec4 c = colour;\n"
                                     "            sum += c.rgb * c.a * w;\n"
                                     "            weight += w;\n"
                                     "        }\n"
                                     "    }\n"
                                     "    result = vec4 (sum / max (weight, 1e-6), 1.0);\n"
                                     "}\n";

/** The texels of one face and level of a cube texture. */
std::vector<glm::vec4> readCubeFace (GLFunctions& functions, GLuint texture, int face, int level, int size)
{
    // The caller passes the edge length of the level itself, not of level 0, because getTexImage
    // writes that level's full square into this buffer. Each vec4 takes one RGBA texel of four
    // floats.
    std::vector<glm::vec4> texels ((size_t) (size * size));
    auto& gl = functions.gl;
    gl.bindTexture (GL_TEXTURE_CUBE_MAP, texture);
    gl.getTexImage (GL_TEXTURE_CUBE_MAP_POSITIVE_X + (GLenum) face, level, GL_RGBA, GL_FLOAT, texels.data());
    gl.bindTexture (GL_TEXTURE_CUBE_MAP, 0);
    // The texture binding was changed directly through gl, so functions is told, as after the
    // other direct GL calls in this benchmark.
    functions.invalidate();
    return texels;
}

/** Whether every texel's red reads value within 1e-3; prints the first one that does not. */
bool allNear (const char* what, const std::vector<glm::vec4>& texels, double value)
{
    for (const auto& t : texels)
        if (std::abs (t.r - value) > 1e-3)
        {
            std::fprintf (stderr, "%s: a texel reads %.5f instead of %.5f\n", what, t.r, value);
            return false;
        }
    return true;
}

/** The cube rotations of the engine's faces: Ry(180°) times the face's own turn. */
glm::mat3 faceMatrix (int face)
{
    // Keeps the rotation part of the engine's own matrix, so that a face of the hand-made cube
    // looks the same way as the engine's face of that number.
    return glm::mat3 (vimor::EnvironmentLight::getCubeFaceMatrix (face));
}

/** What both exponents share: the class system, the headless context, the rendering service and
    the engine the light reaches its context through. Made once. */
struct World
{
    // Registers the classes first, then creates the GL context and the objects that need it. If
    // there is no context it returns early with ok false and with service and engine still null,
    // which Scene and the destructor both allow for.
    World()
    {
        auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
        top.addChildLibrary (new GraphicsLibrary());
        // The library may already be there from the class system's set-up, so it is looked up
        // before it is added.
        if (top.findChildLibrary ("Context") == nullptr)
            top.addChildLibrary (new GraphicsContextLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        top.addChildLibrary (new elementBench::BenchLibrary());
        top.addChildLibrary (new IblBenchClasses());
        benchSupport::add3dLayersPlugins (top);
        if (! gpu.create (true))
            return;
        // Borrowed from gpu, which has to outlive every use of this pointer.
        functions = gpu.functions;
        service = new IblBenchService();
        program.service = service;
        service->recordThreadId();
        service->graphicsContext.set (gpu.context.get(), false);
        engine = elementBench::make<vimor::Engine>();
        engine->addReference();
        ok = true;
    }

    // The engine goes first, then the service. Both happen in the destructor's body, so the
    // members, gpu among them, are still alive at that point. After a failed set-up both pointers
    // are null and nothing is done.
    ~World()
    {
        if (engine != nullptr)
            engine->releaseReference();
        delete service;
    }

    // Declared first and therefore destroyed last of the members.
    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    elementBench::BenchProgram program;
    IblBenchService* service = nullptr;
    vimor::Engine* engine = nullptr;
    bool ok = false;
};

// A pointer rather than a static object inside world(), so that main can destroy it at a chosen
// moment, after the scenes.
std::unique_ptr<World> worldInstance;

World& world()
{
    if (worldInstance == nullptr)
        worldInstance = std::make_unique<World>();
    return *worldInstance;
}

// Both sides of the comparison at one exponent: the engine's light, and the programs and cube
// textures of the hand-written version. The constructor makes them and checks that they agree;
// ready tells whether that worked, and nothing may be measured without it.
struct Scene
{
    // The first call of world() here creates the World. The face edge is a power of two: exponent
    // 7 gives 1 << 7 = 128 pixels.
    explicit Scene (int exponentToUse) : exponent (exponentToUse), size (1 << exponentToUse), gpu (world().gpu), functions (world().functions)
    {
        if (! world().ok)
            return;
        // Watches from before the first GL call of either side, so the check below covers making
        // the objects as well as one frame of each.
        headlessGLBench::GLErrorWatch errors (*functions);
        ready = makeEngineSide() && makeHandSide() && compare();
        // check stands on the left so that it runs, and can report, even when a step before it has
        // failed.
        ready = errors.check ("Set-up") && ready;
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    // Also cleans up after a set-up that stopped halfway: the GL names start at 0, and GL ignores
    // 0 in its delete calls. The World must still exist, because functions belongs to its context.
    ~Scene()
    {
        if (light != nullptr)
        {
            light->unload();
            light->releaseReference();
        }
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            gl.deleteProgram (irradianceProgram);
            gl.deleteProgram (specularProgram);
            gl.deleteVertexArrays (1, &vertexArray);
            gl.deleteBuffers (1, &quadBuffer);
            gl.deleteFramebuffers (1, &frameBuffer);
            gl.deleteTextures (1, &irradianceCube);
            gl.deleteTextures (1, &specularCube);
        }
    }

    // Creates the light and its map by class name, so a plugin that isn't registered ends in a
    // message and false instead of a crash.
    bool makeEngineSide()
    {
        auto* cls = qel::findClassByName ("EnvironmentLight");
        auto* generatorClass = qel::findClassByName ("UniformDirectionalMapGenerator");
        light = cls != nullptr ? dynamic_cast<vimor::EnvironmentLight*> (cls->createObject (nullptr)) : nullptr;
        auto* generator = generatorClass != nullptr ? dynamic_cast<vimor::DirectionalMapGenerator*> (generatorClass->createObject (nullptr)) : nullptr;
        if (light == nullptr || generator == nullptr)
        {
            std::fprintf (stderr, "No environment light or uniform map class\n");
            return false;
        }
        // This reference keeps the light alive until the destructor releases it.
        light->addReference();
        // The same colour as the constant in the two hand-written fragment shaders. It has to
        // change in all three places, together with the values that compare expects.
        if (auto* map = dynamic_cast<vimor::UniformDirectionalMap*> (generator->getDirectionalMap()))
            map->color.setRGBA (0.5, 0.5, 0.5, 1.0);
        light->map.set (generator, true);
        // The property takes the exponent, not the pixel count: 7 stands for 128-pixel faces.
        light->rasterizationResolution.setValue (exponent);
        light->renderSkybox.setValue (false);
        light->bindToEngine (world().engine);
        light->preload();
        // After preload the maps must be there. This catches a light that did nothing before any
        // time is spent on the hand-written side.
        if (light->areMapsOutOfDate() || light->getIrradianceRenderer() == nullptr)
        {
            std::fprintf (stderr, "The light computed no maps\n");
            return false;
        }
        return true;
    }

    // Makes the two programs, the quad, both cube textures and the frame buffer, once per scene,
    // so that handFrame just draws. If a program fails it returns before any texture exists.
    bool makeHandSide()
    {
        auto& gl = functions->gl;
        GLint positionLocation = 0, texCoordLocation = 0;
        // The attribute locations are taken from the engine's shader interface by name and written
        // into the vertex shader's source, rather than fixed here.
        for (const auto& a : vimor::RenderingService::makeShaderInterface().attributes)
        {
            if (a.name == "position")
                positionLocation = a.location;
            if (a.name == "texCoord")
                texCoordLocation = a.location;
        }
        const std::string vertex = "#version 330 core\nlayout (location = " + std::to_string (positionLocation) + ") in vec3 position;\nlayout (location = " +
                                   std::to_string (texCoordLocation) + ") in vec2 texCoord;\n" + vertexBody;
        irradianceProgram = headlessGLBench::makeHandProgram (*functions, vertex.c_str(), irradianceFragment);
        specularProgram = headlessGLBench::makeHandProgram (*functions, vertex.c_str(), specularFragment);
        if (irradianceProgram == 0 || specularProgram == 0)
            return false;
        headlessGLBench::makeUnitQuadVertexArray (*functions, vertexArray, quadBuffer);
        // The full mipmap chain down to one pixel: 128 gives 1 + 7 = 8 levels with edges 128, 64,
        // 32, 16, 8, 4, 2 and 1.
        const int levels = 1 + (int) std::log2 (size);
        for (auto* cube : { &irradianceCube, &specularCube })
        {
            gl.genTextures (1, cube);
            gl.bindTexture (GL_TEXTURE_CUBE_MAP, *cube);
            // Passing nullptr reserves the storage without filling it. The whole chain is needed
            // because the mipmapped filter set below makes a cube with missing levels incomplete,
            // even though the specular passes stop before the smallest ones.
            for (int level = 0; level < levels; ++level)
                for (int face = 0; face < 6; ++face)
                    gl.texImage2D (GL_TEXTURE_CUBE_MAP_POSITIVE_X + (GLenum) face, level, GL_RGB16F, size >> level, size >> level, 0, GL_RGB, GL_FLOAT, nullptr);
            gl.texParameteri (GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            gl.texParameteri (GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
        gl.bindTexture (GL_TEXTURE_CUBE_MAP, 0);
        // Has no attachment yet; handFrame gives it the first one.
        gl.genFramebuffers (1, &frameBuffer);
        functions->invalidate();
        return true;
    }

    /** One face of one level of cube drawn by program. */
    void drawFace (GLuint program, GLuint cube, int face, int level)
    {
        // Expects handFrame to have bound the frame buffer and the quad and to have put program in
        // use, because uniforms and draw calls act on whatever is current.
        auto& gl = functions->gl;
        gl.framebufferTexture2D (GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + (GLenum) face, cube, level);
        // The viewport doesn't follow the attachment, so it is set for each level: level 2 of a
        // 128-pixel cube is drawn at 32 by 32.
        gl.viewport (0, 0, size >> level, size >> level);
        gl.uniformMatrix3fv (gl.getUniformLocation (program, "face"), 1, GL_FALSE, glm::value_ptr (faceMatrix (face)));
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
    }

    // One measured frame of the engine. compare also runs it once during set-up, before anything
    // is timed.
    void engineFrame()
    {
        // Another resolution and back: the maps are out of date, and the shader recomputes them.
        light->rasterizationResolution.setValue (exponent + 1);
        light->rasterizationResolution.setValue (exponent);
        (void) light->getLightShader();
        // Waits until the GL work is done, so that its cost counts towards this side and doesn't
        // run into the hand-written frame that may follow.
        gpu.context->finish();
        // Once false it stays false, so a single check after many frames shows whether any of them
        // left the maps out of date.
        recomputed = recomputed && ! light->areMapsOutOfDate();
    }

    // One measured frame of the hand-written side: six irradiance faces, then the specular levels
    // with six faces each, then the irradiance mipmaps. At exponent 7 the irradiance part alone
    // takes 6 * 128 * 128 texels with 252 * 63 samples each, about 1.56 billion.
    void handFrame()
    {
        auto& gl = functions->gl;
        // The frame buffer is complete before the pass clears it.
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, frameBuffer);
        gl.framebufferTexture2D (GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X, irradianceCube, 0);
        functions->invalidate();
        headlessGLBench::beginHandPass (*functions, frameBuffer, size, size);
        gl.bindVertexArray (vertexArray);
        // The program is chosen once for its six faces; drawFace changes just the target, the
        // viewport and the face matrix.
        gl.useProgram (irradianceProgram);
        for (int face = 0; face < 6; ++face)
            drawFace (irradianceProgram, irradianceCube, face, 0);
        gl.useProgram (specularProgram);
        // At exponent 7 the levels run from 0 to 4, with edges from 128 down to 8, and the
        // roughness takes the values 0, 0.25, 0.5, 0.75 and 1. The exponent must be greater than
        // 3, or the division has a zero divisor.
        for (int level = 0; level <= exponent - 3; ++level)
        {
            // Set while specularProgram is in use, and once per level, since the six faces of a
            // level share it.
            gl.uniform1f (gl.getUniformLocation (specularProgram, "roughness"), (float) level / (float) (exponent - 3));
            for (int face = 0; face < 6; ++face)
                drawFace (specularProgram, specularCube, face, level);
        }
        gl.bindVertexArray (0);
        // Takes the frame buffer out of use before the mipmaps are made from the face images it
        // was drawing to.
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, 0);
        gl.bindTexture (GL_TEXTURE_CUBE_MAP, irradianceCube);
        // Derives the smaller irradiance levels from level 0. The specular cube must not get this
        // call: it would overwrite the levels just drawn, which hold different roughnesses.
        gl.generateMipmap (GL_TEXTURE_CUBE_MAP);
        gl.bindTexture (GL_TEXTURE_CUBE_MAP, 0);
        gpu.context->finish();
        // This frame changed GL state directly in the context that the engine shares, and the next
        // engine frame may follow at once.
        functions->invalidate();
    }

    // Runs one frame of each side and reads the results back, so that the timings compare two
    // sides known to give the same texels.
    bool compare()
    {
        engineFrame();
        handFrame();
        if (! recomputed)
        {
            std::fprintf (stderr, "The engine did not recompute its maps\n");
            return false;
        }
        // Finds the GL texture behind a renderer's published map. A missing renderer and a buffer
        // of another kind both give 0, which is never a texture's name, so one test below covers
        // them.
        auto cubeOf = [&] (vimor::FrameBufferRenderer* renderer) -> GLuint {
            auto* buffer = renderer != nullptr ? dynamic_cast<GLPixelBuffer*> (renderer->getPublishedColorDirectionalMap().sampler.getPixelBuffer()) : nullptr;
            return buffer != nullptr ? buffer->getTextureId (*functions) : 0;
        };
        const GLuint engineIrradiance = cubeOf (light->getIrradianceRenderer()), engineSpecular = cubeOf (light->getSpecularRenderer());
        if (engineIrradiance == 0 || engineSpecular == 0)
        {
            std::fprintf (stderr, "The engine published no cube\n");
            return false;
        }
        // For a uniform colour the sum is pi * 0.5 times the mean of cos(theta) * sin(theta) over
        // the 63 steps from 0 to 1.55. That mean is about 0.31742, which gives 0.4986; the coarse
        // steps keep it just under 0.5. Changing the step or the sample counts changes this value.
        const double irradiance = 0.4986;
        bool agree = true;
        // Stops at the first face that differs, and allNear has then printed the texel.
        for (int face = 0; face < 6 && agree; ++face)
        {
            agree = allNear ("engine irradiance", readCubeFace (*functions, engineIrradiance, face, 0, size), irradiance) &&
                    allNear ("hand irradiance", readCubeFace (*functions, irradianceCube, face, 0, size), irradiance);
            // The first and the last drawn level, roughness 0 and 1; at exponent 7 these are
            // levels 0 and 4 with edges 128 and 8. The expected value is 0.5 at any roughness,
            // because the weighted sum is divided by the sum of its weights.
            for (int level : { 0, exponent - 3 })
                agree = agree && allNear ("engine specular", readCubeFace (*functions, engineSpecular, face, level, size >> level), 0.5) &&
                        allNear ("hand specular", readCubeFace (*functions, specularCube, face, level, size >> level), 0.5);
        }
        // Levels 0 to exponent - 3 make exponent - 2 of them, so 5 at exponent 7.
        std::fprintf (stderr, "Exponent %d: %d-pixel faces, %d specular levels; both sides' texels %s\n", exponent, size, exponent - 2, agree ? "agree" : "differ");
        return agree;
    }

    const int exponent, size;
    // Refers into the World, so a scene must be destroyed before it.
    headlessGLBench::HeadlessContext& gpu;
    GLFunctions* functions = nullptr;
    vimor::EnvironmentLight* light = nullptr;
    GLuint irradianceProgram = 0, specularProgram = 0, vertexArray = 0, quadBuffer = 0, frameBuffer = 0, irradianceCube = 0, specularCube = 0;
    // Starts true, so that engineFrame can only take it away.
    bool recomputed = true;
    bool ready = false;
};

// Keeps a scene for the rest of the run, so set-up and comparison happen once per exponent.
std::map<int, std::unique_ptr<Scene>> scenes;
// Gathers failures from scene and measure for the exit code. SkipWithError marks the benchmark,
// but doesn't change what main returns.
bool failed = false;

/** The scene at exponent, made on first use. */
Scene& scene (int exponent)
{
    // The first lookup inserts a null pointer, which the next lines fill. A scene whose set-up
    // failed stays in the map too, so it isn't tried again, and each request for it sets failed.
    auto& instance = scenes[exponent];
    if (instance == nullptr)
        instance = std::make_unique<Scene> (exponent);
    failed = failed || ! instance->ready;
    return *instance;
}

// Shared body of the two benchmarks. It measures a scene only if its set-up succeeded.
void measure (benchmark::State& state, int exponent, const char* name)
{
    auto& s = scene (exponent);
    if (! s.ready)
    {
        state.SkipWithError ("set-up failed");
        return;
    }
    pairedRatio::Result result;
    // The loop runs once, as registered below; the repetitions are the pairs inside
    // pairedRatio::measure.
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.engineFrame(); }, [&] { s.handFrame(); }, pairs, 1);
    // Checked before the result is reported: a frame that skipped the recomputation would make the
    // engine look faster than it is.
    if (! s.recomputed)
    {
        failed = true;
        state.SkipWithError ("the engine stopped recomputing its maps");
        return;
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print (name, result);
}

void BM_MapsAtExponent7 (benchmark::State& state)
{
    measure (state, 7, "Engine / raw GL, irradiance and pre-filtered cubes, 128-pixel faces (exponent 7)");
}

// Against exponent 7 the faces have four times the texels and there are 6 specular levels instead
// of 5, while the samples per texel stay the same.
void BM_MapsAtExponent8 (benchmark::State& state)
{
    measure (state, 8, "Engine / raw GL, irradiance and pre-filtered cubes, 256-pixel faces (exponent 8)");
}

BENCHMARK (BM_MapsAtExponent7)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MapsAtExponent8)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace imageBasedLightingBench

int main (int argc, char** argv)
{
    // Has to come before the library parses the arguments, or --pairs would be reported below as
    // unrecognised.
    pairedRatio::takePairsArgument (argc, argv, imageBasedLightingBench::pairs);
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    // Makes the smaller scene ahead of the run, so a broken set-up ends the program before any
    // benchmark starts. The scene for exponent 8 is made when its benchmark first asks for it.
    if (! imageBasedLightingBench::scene (7).ready)
    {
        // The scenes go before the World, because their destructors call GL through its context.
        imageBasedLightingBench::scenes.clear();
        imageBasedLightingBench::worldInstance.reset();
        return 1; // the reason is printed
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Read after the run, so it includes the exponent 8 set-up and any frame that did not
    // recompute.
    const bool failed = imageBasedLightingBench::failed;
    imageBasedLightingBench::scenes.clear();
    imageBasedLightingBench::worldInstance.reset();
    return failed ? 1 : 0;
}
