// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The rule family without a GPU: the component's classes and defaults, the presets, emission
// estimates through conditions, groups and references, composite labels, and what older files
// hold (a rule's "filterGeneration", a colorize action's progression, a system's interactors).
#include "../../../../../Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "../../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/VimorSDKTestSupport.h"
#include "Plugins/Standard/3dLayers/Generator/Points/ParticlesNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/AgeParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ColorizeParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/CompositeParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EventParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/GroupParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/NullParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ReferenceParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/_3dLayersParticleRuleLibrary.h"

#include <iterator>

namespace particleRuleFamilyTest
{
/** An action that emits a given number of particles, as emitting actions count them. */
class CountedTestAction : public vimor::ParticleAction
{
    // Ties the class to its base ParticleAction; the library below declares it under the same two
    // names, so a rename has to reach both places.
    QEL_OBJECT (CountedTestAction, vimor::ParticleAction)

public:
    // The registered name "count" is what object text would use for this variable; the tests set
    // the member directly instead.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&CountedTestAction::count, "Real", "count"); }
    CountedTestAction() { count.setParent (this); }
    // Stands in for a real emitting action: the estimate is whatever count was last set to, so a
    // rule's total can be predicted exactly.
    double getEmissionCount() override { return count.getValue(); }
    qel::Real count;
};

// Puts the test action into the object system under a name, so that counted() can create it
// through findClassByName like a class of the plugin.
class RuleTestLibrary : public qel::Library
{
public:
    RuleTestLibrary() { qel::declareClass<CountedTestAction> (*this, "CountedTestAction", "ParticleAction"); }
    ~RuleTestLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    // SetUpTestSuite looks the library up by this exact string before adding it, so both must be
    // changed together.
    juce::String getName() const override { return "ParticleRuleFamilyTests"; }
};

/** A new object from class-tagged object text ("'EventParticleRule {…}"); errors fail the test. */
vimortest::Held make (const juce::String& text)
{
    // Collects what the context reports during parsing and creation; it is streamed into the
    // failure messages and must still be empty at the end.
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, text, "test");
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. Execution therefore goes on after a failure, and the next line has to cope with a
    // null state.
    EXPECT_NE (state, nullptr) << errors;
    vimortest::Held object (state != nullptr ? qel::createObjectFromState (context, state, qel::importDiscardsOutdated, nullptr) : nullptr);
    EXPECT_NE (object.object, nullptr) << text << ": " << errors;
    // Checked apart from the null test, since an object can be created while part of its text was
    // reported as an error.
    EXPECT_EQ (errors, "") << text;
    return object;
}

/** Loads the object text into object; the errors reported. */
juce::String load (qel::Object& object, const juce::String& text)
{
    // Returned and not asserted here, so that the caller decides: the legacy tests compare the
    // result with "".
    juce::String errors;
    vimortest::loadText (object, text, errors);
    return errors;
}

class ParticleRuleFamilyTest : public _3dLayersTestSupport::PluginSuite
{
protected:
    // Runs once before the suite's tests. The base suite is set up first, and the test library is
    // added unless a child library of that name is already there, so a repeated setup doesn't
    // register CountedTestAction twice.
    static void SetUpTestSuite()
    {
        PluginSuite::SetUpTestSuite();
        if (qel::getTopLevelLibrary().findChildLibrary ("ParticleRuleFamilyTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new RuleTestLibrary());
    }

    /** A counted action of count particles. */
    static CountedTestAction* counted (double count)
    {
        // The class lookup is dereferenced without a check, so this depends on SetUpTestSuite
        // having added the test library.
        auto* action = qel::dynamicCast<CountedTestAction> (qel::findClassByName ("CountedTestAction")->createObject (nullptr));
        EXPECT_NE (action, nullptr);
        // The expectation above doesn't stop the function, hence the guard; after a failed
        // creation the caller receives null.
        if (action != nullptr)
            action->count.setValue (count, false);
        return action;
    }

    /** An event rule with counted actions of 3 and 2 particles, under condition (object text). */
    static vimortest::Held emittingRule (const juce::String& condition)
    {
        // The condition argument is pasted in after the equals sign, so it must bring its own
        // arrow and class tag, as in "=> 'NullParticleCondition void".
        auto rule = make ("'EventParticleRule {condition = " + condition + "}");
        if (auto* event = rule.as<vimor::EventParticleRule>())
        {
            // 3 + 2 = 5 is the basic estimate that the emission table multiplies. Two actions of
            // unequal counts also show that the rule sums its actions and doesn't take the first
            // or the last.
            event->actions.append (counted (3.0), true);
            event->actions.append (counted (2.0), true);
        }
        return rule;
    }
};

// Checks three things of each registered class: its place in the order, whether it can be
// instantiated, and whether the defaults its variables declare load without an error.
TEST_F (ParticleRuleFamilyTest, EveryClassIsRegisteredInOrderAndInstantiatesUnlessAbstract)
{
    // The component's order, of which each helper registers its own classes.
    const juce::StringArray order { "ParticleAction", "EmittingParticleAction", "EmitParticleAction", "KillParticleAction",
                                    "ColorizeParticleAction", "ChangeGroupParticleAction", "AgeParticleAction", "BounceParticleAction",
                                    "ParticleCondition", "NullParticleCondition", "CompositeParticleCondition", "MaskParticleCondition",
                                    "AgeParticleCondition", "CollisionParticleCondition", "ColorParticleCondition", "RandomParticleCondition",
                                    "ParticleRule", "EventParticleRule", "ContinuousParticleRule", "DummyParticleRule",
                                    "GroupParticleRule", "ReferenceParticleRule" };
    // Must name the abstract classes exactly: isAbstract() is compared with membership here in
    // both directions, so a concrete class listed by mistake fails as well.
    const juce::StringArray abstract { "ParticleAction", "EmittingParticleAction", "ParticleCondition", "ParticleRule", "ContinuousParticleRule" };
    const auto& rows = vimor::_3dLayersParticleRuleLibrary::rowNames;
    juce::StringArray registered (rows, (int) std::size (rows));
    juce::StringArray expected;
    // Keeps the names of the full order that are registered. A registered name that isn't in the
    // order is missing from expected, and one out of place shifts the sequence, so both fail the
    // comparison. A class absent from the registration passes here, which is why some names are
    // required explicitly afterwards.
    for (const auto& name : order)
        if (registered.contains (name))
            expected.add (name);
    EXPECT_EQ (registered, expected);
    for (const char* name : { "ColorizeParticleAction", "AgeParticleAction", "CompositeParticleCondition", "ContinuousParticleRule", "GroupParticleRule",
                              "ReferenceParticleRule" })
        EXPECT_TRUE (registered.contains (name)) << name;

    // Counts the defaults really loaded, so that the loop can't pass by skipping all signatures.
    int defaults = 0;
    for (const auto& name : registered)
    {
        SCOPED_TRACE (name);
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr);
        EXPECT_EQ (cls->isAbstract(), abstract.contains (name));
        if (! cls->isAbstract())
        {
            vimortest::Held object (cls->createObject (nullptr));
            EXPECT_NE (object.as<vimor::AnnotatedElement>(), nullptr);
        }
        // Outside the branch for concrete classes on purpose: abstract classes declare variables
        // too, and their defaults are tested as well.
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            // A signature without a default, or without a class to create the variable from, has
            // nothing to load.
            if (! signature->has ("default") || signature->variableClass == nullptr)
                continue;
            // Each default is loaded into a fresh object of the variable's own class, so a default
            // of the wrong form is reported against that signature's name and can't be hidden by
            // an earlier value.
            vimortest::Held variable (signature->variableClass->createObject (nullptr));
            ASSERT_NE (variable.object, nullptr) << signature->name;
            auto declared = signature->getState ("default");
            declared->setVersion (signature->variableClass->getVersion());
            juce::String errors;
            qel::ToStringExecutionContext context (&errors);
            qel::loadObjectFromState (*variable.object, context, declared, qel::importDiscardsOutdated);
            EXPECT_EQ (errors, "") << signature->name;
            ++defaults;
        }
    }
    EXPECT_GE (defaults, 10);

    vimortest::Held age (qel::findClassByName ("AgeParticleAction")->createObject (nullptr));
    EXPECT_EQ (age.as<vimor::AgeParticleAction>()->value.getValue(), 0.0);
    EXPECT_FALSE (age.as<vimor::AgeParticleAction>()->incremental.getValue());
    vimortest::Held composite (qel::findClassByName ("CompositeParticleCondition")->createObject (nullptr));
    auto* c = composite.as<vimor::CompositeParticleCondition>();
    // A new composite holds a null condition object on each side, not a null pointer. The tables
    // of the later tests rely on this whenever they write only the operation.
    EXPECT_NE (dynamic_cast<vimor::NullParticleCondition*> (c->conditionA.get()), nullptr);
    EXPECT_NE (dynamic_cast<vimor::NullParticleCondition*> (c->conditionB.get()), nullptr);
    EXPECT_EQ (c->operation.getValue(), vimor::LogicalOperator::andOperator);
}

// Walks the presets stored on the ParticleRule class in step with a table of names and condition
// classes. ParticleRule itself is abstract; each preset loaded here has to create an
// EventParticleRule.
TEST_F (ParticleRuleFamilyTest, ThePresetsAreEventRulesWithTheirConditions)
{
    auto presets = qel::findClassByName ("ParticleRule")->getState ("presets");
    ASSERT_NE (presets, nullptr);
    EXPECT_EQ (qel::findClassByName ("ParticleRule")->getVariableStringAttribute (nullptr, "extension", ""), "3dpr");
    // Pairs by position with the presets, so the sequence matters: a preset added or moved needs
    // the same change here.
    const std::pair<const char*, const char*> expected[] = { { "group", "NullParticleCondition" },
                                                             { "mask", "MaskParticleCondition" },
                                                             { "composite", "CompositeParticleCondition" },
                                                             { "random", "RandomParticleCondition" },
                                                             { "age", "AgeParticleCondition" },
                                                             { "color", "ColorParticleCondition" },
                                                             { "collision", "CollisionParticleCondition" } };
    // Fatal, because the loop indexes expected by the preset's number and would read past its end
    // if there were more presets than rows.
    ASSERT_EQ (presets->getNumVariables(), (int) std::size (expected));
    int loaded = 0;
    for (int i = 0; i < presets->getNumVariables(); ++i)
    {
        const auto [name, condition] = expected[i];
        SCOPED_TRACE (name);
        EXPECT_EQ (presets->getVariableName (i), name);
        // Conditions and actions of other components load once those are registered.
        const bool bounce = juce::String (name) == "collision";
        // Skips a preset whose classes aren't registered. Its name has already been checked by
        // then, so the list's order is tested in full either way.
        if (qel::findClassByName (condition) == nullptr || (bounce && qel::findClassByName ("BounceParticleAction") == nullptr))
            continue;
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        vimortest::Held rule (qel::createObjectFromState (context, presets->getVariable (i), qel::importDiscardsOutdated, nullptr));
        EXPECT_EQ (errors, "");
        auto* event = rule.as<vimor::EventParticleRule>();
        ASSERT_NE (event, nullptr);
        ASSERT_NE (event->condition.get(), nullptr);
        EXPECT_EQ (event->condition.get()->getClassName(), condition);
        EXPECT_TRUE (event->groupFilter.isEnabled());
        // The enabled filter and its internal value are two views of one setting: group 1 here,
        // and -1 once a filter is disabled, as the legacy test shows.
        EXPECT_EQ (event->internalGroupFilter.getValue(), 1.0);
        // Just the collision preset brings an action, the bounce; the others leave the list empty
        // for the user to fill.
        EXPECT_EQ (event->actions.size(), bounce ? 1 : 0);
        ++loaded;
    }
    // Guards against a run in which the skip above left nothing to test.
    EXPECT_GE (loaded, 2) << "group and composite at least";
}

// Follows the estimate up through the layers: actions into an event rule, its condition's factor,
// then a group's sum, and last a reference to that group.
TEST_F (ParticleRuleFamilyTest, EmissionEstimatesFollowConditionsGroupsAndReferences)
{
    struct Case
    {
        const char* condition;
        double count;
    };
    // Every row starts from the 5 particles of emittingRule. AND of null conditions leaves 5,
    // while OR adds up its sides: 5 + 5 = 10. With another OR nested in conditionA that side alone
    // gives 10, so the total is 10 + 5 = 15. The rows with void show that an empty side counts
    // like a null condition.
    const Case cases[] = {
        { "=> 'NullParticleCondition void", 5.0 },
        { "=> 'CompositeParticleCondition {operation = \"AND\"}", 5.0 },
        { "=> 'CompositeParticleCondition {operation = \"OR\"}", 10.0 },
        { "=> 'CompositeParticleCondition {operation = \"OR\", conditionA = => 'CompositeParticleCondition {operation = \"OR\"}}", 15.0 },
        { "=> 'CompositeParticleCondition {operation = \"AND\", conditionA = void}", 5.0 },
        { "=> 'CompositeParticleCondition {operation = \"OR\", conditionA = void, conditionB = void}", 10.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.condition);
        auto rule = emittingRule (c.condition);
        ASSERT_NE (rule.as<vimor::ParticleRule>(), nullptr);
        EXPECT_EQ (rule.as<vimor::ParticleRule>()->getEmissionCount(), c.count);
    }

    // Plain actions count nothing.
    auto plain = make ("'EventParticleRule {actions = {=> 'KillParticleAction void, => 'ColorizeParticleAction void, => 'ChangeGroupParticleAction void, "
                       "=> 'AgeParticleAction void}}");
    // Being built from text, the rule also shows that these four actions load together without an
    // error.
    EXPECT_EQ (plain.as<vimor::ParticleRule>()->getEmissionCount(), 0.0);

    // A group sums its sub-rules, inactive ones too; a reference counts its target once resolved.
    auto group = make ("'GroupParticleRule void");
    auto* groupRule = group.as<vimor::GroupParticleRule>();
    ASSERT_NE (groupRule, nullptr);
    EXPECT_EQ (groupRule->getEmissionCount(), 0.0);
    auto first = emittingRule ("=> 'NullParticleCondition void");
    auto second = emittingRule ("=> 'CompositeParticleCondition {operation = \"OR\"}");
    // Made inactive before it joins the group, so the sum below shows that activation plays no
    // part in the estimate.
    load (*second.object, "{activation = \"inactive\"}");
    groupRule->rules.append (first.as<vimor::ParticleRule>(), true);
    groupRule->rules.append (second.as<vimor::ParticleRule>(), true);
    // 5 from the first rule plus 10 from the second, whose OR doubles its 5; leaving out the
    // inactive one would give 5.
    EXPECT_EQ (groupRule->getEmissionCount(), 15.0);

    auto reference = make ("'ReferenceParticleRule void");
    auto* referenceRule = reference.as<vimor::ReferenceParticleRule>();
    ASSERT_NE (referenceRule, nullptr);
    // Nothing has been resolved yet, so there is no target to count.
    EXPECT_EQ (referenceRule->getEmissionCount(), 0.0);
    referenceRule->referencer.address.setDirectTarget (groupRule);
    // Setting the address alone isn't relied on; the target is resolved by this call, and the
    // assertion keeps the next lines from reading a target that isn't there.
    ASSERT_TRUE (referenceRule->preload());
    EXPECT_EQ (referenceRule->getEmissionCount(), 15.0);
    // A reference that is not shared stands for its own copy of the target.
    ASSERT_NE (referenceRule->targetRule.get(), nullptr);
    EXPECT_EQ (referenceRule->targetRule.get()->getClassName(), "GroupParticleRule");
    // The earlier target is released before the address changes, so the next preload starts from
    // an unresolved reference.
    referenceRule->unload();
    referenceRule->referencer.address.setDirectTarget (referenceRule);
    referenceRule->preload();
    EXPECT_EQ (referenceRule->getEmissionCount(), 0.0) << "a reference to itself stands for nothing";
    // For a reference to itself the rule falls back to its own dummy member, which keeps the
    // estimate from recursing without end.
    EXPECT_EQ (referenceRule->targetRule.get(), &referenceRule->dummy);
    referenceRule->unload();

    // Locals are destroyed in reverse order, so first and second go before the group does.
    // Emptying the list here keeps the group from holding rules that have already gone.
    groupRule->rules.clear (false);
}

// Covers the ways a side can be absent, by a null condition or by an empty reference, for both
// operators, and then how an event rule uses the label.
TEST_F (ParticleRuleFamilyTest, CompositeLabelsNameTheConditionsThatAreNotNull)
{
    // Composites serve as the labelled conditions. Their own sides are null conditions, yet they
    // count as present, since it is the direct side that is tested for null and not what lies
    // inside it.
    const juce::String hot = "=> 'CompositeParticleCondition {label = \"Hot\"}", old = "=> 'CompositeParticleCondition {label = \"Old\"}";
    const juce::String null = "=> 'NullParticleCondition void", empty = "void";
    struct Case
    {
        juce::String a, operation, b;
        const char* label; // null for the element's default label
    };
    const Case cases[] = {
        { null, "AND", null, nullptr },
        { empty, "OR", empty, nullptr },
        { null, "AND", old, "Old" },
        { empty, "OR", old, "Old" },
        { hot, "AND", null, "Hot" },
        { hot, "OR", empty, "Hot" },
        { hot, "AND", old, "Hot and Old" },
        { hot, "OR", old, "Hot or Old" },
    };
    for (const auto& c : cases)
    {
        const auto text = "'CompositeParticleCondition {conditionA = " + c.a + ", operation = \"" + c.operation + "\", conditionB = " + c.b + "}";
        SCOPED_TRACE (text);
        auto condition = make (text);
        auto* composite = condition.as<vimor::CompositeParticleCondition>();
        ASSERT_NE (composite, nullptr);
        // With both sides absent the label falls back to the class's friendly name. With one side
        // the operator is dropped, and with two it becomes a word between the labels: Hot, OR, Old
        // gives "Hot or Old".
        EXPECT_EQ (composite->getDefaultLabel(), c.label != nullptr ? juce::String (c.label) : composite->getClassFriendlyName());
    }

    // Under an event rule the composite's label heads the rule's.
    auto rule = make ("'EventParticleRule {condition = => 'CompositeParticleCondition {conditionA = " + hot + ", operation = \"OR\", conditionB = " + old + "}}");
    EXPECT_EQ (rule.as<vimor::EventParticleRule>()->getDefaultLabel(), "Hot or Old [1]");
}

// Each older text must load without a reported error and end up in today's members; make() and the
// compared result of load() check the first part.
TEST_F (ParticleRuleFamilyTest, OlderFilesLoadTheirLegacyVariables)
{
    // A rule's "filterGeneration" is its group filter, in every rule class.
    for (const char* className : { "EventParticleRule", "GroupParticleRule", "DummyParticleRule", "ReferenceParticleRule" })
    {
        SCOPED_TRACE (className);
        // The value 3 differs from the group 1 of the presets, so a filter that ignored the old
        // name would be noticed.
        auto rule = make ("'" + juce::String (className) + " {filterGeneration = {enabled = True, value = 3}}");
        auto* r = rule.as<vimor::ParticleRule>();
        ASSERT_NE (r, nullptr);
        EXPECT_TRUE (r->groupFilter.isEnabled());
        EXPECT_EQ (r->groupFilter.get()->getValue(), 3);
        EXPECT_EQ (r->internalGroupFilter.getValue(), 3.0);
        EXPECT_EQ (load (*r, "{filterGeneration = {enabled = False}}"), "");
        // Disabling the filter turns the internal value from 3 to -1, which stands for no filter.
        // The pass tests use the same -1 in their reference formulas.
        EXPECT_EQ (r->internalGroupFilter.getValue(), -1.0);
    }

    // A colorize action's progression is dropped; its colour stays.
    auto colorize = make ("'ColorizeParticleAction {progressive = True, progressionSpeed = 0.5, color = {red = 0.25, green = 0.5, blue = 0.75, alpha = 1}}");
    // The dropped variables reported nothing, or make() would have failed; what is left to check
    // is that the colour beside them was still read.
    auto* action = colorize.as<vimor::ColorizeParticleAction>();
    ASSERT_NE (action, nullptr);
    EXPECT_FLOAT_EQ ((float) action->color.getRed(), 0.25f);
    EXPECT_FLOAT_EQ ((float) action->color.getBlue(), 0.75f);
}

// An older system kept rules, fields and collisions in one list of interactors. Loading has to
// sort them into the lists rules and fields, and turn a collision into an event rule.
TEST_F (ParticleRuleFamilyTest, ASystemsInteractorsLoadAsRulesAndFields)
{
    layer3dtest::Held<vimor::ParticlesNodeGenerator> generator ("ParticlesNodeGenerator");
    ASSERT_NE (generator.get(), nullptr);
    EXPECT_EQ (load (*generator, "{interactors = {=> 'ParticleRule {filterGeneration = {enabled = True, value = 2}, actions = {=> 'KillParticleAction void}}, "
                                 "=> 'GravityField {force = {y = -9.81}}, => 'ParticleCollision {restitution = 0.4}}}"),
               "");
    // Fatal, as are the size checks below, because the entries are read by index right afterwards.
    ASSERT_EQ (generator->fields.size(), 1);
    EXPECT_EQ (generator->fields[0]->getClassName(), "GravityField");

    // The collision rule needs the collision condition and the bounce action.
    const bool collisions = qel::findClassByName ("CollisionParticleCondition") != nullptr && qel::findClassByName ("BounceParticleAction") != nullptr;
    // The gravity field goes to the other list, so of three interactors two become rules, or one
    // when the collision's classes aren't registered.
    ASSERT_EQ (generator->rules.size(), collisions ? 2 : 1);
    // The old text tags the rule as 'ParticleRule, a class that is abstract now, so it has to
    // arrive as an EventParticleRule. It was first in the list and stays first among the rules.
    auto* rule = dynamic_cast<vimor::EventParticleRule*> (generator->rules[0]);
    ASSERT_NE (rule, nullptr);
    EXPECT_EQ (rule->internalGroupFilter.getValue(), 2.0);
    ASSERT_EQ (rule->actions.size(), 1);
    EXPECT_EQ (rule->actions[0]->getClassName(), "KillParticleAction");
    // The old text names no condition, and the rule still gets a null condition object instead of
    // an empty reference.
    EXPECT_EQ (rule->condition.get()->getClassName(), "NullParticleCondition");
    if (collisions)
    {
        auto* collision = dynamic_cast<vimor::EventParticleRule*> (generator->rules[1]);
        ASSERT_NE (collision, nullptr);
        EXPECT_EQ (collision->condition.get()->getClassName(), "CollisionParticleCondition");
        ASSERT_EQ (collision->actions.size(), 1);
        EXPECT_EQ (collision->actions[0]->getClassName(), "BounceParticleAction");
    }
}

} // namespace particleRuleFamilyTest
