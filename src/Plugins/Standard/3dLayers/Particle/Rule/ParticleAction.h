// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

namespace vimor
{
/**
    What an event rule does to a particle whose event happened, or what an emitting action does
    to each child it emits (shader interface ParticleAction: execute, false removing the
    particle). Actions run in list order; the first that removes the particle ends the list.
*/
class ParticleAction : public AnnotatedElement
{
    /** Declares the friendly name "Action" and the shader source. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (ParticleAction, AnnotatedElement);

    //==============================================================================
    // Action operations, in slot order

    /** The number of particles the action emits each time it runs; 0 here. */
    virtual double getEmissionCount();

    //==============================================================================
    /** (186, 168, 253). */
    std::uint32_t getDisplayColour() const override;

protected:
    ParticleAction() = default;
};

} // namespace vimor
