// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/File/File.h"
#include "Libraries/VimorSDK/File/FileReference.h"

namespace vimor
{
class DataRootDirectory;

/**
    The base of the messages by which other threads ask the data service for file work: the file
    travels as its identifier and is resolved again in the data service's space. A message whose
    file does not resolve there does nothing, except the user messages, which retry.

    Messages are States that may come from other programs: they are processed only when they come
    from a service of this program (see isTrustedFileMessageOrigin).
*/
class FileMessage : public qel::Message
{
    QEL_OBJECT (FileMessage, qel::Message)

public:
    /** Declares file. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message for no file. */
    FileMessage();
    /** A message for file. */
    explicit FileMessage (File* file);
    /** The file in the receiving space, or null when it does not resolve or the origin is not
        trusted. */
    File* resolveFile();

    /** The file the operation applies to. */
    qel::WeakPointer<File> file;
};

/** Queues its file for a modification check in the data service. */
class EnsureIsUpToDateFileMessage : public FileMessage
{
    QEL_OBJECT (EnsureIsUpToDateFileMessage, FileMessage)
public:
    using FileMessage::FileMessage;
    /** The data service's queueFileCheck. */
    void process (qel::ExecutionContext& context) override;
};

/** Renames its file. */
class RenameFileMessage : public FileMessage
{
    QEL_OBJECT (RenameFileMessage, FileMessage)
public:
    /** Declares name. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message for no file. */
    RenameFileMessage();
    /** A message for file and its new name. */
    RenameFileMessage (File* file, const juce::String& newName);
    /** Calls rename. */
    void process (qel::ExecutionContext& context) override;
    /** The new name. */
    qel::StringObject name;
};

/** Reloads its file. */
class ReloadFileMessage : public FileMessage
{
    QEL_OBJECT (ReloadFileMessage, FileMessage)
public:
    /** Declares recursively. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message for no file. */
    ReloadFileMessage();
    /** A message for file. */
    ReloadFileMessage (File* file, bool recursive);
    /** Calls reload. */
    void process (qel::ExecutionContext& context) override;
    /** Whether the children reload too. */
    qel::Boolean recursively;
};

/** Clones its file to a destination path (empty: beside it). */
class CloneFileMessage : public FileMessage
{
    QEL_OBJECT (CloneFileMessage, FileMessage)
public:
    /** Declares name. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message for no file. */
    CloneFileMessage();
    /** A message for file and the destination path. */
    CloneFileMessage (File* file, const juce::String& destinationPath);
    /** Calls cloneTo with a fresh identifier remapping. */
    void process (qel::ExecutionContext& context) override;
    /** The destination path. */
    qel::StringObject name;
};

/** Moves its file into a composite file under a name. */
class MoveFileMessage : public FileMessage
{
    QEL_OBJECT (MoveFileMessage, FileMessage)
public:
    /** Declares path and name. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message for no file. */
    MoveFileMessage();
    /** A message for file, the destination path and the name there. */
    MoveFileMessage (File* file, const juce::String& destinationPath, const juce::String& newName);
    /** Calls moveInto. */
    void process (qel::ExecutionContext& context) override;
    /** The destination's path. */
    qel::StringObject path;
    /** The name in the destination. */
    qel::StringObject name;
};

/** Moves its file to the trash and drops it from its folder. */
class DeleteFileMessage : public FileMessage
{
    QEL_OBJECT (DeleteFileMessage, FileMessage)
public:
    using FileMessage::FileMessage;
    /** Calls deleteFile. */
    void process (qel::ExecutionContext& context) override;
};

/** Creates the native directory of its file. */
class CreateDirectoryMessage : public FileMessage
{
    QEL_OBJECT (CreateDirectoryMessage, FileMessage)
public:
    using FileMessage::FileMessage;
    /** Calls createDirectory. */
    void process (qel::ExecutionContext& context) override;
};

/** Clears the caches of its file inside the section "Clearing cache of " + data path. */
class ClearCacheFileMessage : public FileMessage
{
    QEL_OBJECT (ClearCacheFileMessage, FileMessage)
public:
    using FileMessage::FileMessage;
    /** Calls clearCache inside the section. */
    void process (qel::ExecutionContext& context) override;
};

/**
    Registers a user of its file. A file that has not reached the data space yet is retried: the
    message is posted again behind the messages queued meanwhile, at most 10001 times, after which
    "Something went wrong while trying to synchronize number of users in data service" is reported.
*/
class AddUserFileMessage : public FileMessage
{
    QEL_OBJECT (AddUserFileMessage, FileMessage)
public:
    /** Declares fileReference and numFailures. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message for no file. */
    AddUserFileMessage();
    /** A message for file and reference (null for a user without reference). */
    AddUserFileMessage (File* file, FileReference* reference);
    /** Calls addUser, or retries. */
    void process (qel::ExecutionContext& context) override;

    /** The user. */
    qel::WeakPointer<FileReference> fileReference;
    /** How many times the file did not resolve. */
    qel::PositiveInteger numFailures;
};

/** Unregisters a user of its file; retried like AddUserFileMessage, so that a remove never
    overtakes the add it follows. */
class RemoveUserFileMessage : public FileMessage
{
    QEL_OBJECT (RemoveUserFileMessage, FileMessage)
public:
    /** Declares fileReference and numFailures. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message for no file. */
    RemoveUserFileMessage();
    /** A message for file and reference (null for a user without reference). */
    RemoveUserFileMessage (File* file, FileReference* reference);
    /** Calls removeUser, or retries. */
    void process (qel::ExecutionContext& context) override;

    /** The user. */
    qel::WeakPointer<FileReference> fileReference;
    /** How many times the file did not resolve. */
    qel::PositiveInteger numFailures;
};

/** Brings a media directory up to date, loads its documents and marks it cached. Only an existing
    media directory is acted on. */
class CacheMediaDirectoryMessage : public qel::Message
{
    QEL_OBJECT (CacheMediaDirectoryMessage, qel::Message)
public:
    /** Declares mediaDirectoryName. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message without name. */
    CacheMediaDirectoryMessage();
    /** Caches the media directory of that name. */
    void process (qel::ExecutionContext& context) override;
    /** The label of the media directory. */
    qel::StringObject mediaDirectoryName;
};

/** Looks a path up in a data root, bringing the directories on the way up to date. The data root
    is no variable: a message made from a State has none and does nothing. */
class EnsureIsUpToDatePathMessage : public qel::Message
{
    QEL_OBJECT (EnsureIsUpToDatePathMessage, qel::Message)
public:
    /** Declares path. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A message without path. */
    EnsureIsUpToDatePathMessage();
    /** Looks path up in the data root, when there is one. */
    void process (qel::ExecutionContext& context) override;
    /** The path to look up. */
    qel::StringObject path;
    /** The data root the lookup runs in; not saved. */
    DataRootDirectory* dataRoot = nullptr;
};

/** Whether a message from origin may change the file model: a service of this program (or a
    message not made from a State). */
bool isTrustedFileMessageOrigin (const qel::MessageOrigin* origin);

} // namespace vimor
