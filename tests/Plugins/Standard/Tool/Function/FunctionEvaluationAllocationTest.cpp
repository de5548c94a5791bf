// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../ToolTestSupport.h"
#include "CountingAllocator.h"

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"
#include "Plugins/Standard/Tool/Function/BinaryFileFunction.h"
#include "Plugins/Standard/Tool/Function/Color/ColorFunctions.h"
#include "Plugins/Standard/Tool/Function/ComponentFunction.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"
#include "Plugins/Standard/Tool/Function/SeparateFunction.h"

#include <functional>
#include <vector>

namespace functionEvaluationAllocationTest
{
using FunctionEvaluationAllocation = toolTestSupport::PluginSuite;
using vimortest::Held;

// Gives null for an unknown class name and for a class that is not a function, so a caller has to
// check the result before using it. The new object belongs to the caller.
vimor::Function* newFunction (const char* className)
{
    auto* cls = qel::findClassByName (className);
    return cls != nullptr ? dynamic_cast<vimor::Function*> (cls->createObject (nullptr)) : nullptr;
}

/** A parametric function of its class with period 1 (the default period 0 has no value). */
vimor::Function* newParametric (const char* className)
{
    // The cast below is unchecked, so className must name a parametric function class that exists.
    auto* function = newFunction (className);
    vimor::numberComponents::setReal (static_cast<vimor::ParametricScalarFunction*> (function)->parameters.period, 1.0, true);
    return function;
}

// The same set-up as in newParametric in the form that a row's prepare takes; nothing has to be
// kept alive, so the list stays untouched.
void setPeriod (vimor::Function& f, std::vector<Held>&)
{
    vimor::numberComponents::setReal (static_cast<vimor::ParametricScalarFunction&> (f).parameters.period, 1.0, true);
}

/** A function class to evaluate, with what it needs besides its defaults. */
struct Row
{
    // The part before the first parenthesis must be the exact class name, since the coverage test
    // compares it with the names in the libraries.
    const char* className;
    /** Sets the function up; what it refers to without owning is kept in the list. */
    std::function<void (vimor::Function&, std::vector<Held>&)> prepare = [] (vimor::Function&, std::vector<Held>&) {};
};

// A row with a name alone is evaluated with its defaults. A new function class in these libraries
// needs a row here, or the coverage test fails; classes with type arguments may have several rows
// to cover different outputs.
const Row rows[] = {
    { "ConstantFunction({input=Seconds,output=Real})", [] (vimor::Function& f, std::vector<Held>&) { vimor::numberComponents::setReal (static_cast<vimor::ConstantFunction&> (f).value, 0.3, true); } },
    { "ConstantFunction({input=Seconds,output=Percentage})" },
    { "ConstantFunction({input=Seconds,output=ColorWithAlpha})" },
    { "ParametricScalarFunction({input=Seconds,output=Real})", setPeriod },
    { "ParametricScalarFunction({input=Percentage,output=Percentage})", setPeriod },
    { "FalloffFunction(Seconds)" },
    { "ColorLevelFunction" },
    { "ToneBalanceFunction" },
    { "ComponentFunction({input=Percentage,output=Real})",
      [] (vimor::Function& f, std::vector<Held>& kept) {
          // The component function refers to the bitone without owning it, so the list holds the
          // bitone for as long as the row is being evaluated.
          kept.emplace_back (newFunction ("BitoneColorFunction"));
          static_cast<vimor::ComponentFunction&> (f).function.set (kept.back().as<vimor::Function>(), true);
      } },
    { "SeparateFunction({input=Seconds,output=ColorWithAlpha})",
      [] (vimor::Function& f, std::vector<Held>&) {
          auto& separate = static_cast<vimor::SeparateFunction&> (f);
          // The entries mix a constant, a parametric and a falloff function with an empty one, so
          // the path for an entry without a function is counted too.
          separate.setEntryFunction (0, newFunction ("ConstantFunction({input=Seconds,output=Percentage})"));
          separate.setEntryFunction (1, newParametric ("ParametricScalarFunction({input=Seconds,output=Percentage})"));
          separate.setEntryFunction (2, newFunction ("FalloffFunction(Seconds)")); // entry 3 stays empty
      } },
    { "BinaryFileFunction(Real)",
      [] (vimor::Function& f, std::vector<Held>&) {
          auto& binary = static_cast<vimor::BinaryFileFunction&> (f);
          // Four float samples, 0 to 3, are written between lock and unlock. The change is
          // announced and the smoothing updated afterwards, so that this work is finished before
          // evaluation and does not fall into the counted part.
          binary.values.resize (4, false);
          auto* samples = static_cast<float*> (binary.values.lockForWriting());
          for (int i = 0; i < 4; ++i)
              samples[i] = (float) i;
          binary.values.unlockForWriting (samples);
          binary.values.changed();
          binary.updateSmoothing();
      } },
    { "UniformColorFunction" },
    { "BitoneColorFunction",
      [] (vimor::Function& f, std::vector<Held>&) {
          auto& bitone = static_cast<vimor::BitoneColorFunction&> (f);
          bitone.quantize.setValue (true);
          bitone.ditherize.setValue (0.5);
      } },
    { "TritoneColorFunction" },
    { "QuadritoneColorFunction" },
};

TEST_F (FunctionEvaluationAllocation, EveryFunctionClassEvaluatesWithoutAllocating)
{
    for (const auto& row : rows)
    {
        Held held (newFunction (row.className));
        auto* function = held.as<vimor::Function>();
        ASSERT_NE (function, nullptr) << row.className;
        std::vector<Held> kept;
        row.prepare (*function, kept);
        // The output object is made from the function's own output class, so one loop serves
        // numbers and colours alike.
        Held output (function->getOutputClass()->createObject (nullptr));
        qel::Real real;
        qel::Percentage percentage;
        // The scalar forms of evaluation apply to number outputs alone; for a colour output they
        // are left out.
        const bool scalar = qel::dynamicCast<qel::Number> (output.object) != nullptr;
        double y = 0.0;
        // Failures are added up and checked later, because a test assertion inside the counted
        // scope could allocate and spoil the count.
        int failures = 0;
        auto evaluateAll = [&] (double x) {
            failures += function->evaluate (x, *output.object) ? 0 : 1;
            if (scalar)
            {
                // The three calls are joined, so one failure ends the chain and the input adds 1
                // to the count, however many of the calls would have failed.
                failures += function->evaluateScalar (x, y) && function->evaluate (x, real) && function->evaluate (x, percentage) ? 0 : 1;
            }
        };
        evaluateAll (0.5); // first use creates scratch values
        std::int64_t allocations = 0;
        {
            // The inner block closes the scope before the checks below build their messages; the
            // count is copied out first. The loop covers 65 inputs from 0 to 1, both included.
            countingAllocator::ScopedAllocationCount count;
            for (int i = 0; i <= 64; ++i)
                evaluateAll (i / 64.0);
            allocations = count.get();
        }
        EXPECT_EQ (allocations, 0) << row.className;
        EXPECT_EQ (failures, 0) << row.className;
    }
}

/** Every function class of the function, colour and noise libraries has a row: a concrete class by
    name or through a generated class, an abstract one through any class of its kind. The noise classes evaluate on the
    GPU only and are no functions. */
TEST_F (FunctionEvaluationAllocation, TheTableCoversEveryFunctionClassOfTheLibraries)
{
    auto* functionClass = qel::findClassByName ("Function");
    int functionClasses = 0;
    // One class from each library is enough to reach that library, whose whole class list is then
    // walked.
    for (const char* member : { "ConstantFunction", "BitoneColorFunction", "PerlinNoiseFunction" })
        for (auto* cls : qel::findClassByName (member)->getLibrary()->getClasses())
        {
            if (! cls->inheritsFrom (functionClass))
                continue;
            ++functionClasses;
            bool covered = false;
            // For a concrete class the row's name is cut at the parenthesis, so
            // "FalloffFunction(Seconds)" covers FalloffFunction. An abstract class cannot be
            // created, so any row whose class inherits from it will do.
            for (const auto& row : rows)
                covered = covered || (cls->isAbstract() ? qel::findClassByName (row.className)->inheritsFrom (cls) : cls->getName() == juce::String (row.className).upToFirstOccurrenceOf ("(", false, false));
            EXPECT_TRUE (covered) << cls->getName();
        }
    // The fixed count guards against a loop that passes because a library lists fewer classes than
    // expected. It has to be changed along with the table when a function class is added or
    // removed.
    EXPECT_EQ (functionClasses, 13);
    EXPECT_FALSE (qel::findClassByName ("CellVoronoiNoiseFunction")->inheritsFrom (functionClass));
}
} // namespace functionEvaluationAllocationTest
