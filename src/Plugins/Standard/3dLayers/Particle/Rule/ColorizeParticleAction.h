// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleAction.h"

namespace vimor
{
/** Sets the particle's colour to color. Older files' "progressive" and "progressionSpeed" are
    read and dropped. */
class ColorizeParticleAction : public ParticleAction
{
    /** Declares color. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ColorizeParticleAction, ParticleAction);
    /** Opaque white. */
    ColorizeParticleAction();

    /** Drops a saved "progressive" or "progressionSpeed"; the rest as an annotated element. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The colour given to the particle. */
    qel::ColorWithAlpha color;
};

} // namespace vimor
