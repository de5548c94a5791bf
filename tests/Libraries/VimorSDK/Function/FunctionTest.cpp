// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FunctionTestClasses.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Value/Real.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace functionTest
{
using namespace functionTestClasses;

// Checks what functions share: bounds taken from the input class, evaluation into typed numbers,
// classes resolved from a template name, loading, splitting, selections and baking into float
// buffers. A result passes through the output number's own setter, which may clamp or round it
// before it is compared with the held value. A bake samples the function over its definition
// bounds and keeps its buffer until the function changes. The test classes are registered once for
// the whole suite, because objects are created by class name.
class Functions : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureFunctionTestClasses(); }
    static void TearDownTestSuite() { removeFunctionTestClasses(); }
};

TEST_F (Functions, InputBoundsComeFromABoundedInputClassOnly)
{
    Made<vimor::Function> percentage ("TestLinearFunction");
    Made<vimor::Function> real ("TestUnboundedFunction");
    ASSERT_NE (percentage.object, nullptr);
    ASSERT_NE (real.object, nullptr);

    // -5 lies outside the expected bounds, so a call that returned true without writing its
    // results would be caught.
    double min = -5.0, max = -5.0;
    ASSERT_TRUE (percentage->getInputBounds (min, max));
    EXPECT_EQ (min, 0.0);
    EXPECT_EQ (max, 1.0);
    min = max = -5.0;
    ASSERT_TRUE (percentage->getDefinitionBounds (min, max));
    EXPECT_EQ (min, 0.0);
    EXPECT_EQ (max, 1.0);
    std::set<double> keys;
    percentage->collectKeyPositions (keys);
    EXPECT_EQ (keys, (std::set<double> { 0.0, 1.0 }));

    EXPECT_FALSE (real->getInputBounds (min, max));
    EXPECT_FALSE (real->getDefinitionBounds (min, max));
    // The set belongs to the caller and still holds 0 and 1 from the bounded function, so it is
    // emptied before checking that an unbounded one adds nothing.
    keys.clear();
    real->collectKeyPositions (keys);
    EXPECT_TRUE (keys.empty());

    EXPECT_EQ (percentage->getInputClass(), qel::findClassByName ("Percentage"));
    EXPECT_EQ (percentage->getOutputClass(), qel::findClassByName ("Real"));
    EXPECT_EQ (percentage->getLengthVariable(), nullptr);
    EXPECT_FALSE (percentage->computeValueRange (min, max));
}

TEST_F (Functions, ScalarEvaluationGoesThroughTheOutputNumberAndItsConstraint)
{
    Made<TestLinearFunction> f ("TestLinearFunction");
    qel::Real out;
    ASSERT_TRUE (f->evaluate (0.25, out));
    EXPECT_DOUBLE_EQ (out.getValue(), 1.5);
    // A failed evaluation returns false and leaves the output alone, here at the 1.5 written for x
    // = 0.25.
    f->failAbove = 0.5;
    EXPECT_FALSE (f->evaluate (0.75, out));
    EXPECT_DOUBLE_EQ (out.getValue(), 1.5);

    qel::Percentage bounded;
    ASSERT_TRUE (f->evaluate (0.25, bounded));
    EXPECT_DOUBLE_EQ (bounded.getValue(), 1.0); // 1.5 constrained to the percentage's bounds
}

/** A Real of a C++ type of its own (of class Real) that writes the quarter at or below. */
struct QuarterReal : qel::Real
{
    // For example 1.4 becomes floor(5.6) / 4 = 1.25, and -0.1 becomes -0.25, since floor goes
    // towards minus infinity.
    void setRealValue (double newValue) override { Real::setValue (std::floor (newValue * 4.0) / 4.0, true); }
};

TEST_F (Functions, ScalarEvaluationWritesEachNumberTypeAsItsOwnSetterAndCountsOnlyChanges)
{
    Made<TestLinearFunction> f ("TestLinearFunction");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A Real itself, then number types of their own constraint or setter; a NaN never equals what
    // is held.
    const struct
    {
        const char* what;
        // A factory lets the table mix number types behind one base pointer and gives each case a
        // new number with no earlier writes.
        std::function<std::unique_ptr<qel::Number>()> make;
        double x, expected;
        // Further changes expected when the same x is evaluated again: 0 if the stored value stays
        // equal, 1 for a NaN.
        int changesOfTheSecondWrite;
    } cases[] = {
        { "Real", [] { return std::make_unique<qel::Real>(); }, 0.25, 1.5, 0 },
        { "Real at a NaN", [] { return std::make_unique<qel::Real>(); }, nan, nan, 1 },
        { "PositiveReal below zero", [] { return std::make_unique<qel::PositiveReal>(); }, -1.0, 0.0, 0 },
        { "Percentage above one", [] { return std::make_unique<qel::Percentage>(); }, 0.25, 1.0, 0 },
        { "Real of another C++ type", [] { return std::make_unique<QuarterReal>(); }, 0.2, 1.25, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto out = c.make();
        // 0.5 differs from every expected result, so the first evaluation has to count as exactly
        // one change.
        out->setRealValue (0.5);
        const auto before = out->getNumChanges();
        ASSERT_TRUE (f->evaluate (c.x, *out));
        // A NaN is unequal even to itself, so EXPECT_EQ would fail on the right result.
        if (std::isnan (c.expected))
            EXPECT_TRUE (std::isnan (out->getRealValue()));
        else
            EXPECT_EQ (out->getRealValue(), c.expected);
        EXPECT_EQ (out->getNumChanges(), before + 1);
        // Equality is judged after the constraint: the Percentage is given 1.5 twice, holds 1.0
        // both times and counts no second change.
        ASSERT_TRUE (f->evaluate (c.x, *out));
        EXPECT_EQ (out->getNumChanges(), before + 1 + (std::uint64_t) c.changesOfTheSecondWrite);
    }
}

TEST_F (Functions, EvaluationNeverWritesIntoTheOutputClassDefaultObject)
{
    Made<vimor::Function> f ("TestTripleFunction");
    double y = 0.0;
    for (int i = 1; i <= 1000; ++i)
    {
        ASSERT_TRUE (f->evaluateScalar (i, y));
        ASSERT_DOUBLE_EQ (y, 3.0 * i);
    }
    // The default object is shared by the class. Had the loop used it as scratch space, it would
    // no longer hold 0, and new Reals could start from the leftover value.
    auto* realClass = qel::findClassByName ("Real");
    EXPECT_DOUBLE_EQ (static_cast<qel::Real*> (realClass->getDefaultObject())->getValue(), 0.0);
    Made<qel::Real> fresh ("Real");
    EXPECT_DOUBLE_EQ (fresh->getValue(), 0.0);
}

TEST_F (Functions, TemplateClassesResolveFromTheirValueClasses)
{
    auto* seconds = qel::findClassByName ("Seconds");
    auto* real = qel::findClassByName ("Real");
    // The template name and the two value classes together select the class, the same one that its
    // full name finds. An unknown template name gives null.
    auto* constant = vimor::Function::getTemplateClass ("ConstantFunction", seconds, real);
    ASSERT_NE (constant, nullptr);
    EXPECT_EQ (constant, qel::findClassByName ("ConstantFunction({input=Seconds, output=Real})"));
    EXPECT_TRUE (constant->inheritsFrom (qel::findClassByName ("ScalarFunction")));
    EXPECT_TRUE (constant->inheritsFrom (qel::findClassByName ("Function({input=Seconds,output=Real})")));
    EXPECT_EQ (constant->getClassAttribute ("output", nullptr), real);
    EXPECT_EQ (vimor::Function::getTemplateClass ("NoSuchFunction", seconds, real), nullptr);

    // An object made from the full name reports the value classes written in that name.
    Made<vimor::Function> made (constant->getName());
    ASSERT_NE (made.object, nullptr);
    EXPECT_EQ (made->getInputClass(), seconds);
    EXPECT_EQ (made->getOutputClass(), real);
}

TEST_F (Functions, LoadingSkipsTheRetiredToolsVariable)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The label follows the tools entry in the text, so finding "kept" shows that reading went on
    // past the skipped entry, and the empty error string that it was skipped silently.
    auto state = qel::State::parse (context, "'TestLinearFunction {tools = {1, 2}, label = \"kept\"}", "old");
    ASSERT_NE (state, nullptr) << errors;
    vimortest::Held loaded (qel::createObjectFromState (context, state, 0, nullptr));
    auto* f = loaded.as<TestLinearFunction>();
    ASSERT_NE (f, nullptr) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_EQ (f->label.toString(), "kept");
}

TEST_F (Functions, SplittingByDefaultCopiesTheWholeFunction)
{
    Made<TestLinearFunction> first ("TestLinearFunction");
    Made<TestLinearFunction> second ("TestLinearFunction");
    first->label.setValue ("curve", false);
    // The second function is filled in place, so the caller creates it beforehand. The split
    // position has no effect on the label, which ends up in both.
    first->splitAt (0.5, *second);
    EXPECT_EQ (second->label.toString(), "curve");
    EXPECT_EQ (first->label.toString(), "curve");
}

TEST_F (Functions, ASelectionKnowsItsCommonInputClass)
{
    Made<vimor::Function> a ("TestLinearFunction");
    Made<vimor::Function> b ("TestLinearFunction");
    Made<vimor::Function> c ("TestUnboundedFunction");
    vimor::FunctionSelection selection;
    EXPECT_EQ (selection.getCommonInputClass(), nullptr);
    selection.add (a.object, false, true);
    selection.add (b.object, false, true);
    EXPECT_EQ (selection.getCommonInputClass(), qel::findClassByName ("Percentage"));
    // One function with a different input class is enough to lose the common class, so null stands
    // for a mixed selection as well as an empty one.
    selection.add (c.object, false, true);
    EXPECT_EQ (selection.getCommonInputClass(), nullptr);
    EXPECT_EQ (selection.getClassName(), "FunctionSelection");
}

//==============================================================================
TEST_F (Functions, ABakeSpreadsTheSamplesOverTheDefinitionBoundsAndZeroesFailures)
{
    Made<TestBakedFunction> f ("TestBakedFunction");
    // Baking writes the buffer variables without raising the function's own change count, so it
    // does not look like an edit.
    const auto changes = f->getNumChanges();
    f->bake();
    EXPECT_EQ (f->getNumChanges(), changes);
    EXPECT_EQ (f->bufferComponents.getValue(), 1);
    EXPECT_EQ (f->bufferBegin.getValue(), 2.0);
    EXPECT_EQ (f->bufferEnd.getValue(), 4.0);
    const auto data = getFloats (f->bufferData);
    ASSERT_EQ (data.size(), 1024u);
    // Sample i sits at 2 + 2 * i / 1023, which puts both bounds on a sample. Dividing by 1024
    // would stop short of 4.
    EXPECT_EQ (data[0], 2.0f);
    EXPECT_EQ (data[1023], 4.0f);
    EXPECT_EQ (data[512], (float) (2.0 + 2.0 * 512 / 1023));
    // ceil(767.25) = 768, at about 3.5015, while sample 767 is at about 3.4995. Sample 768 is
    // zeroed, yet the last sample still holds 4, so a failure does not end the bake.
    const auto failing = (int) std::ceil ((3.5 - 2.0) * 1023 / 2.0); // the first sample above 3.5
    EXPECT_EQ (data[(size_t) failing], 0.0f);
    EXPECT_GT (data[(size_t) failing - 1], 3.49f);

    // With nothing changed, a second bake neither evaluates the function nor rewrites the data.
    const int evaluations = f->evaluations;
    const auto dataChanges = f->bufferData.getNumChanges();
    f->bake();
    EXPECT_EQ (f->evaluations, evaluations);
    EXPECT_EQ (f->bufferData.getNumChanges(), dataChanges);

    // Even a label, which does not shape the curve, counts as a change and causes a full bake,
    // doubling the evaluation total.
    f->label.setValue ("edited", true);
    f->bake();
    EXPECT_EQ (f->evaluations, 2 * evaluations);
}

TEST_F (Functions, AColourBakeHoldsFourFloatsPerSample)
{
    Made<TestBakedColour> f ("TestBakedColour");
    f->bake();
    EXPECT_EQ (f->bufferComponents.getValue(), 4);
    const auto data = getFloats (f->bufferData);
    // 1024 samples of 4 floats, interleaved: sample i occupies floats 4 * i to 4 * i + 3.
    ASSERT_EQ (data.size(), 4096u);
    EXPECT_FLOAT_EQ (data[0], 0.5f);
    EXPECT_FLOAT_EQ (data[1], 0.5f);
    EXPECT_FLOAT_EQ (data[2], 0.5f);
    EXPECT_FLOAT_EQ (data[3], 1.0f);
    // Sample 768 again, at floats 3072 to 3075. A failure clears all four, including the last one,
    // which is 1 in the first sample.
    const auto failing = (size_t) std::ceil (1.5 * 1023 / 2.0);
    for (size_t j = 0; j < 4; ++j)
        EXPECT_EQ (data[failing * 4 + j], 0.0f);
}

} // namespace functionTest
