// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/_3dLayersParticleRuleLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/AgeParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/AgeParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/BounceParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ChangeGroupParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/CollisionParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ColorParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ColorizeParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/CompositeParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ContinuousParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/DummyParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EmitParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EmittingParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EventParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/GroupParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/KillParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/MaskParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/NullParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/RandomParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ReferenceParticleRule.h"

#include <new>

namespace vimor
{
_3dLayersParticleRuleLibrary::_3dLayersParticleRuleLibrary()
{
    qel::declareClass<ParticleAction> (*this, "ParticleAction", "AnnotatedElement", { .isAbstract = true });
    qel::declareClass<EmittingParticleAction> (*this, "EmittingParticleAction", "ParticleAction", { .isAbstract = true });
    qel::declareClass<EmitParticleAction> (*this, "EmitParticleAction", "EmittingParticleAction");
    qel::declareClass<KillParticleAction> (*this, "KillParticleAction", "ParticleAction");
    qel::declareClass<ColorizeParticleAction> (*this, "ColorizeParticleAction", "ParticleAction");
    qel::declareClass<ChangeGroupParticleAction> (*this, "ChangeGroupParticleAction", "ParticleAction");
    qel::declareClass<AgeParticleAction> (*this, "AgeParticleAction", "ParticleAction");
    qel::declareClass<BounceParticleAction> (*this, "BounceParticleAction", "ParticleAction");
    qel::declareClass<ParticleCondition> (*this, "ParticleCondition", "AnnotatedElement", { .isAbstract = true });
    qel::declareClass<NullParticleCondition> (*this, "NullParticleCondition", "ParticleCondition");
    qel::declareClass<CompositeParticleCondition> (*this, "CompositeParticleCondition", "ParticleCondition");
    qel::declareClass<MaskParticleCondition> (*this, "MaskParticleCondition", "ParticleCondition");
    qel::declareClass<AgeParticleCondition> (*this, "AgeParticleCondition", "ParticleCondition");
    qel::declareClass<CollisionParticleCondition> (*this, "CollisionParticleCondition", "ParticleCondition");
    qel::declareClass<ColorParticleCondition> (*this, "ColorParticleCondition", "ParticleCondition");
    qel::declareClass<RandomParticleCondition> (*this, "RandomParticleCondition", "ParticleCondition");
    qel::declareClass<ParticleRule> (*this, "ParticleRule", "AnnotatedElement", { .isAbstract = true });
    qel::declareClass<EventParticleRule> (*this, "EventParticleRule", "ParticleRule");
    qel::declareClass<ContinuousParticleRule> (*this, "ContinuousParticleRule", "ParticleRule", { .isAbstract = true });
    qel::declareClass<DummyParticleRule> (*this, "DummyParticleRule", "ParticleRule");
    qel::declareClass<GroupParticleRule> (*this, "GroupParticleRule", "ParticleRule");
    qel::declareClass<ReferenceParticleRule> (*this, "ReferenceParticleRule", "ParticleRule");
}

juce::String _3dLayersParticleRuleLibrary::getName() const
{
    return "Rule";
}

qel::Library* create3dLayersParticleRuleLibrary()
{
    return new (std::nothrow) _3dLayersParticleRuleLibrary();
}

} // namespace vimor
