// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ElementTestSupport.h"

#include "Libraries/VimorSDK/Element/ElementPresetLibraries.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"

#include <juce_graphics/juce_graphics.h>

namespace elementPresetLibraryFileTest
{
/** The media directory "Show" holds Mine.presets with two preset files; the media directory
    "Standard Pack" holds the pack's two libraries. */
class ElementPresetLibraryFiles : public fileTestSupport::DataServiceFixture
{
protected:
    static void SetUpTestSuite() { elementTestSupport::ensureElementAndFileClasses(); }

    void SetUp() override
    {
        folders.file ("Show/Mine.presets/Layer.preset");
        folders.file ("Show/Mine.presets/Compo.preset");
        folders.file ("Show/Mine.presets/notes.txt");
        folders.folder ("Show/User.presets");
        folders.file ("Standard Pack/Presets/Default.presets/Layer.preset");
        folders.folder ("Standard Pack/Presets/Advanced Presets.presets");
        extraMediaDirectories.push_back ({ "Standard Pack", folders.folder ("Standard Pack") });
        DataServiceFixture::SetUp();
    }

    vimor::ElementPresetLibraryFile* findLibraryFile (const juce::String& path)
    {
        return dynamic_cast<vimor::ElementPresetLibraryFile*> (data.getDataRoot()->findFile (path));
    }
};

juce::StringArray libraryNames (vimor::ElementPresetLibraries& libraries)
{
    juce::StringArray names;
    for (int i = 0; i < libraries.libraries.size(); ++i)
        names.add (libraries.getLibrary (i)->getName());
    return names;
}

TEST_F (ElementPresetLibraryFiles, APresetsFolderIsALibraryFileThatCountsItsPresets)
{
    start();
    onData ([&] {
        auto* mine = findLibraryFile ("Show/Mine.presets");
        ASSERT_NE (mine, nullptr) << getReports().joinIntoString ("\n");
        EXPECT_EQ (mine->getNumChildren(), 0);
        EXPECT_FALSE (mine->isStandardLibraryFile());
        EXPECT_FALSE (mine->includeInPresetLibraries.getValue());

        vimor::FileSummary summary;
        mine->collectSummaryVariables (summary);
        EXPECT_EQ (mine->numPresets.getValue(), 2);
        EXPECT_EQ (summary.firstDimension, &mine->numPresets);
        EXPECT_TRUE (mine->getInformationText().getText().endsWith ("Number of presets in library: 2\n")) << mine->getInformationText().getText();

        // The standard pack's libraries are always included, and stay so.
        for (auto path : { "Standard Pack/Presets/Default.presets", "Standard Pack/Presets/Advanced Presets.presets" })
        {
            auto* standard = findLibraryFile (path);
            ASSERT_NE (standard, nullptr) << path;
            EXPECT_TRUE (standard->isStandardLibraryFile()) << path;
            EXPECT_TRUE (standard->includeInPresetLibraries.getValue()) << path;
            qel::IgnoreVariableDependenciesDeclarator declarator;
            EXPECT_FALSE (standard->isVariableEditable (&standard->includeInPresetLibraries, declarator)) << path;
        }
    });
}

TEST_F (ElementPresetLibraryFiles, LibrariesRebuildFromTheIncludedFilesWithTheFirstStandardOneLeading)
{
    start();
    onData ([&] {
        auto* mine = findLibraryFile ("Show/Mine.presets");
        auto* user = findLibraryFile ("Show/User.presets");
        auto* advanced = findLibraryFile ("Standard Pack/Presets/Advanced Presets.presets");
        auto* standardDefault = findLibraryFile ("Standard Pack/Presets/Default.presets");
        ASSERT_TRUE (mine != nullptr && user != nullptr && advanced != nullptr && standardDefault != nullptr) << getReports().joinIntoString ("\n");

        vimortest::Held held (qel::classOf<vimor::ElementPresetLibraries>()->createObject (nullptr));
        auto& libraries = *held.as<vimor::ElementPresetLibraries>();
        libraries.userLibrary.directory.setValue (user->getNativeFile(), true);
        for (auto* file : { mine, user, advanced, standardDefault })
            libraries.libraryFiles.add (file, true, true);

        // The user's folder is never a second library; Advanced Presets moved to the front.
        EXPECT_EQ (libraryNames (libraries), juce::StringArray ({ "Advanced Presets", "Mine", "Default" }));
        auto* library = libraries.findLibrary ("Mine");
        ASSERT_NE (library, nullptr);
        EXPECT_EQ (library->file.get(), mine);
        EXPECT_EQ (mine->getLibrary(), library);
        EXPECT_EQ (library->names.size(), 2);
        EXPECT_EQ (library->getFriendlyName(), "Mine.presets");
        EXPECT_TRUE (library->isWritable());
        mine->editable.setValue (qel::ActivationState::inactive);
        EXPECT_FALSE (library->isWritable());

        libraries.libraryFiles.remove (advanced, true);
        EXPECT_EQ (libraryNames (libraries), juce::StringArray ({ "Default", "Mine" }));
        EXPECT_EQ (advanced->getLibrary(), nullptr);
        EXPECT_EQ (mine->getLibrary(), libraries.findLibrary ("Mine"));
    });
}

} // namespace elementPresetLibraryFileTest
