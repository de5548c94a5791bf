// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ContainerTestLibrary.h"

#include "Libraries/Framework/Pointer/Attachable.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Seconds.h"

namespace objectOptionTest
{
using namespace containerTestLibrary;

using OptionTest = ContainerTest;

/** Records the objects an editability answer depends on and counts their changes. */
struct DependencyWatcher : qel::ViewVariableDependenciesDeclarator
{
    // Called for objects that an isEditable answer declared as dependencies when this watcher was
    // passed to it.
    void objectChanged (qel::Object*, qel::Object*) override { ++changes; }
    int changes = 0;
};

TEST_F (OptionTest, NewOptionIsDisabledAndHoldsTheClassDefault)
{
    auto* cls = qel::findClassByName ("Option(Real)");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getFriendlyName(), qel::classOf<qel::Real>()->getFriendlyName() + " (Optional)");
    auto* made = static_cast<qel::ObjectOption*> (cls->createObject (nullptr));
    // The object made by the class needs a reference to live through the test; the declared option
    // below is an ordinary local variable.
    qel::ObjectReference keep (made);
    qel::Option<qel::Real> declared;

    // An option made by the registry and one declared in C++ must not differ in any of these
    // points.
    for (qel::ObjectOption* option : { made, static_cast<qel::ObjectOption*> (&declared) })
    {
        EXPECT_EQ (option->getClass(), cls);
        EXPECT_FALSE (option->isEnabled());
        ASSERT_NE (option->getValue(), nullptr);
        EXPECT_EQ (option->getValueClass(), qel::classOf<qel::Real>());
        EXPECT_TRUE (option->getValue()->equals (*qel::classOf<qel::Real>()->getDefaultObject()));
        EXPECT_EQ (option->getValue()->getParent(), option);
        // The flag is variable 0 and the value variable 1.
        EXPECT_EQ (option->getVariable (0), &option->enabled);
        EXPECT_EQ (option->getVariable (1), option->getValue());
    }

    // Kept to show that enabling the option does not replace its value object.
    auto* value = declared.get();
    declared.enabled.setValue (true);
    EXPECT_EQ (declared.get(), value);
    EXPECT_EQ (declared.getValueClassAttribute(), qel::classOf<qel::Real>());
}

TEST_F (OptionTest, ValueIsEditableOnlyWhileEnabledAndEditorsHearTheFlag)
{
    auto* document = make<ContainerDocument> ("ContainerDocument");
    qel::ObjectReference keep (document);
    auto& option = document->level;

    DependencyWatcher watcher;
    // Asking is what registers the dependency, so this must come before the flag is set, or the
    // watcher would hear nothing.
    EXPECT_FALSE (option.get()->isEditable (watcher));
    // The flag stays editable while the option is disabled; otherwise an editor could never turn
    // it on.
    EXPECT_TRUE (option.enabled.isEditableIgnoringDependencies());
    option.enabled.setValue (true);
    EXPECT_EQ (watcher.changes, 1);
    EXPECT_TRUE (option.get()->isEditableIgnoringDependencies());
}

TEST_F (OptionTest, EmptyOptionMakesItsValueOnceWhenGivenItsClass)
{
    // Without a class the option does not know what to create, so its value is null until
    // setClass.
    qel::ObjectOption option;
    EXPECT_EQ (option.getValue(), nullptr);
    auto* cls = qel::findClassByName ("Option(Seconds)");
    option.setClass (cls);
    auto* value = option.getValue();
    ASSERT_NE (value, nullptr);
    EXPECT_EQ (value->getClass(), qel::classOf<qel::Seconds>());
    // Setting the same class again must keep the value, as pointers to it may be held.
    option.setClass (cls);
    EXPECT_EQ (option.getValue(), value);
}

TEST_F (OptionTest, TypedOptionReportsTheClassOfTheValueItHolds)
{
    // The class given at construction wins over the template argument, for the value and for the
    // option's own class.
    qel::Option<qel::Real> option (qel::classOf<qel::Seconds>());
    EXPECT_EQ (option.getValueClass(), qel::classOf<qel::Seconds>());
    EXPECT_EQ (option.getClass(), qel::findClassByName ("Option(Seconds)"));
    // Real is not accepted where Seconds is declared, so the option falls back to its declared
    // class.
    qel::Option<qel::Seconds> refused (qel::classOf<qel::Real>());
    EXPECT_EQ (refused.getValueClass(), qel::classOf<qel::Seconds>());
}

TEST_F (OptionTest, SavesAndLoadsBothVariables)
{
    qel::Option<qel::Real> option;
    // A new option is disabled, so the copy can only be enabled if the flag was really loaded.
    option.enabled.setValue (true);
    option.get()->setValue (0.25);
    auto state = qel::saveObjectToState (option, false);

    qel::Option<qel::Real> copy;
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    EXPECT_TRUE (qel::loadObjectFromState (copy, context, state, 0)) << errors;
    EXPECT_TRUE (copy.isEnabled());
    // 0.25 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ (copy.get()->getValue(), 0.25);
    EXPECT_TRUE (copy.equals (option));
}

TEST_F (OptionTest, ConvertsThroughItsValue)
{
    qel::Option<qel::Real> option;
    option.get()->setValue (3.0);
    qel::Real target;
    ASSERT_TRUE (option.canConvertTo (target));
    // The option was never enabled: conversion reads the value whatever the flag says.
    option.convertTo (target);
    EXPECT_EQ (target.getValue(), 3.0);
}

TEST_F (OptionTest, OptionalGroupsDependOnTheirFlag)
{
    auto* pair = make<ContainerOptionalPair> ("ContainerOptionalPair");
    qel::ObjectReference keep (pair);
    EXPECT_TRUE (qel::findClassByName ("Optional")->isAbstract());
    // Both spellings lead to the same variable, so text using either one reaches the flag.
    EXPECT_EQ (pair->getVariableByName ("enable"), &pair->enabled);
    EXPECT_EQ (pair->getVariableByName ("enabled"), &pair->enabled);
    EXPECT_EQ (pair->getVariable (0), &pair->enabled);

    DependencyWatcher watcher;
    // As with an option's value, this question makes the watcher depend on the flag before it
    // changes.
    EXPECT_FALSE (pair->second.isEditable (watcher));
    EXPECT_TRUE (pair->enabled.isEditableIgnoringDependencies());
    pair->enabled.setValue (true);
    EXPECT_EQ (watcher.changes, 1);
    // The disabled case was checked on second and the enabled case on first, so both members are
    // seen to follow the flag.
    EXPECT_TRUE (pair->first.isEditableIgnoringDependencies());
}

} // namespace objectOptionTest
