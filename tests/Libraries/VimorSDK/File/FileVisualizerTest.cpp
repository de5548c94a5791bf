// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DocumentTestSupport.h"

#include "Libraries/VimorSDK/File/DataRootDirectory.h"

namespace fileVisualizerTest
{
using namespace documentTestSupport;

/** "Show" beside the media directory "Standard Pack", whose Visualizer folder holds the
    composition for String content. */
class FileVisualizers : public DocumentServiceFixture
{
protected:
    void SetUp() override
    {
        DocumentServiceFixture::SetUp();
        // The folders and files must exist, and the directory must be in the list, before a test
        // calls start(): the configuration setup reads extraMediaDirectories when the service
        // starts.
        pack = folders.folder ("Standard Pack");
        folders.file ("Standard Pack/Visualizer/String.compo", compoFile ("\"text\""));
        folders.file ("Show/pictures/photo.png", "not decoded here");
        extraMediaDirectories.push_back ({ "Standard Pack", pack });
    }
    juce::File pack;
};

TEST_F (FileVisualizers, WithoutOneForItsClassAFileIsShownByTheCompositionOfItsContentClass)
{
    start();
    onData ([&] {
        auto* root = data.getDataRoot();
        auto* text = root->findFile ("Show/sub/a.txt");
        auto* picture = root->findFile ("Show/pictures/photo.png");
        ASSERT_NE (text, nullptr);
        ASSERT_NE (picture, nullptr);

        // No composition here is named after the class of the text file, so the search goes on to
        // its content class, String, and ends at Visualizer/String.compo in the pack.
        auto* byContent = root->findVisualizer (text);
        ASSERT_NE (byContent, nullptr) << "found by the content class of text files";
        EXPECT_EQ (byContent->getNativeFile(), pack.getChildFile ("Visualizer/String.compo"));
        EXPECT_EQ (root->findVisualizer (picture), nullptr) << "a plain data file has no content class";
        EXPECT_EQ (root->findVisualizer (nullptr), nullptr);
    });
}

TEST_F (FileVisualizers, TheCompositionNamedAfterTheFileClassComesBeforeTheContentClass)
{
    // String.compo from SetUp is still there, so both candidates exist and the result shows which
    // one wins. The file is written before start() so that the service finds it when it opens the
    // pack.
    folders.file ("Standard Pack/Visualizer/TextFile.compo", compoFile ("\"text file\""));
    start();
    onData ([&] {
        auto* root = data.getDataRoot();
        auto* visualizer = root->findVisualizer (root->findFile ("Show/sub/a.txt"));
        ASSERT_NE (visualizer, nullptr);
        EXPECT_EQ (visualizer->getNativeFile(), pack.getChildFile ("Visualizer/TextFile.compo"));
    });
}

TEST_F (FileVisualizers, NoPreviewGeneratorShowsAFileWithoutVisualizerOrConversion)
{
    start();
    onData ([&] {
        // The picture holds plain text instead of image data, which does not matter, as the lookup
        // depends on its class and not on its bytes.
        auto* picture = data.getDataRoot()->findFile ("Show/pictures/photo.png");
        ASSERT_NE (picture, nullptr);
        EXPECT_EQ (vimor::createPreviewLayerGenerator (*picture, true, nullptr), nullptr) << "no visualizer and no conversion";
    });
}

TEST (VisualizerClassNames, FolderNamesRenameTheNodeClasses)
{
    struct Case
    {
        // The class name of the content, the folder of the composition, the folder above that, and
        // the name the rule has to give.
        const char *content, *parent, *grandparent, *expected;
    };
    // A grandparent containing "particle" in either case wins over the parent: NodeUser in "My
    // Particles/points" would be ParticleRenderer, not PointRenderer. Otherwise the parent
    // decides, and NodeUser falls back to SurfaceRenderer, while NodeGenerator in "points" keeps
    // its name. Classes that are not node classes, such as String, pass through unchanged.
    const Case cases[] = {
        { "NodeGenerator", "fire", "My Particles", "ParticleGenerator" },
        { "NodeModifier", "x", "PARTICLE", "ParticleModifier" },
        { "NodeUser", "points", "particles", "ParticleRenderer" },
        { "Color2dBuffer", "points", "particles", "Color2dBuffer" },
        { "NodeGenerator", "Objects", "show", "SurfaceGenerator" },
        { "NodeUser", "objects", "show", "SurfaceRenderer" }, // the rule decides, then the default
        { "NodeUser", "point clouds", "show", "PointRenderer" },
        { "NodeUser", "lines", "show", "LineRenderer" },
        { "NodeUser", "Surfaces", "show", "SurfaceRenderer" },
        { "NodeUser", "other", "show", "SurfaceRenderer" },
        { "NodeGenerator", "points", "show", "NodeGenerator" },
        { "String", "lines", "show", "String" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vimor::adjustVisualizerClassName (c.content, c.parent, c.grandparent), c.expected) << c.content << " in " << c.grandparent << "/" << c.parent;
}

} // namespace fileVisualizerTest
