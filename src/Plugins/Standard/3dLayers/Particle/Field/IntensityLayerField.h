// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/ColorSelector.h"
#include "Plugins/Standard/3dLayers/Particle/Field/LayerBasedField.h"

namespace vimor
{
/**
    "Layer Intensity": pushes particles along the gradient of a level read from the layer (the
    colour selector's value of the layer's colour), towards where the level is higher. Each
    particle compares the level at its layer coordinates with numLookups samples at random
    distances up to influenceRadius (in layer coordinates: 0.1 is a tenth of the layer's width);
    the samples depend only on the layer coordinates.
*/
class IntensityLayerField : public LayerBasedField
{
    /** Declares friendlyName "Layer Intensity" and the shader source.
        Declares colorSelector, numLookups and influenceRadius. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (IntensityLayerField, LayerBasedField);
    /** One lookup within 0.1; no selector until the declared default applies. */
    IntensityLayerField();
    /** Releases the selector. */
    ~IntensityLayerField() override;

    /** Reduces the layer's colour to a level. */
    qel::OwnedPointer<ColorSelector> colorSelector;
    /** Samples compared with the level at the particle. */
    qel::StrictlyPositiveInteger numLookups { 1 };
    /** The farthest sample, in layer coordinates. */
    qel::PositiveMeters influenceRadius { 0.1 };
};

} // namespace vimor
