// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/CmaesOptimizer.h"

#include "Libraries/Framework/Value/Boolean.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationLogger.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationVariable.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CmaesEngine.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
constexpr double cmaesPenaltyPerUnit = 10000.0;

/** How far x lies outside [low, high]; 0 inside (or when a bound is NaN). */
double cmaesDistanceOutside (double x, double low, double high)
{
    if (x < low)
        return low - x;
    if (x > high)
        return x - high;
    return 0.0;
}
} // namespace

CmaesOptimizer::CmaesOptimizer() = default;

CmaesOptimizer::~CmaesOptimizer() = default;

bool CmaesOptimizer::initialize (CalibrationVariable& rootVariable, CalibrationConstraint&, CalibrationLogger& logger, juce::String& message)
{
    clearRun(); // also after a failed initialize that no finish followed

    std::vector<RealCalibrationVariable*> leaves;
    rootVariable.collectRealVariables (leaves);
    for (auto* leaf : leaves)
    {
        auto* target = leaf->getTypedTarget();
        const double spread = leaf->stdDev.get() != nullptr ? leaf->stdDev->getValue() : 0.0;
        // A NaN or infinite spread would make every candidate NaN and write it into the document.
        if (target == nullptr || spread == 0.0 || ! std::isfinite (spread))
        {
            message = "Standard deviation is not defined for " + leaf->getFriendlyName();
            return false;
        }
        realVariables.push_back (leaf);
        initialValues.push_back (target->getValue());
        standardDeviations.push_back (spread);
    }
    if (realVariables.empty())
    {
        message = "Not any variable to optimize";
        return false;
    }
    logger.logInfo ("Dimension = " + juce::String ((int) realVariables.size()), false);

    parameters = std::make_unique<CmaesParameters>();
    parameters->initialPoint = initialValues;
    parameters->initialStdDevs = standardDeviations;
    std::string error;
    engine = CmaesEngine::create (*parameters, error);
    if (engine == nullptr)
    {
        message = juce::String (error);
        clearRun();
        return false;
    }
    fitness.assign ((size_t) engine->getLambda(), 0.0);
    logger.logInfo (juce::String (engine->describe()), false);
    return true;
}

void CmaesOptimizer::finish (CalibrationLogger& logger)
{
    if (engine != nullptr)
    {
        if (hasSampled)
            logger.logInfo ("Best error: " + juce::String (engine->getBestEverFitness()), false);
        if (! engine->getTerminationText().empty())
            logger.logInfo ("Stop:" + juce::String (engine->getTerminationText()), false);
    }
    clearRun();
}

void CmaesOptimizer::step (CalibrationVariable& rootVariable, CalibrationConstraint& rootConstraint, CalibrationLogger& logger)
{
    if (engine == nullptr)
        return;
    forgetRemovedVariables (rootVariable);
    hasSampled = true;
    const auto& population = engine->samplePopulation();
    // The per-sample lines show at the verbose level only: their texts are not composed below it.
    const bool details = logger.writesDetails();
    if (details)
        logger.logInfo ("Num samples: " + juce::String ((int) population.size()), false);
    const bool useBounds = calibratorUsesBounds();
    // Each candidate but the last is replaced before anyone could see its errors: they are
    // previewed, not written. The last one's are, with the stage brought up to date for it.
    auto* previewed = GroupConstraint::asPlainGroup (rootConstraint);
    for (size_t i = 0; i < population.size(); ++i)
    {
        const auto& candidate = population[i];
        // The range penalty comes with the writing: each target is asked what it accepts once.
        const double penalty = applyCandidate (candidate, false) + (useBounds ? computeBoundsPenalty (candidate) : 0.0);
        // An error of -1 means the constraints were not valid there: that must never look best.
        auto* error = rootConstraint.getError();
        double value = -1.0;
        bool valid;
        if (previewed != nullptr && error != nullptr && i + 1 < population.size())
            valid = previewed->previewError (value);
        else
        {
            valid = rootConstraint.updateError();
            value = error != nullptr ? error->getValue() : -1.0;
        }
        fitness[i] = valid && error != nullptr ? penalty + value : std::nan ("");
        if (details)
            logger.logInfo ("Sample " + juce::String ((int) i) + ": error " + juce::String (fitness[i]), false);
    }
    const bool identical = std::all_of (fitness.begin(), fitness.end(), [this] (double f) { return f == fitness.front(); });
    if (fitness.size() <= 1 || identical)
        logger.logInfo ("All error values are identical", false);
    engine->updateDistribution (fitness);
}

void CmaesOptimizer::applyBestSolution (CalibrationVariable& rootVariable)
{
    if (! hasSampled || engine == nullptr || engine->getBestEver().empty())
        return;
    forgetRemovedVariables (rootVariable);
    bestSolution = std::make_unique<std::vector<double>> (engine->getBestEver());
    applyCandidate (*bestSolution, true);
}

bool CmaesOptimizer::checkConvergence (juce::String& message)
{
    if (engine == nullptr || ! engine->testForTermination())
        return false;
    message = juce::String (engine->getTerminationText());
    return true;
}

void CmaesOptimizer::evaluateConstraints (CalibrationConstraint& rootConstraint, CalibrationLogger& logger)
{
    auto* error = rootConstraint.getError();
    const juce::String unit = error != nullptr ? error->getUnit() : juce::String();
    rootConstraint.updateError();
    const double value = error != nullptr ? error->getValue() : -1.0;
    logger.logInfo ("Error = " + juce::String (value) + " " + unit, true);
}

//==============================================================================
double CmaesOptimizer::applyCandidate (const std::vector<double>& point, bool record)
{
    double rangePenalty = 0.0;
    const auto count = std::min (point.size(), realVariables.size());
    for (size_t j = 0; j < count; ++j)
        if (auto* leaf = realVariables[j])
            if (auto* target = leaf->getTypedTarget())
            {
                // What the target accepts: an unbounded value's minimum and maximum only frame its editor.
                const double value = target->constrainValue (point[j]);
                rangePenalty += cmaesPenaltyPerUnit * cmaesDistanceOutside (point[j], value, value);
                if (record)
                    leaf->applyValue (value, true);
                else
                    target->setValue (value, true); // a candidate is neither an edit nor mirrored: only the applied best is
            }
    return rangePenalty;
}

double CmaesOptimizer::computeBoundsPenalty (const std::vector<double>& point) const
{
    double penalty = 0.0;
    const auto count = std::min (point.size(), realVariables.size());
    for (size_t j = 0; j < count; ++j)
        if (auto* leaf = realVariables[j])
        {
            const double low = leaf->min.get() != nullptr ? leaf->min->getValue() : -HUGE_VAL;
            const double high = leaf->max.get() != nullptr ? leaf->max->getValue() : HUGE_VAL;
            penalty += cmaesPenaltyPerUnit * cmaesDistanceOutside (point[j], low, high);
        }
    return penalty;
}

double CmaesOptimizer::computeRangePenalty (const std::vector<double>& point) const
{
    double penalty = 0.0;
    const auto count = std::min (point.size(), realVariables.size());
    for (size_t j = 0; j < count; ++j)
        if (auto* leaf = realVariables[j])
            if (auto* target = leaf->getTypedTarget())
            {
                const double accepted = target->constrainValue (point[j]);
                penalty += cmaesPenaltyPerUnit * cmaesDistanceOutside (point[j], accepted, accepted);
            }
    return penalty;
}

//==============================================================================
bool CmaesOptimizer::calibratorUsesBounds() const
{
    auto* calibrator = findParentOfClass (qel::findClassByName ("Calibrator"));
    auto* flag = calibrator != nullptr ? qel::dynamicCast<qel::Boolean> (calibrator->getVariableByName ("useBounds")) : nullptr;
    return flag != nullptr && flag->getValue();
}

void CmaesOptimizer::forgetRemovedVariables (CalibrationVariable& rootVariable)
{
    // The tree may be edited during a run: only leaves it still holds are touched, so a removed
    // one is never dereferenced (pointers are compared, not followed).
    std::vector<RealCalibrationVariable*> current;
    rootVariable.collectRealVariables (current);
    std::sort (current.begin(), current.end());
    for (auto*& leaf : realVariables)
        if (leaf != nullptr && ! std::binary_search (current.begin(), current.end(), leaf))
            leaf = nullptr;
}

void CmaesOptimizer::clearRun()
{
    engine.reset();
    parameters.reset();
    bestSolution.reset();
    realVariables.clear();
    initialValues.clear();
    standardDeviations.clear();
    fitness.clear();
    hasSampled = false;
}

} // namespace vimor
