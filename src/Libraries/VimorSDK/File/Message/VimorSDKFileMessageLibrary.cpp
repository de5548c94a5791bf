// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Message/VimorSDKFileMessageLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/File/Message/DocumentMessages.h"
#include "Libraries/VimorSDK/File/Message/FileMessages.h"
#include "Libraries/VimorSDK/File/Message/ImportDocumentMessage.h"

namespace vimor
{
// Registers the message classes with this library and takes them out again on destruction. Each
// declaration gives the class's own name and the name of its base as strings, and a base declared
// here stands above the rows that refer to it: FileMessage before its ten subclasses,
// DocumentMessage before its five. A new row therefore has to go below its base. The destructor
// walks the list backwards, so that subclasses leave before their base.
VimorSDKFileMessageLibrary::VimorSDKFileMessageLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // the operations they run exist.
    qel::declareClass<FileMessage> (*this, "FileMessage", "Message", { .isAbstract = true });
    qel::declareClass<EnsureIsUpToDateFileMessage> (*this, "EnsureIsUpToDateFileMessage", "FileMessage");
    qel::declareClass<RenameFileMessage> (*this, "RenameFileMessage", "FileMessage");
    qel::declareClass<ReloadFileMessage> (*this, "ReloadFileMessage", "FileMessage");
    qel::declareClass<CloneFileMessage> (*this, "CloneFileMessage", "FileMessage");
    qel::declareClass<MoveFileMessage> (*this, "MoveFileMessage", "FileMessage");
    qel::declareClass<DeleteFileMessage> (*this, "DeleteFileMessage", "FileMessage");
    qel::declareClass<CreateDirectoryMessage> (*this, "CreateDirectoryMessage", "FileMessage");
    qel::declareClass<ClearCacheFileMessage> (*this, "ClearCacheFileMessage", "FileMessage");
    qel::declareClass<AddUserFileMessage> (*this, "AddUserFileMessage", "FileMessage");
    qel::declareClass<RemoveUserFileMessage> (*this, "RemoveUserFileMessage", "FileMessage");
    // Based on Message directly, since it finds its directory by label and has no file to resolve.
    qel::declareClass<CacheMediaDirectoryMessage> (*this, "CacheMediaDirectoryMessage", "Message");
    // Abstract like FileMessage: it is the named base of the five rows that follow.
    qel::declareClass<DocumentMessage> (*this, "DocumentMessage", "Message", { .isAbstract = true });
    qel::declareClass<SaveDocumentMessage> (*this, "SaveDocumentMessage", "DocumentMessage");
    qel::declareClass<LoadVersionDocumentMessage> (*this, "LoadVersionDocumentMessage", "DocumentMessage");
    qel::declareClass<SaveVersionDocumentMessage> (*this, "SaveVersionDocumentMessage", "DocumentMessage");
    qel::declareClass<AddGraphicsUserDocumentMessage> (*this, "AddGraphicsUserDocumentMessage", "DocumentMessage");
    qel::declareClass<RemoveGraphicsUserDocumentMessage> (*this, "RemoveGraphicsUserDocumentMessage", "DocumentMessage");
    qel::declareClass<ImportDocumentMessage> (*this, "ImportDocumentMessage", "Message");
    qel::declareClass<EnsureIsUpToDatePathMessage> (*this, "EnsureIsUpToDatePathMessage", "Message");
}

VimorSDKFileMessageLibrary::~VimorSDKFileMessageLibrary()
{
    // The list is kept in a local value, so the loop does not walk a collection that removeClass
    // is changing.
    const auto classes = getClasses();
    // EnsureIsUpToDatePathMessage, declared last, goes first, and FileMessage goes last.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKFileMessageLibrary::getName() const
{
    return "Message";
}

} // namespace vimor
