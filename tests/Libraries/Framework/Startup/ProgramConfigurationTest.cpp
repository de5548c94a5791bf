// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Startup/ProgramDirectories.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace programConfigurationTest
{
// Checks how a program finds its data folders, picks a configuration file by software version, and
// locates resources, the machine-wide data root and other running instances. The fixture points
// HOME at a temporary folder before it builds a program of version 2.5.17, so the files land
// there. The selection tests create files whose names matter, not their content. An exact version
// is taken silently; otherwise the highest lower one is taken, and the context records each step
// in messages. The plain tests work without the fixture.
struct VersionedProgram : qel::Program
{
    VersionedProgram (int major, int minor, int build)
        : qel::Program ("Vimor Test", "master")
    {
        getSoftwareVersion().set ("Vimor Test", "master", major, minor, build, "");
    }
    qel::Service* findServiceByThreadId (juce::Thread::ThreadID) override { return nullptr; }
    qel::Service* findServiceByName (const juce::String&) override { return nullptr; }
};

/** Points the user's folders at a temporary home for the test's duration. */
struct ProgramConfigurationTest : ::testing::Test
{
    juce::TemporaryFile home;
    juce::String previousHome;
    std::unique_ptr<VersionedProgram> program;
    juce::String messages;
    // Writes through a pointer to messages, so messages has to be declared before it and outlive
    // it.
    qel::ToStringExecutionContext context { &messages };

    void SetUp() override
    {
        previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        ASSERT_TRUE (home.getFile().createDirectory());
        // Set before the program is built, so that no folder it asks for lies in the real home.
        setenv ("HOME", home.getFile().getFullPathName().toRawUTF8(), 1);
        program = std::make_unique<VersionedProgram> (2, 5, 17);
    }

    void TearDown() override
    {
        // The program goes first, while HOME still points at the temporary folder.
        program.reset();
        setenv ("HOME", previousHome.toRawUTF8(), 1);
        home.getFile().deleteRecursively();
    }

    juce::File configs() const { return program->getUserDataDirectory ("configs"); }
    void createConfig (const juce::String& name) { configs().getChildFile (name).replaceWithText ("x"); }
};

TEST_F (ProgramConfigurationTest, DataFoldersLieInTheUsersApplicationData)
{
    const auto data = program->getUserDataDirectory();
    EXPECT_EQ (data, home.getFile().getChildFile (".config/Vimor Test"));
    EXPECT_TRUE (data.isDirectory());
    // Nothing in the test creates dumps, so asking for the folder must leave it existing.
    EXPECT_TRUE (program->getUserDataDirectory ("dumps").isDirectory());
    EXPECT_EQ (program->getConfigurationFile ("Engine"), data.getChildFile ("configs/Engine_2_5_17.configuration"));
}

TEST_F (ProgramConfigurationTest, ExactVersionIsChosenSilently)
{
    createConfig ("Engine_2_5_17.configuration");
    createConfig ("Engine_2_4_9.configuration");
    EXPECT_EQ (program->findConfigurationFile (context, "Engine"), configs().getChildFile ("Engine_2_5_17.configuration"));
    EXPECT_EQ (messages, "");
}

TEST_F (ProgramConfigurationTest, HighestLowerVersionIsChosenAndHigherOnesDiscarded)
{
    createConfig ("Engine_2_4_9.configuration");
    // 2.6.0 is above 2.5.17 although its build number is lower, because the minor number is
    // compared first.
    createConfig ("Engine_2_6_0.configuration");
    // Loses to 2.4.9 although 99 is more than 9: the build number counts only when major and minor
    // are equal.
    createConfig ("Engine_2_3_99.configuration");
    // 2.5.1 would be the closest version below 2.5.17, but it belongs to another configuration
    // name.
    createConfig ("Data_2_5_1.configuration");
    EXPECT_EQ (program->findConfigurationFile (context, "Engine"), configs().getChildFile ("Engine_2_4_9.configuration"));
    EXPECT_EQ (messages, ">Could not find configuration with software version 2.5.17\n"
                         ">A file higher than your version was discarded\n"
                         ">Loading the 2.4.9 file version instead\n");
}

TEST_F (ProgramConfigurationTest, TwoNumbersMeanBuildRevisionZero)
{
    // Read as 2.5.0, which is below 2.5.17 and still beats 2.4.100 by its minor number.
    createConfig ("Engine_2_5.configuration");
    createConfig ("Engine_2_4_100.configuration");
    EXPECT_EQ (program->findConfigurationFile (context, "Engine"), configs().getChildFile ("Engine_2_5.configuration"));
    EXPECT_TRUE (messages.contains ("Loading the 2.5.0 file version instead"));
}

TEST_F (ProgramConfigurationTest, OnlyHigherOrEqualVersionsGiveNoFile)
{
    createConfig ("Engine_3_0_0.configuration");
    configs().getChildFile ("Engine_2_5_17.configuration").createDirectory(); // a folder is no configuration
    EXPECT_EQ (program->findConfigurationFile (context, "Engine"), juce::File());
    EXPECT_EQ (messages, ">Could not find configuration with software version 2.5.17\n"
                         ">A file higher than your version was discarded\n");
}

TEST_F (ProgramConfigurationTest, ConfigurationsOfLongerNamesAreNotTheNamesOwn)
{
    createConfig ("EngineAudio_2_4_9.configuration");
    // Has no separator after "Engine". If this file or the one above counted as Engine's own, its
    // 2.4.9 would beat the 2.3.0 created further down.
    createConfig ("Engine2_4_9.configuration");
    EXPECT_EQ (program->findConfigurationFile (context, "Engine"), juce::File());
    // With no version of its own name present, the search stays silent; the "Could not find" line
    // needs at least one such file.
    EXPECT_EQ (messages, "");

    createConfig ("Engine_2_3_0.configuration");
    EXPECT_EQ (program->findConfigurationFile (context, "Engine"), configs().getChildFile ("Engine_2_3_0.configuration"));
    EXPECT_EQ (messages, ">Could not find configuration with software version 2.5.17\n"
                         ">Loading the 2.3.0 file version instead\n");
}

TEST (ProgramConfigurationVersion, ReadsTheVersionAfterTheNameAndSeparator)
{
    struct Case
    {
        const char* fileName;
        bool isOwn;
        int major, minor, build;
    };
    // Numbers are runs of digits with anything else skipped, so "3x_1y_7_8" gives 3, 1 and 7 and
    // the fourth number is ignored. A missing number counts as 0, a run too large for an int
    // becomes 2147483647, and the name is compared with regard to case.
    const Case cases[] = {
        { "Engine_2_4_9.configuration", true, 2, 4, 9 },
        { "Engine_2_5.configuration", true, 2, 5, 0 },
        { "Engine_3x_1y_7_8.configuration", true, 3, 1, 7 },
        { "Engine_99999999999_0_0.configuration", true, 2147483647, 0, 0 },
        { "Engine__.configuration", true, 0, 0, 0 },
        { "EngineAudio_2_4_9.configuration", false, 0, 0, 0 },
        { "engine_2_4_9.configuration", false, 0, 0, 0 },
        { "Engine", false, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        // No digit run can give -1, so a number that the call left unset shows up in the
        // comparison.
        int major = -1, minor = -1, build = -1;
        ASSERT_EQ (qel::Program::readConfigurationVersion (c.fileName, "Engine", major, minor, build), c.isOwn) << c.fileName;
        if (c.isOwn)
        {
            EXPECT_EQ (major, c.major) << c.fileName;
            EXPECT_EQ (minor, c.minor) << c.fileName;
            EXPECT_EQ (build, c.build) << c.fileName;
        }
    }
}

TEST_F (ProgramConfigurationTest, MissingConfigurationLoadsAsDefaults)
{
    qel::SoftwareVersion object ("changed", "", 9, 9, 9, "");
    // Having no file is not a failure: loading gives true and says so in one message, which leaves
    // false for real errors.
    EXPECT_TRUE (program->loadConfiguration (context, "Engine", object));
    EXPECT_EQ (messages, ">No existing Engine_2_5_17.configuration file\n");
}

TEST (ProgramDirectories, ResourcesAreFoundWalkingUpFromTheExecutable)
{
    const auto executableDirectory = juce::File::getSpecialLocation (juce::File::hostApplicationPath).getParentDirectory();
    // An empty name and a name found nowhere both give the executable's folder, so the result is a
    // usable folder either way.
    EXPECT_EQ (qel::findProgramResource ({}), executableDirectory);
    EXPECT_EQ (qel::findProgramResource ("no-such-resource-anywhere"), executableDirectory);

    // Two levels above the executable's folder, so the search has to go on past the first parent.
    const auto marker = executableDirectory.getParentDirectory().getParentDirectory().getChildFile ("VimorRuntimeTestSkins");
    ASSERT_TRUE (marker.createDirectory());
    EXPECT_EQ (qel::findProgramResource ("VimorRuntimeTestSkins"), marker);
    marker.deleteRecursively();
}

TEST (ProgramDirectories, MachineWideRootFollowsProgramDataWhenAbsolute)
{
    const auto previous = juce::SystemStats::getEnvironmentVariable ("ProgramData", {});
    setenv ("ProgramData", "/srv/vimor-data", 1);
    EXPECT_EQ (qel::getApplicationDataRoot (false), juce::File ("/srv/vimor-data"));
    // A relative value is ignored, and the common application data folder is used as if the
    // variable were not set.
    setenv ("ProgramData", "relative/path", 1);
    EXPECT_EQ (qel::getApplicationDataRoot (false), juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory));
    // An unset variable was read as empty, so it is removed again instead of being left behind
    // with an empty value.
    if (previous.isEmpty())
        unsetenv ("ProgramData");
    else
        setenv ("ProgramData", previous.toRawUTF8(), 1);
}

TEST (ProgramDirectories, OtherInstancesLeaveOutTheCurrentProcess)
{
    auto others = qel::findOtherInstances();
    // If the own process were listed, ending the other instances would end the caller too.
    EXPECT_EQ (others.count (getpid()), 0u);
    std::set<int> none;
    // Nothing to end counts as success.
    EXPECT_TRUE (qel::terminateProcesses (none));
}
} // namespace programConfigurationTest
