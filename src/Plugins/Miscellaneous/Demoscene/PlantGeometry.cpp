// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/PlantGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>
#include <limits>

namespace vimor
{
namespace
{
// Grows a branching plant from a seeded random engine and turns it into an indexed mesh.
// PlantGrower builds the tree depth first: a child is placed at an arc length along its parent's
// curve, gets its own curve, and only then spawns children, because they are placed on those
// samples. PlantGeometry then walks the finished tree, adding one vertex ring per curve sample and
// joining consecutive rings by index arithmetic. Both steps rest on BranchCurve's sampled
// polyline, so resample() has to run before any length, tangent or radius query. A NaN origin
// marks a branch that lies past its parent's end.
constexpr float pi = 3.14159265358979323846f;

// Expects 0 <= i <= m. The factorials fit 64 bits up to m = 20; for the cubic profile, binomial
// (3, 1) is 6 / (1 * 2) = 3.
std::int64_t binomial (int m, int i)
{
    std::int64_t factorialM = 1, factorialI = 1, factorialRest = 1;
    for (int k = 2; k <= m; ++k)
        factorialM *= k;
    for (int k = 2; k <= i; ++k)
        factorialI *= k;
    for (int k = 2; k <= m - i; ++k)
        factorialRest *= k;
    return factorialM / (factorialI * factorialRest);
}

/** The radius profile every branch starts with: full at the base, a quarter of the way down by the
    middle, nothing at the tip. */
BezierSpline makeDefaultProfile()
{
    // One cubic segment whose end points have x = 0 and x = 1, so it covers every share of the
    // length from base to tip. Only z is read as the radius factor: halfway it is 0.125 + 0.09375
    // + 0.1875 = 0.40625.
    BezierSpline profile;
    profile.points = { { 0.0f, -0.3f, 1.0f }, { 0.0f, -0.3f, 0.25f }, { 1.0f, -0.3f, 0.5f }, { 1.0f, -0.3f, 0.0f } };
    profile.degree = 3;
    return profile;
}

glm::vec3 nanPoint()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return { nan, nan, nan };
}
} // namespace

//==============================================================================
int BezierSpline::getNumSegments() const noexcept
{
    // Neighbouring segments share a control point: four points give three segments at degree 1 and
    // one at degree 3. Points left over after the last whole segment are not counted.
    return points.empty() || degree <= 0 ? 0 : ((int) points.size() - 1) / degree;
}

// The caller must pass a segment below getNumSegments(), as the points are indexed unchecked. At t
// = 0 and t = 1 std::pow (0, 0) yields 1, so the end control points come out exactly.
glm::vec3 BezierSpline::evaluate (int segment, float t) const
{
    const int first = segment * degree;
    glm::vec3 result (0.0f);
    for (int i = 0; i <= degree; ++i)
        result += (float) binomial (degree, i) * std::pow (t, (float) i) * std::pow (1.0f - t, (float) (degree - i)) * points[(size_t) (first + i)];
    return result;
}

glm::vec3 BezierSpline::evaluateProfile (float f) const
{
    for (int segment = 0; segment < getNumSegments(); ++segment)
    {
        const auto& a = points[(size_t) (segment * degree)];
        const auto& b = points[(size_t) (segment * degree + degree)];
        // Both ends are inclusive, so a value on a shared boundary goes to the earlier segment.
        // The parameter is the linear share of the x range, not a solution of the curve's x for f.
        if (a.x <= f && f <= b.x)
            return evaluate (segment, (f - a.x) / (b.x - a.x));
    }
    return glm::vec3 (0.0f);
}

//==============================================================================
void BranchCurve::resample()
{
    samples.clear();
    const int segments = path.getNumSegments();
    const float step = 1.0f / (float) samplesPerSegment;
    // j * step stays below 1, so a joint is sampled once, as the start of the following segment,
    // and the path's end has to be appended afterwards. A root with 3 segments and 2 samples each
    // gets 7 samples.
    for (int k = 0; k < segments; ++k)
        for (int j = 0; j < samplesPerSegment; ++j)
            samples.push_back (path.evaluate (k, (float) j * step));
    if (! path.points.empty())
        samples.push_back (path.points.back());
}

float BranchCurve::getLength() const
{
    float length = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i)
        length += glm::distance (samples[i - 1], samples[i]);
    return length;
}

// Needs at least two samples, and neighbours that differ, since a zero-length difference cannot be
// normalised.
glm::vec3 BranchCurve::getSegmentDirection (int i) const
{
    const auto count = (int) samples.size();
    if (i + 1 < count)
        return glm::normalize (samples[(size_t) i + 1] - samples[(size_t) i]);
    return glm::normalize (samples[(size_t) i] - samples[(size_t) i - 1]);
}

glm::vec3 BranchCurve::getTangentAtLength (float x) const
{
    float sum = 0.0f;
    for (size_t i = 0; i + 1 < samples.size(); ++i)
    {
        sum += glm::distance (samples[i], samples[i + 1]);
        if (x <= sum)
            return getSegmentDirection ((int) i);
    }
    return glm::vec3 (0.0f);
}

// Walks the segments while keeping the length already passed; the result is relative to the
// branch's origin. A negative x extends the first segment backwards.
glm::vec3 BranchCurve::getPointAtLength (float x) const
{
    float before = 0.0f;
    for (size_t i = 0; i + 1 < samples.size(); ++i)
    {
        const float length = glm::distance (samples[i], samples[i + 1]);
        if (x <= before + length)
            return samples[i] + (x - before) * getSegmentDirection ((int) i);
        before += length;
    }
    return nanPoint();
}

glm::vec3 BranchCurve::getAverageTangent (int k) const
{
    if (k == 0 || k + 1 >= (int) samples.size())
        return getSegmentDirection (k);
    return glm::normalize (getSegmentDirection (k - 1) + getSegmentDirection (k));
}

float BranchCurve::getRadiusAt (int k) const
{
    float along = 0.0f;
    for (int i = 0; i < k; ++i)
        along += glm::distance (samples[(size_t) i], samples[(size_t) i + 1]);
    // Both sums add the same distances in the same order, so the last sample gets f = 1, where the
    // default profile is 0 and minimumRadius takes over. A zero length makes f NaN, which matches
    // no profile segment and also ends at minimumRadius.
    const float f = along / getLength();
    return std::max (minimumRadius, profile.evaluateProfile (f).z * radius);
}

//==============================================================================
PlantBranch* PlantBranch::addChild()
{
    auto* child = new PlantBranch();
    child->parent = this;
    child->depth = depth + 1;
    child->olderSibling = firstChild;
    if (firstChild != nullptr)
        firstChild->newerSibling = child;
    firstChild = child;
    return child;
}

void PlantBranch::setPosition (float x)
{
    if (parent != nullptr)
    {
        const auto point = parent->curve.getPointAtLength (x);
        origin = std::isnan (point.x) ? point : parent->origin + point;
    }
    // The origin is already updated here, because each child derives its own from it. A NaN origin
    // spreads to all descendants through the addition. A root keeps its origin and only stores the
    // position.
    position = x;
    for (auto* child = firstChild; child != nullptr; child = child->olderSibling)
        child->setPosition (child->position);
}

// Children keep their arc length, so a shorter curve can leave some past its end, with a NaN
// origin.
void PlantBranch::setCurve (BranchCurve newCurve)
{
    curve = std::move (newCurve);
    for (auto* child = firstChild; child != nullptr; child = child->olderSibling)
        child->setPosition (child->position);
}

//==============================================================================
Plant::~Plant()
{
    clear();
}

void Plant::clear()
{
    deleteBranch (root);
    root = nullptr;
}

PlantBranch* Plant::makeRoot()
{
    clear();
    root = new PlantBranch();
    return root;
}

void Plant::deleteBranch (PlantBranch* branch)
{
    // Depth first through the sibling lists; a tree of maxDepth 12 nests 12 calls at most.
    while (branch != nullptr)
    {
        // The link is read before the branch is deleted. Siblings are handled by the loop and only
        // generations by recursion, so many children do not deepen the stack.
        auto* older = branch->olderSibling;
        deleteBranch (branch->firstChild);
        delete branch;
        branch = older;
    }
}

//==============================================================================
PlantGrower::PlantGrower (Plant& plant, std::uint32_t seed, int maxDepth, float lastDepthGrow)
    : plant (plant), engine (seed), maxDepth (maxDepth), lastDepthGrow (lastDepthGrow)
{
}

// The range includes 1.0, because the largest outputs round up to 2^32 when converted to float.
float PlantGrower::draw (std::mt19937& engine)
{
    return (float) engine() / 4294967296.0f;
}

// Builds c * I + [v]x + v * v^T / (1 + c), where v is the cross product and c the cosine. t must
// have unit length and must not be (0, -1, 0), where 1 + c is zero. For t = (1, 0, 0), v is (0, 0,
// -1) and the second column becomes (1, 0, 0), the image of up.
glm::mat3 PlantGrower::rotationBetweenUpAnd (const glm::vec3& t)
{
    const glm::vec3 up (0.0f, 1.0f, 0.0f);
    const auto v = glm::cross (up, t);
    const float c = glm::dot (up, t);
    const float k = 1.0f / (1.0f + c);
    glm::mat3 r (c); // columns
    r[0] += glm::vec3 (0.0f, v.z, -v.y) + v * (v.x * k);
    r[1] += glm::vec3 (-v.z, 0.0f, v.x) + v * (v.y * k);
    r[2] += glm::vec3 (v.y, -v.x, 0.0f) + v * (v.z * k);
    return r;
}

// The engine is seeded only in the constructor, so a second call continues its sequence rather
// than repeating the first plant. Depths run from 0 to maxDepth - 1; with maxDepth 1 only the root
// is made.
void PlantGrower::grow()
{
    auto* root = plant.makeRoot();
    buildBranchCurve (*root, glm::vec3 (0.0f, 1.0f, 0.0f));
    if (0 < maxDepth - 1)
        spawnChildren (*root, 1.5f);
}

void PlantGrower::spawnChildren (PlantBranch& branch, float start)
{
    const float length = branch.curve.getLength();
    // x stays strictly below the length, so a child starts on the parent's curve. Each child's
    // whole subtree is grown before the next sibling, which fixes the order of the engine's draws.
    // With start 0.23 and length 2.3, children sit at 0.23, 1.23 and 2.23.
    for (float x = start; x < length; x += 1.0f)
    {
        auto* child = branch.addChild();
        initBranch (*child, x);
        if (child->depth < maxDepth - 1)
            spawnChildren (*child, 0.1f * child->curve.getLength());
    }
}

void PlantGrower::initBranch (PlantBranch& child, float x)
{
    auto& parent = *child.parent;
    // Must come before buildBranchCurve, which derives the radius from the stored position.
    child.setPosition (x);
    // Rings lose four vertices per generation down to five: 10, 6, 5, 5.
    child.ringSegments = std::max (parent.ringSegments - 4, 5);

    const auto tangent = parent.curve.getTangentAtLength (x);
    const float ratio = 0.2f / parent.curve.radius;
    const float r1 = draw (engine);
    // The angle from the parent's tangent. On a root of radius 0.2 the ratio is 1 and theta runs
    // from 0.6 pi down to 0.2 pi; thinner parents widen that range. r1 and r2 are drawn in
    // separate statements to keep their order fixed.
    const float theta = 0.6f * pi - (r1 * 0.4f * pi) * ratio;
    const float r2 = draw (engine);
    const float phi = r2 * 0.4f * pi * 2.0f * pi;
    const glm::vec3 local (std::sin (phi) * std::sin (theta), std::cos (theta), -std::cos (phi) * std::sin (theta));
    buildBranchCurve (child, rotationBetweenUpAnd (tangent) * local);
}

void PlantGrower::buildBranchCurve (PlantBranch& branch, glm::vec3 direction)
{
    // The radius halves per generation and again for every 5 units along the parent: at position 5
    // on a root of 0.2 it is 0.2 * 0.5 * 0.5 = 0.05. The step follows from it, 0.75 with grow at
    // 1.
    const float radius = branch.parent == nullptr ? 0.2f : branch.parent->curve.radius * 0.5f * std::pow (2.0f, -branch.position / 5.0f);
    const float grow = branch.depth == maxDepth - 1 ? lastDepthGrow : 1.0f;
    const float step = 15.0f * radius * grow;

    BranchCurve curve;
    glm::vec3 p (0.0f);
    for (int i = 0; i < 4; ++i)
    {
        if (i == 3)
            p.y += 0.1f;
        curve.path.points.push_back (p);
        p += step * direction;
        // Bends each following segment slightly downwards; normalising keeps the step length
        // constant.
        direction = glm::normalize (direction + glm::vec3 (0.02f, -0.05f, 0.01f));
    }
    curve.path.degree = 1;
    curve.radius = radius;
    curve.minimumRadius = 0.02f;
    curve.profile = makeDefaultProfile();
    curve.samplesPerSegment = branch.parent == nullptr ? 2 : 1;
    curve.resample();
    branch.setCurve (std::move (curve));
}

//==============================================================================
PlantGeometry::PlantGeometry() : BufferArrayGeometry (staticMetaClass)
{
}

PlantGeometry::~PlantGeometry() = default;

void PlantGeometry::buildPlantGeometry (const Plant& plant, int newLeafDepthStart, float newLeafDensity, std::mt19937& newEngine, float newMaxDepth)
{
    leafDepthStart = newLeafDepthStart;
    leafDensity = newLeafDensity;
    // Set only for the duration of the build and reset at its end, so no pointer to the caller's
    // engine is kept. Without a root the mesh stays cleared and gets no primitives.
    engine = &newEngine;
    maxDepth = newMaxDepth;
    clear();
    if (auto* root = plant.getRoot())
    {
        leafIndices.clear();
        leafIndices.reserve (10000);
        reserveVertexAttributes (1000, true, true, true, false, false, false);
        addPrimitive ("Tree", graphics::PrimitiveType::triangles, 1000);
        addBranchMesh (*root);
        endLineStrip();
        addPrimitive ("Leafs", graphics::PrimitiveType::points, 10000);
        for (auto index : leafIndices)
            addIndex (index);
        endLineStrip();
    }
    leafIndices.clear();
    engine = nullptr;
}

void PlantGeometry::addBranchMesh (const PlantBranch& branch)
{
    // A branch placed past its parent's end has no origin; it and its subtree are left out.
    if (std::isnan (branch.origin.x))
        return;
    const auto& curve = branch.curve;
    const float u = (float) branch.depth / maxDepth;
    const int n = branch.ringSegments;
    const int count = (int) curve.samples.size();
    if (count >= 2)
    {
        auto ring = addRingAt (curve, branch.origin, 0, n, u, 0.0f);
        // The indices refer to the next ring before its vertices exist. This holds because each
        // ring adds n consecutive vertices and the next ring follows directly; adding other
        // vertices in between would break the joins.
        connectRings (ring, ring + (std::uint32_t) n, n);
        for (int k = 1; k <= count - 2; ++k)
        {
            ring = addRingAt (curve, branch.origin, k, n, u, (float) k / (float) count);
            connectRings (ring, ring + (std::uint32_t) n, n);
        }
        capBranchTip (addRingAt (curve, branch.origin, count - 1, n, u, 1.0f), n);
    }
    for (auto* child = branch.firstChild; child != nullptr; child = child->olderSibling)
        addBranchMesh (*child);
}

std::uint32_t PlantGeometry::addRingAt (const BranchCurve& curve, const glm::vec3& origin, int k, int n, float u, float v)
{
    const auto centre = curve.samples[(size_t) k] + origin;
    // Local y follows the averaged tangent, so the ring lies across the branch and turns halfway
    // between its two neighbouring segments.
    const auto matrix = glm::translate (glm::mat4 (1.0f), centre) * glm::mat4 (PlantGrower::rotationBetweenUpAnd (curve.getAverageTangent (k)));
    const float radius = curve.getRadiusAt (k);
    const float step = 2.0f * pi / (float) n;
    const auto first = getNumVertices();
    float alpha = 0.0f;
    for (int i = 0; i < n; ++i, alpha += step)
    {
        const float c = std::cos (alpha), s = std::sin (alpha);
        addVertex (transformPoint (matrix, { radius * c, 0.0f, radius * s }), glm::normalize (transformDirection (matrix, { c, 0.0f, s })), { u, v });
    }
    return first;
}

// Emits n quads of two triangles, 6 * n indices. The last quad is written separately because it
// wraps from vertex n - 1 back to vertex 0, with the same winding.
void PlantGeometry::connectRings (std::uint32_t a, std::uint32_t b, int n)
{
    const auto last = (std::uint32_t) n - 1;
    for (std::uint32_t i = 0; i < last; ++i)
    {
        for (auto index : { b + i, b + i + 1, a + i })
            addIndex (index);
        for (auto index : { a + i, b + i + 1, a + i + 1 })
            addIndex (index);
    }
    for (auto index : { b, a, a + last, a + last, b + last, b })
        addIndex (index);
}

// Fills the ring with n - 2 triangles, zigzagging between its two sides without a centre vertex.
// For n = 5 these are (0, 4, 1), (1, 4, 3) and, as the odd remainder, (1, 3, 2); i outlives the
// loop for that last one.
void PlantGeometry::capBranchTip (std::uint32_t first, int n)
{
    const auto count = (std::uint32_t) n;
    std::uint32_t i = 0;
    for (; (int) i < n / 2 - 1; ++i)
    {
        for (auto index : { first + i, first + count - 1 - i, first + i + 1 })
            addIndex (index);
        for (auto index : { first + i + 1, first + count - 1 - i, first + count - 2 - i })
            addIndex (index);
    }
    if (n % 2 == 1)
        for (auto index : { first + i, first + i + 2, first + i + 1 })
            addIndex (index);
}

} // namespace vimor
