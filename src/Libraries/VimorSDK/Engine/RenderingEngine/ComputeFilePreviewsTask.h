// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Engine/LocalElementObjectSpace.h"
#include "Libraries/VimorSDK/Engine/RenderingContext.h"
#include "Libraries/VimorSDK/Type/VimorTask.h"

#include <cstdint>

namespace juce
{
class Image;
}

namespace qel
{
class ExecutionContext;
}

namespace vimor
{
class File;

/**
    Computes the preview pictures of the data root's files in the background, one file per
    visit: the next file of filesToPreview not yet in previewedFiles is requested from the data
    service, turned into a layer generator in a private space once loaded, played for 50 frames
    at 5 frames per second, and its last frame stored as the file's 320 × 180 preview. A file
    that cannot be rendered gets a name card; one that does not load within the time-out gets
    nothing. Every handled file joins previewedFiles and is not tried again. With nothing left,
    or on air with on-air previews off, the task pauses itself.

    @code
    engine.tasks.tasks.append (new vimor::ComputeFilePreviewsTask(), true);
    @endcode
*/
class ComputeFilePreviewsTask : public VimorTask
{
    QEL_OBJECT (ComputeFilePreviewsTask, VimorTask)

public:
    /** Declares renderingContext. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A task named "Compute File Previews" holding no file, with a load time-out of 30000 ms. */
    ComputeFilePreviewsTask();
    /** Gives back the use registration of a file still held. */
    ~ComputeFilePreviewsTask() override;

    /** Forgets the time of the last request; true. */
    bool initialize (juce::String& error) override;
    /** Handles the requested file once loaded, else requests the next one; always true. */
    bool step (double& progression, juce::String& text) override;
    /** Nothing to undo. */
    void onCancel() override {}

    /** Renders file (loaded) and stores its preview; false, having reported why when it is an
        error, when nothing rendered was stored. */
    bool makeFilePreview (qel::ExecutionContext& context, File& file);
    /** A 320 × 180 opaque black image with the file's name in red, centred. */
    static juce::Image makeNameCard (File& file);

    /** How long a requested file may take to load before it is given up. */
    void setLoadTimeOut (std::uint32_t milliseconds) noexcept { loadTimeOut = milliseconds; }
    /** The file being previewed, or null. */
    File* getFile();

    /** The context of the previewed generator. */
    LocalElementRenderingContext renderingContext;

private:
    LocalElementObjectSpace space;
    qel::ObjectWeakPointer file;
    std::uint32_t loadRequestTime = 0xffffffffu;
    std::uint32_t loadTimeOut = 30000;
};

} // namespace vimor
