// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DataFileTestSupport.h"
#include "DocumentTestSupport.h"

#include "Libraries/VimorSDK/File/DataFiles.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/FileFormat.h"

#include <cstring>

namespace fileKindsTest
{
using namespace fileTestSupport;

/** A component's data-file kind claiming ".ogg". */
class OggKindFile : public vimor::DataFile
{
    QEL_OBJECT (OggKindFile, vimor::DataFile)
public:
    // The value is itself state text, which is why it carries escaped inner quotes. A semicolon
    // parts the two extensions, so song.ogg and take.OGA both become this kind in the tests below.
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("extension", "\"ogg;oga\""); }
};

/** Stands in for the binary files of a later component. */
class BinaryKindFile : public vimor::DataFile
{
    // No extension is declared here. In the tests data.bin becomes this kind through the
    // registered name "BinaryFile" alone, so that name must not change.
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
        // Another suite of the same process may already have registered a class of this name. The
        // check keeps this library from declaring a second one.
        if (qel::findClassByName ("ElementPresetLibraryFile") == nullptr) // the element library's own, when loaded
            qel::declareClass<PresetLibraryKind> (*this, "ElementPresetLibraryFile", "Directory");
    }
    // Tests remove the library by this name, so the text must stay equal to the one they pass to
    // removeChildLibrary.
    juce::String getName() const override { return "FileKindsTestComponentKinds"; }
};

class FileKinds : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, because classes are registered for the whole
    // process and not for a single test.
    static void SetUpTestSuite()
    {
        dataFileTestSupport::ensureDataFileClasses();
        documentTestSupport::ensureDocumentClasses();
    }

    /** The class name of the file made for the path below the folder; "null" for none. */
    juce::String classify (const juce::String& relativePath) const
    {
        // The holder keeps the made object for the length of this call. The caller gets only a
        // string, so no file object outlives the classification.
        vimortest::Held file (vimor::createFileForPath (folder.root.getChildFile (relativePath)));
        auto* made = file.as<vimor::File>();
        if (made == nullptr)
            return "null";
        // Every classification that makes a file also checks that the file kept the path it was
        // asked for. A mismatch is recorded, but the class name is still returned.
        EXPECT_EQ (made->getNativeFile(), folder.root.getChildFile (relativePath));
        return made->getClassName();
    }

    TemporaryFolder folder;
};

TEST_F (FileKinds, APathBecomesAFileOfItsKind)
{
    // Two folders end in ".compo". This one holds a ".content" file and is expected to be a
    // Document, while plain.compo lacks one and stays a Directory.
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
    folder.file ("notes.AVeryLongExtensionName");
    // The bytes c3 a9 are one accented letter in UTF-8. They go through CharPointer_UTF8 because a
    // juce::String made from a plain char pointer expects ASCII.
    folder.file (juce::String (juce::CharPointer_UTF8 ("notes.caf\xc3\xa9")));
    // The only dot belongs to the folder, so the file has no extension. Text taken after the last
    // dot of the whole path would wrongly read "2/readme".
    folder.file ("v1.2/readme");

    struct Case
    {
        const char* path;
        const char* expected;
    };
    // Some rows name paths that were not created above. Kinds such as Scene3dFile, PsdImageFile or
    // TextFile come from the name alone, whereas missing.compo, missing.mov and missing.xyz give
    // "null". The row for mine.presets depends on whether the preset class is already loaded in
    // this process.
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
        { "grade.LOOK", "ColorLutFile" },
        { "stage.ledobj", "Scene3dFile" },
        { "room.Blend", "Scene3dFile" },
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
        { "notes.AVeryLongExtensionName", "DataFile" },
        { "notes.caf\xc3\xa9", "DataFile" },
        { "v1.2/readme", "DataFile" },
        { "v1.2", "Directory" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (classify (juce::String (juce::CharPointer_UTF8 (c.path))), c.expected) << c.path;
    // Asked directly, because classify would turn an empty path into one below the temporary
    // folder.
    EXPECT_EQ (vimor::createFileForPath (juce::File()), nullptr);

    auto& top = qel::getTopLevelLibrary();
    // The top-level library is shared by the whole process, so the kinds added here would change
    // what later tests see unless they are removed again below.
    top.addChildLibrary (new ComponentKinds());
    EXPECT_EQ (classify ("song.ogg"), "FileKindsTestOggFile") << "a component's kind by its extension";
    EXPECT_EQ (classify ("data.bin"), "BinaryFile");
    EXPECT_EQ (classify ("mine.presets"), "ElementPresetLibraryFile");
    // Neither missing.oga nor LOUD.OGG is on disk. Compare missing.xyz above, which has no
    // claiming class and gives "null".
    EXPECT_EQ (classify ("missing.oga"), "FileKindsTestOggFile") << "the registry does not ask whether the file exists";
    EXPECT_EQ (classify ("LOUD.OGG"), "FileKindsTestOggFile") << "claims are compared in lower case";
    // The checks since the library was added are EXPECTs, which go on after a failure, so this
    // removal is still reached when one of them fails.
    top.removeChildLibrary ("FileKindsTestComponentKinds");
    EXPECT_EQ (classify ("song.ogg"), "DataFile") << "the kind leaves with its component";
}

TEST (FileKindNames, LowerCaseTextIsTheToolkitsLowerCase)
{
    // "\303\211" is the UTF-8 of an upper-case E with an acute accent.
    for (const auto* text : { "", "image12.png", "Model.FBX", "ALL CAPS ~$.DOCX", "[@`{]", "\303\211COLE.PNG", "caf\xc3\xa9" })
    {
        // The text "[@`{]" holds the ASCII neighbours of the letter ranges. A range test off by
        // one would turn '@' (64) into '`' (96) or '[' (91) into '{' (123). The accented capital
        // is written in octal because a hex escape would run on into the C of "COLE".
        const auto name = juce::String (juce::CharPointer_UTF8 (text));
        EXPECT_EQ (vimor::toLowerCaseText (name), name.toLowerCase()) << text;
    }
}

TEST (FileKindNames, TextOfBytesIsTheToolkitsTextOfThem)
{
    // Valid and invalid UTF-8 ("\xff" starts no character) are read as the toolkit reads them.
    for (const auto* text : { "", "image12.png", ".png", "~$notes.docx", "\303\211COLE.PNG", "caf\xc3\xa9", "bad\xff\xfe.txt" })
    {
        const auto bytes = juce::String (juce::CharPointer_UTF8 (text));
        const auto made = vimor::textOfBytes (text, std::strlen (text));
        EXPECT_EQ (made, bytes) << text;
        // String equality goes by decoded characters. Comparing the raw text as well demands the
        // same stored bytes, which matters for the input with invalid UTF-8.
        EXPECT_EQ (std::strcmp (made.toRawUTF8(), bytes.toRawUTF8()), 0) << text;
    }
}

TEST_F (FileKinds, AListingMakesEachKindAndFollowsAClassWhoseExtensionsChange)
{
    folder.folder ("images");
    folder.file ("show.compo", "{}");
    folder.file ("song.ogg");
    folder.file ("take.OGA");
    folder.file ("data.bin");
    folder.file ("notes.txt");
    folder.file ("x.png");
    folder.file ("tune.opus");
    auto& top = qel::getTopLevelLibrary();
    // Added before the folder is listed, so that the first listing already makes the component's
    // kinds.
    top.addChildLibrary (new ComponentKinds());
    auto* oggKind = qel::findClassByName ("FileKindsTestOggFile");
    ASSERT_NE (oggKind, nullptr);
    // Kept so that the original claims can be put back after the test has replaced them on the
    // shared class object.
    const auto claims = oggKind->getState ("extension");
    {
        // The inner block ends before the library is removed, so the holder of the directory,
        // whose children are of the library's classes, is gone by then.
        vimortest::Held directory (new vimor::Directory (folder.root));
        auto& dir = *directory.as<vimor::Directory>();
        // Builds one line of "name class" pairs in child order. It reads the directory afresh at
        // each call, so the same lambda serves before and after the refresh.
        const auto kindsOfChildren = [&dir] {
            juce::StringArray kinds;
            for (int i = 0; i < dir.getNumChildren(); ++i)
                kinds.add (dir.getChild (i)->getFriendlyName() + " " + dir.getChild (i)->getClassName());
            return kinds.joinIntoString (", ");
        };

        dir.checkModificationTime();
        // The folder comes first although "data.bin" sorts before "images"; the files follow by
        // name. No class claims "opus" yet, so tune.opus is a plain DataFile.
        EXPECT_EQ (kindsOfChildren(), "images Directory, data.bin BinaryFile, notes.txt TextFile, show.compo Document(LayerGenerator), "
                                      "song.ogg FileKindsTestOggFile, take.OGA FileKindsTestOggFile, tune.opus DataFile, x.png ImageFile");

        // The kind claims other extensions from now on: files listed before keep their objects, new
        // and replaced ones are made by the new claims.
        oggKind->declareAttributeQuietly ("extension", qel::State::parse (*qel::getExecutionContext(), "\"opus;mka\"", "test"));
        // A listed file keeps its object, so tune.opus would stay a DataFile. Under the new name
        // it counts as a new file and is made by the new claims.
        ASSERT_TRUE (folder.root.getChildFile ("tune.opus").moveFileTo (folder.root.getChildFile ("tune2.opus")));
        folder.file ("late.oga");
        folder.file ("mix.mka");
        qel::ToStringExecutionContext context;
        dir.refreshFileInformation (context);
        // song.ogg and take.OGA keep the class they were listed with, although "ogg" and "oga" are
        // no longer claimed. late.oga arrived after the change and is a DataFile, while mix.mka
        // and tune2.opus match the new claims.
        EXPECT_EQ (kindsOfChildren(), "images Directory, data.bin BinaryFile, late.oga DataFile, mix.mka FileKindsTestOggFile, notes.txt TextFile, "
                                      "show.compo Document(LayerGenerator), song.ogg FileKindsTestOggFile, take.OGA FileKindsTestOggFile, "
                                      "tune2.opus FileKindsTestOggFile, x.png ImageFile");
        // The listed song.ogg still has its old class, but an object made now for the same path
        // follows the current claims.
        EXPECT_EQ (classify ("song.ogg"), "DataFile");

        // Putting the claims back must take effect at the next classification, so a remembered
        // table of extensions may not outlive a change of the attribute.
        oggKind->declareAttributeQuietly ("extension", claims);
        EXPECT_EQ (classify ("song.ogg"), "FileKindsTestOggFile");
        EXPECT_EQ (classify ("tune2.opus"), "DataFile");
    }
    top.removeChildLibrary ("FileKindsTestComponentKinds");
}

TEST_F (FileKinds, TheContentClassIsTheFirstAcceptingFormats)
{
    folder.file ("x.png");
    folder.file ("clip.mov");
    EXPECT_EQ (vimor::findFileContentClass (folder.root.getChildFile ("x.png"))->getName(), "Color2dBuffer");
    EXPECT_EQ (vimor::findFileContentClass (folder.root.getChildFile ("clip.mov"))->getName(), "AudioVideoStreamFactory");
    // When no format accepts the file, the answer is the class of qel::Object and not null.
    EXPECT_EQ (vimor::findFileContentClass (folder.root.getChildFile ("missing.mov")), qel::Object::staticMetaClass);
}

/** A format of a later component: ".late" files as tables. */
class LateTableFormat : public vimor::FileFormat
{
    QEL_OBJECT (LateTableFormat, vimor::FileFormat)

public:
    const char* const* getFileExtensions() const override
    {
        // The list ends with a null pointer in place of a count. It is static because the caller
        // receives a pointer into it that must stay valid after the return.
        static const char* const extensions[] = { "late", nullptr };
        return extensions;
    }
    // The answer depends on the disk, which lets the test below tell a format that is asked again
    // from an answer that was remembered.
    bool canLoad (vimor::FileLoadContext& context) const override { return context.nativeFile.existsAsFile(); }
    qel::Object* loadFileContent (vimor::FileLoadContext&) const override { return nullptr; }
};

class LateFormats : public qel::Library
{
public:
    // The base is named with its content class in brackets. That is the class findFileContentClass
    // returns for "table.late" while this library is registered.
    LateFormats() { qel::declareClass<LateTableFormat> (*this, "FileKindsTestLateFormat", "FileFormat(Color3dBuffer)"); }
    juce::String getName() const override { return "FileKindsTestLateFormats"; }
};

TEST_F (FileKinds, TheContentClassFollowsTheFormatsRegisteredAndTheirAnswers)
{
    // The formats that could answer are remembered between look-ups: one registered or removed
    // later is seen by the next look-up, and each look-up asks them about the file anew.
    const auto path = folder.file ("table.late");
    EXPECT_EQ (vimor::findFileContentClass (path), qel::Object::staticMetaClass);
    auto& top = qel::getTopLevelLibrary();
    top.addChildLibrary (new LateFormats());
    EXPECT_EQ (vimor::findFileContentClass (path)->getName(), "Color3dBuffer");
    // The format stays registered and only its answer changes, so the next look-up must ask
    // canLoad again to fall back to qel::Object.
    ASSERT_TRUE (path.deleteFile());
    EXPECT_EQ (vimor::findFileContentClass (path), qel::Object::staticMetaClass);
    folder.file ("table.late");
    EXPECT_EQ (vimor::findFileContentClass (path)->getName(), "Color3dBuffer");
    top.removeChildLibrary ("FileKindsTestLateFormats");
    EXPECT_EQ (vimor::findFileContentClass (path), qel::Object::staticMetaClass);
}

TEST_F (FileKinds, TheContentOfADocumentIsItsElement)
{
    auto* layerGenerator = qel::findClassByName ("LayerGenerator");
    vimortest::Held held (new vimor::Document (folder.root.getChildFile ("a.compo"), layerGenerator));
    auto& document = *held.as<vimor::Document>();
    // The document has a class but no element yet, and its path was not created on disk, so there
    // is no content to give.
    EXPECT_EQ (vimor::getFileContent (&document, true), nullptr);
    auto* element = layerGenerator->createObject (nullptr);
    document.content.set (element, false);
    // The very same object must come back, not a copy of it.
    EXPECT_EQ (vimor::getFileContent (&document, false), element);
    EXPECT_EQ (vimor::getFileContent (nullptr, true), nullptr);
}

} // namespace fileKindsTest
