// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Conditions, switching and string modifiers through a real link: a source of any value, the
// modifiers in the source's list, a test target holding its start value. Each case feeds a
// sequence of inputs, one evaluation each, and reads the target after every evaluation.
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Plugins/Standard/Tool/Link/Modifier/LinkConditions.h"
#include "Plugins/Standard/Tool/Link/Modifier/SwitchingLinkModifiers.h"

#include <functional>

namespace conditionAndSwitchingLinkModifiersTest
{
using namespace toolLinkTestSupport;

using ConditionAndSwitchingLinkModifiers = ToolLinkFixture;

using Maker = std::function<qel::Object*()>;
using ModifierMaker = std::function<vimor::LinkModifier*()>;

// A maker is a recipe: each call builds a new object, so the case table below can be filled
// without creating values, and no object is shared between two evaluations or two cases.
Maker real (double v)
{
    return [v] { return linkTestSupport::real (v); };
}
Maker integer (int v)
{
    return [v] { return new qel::Integer (v); };
}
Maker boolean (bool v)
{
    return [v] { return new qel::Boolean (v); };
}
Maker text (const char* v)
{
    return [v] { return new qel::StringObject (juce::String (v)); };
}
Maker trigger()
{
    return [] { return new qel::Trigger(); };
}

/** The target's value as text: a string's text, a trigger's count, else the object's text form. */
juce::String show (const qel::Object& object)
{
    // The specific classes are asked first and the general text form comes last. The expected
    // texts "True" and "False" depend on a Boolean passing all three casts and reaching toString.
    if (auto* s = qel::dynamicCast<qel::StringObject> (&object))
        return s->getValue();
    // The count makes repeated firing visible: after two evaluations the text is "fired 2", where
    // a plain yes or no would look the same as after one.
    if (auto* t = qel::dynamicCast<qel::Trigger> (&object))
        return "fired " + juce::String ((int) t->getCount());
    if (auto* n = qel::dynamicCast<qel::Number> (&object))
    {
        // Up to nine decimals, without trailing zeros.
        auto digits = juce::String (n->getRealValue(), 9);
        // Zeros go first and the point second. 1.0 prints as "1.000000000", becomes "1." and then
        // "1"; 10.0 stops at the point and keeps its own zero; 0.5000001 loses two zeros and keeps
        // all its digits.
        return digits.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    }
    return object.toString();
}

// Gives a maker that creates the modifier by its registered class name and applies the optional
// settings before the modifier joins a link. The class name and T have to agree, because the
// settings receive the cast object by reference.
template <class T>
ModifierMaker modifier (const char* className, std::function<void (T&)> set = {})
{
    // The name and the settings are captured by value, so the maker stays usable long after this
    // call has returned, when the case loop finally runs it.
    return [className, set] {
        auto* m = dynamic_cast<T*> (qel::findClassByName (className)->createObject (nullptr));
        if (set)
            set (*m);
        return m;
    };
}

/** A condition of the class holding the stored value. */
ModifierMaker condition (const char* className, Maker stored)
{
    // The stored value is made together with the condition, so two conditions from the same maker
    // do not share one value object.
    return [className, stored] {
        auto* m = dynamic_cast<vimor::LinkModifier*> (qel::findClassByName (className)->createObject (nullptr));
        // An empty maker, written {} in the table, means a condition without a value. The null
        // pointer then goes through the same branches below as a real value.
        auto* held = stored ? stored() : nullptr;
        // The branches are needed because value is reached through four different condition
        // classes. The two equality classes take any object, while the ordering and edge classes
        // take a Number, so callers must pass a number maker, or none, for those.
        if (auto* any = dynamic_cast<vimor::IfEqualLinkCondition*> (m))
            any->value.set (held, false);
        else if (auto* other = dynamic_cast<vimor::IfNotEqualLinkCondition*> (m))
            other->value.set (held, false);
        else if (auto* ordering = dynamic_cast<vimor::OrderingLinkCondition*> (m))
            ordering->value.set (static_cast<qel::Number*> (held), false);
        else if (auto* edge = dynamic_cast<vimor::IfCrossedThresholdLinkCondition*> (m))
            edge->value.set (static_cast<qel::Number*> (held), false);
        return m;
    };
}

// Builds on condition() for the threshold and adds the direction: true selects the falling edge,
// false the rising one.
ModifierMaker edge (bool falling, double threshold)
{
    return [falling, threshold] {
        // The first pair of parentheses builds the maker and the trailing one runs it, which gives
        // the condition whose direction is set next.
        auto* m = static_cast<vimor::IfCrossedThresholdLinkCondition*> (condition ("IfCrossedThresholdLinkCondition", real (threshold))());
        m->direction.setValue (falling ? vimor::EdgeDirection::fallingEdge : vimor::EdgeDirection::risingEdge);
        return m;
    };
}

struct Case
{
    const char* what;
    // Appended to the source's list in this order, so an earlier modifier that stops the value
    // keeps the later ones from running.
    std::vector<ModifierMaker> modifiers;
    // Builds the object the target holds. Its class matters as much as its value: toggling needs a
    // Boolean, firing a trigger, and the text modifiers a string.
    Maker start;
    std::vector<Maker> inputs;
    // Read with the same index as inputs, so both lists need the same length. An evaluation that
    // is stopped repeats the previous text.
    std::vector<juce::String> expected; // the target after each evaluation
};

// Each case has its own link and its own modifiers, so remembered state such as an edge's previous
// input starts fresh. Within a case everything persists, and each expected text builds on the
// evaluations before it.
TEST_F (ConditionAndSwitchingLinkModifiers, PassStopOrReplaceTheValue)
{
    using namespace vimor;
    const auto appendPx = [] (bool before) {
        return modifier<AppendStringLinkModifier> ("AppendStringLinkModifier", [before] (AppendStringLinkModifier& m) {
            m.string.setValue ("px");
            m.appendBefore.setValue (before);
        });
    };
    // Used without arguments in the table, unlike appendPx, since the constant is the same
    // wherever it appears. The case feeds a Real and an Integer to show that neither the value nor
    // the class of the input matters.
    const auto setHalf = modifier<SetConstantLinkModifier> ("SetConstantLinkModifier", [] (SetConstantLinkModifier& m) { m.value.set (linkTestSupport::real (0.5), false); });
    // Equality compares class and value: Integer 1 is not equal to Real 1.0. For edges, reaching
    // the threshold counts as being above it. Rising at 0.5, the inputs 0.2, 0.5, 0.7, 0.4, 0.6
    // pass only at 0.5 and 0.6, because 0.7 comes from a value already up. Falling, 0.5 does not
    // pass yet but 0.4 does. The first input has no predecessor and so never crosses.
    const Case cases[] = {
        { "equal passes the same class", { condition ("IfEqualLinkCondition", real (1.0)) }, real (0.0), { real (1.0), real (2.0) }, { "1", "1" } },
        { "equal stops another class", { condition ("IfEqualLinkCondition", real (1.0)) }, real (0.0), { integer (1) }, { "0" } },
        { "not equal passes another class", { condition ("IfNotEqualLinkCondition", real (1.0)) }, real (0.0), { integer (1), real (1.0), real (3.0) }, { "1", "1", "3" } },
        { "not equal without a value never passes", { condition ("IfNotEqualLinkCondition", {}) }, real (0.0), { real (2.0) }, { "0" } },
        { "greater than 0.5", { condition ("IfGreaterThanLinkCondition", real (0.5)) }, real (0.0), { real (0.5), real (0.5000001) }, { "0", "0.5000001" } },
        { "greater than or equal to 0.5", { condition ("IfGreaterThanOrEqualLinkCondition", real (0.5)) }, real (0.0), { real (0.5), real (0.4) }, { "0.5", "0.5" } },
        { "less than 0.5", { condition ("IfLessThanLinkCondition", real (0.5)) }, real (1.0), { real (0.5), real (0.2) }, { "1", "0.2" } },
        { "less than or equal to 0.5, an integer", { condition ("IfLessThanOrEqualLinkCondition", real (0.5)) }, real (1.0), { real (0.5), integer (3) }, { "0.5", "0.5" } },
        { "ordering without a value never passes", { condition ("IfLessThanLinkCondition", {}) }, real (1.0), { real (0.2) }, { "1" } },
        { "rising edge at 0.5", { edge (false, 0.5) }, real (0.0), { real (0.2), real (0.5), real (0.7), real (0.4), real (0.6) }, { "0", "0.5", "0.5", "0.5", "0.6" } },
        { "falling edge at 0.5", { edge (true, 0.5) }, real (1.0), { real (0.7), real (0.5), real (0.4) }, { "1", "1", "0.4" } },
        { "the first value never crosses", { edge (false, 0.5) }, real (0.0), { real (0.9) }, { "0" } },
        { "a failing condition keeps a toggle from acting",
          { condition ("IfGreaterThanLinkCondition", real (10.0)), modifier<ToggleLinkModifier> ("ToggleLinkModifier") },
          boolean (true),
          { real (1.0), real (20.0) },
          { "True", "False" } },
        { "toggle flips the target whatever arrives", { modifier<ToggleLinkModifier> ("ToggleLinkModifier") }, boolean (true), { real (5.0), real (5.0) }, { "False", "True" } },
        { "trig fires once per evaluation", { modifier<TrigLinkModifier> ("TrigLinkModifier") }, trigger(), { real (1.0), real (1.0) }, { "fired 1", "fired 2" } },
        { "enable", { modifier<EnableLinkModifier> ("EnableLinkModifier") }, boolean (false), { boolean (false) }, { "True" } },
        { "disable", { modifier<DisableLinkModifier> ("DisableLinkModifier") }, boolean (true), { boolean (true) }, { "False" } },
        { "to string of a real", { modifier<ToStringLinkModifier> ("ToStringLinkModifier") }, text (""), { real (0.5) }, { qel::Real (0.5).toString() } },
        { "to string of a Boolean", { modifier<ToStringLinkModifier> ("ToStringLinkModifier") }, text (""), { boolean (true) }, { qel::Boolean (true).toString() } },
        { "append after", { appendPx (false) }, text (""), { text ("12") }, { "12px" } },
        { "append before", { appendPx (true) }, text (""), { text ("12") }, { "px12" } },
        { "set a constant whatever arrives", { setHalf }, real (3.0), { real (7.0), integer (2) }, { "0.5", "0.5" } },
    };

    for (const auto& c : cases)
    {
        // The pointer is kept because the link writes into this very object, so reading it after
        // an update shows what reached the target.
        auto* start = c.start();
        auto* link = addLink (start);
        // The modifiers are made here, once per case and not per input, which lets the edge
        // conditions compare an input with the one before.
        for (auto& make : c.modifiers)
            anySourceOf (*link).modifiers.append (make(), false);
        for (size_t i = 0; i < c.inputs.size(); ++i)
        {
            // A new object is set even when the number repeats. The toggle case feeds 5.0 twice
            // and expects two flips, so an equal input still counts as an evaluation.
            anySourceOf (*link).value.set (c.inputs[i](), true);
            link->update (engine->renderingContext.frameInformation);
            // Evaluations are numbered from 1 in the message, while i starts at 0.
            EXPECT_EQ (show (*start), c.expected[i]) << c.what << ", evaluation " << (int) i + 1;
        }
    }
}

TEST_F (ConditionAndSwitchingLinkModifiers, ClassChecksAndLabels)
{
    auto* link = addLink (linkTestSupport::real (0.0));
    // The source needs its text before the first validity check, since the check follows the class
    // of the source's value through the modifiers.
    anySourceOf (*link).value.set (new qel::StringObject ("x"), false);
    qel::SuccessStatus status;

    // A condition comparing numbers rejects a text that cannot become a Real.
    auto* greater = static_cast<vimor::IfGreaterThanLinkCondition*> (condition ("IfGreaterThanLinkCondition", real (0.5))());
    anySourceOf (*link).modifiers.append (greater, false);
    EXPECT_FALSE (link->checkValidity (status));
    // The expected name is put together from Real's own text form, so the check does not depend on
    // how many decimals a Real shows.
    EXPECT_EQ (greater->getFriendlyName(), "If greater than " + qel::Real (0.5).toString());
    // Without a value there is nothing to compare with in the label, and the name falls back to
    // that of the class.
    greater->value.set (nullptr, true);
    EXPECT_EQ (greater->getFriendlyName(), greater->getClass()->getFriendlyName());
    // Empties the list so that the next validity check is decided by the constant alone, and not
    // by the condition that has already failed.
    anySourceOf (*link).modifiers.clear (true);

    // A constant without value gives no class; with one, its class.
    auto* set = static_cast<vimor::SetConstantLinkModifier*> (modifier<vimor::SetConstantLinkModifier> ("SetConstantLinkModifier")());
    anySourceOf (*link).modifiers.append (set, false);
    EXPECT_EQ (set->getOutputClass (qel::classOf<qel::Real>()), nullptr);
    EXPECT_FALSE (link->checkValidity (status));
    set->value.set (linkTestSupport::real (1.0), true);
    // The input class is deliberately another one here: the output class comes from the held
    // value, a Real, even when a text arrives.
    EXPECT_EQ (set->getOutputClass (qel::classOf<qel::StringObject>()), qel::classOf<qel::Real>());
    EXPECT_EQ (set->getClass()->getFriendlyName(), "Set");

    auto* append = static_cast<vimor::AppendStringLinkModifier*> (modifier<vimor::AppendStringLinkModifier> ("AppendStringLinkModifier")());
    // This modifier is never put into a list, so the test holds its own reference during the
    // checks and gives it back at the end.
    append->addReference();
    EXPECT_TRUE (append->acceptsInputClass (qel::classOf<qel::StringObject>()));
    EXPECT_FALSE (append->acceptsInputClass (qel::classOf<qel::Real>()));
    append->releaseReference();
}

TEST_F (ConditionAndSwitchingLinkModifiers, AppendStringsPropertiesReevaluateTheLink)
{
    auto* link = addLink (new qel::StringObject (""));
    auto* append = static_cast<vimor::AppendStringLinkModifier*> (modifier<vimor::AppendStringLinkModifier> ("AppendStringLinkModifier")());
    anySourceOf (*link).modifiers.append (append, false);
    // Appending may itself mark the link, so the flag is cleared first. Only then does a set flag
    // prove that the property change caused it, and the same holds for the second clearing below.
    link->setLinkChanged (false);
    append->string.setValue ("px");
    EXPECT_TRUE (link->isLinkChanged());
    link->setLinkChanged (false);
    append->appendBefore.setValue (true);
    EXPECT_TRUE (link->isLinkChanged());
}

TEST_F (ConditionAndSwitchingLinkModifiers, AnEdgeInTheSourcesListPassesOnlyTowardTheFirstTarget)
{
    auto* link = addLink (linkTestSupport::real (0.0));
    link->targets.append (linkTestSupport::TestLinkTarget::make ("Second", linkTestSupport::real (0.0)), false);
    anySourceOf (*link).modifiers.append (edge (false, 0.5)(), false);
    // Two inputs are enough: 0.2 gives the edge a previous value below the threshold and 0.7 then
    // crosses it.
    for (double v : { 0.2, 0.7 })
    {
        anySourceOf (*link).value.set (linkTestSupport::real (v), true);
        link->update (engine->renderingContext.frameInformation);
    }
    // The source's list runs once for each target with the same condition object. The run for the
    // first target sees 0.2 to 0.7 and passes; by the second run 0.7 is already the previous
    // input, so there is no crossing and that target keeps 0.
    EXPECT_EQ (linkTestSupport::realOf (*link->targets.get (0)), 0.7);
    EXPECT_EQ (linkTestSupport::realOf (*link->targets.get (1)), 0.0);
}

} // namespace conditionAndSwitchingLinkModifiersTest
