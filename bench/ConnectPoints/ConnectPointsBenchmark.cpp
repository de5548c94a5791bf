// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Connect points on 10^4 and 10^5 uniformly random points (about six neighbours within the
// default 0.1 m window each), building its lines, against a hand-written grid search that collects
// the same pairs into a list. The two run interleaved after a common warm-up; the figure is the
// median of the per-pair ratios of process CPU time, with its quartiles. The set-up fails the
// program when the lines drawn are not the pairs the hand-written search finds.
#include "../Support/PairedRatio.h"
#include "../Support/PluginBenchSupport.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/PointOperators.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

namespace connectPointsBench
{
// Shared by both sides: handFrame() uses it as cell edge and distance limit, engineFrame() passes
// it to connectPoints. Changing it also shifts the neighbour count, because Size works out its
// cube from a literal 1e-3, which is 0.1³.
constexpr double window = 0.1;

/** The pairs (i < j) closer than window, found through a grid of cells of that size. */
class HandGrid
{
public:
    // Sorts the points into cells by counting, then compares each point with those in its own and
    // the adjacent cells. Needs at least one point, as the bounds start from points[0]. The pairs
    // come out in ascending i, but for one i the j follow cell order, so check() sorts them before
    // comparing.
    void search (const vimor::DownloadedPoints& points, std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs)
    {
        pairs.clear();
        glm::vec3 low (points[0].position), high (points[0].position);
        for (const auto& p : points)
        {
            low = glm::min (low, p.position);
            high = glm::max (high, p.position);
        }
        const float cell = (float) window;
        const float limit = (float) (window * window);
        int dims[3];
        // The + 1 gives the highest point a cell of its own and keeps a flat axis at one cell: an
        // extent of 1.91 gives 19 + 1 = 20 cells.
        for (int k = 0; k < 3; ++k)
            dims[k] = (int) ((high[k] - low[k]) / cell) + 1;
        const auto cellOf = [&] (const glm::vec3& p, int k) { return std::min (dims[k] - 1, (int) ((p[k] - low[k]) / cell)); };
        starts.assign ((size_t) dims[0] * (size_t) dims[1] * (size_t) dims[2] + 1, 0);
        cells.resize (points.size());
        for (size_t i = 0; i < points.size(); ++i)
        {
            const auto& p = points[i].position;
            // x varies fastest, so cells adjacent in x are adjacent in the index: with 20 cells
            // per axis, cell (3, 2, 1) is (1 · 20 + 2) · 20 + 3 = 443.
            cells[i] = (std::uint32_t) ((cellOf (p, 2) * dims[1] + cellOf (p, 1)) * dims[0] + cellOf (p, 0));
            // Counting one place ahead makes the running sum below turn starts[c] into the first
            // slot of cell c and starts[c + 1] into its end. The extra last entry closes the last
            // cell.
            ++starts[cells[i] + 1];
        }
        for (size_t c = 1; c < starts.size(); ++c)
            starts[c] += starts[c - 1];
        sorted.resize (points.size());
        // A separate write cursor per cell, since starts must stay intact for the search below.
        fill.assign (starts.begin(), starts.end() - 1);
        for (size_t i = 0; i < points.size(); ++i)
            sorted[fill[cells[i]]++] = (std::uint32_t) i;

        for (std::uint32_t i = 0; i < (std::uint32_t) points.size(); ++i)
        {
            const auto& p = points[i].position;
            const int cx = cellOf (p, 0), cy = cellOf (p, 1), cz = cellOf (p, 2);
            // One cell to each side is enough because a cell is as wide as the window; the clamps
            // keep the walk inside the grid.
            for (int z = std::max (0, cz - 1); z <= std::min (dims[2] - 1, cz + 1); ++z)
                for (int y = std::max (0, cy - 1); y <= std::min (dims[1] - 1, cy + 1); ++y)
                {
                    const size_t row = ((size_t) z * (size_t) dims[1] + (size_t) y) * (size_t) dims[0];
                    // Up to three x cells are read as one run of sorted: for cx = 3 it goes from
                    // starts[row + 2] up to starts[row + 5].
                    for (auto k = starts[row + (size_t) std::max (0, cx - 1)]; k < starts[row + (size_t) std::min (dims[0] - 1, cx + 1) + 1]; ++k)
                    {
                        const auto j = sorted[k];
                        // Each pair is met from both ends; keeping j > i records it once and
                        // leaves out the point itself.
                        if (j <= i)
                            continue;
                        const auto d = points[j].position - p;
                        const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
                        // Both bounds are strict: coincident points and points exactly at the
                        // limit give no pair.
                        if (0.0f < d2 && d2 < limit)
                            pairs.push_back ({ i, j });
                    }
                }
        }
    }

private:
    std::vector<std::uint32_t> starts, cells, sorted, fill;
};

/** One point count: the points, the operator's geometry and the hand-written search. */
struct Size
{
    explicit Size (int count)
    {
        // Seeded with the count, so a size gets the same points on each run of a build.
        std::mt19937 random ((unsigned) count);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        // Six neighbours on average: count · (4/3)π · 0.1³ / side³ = 6.
        const float side = (float) std::cbrt ((double) count * 4.18879 * 1e-3 / 6.0);
        for (int i = 0; i < count; ++i)
        {
            vimor::DownloadedPoint p;
            p.position = { side * unit (random), side * unit (random), side * unit (random) };
            p.color = glm::vec4 (1.0f);
            p.mask = 1.0f;
            points.push_back (p);
        }
        geometry.maximumLinesCount.setValue (vimor::maximumPointOperatorCount, false);
    }

    /** Whether the operator's lines are the hand-written search's pairs, in the same order. */
    bool check()
    {
        engineFrame();
        handFrame();
        const auto* strip = geometry.findPrimitiveOfType (graphics::PrimitiveType::lineStrip);
        const auto* at = geometry.findPositionBuffer();
        if (strip == nullptr || at == nullptr)
            return false;
        std::vector<std::pair<glm::vec3, glm::vec3>> lines;
        std::vector<std::uint32_t> run;
        for (std::uint64_t k = 0; k < strip->getNumIndices(); ++k)
        {
            const auto index = strip->getIndices()[k];
            if (index != vimor::restartIndex)
                run.push_back (index);
            // A run ends at a restart index or at the last index, so a closing restart is
            // optional: 0 1 R 2 3 gives two lines. A run of any other length than two, an empty
            // one included, fails the check.
            if (index == vimor::restartIndex || k + 1 == strip->getNumIndices())
            {
                if (run.size() != 2)
                    return false;
                lines.push_back ({ at->getElements()[run[0]], at->getElements()[run[1]] });
                run.clear();
            }
        }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ordered (pairs);
        std::sort (ordered.begin(), ordered.end());
        // No lines at all counts as failure, and the equal sizes checked here keep ordered[k] in
        // range below.
        bool same = lines.size() == ordered.size() && ! lines.empty();
        // Compares positions exactly, not indices, so the vertex numbering of the geometry need
        // not match that of the points.
        for (size_t k = 0; same && k < lines.size(); ++k)
            same = lines[k].first == points[ordered[k].first].position && lines[k].second == points[ordered[k].second].position;
        std::printf ("%zu points: %zu lines, %zu pairs found by hand%s\n", points.size(), lines.size(), pairs.size(), same ? "" : " (differ)");
        return same;
    }

    void engineFrame()
    {
        geometry.connectPoints (points, 0.0, window, 1);
        benchmark::DoNotOptimize (geometry.getNumVertices());
    }

    void handFrame()
    {
        // The grid's vectors and pairs keep their capacity between calls, so repeated frames over
        // the same points need no new storage.
        hand.search (points, pairs);
        benchmark::DoNotOptimize (pairs.data());
    }

    vimor::DownloadedPoints points;
    vimor::ConnectPointsGeometry geometry;
    HandGrid hand;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
};

struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        benchSupport::add3dLayersPlugins (top);
        small = std::make_unique<Size> (10000);
        large = std::make_unique<Size> (100000);
        // Stops at the first size that fails. Each check also runs both frames once before
        // anything is measured.
        ready = small->check() && large->check();
    }

    // Held by pointer so that the geometry inside is built after the libraries are registered.
    std::unique_ptr<Size> small, large;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;
int pairs = 20;

void measure (benchmark::State& state, Size& size, const char* name)
{
    pairedRatio::Result result;
    // The benchmark runs a single iteration; the repetition happens inside pairedRatio::measure,
    // and a further iteration would overwrite result.
    for (auto _ : state)
        result = pairedRatio::measure ([&] { size.engineFrame(); }, [&] { size.handFrame(); }, pairs, 4);
    pairedRatio::setCounters (state, result);
    pairedRatio::print (name, result);
}

void BM_ConnectTenThousandPoints (benchmark::State& state)
{
    measure (state, *pairedRatio::sceneOf (sceneInstance).small, "Connect points / hand-written grid search, 10^4 points");
}

void BM_ConnectHundredThousandPoints (benchmark::State& state)
{
    measure (state, *pairedRatio::sceneOf (sceneInstance).large, "Connect points / hand-written grid search, 10^5 points");
}

BENCHMARK (BM_ConnectTenThousandPoints)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ConnectHundredThousandPoints)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace connectPointsBench

int main (int argc, char** argv)
{
    // Must come before runMain, because measure() reads pairs when the benchmarks run.
    pairedRatio::takePairsArgument (argc, argv, connectPointsBench::pairs);
    return pairedRatio::runMain (argc, argv, connectPointsBench::sceneInstance);
}
