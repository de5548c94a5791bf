// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Output/GraphicsOutputCallback.h"

namespace graphics
{
// Gives the defaults of a callback that is visible, ready, holds nothing and draws nothing;
// subclasses override what differs.
bool GraphicsOutputCallback::isVisible()
{
    return true;
}

bool GraphicsOutputCallback::isReady()
{
    return true;
}

void GraphicsOutputCallback::release()
{
}

void GraphicsOutputCallback::render (GraphicsContext&, GraphicsOutput&)
{
}

} // namespace graphics
