// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstddef>
#include <vector>

namespace tinyobj
{
struct attrib_t;
struct index_t;
} // namespace tinyobj

namespace vimor
{
/**
    Cuts OBJ faces into triangles that cover exactly the face, concave faces included. A face is
    projected onto the plane its corners wind around (Newell's normal); convex faces are cut
    directly (a quad along its shorter diagonal, larger faces as a fan from the first corner), the
    others by the platform's polygon tessellator with the odd winding rule. Every triangle winds as
    the face does and is made of the face's own corners: where the tessellator would add a vertex
    (a face crossing itself), the nearest of its source corners stands in for it.

    @code
    ObjPolygonTriangulator triangulator;
    std::vector<tinyobj::index_t> triangles;
    triangulator.triangulate (attributes, corners, numCorners, triangles);   // 3 corners per triangle
    @endcode

    Not thread-safe: one triangulator per reading thread.
*/
class ObjPolygonTriangulator
{
public:
    /** Creates the tessellator, used again for every face. */
    ObjPolygonTriangulator();
    /** Deletes the tessellator. */
    ~ObjPolygonTriangulator();
    ObjPolygonTriangulator (const ObjPolygonTriangulator&) = delete;
    ObjPolygonTriangulator& operator= (const ObjPolygonTriangulator&) = delete;

    /** Appends to triangles the corners of the triangles of the face made of count corners, three
        per triangle: a triangle as it is, nothing below three corners. Corners whose position is
        missing or outside the position list sit at the origin, as the reader places them. A face
        whose corners are not all finite, or that winds around no area, is cut as a fan. */
    void triangulate (const tinyobj::attrib_t& attributes, const tinyobj::index_t* corners, std::size_t count, std::vector<tinyobj::index_t>& triangles);

private:
    struct Tessellation;

    void* tessellator = nullptr;
};

} // namespace vimor
