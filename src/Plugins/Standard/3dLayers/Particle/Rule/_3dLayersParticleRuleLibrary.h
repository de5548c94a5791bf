// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The particle system's rule component "Rule", a child of "Particle": the particle rules
    with their conditions and actions, in the order of rowNames. Destruction removes the
    classes last first.
*/
class _3dLayersParticleRuleLibrary : public qel::Library
{
public:
    /** Declares the classes, in row order. */
    _3dLayersParticleRuleLibrary();
    /** "Rule". */
    juce::String getName() const override;

    /** The component's classes in order. */
    static constexpr const char* rowNames[] = { "ParticleAction", "EmittingParticleAction", "EmitParticleAction", "KillParticleAction", "ColorizeParticleAction",
                                                "ChangeGroupParticleAction", "AgeParticleAction", "BounceParticleAction", "ParticleCondition",
                                                "NullParticleCondition", "CompositeParticleCondition", "MaskParticleCondition", "AgeParticleCondition",
                                                "CollisionParticleCondition", "ColorParticleCondition", "RandomParticleCondition", "ParticleRule",
                                                "EventParticleRule", "ContinuousParticleRule", "DummyParticleRule", "GroupParticleRule", "ReferenceParticleRule" };
};

/** A new Rule component library; null when it cannot be allocated. */
qel::Library* create3dLayersParticleRuleLibrary();

} // namespace vimor
