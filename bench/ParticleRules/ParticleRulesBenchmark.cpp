// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// One simulation step of 10^6 live particles (made by the engine in a first step, lifetime 0.02 s,
// so that every particle passes half its life in the step and emits)
// under two rules of group 1: an age rule (threshold 0.5) emitting one child with the emit
// action's defaults, and a collision rule bouncing off one plane node with the bounce action's
// defaults; through the particle buffers' update pass (the node turned and moved by its world
// matrix), against a hand-written transform-feedback pass: a pass-through vertex shader and a
// geometry shader doing the same per-particle work (the age crossing, the child's draws and
// direction, the contact and the crossing of the plane, the bounce, the integration) on the same
// 14-float records, on the headless EGL display. The two run interleaved after a common warm-up
// (PairedRatio.h): the median of the per-pair ratios of process CPU time, its quartiles and the
// load average are printed. The set-up fails the program (exit 1, the reason printed) on a GL
// error, when the two passes wrote different numbers of records or records differing by more
// than 1e-4, or when no child was emitted or no particle bounced.
#include "../Support/PairedRatio.h"
#include "../Support/ParticleBenchSupport.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/AgeParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/BounceParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/CollisionParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EmitParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EventParticleRule.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace particleRulesBench
{
using namespace graphics;

/** Measured pairs (--pairs=N to change). */
int pairs = 12;

/** The plane the particles bounce off: the unit square scaled by 4, across the cloud. */
const glm::mat4 planeWorld = glm::translate (glm::mat4 (1.0f), { 0.5f, -1.0f, 2.0f }) * glm::scale (glm::mat4 (1.0f), glm::vec3 (4.0f));

/** The geometry stage. The rules' settings are the elements' defaults, written in as constants
    as the engine compiles its fixed values in. */
const char* const handGeometryShader = R"(#version 330 core
layout (points) in;
layout (points, max_vertices = 2) out;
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
uniform mat4 planeMatrix;
uniform mat4 inversePlaneMatrix;
uniform float deltaTime;
uniform float ageThreshold;

const float ageFraction = 0.5;
const float childSpeed = 0.1;
const float childLifetime = 1.0;
const float restitution = 0.7;
const float EPSILON = 0.001;

uint hash (uint x)
{
    x += (x << 10u);
    x ^= (x >> 6u);
    x += (x << 3u);
    x ^= (x >> 11u);
    x += (x << 15u);
    return x;
}

float unitFloat (uint m)
{
    return uintBitsToFloat ((m & 0x007FFFFFu) | 0x3F800000u) - 1.0;
}

float random (float x)
{
    return unitFloat (hash (floatBitsToUint (x)));
}

vec3 randomDirection (float seed)
{
    for (int i = 0; i < 100; ++i)
    {
        vec3 v = 2.0 * vec3 (random (seed), random (seed + 1.0), random (seed + 2.0)) - 1.0;
        float l = length (v);
        if (l < 1.0 && l > 0.0)
            return v / l;
        seed += 3.0;
    }
    return vec3 (0.0);
}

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

void write (vec3 p, vec3 v, float seed, vec3 life, vec4 color)
{
    var_position = p;
    var_velocity = v;
    var_seed = seed;
    var_life = life;
    var_color = color;
    gl_Position = vec4 (p, 1.0);
    EmitVertex();
    EndPrimitive();
}

void main()
{
    vec3 p = point (worldMatrix, gl_in[0].gl_Position.xyz);
    vec3 v = direction (worldMatrix, vertexVelocity[0]);
    float seed = vertexSeed[0];
    vec3 life = vertexLife[0];
    life.x += deltaTime;
    if (life.x / life.y >= ageThreshold)
        return;

    // Both rules look at the particle before either acts.
    bool ours = life.z == 1.0;
    float t = life.y * ageFraction;
    bool aged = ours && life.x > t && life.x - deltaTime <= t;
    int hit = 0;
    vec3 hitPosition = vec3 (0.0), hitNormal = vec3 (0.0);
    if (ours)
    {
        vec3 move = v * deltaTime;
        vec3 q = point (inversePlaneMatrix, p);
        vec3 n = normalize (direction (transpose (inversePlaneMatrix), vec3 (0.0, 1.0, 0.0)));
        if (abs (q.y) <= EPSILON && abs (q.x) <= 0.5 && abs (q.z) <= 0.5 && abs (dot (n, move)) < 0.001)
        {
            hit = 1;
            hitNormal = n;
        }
        else
        {
            vec3 e = point (inversePlaneMatrix, p + move);
            if ((q.y > 0.0 && e.y < 0.0) || (q.y < 0.0 && e.y > 0.0))
            {
                vec3 local = mix (q, e, clamp (-q.y / (e.y - q.y), 0.0, 1.0));
                if (abs (local.x) <= 0.5 && abs (local.z) <= 0.5)
                {
                    hit = 2;
                    hitPosition = point (planeMatrix, local);
                    hitNormal = n;
                }
            }
        }
    }

    if (aged)
    {
        float childSeed = seed + 1.0;
        vec3 childVelocity = direction (inverseWorldMatrix, randomDirection (childSeed) * childSpeed);
        write (point (inverseWorldMatrix, p), childVelocity, childSeed, vec3 (0.0, childLifetime, life.z + 1.0), vec4 (1.0));
    }
    if (hit == 1)
        v -= hitNormal * dot (v, hitNormal);
    else if (hit == 2)
    {
        float k = dot (v, hitNormal);
        v = -restitution * k * hitNormal + (v - k * hitNormal);
        p += 0.999 * (hitPosition - p);
    }

    p += v * deltaTime;
    write (point (inverseWorldMatrix, p), direction (inverseWorldMatrix, v), seed, life, vertexColor[0]);
}
)";

/** The particles under the two rules. */
struct Scene : particleBench::Scene
{
    Scene() : particleBench::Scene ({ .geometrySources = { handGeometryShader }, .lifeTime = 0.02, .recordsPerParticle = 2 }) { setUp(); }

    ~Scene() override
    {
        if (shader != nullptr)
            shader->rules.set ({}, false);
        if (plane != nullptr)
            plane->releaseReference();
    }

    bool configureEngine() override
    {
        // The plane node, then the two rules in the order of the hand-written pass.
        auto* planeClass = qel::findClassByName ("PlaneNodeGenerator");
        auto* generator = planeClass != nullptr ? qel::dynamicCast<vimor::NodeGenerator> (planeClass->createObject (nullptr)) : nullptr;
        plane = generator != nullptr ? vimor::createNode (generator, nullptr) : nullptr;
        if (plane == nullptr)
            return false;
        plane->addReference();
        plane->worldMatrix.setMatrix (planeWorld);

        ageRule = make<vimor::EventParticleRule> ("EventParticleRule");
        collisionRule = make<vimor::EventParticleRule> ("EventParticleRule");
        auto* age = qel::dynamicCast<vimor::ParticleCondition> (qel::findClassByName ("AgeParticleCondition")->createObject (nullptr));
        auto* emit = qel::dynamicCast<vimor::EmitParticleAction> (qel::findClassByName ("EmitParticleAction")->createObject (nullptr));
        auto* collision = qel::dynamicCast<vimor::CollisionParticleCondition> (qel::findClassByName ("CollisionParticleCondition")->createObject (nullptr));
        auto* bounce = qel::dynamicCast<vimor::ParticleAction> (qel::findClassByName ("BounceParticleAction")->createObject (nullptr));
        if (ageRule == nullptr || collisionRule == nullptr || age == nullptr || emit == nullptr || collision == nullptr || bounce == nullptr)
            return false;
        ageRule->condition.set (age, true);
        ageRule->actions.append (emit, true);
        // The children go back into the node's space: the rule is not held by the node here.
        emit->inverseWorldMatrix.setMatrix (glm::inverse (particleBench::world));
        collisionRule->condition.set (collision, true);
        collisionRule->actions.append (bounce, true);
        collision->collidables.set (std::vector<qel::Object*> { plane }, true);
        vimor::FrameInformation frame;
        collision->postUpdate (frame);
        shader->rules.set ({ ageRule, collisionRule }, true);
        return true;
    }

    void setExtraHandUniforms() override
    {
        auto& gl = functions->gl;
        const glm::mat4 inversePlane = glm::inverse (planeWorld);
        gl.uniformMatrix4fv (gl.getUniformLocation (handProgram, "planeMatrix"), 1, GL_TRUE, glm::value_ptr (planeWorld));
        gl.uniformMatrix4fv (gl.getUniformLocation (handProgram, "inversePlaneMatrix"), 1, GL_TRUE, glm::value_ptr (inversePlane));
    }

    /** Room for one child per particle, as the particle system keeps from the rules' emission. */
    std::uint64_t getExtraRoom() const override { return (std::uint64_t) options.numParticles; }

    /** The step emitted children and bounced particles: a parent's velocity changes only by a
        bounce, there being no force. */
    bool checkWork (const std::vector<vimor::ParticlesGeometry::Particle>& records) override
    {
        std::size_t children = 0, bounced = 0, parent = 0;
        for (const auto& r : records)
        {
            if (r[9] != 1.0f)
            {
                ++children;
                continue;
            }
            const auto& before = initial[parent++];
            bounced += std::abs (r[3] - before[3]) + std::abs (r[4] - before[4]) + std::abs (r[5] - before[5]) > 1e-5f ? 1 : 0;
        }
        std::printf ("%d children emitted, %d particles bounced\n", (int) children, (int) bounced);
        if (children == 0 || bounced == 0)
        {
            std::fprintf (stderr, "The step emitted no child or bounced no particle\n");
            return false;
        }
        return true;
    }

    vimor::Node* plane = nullptr;
    vimor::EventParticleRule* ageRule = nullptr;
    vimor::EventParticleRule* collisionRule = nullptr;
};

std::unique_ptr<Scene> sceneInstance;

/** One engine step against the hand-written pass, interleaved. */
void BM_ParticleRulesAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs,
                               "10^6 particles, an age rule emitting one child and a collision rule bouncing off a plane, one step / hand-written transform-feedback pass");
}

BENCHMARK (BM_ParticleRulesAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace particleRulesBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, particleRulesBench::pairs);
    return pairedRatio::runMain (argc, argv, particleRulesBench::sceneInstance);
}
