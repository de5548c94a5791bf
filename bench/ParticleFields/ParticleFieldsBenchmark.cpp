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
#include "../Support/HandPerlinGlsl.h"
#include "../Support/PairedRatio.h"
#include "../Support/ParticleBenchSupport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace particleFieldsBench
{
using namespace graphics;

/** Measured pairs (--pairs=N to change). */
int pairs = 12;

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

/** The particles under the four fields. */
struct Scene : particleBench::Scene
{
    Scene() : particleBench::Scene ({ .geometrySources = { handGeometryShader, handPerlin4Glsl } }) { setUp(); }

    bool configureEngine() override
    {
        // The fields in the order of the hand-written pass, each with its defaults.
        const char* fieldClasses[] = { "GravityField", "FrictionField", "VortexField", "TurbulenceField" };
        vimor::Field* fields[4] = {};
        for (int i = 0; i < 4; ++i)
            if ((fields[i] = make<vimor::Field> (fieldClasses[i])) == nullptr)
                return false;
        shader->fields.set ({ fields[0], fields[1], fields[2], fields[3] }, true);
        return true;
    }

    void setExtraHandUniforms() override
    {
        auto& gl = functions->gl;
        // The vortex's default placement: the world's origin, its axis along Y.
        const glm::mat4 placement (1.0f), inversePlacement = glm::inverse (placement);
        gl.uniformMatrix4fv (gl.getUniformLocation (handProgram, "vortexPlacement"), 1, GL_TRUE, glm::value_ptr (placement));
        gl.uniformMatrix4fv (gl.getUniformLocation (handProgram, "inverseVortexPlacement"), 1, GL_TRUE, glm::value_ptr (inversePlacement));
        gl.uniform1f (gl.getUniformLocation (handProgram, "transport"), 0.0f);
    }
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
