// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The cube-map reader's face naming and acceptance, on directories of empty files, and its reads
// of faces made by ImageMagick's convert.
#include "../../2dLayers/FileFormat/ImageFileTestSupport.h"
#include "../_3dLayersTestSupport.h"
#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Plugins/Standard/3dLayers/FileFormat/CubeMapFileFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace cubeMapFileFormatTest
{
class CubeMapFileFormatTest : public _3dLayersTestSupport::PluginSuite
{
protected:
    /** A directory holding empty files of those names. */
    juce::File directoryWith (const juce::StringArray& names)
    {
        // The directory has the same name on each call, so files from an earlier call in the same
        // test stay beside the new ones unless the caller deletes it first.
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
    // The index is twice the axis (x 0, y 1, z 2), plus one for "neg": negz gives 2 * 2 + 1 = 5,
    // and pos_neg_x gives 0 + 1 = 1.
    const Case cases[] = {
        { "posx.jpg", 0 }, { "negx.jpg", 1 }, { "posy.png", 2 }, { "negy.png", 3 }, { "sky_posz.hdr", 4 }, { "negz.jpg", 5 }, { "pos_neg_x.png", 1 }, // "neg" wins
        { "posterior.png", -1 },                                                                                                                      // no axis
        { "px.jpg", -1 },                                                                                                                             // neither pos nor neg
        { "PosX.jpg", -1 },                                                                                                                           // case-sensitive
    };
    for (const auto& c : cases)
    {
        // Without this, the previous case's file would still fill its slot and fail the check that
        // the other slots are empty.
        folders.root.getChildFile ("sky.cubemap").deleteRecursively();
        const auto faces = vimor::CubeMapFileFormat::findFaceFiles (directoryWith ({ c.name }));
        // Just the expected slot may hold the file. With face -1 no index matches, so all six must
        // be without a name.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (faces[(size_t) i].getFileName(), i == c.face ? juce::String (c.name) : juce::String()) << c.name << " face " << i;
    }
}

TEST_F (CubeMapFileFormatTest, OnlyADirectoryWithAllSixFacesIsAcceptedAndTheFileTellsTheFirstMissingFace)
{
    const vimor::CubeMapFileFormat format;
    // Empty files are enough here: acceptance goes by the faces' names, not by whether they can be
    // decoded.
    const auto directory = directoryWith ({ "posx.jpg", "negx.jpg", "posy.jpg", "negy.jpg", "posz.jpg", "negz.jpg" });
    vimor::CubeMapFile complete (directory);
    vimor::FileLoadContext onComplete (complete, nullptr);
    EXPECT_TRUE (format.canLoad (onComplete));
    juce::String message;
    EXPECT_TRUE (complete.checkReadable (message)) << message;

    // Two faces go, indices 5 and 2. The message names the lower one and counts from 1, hence
    // "face number 3".
    directory.getChildFile ("negz.jpg").deleteFile();
    directory.getChildFile ("posy.jpg").deleteFile();
    vimor::CubeMapFile incomplete (directory);
    vimor::FileLoadContext onIncomplete (incomplete, nullptr);
    EXPECT_FALSE (format.canLoad (onIncomplete));
    EXPECT_FALSE (incomplete.checkReadable (message));
    EXPECT_EQ (message, "Could not load face number 3");

    // The name ends in .cubemap like a proper one, so it is being a file, not the name, that gets
    // it refused.
    const auto plain = folders.root.getChildFile ("plain.cubemap");
    plain.replaceWithText ("not a directory");
    vimor::CubeMapFile notDirectory (plain);
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    vimor::FileLoadContext onPlain (notDirectory, &context);
    EXPECT_FALSE (format.canLoad (onPlain));
    // Loading is called although canLoad refused, to show that it fails by itself with null and a
    // report. The same text must come from checkReadable through its message.
    EXPECT_EQ (format.loadFileContent (onPlain), nullptr);
    EXPECT_TRUE (reports.contains (plain.getFullPathName() + " is not a directory")) << reports;
    EXPECT_TRUE (notDirectory.checkReadable (message) == false && message == plain.getFullPathName() + " is not a directory") << message;
}

/** Reads directory with the format: the faces (or null) and the reports. */
std::unique_ptr<vimor::CubeMapColor2dBuffers> readCubeMap (const juce::File& directory, juce::String& reports)
{
    const vimor::CubeMapFileFormat format;
    vimor::CubeMapFile file (directory);
    qel::ToStringExecutionContext context (&reports);
    vimor::FileLoadContext load (file, &context);
    // The caller owns the faces. The cast passes on a null from a failed load, and canLoad isn't
    // asked first, so damaged directories reach the loader itself.
    return std::unique_ptr<vimor::CubeMapColor2dBuffers> (dynamic_cast<vimor::CubeMapColor2dBuffers*> (format.loadFileContent (load)));
}

TEST_F (CubeMapFileFormatTest, SixPicturesLoadAsTheFacesInOrderAndTheFirstUnreadableFaceStopsTheLoad)
{
    if (! imageFileTestSupport::tool ("convert").existsAsFile())
        GTEST_SKIP() << "ImageMagick's convert missing: run scripts/setup";
    // The reader classes must be there before the first load, as the faces are real JPEG pictures.
    imageFileTestSupport::ensureReaderClasses();
    // Face i is (i + 2) pixels wide, so that the order shows in the sizes.
    const char* const names[] = { "posx.jpg", "negx.jpg", "posy.jpg", "negy.jpg", "posz.jpg", "negz.jpg" };
    const auto directory = directoryWith ({});
    // The widths run from 2 for posx to 7 for negz. Were posy and negy swapped, slots 2 and 3
    // would show 5 and 4 instead of 4 and 5.
    for (int i = 0; i < 6; ++i)
        imageFileTestSupport::run ({ imageFileTestSupport::tool ("convert").getFullPathName(), "-size", juce::String (i + 2) + "x4", "xc:#808080",
                                     directory.getChildFile (names[i]).getFullPathName() });

    juce::String reports;
    const auto faces = readCubeMap (directory, reports);
    ASSERT_NE (faces, nullptr) << reports;
    for (int i = 0; i < 6; ++i)
    {
        const auto* face = faces->getFaces()[(size_t) i];
        ASSERT_NE (face, nullptr) << names[i];
        EXPECT_EQ (face->getWidth(), i + 2) << names[i];
        EXPECT_EQ (face->getHeight(), 4) << names[i];
        // Both ways to reach a face must lead to the same object, not to a copy.
        EXPECT_EQ (faces->getFacePointer (i).get(), face);
    }

    struct Case
    {
        const char* what;
        std::function<void()> damage;
        const char* message;
    };
    // The order matters, because the damage adds up and the lowest failing face is reported: each
    // case has to break a face before those already broken, here 6, then 4, then 1. With posx
    // first, all three would report face 1.
    const Case cases[] = {
        { "the sixth face missing", [&] { directory.getChildFile ("negz.jpg").deleteFile(); }, "Could not load face number 6" },
        { "the fourth face not a picture", [&] { directory.getChildFile ("negy.jpg").replaceWithText ("not a picture"); }, "Could not load face number 4" },
        { "the first face empty", [&] { directory.getChildFile ("posx.jpg").replaceWithText ({}); }, "Could not load face number 1" },
    };
    // Each case adds its damage to the earlier ones: the first failing face is reported.
    for (const auto& c : cases)
    {
        // The damage is done here, not when the table is built. The emptied posx.jpg still exists
        // under its name, so that case fails in reading the picture, not in finding it.
        c.damage();
        vimor::CubeMapFile file (directory);
        vimor::FileLoadContext load (file, nullptr);
        EXPECT_FALSE (vimor::CubeMapFileFormat().canLoad (load)) << c.what; // the sixth face stays missing
        // Cleared so that the message of an earlier case can't satisfy this one's check.
        reports.clear();
        EXPECT_EQ (readCubeMap (directory, reports), nullptr) << c.what;
        EXPECT_TRUE (reports.contains (c.message)) << c.what << ": " << reports;
    }
}

} // namespace cubeMapFileFormatTest
