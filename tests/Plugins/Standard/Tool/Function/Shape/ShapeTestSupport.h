// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The tool plugin with its shape library, and shapes made through their classes.
#pragma once

#include "../../ToolTestSupport.h"

#include "Plugins/Standard/Tool/Function/Shape/BasicFunctionShapes.h"
#include "Plugins/Standard/Tool/Function/Shape/BrightnessContrastGammaFunctionShape.h"
#include "Plugins/Standard/Tool/Function/Shape/EasingFunctionShapes.h"
#include "Plugins/Standard/Tool/Function/Shape/NoiseFunctionShapes.h"
#include "Plugins/Standard/Tool/Function/Shape/SuperFormulaFunctionShape.h"
#include "Plugins/Standard/Tool/Function/Shape/ToolFunctionShapeLibrary.h"

#include <vector>

namespace shapeTestSupport
{
using vimortest::Made;

/** A suite whose shapes come from the loaded plugin. */
using ShapeSuite = toolTestSupport::PluginSuite;

/** The samples of a buffer shape, brought up to date. */
inline std::vector<float> samplesOf (vimor::BufferFunctionShape& shape)
{
    shape.updateSamples();
    const auto& buffer = shape.getSamples();
    const auto* data = buffer.getElements();
    return std::vector<float> (data, data + buffer.getNumElements());
}
} // namespace shapeTestSupport
