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
    void error (const juce::String& text) override
    {
        reports.add (text);
        qel::ExecutionContext::error (text);
    }
    void warning (const juce::String& text) override
    {
        reports.add (text);
        qel::ExecutionContext::warning (text);
    }
    juce::String textAnswer;
    int choiceAnswer = 1;
    juce::StringArray offered;
    juce::StringArray reports;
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
        ensureElementAndFileClasses();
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

    /** Includes a library file of directory; returns the library made from it. */
    vimor::ElementPresetLibrary* include (const juce::File& directory)
    {
        auto& held = files.emplace_back (qel::classOf<vimor::ElementPresetLibraryFile>()->createObject (nullptr));
        auto* file = held.as<vimor::ElementPresetLibraryFile>();
        file->nativeFile.setValue (directory, false);
        libraries().libraryFiles.add (file, true, true);
        return file->getLibrary();
    }

    PresetFolder folder;
    std::vector<vimortest::Held> files;
    UserInterfaceService service;
    serviceTestSupport::ServiceProgram program;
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
    auto* library = include (directory);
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

TEST_F (ElementPresetLibraries, APresetFileThatDoesNotImportIsSkippedWithTheImportersMessages)
{
    const auto directory = writeLibrary ("Shared.presets", { "Warm" });
    directory.getChildFile ("PresetElement.preset").replaceWithText ("{presets = {=> 'NoSuchPresetClass {name = \"x\"}");
    auto* library = include (directory);
    ASSERT_NE (library, nullptr);
    EXPECT_TRUE (library->hasPresetsFor (presetElementClass()));
    service.context.reports.clear();
    EXPECT_EQ (library->findPresets (service.context, presetElementClass()), nullptr);
    EXPECT_FALSE (service.context.reports.isEmpty());
    EXPECT_TRUE (service.context.reports.joinIntoString ("\n").contains ("PresetElement.preset")) << service.context.reports.joinIntoString ("\n");

    // The listing goes on without it.
    Holder<PresetElement> element;
    std::vector<juce::String> names;
    element->preset.getPresetNames (names);
    EXPECT_TRUE (std::find (names.begin(), names.end(), "Shared/Warm") == names.end());
}

TEST_F (ElementPresetLibraries, FindLibraryGivesTheUserLibraryOrTheFirstOfTheName)
{
    include (writeLibrary ("user.presets", { "A" }));
    include (writeLibrary ("Mine.presets", { "B" }));
    include (writeLibrary ("Standard Pack/Presets/Advanced Presets.presets", { "C" }));
    include (writeLibrary ("Standard Pack/Presets/Default.presets", { "D" }));
    EXPECT_EQ (libraries().findLibrary ("user"), &libraries().userLibrary);
    ASSERT_NE (libraries().findLibrary ("Mine"), nullptr);
    EXPECT_EQ (libraries().findLibrary ("Nothing"), nullptr);

    EXPECT_EQ (libraries().userLibrary.getFriendlyName(), "User Presets");
    EXPECT_EQ (libraries().findLibrary ("Mine")->getFriendlyName(), "Mine.presets");
    // The user presets folder is never a second library.
    EXPECT_EQ (include (libraries().userLibrary.directory.getFile()), nullptr);
    EXPECT_EQ (libraries().libraries.size(), 4);
}

TEST_F (ElementPresetLibraries, SavingATakenNameCountsOnAndWritesTheClassFile)
{
    const auto directory = writeLibrary ("Mine.presets", { "Take 09" });
    auto* library = include (directory);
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

    include (writeLibrary ("Default.presets", { "Warm" }));
    include (writeLibrary ("Advanced Presets.presets", { "Glow" }));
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

TEST_F (ElementPresetLibraries, AddingOrRemovingAPresetRewritesTheLibraryAndRenamingDoesNot)
{
    const auto directory = folder.root.getChildFile ("Fresh.presets");
    vimor::ElementPresetLibrary library (directory);
    Holder<PresetElement> element;
    auto* presets = library.getOrCreatePresets (presetElementClass());
    const auto file = directory.getChildFile ("PresetElement.preset");
    EXPECT_FALSE (file.exists());

    presets->createPreset (*element, "Warm", nullptr);
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_TRUE (file.loadFileAsString().contains ("\"Warm\""));
    EXPECT_TRUE (library.hasPresetsFor (presetElementClass()));

    presets->createPreset (*element, "Cold", nullptr);
    EXPECT_TRUE (file.loadFileAsString().contains ("\"Cold\""));

    auto* cold = static_cast<qel::Preset*> (presets->presets.getElement (1));
    cold->name.setValue ("Frozen", true);
    EXPECT_FALSE (file.loadFileAsString().contains ("\"Frozen\""));

    presets->presets.removeAt (0, true);
    const auto text = file.loadFileAsString();
    EXPECT_FALSE (text.contains ("\"Warm\"")) << text;
    EXPECT_TRUE (text.contains ("\"Frozen\"")) << text;
}

} // namespace elementPresetLibraryTest
