// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimor
{
/**
    The settings of a CMA-ES run. The dimension is the size of initialPoint; every setting left at
    its default takes the algorithm's own default when the engine is made.
*/
struct CmaesParameters
{
    /** Where the search distribution's mean starts. */
    std::vector<double> initialPoint;
    /** The initial spread of each coordinate (its absolute value is used). */
    std::vector<double> initialStdDevs;

    /** Candidates per generation; 0: 4 + floor (3 ln N). */
    int lambda = 0;
    /** Candidates recombined; 0: floor (lambda / 2). */
    int mu = 0;

    /** "Fitness": stop once a fitness reaches this; off while NaN. */
    double stopFitness = std::numeric_limits<double>::quiet_NaN();
    /** "TolFun": stop when recent fitness values differ by less than this. */
    double tolFun = 1e-12;
    /** "TolFunHist": stop when the history of best values lies within this. */
    double tolFunHist = 1e-13;
    /** "TolX": stop when every coordinate's spread is below this; off while 0. */
    double tolX = 0.0;
    /** "TolUpX": stop when a coordinate's spread grew more than this factor. */
    double tolUpX = 1e3;
    /** "MaxFunEvals": stop after this many evaluations; 0: 900 (N + 3)^2. */
    double maxFunEvals = 0.0;
    /** "MaxIter": stop after this many generations; 0: maxFunEvals / lambda, rounded up. */
    double maxIter = 0.0;

    /** The random seed; none: the seed set for tests, else one taken from the clock. */
    std::optional<std::uint64_t> seed;
};

/**
    The covariance matrix adaptation evolution strategy (CMA-ES): weighted recombination,
    cumulative step-size adaptation, rank-one and rank-mu covariance updates, with an ask-and-tell
    interface. Smaller fitness is better; a NaN fitness ranks after every other.

    @code
    std::string error;
    auto engine = vimor::CmaesEngine::create ({ .initialPoint = x0, .initialStdDevs = spreads }, error);
    std::vector<double> fitness (engine->getLambda());
    while (! engine->testForTermination())
    {
        const auto& population = engine->samplePopulation();
        for (size_t i = 0; i < population.size(); ++i)
            fitness[i] = f (population[i]);
        engine->updateDistribution (fitness);
    }
    use (engine->getBestEver());
    @endcode

    No framework dependency; not thread-safe (one engine per run).
*/
class CmaesEngine
{
public:
    /** A new engine for parameters: the mean starts exactly at the initial point, the step size at
        the root mean square of the spreads, the covariance diagonal so that each coordinate's
        spread is its own. Null, with the reason in error, for an empty or non-finite initial
        point, spreads that are not finite and non-zero or not one per coordinate, a lambda below
        2 or a mu outside 1 to lambda. */
    static std::unique_ptr<CmaesEngine> create (const CmaesParameters& parameters, std::string& error);
    /** Releases the working state. */
    ~CmaesEngine();

    /** Draws lambda new candidates of N values each (valid until the next call). */
    const std::vector<std::vector<double>>& samplePopulation();
    /** Tells the fitness of the last population (one value per candidate, smaller is better)
        and moves mean, step size, evolution paths and covariance. False, nothing changed, when no
        population is waiting or fitness has not lambda values. */
    bool updateDistribution (const std::vector<double>& fitness);

    /** Whether a stop criterion holds; getTerminationText then names each that holds. */
    bool testForTermination();
    /** "<keyword>: <explanation>" of each criterion that held at the last test, joined by
        "; "; empty when none did. */
    const std::string& getTerminationText() const noexcept { return terminationText; }

    /** The best point evaluated so far; empty before a fitness that is not NaN was told. */
    const std::vector<double>& getBestEver() const noexcept { return bestEver; }
    /** The fitness of getBestEver; the largest double before. */
    double getBestEverFitness() const noexcept { return bestEverFitness; }

    /** A one-line description: population sizes, effective mu, version, dimension, diagonal
        iterations and seed. */
    std::string describe() const;

    /** The number of coordinates N. */
    int getDimension() const noexcept;
    /** Candidates per generation. */
    int getLambda() const noexcept;
    /** Candidates recombined. */
    int getMu() const noexcept;
    /** The evaluations budget in force. */
    double getMaxFunEvals() const noexcept;
    /** The generations budget in force. */
    double getMaxIter() const noexcept;
    /** Generations told so far. */
    std::int64_t getGeneration() const noexcept;
    /** Fitness values told so far. */
    std::int64_t getEvaluations() const noexcept;
    /** The overall step size. */
    double getSigma() const noexcept;
    /** The distribution's mean. */
    std::vector<double> getMean() const;
    /** Each coordinate's current spread (step size times the root of its covariance entry). */
    std::vector<double> getStdDevs() const;
    /** The seed the random generator started from. */
    std::uint64_t getSeed() const noexcept;

    /** Test hook: engines made without a seed of their own start from this one; none restores
        seeding from the clock. */
    static void setSeedForTests (std::optional<std::uint64_t> seed);
    /** The clock seed: |seconds since the epoch x 100 + processor clock ticks|. */
    static std::uint64_t makeClockSeed();

private:
    struct State;
    explicit CmaesEngine (std::unique_ptr<State>);

    std::unique_ptr<State> state;
    std::vector<double> bestEver;
    double bestEverFitness = std::numeric_limits<double>::max();
    std::string terminationText;
};

} // namespace vimor
