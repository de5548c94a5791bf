// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/CompositeFile.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Message/FileMessages.h"

#include <map>

namespace vimor
{
// Keeps a list of child files in step with the names the native side lists, and lets a cache
// supply that list before the first real listing. Both routes make children through createChild,
// which parents them to files and matches their edit lock to this file's. A refresh reuses the
// objects of names that stay, then marks the cache out of date; checkAutoReload or the destructor
// saves it later. The cache is loaded ahead of the base class's modification check, because
// loading it can restore the time of the last modification.
void CompositeFile::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CompositeFile::files, "FileVector", "files");
}

CompositeFile::CompositeFile (const juce::File& path) : File (path)
{
    qel::parentDeclaredMembers (*this);
    // The cache finds its owner through this parent link; without it, it would neither load nor
    // save anything.
    cache.setParent (this);
}

CompositeFile::~CompositeFile()
{
    // Passing false skips the usual delay, as there is no later chance to save.
    if (cache.isDirty())
        cache.saveIfDirty (*qel::getExecutionContext(), false);
}

void CompositeFile::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &nativeFile && getNativeFile() != juce::File() && isDataServiceThread())
        cache.resetCacheFile();
    File::childChanged (child, origin);
}

void CompositeFile::checkModificationTime()
{
    // While checks are suspended the cache is left unread, and a later call can still load it.
    // Having no data service does not prevent loading.
    if (auto* service = getCurrentDataService(); service == nullptr || ! service->areFileChecksSuspended())
        cache.loadIfNeeded (*qel::getExecutionContext());
    File::checkModificationTime();
}

void CompositeFile::clearCache()
{
    ClearCacheFileMessage message (this);
    // Once the message is accepted, this call ends without touching the cache file.
    if (postToDataService (message))
        return;
    File::clearCache();
    cache.deleteCacheFile (*qel::getExecutionContext());
}

void CompositeFile::refreshFileInformation (qel::ExecutionContext& context)
{
    std::map<juce::String, File*> existing;
    for (int i = 0; i < files.size(); ++i)
    {
        auto* child = files.get (i);
        const auto name = child->getFriendlyName();
        // Only the first child of each name is kept for reuse. The extra reference keeps it alive
        // while files is cleared and filled again below.
        if (name.isNotEmpty() && existing.find (name) == existing.end())
        {
            child->addReference();
            existing[name] = child;
        }
    }
    // On a first listing all children are new, so none is marked as modified; only a name that
    // appears beside known ones is.
    const bool listedBefore = ! existing.empty();

    std::vector<qel::Object*> listed;
    // The children made here look for their previews in one listing of the folder's ".vimor".
    const PreviewLookupScope previews (*this);
    for (const auto& name : listChildPaths())
    {
        if (auto found = existing.find (name); found != existing.end())
        {
            listed.push_back (found->second);
            continue;
        }
        if (auto* child = createChild (context, name))
        {
            if (listedBefore)
                child->modified.setValue (true, true);
            listed.push_back (child);
        }
    }

    // When the listed children are the ones already held, the vector is left alone and no change
    // is announced.
    if (! files.hasElements (listed))
    {
        files.clear (false);
        for (auto* child : listed)
        {
            files.ObjectOwnedVector::append (child, false);
            static_cast<File*> (child)->computeCacheIfNeeded();
        }
        files.changed();
    }

    // Released only after the list is rebuilt: a child that stays is held by files again, while
    // one whose name has gone loses this reference and can be deleted.
    for (auto& [name, child] : existing)
        child->releaseReference();
    markCacheOutOfDate();
}

void CompositeFile::markCacheOutOfDate()
{
    cache.markDirty();
}

void CompositeFile::checkAutoReload()
{
    // Placed before the autoReload test, so a pending cache is also saved for files that do not
    // reload by themselves.
    cache.saveIfDirty (*qel::getExecutionContext(), true);
    if (! autoReload.getValue())
        return;
    File::checkAutoReload();
    for (int i = 0; i < files.size(); ++i)
        if (auto* child = files.get (i); ! child->autoReload.getValue())
            child->ensureIsUpToDate();
}

int CompositeFile::getNumChildren() const
{
    return files.size();
}

File* CompositeFile::getChild (int index) const
{
    return index >= 0 && index < files.size() ? files.get (index) : nullptr;
}

const File* CompositeFile::getChildConst (int index) const
{
    return getChild (index);
}

File* CompositeFile::createChild (qel::ExecutionContext& context, const juce::String& name, std::shared_ptr<qel::State> state)
{
    auto* child = findChild (name);
    if (child == nullptr)
        return nullptr;
    child->enableReferenceCounting();
    child->setParent (&files);

    if (state != nullptr)
    {
        qel::ObjectImporter importer (context, state);
        importer.setFlags (1);
        importer.importObject (*child);
    }

    using State = qel::ActivationState;
    // Done after the import, which may have brought in a stored lock. If this file is not active,
    // a child stored as active drops to activationRequested; if it is active, a child at
    // activationRequested becomes active. Other combinations stay as they are.
    const auto own = editable.getValue();
    const auto childLock = child->editable.getValue();
    if (own != State::active && childLock == State::active)
        child->editable.setValue (State::activationRequested);
    else if (own == State::active && childLock == State::activationRequested)
        child->editable.setValue (State::active);
    child->loadPreview();
    return child;
}

} // namespace vimor
