// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// One simulation step of 10^6 live particles (made by the engine in a first step) under four
// fields in a row: gravity, friction, a vortex with its default fall-off and curl turbulence of the
// default Perlin noise, through the particle buffers' update pass (the identity vertex stage, the
// update shader with the dummy rule, the node turned and moved by its world matrix), against a
// hand-written transform-feedback pass: a pass-through vertex shader and a geometry shader doing the
// same per-particle work on the same 14-float records, on the headless EGL display. The two run
// interleaved after a common warm-up (PairedRatio.h): the median of the per-pair ratios of process
// CPU time, its quartiles and the load average are printed. The set-up fails the program (exit 1,
// the reason printed) on a GL error, when the two passes' records differ by more than 1e-4 or when
// the step moves nothing.
#include "../Support/GLBenchChecks.h"
#include "../Support/HandPerlinGlsl.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "../Support/PluginBenchSupport.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesGeometry.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/DummyParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/UpdateParticlesGeometryShader.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <memory>
#include <vector>

namespace particleFieldsBench
{
using namespace graphics;

constexpr int numParticles = 1000000;
constexpr int recordFloats = 14;
constexpr float stepDuration = 1.0f / 60.0f;
/** Measured pairs (--pairs=N to change). */
int pairs = 12;

const glm::mat4 world = glm::translate (glm::mat4 (1.0f), { 0.5f, -1.0f, 2.0f }) * glm::rotate (glm::mat4 (1.0f), 0.7f, glm::vec3 (0, 1, 0)) * glm::scale (glm::mat4 (1.0f), glm::vec3 (1.5f));

const char* const handVertexShader = R"(#version 330 core
in vec3 position;
in vec3 velocity;
in float seed;
in vec3 life;
in vec4 color;
out vec3 vertexVelocity;
out float vertexSeed;
out vec3 vertexLife;
out vec4 vertexColor;
void main()
{
    gl_Position = vec4 (position, 1.0);
    vertexVelocity = velocity;
    vertexSeed = seed;
    vertexLife = life;
    vertexColor = color;
}
)";

/** The geometry stage, its noise function appended. The fields' settings are the engine's defaults,
    written in as constants as the engine compiles its fixed values in. */
const char* const handGeometryShader = R"(#version 330 core
layout (points) in;
layout (points, max_vertices = 1) out;
in vec3 vertexVelocity[];
in float vertexSeed[];
in vec3 vertexLife[];
in vec4 vertexColor[];
out vec3 var_position;
out vec3 var_velocity;
out float var_seed;
out vec3 var_life;
out vec4 var_color;
uniform mat4 worldMatrix;
uniform mat4 inverseWorldMatrix;
uniform mat4 vortexPlacement;
uniform mat4 inverseVortexPlacement;
uniform float deltaTime;
uniform float ageThreshold;
uniform float transport;

const vec3 gravityForce = vec3 (0.0, -0.1, 0.0);
const float frictionCoefficient = 1.0;
const float vortexStrength = 1.0;
const float vortexAttraction = 0.0;
const float turbulenceForceStrength = 50.0;

float perlin4 (vec4 P);

// Row vectors, as the engine's shader library writes them: the matrices are uploaded transposed.
vec3 point (mat4 m, vec3 p)
{
    vec4 q = vec4 (p, 1.0) * m;
    return q.xyz / q.w;
}

vec3 direction (mat4 m, vec3 d)
{
    return (vec4 (d, 0.0) * m).xyz;
}

// The default processed noise: one octave of Perlin noise around the anchor (0.5, 0.5, 0.5).
vec3 noiseVector (vec3 p)
{
    vec3 q = p - vec3 (0.5);
    return vec3 (perlin4 (vec4 (q, transport + 1664.51)), perlin4 (vec4 (q, transport + 2.0 * 1664.51)), perlin4 (vec4 (q, transport + 3.0 * 1664.51)));
}

void main()
{
    vec3 p = point (worldMatrix, gl_in[0].gl_Position.xyz);
    vec3 v = direction (worldMatrix, vertexVelocity[0]);
    vec3 life = vertexLife[0];
    life.x += deltaTime;
    if (life.x / life.y >= ageThreshold)
        return;
    vec3 forces = gravityForce;
    v *= 1.0 / (1.0 + frictionCoefficient * deltaTime);

    vec3 q = point (inverseVortexPlacement, p);
    float r = length (q.xz);
    float attenuation = pow (clamp ((10.0 - r) / 10.0, 0.0, 1.0), 2.0);
    if (attenuation > 0.0 && r > 0.0)
    {
        vec3 w = vec3 (q.x, 0.0, q.z) / r;
        vec3 d = vortexStrength * vec3 (-w.z, 0.0, w.x) - vortexAttraction * w;
        forces += attenuation * vortexStrength * normalize (direction (vortexPlacement, d));
    }

    const float e = 1e-4;
    vec3 c = noiseVector (p);
    vec3 dx = (noiseVector (p + vec3 (e, 0.0, 0.0)) - c) / e;
    vec3 dy = (noiseVector (p + vec3 (0.0, e, 0.0)) - c) / e;
    vec3 dz = (noiseVector (p + vec3 (0.0, 0.0, e)) - c) / e;
    vec3 curl = vec3 (dz.y - dy.z, dx.z - dz.x, dy.x - dx.y) / 1000.0;
    forces += turbulenceForceStrength * curl * deltaTime * 150.0;

    p += v * deltaTime;
    v += forces * deltaTime;
    var_position = point (inverseWorldMatrix, p);
    var_velocity = direction (inverseWorldMatrix, v);
    var_seed = vertexSeed[0];
    var_life = life;
    var_color = vertexColor[0];
    gl_Position = vec4 (var_position, 1.0);
    EmitVertex();
    EndPrimitive();
}
)";

/** The particles' vertex stage, when no component registered it. */
class StageLibrary : public qel::Library
{
public:
    StageLibrary() { qel::declareClass<vimor::ParticlesIdentityVertexShader> (*this, "ParticlesIdentityVertexShader", "VertexShader"); }
    juce::String getName() const override { return "ParticleStages"; }
};

struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        benchSupport::add3dLayersPlugins (top);
        // The points component registers the particles' vertex stage; here when it has not.
        if (qel::findClassByName ("ParticlesIdentityVertexShader") == nullptr)
            top.addChildLibrary (new StageLibrary());
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    ~Scene()
    {
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            GLuint buffers[] = { handVertices, handCapture };
            gl.deleteBuffers (2, buffers);
            headlessGLBench::releaseHandObjects (*functions, handProgram, handVertexArray, 0, handFrameBuffer, handTexture);
            functions->invalidate();
            for (auto* particles : buffers_)
                if (particles != nullptr)
                    particles->releaseGpuResources (*gpu.context);
        }
        target.reset();
        if (shader != nullptr)
        {
            shader->rules.set ({}, false);
            shader->fields.set ({}, false);
            shader->positions.set (nullptr, false);
            shader->directions.set (nullptr, false);
        }
        for (qel::Object* object : std::initializer_list<qel::Object*> { buffers_[0], buffers_[1], shader, rule, positions, directions })
            if (object != nullptr)
                object->releaseReference();
        for (auto* field : fields)
            if (field != nullptr)
                field->releaseReference();
    }

    template <class T>
    T* make (const char* name)
    {
        auto* object = qel::dynamicCast<T> (qel::findClassByName (name)->createObject (nullptr));
        if (object != nullptr)
            object->addReference();
        else
            std::fprintf (stderr, "%s cannot be made\n", name);
        return object;
    }

    /** The engine's buffers and update shader; the first buffer gets the initial particles. */
    bool makeEngineSide()
    {
        buffers_[0] = make<vimor::ParticlesGeometry> ("ParticlesGeometry");
        buffers_[1] = make<vimor::ParticlesGeometry> ("ParticlesGeometry");
        shader = make<vimor::UpdateParticlesGeometryShader> ("UpdateParticlesGeometryShader");
        rule = make<vimor::DummyParticleRule> ("DummyParticleRule");
        positions = make<vimor::PositionSampler> ("PointPositionSampler");
        directions = make<qel::Object> ("RandomDirectionSampler");
        if (buffers_[0] == nullptr || buffers_[1] == nullptr || shader == nullptr || rule == nullptr || positions == nullptr || directions == nullptr)
            return false;
        shader->positions.set (positions, true);
        shader->directions.set (directions, true);
        shader->rules.set ({ rule }, true);
        // The fields in the order of the hand-written pass, each with its defaults.
        const char* fieldClasses[] = { "GravityField", "FrictionField", "VortexField", "TurbulenceField" };
        for (int i = 0; i < 4; ++i)
            if ((fields[i] = make<vimor::Field> (fieldClasses[i])) == nullptr)
                return false;
        shader->fields.set ({ fields[0], fields[1], fields[2], fields[3] }, true);
        shader->worldMatrix.setMatrix (world);
        shader->inverseWorldMatrix.setMatrix (glm::inverse (world));
        shader->lifeTime.setValue (10.0, true);

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (1, 1);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Particles", false);
        return fillEngineBuffer();
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        handProgram = makeProgram();
        if (handProgram == 0)
            return false;
        std::vector<float> records;
        for (const auto& particle : initial)
            records.insert (records.end(), particle.begin(), particle.end());
        if (! headlessGLBench::makeColorTarget (*functions, 1, 1, handTexture, handFrameBuffer))
        {
            std::fprintf (stderr, "The hand side's frame buffer is not complete\n");
            return false;
        }
        gl.genVertexArrays (1, &handVertexArray);
        gl.bindVertexArray (handVertexArray);
        gl.genBuffers (1, &handVertices);
        gl.bindBuffer (GL_ARRAY_BUFFER, handVertices);
        gl.bufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (records.size() * sizeof (float)), records.data(), GL_STATIC_DRAW);
        const std::pair<const char*, int> attributes[] = { { "position", 3 }, { "velocity", 3 }, { "seed", 1 }, { "life", 3 }, { "color", 4 } };
        int offset = 0;
        for (const auto& [name, components] : attributes)
        {
            if (const GLint location = gl.getAttribLocation (handProgram, name); location >= 0)
            {
                gl.enableVertexAttribArray ((GLuint) location);
                gl.vertexAttribPointer ((GLuint) location, components, GL_FLOAT, GL_FALSE, recordFloats * sizeof (float), (const void*) (offset * sizeof (float)));
            }
            offset += components;
        }
        gl.genBuffers (1, &handCapture);
        gl.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, handCapture);
        gl.bufferData (GL_TRANSFORM_FEEDBACK_BUFFER, (GLsizeiptr) records.size() * (GLsizeiptr) sizeof (float), nullptr, GL_DYNAMIC_COPY);
        gl.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, 0);
        gl.bindVertexArray (0);
        functions->invalidate();
        return true;
    }

    /** The initial particles: 10^6 created by the engine in one step, from the origin in
        random directions, of every age the step spreads them over. */
    bool fillEngineBuffer()
    {
        if (! target->prepareFrameBuffer())
            return false;
        shader->numParticlesToEmit.setValue (numParticles, true);
        shader->deltaTime.setValue (1.0, true);
        shader->speed.setValue (1.0, true);
        const bool filled = buffers_[0]->updateParticles (*target->getRenderer(), *shader, nullptr, (std::uint64_t) numParticles, (std::uint64_t) numParticles, 0, 1.0);
        target->finishRender (-1);
        shader->numParticlesToEmit.setValue (0, true);
        shader->deltaTime.setValue (stepDuration, true);
        juce::String error;
        if (! filled || ! buffers_[0]->downloadParticles (*gpu.context, initial, error) || initial.size() != (size_t) numParticles)
        {
            std::fprintf (stderr, "The engine created %d of %d particles: %s %s\n", (int) initial.size(), numParticles, buffers_[0]->getLastError().toRawUTF8(),
                          error.toRawUTF8());
            return false;
        }
        current = 0;
        return true;
    }

    GLuint makeProgram()
    {
        auto& gl = functions->gl;
        const auto program = gl.createProgram();
        const char* vertexSources[] = { handVertexShader };
        const char* geometrySources[] = { handGeometryShader, handPerlin4Glsl };
        for (const auto& [type, sources, count] : { std::tuple { (GLenum) GL_VERTEX_SHADER, vertexSources, 1 }, std::tuple { (GLenum) GL_GEOMETRY_SHADER, geometrySources, 2 } })
        {
            const auto shader = gl.createShader (type);
            gl.shaderSource (shader, count, sources, nullptr);
            gl.compileShader (shader);
            gl.attachShader (program, shader);
            gl.deleteShader (shader);
        }
        const char* varyings[] = { "var_position", "var_velocity", "var_seed", "var_life", "var_color" };
        gl.transformFeedbackVaryings (program, 5, varyings, GL_INTERLEAVED_ATTRIBS);
        gl.linkProgram (program);
        GLint linked = 0;
        gl.getProgramiv (program, GL_LINK_STATUS, &linked);
        if (linked == 0)
        {
            char log[4096] = {};
            gl.getProgramInfoLog (program, sizeof (log), nullptr, log);
            std::fprintf (stderr, "The hand-written program does not link: %s\n", log);
            gl.deleteProgram (program);
            return 0;
        }
        return program;
    }

    void setHandUniforms (float deltaTime)
    {
        auto& gl = functions->gl;
        // Transposed: the shader multiplies row vectors.
        gl.uniformMatrix4fv (gl.getUniformLocation (handProgram, "worldMatrix"), 1, GL_TRUE, glm::value_ptr (world));
        const glm::mat4 inverse = glm::inverse (world);
        gl.uniformMatrix4fv (gl.getUniformLocation (handProgram, "inverseWorldMatrix"), 1, GL_TRUE, glm::value_ptr (inverse));
        gl.uniform1f (gl.getUniformLocation (handProgram, "deltaTime"), deltaTime);
        gl.uniform1f (gl.getUniformLocation (handProgram, "ageThreshold"), 1.0f);
        // The vortex's default placement: the world's origin, its axis along Y.
        const glm::mat4 placement (1.0f), inversePlacement = glm::inverse (placement);
        gl.uniformMatrix4fv (gl.getUniformLocation (handProgram, "vortexPlacement"), 1, GL_TRUE, glm::value_ptr (placement));
        gl.uniformMatrix4fv (gl.getUniformLocation (handProgram, "inverseVortexPlacement"), 1, GL_TRUE, glm::value_ptr (inversePlacement));
        gl.uniform1f (gl.getUniformLocation (handProgram, "transport"), 0.0f);
    }

    /** One step of the engine: the other buffer written from the current one. */
    void engineFrame()
    {
        auto& gl = functions->gl;
        if (! target->prepareFrameBuffer())
            return;
        auto& renderer = *target->getRenderer();
        const int next = 1 - current;
        stepped = buffers_[next]->updateParticles (renderer, *shader, buffers_[current], 0, (std::uint64_t) numParticles, 0, stepDuration);
        current = next;
        target->finishRender (-1);
        gl.finish();
    }

    /** The same step through the hand-written pass, from the initial records. */
    void handFrame()
    {
        auto& gl = functions->gl;
        gl.bindFramebuffer (GL_FRAMEBUFFER, handFrameBuffer);
        gl.useProgram (handProgram);
        setHandUniforms (stepDuration);
        gl.bindVertexArray (handVertexArray);
        gl.bindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, 0, handCapture);
        gl.enable (GL_RASTERIZER_DISCARD);
        gl.beginTransformFeedback (GL_POINTS);
        gl.drawArrays (GL_POINTS, 0, numParticles);
        gl.endTransformFeedback();
        gl.disable (GL_RASTERIZER_DISCARD);
        gl.bindVertexArray (0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    std::vector<float> readHand()
    {
        return headlessGLBench::readCapturedFloats (*functions, handCapture, (size_t) numParticles * recordFloats);
    }

    /** One engine step and one hand step from the same records wrote the same particles, moved. */
    bool compare()
    {
        engineFrame();
        std::vector<vimor::ParticlesGeometry::Particle> engine;
        juce::String error;
        if (! stepped || ! buffers_[current]->downloadParticles (*gpu.context, engine, error) || engine.size() != (size_t) numParticles)
        {
            std::fprintf (stderr, "The engine stepped %d of %d particles: %s %s\n", (int) engine.size(), numParticles, buffers_[current]->getLastError().toRawUTF8(),
                          error.toRawUTF8());
            return false;
        }
        functions->invalidate();
        handFrame();
        const auto hand = readHand();
        float worst = 0.0f, moved = 0.0f;
        for (size_t i = 0; i < (size_t) numParticles; ++i)
        {
            const float* h = &hand[i * recordFloats];
            for (size_t k = 0; k < (size_t) recordFloats; ++k)
                worst = std::max (worst, std::abs (engine[i][k] - h[k]) / std::max (1.0f, std::abs (h[k])));
            moved = std::max (moved, glm::distance (glm::vec3 (initial[i][0], initial[i][1], initial[i][2]), glm::vec3 (engine[i][0], engine[i][1], engine[i][2])));
        }
        std::printf ("%d particles; largest relative difference %g; largest move %g\n", numParticles, worst, moved);
        std::fflush (stdout);
        if (worst > 1e-4f || moved < 0.01f)
        {
            std::fprintf (stderr, "The engine's and the hand pass's particles differ, or nothing moved\n");
            return false;
        }
        return true;
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::ParticlesGeometry* buffers_[2] = {};
    vimor::PositionSampler* positions = nullptr;
    qel::Object* directions = nullptr;
    std::vector<vimor::ParticlesGeometry::Particle> initial;
    vimor::UpdateParticlesGeometryShader* shader = nullptr;
    vimor::DummyParticleRule* rule = nullptr;
    vimor::Field* fields[4] = {};
    int current = 0;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    bool stepped = false;
    GLuint handProgram = 0, handVertexArray = 0, handVertices = 0, handCapture = 0, handFrameBuffer = 0, handTexture = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

/** One engine step against the hand-written pass, interleaved. */
void BM_ParticleFieldsAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, "10^6 particles under gravity, friction, a vortex and curl turbulence, one step / hand-written transform-feedback pass");
}

BENCHMARK (BM_ParticleFieldsAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace particleFieldsBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, particleFieldsBench::pairs);
    return pairedRatio::runMain (argc, argv, particleFieldsBench::sceneInstance);
}
