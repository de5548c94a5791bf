// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DataFileTestSupport.h"
#include "DocumentTestSupport.h"

#include "Libraries/VimorSDK/File/DataFiles.h"
#include "Libraries/VimorSDK/File/Document.h"

namespace fileKindsTest
{
using namespace fileTestSupport;

/** A component's data-file kind claiming ".ogg". */
class OggKindFile : public vimor::DataFile
{
    QEL_OBJECT (OggKindFile, vimor::DataFile)
public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("extension", "\"ogg;oga\""); }
};

/** Stands in for the binary files of a later component. */
class BinaryKindFile : public vimor::DataFile
{
    QEL_OBJECT (BinaryKindFile, vimor::DataFile)
};

/** Stands in for the preset libraries of the element component. */
class PresetLibraryKind : public vimor::Directory
{
    QEL_OBJECT (PresetLibraryKind, vimor::Directory)
};

/** The file kinds of later components, added only while a test needs them. */
class ComponentKinds : public qel::Library
{
public:
    ComponentKinds()
    {
        qel::declareClass<OggKindFile> (*this, "FileKindsTestOggFile", "DataFile");
        qel::declareClass<BinaryKindFile> (*this, "BinaryFile", "DataFile");
        if (qel::findClassByName ("ElementPresetLibraryFile") == nullptr) // the element library's own, when loaded
            qel::declareClass<PresetLibraryKind> (*this, "ElementPresetLibraryFile", "Directory");
    }
    juce::String getName() const override { return "FileKindsTestComponentKinds"; }
};

class FileKinds : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dataFileTestSupport::ensureDataFileClasses();
        documentTestSupport::ensureDocumentClasses();
    }

    /** The class name of the file made for the path below the folder; "null" for none. */
    juce::String classify (const juce::String& relativePath) const
    {
        vimortest::Held file (vimor::createFileForPath (folder.root.getChildFile (relativePath)));
        auto* made = file.as<vimor::File>();
        if (made == nullptr)
            return "null";
        EXPECT_EQ (made->getNativeFile(), folder.root.getChildFile (relativePath));
        return made->getClassName();
    }

    TemporaryFolder folder;
};

TEST_F (FileKinds, APathBecomesAFileOfItsKind)
{
    folder.file ("show.compo/.content", "{}");
    folder.folder ("plain.compo");
    folder.file ("demo.compo", "{}");
    folder.folder ("sky.cubemap");
    folder.folder ("mine.presets");
    folder.folder ("images");
    folder.file ("model.FBX");
    folder.file ("track.MP3");
    folder.file ("clip.mov");
    folder.file ("x.png");
    folder.file ("song.ogg");
    folder.file ("data.bin");
    folder.file ("notes.xyz");
    folder.file ("fire.3dpr", "{}");

    struct Case
    {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        { "show.compo", "Document(LayerGenerator)" },
        { "plain.compo", "Directory" },
        { "missing.compo", "null" },
        { "demo.compo", "Document(LayerGenerator)" },
        { "sky.cubemap", "CubeMapFile" },
        { "mine.presets", qel::findClassByName ("ElementPresetLibraryFile") != nullptr ? "ElementPresetLibraryFile" : "Directory" },
        { "images", "Directory" },
        { "model.FBX", "Scene3dFile" },
        { "missing.dae", "Scene3dFile" },
        { "picture.PSD", "PsdImageFile" },
        { "x.png", "ImageFile" },
        { "grade.cube", "ColorLutFile" },
        { "logo.svg", "SvgFile" },
        { "track.MP3", "AudioFile" },
        { "clip.mov", "VideoFile" },
        { "missing.mov", "null" },
        { "state.zelba", "ZelbaFile" },
        { "readme.txt", "TextFile" },
        { "song.ogg", "DataFile" },
        { "data.bin", "DataFile" },
        { "notes.xyz", "DataFile" },
        { "missing.xyz", "null" },
        { "fire.3dpr", "Document" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (classify (c.path), c.expected) << c.path;
    EXPECT_EQ (vimor::createFileForPath (juce::File()), nullptr);

    auto& top = qel::getTopLevelLibrary();
    top.addChildLibrary (new ComponentKinds());
    EXPECT_EQ (classify ("song.ogg"), "FileKindsTestOggFile") << "a component's kind by its extension";
    EXPECT_EQ (classify ("data.bin"), "BinaryFile");
    EXPECT_EQ (classify ("mine.presets"), "ElementPresetLibraryFile");
    EXPECT_EQ (classify ("missing.oga"), "FileKindsTestOggFile") << "the registry does not ask whether the file exists";
    top.removeChildLibrary ("FileKindsTestComponentKinds");
    EXPECT_EQ (classify ("song.ogg"), "DataFile") << "the kind leaves with its component";
}

TEST_F (FileKinds, TheContentClassIsTheFirstAcceptingFormats)
{
    folder.file ("x.png");
    folder.file ("clip.mov");
    EXPECT_EQ (vimor::findFileContentClass (folder.root.getChildFile ("x.png"))->getName(), "Color2dBuffer");
    EXPECT_EQ (vimor::findFileContentClass (folder.root.getChildFile ("clip.mov"))->getName(), "AudioVideoStreamFactory");
    EXPECT_EQ (vimor::findFileContentClass (folder.root.getChildFile ("missing.mov")), qel::Object::staticMetaClass);
}

TEST_F (FileKinds, TheContentOfADocumentIsItsElement)
{
    auto* layerGenerator = qel::findClassByName ("LayerGenerator");
    vimortest::Held held (new vimor::Document (folder.root.getChildFile ("a.compo"), layerGenerator));
    auto& document = *held.as<vimor::Document>();
    EXPECT_EQ (vimor::getFileContent (&document, true), nullptr);
    auto* element = layerGenerator->createObject (nullptr);
    document.content.set (element, false);
    EXPECT_EQ (vimor::getFileContent (&document, false), element);
    EXPECT_EQ (vimor::getFileContent (nullptr, true), nullptr);
}

} // namespace fileKindsTest
