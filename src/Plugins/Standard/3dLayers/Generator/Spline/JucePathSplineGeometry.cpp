// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/JucePathSplineGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"

#include <cmath>

namespace vimor
{
namespace
{
// Flattens a 2D path into polylines and writes them out as vertices, line strips and dots.
// generateVertices builds the path when it is marked dirty and calls flatten, which takes
// polylines from startSubpath, fills them through appendPoint and finishes them with
// computeSubpathTangents. generatePrimitives reads the same polylines and derives its indices from
// their sizes, so it has to run after generateVertices and relies on the vertices lying subpath
// after subpath. When flatten gives up, the subpath count becomes 0 and both steps produce empty
// output.
constexpr double minimumDeviation = 0.001, minimumDistance = 0.01;

/** The unit vector along v, or zero for a zero (or not finite) v instead of NaNs. */
glm::vec2 directionOf (glm::vec2 v)
{
    const float length = glm::length (v);
    return length > 0.0f && std::isfinite (length) ? v / length : glm::vec2 (0.0f);
}

/** Adds point to subpath, with a zero tangent, counting its step into the length. */
void appendPoint (SplineSubpath& subpath, glm::vec2 point)
{
    // The first point adds no length, so its distance is 0, and points and distances stay equally
    // long.
    if (! subpath.points.empty())
        subpath.length += glm::distance (glm::vec2 (subpath.points.back()), point);
    subpath.points.emplace_back (point, 0.0f, 0.0f);
    subpath.distances.push_back (subpath.length);
}
} // namespace

// The subpath's length must be final before the call, because it scales the tangents. For (0, 0),
// (3, 0), (3, 4) the length is 7, and the middle point gets the direction (0.6, 0.8) times 7,
// which is (4.2, 5.6).
void computeSubpathTangents (SplineSubpath& subpath)
{
    auto& p = subpath.points;
    const auto n = p.size();
    if (n < 2)
        return;
    const float length = subpath.length;
    auto set = [&p, length] (std::size_t k, std::size_t to, std::size_t from) {
        const auto d = length * directionOf (glm::vec2 (p[to]) - glm::vec2 (p[from]));
        p[k].z = d.x;
        p[k].w = d.y;
    };
    for (std::size_t k = 1; k + 1 < n; ++k)
        set (k, k + 1, k - 1);
    if (subpath.closed && n >= 3)
    {
        // The last point is a copy of the first, so the neighbour before the seam is n - 2: in a
        // square of 5 points, point 0 uses points 1 and 3. The copy takes the same tangent, which
        // keeps the seam smooth.
        set (0, 1, n - 2);
        p[n - 1].z = p[0].z;
        p[n - 1].w = p[0].w;
    }
    else
    {
        set (0, 1, 0);
        set (n - 1, n - 1, n - 2);
    }
}

//==============================================================================
void JucePathSplineGeometry::declareVariables (qel::DeclarationContext& c)
{
    // The minimums here match minimumDeviation and minimumDistance, which flatten applies to lower
    // values; change them together.
    c.variable (&JucePathSplineGeometry::maxDeviation, "PositiveMeters", "maxDeviation", { { "default", "0.6" }, { "minimum", "0.001" } });
    c.variable (&JucePathSplineGeometry::maxDistance, "PositiveMeters", "maxDistance", { { "default", "1.0" }, { "minimum", "0.01" } });
    c.variable (&JucePathSplineGeometry::anchor, "Canvas2dPosition", "anchor", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&JucePathSplineGeometry::enableGroupId, "Boolean", "enableGroupId", { { "advanced", "True" } });
}

JucePathSplineGeometry::JucePathSplineGeometry (qel::Class* cls) : ParametricGeometry (cls), maxDeviation (0.6), maxDistance (1.0), anchor (glm::vec2 (0.5f))
{
    qel::parentDeclaredMembers (*this);
}

JucePathSplineGeometry::~JucePathSplineGeometry() = default;

void JucePathSplineGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    // pathDirty is left alone, so the next generation flattens the kept path again without calling
    // buildPath.
    if (child == &maxDeviation || child == &maxDistance || child == &anchor || child == &enableGroupId)
        invalidate();
}

float JucePathSplineGeometry::getPathScale()
{
    return 1.0f;
}

SplineSubpath& JucePathSplineGeometry::startSubpath()
{
    // Entries left from earlier flattenings are reused, since clearing a vector keeps its storage.
    // Growing the list may move its elements, so a reference returned earlier must not be used
    // after another call.
    if (numSubpaths == subpaths.size())
        subpaths.emplace_back();
    auto& subpath = subpaths[numSubpaths++];
    subpath.points.clear();
    subpath.distances.clear();
    subpath.length = 0.0f;
    subpath.closed = false;
    return subpath;
}

bool JucePathSplineGeometry::flatten()
{
    numSubpaths = 0;
    const auto box = path.getBounds();
    const float s = getPathScale();
    // Settings stored below their minimums are used at them, so that the point count stays bounded.
    const double deviation = maxDeviation.getValue() >= minimumDeviation ? maxDeviation.getValue() : minimumDeviation;
    const double storedDistance = maxDistance.getValue();
    const double step = storedDistance == 0.0 ? 0.0 : storedDistance >= minimumDistance ? storedDistance
                                                                                        : minimumDistance;
    // The deviation is in metres but the iterator works in path units, hence the division: at a
    // scale of 0.5, 0.6 m becomes a tolerance of 1.2. An override of getPathScale must therefore
    // not return 0.
    const float tolerance = (float) deviation / s;
    const auto a = anchor.getVector();
    const float w = box.getWidth(), h = box.getHeight();
    // Moves the anchor to the origin and flips y, which grows downwards in the path and upwards in
    // the output. With a 4 by 2 box at (0, 0), anchor (0.5, 0.5) and scale 1, the path's (0, 0)
    // becomes (-2, 1).
    auto map = [&] (float x, float y) {
        return glm::vec2 ((x - box.getX() - w * a.x) * s, (h - (y - box.getY()) - h * a.y) * s);
    };

    std::uint64_t count = 0;
    SplineSubpath* subpath = nullptr;
    // Appends point after the subdivision of the step from the subpath's last point.
    auto add = [&] (glm::vec2 point) {
        std::uint64_t inserted = 0;
        if (step > 0.0 && ! subpath->points.empty())
        {
            // This has to be a copy: appending the inserted points can reallocate the vector and
            // would leave a reference dangling.
            const glm::vec2 previous (subpath->points.back());
            // A distance of 2.5 with a step of 1 gives 3 divisions, so 2 points are inserted, at
            // 1/3 and 2/3, and the point itself follows below.
            const double divisions = std::ceil ((double) glm::distance (previous, point) / step);
            if (divisions > 1.0)
            {
                // Tested in double before the conversion to an integer and before any point is
                // stored, so a huge distance with a tiny step neither overflows nor fills memory.
                if ((double) count + divisions > (double) maxMeshVertices && ! isWithinMeshVertexBound ((double) count + divisions))
                    return false;
                inserted = (std::uint64_t) divisions - 1;
                for (std::uint64_t j = 1; j <= inserted; ++j)
                    appendPoint (*subpath, previous + (point - previous) * (float) ((double) j / divisions));
            }
        }
        count += inserted + 1;
        if (count > maxMeshVertices && ! isWithinMeshVertexBound ((double) count))
            return false;
        appendPoint (*subpath, point);
        return true;
    };

    juce::PathFlatteningIterator segments (path, juce::AffineTransform(), tolerance);
    while (segments.next())
    {
        if (segments.subPathIndex < 0)
            continue;
        // The null test makes sure that add has a subpath to write to even if the first segment
        // seen has another index.
        if (segments.subPathIndex == 0 || subpath == nullptr)
            subpath = &startSubpath();
        // Each segment adds only its start, because its end is the start of the next one; the
        // final segment adds its end too. An open chain of 3 segments thus gives 4 points before
        // subdivision.
        if (! add (map (segments.x1, segments.y1)))
            return false;
        if (segments.closesSubPath || segments.isLastInSubpath())
        {
            if (! add (map (segments.x2, segments.y2)))
                return false;
            subpath->closed = subpath->closed || segments.closesSubPath;
        }
    }
    // Left until all segments are read, as the tangents need the full lengths.
    for (std::size_t i = 0; i < numSubpaths; ++i)
        computeSubpathTangents (subpaths[i]);
    return true;
}

void JucePathSplineGeometry::generateVertices()
{
    if (pathDirty)
    {
        path.clear();
        buildPath (path);
        pathDirty = false;
    }
    // A failed flattening can leave half-filled subpaths without tangents, so they are all
    // dropped.
    if (! flatten())
        numSubpaths = 0;

    std::uint32_t total = 0;
    double totalLength = 0.0;
    for (const auto& subpath : getSubpaths())
    {
        total += (std::uint32_t) subpath.points.size();
        totalLength += subpath.length;
    }
    reserveVertices (total, true, true, true);
    if (total == 0)
        return;
    const auto range = appendVerticesWithTangents (total);
    if (range.positions == nullptr)
        return;

    // Runs on across subpaths while k restarts, which gives the consecutive numbering that
    // generatePrimitives counts on.
    std::uint32_t v = 0;
    double before = 0.0; // the lengths of the subpaths before this one
    for (const auto& subpath : getSubpaths())
    {
        // Tangents are the subpath's length times a unit or zero direction.
        const float perLength = subpath.length > 0.0f ? 1.0f / subpath.length : 0.0f;
        for (std::size_t k = 0; k < subpath.points.size(); ++k, ++v)
        {
            const auto& point = subpath.points[k];
            const float within = subpath.distances[k];
            // Outlines of no length (every point on one spot) keep their coordinates at 0.
            const float u = totalLength > 0.0 ? (float) ((before + within) / totalLength) : 0.0f;
            // Unlike u, t restarts with each subpath: with lengths 6 and 2, a point 1 m into the
            // second has u = 7/8 and t = 1/2.
            const float t = subpath.length > 0.0f ? within / subpath.length : 0.0f;
            const glm::vec3 tangent (point.z, point.w, 0.0f);
            const glm::vec2 bitangent = glm::vec2 (-tangent.y, tangent.x) * perLength; // (0, 0, 1) x tangent, normalised
            range.positions[v] = glm::vec3 (point.x, point.y, 0.0f);
            range.normals[v] = glm::vec3 (0.0f, 0.0f, 1.0f);
            range.texCoords[v] = glm::vec2 (u, t);
            range.tangents[v] = tangent;
            range.bitangents[v] = glm::vec3 (bitangent, 0.0f);
        }
        before += subpath.length;
    }
}

void JucePathSplineGeometry::generatePrimitives()
{
    const auto all = getSubpaths();
    // Leaves out the closing copy of a closed subpath, which would put a second dot on the first
    // point.
    auto dotsOf = [] (const SplineSubpath& subpath) {
        const auto n = (std::uint32_t) subpath.points.size();
        return subpath.closed && n >= 1 ? n - 1 : n;
    };
    std::uint32_t total = 0;
    for (const auto& subpath : all)
        total += (std::uint32_t) subpath.points.size();

    if (! enableGroupId.getValue())
    {
        beginLineStrip ("PathSpline", total);
        std::uint32_t first = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
        {
            const auto n = (std::uint32_t) all[i].points.size();
            addIndexSequence (first, n, 1);
            first += n;
            if (i + 1 == all.size())
                break;
            // The kind of restart depends on the subpath just written, not on the one that
            // follows. The last subpath is finished by the end call after the loop instead.
            if (all[i].closed)
                restartLineLoop();
            else
                restartPrimitive();
        }
        if (! all.empty() && all.back().closed)
            endClosedLineStrip();
        else
            endLineStrip();
        addPrimitive ("Path Dots", graphics::PrimitiveType::points, total);
        first = 0;
        for (const auto& subpath : all)
        {
            addIndexSequence (first, dotsOf (subpath), 1);
            // Advances by the full size, because the closing copy still occupies a vertex: a
            // closed square of 5 points draws dots 0 to 3, and the next subpath starts at 5.
            first += (std::uint32_t) subpath.points.size();
        }
        return;
    }

    std::uint32_t first = 0;
    for (const auto& subpath : all)
    {
        const auto n = (std::uint32_t) subpath.points.size();
        beginLineStrip ("PathSpline", n);
        addIndexSequence (first, n, 1);
        if (subpath.closed)
            endClosedLineStrip();
        else
            endLineStrip();
        first += n;
    }
    // The dots go over the same vertices again after all strips are written, so the numbering
    // restarts.
    first = 0;
    for (const auto& subpath : all)
    {
        addPrimitive ("Path Dots", graphics::PrimitiveType::points, dotsOf (subpath));
        addIndexSequence (first, dotsOf (subpath), 1);
        first += (std::uint32_t) subpath.points.size();
    }
}

} // namespace vimor
