// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/VimorTask.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/JuceImageColor2dBuffer.h"

#include <memory>

namespace vimor
{
// Keeps a task's preview picture in the read-only variable image, which setImage fills by
// converting from a temporary wrapper round the toolkit picture. getPreviewSize is separate
// arithmetic that touches no task.
void VimorTask::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&VimorTask::image, "OwnedColor2dBuffer", "image");
}

VimorTask::VimorTask()
{
    qel::parentDeclaredMembers (*this);
}

void VimorTask::setImage (const juce::Image& picture)
{
    std::unique_ptr<graphics::JuceImageColor2dBuffer> wrapped (graphics::JuceImageColor2dBuffer::create (picture));
    if (wrapped == nullptr)
        return image.clear (true);
    image.convertFrom (*wrapped);
}

glm::vec2 VimorTask::getPreviewSize (glm::vec2 renderedSize) noexcept
{
    // 640 × 360 is itself still halved, to 320 × 180, while 4000 × 300 stays as it is because its
    // height is below the limit.
    while (renderedSize.x >= 640.0f && renderedSize.y >= 360.0f)
        renderedSize *= 0.5f;
    return renderedSize;
}

} // namespace vimor
