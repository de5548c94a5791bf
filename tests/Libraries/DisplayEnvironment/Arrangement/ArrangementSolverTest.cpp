// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/DisplayEnvironment/Arrangement/ArrangementSolver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <sstream>
#include <thread>

namespace arrangementSolverTest
{
using kedid::Arrangement;
using kedid::Bound;

// Checks the arrangement solver, which places bounds within a maximum size, and the rectangle
// packer, which fills a bin of fixed size. The solver tests build bounds, run them through solve
// with fixed limits, and look results up by id rather than by position in the list. Other tests
// call the choice between two arrangements, the measuring and the printing directly. The packer
// tests insert rectangles by hand, so the free space and occupancy can be worked out from the
// numbers in each test.
std::vector<Bound> fullHdBounds (int count)
{
    std::vector<Bound> bounds;
    for (int i = 0; i < count; ++i)
        bounds.emplace_back (1920, 1080, i);
    return bounds;
}

// Lets the checks stay independent of the order of bounds in the result. A missing id throws,
// which fails the test at once. The reference points into the arrangement, which must outlive it.
const Bound& boundWithId (const Arrangement& arrangement, int id)
{
    for (const auto& bound : arrangement.bounds)
        if (bound.id == id)
            return bound;
    throw std::runtime_error ("no bound with id " + std::to_string (id));
}

// Fixes the wanted ratio at 1.0 and the maximum at 8192 by 8192, so the refusal cases below can go
// just past those limits.
bool solve (const std::vector<Bound>& bounds, Arrangement& result, std::string& message, int sortOption = 0)
{
    return kedid::findArrangement (bounds, message, sortOption, 1.0f, 8192, 8192, result);
}

struct Expected
{
    int count;
    uint64_t width, height;
    std::vector<std::pair<int32_t, int32_t>> positions; // by id
};

//  1 bound     2 bounds    3 bounds    4 bounds
//  +---+       +---+       +---+       +---+---+
//  | 0 |       | 0 |       | 0 |       | 0 | 1 |
//  +---+       +---+       +---+       +---+---+
//              | 1 |       | 1 |       | 2 | 3 |
//              +---+       +---+       +---+---+
//                          | 2 |
//                          +---+
TEST (ArrangementSolver, FullHdOutputsArrangeIntoColumnsAndGrid)
{
    // Three bounds go into a column because a two by two grid would leave a quarter empty. Four
    // fill the grid exactly, and 3840 x 2160 is closer to square than a column of 1920 x 4320.
    const std::vector<Expected> cases {
        { 1, 1920, 1080, { { 0, 0 } } },
        { 2, 1920, 2160, { { 0, 0 }, { 0, 1080 } } },
        { 3, 1920, 3240, { { 0, 0 }, { 0, 1080 }, { 0, 2160 } } },
        { 4, 3840, 2160, { { 0, 0 }, { 1920, 0 }, { 0, 1080 }, { 1920, 1080 } } },
    };
    for (const auto& expected : cases)
    {
        Arrangement result;
        std::string message;
        ASSERT_TRUE (solve (fullHdBounds (expected.count), result, message)) << expected.count << ": " << message;
        EXPECT_EQ (result.width, expected.width) << expected.count;
        EXPECT_EQ (result.height, expected.height) << expected.count;
        // Must stop the test on failure, since the loop below looks up every id up to count.
        ASSERT_EQ (result.bounds.size(), (size_t) expected.count);
        for (int id = 0; id < expected.count; ++id)
        {
            const auto& bound = boundWithId (result, id);
            EXPECT_EQ (std::make_pair (bound.x, bound.y), expected.positions[(size_t) id]) << expected.count << " bounds, id " << id;
        }
        EXPECT_FLOAT_EQ (result.getOccupation(), 1.0f);
    }
}

TEST (ArrangementSolver, ChoosesByOccupationThenRatio)
{
    Arrangement row, column, grid;
    for (int i = 0; i < 3; ++i)
    {
        row.bounds.emplace_back (1920, 1080, 1920 * i, 0, i);
        column.bounds.emplace_back (1920, 1080, 0, 1080 * i, i);
        // Gives (0, 0), (1920, 0) and (0, 1080), leaving the bottom right cell empty.
        grid.bounds.emplace_back (1920, 1080, 1920 * (i % 2), 1080 * (i / 2), i);
    }
    row.width = 5760, row.height = 1080;
    column.width = 1920, column.height = 3240;
    grid.width = 3840, grid.height = 2160;
    EXPECT_FLOAT_EQ (grid.getOccupation(), 0.75f);
    // The column wins by filling all of its area against 0.75 for the grid, although the grid's
    // ratio of 1.78 is not far from 1.0. Addresses are compared because chooseBetter returns a
    // reference to one of its arguments.
    EXPECT_EQ (&Arrangement::chooseBetter (grid, column, 1.0f), &column);
    // Both fill their area completely, so the ratio decides: 5760 / 1080 is 5.33 and 1920 / 3240
    // is 0.59, which is nearer to 1.0. The next check swaps the arguments to show that their order
    // does not matter.
    EXPECT_EQ (&Arrangement::chooseBetter (row, column, 1.0f), &column);
    EXPECT_EQ (&Arrangement::chooseBetter (column, row, 1.0f), &column);
    // An arrangement with no bounds loses on either side, so a search can start from a default
    // one.
    EXPECT_EQ (&Arrangement::chooseBetter (Arrangement(), row, 1.0f), &row);
    EXPECT_EQ (&Arrangement::chooseBetter (row, Arrangement(), 1.0f), &row);

    Arrangement swapped = column;
    // The ids now run 2, 1, 0, which counts as two breaks. Occupation and ratio equal those of the
    // column, so only the order of ids can settle the choice.
    std::swap (swapped.bounds[0].id, swapped.bounds[2].id);
    EXPECT_EQ (Arrangement::countOrderBreaks (swapped), 2);
    EXPECT_EQ (&Arrangement::chooseBetter (swapped, column, 1.0f), &column);
    EXPECT_EQ (&Arrangement::chooseBetter (column, swapped, 1.0f), &column);
}

TEST (ArrangementSolver, RefusedBounds)
{
    // Each case breaks one rule against the 8192 limits or the minimum size, and its message shows
    // which rule was applied.
    const std::vector<std::pair<Bound, std::string>> cases {
        { Bound (9000, 1000, 0), "A bound is bigger than the max resolution." },
        { Bound (1000, 9000, 0), "A bound is higher than the max resolution." },
        { Bound (1920, 0, 0), "A bound must be at least 2 pixels wide and 1 pixel high." },
        { Bound (1, 1080, 0), "A bound must be at least 2 pixels wide and 1 pixel high." },
    };
    for (const auto& [bound, expectedMessage] : cases)
    {
        // Run on a thread of its own so that a search that never ends fails the test instead of hanging it.
        auto message = std::make_shared<std::string>();
        // Shared ownership keeps the message and the result alive if the test gives up waiting
        // while the detached thread still runs.
        auto result = std::make_shared<Arrangement>();
        // A plain copy is needed because a structured binding cannot be captured portably by a
        // lambda before C++20.
        const Bound refused = bound;
        std::packaged_task<bool()> task ([refused, message, result] { return solve ({ Bound (1920, 1080, 1), refused }, *result, *message); });
        auto future = task.get_future();
        // The future of a packaged_task does not wait in its destructor, whereas one from
        // std::async would, and a search without end would then still block the test.
        std::thread (std::move (task)).detach();
        ASSERT_EQ (future.wait_for (std::chrono::seconds (10)), std::future_status::ready) << expectedMessage;
        EXPECT_FALSE (future.get());
        EXPECT_EQ (*message, expectedMessage);
        EXPECT_TRUE (result->bounds.empty());
    }
    Arrangement result;
    std::string message;
    // Empty input returns false without a message, so callers have to look at the return value and
    // not at the text.
    EXPECT_FALSE (solve ({}, result, message));
    EXPECT_TRUE (message.empty());
}

TEST (ArrangementSolver, MeasuresGreedyWidthAndSortsByLongerSide)
{
    std::vector<Bound> bounds { { 5000, 100, 0 }, { 4000, 200, 1 }, { 3000, 300, 2 } };
    kedid::BoundMeasures measures;
    std::string message;
    ASSERT_TRUE (kedid::measureBounds (bounds, message, 0, 8192, 8192, measures));
    // 5000 + 4000 = 9000 goes past the limit of 8192, while 5000 + 3000 = 8000 still fits.
    EXPECT_EQ (measures.greedyWidth, 8000u);
    EXPECT_EQ (measures.maxHeight, 300u);
    EXPECT_EQ (measures.totalHeight, 600u);

    std::vector<Bound> mixed { { 1920, 1080, 0 }, { 1080, 1920, 1 }, { 800, 600, 2 } };
    // Sort option 1 reorders the list passed in. Both of the first two bounds have a longer side
    // of 1920, and the upright one is expected first.
    ASSERT_TRUE (kedid::measureBounds (mixed, message, 1, 8192, 8192, measures));
    EXPECT_EQ (mixed[0].id, 1);
    EXPECT_EQ (mixed[1].id, 0);
    EXPECT_EQ (mixed[2].id, 2);
}

TEST (ArrangementSolver, CarriesIdsAndPayloads)
{
    int first = 0, second = 0;
    const std::vector<Bound> bounds { { 1280, 720, 500, 500, 7, &first }, { 1280, 720, -3, 9, -5, &second } };
    // The constructor turns a negative id such as -5 into -1.
    EXPECT_EQ (bounds[1].id, -1);
    Arrangement result;
    std::string message;
    ASSERT_TRUE (solve (bounds, result, message));
    ASSERT_EQ (result.bounds.size(), 2u);
    EXPECT_EQ (boundWithId (result, 7).payload, &first);
    EXPECT_EQ (boundWithId (result, -1).payload, &second);
    // The position given on input, 500 here, has no effect on where the bound ends up.
    EXPECT_EQ (boundWithId (result, 7).x, 0);
    EXPECT_EQ (bounds[0].x, 500);

    Bound outOfRange;
    EXPECT_FALSE (result.getBound (2, outOfRange));
    EXPECT_EQ (outOfRange.id, -1);
    EXPECT_TRUE (result.getBound (0, outOfRange));
}

TEST (ArrangementSolver, Printing)
{
    Arrangement arrangement;
    arrangement.width = 1920;
    arrangement.height = 1080;
    arrangement.bounds.emplace_back (1920, 1080, 0, 0, -1);
    std::ostringstream stream;
    stream << arrangement;
    // The id of -1 is printed as an unsigned 32-bit number, hence 4294967295. The ratio 1920 /
    // 1080 shows six significant digits, the default of a stream.
    EXPECT_EQ (stream.str(), "Arrangement:\nWidth = 1920\nHeight = 1080\nRatio = 1.77778\nOccupation = 1\n"
                             "Bound:\n\tId: 4294967295\n\tWidth: 1920\n\tHeight: 1080\n\tX: 0\n\tY: 0\n\n");
    EXPECT_EQ (arrangement.getRightmostBound().width, 1920u);
}

//==============================================================================
TEST (RectanglePacker, SplitsFreeSpaceAndRefusesWhatDoesNotFit)
{
    kedid::RectanglePacker packer;
    packer.init (100, 100);
    const auto a = packer.insert (60, 40, kedid::PackingHeuristic::bottomLeft);
    EXPECT_EQ (std::make_tuple (a.x, a.y, a.width, a.height), std::make_tuple (0, 0, 60, 40));
    // Free: the strip below (0, 40, 100, 60) and the strip right (60, 0, 40, 100).
    ASSERT_EQ (packer.getFreeRectangles().size(), 2u);
    // The two free strips overlap in the bottom right corner. This piece uses the right strip in
    // full, so the strip below has to shrink to 60 x 60.
    const auto b = packer.insert (40, 100, kedid::PackingHeuristic::leftmost);
    EXPECT_EQ (std::make_tuple (b.x, b.y), std::make_tuple (60, 0));
    const auto refused = packer.insert (70, 70, kedid::PackingHeuristic::bestAreaFit);
    // A refusal is reported as a rectangle of height 0, and the used list does not grow.
    EXPECT_EQ (refused.height, 0);
    EXPECT_EQ (packer.getUsedRectangles().size(), 2u);
    EXPECT_FLOAT_EQ (packer.getOccupancy(), (2400.0f + 4000.0f) / 10000.0f);
}

TEST (RectanglePacker, HeuristicsChooseTheirPositions)
{
    // A bin with a used block in its middle column leaves a left and a right free column.
    for (const auto heuristic : { kedid::PackingHeuristic::bestShortSideFit, kedid::PackingHeuristic::bestLongSideFit,
                                  kedid::PackingHeuristic::bestAreaFit, kedid::PackingHeuristic::contactPoint })
    {
        kedid::RectanglePacker packer;
        packer.init (100, 50);
        packer.insert (30, 50, kedid::PackingHeuristic::bottomLeft); // (0, 0)
        const auto placed = packer.insert (70, 50, heuristic);       // only fits at (30, 0)
        EXPECT_EQ (placed.x, 30) << (int) heuristic;
        // 30 * 50 + 70 * 50 = 5000, the whole bin of 100 x 50.
        EXPECT_FLOAT_EQ (packer.getOccupancy(), 1.0f);
    }
    EXPECT_EQ (kedid::commonIntervalLength (0, 10, 5, 20), 5);
    // A gap between the intervals gives 0, not a negative length.
    EXPECT_EQ (kedid::commonIntervalLength (0, 10, 11, 20), 0);
    EXPECT_TRUE (kedid::isContainedIn ({ 1, 1, 2, 2 }, { 0, 0, 5, 5 }));
}

TEST (RectanglePacker, BatchPlacesBestFirstAndKeepsWhatDoesNotFit)
{
    kedid::RectanglePacker packer;
    packer.init (100, 100);
    std::vector<std::pair<int32_t, int32_t>> sizes { { 50, 50 }, { 100, 50 }, { 50, 50 }, { 200, 10 } };
    // Starts with a stale entry to show that insertBatch clears the output: three are expected
    // afterwards, not four.
    std::vector<kedid::Rectangle> placed { {} };
    // The sizes serve as input and output: placed ones are removed, and what stays did not fit,
    // here the piece 200 wide in a bin of 100.
    packer.insertBatch (sizes, placed, kedid::PackingHeuristic::bestShortSideFit);
    EXPECT_EQ (placed.size(), 3u);
    ASSERT_EQ (sizes.size(), 1u);
    EXPECT_EQ (sizes[0].first, 200);
    // 100 x 50 leaves 0 on its shorter side against 50 for the squares, so it goes first although
    // it is second in the list.
    EXPECT_EQ (placed[0].width, 100); // the exact fit scores best
    EXPECT_FLOAT_EQ (packer.getOccupancy(), 1.0f);
}

} // namespace arrangementSolverTest
