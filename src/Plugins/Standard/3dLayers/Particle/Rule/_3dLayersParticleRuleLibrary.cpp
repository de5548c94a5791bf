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
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareClass<ParticleAction> (*this, "ParticleAction", "AnnotatedElement", { .isAbstract = true }));
    declare (qel::declareClass<EmittingParticleAction> (*this, "EmittingParticleAction", "ParticleAction", { .isAbstract = true }));
    declare (qel::declareClass<EmitParticleAction> (*this, "EmitParticleAction", "EmittingParticleAction"));
    declare (qel::declareClass<KillParticleAction> (*this, "KillParticleAction", "ParticleAction"));
    declare (qel::declareClass<ColorizeParticleAction> (*this, "ColorizeParticleAction", "ParticleAction"));
    declare (qel::declareClass<ChangeGroupParticleAction> (*this, "ChangeGroupParticleAction", "ParticleAction"));
    declare (qel::declareClass<AgeParticleAction> (*this, "AgeParticleAction", "ParticleAction"));
    declare (qel::declareClass<BounceParticleAction> (*this, "BounceParticleAction", "ParticleAction"));
    declare (qel::declareClass<ParticleCondition> (*this, "ParticleCondition", "AnnotatedElement", { .isAbstract = true }));
    declare (qel::declareClass<NullParticleCondition> (*this, "NullParticleCondition", "ParticleCondition"));
    declare (qel::declareClass<CompositeParticleCondition> (*this, "CompositeParticleCondition", "ParticleCondition"));
    declare (qel::declareClass<MaskParticleCondition> (*this, "MaskParticleCondition", "ParticleCondition"));
    declare (qel::declareClass<AgeParticleCondition> (*this, "AgeParticleCondition", "ParticleCondition"));
    declare (qel::declareClass<CollisionParticleCondition> (*this, "CollisionParticleCondition", "ParticleCondition"));
    declare (qel::declareClass<ColorParticleCondition> (*this, "ColorParticleCondition", "ParticleCondition"));
    declare (qel::declareClass<RandomParticleCondition> (*this, "RandomParticleCondition", "ParticleCondition"));
    declare (qel::declareClass<ParticleRule> (*this, "ParticleRule", "AnnotatedElement", { .isAbstract = true }));
    declare (qel::declareClass<EventParticleRule> (*this, "EventParticleRule", "ParticleRule"));
    declare (qel::declareClass<ContinuousParticleRule> (*this, "ContinuousParticleRule", "ParticleRule", { .isAbstract = true }));
    declare (qel::declareClass<DummyParticleRule> (*this, "DummyParticleRule", "ParticleRule"));
    declare (qel::declareClass<GroupParticleRule> (*this, "GroupParticleRule", "ParticleRule"));
    declare (qel::declareClass<ReferenceParticleRule> (*this, "ReferenceParticleRule", "ParticleRule"));
}

_3dLayersParticleRuleLibrary::~_3dLayersParticleRuleLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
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
