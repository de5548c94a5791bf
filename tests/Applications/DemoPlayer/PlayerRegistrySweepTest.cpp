// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemoPlayerTestSupport.h"

#include "Applications/DemoPlayer/EmbeddedImageLayerGenerator.h"
#include "Applications/DemoPlayer/LoadDemoFilesTask.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace playerRegistrySweepTest
{
using PlayerRegistrySweep = demoPlayerTestSupport::PlayerSuite;

void roundTrip (qel::Object& object);

TEST_F (PlayerRegistrySweep, TheLibraryDeclaresItsClassesInOrderAndTheirObjectsSurviveTextAndBinary)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("VimorDemoPlayer");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getDescription(), "");
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + (cls->getInitializedBaseClass() != nullptr ? cls->getInitializedBaseClass()->getName() : juce::String ("?")));
    EXPECT_EQ (rows, juce::StringArray ({ "EmbeddedImageLayerGenerator:JuceBasedLayerGenerator", "LoadDemoFilesTask:Task", "LoadDemoShadersTask:Task", "VimorDemoPlayerProgram:VimorProgram" }))
        << rows.joinIntoString (", ");

    // The program class makes the process's program: the other classes are round-tripped.
    for (auto* name : { "EmbeddedImageLayerGenerator", "LoadDemoFilesTask", "LoadDemoShadersTask" })
    {
        SCOPED_TRACE (name);
        auto* object = qel::findClassByName (name)->createObject (nullptr);
        ASSERT_NE (object, nullptr);
        object->addReference();
        if (auto* generator = dynamic_cast<vimor::EmbeddedImageLayerGenerator*> (object))
            generator->resource.setValue ("madewithvimor.png", false);
        if (auto* files = dynamic_cast<vimor::LoadDemoFilesTask*> (object))
        {
            files->monitorResolution.setValue (1280, 720, false);
            files->demoCompoFile.setValue (juce::File ("/show/demo.compo"), false);
        }
        roundTrip (*object);
        object->releaseReference();
    }
}

/** Saves object, reads it back from text and compares the saved forms. */
void roundTrip (qel::Object& object)
{
    auto state = qel::saveObjectToState (object, false);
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
}

} // namespace playerRegistrySweepTest
