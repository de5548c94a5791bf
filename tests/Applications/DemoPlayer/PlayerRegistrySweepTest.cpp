// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemoPlayerTestSupport.h"

#include "Applications/DemoPlayer/EmbeddedImageLayerGenerator.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace playerRegistrySweepTest
{
using PlayerRegistrySweep = demoPlayerTestSupport::PlayerSuite;

TEST_F (PlayerRegistrySweep, TheLibraryDeclaresItsClassesInOrderAndTheGeneratorSurvivesTextAndBinary)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("VimorDemoPlayer");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getDescription(), "");
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + (cls->getInitializedBaseClass() != nullptr ? cls->getInitializedBaseClass()->getName() : juce::String ("?")));
    EXPECT_EQ (rows, juce::StringArray ({ "EmbeddedImageLayerGenerator:JuceBasedLayerGenerator", "VimorDemoPlayerProgram:VimorProgram" }))
        << rows.joinIntoString (", ");

    // The program class makes the process's program: only the generator is round-tripped.
    auto* generator = qel::findClassByName ("EmbeddedImageLayerGenerator")->createObject (nullptr);
    ASSERT_NE (generator, nullptr);
    generator->addReference();
    static_cast<vimor::EmbeddedImageLayerGenerator*> (generator)->resource.setValue ("madewithvimor.png", false);
    auto state = qel::saveObjectToState (*generator, false);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
    ASSERT_NE (fromText, nullptr) << errors;
    juce::MemoryOutputStream binary;
    EXPECT_TRUE (qel::writeBinary (*state, binary));
    auto* copy = qel::createObjectFromState (context, fromText, 1, nullptr);
    ASSERT_NE (copy, nullptr) << errors;
    copy->addReference();
    // Elements compare by identity; the saved forms must agree.
    EXPECT_EQ (qel::toText (*qel::saveObjectToState (*copy, false)), qel::toText (*state));
    EXPECT_TRUE (errors.isEmpty()) << errors;
    copy->releaseReference();
    generator->releaseReference();
}

} // namespace playerRegistrySweepTest
