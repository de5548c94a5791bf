// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Noise/ToolFunctionNoiseLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/Tool/Function/Noise/NoiseFunctions.h"

namespace vimor
{
ToolFunctionNoiseLibrary::ToolFunctionNoiseLibrary()
{
    qel::declareClass<PerlinNoiseFunction> (*this, "PerlinNoiseFunction", "NoiseFunction");
    qel::declareClass<SimplexNoiseFunction> (*this, "SimplexNoiseFunction", "NoiseFunction");
    qel::declareEnumeration<VoronoiNoiseQuality> (*this, "VoronoiNoiseQuality");
    qel::declareClass<VoronoiNoiseFunction> (*this, "VoronoiNoiseFunction", "NoiseFunction", { .isAbstract = true });
    qel::declareClass<CobblestoneVoronoiNoiseFunction> (*this, "CobblestoneVoronoiNoiseFunction", "VoronoiNoiseFunction");
    qel::declareClass<ChiseledVoronoiNoiseFunction> (*this, "ChiseledVoronoiNoiseFunction", "VoronoiNoiseFunction");
    qel::declareClass<CellVoronoiNoiseFunction> (*this, "CellVoronoiNoiseFunction", "VoronoiNoiseFunction");
    qel::declareClass<FracturedCellVoronoiNoiseFunction> (*this, "FracturedCellVoronoiNoiseFunction", "VoronoiNoiseFunction");
}

juce::String ToolFunctionNoiseLibrary::getName() const
{
    return "Noise";
}

} // namespace vimor
