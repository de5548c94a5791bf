// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

namespace vimor
{
class HelpersHost;

/**
    The event of an event rule: whether it happens to a particle in a step (shader interface
    ParticleCondition: evaluate). Conditions keep no memory per particle; they detect events as
    crossings between the particle at the start of the step and after it.
*/
class ParticleCondition : public AnnotatedElement
{
    /** Declares the friendly name "Condition" and the shader source. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (ParticleCondition, AnnotatedElement);

    //==============================================================================
    // Condition operations, in slot order

    /** Hands the elements the condition's shader code depends on to host; nothing here. */
    virtual void collectUsedElements (HelpersHost& host);
    /** The factor the condition applies to its rule's emission estimate; 1 here. */
    virtual double getProbability();

    //==============================================================================
    /** (89, 174, 111). */
    std::uint32_t getDisplayColour() const override;

protected:
    ParticleCondition() = default;
};

} // namespace vimor
