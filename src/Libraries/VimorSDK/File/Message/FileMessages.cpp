// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Message/FileMessages.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/MediaDirectories.h"

namespace vimor
{
namespace fileMessageRetries
{
// Carries file requests to the service that processes them. Messages bound to a file resolve their
// weak pointer on arrival and call the matching File method, doing nothing when it gives null.
// Adding and removing users must not be lost that way, so these go back to the running service
// through retry until the file resolves or the limit is passed, while the data service counts
// waiting registrations so that removals stay behind them. The last two messages work from a name
// or path instead and look it up under the data root.
constexpr int maxFailures = 10000;

/** Re-posts message to the running service, or reports the error once the limit is passed;
    true when it was re-posted. */
bool retry (qel::Message& message, qel::PositiveInteger& numFailures, qel::ExecutionContext& context)
{
    // Tested before the increment: arrivals with 0 to 10000 failures are posted again, 10001 posts
    // in all, and an arrival with 10001 reports the error.
    if (numFailures.getValue() > maxFailures)
    {
        context.error ("Something went wrong while trying to synchronize number of users in data service");
        return false;
    }
    // The new count has to be in place before the post, since AddUserFileMessage::process takes a
    // value above zero to mean that the message has waited.
    numFailures.setValue (numFailures.getValue() + 1, false);
    if (auto* service = qel::getCurrentService())
    {
        // Keeps the origin, which the user messages test again on each pass.
        service->postMessage (message, message.getOrigin());
        return true;
    }
    // Reached when no service runs on this thread; the caller sees the same false as for a passed
    // limit, but no error is reported.
    return false;
}
} // namespace fileMessageRetries

bool isTrustedFileMessageOrigin (const qel::MessageOrigin* origin)
{
    // Accepts a message without origin or one whose origin is a Service. The null test is needed
    // because dynamic_cast of null is null, which would otherwise read as a refusal. The document
    // messages use the same rule.
    return origin == nullptr || dynamic_cast<const qel::Service*> (origin) != nullptr;
}

//==============================================================================
void FileMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FileMessage::file, "WeakPointer(File)", "file");
}

FileMessage::FileMessage()
{
    qel::parentDeclaredMembers (*this);
}

FileMessage::FileMessage (File* target) : FileMessage()
{
    // Set after the delegated constructor has parented the declared members.
    file.set (target, false);
}

File* FileMessage::resolveFile()
{
    // A refused origin and an unresolved file both give null, so callers that retry cannot use
    // this method and test the origin first.
    return isTrustedFileMessageOrigin (getOrigin()) ? file.get() : nullptr;
}

void EnsureIsUpToDateFileMessage::process (qel::ExecutionContext&)
{
    if (auto* service = getCurrentDataService())
        if (auto* target = resolveFile())
            service->queueFileCheck (target);
}

void ReloadFileMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReloadFileMessage::recursively, "Boolean", "recursively");
}

ReloadFileMessage::ReloadFileMessage()
{
    qel::parentDeclaredMembers (*this);
}

ReloadFileMessage::ReloadFileMessage (File* target, bool recursive) : FileMessage (target)
{
    // Needed beside the base constructor's call, which ran before recursively was constructed.
    qel::parentDeclaredMembers (*this);
    recursively.setValue (recursive, false);
}

void ReloadFileMessage::process (qel::ExecutionContext&)
{
    if (auto* target = resolveFile())
        target->reload (recursively.getValue());
}

void RenameFileMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RenameFileMessage::name, "String", "name");
}

RenameFileMessage::RenameFileMessage()
{
    qel::parentDeclaredMembers (*this);
}

RenameFileMessage::RenameFileMessage (File* target, const juce::String& newName) : FileMessage (target)
{
    qel::parentDeclaredMembers (*this);
    name.setValue (newName, false);
}

void RenameFileMessage::process (qel::ExecutionContext&)
{
    if (auto* target = resolveFile())
        target->rename (name.getValue());
}

void CloneFileMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CloneFileMessage::name, "String", "name");
}

CloneFileMessage::CloneFileMessage()
{
    qel::parentDeclaredMembers (*this);
}

CloneFileMessage::CloneFileMessage (File* target, const juce::String& destinationPath) : FileMessage (target)
{
    qel::parentDeclaredMembers (*this);
    // Despite its name, this variable holds the destination path, and process passes it to cloneTo
    // as such.
    name.setValue (destinationPath, false);
}

void CloneFileMessage::process (qel::ExecutionContext&)
{
    if (auto* target = resolveFile())
        target->cloneTo (name.getValue(), nullptr);
}

void MoveFileMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MoveFileMessage::path, "String", "path");
    c.variable (&MoveFileMessage::name, "String", "name");
}

MoveFileMessage::MoveFileMessage()
{
    qel::parentDeclaredMembers (*this);
}

MoveFileMessage::MoveFileMessage (File* target, const juce::String& destinationPath, const juce::String& newName) : FileMessage (target)
{
    qel::parentDeclaredMembers (*this);
    path.setValue (destinationPath, false);
    name.setValue (newName, false);
}

void MoveFileMessage::process (qel::ExecutionContext&)
{
    if (auto* target = resolveFile())
        target->moveInto (path.getValue(), name.getValue());
}

void DeleteFileMessage::process (qel::ExecutionContext&)
{
    if (auto* target = resolveFile())
        target->deleteFile();
}

void CreateDirectoryMessage::process (qel::ExecutionContext&)
{
    if (auto* target = resolveFile())
        target->createDirectory();
}

void ClearCacheFileMessage::process (qel::ExecutionContext& context)
{
    if (auto* target = resolveFile())
    {
        // Opened only once the file is resolved, so a dropped message leaves no empty section. Any
        // return added before endSection would leave the section open.
        context.beginSection ("Clearing cache of " + target->getDataPath());
        target->clearCache();
        context.endSection();
    }
}

//==============================================================================
void AddUserFileMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AddUserFileMessage::fileReference, "WeakPointer(FileReference)", "fileReference");
    c.variable (&AddUserFileMessage::numFailures, "PositiveInteger", "numFailures");
}

AddUserFileMessage::AddUserFileMessage()
{
    qel::parentDeclaredMembers (*this);
}

AddUserFileMessage::AddUserFileMessage (File* target, FileReference* reference) : FileMessage (target)
{
    qel::parentDeclaredMembers (*this);
    fileReference.set (reference, false);
}

void AddUserFileMessage::process (qel::ExecutionContext& context)
{
    if (! isTrustedFileMessageOrigin (getOrigin()))
        return;
    auto* service = getCurrentDataService();
    // Read from the stored address, which is there even when the file does not resolve; it is the
    // key of the service's waiting count.
    const auto uid = file.getStoredAddress().uid;
    const bool wasWaiting = numFailures.getValue() > 0;
    if (auto* target = file.get())
    {
        // A registration that succeeds on its first arrival was never counted, so there is nothing
        // to take off. Without a data service the counting is skipped but the user is still added.
        if (wasWaiting && service != nullptr)
            service->countWaitingUserRegistration (uid, -1);
        // The reference is resolved only now, on the pass that finds the file, not when the
        // message was made.
        target->addUser (fileReference.get());
        return;
    }
    // Separates a message made for no file, which is dropped, from one whose file is not there
    // yet, which is retried.
    if (file.isNull())
        return;
    const bool reposted = fileMessageRetries::retry (*this, numFailures, context);
    // Over three passes where the file appears on the third: the first re-post counts 1, the
    // second leaves it unchanged, and the third takes it off above. Giving up after a wait also
    // takes it off here, so that removals are not held back by a registration that will never
    // come.
    if (service != nullptr && reposted != wasWaiting)
        service->countWaitingUserRegistration (uid, reposted ? 1 : -1);
}

void RemoveUserFileMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RemoveUserFileMessage::fileReference, "WeakPointer(FileReference)", "fileReference");
    c.variable (&RemoveUserFileMessage::numFailures, "PositiveInteger", "numFailures");
}

RemoveUserFileMessage::RemoveUserFileMessage()
{
    qel::parentDeclaredMembers (*this);
}

RemoveUserFileMessage::RemoveUserFileMessage (File* target, FileReference* reference) : FileMessage (target)
{
    qel::parentDeclaredMembers (*this);
    fileReference.set (reference, false);
}

void RemoveUserFileMessage::process (qel::ExecutionContext& context)
{
    if (! isTrustedFileMessageOrigin (getOrigin()))
        return;
    // A removal never overtakes a registration of the same file that still waits for it.
    auto* service = getCurrentDataService();
    // Without a data service there are no counts to consult, and the removal goes straight to the
    // file.
    const bool behindWaitingAdd = service != nullptr && service->hasWaitingUserRegistration (file.getStoredAddress().uid);
    // The file is not looked up while a registration waits, because it may resolve by now and the
    // user would be removed before being added.
    auto* target = behindWaitingAdd ? nullptr : file.get();
    if (target != nullptr)
        target->removeUser (fileReference.get());
    else if (! file.isNull())
        fileMessageRetries::retry (*this, numFailures, context);
}

//==============================================================================
void CacheMediaDirectoryMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CacheMediaDirectoryMessage::mediaDirectoryName, "String", "mediaDirectoryName");
}

CacheMediaDirectoryMessage::CacheMediaDirectoryMessage()
{
    qel::parentDeclaredMembers (*this);
}

void CacheMediaDirectoryMessage::process (qel::ExecutionContext&)
{
    auto* service = getCurrentDataService();
    if (service == nullptr || ! isTrustedFileMessageOrigin (getOrigin()) || mediaDirectoryName.getValue().isEmpty())
        return;
    auto* root = service->getDataRoot();
    // The name is looked up below the media directories, so a native path is turned away first.
    if (root == nullptr || isNativeDataPath (mediaDirectoryName.getValue()))
        return;
    // The cast also turns away a relative path that leads to something other than a media
    // directory, such as a folder inside one.
    auto* directory = qel::dynamicCast<MediaDirectory> (root->mediaDirectories.findFileByRelativePath (mediaDirectoryName.getValue(), true));
    if (directory == nullptr)
        return;
    // Comes before the flag because StandardPacksCached takes cached as the sign that waiting can
    // end; in the other order it could be seen too early.
    directory->ensureIsUpToDate();
    directory->cached.setValue (true, true);
}

//==============================================================================
void EnsureIsUpToDatePathMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EnsureIsUpToDatePathMessage::path, "String", "path");
}

EnsureIsUpToDatePathMessage::EnsureIsUpToDatePathMessage()
{
    qel::parentDeclaredMembers (*this);
}

void EnsureIsUpToDatePathMessage::process (qel::ExecutionContext&)
{
    // Does nothing unless dataRoot has been set; it is not among the variables declared above.
    if (dataRoot != nullptr)
        dataRoot->findFile (path.getValue(), nullptr, true, false);
}

} // namespace vimor
