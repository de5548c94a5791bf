// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The engine's builtin standard video output set to cover a bench window.
#pragma once

#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngine.h"
#include "Plugins/Control/VideoOutput/StandardVideoOutputDevice.h"

namespace benchSupport
{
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
