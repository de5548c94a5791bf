// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/FileFormat/ObjPolygonTriangulator.h"

#include "Plugins/Standard/3dLayers/FileFormat/ObjFileFormat.h"

#include <tiny_obj_loader.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

// GLEW before the tessellator's header, which pulls in the platform's GL header.
#include <GL/glew.h>
#include <GL/glu.h>

namespace vimor
{
namespace polygonTriangulation
{
double cross (const glm::dvec2& a, const glm::dvec2& b)
{
    return a.x * b.y - a.y * b.x;
}

/** Whether the outline, wound counter-clockwise, is convex: it never turns right and goes round
    once (its edges' horizontal direction changes sign at most twice). Repeated points count as
    one; straight runs are allowed. The points come from single-precision positions: a right turn
    no larger than their rounding can make (a finely sampled curve's) counts as straight. */
bool isConvex (const std::vector<glm::dvec2>& points)
{
    const auto n = points.size();
    double scale = 0.0;
    for (const auto& p : points)
        scale = std::max ({ scale, std::abs (p.x), std::abs (p.y) });
    // Moving each end of two edges by a rounding step changes their cross product by at most
    // about this much per unit of their summed lengths.
    const double rounding = 4.0 * scale * (double) std::numeric_limits<float>::epsilon();
    glm::dvec2 previous (0.0);
    bool hasPrevious = false;
    int directionChanges = 0;
    double previousDx = 0.0;
    // Two rounds of edges: the first sets the previous edge for the turns of the second.
    for (std::size_t k = 0; k < 2 * n; ++k)
    {
        const auto edge = points[(k + 1) % n] - points[k % n];
        if (edge.x == 0.0 && edge.y == 0.0)
            continue;
        if (k >= n)
        {
            if (hasPrevious && cross (previous, edge) < -rounding * (glm::length (previous) + glm::length (edge)))
                return false;
            if (edge.x != 0.0)
            {
                if (previousDx != 0.0 && (edge.x > 0.0) != (previousDx > 0.0) && ++directionChanges > 2)
                    return false;
                previousDx = edge.x;
            }
        }
        else if (edge.x != 0.0)
            previousDx = edge.x;
        previous = edge;
        hasPrevious = true;
    }
    return true;
}

void append (std::vector<tinyobj::index_t>& triangles, const tinyobj::index_t* corners, std::size_t a, std::size_t b, std::size_t c)
{
    triangles.push_back (corners[a]);
    triangles.push_back (corners[b]);
    triangles.push_back (corners[c]);
}

void appendFan (std::vector<tinyobj::index_t>& triangles, const tinyobj::index_t* corners, std::size_t count)
{
    for (std::size_t k = 1; k + 1 < count; ++k)
        append (triangles, corners, 0, k, k + 1);
}

void* cornerData (std::size_t corner)
{
    return reinterpret_cast<void*> (static_cast<std::uintptr_t> (corner));
}

std::size_t cornerOf (void* data)
{
    return static_cast<std::size_t> (reinterpret_cast<std::uintptr_t> (data));
}
} // namespace polygonTriangulation

//==============================================================================
/** What the tessellator's callbacks write to while one face is cut. */
struct ObjPolygonTriangulator::Tessellation
{
    std::vector<std::size_t> received;
    bool failed = false;

    static void GLAPIENTRY begin (GLenum, void*) {}
    static void GLAPIENTRY end (void*) {}
    // Registering an edge-flag callback makes the tessellator send separate triangles only.
    static void GLAPIENTRY edgeFlag (GLboolean, void*) {}

    static void GLAPIENTRY vertex (void* data, void* tessellation)
    {
        static_cast<Tessellation*> (tessellation)->received.push_back (polygonTriangulation::cornerOf (data));
    }

    static void GLAPIENTRY combine (GLdouble[3], void* sources[4], GLfloat weights[4], void** result, void*)
    {
        // A face that crosses itself asks for a vertex at the crossing: a mesh vertex stands for a
        // corner of the file, so the corner that weighs most takes its place.
        int best = 0;
        for (int i = 1; i < 4; ++i)
            if (sources[i] != nullptr && weights[i] > weights[best])
                best = i;
        *result = sources[best];
    }

    static void GLAPIENTRY error (GLenum, void* tessellation)
    {
        static_cast<Tessellation*> (tessellation)->failed = true;
    }
};

ObjPolygonTriangulator::ObjPolygonTriangulator()
{
    auto* tess = gluNewTess();
    if (tess == nullptr)
        throw std::bad_alloc();
    using T = Tessellation;
    gluTessCallback (tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr> (&T::begin));
    gluTessCallback (tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr> (&T::vertex));
    gluTessCallback (tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr> (&T::edgeFlag));
    gluTessCallback (tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr> (&T::combine));
    gluTessCallback (tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr> (&T::end));
    gluTessCallback (tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr> (&T::error));
    gluTessProperty (tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    // The points are handed over already projected onto the face's plane.
    gluTessNormal (tess, 0.0, 0.0, 1.0);
    tessellator = tess;
}

ObjPolygonTriangulator::~ObjPolygonTriangulator()
{
    gluDeleteTess (static_cast<GLUtesselator*> (tessellator));
}

void ObjPolygonTriangulator::triangulate (const tinyobj::attrib_t& attributes, const tinyobj::index_t* corners, std::size_t count, std::vector<tinyobj::index_t>& triangles)
{
    using namespace polygonTriangulation;
    if (count < 3)
        return;
    if (count == 3)
    {
        append (triangles, corners, 0, 1, 2);
        return;
    }

    std::vector<glm::dvec3> positions (count);
    for (std::size_t k = 0; k < count; ++k)
    {
        positions[k] = glm::dvec3 (ObjFileFormat::readCorner (attributes, corners[k]).position);
        if (! std::isfinite (positions[k].x) || ! std::isfinite (positions[k].y) || ! std::isfinite (positions[k].z))
        {
            appendFan (triangles, corners, count);
            return;
        }
    }
    // Newell's normal: twice the area the outline winds around, projected on each axis plane.
    glm::dvec3 normal (0.0);
    for (std::size_t k = 0; k < count; ++k)
    {
        const auto& p = positions[k];
        const auto& q = positions[(k + 1) % count];
        normal += glm::dvec3 ((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
    }
    const glm::dvec3 magnitude (std::abs (normal.x), std::abs (normal.y), std::abs (normal.z));
    if (! (magnitude.x > 0.0 || magnitude.y > 0.0 || magnitude.z > 0.0) || ! std::isfinite (magnitude.x + magnitude.y + magnitude.z))
    {
        appendFan (triangles, corners, count);
        return;
    }
    // Drop the axis the normal leans on most; the other two, swapped when the normal points down
    // that axis, see the outline wound counter-clockwise.
    const int axis = magnitude.x >= magnitude.y && magnitude.x >= magnitude.z ? 0 : (magnitude.y >= magnitude.z ? 1 : 2);
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    if (normal[axis] < 0.0)
        std::swap (u, v);
    std::vector<glm::dvec2> points (count);
    for (std::size_t k = 0; k < count; ++k)
        points[k] = { positions[k][u], positions[k][v] };

    if (isConvex (points))
    {
        if (count == 4)
        {
            // The shorter diagonal, in single precision, as triangulated quads of this reader always were.
            const auto corner = [&] (std::size_t k) { return glm::vec3 (positions[k]); };
            const auto diagonal02 = corner (2) - corner (0), diagonal13 = corner (3) - corner (1);
            if (glm::dot (diagonal02, diagonal02) < glm::dot (diagonal13, diagonal13))
            {
                append (triangles, corners, 0, 1, 2);
                append (triangles, corners, 0, 2, 3);
            }
            else
            {
                append (triangles, corners, 0, 1, 3);
                append (triangles, corners, 1, 2, 3);
            }
        }
        else
            appendFan (triangles, corners, count);
        return;
    }

    // The tessellator sweeps along the first coordinate and searches the edges its sweep line
    // crosses one by one: sweeping along the face's longer extent keeps that line short.
    glm::dvec2 low = points[0], high = points[0];
    for (const auto& p : points)
    {
        low = glm::min (low, p);
        high = glm::max (high, p);
    }
    const bool alongY = high.y - low.y > high.x - low.x;
    std::vector<GLdouble> coordinates (3 * count);
    for (std::size_t k = 0; k < count; ++k)
    {
        coordinates[3 * k] = alongY ? points[k].y : points[k].x;
        coordinates[3 * k + 1] = alongY ? points[k].x : points[k].y;
        coordinates[3 * k + 2] = 0.0;
    }
    Tessellation tessellation;
    tessellation.received.reserve (3 * (count - 2));
    auto* tess = static_cast<GLUtesselator*> (tessellator);
    gluTessBeginPolygon (tess, &tessellation);
    gluTessBeginContour (tess);
    for (std::size_t k = 0; k < count; ++k)
        gluTessVertex (tess, &coordinates[3 * k], cornerData (k));
    gluTessEndContour (tess);
    gluTessEndPolygon (tess);
    if (tessellation.failed || tessellation.received.size() % 3 != 0)
    {
        appendFan (triangles, corners, count);
        return;
    }
    const auto& received = tessellation.received;
    for (std::size_t t = 0; t < received.size(); t += 3)
    {
        const auto a = received[t], b = received[t + 1], c = received[t + 2];
        // Each triangle winds as the face does, whichever way the tessellator sends it.
        if (cross (points[b] - points[a], points[c] - points[a]) < 0.0)
            append (triangles, corners, a, c, b);
        else
            append (triangles, corners, a, b, c);
    }
}

} // namespace vimor
