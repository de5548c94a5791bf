// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/VimorSDKFileLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/Message/VimorSDKFileMessageLibrary.h"

namespace vimor
{
VimorSDKFileLibrary::VimorSDKFileLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    qel::declareClass<File> (*this, "File", "Object", { .isAbstract = true });
    qel::declareClass<FileVector> (*this, "FileVector", "OwnedVector(File)");
    qel::declareClass<FileSelection> (*this, "FileSelection", "Selection(File)");
    qel::declareClass<DataFile> (*this, "DataFile", "File");
    // later: the file-kind set, ImageFile, PsdImageFile, ColorLutFile, SvgFile, Scene3dFile,
    //        AudioStreamInformations, VideoStreamInformations, StreamFile, VideoFile, AudioFile,
    //        TextFile, CubeMapFile, XmlFile, ZelbaFile, CompositeFileCache
    qel::declareClass<CompositeFile> (*this, "CompositeFile", "File", { .isAbstract = true });
    qel::declareClass<Directory> (*this, "Directory", "CompositeFile");
    qel::declareClass<MediaDirectory> (*this, "MediaDirectory", "Directory");
    qel::declareClass<Document> (*this, "Document", "CompositeFile", { .isAbstract = true });
    qel::Library::declareClassGenerator (*this, "Document", new DocumentClassGenerator());
    qel::declareClass<DocumentVector> (*this, "DocumentVector", "OwnedVector(Document)");
    qel::declareClass<DocumentSelection> (*this, "DocumentSelection", "Selection(Document)");
    qel::declareClass<LoadDocumentContentStateRemoteCall> (*this, "LoadDocumentContentStateRemoteCall", "RemoteCall");
    // later: DocumentImportOptions, ComputeCacheTask, ConsolidateDocumentTask
    qel::declareClass<FileReference> (*this, "FileReference", "Object");
    qel::Library::declareClassGenerator (*this, "FileReference", new FileReferenceClassGenerator());
    qel::declareClass<FileReferenceSelection> (*this, "FileReferenceSelection", "Selection(FileReference)");
    qel::declareClass<ExternalFilesDirectory> (*this, "ExternalFilesDirectory", "CompositeFile");
    qel::declareClass<MissingFile> (*this, "MissingFile", "File");
    qel::declareClass<MissingFilesDirectory> (*this, "MissingFilesDirectory", "CompositeFile");
    qel::declareClass<MediaDirectoryConfiguration> (*this, "MediaDirectoryConfiguration", "NameableObject");
    qel::declareClass<MediaDirectories> (*this, "MediaDirectories", "CompositeFile");
    qel::declareClass<MediaDirectoriesConfiguration> (*this, "MediaDirectoriesConfiguration", "Object");
    qel::declareClass<DataAutoSaveConfiguration> (*this, "DataAutoSaveConfiguration", "Object");
    // later: DocumentContentMessage, RequestSessionDumpRemoteCall, JoinSessionRemoteCall,
    //        LeaveSessionRemoteCall, DumpSessionRemoteCall, SessionServerClient, SessionServer,
    //        Session
    qel::declareClass<DataServiceConfiguration> (*this, "DataServiceConfiguration", "Object");
    qel::declareClass<RootGroupTask> (*this, "RootGroupTask", "GroupTask");
    qel::declareClass<DataRootDirectory> (*this, "DataRootDirectory", "Object");
    // later: FileFormat, FileFormat(X), PixelFileFormat, Group3dFileFormat, ImageFileExporter,
    //        VideoExporter, RasterizedVideoExporter, AudioExporter, AVFileExporter
    qel::declareClass<DataService> (*this, "DataService", "Service");

    addChildLibrary (new VimorSDKFileMessageLibrary());
}

VimorSDKFileLibrary::~VimorSDKFileLibrary()
{
    if (auto* messages = findChildLibrary ("Message"))
        removeChildLibrary (messages);
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        // A generator follows the plain class of its name and goes first.
        removeClassGenerator ((*it)->getName());
        removeClass (*it);
    }
}

juce::String VimorSDKFileLibrary::getName() const
{
    return "File";
}

} // namespace vimor
