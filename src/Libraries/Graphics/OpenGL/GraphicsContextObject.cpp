// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GraphicsContextObject.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"

namespace graphics
{
// Lets the object describe itself into a temporary block and returns that block's own size,
// without adding up sub-blocks here.
std::int64_t GraphicsContextObject::measureMemoryUsage()
{
    qel::MemoryBlockDescription block ({}, 0);
    describeMemoryUsage (block);
    return (std::int64_t) block.sizeInBytes.getValue();
}

} // namespace graphics
