// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Private to the Linux native contexts: the context request of a window's device parameters and
// the filling of a new context's function table.
#pragma once

#include "Platform/GLConfiguration.h"

#include <functional>
#include <string>

namespace graphics
{
class GLFunctions;
class GraphicsDeviceParameters;

/** OpenGL 3.3 with the profile, forward compatibility and debug flag of the parameters. */
platform::GLContextRequest makeContextRequest (const GraphicsDeviceParameters& parameters);

/** Fills a new context's function table. The process's entry points are loaded first when they
    are not yet: with the context made current by makeCurrent for the time it takes, after which
    restore puts the thread's previous binding back. False, with the reason in error, when that
    fails. */
bool prepareFunctionTable (GLFunctions& functions, const std::function<bool()>& makeCurrent, const std::function<void()>& restore, std::string& error);

} // namespace graphics
