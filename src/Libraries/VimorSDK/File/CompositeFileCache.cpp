// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/CompositeFileCache.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateFile.h"
#include "Libraries/VimorSDK/File/CompositeFile.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"

#include <juce_cryptography/juce_cryptography.h>

#include <set>

namespace vimor
{
namespace compositeFileCache
{
// Stores a description of a composite file's children on disk and rebuilds the children from it,
// so that they are available before the directory is listed. Loading is tried once; after that,
// changes only set a time mark, and saving happens when the mark is old enough or the caller does
// not want to wait. The cache file lies either in the directory itself or in the user's data
// directory under a hashed name, depending on the data root's configuration. A flag raised while
// the children are announced keeps loading from counting as a change.
constexpr std::uint32_t saveDelayMs = 5000;

// Turns a directory path of any length into 32 hexadecimal digits, which can serve as a file name
// because they hold no separators.
juce::String md5Hex (const juce::String& text)
{
    return juce::MD5 (text.toUTF8()).toHexString();
}

/** Writes each variable an object declares, through the object's own saving of that variable. */
class SaveCacheFileDeclarator : public qel::VariableDependenciesDeclarator
{
public:
    SaveCacheFileDeclarator (const qel::Object& owner, qel::ObjectExporter& exporter) : object (owner), out (exporter) {}
    void declareDependency (qel::Object* variable) override
    {
        // A negative index means the reported variable is not one the object itself declares, so
        // it is not written.
        const auto index = object.getVariableIndex (variable);
        if (index >= 0)
            object.saveVariable (out, index);
    }

private:
    const qel::Object& object;
    qel::ObjectExporter& out;
};
} // namespace compositeFileCache

CompositeFileCache::CompositeFileCache()
{
    setClass (staticMetaClass);
}

// Null when the parent is not set or is no CompositeFile, so callers test the result.
CompositeFile* CompositeFileCache::getOwner() const
{
    return dynamic_cast<CompositeFile*> (getParent());
}

void CompositeFileCache::loadIfNeeded (qel::ExecutionContext& context)
{
    if (populated)
        return;
    // Set before the attempt, so a missing or unusable cache is not tried again at every check.
    populated = true;
    const auto file = findCacheFile (false);
    // A missing cache file changes nothing. When a file exists but cannot be used, the owner's
    // modification time goes back to the default value, so it no longer vouches for the current
    // contents.
    if (file.existsAsFile() && ! populate (context, file))
        if (auto* owner = getOwner())
            owner->lastModificationTime.setValue (juce::Time(), true);
}

bool CompositeFileCache::populate (qel::ExecutionContext& context, const juce::File& file)
{
    auto* owner = getOwner();
    // Fills only an empty list; children that already exist are never mixed with cached ones.
    if (owner == nullptr || owner->files.size() > 0)
        return false;

    context.beginSection ("Populate " + owner->getDataPath() + " from cache");
    const auto root = qel::loadFromFile (context, file);
    const auto files = root != nullptr && root->getType() == qel::State::Type::variablesType ? root->findVariable ("files") : nullptr;
    // A void "files" is accepted as a cached list without children; any other type that holds no
    // variables makes the load fail.
    if (files == nullptr || (files->getType() != qel::State::Type::variablesType && files->getType() != qel::State::Type::voidType))
    {
        context.endSection();
        return false;
    }

    // Remembers the names taken so far: when a name occurs twice, the first entry wins and the
    // second is skipped. A malformed entry is likewise skipped by itself, without failing the
    // whole load.
    std::set<juce::String> names;
    if (files->getType() == qel::State::Type::variablesType)
        for (int i = 0; i < files->getNumVariables(); ++i)
        {
            const auto& entry = files->getVariable (i);
            if (entry == nullptr || entry->getType() != qel::State::Type::variablesType)
                continue;
            const auto nameState = entry->findVariable ("fileName");
            if (nameState == nullptr || nameState->getType() != qel::State::Type::stringType)
                continue;
            const auto name = nameState->getString();
            // The cache may come from anyone: its names must stay inside the directory.
            if (! isPlainFileName (name) || ! names.insert (name).second)
                continue;
            // Works on a copy, so the loaded tree stays unchanged. The name is taken out because
            // it is the cache's own key for the entry, used to create the child, and the rest is
            // the state imported into it.
            auto rest = std::make_shared<qel::State> (*entry);
            rest->removeVariable ("fileName");
            if (auto* child = owner->createChild (context, name, rest))
                owner->files.ObjectOwnedVector::append (child, false);
        }

    {
        // While this flag is set, markDirty does nothing. Without it, announcing the loaded
        // children could mark the cache out of date and cause it to be written straight back.
        qel::ScopedVisitedFlag populating (*this);
        owner->files.changed();
        if (const auto time = root->findVariable ("lastModificationTime"); time != nullptr && time->getType() != qel::State::Type::voidType)
        {
            qel::ObjectImporter importer (context, time);
            importer.setFlags (1);
            importer.importObject (owner->lastModificationTime);
        }
    }
    // Also clears a mark set while the children were being created, which happens before the flag
    // is raised.
    outOfDateSince = 0;
    context.endSection();
    return true;
}

void CompositeFileCache::save (qel::ExecutionContext& context, const juce::File& file)
{
    auto* owner = getOwner();
    if (owner == nullptr)
        return;
    context.beginSection ("Save " + file.getFullPathName());

    // Read-only variables are included because file facts, such as a colour table's resolution,
    // are declared read-only and would otherwise be lost.
    qel::StateObjectExporter exporter (qel::ObjectExporter::skipDefaults | qel::ObjectExporter::noUids | qel::ObjectExporter::includeReadOnly);
    if (auto* program = qel::getProgram())
        exporter.exportVariable ("softwareVersion", program->getSoftwareVersion());
    exporter.exportVariable ("lastModificationTime", owner->lastModificationTime);
    {
        qel::ObjectExporter::VariableScope filesScope (exporter, "files");
        exporter.reserveVariables (owner->files.size());
        for (int i = 0; i < owner->files.size(); ++i)
        {
            auto* child = owner->files.get (i);
            if (child == nullptr)
                continue;
            qel::ObjectExporter::VariableScope entryScope (exporter, {});
            // Written apart from the child's variables, since populate needs the name before there
            // is an object to import into.
            exporter.exportVariable ("fileName", child->getFriendlyName());
            compositeFileCache::SaveCacheFileDeclarator declarator (*child, exporter);
            // The child decides what is cached: it reports each variable it depends on, and the
            // declarator saves it into the current entry.
            child->declareVariableDependencies (declarator);
        }
    }
    const auto state = exporter.getState();
    // Drops variables without a value from each entry before writing, which keeps the cache small.
    if (auto files = state->findVariable ("files"))
        for (int i = 0; i < files->getNumVariables(); ++i)
            if (auto* entry = files->getVariablePointer (i))
                entry->removeVoidVariables();

    // The folder may not exist yet, for example ".vimor" at the first save.
    file.getParentDirectory().createDirectory();
    qel::saveToFile (*state, context, file);
    context.endSection();
}

void CompositeFileCache::saveIfDirty (qel::ExecutionContext& context, bool wait)
{
    if (outOfDateSince == 0)
        return;
    // The unsigned difference stays right when the millisecond counter wraps: marked at 4294967000
    // and read at 704, it gives 1000, so the save waits. A difference of exactly 5000 still waits.
    if (wait && juce::Time::getMillisecondCounter() - outOfDateSince <= compositeFileCache::saveDelayMs)
        return;
    // Cleared before writing, so a mark set during the save remains for the next one.
    outOfDateSince = 0;
    if (const auto file = getCacheFile(); file != juce::File())
        save (context, file);
}

void CompositeFileCache::markDirty()
{
    // Each mark restarts the delay, so a run of changes is saved once it has settled. The value is
    // at least 1 because 0 stands for up to date.
    if (! hasFlag (flagVisited))
        outOfDateSince = juce::jmax<std::uint32_t> (1, juce::Time::getMillisecondCounter());
}

void CompositeFileCache::resetCacheFile()
{
    cacheFileComputed = false;
    cacheFile = juce::File();
}

juce::File CompositeFileCache::findCacheFile (bool forWriting) const
{
    auto* owner = getOwner();
    const auto directory = owner != nullptr ? owner->getNativeFile() : juce::File();
    // Also covers a missing owner, whose directory is empty here, so owner can be used without a
    // test below.
    if (directory == juce::File() || ! directory.isDirectory())
        return {};
    auto* root = owner->findDataRoot();
    const bool decentralized = root != nullptr && root->configuration.mediaDirectoriesConfiguration.allowDecentralizedCache.getValue();
    const auto local = directory.getChildFile (".vimor/cache.dat");
    // Evaluated only on the paths that need it; without a program there is no central place and
    // the result is an empty file.
    const auto central = [&]() -> juce::File {
        auto* program = qel::getProgram();
        return program != nullptr ? program->getUserDataDirectory ("cache").getChildFile (compositeFileCache::md5Hex (directory.getFullPathName()) + ".dat") : juce::File();
    };

    // The writing place follows the configuration alone and need not exist yet, whereas reading
    // returns only files that exist.
    if (forWriting)
        return decentralized ? local : central();
    if (decentralized)
        return local.existsAsFile() ? local : juce::File();
    // In central mode a cache in the user's directory is preferred, and one lying in the directory
    // itself is read only when the central one is absent.
    if (const auto centralFile = central(); centralFile.existsAsFile())
        return centralFile;
    return local.existsAsFile() ? local : juce::File();
}

juce::File CompositeFileCache::getCacheFile()
{
    if (! cacheFileComputed)
    {
        cacheFile = findCacheFile (true);
        // Only a found location is remembered. If the directory does not exist yet, the result is
        // empty and the next call searches again.
        cacheFileComputed = cacheFile != juce::File();
    }
    return cacheFile;
}

void CompositeFileCache::deleteCacheFile (qel::ExecutionContext& context)
{
    const auto file = getCacheFile();
    if (file == juce::File())
        return;
    // The companion file is deleted first and is looked for even when the cache file itself no
    // longer exists.
    if (const auto companion = qel::getCompanionFile (file); companion.existsAsFile())
        deleteNativeFile (context, companion);
    if (file.existsAsFile())
        deleteNativeFile (context, file);
}

} // namespace vimor
