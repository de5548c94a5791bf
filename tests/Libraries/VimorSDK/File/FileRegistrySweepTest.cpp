// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FileTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/VimorSDK/File/DataFiles.h"

#include <cstdlib>
#include <vector>

namespace fileRegistrySweepTest
{
using namespace fileTestSupport;

using FileRegistrySweep = FileSuite;

// Gathers the classes of one library that derive from Object. The pointers are borrowed, so they
// must not be used once the library has been removed.
std::vector<qel::Class*> classesOf (qel::Library& library)
{
    std::vector<qel::Class*> classes;
    library.collectClasses (qel::classOf<qel::Object>(), true, classes);
    return classes;
}

// Walks the classes of the File library and its Message child, checking name lookup, variable
// types and instantiation. A newly registered class is covered without editing this test.
TEST_F (FileRegistrySweep, EveryConcreteClassInstantiatesUnderItsOwnNameWithResolvedVariables)
{
    auto* file = qel::getTopLevelLibrary().findChildLibrary ("File");
    ASSERT_NE (file, nullptr);
    auto* messages = file->findChildLibrary ("Message");
    ASSERT_NE (messages, nullptr);
    auto classes = classesOf (*file);
    // The message classes sit in a child library and are appended here, so that one loop checks
    // both sets.
    for (auto* cls : classesOf (*messages))
        classes.push_back (cls);
    // A lower bound, so that an empty or nearly empty collection can't let the loop pass without
    // checking anything.
    ASSERT_GE (classes.size(), 20u);

    for (auto* cls : classes)
    {
        // Comparing pointers catches two classes sharing a name, where the lookup could return
        // just one of them.
        EXPECT_EQ (qel::findClassByName (cls->getName()), cls) << cls->getName();
        // A null variableClass means that the type named in a declaration was not resolved.
        // Abstract classes are checked too, since this runs before they are skipped.
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
            EXPECT_NE (cls->getVariableSignature (i)->variableClass, nullptr) << cls->getName() << "::" << cls->getVariableSignature (i)->name;
        // Abstract classes give null from createObject, as the next test shows, and would fail the
        // assertion below.
        if (cls->isAbstract())
            continue;
        // The holder lives for one pass of the loop, so each instance is released before the next
        // class is tried.
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        // An object that reports its base class instead of its own would be caught here.
        EXPECT_EQ (object.object->getClass(), cls) << cls->getName();
    }
}

TEST_F (FileRegistrySweep, AbstractBasesMakeNoInstances)
{
    for (auto* name : { "File", "CompositeFile", "FileMessage", "FileFormat", "FileFormat(Color2dBuffer)", "PixelFileFormat" })
    {
        auto* cls = qel::findClassByName (name);
        // Checked first, so that the null expected below comes from the class being abstract and
        // not from a misspelled name.
        ASSERT_NE (cls, nullptr) << name;
        EXPECT_EQ (cls->createObject (nullptr), nullptr) << name;
    }
}

// Compares the library with the table position by position. Adding, removing or moving a class
// registration therefore needs the same change at the same place in the table.
TEST_F (FileRegistrySweep, TheLibraryDeclaresTheClassTableInItsOrder)
{
    // name, base-class expression, abstract; generators are marked with a base of "generator".
    struct Row
    {
        const char* name;
        // An expression for findClassByName, not always a plain name: "OwnedVector(File)" is a
        // base made from a template-like class and its argument.
        const char* base;
        bool isAbstract;
    };
    const std::vector<Row> table {
        { "File", "Object", true },
        { "FileVector", "OwnedVector(File)", false },
        { "FileSelection", "Selection(File)", false },
        { "DataFile", "File", false },
        { "ImageFile", "DataFile", false },
        { "PsdImageFile", "ImageFile", false },
        { "ColorLutFile", "DataFile", false },
        { "SvgFile", "DataFile", false },
        { "Scene3dFile", "DataFile", false },
        { "AudioStreamInformations", "Object", false },
        { "VideoStreamInformations", "Object", false },
        { "StreamFile", "DataFile", false },
        { "VideoFile", "StreamFile", false },
        { "AudioFile", "StreamFile", false },
        { "TextFile", "DataFile", false },
        { "CubeMapFile", "DataFile", false },
        { "XmlFile", "DataFile", false },
        { "ZelbaFile", "DataFile", false },
        { "CompositeFileCache", "Object", false },
        { "CompositeFile", "File", true },
        { "Directory", "CompositeFile", false },
        { "MediaDirectory", "Directory", false },
        { "Document", "CompositeFile", true },
        { "DocumentVector", "OwnedVector(Document)", false },
        { "DocumentSelection", "Selection(Document)", false },
        { "LoadDocumentContentStateRemoteCall", "RemoteCall", false },
        { "DocumentImportOptions", "Object", false },
        { "ComputeCacheTask", "VimorTask", false },
        { "ConsolidateDocumentTask", "VimorTask", false },
        { "FileReference", "Object", false },
        { "FileReferenceSelection", "Selection(FileReference)", false },
        { "ExternalFilesDirectory", "CompositeFile", false },
        { "MissingFile", "File", false },
        { "MissingFilesDirectory", "CompositeFile", false },
        { "MediaDirectoryConfiguration", "NameableObject", false },
        { "MediaDirectories", "CompositeFile", false },
        { "MediaDirectoriesConfiguration", "Object", false },
        { "DataAutoSaveConfiguration", "Object", false },
        { "DocumentContentMessage", "Message", false },
        { "RequestSessionDumpRemoteCall", "RemoteCall", false },
        { "JoinSessionRemoteCall", "RemoteCall", false },
        { "LeaveSessionRemoteCall", "RemoteCall", false },
        { "DumpSessionRemoteCall", "RemoteCall", false },
        { "SessionServerClient", "NetworkClient", false },
        { "SessionServer", "Object", false },
        { "Session", "Object", false },
        { "DataServiceConfiguration", "Object", false },
        { "RootGroupTask", "GroupTask", false },
        { "DataRootDirectory", "Object", false },
        { "FileFormat", "Converter({source=File, target=ObjectOwnedPointer})", true },
        { "PixelFileFormat", "FileFormat(Color2dBuffer)", true },
        { "Group3dFileFormat", "FileFormat(Group3d)", true },
        { "ImageFileExporter", "Object", true },
        { "VideoExporter", "Object", true },
        { "RasterizedVideoExporter", "VideoExporter", true },
        { "AudioExporter", "Object", true },
        { "AVFileExporter", "Object", true },
        { "DataService", "Service", false },
    };
    auto* file = qel::getTopLevelLibrary().findChildLibrary ("File");
    ASSERT_NE (file, nullptr);
    const auto& classes = file->getClasses();
    // Fatal on purpose: with unequal sizes the loop below could index past the end of classes.
    ASSERT_EQ (classes.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i)
    {
        EXPECT_EQ (classes[i]->getName(), table[i].name) << i;
        EXPECT_EQ (classes[i]->isAbstract(), table[i].isAbstract) << table[i].name;
        // The base is compared as a class pointer, so the spelling in the table just has to
        // resolve to the same class, whatever name that class reports.
        auto* base = qel::findClassByName (table[i].base);
        EXPECT_EQ (classes[i]->getBaseClass(), base) << table[i].name << " : " << table[i].base;
    }
    juce::StringArray generators;
    // Generators are listed apart from the classes. "Document" and "FileReference" appear in both
    // lists: the plain name is a class, and the form with an argument comes from the generator.
    for (auto* generator : file->getClassGenerators())
        generators.add (generator->getName());
    EXPECT_EQ (generators, juce::StringArray ({ "Document", "FileReference", "FileFormat" }));

    // The first lookup by this name yields the generated class, and the second has to return the
    // same object, since classes are compared by address throughout. The result derives from the
    // plain Document.
    auto* scene = qel::findClassByName ("Document(Object)");
    ASSERT_NE (scene, nullptr);
    EXPECT_EQ (qel::findClassByName ("Document(Object)"), scene) << "generated once";
    EXPECT_EQ (scene->getBaseClass(), qel::findClassByName ("Document"));
}

TEST_F (FileRegistrySweep, ExporterSchemasCarryTheirDefaults)
{
    // Looks up one attribute of one variable and returns it as text. A missing class, variable or
    // attribute gives "?", so a failure shows as a readable mismatch instead of a null access.
    const auto attribute = [] (const char* cls, const char* variable, const char* name) {
        auto* c = qel::findClassByName (cls);
        const auto index = c != nullptr ? c->findVariableIndex (variable) : -1;
        const auto state = index >= 0 ? c->getVariableSignature (index)->getAttributes().getState (name) : nullptr;
        // Spaces and line breaks are removed, so the expected text "{p=48000,q=1}" doesn't depend
        // on how the state is laid out when printed.
        return state != nullptr ? qel::toText (*state).removeCharacters (" \n") : juce::String ("?");
    };
    EXPECT_EQ (attribute ("AudioExporter", "timeBase", "default"), "{p=48000,q=1}");
    EXPECT_EQ (attribute ("AudioExporter", "numChannels", "default"), "2");
    EXPECT_EQ (attribute ("VideoExporter", "resolution", "visible"), "False");
    EXPECT_EQ (attribute ("AVFileExporter", "outputFile", "visible"), "False");
}

/** Destroys the File library and tells whether its classes, its generators' classes, its
    message classes and the set of data-file kinds are gone. */
bool destroyTheLibraryAndCheck()
{
    // Covers plain classes, a message class from the child library and one class from each of the
    // three generators.
    const char* names[] = { "File", "DataFile", "TextFile", "Document", "DataRootDirectory", "DataService", "SaveDocumentMessage", "Document(Object)", "FileReference(Object)", "FileFormat(Color2dBuffer)" };
    // The set has to exist beforehand, or finding it gone at the end would prove nothing.
    bool ok = vimor::DataFiles::getInstanceIfCreated() != nullptr;
    // Untyped addresses, because the classes are destroyed below: from then on they may be
    // compared but not dereferenced.
    std::vector<const void*> before;
    for (auto* name : names)
    {
        // Looking up a name such as "Document(Object)" also makes sure that the generated class
        // exists before the removal. A name that doesn't resolve makes the whole check fail.
        before.push_back (qel::findClassByName (name));
        ok = ok && before.back() != nullptr;
    }
    // Everything above has to come before this line, and everything after it works with names and
    // saved addresses alone.
    qel::getTopLevelLibrary().removeChildLibrary ("File");
    ok = ok && qel::getTopLevelLibrary().findChildLibrary ("File") == nullptr;
    // A name may resolve again only to a class it hid, such as a test stand-in still loaded.
    for (size_t i = 0; i < before.size(); ++i)
        ok = ok && (const void*) qel::findClassByName (names[i]) != before[i];
    // The earlier results are carried along in ok, so one failed step is enough to return false.
    return ok && vimor::DataFiles::getInstanceIfCreated() == nullptr;
}

TEST_F (FileRegistrySweep, DestroyingTheLibraryLeavesNoneOfItsClassesGeneratorsOrDataFileKinds)
{
    // In a child process, so that the other tests keep the library; a fresh one, since a fork of
    // this process could inherit a lock that another thread holds.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // The child turns the result into its exit code, 0 for success, which is all that the parent
    // sees. Removing the library therefore never touches the registry of the parent process.
    EXPECT_EXIT (std::exit (destroyTheLibraryAndCheck() ? 0 : 1), testing::ExitedWithCode (0), "");
}

} // namespace fileRegistrySweepTest
