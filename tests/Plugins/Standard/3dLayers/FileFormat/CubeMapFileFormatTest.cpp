// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The cube-map reader's face naming and acceptance, on directories of empty files.
#include "../_3dLayersTestSupport.h"
#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Plugins/Standard/3dLayers/FileFormat/CubeMapFileFormat.h"

#include <gtest/gtest.h>

namespace cubeMapFileFormatTest
{
class CubeMapFileFormatTest : public _3dLayersTestSupport::PluginSuite
{
protected:
    /** A directory holding empty files of those names. */
    juce::File directoryWith (const juce::StringArray& names)
    {
        auto directory = folders.root.getChildFile ("sky.cubemap");
        directory.createDirectory();
        for (const auto& name : names)
            directory.getChildFile (name).replaceWithText ({});
        return directory;
    }

    fileTestSupport::TemporaryFolder folders;
};

TEST_F (CubeMapFileFormatTest, FacesAreRecognisedByPosOrNegAndTheirAxis)
{
    struct Case
    {
        const char* name;
        int face; // -1: no face
    };
    const Case cases[] = {
        { "posx.jpg", 0 }, { "negx.jpg", 1 }, { "posy.png", 2 }, { "negy.png", 3 }, { "sky_posz.hdr", 4 }, { "negz.jpg", 5 }, { "pos_neg_x.png", 1 }, // "neg" wins
        { "posterior.png", -1 },                                                                                                                      // no axis
        { "px.jpg", -1 },                                                                                                                             // neither pos nor neg
        { "PosX.jpg", -1 },                                                                                                                           // case-sensitive
    };
    for (const auto& c : cases)
    {
        folders.root.getChildFile ("sky.cubemap").deleteRecursively();
        const auto faces = vimor::CubeMapFileFormat::findFaceFiles (directoryWith ({ c.name }));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (faces[(size_t) i].getFileName(), i == c.face ? juce::String (c.name) : juce::String()) << c.name << " face " << i;
    }
}

TEST_F (CubeMapFileFormatTest, OnlyADirectoryWithAllSixFacesIsAcceptedAndTheFileTellsTheFirstMissingFace)
{
    const vimor::CubeMapFileFormat format;
    const auto directory = directoryWith ({ "posx.jpg", "negx.jpg", "posy.jpg", "negy.jpg", "posz.jpg", "negz.jpg" });
    vimor::CubeMapFile complete (directory);
    vimor::FileLoadContext onComplete (complete, nullptr);
    EXPECT_TRUE (format.canLoad (onComplete));
    juce::String message;
    EXPECT_TRUE (complete.checkReadable (message)) << message;

    directory.getChildFile ("negz.jpg").deleteFile();
    directory.getChildFile ("posy.jpg").deleteFile();
    vimor::CubeMapFile incomplete (directory);
    vimor::FileLoadContext onIncomplete (incomplete, nullptr);
    EXPECT_FALSE (format.canLoad (onIncomplete));
    EXPECT_FALSE (incomplete.checkReadable (message));
    EXPECT_EQ (message, "Could not load face number 3");

    const auto plain = folders.root.getChildFile ("plain.cubemap");
    plain.replaceWithText ("not a directory");
    vimor::CubeMapFile notDirectory (plain);
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    vimor::FileLoadContext onPlain (notDirectory, &context);
    EXPECT_FALSE (format.canLoad (onPlain));
    EXPECT_EQ (format.loadFileContent (onPlain), nullptr);
    EXPECT_TRUE (reports.contains (plain.getFullPathName() + " is not a directory")) << reports;
    EXPECT_TRUE (notDirectory.checkReadable (message) == false && message == plain.getFullPathName() + " is not a directory") << message;
}

} // namespace cubeMapFileFormatTest
