// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A bench engine's one unpaced window, and its builtin standard video output set to cover it.
#pragma once

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngine.h"
#include "Plugins/Control/VideoOutput/StandardVideoOutputDevice.h"

namespace benchSupport
{
/** Replaces the configured windows by one width × height window at the origin, showing its
    output, with vertical synchronisation off (the driver does not wait for the display and the
    platform layer does not pace). */
inline void configureOneUnpacedWindow (vimor::Engine& engine, int width, int height)
{
    using graphics::GraphicsWindowConfiguration;
    auto& windows = engine.configuration.graphicsWindows;
    windows.clear (true);
    auto* window = static_cast<GraphicsWindowConfiguration*> (qel::classOf<GraphicsWindowConfiguration>()->createObject (nullptr));
    window->setName ("Window");
    qel::PixelRectangle (0, 0, width, height).copyTo (window->bounds);
    window->enableOutput.setValue (true, false);
    window->verticalSynchronization.setValue (graphics::VerticalSynchronizationInterval::none);
    windows.append (window, true);
}

/** Makes the engine's first builtin output a standard output covering the whole width × height
    window, stretching the content into it; false when there is none or it cannot start. */
inline bool showThroughStandardOutput (vimor::Engine& engine, int width, int height)
{
    auto& outputs = engine.configuration.builtinVideoOutputs;
    auto* output = outputs.size() > 0 ? dynamic_cast<vimor::StandardVideoOutputDevice*> (outputs.get (0)->getDevicePointer()) : nullptr;
    if (output == nullptr || ! output->initializeIfNeeded())
        return false;
    output->setPosition (0, 0, true);
    output->resolution.width.setValue (width);
    output->resolution.height.setValue (height);
    output->fitMode.setValue (vimor::FitMode::stretch);
    return true;
}
} // namespace benchSupport
