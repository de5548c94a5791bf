// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Noise/ToolFunctionNoiseLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/Tool/Function/Noise/NoiseFunctions.h"
#include "Plugins/Standard/Tool/ToolShaderSources.h"

namespace vimor
{
// Registers the noise functions and the enumeration they use, tying each class to its parent's
// name and its shader source. The order follows the dependencies: the quality enumeration comes
// first, then the abstract cellular base, then the four kinds that name that base as parent.
ToolFunctionNoiseLibrary::ToolFunctionNoiseLibrary()
{
    qel::declareClass<PerlinNoiseFunction> (*this, "PerlinNoiseFunction", "NoiseFunction", withToolShaderSource ("Function/Noise/PerlinNoiseFunction.kglsl"));
    qel::declareClass<SimplexNoiseFunction> (*this, "SimplexNoiseFunction", "NoiseFunction", withToolShaderSource ("Function/Noise/SimplexNoiseFunction.kglsl"));
    // VoronoiNoiseFunction names this enumeration by string as the type of its quality variable,
    // so it is declared ahead of that class.
    qel::declareEnumeration<VoronoiNoiseQuality> (*this, "VoronoiNoiseQuality");
    // Marked abstract to match the protected C++ constructor: it only carries the shared variables
    // for the kinds below.
    qel::declareClass<VoronoiNoiseFunction> (*this, "VoronoiNoiseFunction", "NoiseFunction", withToolShaderSource ("Function/Noise/VoronoiNoiseFunction.kglsl", { .isAbstract = true }));
    // This kind and the next three add no variables in C++, so their shader sources are what sets
    // them apart.
    qel::declareClass<CobblestoneVoronoiNoiseFunction> (*this, "CobblestoneVoronoiNoiseFunction", "VoronoiNoiseFunction", withToolShaderSource ("Function/Noise/CobblestoneVoronoiNoiseFunction.kglsl"));
    qel::declareClass<ChiseledVoronoiNoiseFunction> (*this, "ChiseledVoronoiNoiseFunction", "VoronoiNoiseFunction", withToolShaderSource ("Function/Noise/ChiseledVoronoiNoiseFunction.kglsl"));
    qel::declareClass<CellVoronoiNoiseFunction> (*this, "CellVoronoiNoiseFunction", "VoronoiNoiseFunction", withToolShaderSource ("Function/Noise/CellVoronoiNoiseFunction.kglsl"));
    qel::declareClass<FracturedCellVoronoiNoiseFunction> (*this, "FracturedCellVoronoiNoiseFunction", "VoronoiNoiseFunction", withToolShaderSource ("Function/Noise/FracturedCellVoronoiNoiseFunction.kglsl"));
}

juce::String ToolFunctionNoiseLibrary::getName() const
{
    return "Noise";
}

} // namespace vimor
