// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/_2dLayersGeneratorLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/Generator/OwnedImageLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/ReferencedImageLayerGenerator.h"

namespace vimor
{
// Registers the image generators with the library: an abstract base and its two concrete
// subclasses. The parent class is given as text, so the third argument has to match the name under
// which that parent is declared.
void declareImageLayerGeneratorClasses (qel::Library& library)
{
    qel::declareClass<ImageLayerGenerator> (library, "ImageLayerGenerator", "ExternalImageLayerGenerator", { .isAbstract = true });
    // A string attribute carries its own quotes inside the text, while a truth value such as False
    // stands bare.
    qel::declareClass<ReferencedImageLayerGenerator> (library, "ReferencedImageLayerGenerator", "ImageLayerGenerator", { .attributes = { { "friendlyName", "\"Image File\"" }, { "mainValue", "\"file\"" } } });
    qel::declareClass<OwnedImageLayerGenerator> (library, "OwnedImageLayerGenerator", "ImageLayerGenerator", { .attributes = { { "friendlyName", "\"Owned Image\"" }, { "creatableInteractively", "False" } } });
}

} // namespace vimor
