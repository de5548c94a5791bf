// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"
#include "Libraries/VimorSDK/Type/CustomEnumeration.h"
#include "Libraries/VimorSDK/Type/CustomEnumerationDynamicVariable.h"

namespace customEnumerationTest
{
using CustomEnumerations = vimortest::SdkTest;

// Elements go in as listed, and a repeated label is passed on like any other. The tests rely on
// this order, since both an element's position and the first match among equal labels depend on
// it.
void fill (vimor::CustomEnumeration& enumeration, std::initializer_list<std::pair<const char*, int>> elements)
{
    for (const auto& [label, value] : elements)
        enumeration.addElement (label, value);
}

TEST_F (CustomEnumerations, FriendlyNamesShowValuesThatAreNotPositions)
{
    vimor::CustomEnumeration positional;
    // Here each value equals its element's position (0 and 1), so the friendly name stays empty. A
    // label that doesn't exist gives an empty name too, so an empty result can't tell the two
    // cases apart.
    fill (positional, { { "low", 0 }, { "high", 1 } });
    EXPECT_EQ (positional.getChoiceFriendlyName ("high"), "");
    EXPECT_EQ (positional.getChoiceFriendlyName ("missing"), "");

    vimor::CustomEnumeration valued;
    // The values 5 and 10 differ from the positions 0 and 1, so the friendly name of "high" is its
    // value as text, "10".
    fill (valued, { { "low", 5 }, { "high", 10 } });
    EXPECT_EQ (valued.getChoiceFriendlyName ("high"), "10");

    // The vector starts with an entry to show that getChoices appends: "kept" must still come
    // first, followed by the labels in element order.
    std::vector<juce::String> choices { "kept" };
    valued.getChoices (choices);
    EXPECT_EQ (choices, (std::vector<juce::String> { "kept", "low", "high" }));
}

TEST_F (CustomEnumerations, ConvertWithIntegersThroughTheSelectedElement)
{
    vimor::CustomEnumeration valued;
    fill (valued, { { "low", 5 }, { "high", 10 } });
    qel::Integer ten (10);
    ASSERT_TRUE (valued.canConvertFrom (ten));
    valued.convertFrom (ten);
    EXPECT_EQ (valued.getValue(), "high");
    // No element has the value 7, so the conversion leaves the earlier selection "high" as it was
    // instead of clearing it.
    valued.convertFrom (qel::Integer (7));
    EXPECT_EQ (valued.getValue(), "high");

    // 99 is the value of no element, so the 10 expected below can only come from convertTo writing
    // to it.
    qel::Integer out (99);
    ASSERT_TRUE (valued.canConvertTo (out));
    valued.convertTo (out);
    EXPECT_EQ (out.getValue(), 10);
    // The text may be set to something that is no element. The integer conversion then writes 0,
    // replacing the 10 from before.
    valued.setValue ("medium", true);
    valued.convertTo (out);
    EXPECT_EQ (out.getValue(), 0);

    vimor::CustomEnumeration twins;
    // With equal labels the first element wins: "x" resolves to 3, not 4.
    fill (twins, { { "x", 3 }, { "x", 4 } });
    twins.setValue ("x", true);
    EXPECT_EQ (twins.getSelectedValue(), 3);
}

TEST_F (CustomEnumerations, SavedFullOnlyWhenElementsAndIdentityOrReadOnlyAreAsked)
{
    vimortest::Made<vimor::CustomEnumeration> enumeration ("CustomEnumeration");
    enumeration->setValue ("high", true);
    auto plain = qel::exportToState (*enumeration, 0);
    EXPECT_EQ (plain->getType(), qel::State::Type::stringType); // no elements: the text alone
    // The flag alone isn't enough: without elements the state stays a plain string.
    auto plainReadOnly = qel::exportToState (*enumeration, qel::ObjectExporter::includeReadOnly);
    EXPECT_EQ (plainReadOnly->getType(), qel::State::Type::stringType);

    fill (*enumeration, { { "low", 0 }, { "high", 1 } });
    EXPECT_EQ (qel::exportToState (*enumeration, 0)->getType(), qel::State::Type::stringType); // no UID
    auto full = qel::exportToState (*enumeration, qel::ObjectExporter::includeReadOnly);
    ASSERT_EQ (full->getType(), qel::State::Type::variablesType);
    // The two variables are checked by index, so their order in the state is part of what is fixed
    // here.
    EXPECT_EQ (full->getVariableName (0), "value");
    EXPECT_EQ (full->getVariableName (1), "elements");

    // With elements present, a UID is enough for the full form without any flag. Exporting with
    // noUids brings back the plain string.
    enumeration->setUid (0x1234);
    EXPECT_EQ (qel::exportToState (*enumeration, 0)->getType(), qel::State::Type::variablesType);
    EXPECT_EQ (qel::exportToState (*enumeration, qel::ObjectExporter::noUids)->getType(), qel::State::Type::stringType);

    // The full form loads back with its elements; a plain string leaves them alone.
    vimortest::Made<vimor::CustomEnumeration> copy ("CustomEnumeration");
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (qel::loadObjectFromState (*copy, context, full, qel::importDiscardsOutdated)) << errors;
    // The state was exported before the UID was set, yet the copy must equal the enumeration that
    // now carries it.
    EXPECT_TRUE (copy->equals (*enumeration));
    // The inner quotes make the text a string state, which changes the selection but must keep the
    // two elements loaded before.
    ASSERT_TRUE (vimortest::loadText (*copy, "\"low\"", errors)) << errors;
    EXPECT_EQ (copy->getValue(), "low");
    EXPECT_EQ (copy->elements.size(), 2);
}

TEST_F (CustomEnumerations, CopiesCarryTheElementsAndTheyStayHidden)
{
    vimor::CustomEnumeration source;
    fill (source, { { "a", 1 }, { "b", 2 } });
    // The argument is an element's value, not its position: 2 selects "b", which sits at position
    // 1.
    source.selectValue (2, true);
    vimor::CustomEnumeration target;
    source.copyTo (target);
    EXPECT_TRUE (target.equals (source));
    EXPECT_EQ (target.getValue(), "b");

    qel::IgnoreVariableDependenciesDeclarator ignore;
    EXPECT_FALSE (source.isVariableVisible (&source.elements, ignore));
    EXPECT_EQ (source.elements.getClassName(), "OwnedVector(CustomEnumerationElement)");
}

/** Declares one variable "mode" from a custom enumeration the test owns. */
class ModeVariables : public qel::DynamicVariableVector
{
public:
    // Passes source to the declarator whenever declaration runs, so the test can add an element to
    // source and have it taken over by the next updateDynamicVariables.
    void declareDynamicVariables (qel::DynamicVariableDeclarator& declarator) override { declarator.declare ("mode", source, nullptr, {}); }
    vimor::CustomEnumeration source;
};

TEST_F (CustomEnumerations, RedeclaredVariablesTakeTheNewElementsAndKeepTheSelection)
{
    ModeVariables variables;
    fill (variables.source, { { "low", 0 }, { "high", 1 } });
    qel::updateDynamicVariables (variables);
    ASSERT_EQ (variables.size(), 1);
    auto* variable = dynamic_cast<vimor::CustomEnumerationDynamicVariable*> (variables.getElement (0));
    ASSERT_NE (variable, nullptr);
    auto* value = dynamic_cast<vimor::CustomEnumeration*> (variable->getValue());
    ASSERT_NE (value, nullptr);
    EXPECT_EQ (value->elements.size(), 2);
    value->setValue ("high", true);

    // The pointers taken above are used again after the update. That holds only because
    // redeclaring "mode" keeps the same variable and value objects: the value grows from two to
    // three elements and "high" stays selected.
    variables.source.addElement ("highest", 2);
    qel::updateDynamicVariables (variables);
    ASSERT_EQ (variables.size(), 1);
    EXPECT_EQ (variables.getElement (0), variable);
    EXPECT_EQ (value->elements.size(), 3);
    EXPECT_EQ (value->getValue(), "high");
}

} // namespace customEnumerationTest
