// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/File/CompositeFile.h"

#include <cstdint>

namespace vimor
{
/** A placeholder for a path that could not be resolved; it lives while something uses it. */
class MissingFile : public File
{
    QEL_OBJECT (MissingFile, File)

public:
    /** Declares path. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A placeholder for path. */
    explicit MissingFile (const juce::String& path = {});

    /** The path. */
    juce::String getFriendlyName() const override;
    /** After the file reactions: when the last user let go on the data thread, the folder above
        is marked changed, so that its next check removes the placeholder. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The path that could not be resolved. */
    qel::StringObject path;
};

/** The data root's folder of missing-file placeholders. */
class MissingFilesDirectory : public CompositeFile
{
    QEL_OBJECT (MissingFilesDirectory, CompositeFile)

public:
    /** An empty folder whose stored time is 0. */
    MissingFilesDirectory();

    /** "Missing Files". */
    juce::String getFriendlyName() const override;
    /** Nothing: the folder is never listed. */
    std::vector<juce::String> listChildPaths() override;
    /** A new placeholder for name. */
    File* findChild (const juce::String& name) override;
    /** Removes the placeholders without users (one notification). */
    void refreshFileInformation (qel::ExecutionContext& context) override;
    /** An up-to-date request, so that the periodic pass notices a changed stored time. */
    void checkAutoReload() override;
    /** The stored time. */
    juce::Time getLastModificationTime() const override;

    /** The placeholder for path, created (with the information "Missing file: " + path) when
        there is none. */
    MissingFile* getOrCreate (const juce::String& path);
    /** Sets the stored time to now. */
    void touch();

private:
    std::int64_t storedTime = 0;
};

} // namespace vimor
