// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Buffer/PixelBuffer.h"

namespace graphics
{
// Does not call the inherited version, so nothing is set up here.
void PixelBuffer::initializeVariables() {}

void PixelBuffer::deinitializeVariables() {}

} // namespace graphics
