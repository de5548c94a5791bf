// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/PixelLocator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Project/Stage/StageShaderSources.h"

namespace vimor
{
// Gives each of the two locator classes its own shader source, chosen by file name, while the
// class's attributes are declared; nothing here computes a position on the CPU.
void PixelLocator::declareAttributes (qel::DeclarationContext& c)
{
    declareStageShaderSource (c, "PixelLocator.kglsl");
}

void ColorStoredPixelLocator::declareAttributes (qel::DeclarationContext& c)
{
    declareStageShaderSource (c, "ColorStoredPixelLocator.kglsl");
}

} // namespace vimor
