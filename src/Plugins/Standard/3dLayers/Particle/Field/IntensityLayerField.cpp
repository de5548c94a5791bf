// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/IntensityLayerField.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Gives the field its display name and shader source, then declares the selector and sampling
// settings which that shader uses. The layer, placement and mapping come from LayerBasedField.
void IntensityLayerField::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Layer Intensity\"");
    declare3dLayersShaderSource (c, "Particle/Field/IntensityLayerField.kglsl");
}

void IntensityLayerField::declareVariables (qel::DeclarationContext& c)
{
    // The default builds a ChannelColorSelector; until it is applied the pointer is empty.
    c.variable (&IntensityLayerField::colorSelector, "OwnedPointer(ColorSelector)", "colorSelector", { { "default", "=> 'ChannelColorSelector void" } });
    c.variable (&IntensityLayerField::numLookups, "StrictlyPositiveInteger", "numLookups", { { "default", "1" } });
    c.variable (&IntensityLayerField::influenceRadius, "PositiveMeters", "influenceRadius", { { "default", "0.1" } });
}

IntensityLayerField::IntensityLayerField()
{
    qel::parentDeclaredMembers (*this);
}

// The selector is let go here, before the base destructor releases the map, placement and mapping.
IntensityLayerField::~IntensityLayerField()
{
    colorSelector.set (nullptr, false);
}

} // namespace vimor
