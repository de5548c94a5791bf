// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/_3dLayersParticleRuleLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ChangeGroupParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/DummyParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EmitParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EmittingParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EventParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/KillParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/NullParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleRule.h"

#include <new>

namespace vimor
{
_3dLayersParticleRuleLibrary::_3dLayersParticleRuleLibrary()
{
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    // Actions, conditions, then rules: a class's defaults name only classes registered before it.
    declare (qel::declareClass<ParticleAction> (*this, "ParticleAction", "AnnotatedElement", { .isAbstract = true }));
    declare (qel::declareClass<EmittingParticleAction> (*this, "EmittingParticleAction", "ParticleAction", { .isAbstract = true }));
    declare (qel::declareClass<EmitParticleAction> (*this, "EmitParticleAction", "EmittingParticleAction"));
    declare (qel::declareClass<KillParticleAction> (*this, "KillParticleAction", "ParticleAction"));
    declare (qel::declareClass<ChangeGroupParticleAction> (*this, "ChangeGroupParticleAction", "ParticleAction"));
    declare (qel::declareClass<ParticleCondition> (*this, "ParticleCondition", "AnnotatedElement", { .isAbstract = true }));
    declare (qel::declareClass<NullParticleCondition> (*this, "NullParticleCondition", "ParticleCondition"));
    declare (qel::declareClass<ParticleRule> (*this, "ParticleRule", "AnnotatedElement", { .isAbstract = true }));
    declare (qel::declareClass<EventParticleRule> (*this, "EventParticleRule", "ParticleRule"));
    declare (qel::declareClass<DummyParticleRule> (*this, "DummyParticleRule", "ParticleRule"));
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
