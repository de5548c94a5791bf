// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FileTestSupport.h"

namespace mediaDirectoryConfigurationTest
{
using namespace fileTestSupport;

using MediaDirectoryConfiguration = FileSuite;

// Checks how a configuration fills and names its list of media directories and how it reads older
// stored forms. Each test builds fresh configuration objects, changes them or loads a state into
// them, then compares names, field values and the text collected by a ToStringExecutionContext.
// entryNames() walks the list from index 0, so comparing its result also checks the order, except
// where a test sorts the names first. New entries go in at the front, which is why expected lists
// can look reversed.
std::vector<juce::String> entryNames (vimor::DataServiceConfiguration& configuration)
{
    std::vector<juce::String> names;
    for (int i = 0; i < configuration.mediaDirectories.size(); ++i)
        names.push_back (configuration.mediaDirectories.get (i)->getName());
    return names;
}

// The wanted names are worked through from last to first and each is put at the front. The log
// therefore names Examples before Standard Pack, while the list ends up in the order given.
// "Features" has no folder under packs and adds nothing, and "Other" has a folder but was not
// asked for.
TEST_F (MediaDirectoryConfiguration, BuiltinSetUpAddsThePacksAtTheFrontAndMovesMovedPacksBack)
{
    TemporaryFolder folder;
    const auto packs = folder.folder ("packs");
    const auto standard = folder.folder ("packs/Standard Pack");
    const auto examples = folder.folder ("packs/Examples");
    folder.folder ("packs/Other");

    vimortest::Held held (new vimor::DataServiceConfiguration());
    auto& configuration = *held.as<vimor::DataServiceConfiguration>();
    juce::String log;
    qel::ToStringExecutionContext context (&log);
    configuration.configureBuiltinMediaDirectories (context, { "Standard Pack", "Examples", "Features" }, packs);

    EXPECT_EQ (entryNames (configuration), (std::vector<juce::String> { "Standard Pack", "Examples" }));
    EXPECT_FALSE (configuration.mediaDirectories.get (0)->readOnly.getValue());
    EXPECT_EQ (log, ">Auto-adding standard media directory " + examples.getFullPathName() + "\n>Auto-adding standard media directory " + standard.getFullPathName() + "\n");

    // Entry 1 is Examples. Once it points at another folder, the next call keeps the entry, sets
    // its directory back and reports a replacement instead of an addition.
    configuration.mediaDirectories.get (1)->directory.setValue (folder.root, true);
    log.clear();
    configuration.configureBuiltinMediaDirectories (context, { "Examples" }, packs);
    EXPECT_EQ (log, ">Replacing standard media directory " + folder.root.getFullPathName() + " by " + examples.getFullPathName() + "\n");
    EXPECT_EQ (configuration.mediaDirectories.get (1)->directory.getFile(), examples);

    // The same change with custom directories allowed: the entry keeps folder.root and nothing is
    // logged.
    configuration.mediaDirectories.get (1)->directory.setValue (folder.root, true);
    configuration.mediaDirectoriesConfiguration.allowCustomStandardMediaDirectories.setValue (true, true);
    log.clear();
    configuration.configureBuiltinMediaDirectories (context, { "Examples" }, packs);
    EXPECT_EQ (log, "");
    EXPECT_EQ (configuration.mediaDirectories.get (1)->directory.getFile(), folder.root);
}

// The first call gets the plain name and, being oldest, ends up last. Only the names must differ,
// as the three entries share one directory. Lookup minds the case, so "pack" finds nothing.
TEST_F (MediaDirectoryConfiguration, NamesAreMadeUniqueWithTheSmallestFreeNumber)
{
    vimortest::Held held (new vimor::DataServiceConfiguration());
    auto& configuration = *held.as<vimor::DataServiceConfiguration>();
    configuration.addMediaDirectory ("Pack", juce::File ("/tmp"), false);
    configuration.addMediaDirectory ("Pack", juce::File ("/tmp"), false);
    configuration.addMediaDirectory ("Pack", juce::File ("/tmp"), false);
    EXPECT_EQ (entryNames (configuration), (std::vector<juce::String> { "Pack 3", "Pack 2", "Pack" }));
    EXPECT_EQ (configuration.findMediaDirectoryConfiguration ("Pack 2"), configuration.mediaDirectories.get (1));
    EXPECT_EQ (configuration.findMediaDirectoryConfiguration ("pack"), nullptr);
}

// A number with a decimal point is taken as seconds: 90. is 1.5 minutes and gives 2, 30. is half a
// minute and gives 1, and 0. still gives 1. A whole number such as 7 is already in minutes and is
// kept.
TEST_F (MediaDirectoryConfiguration, OldFrequenciesInSecondsReadAsWholeMinutes)
{
    struct Case
    {
        const char* text;
        int minutes;
    };
    for (auto& c : { Case { "{frequency=90.}", 2 }, Case { "{frequency=30.}", 1 }, Case { "{frequency=0.}", 1 }, Case { "{frequency=7}", 7 } })
    {
        vimortest::Held held (new vimor::DataAutoSaveConfiguration());
        auto& autoSave = *held.as<vimor::DataAutoSaveConfiguration>();
        juce::String errors;
        EXPECT_TRUE (vimortest::loadText (autoSave, c.text, errors)) << c.text << errors;
        EXPECT_EQ (autoSave.frequency.getValue(), c.minutes) << c.text;
    }
}

TEST_F (MediaDirectoryConfiguration, TheOldListOfParentFoldersAddsTheirSubFolders)
{
    TemporaryFolder folder;
    folder.folder ("media/Clips");
    folder.folder ("media/Loops");
    folder.folder ("media/skip.me");
    folder.file ("media/file");

    auto list = std::make_shared<qel::State>();
    list->setType (qel::State::Type::variablesType);
    for (const auto& path : { folder.root.getChildFile ("media").getFullPathName(), folder.root.getChildFile ("missing").getFullPathName() })
    {
        // The old form keeps each parent path as a string inside an owned pointer, in an entry
        // without a name.
        auto pointer = std::make_shared<qel::State>();
        pointer->setOwnedPointer (std::make_shared<qel::State> (path));
        list->addVariable ({}, pointer);
    }
    auto stored = std::make_shared<qel::State>();
    stored->addVariable ("mediaDirectories", list);

    vimortest::Held held (new vimor::DataServiceConfiguration());
    auto& configuration = *held.as<vimor::DataServiceConfiguration>();
    // With "Loops" already known, the subfolder media/Loops must add nothing, not even a "Loops
    // 2".
    configuration.addMediaDirectory ("Loops", folder.root, false);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    EXPECT_TRUE (qel::loadObjectFromState (configuration, context, stored, qel::importDiscardsOutdated)) << errors;
    auto names = entryNames (configuration);
    std::sort (names.begin(), names.end());
    EXPECT_EQ (names, (std::vector<juce::String> { "Clips", "Loops" })) << "dotted names and known names are skipped";
    // The second parent folder does not exist, and loading passes over it without a report.
    EXPECT_EQ (errors, "");
}

TEST_F (MediaDirectoryConfiguration, DefaultsAreThoseOfANewConfiguration)
{
    vimortest::Held held (new vimor::DataServiceConfiguration());
    auto& configuration = *held.as<vimor::DataServiceConfiguration>();
    EXPECT_TRUE (configuration.autoSave.enable.getValue());
    EXPECT_EQ (configuration.autoSave.frequency.getValue(), 5);
    EXPECT_EQ (configuration.autoSave.maxNumberOfVersions.getValue(), 10);
    EXPECT_EQ (configuration.localServerPort.getValue(), 5186);
    EXPECT_FALSE (configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.getValue());
}

} // namespace mediaDirectoryConfigurationTest
