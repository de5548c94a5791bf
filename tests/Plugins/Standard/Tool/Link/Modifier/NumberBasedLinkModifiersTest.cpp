// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The number-based modifiers through a real link: a source of any value, the modifier in the
// source's list, a test target holding its start value.
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Layer/2d/ColorModifier.h"
#include "Plugins/Standard/Tool/Link/Modifier/NumberBasedLinkModifiers.h"

#include <functional>
#include <thread>

namespace numberBasedLinkModifiersTest
{
using namespace toolLinkTestSupport;

using NumberBasedLinkModifiers = ToolLinkFixture;

// A marker for the expected column, compared with == and never computed. It means that the chain
// stopped and the target was not written at all, which is different from writing the old value
// again.
constexpr double stops = 1.0e300; // the target keeps its value

struct Case
{
    const char* what;
    const char* modifier;
    std::function<void (vimor::LinkModifier&)> settings;
    // One class serves both ends, so a row shows the modifier's own arithmetic without a
    // conversion in between. It also selects the rule: inverting 0.3 gives 0.7 for a Percentage,
    // while a Real is inverted as 1 / value.
    const char* valueClass; // of the input and of the target
    double input;
    // Also the expected value when the row is marked as stopping.
    double start; // the target's value before
    double expected;
};

// Wraps settings written for one modifier class so that all rows can store the same function type.
// T must be the class named in the row, since the cast is not checked.
template <class T>
std::function<void (vimor::LinkModifier&)> with (std::function<void (T&)> set)
{
    return [set] (vimor::LinkModifier& m) { set (static_cast<T&> (m)); };
}

TEST_F (NumberBasedLinkModifiers, TransformTheValueOrStopIt)
{
    using namespace vimor;
    // Leaves the modifier at its defaults, which the remap row uses to show that an untouched
    // remap passes 0.3 through.
    const auto none = [] (LinkModifier&) {};
    // A divisor of 0 does not stop the chain: the target is written once, with the value it
    // already had. The row starts at 7 and expects 7 with one write.
    const auto divisor = [] (double d) { return with<DivideLinkModifier> ([d] (DivideLinkModifier& m) { m.divisor.setValue (d); }); };
    // The result takes the sign of the input and not of the divisor: -7 by 3 leaves -1, and 7 by
    // -3 leaves 1.
    const auto modulo = [] (double d) { return with<ModuloLinkModifier> ([d] (ModuloLinkModifier& m) { m.divisor.setValue (d); }); };
    // The quotient is cut toward zero and multiplied back: 1.3 / 0.5 = 2.6 becomes 2, giving 1.0,
    // and -1.5 gives -1, not -2. The row near 1.0e10 has a quotient of about 2.0e10, more than 32
    // bits hold, and must still come out exact.
    const auto radix = [] (double r) { return with<FloorLinkModifier> ([r] (FloorLinkModifier& m) { m.radix.setValue (r); }); };
    // An exponent of 0.5 on a negative input has no real result. That stops the chain, unlike a
    // divisor of 0, so the target is not written.
    const auto power = [] (double p) { return with<PowerLinkModifier> ([p] (PowerLinkModifier& m) { m.power.setValue (p); }); };
    // The bounds may be given in reverse, and the rows fix what happens then: the lower bound is
    // tested first. With 2 and 1, an input of 1.5 is below 2 and gives 2, while 2 is not below 2
    // but above 1 and gives 1.
    const auto clamp = [] (double lo, double hi) {
        return with<ClampLinkModifier> ([lo, hi] (ClampLinkModifier& m) {
            m.min.setValue (lo);
            m.max.setValue (hi);
        });
    };
    // Remapping scales without clamping: 63.5 of 0 to 127 is half way, so 10 to 20 gives 15, and
    // 1.5 on 0 to 1 goes past the end to 3 on 0 to 2. The inverse turns 0.25 into 0.75.
    const auto remap = [] (double inBegin, double inEnd, double outBegin, double outEnd, bool inverse) {
        return with<RemapLinkModifier> ([=] (RemapLinkModifier& m) {
            m.inputRange.setBeginEnd (inBegin, inEnd);
            m.outputRange.setBeginEnd (outBegin, outEnd);
            m.inverse.setValue (inverse);
        });
    };
    // Inverting has further special rows. A Real 0 gives 0 and not infinity, and an
    // ActivationState swaps between active, 0, and inactive, 2, with activationRequested also
    // turning into inactive.
    const Case cases[] = {
        { "offset", "OffsetLinkModifier", with<OffsetLinkModifier> ([] (OffsetLinkModifier& m) { m.offset.setValue (0.5); }), "Real", 1.0, 0.0, 1.5 },
        { "multiply", "MultiplyLinkModifier", with<MultiplyLinkModifier> ([] (MultiplyLinkModifier& m) { m.factor.setValue (3.0); }), "Real", 2.0, 0.0, 6.0 },
        { "multiply, clamped by the percentage", "MultiplyLinkModifier", with<MultiplyLinkModifier> ([] (MultiplyLinkModifier& m) { m.factor.setValue (2.0); }),
          "Percentage", 0.75, 0.0, 1.0 },
        { "divide", "DivideLinkModifier", divisor (2.0), "Real", 5.0, 0.0, 2.5 },
        { "divide by 0 keeps the target", "DivideLinkModifier", divisor (0.0), "Real", 5.0, 7.0, 7.0 },
        { "modulo of -7 by 3", "ModuloLinkModifier", modulo (3.0), "Real", -7.0, 0.0, -1.0 },
        { "modulo of 7 by -3", "ModuloLinkModifier", modulo (-3.0), "Real", 7.0, 0.0, 1.0 },
        { "floor of -1.5", "FloorLinkModifier", radix (1.0), "Real", -1.5, 0.0, -1.0 },
        { "floor of 2.7", "FloorLinkModifier", radix (1.0), "Real", 2.7, 0.0, 2.0 },
        { "floor of 1.3 by 0.5", "FloorLinkModifier", radix (0.5), "Real", 1.3, 0.0, 1.0 },
        { "floor beyond 32 bits keeps the quotient", "FloorLinkModifier", radix (0.5), "Real", 1.0e10 + 0.3, 0.0, 1.0e10 },
        { "floor with radix 0 keeps the target", "FloorLinkModifier", radix (0.0), "Real", 3.3, 4.0, 4.0 },
        { "invert of 0", "InvertLinkModifier", none, "Real", 0.0, 5.0, 0.0 },
        { "invert of 4", "InvertLinkModifier", none, "Real", 4.0, 0.0, 0.25 },
        { "invert of the percentage 0.3", "InvertLinkModifier", none, "Percentage", 0.3, 0.0, 0.7 },
        { "invert of True", "InvertLinkModifier", none, "Boolean", 1.0, 1.0, 0.0 },
        { "invert of activationRequested", "InvertLinkModifier", none, "ActivationState", 1.0, 0.0, 2.0 },
        { "invert of inactive", "InvertLinkModifier", none, "ActivationState", 2.0, 2.0, 0.0 },
        { "power 2 of 3", "PowerLinkModifier", power (2.0), "Real", 3.0, 0.0, 9.0 },
        { "power 0.5 of -4 stops", "PowerLinkModifier", power (0.5), "Real", -4.0, 6.0, stops },
        { "absolute", "AbsoluteLinkModifier", none, "Real", -2.5, 0.0, 2.5 },
        { "minimum", "MinimumLinkModifier", with<MinimumLinkModifier> ([] (MinimumLinkModifier& m) { m.value.setValue (1.0); }), "Real", 3.0, 0.0, 1.0 },
        { "minimum above", "MinimumLinkModifier", with<MinimumLinkModifier> ([] (MinimumLinkModifier& m) { m.value.setValue (1.0); }), "Real", 0.5, 0.0, 0.5 },
        { "maximum", "MaximumLinkModifier", with<MaximumLinkModifier> ([] (MaximumLinkModifier& m) { m.value.setValue (1.0); }), "Real", 0.5, 0.0, 1.0 },
        { "clamp 2..1 of 0", "ClampLinkModifier", clamp (2.0, 1.0), "Real", 0.0, 0.0, 2.0 },
        { "clamp 2..1 of 1.5", "ClampLinkModifier", clamp (2.0, 1.0), "Real", 1.5, 0.0, 2.0 },
        { "clamp 2..1 of 2", "ClampLinkModifier", clamp (2.0, 1.0), "Real", 2.0, 0.0, 1.0 },
        { "clamp 2..1 of 5", "ClampLinkModifier", clamp (2.0, 1.0), "Real", 5.0, 0.0, 1.0 },
        { "clamp 0..1 of 0.4", "ClampLinkModifier", clamp (0.0, 1.0), "Real", 0.4, 0.0, 0.4 },
        { "remap with the defaults", "RemapLinkModifier", none, "Real", 0.3, 0.0, 0.3 },
        { "remap inverse", "RemapLinkModifier", remap (0.0, 1.0, 0.0, 1.0, true), "Real", 0.25, 0.0, 0.75 },
        { "remap 0..127 onto 10..20", "RemapLinkModifier", remap (0.0, 127.0, 10.0, 20.0, false), "Real", 63.5, 0.0, 15.0 },
        { "remap unclamped", "RemapLinkModifier", remap (0.0, 1.0, 0.0, 2.0, false), "Real", 1.5, 0.0, 3.0 },
        { "remap over an input range of size 0 stops", "RemapLinkModifier", remap (0.5, 0.5, 0.0, 1.0, false), "Real", 0.3, 9.0, stops },
    };

    for (const auto& c : cases)
    {
        auto* start = valueOf (c.valueClass, c.start);
        auto* link = addLink (start);
        auto* modifier = create<vimor::LinkModifier> (c.modifier);
        ASSERT_NE (modifier, nullptr) << c.modifier;
        // Settings go in before the modifier is appended and the link evaluated, so the single
        // update below already uses them.
        c.settings (*modifier);
        anySourceOf (*link).modifiers.append (modifier, false);
        anySourceOf (*link).value.set (valueOf (c.valueClass, c.input), false);

        qel::SuccessStatus status;
        // The result is only reported and not asserted, since rows such as the divisor of 0 are
        // invalid by intent and are evaluated all the same. The status text helps when a value is
        // wrong.
        const bool valid = link->checkValidity (status);
        link->update (engine->renderingContext.frameInformation);
        // Turns the marker back into a number: a stopped chain must leave the start value.
        const double expected = c.expected == stops ? c.start : c.expected;
        EXPECT_NEAR (realValueOf (*start), expected, 1e-12) << c.what << (valid ? "" : " (" + status.getMessage() + ")");
        // The number of writes separates the two ways a target can keep its value: 0 when the
        // chain stopped, 1 when the old value was written again.
        EXPECT_EQ (static_cast<TestLinkTarget*> (link->targets.get (0))->sets, c.expected == stops ? 0 : 1) << c.what;
    }
}

TEST_F (NumberBasedLinkModifiers, ClassChecksAndStatusTexts)
{
    auto* invert = create<vimor::InvertLinkModifier> ("InvertLinkModifier");
    auto* multiply = create<vimor::MultiplyLinkModifier> ("MultiplyLinkModifier");
    auto* remap = create<vimor::RemapLinkModifier> ("RemapLinkModifier");
    auto* divide = create<vimor::DivideLinkModifier> ("DivideLinkModifier");
    // The four modifiers belong to no link, so the test holds a reference to each until the
    // matching loop at the end.
    for (auto* m : std::initializer_list<vimor::LinkModifier*> { invert, multiply, remap, divide })
        m->addReference();

    EXPECT_TRUE (invert->acceptsInputClass (qel::classOf<qel::ActivationState>()));
    EXPECT_TRUE (multiply->acceptsInputClass (qel::classOf<qel::Percentage>()));
    // A missing class is a legal question with the answer no, so callers may pass on a null output
    // class.
    EXPECT_FALSE (multiply->acceptsInputClass (nullptr));
    EXPECT_FALSE (multiply->acceptsInputClass (qel::classOf<vimor::Link>()));
    EXPECT_EQ (multiply->getOutputClass (qel::classOf<qel::Percentage>()), qel::classOf<qel::Percentage>());
    // Multiplying keeps the class it is given, but remapping a Percentage yields a Real, as its
    // output range may lie outside 0 to 1.
    EXPECT_EQ (remap->getOutputClass (qel::classOf<qel::Percentage>()), qel::classOf<qel::Real>());

    // These defaults make an untouched remap the identity, from 0 to 1 onto 0 to 1.
    EXPECT_EQ (remap->inputRange.getBegin(), 0.0);
    EXPECT_EQ (remap->inputRange.getSize(), 1.0);
    EXPECT_EQ (remap->outputRange.getEnd(), 1.0);
    EXPECT_EQ (remap->inputRange.getClassName(), "Interval(Real)");

    qel::SuccessStatus status;
    // The default divisor is valid. The same modifier is then made invalid by its property alone,
    // without a link or an input.
    EXPECT_TRUE (divide->checkValidity (status));
    divide->divisor.setValue (0.0);
    EXPECT_FALSE (divide->checkValidity (status));
    // The message is compared word for word, so changing the wording in the modifier means
    // changing it here too.
    EXPECT_EQ (status.getMessage(), "Cannot divide by 0");
    remap->inputRange.setBeginEnd (2.0, 2.0);
    EXPECT_FALSE (remap->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Input range has no size");

    for (auto* m : std::initializer_list<vimor::LinkModifier*> { invert, multiply, remap, divide })
        m->releaseReference();
}

TEST_F (NumberBasedLinkModifiers, PropertyChangesReevaluateTheLinkButRemapsInverseDoesNot)
{
    auto* link = addLink (linkTestSupport::real (0.0));
    auto* multiply = create<vimor::MultiplyLinkModifier> ("MultiplyLinkModifier");
    auto* remap = create<vimor::RemapLinkModifier> ("RemapLinkModifier");
    auto* invert = create<vimor::InvertLinkModifier> ("InvertLinkModifier");
    auto& modifiers = anySourceOf (*link).modifiers;
    modifiers.append (multiply, false);
    modifiers.append (remap, false);
    modifiers.append (invert, false);

    // Three modifiers have just joined the list, so the flag is cleared before each group of
    // checks to tie it to one change.
    link->setLinkChanged (false);
    multiply->factor.setValue (2.0);
    EXPECT_TRUE (link->isLinkChanged()) << "factor";

    link->setLinkChanged (false);
    remap->inverse.setValue (true);
    // The flag is not cleared between this check and the label's: both must leave it unset, and
    // the output range then sets it.
    EXPECT_FALSE (link->isLinkChanged()) << "inverse";
    remap->label.setValue ("Renamed");
    EXPECT_FALSE (link->isLinkChanged()) << "label";
    remap->outputRange.setBeginEnd (0.0, 2.0);
    EXPECT_TRUE (link->isLinkChanged()) << "outputRange";

    // Activating and deactivating are checked apart, with a clearing between them, because the
    // flag left by the first would hide a missing second one.
    link->setLinkChanged (false);
    EXPECT_TRUE (invert->activate());
    EXPECT_TRUE (link->isLinkChanged()) << "invert activated";
    link->setLinkChanged (false);
    invert->deactivate();
    EXPECT_TRUE (link->isLinkChanged()) << "invert deactivated";
}

TEST_F (NumberBasedLinkModifiers, OffsetsComplementMapsTheLastInputToZeroOnTheRenderingThread)
{
    auto* link = addLink (linkTestSupport::real (0.0));
    auto* offset = create<vimor::OffsetLinkModifier> ("OffsetLinkModifier");
    anySourceOf (*link).modifiers.append (offset, false);
    anySourceOf (*link).value.set (linkTestSupport::real (4.0), false);
    // This evaluation is needed before the trigger: it gives the modifier a last input, 4.0, to
    // work from. With the default offset the value passes unchanged.
    link->update (engine->renderingContext.frameInformation);
    EXPECT_EQ (linkTestSupport::realOf (*link->targets.get (0)), 4.0);

    link->setLinkChanged (false);
    // Sets the offset to the negative of the last input, here -4. The link is only marked by this;
    // the target changes with the next update, where 4 - 4 gives 0.
    offset->complement.trig();
    EXPECT_EQ (offset->offset.getValue(), -4.0);
    EXPECT_TRUE (link->isLinkChanged());
    link->update (engine->renderingContext.frameInformation);
    EXPECT_EQ (linkTestSupport::realOf (*link->targets.get (0)), 0.0);

    // Elsewhere than on the rendering thread the trigger changes nothing.
    std::thread other ([offset] { offset->complement.trig(); });
    // Waits for the other thread, so that the offset is read only after the trigger call has
    // returned.
    other.join();
    EXPECT_EQ (offset->offset.getValue(), -4.0);
}

TEST_F (NumberBasedLinkModifiers, ASourceModifierRunsForEachTargetFromItsInput)
{
    auto* link = addLink (linkTestSupport::real (10.0));
    // The two targets start at 10 and 20, both away from the result, so each has to be written to
    // pass.
    link->targets.append (TestLinkTarget::make ("Second", linkTestSupport::real (20.0)), false);
    auto* offset = create<vimor::OffsetLinkModifier> ("OffsetLinkModifier");
    offset->offset.setValue (1.0);
    anySourceOf (*link).modifiers.append (offset, false);
    anySourceOf (*link).value.set (linkTestSupport::real (5.0), false);
    link->update (engine->renderingContext.frameInformation);
    EXPECT_EQ (linkTestSupport::realOf (*link->targets.get (0)), 6.0);
    // Each run starts from the source's 5.0. If the second went on from the first one's result it
    // would give 7.
    EXPECT_EQ (linkTestSupport::realOf (*link->targets.get (1)), 6.0);
}

TEST_F (NumberBasedLinkModifiers, EvaluationsAfterTheFirstFollowEveryChange)
{
    // Real source -> Multiply -> Divide -> Real target, evaluated again and again: from the second
    // evaluation a chain of Reals runs on numbers, and must still see every change made since.
    auto* start = linkTestSupport::real (0.0);
    auto* link = addLink (start);
    auto& source = anySourceOf (*link);
    // Kept as a pointer so that later steps can change the number inside the same object, as well
    // as replace the object.
    auto* input = linkTestSupport::real (3.0);
    source.value.set (input, false);
    auto* multiply = create<vimor::MultiplyLinkModifier> ("MultiplyLinkModifier");
    multiply->factor.setValue (2.0);
    auto* divide = create<vimor::DivideLinkModifier> ("DivideLinkModifier");
    source.modifiers.append (multiply, false);
    source.modifiers.append (divide, false);
    auto* power = create<vimor::PowerLinkModifier> ("PowerLinkModifier");
    power->power.setValue (0.5);
    // The power modifier waits outside the list for its step and is taken out again later. The
    // extra reference keeps it alive throughout and is released at the end of the test.
    power->addReference();

    struct Step
    {
        const char* what;
        std::function<void()> change;
        double expected;
        // Counts from the start of the test and not per step, so a step that stops repeats the
        // number before it.
        int sets; // of the target, so far
    };
    // The steps are one sequence and cannot be reordered, since each builds on the settings left
    // by the earlier ones. With the divisor at 0 the target is written again with its own 12, so
    // the count still rises to 5.
    const Step steps[] = {
        { "first: 3 * 2 / 1", [] {}, 6.0, 1 },
        { "again", [] {}, 6.0, 2 },
        { "a new input: 4 * 2", [&] { input->setValue (4.0); }, 8.0, 3 },
        { "a new factor: 4 * 3", [&] { multiply->factor.setValue (3.0); }, 12.0, 4 },
        { "divisor 0 leaves the result where the target was", [&] { divide->divisor.setValue (0.0); }, 12.0, 5 },
        { "multiply disabled: 4 / 2", [&] {
             // Both changes land before one evaluation. With multiply inactive the input 4 goes
             // straight to the division, and 4 / 2 gives 2.
             divide->divisor.setValue (2.0);
             multiply->activation.setValue (qel::ActivationState::inactive);
         },
          2.0, 6 },
        { "a power stops -1.5: the target keeps 2", [&] {
             // With multiply active again the division gives -1 * 3 / 2 = -1.5, for which the
             // power of 0.5 has no real result. The target keeps 2 and the count stays at 6.
             multiply->activation.setValue (qel::ActivationState::active);
             input->setValue (-1.0);
             // Appended last, so it sits at index 2 after multiply and divide. The next step
             // removes it by that index.
             source.modifiers.append (power, false);
         },
          2.0, 6 },
        { "the power removed: -1 * 3 / 2", [&] { source.modifiers.removeAt (2, false); }, -1.5, 7 },
        { "an Integer takes the object path, Integers all along: 15 / 2 rounds to 8", [&] { source.value.set (valueOf ("Integer", 5.0), false); }, 8.0, 8 },
        { "a Real again: 1 * 3 / 2", [&] { source.value.set (linkTestSupport::real (1.0), false); }, 1.5, 9 },
    };
    for (const auto& step : steps)
    {
        step.change();
        // One update per step, without a new link or new modifiers, so anything kept from an
        // earlier evaluation would show up as a wrong value.
        link->update (engine->renderingContext.frameInformation);
        // Compared exactly and not with a tolerance: the numbers in these steps are small halves
        // and whole numbers, which a double holds without rounding.
        EXPECT_EQ (realValueOf (*start), step.expected) << step.what;
        EXPECT_EQ (static_cast<TestLinkTarget*> (link->targets.get (0))->sets, step.sets) << step.what;
    }
    power->releaseReference();
}

TEST_F (NumberBasedLinkModifiers, ARealResultTakesTheBoundsOfItsDeclarationAtTheTime)
{
    // One modifier writing into one Real again and again: the bounds follow where the Real is
    // declared now (its place in its parent, its own signature), not where it was first.
    auto* multiply = create<vimor::MultiplyLinkModifier> ("MultiplyLinkModifier");
    // Chosen because its exposure is a Real whose bounds come from its declaration in the parent,
    // which gives a limit other than that of the signature below.
    auto* host = create<vimor::ExposureColorModifier> ("ExposureColorModifier"); // exposure in [-20, 20]
    ASSERT_TRUE (multiply != nullptr && host != nullptr);
    multiply->addReference();
    host->addReference();
    // 1.0 times 100 lies above both limits, 20 and 1, so each step's result shows directly which
    // bound was in force, and 100 itself means none was.
    multiply->factor.setValue (100.0);
    auto& exposure = host->exposure;

    // A second source of bounds: a signature with a maximum of 1, attached to the Real directly
    // and not through a parent.
    qel::StateMapHost upToOne;
    upToOne.setState ("maximum", std::make_shared<qel::State> (1.0));
    // Declared ahead of the steps so that it exists for as long as the Real points to it; the last
    // step takes it off again.
    const qel::VariableSignature signature (qel::classOf<qel::Real>(), "level", false, upToOne);

    struct Step
    {
        const char* what;
        std::function<void()> change;
        double expected;
    };
    // The same Real goes through all the steps in order: bounds of the parent, no bounds, its own
    // signature, and back. The return to 20 shows that neither the unbounded state nor the limit
    // of 1 is remembered.
    const Step steps[] = {
        { "declared in its parent: 20", [] {}, 20.0 },
        { "out of its parent: 100", [&] { exposure.setParent (nullptr); }, 100.0 },
        { "its own signature: 1", [&] { exposure.setSignature (&signature); }, 1.0 },
        { "no signature, back in its parent: 20", [&] {
             // The signature goes before the parent returns, so that the parent's declaration is
             // the only source of bounds when the value is written.
             exposure.setSignature (nullptr);
             exposure.setParent (host);
         },
          20.0 },
    };
    for (const auto& step : steps)
    {
        step.change();
        // Calls the number path directly, with no link: the input comes as a plain double and the
        // result is written into the given Real. True means that the value was not stopped.
        ASSERT_TRUE (multiply->applyToReal (1.0, exposure)) << step.what;
        EXPECT_EQ (exposure.getValue(), step.expected) << step.what;
    }
    // exposure is a member of host, so host may be released only after the last read of it.
    host->releaseReference();
    multiply->releaseReference();
}

} // namespace numberBasedLinkModifiersTest
