// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Color.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleAction.h"

namespace vimor
{
/** Sets the particle's colour to color. Older files' "progressive" and "progressionSpeed" are
    read and dropped. */
class ColorizeParticleAction : public ParticleAction
{
    QEL_OBJECT (ColorizeParticleAction, ParticleAction)

public:
    /** Declares the shader source and mainValue "color". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares color. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Opaque white. */
    ColorizeParticleAction();

    /** Drops a saved "progressive" or "progressionSpeed"; the rest as an annotated element. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The colour given to the particle. */
    qel::ColorWithAlpha color;
};

} // namespace vimor
