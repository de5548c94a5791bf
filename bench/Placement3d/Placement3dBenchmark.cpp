// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The matrix of each 3D placement kind: 10^6 cached reads and 10^5 recomputations (after marking
// the cache dirty), against glm composing the same matrix from floats held in a struct, in the
// same run. The set-up checks that both give the same matrix.
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/PositionTargetRoll3dPlacement.h"
#include "Libraries/VimorSDK/Layer/3d/TargetOrientationDistance3dPlacement.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>
#include <cstdlib>

namespace placement3dBench
{
/** The values every kind is given, as plain floats for glm. */
struct Pose
{
    glm::vec3 position { 1.0f, 2.0f, 3.0f };
    // Angles in radians, as glm::rotate takes them.
    glm::vec3 angles { 0.3f, -0.6f, 0.2f };
    // Unequal sides make the scale depend on the axis, so a swapped order of scale and rotation
    // shows up in the set-up's comparison. Only the first kind reads this.
    glm::vec3 size { 2.0f, 0.5f, 1.5f };
    glm::vec3 anchor { 0.1f, 0.2f, 0.3f };
    glm::vec3 target { -2.0f, 1.0f, -4.0f };
    float roll = 0.4f;
    float distance = 3.5f;
};

// The rightmost factor acts first: a vector turns about x, then y, then z, each about the fixed
// axes. With angles (0, pi/2, 0) the z axis ends up on +x.
glm::mat4 eulerXyz (const glm::vec3& a)
{
    const glm::mat4 one (1.0f);
    return glm::rotate (one, a.z, { 0, 0, 1 }) * glm::rotate (one, a.y, { 0, 1, 0 }) * glm::rotate (one, a.x, { 1, 0, 0 });
}

// Read from right to left: the anchor is moved to the origin, then scaling, rotation and
// translation follow, so the anchor point itself lands exactly on the position. Here the local
// point (0.1, 0.2, 0.3) goes to (1, 2, 3).
glm::mat4 glmPositionOrientationSize (const Pose& p)
{
    const glm::mat4 one (1.0f);
    return glm::translate (one, p.position) * eulerXyz (p.angles) * glm::scale (one, p.size) * glm::translate (one, -p.anchor);
}

// lookAt maps world to view space, so its inverse places an object at the position with its local
// -z axis towards the target. The roll sits to the right of it and so turns about that viewing
// axis. The direction must not be parallel to the y axis used as up; here it is (-3, -1, -7).
glm::mat4 glmPositionTargetRoll (const Pose& p)
{
    const glm::mat4 one (1.0f);
    return glm::inverse (glm::lookAt (p.position, p.target, { 0, 1, 0 })) * glm::rotate (one, p.roll, { 0, 0, 1 }) * glm::translate (one, -p.anchor);
}

glm::mat4 glmTargetOrientationDistance (const Pose& p)
{
    const glm::mat4 one (1.0f);
    const auto r = eulerXyz (p.angles);
    // The zero w keeps only the rotation. The turned z axis has length 1, so the eye is 3.5 from
    // the target and its local -z axis points back at it.
    const auto eye = p.target + p.distance * glm::vec3 (r * glm::vec4 (0, 0, 1, 0));
    return glm::translate (one, eye) * r * glm::translate (one, -p.anchor);
}

struct World
{
    World()
    {
        // The libraries have to be registered before the first make, which looks classes up by
        // name.
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        size = make<vimor::PositionOrientationSize3dPlacement> ("PositionOrientationSize3dPlacement");
        size->position.setValue (pose.position);
        size->orientation.setAngles (pose.angles);
        size->size.setSize (pose.size.x, pose.size.y, pose.size.z);
        size->anchor.setValue (pose.anchor);
        roll = make<vimor::PositionTargetRoll3dPlacement> ("PositionTargetRoll3dPlacement");
        roll->position.setValue (pose.position);
        roll->target.setValue (pose.target);
        roll->roll.setValue (pose.roll);
        roll->anchor.setValue (pose.anchor);
        orbit = make<vimor::TargetOrientationDistance3dPlacement> ("TargetOrientationDistance3dPlacement");
        orbit->target.setValue (pose.target);
        orbit->orientation.setAngles (pose.angles);
        orbit->distance.setValue (pose.distance);
        orbit->anchor.setValue (pose.anchor);
        check ("PositionOrientationSize", size->getMatrix(), glmPositionOrientationSize (pose));
        check ("PositionTargetRoll", roll->getMatrix(), glmPositionTargetRoll (pose));
        check ("TargetOrientationDistance", orbit->getMatrix(), glmTargetOrientationDistance (pose));
    }

    // The name must be that of a registered class whose objects are a T: the cast is not checked
    // at run time. The added reference keeps the object alive for the benchmarks.
    template <class T>
    static T* make (const char* name)
    {
        auto* object = static_cast<T*> (qel::findClassByName (name)->createObject (nullptr));
        object->addReference();
        return object;
    }

    // Compares element by element, column first as glm indexes, with an absolute tolerance of
    // 0.0001. The first larger difference ends the program before anything is timed.
    static void check (const char* kind, const glm::mat4& ours, const glm::mat4& reference)
    {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (std::abs (ours[c][r] - reference[c][r]) > 1e-4f)
                {
                    std::fprintf (stderr, "%s: the placement and glm differ\n", kind);
                    std::exit (1);
                }
    }

    Pose pose;
    vimor::PositionOrientationSize3dPlacement* size = nullptr;
    vimor::PositionTargetRoll3dPlacement* roll = nullptr;
    vimor::TargetOrientationDistance3dPlacement* orbit = nullptr;
};

// Built on the first call. The benchmarks make that call ahead of their timing loops, so the
// set-up is not measured.
World& world()
{
    static World instance;
    return instance;
}

// Any kind other than 0 and 1 gives the orbit placement; glmOf must keep the same numbering for
// the results to be comparable.
vimor::Placement3d& placementOf (int kind)
{
    auto& w = world();
    return kind == 0 ? static_cast<vimor::Placement3d&> (*w.size) : kind == 1 ? static_cast<vimor::Placement3d&> (*w.roll)
                                                                              : *w.orbit;
}

glm::mat4 glmOf (int kind, const Pose& p)
{
    return kind == 0 ? glmPositionOrientationSize (p) : kind == 1 ? glmPositionTargetRoll (p)
                                                                  : glmTargetOrientationDistance (p);
}

// The set-up's check has already asked each placement for its matrix, and BM_Recompute ends with a
// read, so the loop does not start on a matrix marked dirty.
void BM_CachedRead (benchmark::State& state)
{
    auto& placement = placementOf ((int) state.range (0));
    for (auto _ : state)
        benchmark::DoNotOptimize (placement.getMatrix());
}

void BM_Recompute (benchmark::State& state)
{
    auto& placement = placementOf ((int) state.range (0));
    for (auto _ : state)
    {
        // Without this call in each iteration, only the first read would compute anything.
        placement.invalidateMatrix();
        benchmark::DoNotOptimize (placement.getMatrix());
    }
}

void BM_GlmCompose (benchmark::State& state)
{
    const int kind = (int) state.range (0);
    Pose pose = world().pose;
    for (auto _ : state)
    {
        // Makes the compiler assume that the pose may have changed, so it cannot compute the
        // matrix once and move it out of the loop.
        benchmark::DoNotOptimize (pose);
        benchmark::DoNotOptimize (glmOf (kind, pose));
    }
}

// Argument: 0 position-orientation-size, 1 position-target-roll, 2 target-orientation-distance.
BENCHMARK (BM_CachedRead)->DenseRange (0, 2)->Iterations (1000000);
BENCHMARK (BM_Recompute)->DenseRange (0, 2)->Iterations (100000);
BENCHMARK (BM_GlmCompose)->DenseRange (0, 2)->Iterations (100000);

} // namespace placement3dBench

BENCHMARK_MAIN();
