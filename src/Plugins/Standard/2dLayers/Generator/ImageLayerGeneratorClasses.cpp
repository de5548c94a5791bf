// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/_2dLayersGeneratorLibrary.h"

namespace vimor
{
void declareImageLayerGeneratorClasses (qel::Library&)
{
    // later: ImageLayerGenerator, ReferencedImageLayerGenerator, OwnedImageLayerGenerator
}

} // namespace vimor
