// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/CmaesEngine.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <numeric>
#include <random>

namespace vimor
{
namespace
{
// The value lives in a function-local static, so the whole process shares it. setSeedForTests
// writes it through the returned reference, and create reads it when the parameters bring no seed.
std::optional<std::uint64_t>& cmaesSeedForTests()
{
    static std::optional<std::uint64_t> seed; // written by tests before they make engines
    return seed;
}

std::string formatCmaesNumber (double value)
{
    // "%g" gives at most six significant digits, so the longest results, such as "-1.23457e-308",
    // fit well within 32 characters.
    char text[32];
    std::snprintf (text, sizeof (text), "%g", value);
    return text;
}

/** Smallest and largest of the values that are not NaN; false when there is none. */
template <class Values>
bool findCmaesRange (const Values& values, double& low, double& high)
{
    // The first number seeds both bounds, so no sentinel start value is needed. If there is none,
    // low and high keep what the caller had in them. Infinities count as numbers: a range of inf
    // to inf makes high - low NaN, and the callers' "less than" tests then fail.
    bool any = false;
    for (double v : values)
    {
        if (std::isnan (v))
            continue;
        low = any ? std::min (low, v) : v;
        high = any ? std::max (high, v) : v;
        any = true;
    }
    return any;
}
} // namespace

// Working state shared by sampling, updating and testing. axes and axisLengths together are a
// square root of the covariance as it stood at the last decomposition, so they may lag a few
// generations behind covariance itself. Column k of steps belongs to population[k], and ranking
// refers to both by that index.
struct CmaesEngine::State
{
    CmaesParameters parameters;
    int n = 0, lambda = 0, mu = 0;
    Eigen::VectorXd weights;
    double muEff = 0.0, cSigma = 0.0, dSigma = 0.0, cC = 0.0, c1 = 0.0, cMu = 0.0, chiN = 0.0;

    Eigen::VectorXd mean, pathC, pathSigma, initialStdDevs;
    double sigma = 1.0;
    Eigen::MatrixXd covariance, axes; // axes: eigenvectors of the covariance, one per column
    Eigen::VectorXd axisLengths;      // square roots of the eigenvalues
    double conditionNumber = 1.0;     // largest over smallest eigenvalue (infinite when not positive)

    // eigenGeneration is the generation of the last decomposition attempt. With N = 10 and the
    // default lambda 10, c1 is about 0.0153 and cMu about 0.0201, so the interval is 10 / 0.0354 /
    // 10 / 10 = 2.8 and the axes are renewed every third generation.
    std::int64_t generation = 0, evaluations = 0, eigenGeneration = 0;
    std::uint64_t seed = 0;
    std::mt19937_64 random;
    std::normal_distribution<double> normal;

    std::vector<std::vector<double>> population;
    Eigen::MatrixXd steps; // (x - mean) / sigma of each candidate, one per column
    // Set by samplePopulation and cleared by updateDistribution, so that one population cannot be
    // counted twice.
    bool populationPending = false;

    std::deque<double> bestHistory; // best fitness of the latest generations, newest last
    size_t historyLength = 0;
    std::vector<double> lastFitness;

    void decomposeCovariance()
    {
        covariance = covariance.selfadjointView<Eigen::Upper>(); // keep it exactly symmetric
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver (covariance);
        // Recorded before the outcome is known: after a failed attempt the old axes stay in use
        // and the next try waits a full interval.
        eigenGeneration = generation;
        if (solver.info() != Eigen::Success)
        {
            conditionNumber = std::numeric_limits<double>::infinity();
            return;
        }
        const Eigen::VectorXd values = solver.eigenvalues();
        const double smallest = values.minCoeff(), largest = values.maxCoeff();
        // Computed from the raw eigenvalues, before they are raised to a floor below, so a
        // covariance that is no longer positive definite still shows up as infinite.
        conditionNumber = smallest > 0.0 ? largest / smallest : std::numeric_limits<double>::infinity();
        if (! (largest > 0.0) || ! std::isfinite (largest))
            return; // unusable; ConditionNumber stops the run
        // Lengths must stay above zero because updateDistribution divides by them. With a largest
        // eigenvalue of 4, the floor is 4e-300 and the shortest axis 2e-150.
        axes = solver.eigenvectors();
        // Rounding can leave eigenvalues at or below zero; sampling needs real axis lengths.
        axisLengths = values.cwiseMax (largest * 1e-300).cwiseSqrt();
    }
};

//==============================================================================
std::unique_ptr<CmaesEngine> CmaesEngine::create (const CmaesParameters& parameters, std::string& error)
{
    const auto n = parameters.initialPoint.size();
    if (n == 0)
    {
        error = "No coordinate to optimize";
        return nullptr;
    }
    if (parameters.initialStdDevs.size() != n)
    {
        error = "Expected one standard deviation per coordinate";
        return nullptr;
    }
    for (size_t i = 0; i < n; ++i)
    {
        if (! std::isfinite (parameters.initialPoint[i]))
        {
            error = "Initial value " + std::to_string (i) + " is not finite";
            return nullptr;
        }
        // Negative values pass, since the absolute value is taken later. Zero would give a
        // coordinate no variance and make the initial condition number divide by zero.
        if (! std::isfinite (parameters.initialStdDevs[i]) || parameters.initialStdDevs[i] == 0.0)
        {
            error = "Standard deviation " + std::to_string (i) + " is not finite and non-zero";
            return nullptr;
        }
    }

    auto s = std::make_unique<State>();
    s->parameters = parameters;
    auto& p = s->parameters;
    const double dn = (double) n;
    s->n = (int) n;
    // For N = 10, 3 ln 10 = 6.9, so lambda is 4 + 6 = 10 and mu is 5. Negative sizes select the
    // defaults too. A lambda of 1 with default mu gives mu 0 and is refused below.
    s->lambda = p.lambda > 0 ? p.lambda : 4 + (int) std::floor (3.0 * std::log (dn));
    s->mu = p.mu > 0 ? p.mu : s->lambda / 2;
    if (s->lambda < 2 || s->mu < 1 || s->mu > s->lambda)
    {
        error = "Population sizes lambda " + std::to_string (s->lambda) + " and mu " + std::to_string (s->mu) + " are not usable";
        return nullptr;
    }
    p.lambda = s->lambda;
    p.mu = s->mu;
    // The negated comparison also catches NaN. This limit must be settled before maxIter, which
    // derives from it: N = 10 and lambda 10 give 900 * 13 * 13 = 152100 evaluations and 15210
    // generations.
    if (! (p.maxFunEvals > 0.0))
        p.maxFunEvals = 900.0 * (dn + 3.0) * (dn + 3.0);
    if (! (p.maxIter > 0.0))
        p.maxIter = std::ceil (p.maxFunEvals / s->lambda);

    // Logarithmic recombination weights ln ((lambda + 1) / 2) - ln i, normalised to sum 1 (kept
    // positive when a larger mu is asked for).
    const double weightBase = std::log (std::max ((s->lambda + 1.0) / 2.0, s->mu + 0.5));
    s->weights.resize (s->mu);
    for (int i = 0; i < s->mu; ++i)
        s->weights[i] = weightBase - std::log (i + 1.0);
    // For lambda 10 and mu 5 the weights become about 0.456, 0.271, 0.162, 0.085 and 0.026, giving
    // a muEff of about 3.17. muEff would equal mu if the weights were all alike.
    s->weights /= s->weights.sum();
    s->muEff = 1.0 / s->weights.squaredNorm();

    const double muEff = s->muEff;
    s->cSigma = (muEff + 2.0) / (dn + muEff + 5.0);
    s->dSigma = 1.0 + 2.0 * std::max (0.0, std::sqrt ((muEff - 1.0) / (dn + 1.0)) - 1.0) + s->cSigma;
    s->cC = (4.0 + muEff / dn) / (dn + 4.0 + 2.0 * muEff / dn);
    s->c1 = 2.0 / ((dn + 1.3) * (dn + 1.3) + muEff);
    // The cap keeps c1 + cMu at or below 1, so the old covariance never enters the update with a
    // negative factor. With mu 1, muEff is 1 and cMu becomes 0, leaving just the rank-one update.
    s->cMu = std::min (1.0 - s->c1, 2.0 * (muEff - 2.0 + 1.0 / muEff) / ((dn + 2.0) * (dn + 2.0) + muEff));
    // Approximates the expected length of an N-dimensional standard normal vector, about 3.08 for
    // N = 10; path lengths are measured against it.
    s->chiN = std::sqrt (dn) * (1.0 - 1.0 / (4.0 * dn) + 1.0 / (21.0 * dn * dn));

    s->mean = Eigen::Map<const Eigen::VectorXd> (p.initialPoint.data(), s->n);
    s->initialStdDevs = Eigen::Map<const Eigen::VectorXd> (p.initialStdDevs.data(), s->n).cwiseAbs();
    // Spreads 3 and 4 give sigma = sqrt (25 / 2) = 3.54 and relative spreads 0.85 and 1.13, whose
    // product with sigma restores 3 and 4. The covariance is diagonal, so its axes are the
    // coordinate axes and no decomposition is needed here.
    s->sigma = std::sqrt (s->initialStdDevs.squaredNorm() / dn);
    const Eigen::VectorXd relative = s->initialStdDevs / s->sigma;
    s->covariance = relative.cwiseAbs2().asDiagonal();
    s->axes = Eigen::MatrixXd::Identity (s->n, s->n);
    s->axisLengths = relative;
    s->conditionNumber = relative.cwiseAbs2().maxCoeff() / relative.cwiseAbs2().minCoeff();
    s->pathC = Eigen::VectorXd::Zero (s->n);
    s->pathSigma = Eigen::VectorXd::Zero (s->n);

    // Testing has_value rather than the number lets 0 be used as a seed. The chosen seed is kept
    // so that getSeed and describe can report it.
    if (p.seed.has_value())
        s->seed = *p.seed;
    else
        s->seed = cmaesSeedForTests().value_or (makeClockSeed());
    s->random.seed (s->seed);

    s->population.assign ((size_t) s->lambda, std::vector<double> (n));
    s->steps.resize (s->n, s->lambda);
    // The history grows with the dimension and shrinks with lambda: N = 10 and lambda 10 give 10 +
    // 30 = 40 generations.
    s->historyLength = 10 + (size_t) std::ceil (30.0 * dn / s->lambda);
    return std::unique_ptr<CmaesEngine> (new CmaesEngine (std::move (s)));
}

CmaesEngine::CmaesEngine (std::unique_ptr<State> s) : state (std::move (s)) {}

// Defined here, where State is complete, because destroying the unique_ptr needs the full type.
CmaesEngine::~CmaesEngine() = default;

//==============================================================================
const std::vector<std::vector<double>>& CmaesEngine::samplePopulation()
{
    auto& s = *state;
    Eigen::VectorXd z (s.n);
    for (int k = 0; k < s.lambda; ++k)
    {
        for (int i = 0; i < s.n; ++i)
            z[i] = s.normal (s.random);
        // Independent normal values are stretched along the principal axes and then rotated, which
        // gives steps with the decomposed covariance. They are stored without sigma and the mean
        // because updateDistribution works on them in that form. Sampling again before an update
        // replaces this population and advances the random generator.
        s.steps.col (k) = s.axes * s.axisLengths.cwiseProduct (z);
        Eigen::Map<Eigen::VectorXd> (s.population[(size_t) k].data(), s.n) = s.mean + s.sigma * s.steps.col (k);
    }
    s.populationPending = true;
    return s.population;
}

bool CmaesEngine::updateDistribution (const std::vector<double>& fitness)
{
    auto& s = *state;
    // A wrong number of values leaves the population pending, so the caller can tell it again with
    // the right count.
    if (! s.populationPending || fitness.size() != (size_t) s.lambda)
        return false;
    s.populationPending = false;
    s.generation += 1;
    s.evaluations += s.lambda;
    s.lastFitness = fitness;

    // Rank the candidates; a NaN ranks after every number (sorting with NaN is undefined).
    std::vector<int> order ((size_t) s.lambda);
    std::iota (order.begin(), order.end(), 0);
    // Ties keep their sampling order, so equal seeds and fitness values rank alike. Fitness values
    // NaN, 3, 1 give the order 2, 1, 0.
    std::stable_sort (order.begin(), order.end(), [&fitness] (int a, int b) {
        const double fa = fitness[(size_t) a], fb = fitness[(size_t) b];
        return ! std::isnan (fa) && (std::isnan (fb) || fa < fb);
    });

    // NaN here means the whole population was NaN. The comparison below then fails and bestEver
    // stays as it was.
    const double best = fitness[(size_t) order[0]];
    if (best < bestEverFitness)
    {
        bestEverFitness = best;
        bestEver = s.population[(size_t) order[0]];
    }
    s.bestHistory.push_back (best);
    if (s.bestHistory.size() > s.historyLength)
        s.bestHistory.pop_front();

    // Weighted recombination of the best mu steps.
    Eigen::MatrixXd selected (s.n, s.mu);
    for (int i = 0; i < s.mu; ++i)
        selected.col (i) = s.steps.col (order[(size_t) i]);
    const Eigen::VectorXd meanStep = selected * s.weights;
    // Uses the sigma the candidates were drawn with, so this must come before the step size
    // changes.
    s.mean += s.sigma * meanStep;

    // Cumulation: the conjugate path (through C^-1/2) for the step size, the plain path for C.
    const Eigen::VectorXd whitened = s.axes * (s.axes.transpose() * meanStep).cwiseQuotient (s.axisLengths);
    // The whitening uses the same axes that produced the steps, as they are renewed only at the
    // end of an update. The root factor preserves the path's variance under random selection,
    // since (1 - c)^2 + c (2 - c) = 1.
    s.pathSigma = (1.0 - s.cSigma) * s.pathSigma + std::sqrt (s.cSigma * (2.0 - s.cSigma) * s.muEff) * whitened;
    // This length also drives sigma below: longer than chiN enlarges it, shorter shrinks it. For N
    // = 10 and default sizes, twice chiN multiplies sigma by exp (0.284 / 1.284) = 1.25.
    const double pathSigmaNorm = s.pathSigma.norm();
    // The path starts at zero and is too short at first; this factor corrects for that. It relies
    // on generation having been raised above, as generation 0 would make it zero and the division
    // below invalid.
    const double bias = std::sqrt (1.0 - std::pow (1.0 - s.cSigma, 2.0 * (double) s.generation));
    // True when the path is unusually long, beyond 1.58 times the expected length for N = 10.
    // pathC then just decays, which keeps the covariance from stretching too fast while sigma is
    // still catching up.
    const bool stalled = pathSigmaNorm / bias / s.chiN >= 1.4 + 2.0 / (s.n + 1.0);
    const double hSigma = stalled ? 0.0 : 1.0;
    s.pathC = (1.0 - s.cC) * s.pathC + hSigma * std::sqrt (s.cC * (2.0 - s.cC) * s.muEff) * meanStep;

    // Rank-one and rank-mu updates.
    const double lostVariance = (1.0 - hSigma) * s.cC * (2.0 - s.cC);
    // pathC must already be updated here. While hSigma is 0, pathC misses its new share of
    // variance, and the lostVariance term makes up for it by keeping more of the old covariance.
    s.covariance = (1.0 - s.c1 - s.cMu + s.c1 * lostVariance) * s.covariance + s.c1 * s.pathC * s.pathC.transpose() + s.cMu * selected * s.weights.asDiagonal() * selected.transpose();

    // Cumulative step-size adaptation.
    s.sigma *= std::exp ((s.cSigma / s.dSigma) * (pathSigmaNorm / s.chiN - 1.0));

    // The decomposition costs O(N^3): renew it only as often as the covariance moves noticeably.
    if ((double) (s.generation - s.eigenGeneration) > s.lambda / (s.c1 + s.cMu) / s.n / 10.0)
        s.decomposeCovariance();
    return true;
}

//==============================================================================
bool CmaesEngine::testForTermination()
{
    const auto& s = *state;
    const auto& p = s.parameters;
    std::vector<std::string> reasons;

    // A NaN stopFitness makes the comparison false, which turns this criterion off.
    if (s.generation > 0 && bestEverFitness <= p.stopFitness)
        reasons.push_back ("Fitness: function value " + formatCmaesNumber (bestEverFitness) + " <= stopFitness (" + formatCmaesNumber (p.stopFitness) + ")");

    double low = 0.0, high = 0.0;
    if (s.generation > 0)
    {
        std::vector<double> recent (s.bestHistory.begin(), s.bestHistory.end());
        recent.insert (recent.end(), s.lastFitness.begin(), s.lastFitness.end());
        // The comparison is strict, so a tolerance of 0 never stops the run, even when all values
        // are equal.
        if (findCmaesRange (recent, low, high) && high - low < p.tolFun)
            reasons.push_back ("TolFun: recent function values differ by less than " + formatCmaesNumber (p.tolFun));
    }
    // Waits for a full history, unlike TolFun, which can hold from the first generation on.
    if (s.bestHistory.size() >= s.historyLength && findCmaesRange (s.bestHistory, low, high) && high - low < p.tolFunHist)
        reasons.push_back ("TolFunHist: the best function values of the last " + std::to_string (s.historyLength) + " generations lie within " + formatCmaesNumber (p.tolFunHist));

    const Eigen::VectorXd spreads = s.sigma * s.covariance.diagonal().cwiseSqrt();
    // The path counts as well, so a coordinate with a small spread that is still drifting steadily
    // does not pass as settled.
    if (p.tolX > 0.0 && (spreads.cwiseMax (s.sigma * s.pathC.cwiseAbs()).array() < p.tolX).all())
        reasons.push_back ("TolX: every coordinate's spread is below " + formatCmaesNumber (p.tolX));
    if ((spreads.array() > p.tolUpX * s.initialStdDevs.array()).any())
        reasons.push_back ("TolUpX: a standard deviation increased by more than " + formatCmaesNumber (p.tolUpX) + ", larger initial standard deviation recommended");

    // About 9.0e12, which corresponds to a ratio of about 3.0e6 between the longest and shortest
    // axis. An infinite value from decomposeCovariance also lands here.
    const double maxCondition = std::ldexp (1.0, 53) / 1000.0;
    if (s.conditionNumber >= maxCondition)
        reasons.push_back ("ConditionNumber: covariance condition number " + formatCmaesNumber (s.conditionNumber) + " reached the maximum " + formatCmaesNumber (maxCondition));

    // Checks one axis per generation in turn: with N = 3, generation 7 looks at axis 1. The exact
    // comparison is intended, as it detects a step that rounding swallows entirely.
    const int axis = (int) (s.generation % s.n);
    const Eigen::VectorXd alongAxis = s.mean + 0.1 * s.sigma * s.axisLengths[axis] * s.axes.col (axis);
    if ((alongAxis.array() == s.mean.array()).all())
        reasons.push_back ("NoEffectAxis: a step of 0.1 standard deviation along principal axis " + std::to_string (axis) + " does not move the mean");
    for (int i = 0; i < s.n; ++i)
        if (s.mean[i] + 0.2 * spreads[i] == s.mean[i])
        {
            reasons.push_back ("NoEffectCoordinate: a step of 0.2 standard deviation in coordinate " + std::to_string (i) + " does not move the mean");
            break;
        }

    // Evaluations grow by lambda at a time, so the count can pass the limit: with lambda 10 and a
    // limit of 25 this first holds at 30.
    if ((double) s.evaluations >= p.maxFunEvals)
        reasons.push_back ("MaxFunEvals: " + std::to_string (s.evaluations) + " function evaluations reached the limit of " + formatCmaesNumber (p.maxFunEvals));
    if ((double) s.generation >= p.maxIter)
        reasons.push_back ("MaxIter: " + std::to_string (s.generation) + " generations reached the limit of " + formatCmaesNumber (p.maxIter));

    terminationText.clear();
    for (const auto& reason : reasons)
        terminationText += (terminationText.empty() ? "" : "; ") + reason;
    return ! reasons.empty();
}

std::string CmaesEngine::describe() const
{
    const auto& s = *state;
    char text[200];
    std::snprintf (text, sizeof (text), "(%d,%d)-CMA-ES (mu_eff=%.1f), version 1, dimension %d, diagonal iterations 0, seed %llu", s.mu,
                   s.lambda, s.muEff, s.n, (unsigned long long) s.seed);
    return text;
}

int CmaesEngine::getDimension() const noexcept { return state->n; }
int CmaesEngine::getLambda() const noexcept { return state->lambda; }
int CmaesEngine::getMu() const noexcept { return state->mu; }
double CmaesEngine::getMaxFunEvals() const noexcept { return state->parameters.maxFunEvals; }
double CmaesEngine::getMaxIter() const noexcept { return state->parameters.maxIter; }
std::int64_t CmaesEngine::getGeneration() const noexcept { return state->generation; }
std::int64_t CmaesEngine::getEvaluations() const noexcept { return state->evaluations; }
double CmaesEngine::getSigma() const noexcept { return state->sigma; }
std::uint64_t CmaesEngine::getSeed() const noexcept { return state->seed; }

std::vector<double> CmaesEngine::getMean() const
{
    return { state->mean.data(), state->mean.data() + state->n };
}

std::vector<double> CmaesEngine::getStdDevs() const
{
    // Evaluated into a vector first because the expression has no storage to point into. It reads
    // the current covariance, not the possibly older axes.
    const Eigen::VectorXd spreads = state->sigma * state->covariance.diagonal().cwiseSqrt();
    return { spreads.data(), spreads.data() + state->n };
}

void CmaesEngine::setSeedForTests (std::optional<std::uint64_t> seed)
{
    // Affects later create calls; existing engines keep the seed they started from.
    cmaesSeedForTests() = seed;
}

std::uint64_t CmaesEngine::makeClockSeed()
{
    // Both clock functions return -1 when no time is available, so the sum can be negative: -100 -
    // 1 = -101 becomes 101.
    const long long ticks = (long long) std::time (nullptr) * 100 + (long long) std::clock();
    return (std::uint64_t) std::llabs (ticks);
}

} // namespace vimor
