// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// One simulation step of 10^6 live particles (made by the engine in a first step) without fields, through the particle buffers' update
// pass (the identity vertex stage and the update shader with the dummy rule, the node turned and
// moved by its world matrix), against a hand-written transform-feedback pass: a pass-through
// vertex shader and a geometry shader doing the same work (to world space, ageing, the age
// threshold, the integration, back to local space) on the same 14-float records, on the headless
// EGL display. The two run interleaved after a common warm-up (PairedRatio.h): the median of the
// per-pair ratios of process CPU time, its quartiles and the load average are printed. The set-up
// fails the program (exit 1, the reason printed) on a GL error, when the two passes' records
// differ by more than 1e-4 or when the step moves nothing.
#include "../Support/PairedRatio.h"
#include "../Support/ParticleBenchSupport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace particleStepBench
{
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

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
uniform float deltaTime;
uniform float ageThreshold;

// Row vectors, as the engine's shader library writes them: the matrices are uploaded transposed.
vec3 point (mat4 m, vec3 p)
{
    vec4 q = vec4 (p, 1.0) * m;
    return q.xyz / q.w;
}

void main()
{
    vec3 p = point (worldMatrix, gl_in[0].gl_Position.xyz);
    vec3 v = (vec4 (vertexVelocity[0], 0.0) * worldMatrix).xyz;
    vec3 life = vertexLife[0];
    life.x += deltaTime;
    if (life.x / life.y >= ageThreshold)
        return;
    p += v * deltaTime;
    var_position = point (inverseWorldMatrix, p);
    var_velocity = (vec4 (v, 0.0) * inverseWorldMatrix).xyz;
    var_seed = vertexSeed[0];
    var_life = life;
    var_color = vertexColor[0];
    gl_Position = vec4 (var_position, 1.0);
    EmitVertex();
    EndPrimitive();
}
)";

/** The particles without fields or rules. */
struct Scene : particleBench::Scene
{
    Scene() : particleBench::Scene ({ .geometrySources = { handGeometryShader } }) { setUp(); }
};

std::unique_ptr<Scene> sceneInstance;

/** One engine step against the hand-written pass, interleaved. */
void BM_ParticleStepAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, "10^6 particles, one step through the particle buffers / hand-written transform-feedback pass");
}

BENCHMARK (BM_ParticleStepAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace particleStepBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, particleStepBench::pairs);
    return pairedRatio::runMain (argc, argv, particleStepBench::sceneInstance);
}
