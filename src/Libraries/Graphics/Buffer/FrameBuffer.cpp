// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Buffer/FrameBuffer.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace graphics
{
// Supplies the defaults of the render target interface: the direct colour copy and its query both
// answer false, so a subclass that supports the copy overrides the two together, and the owner is
// set with notification.
void FrameBuffer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FrameBuffer::owner, "ObjectWeakPointer", "owner");
}

FrameBuffer::FrameBuffer (qel::Class* cls, const juce::String& name) : NameableObject (cls, name)
{
    qel::parentDeclaredMembers (*this);
}

bool FrameBuffer::copyColorToDrawTarget (int, int, int, bool)
{
    return false;
}

bool FrameBuffer::canCopyColorToDrawTarget (int, bool)
{
    return false;
}

void FrameBuffer::setOwner (qel::Object* newOwner)
{
    owner.set (newOwner, true);
}

} // namespace graphics
