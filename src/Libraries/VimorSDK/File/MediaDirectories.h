// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectPredicate.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/File/Directory.h"

#include <cstdint>
#include <vector>

namespace vimor
{
class MediaDirectoryConfiguration;

/** One configured folder of the data root, named by its label: the first part of every data
    path inside it. */
class MediaDirectory : public Directory
{
    QEL_OBJECT (MediaDirectory, Directory)

public:
    /** Declares directoryLabel and cached. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A media directory without path or label. */
    MediaDirectory();
    /** The media directory of path, labelled label. */
    MediaDirectory (const juce::File& path, const juce::String& label);

    /** directoryLabel, or the folder's name when the label is empty. */
    juce::String getFriendlyName() const override;
    /** Renames the configuration entry, which relabels the media directory; without entry the
        native folder is renamed. Posted. */
    void rename (const juce::String& newName) override;
    /** Appends a ComputeCacheTask for this media directory to the data root's tasks when
        automatic cache computing is enabled and no cache file exists yet. */
    void computeCacheIfNeeded() override;
    /** The configuration entry named after directoryLabel, or null. */
    MediaDirectoryConfiguration* findConfiguration() const;

    /** The configured name. */
    qel::StringObject directoryLabel;
    /** Set when the media directory was cached on request. */
    qel::Boolean cached;
};

/**
    Over a data root: true when each named media directory is found (findFile, brought up to date)
    and has been cached on request; false at the first that is missing or not cached, and for an
    object that is no data root. Used to wait for the standard packs before going on.
*/
class StandardPacksCached : public qel::ObjectPredicate
{
public:
    /** A predicate over the media directories of these names, copied. */
    explicit StandardPacksCached (std::vector<juce::String> mediaDirectoryNames);

    /** Whether every named media directory of the data root is cached. */
    bool evaluate (const qel::Object* dataRoot) override;

private:
    std::vector<juce::String> names;
};

/** The data root's composite file whose children are the configured media directories. */
class MediaDirectories : public CompositeFile
{
    QEL_OBJECT (MediaDirectories, CompositeFile)

public:
    /** No native path; the stored time is now. */
    MediaDirectories();

    /** "Media Directories". */
    juce::String getFriendlyName() const override;
    /** The distinct names of the configured entries, in listing order. */
    std::vector<juce::String> listChildPaths() override;
    /** A media directory for the first entry of that name whose folder exists; each entry whose
        folder is missing reports "Missing Media Directory \"<name>\": <folder>". */
    File* findChild (const juce::String& name) override;
    /** The folder of the child media directory labelled name; empty when none. */
    juce::File getChildNativePath (const juce::String& name) const override;
    /** The stored time. */
    juce::Time getLastModificationTime() const override;

    /** Re-lists the media directories from the configuration and gives each its label, folder
        and edit lock. Data thread. */
    void update();

private:
    std::int64_t storedTime;
};

} // namespace vimor
