// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace qel
{
class ExecutionContext;
}

namespace vimor
{
class CompositeFile;

/**
    The cache of a composite file: a state file recording its children with the variables that
    describe them, and its own modification time. The first check of the composite file populates
    it from that file, so that an unchanged directory is not listed nor its files examined again.

    The file lies in the folder "cache" of the user data directory, named after the MD5 of the
    directory's path ("<32 hex digits>.dat"), or, when the media directories allow decentralised
    caches, inside the directory as ".vimor/cache.dat", so that it travels with it. A changed
    description marks the cache out of date; it is written once it has been so for more than
    5000 ms, or when its composite file is destroyed.

    A decentralised cache may come from anyone: entries whose name is not one plain file name are
    skipped. Data thread only.
*/
class CompositeFileCache : public qel::Object
{
    QEL_OBJECT (CompositeFileCache, qel::Object)

public:
    /** A cache not yet populated nor out of date. */
    CompositeFileCache();

    /** Populates the composite file once from the reading location; when that fails, its
        lastModificationTime becomes 0 so that its next check lists the directory. */
    void loadIfNeeded (qel::ExecutionContext& context);
    /** Rebuilds the children of a composite file without children from cacheFile, in the
        section "Populate <data path> from cache"; false when it has children or the file is
        unreadable or of another shape. */
    bool populate (qel::ExecutionContext& context, const juce::File& cacheFile);
    /** Writes the cache file in the section "Save <path>". */
    void save (qel::ExecutionContext& context, const juce::File& cacheFile);
    /** Saves to the writing location when out of date; with wait, only once it has been so for
        more than 5000 ms. */
    void saveIfDirty (qel::ExecutionContext& context, bool wait);
    /** Marks the cache out of date, unless it is populating its composite file. */
    void markDirty();
    /** Whether the cache is out of date. */
    bool isDirty() const noexcept { return outOfDateSince != 0; }
    /** The millisecond counter value of the last mark; 0 while up to date. */
    std::uint32_t getOutOfDateSince() const noexcept { return outOfDateSince; }
    /** Forgets the computed writing location (after a change of the native path). */
    void resetCacheFile();
    /** The writing location, or the reading location (empty when no file is there); empty when
        the native path is not an existing directory. */
    juce::File findCacheFile (bool forWriting) const;
    /** The writing location, computed once. */
    juce::File getCacheFile();
    /** Deletes the cache file and its companion. */
    void deleteCacheFile (qel::ExecutionContext& context);

private:
    bool populated = false;
    std::uint32_t outOfDateSince = 0;
    juce::File cacheFile;
    bool cacheFileComputed = false;

    CompositeFile* getOwner() const;
};

} // namespace vimor
