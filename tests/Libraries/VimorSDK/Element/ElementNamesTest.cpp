// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ElementTestSupport.h"

#include "Libraries/VimorSDK/Element/ElementNames.h"
#include "Libraries/VimorSDK/Element/ElementSelection.h"

namespace elementNamesTest
{
using namespace elementTestSupport;

using ElementNames = ElementSuite;

/** Alpha holds Beta in its children, Beta holds Gamma. */
struct Chain
{
    Chain()
    {
        alpha->children.append (beta, false);
        beta->children.append (gamma, false);
    }
    Holder<RecordingElement> alpha { RecordingElement::make ("Alpha") };
    RecordingElement* beta = RecordingElement::make ("Beta");
    RecordingElement* gamma = RecordingElement::make ("Gamma");
};

TEST_F (ElementNames, DisplayNamesDropLeadingSegmentsUntilTheyFit)
{
    Chain chain;
    EXPECT_EQ (chain.gamma->getFullName(), "Alpha -> Beta -> Gamma");
    EXPECT_EQ (chain.gamma->getDisplayName (-1), "Alpha -> Beta -> Gamma");
    EXPECT_EQ (chain.gamma->getDisplayName (10), "Gamma");
    EXPECT_EQ (chain.gamma->getDisplayName (14), "Beta -> Gamma");
    EXPECT_EQ (chain.gamma->getDisplayName (2), "Gamma"); // nothing left to cut

    const struct
    {
        const char* text;
        int limit;
        const char* shortened;
    } cases[] = {
        { "A -> B", 6, "A -> B" },
        { "A -> B", 5, "B" },
        { "A->B->C", 3, "C" },
        { "Plain name", 3, "Plain name" },
        { "", 0, "" },
    };
    for (auto& c : cases)
        EXPECT_EQ (vimor::shortenDisplayName (c.text, c.limit), c.shortened) << c.text << " " << c.limit;
}

TEST_F (ElementNames, FriendlyNamesComeFromTheLabelTheVariableOrTheClass)
{
    Holder<TestProject> project;
    EXPECT_EQ (project->pipeline.getFriendlyName(), "pipeline");
    project->pipeline.label.setValue ({}, false);
    EXPECT_EQ (project->pipeline.getFriendlyName(), "Pipeline"); // the variable's name made readable
    EXPECT_EQ (project->getFriendlyName(), project->getClassFriendlyName());
    EXPECT_EQ (project->getFullName(), project->getClassFriendlyName());
    EXPECT_EQ (project->pipeline.getFullName(), project->getClassFriendlyName() + " -> Pipeline");

    auto* made = documentOf<RecordingElement>();
    ASSERT_NE (made, nullptr);
    Holder<vimor::Document> document (made);
    auto* root = RecordingElement::make ({});
    document->content.set (root, false);
    document->name.setValue ("Show", false);
    EXPECT_EQ (root->getFriendlyName(), "Show");
    EXPECT_TRUE (root->isIndependent());

    auto* prototype = qel::classOf<RecordingElement>()->getDefaultObject();
    EXPECT_EQ (prototype->getFriendlyName(), prototype->getClassFriendlyName() + " Default Object");
}

TEST_F (ElementNames, ValuesAreNamedByTheirElementAndPath)
{
    Chain chain;
    EXPECT_EQ (vimor::getObjectDisplayName (&chain.gamma->opacity, -1), "Alpha -> Beta -> Gamma -> Opacity");
    EXPECT_EQ (vimor::getObjectDisplayName (&chain.gamma->opacity, 16), "Gamma -> Opacity");
    EXPECT_EQ (vimor::getVariablePathName (chain.gamma, &chain.gamma->opacity), "Opacity");
    EXPECT_EQ (vimor::getTargetDisplayName (&chain.gamma->opacity), "Gamma Opacity");
}

TEST_F (ElementNames, TheTreeShowsElementsOfVectorsButNotFixedVariables)
{
    Holder<TestProject> project;
    auto* child = RecordingElement::make ("child");
    project->pipeline.children.append (child, false);
    EXPECT_TRUE (vimor::isDisplayedInElementTree (child));
    EXPECT_FALSE (vimor::isDisplayedInElementTree (&project->pipeline));
    EXPECT_FALSE (vimor::isDisplayedInElementTree (project.object)); // no parent
    EXPECT_EQ (vimor::findTreeElement (&child->opacity), child);
    EXPECT_EQ (vimor::findTreeElement (&project->pipeline.opacity), nullptr);
}

TEST_F (ElementNames, ASecretDeprecatedClassWarnsThatItIsSecret)
{
    Holder<SecretElement> element;
    qel::SuccessStatus status;
    EXPECT_FALSE (element->checkValidity (status));
    EXPECT_EQ (status.getState(), qel::SuccessStatus::warning);
    EXPECT_EQ (status.getMessage(), "Old Thing is secret. Use New Thing instead.");
    EXPECT_EQ (element->getClassStatus().getState(), qel::SuccessStatus::warning);
    EXPECT_EQ (element->getClassStatus().getMessage(), status.getMessage());

    Holder<RecordingElement> plain (RecordingElement::make ("plain"));
    EXPECT_TRUE (plain->checkValidity (status));
    EXPECT_TRUE (status.isSuccess());
    EXPECT_TRUE (status.getMessage().isEmpty());
    // The notice of a class without one, asked for once its element was checked.
    EXPECT_TRUE (plain->getClassStatus().isSuccess());
    EXPECT_TRUE (plain->getClassStatus().getMessage().isEmpty());
}

TEST_F (ElementNames, ElementSelectionsNameByDisplayNameAndGatherElements)
{
    Chain chain;
    vimor::ElementSelection selection;
    selection.add (chain.gamma, false, true);
    juce::String text;
    EXPECT_EQ (selection.getElementFriendlyName (text, chain.gamma), "Alpha -> Beta -> Gamma");
    selection.add (chain.beta, false, true);
    EXPECT_EQ (selection.getElementFriendlyName (text, chain.gamma), "Gamma");

    qel::Selection<qel::Object> objects;
    objects.set ({ &chain.gamma->opacity, chain.gamma, &chain.beta->part }, false);
    vimor::ElementSelection elements;
    elements.setFromObjectSelection (objects, false);
    EXPECT_EQ (elements.getObjects(), (std::vector<qel::Object*> { chain.gamma, chain.beta }));
}

} // namespace elementNamesTest
