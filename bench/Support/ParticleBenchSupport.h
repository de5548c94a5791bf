// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the particle-step benchmarks share: 10^6 live particles made by the engine in a first step
// (from the origin in random directions, of every age the step spreads them over), one simulation
// step of them through the particle buffers' update pass (the identity vertex stage and the update
// shader, the node turned and moved by its world matrix), and a hand-written transform-feedback
// pass over the same 14-float records: a pass-through vertex shader and the benchmark's geometry
// shader. A benchmark derives from Scene, sets up its fields or rules and hand uniforms in the
// hooks, then calls setUp:
//
//     struct Fields : particleBench::Scene
//     {
//         Fields() : Scene ({ .geometrySources = { handGeometryShader } }) { setUp(); }
//         bool configureEngine() override { ... shader->fields.set (...); return true; }
//     };
#pragma once

#include "GLBenchChecks.h"
#include "HeadlessGLBenchSupport.h"
#include "PluginBenchSupport.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesGeometry.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/DummyParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/UpdateParticlesGeometryShader.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace particleBench
{
using namespace graphics;

constexpr int recordFloats = 14;

/** The node's placement: moved, turned and scaled. */
inline const glm::mat4 world = glm::translate (glm::mat4 (1.0f), { 0.5f, -1.0f, 2.0f }) * glm::rotate (glm::mat4 (1.0f), 0.7f, glm::vec3 (0, 1, 0)) * glm::scale (glm::mat4 (1.0f), glm::vec3 (1.5f));

/** The hand side's vertex stage: the record passed on, the position as gl_Position. */
inline const char* const handVertexShader = R"(#version 330 core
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

/** The particles' vertex stage, when no component registered it. */
class StageLibrary : public qel::Library
{
public:
    StageLibrary() { qel::declareClass<vimor::ParticlesIdentityVertexShader> (*this, "ParticlesIdentityVertexShader", "VertexShader"); }
    juce::String getName() const override { return "ParticleStages"; }
};

/** The paired scene of a particle-step benchmark (see the top of this file). */
struct Scene
{
    struct Options
    {
        /** The hand geometry stage's source strings, in order. */
        std::vector<const char*> geometrySources;
        int numParticles = 1000000;
        float stepDuration = 1.0f / 60.0f;
        /** The lifetime of the initial particles, in seconds (their ages are spread over 1 s). */
        double lifeTime = 10.0;
        /** Records the hand pass may write per input particle (its max_vertices). */
        int recordsPerParticle = 1;
    };

    explicit Scene (Options o) : options (std::move (o))
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        benchSupport::add3dLayersPlugins (top);
        // The points component registers the particles' vertex stage; here when it has not.
        if (qel::findClassByName ("ParticlesIdentityVertexShader") == nullptr)
            top.addChildLibrary (new StageLibrary());
    }

    virtual ~Scene()
    {
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            GLuint buffers[] = { handVertices, handCapture };
            gl.deleteBuffers (2, buffers);
            gl.deleteQueries (1, &handQuery);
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
        for (auto* object : held)
            object->releaseReference();
    }

    Scene (const Scene&) = delete;
    Scene& operator= (const Scene&) = delete;

    /** Makes the context, both sides and their comparison; ready tells whether all went well. */
    void setUp() { ready = headlessGLBench::setUpPairedScene (*this); }

    //==============================================================================
    /** Binds the benchmark's fields and rules to shader (the dummy rule is bound before). */
    virtual bool configureEngine() { return true; }
    /** Sets the hand program's uniforms of the benchmark beyond the matrices, deltaTime and ageThreshold. */
    virtual void setExtraHandUniforms() {}
    /** Room the engine's pass keeps for particles the rules create. */
    virtual std::uint64_t getExtraRoom() const { return 0; }
    /** Whether the engine's step did the benchmark's work (records in writing order); printed when not. */
    virtual bool checkWork (const std::vector<vimor::ParticlesGeometry::Particle>&) { return true; }

    //==============================================================================
    /** A new object of the class name, released with the scene; null (printed) when it cannot be made. */
    template <class T>
    T* make (const char* name)
    {
        auto* cls = qel::findClassByName (name);
        auto* object = cls != nullptr ? qel::dynamicCast<T> (cls->createObject (nullptr)) : nullptr;
        if (object != nullptr)
        {
            object->addReference();
            held.push_back (object);
        }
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
        shader->worldMatrix.setMatrix (world);
        shader->inverseWorldMatrix.setMatrix (glm::inverse (world));
        shader->lifeTime.setValue (options.lifeTime, true);

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (1, 1);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Particles", false);
        // The initial particles are made with the dummy rule: the benchmark's work starts after.
        return fillEngineBuffer() && configureEngine();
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
        gl.bufferData (GL_TRANSFORM_FEEDBACK_BUFFER, (GLsizeiptr) records.size() * (GLsizeiptr) sizeof (float) * options.recordsPerParticle, nullptr, GL_DYNAMIC_COPY);
        gl.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, 0);
        gl.bindVertexArray (0);
        gl.genQueries (1, &handQuery);
        functions->invalidate();
        return true;
    }

    /** The initial particles: numParticles created by the engine in one step of 1 s at speed 1. */
    bool fillEngineBuffer()
    {
        if (! target->prepareFrameBuffer())
            return false;
        const auto n = (std::uint64_t) options.numParticles;
        shader->numParticlesToEmit.setValue (options.numParticles, true);
        shader->deltaTime.setValue (1.0, true);
        shader->speed.setValue (1.0, true);
        const bool filled = buffers_[0]->updateParticles (*target->getRenderer(), *shader, nullptr, n, n, 0, 1.0);
        target->finishRender (-1);
        shader->numParticlesToEmit.setValue (0, true);
        shader->deltaTime.setValue (options.stepDuration, true);
        juce::String error;
        if (! filled || ! buffers_[0]->downloadParticles (*gpu.context, initial, error) || initial.size() != (size_t) n)
        {
            std::fprintf (stderr, "The engine created %d of %d particles: %s %s\n", (int) initial.size(), options.numParticles, buffers_[0]->getLastError().toRawUTF8(),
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
        const std::pair<GLenum, std::vector<const char*>> stages[] = { { (GLenum) GL_VERTEX_SHADER, { std::begin (vertexSources), std::end (vertexSources) } },
                                                                       { (GLenum) GL_GEOMETRY_SHADER, options.geometrySources } };
        for (const auto& [type, sources] : stages)
        {
            const auto stage = gl.createShader (type);
            gl.shaderSource (stage, (GLsizei) sources.size(), sources.data(), nullptr);
            gl.compileShader (stage);
            gl.attachShader (program, stage);
            gl.deleteShader (stage);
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
        setExtraHandUniforms();
    }

    /** One step of the engine: the other buffer written from the current one. */
    void engineFrame()
    {
        auto& gl = functions->gl;
        if (! target->prepareFrameBuffer())
            return;
        auto& renderer = *target->getRenderer();
        const int next = 1 - current;
        stepped = buffers_[next]->updateParticles (renderer, *shader, buffers_[current], 0, (std::uint64_t) options.numParticles, getExtraRoom(),
                                                   options.stepDuration);
        current = next;
        target->finishRender (-1);
        gl.finish();
    }

    /** The same step through the hand-written pass, from the initial records; with count, the
        records it wrote are counted into handWritten. */
    void handFrame (bool count)
    {
        auto& gl = functions->gl;
        gl.bindFramebuffer (GL_FRAMEBUFFER, handFrameBuffer);
        gl.useProgram (handProgram);
        setHandUniforms (options.stepDuration);
        gl.bindVertexArray (handVertexArray);
        gl.bindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, 0, handCapture);
        gl.enable (GL_RASTERIZER_DISCARD);
        if (count)
            gl.beginQuery (GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, handQuery);
        gl.beginTransformFeedback (GL_POINTS);
        gl.drawArrays (GL_POINTS, 0, options.numParticles);
        gl.endTransformFeedback();
        if (count)
        {
            gl.endQuery (GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
            GLuint written = 0;
            gl.getQueryObjectuiv (handQuery, GL_QUERY_RESULT, &written);
            handWritten = written;
        }
        gl.disable (GL_RASTERIZER_DISCARD);
        gl.bindVertexArray (0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    /** The measured hand step. */
    void handFrame() { handFrame (false); }

    /** One engine step and one hand step from the same records wrote the same records, moved. */
    bool compare()
    {
        engineFrame();
        std::vector<vimor::ParticlesGeometry::Particle> engine;
        juce::String error;
        if (! stepped || ! buffers_[current]->downloadParticles (*gpu.context, engine, error) || engine.size() < (size_t) options.numParticles)
        {
            std::fprintf (stderr, "The engine stepped %d of %d particles: %s %s\n", (int) engine.size(), options.numParticles,
                          buffers_[current]->getLastError().toRawUTF8(), error.toRawUTF8());
            return false;
        }
        functions->invalidate();
        handFrame (true);
        if (handWritten != engine.size())
        {
            std::fprintf (stderr, "The engine wrote %d records, the hand pass %d\n", (int) engine.size(), (int) handWritten);
            return false;
        }
        const auto hand = headlessGLBench::readCapturedFloats (*functions, handCapture, engine.size() * recordFloats);
        float worst = 0.0f, moved = 0.0f;
        for (size_t i = 0; i < engine.size(); ++i)
        {
            const float* h = &hand[i * recordFloats];
            for (size_t k = 0; k < (size_t) recordFloats; ++k)
                worst = std::max (worst, std::abs (engine[i][k] - h[k]) / std::max (1.0f, std::abs (h[k])));
        }
        // Without children the records stay in input order: each moved from where it was.
        if (engine.size() == initial.size())
            for (size_t i = 0; i < initial.size(); ++i)
                moved = std::max (moved, glm::distance (glm::vec3 (initial[i][0], initial[i][1], initial[i][2]), glm::vec3 (engine[i][0], engine[i][1], engine[i][2])));
        else
            moved = 1.0f;
        std::printf ("%d particles, %d records written; largest relative difference %g; largest move %g\n", options.numParticles, (int) engine.size(), worst, moved);
        std::fflush (stdout);
        if (worst > 1e-4f || moved < 0.01f)
        {
            std::fprintf (stderr, "The engine's and the hand pass's particles differ, or nothing moved\n");
            return false;
        }
        return checkWork (engine);
    }

    Options options;
    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::ParticlesGeometry* buffers_[2] = {};
    vimor::PositionSampler* positions = nullptr;
    qel::Object* directions = nullptr;
    std::vector<vimor::ParticlesGeometry::Particle> initial;
    vimor::UpdateParticlesGeometryShader* shader = nullptr;
    vimor::DummyParticleRule* rule = nullptr;
    int current = 0;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    bool stepped = false;
    GLuint handProgram = 0, handVertexArray = 0, handVertices = 0, handCapture = 0, handFrameBuffer = 0, handTexture = 0, handQuery = 0;
    std::size_t handWritten = 0;
    bool ready = false;

private:
    std::vector<qel::Object*> held;
};

} // namespace particleBench
