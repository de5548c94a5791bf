// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/CompositeFileCache.h"
#include "Libraries/VimorSDK/File/File.h"

#include <memory>
#include <vector>

namespace qel
{
class State;
}

namespace vimor
{
/**
    A file that contains other files. It rebuilds its children from the names its native
    counterpart lists, keeping the child objects whose names stay listed, creating the new ones
    and deleting those that disappeared.
*/
class CompositeFile : public File
{
    QEL_OBJECT (CompositeFile, File)

public:
    /** Declares files. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A composite file for path (empty for none). */
    explicit CompositeFile (const juce::File& path = {});
    /** Saves the cache when it is out of date. */
    ~CompositeFile() override;

    /** On the data thread, a new native path makes the cache compute its location again; then
        the File reactions. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Populates the children from the cache once, then the File check. */
    void checkModificationTime() override;
    /** The File behaviour, then the cache file is deleted; posted. */
    void clearCache() override;
    /** Re-lists the children (see the class description). */
    void refreshFileInformation (qel::ExecutionContext& context) override;
    /** Saves the cache once it has been out of date for more than 5000 ms; then the File
        behaviour on itself when autoReload is set, then an up-to-date request on each
        child that does not reload by itself. */
    void checkAutoReload() override;
    int getNumChildren() const override;
    File* getChild (int index) const override;
    const File* getChildConst (int index) const override;

    /** The names of the children that exist natively, in display order. */
    virtual std::vector<juce::String> listChildPaths() = 0;
    /** A new, unowned file object for the child of that name, or null. */
    virtual File* findChild (const juce::String& name) = 0;

    /** The child object for name, made by findChild, counted, with files as parent, the stored
        state (when there is one) imported into it, the edit lock of this file applied and its
        preview picture loaded; null
        when findChild gives none. */
    File* createChild (qel::ExecutionContext& context, const juce::String& name, std::shared_ptr<qel::State> state = nullptr);

    /** Records that the children's cached description changed (see CompositeFileCache). */
    void markCacheOutOfDate();
    /** Whether the cache is out of date. */
    bool isCacheOutOfDate() const noexcept { return cache.isDirty(); }
    /** The millisecond counter value from which the cache is out of date; 0 while up to date. */
    std::uint32_t getCacheOutOfDateSince() const noexcept { return cache.getOutOfDateSince(); }

    /** The children, owned. */
    FileVector files;
    /** The cache of the children's description. */
    CompositeFileCache cache;
};

} // namespace vimor
