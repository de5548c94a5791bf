// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"

#include <glm/vec3.hpp>

#include <memory>
#include <random>
#include <vector>

namespace vimor
{
/** Control points joined by Bézier segments of one degree: segment k uses points k·degree to
    k·degree + degree. */
struct BezierSpline
{
    /** The number of whole segments; none without points. */
    int getNumSegments() const noexcept;
    /** Segment k at t in [0, 1]; binomial factors in integers, powers in single precision. */
    glm::vec3 evaluate (int segment, float t) const;
    /** The first segment whose x range holds f, evaluated at f's place in that range; (0, 0, 0)
        when none does. */
    glm::vec3 evaluateProfile (float f) const;

    /** The control points. */
    std::vector<glm::vec3> points;
    /** The degree of every segment. */
    int degree = 1;
};

/** A branch's centre line, sampled into a polyline, with a radius tapering along it. Lengths are
    arc lengths along the samples. */
struct BranchCurve
{
    /** Samples the path: samplesPerSegment points per segment, then the last control point. */
    void resample();
    /** The length of the sample polyline. */
    float getLength() const;
    /** Direction of the segment leaving sample i (arriving, for the last sample). */
    glm::vec3 getSegmentDirection (int i) const;
    /** Direction of the first segment whose end lies at or past x; (0, 0, 0) past the end. */
    glm::vec3 getTangentAtLength (float x) const;
    /** The point at arc length x; NaN in every component past the end. */
    glm::vec3 getPointAtLength (float x) const;
    /** The mean of the two segment directions at sample k (the one direction at either end). */
    glm::vec3 getAverageTangent (int k) const;
    /** The radius at sample k: the profile at k's share of the length, at least minimumRadius. */
    float getRadiusAt (int k) const;

    /** The polyline the queries walk, relative to the branch's origin. */
    std::vector<glm::vec3> samples;
    /** The centre line. */
    BezierSpline path;
    /** Samples taken per segment of the path. */
    int samplesPerSegment = 2;
    /** The radius factor along the branch: its z at the share of the length in x. */
    BezierSpline profile;
    /** The radius never falls below this. */
    float minimumRadius = 0.02f;
    /** The radius at the base. */
    float radius = 0.2f;
};

/** One branch of a growing plant; its curve is relative to its origin. A parent's children run
    from its newest (firstChild) through the older-sibling links. */
struct PlantBranch
{
    /** The sibling made before this one, or null. */
    PlantBranch* olderSibling = nullptr;
    /** The sibling made after this one, or null. */
    PlantBranch* newerSibling = nullptr;
    /** The newest child, or null. */
    PlantBranch* firstChild = nullptr;
    /** The parent, or null for the root. */
    PlantBranch* parent = nullptr;
    /** 0 for the root, one more per generation. */
    int depth = 0;
    /** The branch's shape. */
    BranchCurve curve;
    /** Vertices per ring of the mesh. */
    int ringSegments = 10;
    /** Arc length along the parent's samples where the branch starts. */
    float position = 0.0f;
    /** Where the branch starts; NaN past its parent's end. */
    glm::vec3 origin { 0.0f };

    /** A new child, made the first; its depth is one more. */
    PlantBranch* addChild();
    /** Origin from the parent's curve at x (NaN past its end), then the descendants again. */
    void setPosition (float x);
    /** Takes curve, then places the children on it again. */
    void setCurve (BranchCurve newCurve);
};

/** A tree of branches, deleted with it. */
class Plant
{
public:
    Plant() = default;
    /** Deletes every branch. */
    virtual ~Plant();
    Plant (const Plant&) = delete;
    Plant& operator= (const Plant&) = delete;

    /** Deletes every branch. */
    void clear();
    /** A new root (depth 0, origin 0), replacing any branches. */
    PlantBranch* makeRoot();
    /** The root, or null. */
    PlantBranch* getRoot() const noexcept { return root; }

private:
    static void deleteBranch (PlantBranch* branch);
    PlantBranch* root = nullptr;
};

/** Grows a plant from a seed: each branch a short drooping curve, children every unit of length
    along their parent, directions drawn from the engine in a fixed order. */
class PlantGrower
{
public:
    /** A grower of plant seeded with seed. */
    PlantGrower (Plant& plant, std::uint32_t seed, int maxDepth, float lastDepthGrow);

    /** Grows the plant anew. */
    void grow();
    /** The engine, positioned after the growth's draws. */
    std::mt19937& getEngine() noexcept { return engine; }
    /** One draw: an engine output over 2^32, in single precision. */
    static float draw (std::mt19937& engine);
    /** The rotation taking (0, 1, 0) onto t. */
    static glm::mat3 rotationBetweenUpAnd (const glm::vec3& t);

private:
    void spawnChildren (PlantBranch& branch, float start);
    void initBranch (PlantBranch& child, float x);
    void buildBranchCurve (PlantBranch& branch, glm::vec3 direction);

    Plant& plant;
    std::mt19937 engine;
    int maxDepth;
    float lastDepthGrow;
};

/**
    The mesh of a grown plant: one ring of vertices per curve sample of every branch, rings joined
    by triangles and the tip capped, in a triangles primitive "Tree"; a points primitive "Leafs"
    follows (no leaves are placed: it stays empty).
*/
class PlantGeometry : public BufferArrayGeometry
{
    QEL_OBJECT (PlantGeometry, BufferArrayGeometry)

public:
    /** An empty mesh. */
    PlantGeometry();
    ~PlantGeometry() override;

    /** Replaces the mesh with plant's branches; engine is held only during the build. */
    void buildPlantGeometry (const Plant& plant, int leafDepthStart, float leafDensity, std::mt19937& engine, float maxDepth);

    /** The leaf start depth of the last build. */
    int getLeafDepthStart() const noexcept { return leafDepthStart; }
    /** The leaf density of the last build. */
    float getLeafDensity() const noexcept { return leafDensity; }

private:
    void addBranchMesh (const PlantBranch& branch);
    std::uint32_t addRingAt (const BranchCurve& curve, const glm::vec3& origin, int k, int n, float u, float v);
    void connectRings (std::uint32_t a, std::uint32_t b, int n);
    void capBranchTip (std::uint32_t first, int n);

    int leafDepthStart = 0;
    float leafDensity = 0.0f;
    std::mt19937* engine = nullptr;
    float maxDepth = 1.0f;
    std::vector<std::uint32_t> leafIndices;
};

} // namespace vimor
