// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Triangulating 100,000 uniformly random points: the mapper's sweep-hull triangulator against
// qhull's Delaunay triangulation ("qhull d Qt Qbb") of the same points. The two run interleaved
// after a common warm-up; the figure is the median of the per-pair ratios of process CPU time,
// with its quartiles. The set-up fails the program when the two do not give the same number of
// triangles.
#include "../Support/PairedRatio.h"
#include "Plugins/Miscellaneous/Setup/Mapper/DelaunayTriangulator.h"

extern "C"
{
#include <libqhull_r/qhull_ra.h>
}

#include <cstdio>
#include <random>

namespace
{
constexpr int numPoints = 100000;

/** qhull's Delaunay triangles of the points, or -1 when it fails. */
long qhullTriangles (const std::vector<double>& xy)
{
    std::vector<coordT> points (xy.begin(), xy.end());
    qhT storage;
    qhT* qh = &storage;
    qh_zero (qh, stderr);
    long count = -1;
    if (qh_new_qhull (qh, 2, (int) (points.size() / 2), points.data(), False, const_cast<char*> ("qhull d Qt Qbb"), nullptr, stderr) == 0)
    {
        count = 0;
        facetT* facet;
        FORALLfacets
        {
            if (! facet->upperdelaunay)
                ++count;
        }
    }
    qh_freeqhull (qh, ! qh_ALL);
    int currentLong = 0, totalLong = 0;
    qh_memfreeshort (qh, &currentLong, &totalLong);
    return count;
}

struct Scene
{
    Scene()
    {
        std::mt19937_64 random (118);
        std::uniform_real_distribution<double> uniform (0.0, 1.0);
        for (int i = 0; i < 2 * numPoints; ++i)
            xy.push_back (uniform (random));
        const vimor::DelaunayTriangulator d (xy);
        const long reference = qhullTriangles (xy);
        ready = reference > 0 && (long) d.triangles.size() / 3 == reference;
        if (! ready)
            std::fprintf (stderr, "The triangulator gives %ld triangles, qhull %ld\n", (long) d.triangles.size() / 3, reference);
    }

    void engineFrame()
    {
        const vimor::DelaunayTriangulator d (xy);
        benchmark::DoNotOptimize (d.triangles.data());
    }

    void handFrame() { benchmark::DoNotOptimize (qhullTriangles (xy)); }

    std::vector<double> xy;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;
int pairs = 20;

void BM_DelaunayAgainstQhull (benchmark::State& state)
{
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, "Triangulator / qhull, 100,000 random points");
}

BENCHMARK (BM_DelaunayAgainstQhull)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, pairs);
    return pairedRatio::runMain (argc, argv, sceneInstance);
}
