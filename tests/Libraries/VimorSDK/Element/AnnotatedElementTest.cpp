// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ElementTestSupport.h"

namespace annotatedElementTest
{
using namespace elementTestSupport;

/** "Class label" for each tool, nested lists of parameter and animation banks in brackets. */
juce::String describeTools (const vimor::ToolVector& tools)
{
    juce::StringArray parts;
    for (int i = 0; i < tools.size(); ++i)
    {
        auto* tool = tools.get (i);
        // The class name comes first and a label follows only when there is one, so a bank made
        // without a label reads "AnimationBank [a1]".
        auto text = tool->getClass()->getName();
        if (tool->label.getValue().isNotEmpty())
            text << " " << tool->label.getValue();
        // The bank's parameters go through this same function, so a bank inside a bank would give
        // nested brackets.
        if (auto* bank = dynamic_cast<ParameterBank*> (tool))
            text << " [" << describeTools (bank->parameters) << "]";
        // Animations are listed by label alone, without their class. A bank with none still prints
        // its brackets, as in "AnimationBank b []".
        if (auto* bank = dynamic_cast<AnimationBank*> (tool))
        {
            juce::StringArray animations;
            for (int j = 0; j < bank->animations.size(); ++j)
                animations.add (bank->animations.get (j)->label.getValue());
            text << " [" << animations.joinIntoString (", ") << "]";
        }
        parts.add (text);
    }
    return parts.joinIntoString (", ");
}

/** Legacy files are loaded on the data service's thread. */
class LegacyTools : public ServiceFixture
{
protected:
    LegacyTools() : ServiceFixture ("data") {}

    /** Loads text into a new element of className and describes its tools. */
    juce::String load (const juce::String& className, const juce::String& text)
    {
        auto* cls = qel::findClassByName (className);
        // The cast is unchecked: className has to name a class derived from AnnotatedElement.
        element = static_cast<vimor::AnnotatedElement*> (cls->createObject (nullptr));
        adopt (element);
        juce::String errors;
        // Success alone is not enough: a load that succeeds but writes something into errors fails
        // the test too.
        EXPECT_TRUE (vimortest::loadText (*element, text, errors)) << errors;
        EXPECT_TRUE (errors.isEmpty()) << errors;
        return describeTools (element->tools);
    }

    // The element of the latest load. Tests read more of its state after load returns, and the
    // next load points it at a new object.
    vimor::AnnotatedElement* element = nullptr;
};

TEST_F (LegacyTools, ParameterToolsGatherInAParameterBankAtTheEnd)
{
    // p1 stands first in the text, yet its bank comes after DescriptionTool x. Inside the bank the
    // order of the text is kept, p1, v, p2, and the VariableTool is gathered along with the
    // parameters.
    EXPECT_EQ (load ("RecordingElement", "{tools = {=> 'Parameter {label = \"p1\"}, => 'DescriptionTool {label = \"x\"}, => 'VariableTool {label = \"v\"}, => 'Parameter {label = \"p2\"}}}"),
               "DescriptionTool x, ParameterBank [Parameter p1, VariableTool v, Parameter p2]");
}

TEST_F (LegacyTools, AnimationsJoinTheFirstBankOrANewOneAtTheFirstAnimation)
{
    // A bank already in the list takes both loose animations and keeps its label; no second bank
    // is made.
    EXPECT_EQ (load ("RecordingElement", "{tools = {=> 'AnimationBank {label = \"bank\"}, => 'Animation {label = \"a1\"}, => 'Animation {label = \"a2\"}}}"),
               "AnimationBank bank [a1, a2]");
    // Without a bank, an unlabelled one takes the place of a1 at index 1. a2 moves forward into it
    // from behind y, while x and y keep their order.
    EXPECT_EQ (load ("RecordingElement", "{tools = {=> 'DescriptionTool {label = \"x\"}, => 'Animation {label = \"a1\"}, => 'DescriptionTool {label = \"y\"}, => 'Animation {label = \"a2\"}}}"),
               "DescriptionTool x, AnimationBank [a1, a2], DescriptionTool y");
}

TEST_F (LegacyTools, ContainersAreFlattenedAndTheStandalonePlayerMovesToTheTransport)
{
    // DescriptionTool x comes out of the nested items list to the top level, and both players
    // leave the tool list. The nested player, speed 3.0, precedes the outer one, speed 4.0, in the
    // text.
    EXPECT_EQ (load ("PlayableElement", "{tools = {=> 'c {items = {=> 'DescriptionTool {label = \"x\"}, => 'StandalonePlayer {speed = 3.0}}}, => 'StandalonePlayer {speed = 4.0}}}"),
               "DescriptionTool x");
    // The cast holds because the load above was asked for a PlayableElement.
    auto& transport = static_cast<PlayableElement*> (element)->transport;
    // ASSERT ends the test here on a null player, before the next line dereferences it.
    ASSERT_NE (transport.player.get(), nullptr);
    EXPECT_EQ (transport.player->speed.getValue(), 3.0); // the first one wins

    // A player given through the standalonePlayer variable ends up in the same transport. No tools
    // were listed, so the description is empty.
    EXPECT_EQ (load ("PlayableElement", "{standalonePlayer = => 'StandalonePlayer {speed = 2.0}}"), "");
    auto& other = static_cast<PlayableElement*> (element)->transport;
    ASSERT_NE (other.player.get(), nullptr);
    EXPECT_EQ (other.player->speed.getValue(), 2.0);
}

TEST_F (LegacyTools, ListsInTheCurrentFormLoadAsSaved)
{
    // The animation already sits inside a bank, so nothing moves and the result has the shape of
    // the text.
    EXPECT_EQ (load ("RecordingElement", "{tools = {=> 'DescriptionTool {label = \"x\"}, => 'AnimationBank {label = \"b\", animations = {=> 'Animation {label = \"a\"}}}}}"),
               "DescriptionTool x, AnimationBank b [a]");
}

TEST_F (LegacyTools, EveryListIsJudgedByItsOwnToolsAgain)
{
    // The same classes come back list after list: each list is still converted, or not, by its own tools.
    const juce::String legacy ("{tools = {=> 'DescriptionTool {label = \"x\"}, => 'Animation {label = \"a1\"}}}");
    const juce::String current ("{tools = {=> 'DescriptionTool {label = \"y\"}, => 'AnimationBank {label = \"b\"}}}");
    const juce::String player ("{tools = {=> 'DescriptionTool {label = \"z\"}, => 'StandalonePlayer {speed = 5.0}}}");
    // DescriptionTool occurs in all three lists, and two of them load into the same element class.
    // A decision remembered per class from the first list would give a wrong result for a later
    // one, at the latest in the second round.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ (load ("RecordingElement", legacy), "DescriptionTool x, AnimationBank [a1]") << "round " << round;
        // This list has a bank but no loose animation, so the bank stays as it is, empty.
        EXPECT_EQ (load ("RecordingElement", current), "DescriptionTool y, AnimationBank b []") << "round " << round;
        EXPECT_EQ (load ("PlayableElement", player), "DescriptionTool z") << "round " << round;
        auto& transport = static_cast<PlayableElement*> (element)->transport;
        ASSERT_NE (transport.player.get(), nullptr);
        EXPECT_EQ (transport.player->speed.getValue(), 5.0);
    }
}

TEST_F (LegacyTools, DescriptionsOfADocumentsRootReachTheDocument)
{
    // The pointer is checked before the holder takes it, since the test dereferences the document
    // from here on.
    auto* made = documentOf<RecordingElement>();
    ASSERT_NE (made, nullptr);
    Holder<vimor::Document> document (made);
    auto* root = RecordingElement::make ("root");
    document->content.set (root, false);
    auto* description = static_cast<vimor::DescriptionTool*> (qel::classOf<vimor::DescriptionTool>()->createObject (nullptr));
    root->tools.append (description, false);
    // The values are set last, when the tool is in the root's list and the root is the document's
    // content, so they have to reach the document as changes.
    description->author.setValue ("Ada", true);
    description->description.setValue ("A show", true);
    EXPECT_EQ (document->author.getValue(), "Ada");
    EXPECT_EQ (document->description.getValue(), "A show");

    // The same tool deeper in the tree changes nothing outside it.
    auto* nested = RecordingElement::make ("nested");
    root->children.append (nested, false);
    auto* inner = static_cast<vimor::DescriptionTool*> (qel::classOf<vimor::DescriptionTool>()->createObject (nullptr));
    nested->tools.append (inner, false);
    inner->author.setValue ("Grace", true);
    // "Grace" was set on a tool of the child element, so the document still has the author from
    // its root.
    EXPECT_EQ (document->author.getValue(), "Ada");
}

//==============================================================================
using AnnotatedElements = ElementSuite;

TEST_F (AnnotatedElements, FindsToolsByClassAndExactName)
{
    Holder<RecordingElement> element (RecordingElement::make ("e"));
    // One label comes twice and one differs only in case, to test the first match and the exact
    // comparison. The tools take indices 0 to 2, and the player appended afterwards takes index 3.
    for (const char* name : { "Notes", "notes", "Notes" })
    {
        auto* tool = static_cast<vimor::DescriptionTool*> (qel::classOf<vimor::DescriptionTool>()->createObject (nullptr));
        tool->label.setValue (name, false);
        element->tools.append (tool, false);
    }
    element->tools.append (static_cast<vimor::Tool*> (qel::classOf<StandalonePlayer>()->createObject (nullptr)), false);

    // Index 0 and not 2: among equal labels the first tool wins.
    EXPECT_EQ (element->findToolByName ("Notes"), element->tools.get (0));
    EXPECT_EQ (element->findToolByName ("notes"), element->tools.get (1));
    EXPECT_EQ (element->findToolByName ("NOTES"), nullptr);
    EXPECT_EQ (element->findToolOfClass (qel::classOf<StandalonePlayer>()), element->tools.get (3));
    // Collecting goes by class including derived ones: three description tools, but four for the
    // base class Tool, which adds the player.
    EXPECT_EQ (element->collectToolsOfClass (qel::classOf<vimor::DescriptionTool>()).size(), 3u);
    EXPECT_EQ (element->collectToolsOfClass (qel::classOf<vimor::Tool>()).size(), 4u);
}

TEST_F (AnnotatedElements, TheCueTransportIsThatOfTheFirstActiveCueOfABank)
{
    Holder<RecordingElement> element (RecordingElement::make ("e"));
    EXPECT_EQ (element->findCueTransport(), nullptr);

    auto* bank = static_cast<AnimationBank*> (qel::classOf<AnimationBank>()->createObject (nullptr));
    element->tools.append (bank, false);
    auto* idle = static_cast<Cue*> (qel::classOf<Cue>()->createObject (nullptr));
    // A requested activation does not count as active. This cue comes first in the bank, so the
    // search has to pass over it to reach playing, whose activation is left at its initial value.
    idle->activation.setValue (qel::ActivationState::activationRequested);
    auto* playing = static_cast<Cue*> (qel::classOf<Cue>()->createObject (nullptr));
    bank->animations.append (idle, false);
    bank->animations.append (playing, false);
    EXPECT_EQ (element->findCueTransport(), &playing->transport);

    // The bank's own state counts as well: once it is inactive, the active cue inside it is no
    // longer found.
    bank->activation.setValue (qel::ActivationState::inactive);
    EXPECT_EQ (element->findCueTransport(), nullptr);

    // An element's own transport comes first.
    Holder<PlayableElement> playable;
    EXPECT_EQ (playable->findCueTransport(), &playable->transport);
}

TEST_F (AnnotatedElements, ExposeIsShownOnlyWhereTheVectorsElementsDeclareIt)
{
    // A tool that exposes itself and belongs to no vector, so no vector's element class can
    // declare expose for it.
    struct Exposable : vimor::ExposableTool
    {
        qel::Object* getExposedObject() override { return this; }
    };
    Exposable tool;
    qel::IgnoreVariableDependenciesDeclarator ignore;
    EXPECT_TRUE (tool.expose.getValue());
    // Visibility does not follow the value: expose is true and still hidden, while label, which
    // needs no such declaration, is shown.
    EXPECT_FALSE (tool.isVariableVisible (&tool.expose, ignore));
    EXPECT_TRUE (tool.isVariableVisible (&tool.label, ignore));
}

} // namespace annotatedElementTest
