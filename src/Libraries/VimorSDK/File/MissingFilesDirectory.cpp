// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/MissingFilesDirectory.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/File/DataService.h"

#include <algorithm>

namespace vimor
{
// Keeps placeholders for paths that did not resolve and drops them once they have no users.
// getOrCreate finds or adds a placeholder. When its user count falls to zero on the data service's
// thread, the folder is touched, which moves its stored time forward. getLastModificationTime
// reports that time, so that an up-to-date check can notice the change and have
// refreshFileInformation remove the unused entries.
void MissingFile::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MissingFile::path, "String", "path");
}

MissingFile::MissingFile (const juce::String& missingPath)
{
    qel::parentDeclaredMembers (*this);
    path.setValue (missingPath, false);
}

juce::String MissingFile::getFriendlyName() const
{
    return path.getValue();
}

void MissingFile::childChanged (qel::Object* child, qel::Object* origin)
{
    File::childChanged (child, origin);
    // The placeholder is only flagged here, not removed in the middle of its own notification.
    if (child == &numUsers && numUsers.getValue() == 0 && isDataServiceThread())
        if (auto* folder = findParentOfClass<MissingFilesDirectory>())
            folder->touch();
}

//==============================================================================
MissingFilesDirectory::MissingFilesDirectory() = default;

juce::String MissingFilesDirectory::getFriendlyName() const
{
    return "Missing Files";
}

std::vector<juce::String> MissingFilesDirectory::listChildPaths()
{
    return {};
}

File* MissingFilesDirectory::findChild (const juce::String& name)
{
    return new MissingFile (name);
}

void MissingFilesDirectory::refreshFileInformation (qel::ExecutionContext&)
{
    bool removed = false;
    // Backwards, so that a removal does not shift the indexes still to visit.
    for (int i = files.size(); --i >= 0;)
        if (files.get (i)->numUsers.getValue() == 0)
        {
            files.removeAt (i, false);
            removed = true;
        }
    if (removed)
        files.changed();
}

void MissingFilesDirectory::checkAutoReload()
{
    ensureIsUpToDate();
}

juce::Time MissingFilesDirectory::getLastModificationTime() const
{
    return juce::Time (storedTime);
}

MissingFile* MissingFilesDirectory::getOrCreate (const juce::String& missingPath)
{
    if (auto* existing = qel::dynamicCast<MissingFile> (findChildByName (missingPath)))
        return existing;
    qel::getExecutionContext()->information ("Missing file: " + missingPath);
    auto* created = new MissingFile (missingPath);
    files.insertSorted (created);
    return created;
}

void MissingFilesDirectory::touch()
{
    // The time grows with each call, even twice within a millisecond or after the clock went back:
    // with 5000 stored and the clock at 5000, it becomes 5001.
    storedTime = std::max<std::int64_t> (juce::Time::currentTimeMillis(), storedTime + 1);
}

} // namespace vimor
