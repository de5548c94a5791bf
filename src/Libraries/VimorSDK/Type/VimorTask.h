// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Runtime/Task.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"

#include <glm/vec2.hpp>

namespace juce
{
class Image;
}

namespace vimor
{
/**
    The base of the engine's background tasks (image export, screenshots, file previews, caches,
    document consolidation): a task with a preview image of its result, which tasks that render
    fill with a reduced copy of what they rendered.

    @code
    task.setImage (rendered.rescaled (480, 270));
    @endcode
*/
class VimorTask : public qel::Task
{
    QEL_OBJECT (VimorTask, qel::Task)

public:
    /** Declares image (read-only). */
    static void declareVariables (qel::DeclarationContext& c);

    /** A task with an empty name and an empty image. */
    VimorTask();

    /** image becomes a copy of the toolkit image, in the buffer's own pixel layout; a null image
        empties it (notified). */
    void setImage (const juce::Image& picture);

    /** The size a preview of a rendering of that size is made at: both sides halved while the
        width is at least 640 and the height at least 360 (1920 × 1080 gives 480 × 270). */
    static glm::vec2 getPreviewSize (glm::vec2 renderedSize) noexcept;

    /** The preview of the task's result; empty until set. */
    graphics::OwnedColor2dBuffer image;
};

} // namespace vimor
