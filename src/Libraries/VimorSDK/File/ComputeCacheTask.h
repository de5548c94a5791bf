// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/StringVector.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Type/VimorTask.h"

#include <cstdint>
#include <vector>

namespace vimor
{
class DataRootDirectory;
class MediaDirectory;

/**
    A data-service task that brings every file below the folders of media directories up to date,
    one per step, which computes their cached information, then waits until the previews this
    asked for are made. Pausable.
*/
class ComputeCacheTask : public VimorTask
{
    QEL_OBJECT (ComputeCacheTask, VimorTask)

public:
    /** Declares directories. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A task without directories (the class's factory). */
    ComputeCacheTask();
    /** The task "Cache <label>" over the media directory. */
    explicit ComputeCacheTask (MediaDirectory& directory);

    /** True. */
    bool isPausable() override { return true; }
    /** Lists every file and folder below the directories; false with "No specified directory",
        "Could not find data root directory" or "Directory <path> does not exists". */
    bool initialize (juce::String& message) override;
    /** One path per step ("<i>/<n> Files"), then "Making previews..." while previews wait, then
        "Done". */
    bool step (double& progress, juce::String& message) override;
    /** Nothing. */
    void onCancel() override {}

    /** Data paths of the media directories to go through. */
    qel::StringVector directories;

private:
    qel::WeakPointer<DataRootDirectory> dataRoot;
    std::vector<juce::File> paths;
    std::int64_t nextIndex = 0;
};

} // namespace vimor
