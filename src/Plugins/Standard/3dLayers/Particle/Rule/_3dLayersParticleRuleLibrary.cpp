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
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the particle actions, conditions and rules with the object framework under their class
// names. The constructor does the work: each call binds a C++ type to its name, to the name of its
// base class and, where there is one, to a shader source with its attributes. A base that belongs
// to this library is declared above the classes that name it. The calls run in the order of
// rowNames, so a class added, moved or removed here needs the same change in that list. The parent
// particle component creates the library through the factory at the end.
_3dLayersParticleRuleLibrary::_3dLayersParticleRuleLibrary()
{
    // Root of the actions. An abstract class is declared with the plain option set and no shader
    // source; the concrete actions below bring their own.
    qel::declareClass<ParticleAction> (*this, "ParticleAction", "AnnotatedElement", { .isAbstract = true });
    // Abstract layer between ParticleAction and EmitParticleAction. It has to stay above the next
    // call, which names it as its base.
    qel::declareClass<EmittingParticleAction> (*this, "EmittingParticleAction", "ParticleAction", { .isAbstract = true });
    qel::declareClass<EmitParticleAction> (*this, "EmitParticleAction", "EmittingParticleAction", with3dLayersShaderSource ("Particle/Rule/EmitParticleAction.kglsl"));
    qel::declareClass<KillParticleAction> (*this, "KillParticleAction", "ParticleAction", with3dLayersShaderSource ("Particle/Rule/KillParticleAction.kglsl"));
    // The attribute value carries its own quotation marks: the text is "color" with quotes, a
    // string literal naming a variable of the action, whereas the flags further down are the bare
    // word False.
    qel::declareClass<ColorizeParticleAction> (*this, "ColorizeParticleAction", "ParticleAction", with3dLayersShaderSource ("Particle/Rule/ColorizeParticleAction.kglsl", { .attributes = { { "mainValue", "\"color\"" } } }));
    // With two attributes, mainValue names the variable value and secondValue names incremental.
    // These are plain strings that the C++ compiler does not check against the class, so a renamed
    // variable must be renamed here too.
    qel::declareClass<ChangeGroupParticleAction> (*this, "ChangeGroupParticleAction", "ParticleAction", with3dLayersShaderSource ("Particle/Rule/ChangeGroupParticleAction.kglsl", { .attributes = { { "mainValue", "\"value\"" }, { "secondValue", "\"incremental\"" } } }));
    qel::declareClass<AgeParticleAction> (*this, "AgeParticleAction", "ParticleAction", with3dLayersShaderSource ("Particle/Rule/AgeParticleAction.kglsl", { .attributes = { { "mainValue", "\"value\"" }, { "secondValue", "\"incremental\"" } } }));
    // The one class here with a thirdValue: restitution, friction and spread, in that order.
    qel::declareClass<BounceParticleAction> (*this, "BounceParticleAction", "ParticleAction", with3dLayersShaderSource ("Particle/Rule/BounceParticleAction.kglsl", { .attributes = { { "mainValue", "\"restitution\"" }, { "secondValue", "\"friction\"" }, { "thirdValue", "\"spread\"" } } }));
    // Root of the conditions, independent of the actions above: both branches start again from
    // AnnotatedElement.
    qel::declareClass<ParticleCondition> (*this, "ParticleCondition", "AnnotatedElement", { .isAbstract = true });
    // Concrete, yet declared without a shader source or attributes, unlike the other concrete
    // classes of this library.
    qel::declareClass<NullParticleCondition> (*this, "NullParticleCondition", "ParticleCondition");
    qel::declareClass<CompositeParticleCondition> (*this, "CompositeParticleCondition", "ParticleCondition", with3dLayersShaderSource ("Particle/Rule/CompositeParticleCondition.kglsl", { .attributes = { { "mainValue", "\"operation\"" } } }));
    qel::declareClass<MaskParticleCondition> (*this, "MaskParticleCondition", "ParticleCondition", with3dLayersShaderSource ("Particle/Rule/MaskParticleCondition.kglsl", { .attributes = { { "mainValue", "\"mask\"" } } }));
    qel::declareClass<AgeParticleCondition> (*this, "AgeParticleCondition", "ParticleCondition", with3dLayersShaderSource ("Particle/Rule/AgeParticleCondition.kglsl", { .attributes = { { "mainValue", "\"threshold\"" } } }));
    // Has a shader source but no attributes, so no variable of it is named as a main value.
    qel::declareClass<CollisionParticleCondition> (*this, "CollisionParticleCondition", "ParticleCondition", with3dLayersShaderSource ("Particle/Rule/CollisionParticleCondition.kglsl"));
    qel::declareClass<ColorParticleCondition> (*this, "ColorParticleCondition", "ParticleCondition", with3dLayersShaderSource ("Particle/Rule/ColorParticleCondition.kglsl", { .attributes = { { "mainValue", "\"color\"" }, { "secondValue", "\"tolerance\"" } } }));
    qel::declareClass<RandomParticleCondition> (*this, "RandomParticleCondition", "ParticleCondition", with3dLayersShaderSource ("Particle/Rule/RandomParticleCondition.kglsl", { .attributes = { { "mainValue", "\"randomness\"" }, { "secondValue", "\"eventsPerParticle\"" } } }));
    // Root of the rules. UpdateParticlesGeometryShader holds its active rules as a selection of
    // this class, so whatever derives from it can be put there.
    qel::declareClass<ParticleRule> (*this, "ParticleRule", "AnnotatedElement", { .isAbstract = true });
    // Its main value is the variable condition, which is where a rule connects to the conditions
    // declared above.
    qel::declareClass<EventParticleRule> (*this, "EventParticleRule", "ParticleRule", with3dLayersShaderSource ("Particle/Rule/EventParticleRule.kglsl", { .attributes = { { "mainValue", "\"condition\"" } } }));
    // Abstract and without a shader source. No other class of this library names it as its base;
    // the three rules below derive from ParticleRule directly.
    qel::declareClass<ContinuousParticleRule> (*this, "ContinuousParticleRule", "ParticleRule", { .isAbstract = true });
    // Sets creatableInteractively to False, as do the two rules after it, while EventParticleRule
    // leaves the attribute unset.
    qel::declareClass<DummyParticleRule> (*this, "DummyParticleRule", "ParticleRule", with3dLayersShaderSource ("Particle/Rule/DummyParticleRule.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    qel::declareClass<GroupParticleRule> (*this, "GroupParticleRule", "ParticleRule", with3dLayersShaderSource ("Particle/Rule/GroupParticleRule.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    // Besides creatableInteractively this one also turns canShareReferences off, the only class
    // here to do so.
    qel::declareClass<ReferenceParticleRule> (*this, "ReferenceParticleRule", "ParticleRule", with3dLayersShaderSource ("Particle/Rule/ReferenceParticleRule.kglsl", { .attributes = { { "creatableInteractively", "False" }, { "canShareReferences", "False" } } }));
}

juce::String _3dLayersParticleRuleLibrary::getName() const
{
    // The same text stands beside this library's factory in the parent component's table of
    // children, so change both together.
    return "Rule";
}

qel::Library* create3dLayersParticleRuleLibrary()
{
    // The nothrow form turns a failed allocation of the library object into null, which a caller
    // has to test for. An exception thrown while the constructor declares the classes would still
    // come through.
    return new (std::nothrow) _3dLayersParticleRuleLibrary();
}

} // namespace vimor
