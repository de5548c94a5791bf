// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ValueTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Value/AttributedString.h"

#include <juce_graphics/juce_graphics.h>

namespace attributedStringTest
{
using AttributedStrings = valuetest::ValueTest;

/** A toolkit value with the text in red, left-justified, with a line spacing. */
juce::AttributedString formatted (const juce::String& text)
{
    juce::AttributedString value;
    value.setText (text);
    value.setColour (juce::Colours::red);
    value.setJustification (juce::Justification::left);
    value.setLineSpacing (3.0f);
    return value;
}

TEST_F (AttributedStrings, NewInstancesAreEmptyWhiteAndCentred)
{
    auto* cls = qel::findClassByName ("AttributedString");
    ASSERT_NE (cls, nullptr);
    qel::ObjectReference made (cls->createObject (nullptr));
    auto& text = static_cast<qel::AttributedString&> (*made.get());
    EXPECT_EQ (text.getText(), "");
    EXPECT_EQ (text.getValue().getJustification().getFlags(), 36);
    EXPECT_EQ (text.getValue().getLineSpacing(), 0.0f);

    qel::AttributedString intro ("Intro");
    ASSERT_EQ (intro.getValue().getNumAttributes(), 1);
    EXPECT_EQ (intro.getValue().getAttribute (0).colour, juce::Colour (0xffffffff));
    EXPECT_EQ (intro.toString(), "Intro");
}

TEST_F (AttributedStrings, OnlyTheTextIsSavedAndLoaded)
{
    qel::AttributedString source (formatted ("Verse"));
    auto state = qel::saveObjectToState (source, false);
    ASSERT_EQ (state->getType(), qel::State::Type::stringType);
    EXPECT_EQ (state->getString(), "Verse");

    qel::AttributedString target ("Intro");
    valuetest::ChangeCounter counter (target);
    juce::String messages;
    qel::ToStringExecutionContext context (&messages);
    ASSERT_TRUE (qel::loadObjectFromState (target, context, state, 0)) << messages;
    EXPECT_EQ (target.getText(), "Verse");
    EXPECT_EQ (target.getValue().getJustification().getFlags(), 36) << "formatting is never loaded";
    EXPECT_EQ (target.getValue().getAttribute (0).colour, juce::Colour (0xffffffff));
    EXPECT_EQ (counter.count, 1);

    EXPECT_FALSE (qel::loadObjectFromState (target, context, std::make_shared<qel::State> (12), 0));
    EXPECT_EQ (target.getText(), "Verse") << "a number State changes nothing";
    EXPECT_EQ (counter.count, 1);
}

TEST_F (AttributedStrings, ValuesWithTheSameTextChangeNothing)
{
    qel::AttributedString text ("Chorus");
    valuetest::ChangeCounter counter (text);

    text.setValue (formatted ("Chorus"), true);
    EXPECT_EQ (text.getValue().getAttribute (0).colour, juce::Colour (0xffffffff)) << "same text: formatting not taken";
    EXPECT_EQ (counter.count, 0);

    text.setValue (formatted ("Bridge"), true);
    EXPECT_EQ (text.getText(), "Bridge");
    EXPECT_EQ (text.getValue().getAttribute (0).colour, juce::Colours::red);
    EXPECT_EQ (text.getValue().getLineSpacing(), 3.0f);
    EXPECT_EQ (counter.count, 1);

    text.setText ("Bridge", true);
    EXPECT_EQ (counter.count, 1);
    text.setText ("Bridge 2", true);
    EXPECT_EQ (counter.count, 2);
    EXPECT_EQ (text.getValue().getAttribute (0).range.getEnd(), 8) << "the attribute follows the new length";
}

TEST_F (AttributedStrings, CopiesCarryTheFormattingAndCompareByText)
{
    qel::AttributedString source (formatted ("Outro"));
    qel::AttributedString target ("Intro");
    source.copyTo (target);
    EXPECT_EQ (target.getValue().getAttribute (0).colour, juce::Colours::red);
    EXPECT_TRUE (target.equals (source));
    EXPECT_FALSE (target.equals (qel::AttributedString ("Intro")));
}

} // namespace attributedStringTest
