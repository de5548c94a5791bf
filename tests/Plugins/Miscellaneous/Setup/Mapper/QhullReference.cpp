// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "QhullReference.h"

// Runs qhull in two dimensions on flat x, y pairs and hands the live result to a callback, so both
// queries share one set-up and one clean-up. The callback copies what it needs into a local of its
// caller, because qhull's facets are freed before runQhull returns. A failed run skips the
// callback, which leaves the caller's empty set or zero as the answer.
extern "C"
{
#include <libqhull_r/qhull_ra.h>
}

#include <algorithm>
#include <cstdio>

namespace qhullReference
{
namespace
{
/** Runs qhull with command on the points, then visit (qh) while the result lives. */
template <class Visit>
bool runQhull (const std::vector<double>& coordinates, const char* command, Visit&& visit)
{
    const int count = (int) (coordinates.size() / 2);
    if (count < 3)
        return false;
    std::vector<coordT> points (coordinates.begin(), coordinates.begin() + 2 * count);

    qhT qhStorage;
    qhT* qh = &qhStorage;
    FILE* errors = std::fopen ("/dev/null", "w");
    qh_zero (qh, errors);
    // False leaves the point array owned by the vector, so qhull does not free it.
    const int exitCode = qh_new_qhull (qh, 2, count, points.data(), False, const_cast<char*> (command), nullptr, errors);
    if (exitCode == 0)
        visit (qh);
    qh_freeqhull (qh, ! qh_ALL);
    int currentLong = 0, totalLong = 0;
    qh_memfreeshort (qh, &currentLong, &totalLong);
    if (errors != nullptr)
        std::fclose (errors);
    return exitCode == 0;
}
} // namespace

std::set<Triangle> delaunay (const std::vector<double>& coordinates)
{
    std::set<Triangle> triangles;
    // Qt splits facets with more than three vertices; without it the four corners of a square
    // could form one facet, which the k != 3 test would drop.
    runQhull (coordinates, "qhull d Qt Qbb Qz", [&] (qhT* qh) {
        // The qhull macros below use the names qh, facet, vertex and vertexp directly, so these
        // must keep their names.
        facetT* facet;
        vertexT *vertex, **vertexp;
        FORALLfacets
        {
            if (facet->upperdelaunay)
                continue;
            Triangle t {};
            size_t k = 0;
            FOREACHvertex_ (facet->vertices)
            {
                // Counting goes on past three without writing, so a larger facet is rejected below
                // instead of overrunning t.
                if (k < 3)
                    t[k] = (std::uint64_t) qh_pointid (qh, vertex->point);
                ++k;
            }
            if (k != 3 || std::any_of (t.begin(), t.end(), [&] (std::uint64_t i) { return i >= coordinates.size() / 2; }))
                continue; // the point at infinity
            std::sort (t.begin(), t.end());
            triangles.insert (t);
        }
    });
    return triangles;
}

double hullArea (const std::vector<double>& coordinates)
{
    double area = 0.0;
    runQhull (coordinates, "qhull", [&] (qhT* qh) {
        // For two-dimensional input qhull's total volume is the enclosed area, while its total
        // area is the perimeter.
        qh_getarea (qh, qh->facet_list);
        area = qh->totvol;
    });
    return area;
}

} // namespace qhullReference
