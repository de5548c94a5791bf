// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/VimorSDKFileLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Libraries/VimorSDK/File/CompositeFileCache.h"
#include "Libraries/VimorSDK/File/ComputeCacheTask.h"
#include "Libraries/VimorSDK/File/ConsolidateDocumentTask.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/DataFiles.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/FileExporters.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/DocumentImportOptions.h"
#include "Libraries/VimorSDK/File/FileFormat.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/Group3dFileFormat.h"
#include "Libraries/VimorSDK/File/Message/VimorSDKFileMessageLibrary.h"
#include "Libraries/VimorSDK/File/ImageFile.h"
#include "Libraries/VimorSDK/File/PixelFileFormat.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Libraries/VimorSDK/File/Session/DocumentContentMessage.h"
#include "Libraries/VimorSDK/File/Session/Session.h"
#include "Libraries/VimorSDK/File/Session/SessionRemoteCalls.h"
#include "Libraries/VimorSDK/File/StreamFile.h"
#include "Libraries/VimorSDK/File/TextFile.h"

namespace vimor
{
// Registers the classes for files, documents, sessions and exporters by name, and takes them out
// again on destruction. The constructor is the single list: one row per class, giving its name and
// its base as text, and a base that is itself declared here has its row further up. Some rows
// bring extras beside the class, namely a generator, the plain document factory or the
// auto-declared singletons. The destructor walks the registered classes backwards and picks the
// extras to undo by class name, so a new extra of another kind needs a matching step there.
VimorSDKFileLibrary::VimorSDKFileLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    qel::declareClass<File> (*this, "File", "Object", { .isAbstract = true });
    qel::declareClass<FileVector> (*this, "FileVector", "OwnedVector(File)");
    qel::declareClass<FileSelection> (*this, "FileSelection", "Selection(File)");
    // The singletons added next belong to this row: the destructor withdraws them when it reaches
    // the name "DataFile", just before it removes the class.
    qel::declareClass<DataFile> (*this, "DataFile", "File");
    if (auto* kinds = DataFiles::getInstance())
        qel::ClassRegistry::getInstance().addAutoDeclaredSingletons (kinds);
    // The DataFile subclasses start here, after the singletons are added. On the way out they are
    // therefore removed while those singletons are still registered.
    qel::declareClass<ImageFile> (*this, "ImageFile", "DataFile");
    qel::declareClass<PsdImageFile> (*this, "PsdImageFile", "ImageFile");
    qel::declareClass<ColorLutFile> (*this, "ColorLutFile", "DataFile");
    qel::declareClass<SvgFile> (*this, "SvgFile", "DataFile");
    qel::declareClass<Scene3dFile> (*this, "Scene3dFile", "DataFile");
    qel::declareClass<AudioStreamInformations> (*this, "AudioStreamInformations", "Object");
    qel::declareClass<VideoStreamInformations> (*this, "VideoStreamInformations", "Object");
    // StreamFile comes before VideoFile and AudioFile because both name it as their base.
    qel::declareClass<StreamFile> (*this, "StreamFile", "DataFile");
    qel::declareClass<VideoFile> (*this, "VideoFile", "StreamFile");
    qel::declareClass<AudioFile> (*this, "AudioFile", "StreamFile");
    qel::declareClass<TextFile> (*this, "TextFile", "DataFile");
    qel::declareClass<CubeMapFile> (*this, "CubeMapFile", "DataFile");
    qel::declareClass<XmlFile> (*this, "XmlFile", "DataFile");
    qel::declareClass<ZelbaFile> (*this, "ZelbaFile", "DataFile");
    qel::declareClass<CompositeFileCache> (*this, "CompositeFileCache", "Object");
    // CompositeFile is the base of Directory, Document and the other directory rows below, so it
    // has to stay above them.
    qel::declareClass<CompositeFile> (*this, "CompositeFile", "File", { .isAbstract = true });
    qel::declareClass<Directory> (*this, "Directory", "CompositeFile");
    qel::declareClass<MediaDirectory> (*this, "MediaDirectory", "Directory");
    qel::declareClass<Document> (*this, "Document", "CompositeFile", { .isAbstract = true });
    // The generator carries the same name as the class in the row above. The destructor relies on
    // that match: it searches the generators for the name of the class it is about to remove.
    qel::Library::declareClassGenerator (*this, "Document", new DocumentClassGenerator());
    // This factory is a function pointer set outside the class and generator lists, so removing
    // those would not clear it. The destructor resets it to null when it reaches "Document".
    setPlainDocumentFactory (&createDocumentWithoutContentClass);
    qel::declareClass<DocumentVector> (*this, "DocumentVector", "OwnedVector(Document)");
    qel::declareClass<DocumentSelection> (*this, "DocumentSelection", "Selection(Document)");
    // RemoteCall has no row in this constructor; like VimorTask, Message, NetworkClient and
    // Service, it is a base this library takes from outside.
    qel::declareClass<LoadDocumentContentStateRemoteCall> (*this, "LoadDocumentContentStateRemoteCall", "RemoteCall");
    qel::declareClass<DocumentImportOptions> (*this, "DocumentImportOptions", "Object");
    qel::declareClass<ComputeCacheTask> (*this, "ComputeCacheTask", "VimorTask");
    qel::declareClass<ConsolidateDocumentTask> (*this, "ConsolidateDocumentTask", "VimorTask");
    qel::declareClass<FileReference> (*this, "FileReference", "Object");
    // Same pairing as for "Document": class first, generator of the same name directly after it.
    qel::Library::declareClassGenerator (*this, "FileReference", new FileReferenceClassGenerator());
    qel::declareClass<FileReferenceSelection> (*this, "FileReferenceSelection", "Selection(FileReference)");
    qel::declareClass<ExternalFilesDirectory> (*this, "ExternalFilesDirectory", "CompositeFile");
    qel::declareClass<MissingFile> (*this, "MissingFile", "File");
    qel::declareClass<MissingFilesDirectory> (*this, "MissingFilesDirectory", "CompositeFile");
    qel::declareClass<MediaDirectoryConfiguration> (*this, "MediaDirectoryConfiguration", "NameableObject");
    qel::declareClass<MediaDirectories> (*this, "MediaDirectories", "CompositeFile");
    qel::declareClass<MediaDirectoriesConfiguration> (*this, "MediaDirectoriesConfiguration", "Object");
    qel::declareClass<DataAutoSaveConfiguration> (*this, "DataAutoSaveConfiguration", "Object");
    qel::declareClass<DocumentContentMessage> (*this, "DocumentContentMessage", "Message");
    qel::declareClass<RequestSessionDumpRemoteCall> (*this, "RequestSessionDumpRemoteCall", "RemoteCall");
    qel::declareClass<JoinSessionRemoteCall> (*this, "JoinSessionRemoteCall", "RemoteCall");
    qel::declareClass<LeaveSessionRemoteCall> (*this, "LeaveSessionRemoteCall", "RemoteCall");
    qel::declareClass<DumpSessionRemoteCall> (*this, "DumpSessionRemoteCall", "RemoteCall");
    qel::declareClass<SessionServerClient> (*this, "SessionServerClient", "NetworkClient");
    qel::declareClass<SessionServer> (*this, "SessionServer", "Object");
    qel::declareClass<Session> (*this, "Session", "Object");
    qel::declareClass<DataServiceConfiguration> (*this, "DataServiceConfiguration", "Object");
    qel::declareClass<RootGroupTask> (*this, "RootGroupTask", "GroupTask");
    qel::declareClass<DataRootDirectory> (*this, "DataRootDirectory", "Object");
    // The base is a parameterised name: a Converter whose source is File and whose target is
    // ObjectOwnedPointer.
    qel::declareClass<FileFormat> (*this, "FileFormat", "Converter({source=File, target=ObjectOwnedPointer})", { .isAbstract = true });
    // Stands ahead of the two format rows below, whose bases, FileFormat(Color2dBuffer) and
    // FileFormat(Group3d), are FileFormat with a parameter.
    qel::Library::declareClassGenerator (*this, "FileFormat", new FileFormatClassGenerator());
    qel::declareClass<PixelFileFormat> (*this, "PixelFileFormat", "FileFormat(Color2dBuffer)", { .isAbstract = true });
    qel::declareClass<Group3dFileFormat> (*this, "Group3dFileFormat", "FileFormat(Group3d)", { .isAbstract = true });
    qel::declareClass<ImageFileExporter> (*this, "ImageFileExporter", "Object", { .isAbstract = true });
    qel::declareClass<VideoExporter> (*this, "VideoExporter", "Object", { .isAbstract = true });
    qel::declareClass<RasterizedVideoExporter> (*this, "RasterizedVideoExporter", "VideoExporter", { .isAbstract = true });
    qel::declareClass<AudioExporter> (*this, "AudioExporter", "Object", { .isAbstract = true });
    qel::declareClass<AVFileExporter> (*this, "AVFileExporter", "Object", { .isAbstract = true });
    // As the last row, DataService is the first class the destructor removes, while the file and
    // session classes are still registered.
    qel::declareClass<DataService> (*this, "DataService", "Service");

    // Added after every class of this library, so it is the first thing to go. No pointer is kept;
    // the destructor finds it again by its name, "Message".
    addChildLibrary (new VimorSDKFileMessageLibrary());
}

// Undoes the constructor from the end: child library, then for each class its extras, then the
// class itself.
VimorSDKFileLibrary::~VimorSDKFileLibrary()
{
    if (auto* messages = findChildLibrary ("Message"))
        removeChildLibrary (messages);
    // Exact reverse of the declarations: a generator is declared right after the class of its name.
    const auto classes = getClasses();
    // The order comes from the registered list, not from a second list written out here, so a
    // plain new row in the constructor needs no counterpart in this loop.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        // The name is read before anything is removed because it steers the three steps below.
        const auto name = (*it)->getName();
        if (name == "Document")
            setPlainDocumentFactory (nullptr);
        // For most classes this search finds nothing. For "Document", "FileReference" and
        // "FileFormat" it removes the generator first and leaves the class to the end of the pass,
        // the reverse of how the two were declared.
        for (auto* generator : getClassGenerators())
            if (generator->getName() == name)
            {
                removeClassGenerator (name);
                // The search must stop here: the removal changes the collection this loop is
                // running over, and a name has one generator at most.
                break;
            }
        // By now the subclasses from ImageFile to ZelbaFile are gone. The constructor asks for
        // getInstance, whereas this uses getInstanceIfCreated so that teardown does not bring the
        // singleton into being.
        if (name == "DataFile")
            if (auto* kinds = DataFiles::getInstanceIfCreated())
                qel::ClassRegistry::getInstance().removeAutoDeclaredSingletons (kinds);
        // Last in the pass, once the factory, generator or singletons tied to this class have been
        // withdrawn.
        removeClass (*it);
    }
}

juce::String VimorSDKFileLibrary::getName() const
{
    // Child libraries are looked up by such names, as the destructor does with "Message", so
    // changing this string affects whoever searches for "File".
    return "File";
}

} // namespace vimor
