// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ElementTestSupport.h"

#include "Libraries/VimorSDK/Element/ElementPresetLibraries.h"
#include "Libraries/VimorSDK/Element/ElementPresetSelector.h"

#include <algorithm>

namespace elementPresetLibraryTest
{
using namespace elementTestSupport;

/** A context answering the questions of saving a preset. */
class AnsweringContext : public qel::ExecutionContext
{
public:
    bool askText (const juce::String&, juce::String& answer) override
    {
        answer = textAnswer;
        return true;
    }
    int askChoice (const juce::String&, const juce::String&, const juce::StringArray& answers) override
    {
        offered = answers;
        return choiceAnswer;
    }
    juce::String textAnswer;
    int choiceAnswer = 1;
    juce::StringArray offered;
};

/** The service named "userinterface", holding the preset libraries. */
class UserInterfaceService : public qel::Service
{
    QEL_OBJECT (UserInterfaceService, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&UserInterfaceService::presetLibraries, "ElementPresetLibraries", "presetLibraries"); }
    UserInterfaceService() : qel::Service ("userinterface") { presetLibraries.setParent (this); }
    ~UserInterfaceService() override { qel::AsyncTriggerQueue::setCurrent (nullptr); }
    qel::ExecutionContext& getExecutionContext() override { return context; }

    vimor::ElementPresetLibraries presetLibraries;
    AnsweringContext context;
};

/** A new empty folder with a unique name, deleted at the end. */
struct PresetFolder
{
    PresetFolder() : root (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vimor-preset-test-" + juce::Uuid().toString())) { root.createDirectory(); }
    ~PresetFolder() { root.deleteRecursively(); }
    juce::File root;
};

class PresetLibraryTestClasses : public qel::Library
{
public:
    PresetLibraryTestClasses() { qel::declareClass<UserInterfaceService> (*this, "PresetUserInterfaceService", "Service"); }
    juce::String getName() const override { return "PresetLibraryTests"; }
};

class ElementPresetLibraries : public ElementSuite
{
protected:
    static void SetUpTestSuite()
    {
        ensureElementClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("PresetLibraryTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new PresetLibraryTestClasses());
    }

    ElementPresetLibraries() : program ({ &service }) {}

    void SetUp() override
    {
        ElementSuite::SetUp();
        service.recordThreadId();
        libraries().userLibrary.directory.setValue (folder.root.getChildFile ("user-presets"), true);
    }

    vimor::ElementPresetLibraries& libraries() { return service.presetLibraries; }
    qel::Class& presetElementClass() { return *qel::classOf<PresetElement>(); }

    /** A library folder holding presets named names for PresetElement, written through a library. */
    juce::File writeLibrary (const juce::String& folderName, const juce::StringArray& presetNames)
    {
        const auto directory = folder.root.getChildFile (folderName);
        vimor::ElementPresetLibrary writer (directory);
        Holder<PresetElement> element;
        auto* presets = writer.getOrCreatePresets (presetElementClass());
        for (auto& name : presetNames)
            presets->createPreset (*element, name, nullptr);
        writer.saveAll();
        return directory;
    }

    UserInterfaceService service;
    serviceTestSupport::ServiceProgram program;
    PresetFolder folder;
};

TEST_F (ElementPresetLibraries, NamesListThePresetFilesOfTheFolder)
{
    auto directory = folder.root.getChildFile ("Mine.presets");
    directory.getChildFile ("Layer.preset").create();
    directory.getChildFile ("Compo.preset").create();
    directory.getChildFile ("notes.txt").create();
    vimor::ElementPresetLibrary library (directory);
    library.refreshNames();
    juce::StringArray names;
    for (int i = 0; i < library.names.size(); ++i)
        names.add (library.names.getElement (i)->toString());
    names.sort (false);
    EXPECT_EQ (names, juce::StringArray ({ "Compo", "Layer" }));
    EXPECT_EQ (library.getName(), "Mine");
    EXPECT_FALSE (library.hasPresetsFor (presetElementClass()));
    EXPECT_EQ (library.findPresets (*qel::getExecutionContext(), presetElementClass()), nullptr);
}

TEST_F (ElementPresetLibraries, LoadingAllTwiceReadsEachFileOnce)
{
    const auto directory = writeLibrary ("Default.presets", { "Warm", "Cold" });
    auto* library = libraries().addLibrary (directory);
    ASSERT_NE (library, nullptr);
    libraries().loadAll (service.context);
    auto* presets = library->presets.find (qel::ClassObject (&presetElementClass()));
    ASSERT_NE (presets, nullptr);
    EXPECT_EQ (presets->presets.size(), 2);

    // Changed on disk: a second loadAll keeps what it read.
    directory.getChildFile ("PresetElement.preset").replaceWithText ("garbage");
    libraries().loadAll (service.context);
    EXPECT_EQ (library->presets.find (qel::ClassObject (&presetElementClass())), presets);
    EXPECT_EQ (presets->presets.size(), 2);
}

TEST_F (ElementPresetLibraries, FindLibraryAndTheFirstStandardLibraryLeads)
{
    libraries().addLibrary (writeLibrary ("user.presets", { "A" }));
    libraries().addLibrary (writeLibrary ("Mine.presets", { "B" }));
    libraries().addLibrary (writeLibrary ("Standard Pack/Presets/Advanced Presets.presets", { "C" }));
    libraries().addLibrary (writeLibrary ("Standard Pack/Presets/Default.presets", { "D" }));
    EXPECT_EQ (libraries().findLibrary ("user"), &libraries().userLibrary);
    ASSERT_NE (libraries().findLibrary ("Mine"), nullptr);
    EXPECT_EQ (libraries().findLibrary ("Nothing"), nullptr);

    juce::StringArray order;
    for (int i = 0; i < libraries().libraries.size(); ++i)
        order.add (libraries().getLibrary (i)->getName());
    EXPECT_EQ (order, juce::StringArray ({ "Advanced Presets", "user", "Mine", "Default" }));
    EXPECT_EQ (libraries().userLibrary.getFriendlyName(), "User Presets");
    // The user presets folder is never a second library.
    EXPECT_EQ (libraries().addLibrary (libraries().userLibrary.directory.getFile()), nullptr);
}

TEST_F (ElementPresetLibraries, SavingATakenNameCountsOnAndWritesTheClassFile)
{
    const auto directory = writeLibrary ("Mine.presets", { "Take 09" });
    auto* library = libraries().addLibrary (directory);
    Holder<PresetElement> holder;
    auto& element = *holder.object;
    element.gain.setValue (0.75, false);

    service.context.textAnswer = "Take 09";
    service.context.choiceAnswer = 2; // Mine
    element.preset.savePreset();
    EXPECT_EQ (service.context.offered, juce::StringArray ({ "User Presets", "Mine" }));
    EXPECT_EQ (element.preset.libraryName.getValue(), "Mine");
    EXPECT_EQ (element.preset.presetName.getValue(), "Take 10");

    const auto text = directory.getChildFile ("PresetElement.preset").loadFileAsString();
    EXPECT_TRUE (text.contains ("\"Take 09\"")) << text;
    EXPECT_TRUE (text.contains ("\"Take 10\"")) << text;
    EXPECT_TRUE (text.contains ("0.75")) << text;
    EXPECT_TRUE (text.contains ("elementClass")) << text;

    library->removePresets (presetElementClass());
    EXPECT_FALSE (directory.getChildFile ("PresetElement.preset").exists());
    EXPECT_FALSE (library->hasPresetsFor (presetElementClass()));
}

TEST_F (ElementPresetLibraries, ListingGivesDefaultFirstThenEachLibrarysPresets)
{
    Holder<PresetElement> element;
    std::vector<juce::String> names;
    element->preset.getPresetNames (names);
    EXPECT_TRUE (names.empty());

    libraries().addLibrary (writeLibrary ("Default.presets", { "Warm" }));
    libraries().addLibrary (writeLibrary ("Advanced Presets.presets", { "Glow" }));
    service.context.textAnswer = "Mine";
    service.context.choiceAnswer = 1; // the user's library
    element->preset.savePreset();

    element->preset.getPresetNames (names);
    EXPECT_EQ (names, std::vector<juce::String> ({ "Default", "Warm", "Advanced Presets/Glow", "User Presets/Mine" }));

    element->gain.setValue (0.1, false);
    element->preset.setPreset ("Warm", true);
    EXPECT_EQ (element->preset.getSelectedPresetName(), "Warm");
    EXPECT_DOUBLE_EQ (element->gain.getValue(), 1.0);
}

} // namespace elementPresetLibraryTest
