// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleRule.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Supplies what rules share: presets, shader source, the group filter and its numeric mirror for
// the shader. Each change of groupFilter arrives in childChanged, which recomputes
// internalGroupFilter before passing the change on. The constructor does the same once, so the
// mirror is right before any edit. Emission count and element collection are defaults for derived
// rules to extend.
void ParticleRule::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("extension", "\"3dpr\"");
    // Each preset is an EventParticleRule; "collision" is the one that also brings an action,
    // while the others leave the action list to the user.
    c.attribute ("presets", "{group = 'EventParticleRule {groupFilter = {enabled = True}}, "
                            "mask = 'EventParticleRule {condition = => 'MaskParticleCondition void}, "
                            "composite = 'EventParticleRule {condition = => 'CompositeParticleCondition void}, "
                            "random = 'EventParticleRule {condition = => 'RandomParticleCondition void}, "
                            "age = 'EventParticleRule {condition = => 'AgeParticleCondition void}, "
                            "color = 'EventParticleRule {condition = => 'ColorParticleCondition void}, "
                            "collision = 'EventParticleRule {condition = => 'CollisionParticleCondition void, actions = {=> 'BounceParticleAction void}}}");
    declare3dLayersShaderSource (c, "Particle/Rule/ParticleRule.kglsl");
}

void ParticleRule::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ParticleRule::internalGroupFilter, "Real", "internalGroupFilter", { { "internal", "True" } });
    c.variable (&ParticleRule::groupFilter, "Option(StrictlyPositiveInteger)", "groupFilter", { { "default", "{enabled = True}" } });
}

ParticleRule::ParticleRule()
{
    qel::parentDeclaredMembers (*this);
    // Enabled here as well as in the declared default, so that the mirror computed next sees an
    // active filter instead of yielding -1.
    groupFilter.enabled.setValue (true, false);
    updateInternalGroupFilter();
}

double ParticleRule::getEmissionCount()
{
    return 0.0;
}

void ParticleRule::collectUsedElements (HelpersHost& host)
{
    host.helper (this);
}

bool ParticleRule::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Redirects this name to groupFilter, as no variable is declared under it; loading then
    // continues like that of any group filter.
    if (name == "filterGeneration")
        return importer.importObject (groupFilter);
    return AnnotatedElement::loadVariable (importer, name);
}

void ParticleRule::childChanged (qel::Object* child, qel::Object* origin)
{
    // Writing internalGroupFilter may report a change too, but that child does not match here, so
    // the update does not loop.
    if (child == &groupFilter)
        updateInternalGroupFilter();
    AnnotatedElement::childChanged (child, origin);
}

void ParticleRule::updateInternalGroupFilter()
{
    const auto* group = groupFilter.get();
    // Groups are strictly positive, so -1 cannot be mistaken for one: enabled on group 2 gives
    // 2.0, disabled gives -1.0.
    const double value = groupFilter.isEnabled() && group != nullptr ? (double) group->getValue() : -1.0;
    // Writes only a differing value, so that an edit which leaves the filter's meaning alone
    // causes no further change.
    if (internalGroupFilter.getValue() != value)
        internalGroupFilter.setValue (value, true);
}

std::uint32_t ParticleRule::getDisplayColour() const
{
    return 0xff59ae6fu;
}

bool ParticleRule::recordsChangesAsWhole() const
{
    return true;
}

} // namespace vimor
