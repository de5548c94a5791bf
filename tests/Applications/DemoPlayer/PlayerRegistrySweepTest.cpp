// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemoPlayerTestSupport.h"

#include "Applications/DemoPlayer/EmbeddedImageLayerGenerator.h"
#include "Applications/DemoPlayer/LoadDemoFilesTask.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/VimorSDK/Element/PluginLibrary.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Support/DeclaredMemberParents.h"
#include "Support/GoldenFile.h"

#include <filesystem>
#include <map>
#include <set>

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

// A declared default that does not load (an unquoted enumeration name, a wrong type) is silently
// dropped when objects are made: every declared default of every loaded class must load cleanly.
TEST_F (PlayerRegistrySweep, EveryDeclaredDefaultLoadsIntoItsVariableWithoutError)
{
    demoPlayerTestSupport::ensureLinkedPlugins();
    auto& top = qel::getTopLevelLibrary();

    std::vector<qel::Class*> classes;
    top.collectClasses (qel::classOf<qel::Object>(), false, classes);
    ASSERT_GT (classes.size(), 500u);
    std::set<const void*> seen;
    int checked = 0;
    for (auto* cls : classes)
    {
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            if (! signature->has ("default") || signature->variableClass == nullptr || ! seen.insert (signature).second)
                continue;
            const auto where = cls->getName() + "::" + signature->name;
            auto declared = signature->getState ("default");
            ASSERT_NE (declared, nullptr) << where;
            auto* variable = signature->variableClass->createObject (nullptr);
            if (variable == nullptr)
                continue; // abstract value types are filled by their owners
            variable->addReference();
            declared->setVersion (signature->variableClass->getVersion());
            juce::String errors;
            qel::ToStringExecutionContext context (&errors);
            qel::loadObjectFromState (*variable, context, declared, qel::importDiscardsOutdated);
            EXPECT_TRUE (errors.isEmpty()) << where << ": " << errors;
            variable->releaseReference();
            ++checked;
        }
    }
    EXPECT_GT (checked, 1000);

    vimor::unloadPluginLibraries (top);
    demoPlayerTestSupport::ensurePlayerClasses();
}

// Class attributes steer the editors, shader composition and loading: every loaded class carries
// the attributes Fixtures/ClassAttributes.txt records for it, inherited ones included, in order.
// A long value is recorded by its length and hash.
TEST_F (PlayerRegistrySweep, EveryLoadedClassCarriesTheAttributesItsFixtureRecords)
{
    demoPlayerTestSupport::ensureLinkedPlugins();
    auto& top = qel::getTopLevelLibrary();
    std::vector<qel::Class*> classes;
    top.collectClasses (qel::classOf<qel::Object>(), false, classes);
    ASSERT_GT (classes.size(), 500u);
    std::map<juce::String, juce::String> rows;
    for (auto* cls : classes)
    {
        cls->initialize();
        juce::String row;
        for (const auto& entry : cls->getEntries())
        {
            const auto text = entry.value != nullptr ? qel::toText (*entry.value).trimEnd().replace ("\n", "\\n") : juce::String ("null");
            row << cls->getName() << " " << entry.name << " "
                << (text.length() <= 120 ? text : "#" + juce::String (text.length()) + ":" + juce::String::toHexString ((juce::int64) text.hashCode64()))
                << "\n";
        }
        rows[cls->getName()] = row;
    }
    juce::String all;
    for (const auto& [name, row] : rows)
        all << row;
    EXPECT_TRUE (vimor::test::matchesExpectedFile (all.toStdString(), std::filesystem::path (VIMOR_TEST_DATA_DIR) / "Fixtures/ClassAttributes.txt"));

    vimor::unloadPluginLibraries (top);
    demoPlayerTestSupport::ensurePlayerClasses();
}

// A member its constructor forgets to parent climbs no further when it changes: owners, views
// and transactions miss the change.
TEST_F (PlayerRegistrySweep, EveryDeclaredMemberOfEveryLoadedClassHasItsObjectAsParent)
{
    demoPlayerTestSupport::ensureLinkedPlugins();
    auto& top = qel::getTopLevelLibrary();
    std::vector<qel::Class*> classes;
    top.collectClasses (qel::classOf<qel::Object>(), true, classes);
    ASSERT_GT (classes.size(), 500u);
    for (auto* cls : classes)
        if (! cls->inheritsFrom (qel::classOf<qel::Program>())) // a program object is the process's one
            testSupport::expectDeclaredMembersParented (*cls);

    vimor::unloadPluginLibraries (top);
    demoPlayerTestSupport::ensurePlayerClasses();
}

// A timeline fades an element through its intensity: a renderable without one ignores every fade.
TEST_F (PlayerRegistrySweep, EveryRenderableThatDrawsAShowsPictureHasAnIntensityForTimelinesToFade)
{
    demoPlayerTestSupport::ensureLinkedPlugins();
    auto& top = qel::getTopLevelLibrary();
    // The renderables with no intensity of their own, and why.
    const std::set<juce::String> without {
        "RenderableVectorScene",       // the list inside a scene or composition, not one of its members
        "GroupRenderable",             // no opacity of its own: its members fade one by one
        "NullRenderable",              // a 3D placement only, nothing drawn
        "ReferenceRenderable",         // the referenced element's, through the reference; none without one
        "ReflectionProbe",             // captures its surroundings for reflections, draws nothing
        "OscillatorSoundTrack",        // a test tone, no picture
        "StagePreview3dRenderable",    // the stage as a processor composition sees it, not a show's picture
        "StageSimulation3dRenderable", // as above
        "MasterScene3dRenderable",     // the master scene inside a processor composition
    };

    std::vector<qel::Class*> classes;
    top.collectClasses (qel::classOf<vimor::Renderable>(), true, classes);
    ASSERT_GT (classes.size(), 10u);
    for (auto* cls : classes)
    {
        auto* object = cls->createObject (nullptr);
        ASSERT_NE (object, nullptr) << cls->getName();
        object->addReference();
        auto* renderable = dynamic_cast<vimor::Renderable*> (object);
        ASSERT_NE (renderable, nullptr) << cls->getName();
        // A node's intensity is its renderer's, and a new node has none yet.
        if (auto* node = dynamic_cast<vimor::Node*> (object))
            node->renderer.set (qel::findClassByName ("SimplePointsNodeRenderer")->createObject (nullptr), true);
        EXPECT_EQ (renderable->getIntensityVariable() != nullptr, without.count (cls->getName()) == 0) << cls->getName();
        object->releaseReference();
    }

    vimor::unloadPluginLibraries (top);
    demoPlayerTestSupport::ensurePlayerClasses();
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
