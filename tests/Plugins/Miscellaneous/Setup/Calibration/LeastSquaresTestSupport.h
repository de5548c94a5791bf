// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A least-squares problem being built over calibrated objects, probe elements whose cost functions
// count themselves, and checks of cost functions' values and derivatives.
#pragma once

#include "ConstraintTestSupport.h"

#include "Plugins/Miscellaneous/Setup/Calibration/CeresProblemBuilder.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CostFunctionChain.h"
#include "Plugins/Miscellaneous/Setup/Calibration/ElementToCostFunctionWrapper.h"

#include <ceres/cost_function.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace leastSquaresTestSupport
{
using calibrationTestSupport::make;

/** Functors of the probes alive now. */
inline int& liveProbeFunctors()
{
    static int count = 0;
    return count;
}

/** Outputs (inner x + value, inner y, inner z), or (value, 0, 0) without inner. */
class ProbeFunctor : public vimor::ChainFunctor
{
public:
    ProbeFunctor (vimor::CeresProblemBuilder& builder, ceres::CostFunction* previous, const vimor::CeresVariableSlot* slot)
        : slot (slot), inner (previous), innerFunctor (builder.findChainFunctor (previous))
    {
        ++liveProbeFunctors();
    }
    ~ProbeFunctor() override { --liveProbeFunctors(); }

    bool evaluate (const double* parameters, double* outputs) const override { return compute (parameters, outputs); }
    bool evaluate (const Jet* parameters, Jet* outputs) const override { return compute (parameters, outputs); }

private:
    template <typename T>
    bool compute (const T* parameters, T* outputs) const
    {
        T point[3] = { T (0.0), T (0.0), T (0.0) };
        if (innerFunctor != nullptr && ! innerFunctor->evaluate (parameters, point))
            return false;
        outputs[0] = point[0] + read (slot, parameters);
        outputs[1] = point[1];
        outputs[2] = point[2];
        return true;
    }

    const vimor::CeresVariableSlot* slot;
    std::unique_ptr<ceres::CostFunction> inner;
    const vimor::ChainFunctor* innerFunctor;
};

/** An element whose cost function adds value to x; it can refuse, or list value several times. */
class ProbeElement : public vimor::Element
{
    QEL_OBJECT (ProbeElement, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&ProbeElement::value, "Real", "value"); }
    ProbeElement() { value.setParent (this); }

    qel::Real value;
    int timesListed = 1;
    bool refuses = false;
};

class ProbeElementCostFunction : public vimor::ElementToCostFunctionWrapper
{
    QEL_OBJECT (ProbeElementCostFunction, vimor::ElementToCostFunctionWrapper)

public:
    std::vector<qel::Object*> getUsedVariables() override
    {
        auto* probe = dynamic_cast<ProbeElement*> (element.get());
        return probe != nullptr ? std::vector<qel::Object*> ((size_t) probe->timesListed, &probe->value) : std::vector<qel::Object*> {};
    }
    ceres::CostFunction* createCostFunction (vimor::CeresProblemBuilder& builder, const qel::State&, const vimor::CostTermList&, ceres::CostFunction* previous,
                                             juce::String& message) override
    {
        auto* probe = dynamic_cast<ProbeElement*> (element.get());
        if (probe == nullptr || probe->refuses)
        {
            message = "Probe refused";
            return nullptr;
        }
        return vimor::makeChainCostFunction (builder, std::make_unique<ProbeFunctor> (builder, previous, &builder.registerVariable (probe->value)), 3);
    }
};

/** An element whose only wrapper class is abstract. */
class AbstractProbe : public vimor::Element
{
    QEL_OBJECT (AbstractProbe, vimor::Element)
};

class AbstractProbeCostFunction : public ProbeElementCostFunction
{
    QEL_OBJECT (AbstractProbeCostFunction, ProbeElementCostFunction)
};

class LeastSquaresTestLibrary : public qel::Library
{
public:
    LeastSquaresTestLibrary()
    {
        qel::declareClass<ProbeElement> (*this, "ProbeElement", "Element");
        qel::declareClass<ProbeElementCostFunction> (*this, "ProbeElementCostFunction", "ElementToCostFunctionWrapper");
        qel::declareClass<AbstractProbe> (*this, "AbstractProbe", "Element");
        qel::declareClass<AbstractProbeCostFunction> (*this, "AbstractProbeCostFunction", "ProbeElementCostFunction", { .isAbstract = true });
    }
    ~LeastSquaresTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "LeastSquaresTests"; }
};

/** A suite with the mapper's and constraints' classes and the probes. */
class LeastSquaresSuite : public constraintTestSupport::ProjectedConstraintSuite
{
protected:
    static void SetUpTestSuite()
    {
        ProjectedConstraintSuite::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("LeastSquaresTests") == nullptr)
        {
            auto* library = new LeastSquaresTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
};

/**
    A problem being built: a root variable holding the calibration trees of the objects given,
    the builder and its parameter blocks. Cost functions made through it belong to the test; make
    them after the problem so that they go first.
*/
struct ProblemUnderConstruction
{
    explicit ProblemUnderConstruction (std::initializer_list<qel::Object*> calibrated, vimor::CalibrationLogger* logger = nullptr)
    {
        for (auto* object : calibrated)
            if (auto* tree = vimor::CalibrationVariable::createCalibrationVariableTree (object))
                root.as<vimor::RootCalibrationVariable>()->calibrationVariables.append (tree, false);
        builder.beginProblem (*root.as<vimor::RootCalibrationVariable>(), blocks, bounds, logger);
    }

    /** The chain of terms (null with a failure reported when it is refused). */
    std::unique_ptr<ceres::CostFunction> chain (const vimor::CostTermList& terms)
    {
        juce::String message;
        std::unique_ptr<ceres::CostFunction> made (builder.buildCostFunction (terms, message));
        EXPECT_NE (made, nullptr) << message;
        return made;
    }

    /** The block's values. */
    std::vector<double>& parameters() { return blocks.back(); }

    vimortest::Held root { make<vimor::RootCalibrationVariable> ("RootCalibrationVariable") };
    vimor::CeresProblemBuilder builder;
    vimor::CeresProblemBuilder::ParameterBlocks blocks;
    vimor::CeresProblemBuilder::ParameterBounds bounds;
};

/** The outputs of costFunction at parameters (one block, or none); the Jacobian (row major) when
    asked. Fails the test when the evaluation fails. */
inline std::vector<double> evaluate (const ceres::CostFunction& costFunction, const std::vector<double>& parameters, std::vector<double>* jacobian = nullptr)
{
    std::vector<double> outputs ((size_t) costFunction.num_residuals());
    const double* blocks[1] = { parameters.data() };
    if (jacobian != nullptr)
        jacobian->assign (outputs.size() * parameters.size(), std::nan (""));
    double* jacobians[1] = { jacobian != nullptr ? jacobian->data() : nullptr };
    const bool hasBlock = ! costFunction.parameter_block_sizes().empty();
    EXPECT_TRUE (costFunction.Evaluate (blocks, outputs.data(), jacobian != nullptr && hasBlock ? jacobians : nullptr));
    return outputs;
}

/** Checks costFunction's Jacobian at parameters against central finite differences, entry by
    entry, within 1e-6 of the larger of the entry and 1. Returns the Jacobian. */
inline std::vector<double> expectDerivativesMatchFiniteDifferences (const ceres::CostFunction& costFunction, std::vector<double> parameters)
{
    std::vector<double> jacobian;
    evaluate (costFunction, parameters, &jacobian);
    const size_t n = parameters.size(), m = (size_t) costFunction.num_residuals();
    for (size_t j = 0; j < n; ++j)
    {
        const double original = parameters[j];
        const double h = 1e-6 * std::max (1.0, std::abs (original));
        parameters[j] = original + h;
        const auto above = evaluate (costFunction, parameters);
        parameters[j] = original - h;
        const auto below = evaluate (costFunction, parameters);
        parameters[j] = original;
        for (size_t i = 0; i < m; ++i)
        {
            const double difference = (above[i] - below[i]) / (2.0 * h);
            const double entry = jacobian[i * n + j];
            EXPECT_NEAR (entry, difference, 1e-6 * std::max (1.0, std::abs (entry))) << "output " << i << ", parameter " << j;
        }
    }
    return jacobian;
}
} // namespace leastSquaresTestSupport
