// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/DummyParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleRule.h"

namespace vimor
{
/**
    A rule defined elsewhere (another document, or another place in this one): it fires and acts
    as the referenced rule does. targetRule follows the referencer: the referenced rule, or the
    embedded DummyParticleRule while the reference does not resolve, so that the shader always
    has a rule to call. Not creatable interactively.

    @code
    reference.referencer.address.setDirectTarget (rule);
    reference.getEmissionCount(); // aims targetRule at rule and answers its count
    @endcode
*/
class ReferenceParticleRule : public ReferenceElement<ParticleRule, ParticleRule>
{
    /** Declares referencer and targetRule. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferenceParticleRule, ParticleRule);
    /** An unset reference. targetRule is aimed by the first update or emission count, not here:
        a new element is a copy of the class's default one, whose dummy it would point at. */
    ReferenceParticleRule();
    /** Drops the target. */
    ~ReferenceParticleRule() override;

    /** Aims targetRule at the referenced rule (the dummy without one), updates the referenced
        element, then the element's own post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** Aims targetRule as postUpdate does, so that a step run before this frame's update binds
        the current target, and answers the target's count: 0 for the dummy. */
    double getEmissionCount() override;

    /** The rule the reference stands for this frame (internal). */
    qel::WeakPointer<ParticleRule> targetRule;
    /** The fallback target. */
    DummyParticleRule dummy;

private:
    /** Aims targetRule and answers the target; leaves the referencer acquired while aimed, so
        the caller must call releaseTarget with the answer's acquisition flag. */
    ParticleRule* acquireTarget (bool& acquired);
    void releaseTarget (bool acquired);
    bool counting = false;
};

} // namespace vimor
