// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The CMA-ES engine: its defaults, its start, its ranking, its stop criteria, and its speed
// against Debian's python3-cmaes (cmaes_reference.py, run by Debian's python3).
#include "Plugins/Miscellaneous/Setup/Calibration/CmaesEngine.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace cmaesEngineTest
{
using vimor::CmaesEngine;
using vimor::CmaesParameters;
using Function = std::function<double (const std::vector<double>&)>;

// The seed is fixed unless a test passes its own, so each run draws the same candidates and the
// statistical checks below cannot fail by chance now and then. Settings not named here keep their
// defaults.
CmaesParameters startAt (std::vector<double> point, std::vector<double> spreads, std::uint64_t seed = 1)
{
    CmaesParameters parameters;
    parameters.initialPoint = std::move (point);
    parameters.initialStdDevs = std::move (spreads);
    parameters.seed = seed;
    return parameters;
}

// Uses EXPECT_NE because a fatal ASSERT works only in functions returning void. A failed creation
// is thus reported here but null is still returned, and a caller that goes on to use the engine
// has to check it.
std::unique_ptr<CmaesEngine> make (const CmaesParameters& parameters)
{
    std::string error;
    auto engine = CmaesEngine::create (parameters, error);
    EXPECT_NE (engine, nullptr) << error;
    return engine;
}

/** Generations until the engine's own stop test fires (at most limit). */
void runUntilStop (CmaesEngine& engine, const Function& f, int limit = 100000)
{
    // One entry per candidate: fitness[i] belongs to population[i], and the engine takes no other
    // length.
    std::vector<double> fitness ((size_t) engine.getLambda());
    // The stop test comes before sampling, so once a criterion holds the distribution is left as
    // it was and its termination text can be read afterwards.
    for (int generation = 0; generation < limit && ! engine.testForTermination(); ++generation)
    {
        const auto& population = engine.samplePopulation();
        for (size_t i = 0; i < population.size(); ++i)
            fitness[i] = f (population[i]);
        engine.updateDistribution (fitness);
    }
}

double sphere (const std::vector<double>& x)
{
    double sum = 0.0;
    for (double v : x)
        sum += v * v;
    return sum;
}

// A badly scaled bowl: the weights rise geometrically from 1 for the first coordinate to 1e4 for
// the last. It takes an engine that learns a different spread for each axis.
double ellipsoid (const std::vector<double>& x)
{
    const auto n = x.size();
    double sum = 0.0;
    // The exponent runs from 0 to 1 over the coordinates. With n = 1 it would be 0 / 0, hence the
    // fixed 0.
    for (size_t i = 0; i < n; ++i)
        sum += std::pow (1e4, n > 1 ? (double) i / (double) (n - 1) : 0.0) * x[i] * x[i];
    return sum;
}

// A curved valley with its minimum of 0 where all coordinates are 1. The terms couple neighbours,
// so the coordinates cannot be solved one by one.
double rosenbrock (const std::vector<double>& x)
{
    double sum = 0.0;
    for (size_t i = 0; i + 1 < x.size(); ++i)
        sum += 100.0 * std::pow (x[i + 1] - x[i] * x[i], 2.0) + std::pow (1.0 - x[i], 2.0);
    return sum;
}

//==============================================================================
TEST (CmaesEngine, PopulationSizesAndBudgetsFollowTheDimension)
{
    struct Row
    {
        int n, lambda, mu;
    };
    // The rows agree with the usual rule lambda = 4 + floor (3 ln n), mu being half of that
    // rounded down. For n = 6, 3 ln 6 is 5.4, so lambda is 9 and mu 4.
    for (auto row : { Row { 1, 4, 2 }, Row { 2, 6, 3 }, Row { 6, 9, 4 }, Row { 10, 10, 5 }, Row { 20, 12, 6 } })
    {
        auto engine = make (startAt (std::vector<double> ((size_t) row.n, 0.0), std::vector<double> ((size_t) row.n, 1.0)));
        ASSERT_NE (engine, nullptr);
        const double maxFunEvals = 900.0 * (row.n + 3) * (row.n + 3);
        EXPECT_EQ (engine->getDimension(), row.n);
        EXPECT_EQ (engine->getLambda(), row.lambda) << row.n;
        EXPECT_EQ (engine->getMu(), row.mu) << row.n;
        EXPECT_EQ (engine->getMaxFunEvals(), maxFunEvals) << row.n;
        // The generations are derived from the evaluations: for n = 6 there are 900 * 81 = 72900
        // evaluations, which at 9 per generation make 8100.
        EXPECT_EQ (engine->getMaxIter(), std::ceil (maxFunEvals / row.lambda)) << row.n;
        EXPECT_EQ ((int) engine->samplePopulation().size(), row.lambda);
    }
}

TEST (CmaesEngine, StartsAtTheInitialPointWithEachCoordinatesOwnSpread)
{
    // One spread is negative on purpose: the engine takes its magnitude, so -2 has to behave as 2.
    const std::vector<double> point { 3.0, -2.0, 100.0 }, spreads { 0.5, -2.0, 0.01 };
    auto engine = make (startAt (point, spreads));
    ASSERT_NE (engine, nullptr);
    EXPECT_EQ (engine->getMean(), point);
    // The one overall step size is the root mean square of the spreads, here sqrt (4.2501 / 3),
    // about 1.19. The differences between coordinates are carried separately and return in
    // getStdDevs().
    EXPECT_NEAR (engine->getSigma(), std::sqrt ((0.25 + 4.0 + 0.0001) / 3.0), 1e-12);
    for (size_t i = 0; i < point.size(); ++i)
        EXPECT_NEAR (engine->getStdDevs()[i], std::abs (spreads[i]), 1e-12 * std::abs (spreads[i]));

    // Candidates drawn before any update scatter around the point with those spreads.
    std::vector<double> sum (3, 0.0), squares (3, 0.0);
    const int draws = 400;
    // Sampling again without an update is allowed and draws from the unchanged distribution. Three
    // coordinates give a lambda of 7, so 2800 candidates are collected.
    for (int d = 0; d < draws; ++d)
        for (const auto& x : engine->samplePopulation())
            for (size_t i = 0; i < 3; ++i)
            {
                sum[i] += x[i];
                // Squared around the given point and not around the sample's own mean, so a
                // shifted centre would show up in the spread too.
                squares[i] += (x[i] - point[i]) * (x[i] - point[i]);
            }
    const double count = draws * engine->getLambda();
    for (size_t i = 0; i < 3; ++i)
    {
        // Four standard errors of the mean: for the first coordinate 4 * 0.5 / sqrt (2800), about
        // 0.038.
        EXPECT_NEAR (sum[i] / count, point[i], 4.0 * std::abs (spreads[i]) / std::sqrt (count)) << i;
        // A spread estimated from 2800 draws has a relative standard error of about 1 / sqrt
        // (5600), or 1.3 %, so 5 % leaves nearly four of them.
        EXPECT_NEAR (std::sqrt (squares[i] / count), std::abs (spreads[i]), 0.05 * std::abs (spreads[i])) << i;
    }
}

TEST (CmaesEngine, RefusesUnusableParametersWithAReason)
{
    const double nan = std::nan (""), inf = HUGE_VAL;
    struct Row
    {
        CmaesParameters parameters;
        std::string error;
    };
    auto withPopulation = [] (int lambda, int mu) {
        auto p = startAt ({ 0.0, 0.0 }, { 1.0, 1.0 });
        p.lambda = lambda;
        p.mu = mu;
        return p;
    };
    // Each row breaks one rule and expects the matching text. Coordinates are numbered from 0 in
    // the messages, so a fault in the second one is reported as 1.
    const Row rows[] = {
        { startAt ({}, {}), "No coordinate to optimize" },
        { startAt ({ 0.0, 0.0 }, { 1.0 }), "Expected one standard deviation per coordinate" },
        { startAt ({ 0.0, nan }, { 1.0, 1.0 }), "Initial value 1 is not finite" },
        { startAt ({ 0.0 }, { 0.0 }), "Standard deviation 0 is not finite and non-zero" },
        { startAt ({ 0.0, 0.0 }, { 1.0, nan }), "Standard deviation 1 is not finite and non-zero" },
        { startAt ({ 0.0 }, { inf }), "Standard deviation 0 is not finite and non-zero" },
        { withPopulation (1, 0), "Population sizes lambda 1 and mu 0 are not usable" },
        { withPopulation (4, 5), "Population sizes lambda 4 and mu 5 are not usable" },
    };
    for (const auto& row : rows)
    {
        std::string error;
        // A refusal is a null engine together with a reason. No exception is expected.
        EXPECT_EQ (CmaesEngine::create (row.parameters, error), nullptr) << row.error;
        EXPECT_EQ (error, row.error);
    }
}

TEST (CmaesEngine, RanksANaNFitnessAfterEveryNumber)
{
    // One coordinate, lambda 4, mu 2: the mean moves to the weighted mean of the two best.
    auto engine = make (startAt ({ 0.0 }, { 1.0 }, 7));
    ASSERT_NE (engine, nullptr);
    // A copy and not a reference, because it is compared with the best ever after the engine has
    // sampled another population.
    auto population = engine->samplePopulation();
    // The two numbers sit at indices 3 and 1, and mu is 2, so exactly these two may move the mean.
    // A NaN ranked ahead of either would put a different candidate into the sum.
    std::vector<double> fitness { std::nan (""), 5.0, std::nan (""), 2.0 };
    EXPECT_TRUE (engine->updateDistribution (fitness));
    const double w1 = std::log (2.5), w2 = std::log (2.5) - std::log (2.0); // ln ((lambda + 1) / 2) - ln i
    // With ln 2.5 = 0.916 and ln 1.25 = 0.223 the best candidate weighs about 0.80 and the second
    // 0.20 after division by their sum.
    EXPECT_NEAR (engine->getMean()[0], (w1 * population[3][0] + w2 * population[1][0]) / (w1 + w2), 1e-12);
    EXPECT_EQ (engine->getBestEver(), population[3]);
    EXPECT_EQ (engine->getBestEverFitness(), 2.0);

    // A generation of NaNs alone leaves the best ever alone.
    engine->samplePopulation();
    // Such a generation is still accepted as told; it just offers nothing that could replace the
    // earlier best.
    EXPECT_TRUE (engine->updateDistribution (std::vector<double> (4, std::nan (""))));
    EXPECT_EQ (engine->getBestEver(), population[3]);
}

TEST (CmaesEngine, TellsOnlyAPendingPopulationOfLambdaValues)
{
    auto engine = make (startAt ({ 0.0 }, { 1.0 }));
    ASSERT_NE (engine, nullptr);
    // Before any fitness is told there is no best point, and the fitness is the largest double,
    // which any ordinary value beats.
    EXPECT_TRUE (engine->getBestEver().empty());
    EXPECT_EQ (engine->getBestEverFitness(), std::numeric_limits<double>::max());
    EXPECT_FALSE (engine->updateDistribution (std::vector<double> (4, 1.0))); // nothing sampled
    engine->samplePopulation();
    // A list of the wrong length is refused without using up the population: the next call tells
    // the same one successfully.
    EXPECT_FALSE (engine->updateDistribution (std::vector<double> (3, 1.0)));
    EXPECT_TRUE (engine->updateDistribution (std::vector<double> (4, 1.0)));
    EXPECT_FALSE (engine->updateDistribution (std::vector<double> (4, 1.0))); // told already
    // The three refused calls leave no mark: one generation of four evaluations is counted.
    EXPECT_EQ (engine->getGeneration(), 1);
    EXPECT_EQ (engine->getEvaluations(), 4);
}

TEST (CmaesEngine, TheSeedDecidesTheCandidates)
{
    auto first = make (startAt ({ 0.0, 0.0 }, { 1.0, 1.0 }, 42));
    auto again = make (startAt ({ 0.0, 0.0 }, { 1.0, 1.0 }, 42));
    auto other = make (startAt ({ 0.0, 0.0 }, { 1.0, 1.0 }, 43));
    EXPECT_EQ (first->samplePopulation(), again->samplePopulation());
    EXPECT_NE (first->samplePopulation(), other->samplePopulation());
    // The seed appears in the description, so a run can be repeated from its text.
    EXPECT_NE (first->describe().find ("seed 42"), std::string::npos) << first->describe();

    // Without a seed of its own an engine takes the test seed, else the clock's.
    CmaesParameters unseeded = startAt ({ 0.0 }, { 1.0 });
    unseeded.seed.reset();
    // This seed is shared by the whole class, not by one engine, so it is taken back two lines
    // below. Left in place it would decide later engines without a seed and the clock would not be
    // used.
    CmaesEngine::setSeedForTests (9);
    EXPECT_EQ (make (unseeded)->getSeed(), 9u);
    CmaesEngine::setSeedForTests (std::nullopt);
    // The clock seed cannot be predicted, so it is enclosed between one made before the engine and
    // one made after it. This relies on clock seeds not going down.
    const auto before = CmaesEngine::makeClockSeed();
    const auto seed = make (unseeded)->getSeed();
    EXPECT_GE (seed, before);
    EXPECT_LE (seed, CmaesEngine::makeClockSeed());
}

TEST (CmaesEngine, DescribesItsSetUpOnOneLine)
{
    auto engine = make (startAt (std::vector<double> (6, 0.0), std::vector<double> (6, 1.0), 5));
    // mu_eff is the squared sum of the weights over the sum of their squares. For lambda 9 the
    // four weights ln 5 - ln i are 1.61, 0.92, 0.51 and 0.22, which gives 10.6 / 3.74, or 2.8.
    EXPECT_EQ (engine->describe(), "(4,9)-CMA-ES (mu_eff=2.8), version 1, dimension 6, diagonal iterations 0, seed 5");
}

TEST (CmaesEngine, EachStopCriterionStopsWithItsKeyword)
{
    // Each function is made to reach one criterion; the engine may name others that hold too.
    auto with = [] (CmaesParameters p, auto change) {
        change (p);
        return p;
    };
    const auto two = startAt ({ 1.0, 1.0 }, { 1.0, 1.0 });
    // Ten coordinates mean a lambda of 10. A limit of 95 evaluations is therefore no whole number
    // of generations and is passed at 100, in the tenth.
    const auto ten = startAt (std::vector<double> (10, 1.0), std::vector<double> (10, 1.0));
    const auto far = 1e10;
    struct Row
    {
        std::string keyword;
        CmaesParameters parameters;
        Function f;
    };
    // In the TolFunHist row, sums of squares below 1e-6 are rounded down to 0, so the flat disc
    // has a radius of 1e-3 around the origin.
    const Row rows[] = {
        { "TolFun", two, sphere },
        // Best values stuck at 0 inside a disc while the population still differs.
        { "TolFunHist", two, [] (const auto& x) { return std::floor (sphere (x) * 1e6) / 1e6; } },
        // A slope without end: the spread grows until it is 1000 times the initial one.
        { "TolUpX", two, [] (const auto& x) { return x[0]; } },
        // Only the first coordinate matters, steeply: the covariance flattens along it.
        { "ConditionNumber", two, [] (const auto& x) { return 1e30 * x[0] * x[0]; } },
        // A minimum at 1e10, where a double's step is about 2e-6.
        { "NoEffectAxis", startAt ({ far + 1.0 }, { 1.0 }), [far] (const auto& x) { return (x[0] - far) * (x[0] - far); } },
        { "NoEffectCoordinate", startAt ({ far + 1.0, 1.0 }, { 1.0, 1.0 }),
          [far] (const auto& x) { return (x[0] - far) * (x[0] - far) + x[1] * x[1]; } },
        { "MaxFunEvals", with (ten, [] (auto& p) { p.maxFunEvals = 95, p.maxIter = 1000; }), sphere },
        { "MaxIter", with (ten, [] (auto& p) { p.maxIter = 5; }), sphere },
        { "Fitness", with (two, [] (auto& p) { p.stopFitness = 1e-3; }), sphere },
        { "TolX", with (two, [] (auto& p) { p.tolX = 1e-3; }), sphere },
    };
    for (const auto& row : rows)
    {
        auto engine = make (row.parameters);
        ASSERT_NE (engine, nullptr);
        // A criterion that is never met does not hang the test: the loop gives up at its
        // generation limit and the missing keyword fails the check below.
        runUntilStop (*engine, row.f);
        // The colon belongs to the search: without it TolFun would also be found in TolFunHist.
        EXPECT_NE (engine->getTerminationText().find (row.keyword + ": "), std::string::npos)
            << row.keyword << " after " << engine->getGeneration() << " generations: " << engine->getTerminationText();
    }

    // Without a generations budget of its own, both budgets hold together: each generation takes
    // lambda evaluations.
    auto engine = make (with (startAt ({ 1.0 }, { 1.0 }), [] (auto& p) { p.maxFunEvals = 40; }));
    // One coordinate has a lambda of 4, so 40 evaluations allow 10 generations. Both limits are
    // met in the same generation and both are named, joined by a semicolon.
    runUntilStop (*engine, sphere);
    EXPECT_EQ (engine->getTerminationText(), "MaxFunEvals: 40 function evaluations reached the limit of 40; "
                                             "MaxIter: 10 generations reached the limit of 10");
}

//==============================================================================
struct Problem
{
    std::string name;
    Function f;
    int n;
    // One start value and one spread, used for each of the n coordinates.
    double start, spread;
};

/** Median number of evaluations until a generation's best fitness is below 1e-10 (runs that
    never get there count as 1e9). */
double medianEvaluations (const Problem& problem, int seeds)
{
    std::vector<double> counts;
    // Run number and seed are the same, so the median is repeatable.
    for (int seed = 1; seed <= seeds; ++seed)
    {
        auto engine = make (startAt (std::vector<double> ((size_t) problem.n, problem.start), std::vector<double> ((size_t) problem.n, problem.spread),
                                     (std::uint64_t) seed));
        std::vector<double> fitness ((size_t) engine->getLambda());
        double count = 1e9;
        // The engine's own stop test is left out here: a run ends at the target or after about
        // 200000 evaluations, so the stop criteria cannot influence the count.
        for (int evaluations = 0; evaluations < 200000;)
        {
            const auto& population = engine->samplePopulation();
            double best = HUGE_VAL;
            // Stores the candidate's fitness for the update and compares it in one go.
            for (size_t i = 0; i < population.size(); ++i)
                best = std::min (best, fitness[i] = problem.f (population[i]));
            // Counted in whole generations, so the result of a run is a multiple of lambda even if
            // an early candidate already met the target.
            evaluations += (int) population.size();
            engine->updateDistribution (fitness);
            if (best < 1e-10)
            {
                count = evaluations;
                break;
            }
        }
        counts.push_back (count);
    }
    std::sort (counts.begin(), counts.end());
    // The mean of the two middle values, which is the median for an even number of runs; at least
    // two are needed. With 20 runs these are entries 9 and 10, so ten failed runs already push the
    // result to about 5e8.
    return (counts[counts.size() / 2 - 1] + counts[counts.size() / 2]) / 2.0;
}

TEST (CmaesEngine, NeedsAsManyEvaluationsAsDebiansPython3CmaesWithinOneAndAHalf)
{
    const int seeds = 20;
    std::vector<Problem> problems;
    for (int n : { 2, 6, 10 })
    {
        problems.push_back ({ "sphere", sphere, n, 1.0, 1.0 });
        problems.push_back ({ "ellipsoid", ellipsoid, n, 1.0, 1.0 });
        problems.push_back ({ "rosenbrock", rosenbrock, n, 0.0, 0.5 });
    }

    // The script is looked up beside this source file through __FILE__, so the source tree must be
    // present where the test runs.
    juce::StringArray command { "/usr/bin/python3", juce::File (__FILE__).getParentDirectory().getChildFile ("cmaes_reference.py").getFullPathName(),
                                juce::String (seeds) };
    // Each problem becomes one argument of name, dimension, start, spread and lambda, separated by
    // colons. Lambda comes from an engine made for that dimension, so both sides work with the
    // same population size.
    for (const auto& p : problems)
        command.add (juce::String (p.name) + ":" + juce::String (p.n) + ":" + juce::String (p.start) + ":" + juce::String (p.spread) + ":" + juce::String (make (startAt (std::vector<double> ((size_t) p.n, 0.0), std::vector<double> ((size_t) p.n, 1.0)))->getLambda()));
    juce::ChildProcess python;
    if (! juce::File ("/usr/bin/python3").existsAsFile() || ! python.start (command))
        GTEST_SKIP() << "/usr/bin/python3 is missing";
    // Reads until the process has ended, which is why the exit code is asked for afterwards. The
    // error stream is captured too, so the message about a missing module can be found in the
    // text.
    const auto output = python.readAllProcessOutput();
    // Just the missing package skips the test. Another failure of the script goes on to the
    // assertion below and fails it with the script's output.
    if (python.getExitCode() != 0 && output.contains ("No module named 'cmaes'"))
        GTEST_SKIP() << "Debian's python3-cmaes is missing: " << output;
    ASSERT_EQ (python.getExitCode(), 0u) << output;

    std::map<std::string, double> reference;
    std::istringstream lines (output.toStdString());
    std::string name;
    int n = 0;
    double median = 0.0;
    // Expects three fields per problem and stops at the first that does not parse, so unexpected
    // text shows up as too few entries.
    while (lines >> name >> n >> median)
        reference[name + " " + std::to_string (n)] = median;
    // Needed before the lookups below: operator[] on the map would quietly supply 0 for a name
    // that is not there.
    ASSERT_EQ (reference.size(), problems.size()) << output;

    for (const auto& p : problems)
    {
        const auto key = p.name + " " + std::to_string (p.n);
        const double ours = medianEvaluations (p, seeds), theirs = reference[key];
        // The band is open to both sides: against a reference of 300 evaluations, 200 to 450 pass.
        // Being much faster fails as well as being much slower.
        EXPECT_LE (ours, 1.5 * theirs) << key << ": " << ours << " against " << theirs;
        EXPECT_GE (ours, theirs / 1.5) << key << ": " << ours << " against " << theirs;
    }
}
} // namespace cmaesEngineTest
