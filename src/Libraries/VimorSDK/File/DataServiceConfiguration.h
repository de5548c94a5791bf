// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Framework/Value/NativeFile.h"

namespace qel
{
class ExecutionContext;
}

namespace vimor
{
/** One configured media directory: its label (name), native folder and edit lock. */
class MediaDirectoryConfiguration : public qel::NameableObject
{
    QEL_OBJECT (MediaDirectoryConfiguration, qel::NameableObject)

public:
    /** Declares directory and readOnly. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty entry. */
    MediaDirectoryConfiguration();
    /** An entry for a folder. */
    MediaDirectoryConfiguration (const juce::String& name, const juce::File& directory, bool readOnly);
    /** Skips the old variable "decentralizedCache". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& variableName) override;

    /** The native folder. */
    qel::NativeDirectory directory;
    /** Whether the files of this media directory may not be edited. */
    qel::Boolean readOnly;
};

/** The automatic save of edited documents. */
class DataAutoSaveConfiguration : public qel::Object
{
    QEL_OBJECT (DataAutoSaveConfiguration, qel::Object)

public:
    /** Declares enable, frequency (minutes) and maxNumberOfVersions. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Enabled, every 5 minutes, 10 versions. */
    DataAutoSaveConfiguration();
    /** Reads a frequency stored as seconds (a real number) as whole minutes, at least 1. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& variableName) override;

    qel::Boolean enable;
    qel::StrictlyPositiveInteger frequency;
    qel::StrictlyPositiveInteger maxNumberOfVersions;
};

/** Switches of the media directories and their caches. */
class MediaDirectoriesConfiguration : public qel::Object
{
    QEL_OBJECT (MediaDirectoriesConfiguration, qel::Object)

public:
    /** Declares the four switches, all false. */
    static void declareVariables (qel::DeclarationContext& c);
    /** All off. */
    MediaDirectoriesConfiguration();
    /** Skips the old variables "experimentalSupportOfAudioVideoFormats" and "bakedFilesDirectory". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& variableName) override;

    qel::Boolean allowCustomStandardMediaDirectories;
    qel::Boolean disableAutomaticCacheComputing;
    qel::Boolean allowDecentralizedCache;
    qel::Boolean consolidateStandardPacks;
};

/**
    The data service's settings, stored as the program configuration "Data": the media
    directories, the automatic save and the cache switches.
*/
class DataServiceConfiguration : public qel::Object
{
    QEL_OBJECT (DataServiceConfiguration, qel::Object)

public:
    /** Declares mediaDirectories, autoSave, mediaDirectoriesConfiguration and localServerPort. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No media directory, the default parts, port 5186. */
    DataServiceConfiguration();
    /** Skips "projectFile"; reads the rest normally. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& variableName) override;
    /** localServerPort is not shown. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The first entry named exactly name, or null. */
    MediaDirectoryConfiguration* findMediaDirectoryConfiguration (const juce::String& name) const;
    /** name when no entry has it, else name + " " + the smallest free n from 2. */
    juce::String makeUniqueMediaDirectoryName (const juce::String& name) const;
    /** Inserts a new entry at the front, under a unique name, notifying. */
    void addMediaDirectory (const juce::String& name, const juce::File& directory, bool readOnly);
    /**
        Adds or corrects the entries of the sub-folders of the packs folder named in names: the
        given folder when it is a directory, else the folder "packs" beside the program or in its
        nearest ancestor that has one. Reports what it changes in the section
        "Configure Builtin Media Directories".
    */
    void configureBuiltinMediaDirectories (qel::ExecutionContext& context, const juce::StringArray& names, const juce::File& packsFolder);

    qel::OwnedVector<MediaDirectoryConfiguration> mediaDirectories;
    DataAutoSaveConfiguration autoSave;
    MediaDirectoriesConfiguration mediaDirectoriesConfiguration;
    qel::NetworkPort localServerPort;
};

} // namespace vimor
